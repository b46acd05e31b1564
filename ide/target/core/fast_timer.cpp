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

void FastTimer::SetInterval(uint16_t value) {
  if (value == interval_) return;
  if (enabled_) {
    SetEnabled(false);
    interval_ = value;
    SetEnabled(true);
  } else {
    interval_ = value;
  }
}

void FastTimer::SetResolution(uint16_t value) {
  if (value < minResolution_)
    value = minResolution_;
  else if (value > maxResolution_)
    value = maxResolution_;
  if (value == resolution_) return;
  if (enabled_) {
    SetEnabled(false);
    resolution_ = value;
    SetEnabled(true);
  } else {
    resolution_ = value;
  }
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
