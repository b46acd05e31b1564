#include "board_memory.h"

namespace kvo {

uint8_t BoardMemory::Read(uint16_t address, int64_t cycle) {
  if (address >= kEepromBase && Busy(cycle)) return static_cast<uint8_t>(pending_ ^ 0x80);
  return bytes[address];
}

void BoardMemory::Write(uint16_t address, uint8_t value, int64_t cycle) {
  if (address < kEepromBase) {
    bytes[address] = value;
    return;
  }
  if (Busy(cycle)) {
    ++lostWrites;
    return;
  }
  // The array takes the byte now; the read path shows it once the write
  // cycle is over.
  bytes[address] = value;
  pending_ = value;
  busyUntil_ = cycle + writeCycles_;
}

}  // namespace kvo
