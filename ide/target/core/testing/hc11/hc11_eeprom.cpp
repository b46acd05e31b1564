/*
 * Models EEPROM programming as a sequence the program must follow: set EELAT, write a cell to
 * latch its address and data, set EPGM, wait, then clear EPGM. WritePprog tracks these steps and
 * calls Operate, which changes the cells, only at the end.
 */
#include "hc11_eeprom.h"

namespace kvo {

void Hc11Eeprom::WritePprog(uint8_t value, int64_t cycle) {
  value &= kByte | kRow | kErase | kEelat | kEpgm | 0xC0;
  if (pprog_ & kEpgm) {
    if (value & kEpgm) return;  // locked while the pulse is on
    // Operate must run before pprog_ takes the new value, since it reads the erase mode from the
    // old one. At 2 MHz the pulse needs 20000 cycles.
    if (cycle - pulseStart_ >= programCycles_) Operate();
    else ++shortPulses;
    latched_ = false;
    pprog_ = value;
    return;
  }
  if ((value & kEpgm) && !(pprog_ & kEelat)) value &= ~kEpgm;
  if ((value & kEpgm) && latched_) pulseStart_ = cycle;
  if ((value & kEpgm) && !latched_) value &= ~kEpgm;  // nothing to program
  if (!(value & kEelat)) latched_ = false;
  pprog_ = value;
}

uint8_t Hc11Eeprom::ReadCell(uint16_t address) const {
  uint8_t v = address == kConfig ? config : cells[address - kBase];
  // With EELAT set the array is cut off from the read path.
  return (pprog_ & kEelat) ? static_cast<uint8_t>(~v) : v;
}

void Hc11Eeprom::WriteCell(uint16_t address, uint8_t value) {
  if (!(pprog_ & kEelat) || (pprog_ & kEpgm)) return;
  latched_ = true;
  address_ = address;
  data_ = value;
}

void Hc11Eeprom::Operate() {
  ++operations;
  if (!(pprog_ & kErase)) {
    Cell(address_) &= data_;
  } else if (pprog_ & kByte) {
    Cell(address_) = 0xFF;
  } else if (pprog_ & kRow) {
    if (address_ == kConfig) return;
    uint16_t row = (address_ - kBase) & ~15;
    for (int i = 0; i < 16; ++i) cells[row + i] = 0xFF;
  } else {
    cells.fill(0xFF);
    if (address_ == kConfig) config = 0xFF;
  }
}

}  // namespace kvo
