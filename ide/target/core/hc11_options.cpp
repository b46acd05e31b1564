#include "hc11_options.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>

namespace kvo {

bool Hc11Options::HardwareEcho() const {
  return mode == BootloadMode::InternalEeprom && miniboardEcho;
}

bool Hc11Options::ProgramsEeprom() const { return mode != BootloadMode::ExternalRam; }

bool Hc11Options::BulkEraseWanted() const {
  return mode == BootloadMode::InternalEeprom && bulkErase;
}

std::string Hc11Options::BootloaderFile() const {
  return programDirectory +
         (mode == BootloadMode::InternalEeprom ? "bootint.s19" : "bootext.s19");
}

int32_t Hc11Options::BootloadBaudRate() const {
  return customBaud ? IntegerValueOf(customBaudText) : 1200;
}

int32_t IntegerValueOf(const std::string& text) {
  const char* begin = text.c_str();
  char* end = nullptr;
  errno = 0;
  long long v = std::strtoll(begin, &end, 10);
  bool digits = end != begin && (begin[0] == '-' || begin[0] == '+' ||
                                 (begin[0] >= '0' && begin[0] <= '9'));
  if (!digits || *end != '\0' || errno == ERANGE || v < INT32_MIN || v > INT32_MAX)
    throw ConversionError("'" + text + "' is not a valid integer value");
  return static_cast<int32_t>(v);
}

}  // namespace kvo
