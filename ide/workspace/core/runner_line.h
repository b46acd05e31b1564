#pragma once
// The command line handed to the command runner: the runner prefix and the
// command, or, for a long command, the prefix and "@_.tmp" with the
// command in that response file.

#include <string>

namespace kvo {

// The command runner with its standard output and error files.
inline constexpr const char* kRunnerPrefix = "ysh.pif -o _.log -e _.err ";
inline constexpr const char* kRunnerLogFile = "_.log";
inline constexpr const char* kRunnerErrFile = "_.err";
inline constexpr const char* kRunnerTmpFile = "_.tmp";
// The longest runner line passed as it is.
inline constexpr size_t kRunnerLineLimit = 100;

struct RunnerLine {
  std::string line;
  bool useTmp = false;
  // What goes into the response file when useTmp: the command and CR LF.
  std::string tmpContent;
};

RunnerLine ComposeRunnerLine(const std::string& prefix, const std::string& command);

}  // namespace kvo
