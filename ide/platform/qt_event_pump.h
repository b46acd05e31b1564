#pragma once
// Keeps the GUI alive during a wait on the GUI thread.

#include <Qt>

#include "event_pump.h"

namespace kvo {

class AppContext;

// Handles Qt's pending events; with maxMs above 0 it first waits for the
// next one, but no longer than maxMs, measured by a timer of timerType.
void ProcessQtEvents(int maxMs, Qt::TimerType timerType);

class QtEventPump : public EventPump {
 public:
  explicit QtEventPump(const AppContext& app) : app_(&app) {}
  void ProcessEvents(int maxMs) override;
  bool Terminating() const override;

 private:
  const AppContext* app_;
};

}  // namespace kvo
