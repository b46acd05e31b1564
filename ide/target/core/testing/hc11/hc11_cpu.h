#pragma once
// The 68HC11 CPU: registers, the four opcode pages (none, 0x18, 0x1A, 0xCD),
// the condition codes of every instruction and the E-clock cycles each
// takes. No interrupt sources are wired; SWI, WAI, RTI, STOP and the
// illegal-opcode trap behave as on the chip.

#include <cstdint>

#include "hc11_bus.h"

namespace kvo {

struct Hc11Registers {
  uint8_t a = 0, b = 0;
  uint16_t x = 0, y = 0, sp = 0, pc = 0;
  uint8_t ccr = 0xD0;  // S, X and I set out of reset

  uint16_t d() const { return static_cast<uint16_t>(a << 8 | b); }
  void setD(uint16_t v) {
    a = static_cast<uint8_t>(v >> 8);
    b = static_cast<uint8_t>(v);
  }
};

// Condition code bits.
enum : uint8_t {
  kCcS = 0x80, kCcX = 0x40, kCcH = 0x20, kCcI = 0x10,
  kCcN = 0x08, kCcZ = 0x04, kCcV = 0x02, kCcC = 0x01,
};

class Hc11Cpu {
 public:
  explicit Hc11Cpu(Hc11Bus& bus) : bus_(bus) {}

  void Reset(uint16_t pc);
  // One instruction; returns the E cycles it took (a stopped or waiting
  // CPU idles a cycle at a time).
  int Step();

  Hc11Registers r;
  // 0xFF00 in the normal modes, 0xBF00 in the special ones; the vectors
  // are at vectorBase + 0xC0 to + 0xFF.
  uint16_t vectorBase = 0xFF00;
  bool stopped = false;  // STOP with S clear
  bool waiting = false;  // WAI: registers stacked, waiting for an interrupt
  int illegalTraps = 0;

 private:
  uint8_t Fetch8() { return bus_.Read(r.pc++); }
  uint16_t Fetch16();
  uint8_t Read8(uint16_t a) { return bus_.Read(a); }
  uint16_t Read16(uint16_t a);
  void Write8(uint16_t a, uint8_t v) { bus_.Write(a, v); }
  void Write16(uint16_t a, uint16_t v);
  void Push8(uint8_t v) { bus_.Write(r.sp--, v); }
  void Push16(uint16_t v);
  uint8_t Pull8() { return bus_.Read(++r.sp); }
  uint16_t Pull16();
  void StackAll();
  void Vector(uint16_t offset);
  void SetCcrFrom(uint8_t v);
  void Flag(uint8_t bit, bool on) { r.ccr = on ? (r.ccr | bit) : (r.ccr & ~bit); }
  void Nz8(uint8_t v);
  void Nz16(uint16_t v);
  bool Branches(uint8_t op) const;

  uint8_t Add8(uint8_t a, uint8_t b, bool carry);
  uint8_t Sub8(uint8_t a, uint8_t b, bool borrow);
  uint16_t Add16(uint16_t a, uint16_t b);
  uint16_t Sub16(uint16_t a, uint16_t b);
  uint8_t Shift(int kind, uint8_t m);
  uint8_t ReadModifyWrite(int kind, uint8_t m);
  void Daa();
  void Idiv();
  void Fdiv();

  void ExecuteLow(uint8_t op, bool useY, bool xIsY);
  void ExecuteRmw(uint8_t op, bool useY);
  void ExecuteHigh(uint8_t op, int page, bool useY, bool xIsY);
  uint16_t OperandAddress(int mode, bool useY);

  Hc11Bus& bus_;
};

// Whether op is an instruction on the page (0, 0x18, 0x1A or 0xCD).
bool Hc11OpcodeExists(int page, uint8_t op);
// The E cycles of op on the page.
int Hc11Cycles(int page, uint8_t op);
// The bytes of the instruction, prebyte and operands included.
int Hc11InstructionLength(int page, uint8_t op);

}  // namespace kvo
