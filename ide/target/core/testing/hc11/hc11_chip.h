#pragma once
// A 68HC11 chip in the manner of the MC68HC11A1 with an 8 MHz crystal
// (E = 2 MHz): 256 bytes of RAM at 0x0000, the 64 registers at 0x1000,
// 512 bytes of EEPROM at 0xB600 (while CONFIG's EEON is set), the
// bootstrap ROM at 0xBF40 with the special-mode vectors at 0xBFC0, and
// external memory on the expanded bus while HPRIO's MDA bit is set.
//
// After a reset into special bootstrap mode the bootstrap ROM runs (as
// behaviour, not as code): the SCI at E/256 (7812 baud) waits for the first
// byte; a 0xFF keeps that rate, anything else (a 0xFF sent at 1200 baud
// reads as garbage) switches to E/1664 (1202 baud). Then it loads 256
// bytes into RAM from 0x0000, echoing each, and jumps to 0x0000.

#include <array>
#include <cstdint>
#include <optional>

#include "board_memory.h"
#include "hc11_bus.h"
#include "hc11_cpu.h"
#include "hc11_eeprom.h"
#include "hc11_sci.h"

namespace kvo {

class Hc11Chip : public Hc11Bus {
 public:
  static constexpr int64_t kEClockHz = 2'000'000;
  static constexpr uint16_t kRamSize = 256;
  static constexpr uint16_t kRegisters = 0x1000;
  static constexpr uint16_t kHprio = 0x3C;
  static constexpr uint16_t kPprog = 0x3B;
  enum : uint8_t { kRboot = 0x80, kSmod = 0x40, kMda = 0x20 };

  // external may be null: a board with nothing on the expanded bus.
  explicit Hc11Chip(BoardMemory* external);

  // Special bootstrap mode out of reset: the bootstrap ROM takes over.
  void ResetBootstrap();
  // Special test mode (expanded bus on, vectors at 0xBFC0 from the
  // external memory) with the CPU starting at pc: for running programs.
  void ResetTest(uint16_t pc);

  uint8_t Read(uint16_t address) override;
  void Write(uint16_t address, uint8_t value) override;

  // Runs to cycle, or only until the end of the first frame the SCI sends
  // before then, which is returned and taken from sci.sent.
  std::optional<SciFrame> RunUntil(int64_t cycle);
  int64_t Cycle() const { return cycle_; }
  bool InBootstrapRom() const { return rom_ != Rom::Off; }
  int Loaded() const { return loaded_; }

  Hc11Cpu cpu{*this};
  Hc11Sci sci{kEClockHz};
  Hc11Eeprom eeprom{kEClockHz};
  std::array<uint8_t, kRamSize> ram{};
  std::array<uint8_t, 64> registers{};

 private:
  enum class Rom { Off, WaitFirst, Load };
  void Reset(uint8_t hprio, uint16_t pc);
  bool External() const;
  bool InBootRom(uint16_t address) const;
  void RomStep();

  BoardMemory* external_;
  int64_t cycle_ = 0;
  Rom rom_ = Rom::Off;
  int loaded_ = 0;
  bool eepromOn_ = true;
};

}  // namespace kvo
