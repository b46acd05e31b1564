/*
 * Drives the download status window as a user would, by its cancel button and by its MDI close
 * box, and checks that both raise the shared cancel flag. The flag outlives a window, so it is
 * cleared before each one is opened. Deferred deletions are delivered by hand because no event
 * loop runs between the steps.
 */
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "cancel_flag.h"
#include "cancel_form.h"

namespace kvo {
namespace {

TEST(CancelForm, CancelSetsTheFlagAndKeepsTheWindow) {
  SetCancelFlag(false);
  QtDownloadStatusWindow w;
  w.Open();
  ASSERT_TRUE(w.IsOpen());
  EXPECT_EQ(w.form()->windowTitle(), "Downloading Status");
  w.SetProgress(40);
  EXPECT_EQ(w.form()->Progress(), 40);
  EXPECT_EQ(w.form()->findChild<QProgressBar*>()->text(), "40%");
  // Progress above 100 is clamped, so 250 reads back as 100.
  w.SetProgress(250);
  EXPECT_EQ(w.form()->Progress(), 100);
  QTest::mouseClick(w.form()->cancelButton(), Qt::LeftButton);
  // A second click must neither clear the flag nor close the window.
  QTest::mouseClick(w.form()->cancelButton(), Qt::LeftButton);
  EXPECT_TRUE(CancelRequested());
  EXPECT_TRUE(w.IsOpen());
  w.Close();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(w.IsOpen());
  w.SetProgress(10);  // a closed window is not touched
}

TEST(CancelForm, ClosingTheMdiChildIsACancel) {
  QMdiArea area;
  area.resize(600, 400);
  area.show();
  // The second round shows that a new window opens and cancels normally after the first was closed
  // by the user.
  for (int round = 0; round < 2; ++round) {
    SetCancelFlag(false);
    QtDownloadStatusWindow w(&area);
    w.Open();
    ASSERT_EQ(area.subWindowList().size(), 1);
    area.subWindowList()[0]->close();  // the user's close box
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(CancelRequested());
    EXPECT_FALSE(w.IsOpen());
    EXPECT_TRUE(area.subWindowList().empty());
  }
}

}  // namespace
}  // namespace kvo
