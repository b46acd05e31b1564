#pragma once
// Motorola number notations and the notation the assembler reads.
//
// A Motorola number is a radix prefix (% binary, @ octal, $ or 0x hex, none
// for decimal) and digits. Values are 16 bits; the assembler reads
// hexadecimal behind "0x", octal behind a leading zero and plain decimal.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace yasconv {

struct ScannedNumber {
  std::uint16_t value = 0;
  bool truncated = false;   // the digits held more than 16 bits
  std::size_t length = 0;   // digits taken
};

// Takes the digits of the radix (2, 8, 10 or 16) at the start of the text;
// the first character that is no digit of the radix ends the number, and no
// digit at all gives 0.
ScannedNumber scan_digits(std::string_view text, int radix);

// The value in the assembler's notation: hexadecimal "0x..." in lower case
// (a zero as "0"), octal with one leading "0" ("00" for zero), or decimal
// without sign (0 to 65535).
std::string format_number(std::uint16_t value, int radix);

}  // namespace yasconv
