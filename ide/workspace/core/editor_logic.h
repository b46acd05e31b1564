#pragma once
// An editor window's behaviour without its widgets: untitled numbering,
// loading with the syntax chosen by extension, saving, the save question,
// the compile command, the status text, soft tabs, going to a line and
// the five marks.

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "dialogs.h"
#include "editor_control.h"
#include "syntax_colour.h"

namespace kvo {

class CommandRunner;
class FileDialogs;
class MainWindowOps;
struct EditorOptions;

// What the window's frame does for its logic.
class EditorFrame {
 public:
  virtual ~EditorFrame() = default;
  virtual void SetCaption(const std::string& caption) = 0;
  virtual std::string Caption() const = 0;
  // To the front of the other windows, with the focus in the text.
  virtual void BringToFront() = 0;
  // The system's colour for selected text.
  virtual Rgb SystemHighlight() const = 0;
};

// What the logic needs from the rest of the IDE.
struct EditorLinks {
  MainWindowOps* main = nullptr;
  Dialogs* dialogs = nullptr;
  FileDialogs* fileDialogs = nullptr;
  CommandRunner* runner = nullptr;
  std::string toolBaseName = "kvo11";
  // The compiler flag strings, preprocessor + compiler + linker.
  std::function<std::string()> allFlags;
  // How many other editor windows show the file.
  std::function<int(const std::string& file)> otherWindowsShowing;
  // Puts the editor options into a window; may throw.
  std::function<void(class EditorLogic&)> applyOptions;
  // Relative file names are taken against it.
  std::function<std::string()> currentDirectory;
};

// The number the next untitled text gets is one more: numbers are never
// reused during a run.
int UntitledCounter();

// "Line: %d Col: %d", then " (Modified)" for a changed text.
std::string EditorStatusText(int line, int column, bool modified);

class EditorLogic {
 public:
  EditorLogic(EditorControl& control, EditorFrame& frame, EditorLinks links);

  EditorControl& control() { return control_; }
  const EditorLinks& links() const { return links_; }

  void MakeUntitled();
  void LoadEditorFile(const std::string& name);
  void SaveEditor();
  // True when the text was written.
  bool SaveEditorAs();
  // Yes, No or Cancel (Cancel only among buttons that offer it); an
  // unchanged text answers Yes at once. A Yes whose save was cancelled
  // answers Cancel where Cancel is offered, so nothing is closed unsaved.
  MsgAnswer AskSaveEditor(MsgButtons buttons);
  // The close question: true when the window may close.
  bool CloseQuery();
  // option is " -c ", " " or " -S ".
  void CompileEditorFile(const std::string& option);
  // The file's name, or "" for an untitled text.
  std::string EditorFileName() const;
  bool EditorModified() const { return control_.Modified(); }

  // The control's change notification: the status text.
  void TextEditorChange();
  // A Tab key: true when it was taken (soft tabs on).
  bool TextEditorTabKey();
  // The colour of a piece of text (nothing when colouring is off).
  std::optional<Rgb> ControlHighlight(uint16_t kind, std::u16string_view text) const;

  void GotoEditorLine(int line);
  void SetEditorMark(int n);
  bool EditorMarkSet(int n) const;
  void GotoEditorMark(int n);
  // Asks first; the text is emptied without undo.
  void ClearAll();
  void Revert();

  // Tab size, auto indent, soft tabs and colouring; the font is the
  // form's. Throws ConvertError on a tab size that is no number, before
  // anything changed.
  void ApplyOptions(const EditorOptions& options);
  bool InsertSpaces() const { return insertSpaces_; }
  bool HighlightOn() const { return highlightOn_; }
  void SetHighlightOn(bool on);

 private:
  void ApplyEditorOptions();
  std::string AbsoluteName(const std::string& name) const;

  EditorControl& control_;
  EditorFrame& frame_;
  EditorLinks links_;
  bool insertSpaces_ = false;
  bool highlightOn_ = false;
  std::array<bool, 5> markSet_{};
  EditorPosition position_;
};

}  // namespace kvo
