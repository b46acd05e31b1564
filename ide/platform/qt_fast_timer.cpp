/*
 * Maps timer ids to running QTimers; an id is valid from Set until Kill.
 */
#include "qt_fast_timer.h"

namespace kvo {

QtTimerLib::~QtTimerLib() {
  for (auto& [id, timer] : timers_) delete timer;
}

uint16_t QtTimerLib::Set(uint16_t, uint16_t intervalMs, std::function<void(uint16_t)> tick) {
  // After 65535 the counter wraps to 0, which is the failure value, so that call fails and the
  // next one tries 1. An id still in use fails too.
  uint16_t id = ++lastId_;
  if (id == 0 || timers_.count(id)) return 0;
  auto* timer = new QTimer;
  timer->setTimerType(Qt::PreciseTimer);
  timer->setInterval(intervalMs);
  QObject::connect(timer, &QTimer::timeout, timer, [tick, id] { tick(id); });
  timer->start();
  if (!timer->isActive()) {
    delete timer;
    return 0;
  }
  timers_[id] = timer;
  return id;
}

void QtTimerLib::Kill(uint16_t id) {
  auto it = timers_.find(id);
  if (it == timers_.end()) return;
  // It may be inside its own tick right now.
  it->second->stop();
  it->second->deleteLater();
  timers_.erase(it);
}

}  // namespace kvo
