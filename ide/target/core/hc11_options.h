#pragma once
// The HC11 Options settings the bootstrap download reads, as values.

#include <cstdint>
#include <string>

namespace kvo {

enum class BootloadMode { InternalEeprom = 0, ExternalEeprom = 1, ExternalRam = 2 };

struct Hc11Options {
  BootloadMode mode = BootloadMode::ExternalEeprom;
  bool miniboardEcho = true;  // "HW Echo Mode": miniboard (0) or normal (1)
  bool bulkErase = false;
  bool customBaud = false;    // "Bootload Baud Rate": default (0) or custom (1)
  std::string customBaudText = "7200";
  std::string programDirectory;  // ends in "/"

  bool HardwareEcho() const;
  bool ProgramsEeprom() const;
  bool BulkEraseWanted() const;
  std::string BootloaderFile() const;
  // 1200, or the custom text's value; throws ConvertError.
  int32_t BootloadBaudRate() const;
};

}  // namespace kvo
