/*
 * Walks a line from left to right and cuts it into pieces, returning the state the next line has
 * to start with. A comment or string left open by the line before is finished first. From there on
 * each position is tried against comments, quotes, operators and words in that order, and the
 * first match decides; a character that matches nothing is passed over. The tokenizer keeps no
 * state between calls, so the caller must hand over lines in order, each with the state returned
 * for the one before.
 */
#include "syntax_tokenizer.h"

#include <algorithm>

namespace kvo {

namespace {

bool IsWordChar(char16_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool IsLetter(char16_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// An empty s never matches, so a rule the definition leaves out is not found anywhere. The cast
// keeps a byte above 127 from becoming negative where char is signed.
bool StartsWith(std::u16string_view line, size_t at, const std::string& s) {
  if (s.empty() || at + s.size() > line.size()) return false;
  for (size_t k = 0; k < s.size(); ++k)
    if (line[at + k] != static_cast<unsigned char>(s[k])) return false;
  return true;
}

// Position just past the next occurrence of s at or after from, or npos.
size_t FindEnd(std::u16string_view line, size_t from, const std::string& s) {
  // The lengths are added, not subtracted, so nothing wraps below zero when from is already at the
  // line's end, as after an opener that ends the line.
  for (size_t i = from; i + s.size() <= line.size(); ++i)
    if (StartsWith(line, i, s)) return i + s.size();
  return std::u16string_view::npos;
}

// An empty range gives no piece, so an empty line inside a comment adds nothing.
void Add(std::vector<Piece>& out, size_t start, size_t end, uint16_t kind) {
  if (end > start)
    out.push_back({static_cast<int>(start), static_cast<int>(end - start), kind});
}

bool IsOctal(char16_t c) { return c >= '0' && c <= '7'; }

// The end of an assembler constant of count characters that begins at
// from, behind its quote: a character is a plain one, the escape and one
// more, or the escape and up to three octal digits. The line's end ends
// it early.
size_t ConstantEnd(std::u16string_view line, size_t from, int count, char16_t escape) {
  size_t i = from;
  for (int k = 0; k < count && i < line.size(); ++k) {
    if (!escape || line[i] != escape) {
      ++i;
    } else if (i + 1 < line.size() && IsOctal(line[i + 1])) {
      // The limit i + 4 allows three digits: in "\1012" the character ends after "\101", and the
      // "2" counts as the next one.
      size_t digits = i + 1;
      while (digits < line.size() && digits < i + 4 && IsOctal(line[digits])) ++digits;
      i = digits;
    } else {
      // An escape that ends the line has nothing behind it; the limit keeps the result inside the
      // line.
      i = std::min(i + 2, line.size());
    }
  }
  return i;
}

// Only text is folded to lower case, so word must be given in lower case.
bool EqualsNoCase(std::u16string_view text, const char* word) {
  size_t k = 0;
  for (; word[k]; ++k) {
    if (k >= text.size()) return false;
    char16_t c = text[k];
    if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
    if (c != static_cast<unsigned char>(word[k])) return false;
  }
  return k == text.size();
}

// The directives whose operand is a text between a delimiter of the
// user's choice: 1 for those that read escapes in it, 2 for .include,
// which takes its name as written, 0 for any other word.
int DirectiveText(std::u16string_view line, size_t start, size_t end) {
  // The dot is no part of the word piece, so it is looked for just in front of it; the test for 0
  // guards that look back.
  if (start == 0 || line[start - 1] != '.') return 0;
  std::u16string_view word = line.substr(start, end - start);
  if (EqualsNoCase(word, "ascii") || EqualsNoCase(word, "asciz")) return 1;
  if (EqualsNoCase(word, "include")) return 2;
  return 0;
}

// The end of the text whose delimiter stands at at: past the next equal
// delimiter on the line, or the line's end.
size_t DelimitedEnd(std::u16string_view line, size_t at, char16_t escape) {
  const char16_t d = line[at];
  for (size_t i = at + 1; i < line.size(); ++i) {
    // Together with the loop's own step this passes the escaped character, so an escaped delimiter
    // does not end the text. An escape of 0 turns this off.
    if (escape && line[i] == escape) {
      ++i;
      continue;
    }
    if (line[i] == d) return i + 1;
  }
  return line.size();
}

}  // namespace

size_t SyntaxTokenizer::QuotedEnd(std::u16string_view line, size_t i, char delimiter,
                                  char escape, bool* closed) const {
  while (i < line.size()) {
    char16_t c = line[i];
    if (escape && c == static_cast<unsigned char>(escape)) {
      // This may step past the end when the escape is the last character; the loop then stops and
      // the result is the line's length, not i.
      i += 2;
      continue;
    }
    ++i;
    if (c == static_cast<unsigned char>(delimiter)) {
      *closed = true;
      return i;
    }
  }
  *closed = false;
  return line.size();
}

int SyntaxTokenizer::Tokenize(std::u16string_view line, int state, std::vector<Piece>& out) const {
  size_t i = 0;
  const size_t n = line.size();
  if (state == kLineInComment) {
    size_t end = FindEnd(line, 0, rules_.blockClose);
    if (end == std::u16string_view::npos) {
      Add(out, 0, n, kKindComment);
      return kLineInComment;
    }
    Add(out, 0, end, kKindComment);
    i = end;
  } else if (state == kLineInString) {
    bool closed;
    size_t end = QuotedEnd(line, 0, rules_.stringDelimiter, rules_.stringEscape, &closed);
    Add(out, 0, std::min(end, n), kKindStringCont);
    if (!closed) return kLineInString;
    i = end;
  }
  while (i < n) {
    char16_t c = line[i];
    if (StartsWith(line, i, rules_.lineComment)) {
      Add(out, i, n, kKindComment);
      return kLineNormal;
    }
    if (StartsWith(line, i, rules_.blockOpen)) {
      size_t end = FindEnd(line, i + rules_.blockOpen.size(), rules_.blockClose);
      if (end == std::u16string_view::npos) {
        Add(out, i, n, kKindComment);
        return kLineInComment;
      }
      Add(out, i, end, kKindComment);
      i = end;
      continue;
    }
    // This must come before the general quote cases, which would search for a closing quote and
    // could leave the string state open. In ldd #"AB ;x the constant ends at 8, and the comment at
    // 9 is still seen.
    if (rules_.assemblerQuotes && (c == static_cast<unsigned char>(rules_.stringDelimiter) ||
                                   c == static_cast<unsigned char>(rules_.charDelimiter))) {
      int count = c == static_cast<unsigned char>(rules_.stringDelimiter) ? 2 : 1;
      char16_t escape = static_cast<unsigned char>(
          count == 2 ? rules_.stringEscape : rules_.charEscape);
      size_t end = ConstantEnd(line, i + 1, count, escape);
      Add(out, i, end, kKindString);
      i = end;
      continue;
    }
    if (rules_.stringDelimiter && c == static_cast<unsigned char>(rules_.stringDelimiter)) {
      bool closed;
      size_t end = QuotedEnd(line, i + 1, rules_.stringDelimiter, rules_.stringEscape, &closed);
      Add(out, i, std::min(end, n), kKindString);
      // An unclosed string goes on to the next line whether or not an escape ends this one.
      if (!closed) return kLineInString;
      i = end;
      continue;
    }
    if (rules_.charDelimiter && c == static_cast<unsigned char>(rules_.charDelimiter)) {
      bool closed;
      size_t end = QuotedEnd(line, i + 1, rules_.charDelimiter, rules_.charEscape, &closed);
      end = std::min(end, n);
      Add(out, i, end, kKindString);
      i = end;
      continue;
    }
    bool isOperator = false;
    for (const std::string& op : rules_.operators) {
      if (StartsWith(line, i, op)) {
        Add(out, i, i + op.size(), kKindOperator);
        i += op.size();
        isOperator = true;
        break;
      }
    }
    if (isOperator) continue;
    // A "#" joins the word only directly before a letter: "#define" is one piece of seven
    // characters, while in "#5" the "#" is passed over and "5" is the word.
    if (IsWordChar(c) || (c == '#' && i + 1 < n && IsLetter(line[i + 1]))) {
      size_t end = i + 1;
      while (end < n && IsWordChar(line[end])) ++end;
      Add(out, i, end, kKindWord);
      int text = rules_.assemblerQuotes ? DirectiveText(line, i, end) : 0;
      i = end;
      // The operand is taken whole here, before the main loop can read comment signs in it. In
      // .ascii /a;b/ the string piece starts at 7 with length 5, and the ";" begins no comment.
      if (text) {
        while (i < n && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i < n) {
          char16_t escape = text == 1 ? static_cast<unsigned char>(rules_.stringEscape) : 0;
          size_t textEnd = DelimitedEnd(line, i, escape);
          Add(out, i, textEnd, kKindString);
          i = textEnd;
        }
      }
      continue;
    }
    ++i;
  }
  return kLineNormal;
}

}  // namespace kvo
