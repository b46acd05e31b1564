/*
 * Executes 68HC11 instructions one at a time against the bus. Step fetches an opcode and its
 * prebyte, if it has one, looks up the cycles, and either takes the illegal-opcode trap or hands
 * the opcode to ExecuteLow, ExecuteRmw or ExecuteHigh by its range. These fetch their operands as
 * they go, so the program counter must stand just past the opcode when they start. They share the
 * register set r, and the arithmetic helpers set the condition codes as a side effect. A cycle
 * count of 0 is what marks an opcode as illegal.
 */
#include "hc11_cpu.h"

#include <array>

namespace kvo {

namespace {

// E cycles of the page-0 opcodes; an opcode behind a prebyte takes one more
// (the prebyte's fetch). Illegal opcodes are 0 here.
constexpr std::array<uint8_t, 256> kCycles = {
    // 0x00
    0, 2, 41, 41, 3, 3, 2, 2, 3, 3, 2, 2, 2, 2, 2, 2,
    // 0x10
    2, 2, 6, 6, 6, 6, 2, 2, 0, 2, 0, 2, 7, 7, 7, 7,
    // 0x20
    3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3,
    // 0x30
    3, 3, 4, 4, 3, 3, 3, 3, 5, 5, 3, 12, 4, 10, 14, 14,
    // 0x40
    2, 0, 0, 2, 2, 0, 2, 2, 2, 2, 2, 0, 2, 2, 0, 2,
    // 0x50
    2, 0, 0, 2, 2, 0, 2, 2, 2, 2, 2, 0, 2, 2, 0, 2,
    // 0x60
    6, 0, 0, 6, 6, 0, 6, 6, 6, 6, 6, 0, 6, 6, 3, 6,
    // 0x70
    6, 0, 0, 6, 6, 0, 6, 6, 6, 6, 6, 0, 6, 6, 3, 6,
    // 0x80
    2, 2, 2, 4, 2, 2, 2, 0, 2, 2, 2, 2, 4, 6, 3, 3,
    // 0x90
    3, 3, 3, 5, 3, 3, 3, 3, 3, 3, 3, 3, 5, 5, 4, 4,
    // 0xA0
    4, 4, 4, 6, 4, 4, 4, 4, 4, 4, 4, 4, 6, 6, 5, 5,
    // 0xB0
    4, 4, 4, 6, 4, 4, 4, 4, 4, 4, 4, 4, 6, 6, 5, 5,
    // 0xC0
    2, 2, 2, 4, 2, 2, 2, 0, 2, 2, 2, 2, 3, 0, 3, 2,
    // 0xD0
    3, 3, 3, 5, 3, 3, 3, 3, 3, 3, 3, 3, 4, 4, 4, 4,
    // 0xE0
    4, 4, 4, 6, 4, 4, 4, 4, 4, 4, 4, 4, 5, 5, 5, 5,
    // 0xF0
    4, 4, 4, 6, 4, 4, 4, 4, 4, 4, 4, 4, 5, 5, 5, 5,
};

// Behind 0x18 exist the instructions that name X, which then work on Y, and the indexed ones. The
// listed cases cover the first group; the default finds the second by its bit pattern and uses
// kCycles to leave out the holes, so 0x60 passes and 0x61 does not.
bool OnPage18(uint8_t op) {
  switch (op) {
    case 0x08: case 0x09: case 0x1C: case 0x1D: case 0x1E: case 0x1F:
    case 0x30: case 0x35: case 0x38: case 0x3A: case 0x3C:
    case 0x8C: case 0x8F: case 0x9C: case 0xBC:
    case 0xCE: case 0xDE: case 0xDF: case 0xFE: case 0xFF:
      return true;
    default:
      // Every indexed instruction: 0x60-0x6F, 0xA0-0xAF, 0xE0-0xEF.
      return (op & 0x30) == 0x20 && (op & 0xC0) != 0 && kCycles[op] != 0 && op >= 0x60;
  }
}

}  // namespace

bool Hc11OpcodeExists(int page, uint8_t op) {
  switch (page) {
    case 0: return kCycles[op] != 0;
    case 0x18: return OnPage18(op);
    case 0x1A: return op == 0x83 || op == 0x93 || op == 0xA3 || op == 0xB3 || op == 0xAC ||
                      op == 0xEE || op == 0xEF;
    case 0xCD: return op == 0xA3 || op == 0xAC || op == 0xEE || op == 0xEF;
    default: return false;
  }
}

// Step relies on the 0 for a missing opcode to decide on the trap, so a real instruction must not
// have a zero entry in kCycles.
int Hc11Cycles(int page, uint8_t op) {
  if (!Hc11OpcodeExists(page, op)) return 0;
  // CPD is SUBD's slot behind a prebyte and takes one cycle more than SUBD.
  return kCycles[op] + (page != 0 ? 1 : 0);
}

// Works from the opcode's bit pattern alone and does not check that the opcode exists. BRSET with
// Y indexing, 0x18 0x1E, gives 1 + 4 = 5 bytes: prebyte, opcode, offset, mask and branch distance.
int Hc11InstructionLength(int page, uint8_t op) {
  const int pre = page != 0 ? 1 : 0;
  if (op < 0x40) {
    if (op == 0x12 || op == 0x13 || op == 0x1E || op == 0x1F) return pre + 4;  // BRSET, BRCLR
    if (op == 0x14 || op == 0x15 || op == 0x1C || op == 0x1D) return pre + 3;  // BSET, BCLR
    return pre + ((op & 0xF0) == 0x20 ? 2 : 1);
  }
  if (op < 0x60) return pre + 1;
  if (op < 0x70) return pre + 2;
  if (op < 0x80) return pre + 3;
  if (op == 0x8F || op == 0xCF) return pre + 1;  // XGDX, STOP
  switch ((op >> 4) & 3) {
    case 0: {
      int kind = op & 0x0F;
      // Immediate operands are two bytes for the 16-bit operations and one for the rest: 0x8C
      // (CPX) is 3 bytes long, 0x86 (LDAA) is 2. BSR sits among the wide kinds but has a one-byte
      // distance.
      return pre + (op != 0x8D && (kind == 0x3 || kind >= 0xC) ? 3 : 2);
    }
    case 3: return pre + 3;
    default: return pre + 2;
  }
}

// The stack pointer becomes 0, so a program has to load it before it uses the stack. vectorBase
// and illegalTraps keep their values.
void Hc11Cpu::Reset(uint16_t pc) {
  r = Hc11Registers{};
  r.pc = pc;
  stopped = waiting = false;
}

// The high byte is read in a statement of its own because C++ does not fix the order of two calls
// within one expression, and each fetch moves the program counter.
uint16_t Hc11Cpu::Fetch16() {
  uint16_t hi = Fetch8();
  return static_cast<uint16_t>(hi << 8 | Fetch8());
}

uint16_t Hc11Cpu::Read16(uint16_t a) {
  uint16_t hi = Read8(a);
  return static_cast<uint16_t>(hi << 8 | Read8(static_cast<uint16_t>(a + 1)));
}

void Hc11Cpu::Write16(uint16_t a, uint16_t v) {
  Write8(a, static_cast<uint8_t>(v >> 8));
  Write8(static_cast<uint16_t>(a + 1), static_cast<uint8_t>(v));
}

// The low byte goes first because the stack grows downwards, which leaves the value high byte
// first in memory. Pushing 0x1234 with SP at 0x00FF puts 0x34 at 0x00FF and 0x12 at 0x00FE, and SP
// ends at 0x00FD, the next free byte.
void Hc11Cpu::Push16(uint16_t v) {
  Push8(static_cast<uint8_t>(v));
  Push8(static_cast<uint8_t>(v >> 8));
}

uint16_t Hc11Cpu::Pull16() {
  uint16_t hi = Pull8();
  return static_cast<uint16_t>(hi << 8 | Pull8());
}

// The interrupt stacking order: PC, Y, X (low bytes first, at the higher
// addresses), A, B, then CCR at the lowest address.
void Hc11Cpu::StackAll() {
  Push16(r.pc);
  Push16(r.y);
  Push16(r.x);
  Push8(r.a);
  Push8(r.b);
  Push8(r.ccr);
}

void Hc11Cpu::Vector(uint16_t offset) {
  Flag(kCcI, true);
  r.pc = Read16(static_cast<uint16_t>(vectorBase + offset));
}

// TAP and RTI may clear X but never set it.
void Hc11Cpu::SetCcrFrom(uint8_t v) {
  if (!(r.ccr & kCcX)) v &= ~kCcX;
  r.ccr = v;
}

void Hc11Cpu::Nz8(uint8_t v) {
  Flag(kCcN, v & 0x80);
  Flag(kCcZ, v == 0);
}

void Hc11Cpu::Nz16(uint16_t v) {
  Flag(kCcN, v & 0x8000);
  Flag(kCcZ, v == 0);
}

uint8_t Hc11Cpu::Add8(uint8_t a, uint8_t b, bool carry) {
  unsigned sum = unsigned{a} + b + (carry ? 1 : 0);
  uint8_t res = static_cast<uint8_t>(sum);
  Flag(kCcH, ((a & 0x0F) + (b & 0x0F) + (carry ? 1 : 0)) > 0x0F);
  Nz8(res);
  // Overflow means that both operands have the same sign and the result has the other: 0x7F + 0x01
  // = 0x80 sets V but not C.
  Flag(kCcV, (~(a ^ b) & (a ^ res)) & 0x80);
  Flag(kCcC, sum > 0xFF);
  return res;
}

// Leaves H alone, unlike Add8. The difference is formed as an int so that a borrow shows as a
// negative number, even for 0x00 - 0xFF - 1 = -256, whose low byte is 0.
uint8_t Hc11Cpu::Sub8(uint8_t a, uint8_t b, bool borrow) {
  int diff = int{a} - b - (borrow ? 1 : 0);
  uint8_t res = static_cast<uint8_t>(diff);
  Nz8(res);
  Flag(kCcV, ((a ^ b) & (a ^ res)) & 0x80);
  Flag(kCcC, diff < 0);
  return res;
}

uint16_t Hc11Cpu::Add16(uint16_t a, uint16_t b) {
  unsigned sum = unsigned{a} + b;
  uint16_t res = static_cast<uint16_t>(sum);
  Nz16(res);
  Flag(kCcV, (~(a ^ b) & (a ^ res)) & 0x8000);
  Flag(kCcC, sum > 0xFFFF);
  return res;
}

uint16_t Hc11Cpu::Sub16(uint16_t a, uint16_t b) {
  uint16_t res = static_cast<uint16_t>(a - b);
  Nz16(res);
  Flag(kCcV, ((a ^ b) & (a ^ res)) & 0x8000);
  Flag(kCcC, b > a);
  return res;
}

// Shifts and rotates by the low nibble of their opcode: 4 LSR, 6 ROR,
// 7 ASR, 8 ASL, 9 ROL. V is N xor C afterwards.
uint8_t Hc11Cpu::Shift(int kind, uint8_t m) {
  bool c = r.ccr & kCcC;
  uint8_t res = 0;
  bool out = false;
  switch (kind) {
    case 0x4: out = m & 1; res = m >> 1; break;
    case 0x6: out = m & 1; res = static_cast<uint8_t>(m >> 1 | (c ? 0x80 : 0)); break;
    case 0x7: out = m & 1; res = static_cast<uint8_t>(m >> 1 | (m & 0x80)); break;
    case 0x8: out = m & 0x80; res = static_cast<uint8_t>(m << 1); break;
    case 0x9: out = m & 0x80; res = static_cast<uint8_t>(m << 1 | (c ? 1 : 0)); break;
  }
  Nz8(res);
  Flag(kCcC, out);
  // Reads N back from the CCR, so it must come after Nz8. ASL of 0x40 gives 0x80 with N = 1 and C
  // = 0, hence V = 1.
  Flag(kCcV, ((r.ccr & kCcN) != 0) != out);
  return res;
}

// The one-operand operations of 0x40-0x7F by their low nibble.
uint8_t Hc11Cpu::ReadModifyWrite(int kind, uint8_t m) {
  uint8_t res = m;
  switch (kind) {
    case 0x0:  // NEG
      res = static_cast<uint8_t>(0 - m);
      Nz8(res);
      Flag(kCcV, res == 0x80);
      Flag(kCcC, res != 0);
      break;
    case 0x3:  // COM
      res = static_cast<uint8_t>(~m);
      Nz8(res);
      Flag(kCcV, false);
      Flag(kCcC, true);
      break;
    case 0x4: case 0x6: case 0x7: case 0x8: case 0x9:
      res = Shift(kind, m);
      break;
    case 0xA:  // DEC
      res = static_cast<uint8_t>(m - 1);
      Nz8(res);
      Flag(kCcV, m == 0x80);
      break;
    case 0xC:  // INC
      res = static_cast<uint8_t>(m + 1);
      Nz8(res);
      Flag(kCcV, m == 0x7F);
      break;
    case 0xD:  // TST
      Nz8(m);
      Flag(kCcV, false);
      Flag(kCcC, false);
      break;
    case 0xF:  // CLR
      res = 0;
      r.ccr = static_cast<uint8_t>((r.ccr & ~(kCcN | kCcV | kCcC)) | kCcZ);
      break;
  }
  return res;
}

// Corrects A after a BCD addition, using the H and C that addition left. 0x19 + 0x28 = 0x41 with H
// set becomes 0x47; 0x99 + 0x01 = 0x9A gets 0x66 added and becomes 0x00 with C set. A carry that
// was already set stays set.
void Hc11Cpu::Daa() {
  uint8_t a = r.a, lo = a & 0x0F, hi = a >> 4;
  uint8_t fix = 0;
  bool carry = r.ccr & kCcC;
  if ((r.ccr & kCcH) || lo > 9) fix |= 0x06;
  if (carry || hi > 9 || (hi > 8 && lo > 9)) {
    fix |= 0x60;
    carry = true;
  }
  r.a = static_cast<uint8_t>(a + fix);
  Nz8(r.a);
  Flag(kCcC, carry);
}

void Hc11Cpu::Idiv() {
  uint16_t n = r.d(), d = r.x;
  Flag(kCcV, false);
  Flag(kCcC, d == 0);
  if (d == 0) {
    r.x = 0xFFFF;  // the remainder in D is left as it was
  } else {
    r.x = static_cast<uint16_t>(n / d);
    r.setD(static_cast<uint16_t>(n % d));
  }
  Flag(kCcZ, r.x == 0);
}

// Divides D by X as a fraction, D x 65536 / X. Requiring D < X keeps the quotient within 16 bits:
// 1 / 2 gives 0x8000 with remainder 0. Otherwise V is set, X becomes 0xFFFF and D is kept; a zero
// divisor takes this path too and also sets C.
void Hc11Cpu::Fdiv() {
  uint16_t n = r.d(), d = r.x;
  Flag(kCcC, d == 0);
  Flag(kCcV, d <= n);
  if (d <= n) {
    r.x = 0xFFFF;
  } else {
    uint32_t num = uint32_t{n} << 16;
    r.x = static_cast<uint16_t>(num / d);
    r.setD(static_cast<uint16_t>(num % d));
  }
  Flag(kCcZ, r.x == 0);
}

bool Hc11Cpu::Branches(uint8_t op) const {
  bool c = r.ccr & kCcC, z = r.ccr & kCcZ, n = r.ccr & kCcN, v = r.ccr & kCcV;
  bool taken = false;
  switch (op & 0x0E) {
    case 0x0: taken = true; break;           // BRA / BRN
    case 0x2: taken = !(c || z); break;      // BHI / BLS
    case 0x4: taken = !c; break;             // BCC / BCS
    case 0x6: taken = !z; break;             // BNE / BEQ
    case 0x8: taken = !v; break;             // BVC / BVS
    case 0xA: taken = !n; break;             // BPL / BMI
    case 0xC: taken = n == v; break;         // BGE / BLT
    case 0xE: taken = !(z || (n != v)); break;  // BGT / BLE
  }
  // Opcodes come in pairs, the odd one being the opposite of the even one. 0x27 (BEQ) evaluates
  // the BNE condition, !z, and inverts it.
  return (op & 1) ? !taken : taken;
}

int Hc11Cpu::Step() {
  if (stopped || waiting) return 1;
  uint8_t op = Fetch8();
  int page = 0;
  if (op == 0x18 || op == 0x1A || op == 0xCD) {
    page = op;
    op = Fetch8();
  }
  int cycles = Hc11Cycles(page, op);
  if (cycles == 0) {
    // The trap stacks the address of the illegal opcode's first byte.
    r.pc = static_cast<uint16_t>(r.pc - (page ? 2 : 1));
    // The PC must be wound back before this, since StackAll saves it as it stands. A handler that
    // returns with RTI without changing the stacked PC runs into the same opcode again.
    StackAll();
    Vector(0xF8);
    ++illegalTraps;
    return 14;
  }
  // Behind 0x18 and 0xCD, indexed addressing uses Y; behind 0x18 and 0x1A,
  // the X-register instructions (LDX, CPX, INX ...) work on Y.
  bool useY = page == 0x18 || page == 0xCD;
  // The two flags are independent: 0x1A 0xEE loads Y from an address indexed by X, 0xCD 0xEE loads
  // X from one indexed by Y, and 0x18 0xEE uses Y for both.
  bool xIsY = page == 0x18 || page == 0x1A;
  if (op < 0x40) {
    ExecuteLow(op, useY, xIsY);
  } else if (op < 0x80) {
    ExecuteRmw(op, useY);
  } else {
    ExecuteHigh(op, page, useY, xIsY);
  }
  return cycles;
}

void Hc11Cpu::ExecuteLow(uint8_t op, bool useY, bool xIsY) {
  // A reference, so the cases below change the real register whichever one the prebyte selects.
  uint16_t& ix = xIsY ? r.y : r.x;
  switch (op) {
    case 0x01: break;  // NOP
    case 0x02: Idiv(); break;
    case 0x03: Fdiv(); break;
    case 0x04: {  // LSRD
      uint16_t d = r.d();
      bool out = d & 1;
      d >>= 1;
      r.setD(d);
      Nz16(d);
      Flag(kCcC, out);
      Flag(kCcV, out);  // N is 0, so N xor C is C
      break;
    }
    case 0x05: {  // ASLD
      uint16_t d = r.d();
      bool out = d & 0x8000;
      d = static_cast<uint16_t>(d << 1);
      r.setD(d);
      Nz16(d);
      Flag(kCcC, out);
      Flag(kCcV, ((d & 0x8000) != 0) != out);
      break;
    }
    case 0x06: SetCcrFrom(r.a); break;  // TAP
    case 0x07: r.a = r.ccr; break;      // TPA
    case 0x08: ++ix; Flag(kCcZ, ix == 0); break;  // INX / INY
    case 0x09: --ix; Flag(kCcZ, ix == 0); break;  // DEX / DEY
    case 0x0A: Flag(kCcV, false); break;
    case 0x0B: Flag(kCcV, true); break;
    case 0x0C: Flag(kCcC, false); break;
    case 0x0D: Flag(kCcC, true); break;
    case 0x0E: Flag(kCcI, false); break;
    case 0x0F: Flag(kCcI, true); break;
    case 0x10: r.a = Sub8(r.a, r.b, false); break;  // SBA
    case 0x11: Sub8(r.a, r.b, false); break;        // CBA
    case 0x12: case 0x13: case 0x1E: case 0x1F: {  // BRSET / BRCLR
      uint16_t addr = op < 0x1E ? Fetch8() : static_cast<uint16_t>((useY ? r.y : r.x) + Fetch8());
      uint8_t mask = Fetch8();
      int8_t rel = static_cast<int8_t>(Fetch8());
      uint8_t m = Read8(addr);
      bool set = (op & 1) == 0;
      // BRSET wants all the mask bits set, BRCLR all of them clear. With m = 0x81 and mask 0x80
      // only BRSET branches; with mask 0 both do. The distance counts from the next instruction,
      // as all operands have been fetched by now.
      bool taken = set ? (~m & mask) == 0 : (m & mask) == 0;
      if (taken) r.pc = static_cast<uint16_t>(r.pc + rel);
      break;
    }
    case 0x14: case 0x15: case 0x1C: case 0x1D: {  // BSET / BCLR
      uint16_t addr = op < 0x1C ? Fetch8() : static_cast<uint16_t>((useY ? r.y : r.x) + Fetch8());
      uint8_t mask = Fetch8();
      uint8_t m = Read8(addr);
      m = (op & 1) ? static_cast<uint8_t>(m & ~mask) : static_cast<uint8_t>(m | mask);
      Write8(addr, m);
      Nz8(m);
      Flag(kCcV, false);
      break;
    }
    case 0x16: r.b = r.a; Nz8(r.b); Flag(kCcV, false); break;  // TAB
    case 0x17: r.a = r.b; Nz8(r.a); Flag(kCcV, false); break;  // TBA
    case 0x19: Daa(); break;
    case 0x1B: r.a = Add8(r.a, r.b, false); break;  // ABA
    // SP points at the next free byte, so the index register gets SP + 1, the address of the last
    // byte pushed. TXS subtracts the 1 again.
    case 0x30: ix = static_cast<uint16_t>(r.sp + 1); break;  // TSX / TSY
    case 0x31: ++r.sp; break;
    case 0x32: r.a = Pull8(); break;
    case 0x33: r.b = Pull8(); break;
    case 0x34: --r.sp; break;
    case 0x35: r.sp = static_cast<uint16_t>(ix - 1); break;  // TXS / TYS
    case 0x36: Push8(r.a); break;
    case 0x37: Push8(r.b); break;
    case 0x38: ix = Pull16(); break;
    case 0x39: r.pc = Pull16(); break;  // RTS
    case 0x3A: ix = static_cast<uint16_t>(ix + r.b); break;  // ABX / ABY
    case 0x3B: {  // RTI
      // Pulls in exactly the reverse order of StackAll; the two must be changed together.
      SetCcrFrom(Pull8());
      r.b = Pull8();
      r.a = Pull8();
      r.x = Pull16();
      r.y = Pull16();
      r.pc = Pull16();
      break;
    }
    case 0x3C: Push16(ix); break;
    case 0x3D: {  // MUL: C is bit 7 of B, for rounding the high byte
      r.setD(static_cast<uint16_t>(r.a * r.b));
      Flag(kCcC, r.b & 0x80);
      break;
    }
    // From here on Step only idles until waiting is cleared, which Reset does.
    case 0x3E: StackAll(); waiting = true; break;  // WAI
    case 0x3F: StackAll(); Vector(0xF6); break;    // SWI
    default:
      if ((op & 0xF0) == 0x20) {
        int8_t rel = static_cast<int8_t>(Fetch8());
        if (Branches(op)) r.pc = static_cast<uint16_t>(r.pc + rel);
      }
      break;
  }
}

void Hc11Cpu::ExecuteRmw(uint8_t op, bool useY) {
  int kind = op & 0x0F;
  if (op < 0x60) {
    uint8_t& acc = op < 0x50 ? r.a : r.b;
    acc = ReadModifyWrite(kind, acc);
    return;
  }
  uint16_t addr = op < 0x70 ? static_cast<uint16_t>((useY ? r.y : r.x) + Fetch8()) : Fetch16();
  // JMP leaves before the read below, because a read on the bus can have side effects, as
  // Hc11Sci::Read shows for its status flags.
  if (kind == 0xE) {  // JMP
    r.pc = addr;
    return;
  }
  uint8_t m = kind == 0xF ? 0 : Read8(addr);
  uint8_t res = ReadModifyWrite(kind, m);
  // TST only sets flags and must not write the operand back.
  if (kind != 0xD) Write8(addr, res);
}

uint16_t Hc11Cpu::OperandAddress(int mode, bool useY) {
  switch (mode) {
    case 1: return Fetch8();
    case 2: return static_cast<uint16_t>((useY ? r.y : r.x) + Fetch8());
    default: return Fetch16();
  }
}

void Hc11Cpu::ExecuteHigh(uint8_t op, int page, bool useY, bool xIsY) {
  // The opcode splits into fields: 0xE6 has mode 2, the B side and kind 6, which is LDAB indexed.
  const int mode = (op >> 4) & 3;  // 0 immediate, 1 direct, 2 indexed, 3 extended
  const bool sideB = op & 0x40;
  const int kind = op & 0x0F;
  uint8_t& acc = sideB ? r.b : r.a;
  uint16_t& ix = xIsY ? r.y : r.x;

  // Operations without a memory operand read first.
  if (op == 0x8F) {  // XGDX / XGDY
    uint16_t d = r.d();
    r.setD(ix);
    ix = d;
    return;
  }
  if (op == 0xCF) {  // STOP: a no-op while S is set
    if (!(r.ccr & kCcS)) stopped = true;
    return;
  }
  if (op == 0x8D) {  // BSR
    // The distance is fetched before the push, so the stacked return address is that of the next
    // instruction.
    int8_t rel = static_cast<int8_t>(Fetch8());
    Push16(r.pc);
    r.pc = static_cast<uint16_t>(r.pc + rel);
    return;
  }

  // Sixteen-bit operands: SUBD/ADDD/CPD, CPX, LDD, LDS, LDX and the stores.
  const bool wide = kind == 0x3 || kind >= 0xC;
  uint16_t addr = 0;
  if (mode == 0) {
    // An immediate operand is treated as memory at the PC, so the code below reads it like any
    // other operand. The PC then skips two bytes for a wide operand, one otherwise.
    addr = r.pc;
    r.pc = static_cast<uint16_t>(r.pc + (wide ? 2 : 1));
  } else {
    addr = OperandAddress(mode, useY);
  }

  if (!wide) {
    if (kind == 0x7) {  // STA
      Write8(addr, acc);
      Nz8(acc);
      Flag(kCcV, false);
      return;
    }
    uint8_t m = Read8(addr);
    switch (kind) {
      case 0x0: acc = Sub8(acc, m, false); break;
      case 0x1: Sub8(acc, m, false); break;
      // The carry is passed by value before Sub8 overwrites it; ADC below does the same.
      case 0x2: acc = Sub8(acc, m, r.ccr & kCcC); break;
      case 0x4: acc &= m; Nz8(acc); Flag(kCcV, false); break;
      case 0x5: Nz8(acc & m); Flag(kCcV, false); break;
      case 0x6: acc = m; Nz8(acc); Flag(kCcV, false); break;
      case 0x8: acc ^= m; Nz8(acc); Flag(kCcV, false); break;
      case 0x9: acc = Add8(acc, m, r.ccr & kCcC); break;
      case 0xA: acc |= m; Nz8(acc); Flag(kCcV, false); break;
      case 0xB: acc = Add8(acc, m, false); break;
    }
    return;
  }

  auto store16 = [&](uint16_t v) {
    Write16(addr, v);
    Nz16(v);
    Flag(kCcV, false);
  };
  auto load16 = [&](uint16_t& reg) {
    reg = Read16(addr);
    Nz16(reg);
    Flag(kCcV, false);
  };
  if (!sideB) {
    switch (kind) {
      case 0x3:  // SUBD, or CPD behind 0x1A/0xCD
        // The compare drops the difference and keeps only the flags. Behind 0x18 the opcode 0xA3
        // is still SUBD, merely indexed by Y.
        if (page == 0x1A || page == 0xCD) Sub16(r.d(), Read16(addr));
        else r.setD(Sub16(r.d(), Read16(addr)));
        break;
      case 0xC: Sub16(ix, Read16(addr)); break;  // CPX / CPY
      // The target address is already decoded, so the PC pushed here is the return address past
      // the operand.
      case 0xD: Push16(r.pc); r.pc = addr; break;  // JSR
      case 0xE: load16(r.sp); break;               // LDS
      case 0xF: store16(r.sp); break;              // STS
    }
    return;
  }
  switch (kind) {
    case 0x3: r.setD(Add16(r.d(), Read16(addr))); break;  // ADDD
    case 0xC: { uint16_t d; load16(d); r.setD(d); break; }  // LDD
    case 0xD: store16(r.d()); break;                       // STD
    case 0xE: load16(ix); break;                           // LDX / LDY
    case 0xF: store16(ix); break;                          // STX / STY
  }
}

}  // namespace kvo
