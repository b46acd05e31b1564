#pragma once
// What the build runner waits on when a test runs real programs: a pump
// that blocks for its slice as the GUI's event loop would, and a timer that
// never fires, so only the pump's rounds drive the wait.

#include <poll.h>

#include <functional>

#include "event_pump.h"
#include "interval_timer.h"

namespace kvo {

class BlockingPump : public EventPump {
 public:
  // Runs onRound, the test's check of the moment, after each slice.
  void ProcessEvents(int maxMs) override {
    poll(nullptr, 0, maxMs);
    ++rounds;
    if (onRound) onRound();
  }
  bool Terminating() const override { return false; }
  std::function<void()> onRound;
  int rounds = 0;
};

class NoTimer : public IntervalTimer {
 public:
  void Start(int, std::function<void()>) override { active = true; }
  void Stop() override { active = false; }
  bool Active() const override { return active; }
  bool active = false;
};

}  // namespace kvo
