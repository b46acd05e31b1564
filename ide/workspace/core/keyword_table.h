#pragma once
// The C keywords and preprocessor directives that the editor colours, in
// a small hash table of 31 buckets built once at start-up.

#include <array>
#include <forward_list>
#include <string>
#include <string_view>

namespace kvo {

constexpr int kKeywordCount = 37;
constexpr int kKeywordBuckets = 31;
extern const std::array<const char*, kKeywordCount> CKeywords;

// The sum of the character codes, taken as unsigned bytes, mod 31. For
// every ASCII text this is the classic 16-bit sum; bytes above 127 can
// never push it out of range.
int KeywordHash(std::string_view text);
int KeywordHash(std::u16string_view text);

class KeywordTable {
 public:
  // Puts text at the head of its bucket, so a bucket lists its words in
  // the reverse of the order they were added.
  void AddKeyword(std::string_view text);
  // Case-sensitive; walks one bucket and allocates nothing.
  bool IsKeyword(std::string_view text) const;
  bool IsKeyword(std::u16string_view text) const;
  const std::forward_list<std::string>& Bucket(int n) const { return buckets_[n]; }

 private:
  std::array<std::forward_list<std::string>, kKeywordBuckets> buckets_;
};

// Fills the table with CKeywords in order. Run once, before any editor
// window exists.
void InitKeywordTable(KeywordTable& table);

// The application's table, filled on first use.
const KeywordTable& EditorKeywords();

}  // namespace kvo
