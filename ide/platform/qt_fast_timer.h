/*
 * Declares a set of repeating timers known by 16-bit ids; the map owns each QTimer until Kill or
 * the destructor, and Set returns 0 for failure.
 */
#pragma once
// Millisecond timers through QTimer with Qt::PreciseTimer.

#include <QTimer>
#include <map>
#include <memory>

#include "timer_lib.h"

namespace kvo {

class QtTimerLib : public TimerLib {
 public:
  ~QtTimerLib() override;
  uint16_t Set(uint16_t resolutionMs, uint16_t intervalMs,
               std::function<void(uint16_t)> tick) override;
  void Kill(uint16_t id) override;
  uint16_t MinResolution() const override { return 1; }
  uint16_t MaxResolution() const override { return 1000; }

 private:
  std::map<uint16_t, QTimer*> timers_;
  uint16_t lastId_ = 0;
};

}  // namespace kvo
