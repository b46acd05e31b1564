/*
 * Sends a command directly while prefix and command together fit the limit, and otherwise through
 * a response file.
 */
#include "runner_line.h"

namespace kvo {

RunnerLine ComposeRunnerLine(const std::string& prefix, const std::string& command) {
  RunnerLine r;
  std::string direct = prefix + command;
  if (direct.size() <= kRunnerLineLimit) {
    r.line = direct;
    return r;
  }
  r.line = prefix + "@" + kRunnerTmpFile;
  r.useTmp = true;
  r.tmpContent = command + "\r\n";
  return r;
}

}  // namespace kvo
