#pragma once
// A millisecond timer component over a TimerLib, with the property rules
// the terminal relies on: a setter given the current value does nothing,
// changing Interval or Resolution restarts a running timer.

#include <cstdint>
#include <functional>
#include <stdexcept>

#include "timer_lib.h"

namespace kvo {

// No timer could be started ("No FastTimers available.").
class OutOfResources : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class FastTimer {
 public:
  explicit FastTimer(TimerLib& lib);
  ~FastTimer();
  FastTimer(const FastTimer&) = delete;
  FastTimer& operator=(const FastTimer&) = delete;

  bool Enabled() const { return enabled_; }
  // Throws OutOfResources when the library gives no timer; Enabled stays
  // true then.
  void SetEnabled(bool value);
  uint16_t Interval() const { return interval_; }
  void SetInterval(uint16_t value);
  uint16_t Resolution() const { return resolution_; }
  // Clamped to the library's range first.
  void SetResolution(uint16_t value);
  uint16_t TimerId() const { return timerId_; }

  std::function<void()> onTimer;
  // Receives what onTimer throws: nothing leaves a tick.
  std::function<void(const std::exception&)> onError;

 private:
  void Tick(uint16_t id);
  void Change(uint16_t& setting, uint16_t value);

  TimerLib& lib_;
  bool enabled_ = false;
  uint16_t interval_ = 1000;
  uint16_t timerId_ = 0;
  uint16_t resolution_ = 10;
  uint16_t maxResolution_;
  uint16_t minResolution_;
};

}  // namespace kvo
