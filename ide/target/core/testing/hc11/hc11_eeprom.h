#pragma once
// The internal EEPROM (512 bytes at 0xB600) and the CONFIG cell, with the
// programming control register PPROG. The rules of the chip:
// - EELAT set: the next write to an EEPROM address latches address and
//   data instead of storing; reading the array then gives no valid data.
// - EPGM cannot be set by the write that sets EELAT; while EPGM is set,
//   only a write that clears it takes effect.
// - The operation happens when EPGM is cleared, and only when it was held
//   for the programming time (10 ms at E = 2 MHz): erase (BYTE, ROW or
//   bulk) sets the bits to 1, programming can only turn 1s into 0s.
// - Writes while EELAT is clear do nothing.

#include <array>
#include <cstdint>

namespace kvo {

class Hc11Eeprom {
 public:
  static constexpr uint16_t kBase = 0xB600;
  static constexpr uint16_t kSize = 512;
  static constexpr uint16_t kConfig = 0x103F;
  enum : uint8_t { kByte = 0x10, kRow = 0x08, kErase = 0x04, kEelat = 0x02, kEpgm = 0x01 };

  explicit Hc11Eeprom(int64_t eClockHz) : programCycles_(eClockHz / 100) { cells.fill(0xFF); }

  static bool InArray(uint16_t a) { return a >= kBase && a < kBase + kSize; }

  // PPROG back to 0 without finishing an operation under way.
  void Reset() {
    pprog_ = 0;
    latched_ = false;
  }
  uint8_t ReadPprog() const { return pprog_; }
  void WritePprog(uint8_t value, int64_t cycle);
  // An array address or CONFIG.
  uint8_t ReadCell(uint16_t address) const;
  void WriteCell(uint16_t address, uint8_t value);

  std::array<uint8_t, kSize> cells;
  uint8_t config = 0x0D;  // NOSEC, NOCOP, EEON; ROM off
  int operations = 0;       // erases and programmings that took effect
  int shortPulses = 0;      // EPGM cleared before the programming time

 private:
  uint8_t& Cell(uint16_t address) { return address == kConfig ? config : cells[address - kBase]; }
  void Operate();

  int64_t programCycles_;
  uint8_t pprog_ = 0;
  bool latched_ = false;
  uint16_t address_ = 0;
  uint8_t data_ = 0;
  int64_t pulseStart_ = 0;
};

}  // namespace kvo
