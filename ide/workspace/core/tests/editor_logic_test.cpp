// The editor window's logic against a fake control: numbering, loading,
// saving, the save question, compiling, soft tabs, marks and options.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "editor_logic.h"
#include "editor_options.h"
#include "ini_file.h"
#include "str_to_int.h"
#include "syntax_definition.h"
#include "testing/recorders.h"
#include "testing/fake_dialogs.h"
#include "testing/temp_dir.h"
#include "testing/whole_file.h"

namespace fs = std::filesystem;

namespace kvo {
namespace {

// Stands in for the real text control. It keeps its state in public fields, so a test can set a
// condition such as failLoad and read back what the logic did, and it never touches the disk.
class FakeControl : public EditorControl {
 public:
  void NewText() override {
    lines = {""};
    file = kUntitledFileName;
    modified = false;
  }
  void LoadFile(const std::string& path) override {
    // The throw comes before any field changes, so a failed load leaves the text, name and
    // modified flag as they were.
    if (failLoad) throw EditorFileError("cannot read " + path);
    lines = {"loaded"};
    file = path;
    modified = false;
  }
  void Revert() override { LoadFile(file); }
  void SaveFile(const std::string& path) override {
    if (failSave) throw EditorFileError("cannot write " + path);
    // Nothing is written. The path is recorded, and the control takes over the new name and
    // becomes unmodified, which happens only when the save succeeds.
    saves.push_back(path);
    file = path;
    modified = false;
  }
  std::string FileName() const override { return file; }
  bool Modified() const override { return modified; }
  int SelectionSize() const override { return 0; }
  EditorPosition Position() const override { return position; }
  void SetPosition(const EditorPosition& p) override { position = p; }
  int LineCount() const override { return static_cast<int>(lines.size()); }
  std::string LineText(int) const override { return ""; }
  void InsertText(const std::string& t) override {
    // The text is recorded but not put into lines, so tests check the exact pieces inserted and
    // LineCount stays the same.
    inserted.push_back(t);
    modified = true;
  }
  void ClearAll() override {
    lines = {""};
    modified = true;
  }
  // Sizes outside 0 to 40 are pulled to the nearer limit, so 41 is stored as 40.
  void SetTabStopSize(int s) override { tabSize = std::clamp(s, 0, 40); }
  int TabStopSize() const override { return tabSize; }
  void SetAutoIndent(bool on) override { autoIndent = on; }
  bool AutoIndent() const override { return autoIndent; }
  void SetSyntax(const std::string& d) override { syntax = d; }
  std::string Syntax() const override { return syntax; }
  void Rehighlight() override { ++rehighlights; }
  void SetBookmark(int n, int line, Rgb) override { marks[n] = line; }
  std::optional<int> BookmarkLine(int n) const override {
    auto it = marks.find(n);
    if (it == marks.end()) return std::nullopt;
    return it->second;
  }

  std::vector<std::string> lines{""};
  std::string file = kUntitledFileName;
  bool modified = false, failLoad = false, failSave = false, autoIndent = true;
  int tabSize = 8, rehighlights = 0;
  // The leading blank makes this differ from CSyntaxString as text while it still reads as the
  // same definition. A test can thus tell a syntax that was never set from one that the logic
  // chose.
  std::string syntax = std::string(" ") + CSyntaxString;
  EditorPosition position;
  std::vector<std::string> inserted, saves;
  std::map<int, int> marks;
};

class FakeFrame : public EditorFrame {
 public:
  void SetCaption(const std::string& c) override { caption = c; }
  std::string Caption() const override { return caption; }
  void BringToFront() override { ++raised; }
  Rgb SystemHighlight() const override { return {0, 0, 128}; }
  std::string caption;
  int raised = 0;
};

// Builds the logic on fakes and a temporary directory. The answers lists of the dialogs script the
// user's replies, and the fields of the fakes show the effects.
class EditorLogicTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EditorLinks links;
    links.main = &main_;
    links.dialogs = &dialogs_;
    links.fileDialogs = &files_;
    links.runner = &runner_;
    links.allFlags = [] { return std::string(" -g"); };
    // The lambdas read others_ and options_ when they are called, so a test may change these
    // fields after SetUp. New options reach the control at the next MakeUntitled or
    // LoadEditorFile.
    links.otherWindowsShowing = [this](const std::string&) { return others_; };
    links.applyOptions = [this](EditorLogic& l) { l.ApplyOptions(options_); };
    links.currentDirectory = [this] { return dir_.string(); };
    logic_ = std::make_unique<EditorLogic>(control_, frame_, links);
  }

  std::string File(const std::string& name) {
    std::string p = (dir_ / name).string();
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // on disk before its path is returned.
    std::ofstream(p) << "x\n";
    return p;
  }

  // Order matters here: dir_ is initialised from tmp_, and logic_ comes last so that it is
  // destroyed before the fakes it works on.
  TempDir tmp_;
  fs::path dir_{tmp_.Path()};
  FakeControl control_;
  FakeFrame frame_;
  RecordingMainWindow main_;
  FakeDialogs dialogs_;
  FakeFileDialogs files_;
  RecordingRunner runner_;
  EditorOptions options_;
  int others_ = 0;
  std::unique_ptr<EditorLogic> logic_;
};

TEST_F(EditorLogicTest, UntitledTextsAreNumberedOnAndMissingFilesTakeTheNextNumber) {
  logic_->MakeUntitled();
  // The number is read back instead of being assumed, because the counter is not held by the
  // fixture and other tests may have advanced it.
  int n = UntitledCounter();
  EXPECT_EQ(frame_.caption, "[ " + std::to_string(n) + " ]");
  EXPECT_EQ(logic_->EditorFileName(), "");
  logic_->LoadEditorFile((dir_ / "missing.c").string());
  EXPECT_EQ(dialogs_.Texts(), std::vector<std::string>{"File does not exist"});
  EXPECT_EQ(frame_.caption, "[ " + std::to_string(n + 1) + " ]");
  // A directory is no file to edit.
  logic_->LoadEditorFile(dir_.string());
  EXPECT_EQ(frame_.caption, "[ " + std::to_string(n + 2) + " ]");
  // Untitled windows add nothing to the file menu.
  EXPECT_TRUE(main_.menu.empty());
}

TEST_F(EditorLogicTest, LoadingChoosesTheSyntaxByExtensionAndNormalisesTheName) {
  struct Case {
    const char* file;
    const char* syntax;
  };
  // The last extension decides, in either case: PROG.S and prog.s get the assembly syntax, while
  // x.s.c counts as C. Every other name, including prog.asm and one without an extension, falls
  // back to C.
  for (Case c : {Case{"PROG.S", AsmSyntaxString}, Case{"prog.s", AsmSyntaxString},
                 Case{"prog.asm", CSyntaxString}, Case{"prog.h", CSyntaxString},
                 Case{"prog", CSyntaxString}, Case{"x.s.c", CSyntaxString}}) {
    File(c.file);
    // The extra "/./" must disappear from the caption, the control's file name and the menu entry,
    // so that one file has one name everywhere.
    logic_->LoadEditorFile(dir_.string() + "/./" + c.file);
    EXPECT_EQ(control_.syntax, c.syntax) << c.file;
    EXPECT_EQ(frame_.caption, (dir_ / c.file).string());
    EXPECT_EQ(control_.file, frame_.caption);
    EXPECT_EQ(main_.menu.back(), frame_.caption);
  }
  // A relative name is taken against the IDE's current directory.
  logic_->LoadEditorFile("prog.h");
  EXPECT_EQ(frame_.caption, (dir_ / "prog.h").string());
}

TEST_F(EditorLogicTest, UnreadableFileLeavesAnUntitledWindowAndReportsTheError) {
  std::string f = File("a.c");
  control_.failLoad = true;
  // The file exists, so the failure comes from the control. The error passes on to the caller, and
  // the window has already become untitled by then.
  EXPECT_THROW(logic_->LoadEditorFile(f), EditorFileError);
  EXPECT_EQ(frame_.caption.substr(0, 2), "[ ");
  EXPECT_TRUE(main_.menu.empty());
}

TEST_F(EditorLogicTest, BadTabSizeSkipsTheRestOfTheLoad) {
  std::string f = File("a.s");
  // The tab size is kept as text and converted when the options are applied. By then the caption
  // is set but the syntax is not yet chosen, so a.s still shows the control's initial syntax.
  options_.tabSize = "x";
  EXPECT_THROW(logic_->LoadEditorFile(f), ConvertError);
  EXPECT_EQ(frame_.caption, f);
  EXPECT_EQ(control_.syntax, std::string(" ") + CSyntaxString);
}

TEST_F(EditorLogicTest, SaveAsWarnsOfASecondWindowAndKeepsTheSyntax) {
  logic_->MakeUntitled();
  control_.modified = true;
  std::string target = (dir_ / "x.s").string();
  others_ = 1;
  files_.answers = {target};
  // An untitled text has no name to save under, so a plain save goes through the file dialog and
  // takes its scripted answer.
  logic_->SaveEditor();
  EXPECT_EQ(control_.saves, std::vector<std::string>{target});
  EXPECT_EQ(frame_.caption, target);
  EXPECT_EQ(main_.menu, std::vector<std::string>{target});
  EXPECT_EQ(dialogs_.Texts(),
            std::vector<std::string>{"File \"" + target + "\" currently opened in two editor windows"});
  // Saving as x.s does not switch to the assembly syntax; the extension is looked at on loading.
  EXPECT_EQ(control_.syntax, std::string(" ") + CSyntaxString);
  EXPECT_EQ(files_.requests[0].filter, "All Files (*)");
  // With one other window showing the name the message speaks of two windows; with two others the
  // wording changes.
  others_ = 2;
  files_.answers = {(dir_ / "y.c").string()};
  logic_->SaveEditorAs();
  EXPECT_EQ(dialogs_.Texts().back(),
            "More than one file opened with name \"" + (dir_ / "y.c").string() + "\"");
}

TEST_F(EditorLogicTest, CancelledOrFailedSaveChangesNothing) {
  logic_->MakeUntitled();
  std::string caption = frame_.caption;
  control_.modified = true;
  logic_->SaveEditor();  // the dialog answers Cancel
  EXPECT_EQ(frame_.caption, caption);
  EXPECT_TRUE(control_.modified);
  EXPECT_TRUE(dialogs_.shown.empty());
  control_.failSave = true;
  files_.answers = {(dir_ / "x.c").string()};
  // The caption and the menu change only after the control has written the file, so an error here
  // leaves both untouched.
  EXPECT_THROW(logic_->SaveEditorAs(), EditorFileError);
  EXPECT_EQ(frame_.caption, caption);
  EXPECT_TRUE(main_.menu.empty());
}

TEST_F(EditorLogicTest, CloseQuestionYesNoCancel) {
  std::string f = File("a.c");
  logic_->LoadEditorFile(f);
  EXPECT_TRUE(logic_->CloseQuery());  // unchanged: no question
  EXPECT_TRUE(dialogs_.shown.empty());
  control_.modified = true;
  // Answers are used in this order. Cancel keeps the window open, No lets it close without saving,
  // and Yes saves first. The text stays modified after No, which is why the third call asks again.
  dialogs_.answers = {MsgAnswer::Cancel, MsgAnswer::No, MsgAnswer::Yes};
  EXPECT_FALSE(logic_->CloseQuery());
  EXPECT_TRUE(logic_->CloseQuery());
  EXPECT_TRUE(control_.saves.empty());
  EXPECT_TRUE(logic_->CloseQuery());
  EXPECT_EQ(control_.saves, std::vector<std::string>{f});
  EXPECT_EQ(dialogs_.shown[0].text, "Save Changes to \"" + f + "\"?");
  EXPECT_EQ(dialogs_.shown[0].buttons, MsgButtons::YesNoCancel);
}

TEST_F(EditorLogicTest, YesWithCancelledSaveAsKeepsTheWindowOpen) {
  logic_->MakeUntitled();
  control_.modified = true;
  dialogs_.answers = {MsgAnswer::Yes};
  // No file name is scripted, so the save dialog is cancelled. The Yes then counts as a refusal to
  // close, since closing would lose the text.
  EXPECT_FALSE(logic_->CloseQuery());
  EXPECT_EQ(dialogs_.shown[0].text, "Save Changes to \"- Untitled\"?");
  // Without a Cancel button the answer stays Yes.
  dialogs_.answers = {MsgAnswer::Yes};
  EXPECT_EQ(logic_->AskSaveEditor(MsgButtons::YesNo), MsgAnswer::Yes);
}

TEST_F(EditorLogicTest, CompileAsksToSaveThenRunsTheDriver) {
  logic_->MakeUntitled();
  control_.modified = true;
  dialogs_.answers = {MsgAnswer::No};
  logic_->CompileEditorFile(" -c ");
  // Without a file there is nothing to hand to the driver, so No ends the compile.
  EXPECT_TRUE(runner_.runs.empty());
  EXPECT_EQ(dialogs_.shown[0].buttons, MsgButtons::YesNo);

  std::string f = File("MAIN.C");
  logic_->LoadEditorFile(f);
  control_.modified = true;
  dialogs_.answers = {MsgAnswer::No};
  logic_->CompileEditorFile(" -c ");
  ASSERT_EQ(runner_.runs.size(), 1u);
  EXPECT_EQ(runner_.runs[0].first, dir_.string() + "/");
  // No does not stop a named file: the driver runs on what is on disk. The command is the flags "
  // -g", the option " -c " and the bare name, with the directory passed separately.
  EXPECT_EQ(runner_.runs[0].second, "kvo11  -g -c  MAIN.C");
  EXPECT_TRUE(control_.saves.empty());
}

TEST_F(EditorLogicTest, StatusTextFollowsTheCaretAndModification) {
  control_.position = {3, 4, 12, 12};
  control_.modified = true;
  logic_->TextEditorChange();
  // The column shown is the second value of the position, 4 and not 3.
  EXPECT_EQ(main_.status, "Line: 12 Col: 4 (Modified)");
  std::string f = File("a.c");
  logic_->LoadEditorFile(f);
  control_.modified = true;
  logic_->SaveEditor();
  // Saving refreshes the status by itself; no change event is sent here.
  EXPECT_EQ(main_.status, "Line: 12 Col: 4");
}

TEST_F(EditorLogicTest, SoftTabsTakeTheTabKeyOnlyWhenOn) {
  options_.tabSize = "4";
  logic_->MakeUntitled();
  control_.position = {2, 2, 1, 1};
  // False leaves the key to the control; true means the logic has inserted the blanks itself.
  EXPECT_FALSE(logic_->TextEditorTabKey());
  options_.softTabs = true;
  options_.tabSize = "0";
  logic_->MakeUntitled();
  EXPECT_TRUE(logic_->TextEditorTabKey());
  // A tab size of 0 still moves the caret on by one blank.
  EXPECT_EQ(control_.inserted, std::vector<std::string>{" "});
  options_.tabSize = "41";
  logic_->MakeUntitled();
  EXPECT_EQ(control_.tabSize, 40);
}

TEST_F(EditorLogicTest, MarksUseTheLastReadLineAndGotoChecksTheMark) {
  control_.position = {0, 0, 40, 40};
  logic_->TextEditorChange();
  control_.position = {0, 0, 7, 7};  // not read again by the mark
  logic_->SetEditorMark(2);
  EXPECT_EQ(control_.marks[2], 40);
  EXPECT_TRUE(logic_->EditorMarkSet(2));
  EXPECT_FALSE(logic_->EditorMarkSet(3));
  control_.marks[2] = 43;  // the control moved it with an edit above
  logic_->GotoEditorMark(2);
  // The target line is asked from the control at the time of the jump, so a mark that moved from
  // 40 to 43 is followed.
  EXPECT_EQ(control_.position, (EditorPosition{0, 0, 43, 43}));
  EXPECT_EQ(frame_.raised, 1);
  logic_->GotoEditorMark(3);
  // Going to a mark that is not set does nothing, not even raise the window.
  EXPECT_EQ(frame_.raised, 1);
  logic_->GotoEditorLine(50000);
  // The line is passed on unclamped, though the fake holds a single line, and it is above the
  // signed 16-bit limit of 32767.
  EXPECT_EQ(control_.position.startLine, 50000);
}

TEST_F(EditorLogicTest, ColouringSwitchRecoloursOnlyOnChange) {
  options_.syntaxHighlight = true;
  logic_->MakeUntitled();
  // Colouring starts switched off, so turning it on counts as a change. Applying the same value
  // again must not recolour the whole text.
  EXPECT_EQ(control_.rehighlights, 1);
  EXPECT_TRUE(logic_->ControlHighlight(1, u"int").has_value());
  logic_->MakeUntitled();
  EXPECT_EQ(control_.rehighlights, 1);
  options_.syntaxHighlight = false;
  logic_->MakeUntitled();
  EXPECT_EQ(control_.rehighlights, 2);
  EXPECT_FALSE(logic_->ControlHighlight(1, u"int").has_value());
}

TEST_F(EditorLogicTest, ClearAllAsksFirst) {
  control_.lines = {"a", "b"};
  dialogs_.answers = {MsgAnswer::No, MsgAnswer::Yes};
  logic_->ClearAll();
  EXPECT_EQ(control_.LineCount(), 2);
  logic_->ClearAll();
  // An emptied control still counts one empty line.
  EXPECT_EQ(control_.LineCount(), 1);
  EXPECT_TRUE(control_.modified);
  EXPECT_EQ(dialogs_.shown[0].text, "Deleting All Text. Are You Sure?");
}

class EditorOptionsTest : public EditorLogicTest {};

TEST_F(EditorOptionsTest, DefaultsAndKeysInOrder) {
  std::string path = (dir_ / "kvo11.ini").string();
  IniFile ini(path);
  // A file that does not exist yet gives the default options.
  EXPECT_EQ(LoadEditorOptions(ini), EditorOptions{});
  EditorOptions o;
  o.tabSize = "41";
  o.softTabs = true;
  o.printLineNumbers = true;
  o.font = "DejaVu Sans Mono";
  o.fontSize = 10;
  SaveEditorOptions(ini, o);
  std::string text = ReadAll(path);
  EXPECT_NE(text.find("[Editor]"), std::string::npos);
  std::string body = text.substr(text.find("[Editor]"));
  for (auto& c : body)
    if (c == '\r') c = ' ';
  EXPECT_NE(body.find("Tabsize=41\n"), std::string::npos);
  size_t at = 0;
  for (const char* key : {"Tabsize=41", "Autoindent=1", "TabType=1", "Print LN=1",
                          "Print Margin=0", "Syntax HighLight=1", "Font=DejaVu Sans Mono",
                          "FontSize=10"}) {
    // Each search starts where the previous key was found, so a key written out of order is not
    // found and the test stops there.
    size_t p = body.find(key, at);
    ASSERT_NE(p, std::string::npos) << key;
    at = p;
  }
  EXPECT_EQ(LoadEditorOptions(ini), o);
}

}  // namespace
}  // namespace kvo
