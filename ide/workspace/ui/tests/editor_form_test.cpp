// Editor windows in an MDI area on the offscreen platform: numbering,
// close questions, status text, marks, soft tabs, auto indent, going to a
// line, find and replace, and the colouring of the real document.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "edit_form.h"
#include "editor_option_form.h"
#include "editor_test_fakes.h"
#include "ini_file.h"
#include "testing/fake_dialogs.h"
#include "testing/temp_dir.h"
#include "testing/whole_file.h"

namespace fs = std::filesystem;

namespace kvo {

// Runs real editor windows in a real MDI area, with fakes for all they would ask of the user or
// start. Tests queue answers in dialogs_, files_ and editorDialogs_ before the call that needs
// them, then read what was shown, the status text in main_ and the commands in runner_.
class EditorFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ini_ = std::make_unique<IniFile>((dir_ / "kvo11.ini").string());
    area_ = std::make_unique<QMdiArea>();
    area_->resize(800, 600);
    area_->show();
    // The options dialog gets a function instead of a list, so that OK reaches the windows open at
    // that moment, including those made after this line.
    options_ = std::make_unique<TEditorOption>(*ini_, dialogs_, editorDialogs_,
                                               [this] { return Windows(); });
    // The services point at members of the fixture. All of them are filled in before the factory
    // is made from them, and options_ has to exist by then.
    services_.main = &main_;
    services_.dialogs = &dialogs_;
    services_.fileDialogs = &files_;
    services_.editorDialogs = &editorDialogs_;
    services_.runner = &runner_;
    services_.allFlags = [] { return std::string(); };
    services_.editorWindows = [this] { return Windows(); };
    services_.options = options_.get();
    services_.currentDirectory = [this] { return dir_.string(); };
    factory_ = MakeEditorWindowFactory(services_);
  }
  // The editor windows go first, while the options and fakes they use still exist. Left to member
  // order, area_ would be destroyed after options_, since it is declared before it.
  void TearDown() override {
    area_.reset();
  }

  // Lists the editors in the order they were opened, whichever is in front. A child window that
  // holds something else fails the cast and is left out.
  std::vector<EditorWindow*> Windows() {
    std::vector<EditorWindow*> w;
    for (QMdiSubWindow* s : area_->subWindowList(QMdiArea::CreationOrder))
      if (auto* e = dynamic_cast<EditorWindow*>(s->widget())) w.push_back(e);
    return w;
  }
  // Follows the path of the real program: the factory makes the editor, and the MDI area wraps it
  // in a child window that becomes its parent. Sub() relies on that parent. The text is neither
  // untitled nor loaded yet, so the test calls MakeUntitled or LoadEditorFile next.
  TEditForm* NewWindow() {
    EditorWindow* w = factory_(area_->viewport());
    QMdiSubWindow* sub = area_->addSubWindow(w->Widget());
    sub->show();
    return static_cast<TEditForm*>(w);
  }
  QMdiSubWindow* Sub(TEditForm* w) { return qobject_cast<QMdiSubWindow*>(w->parentWidget()); }
  std::string Put(const std::string& name, const std::string& text) {
    std::string p = (dir_ / name).string();
    std::ofstream(p, std::ios::binary) << text;
    return p;
  }
  // Closes the window's MDI child as the user would.
  bool Close(TEditForm* w) {
    // The pointer turns null when the child window is deleted, and that is how success is told.
    // After a refused close the window is still there and the result is false.
    QPointer<QMdiSubWindow> sub = Sub(w);
    sub->close();
    // Deletion after a close is only posted as an event. Sending these events here makes it happen
    // before the result is read.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return sub.isNull();
  }

  TempDir tmp_;
  fs::path dir_{tmp_.Path()};
  std::unique_ptr<IniFile> ini_;
  FakeDialogs dialogs_;
  FakeFileDialogs files_;
  FakeEditorDialogs editorDialogs_;
  RecordingMainWindow main_;
  RecordingRunner runner_;
  std::unique_ptr<QMdiArea> area_;
  std::unique_ptr<TEditorOption> options_;
  EditorServices services_;
  EditorWindowFactory factory_;
};

namespace {

TEST_F(EditorFormTest, UntitledNumbersAreNeverReused) {
  TEditForm* a = NewWindow();
  a->MakeUntitled();
  // The counter runs on across all tests of the process, so the numbers expected are relative to
  // its current value.
  const int n = UntitledCounter();
  EXPECT_EQ(a->windowTitle().toStdString(), "[ " + std::to_string(n) + " ]");
  EXPECT_EQ(Sub(a)->windowTitle(), a->windowTitle());
  EXPECT_TRUE(Close(a));
  TEditForm* b = NewWindow();
  b->MakeUntitled();
  EXPECT_EQ(b->windowTitle().toStdString(), "[ " + std::to_string(n + 1) + " ]");
  TEditForm* c = NewWindow();
  // A file that is not there gives a message and leaves an untitled window, which uses up a number
  // like any other: n + 2.
  c->LoadEditorFile((dir_ / "missing.c").string());
  EXPECT_EQ(dialogs_.Texts(), std::vector<std::string>{"File does not exist"});
  EXPECT_EQ(c->windowTitle().toStdString(), "[ " + std::to_string(n + 2) + " ]");
}

TEST_F(EditorFormTest, CloseAsksWithYesNoAndCancel) {
  std::string f = Put("a.c", "text\n");
  TEditForm* w = NewWindow();
  w->LoadEditorFile(f);
  QTest::keyClicks(w->TextEditor(), "new ");
  // Cancel keeps both the window and its text, so the same window can be closed again below, this
  // time with Yes.
  dialogs_.answers = {MsgAnswer::Cancel};
  EXPECT_FALSE(Close(w));
  EXPECT_EQ(dialogs_.shown.back().text, "Save Changes to \"" + f + "\"?");
  EXPECT_EQ(dialogs_.shown.back().buttons, MsgButtons::YesNoCancel);
  dialogs_.answers = {MsgAnswer::Yes};
  EXPECT_TRUE(Close(w));
  EXPECT_EQ(ReadAll(f), "new text\n");

  TEditForm* v = NewWindow();
  v->LoadEditorFile(f);
  QTest::keyClicks(v->TextEditor(), "x");
  dialogs_.answers = {MsgAnswer::No};
  EXPECT_TRUE(Close(v));
  EXPECT_EQ(ReadAll(f), "new text\n");

  TEditForm* u = NewWindow();
  u->LoadEditorFile(f);
  // Only the growth of the list counts, as the earlier questions are still in it.
  size_t asked = dialogs_.shown.size();
  EXPECT_TRUE(Close(u));  // unchanged: no question
  EXPECT_EQ(dialogs_.shown.size(), asked);
}

TEST_F(EditorFormTest, YesThenCancelledSaveAsKeepsTheWindow) {
  TEditForm* w = NewWindow();
  w->MakeUntitled();
  QTest::keyClicks(w->TextEditor(), "unsaved");
  dialogs_.answers = {MsgAnswer::Yes};
  EXPECT_FALSE(Close(w));  // the Save As dialog answers Cancel
  EXPECT_EQ(files_.requests.size(), 1u);
  EXPECT_TRUE(w->EditorModified());
  // A save that fails keeps it open as well, with the error shown.
  files_.answers = {(dir_ / "no_such_dir" / "x.c").string()};
  // The window is still open from the first attempt, and each attempt to close asks again, so a
  // new Yes is needed.
  dialogs_.answers = {MsgAnswer::Yes};
  EXPECT_FALSE(Close(w));
  EXPECT_NE(dialogs_.Texts().back().find("Cannot write"), std::string::npos);
}

TEST_F(EditorFormTest, StatusShowsCaretAndModifiedUntilSaved) {
  std::string f = Put("a.c", "one\ntwo\n");
  TEditForm* w = NewWindow();
  w->LoadEditorFile(f);
  w->GotoEditorLine(2);
  // Lines are counted from 1 and columns from 0: after typing "ab" at the start of the line, the
  // column is 2.
  EXPECT_EQ(main_.status, "Line: 2 Col: 0");
  QTest::keyClicks(w->TextEditor(), "ab");
  EXPECT_EQ(main_.status, "Line: 2 Col: 2 (Modified)");
  w->SaveEditor();
  EXPECT_EQ(main_.status, "Line: 2 Col: 2");
}

TEST_F(EditorFormTest, MarkFollowsLinesInsertedAbove) {
  std::string text;
  for (int i = 1; i <= 60; ++i) text += "line " + std::to_string(i) + "\n";
  TEditForm* w = NewWindow();
  w->LoadEditorFile(Put("m.c", text));
  w->GotoEditorLine(40);
  w->SetEditorMark(2);
  EXPECT_TRUE(w->EditorMarkSet(2));
  EXPECT_FALSE(w->EditorMarkSet(3));
  w->GotoEditorLine(10);
  QTest::keyClick(w->TextEditor(), Qt::Key_Return);
  QTest::keyClick(w->TextEditor(), Qt::Key_Return);
  QTest::keyClick(w->TextEditor(), Qt::Key_Return);
  w->GotoEditorMark(3);  // never set: nothing moves
  EXPECT_EQ(w->TextEditor()->Position().endLine, 13);
  w->GotoEditorMark(2);
  EXPECT_EQ(w->TextEditor()->Position(), (EditorPosition{0, 0, 43, 43}));
  EXPECT_EQ(w->TextEditor()->LineText(43), "line 40");
  // The marked line is shown in the mark's colour.
  EXPECT_EQ(w->TextEditor()->SendScintilla(QsciScintillaBase::SCI_MARKERGET, 42), 1 << 1);
}

TEST_F(EditorFormTest, TabKeyWithSoftTabsOnAndOff) {
  TEditForm* w = NewWindow();
  w->MakeUntitled();
  QTest::keyClicks(w->TextEditor(), "ab");
  QTest::keyClick(w->TextEditor(), Qt::Key_Tab);
  EXPECT_EQ(w->TextEditor()->RawText(), "ab\t");
  // Ticking the box alone changes nothing in the editor; OK carries the setting to the window
  // already open.
  options_->CheckBox2->setChecked(true);
  options_->OKBtnClick();
  // Takes out the tab character typed before. The next Tab then starts at column 2 and fills with
  // blanks up to column 4.
  QTest::keyClick(w->TextEditor(), Qt::Key_Backspace);
  QTest::keyClick(w->TextEditor(), Qt::Key_Tab);
  EXPECT_EQ(w->TextEditor()->RawText(), "ab  ");
  // A tab size below 1 inserts one blank.
  options_->ComboBox1->setEditText("-3");
  options_->OKBtnClick();
  // The -3 arrives in the control as 0, and the Tab key must still move on by one blank instead of
  // none.
  EXPECT_EQ(w->TextEditor()->TabStopSize(), 0);
  QTest::keyClick(w->TextEditor(), Qt::Key_Tab);
  EXPECT_EQ(w->TextEditor()->RawText(), "ab   ");
}

TEST_F(EditorFormTest, ReturnKeepsTheIndentWhenAutoIndentIsOn) {
  TEditForm* w = NewWindow();
  w->MakeUntitled();
  QTest::keyClicks(w->TextEditor(), " \tx");
  QTest::keyClick(w->TextEditor(), Qt::Key_Return);
  // Shift with Return acts like Return alone. The line it leaves holds nothing but the indent, and
  // the indent is both kept there and repeated on the next line.
  QTest::keyClick(w->TextEditor(), Qt::Key_Return, Qt::ShiftModifier);
  QTest::keyClicks(w->TextEditor(), "y");
  EXPECT_EQ(w->TextEditor()->RawText(), " \tx\n \t\n \ty");
  options_->CheckBox1->setChecked(false);
  options_->OKBtnClick();
  QTest::keyClick(w->TextEditor(), Qt::Key_Return);
  // With auto indent off the new line starts empty, so nothing follows the last line end.
  EXPECT_EQ(w->TextEditor()->RawText(), " \tx\n \t\n \ty\n");
}

TEST_F(EditorFormTest, GotoLineRaisesAWindowBehindOthers) {
  std::string text;
  for (int i = 1; i <= 40000; ++i) text += "l" + std::to_string(i) + "\n";
  TEditForm* back = NewWindow();
  back->LoadEditorFile(Put("big.c", text));
  TEditForm* front = NewWindow();
  front->MakeUntitled();
  area_->activateWindow();
  // A widget has the keyboard focus only in an active window, so without this wait the focus check
  // below could fail for no fault of the editor.
  ASSERT_TRUE(QTest::qWaitForWindowActive(area_.get()));
  area_->setActiveSubWindow(Sub(front));
  // Makes sure that the window to be raised really is behind the other one, or the test would
  // prove nothing.
  ASSERT_EQ(area_->currentSubWindow(), Sub(front));
  back->GotoEditorLine(35000);
  EXPECT_EQ(area_->currentSubWindow(), Sub(back));
  // Comparing the text of the line as well as using its number shows that the jump did not miss by
  // one this far down.
  EXPECT_EQ(back->TextEditor()->LineText(back->TextEditor()->Position().endLine), "l35000");
  EXPECT_EQ(QApplication::focusWidget(), back->TextEditor());
  editorDialogs_.lines = {7};
  back->GotoLineDialog();
  EXPECT_EQ(back->TextEditor()->Position().endLine, 7);
}

TEST_F(EditorFormTest, FindFindNextAndReplace) {
  TEditForm* w = NewWindow();
  w->LoadEditorFile(Put("f.c", "int a; int b;\nINT c;\n"));
  EXPECT_FALSE(w->CanFindAgain());
  editorDialogs_.finds = {FindRequest{"int", true, false, false}};
  w->Find();
  EXPECT_TRUE(w->CanFindAgain());
  EXPECT_EQ(w->SelectionSize(), 3);
  EXPECT_EQ(w->TextEditor()->Position(), (EditorPosition{0, 3, 1, 1}));
  w->FindNext();
  EXPECT_EQ(w->TextEditor()->Position(), (EditorPosition{7, 10, 1, 1}));
  w->FindNext();
  EXPECT_EQ(dialogs_.Texts().back(), "Cannot find \"int\"");
  // Here case does not count, and the last flag asks for all matches at once, so "INT c" becomes
  // "long c" too. A single Undo then has to bring back all three.
  editorDialogs_.replaces = {ReplaceRequest{FindRequest{"int", false, true, false}, "long", true}};
  w->Replace();
  EXPECT_EQ(w->TextEditor()->RawText(), "long a; long b;\nlong c;\n");
  w->Undo();
  EXPECT_EQ(w->TextEditor()->RawText(), "int a; int b;\nINT c;\n");
}

TEST_F(EditorFormTest, ReplaceAllOverALargeTextIsOneChange) {
  // Scintilla's report of each single change grows dearer further into the
  // text; thousands of them made Replace All over a large file take a
  // minute. The whole replacement is one change, to the status panel and
  // to undo, and a mark keeps its line.
  std::string text;
  for (int i = 1; i <= 3000; ++i) text += "int v" + std::to_string(i) + ";\n";
  TEditForm* w = NewWindow();
  w->LoadEditorFile(Put("big.c", text));
  w->GotoEditorLine(2500);
  // The mark is set below most of the matches, where a replacement that rebuilt the text
  // carelessly would lose it or shift it.
  w->SetEditorMark(1);
  w->GotoEditorLine(1);
  int reports = 0;
  // Counts the change reports of the control itself. One report per match would give at least
  // 3000; the limit of 10 allows for the few that one large change brings.
  QObject::connect(w->TextEditor(), &QsciScintillaBase::SCN_MODIFIED, [&] { ++reports; });
  editorDialogs_.replaces = {ReplaceRequest{FindRequest{"int", true, true, false}, "long", true}};
  w->Replace();
  EXPECT_LT(reports, 10) << "not one report per match";
  EXPECT_EQ(w->TextEditor()->LineText(3000), "long v3000;");
  // The caret is back where it stood before the replacement, and the status shows the modified
  // state despite the few reports.
  EXPECT_EQ(main_.status, "Line: 1 Col: 0 (Modified)");
  w->GotoEditorMark(1);
  EXPECT_EQ(w->TextEditor()->LineText(w->TextEditor()->Position().endLine), "long v2500;");
  // Starts again from zero, so that the last check covers the undo, the redo and the second undo
  // together.
  reports = 0;
  w->Undo();
  EXPECT_EQ(w->TextEditor()->RawText().toStdString(), text);
  QTest::keyClick(w->TextEditor(), Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(w->TextEditor()->LineText(3000), "long v3000;");
  QTest::keyClick(w->TextEditor(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(w->TextEditor()->LineText(3000), "int v3000;");
  EXPECT_LT(reports, 10) << "undo and redo neither";
}

TEST_F(EditorFormTest, EachReplacePressReplacesAMatchAndShowsTheNext) {
  TEditForm* w = NewWindow();
  w->LoadEditorFile(Put("r.c", "int a; int b;\nint c;\n"));
  // The last flag is false, so each press handles one match. The first one also selects the next:
  // after "long a; " the second "int" lies at columns 8 to 11.
  const ReplaceRequest once{FindRequest{"int", true, false, false}, "long", false};
  // The first press replaces the first match, with nothing selected.
  editorDialogs_.replaces = {once};
  w->Replace();
  EXPECT_EQ(w->TextEditor()->RawText(), "long a; int b;\nint c;\n");
  EXPECT_EQ(w->TextEditor()->Position(), (EditorPosition{8, 11, 1, 1})) << "the next one shown";
  editorDialogs_.replaces = {once, once, once};
  w->Replace();
  EXPECT_EQ(w->TextEditor()->RawText(), "long a; long b;\nlong c;\n");
  EXPECT_EQ(w->TextEditor()->Position(), (EditorPosition{4, 4, 2, 2}));
  EXPECT_EQ(dialogs_.Texts(), std::vector<std::string>{"Cannot find \"int\""});
  // Backwards, from the end.
  w->TextEditor()->SetPosition({0, 0, 3, 3});
  editorDialogs_.replaces = {
      ReplaceRequest{FindRequest{"long", true, false, true}, "int", false}};
  w->Replace();
  EXPECT_EQ(w->TextEditor()->RawText(), "long a; long b;\nint c;\n");
  EXPECT_EQ(w->TextEditor()->Position(), (EditorPosition{8, 12, 1, 1}));
}

TEST_F(EditorFormTest, CompileRunsTheDriverOnTheSavedFile) {
  TEditForm* w = NewWindow();
  w->LoadEditorFile(Put("B.C", "int x;\n"));
  w->CompileEditorFile(" -c ");
  // Stops the test if nothing was run, since the lines below read the first entry.
  ASSERT_EQ(runner_.runs.size(), 1u);
  EXPECT_EQ(runner_.runs[0].first, dir_.string() + "/");
  // The directory is passed on its own and the command names only the file. The blanks around -c
  // in the argument are kept beside those that separate the parts, which makes two on each side.
  EXPECT_EQ(runner_.runs[0].second, "kvo11  -c  B.C");
}

// The foreground colours the control shows on a line (from 0), as
// (start, length, colour) triples of equally coloured runs.
std::vector<std::tuple<int, int, QColor>> Colours(EditorTextControl* c, int line) {
  // The control works out styles only as far as it has to draw. From 0 to -1 means the whole text,
  // so a line that was never visible has its styles too.
  c->SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0L, -1L);  // as drawing would
  const long start = c->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, line);
  const long end = c->SendScintilla(QsciScintillaBase::SCI_GETLINEENDPOSITION, line);
  std::vector<std::tuple<int, int, QColor>> out;
  // Each turn takes one run of equal style and goes on at its end, so the loop head has no step of
  // its own. An empty line gives an empty list.
  for (long p = start; p < end;) {
    const int style = c->StyleAt(p);
    long q = p + 1;
    while (q < end && c->StyleAt(q) == style) ++q;
    // Style 0 is plain text and is left out, so blanks show up as gaps between the triples. Starts
    // are counted from the beginning of the line.
    if (style != 0) out.emplace_back(p - start, q - p, c->StyleColour(style));
    p = q;
  }
  return out;
}

TEST_F(EditorFormTest, ColoursKeywordsCommentsStringsAndOperators) {
  TEditForm* w = NewWindow();
  w->LoadEditorFile(Put("c.c", "int x = f(\"s\"); /* a\nb */ while\n"));
  const QColor blue(0, 0, 255), black(0, 0, 0), darkBlue(0, 0, 192), red(255, 0, 0),
      green(0, 128, 0);
  EditorTextControl* d = w->TextEditor();
  using T = std::tuple<int, int, QColor>;
  // The identifiers x and f are black, and the string at column 10 is 3 long because its quotes
  // belong to it. The semicolon at 14 has no colour of its own. The comment opened at 16 is still
  // open at the line end.
  EXPECT_EQ(Colours(d, 0),
            (std::vector<T>{{0, 3, blue}, {4, 1, black}, {6, 1, darkBlue}, {8, 1, black},
                            {9, 1, darkBlue}, {10, 3, red}, {13, 1, darkBlue}, {16, 4, green}}));
  EXPECT_EQ(Colours(d, 1), (std::vector<T>{{0, 4, green}, {5, 5, blue}}));
  // With the colouring switched off, text that is already on show goes back to style 0 throughout,
  // so both lists are empty.
  options_->CheckBox5->setChecked(false);
  options_->OKBtnClick();
  EXPECT_TRUE(Colours(d, 0).empty());
  EXPECT_TRUE(Colours(d, 1).empty());
}

TEST_F(EditorFormTest, AssemblySourcesColourSemicolonComments) {
  TEditForm* s = NewWindow();
  // The extension is in capitals and still selects the assembly colours.
  s->LoadEditorFile(Put("PROG.S", "ldaa #'A ; load\nstaa x\n"));
  EditorTextControl* d = s->TextEditor();
  using T = std::tuple<int, int, QColor>;
  // The character constant 'A has no closing quote and is 2 long, at column 6. The comment runs
  // from the semicolon at 9 to the end of the line, 6 characters; the # at 5 stays plain.
  EXPECT_EQ(Colours(d, 0),
            (std::vector<T>{{0, 4, QColor(0, 0, 0)}, {6, 2, QColor(255, 0, 0)},
                            {9, 6, QColor(0, 128, 0)}}));
  EXPECT_EQ(Colours(d, 1).size(), 2u);
  // The same text in a C file has no comment.
  TEditForm* c = NewWindow();
  c->LoadEditorFile(Put("prog.asm", "x ; y\n"));
  EXPECT_EQ(Colours(c->TextEditor(), 0).size(), 2u);
  // An untitled text saved as .s keeps the C definition.
  TEditForm* u = NewWindow();
  u->MakeUntitled();
  QTest::keyClicks(u->TextEditor(), "a ; b");
  // The name has to be queued before the call, because the fake file dialog answers Cancel when it
  // has none.
  files_.answers = {(dir_ / "x.s").string()};
  u->SaveEditorAs();
  EXPECT_EQ(Colours(u->TextEditor(), 0).size(), 2u);
}

}  // namespace
}  // namespace kvo
