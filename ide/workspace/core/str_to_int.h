#pragma once
// Text to integer for values the user types, with the error message the
// user sees when the text is no number.

#include <stdexcept>
#include <string>

namespace kvo {

// "'%s' is not a valid integer value".
class ConvertError : public std::runtime_error {
 public:
  explicit ConvertError(const std::string& text);
};

// Optional leading blanks, an optional sign, then decimal digits, or "$"
// or "0x" and hexadecimal digits. Anything else, or a value outside the
// 32-bit range, throws ConvertError.
int StrToInt(const std::string& text);

}  // namespace kvo
