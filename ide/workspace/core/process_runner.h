#pragma once
// Starts the command runner's line as a hidden child process and watches
// it. The real one lives in the platform layer; tests may script one.

#include <string>

namespace kvo {

class ProcessRunner {
 public:
  struct StartResult {
    bool started = false;
    // When not started: the program start error code (see exec_error.h).
    int execCode = 0;
  };

  virtual ~ProcessRunner() = default;
  // Starts the runner line ("ysh.pif -o F -e G command" or "... @file")
  // with dir, an absolute directory, as its working directory. One
  // process at a time.
  virtual StartResult Start(const std::string& runnerLine, const std::string& dir) = 0;
  // True once the started program has ended. Never blocks.
  virtual bool Exited() = 0;
  // Ends the program together with everything it started, and collects it.
  virtual void Terminate() = 0;
  // Collects a program that has ended.
  virtual void Finish() = 0;
};

}  // namespace kvo
