/*
 * Shows a kvo::CompilerOptions on three tab pages and writes edits into it at once, so OK and
 * Cancel decide between saving and reloading. The page builders register the controls by name in
 * edits_ and boxes_, and the constructor ties those names to the field table, so the pages must
 * exist before the connections are made. Values travel the other way through the loaded handler,
 * which calls ShowValues, with showing_ blocking the echo. Flags are built page by page: for
 * lastPage_ when a tab is left, and for the current tab on OK.
 */
#include "compiler_option_dialog.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <exception>

#include "button_row.h"
#include "guarded.h"
#include "window_geometry.h"

namespace {

// Both RestorePosition and StorePlacement use this section; a change here leaves positions stored
// under the old name unread.
constexpr const char* kPlacementSection = "Compiler Option";

}  // namespace

TCompilerOption::TCompilerOption(kvo::CompilerOptions& options, kvo::IniFile& mainIni,
                                 kvo::Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), options_(options), mainIni_(mainIni), dialogs_(dialogs) {
  setObjectName("CompilerOption");
  setWindowTitle("Compiler");
  setModal(true);

  CompilerOptionTabs = new QTabWidget(this);
  CompilerOptionTabs->setObjectName("CompilerOptionTabs");
  CompilerOptionTabs->addTab(BuildPreprocessorPage(), "Preprocessor");
  CompilerOptionTabs->addTab(BuildCompilerPage(), "Compiler");
  CompilerOptionTabs->addTab(BuildLinkerPage(), "Linker");

  OKBtn = new QPushButton("OK", this);
  OKBtn->setObjectName("OKBtn");
  OKBtn->setDefault(true);
  CancelBtn = new QPushButton("Cancel", this);
  CancelBtn->setObjectName("CancelBtn");
  HelpBtn = new QPushButton("&Help", this);
  HelpBtn->setObjectName("HelpBtn");
  auto* buttons = kvo::ButtonRow({OKBtn, CancelBtn, HelpBtn});

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(CompilerOptionTabs);
  layout->addLayout(buttons);
  // Fixed, at its design size or as large as its pages need, whichever is
  // larger: the linker page's fields must show their whole values.
  setFixedSize(sizeHint().expandedTo(QSize(583, 353)));
  kvo::CentreOnScreen(this);

  connect(OKBtn, &QPushButton::clicked, this, &TCompilerOption::OKBtnClick);
  connect(CancelBtn, &QPushButton::clicked, this, &TCompilerOption::CancelBtnClick);
  // Without a help handler the button does nothing. The context is read at the click, so the topic
  // follows the page then on show.
  connect(HelpBtn, &QPushButton::clicked, this, [this] {
    if (help_) kvo::Guarded(dialogs_, [this] { help_(helpContext_); });
  });
  connect(Button1, &QPushButton::clicked, this, &TCompilerOption::Button1Click);
  connect(CompilerOptionTabs, &QTabWidget::currentChanged, this,
          &TCompilerOption::CompilerOptionTabsChange);

  // Typed values, and those the wizard writes into the fields, go to the
  // options at once; the flags follow when a page is left or on OK.
  for (const kvo::CompilerOptionField& f : kvo::CompilerOptionFields()) {
    // A field with a text member belongs to a line edit, any other to a check box. The at() calls
    // throw if the table names a control that no page registered, so a new table entry needs a
    // NewEdit or NewBox under the same name.
    if (f.text) {
      // The member pointer is captured by value because the connection outlives the loop.
      auto member = f.text;
      connect(edits_.at(f.control), &QLineEdit::textChanged, this, [this, member](const QString& t) {
        if (!showing_) options_.Values().*member = t.toStdString();
      });
    } else {
      auto member = f.box;
      connect(boxes_.at(f.control), &QCheckBox::toggled, this, [this, member](bool on) {
        if (!showing_) options_.Values().*member = on;
      });
    }
  }

  // The handlers are in place before the load at the end of the constructor, so that a load which
  // reports itself can fill the controls and put the window back.
  options_.SetLoadedHandler([this] {
    ShowValues();
    RestorePosition();
  });
  options_.SetSavedHandler([this] { StorePlacement(); });

  // The first tab became current while the pages were added, before currentChanged was connected.
  // Its help context and lastPage_ are therefore set by hand.
  helpContext_ = kvo::PageHelpContext(CompilerOptionTabs->currentIndex());
  setProperty("helpContext", helpContext_);
  lastPage_ = CompilerOptionTabs->currentIndex();
  options_.SetOptionStore(mainIni_);
  // The controls show the present values before the load is tried, so they agree with the options
  // even when loading fails.
  ShowValues();
  kvo::Guarded(dialogs_, [this] { options_.LoadCompilerOptions(); });
}

TCompilerOption::~TCompilerOption() {
  // The options are held by reference and can outlive the dialog, while both handlers capture
  // this; left in place, they would call into a destroyed object.
  options_.SetLoadedHandler(nullptr);
  options_.SetSavedHandler(nullptr);
}

QLineEdit* TCompilerOption::NewEdit(const char* name) {
  auto* e = new QLineEdit;
  e->setObjectName(name);
  // The key must equal the control name in the field table, since the constructor and ShowValues
  // look the edit up by it.
  edits_[name] = e;
  return e;
}

QCheckBox* TCompilerOption::NewBox(const char* name, const char* caption) {
  auto* b = new QCheckBox(QString::fromUtf8(caption));
  b->setObjectName(name);
  boxes_[name] = b;
  return b;
}

void TCompilerOption::WidenFor(QLineEdit* e, const char* sample) {
  // The text margins and the frame on both sides come on top of the text.
  const int room = e->fontMetrics().horizontalAdvance(QString::fromUtf8(sample)) + 16;
  e->setMinimumWidth(room);
}

QWidget* TCompilerOption::BuildPreprocessorPage() {
  auto* page = new QWidget;
  auto* form = new QFormLayout(page);
  form->addRow("Include Paths :", Edit1 = NewEdit("Edit1"));
  form->addRow("Defines :", Edit2 = NewEdit("Edit2"));
  form->addRow("Undefines :", Edit3 = NewEdit("Edit3"));
  form->addRow(CheckBox1 = NewBox("CheckBox1", "Accepts C++ Comments"));
  return page;
}

QWidget* TCompilerOption::BuildCompilerPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(CheckBox2 = NewBox("CheckBox2", "Strict ANSI Checking"));
  layout->addWidget(CheckBox3 = NewBox("CheckBox3", "Debug Information"));
  layout->addWidget(CheckBox4 = NewBox("CheckBox4", "Emit Interspersed C Source in Asm Output"));
  layout->addWidget(CheckBox10 = NewBox("CheckBox10", "Verbose"));
  auto* sections = new QGroupBox("Section Names (Advanced)");
  auto* form = new QFormLayout(sections);
  form->addRow("Text Section: ", Edit4 = NewEdit("Edit4"));
  form->addRow("Data Section:", Edit5 = NewEdit("Edit5"));
  layout->addWidget(sections);
  layout->addStretch();
  return page;
}

QWidget* TCompilerOption::BuildLinkerPage() {
  auto* page = new QWidget;
  auto* columns = new QHBoxLayout(page);

  auto* addresses = new QGroupBox("Addresses");
  auto* a = new QFormLayout(addresses);
  a->addRow("Text section: ", Edit9 = NewEdit("Edit9"));
  a->addRow("Data section: ", Edit12 = NewEdit("Edit12"));
  a->addRow("Other sections addresses: ", Edit6 = NewEdit("Edit6"));
  a->addRow("Stack:", Edit14 = NewEdit("Edit14"));
  a->addRow("Heap size:", Edit15 = NewEdit("Edit15"));

  auto* library = new QGroupBox("Library");
  auto* l = new QFormLayout(library);
  l->addRow("Additional Libraries: ", Edit8 = NewEdit("Edit8"));
  l->addRow("Path:", Edit11 = NewEdit("Edit11"));
  l->addRow(FloatingPointCheckBox = NewBox("FloatingPointCheckBox", "Use floating point printf "));

  auto* left = new QVBoxLayout;
  left->addWidget(addresses);
  left->addWidget(library);

  auto* advanced = new QGroupBox("Advanced");
  auto* v = new QFormLayout(advanced);
  v->addRow("Symbols :", Edit7 = NewEdit("Edit7"));
  v->addRow("Substitute Names:", Edit13 = NewEdit("Edit13"));
  v->addRow("Command File: ", Edit10 = NewEdit("Edit10"));
  v->addRow(new QLabel("Non-default"));
  v->addRow("Startup File:", Edit16 = NewEdit("Edit16"));
  v->addRow(CheckBox6 = NewBox("CheckBox6", "Create Map File (.map)"));
  v->addRow(CheckBox7 = NewBox("CheckBox7", "Intel Hex"));
  v->addRow(CheckBox8 = NewBox("CheckBox8", "No Startup File"));
  Button1 = new QPushButton("Setup Wizard");
  Button1->setObjectName("Button1");
  v->addRow(Button1);

  // Each field as wide as a typical entry: an address, several
  // "name:address" words, a library path.
  for (QLineEdit* e : {Edit9, Edit12, Edit14, Edit15}) WidenFor(e, "0x10000000");
  WidenFor(Edit6, "eeprom:0xb600 vectors:0xffd6");
  for (QLineEdit* e : {Edit8, Edit11}) WidenFor(e, "/usr/local/kvo/lib mylib");
  for (QLineEdit* e : {Edit7, Edit13, Edit10, Edit16}) WidenFor(e, "crt_board.o main.cmd");
  columns->addLayout(left);
  columns->addWidget(advanced);
  return page;
}

void TCompilerOption::ShowValues() {
  // The controls take the values without writing them back.
  showing_ = true;
  const kvo::CompilerOptionValues& v = options_.Values();
  for (const kvo::CompilerOptionField& f : kvo::CompilerOptionFields()) {
    if (f.text)
      edits_.at(f.control)->setText(QString::fromStdString(v.*f.text));
    else
      boxes_.at(f.control)->setChecked(v.*f.box);
  }
  // Qt delivers textChanged and toggled during setText and setChecked, so the flag can drop as
  // soon as the loop ends; from here on edits reach the options again.
  showing_ = false;
}

void TCompilerOption::RestorePosition() {
  kvo::RestoreWindowPlacement(this, mainIni_, kPlacementSection, false);
}

void TCompilerOption::StorePlacement() {
  kvo::StoreWindowPlacement(this, mainIni_, kPlacementSection);
}

// The order is check, save, build flags, close. A refused field returns before the save and leaves
// the dialog open with the typed values for correction; an exception from a later step also skips
// accept.
void TCompilerOption::OKBtnClick() {
  kvo::Guarded(dialogs_, [this] {
    // A field that would change what a command does is refused here, so
    // that it never reaches a build.
    std::string problem = kvo::CheckOptionFields(options_.Values());
    if (!problem.empty()) {
      dialogs_.Error(problem);
      return;
    }
    options_.SaveCompilerOptions();
    // Building the current page is enough for visited pages, as the others were built when they
    // were left. Going from page 0 to page 2 and pressing OK builds 0 at the tab change and 2
    // here.
    options_.BuildPageFlags(CompilerOptionTabs->currentIndex());
    accept();
  });
}

// Typed values are already in the options, so closing alone would keep them; loading again
// replaces them with the stored ones. The reject stands outside the guarded call, so a load error
// that is caught there still lets the dialog close.
void TCompilerOption::CancelBtnClick() {
  kvo::Guarded(dialogs_, [this] { options_.LoadCompilerOptions(); });
  reject();
}

void TCompilerOption::CompilerOptionTabsChange(int newPage) {
  helpContext_ = kvo::PageHelpContext(newPage);
  setProperty("helpContext", helpContext_);
  // The signal carries just the new index, so the page being left comes from lastPage_. That is
  // moved on before the flags are built, and a failed build can not leave it pointing at the wrong
  // page.
  int left = lastPage_;
  lastPage_ = newPage;
  kvo::Guarded(dialogs_, [this, left] { options_.BuildPageFlags(left); });
}

void TCompilerOption::Button1Click() {
  if (wizard_) kvo::Guarded(dialogs_, [this] { wizard_(); });
}

void TCompilerOption::keyPressEvent(QKeyEvent* e) {
  // QDialog would answer Escape with reject directly, which skips the reload in CancelBtnClick and
  // leaves the typed values in the options. Escape with a modifier goes to QDialog.
  if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
    CancelBtn->click();
    return;
  }
  QDialog::keyPressEvent(e);
}

void TCompilerOption::FormDestroy() {
  kvo::Guarded(dialogs_, [this] { options_.SaveCompilerOptions(); });
}
