#pragma once
// A read position in a statement's operand field that never leaves the
// field: looking at or past its end gives '\0', and stepping stops there.
// The translators share one cursor per statement and advance it.

#include <cstddef>
#include <string_view>

namespace yasconv {

class OperandCursor {
 public:
  explicit OperandCursor(std::string_view field) : field_(field) {}

  bool at_end() const { return pos_ >= field_.size(); }
  char peek(std::size_t ahead = 0) const {
    return pos_ + ahead < field_.size() ? field_[pos_ + ahead] : '\0';
  }
  bool at(char c) const { return !at_end() && field_[pos_] == c; }
  void step(std::size_t count = 1) {
    pos_ = pos_ + count < field_.size() ? pos_ + count : field_.size();
  }
  // Spaces and tabs only: a newline never reaches the operand field.
  void skip_blanks() {
    while (at(' ') || at('\t')) ++pos_;
  }
  // The text from the cursor to the end of the field.
  std::string_view rest() const { return field_.substr(pos_ < field_.size() ? pos_ : field_.size()); }

 private:
  std::string_view field_;
  std::size_t pos_ = 0;
};

}  // namespace yasconv
