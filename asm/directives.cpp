// The directives other than area selection and .globl: data and texts,
// reservation and alignment, .org, .module, conditional assembly, .include
// and the debug directives.
#include "directives.h"

#include <cstdint>
#include <string>

#include "debug_records.h"
#include "driver.h"
#include "errors.h"
#include "expressions.h"
#include "line_output.h"
#include "object_writer.h"
#include "scanner.h"
#include "statements.h"
#include "symbols.h"

namespace {

constexpr std::size_t kMaxIncludeName = 254;

// .byte/.db and .word/.dw: e {, e}. The items share the line's
// statement_value, as assignments do.
void data_items(bool words) {
  for (;;) {
    eval_expression(statement_value, 0);
    if (words) emit_word_expr(statement_value, 0);
    else emit_byte_expr(statement_value, 0);
    const int c = skip_space();
    if (c != ',') {
      unget_char(c);
      return;
    }
  }
}

// .ascii/.asciz: the first character behind the blanks delimits the text.
void text(bool terminated) {
  const int delimiter = skip_space();
  if (delimiter == 0) abort_line("character expected");
  for (;;) {
    const int c = scan_char_constant(delimiter);
    if (c == -1) break;
    emit_byte(static_cast<std::uint32_t>(c));
  }
  if (terminated) emit_byte(0);
}

// .blkb/.ds/.blkw: a gap the object file leaves unfilled. Only the count's
// value matters; a negative count moves back.
void reserve(std::uint32_t unit) {
  eval_expression(statement_value, 0);
  flush_pending_records();
  move_location_counter(location_counter() + statement_value.value * unit);
}

void align(bool odd) {
  flush_pending_records();
  const std::uint32_t lc = location_counter();
  move_location_counter(odd ? (lc | 1) : ((lc + 1) & ~std::uint32_t{1}));
  listing_mode = ListingMode::source;
}

void org() {
  if ((current_area()->flags & area_flag_org_allowed) != 0) {
    flush_pending_records();
    move_location_counter(eval_absolute());
  } else {
    // The operand stays on the line and is read as the next statement.
    note_error("cannot use .org is relocatable area");
  }
  listing_mode = ListingMode::source;
}

void module() {
  std::string name;
  scan_identifier(name);
  if (pass_number == 0) module_name = name.substr(0, kMaxNameLength);
  listing_mode = ListingMode::source;
}

void if_directive() {
  const std::uint32_t condition = eval_absolute();
  if (if_depth >= kMaxIfDepth) {
    note_error("too many nested .if");
  } else {
    ++if_depth;
    if_stack[if_depth] = IfLevel{condition, skip_depth};
    if (condition == 0) ++skip_depth;
  }
  listing_value = condition;
  listing_mode = ListingMode::value;
}

// With no .if open the base entry {0, 0} applies, so a stray .else starts
// skipping everything: the end of the pass then reports the mismatch.
void else_directive() {
  const IfLevel& level = if_stack[if_depth];
  if (level.condition != 0) {
    ++skip_depth;
    if (skip_depth > level.saved_skip + 1) note_error("unmatched .else");
  } else {
    --skip_depth;
    if (skip_depth < level.saved_skip) note_error("unmatched .else");
  }
  listing_mode = ListingMode::source;
}

void endif_directive() {
  if (if_depth == 0) {
    note_error("unmatched .endif");
  } else {
    skip_depth = if_stack[if_depth].saved_skip;
    --if_depth;
  }
  listing_mode = ListingMode::source;
}

// .include dNAMEd: the name may hold blanks and ';'; the end of the line
// also ends it.
void include() {
  const int delimiter = skip_space();
  std::string name;
  while (name.size() < kMaxIncludeName) {
    const int c = read_next_char();
    if (c == 0 || c == delimiter) break;
    name += static_cast<char>(c);
  }
  // Pushing the file also starts its -g source record.
  listing_mode = push_include_file(name) ? ListingMode::none : ListingMode::source;
}

}  // namespace

void process_directive(const KeywordRecord& keyword) {
  switch (keyword.kind) {
    case kind_byte: data_items(false); break;
    case kind_word: data_items(true); break;
    case kind_ascii: text(false); break;
    case kind_asciz: text(true); break;
    case kind_block: reserve(keyword.value); break;
    case kind_even: align(false); break;
    case kind_odd: align(true); break;
    case kind_org: org(); break;
    case kind_module: module(); break;
    case kind_if: if_directive(); break;
    case kind_else: else_directive(); break;
    case kind_endif: endif_directive(); break;
    case kind_include: include(); break;
    case kind_dbfile: add_debug_file(read_word()); break;
    case kind_dbline: add_debug_line(read_word()); break;
    case kind_dbfunc:
    case kind_dbsfunc: add_debug_function(read_word()); break;
    default: note_error("no such mnemonic %s", keyword.name);
  }
}
