// The 68HC11 instruction encoder: operands, addressing modes and opcodes.
#pragma once

struct KeywordRecord;

// Called by the statement processor for every keyword that is not a
// directive (every mnemonic, and the attribute keyword abs); reads the
// operands at the scan position and emits the instruction.
void encode_instruction(const KeywordRecord& keyword);
