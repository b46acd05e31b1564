#pragma once
// Rewrites the operand field of an instruction line: finds the addressing
// mode from the operand's shape and applies its class's rule.

#include <string_view>

#include "expression_translator.h"
#include "mnemonic_table.h"

namespace yasconv {

enum class AddressingMode { immediate, indexed_x, indexed_y, plain };

// The shape of an operand: '#' first is immediate; otherwise a ',' before
// the first blank makes it indexed (Y when a 'y' follows the ',').
AddressingMode addressing_mode(std::string_view operand);

// Writes the operand of an instruction of the entry's class, reading from
// the context's cursor.
void emit_instruction_operand(const MnemonicEntry& entry, TranslationContext& context);

// The general rule: '#' and an expression, an indexed operand, or a plain
// address.
void emit_mode_operand(AddressingMode mode, TranslationContext& context);

// Offset, ',' and register letter.
void emit_indexed_operand(TranslationContext& context);

}  // namespace yasconv
