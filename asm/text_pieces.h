// Output text (the listing, the object file) made in place and handed on in
// pieces as it is made, so that a big module never needs memory of its
// size. Lines are written straight into the end of a pending piece, which
// goes to the writer (or, without one, onto the text kept whole) once it
// holds kPiece characters: a line costs no copy and no length checks. The
// room is twice a piece, so less than a piece is ever pending and a line
// shorter than a piece always fits.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

class TextPieces {
 public:
  using Writer = std::function<void(std::string_view piece)>;
  static constexpr std::size_t kPiece = 64 * 1024;

  // New run: nothing pending, nothing kept; the text goes to writer (which
  // may be empty).
  void reset(Writer writer);

  // Room for a line shorter than a piece, written in place and then ended
  // with end_line.
  char* line_room() { return text_ + size_; }
  void end_line(char* end) {
    size_ = static_cast<std::size_t>(end - text_);
    if (size_ >= kPiece) pass_on();
  }
  // Text of any length.
  void append(std::string_view text);

  bool passed_on() const { return static_cast<bool>(writer_); }
  // The text kept whole when there is no writer (for reserving its room).
  std::string& kept() { return kept_; }
  // The end of a run: with a writer, passes the rest on and returns
  // nothing; else the whole text.
  std::string take();

 private:
  void pass_on();

  char text_[2 * kPiece];
  std::size_t size_ = 0;
  std::string kept_;
  Writer writer_;
};
