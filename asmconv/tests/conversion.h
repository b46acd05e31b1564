#pragma once
// Converts text in memory, as a run over a file named "t.asm" would.

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "converter.h"
#include "diagnostics.h"

namespace yasconv::testing {

struct Conversion {
  std::string output;
  // The diagnostic lines without the "t.asm(N): " of line 1; lines of later
  // lines keep it.
  std::vector<std::string> messages;
  long errors = 0;
};

inline Conversion convert(std::string_view text) {
  std::istringstream in{std::string(text)};
  std::ostringstream out;
  std::ostringstream diagnostic_text;
  Diagnostics diagnostics("t.asm", diagnostic_text);
  convert_stream(in, out, diagnostics);
  Conversion result{out.str(), {}, diagnostics.error_count()};
  std::istringstream lines(diagnostic_text.str());
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("t.asm(1): ")) line.erase(0, 10);
    result.messages.push_back(line);
  }
  return result;
}

// One input line in, one output line (without its line end) and the
// diagnostics of that line out.
struct LineCase {
  std::string input;
  std::string output;
  std::vector<std::string> messages = {};
};

inline std::ostream& operator<<(std::ostream& os, const LineCase& row) {
  return os << '"' << row.input << '"';
}

}  // namespace yasconv::testing
