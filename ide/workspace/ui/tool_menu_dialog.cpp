/*
 * Edits the list of user tools and builds the Tools menu that starts them. Row i of the list, tool
 * i in tools_ and item i of a freshly built menu are the same tool. Choosing a line loads the
 * fields; New, Change and Delete write to tools_ and the list at once, while the menu and the ini
 * file follow when the dialog closes. The ToolLoading flag, shared by the handlers, separates text
 * the dialog sets itself from edits.
 */
#include "tool_menu_dialog.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "button_row.h"
#include "exec_error.h"
#include "guarded_slot.h"
#include "list_selection.h"
#include "window_geometry.h"

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QLineEdit* e) { return e->text().toStdString(); }

}  // namespace

TEditToolMenuDlg::TEditToolMenuDlg(kvo::AppContext& app, QMenu* toolsMenu,
                                   kvo::FileDialogs& fileDialogs, kvo::ProgramStarter& starter,
                                   QWidget* parent)
    : QDialog(parent),
      app_(app),
      toolsMenu_(toolsMenu),
      fileDialogs_(fileDialogs),
      starter_(starter) {
  setObjectName("EditToolMenuDlg");
  setWindowTitle("Edit Tool Menu");
  setProperty("helpContext", 2004);
  setModal(true);

  ListBox1 = new QListWidget;
  Edit1 = new QLineEdit;
  Edit2 = new QLineEdit;
  Edit3 = new QLineEdit;
  Edit4 = new QLineEdit;
  Button1 = new QPushButton("New");
  Button2 = new QPushButton("Change");
  Button5 = new QPushButton("Clear");
  Button3 = new QPushButton("Delete");
  Button4 = new QPushButton("Browse");
  OKBtn = new QPushButton("OK");
  HelpBtn = new QPushButton("Help");

  auto* panel = new QGroupBox;
  auto* panelLayout = new QFormLayout(panel);
  panelLayout->addRow("Menu name:", Edit1);
  auto* row = new QHBoxLayout;
  for (QPushButton* b : {Button1, Button2, Button5, Button3}) row->addWidget(b);
  panelLayout->addRow(row);
  auto* program = new QHBoxLayout;
  program->addWidget(Edit2);
  program->addWidget(Button4);
  auto* form = new QFormLayout;
  form->addRow("Program:", program);
  form->addRow("Parameters:", Edit3);
  form->addRow("Initial Dir:", Edit4);
  auto* right = new QVBoxLayout;
  right->addWidget(panel);
  right->addLayout(form);
  auto* top = new QHBoxLayout;
  top->addWidget(ListBox1);
  top->addLayout(right);
  auto* buttons = kvo::ButtonRow({OKBtn, HelpBtn});
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  OKBtn->setDefault(true);

  kvo::Dialogs& d = app_.dialogs();
  connect(HelpBtn, &QPushButton::clicked, this, kvo::GuardedSlot(d, [this] {
            if (help_) help_();
          }));
  // A line chosen by any means shows its tool: keys and programmatic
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
  connect(Button5, &QPushButton::clicked, this, kvo::GuardedSlot(d, [this] { Button5Click(); }));
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  // textChanged also fires for setText, so loading a tool would pass for an edit if ToolLoading
  // did not hold the handlers back. Only the menu name can turn New on.
  connect(Edit1, &QLineEdit::textChanged, this, [this] { Edit1Change(); });
  for (QLineEdit* e : {Edit2, Edit3, Edit4})
    connect(e, &QLineEdit::textChanged, this, [this] { Edit2Change(); });

  // FormCreate
  tools_ = std::make_unique<kvo::UserTools>(app_.MainIni());
  for (const kvo::UserTool& t : tools_->Tools()) ListBox1->addItem(Q(t.menu));
  ListBox1->setCurrentRow(-1);
  EnableToolButtons(false);
  RebuildToolsMenu();
  storeId_ = app_.AddSettingsStore("EditToolMenuDlg", [this] { SaveToolMenu(); });
  // Centred on the screen rather than over the window that opens it.
  adjustSize();
  // Centring reads the frame's size, so the layout has to set it first.
  kvo::CentreOnScreen(this);
}

// The store's callback holds this, so it must not stay registered once the dialog is gone.
TEditToolMenuDlg::~TEditToolMenuDlg() { app_.RemoveSettingsStore(storeId_); }

int TEditToolMenuDlg::Selected() const { return kvo::SelectedRow(ListBox1); }

kvo::UserTool TEditToolMenuDlg::Fields() const {
  kvo::UserTool t;
  t.menu = S(Edit1);
  t.program = S(Edit2);
  t.parameters = S(Edit3);
  t.directory = S(Edit4);
  return t;
}

// on governs Delete alone. New and Change go off either way, since fields just loaded or cleared
// hold no edit; typing turns them on again.
void TEditToolMenuDlg::EnableToolButtons(bool on) {
  Button3->setEnabled(on);
  Button1->setEnabled(false);
  Button2->setEnabled(false);
}

void TEditToolMenuDlg::EnableToolChange() {
  if (!ToolLoading && Selected() >= 0) Button2->setEnabled(true);
}

void TEditToolMenuDlg::Edit1Change() {
  if (!ToolLoading) Button1->setEnabled(true);
  EnableToolChange();
}

void TEditToolMenuDlg::Edit2Change() { EnableToolChange(); }

void TEditToolMenuDlg::ListBox1Click() {
  // Also reached while Delete takes a line out of the list.
  int i = Selected();
  // Delete shortens tools_ before the list. While row 1 of three is being removed, the list may
  // select row 2 when tools_ holds only two, and the index would run past its end.
  if (i < 0 || i >= tools_->Count()) return;
  const kvo::UserTool& t = tools_->Tools()[i];
  // The old value is put back instead of false, because Delete can lead in here with the flag
  // already set and needs it to stay set.
  bool was = ToolLoading;
  ToolLoading = true;
  Edit1->setText(Q(t.menu));
  Edit2->setText(Q(t.program));
  Edit3->setText(Q(t.parameters));
  Edit4->setText(Q(t.directory));
  EnableToolButtons(true);
  ToolLoading = was;
}

void TEditToolMenuDlg::Button1Click() {
  // The tool goes in before its line: selecting the new line loads the fields from tools_ at that
  // row, which must exist by then.
  int i = tools_->New(Fields());
  ListBox1->addItem(Edit1->text());
  ListBox1->setCurrentRow(i);
  ListBox1Click();
}

void TEditToolMenuDlg::Button2Click() {
  int i = Selected();
  if (i < 0) return;
  tools_->Change(i, Fields());
  ListBox1->item(i)->setText(Edit1->text());
  Button2->setEnabled(false);
  ListBox1->setCurrentRow(i);
}

void TEditToolMenuDlg::Button3Click() {
  int i = Selected();
  if (i < 0) return;
  ToolLoading = true;
  tools_->Delete(i);
  delete ListBox1->takeItem(i);
  // The list would select a neighbour, which a later Change would
  // overwrite.
  ListBox1->setCurrentRow(-1);
  ListBox1->clearSelection();
  Button5Click();
  EnableToolButtons(false);
  ToolLoading = false;
}

// Clear leaves the selection alone, so text typed afterwards can still be written over the chosen
// tool with Change.
void TEditToolMenuDlg::Button5Click() {
  bool was = ToolLoading;
  ToolLoading = true;
  for (QLineEdit* e : {Edit1, Edit2, Edit3, Edit4}) e->clear();
  Button1->setEnabled(false);
  ToolLoading = was;
}

void TEditToolMenuDlg::Button4Click() {
  kvo::FileDialogRequest r;
  r.title = "Program";
  r.filter = "All (*)";
  r.initialDir = app_.currentDirectory();
  r.mustExist = true;
  // A cancelled choice keeps the field. A chosen file that alters it counts as an edit, so Change
  // turns on when a line is selected.
  if (std::optional<std::string> chosen = fileDialogs_.OpenFile(r)) Edit2->setText(Q(*chosen));
}

void TEditToolMenuDlg::RebuildToolsMenu() {
  if (!toolsMenu_) return;
  toolsMenu_->clear();
  for (int i = 0; i < tools_->Count(); ++i) {
    QAction* a = toolsMenu_->addAction(Q(tools_->Tools()[i].menu));
    // The action holds the index and not the tool, so the menu has to be rebuilt after the tools
    // change; clear() has removed the actions with the old indexes.
    connect(a, &QAction::triggered, this, kvo::GuardedSlot(app_.dialogs(), [this, i] {
              RunToolItem(i);
            }));
  }
}

void TEditToolMenuDlg::RunToolItem(int i) {
  // The list may have shrunk since the menu item took its index.
  if (i < 0 || i >= tools_->Count()) return;
  const kvo::UserTool& tool = tools_->Tools()[i];
  if (!tool.directory.empty()) {
    // The stored directory keeps its form; only the IDE's current
    // directory changes, as a later tool without a directory expects.
    std::string dir = tool.directory;
    app_.ChangeToDirectory(dir);
  }
  kvo::ProgramStarter::Result r = starter_.StartDetached(
      tool.program, kvo::SplitParameters(tool.parameters), app_.currentDirectory());
  if (!r.started) kvo::ShowExecError(app_.dialogs(), r.execCode, tool.program);
}

void TEditToolMenuDlg::done(int result) {
  // OK, Escape and the window's close button all end here. The menu is rebuilt before the save, so
  // it shows the edited tools even when the write fails and the dialog stays open.
  RebuildToolsMenu();
  if (!kvo::Guarded(app_.dialogs(), [this] { SaveToolMenu(); })) return;
  QDialog::done(result);
}
