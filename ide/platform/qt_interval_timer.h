#pragma once
// IntervalTimer on a QTimer of the GUI thread.

#include <QTimer>

#include "interval_timer.h"

namespace kvo {

class QtIntervalTimer : public IntervalTimer {
 public:
  QtIntervalTimer();
  void Start(int intervalMs, std::function<void()> tick) override;
  void Stop() override;
  bool Active() const override { return timer_.isActive(); }

 private:
  QTimer timer_;
  std::function<void()> tick_;
};

}  // namespace kvo
