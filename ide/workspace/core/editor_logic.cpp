/*
 * Carries out an editor window's commands by calling the control, the frame and the links given to
 * the constructor. The caption doubles as state: it holds a file's absolute name or a bracketed
 * number for an untitled text, and EditorFileName reads it back. Loading and Save As make the name
 * absolute first, so the control, the caption and the menu get the same text. Closing and
 * compiling both go through AskSaveEditor, which saves with SaveEditor and, for a text without a
 * file, SaveEditorAs. position_ keeps the last caret position read or set here, and marks are
 * placed from it.
 */
#include "editor_logic.h"

#include <filesystem>

#include "command_runner.h"
#include "compile_command.h"
#include "editor_options.h"
#include "editor_paths.h"
#include "project_names.h"
#include "file_dialogs.h"
#include "keyword_table.h"
#include "main_window_ops.h"
#include "soft_tabs.h"
#include "str_to_int.h"
#include "syntax_definition.h"

namespace kvo {

namespace {

// Shared by all editor windows of the process. It is raised before use, so the first untitled text
// is captioned "[ 1 ]".
int untitledCounter = 0;

}  // namespace

int UntitledCounter() { return untitledCounter; }

std::string EditorStatusText(int line, int column, bool modified) {
  std::string s = "Line: " + std::to_string(line) + " Col: " + std::to_string(column);
  if (modified) s += " (Modified)";
  return s;
}

EditorLogic::EditorLogic(EditorControl& control, EditorFrame& frame, EditorLinks links)
    : control_(control), frame_(frame), links_(std::move(links)) {}

std::string EditorLogic::AbsoluteName(const std::string& name) const {
  // Without a currentDirectory link the process's own working directory is the base.
  std::string base = links_.currentDirectory ? links_.currentDirectory()
                                             : std::filesystem::current_path().string();
  return AbsoluteFileName(name, base);
}

void EditorLogic::ApplyEditorOptions() {
  if (links_.applyOptions) links_.applyOptions(*this);
}

void EditorLogic::MakeUntitled() {
  control_.NewText();
  ++untitledCounter;
  // The leading bracket is what EditorFileName tests to recognise an untitled text, so the two
  // must change together.
  frame_.SetCaption("[ " + std::to_string(untitledCounter) + " ]");
  ApplyEditorOptions();
}

void EditorLogic::LoadEditorFile(const std::string& given) {
  const std::string name = AbsoluteName(given);
  // A missing file is not an exception here: the user gets a message and the window becomes an
  // untitled text. Only a file that exists but cannot be read throws.
  if (!RegularFileExists(name)) {
    links_.dialogs->Error("File does not exist");
    MakeUntitled();
    return;
  }
  try {
    control_.LoadFile(name);
  } catch (const EditorFileError&) {
    // No window may stay captioned with the layout's placeholder.
    if (frame_.Caption().empty()) MakeUntitled();
    throw;
  }
  if (links_.main) links_.main->AddFileToMenu(name);
  frame_.SetCaption(name);
  ApplyEditorOptions();
  control_.SetSyntax(IsAsmSource(name) ? AsmSyntaxString : CSyntaxString);
}

void EditorLogic::SaveEditor() {
  if (!control_.HasFile()) {
    SaveEditorAs();
    return;
  }
  control_.SaveFile(control_.FileName());
  TextEditorChange();
}

bool EditorLogic::SaveEditorAs() {
  // Kept before saving, because a successful SaveFile changes the control's file name.
  const std::string old = control_.FileName();
  TextEditorChange();
  FileDialogRequest request;
  request.title = "Save As";
  request.filter = "All Files (*)";
  if (control_.HasFile()) {
    request.initialDir = DirectoryPart(old);
    request.fileName = old;
  }
  std::optional<std::string> chosen = links_.fileDialogs->SaveFile(request);
  if (!chosen) return false;
  const std::string name = AbsoluteName(*chosen);
  control_.SaveFile(name);
  TextEditorChange();
  // Saved under its own name, the text already has the right caption, and no new clash with
  // another window can have arisen.
  if (name == old) return true;
  // The count leaves this window out, so 1 means two windows now show the file. The text is
  // already written by then; the messages only warn.
  int others = links_.otherWindowsShowing ? links_.otherWindowsShowing(name) : 0;
  if (others == 1)
    links_.dialogs->Warning("File \"" + name + "\" currently opened in two editor windows");
  else if (others > 1)
    links_.dialogs->Warning("More than one file opened with name \"" + name + "\"");
  frame_.SetCaption(name);
  if (links_.main) links_.main->AddFileToMenu(name);
  return true;
}

MsgAnswer EditorLogic::AskSaveEditor(MsgButtons buttons) {
  if (!control_.Modified()) return MsgAnswer::Yes;
  std::string name = control_.HasFile() ? control_.FileName() : "- Untitled";
  MsgAnswer answer =
      links_.dialogs->MessageBox(MsgKind::Confirmation, "Save Changes to \"" + name + "\"?", buttons);
  if (answer == MsgAnswer::Yes) {
    SaveEditor();
    // Still modified after SaveEditor means that Save As was cancelled. With YesNo buttons the
    // answer stays Yes, since that caller has no Cancel to handle.
    if (control_.Modified() && buttons == MsgButtons::YesNoCancel) return MsgAnswer::Cancel;
  }
  return answer;
}

bool EditorLogic::CloseQuery() {
  return AskSaveEditor(MsgButtons::YesNoCancel) != MsgAnswer::Cancel;
}

void EditorLogic::CompileEditorFile(const std::string& option) {
  // The answer is not used: after No the command still runs, on the file as it was last saved. The
  // question comes first so that a Yes reaches the disk before the tool reads it.
  AskSaveEditor(MsgButtons::YesNo);
  std::string flags = links_.allFlags ? links_.allFlags() : std::string();
  std::optional<CompileCommand> c =
      ComposeCompileCommand(control_.FileName(), links_.toolBaseName, flags, option);
  if (!c || !links_.runner) return;
  links_.runner->RunCommand(c->dir, c->command);
}

std::string EditorLogic::EditorFileName() const {
  std::string caption = frame_.Caption();
  // An absolute name starts with "/", so it cannot be taken for an untitled caption: "[ 3 ]" gives
  // "", "/src/a.c" gives itself.
  return caption.empty() || caption[0] == '[' ? std::string() : caption;
}

void EditorLogic::TextEditorChange() {
  // The end of the selection is the caret, so the status text shows endLine and endColumn.
  position_ = control_.Position();
  if (links_.main)
    links_.main->ShowEditorStatusText(
        EditorStatusText(position_.endLine, position_.endColumn, control_.Modified()));
}

bool EditorLogic::TextEditorTabKey() {
  if (!insertSpaces_) return false;
  // Read afresh, because the blanks needed depend on the column where the selection starts now.
  position_ = control_.Position();
  for (const std::string& blanks :
       SoftTabInsertions(control_.TabStopSize(), position_.startColumn))
    control_.InsertText(blanks);
  return true;
}

std::optional<Rgb> EditorLogic::ControlHighlight(uint16_t kind, std::u16string_view text) const {
  return HighlightColour(highlightOn_, kind, text, EditorKeywords());
}

void EditorLogic::GotoEditorLine(int line) {
  // Both ends are at column 0 of the same line, so nothing is left selected.
  position_ = EditorPosition{0, 0, line, line};
  control_.SetPosition(position_);
  frame_.BringToFront();
}

void EditorLogic::SetEditorMark(int n) {
  if (n < 1 || n > 5) return;
  // The line comes from position_, not from the control, so it is the selection's first line as
  // last recorded. Marks 1 to 5 use slots 0 to 4 of markSet_.
  control_.SetBookmark(n, position_.startLine, frame_.SystemHighlight());
  markSet_[n - 1] = true;
}

bool EditorLogic::EditorMarkSet(int n) const { return n >= 1 && n <= 5 && markSet_[n - 1]; }

void EditorLogic::GotoEditorMark(int n) {
  if (!EditorMarkSet(n)) return;
  if (std::optional<int> line = control_.BookmarkLine(n)) GotoEditorLine(*line);
}

void EditorLogic::ClearAll() {
  if (links_.dialogs->Confirm("Deleting All Text. Are You Sure?")) control_.ClearAll();
}

void EditorLogic::Revert() { control_.Revert(); }

void EditorLogic::ApplyOptions(const EditorOptions& o) {
  // Must stay first: StrToInt can throw, and the settings below would otherwise be half applied.
  control_.SetTabStopSize(StrToInt(o.tabSize));
  control_.SetAutoIndent(o.autoIndent);
  insertSpaces_ = o.softTabs;
  SetHighlightOn(o.syntaxHighlight);
}

void EditorLogic::SetHighlightOn(bool on) {
  // Skips recolouring the whole text when nothing changed. A new window starts with colouring off,
  // so the default options cause one recolouring.
  if (on == highlightOn_) return;
  highlightOn_ = on;
  control_.Rehighlight();
}

}  // namespace kvo
