#pragma once
// Reads source lines the way a text-mode reader of the original platform
// delivered them: LF and CRLF line ends alike, a last line without its line
// end, and a Ctrl-Z (0x1A) as the end of the file.

#include <istream>
#include <string>

namespace yasconv {

class LineReader {
 public:
  explicit LineReader(std::istream& in) : in_(in) {}

  // The next line without its line end; false at the end of the input.
  // Carriage returns and NUL characters are dropped: neither means
  // anything in a source line, and the assembler would take a NUL for the
  // end of its line.
  bool next(std::string& line);

 private:
  std::istream& in_;
  bool ended_ = false;
};

}  // namespace yasconv
