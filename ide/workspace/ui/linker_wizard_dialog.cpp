/*
 * Edits a list of named linker configurations held by a LinkerWizard and hands the fields on show
 * to the opener when OK is pressed. Row i of the list stands for entry i of the wizard's Configs,
 * so adding and deleting must change both. Choosing a row loads the fields with WizardLoading set,
 * which keeps the edit signals from treating the load as typing. OK and Cancel both end in done,
 * which saves the configurations before the dialog closes.
 */
#include "linker_wizard_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "button_row.h"
#include "guarded_slot.h"
#include "list_selection.h"
#include "window_geometry.h"

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QLineEdit* e) { return e->text().toStdString(); }

}  // namespace

TBtnBottomDlg::TBtnBottomDlg(kvo::AppContext& app, QWidget* parent)
    : QDialog(parent), app_(app) {
  setObjectName("BtnBottomDlg");
  setWindowTitle("Linker Option Configuration Wizard");
  setProperty("helpContext", 2000);
  setModal(true);

  ListBox1 = new QListWidget;
  Edit4 = new QLineEdit;
  Edit1 = new QLineEdit;
  Edit2 = new QLineEdit;
  Edit5 = new QLineEdit;
  Edit3 = new QLineEdit;
  Edit6 = new QLineEdit;
  FloatingPointCheckBox = new QCheckBox("Use floating point printf");
  Button1 = new QPushButton("New");
  Button3 = new QPushButton("Delete");
  Button2 = new QPushButton("Change");
  Button4 = new QPushButton("Clear");
  OKBtn = new QPushButton("OK");
  CancelBtn = new QPushButton("Cancel");
  HelpBtn = new QPushButton("Help");

  auto* panel = new QGroupBox;
  auto* panelLayout = new QGridLayout(panel);
  panelLayout->addWidget(new QLabel("Configuration Name"), 0, 0, 1, 4);
  panelLayout->addWidget(Edit4, 1, 0, 1, 4);
  panelLayout->addWidget(Button1, 2, 0);
  panelLayout->addWidget(Button3, 2, 1);
  panelLayout->addWidget(Button2, 2, 2);
  panelLayout->addWidget(Button4, 2, 3);

  auto* form = new QFormLayout;
  form->addRow("Text Section:", Edit1);
  form->addRow("Data Section", Edit2);
  form->addRow("Non-default start-up file:", Edit5);
  form->addRow("Additional Libs", Edit3);
  form->addRow("Stack:", Edit6);
  form->addRow(FloatingPointCheckBox);

  auto* right = new QVBoxLayout;
  right->addWidget(panel);
  right->addLayout(form);
  auto* top = new QHBoxLayout;
  top->addWidget(ListBox1);
  top->addLayout(right);
  auto* buttons = kvo::ButtonRow({OKBtn, CancelBtn, HelpBtn});
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(buttons);
  // The dialog keeps to the size its layout asks for and cannot be resized by the user.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  OKBtn->setDefault(true);

  kvo::Dialogs& d = app_.dialogs();
  connect(HelpBtn, &QPushButton::clicked, this, kvo::GuardedSlot(d, [this] {
            if (help_) help_();
          }));
  // A line chosen by any means shows its configuration: keys and programmatic
  // choices select a line without a click, and a click on the chosen line
  // loads it again. The selection, not the current row, says what is
  // chosen: the list makes a line current on getting the focus, and a
  // mouse press before it selects it.
  connect(ListBox1, &QListWidget::itemSelectionChanged, this, [this] { ListBox1Click(); });
  connect(ListBox1, &QListWidget::itemClicked, this, kvo::GuardedSlot(d, [this] { ListBox1Click(); }));
  connect(Button1, &QPushButton::clicked, this, kvo::GuardedSlot(d, [this] { Button1Click(); }));
  connect(Button2, &QPushButton::clicked, this, kvo::GuardedSlot(d, [this] { Button2Click(); }));
  connect(Button3, &QPushButton::clicked, this, kvo::GuardedSlot(d, [this] { Button3Click(); }));
  connect(Button4, &QPushButton::clicked, this, kvo::GuardedSlot(d, [this] { Button4Click(); }));
  connect(OKBtn, &QPushButton::clicked, this, kvo::GuardedSlot(d, [this] { OKBtnClick(); }));
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(Edit4, &QLineEdit::textChanged, this, [this] { Edit4Change(); });
  // The name field is absent here because it has its own handler, which also governs New.
  for (QLineEdit* e : {Edit1, Edit2, Edit3, Edit5, Edit6})
    connect(e, &QLineEdit::textChanged, this, [this] { Edit1Change(); });
  connect(FloatingPointCheckBox, &QCheckBox::toggled, this, [this] { Edit1Change(); });

  // FormCreate
  wizard_ = std::make_unique<kvo::LinkerWizard>(app_.WizardIni());
  for (const kvo::WizardConfig& c : wizard_->Configs()) ListBox1->addItem(Q(c.name));
  // Nothing is chosen at the start, so OK and Delete stay disabled until a configuration is
  // picked.
  ListBox1->setCurrentRow(-1);
  EnableProfileButtons(false);
  // Centred on the screen rather than over the window that opens it.
  adjustSize();
  kvo::CentreOnScreen(this);
}

TBtnBottomDlg::~TBtnBottomDlg() = default;

// Negative when no row is chosen, which the callers test before using it as an index.
int TBtnBottomDlg::Selected() const { return kvo::SelectedRow(ListBox1); }

// The numbers in the field names do not follow the form's order: Edit5 is the start-up file and
// Edit3 the libraries. ListBox1Click has to use the same pairing, or a load followed by Change
// would swap values.
kvo::LinkerSetup TBtnBottomDlg::Fields() const {
  kvo::LinkerSetup s;
  s.text = S(Edit1);
  s.data = S(Edit2);
  s.libraries = S(Edit3);
  s.crts = S(Edit5);
  s.stack = S(Edit6);
  s.libfp = FloatingPointCheckBox->isChecked();
  return s;
}

// New and Change go off whichever value is passed, since fields just loaded or cleared hold no
// edit to apply.
void TBtnBottomDlg::EnableProfileButtons(bool on) {
  Button3->setEnabled(on);
  OKBtn->setEnabled(on);
  Button1->setEnabled(false);
  Button2->setEnabled(false);
}

void TBtnBottomDlg::EnableChangeButton() {
  // Change needs a chosen row to write to, and filling the fields from code does not count as an
  // edit.
  if (!WizardLoading && Selected() >= 0) Button2->setEnabled(true);
}

void TBtnBottomDlg::Edit4Change() {
  // A configuration without a name would be lost at the next start.
  if (!WizardLoading) Button1->setEnabled(!Edit4->text().isEmpty());
  EnableChangeButton();
}

void TBtnBottomDlg::Edit1Change() { EnableChangeButton(); }

void TBtnBottomDlg::ListBox1Click() {
  // Also reached while Delete takes a line out of the list.
  int i = Selected();
  // Deleting the middle one of three configurations leaves two in the wizard while the list still
  // has three rows, so the selection can briefly point at row 2, past the end.
  if (i < 0 || i >= static_cast<int>(wizard_->Configs().size())) return;
  const kvo::WizardConfig& c = wizard_->Configs()[i];
  // The old value is put back rather than false, because Button3Click may already have set the
  // flag and still needs it after this returns.
  bool was = WizardLoading;
  WizardLoading = true;
  Edit4->setText(Q(c.name));
  Edit1->setText(Q(c.setup.text));
  Edit2->setText(Q(c.setup.data));
  Edit3->setText(Q(c.setup.libraries));
  Edit5->setText(Q(c.setup.crts));
  Edit6->setText(Q(c.setup.stack));
  FloatingPointCheckBox->setChecked(c.setup.libfp);
  EnableProfileButtons(true);
  WizardLoading = was;
}

void TBtnBottomDlg::Button1Click() {
  // The wizard gets the entry before the list gets its row, since selecting the row reads Configs
  // at that index. A negative result leaves the list as it was.
  int i = wizard_->New(S(Edit4), Fields());
  if (i < 0) return;
  ListBox1->addItem(Edit4->text());
  ListBox1->setCurrentRow(i);
  ListBox1Click();
}

void TBtnBottomDlg::Button2Click() {
  int i = Selected();
  if (i < 0) return;
  wizard_->Change(i, Fields());
  // Reached only when the wizard took the change; after an exception the button stays enabled for
  // another try.
  Button2->setEnabled(false);
}

void TBtnBottomDlg::Button3Click() {
  int i = Selected();
  if (i < 0) return;
  // Taking a row out moves the selection and fires ListBox1Click, so the flag is up before
  // anything changes.
  WizardLoading = true;
  try {
    // The wizard goes first: if it throws, the row is still in the list and the two still match.
    // The flag is lowered before rethrowing, or later typing would no longer enable New and
    // Change.
    wizard_->Delete(i);
  } catch (...) {
    WizardLoading = false;
    throw;
  }
  // takeItem hands ownership of the item to the caller, so it has to be deleted here.
  delete ListBox1->takeItem(i);
  // The list would select a neighbour, which a later Change would
  // overwrite.
  ListBox1->setCurrentRow(-1);
  ListBox1->clearSelection();
  Button4Click();
  EnableProfileButtons(false);
  WizardLoading = false;
}

// Empties the fields only; the chosen row and its stored configuration stay. Button3Click calls
// this with the flag already set, hence the saved value.
void TBtnBottomDlg::Button4Click() {
  bool was = WizardLoading;
  WizardLoading = true;
  for (QLineEdit* e : {Edit4, Edit1, Edit2, Edit3, Edit5, Edit6}) e->clear();
  FloatingPointCheckBox->setChecked(false);
  // Edit4Change skips New while the flag is set, so the button is switched off by hand.
  Button1->setEnabled(false);
  WizardLoading = was;
}

void TBtnBottomDlg::OKBtnClick() {
  if (Selected() < 0) return;
  // The fields as they stand: edits not yet applied by Change count.
  if (fields_) fields_->SetLinkerFields(Fields());
  accept();
}

// accept and reject both arrive here, so configurations added, changed or deleted are kept even on
// Cancel, which only skips handing over the fields. If saving fails, the dialog stays open with
// its edits.
void TBtnBottomDlg::done(int result) {
  if (!kvo::Guarded(app_.dialogs(), [this] { wizard_->Save(); })) return;
  QDialog::done(result);
}
