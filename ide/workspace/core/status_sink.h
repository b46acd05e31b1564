#pragma once
// The application-wide status window as its writers see it. Every output
// operation does nothing while output is disabled; nothing is kept back.

#include <string>

namespace kvo {

class StatusSink {
 public:
  virtual ~StatusSink() = default;
  virtual void EnableStatusOutput() = 0;
  virtual void DisableStatusOutput() = 0;
  virtual void ClearStatus() = 0;
  virtual void AddStatusLine(const std::string& text) = 0;
  // Extends the last line by one ".".
  virtual void AddProgressDot() = 0;
  // Adds each line of the file; a missing file adds nothing.
  virtual void AppendFileToStatus(const std::string& path) = 0;
};

}  // namespace kvo
