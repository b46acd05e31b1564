#pragma once
// The converter's two sorted tables, the 68HC11 instructions and the
// Motorola pseudo-operations, and their lookup.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace yasconv {

// The operand rule of an instruction; 35 marks a pseudo-operation.
enum OperandClass : std::uint8_t {
  class_inherent = 0,
  class_general_8 = 1,
  class_branch = 3,
  class_store = 6,
  class_inherent_y = 13,
  class_memory = 15,
  class_general_16 = 16,
  class_bit_branch = 17,
  class_bit = 18,
  class_compare_d = 19,
  class_index_x = 20,
  class_store_x = 21,
  class_index_y = 22,
  class_store_y = 23,
  class_pseudo = 35,
};

struct MnemonicEntry {
  std::string_view name;          // lower case, as in Motorola sources
  std::uint8_t operand_class;
  std::uint16_t opcode;           // the base opcode, or the pseudo code
  // The spelling the assembler knows: Motorola's further spellings such as
  // ldad or stb are written as ldd and stab.
  std::string_view written_name;
};

std::span<const MnemonicEntry> mnemonic_table();
std::span<const MnemonicEntry> pseudo_op_table();

// The entry of a lower-cased mnemonic: the instructions first, then the
// pseudo-operations; nullptr when neither table has it.
const MnemonicEntry* find_mnemonic(std::string_view name);

// How an instruction's mnemonic is written. lda, ora and sta may name their
// accumulator as a first operand ("LDA B 5,X"); the register then selects
// the spelling (ldab) and is not part of the operand that follows.
struct InstructionSpelling {
  std::string_view name;
  std::size_t register_length = 0;  // characters of the operand field taken
};

InstructionSpelling instruction_spelling(const MnemonicEntry& entry, std::string_view operands);

}  // namespace yasconv
