// Editor windows inside the real main window: the factory, the menu
// items that act on the active editor and their enabling, and the lookup
// of windows by file.
#include <gtest/gtest.h>

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPrinter>
#include <QTest>
#include <fstream>

#include "app_context.h"
#include "edit_form.h"
#include "editor_option_form.h"
#include "editor_test_fakes.h"
#include "main_form.h"
#include "testing/fake_dialogs.h"
#include "testing/temp_dir.h"
#include "main_window_test_base.h"

namespace kvo {
namespace {

// The window is shown for each test because activation and key input are exercised on real
// widgets. File names and answers come from fakes, so no dialog waits for a user.
class EditorInMainWindowTest : public MainWindowTestBase {
 protected:
  void SetUp() override {
    MakeMainWindow();
    form_->show();
  }
  std::string Put(const std::string& name, const std::string& text) {
    std::string p = tmp_.Path() + "/" + name;
    std::ofstream(p, std::ios::binary) << text;
    return p;
  }
  // Gives null when no editor is active or it is of another type, so tests check it before use.
  TEditForm* Active() { return dynamic_cast<TEditForm*>(form_->ActiveEditor()); }

};

TEST_F(EditorInMainWindowTest, MenusActOnTheActiveEditorAndEnableByItsState) {
  form_->FileNewItem->trigger();
  TEditForm* w = Active();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle().toStdString(), "[ " + std::to_string(UntitledCounter()) + " ]");
  // The items of this menu get their enabled state as it opens. Emitting the signal stands for
  // opening it, and it has to be repeated after each change of state.
  emit form_->FileMenu->aboutToShow();
  EXPECT_FALSE(form_->Save2->isEnabled());
  EXPECT_TRUE(form_->SaveAs2->isEnabled());
  QTest::keyClicks(w->TextEditor(), "int x;");
  emit form_->FileMenu->aboutToShow();
  EXPECT_TRUE(form_->Save2->isEnabled());
  // The line counts from 1 and the column from 0: after the six characters of "int x;" the caret
  // is at column 6.
  EXPECT_EQ(form_->Panel2->text(), "Line: 1 Col: 6 (Modified)");

  emit form_->Edit1->aboutToShow();
  EXPECT_TRUE(form_->Undo1->isEnabled());
  EXPECT_FALSE(form_->Cut1->isEnabled());
  form_->SelectAll1->trigger();
  emit form_->Edit1->aboutToShow();
  EXPECT_TRUE(form_->Cut1->isEnabled());

  emit form_->GotoMark1->aboutToShow();
  EXPECT_FALSE(form_->G3->isEnabled());
  form_->M3->trigger();
  emit form_->GotoMark1->aboutToShow();
  EXPECT_TRUE(form_->G3->isEnabled());

  std::string target = tmp_.Path() + "/saved.c";
  // The window has no file yet, so Save2 has to ask for a name; this queued answer becomes the
  // title and the first recent file.
  files_.answers = {target};
  form_->Save2->trigger();
  EXPECT_EQ(w->windowTitle().toStdString(), target);
  EXPECT_EQ(form_->RecentFiles().Name(1), target);
  emit form_->FileMenu->aboutToShow();
  EXPECT_FALSE(form_->Save2->isEnabled());

  form_->Print1->trigger();
  EXPECT_EQ(editorDialogs_.printSelection.size(), 1u);
}

TEST_F(EditorInMainWindowTest, RevertAsksAndReloads) {
  std::string f = Put("r.c", "disk\n");
  form_->OpenFileInEditor(f);
  TEditForm* w = Active();
  ASSERT_NE(w, nullptr);
  QTest::keyClicks(w->TextEditor(), "edit ");
  // The item is enabled as soon as an editor window is active.
  EXPECT_TRUE(form_->Revert1->isEnabled());
  // Answers are used in order: Cancel leaves the typed text alone, then Yes reads the file again.
  dialogs_.answers = {MsgAnswer::Cancel, MsgAnswer::Yes};
  form_->Revert1->trigger();
  // The caret stands at the start after loading, so the typed word comes before the text of the
  // file.
  EXPECT_EQ(w->TextEditor()->RawText(), "edit disk\n");
  form_->Revert1->trigger();
  EXPECT_EQ(w->TextEditor()->RawText(), "disk\n");
  ASSERT_EQ(dialogs_.shown.size(), 2u);
  EXPECT_EQ(dialogs_.shown[0].text, "Do you want to discard all changes?");
  EXPECT_FALSE(w->EditorModified());
}

TEST_F(EditorInMainWindowTest, LookupComparesTheFileNotTheSpelling) {
  std::string upper = Put("B.c", "upper\n");
  std::string lower = Put("b.c", "lower\n");
  // The two names differ only in case and must open two windows, which needs a file system that
  // tells case apart.
  form_->OpenFileInEditor(upper);
  form_->OpenFileInEditor(lower);
  EXPECT_EQ(form_->EditorWindows().size(), 2u);
  // No directory "sub" is created, so the system could not open this path as written; the lookup
  // has to reduce it to B.c and find the open window.
  form_->OpenFileInEditor(tmp_.Path() + "/./sub/../B.c");
  EXPECT_EQ(form_->EditorWindows().size(), 2u);
  EXPECT_EQ(form_->FindEditorWindow(tmp_.Path() + "//b.c"), form_->EditorWindows()[1]);
  EXPECT_TRUE(dialogs_.shown.empty());
}

TEST_F(EditorInMainWindowTest, ClosingTheIdeAsksEveryModifiedEditor) {
  form_->FileNewItem->trigger();
  QTest::keyClicks(Active()->TextEditor(), "a");
  form_->FileNewItem->trigger();
  QTest::keyClicks(Active()->TextEditor(), "b");
  // Yes, then the Save As dialog is cancelled: the IDE stays open.
  dialogs_.answers = {MsgAnswer::Yes};
  // No file name is queued, so the fake Save As counts as cancelled. One cancelled save must stop
  // the whole close and keep both windows.
  EXPECT_FALSE(form_->close());
  EXPECT_EQ(form_->EditorWindows().size(), 2u);
  // One No for each modified window; with both refused, nothing holds the close back.
  dialogs_.answers = {MsgAnswer::No, MsgAnswer::No};
  EXPECT_TRUE(form_->close());
}

}  // namespace
}  // namespace kvo
