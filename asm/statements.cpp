#include "statements.h"

#include "area_selection.h"
#include "debug_records.h"
#include "directives.h"
#include "driver.h"
#include "encoder.h"
#include "errors.h"
#include "line_memo.h"
#include "line_output.h"
#include "object_writer.h"
#include "scanner.h"
#include "symbols.h"

ExprValue statement_value;
SymbolRecord* temp_label_scope = nullptr;
std::string_view statement_name;

int if_depth = 0;
int skip_depth = 0;
std::array<IfLevel, kMaxIfDepth + 1> if_stack{};

void reset_conditionals() {
  if_depth = 0;
  skip_depth = 0;
  if_stack[0] = IfLevel{};
}

namespace {

bool skipping() { return skip_depth != 0; }

// Temporary labels, labels and assignments are rare next to keywords; kept
// out of line (noinline), they leave the statement loop, which runs for
// every line, few registers to save and restore.

// N$: with c its first digit. Returns false when the line is done.
[[gnu::noinline]] bool temporary_label(int c) {
  if (skipping()) return false;
  if (memo_recording) memo_spoil();  // its scope is the state of the pass
  std::uint32_t number = 0;
  for (; is_digit_char(c); c = read_next_char())
    number = number * 10 + static_cast<std::uint32_t>(c - '0');
  if (c != '$' || read_next_char() != ':') abort_line("temporary label must end with $:");
  TempLabel* label = find_temp_label(temp_label_scope, number);
  if (pass_number == 0) {
    if (label) {
      label->flags |= temp_defined_twice;
    } else {
      TempLabel fresh;
      fresh.number = number;
      fresh.area = current_area();
      fresh.value = location_counter();
      add_temp_label(temp_label_scope, fresh);
    }
  } else if (pass_number == 1) {
    if (label) {
      label->area = current_area();
      label->value = location_counter();
    }
  } else if (!label) {
    note_error("undefined %u$", number);
  } else {
    check_phase(label->area, label->value);
    if (label->flags & temp_defined_twice) note_error("multiple definitions %u$", label->number);
  }
  return true;
}

void define_label(SymbolRecord* sym, bool global) {
  temp_label_scope = sym;
  if (sym == dot_symbol()) note_error("cannot assign to dot '.'");
  if (pass_number == 0 && sym->type == sym_defined && !(sym->flags & sym_assigned))
    sym->flags |= sym_defined_twice;
  if (pass_number == 2) {
    if (sym->flags & sym_defined_twice) note_error("multiple definitions %s", sym->name.c_str());
    check_phase(sym->area, sym->value);
  } else {
    sym->type = sym_defined;
    sym->area = current_area();
    sym->value = location_counter();
  }
  if (global) sym->flags |= sym_global;
  listing_mode = ListingMode::value;
}

[[gnu::noinline]] bool label() {
  if (skipping()) return false;
  int c = read_next_char();
  bool global = c == ':';
  if (!global) unget_char(c);
  SymbolRecord* sym = find_or_add_symbol(statement_name);
  if (memo_recording) memo_label(sym, global);
  define_label(sym, global);
  return true;
}

void assign_to_dot(bool global) {
  SymbolRecord* dot = dot_symbol();
  flush_pending_records();
  listing_value = statement_value.value;
  listing_mode = ListingMode::value;
  if (statement_value.external || statement_value.area != current_area()) {
    note_error("cannot assign dot '.'");
    return;
  }
  move_location_counter(statement_value.value);
  dot->flags |= sym_assigned;
  if (global) dot->flags |= sym_global;
}

[[gnu::noinline]] bool assignment() {
  if (skipping()) return false;
  if (memo_recording) memo_spoil();
  int c = read_next_char();
  bool global = c == '=';
  if (!global) unget_char(c);
  eval_expression(statement_value, 0);
  SymbolRecord* sym = find_or_add_symbol(statement_name);
  if (sym == dot_symbol()) {
    assign_to_dot(global);
    return true;
  }
  if (statement_value.external) {
    // A symbol stands for an area offset or a number, never for another
    // module's name; keep the addend as a plain number.
    note_error("cannot assign an external value");
    statement_value.external = false;
    statement_value.symbol = nullptr;
  }
  if (sym->type == sym_defined && !(sym->flags & sym_assigned))
    note_error("multiple definitions %s", sym->name.c_str());
  sym->type = sym_defined;
  sym->area = statement_value.area;
  sym->value = statement_value.value;
  sym->flags |= sym_assigned;
  if (global) sym->flags |= sym_global;
  listing_value = statement_value.value;
  listing_mode = ListingMode::value;
  return true;
}

bool is_instruction(std::uint8_t kind) {
  return kind >= class_inherent && kind <= class_bit_branch;
}

bool is_directive(std::uint8_t kind) {
  return kind != kind_area_attribute && (kind < class_inherent || kind >= kind_dbfile);
}

// Instructions, data and .globl; what else a line does (an encoder's
// operand that reads a symbol, a temporary label, any other directive)
// spoils the record where it happens.
bool repeatable_by_memo(std::uint8_t kind) {
  switch (kind) {
    case kind_byte:
    case kind_word:
    case kind_ascii:
    case kind_asciz:
    case kind_globl:
      return true;
  }
  return is_instruction(kind);
}

// The scan position is at the first character behind the name and its blanks.
bool keyword() {
  listing_mode = skipping() ? ListingMode::source : ListingMode::code;
  const KeywordRecord* kw = find_keyword(statement_name);
  if (!kw) {
    if (!skipping())
      note_error("no such mnemonic %.*s", static_cast<int>(statement_name.size()),
                 statement_name.data());
    return false;
  }
  if (is_instruction(kw->kind)) {  // most lines: nothing else to tell apart
    if (skipping()) return false;
    if (debug_option && pass_number == 1) add_source_line(current_line);
    encode_instruction(*kw);
    return true;
  }
  if (memo_recording && !repeatable_by_memo(kw->kind)) memo_spoil();
  if (kw->kind == kind_if || kw->kind == kind_else || kw->kind == kind_endif) {
    process_directive(*kw);
    return false;
  }
  if (skipping()) return false;
  switch (kw->kind) {
    case kind_area:
    case kind_text:
    case kind_data:
      area_directive(*kw);
      return true;
    case kind_globl:
      globl_directive();
      return true;
  }
  if (is_directive(kw->kind)) {
    process_directive(*kw);
    return true;
  }
  // An attribute keyword such as abs: the encoder reports it.
  if (debug_option && pass_number == 1) add_source_line(current_line);
  encode_instruction(*kw);
  return true;
}

}  // namespace

void check_phase(const AreaRecord* area, std::uint32_t value) {
  if (area != current_area() || value != location_counter())
    note_error("address changed between phase!");
}

namespace {

// Out of line (noinline), so that replaying a run of bytes, the common kept
// line, saves no registers for the loop.
[[gnu::noinline]] void replay_steps(MemoSteps steps) {
  for (MemoSteps::Step step = steps.next(); step.kind != MemoSteps::end; step = steps.next()) {
    switch (step.kind) {
      case MemoSteps::label:
      case MemoSteps::global_label:
        define_label(step.sym, step.kind == MemoSteps::global_label);
        break;
      case MemoSteps::make_global:
        step.sym->flags |= sym_global;
        break;
      case MemoSteps::bytes:
        emit_bytes(step.data, step.count);
        break;
      case MemoSteps::skip:  // only in records the last pass does not repeat
        set_location_counter(location_counter() + step.count);
        break;
      case MemoSteps::word: {
        ExprValue word;
        word.value = step.value;
        emit_word_expr(word, 0);
        break;
      }
      case MemoSteps::end:
        break;
    }
  }
}

}  // namespace

// statement_value is left as it is: a kept line evaluates nothing, and the
// next line read clears it before any use.
void replay_statement(const KeptLine& line) {
  listing_value = location_counter();
  const auto layout = static_cast<ListingMode>(line.listing_mode);
  if (line.only_bytes) {
    // Most kept lines are a run of bytes: with the layout set first (the
    // emission does not read it) the call is the last thing done.
    listing_mode = layout;
    emit_bytes(line.data, line.size);
    return;
  }
  replay_steps(line.steps());  // a label sets the layout of its own
  listing_mode = layout;
}

void assemble_statement() {
  statement_value.clear();
  listing_value = location_counter();
  listing_mode = ListingMode::source;
  for (;;) {
    int c = next_significant_char();
    if (c == 0) return;
    if (is_digit_char(c)) {
      if (!temporary_label(c)) return;
      continue;
    }
    if (!is_name_char(c)) {
      if (skipping()) return;
      abort_line("letter expected but got %c", c);
    }
    statement_name = scan_name(c);
    scan_position = first_non_blank();
    bool more;
    if (peek_char() == ':') {
      ++scan_position;
      more = label();
    } else if (peek_char() == '=') {
      ++scan_position;
      more = assignment();
    } else {
      more = keyword();
    }
    if (!more) return;
  }
}
