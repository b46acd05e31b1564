#pragma once
// The board's external memory on the 68HC11's expanded bus: 32 KiB of RAM
// at 0x0000-0x7FFF and a 32 KiB parallel EEPROM (28C256-like) at
// 0x8000-0xFFFF. The chip's own RAM, registers, EEPROM and bootstrap ROM
// hide the addresses they occupy. An EEPROM write starts an internal write
// cycle of 5 ms; until it ends, reads give the written byte with bit 7
// inverted (data polling) and further writes are lost.

#include <array>
#include <cstdint>

namespace kvo {

class BoardMemory {
 public:
  static constexpr uint16_t kEepromBase = 0x8000;

  explicit BoardMemory(int64_t eClockHz) : writeCycles_(eClockHz / 200) { bytes.fill(0xFF); }

  uint8_t Read(uint16_t address, int64_t cycle);
  void Write(uint16_t address, uint8_t value, int64_t cycle);

  std::array<uint8_t, 65536> bytes;
  int lostWrites = 0;

 private:
  bool Busy(int64_t cycle) const { return cycle < busyUntil_; }

  int64_t writeCycles_;
  int64_t busyUntil_ = 0;
  uint8_t pending_ = 0;
};

}  // namespace kvo
