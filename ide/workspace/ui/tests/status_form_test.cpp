/*
 * Checks the status window through its text widget: what added lines and dots leave there, how a
 * double click on an error line becomes a jump, and what closing does. Jumps arrive in a callback
 * that records them, and messages in fake dialogs. The double click tests put the working
 * directory in as the first line, since relative paths are resolved against it.
 */
#include "status_form.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <gtest/gtest.h>

#include "testing/fake_dialogs.h"

namespace {

struct Jump {
  std::string path;
  int line;
};

class StatusFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form = new TStatusForm(dialogs);
    form->SetShowFileLine([this](const std::string& p, int l) { jumps.push_back({p, l}); });
    form->resize(400, 300);
  }
  void TearDown() override { delete form; }

  void DoubleClickLine(int block) {
    // Blocks count from 0. The cursor moves one character in, so the point lies within the text,
    // and the click goes to the viewport because cursorRect uses its coordinates.
    QTextCursor c(form->StatusMemo->document()->findBlockByNumber(block));
    c.movePosition(QTextCursor::NextCharacter);
    QPoint at = form->StatusMemo->cursorRect(c).center();
    QTest::mouseDClick(form->StatusMemo->viewport(), Qt::LeftButton, {}, at);
  }

  kvo::FakeDialogs dialogs;
  TStatusForm* form;
  std::vector<Jump> jumps;
};

TEST_F(StatusFormTest, ShowsWhatTheLogHolds) {
  EXPECT_EQ(form->StatusMemo->toPlainText(), "");
  form->AddStatusLine("first");
  form->AddProgressDot();
  form->ClearStatus();
  form->AddStatusLine("/proj");
  form->AddStatusLine("kvo11 -c a.c");
  form->AddProgressDot();
  form->AddProgressDot();
  form->DisableStatusOutput();
  form->AddStatusLine("hidden");
  form->EnableStatusOutput();
  form->AddStatusLine("");
  // The cleared line is gone, both dots have joined the last line, "hidden" was dropped rather
  // than held back, and the empty line shows as the final line feed.
  EXPECT_EQ(form->StatusMemo->toPlainText(), "/proj\nkvo11 -c a.c..\n");
  EXPECT_EQ(form->Log().Lines(), (std::vector<std::string>{"/proj", "kvo11 -c a.c..", ""}));
  EXPECT_TRUE(form->StatusMemo->isReadOnly());
  EXPECT_EQ(form->StatusMemo->lineWrapMode(), QPlainTextEdit::NoWrap);
  EXPECT_EQ(form->windowTitle(), "Status");
}

TEST_F(StatusFormTest, LongLinesStayReadableFromTheirStart) {
  form->show();
  form->AddStatusLine("/a/very/long/working/directory/" + std::string(300, 'd'));
  form->AddStatusLine("!E main.c(3): " + std::string(300, 'm'));
  form->AddProgressDot();
  QScrollBar* h = form->StatusMemo->horizontalScrollBar();
  EXPECT_GT(h->maximum(), 0);
  // The text is wider than the window, yet adding at the end must not scroll sideways.
  EXPECT_EQ(h->value(), 0);
}

TEST_F(StatusFormTest, DoubleClickJumpsToTheClickedErrorLine) {
  form->show();
  form->ClearStatus();
  form->AddStatusLine("/proj");
  form->AddStatusLine("!E src/a.c(3): first");
  form->AddStatusLine("!E /abs/b.s(5): second");
  form->AddStatusLine("no error here");
  DoubleClickLine(1);
  DoubleClickLine(2);
  DoubleClickLine(3);
  ASSERT_EQ(jumps.size(), 2u);
  EXPECT_EQ(jumps[0].path, "/proj/src/a.c");
  EXPECT_EQ(jumps[0].line, 3);
  EXPECT_EQ(jumps[1].path, "/abs/b.s");
  EXPECT_EQ(jumps[1].line, 5);
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(StatusFormTest, LineNumberThatIsNoIntegerShowsTheConversionError) {
  form->show();
  form->ClearStatus();
  form->AddStatusLine("/proj");
  // Without a number in parentheses the number text is empty, hence the '' in the message.
  form->AddStatusLine("!E foo.s 12");
  DoubleClickLine(1);
  EXPECT_TRUE(jumps.empty());
  EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"'' is not a valid integer value"});
}

TEST(StatusFormMdiTest, ClosingMinimizesAndKeepsTheWindow) {
  kvo::FakeDialogs dialogs;
  QMdiArea area;
  area.resize(600, 400);
  area.show();
  // A QPointer turns null when its object is deleted, so the asserts show that both survive.
  QPointer<TStatusForm> form = new TStatusForm(dialogs);
  QPointer<QMdiSubWindow> sub = area.addSubWindow(form);
  sub->show();
  sub->close();
  QCoreApplication::processEvents();
  ASSERT_TRUE(form);
  ASSERT_TRUE(sub);
  EXPECT_TRUE(sub->isMinimized());
  form->AddStatusLine("still here");
  EXPECT_EQ(form->Log().Lines().back(), "still here");
}

}  // namespace
