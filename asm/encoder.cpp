// The 68HC11 instruction encoder. Every opcode is derived from the
// mnemonic's base opcode and its class: the addressing modes of one
// instruction group differ in fixed bits (direct |10, indexed |20,
// extended |30; accumulator b |40), and the page prebytes 18, 1A and CD
// select the Y-indexed and the d/y register forms.
#include "encoder.h"

#include <cstdint>

#include "errors.h"
#include "expressions.h"
#include "line_memo.h"
#include "object_writer.h"
#include "operands.h"
#include "symbols.h"

namespace {

constexpr std::uint8_t kPageY = 0x18;
constexpr std::uint8_t kPageD = 0x1A;
constexpr std::uint8_t kPageDY = 0xCD;

void illegal() { note_error("illegal addressing mode"); }

bool is_indexed(std::uint8_t mode) {
  return mode == mode_indexed_x || mode == mode_indexed_y;
}

// An operand whose addressing mode, and so the instruction's size, may
// follow from a symbol's value: a line that reads one is no line to repeat
// in a later pass, where the value may differ. An immediate operand's size
// is the instruction's own.
std::uint8_t parse_sized_operand(ExprValue& operand, bool operand_follows = false) {
  const unsigned reads = memo_state_reads;
  const std::uint8_t mode = parse_operand(operand, operand_follows);
  if (memo_recording && memo_state_reads != reads && mode != mode_immediate) memo_spoil();
  return mode;
}

// The Y-indexed forms of page 0 instructions live on page 18.
void y_prebyte(std::uint8_t mode) {
  if (mode == mode_indexed_y) emit_byte(kPageY);
}

// The displacement byte of a branch; the location counter is the address of
// that byte, so the displacement counts from the end of the instruction.
void emit_displacement(const ExprValue& target, const char* relocation_message) {
  if (memo_recording) memo_read_state();  // the location and the area
  const AreaRecord* here = current_area();
  if (target.external || (target.area != nullptr && target.area != here)) {
    emit_byte_expr(target, reloc_pcrel);  // the linker computes it
  } else if (target.area == nullptr && (here->flags & area_flag_org_allowed) == 0) {
    // An absolute address seen from an area the linker may place anywhere:
    // no relocation entry can express that displacement.
    note_error("%s", relocation_message);
    emit_byte(0);
    return;
  } else {
    const auto d = static_cast<std::int32_t>(target.value - (location_counter() + 1));
    if (d < -128 || d > 127) note_error("branch target too far for short branch instruction");
    emit_byte(static_cast<std::uint32_t>(d));
  }
  if (target.type != 1) note_error("%s", relocation_message);
}

[[gnu::noinline]] void encode_branch(std::uint8_t op) {
  ExprValue target;
  eval_expression(target, 0);
  emit_byte(op);
  emit_displacement(target, "relocation error");
}

[[gnu::noinline]] void encode_stack(std::uint8_t op) {
  switch (match_register()) {
    case reg_a: emit_byte(op); break;
    case reg_b: emit_byte(op + 1); break;
    case reg_x: emit_byte(op + 6); break;
    case reg_y: emit_byte(kPageY); emit_byte(op + 6); break;
    default: illegal();
  }
}

[[gnu::noinline]] void encode_read_modify_write(std::uint8_t op) {
  ExprValue operand;
  const std::uint8_t mode = parse_sized_operand(operand);
  switch (mode) {
    case reg_a: emit_byte(op); break;
    case reg_b: emit_byte(op | 0x10); break;
    case reg_d:
      if (op == 0x44) emit_byte(0x04);       // lsrd
      else if (op == 0x48) emit_byte(0x05);  // asld, lsld
      else illegal();
      break;
    case mode_indexed_x:
    case mode_indexed_y:
      y_prebyte(mode);
      emit_byte(op | 0x20);
      emit_byte_expr(operand, reloc_index_offset);
      break;
    case mode_direct:  // these instructions have no direct form
    case mode_extended:
      emit_byte(op | 0x30);
      emit_word_expr(operand, 0);
      break;
    default: illegal();
  }
}

// Accumulator instructions; r is 00 for a, 40 for b.
void encode_accumulator(std::uint8_t op, std::uint8_t r) {
  ExprValue operand;
  const std::uint8_t mode = parse_sized_operand(operand);
  switch (mode) {
    case mode_immediate:
      if ((op | 0x40) == 0xC7) illegal();  // staa/stab #: bytes still go out
      emit_byte(op | r);
      if (op == 0x83 || op == 0xC3) emit_word_expr(operand, 0);
      else emit_byte_expr(operand, 0);
      break;
    case mode_direct:
      emit_byte(op | r | 0x10);
      emit_byte_expr(operand, reloc_direct_page);
      break;
    case mode_indexed_x:
    case mode_indexed_y:
      y_prebyte(mode);
      emit_byte(op | r | 0x20);
      emit_byte_expr(operand, reloc_index_offset);
      break;
    case mode_extended:
      emit_byte(op | r | 0x30);
      emit_word_expr(operand, 0);
      break;
    default: illegal();
  }
}

// lda a ..., sub d ...: the register names the accumulator.
[[gnu::noinline]] void encode_general(std::uint8_t op) {
  std::uint8_t r = 0;
  switch (match_register()) {
    case reg_a: break;
    case reg_b: r = 0x40; break;
    case reg_d:
      if (op == 0x80) op = 0x83;       // subd
      else if (op == 0x8B) op = 0xC3;  // addd
      else illegal();
      break;
    default: illegal(); r = op & 0x40;
  }
  encode_accumulator(op, r);
}

[[gnu::noinline]] void encode_word(std::uint8_t op) {
  ExprValue operand;
  const std::uint8_t mode = parse_sized_operand(operand);
  switch (mode) {
    case mode_immediate:
      if ((op & 0x0D) == 0x0D) illegal();  // jsr, sts, std
      emit_byte(op);
      emit_word_expr(operand, 0);
      break;
    case mode_direct:
      emit_byte(op | 0x10);
      emit_byte_expr(operand, reloc_direct_page);
      break;
    case mode_indexed_x:
    case mode_indexed_y:
      y_prebyte(mode);
      emit_byte(op | 0x20);
      emit_byte_expr(operand, reloc_index_offset);
      break;
    case mode_extended:
      emit_byte(op | 0x30);
      emit_word_expr(operand, 0);
      break;
    default: illegal();
  }
}

[[gnu::noinline]] void encode_jump(std::uint8_t op) {
  ExprValue operand;
  const std::uint8_t mode = parse_sized_operand(operand);
  if (is_indexed(mode)) {
    y_prebyte(mode);
    emit_byte(op);
    emit_byte_expr(operand, reloc_index_offset);
  } else if (mode == mode_extended) {
    emit_byte(op | 0x10);
    emit_word_expr(operand, 0);
  } else {
    illegal();
  }
}

// cpx/ldx/stx (no prebyte), cpy/ldy/sty (18) and cpd (1A). The indexed
// forms of the other index register take 1A or CD.
void encode_index_register(std::uint8_t op, std::uint8_t prebyte) {
  ExprValue operand;
  const std::uint8_t mode = parse_sized_operand(operand);
  auto page = [&] { if (prebyte != 0) emit_byte(prebyte); };
  switch (mode) {
    case mode_immediate:
      if (op == 0xCF) illegal();  // stx/sty #
      page();
      emit_byte(op);
      emit_word_expr(operand, 0);
      break;
    case mode_direct:
      page();
      emit_byte(op | 0x10);
      emit_byte_expr(operand, reloc_direct_page);
      break;
    case mode_indexed_x:
      if (prebyte != 0) emit_byte(kPageD);
      emit_byte(op | 0x20);
      emit_byte_expr(operand, reloc_index_offset);
      break;
    case mode_indexed_y:
      emit_byte(prebyte == kPageY ? kPageY : kPageDY);
      emit_byte(op | 0x20);
      emit_byte_expr(operand, reloc_index_offset);
      break;
    case mode_extended:
      page();
      emit_byte(op | 0x30);
      emit_word_expr(operand, 0);
      break;
    default: illegal();
  }
}

// bset/bclr address,#mask and brset/brclr address,#mask,target. Every
// operand is read before the first byte goes out, so '.' in the target is
// the instruction's own address.
void encode_bit(std::uint8_t op, bool branches) {
  ExprValue address;
  ExprValue mask;
  ExprValue target;
  const std::uint8_t mode = parse_sized_operand(address, true);
  expect_comma();
  const std::uint8_t mask_mode = parse_operand(mask, true);
  if (branches) {
    expect_comma();
    eval_expression(target, 0);
  }
  if (mode == mode_direct) {
    emit_byte(op);
    emit_byte_expr(address, reloc_direct_page);
  } else if (is_indexed(mode)) {
    y_prebyte(mode);
    emit_byte(op + (branches ? 12 : 8));
    emit_byte_expr(address, reloc_index_offset);
  } else {
    emit_byte(op);
    emit_byte_expr(address, 0);
    illegal();
  }
  if (mask_mode != mode_immediate) illegal();
  emit_byte_expr(mask, 0);
  if (branches) emit_displacement(target, "cannot relocate expression");
}

}  // namespace

// A dispatch and nothing else: every class's encoder is its own function
// (those called from here alone are marked noinline), so that the call to it
// is the dispatch's last step and no class pays for another's registers.
void encode_instruction(const KeywordRecord& keyword) {
  const auto op = static_cast<std::uint8_t>(keyword.value);
  switch (keyword.kind) {
    case class_inherent: emit_byte(op); break;
    case class_inherent_y: emit_byte(kPageY); emit_byte(op); break;
    case class_stack: encode_stack(op); break;
    case class_branch: encode_branch(op); break;
    case class_read_modify_write: encode_read_modify_write(op); break;
    case class_general: encode_general(op); break;
    case class_accumulator: encode_accumulator(op, op & 0x40); break;
    case class_word: encode_word(op); break;
    case class_jump: encode_jump(op); break;
    case class_index_x: encode_index_register(op, 0); break;
    case class_index_y: encode_index_register(op, kPageY); break;
    case class_compare_d: encode_index_register(op, kPageD); break;
    case class_bit: encode_bit(op, false); break;
    case class_bit_branch: encode_bit(op, true); break;
    default: note_error("unknown operator");
  }
}
