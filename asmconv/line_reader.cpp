/*
 * Pulls lines with getline and cleans them in place, and ended_ latches at the first Ctrl-Z.
 */
#include "line_reader.h"

#include <algorithm>

namespace yasconv {

bool LineReader::next(std::string& line) {
  if (ended_ || !std::getline(in_, line)) return false;
  if (std::size_t eof_mark = line.find('\x1a'); eof_mark != std::string::npos) {
    ended_ = true;
    line.resize(eof_mark);
    // Text before the mark still counts as a last line; a mark in column 1 yields none.
    if (line.empty()) return false;
  }
  std::erase_if(line, [](char c) { return c == '\r' || c == '\0'; });
  return true;
}

}  // namespace yasconv
