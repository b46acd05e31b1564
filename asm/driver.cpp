#include "driver.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "area_selection.h"
#include "errors.h"
#include "line_memo.h"
#include "line_output.h"
#include "listing.h"
#include "object_writer.h"
#include "scanner.h"
#include "statements.h"
#include "symbols.h"

int pass_number = 0;
int debug_option = 0;
std::string module_name;

namespace {

// What the object header was written from: the state at the end of pass 1.
// The last pass must end in the same state, or the header's sizes and symbol
// values would disagree with the bytes that follow it.
struct Pass1State {
  std::uint32_t area_count = 0;
  std::vector<std::uint32_t> area_sizes;
  struct Symbol {
    std::uint8_t type;
    bool global;
    AreaRecord* area;
    std::uint32_t value;
  };
  std::pmr::vector<Symbol> symbols{table_memory_resource()};  // in creation order
};

Pass1State record_pass1_state() {
  Pass1State state;
  state.area_count = area_count();
  for (AreaRecord* area : areas_by_index()) state.area_sizes.push_back(area->size);
  state.symbols.reserve(all_symbols().size());
  for (SymbolRecord* sym : all_symbols())
    state.symbols.push_back({sym->type, (sym->flags & sym_global) != 0, sym->area, sym->value});
  return state;
}

bool same_as_pass1(const Pass1State& state) {
  if (area_count() != state.area_count) return false;
  const auto& areas = areas_by_index();
  for (std::size_t i = 0; i < areas.size(); ++i)
    if (areas[i]->size != state.area_sizes[i]) return false;
  const auto symbols = all_symbols();
  for (std::size_t i = 0; i < symbols.size(); ++i) {
    const SymbolRecord& sym = *symbols[i];
    if (i >= state.symbols.size()) {
      if (sym.flags & sym_global) return false;
      continue;
    }
    // Every symbol, assigned ones too: the code of the last pass was made
    // from the values each name had at the end of pass 1, so a name that
    // ends the last pass with another value (a forward chain of
    // assignments) has had two values in one module.
    if (&sym == dot_symbol()) continue;
    const Pass1State::Symbol& before = state.symbols[i];
    if (sym.type != before.type || ((sym.flags & sym_global) != 0) != before.global ||
        sym.area != before.area || sym.value != before.value)
      return false;
  }
  return true;
}

void start_pass() {
  line_ended_at_nul = false;
  memo_rewind();
  reset_conditionals();
  rewind_source();
  for (AreaRecord* area : areas_by_index()) {
    area->location = 0;
    area->size = 0;
  }
  SymbolRecord* dot = dot_symbol();
  dot->area = areas_by_index().front();
  dot->value = 0;
  temp_label_scope = dot;
}

// What a pass read: the last pass sizes its output buffers from it.
struct PassVolume {
  std::size_t lines = 0;
  std::size_t bytes = 0;
};

// The last pass's runs of kept lines ahead: repeated and listed without
// being read.
void repeat_kept_runs() {
  KeptRun run;
  while (memo_run_at(current_line + 1, run)) {
    for (int i = 0; i < run.line_count; ++i) {
      if (!next_source_line()) return;  // the first pass read these lines
      ++current_line;
      clear_listing_bytes();
      KeptLine line;
      memo_run_line(run, line);
      replay_statement(line);
      write_listing_line();
    }
  }
}

// The second pass's stretches of kept lines ahead: passed, with the
// location counter moved and the labels of kept lines defined, without
// reading the lines.
void pass_kept_stretches(PassVolume& volume) {
  KeptStretch stretch;
  while (memo_stretch_at(current_line + 1, stretch)) {
    volume.lines += static_cast<std::size_t>(stretch.line_count);
    current_line += stretch.line_count;
    volume.bytes += skip_main_lines_to(current_line, stretch.text_end);
    if (stretch.has_steps) replay_statement(stretch.line);
    else set_location_counter(location_counter() + stretch.size);
  }
}

// The line holds what no text file does; what follows the NUL is lost.
[[gnu::cold]] void report_nul_in_line() {
  line_ended_at_nul = false;
  note_error("text after a NUL character ignored");
}

PassVolume run_pass() {
  PassVolume volume;
  start_pass();
  for (;;) {
    if (include_depth() == 0 && skip_depth == 0) {
      if (pass_number == 1) pass_kept_stretches(volume);
      else if (pass_number == 2) repeat_kept_runs();
    }
    if (!next_source_line()) break;
    ++volume.lines;
    volume.bytes += source_line.size();
    ++current_line;
    clear_listing_bytes();
    scan_position = 0;
    // Only lines of the main source read outside a skipped region are kept.
    const bool record = pass_number == 0 && include_depth() == 0 && skip_depth == 0;
    if (record) memo_begin_line(current_line);
    if (line_ended_at_nul) report_nul_in_line();
    try {
      assemble_statement();
    } catch (const LineAbort&) {
      // The rest of the line is abandoned; what it did so far stays done.
    }
    if (record) memo_end_line(main_source_offset());
    if (pass_number == 2) write_listing_line();
  }
  select_area(current_area());
  if (if_depth != 0 || skip_depth != 0) note_error(".if/.else/.endif mismatched");
  return volume;
}

// The listing and the object text can be megabytes; growing them step by step
// would copy them over and over. Reserved room that is never written costs
// no memory, so the estimate is generous: a listing line holds its source
// line (tabs widened up to 4 times), 23 columns and the hex of its bytes; an
// object line about 7 characters per byte. No statement emits more than two
// bytes per character of its line, which bounds the code bytes whatever the
// areas' locations say.
void reserve_output(const PassVolume& volume) {
  std::size_t code_bytes = 0;
  for (AreaRecord* area : areas_by_index()) code_bytes += std::min<std::size_t>(area->size, 0x10000);
  code_bytes = std::min(code_bytes, 2 * volume.bytes);
  // A listing passed on in pieces is made in a buffer of its own.
  if (!listing_passed_on())
    listing_output().reserve(volume.lines * 24 + volume.bytes * 4 + code_bytes * 2);
  reserve_object_text(code_bytes * 8 + (all_symbols().size() + area_count()) * 48);
}

}  // namespace

AssemblyResult assemble(const AssemblyInput& input, SourceFiles& include_files,
                        bool echo_errors_to_stderr) {
  AssemblyResult result;
  reset_errors();
  set_error_line_writer([&result, echo_errors_to_stderr](std::string_view line) {
    result.error_text.append(line);
    if (echo_errors_to_stderr) std::fwrite(line.data(), 1, line.size(), stderr);
  });
  reset_object_writer(input.object_writer);
  reset_line_output(input.listing_writer);
  debug_option = input.debug_option;
  module_name = input.source_argument.substr(0, kMaxNameLength);
  const std::string_view source =
      input.source_view.data() ? input.source_view : std::string_view(input.source_text);
  init_tables(source.size());
  reset_line_memo(input.repeat_self_contained_lines && !debug_option, source.size());
  set_main_source(input.source_argument, source, &include_files);

  Pass1State pass1;
  PassVolume volume;
  for (pass_number = 0; pass_number <= 2; ++pass_number) {
    if (pass_number == 1) globalize_undefined();
    if (pass_number == 2) {
      pass1 = record_pass1_state();
      reserve_output(volume);
      write_object_header();
    }
    volume = run_pass();
  }
  pass_number = 2;
  if (!same_as_pass1(pass1)) {
    // A label whose place changed has said so already, on its own line; a
    // second line at the end of the source would name no other fault.
    const char* message = "address changed between phase!";
    if (result.error_text.find(std::string("): ") + message + "\n") == std::string::npos)
      note_error("%s", message);
  }

  result.object_text = take_object_text();
  result.listing_text = take_listing_text();
  result.errors = errors_reported;
  set_error_line_writer(nullptr);
  return result;
}
