#pragma once
// Splits one line of text into the pieces the editor colours, carrying
// the state of a block comment or a string from one line to the next.
//
// Character constants never run past the end of their line. In assembly
// source they have no closing quote at all (ldaa #'A, ldd #"AB): they end
// after their one or two characters, so a comment behind them is still a
// comment.

#include <cstdint>
#include <string_view>
#include <vector>

#include "syntax_definition.h"

namespace kvo {

// The kinds a piece is reported under.
enum PieceKind : uint16_t {
  kKindWord = 0x0001,          // [A-Za-z0-9_]+, or "#" and such a run
  kKindComment = 0x0010,
  kKindString = 0x2001,        // a string or character constant begun on this line
  kKindStringCont = 0x6001,    // a string continued from an earlier line
  kKindOperator = 0x8000,
};

// The state between lines.
enum LineState : int { kLineNormal = 0, kLineInString = 1, kLineInComment = 2 };

struct Piece {
  int start;
  int length;
  uint16_t kind;
  bool operator==(const Piece&) const = default;
};

class SyntaxTokenizer {
 public:
  explicit SyntaxTokenizer(SyntaxRules rules) : rules_(std::move(rules)) {}

  // Appends the pieces of line to out and gives the state at its end.
  // Blanks and other punctuation are not reported. A state that is not
  // one of LineState counts as normal.
  int Tokenize(std::u16string_view line, int state, std::vector<Piece>& out) const;

 private:
  // The end of a string or character constant begun at from (past its
  // opening delimiter); *closed tells whether the delimiter was found.
  size_t QuotedEnd(std::u16string_view line, size_t from, char delimiter, char escape,
                   bool* closed) const;
  SyntaxRules rules_;
};

}  // namespace kvo
