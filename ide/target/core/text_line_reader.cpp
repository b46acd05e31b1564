/*
 * Reads a text file line by line from a binary stream, so CR, LF and ^Z arrive unchanged. The end
 * test and the line loop share one peek that turns a stream failure into an exception.
 */
#include "text_line_reader.h"

namespace kvo {

namespace {
constexpr int kCtrlZ = 26;
}

TextLineReader::TextLineReader(const std::string& path)
    : path_(path), in_(path, std::ios::binary) {
  if (!in_) throw RunTimeIoError("Cannot open file " + path);
}

int TextLineReader::Peek() {
  int c = in_.peek();
  if (c == std::char_traits<char>::eof() && in_.bad())
    throw RunTimeIoError("Error reading file " + path_);
  return c;
}

bool TextLineReader::AtEnd() {
  int c = Peek();
  return c == std::char_traits<char>::eof() || c == kCtrlZ;
}

std::string TextLineReader::ReadLine() {
  std::string line;
  cut_ = false;
  for (;;) {
    int c = Peek();
    // The ^Z stays unread, so AtEnd remains true on later calls.
    if (c == std::char_traits<char>::eof() || c == kCtrlZ) break;
    in_.get();
    if (c == '\n') break;
    // A CR without LF is text: "A\rB\n" is one line of three characters.
    if (c == '\r' && Peek() == '\n') {
      in_.get();
      break;
    }
    if (line.size() < kMaxLine)
      line.push_back(static_cast<char>(c));
    else
      cut_ = true;
  }
  return line;
}

uint32_t CountLines(const std::string& path) {
  TextLineReader reader(path);
  uint32_t count = 0;
  while (!reader.AtEnd()) {
    reader.ReadLine();
    ++count;
  }
  return count;
}

}  // namespace kvo
