#include "standalone_event_pump.h"

#include <QCoreApplication>
#include <QTimer>

namespace kvo {

void StandaloneEventPump::ProcessEvents(int maxMs) {
  if (maxMs <= 0) {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    return;
  }
  // Waits for the next event, but no longer than maxMs.
  QTimer limit;
  limit.setSingleShot(true);
  limit.setTimerType(Qt::PreciseTimer);
  limit.start(maxMs);
  QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

bool StandaloneEventPump::Terminating() const {
  return terminating_ || QCoreApplication::closingDown();
}

}  // namespace kvo
