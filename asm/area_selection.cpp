/*
 * Switches the assembler between areas and marks names global. An area directive reads its
 * attributes before it finds or creates the area, then select_area swaps the location counters.
 * Each area keeps its own location, so coming back continues where it stopped.
 */
#include "area_selection.h"

#include <algorithm>
#include <string>

#include "errors.h"
#include "line_memo.h"
#include "line_output.h"
#include "object_writer.h"
#include "scanner.h"
#include "statements.h"
#include "symbols.h"

void select_area(AreaRecord* area) {
  AreaRecord* left = current_area();
  left->location = location_counter();
  // The location can move back, so size keeps the highest one saved: leaving at 0x20, then at
  // 0x10, keeps 0x20.
  left->size = std::max(left->size, left->location);
  dot_symbol()->area = area;
  set_location_counter(area->location);
  flush_pending_records();
}

namespace {

struct Attributes {
  int count = 0;
  std::uint32_t flags = 0;
};

// [ ( attribute {, attribute} ) ]
Attributes read_attributes() {
  Attributes result;
  int c = skip_space();
  if (c != '(') {
    unget_char(c);
    return result;
  }
  for (;;) {
    const std::string_view attribute = scan_name();
    const KeywordRecord* kw = find_keyword(attribute);
    if (kw && kw->kind == kind_area_attribute) {
      // Counted apart from the flags, so a list whose flags come to 0 still differs from no list.
      ++result.count;
      result.flags |= kw->value;
    } else {
      note_error("undefined mnemonic %.*s", static_cast<int>(attribute.size()), attribute.data());
    }
    c = skip_space();
    if (c == ',') continue;
    if (c != ')') abort_line(") expected");
    return result;
  }
}

}  // namespace

void area_directive(const KeywordRecord& keyword) {
  std::string_view name;
  if (keyword.kind == kind_area) name = scan_name();
  else name = statement_name.substr(1);  // .text -> text, .DATA -> DATA
  Attributes attributes = read_attributes();
  AreaRecord* area = find_area(name);
  if (area) {
    // A bare name re-enters the area unchecked; after a mismatch the area keeps its flags and is
    // still selected.
    if (attributes.count > 0 && attributes.flags != area->flags)
      note_error("multiple definitions %s", area->name.c_str());
  } else {
    area = create_area(name, attributes.flags);
  }
  select_area(area);
  listing_mode = ListingMode::source;
}

void globl_directive() {
  for (;;) {
    SymbolRecord* sym = find_or_add_symbol(scan_name());
    if (memo_recording) memo_make_global(sym);
    sym->flags |= sym_global;
    int c = skip_space();
    if (c != ',') {
      // Only a comma is consumed; what ends the list stays on the line.
      unget_char(c);
      break;
    }
  }
  listing_mode = ListingMode::source;
}
