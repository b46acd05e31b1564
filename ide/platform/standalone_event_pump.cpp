/*
 * Pumps events with a precise timer and reports quitting from its own flag or Qt's shutdown.
 */
#include "standalone_event_pump.h"

#include <QCoreApplication>

#include "qt_event_pump.h"

namespace kvo {

void StandaloneEventPump::ProcessEvents(int maxMs) { ProcessQtEvents(maxMs, Qt::PreciseTimer); }

bool StandaloneEventPump::Terminating() const {
  return terminating_ || QCoreApplication::closingDown();
}

}  // namespace kvo
