// 68HC11 instruction operands: registers and addressing modes.
#pragma once

#include <cstdint>

struct ExprValue;

// Addressing modes share the number space of the register codes (30-34,
// symbols.h), so one byte says either "this register" or "this mode". Any
// other value (0 or 1, left by the expression) means no valid mode.
enum OperandMode : std::uint8_t {
  mode_none = 0,
  mode_immediate = 35,   // #e
  mode_direct = 36,      // *e, or a small absolute address
  mode_extended = 37,    // a 16-bit address
  mode_indexed_x = 38,   // e,x
  mode_indexed_y = 39,   // e,y
};

// True when the text at the scan position is name (letter case ignored)
// followed by the end of the line or one of " \t\n,];"; then moves past it.
bool match_word(const char* name);

// After blanks, a register name of register_table (a b d x y, in that order):
// its code, the cursor behind it. Otherwise 0 and the cursor unmoved.
std::uint8_t match_register();

// Reads one operand at the scan position into value and returns its mode,
// which is also stored in value.type. A register standing alone gives its
// register code. With operand_follows (the address and the mask of a bit
// instruction) an address may be followed by a comma and the next operand;
// otherwise a comma must lead to the index register x or y, else the line
// is abandoned with "illegal addressing mode".
std::uint8_t parse_operand(ExprValue& value, bool operand_follows = false);
