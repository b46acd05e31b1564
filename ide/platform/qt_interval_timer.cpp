/*
 * Drives one callback from one QTimer; Start replaces interval and callback, and Stop also
 * releases what the callback captured.
 */
#include "qt_interval_timer.h"

namespace kvo {

QtIntervalTimer::QtIntervalTimer() {
  QObject::connect(&timer_, &QTimer::timeout, [this] {
    if (tick_) tick_();
  });
}

void QtIntervalTimer::Start(int intervalMs, std::function<void()> tick) {
  tick_ = std::move(tick);
  timer_.start(intervalMs);
}

void QtIntervalTimer::Stop() {
  timer_.stop();
  tick_ = nullptr;
}

}  // namespace kvo
