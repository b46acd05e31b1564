#include "line_reader.h"

namespace yasconv {

namespace {

constexpr char kEofMark = '\x1a';

}  // namespace

// The whole input at once, since whether a Ctrl-Z ends the file depends on
// everything behind it. The input ends at the first Ctrl-Z behind which
// only Ctrl-Z marks and line ends stand; every other one is stray.
void LineReader::read_input() {
  read_ = true;
  char chunk[1 << 16];
  while (in_.read(chunk, sizeof chunk) || in_.gcount() > 0) {
    text_.append(chunk, static_cast<std::size_t>(in_.gcount()));
  }
  std::size_t last_text = text_.find_last_not_of("\x1a\r\n");
  std::size_t eof_mark = text_.find(kEofMark, last_text == std::string::npos ? 0 : last_text + 1);
  if (eof_mark != std::string::npos) text_.resize(eof_mark);
}

bool LineReader::next(std::string& line) {
  if (!read_) read_input();
  stray_eof_mark_ = false;
  if (pos_ >= text_.size()) return false;
  std::size_t end = pos_;
  while (end < text_.size() && text_[end] != '\n' && text_[end] != '\r') ++end;
  line.assign(text_, pos_, end - pos_);
  pos_ = end;
  if (pos_ < text_.size()) {
    bool crlf = text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n';
    pos_ += crlf ? 2 : 1;
  }
  std::erase_if(line, [this](char c) {
    if (c == kEofMark) stray_eof_mark_ = true;
    return c == '\0' || c == kEofMark;
  });
  return true;
}

}  // namespace yasconv
