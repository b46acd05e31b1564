#pragma once
// The word rules that turn an option field into flags: every word gets a
// prefix, and the blanks between words stay exactly as typed.

#include <string>

namespace kvo {

// A space or a TAB; no other character.
bool IsBlankChar(char c);

// One blank, then words with prefix in front of each word; "" stays "".
std::string PrefixEachWord(const std::string& prefix, const std::string& words);

// text with prefix blanked out wherever it starts a word, again and again
// ("liblibc" loses both); ASCII letters match in either case.
std::string BlankWordPrefix(const std::string& prefix, const std::string& text);

}  // namespace kvo
