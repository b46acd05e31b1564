/*
 * Turns a line of tool output into valid UTF-8. Carriage returns go first, then the line is kept
 * if it is already valid; otherwise every byte is read as one Latin-1 character.
 */
#include "tool_text.h"

namespace kvo {

bool IsValidUtf8(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    // Unsigned, so that bytes from 0x80 up do not become negative in the comparisons.
    unsigned char c = s[i];
    int extra;
    unsigned cp;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      extra = 1;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3;
      cp = c & 0x07;
    } else {
      return false;
    }
    // Checked before the following bytes are read: a lone 0xC3 needs index 1 of a string of size 1
    // and is refused.
    if (i + extra >= s.size()) return false;
    for (int k = 1; k <= extra; ++k) {
      unsigned char d = s[i + k];
      if ((d & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (d & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    static const unsigned kMin[] = {0, 0x80, 0x800, 0x10000};
    // For example C0 AF decodes to 0x2F, below the 0x80 that two bytes must reach.
    if (cp < kMin[extra] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return false;
    i += extra + 1;
  }
  return true;
}

std::string DecodeToolLine(std::string_view bytes) {
  std::string line;
  line.reserve(bytes.size());
  for (char c : bytes)
    if (c != '\r') line += c;
  if (IsValidUtf8(line)) return line;
  std::string out;
  // A byte grows to two at most.
  out.reserve(line.size() * 2);
  for (unsigned char c : line) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      // 0xE9 becomes 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

}  // namespace kvo
