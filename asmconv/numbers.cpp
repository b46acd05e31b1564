/*
 * Converts between digit text and 16-bit values: scan_digits reads digits behind a prefix its
 * caller has already consumed, and format_number writes a value back with the assembler's prefix.
 */
#include "numbers.h"

namespace yasconv {

namespace {

int digit_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string digits_of(std::uint16_t value, unsigned radix) {
  static const char kDigits[] = "0123456789abcdef";
  std::string reversed;
  // Testing after the first pass gives zero one digit instead of an empty string.
  do {
    reversed += kDigits[value % radix];
    value = static_cast<std::uint16_t>(value / radix);
  } while (value != 0);
  return std::string(reversed.rbegin(), reversed.rend());
}

}  // namespace

ScannedNumber scan_digits(std::string_view text, int radix) {
  ScannedNumber number;
  std::uint32_t value = 0;
  while (number.length < text.size()) {
    int digit = digit_value(text[number.length]);
    if (digit < 0 || digit >= radix) break;
    value = value * static_cast<std::uint32_t>(radix) + static_cast<std::uint32_t>(digit);
    // Masking at each step keeps the next product within 32 bits and the result modulo 65536:
    // decimal 70000 becomes 4464 with truncated set.
    if (value > 0xFFFF) {
      number.truncated = true;
      value &= 0xFFFF;
    }
    ++number.length;
  }
  number.value = static_cast<std::uint16_t>(value);
  return number;
}

std::string format_number(std::uint16_t value, int radix) {
  switch (radix) {
    case 16:
      return value == 0 ? "0" : "0x" + digits_of(value, 16);
    case 8:
      return "0" + digits_of(value, 8);
    default:
      return digits_of(value, 10);
  }
}

}  // namespace yasconv
