#include "qt_fast_timer.h"

namespace kvo {

QtTimerLib::~QtTimerLib() {
  for (auto& [id, timer] : timers_) delete timer;
}

uint16_t QtTimerLib::Set(uint16_t, uint16_t intervalMs, std::function<void(uint16_t)> tick) {
  // Ids are used again once the counter has gone round; 0 means none, and
  // a running timer keeps its own.
  uint16_t id = 0;
  for (int tries = 0; tries < 65535 && id == 0; ++tries) {
    if (++lastId_ == 0) lastId_ = 1;
    if (!timers_.count(lastId_)) id = lastId_;
  }
  if (id == 0) return 0;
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
