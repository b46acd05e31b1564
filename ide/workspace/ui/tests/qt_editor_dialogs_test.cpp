/*
 * Drives the modal find and replace dialogs with real key events and button clicks. The Ask calls
 * block in an event loop of their own, so each test queues a zero-delay timer first; its lambda
 * runs inside that loop, finds the dialog as the active modal widget and works it. The test then
 * checks what the call returned or passed to its callback.
 */
#include <gtest/gtest.h>

#include <vector>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "qt_editor_dialogs.h"

namespace kvo {
namespace {

// Types into whatever has the focus in the dialog, as a user would.
void TypeIntoFocus(QWidget* dialog, const QString& text) {
  QWidget* w = dialog->focusWidget();
  ASSERT_NE(w, nullptr);
  QTest::keyClicks(w, text);
}

QPushButton* Button(QWidget* dialog, const QString& text) {
  // Labels are compared with their ampersand, so callers pass "Replace &All" and not the text as
  // drawn.
  for (QPushButton* b : dialog->findChildren<QPushButton*>())
    if (b->text() == text) return b;
  return nullptr;
}

TEST(QtEditorDialogsTest, ReplaceTakesBothTextsTypedWithTabBetween) {
  QWidget parent;
  QtEditorDialogs dialogs;
  QTimer::singleShot(0, [] {
    QWidget* d = QApplication::activeModalWidget();
    ASSERT_NE(d, nullptr);
    TypeIntoFocus(d, "main");
    QTest::keyClick(d->focusWidget(), Qt::Key_Tab);
    TypeIntoFocus(d, "mine");
    QPushButton* all = Button(d, "Replace &All");
    ASSERT_NE(all, nullptr);
    all->click();
  });
  std::vector<ReplaceRequest> presses;
  dialogs.AskReplace(&parent, {}, [&](const ReplaceRequest& r) { presses.push_back(r); });
  ASSERT_EQ(presses.size(), 1u);
  EXPECT_EQ(presses[0].find.text, "main");
  EXPECT_EQ(presses[0].replacement, "mine");
  EXPECT_TRUE(presses[0].all);
}

TEST(QtEditorDialogsTest, TypingReplacesTheTextOfTheLastSearch) {
  QWidget parent;
  QtEditorDialogs dialogs;
  auto typeAndConfirm = [](const QString& button) {
    // button is captured by value because the lambda runs after typeAndConfirm has returned.
    QTimer::singleShot(0, [button] {
      QWidget* d = QApplication::activeModalWidget();
      ASSERT_NE(d, nullptr);
      TypeIntoFocus(d, "comment");
      QPushButton* b = Button(d, button);
      ASSERT_NE(b, nullptr);
      b->click();
    });
  };
  typeAndConfirm("&Find");
  // The dialog opens holding "main"; were that text not selected, typing would add to it and the
  // result would not be "comment" alone.
  auto f = dialogs.AskFind(&parent, {"main"});
  ASSERT_TRUE(f);
  EXPECT_EQ(f->text, "comment");

  // Replace leaves the dialog open for the next press, until it is closed.
  std::vector<ReplaceRequest> presses;
  bool openAfterPress = false;
  QTimer::singleShot(0, [&] {
    QWidget* d = QApplication::activeModalWidget();
    ASSERT_NE(d, nullptr);
    TypeIntoFocus(d, "comment");
    QPushButton* b = Button(d, "&Replace");
    ASSERT_NE(b, nullptr);
    b->click();
    b->click();
    openAfterPress = d->isVisible() && QApplication::activeModalWidget() == d;
    // Escape ends the dialog; until then AskReplace does not return.
    QTest::keyClick(d, Qt::Key_Escape);
  });
  dialogs.AskReplace(&parent, {{"main"}, "mine"},
                     [&](const ReplaceRequest& r) { presses.push_back(r); });
  EXPECT_TRUE(openAfterPress);
  ASSERT_EQ(presses.size(), 2u);
  EXPECT_EQ(presses[1].find.text, "comment");
  EXPECT_EQ(presses[1].replacement, "mine");
  EXPECT_FALSE(presses[1].all);
}

}  // namespace
}  // namespace kvo
