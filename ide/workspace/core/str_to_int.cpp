/*
 * Reads a 32-bit integer strictly: blanks and one plus sign are stepped over by hand, from_chars
 * takes the rest, and whatever it leaves unread is an error.
 */
#include "str_to_int.h"

#include <charconv>
#include <cstdint>

namespace kvo {

ConvertError::ConvertError(const std::string& text)
    : std::runtime_error("'" + text + "' is not a valid integer value") {}

int StrToInt(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool plus = i < text.size() && text[i] == '+';
  if (plus) ++i;
  const char* first = text.data() + i;
  const char* last = text.data() + text.size();
  // from_chars takes a "-" but no "+"; only one sign is allowed.
  if (first == last || *first == '+' || (plus && *first == '-')) throw ConvertError(text);
  int32_t value = 0;
  auto [end, ec] = std::from_chars(first, last, value);
  // "12 " and "0x10" stop before last, and 2147483648 sets ec.
  if (ec != std::errc() || end != last) throw ConvertError(text);
  return value;
}

}  // namespace kvo
