/*
 * Checks the main window's menus, toolbar, key help and about box through the real actions. The
 * fixture builds a form holding a status window, and the form's factory adds the editors; their
 * enabling facts are plain fields, so a test sets them and then calls UpdateMenuState() or
 * triggers a command. What reached an editor is read from its ops, what reached the status output
 * from the sink, and message boxes from the fake dialogs. Tests use Activate() to choose the
 * window that the commands apply to.
 */
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QTextBlock>
#include <set>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>
#include <QScreen>
#include <QTimer>
#include <QToolBar>

#include <map>
#include <memory>

#include <gtest/gtest.h>

#include "about_box.h"
#include "key_form.h"
#include "main_form.h"
#include "testing/fake_dialogs.h"
#include "testing/fake_editor_window.h"
#include "testing/temp_dir.h"

namespace kvo {
namespace {

// A fake editor whose enabling facts a test sets.
class FactsEditor : public FakeEditorWindow {
 public:
  using FakeEditorWindow::FakeEditorWindow;
  bool CanUndo() const override { return undo; }
  bool CanRedo() const override { return false; }
  int SelectionSize() const override { return selection; }
  bool CanFindAgain() const override { return false; }
  // One field serves for all marks: with mark at 3, only number 3 counts as set, and the default 0
  // leaves 1 and up unset.
  bool EditorMarkSet(int n) const override { return mark == n; }
  bool undo = false;
  int selection = 0;
  int mark = 0;
};

struct RecordingSink : StatusSink {
  void EnableStatusOutput() override {}
  void DisableStatusOutput() override {}
  void ClearStatus() override {}
  void AddStatusLine(const std::string& t) override { lines.push_back(t); }
  void AddProgressDot() override {}
  void AppendFileToStatus(const std::string&) override {}
  std::vector<std::string> lines;
};

class MainMenusTest : public ::testing::Test {
 protected:
  MainMenusTest() : app(dialogs, "/") {
    form = std::make_unique<TMainForm>(app, fileDialogs, tmp.Path() + "/");
    form->SetEditorWindowFactory([this](QWidget* parent) {
      auto* w = new FactsEditor(parent, form.get());
      editors.push_back(w);
      return w;
    });
    // The text widget has no parent here; addSubWindow() puts it in a sub window of the form,
    // which then owns it, so the fixture must not delete it.
    status = new QPlainTextEdit;
    status->setPlainText("error line");
    QMdiSubWindow* sub = form->mdiArea()->addSubWindow(status);
    sub->show();
    form->SetStatusWindow(status, status, &sink);
    form->show();
  }
  // Works for a widget placed directly in a sub window; for any other the cast gives null, which
  // leaves no window active. The menus are refreshed at once so that a test sees the state for the
  // new window.
  void Activate(QWidget* w) {
    form->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(w->parentWidget()));
    form->UpdateMenuState();
  }

  TempDir tmp;
  FakeDialogs dialogs;
  FakeFileDialogs fileDialogs;
  AppContext app;
  std::unique_ptr<TMainForm> form;
  std::vector<FactsEditor*> editors;
  QPlainTextEdit* status;
  RecordingSink sink;
};

TEST_F(MainMenusTest, EveryItemHasItsCaptionAndNoKeyIsAmbiguous) {
  std::map<QString, QString> keys;  // key sequence -> the item that has it
  // A std::function because the lambda calls itself for submenus. The letters are collected afresh
  // per menu, as they need to differ only within it, while keys is shared across the whole tree.
  std::function<void(QMenu*)> walk = [&](QMenu* menu) {
    std::set<QChar> inMenu;  // a letter that picks one item of the menu
    for (QAction* a : menu->actions()) {
      // In Cu&t the ampersand is at index 2 and the letter is t. A doubled ampersand is a literal
      // one and gives no letter.
      int amp = a->text().indexOf('&');
      if (amp >= 0 && amp + 1 < a->text().size() && a->text()[amp + 1] != '&')
        EXPECT_TRUE(inMenu.insert(a->text()[amp + 1].toLower()).second)
            << a->text().toStdString() << " in " << menu->title().toStdString();
      if (a->menu()) walk(a->menu());
      for (const QKeySequence& k : a->shortcuts()) {
        QString key = k.toString();
        EXPECT_EQ(keys.count(key), 0u) << key.toStdString() << " on " << a->text().toStdString()
                                       << " and " << keys[key].toStdString();
        keys[key] = a->text();
      }
    }
  };
  QStringList titles;
  std::set<QChar> mnemonics;
  for (QAction* top : form->menuBar()->actions()) {
    titles << top->text();
    int amp = top->text().indexOf('&');
    ASSERT_GE(amp, 0) << top->text().toStdString();
    QChar m = top->text()[amp + 1].toLower();
    EXPECT_TRUE(mnemonics.insert(m).second) << top->text().toStdString();
    // The menu letters act as Alt keys, so Too&ls is entered as Alt+L and a shortcut with the same
    // keys would clash.
    keys["Alt+" + QString(m).toUpper()] = top->text();
    walk(top->menu());
  }
  for (QAction* a : {form->WindowTileItem, form->WindowCascadeItem})
    EXPECT_EQ(keys.count(a->shortcut().toString()), 1u);
  EXPECT_EQ(titles, (QStringList{"&File", "&Edit", "&Search", "&Compile", "&Project", "&Target",
                                 "&Options", "Too&ls", "&Window", "&Help"}));
  EXPECT_EQ(form->Save2->shortcut(), QKeySequence("Ctrl+S"));
  EXPECT_EQ(form->Redo1->statusTip(), "Redo last operation (redo undo'ed)");
  EXPECT_EQ(form->ToAssembly1->shortcut(), QKeySequence("Shift+Ctrl+A"));
  EXPECT_EQ(form->M3->shortcuts().first(), QKeySequence("Shift+Ctrl+3"));
  EXPECT_EQ(form->G5->shortcut(), QKeySequence("Ctrl+5"));
}

TEST_F(MainMenusTest, EnablingFollowsTheActiveWindow) {
  form->UpdateMenuState();
  EXPECT_FALSE(form->SaveAs2->isEnabled() || form->Find1->isEnabled() ||
               form->Copy1->isEnabled());

  form->FileNew();
  FactsEditor* e = editors[0];
  Activate(e);
  EXPECT_TRUE(form->SaveAs2->isEnabled() && form->Find1->isEnabled() &&
              form->SelectAll1->isEnabled() && form->ToObject1->isEnabled());
  EXPECT_FALSE(form->Save2->isEnabled() || form->Cut1->isEnabled() || form->G3->isEnabled());
  e->modified = true;
  e->selection = 4;
  e->mark = 3;
  form->UpdateMenuState();
  EXPECT_TRUE(form->Save2->isEnabled() && form->Cut1->isEnabled() && form->Copy1->isEnabled() &&
              form->G3->isEnabled());
  EXPECT_FALSE(form->G2->isEnabled());

  form->SetCompilingQuery([] { return true; });
  form->UpdateMenuState();
  EXPECT_FALSE(form->ToObject1->isEnabled());

  // The status window with a selection: only Copy, and it copies there.
  Activate(status);
  status->selectAll();
  form->UpdateMenuState();
  EXPECT_TRUE(form->Copy1->isEnabled());
  EXPECT_FALSE(form->Cut1->isEnabled() || form->Paste1->isEnabled() || form->Undo1->isEnabled() ||
               form->SelectAll1->isEnabled() || form->ClearAllnoundo1->isEnabled());
  form->Copy1->trigger();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "error line");
  // The editor also has a selection from above, so an empty list proves that Copy went to the
  // status window instead.
  EXPECT_TRUE(e->ops.empty());
}

TEST_F(MainMenusTest, CommandsCheckTheirRuleAgainWhenTheyRun) {
  form->FileNew();
  FactsEditor* e = editors[0];
  Activate(e);
  // A disabled action ignores trigger(), so it is forced on to get as far as the command's own
  // check.
  form->Save2->setEnabled(true);  // stale: the text is not modified
  form->Save2->trigger();
  form->G2->setEnabled(true);
  form->G2->trigger();
  EXPECT_TRUE(e->ops.empty());
  e->modified = true;
  e->mark = 2;
  form->Save2->trigger();
  form->G2->trigger();
  form->M4->trigger();
  EXPECT_EQ(e->ops, (std::vector<std::string>{"SaveEditor", "GotoEditorMark 2", "SetEditorMark 4"}));

  // The first Revert is cancelled and adds nothing; the second is confirmed and brings the three
  // operations to four.
  dialogs.answers = {MsgAnswer::Cancel, MsgAnswer::Yes};
  form->Revert1->trigger();
  form->Revert1->trigger();
  EXPECT_EQ(e->ops.back(), "RevertEditor");
  EXPECT_EQ(e->ops.size(), 4u);
  EXPECT_EQ(dialogs.shown[0].text, "Do you want to discard all changes?");
  EXPECT_EQ(dialogs.shown[0].buttons, MsgButtons::YesNoCancel);
}

TEST_F(MainMenusTest, ShortcutsFollowTheRuleWithoutOpeningAMenu) {
  form->FileNew();
  FactsEditor* e = editors[0];
  Activate(e);
  e->setFocus();
  // Qt matches window shortcuts only in the active window, which no user has selected here.
  QApplication::setActiveWindow(form.get());
  e->modified = true;  // Save was disabled when the window came up
  // UpdateMenuState() is not called after the change, so the key press itself must get past the
  // outdated disabled state.
  QTest::keyClick(e, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(e->ops, std::vector<std::string>{"SaveEditor"});
}

TEST_F(MainMenusTest, ToolbarButtonsActOrWriteAStatusLine) {
  ASSERT_EQ(form->VisualToolbar1->actions().size(), 15);  // eleven buttons, four gaps
  EXPECT_EQ(form->ToolbarButtons[1]->toolTip(), "Open file");
  Activate(status);
  // The array counts from 0 and VisualToolbar1ButtonPress() from 1: Save is ToolbarButtons[2] here
  // and number 3 further down.
  form->ToolbarButtons[2]->trigger();  // Save
  form->ToolbarButtons[6]->trigger();  // Paste
  form->BuildProject1->setEnabled(false);
  form->VisualToolbar1ButtonPress(9);
  // With eleven buttons numbered from 1, 12 is past the end; the four calls leave only three
  // lines.
  form->VisualToolbar1ButtonPress(12);
  EXPECT_EQ(sink.lines, (std::vector<std::string>{"Editor window not active",
                                                  "Editor window not active or nothing to paste",
                                                  "Compiler in use"}));
  form->VisualToolbar1ButtonPress(1);
  ASSERT_EQ(editors.size(), 1u);
  Activate(editors[0]);
  // Save runs here although the new editor is unmodified: unlike the menu's Save, the button does
  // not ask for changed text.
  form->VisualToolbar1ButtonPress(3);
  form->VisualToolbar1ButtonPress(8);
  EXPECT_EQ(editors[0]->ops, (std::vector<std::string>{"SaveEditor", "Find"}));
}

TEST_F(MainMenusTest, KeyHelpIsOneWindowAndTheAboutBoxComesAndGoes) {
  form->EditorKeyHelp1->trigger();
  QWidget* first = form->KeyForm();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->windowTitle(), "Editor Keys");
  auto* memo = static_cast<TKeyForm*>(first)->Memo1;
  EXPECT_TRUE(memo->isReadOnly());
  EXPECT_EQ(memo->document()->blockCount(), 19);
  EXPECT_EQ(memo->document()->findBlockByNumber(0).text(), "Arrows\t\t- cursor movement");
  // Asking again brings the existing window to the front; a second one would give another pointer.
  form->EditorKeyHelp1->trigger();
  EXPECT_EQ(form->KeyForm(), first);
  EXPECT_EQ(form->mdiArea()->currentSubWindow()->widget(), first);
  // Closing the sub window must also reset the form's pointer, or the next request would bring up
  // a window that is gone.
  first->parentWidget()->close();
  EXPECT_EQ(form->KeyForm(), nullptr);
  form->EditorKeyHelp1->trigger();
  EXPECT_NE(form->KeyForm(), nullptr);

  QString label;
  // trigger() blocks in the box's modal loop, so the checks and the closing click are queued first
  // and run inside that loop. The captured label lives on this stack frame, which stays valid
  // until trigger() returns.
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<TAboutBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    label = box->ProductName->text();
    // In the middle of the screen, not of the main window.
    QRect screen = box->screen()->availableGeometry();
    // Eight pixels of distance, summed over both axes, are allowed; an offset of 5 across and 3
    // down would still pass.
    EXPECT_LE((box->frameGeometry().center() - screen.center()).manhattanLength(), 8);
    box->OKButton->click();
  });
  form->HelpAboutItem->trigger();
  EXPECT_EQ(label, "KVO11 for Windows V5");
  EXPECT_TRUE(form->findChildren<TAboutBox*>().isEmpty());
}

}  // namespace
}  // namespace kvo

namespace kvo {
namespace {

// The menus as designed: each item's caption, shortcut and hint, in menu
// order ("-" a separator; recent entries and the window list left out).
TEST_F(MainMenusTest, TheMenuTreeMatchesItsDesign) {
  // An empty key or hint is compared as well: it demands that the action has none.
  struct Item {
    const char* caption;
    const char* key;
    const char* hint;
  };
  const std::vector<std::pair<QMenu*, std::vector<Item>>> design = {
      {form->FileMenu,
       {{"&New", "Ctrl+N", "Create a new file"},
        {"&Open...", "Ctrl+O", "Open an existing file"},
        {"-", "", ""},
        {"&Save", "Ctrl+S", "Save the file"},
        {"Save &As", "", "Save the file to a new name"},
        {"&Revert / Reload", "", "Revert to Last Saved File"},
        {"&Print", "Ctrl+P", "Print this file"},
        {"Printer Set&up", "", "Setup printer"},
        {"-", "", ""},
        {"E&xit", "", "Exit this application"}}},
      {form->Edit1,
       {{"&Undo", "Ctrl+Z", "Undo last operation"},
        {"&Redo", "Ctrl+Y", "Redo last operation (redo undo'ed)"},
        {"-", "", ""},
        {"Cu&t", "Ctrl+X", "Cut selection to Clipboard"},
        {"&Copy", "Ctrl+C", "Copy selection to Clipboard"},
        {"&Paste", "Ctrl+V", "Paste content of Clipboard"},
        {"-", "", ""},
        {"&Select All", "", ""},
        {"C&lear All (no undo)", "", "Clear content of editor"}}},
      {form->Search1,
       {{"&Find", "Ctrl+F", "Search"},
        {"Find &Next", "F3", "Search again"},
        {"&Replace", "Ctrl+R", "Replace text"},
        {"-", "", ""},
        {"&Mark", "", ""},
        {"&Goto Mark", "", ""},
        {"-", "", ""},
        {"Goto &Line", "Ctrl+G", "Goto line number"}}},
      {form->Compile1,
       {{"Compile To &Executable", "Ctrl+Shift+E", "Compile file to executable"},
        {"Compile To &Object", "Ctrl+Shift+O", "Compile file to object"},
        {"Compile To &Assembly", "Ctrl+Shift+A", "Compile file to assembly"},
        {"-", "", ""},
        {"&Interrupt Compilation", "", ""}}},
      {form->Project1,
       {{"&Build", "Ctrl+B", "Build the project"},
        {"&Rebuild All", "", "Rebuild All Files (slow...)"},
        {"&New", "", "Create a new project"},
        {"&Open", "", "Open an existing project"},
        {"&Save", "", "Save project"},
        {"Save &As", "", "Save project with a new name"}}},
      {form->Target1,
       {{"&Terminal", "Ctrl+T", "Terminal Emulator"}, {"&Bootstrap Download Mode", "", ""}}},
      {form->Options1,
       {{"&Compiler", "", "Set compiler options"},
        {"&Terminal", "", "Set target options"},
        {"&Editor", "", "set editor options"},
        {"Edit T&ool Menu", "", ""}}},
      {form->WindowMenu,
       {{"&Tile", "Shift+F4", "Tile all windows"},
        {"&Cascade", "Shift+F5", "Cascade all windows"},
        {"&Arrange Icons", "", "Arrange minimized windows"}}},
      {form->Help1,
       {{"&Contents", "", "Display the help contents screen"},
        {"&Search for Help On...", "", "Search help file for a topic"},
        {"-", "", ""},
        {"Editor &Key Help", "", ""},
        {"-", "", ""},
        {"&About...", "", "Show program information"}}},
  };
  // Emitted by hand as if the menu were opening, so that whatever is filled in then is present
  // when the leading items are compared.
  emit form->WindowMenu->aboutToShow();
  for (const auto& [menu, items] : design) {
    QList<QAction*> actions = menu->actions();
    // More actions are allowed, since recent entries and the window list are left out of the
    // design; fewer would make the indexing below run past the end, so this check stops the test.
    ASSERT_GE(actions.size(), static_cast<qsizetype>(items.size())) << menu->title().toStdString();
    for (size_t i = 0; i < items.size(); ++i) {
      QAction* a = actions[static_cast<qsizetype>(i)];
      std::string where = menu->title().toStdString() + " item " + std::to_string(i);
      if (std::string(items[i].caption) == "-") {
        EXPECT_TRUE(a->isSeparator()) << where;
        continue;
      }
      EXPECT_EQ(a->text().toStdString(), items[i].caption) << where;
      // Compared as parsed sequences, so the order of modifiers does not matter: Ctrl+Shift+A
      // equals Shift+Ctrl+A. An empty string gives the empty sequence of an action without a
      // shortcut.
      EXPECT_EQ(a->shortcut(), QKeySequence(items[i].key)) << where;
      EXPECT_EQ(a->statusTip().toStdString(), items[i].hint) << where;
    }
  }
  EXPECT_TRUE(form->Tools1->actions().isEmpty());
  EXPECT_TRUE(form->SpecialDL->isCheckable());
  // No compilation is running, so there is nothing to interrupt.
  EXPECT_FALSE(form->InterruptCompilation1->isEnabled());
}

}  // namespace
}  // namespace kvo
