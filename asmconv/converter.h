#pragma once
// One conversion run: Motorola source lines in, assembler source lines
// out, one output line per input line (the first ORG adds one).

#include <istream>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>

#include "diagnostics.h"
#include "expression_translator.h"
#include "line_splitter.h"

namespace yasconv {

// The longest line the assembler reads whole, its line end not counted.
constexpr std::size_t kMaxOutputLine = 510;

class Converter {
 public:
  Converter(std::ostream& out, Diagnostics& diagnostics) : out_(out), diagnostics_(diagnostics) {}

  // Converts one line given without its line end and writes it with one.
  void convert_line(std::string_view line);

 private:
  void translate_statement(const SplitLine& split);
  void write_line(std::string_view comment);

  std::ostream& out_;
  Diagnostics& diagnostics_;
  // The statement part of the line being converted.
  std::ostringstream statement_;
  bool org_seen_ = false;
  bool placed_before_org_ = false;
  // Labels met so far, which an ORG may name.
  AddressNames address_names_;
};

// Converts every line of the input, numbering them from 1 for the
// diagnostics. A fatal condition (FatalError) leaves the output written so
// far, the unfinished line included.
void convert_stream(std::istream& in, std::ostream& out, Diagnostics& diagnostics);

}  // namespace yasconv
