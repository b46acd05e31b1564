#pragma once
// A repeating timer of the GUI thread, behind an interface so that the
// logic that uses it runs in tests without an event loop.

#include <functional>

namespace kvo {

class IntervalTimer {
 public:
  virtual ~IntervalTimer() = default;
  // Calls tick every intervalMs milliseconds until Stop.
  virtual void Start(int intervalMs, std::function<void()> tick) = 0;
  virtual void Stop() = 0;
  virtual bool Active() const = 0;
};

}  // namespace kvo
