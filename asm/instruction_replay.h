// Instruction lines repeated without reading them again. Every pass reads
// the same main source, and most of its lines are a lone instruction whose
// bytes depend only on its text, the symbols it names, the location counter
// and the current area. The first time such a line is assembled, what it did
// (the emit calls with their values) is kept with what it depended on; a
// later pass that finds the same line in the same state repeats the emit
// calls instead of scanning, looking up and encoding again. Anything else (a
// line with an error, a label, a directive, '.', an include file's line, a
// state that differs in any way) takes the normal path and is kept anew.
#pragma once

#include <cstddef>
#include <cstdint>

#include "expressions.h"

struct SymbolRecord;

namespace instruction_replay_detail {
// True while a line's emit calls and symbol lookups are being kept.
extern bool recording;
void keep_lookup(const SymbolRecord* sym);
void keep_emit(std::uint8_t call, const ExprValue& value, std::uint8_t field_kind);
void keep_location_read();
}  // namespace instruction_replay_detail

// The emit calls a kept line may hold.
enum EmitCall : std::uint8_t { emit_call_byte, emit_call_byte_expr, emit_call_word_expr };

// Hooks for the symbol table and the object writer.
inline void note_symbol_lookup(const SymbolRecord* sym) {
  if (instruction_replay_detail::recording) instruction_replay_detail::keep_lookup(sym);
}
inline void note_emit(EmitCall call, const ExprValue& value, std::uint8_t field_kind) {
  if (instruction_replay_detail::recording)
    instruction_replay_detail::keep_emit(call, value, field_kind);
}

// The encoder, where bytes depend on the location counter or the current area.
inline void note_location_read() {
  if (instruction_replay_detail::recording) instruction_replay_detail::keep_location_read();
}

// New run: nothing kept; source_size (the main source's) sizes the store.
void reset_instruction_replay(std::size_t source_size);
// The driver, for line number `index` of the pass (counted from 0): repeats
// the line if it was kept and its state is unchanged (true), else false and
// the line must be assembled the normal way, between begin_line and end_line.
bool replay_line(std::size_t index);
void begin_line(std::size_t index);
// completed: the line was not abandoned.
void end_line(bool completed);

// The statement processor: a statement starts on the line / the statement is
// an instruction whose encoding begins now.
void note_statement();
void note_instruction();
