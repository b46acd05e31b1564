#include "operand_translator.h"

namespace yasconv {

namespace {

bool is_indexed(AddressingMode mode) {
  return mode == AddressingMode::indexed_x || mode == AddressingMode::indexed_y;
}

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Behind an address or a mask: blanks, or a ',' with blanks around it.
// The output always has exactly one ',' there.
void emit_separator(TranslationContext& context) {
  context.cursor.skip_blanks();
  context.out << ',';
  if (context.cursor.at(',')) {
    context.cursor.step();
    context.cursor.skip_blanks();
  }
}

// A bit instruction's address outside an index register is a direct-page
// address, which the assembler takes only behind '*'. A forced-direct '<'
// says the same; a forced-extended '>' cannot be had.
void emit_direct_bit_address(TranslationContext& context) {
  if (context.cursor.at('<')) {
    context.cursor.step();
  } else if (context.cursor.at('>')) {
    context.diagnostics.report_warning("Forced extended addressing not supported");
    context.cursor.step();
  }
  context.out << '*';
  translate_expression(context);
}

// In BSET $10,#$80 the ',' separates a direct address from its mask: an
// index register never begins with '#'.
bool mask_follows_comma(std::string_view operand) {
  std::size_t after = operand.find_first_not_of(" \t", operand.find(',') + 1);
  return after != std::string_view::npos && operand[after] == '#';
}

// Bit set/clear (and, with a branch target, bit test and branch): an
// address, a mask and perhaps a target.
void emit_bit_operand(AddressingMode mode, bool with_target, TranslationContext& context) {
  if (is_indexed(mode) && mask_follows_comma(context.cursor.rest())) mode = AddressingMode::plain;
  if (is_indexed(mode)) {
    emit_indexed_operand(context);
  } else if (mode == AddressingMode::plain) {
    emit_direct_bit_address(context);
  } else {
    translate_expression(context);  // an immediate address, refused by the assembler
  }
  emit_separator(context);
  // The assembler wants the mask immediate; Motorola sources often omit '#'.
  if (!context.cursor.at_end() && !context.cursor.at('#')) context.out << '#';
  translate_expression(context);
  if (!with_target) return;
  emit_separator(context);
  translate_expression(context);
}

}  // namespace

AddressingMode addressing_mode(std::string_view operand) {
  if (!operand.empty() && operand[0] == '#') return AddressingMode::immediate;
  for (std::size_t i = 0; i < operand.size(); ++i) {
    char c = operand[i];
    if (c == ' ' || c == '\t') break;
    if (c == ',') {
      char reg = i + 1 < operand.size() ? operand[i + 1] : '\0';
      return reg == 'y' || reg == 'Y' ? AddressingMode::indexed_y : AddressingMode::indexed_x;
    }
  }
  return AddressingMode::plain;
}

void emit_indexed_operand(TranslationContext& context) {
  OperandCursor& cursor = context.cursor;
  translate_expression(context, ForcePrefix::address);
  if (!cursor.at(',')) context.diagnostics.report_line_error("Syntax");
  cursor.step();
  context.out << ',';
  if (cursor.at_end()) {
    context.diagnostics.report_line_error("Syntax");
    return;
  }
  char reg = lower(cursor.peek());
  cursor.step();
  context.out << reg;
  if (reg != 'x' && reg != 'y') context.diagnostics.report_warning("Indexed Addressing Assumed");
}

void emit_mode_operand(AddressingMode mode, TranslationContext& context) {
  switch (mode) {
    case AddressingMode::immediate:
      context.out << '#';
      context.cursor.step();
      translate_expression(context);
      return;
    case AddressingMode::indexed_x:
    case AddressingMode::indexed_y:
      emit_indexed_operand(context);
      return;
    case AddressingMode::plain:
      translate_expression(context, ForcePrefix::address);
      return;
  }
}

void emit_instruction_operand(const MnemonicEntry& entry, TranslationContext& context) {
  AddressingMode mode = addressing_mode(context.cursor.rest());
  switch (entry.operand_class) {
    case class_inherent:
    case class_inherent_y:
      return;
    case class_general_8:
    case class_general_16:
    case class_compare_d:
    case class_index_x:
    case class_index_y:
      emit_mode_operand(mode, context);
      return;
    case class_store:
    case class_store_x:
    case class_store_y:
      if (mode == AddressingMode::immediate) {
        context.diagnostics.report_line_error("Immediate Addressing Illegal");
        return;
      }
      emit_mode_operand(mode, context);
      return;
    case class_branch:
      translate_expression(context);
      return;
    case class_memory:
      if (is_indexed(mode)) {
        emit_indexed_operand(context);
      } else {
        translate_expression(context, ForcePrefix::address);
      }
      return;
    case class_bit_branch:
    case class_bit:
      emit_bit_operand(mode, entry.operand_class == class_bit_branch, context);
      return;
    default:
      context.diagnostics.fatal_error("Error in Mnemonic table");
  }
}

}  // namespace yasconv
