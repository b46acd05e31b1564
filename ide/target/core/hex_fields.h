#pragma once
// Reading the hexadecimal fields of an S-record line.

#include <cstdint>
#include <string_view>

namespace kvo {

// '0'-'9', 'A'-'F', 'a'-'f' give their value; every other character 0.
uint8_t HexDigitValue(char c);

// The byte whose two digits are the characters at pos + 1 and pos + 2,
// counting characters from 1 (so 2 is an S-record's count, 4 and 6 its
// address, 8 + 2k its data byte k). A character past the end of the text
// reads as a non-hex character, i.e. as 0.
uint8_t HexByteAt(std::string_view text, int pos);

// True when both characters at pos + 1 and pos + 2 exist and are hex digits.
bool IsHexByteAt(std::string_view text, int pos);

}  // namespace kvo
