/*
 * Runs Qt's event loop in bounded slices for code that waits on the GUI thread.
 */
#include "qt_event_pump.h"

#include <QCoreApplication>
#include <QTimer>

#include "app_context.h"

namespace kvo {

void ProcessQtEvents(int maxMs, Qt::TimerType timerType) {
  if (maxMs <= 0) {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    return;
  }
  // The timer's own event ends the wait.
  QTimer limit;
  limit.setSingleShot(true);
  limit.setTimerType(timerType);
  limit.start(maxMs);
  // WaitForMoreEvents blocks until something arrives, so the limit must be running by now: with
  // maxMs 50 and a quiet queue it returns after about 50 ms.
  QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

void QtEventPump::ProcessEvents(int maxMs) { ProcessQtEvents(maxMs, Qt::CoarseTimer); }

bool QtEventPump::Terminating() const {
  return app_->terminating() || QCoreApplication::closingDown();
}

}  // namespace kvo
