#pragma once
// SIGTERM, SIGINT and SIGHUP end the event loop as a normal close would,
// so that the shutdown step still stores every form's settings.

#include <functional>

namespace kvo {

// onSignal runs on the GUI thread, from the event loop; it is expected to
// end the loop (QCoreApplication::quit()).
void QuitOnTerminationSignals(std::function<void()> onSignal);

}  // namespace kvo
