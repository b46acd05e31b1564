#pragma once
// The syntax definitions an editor window splits its text by, and the
// reader that turns a definition string into its items.
//
// A definition is a run of items: "2" and two characters give the pair
// (first, second), "1" and one character the pair (character, none). An
// item cut short by the end of the string ends the reading; any other
// character is skipped.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kvo {

// String and character-constant delimiters with their escape, the line
// comment, the block comment's opener and closer, then the operators
// ":", "=", "(", ")" and ":=". They differ only in the line comment.
extern const char* const CSyntaxString;
extern const char* const AsmSyntaxString;

struct SyntaxItem {
  char first;
  std::optional<char> second;
  bool operator==(const SyntaxItem&) const = default;
};

std::vector<SyntaxItem> ReadSyntaxDefinition(std::string_view definition);

// What the tokenizer needs, taken from the items by their position.
struct SyntaxRules {
  char stringDelimiter = 0;  // 0: none
  char stringEscape = 0;
  char charDelimiter = 0;
  char charEscape = 0;
  std::string lineComment;
  std::string blockOpen;
  std::string blockClose;
  std::vector<std::string> operators;  // longest first
  // Quotes as the assembler reads them: the string delimiter is followed
  // by exactly two constant characters and the character delimiter by
  // one, without a closing quote; only the texts of .ascii, .asciz and
  // .include run to a closing delimiter of their own, on their line.
  bool assemblerQuotes = false;
};

// The assembler's definition is the one whose line comment is ";": its
// rules read quotes the assembler's way.
SyntaxRules RulesFromDefinition(std::string_view definition);

}  // namespace kvo
