#pragma once
// The command runner done in-process: reads the runner line's -o, -e and
// @file words, finds the program on PATH and starts it directly with
// posix_spawn (never through a shell) in the given directory, with its
// standard output and error in the named files, in a process group of its
// own so that an interrupt ends everything it started.

#include <sys/types.h>

#include <string>

#include "process_runner.h"

namespace kvo {

class PosixProcessRunner : public ProcessRunner {
 public:
  PosixProcessRunner() = default;
  ~PosixProcessRunner() override;
  PosixProcessRunner(const PosixProcessRunner&) = delete;
  PosixProcessRunner& operator=(const PosixProcessRunner&) = delete;

  StartResult Start(const std::string& runnerLine, const std::string& dir) override;
  bool Exited() override;
  void Terminate() override;
  void Finish() override;

 private:
  void CloseWatch();

  pid_t pid_ = -1;
  int pidfd_ = -1;
};

// The program file for a command's first word: a name with a "/" is taken
// against dir; any other is looked up in the absolute entries of PATH
// (never in the current directory). Gives the path, or "" with *err set.
std::string FindProgram(const std::string& name, const std::string& dir, int* err,
                        bool* pathMissing);

}  // namespace kvo
