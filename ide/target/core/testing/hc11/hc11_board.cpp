/*
 * Translates between line microseconds and chip cycles, with cycle 0 placed at the time of the
 * first RunUntil call, and passes bytes to and from the chip's SCI.
 */
#include "hc11_board.h"

#include <cmath>

namespace kvo {

int64_t Hc11Board::CyclesAt(int64_t us) const {
  return (us - originUs_) * Hc11Chip::kEClockHz / 1'000'000;
}

// Rounds up where CyclesAt rounds down, so converting a frame's cycle to time and back never gives
// an earlier cycle.
int64_t Hc11Board::UsAt(int64_t cycle) const {
  return originUs_ + (cycle * 1'000'000 + Hc11Chip::kEClockHz - 1) / Hc11Chip::kEClockHz;
}

void Hc11Board::Receive(uint8_t byte, int32_t rate) {
  chip.sci.Receive(byte, rate, chip.Cycle());
}

std::optional<TimedByte> Hc11Board::RunUntil(int64_t us) {
  if (!started_) {
    started_ = true;
    originUs_ = us;
  }
  std::optional<SciFrame> f = chip.RunUntil(CyclesAt(us));
  if (!f) return std::nullopt;
  return TimedByte{UsAt(f->cycle), f->byte, static_cast<int32_t>(std::lround(f->baud))};
}

uint8_t Hc11Board::MemoryAt(uint16_t address) const {
  if (address < Hc11Chip::kRamSize) return chip.ram[address];
  if (Hc11Eeprom::InArray(address)) return chip.eeprom.cells[address - Hc11Eeprom::kBase];
  return external.bytes[address];
}

}  // namespace kvo
