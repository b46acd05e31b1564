#pragma once
// A library of millisecond timers: each started timer calls its callback
// with its id once per interval, on the GUI thread, while events are
// handled.

#include <cstdint>
#include <functional>

namespace kvo {

class TimerLib {
 public:
  virtual ~TimerLib() = default;
  // Starts a timer; its id, or 0 when no timer could be started.
  virtual uint16_t Set(uint16_t resolutionMs, uint16_t intervalMs, std::function<void(uint16_t id)> tick) = 0;
  // Stops a timer; an id of 0 or of a stopped timer does nothing.
  virtual void Kill(uint16_t id) = 0;
  virtual uint16_t MinResolution() const = 0;
  virtual uint16_t MaxResolution() const = 0;
};

}  // namespace kvo
