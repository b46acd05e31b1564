#pragma once
// Keeps the window alive during a long operation on the GUI thread.

namespace kvo {

class EventPump {
 public:
  virtual ~EventPump() = default;
  // Handles pending events, waiting for new ones up to maxMs milliseconds
  // (0: only what is pending now).
  virtual void ProcessEvents(int maxMs) = 0;
  // True once the application has begun to quit.
  virtual bool Terminating() const = 0;
};

}  // namespace kvo
