/*
 * Turns the stored option values into the answers a download asks for. Each one is worked out
 * afresh from the fields, so a changed option counts at the next call.
 */
#include "hc11_options.h"

#include "str_to_int.h"

namespace kvo {

// The echo setting counts only for internal EEPROM; the other modes ignore it.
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
  return customBaud ? StrToInt(customBaudText) : 1200;
}

}  // namespace kvo
