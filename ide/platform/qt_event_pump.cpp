#include "qt_event_pump.h"

#include <QCoreApplication>
#include <QTimer>

#include "app_context.h"

namespace kvo {

void QtEventPump::ProcessEvents(int maxMs) {
  if (maxMs <= 0) {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    return;
  }
  // Waits for the next event, but no longer than maxMs: the timer's own
  // event ends the wait.
  QTimer limit;
  limit.setSingleShot(true);
  limit.start(maxMs);
  QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

bool QtEventPump::Terminating() const {
  return app_->terminating() || QCoreApplication::closingDown();
}

}  // namespace kvo
