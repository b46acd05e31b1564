#pragma once
// Starts a user's program on its own with fork and exec: never through a
// shell, in its directory, with stdin on /dev/null and none of the IDE's
// files (a serial port, say) left open in it. A double fork leaves no
// child for the IDE to collect; an exec failure comes back through a pipe
// as its errno.

#include "program_starter.h"

namespace kvo {

class PosixProgramStarter : public ProgramStarter {
 public:
  Result StartDetached(const std::string& program, const std::vector<std::string>& args,
                       const std::string& dir) override;
};

}  // namespace kvo
