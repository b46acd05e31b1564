#pragma once
// Which of the main window's commands can act, from what the active window
// is and holds. The main window applies it each time a menu opens and
// whenever one of the facts changes, so that a shortcut is never live
// against the rule nor dead while its command could act.

#include <array>
#include <string>

namespace kvo {

struct UiFacts {
  bool editorActive = false;  // the current MDI child is an editor window
  bool editorModified = false;
  bool canUndo = false;
  bool canRedo = false;
  int selectionSize = 0;
  bool canFindAgain = false;
  std::array<bool, 5> marks{};  // mark n + 1 is set
  bool clipboardHasText = false;
  bool statusActive = false;  // the current MDI child is the status window
  bool statusHasSelection = false;
  bool projectOpen = false;
  bool compiling = false;
};

struct MenuState {
  // File
  bool save = false, saveAs = false, revert = false, print = false;
  // Edit
  bool undo = false, redo = false, cut = false, copy = false, paste = false;
  bool selectAll = false, clearAll = false;
  // Search
  bool find = false, findNext = false, replace = false, gotoLine = false;
  bool marks = false, gotoMarks = false;
  std::array<bool, 5> gotoMark{};
  // Compile
  bool compileTo = false;
  // Project
  bool saveProject = false;
};

MenuState ComputeMenuState(const UiFacts& f);

// What a toolbar button does: its command, or the status line written
// instead when the command cannot act.
enum class ToolbarCommand {
  None, FileNew, FileOpen, Save, Print, Cut, Copy, Paste, Find, Build, Terminal, HelpSearch
};
struct ToolbarAction {
  ToolbarCommand command = ToolbarCommand::None;
  std::string statusLine;  // set when the command cannot act
};

// Buttons are numbered from 1 to 11 in their order on the toolbar; any
// other number does nothing.
ToolbarAction ToolbarButtonPress(int button, const UiFacts& f);

// The tool tip of button n ("" for none).
std::string ToolbarTip(int button);
constexpr int kToolbarButtons = 11;

}  // namespace kvo
