#pragma once
// The status window's text as lines, with the gate that switches all of
// its output off. It is the window's model: the widget only mirrors what
// it is told through StatusView.

#include <string>
#include <vector>

#include "status_sink.h"

namespace kvo {

// What a display of the log is told after each change.
class StatusView {
 public:
  virtual ~StatusView() = default;
  virtual void StatusCleared() = 0;
  virtual void StatusLineAdded(const std::string& text) = 0;
  // A "." was added to the end of the last line.
  virtual void StatusDotAdded() = 0;
};

class StatusLog : public StatusSink {
 public:
  // Starts with one empty line and output enabled.
  StatusLog() = default;

  void SetView(StatusView* view) { view_ = view; }

  bool OutputEnabled() const { return enabled_; }
  const std::vector<std::string>& Lines() const { return lines_; }
  // Line i, or "" past the end.
  std::string Line(size_t i) const { return i < lines_.size() ? lines_[i] : std::string(); }

  void EnableStatusOutput() override { enabled_ = true; }
  void DisableStatusOutput() override { enabled_ = false; }
  void ClearStatus() override;
  void AddStatusLine(const std::string& text) override;
  void AddProgressDot() override;
  // Each line of the file, decoded as tool output. Lines are not cut: a
  // long path in an error line must stay whole for the jump to find it.
  // A missing file (or one that is no regular file) adds nothing; a file
  // that exists but cannot be read throws IoError.
  void AppendFileToStatus(const std::string& path) override;

 private:
  std::vector<std::string> lines_{""};
  bool enabled_ = true;
  StatusView* view_ = nullptr;
};

}  // namespace kvo
