/*
 * Drives FastTimer through a fake timer library that logs each Set and Kill as text and keeps the
 * tick callback, so no real time passes. The setters' effects are read from that log, and ticks
 * are fired by calling the stored callback with a chosen id. The fake must outlive the timer,
 * whose destructor may still call Kill.
 */
#include <gtest/gtest.h>

#include "fast_timer.h"

namespace kvo {
namespace {

// Records every library call.
class RecordingTimerLib : public TimerLib {
 public:
  uint16_t Set(uint16_t res, uint16_t interval, std::function<void(uint16_t)> t) override {
    calls.push_back("set " + std::to_string(res) + " " + std::to_string(interval));
    tick = std::move(t);
    return nextId;
  }
  void Kill(uint16_t id) override { calls.push_back("kill " + std::to_string(id)); }
  uint16_t MinResolution() const override { return 1; }
  uint16_t MaxResolution() const override { return 100; }

  std::vector<std::string> calls;
  std::function<void(uint16_t)> tick;
  uint16_t nextId = 5;
};

TEST(FastTimer, StartsStopsAndRestartsByTheSetterRules) {
  RecordingTimerLib lib;
  {
    FastTimer t(lib);
    EXPECT_EQ(t.Interval(), 1000);
    EXPECT_EQ(t.Resolution(), 10);
    int ticks = 0;
    t.onTimer = [&] { ++ticks; };
    t.SetInterval(7);
    t.SetResolution(0);  // clamped to the library's smallest
    EXPECT_EQ(t.Resolution(), 1);
    t.SetResolution(0);  // equal after clamping: nothing
    // 500 is above MaxResolution, so it is stored as 100.
    t.SetResolution(500);
    EXPECT_EQ(t.Resolution(), 100);
    t.SetResolution(1);
    EXPECT_TRUE(lib.calls.empty());

    t.SetEnabled(true);
    t.SetEnabled(true);
    // One entry shows that the setters made no calls while disabled and that enabling twice starts
    // the timer once.
    EXPECT_EQ(lib.calls, (std::vector<std::string>{"set 1 7"}));
    lib.tick(5);
    lib.tick(4);  // not the running timer's id
    EXPECT_EQ(ticks, 1);

    t.SetInterval(7);
    lib.nextId = 6;
    t.SetInterval(1);
    // Setting 7 again logs nothing. Changing to 1 kills the old id before a new Set, which returns
    // 6.
    EXPECT_EQ(lib.calls, (std::vector<std::string>{"set 1 7", "kill 5", "set 1 1"}));
    EXPECT_EQ(t.TimerId(), 6);
    lib.calls.clear();
  }
  // The destructor stops a running timer.
  EXPECT_EQ(lib.calls, (std::vector<std::string>{"kill 6"}));
}

TEST(FastTimer, NoHandlerKillsTheStoredIdAndStaysEnabled) {
  RecordingTimerLib lib;
  FastTimer t(lib);
  t.SetEnabled(true);
  EXPECT_TRUE(t.Enabled());
  // Without a handler no Set is made, so the stored id is still 0 when it is killed.
  EXPECT_EQ(lib.calls, (std::vector<std::string>{"kill 0"}));
  t.SetEnabled(false);
  lib.calls.clear();
}

TEST(FastTimer, NoTimerAvailableAndHandlerErrors) {
  RecordingTimerLib lib;
  lib.nextId = 0;
  FastTimer t(lib);
  t.onTimer = [] { throw std::runtime_error("boom"); };
  std::string reported;
  t.onError = [&](const std::exception& e) { reported = e.what(); };
  try {
    t.SetEnabled(true);
    FAIL();
  } catch (const OutOfResources& e) {
    EXPECT_STREQ(e.what(), "No FastTimers available.");
  }
  EXPECT_TRUE(t.Enabled());
  // After the failed start the stored id is 0, so a tick with id 0 reaches the handler. Its
  // exception goes to onError and does not leave the callback.
  lib.tick(0);
  EXPECT_EQ(reported, "boom");
  // A disabled timer gets no kill from the destructor.
  t.SetEnabled(false);
  lib.calls.clear();
}

}  // namespace
}  // namespace kvo
