#pragma once
// Keeps the GUI alive during a wait on the GUI thread.

#include "event_pump.h"

namespace kvo {

class AppContext;

class QtEventPump : public EventPump {
 public:
  explicit QtEventPump(const AppContext& app) : app_(&app) {}
  void ProcessEvents(int maxMs) override;
  bool Terminating() const override;

 private:
  const AppContext* app_;
};

}  // namespace kvo
