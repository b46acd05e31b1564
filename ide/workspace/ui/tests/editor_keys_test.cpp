/*
 * Sends real key events to an EditorTextControl and checks the caret, the selection and the text
 * afterwards. The fixture starts each test on four short lines with the caret inside the second,
 * and its helpers translate between zero-based blocks and the control's one-based lines. Page
 * moves get a test of their own on a longer text, with expectations worked out from the number of
 * lines the control reports on screen.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <string>

#include "editor_text_control.h"

namespace kvo {
namespace {

// The editor keys the Editor Keys window promises, on a short text.
class EditorKeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    control_.resize(400, 300);
    control_.setText("first line\nsecond line\nthird line\nfourth line");
    Place(1, 3);
  }
  // SetPosition takes start column, end column, start line, end line. Equal ends mean a bare
  // caret: Place(1, 3) gives {3, 3, 2, 2}, after "sec" in "second line".
  void Place(int block, int column) { control_.SetPosition({column, column, block + 1, block + 1}); }
  // The end of the position is the side the caret is on, so this stays right while a selection is
  // extended.
  int Block() const { return control_.Position().endLine - 1; }
  int Column() const { return control_.Position().endColumn; }
  void Press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(&control_, key, mods);
  }

  EditorTextControl control_;
};

TEST_F(EditorKeysTest, InsertTogglesOverwrite) {
  Press(Qt::Key_Insert);
  QTest::keyClicks(&control_, "XY");
  // Two typed letters replace "on"; the line keeps its length.
  EXPECT_EQ(control_.LineText(2), "secXYd line");
  // The second press returns to inserting, so Z pushes "d line" to the right.
  Press(Qt::Key_Insert);
  QTest::keyClicks(&control_, "Z");
  EXPECT_EQ(control_.LineText(2), "secXYZd line");
}

TEST_F(EditorKeysTest, CtrlUpAndDownGoToTheEdgesOfTheParagraph) {
  Press(Qt::Key_Up, Qt::ControlModifier);
  EXPECT_EQ(Block(), 1);
  EXPECT_EQ(Column(), 0) << "from inside a line: its start";
  Press(Qt::Key_Up, Qt::ControlModifier);
  EXPECT_EQ(Block(), 0);
  EXPECT_EQ(Column(), 0) << "from a start: the start of the one before";
  Place(1, 3);
  Press(Qt::Key_Down, Qt::ControlModifier);
  EXPECT_EQ(Block(), 1);
  EXPECT_EQ(Column(), 11) << "to the end of the line";
  Press(Qt::Key_Down, Qt::ControlModifier);
  EXPECT_EQ(Block(), 2);
  EXPECT_EQ(Column(), 10) << "from an end: the end of the next";
}

TEST_F(EditorKeysTest, CtrlPageKeysGoToTheEdgesOfTheVisiblePageAndShiftSelects) {
  // All four lines are visible in the window.
  Press(Qt::Key_PageDown, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(Block(), 3);
  EXPECT_EQ(Column(), 11);
  // The selection begins at column 3 of the second line, where SetUp left the caret.
  EXPECT_EQ(control_.selectedText(), "ond line\nthird line\nfourth line");
  // Without Shift the move also drops the selection made above.
  Press(Qt::Key_PageUp, Qt::ControlModifier);
  EXPECT_EQ(Block(), 0);
  EXPECT_EQ(Column(), 0);
  EXPECT_EQ(control_.SelectionSize(), 0);
}

TEST_F(EditorKeysTest, CtrlLettersOfMenuShortcutsLeaveTheTextAlone) {
  // Scintilla's own line commands on these would cut, duplicate or swap
  // lines (and take the keys from the menus).
  for (Qt::Key key : {Qt::Key_T, Qt::Key_L, Qt::Key_D, Qt::Key_U})
    for (Qt::KeyboardModifiers mods : {Qt::KeyboardModifiers(Qt::ControlModifier),
                                       Qt::ControlModifier | Qt::ShiftModifier})
      Press(key, mods);
  EXPECT_EQ(control_.RawText(), "first line\nsecond line\nthird line\nfourth line");
}

TEST_F(EditorKeysTest, CtrlHomeAndEndGoToTheEdgesOfTheText) {
  Press(Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(Block(), 3);
  EXPECT_EQ(Column(), 11);
  Press(Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(Block(), 0);
  EXPECT_EQ(Column(), 0);
}

TEST(EditorPageKeysTest, PageKeysMoveAPageOfLinesAndStopAtTheEnds) {
  EditorTextControl control;
  control.resize(400, 300);
  std::string text;
  // The final line end adds an empty line, so the text has 122 lines.
  for (int i = 1; i <= 121; ++i) text += "line " + std::to_string(i) + "\n";
  control.setText(QString::fromStdString(text));
  control.show();
  // The page size depends on the font and the window, so the expected lines are computed from it.
  const int page = static_cast<int>(control.SendScintilla(QsciScintillaBase::SCI_LINESONSCREEN));
  ASSERT_GT(page, 5);
  ASSERT_LT(3 * page, 121);
  auto line = [&] { return control.Position().endLine; };
  control.SetPosition({2, 2, 61, 61});
  QTest::keyClick(&control, Qt::Key_PageUp);
  EXPECT_EQ(line(), 61 - page);
  EXPECT_EQ(control.Position().endColumn, 2);
  control.SetPosition({0, 0, 1, 1});
  QTest::keyClick(&control, Qt::Key_PageDown);
  QTest::keyClick(&control, Qt::Key_PageDown);
  EXPECT_EQ(line(), 1 + 2 * page);
  const int nearEnd = 122 - page / 2;
  control.SetPosition({0, 0, nearEnd, nearEnd});
  QTest::keyClick(&control, Qt::Key_PageDown, Qt::ShiftModifier);
  EXPECT_EQ(line(), 122) << "fewer than a page left: the last line";
  EXPECT_EQ(control.Position().startLine, nearEnd) << "Shift selects";
  control.SetPosition({0, 0, 3, 3});
  QTest::keyClick(&control, Qt::Key_PageUp);
  EXPECT_EQ(line(), 1);
}

}  // namespace
}  // namespace kvo
