#pragma once
// Splits one Motorola source line into label, mnemonic, operand field and
// comment.

#include <optional>
#include <string>
#include <string_view>

namespace yasconv {

struct SplitLine {
  // Set for a full-line comment ('*' in column 1, or an empty line): the
  // whole output line, and no statement follows.
  std::optional<std::string> comment_line;
  std::string_view label;      // the column-1 word, one trailing ':' dropped
  std::string mnemonic;        // lower-cased A to Z only
  std::string_view operands;   // the rest of the statement, blanks included
  // The text behind the line's first ';', wherever it stands (also inside
  // quotes).
  std::optional<std::string_view> comment;
};

// The line without its line end. The views of the result point into it.
SplitLine split_line(std::string_view line);

// Space and tab, the only blanks a line holds once its end is removed.
bool is_blank(char c);

}  // namespace yasconv
