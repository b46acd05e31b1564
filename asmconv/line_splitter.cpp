/*
 * Cuts a line from left to right: full-line comments return early, the text behind the first ';'
 * comes off next, and one position then moves across label, mnemonic and operands.
 */
#include "line_splitter.h"

namespace yasconv {

namespace {

std::size_t skip_blanks(std::string_view text, std::size_t pos) {
  while (pos < text.size() && is_blank(text[pos])) ++pos;
  return pos;
}

std::size_t word_end(std::string_view text, std::size_t pos) {
  while (pos < text.size() && !is_blank(text[pos])) ++pos;
  return pos;
}

std::string lower_ascii(std::string_view text) {
  std::string lowered(text);
  for (char& c : lowered) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lowered;
}

}  // namespace

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

SplitLine split_line(std::string_view line) {
  SplitLine split;
  if (line.empty()) {
    split.comment_line = ";";
    return split;
  }
  if (line[0] == '*') {
    split.comment_line = ";" + std::string(line.substr(1));
    return split;
  }
  std::string_view statement = line;
  if (std::size_t semicolon = line.find(';'); semicolon != std::string_view::npos) {
    split.comment = line.substr(semicolon + 1);
    statement = line.substr(0, semicolon);
  }
  std::size_t pos = 0;
  // A blank in column 1 means no label: " NOP" leaves it empty, while "L1: NOP" gives "L1" and
  // "nop".
  if (!statement.empty() && !is_blank(statement[0])) {
    pos = word_end(statement, 0);
    split.label = statement.substr(0, pos);
    if (split.label.ends_with(':')) split.label.remove_suffix(1);
  }
  pos = skip_blanks(statement, pos);
  std::size_t mnemonic_end = word_end(statement, pos);
  split.mnemonic = lower_ascii(statement.substr(pos, mnemonic_end - pos));
  pos = skip_blanks(statement, mnemonic_end);
  // pos can equal the statement's size but never exceed it, so a missing operand gives an empty
  // view and substr does not throw.
  split.operands = statement.substr(pos);
  return split;
}

}  // namespace yasconv
