#pragma once
// Reading an error line of the status window: "!E " + file + "(" + line +
// "): " + message, whichever tool wrote it.

#include <optional>
#include <string>

namespace kvo {

struct ErrorLineTarget {
  std::string path;
  int line;  // the low 16 bits of the number, signed
};

// The file and line an error line names. A name that does not begin with
// "/" is taken in statusDir (the status window's first line, the directory
// of the last tool run). Lines that are no error line, or name no file,
// give nothing; a line number that is no integer throws ConvertError.
std::optional<ErrorLineTarget> ParseErrorLine(const std::string& statusDir,
                                              const std::string& line);

}  // namespace kvo
