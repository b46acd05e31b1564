#pragma once
// Text-to-integer conversion that fails loudly, for numbers typed by the
// user or read from tool output.

#include <stdexcept>
#include <string>

namespace kvo {

// "'<text>' is not a valid integer value".
class ConvertError : public std::runtime_error {
 public:
  explicit ConvertError(const std::string& text);
};

// Leading blanks, an optional sign and decimal digits that fit in 32 bits;
// anything else (also "") throws ConvertError.
int StrToInt(const std::string& text);

}  // namespace kvo
