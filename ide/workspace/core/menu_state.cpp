/*
 * Turns one set of facts about the active window into menu flags or into the effect of a toolbar
 * press, changing nothing itself. Menu and toolbar each spell out their own tests, which differ
 * for Save and Copy, so a changed rule may need an edit in both. A refused press carries None and
 * a text for the status line.
 */
#include "menu_state.h"

namespace kvo {

MenuState ComputeMenuState(const UiFacts& f) {
  MenuState m;
  bool e = f.editorActive;
  m.save = e && f.editorModified;
  m.saveAs = m.revert = m.print = e;
  m.undo = e && f.canUndo;
  m.redo = e && f.canRedo;
  m.cut = e && f.selectionSize > 0;
  // The one edit command that also works from the status window; the toolbar's Copy needs an
  // editor.
  m.copy = e ? f.selectionSize > 0 : f.statusActive && f.statusHasSelection;
  m.paste = e && f.clipboardHasText;
  m.selectAll = m.clearAll = e;
  m.find = m.replace = m.gotoLine = m.marks = m.gotoMarks = e;
  m.findNext = e && f.canFindAgain;
  for (int n = 0; n < 5; ++n) m.gotoMark[n] = e && f.marks[n];
  m.compileTo = e && !f.compiling;
  m.saveProject = f.projectOpen;
  return m;
}

ToolbarAction ToolbarButtonPress(int button, const UiFacts& f) {
  const char* notActive = "Editor window not active";
  bool e = f.editorActive;
  switch (button) {
    case 1: return {ToolbarCommand::FileNew, ""};
    case 2: return {ToolbarCommand::FileOpen, ""};
    // Acts even on an unmodified text, unlike the menu's Save; the empty braces give None, the
    // enumerator with value 0.
    case 3: return e ? ToolbarAction{ToolbarCommand::Save, ""} : ToolbarAction{{}, notActive};
    case 4: return e ? ToolbarAction{ToolbarCommand::Print, ""} : ToolbarAction{{}, notActive};
    case 5:
    case 6:
      if (e && f.selectionSize > 0)
        return {button == 5 ? ToolbarCommand::Cut : ToolbarCommand::Copy, ""};
      return {ToolbarCommand::None, "Editor window not active or no selection"};
    case 7:
      if (e && f.clipboardHasText) return {ToolbarCommand::Paste, ""};
      return {ToolbarCommand::None, "Editor window not active or nothing to paste"};
    case 8: return e ? ToolbarAction{ToolbarCommand::Find, ""} : ToolbarAction{{}, notActive};
    case 9: return {ToolbarCommand::Build, ""};
    case 10: return {ToolbarCommand::Terminal, ""};
    case 11: return {ToolbarCommand::HelpSearch, ""};
    default: return {};
  }
}

std::string ToolbarTip(int button) {
  static const char* const tips[] = {"New file", "Open file", "Save file", "Print file",
                                     "Cut",  "Copy",      "Paste",     "Find",
                                     "Build Project", "Open Target Window", "Help"};
  // The range test guards the index: 1 reads tips[0], 11 reads tips[10], 12 gives "".
  return button >= 1 && button <= kToolbarButtons ? tips[button - 1] : "";
}

}  // namespace kvo
