#pragma once
// One conversion run: Motorola source lines in, assembler source lines
// out, one output line per input line (the first ORG adds one).

#include <istream>
#include <ostream>
#include <string_view>

#include "diagnostics.h"

namespace yasconv {

class Converter {
 public:
  Converter(std::ostream& out, Diagnostics& diagnostics) : out_(out), diagnostics_(diagnostics) {}

  // Converts one line given without its line end and writes it with one.
  void convert_line(std::string_view line);

 private:
  std::ostream& out_;
  Diagnostics& diagnostics_;
  bool org_seen_ = false;
};

// Converts every line of the input, numbering them from 1 for the
// diagnostics. A fatal condition (FatalError) leaves the output written so
// far, the unfinished line included.
void convert_stream(std::istream& in, std::ostream& out, Diagnostics& diagnostics);

}  // namespace yasconv
