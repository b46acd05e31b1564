// The statement processor: labels, temporary labels, assignments and the
// dispatch of keywords, several statements per line.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "expressions.h"
#include "line_memo.h"

struct SymbolRecord;
struct AreaRecord;

// Cleared at the start of every line; assignments and data items evaluate
// into it.
extern ExprValue statement_value;
// The label whose temporary labels are defined and searched.
extern SymbolRecord* temp_label_scope;
// The statement's keyword or name as written (".text", ".DATA", ...): a view
// into the current line.
extern std::string_view statement_name;

// Conditional assembly state (.if/.else/.endif carry it out; the driver
// resets it each pass and checks it at the end).
struct IfLevel {
  std::uint32_t condition = 0;
  int saved_skip = 0;
};
constexpr int kMaxIfDepth = 10;
extern int if_depth;
extern int skip_depth;  // statements are skipped while it is not 0
extern std::array<IfLevel, kMaxIfDepth + 1> if_stack;
void reset_conditionals();

// One line, in every pass, scan position at the start of the line.
void assemble_statement();
// A later pass's turn of a line kept by the line memo: the same steps as
// assemble_statement would take, without reading the line.
void replay_statement(const KeptLine& line);
// Pass 2: "address changed between phase!" when area/value differ from the
// current area/location counter.
void check_phase(const AreaRecord* area, std::uint32_t value);
