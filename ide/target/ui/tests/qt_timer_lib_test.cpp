// The fast timer on Qt's timers, over many starts.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>

#include <gtest/gtest.h>

#include "fast_timer.h"
#include "qt_fast_timer.h"

namespace kvo {
namespace {

// Every download starts the timer once and more; ids go round after
// 65 535 starts and must not end in "No FastTimers available.".
TEST(QtTimerLib, StartsOnAfterTheIdCounterHasGoneRound) {
  QtTimerLib lib;
  FastTimer timer(lib);
  int ticks = 0;
  timer.onTimer = [&] { ++ticks; };
  timer.SetInterval(1);
  timer.SetResolution(1);
  for (int start = 1; start <= 65537; ++start) {
    ASSERT_NO_THROW(timer.SetEnabled(true)) << "start " << start;
    ASSERT_NE(timer.TimerId(), 0) << "start " << start;
    timer.SetEnabled(false);
    if (start % 4096 == 0) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // A running timer keeps its id while the counter passes it.
  FastTimer other(lib);
  other.onTimer = [] {};
  other.SetEnabled(true);
  uint16_t held = other.TimerId();
  for (int start = 0; start < 65535; ++start) {
    timer.SetEnabled(true);
    ASSERT_NE(timer.TimerId(), held);
    timer.SetEnabled(false);
    if (start % 4096 == 0) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // And the timer still ticks.
  timer.SetEnabled(true);
  QElapsedTimer t;
  t.start();
  while (ticks == 0 && t.elapsed() < 2000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  EXPECT_GT(ticks, 0);
  timer.SetEnabled(false);
}

}  // namespace
}  // namespace kvo
