/*
 * Answers whether a word is one of the editor's keywords. The hash picks a bucket and IsKeyword
 * compares the words in it; wide text is narrowed first and then takes the same path.
 */
#include "keyword_table.h"

namespace kvo {

// The array size is fixed by kKeywordCount: change both together, as a missing entry would be a
// null pointer that InitKeywordTable passes on.
const std::array<const char*, kKeywordCount> CKeywords = {
    "void",     "int",      "char",    "float",   "double",  "struct",  "union",
    "long",     "short",    "unsigned", "auto",   "extern",  "register", "typedef",
    "static",   "goto",     "return",  "sizeof",  "break",   "continue", "if",
    "else",     "for",      "do",      "while",   "switch",  "case",    "default",
    "#define",  "#include", "#if",     "#pragma", "#else",   "#elif",   "#endif",
    "#ifdef",   "#ifndef"};

namespace {

// Longer than the longest keyword: such a text needs no lookup.
constexpr size_t kLongestKeyword = 8;

}  // namespace

// For "if" the sum is 105 + 102 = 207, and 207 mod 31 gives bucket 21.
int KeywordHash(std::string_view text) {
  unsigned sum = 0;
  for (char c : text) sum += static_cast<unsigned char>(c);
  return static_cast<int>(sum % kKeywordBuckets);
}

int KeywordHash(std::u16string_view text) {
  unsigned sum = 0;
  for (char16_t c : text) sum += c;
  return static_cast<int>(sum % kKeywordBuckets);
}

void KeywordTable::AddKeyword(std::string_view text) {
  buckets_[KeywordHash(text)].emplace_front(text);
}

bool KeywordTable::IsKeyword(std::string_view text) const {
  // A word longer than kLongestKeyword could be added to the table but would never be found, so
  // the limit must grow with the list.
  if (text.empty() || text.size() > kLongestKeyword) return false;
  for (const std::string& k : buckets_[KeywordHash(text)])
    if (k == text) return true;
  return false;
}

bool KeywordTable::IsKeyword(std::u16string_view text) const {
  if (text.empty() || text.size() > kLongestKeyword) return false;
  char narrow[kLongestKeyword];
  for (size_t i = 0; i < text.size(); ++i) {
    // Without this test the cast could turn a foreign letter into an ASCII one: U+0169 would
    // become "i".
    if (text[i] > 127) return false;
    narrow[i] = static_cast<char>(text[i]);
  }
  return IsKeyword(std::string_view(narrow, text.size()));
}

void InitKeywordTable(KeywordTable& table) {
  for (const char* k : CKeywords) table.AddKeyword(k);
}

const KeywordTable& EditorKeywords() {
  static const KeywordTable table = [] {
    KeywordTable t;
    InitKeywordTable(t);
    return t;
  }();
  return table;
}

}  // namespace kvo
