/*
 * Drives the modal find and replace dialogs by keyboard and button and checks the values they
 * return. The Ask calls block until the dialog ends, so each test first queues a zero timer. Its
 * handler runs inside the dialog's event loop, finds the dialog as the active modal widget, types,
 * and clicks the button that ends it.
 */
#include <gtest/gtest.h>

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

// Compares the whole label, with the ampersand that marks the shortcut; null if no button matches.
QPushButton* Button(QWidget* dialog, const QString& text) {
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
  auto r = dialogs.AskReplace(&parent, {});
  ASSERT_TRUE(r);
  EXPECT_EQ(r->find.text, "main");
  EXPECT_EQ(r->replacement, "mine");
  EXPECT_TRUE(r->all);
}

TEST(QtEditorDialogsTest, TypingReplacesTheTextOfTheLastSearch) {
  QWidget parent;
  QtEditorDialogs dialogs;
  auto typeAndConfirm = [](const QString& button) {
    QTimer::singleShot(0, [button] {
      QWidget* d = QApplication::activeModalWidget();
      ASSERT_NE(d, nullptr);
      // The field starts with "main". Plain typing gives "comment" only if that text is selected
      // on opening; otherwise both words would be mixed.
      TypeIntoFocus(d, "comment");
      QPushButton* b = Button(d, button);
      ASSERT_NE(b, nullptr);
      b->click();
    });
  };
  typeAndConfirm("&Find");
  auto f = dialogs.AskFind(&parent, {"main"});
  ASSERT_TRUE(f);
  EXPECT_EQ(f->text, "comment");

  typeAndConfirm("&Replace");
  auto r = dialogs.AskReplace(&parent, {{"main"}, "mine"});
  ASSERT_TRUE(r);
  EXPECT_EQ(r->find.text, "comment");
  EXPECT_EQ(r->replacement, "mine");
  EXPECT_FALSE(r->all);
}

}  // namespace
}  // namespace kvo
