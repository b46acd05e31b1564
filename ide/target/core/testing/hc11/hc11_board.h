#pragma once
// The simulated 68HC11 board on the fake serial line: the chip with its
// external memory, its E cycles mapped to the line's microseconds.

#include "board_memory.h"
#include "hc11_chip.h"
#include "timed_board.h"

namespace kvo {

class Hc11Board : public TimedBoard {
 public:
  Hc11Board() = default;

  void ResetToBootstrap() override { chip.ResetBootstrap(); }
  void Receive(uint8_t byte, int32_t rate) override;
  std::optional<TimedByte> RunUntil(int64_t us) override;

  // The byte at address as the download's read-back would see it: the
  // chip's EEPROM or RAM where they are, else the external memory.
  uint8_t MemoryAt(uint16_t address) const;

  BoardMemory external{Hc11Chip::kEClockHz};
  Hc11Chip chip{&external};

 private:
  int64_t CyclesAt(int64_t us) const;
  int64_t UsAt(int64_t cycle) const;

  bool started_ = false;
  int64_t originUs_ = 0;
};

}  // namespace kvo
