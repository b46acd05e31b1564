/*
 * Decodes two-digit hex fields from a line of text. Characters are fetched through one
 * bounds-checked helper, so a short line reads as blanks instead of running past its end.
 */
#include "hex_fields.h"

namespace kvo {

uint8_t HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return static_cast<uint8_t>(c - '0');
  if (c >= 'A' && c <= 'F') return static_cast<uint8_t>(c - 'A' + 10);
  if (c >= 'a' && c <= 'f') return static_cast<uint8_t>(c - 'a' + 10);
  return 0;
}

namespace {
// Character number n (from 1), or a blank past either end.
char CharAt(std::string_view text, int n) {
  if (n < 1 || static_cast<size_t>(n) > text.size()) return ' ';
  return text[static_cast<size_t>(n) - 1];
}

bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}
}  // namespace

// For "S113" and pos 2 the digits are '1' and '3', giving 16 * 1 + 3 = 19. A bad digit counts as
// 0, so "G0" and "00" look alike here; IsHexByteAt tells them apart.
uint8_t HexByteAt(std::string_view text, int pos) {
  return static_cast<uint8_t>(16 * HexDigitValue(CharAt(text, pos + 1)) +
                              HexDigitValue(CharAt(text, pos + 2)));
}

bool IsHexByteAt(std::string_view text, int pos) {
  return IsHexDigit(CharAt(text, pos + 1)) && IsHexDigit(CharAt(text, pos + 2));
}

}  // namespace kvo
