/*
 * Checks the rules that turn a plain record of the window state, UiFacts, into enabled menu items
 * and toolbar actions. Both rules are functions of that record alone, so a test fills in a few
 * facts, calls ComputeMenuState or ToolbarButtonPress and looks at the result without any window.
 * The menu rule gives flags; the toolbar rule gives a command or, when the button cannot act, a
 * line for the status window.
 */
#include "menu_state.h"

#include <gtest/gtest.h>

#include "key_help.h"

namespace kvo {
namespace {

// The smallest facts with an active editor: unmodified, no selection, an empty clipboard. Tests
// add to it what their case needs.
UiFacts Editor() {
  UiFacts f;
  f.editorActive = true;
  return f;
}

TEST(MenuState, NoChildWindowEnablesNoEditorCommand) {
  MenuState m = ComputeMenuState(UiFacts{});
  EXPECT_FALSE(m.save || m.saveAs || m.revert || m.print || m.undo || m.redo || m.cut ||
               m.copy || m.paste || m.selectAll || m.clearAll || m.find || m.findNext ||
               m.replace || m.gotoLine || m.marks || m.gotoMarks || m.compileTo ||
               m.saveProject);
}

// Redo stays off though undo is on, as each follows its own fact. The plain editor shows what
// hangs on more than an active window: save needs a modification and findNext an earlier search,
// while saveAs, find and selectAll are there at once.
TEST(MenuState, AModifiedEditorWithSelectionAndClipboard) {
  UiFacts f = Editor();
  f.editorModified = f.canUndo = f.clipboardHasText = f.canFindAgain = true;
  f.selectionSize = 3;
  MenuState m = ComputeMenuState(f);
  EXPECT_TRUE(m.save && m.saveAs && m.revert && m.print && m.undo && m.cut && m.copy &&
              m.paste && m.selectAll && m.clearAll && m.find && m.findNext && m.compileTo);
  EXPECT_FALSE(m.redo);

  UiFacts plain = Editor();
  MenuState p = ComputeMenuState(plain);
  EXPECT_TRUE(p.saveAs && p.find && p.selectAll);
  EXPECT_FALSE(p.save || p.cut || p.copy || p.paste || p.findNext);
}

// The clipboard holds text here, so paste is off because the status window is active and not for
// want of something to paste. Without a selection copy goes off too.
TEST(MenuState, TheStatusWindowWithASelectionEnablesOnlyCopy) {
  UiFacts f;
  f.statusActive = f.statusHasSelection = f.clipboardHasText = true;
  MenuState m = ComputeMenuState(f);
  EXPECT_TRUE(m.copy);
  EXPECT_FALSE(m.cut || m.paste || m.undo || m.redo || m.selectAll || m.clearAll);
  f.statusHasSelection = false;
  EXPECT_FALSE(ComputeMenuState(f).copy);
}

TEST(MenuState, CompilingDisablesCompileToAndMarksFollowTheEditor) {
  UiFacts f = Editor();
  f.compiling = true;
  f.marks[2] = true;
  MenuState m = ComputeMenuState(f);
  EXPECT_FALSE(m.compileTo);
  EXPECT_EQ(m.gotoMark, (std::array<bool, 5>{false, false, true, false, false}));
  // The mark is still set in the facts, yet its menu item goes off with the editor. saveProject is
  // the opposite case: it asks for an open project, and neither the missing editor nor the running
  // compilation keeps it off.
  f.editorActive = false;
  EXPECT_FALSE(ComputeMenuState(f).gotoMark[2]);
  f.projectOpen = true;
  EXPECT_TRUE(ComputeMenuState(f).saveProject);
}

// Buttons count from 1 to 11. The numbers 0 and 12 on either side give no command and an empty
// line, so a press outside the buttons writes nothing. Button 3 returns Save even for an
// unmodified editor, where the menu's save item is disabled; the two rules differ on purpose of
// the table and must not be merged blindly.
TEST(Toolbar, ButtonsThatCannotActWriteTheirStatusLine) {
  struct Case {
    int button;
    UiFacts facts;
    ToolbarCommand command;
    const char* line;
  } cases[] = {
      {1, {}, ToolbarCommand::FileNew, ""},
      {2, {}, ToolbarCommand::FileOpen, ""},
      {3, {}, ToolbarCommand::None, "Editor window not active"},
      {3, Editor(), ToolbarCommand::Save, ""},
      {4, {}, ToolbarCommand::None, "Editor window not active"},
      {5, Editor(), ToolbarCommand::None, "Editor window not active or no selection"},
      {6, {}, ToolbarCommand::None, "Editor window not active or no selection"},
      {7, Editor(), ToolbarCommand::None, "Editor window not active or nothing to paste"},
      {8, {}, ToolbarCommand::None, "Editor window not active"},
      {9, {}, ToolbarCommand::Build, ""},
      {10, {}, ToolbarCommand::Terminal, ""},
      {11, {}, ToolbarCommand::HelpSearch, ""},
      {0, Editor(), ToolbarCommand::None, ""},
      {12, Editor(), ToolbarCommand::None, ""},
  };
  for (const Case& c : cases) {
    ToolbarAction a = ToolbarButtonPress(c.button, c.facts);
    EXPECT_EQ(a.command, c.command) << c.button;
    EXPECT_EQ(a.statusLine, c.line) << c.button;
  }
  // The same buttons 6 and 7 that gave a status line above now act, since a selection of one
  // character is enough to copy and the clipboard has text.
  UiFacts sel = Editor();
  sel.selectionSize = 1;
  sel.clipboardHasText = true;
  EXPECT_EQ(ToolbarButtonPress(6, sel).command, ToolbarCommand::Copy);
  EXPECT_EQ(ToolbarButtonPress(7, sel).command, ToolbarCommand::Paste);
  EXPECT_EQ(ToolbarTip(1), "New file");
  EXPECT_EQ(ToolbarTip(10), "Open Target Window");
}

TEST(KeyHelp, NineteenLines) {
  ASSERT_EQ(EditorKeyHelpLines().size(), 19u);
  // Index 15 continues the entry before it, hence the leading tabs. A line added or removed ahead
  // of it moves this text.
  EXPECT_EQ(EditorKeyHelpLines()[15], "\t\t (including mouse) expands the current selection");
}

}  // namespace
}  // namespace kvo
