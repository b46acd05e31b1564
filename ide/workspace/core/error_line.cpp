#include "error_line.h"

#include <cstdint>

#include "str_to_int.h"

namespace kvo {

std::optional<ErrorLineTarget> ParseErrorLine(const std::string& statusDir,
                                              const std::string& line) {
  if (line.rfind("!E ", 0) != 0) return std::nullopt;
  size_t open = line.find('(', 3);
  if (open == std::string::npos) open = line.size();
  if (open == 3) return std::nullopt;
  std::string name = line.substr(3, open - 3);

  std::string number;
  if (open < line.size()) {
    size_t close = line.find(')', open + 1);
    number = line.substr(open + 1, close == std::string::npos ? std::string::npos
                                                              : close - open - 1);
  }

  // Only an absolute name has a directory of its own; "src/a.s" is taken
  // under the run's directory like "a.s".
  if (name[0] != '/') {
    bool endsWithSep = !statusDir.empty() && statusDir.back() == '/';
    name = statusDir + (endsWithSep ? "" : "/") + name;
  }

  int n = StrToInt(number);
  return ErrorLineTarget{name, static_cast<int16_t>(static_cast<uint16_t>(n & 0xFFFF))};
}

}  // namespace kvo
