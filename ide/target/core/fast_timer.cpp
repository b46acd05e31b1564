#include "fast_timer.h"

namespace kvo {

FastTimer::FastTimer(TimerLib& lib)
    : lib_(lib), maxResolution_(lib.MaxResolution()), minResolution_(lib.MinResolution()) {}

FastTimer::~FastTimer() { SetEnabled(false); }

void FastTimer::SetEnabled(bool value) {
  if (value == enabled_) return;
  enabled_ = value;
  if (value && interval_ > 0 && resolution_ > 0 && onTimer) {
    timerId_ = lib_.Set(resolution_, interval_, [this](uint16_t id) { Tick(id); });
    if (timerId_ == 0) throw OutOfResources("No FastTimers available.");
  } else {
    lib_.Kill(timerId_);
  }
}

void FastTimer::Change(uint16_t& setting, uint16_t value) {
  if (value == setting) return;
  // A running timer is set up again, so the new value counts at once.
  bool running = enabled_;
  if (running) SetEnabled(false);
  setting = value;
  if (running) SetEnabled(true);
}

void FastTimer::SetInterval(uint16_t value) { Change(interval_, value); }

void FastTimer::SetResolution(uint16_t value) {
  if (value < minResolution_)
    value = minResolution_;
  else if (value > maxResolution_)
    value = maxResolution_;
  Change(resolution_, value);
}

void FastTimer::Tick(uint16_t id) {
  // A tick of a timer stopped meanwhile may still be on its way.
  if (id != timerId_ || !onTimer) return;
  try {
    onTimer();
  } catch (const std::exception& e) {
    if (onError) onError(e);
  }
}

}  // namespace kvo
