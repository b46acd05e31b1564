#pragma once
// The compiler driver's command line for a single editor file.

#include <optional>
#include <string>

namespace kvo {

struct CompileCommand {
  std::string dir;      // ends with "/"
  std::string command;
  bool operator==(const CompileCommand&) const = default;
};

// toolBase + " " + flags + option + " " + the file-name part, run in the
// file's directory; nothing for an untitled text. The command is never
// cut, so the file name can not be cut off into another one.
std::optional<CompileCommand> ComposeCompileCommand(const std::string& fileName,
                                                    const std::string& toolBase,
                                                    const std::string& flags,
                                                    const std::string& option);

// A file name as one word of the runner's command split (blanks and tabs
// separate words, double quotes group them): quoted when it holds a blank
// or a tab, behind "./" when it begins with "-" so it is not taken for an
// option. A name holding a double quote can not be passed and throws.
std::string CommandWordForFile(const std::string& name);

}  // namespace kvo
