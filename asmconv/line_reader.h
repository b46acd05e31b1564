#pragma once
// Reads source lines the way sources from DOS and older editors come: LF,
// CRLF and lone CR line ends alike, a last line without its line end, and
// Ctrl-Z (0x1A) marks at the end of the file.

#include <istream>
#include <string>

namespace yasconv {

class LineReader {
 public:
  explicit LineReader(std::istream& in) : in_(in) {}

  // The next line without its line end; false at the end of the input.
  // NUL characters are dropped: they mean nothing in a source line, and the
  // assembler would take one for the end of its line. A Ctrl-Z ends the
  // input only where nothing but Ctrl-Z marks and line ends follow it;
  // elsewhere it is dropped from its line, and stray_eof_mark() tells.
  bool next(std::string& line);

  // True when the line last read held a Ctrl-Z that did not end the input.
  bool stray_eof_mark() const { return stray_eof_mark_; }

 private:
  void read_input();

  std::istream& in_;
  bool read_ = false;
  std::string text_;
  std::size_t pos_ = 0;
  bool stray_eof_mark_ = false;
};

}  // namespace yasconv
