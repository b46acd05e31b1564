#pragma once
// Runs one outside command at a time through the command runner and shows
// its output in the status window.

#include <string>

namespace kvo {

class CommandRunner {
 public:
  virtual ~CommandRunner() = default;
  // Runs command in dir and returns when it has ended, was interrupted or
  // failed to start. Failures are reported to the user, not to the caller.
  virtual void RunCommand(const std::string& dir, const std::string& command) = 0;
  // True while a command runs.
  virtual bool Compiling() const = 0;
  // True when the user interrupted the last command: a caller running
  // several commands in a row stops there.
  virtual bool Interrupted() const { return false; }
};

}  // namespace kvo
