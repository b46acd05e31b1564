#pragma once
// The event pump of programs that run without the main window (the
// bootdl front end, the serial tests): Qt's event loop, and a quit flag
// of their own.

#include "event_pump.h"

namespace kvo {

class StandaloneEventPump : public EventPump {
 public:
  void ProcessEvents(int maxMs) override;
  bool Terminating() const override;
  void SetTerminating() { terminating_ = true; }

 private:
  bool terminating_ = false;
};

}  // namespace kvo
