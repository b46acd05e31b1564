/*
 * Sends key presses straight to a bare EditorTextControl, without an editor window around it, and
 * checks the resulting caret, selection or text. Before each test the fixture loads four short
 * lines and puts the caret in the second one, between "sec" and "ond". Blocks and columns are
 * counted from 0. Presses within a test build on each other, since each starts where the one
 * before left the caret.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <QTextBlock>

#include "editor_text_control.h"

namespace kvo {
namespace {

// The editor keys the Editor Keys window promises, on a short text.
class EditorKeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    control_.resize(400, 300);
    control_.setPlainText("first line\nsecond line\nthird line\nfourth line");
    Place(1, 3);
  }
  void Place(int block, int column) {
    QTextCursor c(control_.document()->findBlockByNumber(block));
    // The column is added to the block's start position without a check, so a value beyond the
    // line's length would land in a later line.
    c.setPosition(c.position() + column);
    control_.setTextCursor(c);
  }
  int Block() const { return control_.textCursor().blockNumber(); }
  int Column() const { return control_.textCursor().positionInBlock(); }
  void Press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(&control_, key, mods);
  }

  EditorTextControl control_;
};

TEST_F(EditorKeysTest, InsertTogglesOverwrite) {
  Press(Qt::Key_Insert);
  QTest::keyClicks(&control_, "XY");
  // The two typed characters replace "on" instead of pushing it to the right.
  EXPECT_EQ(control_.document()->findBlockByNumber(1).text(), "secXYd line");
  Press(Qt::Key_Insert);
  QTest::keyClicks(&control_, "Z");
  EXPECT_EQ(control_.document()->findBlockByNumber(1).text(), "secXYZd line");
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
  // "second line" has 11 characters, so column 11 is behind the last one; "third line" has 10.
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
  // QTextCursor returns a paragraph separator where the text has a line break, so a plain newline
  // would not match here.
  EXPECT_EQ(control_.textCursor().selectedText(),
            QString("ond line") + QChar::ParagraphSeparator + "third line" +
                QChar::ParagraphSeparator + "fourth line");
  Press(Qt::Key_PageUp, Qt::ControlModifier);
  EXPECT_EQ(Block(), 0);
  EXPECT_EQ(Column(), 0);
  EXPECT_FALSE(control_.textCursor().hasSelection());
}

TEST_F(EditorKeysTest, CtrlHomeAndEndGoToTheEdgesOfTheText) {
  Press(Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(Block(), 3);
  EXPECT_EQ(Column(), 11);
  Press(Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(Block(), 0);
  EXPECT_EQ(Column(), 0);
}

}  // namespace
}  // namespace kvo
