#include "hc11_chip.h"

#include <algorithm>

namespace kvo {

namespace {
constexpr uint8_t kBaud7812 = 0x22;  // prescaler 4, divide by 4: E / 256
constexpr uint8_t kBaud1200 = 0x33;  // prescaler 13, divide by 8: E / 1664
constexpr uint16_t kBootRom = 0xBF40;
}  // namespace

Hc11Chip::Hc11Chip(BoardMemory* external) : external_(external) {}

// What every reset into a special mode does; CONFIG counts from here on.
void Hc11Chip::Reset(uint8_t hprio, uint16_t pc) {
  registers.fill(0);
  registers[kHprio] = hprio;
  sci.Reset();
  eeprom.Reset();
  eepromOn_ = eeprom.config & 0x01;
  cpu.Reset(pc);
  cpu.vectorBase = 0xBF00;
  rom_ = Rom::Off;
}

void Hc11Chip::ResetBootstrap() {
  Reset(kRboot | kSmod | 0x05, 0);
  sci.Write(Hc11Sci::kBaud, kBaud7812, cycle_);
  sci.Write(Hc11Sci::kSccr2, Hc11Sci::kTe | Hc11Sci::kRe, cycle_);
  rom_ = Rom::WaitFirst;
  loaded_ = 0;
}

void Hc11Chip::ResetTest(uint16_t pc) { Reset(kSmod | kMda | 0x05, pc); }

bool Hc11Chip::InBootRom(uint16_t a) const {
  return (registers[kHprio] & kRboot) && a >= kBootRom && a <= 0xBFFF;
}

bool Hc11Chip::External() const {
  return external_ && (registers[kHprio] & kMda);
}

uint8_t Hc11Chip::Read(uint16_t a) {
  if (a >= kRegisters && a < kRegisters + 64) {
    uint16_t reg = a - kRegisters;
    if (reg >= Hc11Sci::kBaud && reg <= Hc11Sci::kScdr) return sci.Read(reg);
    if (reg == kPprog) return eeprom.ReadPprog();
    if (a == Hc11Eeprom::kConfig) return eeprom.ReadCell(a);
    return registers[reg];
  }
  if (a < kRamSize) return ram[a];
  if (eepromOn_ && Hc11Eeprom::InArray(a)) return eeprom.ReadCell(a);
  if (InBootRom(a)) return 0;
  if (External()) return external_->Read(a, cycle_);
  return 0xFF;  // nothing drives the bus
}

void Hc11Chip::Write(uint16_t a, uint8_t v) {
  if (a >= kRegisters && a < kRegisters + 64) {
    uint16_t reg = a - kRegisters;
    if (reg >= Hc11Sci::kBaud && reg <= Hc11Sci::kScdr) {
      sci.Write(reg, v, cycle_);
    } else if (reg == kPprog) {
      eeprom.WritePprog(v, cycle_);
    } else if (a == Hc11Eeprom::kConfig) {
      eeprom.WriteCell(a, v);
    } else if (reg == kHprio) {
      // In the special modes RBOOT and MDA may be changed and SMOD cleared
      // (never set again); in the normal modes only IRV and PSEL.
      uint8_t old = registers[reg];
      registers[reg] = (old & kSmod) ? v : static_cast<uint8_t>((old & 0xE0) | (v & 0x1F));
    } else {
      registers[reg] = v;
    }
    return;
  }
  if (a < kRamSize) {
    ram[a] = v;
    return;
  }
  if (eepromOn_ && Hc11Eeprom::InArray(a)) {
    eeprom.WriteCell(a, v);
    return;
  }
  if (InBootRom(a)) return;
  if (External()) external_->Write(a, v, cycle_);
}

// The bootstrap ROM's loop, run whenever a byte has arrived.
void Hc11Chip::RomStep() {
  if (!(sci.Read(Hc11Sci::kScsr) & Hc11Sci::kRdrf)) return;
  bool framing = sci.Read(Hc11Sci::kScsr) & Hc11Sci::kFe;
  uint8_t byte = sci.Read(Hc11Sci::kScdr);
  if (rom_ == Rom::WaitFirst) {
    if (byte != 0xFF || framing) sci.Write(Hc11Sci::kBaud, kBaud1200, cycle_);
    rom_ = Rom::Load;
    return;
  }
  ram[loaded_++] = byte;
  sci.Write(Hc11Sci::kScdr, byte, cycle_);
  if (loaded_ == kRamSize) {
    rom_ = Rom::Off;
    cpu.Reset(0x0000);
    cpu.r.sp = kRamSize - 1;
  }
}

std::optional<SciFrame> Hc11Chip::RunUntil(int64_t target) {
  while (true) {
    if (!sci.sent.empty()) {
      SciFrame f = sci.sent.front();
      sci.sent.pop_front();
      return f;
    }
    if (cycle_ >= target) return std::nullopt;
    if (rom_ != Rom::Off) {
      // The ROM only waits for bytes: time runs on to the next frame end.
      RomStep();
      if (rom_ != Rom::Off) cycle_ = std::min(target, std::max(cycle_, sci.NextFrameEnd()));
    } else {
      cycle_ += cpu.Step();
    }
    sci.Advance(cycle_);
  }
}

}  // namespace kvo
