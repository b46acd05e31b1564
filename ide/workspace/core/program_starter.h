#pragma once
// Starts a program that runs on its own: the IDE neither waits for it nor
// tracks it. The real one lives in the platform layer.

#include <string>
#include <vector>

namespace kvo {

class ProgramStarter {
 public:
  struct Result {
    bool started = false;
    // When not started: the program start error code (see exec_error.h).
    int execCode = 0;
  };

  virtual ~ProgramStarter() = default;
  // program is argv[0] as a whole (a name with a "/" is taken against
  // dir, any other is looked up on PATH); args follow it. dir is an
  // absolute directory. No shell is involved.
  virtual Result StartDetached(const std::string& program, const std::vector<std::string>& args,
                               const std::string& dir) = 0;
};

}  // namespace kvo
