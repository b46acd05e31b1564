/*
 * Scans option text with spaces and TABs as word breaks, either to put a prefix on each word or to
 * blank it out.
 */
#include "option_words.h"

namespace kvo {

namespace {

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool MatchesAt(const std::string& text, size_t pos, const std::string& prefix) {
  if (pos + prefix.size() > text.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (AsciiLower(text[pos + i]) != AsciiLower(prefix[i])) return false;
  return true;
}

}  // namespace

bool IsBlankChar(char c) { return c == ' ' || c == '\t'; }

// With prefix "-I", "a b" becomes " -Ia -Ib": the prefix goes in at each change from blank to
// word.
std::string PrefixEachWord(const std::string& prefix, const std::string& words) {
  if (words.empty()) return "";
  std::string out = " ";
  bool inWord = false;
  for (char c : words) {
    if (IsBlankChar(c)) {
      inWord = false;
    } else if (!inWord) {
      out += prefix;
      inWord = true;
    }
    out += c;
  }
  return out;
}

std::string BlankWordPrefix(const std::string& prefix, const std::string& text) {
  std::string out = text;
  size_t i = 0;
  while (i < out.size()) {
    // An empty prefix would match without moving i, and the loop would not end.
    if (!prefix.empty() && MatchesAt(out, i, prefix)) {
      for (size_t k = 0; k < prefix.size(); ++k) out[i + k] = ' ';
      // The next pass tests for the prefix again right here, so "liblibc" becomes six blanks and
      // "c".
      i += prefix.size();
      continue;
    }
    while (i < out.size() && !IsBlankChar(out[i])) ++i;
    while (i < out.size() && IsBlankChar(out[i])) ++i;
  }
  return out;
}

}  // namespace kvo
