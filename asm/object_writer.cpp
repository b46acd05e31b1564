#include "object_writer.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "debug_records.h"
#include "driver.h"
#include "errors.h"
#include "expressions.h"
#include "line_memo.h"
#include "line_output.h"
#include "scanner.h"
#include "symbols.h"
#include "text_pieces.h"

namespace {

// A T line holds the load address and at most 14 data bytes; an R line its
// 4-byte header and at most 3 entries. A pair ends before an addition would
// pass either capacity.
constexpr std::size_t kRecordCapacity = 16;

// The object text, made in place and passed on in pieces.
TextPieces object_pieces;

inline char* put_field(char* out, std::uint8_t byte) {
  std::memcpy(out, kHexFields.text[byte], 4);
  return out + 3;
}

// The T line being filled is written in place at the end of the pending
// piece, but counts as written only when its pair ends: a pair without data
// is dropped by leaving it there. text_size counts its bytes (the address
// included), 0 while there is none; text_end is where its next field goes.
std::size_t text_size = 0;
char* text_end = nullptr;
// The R line of the pair, held aside as text until the T line is complete:
// "R" and a field per byte.
struct RelocationLine {
  char text[1 + 3 * kRecordCapacity + 4] = {'R'};
  std::size_t size = 0;  // bytes

  // Four bytes (a header or an entry): the first two, then a word.
  void put_four(std::uint8_t first, std::uint8_t second, std::uint32_t word) {
    if (size + 4 > kRecordCapacity) throw std::logic_error("object record overflow");
    char* out = text + 1 + 3 * size;
    out = put_field(out, first);
    out = put_field(out, second);
    out = put_field(out, static_cast<std::uint8_t>(word >> 8));
    put_field(out, static_cast<std::uint8_t>(word));
    size += 4;
  }
};
RelocationLine relocation;

// One "address out of range" per line is enough to point at the problem.
std::string range_error_file;
int range_error_line = -1;

[[gnu::always_inline]] inline void flush_records() {
  if (text_size > 2) {
    char* out = text_end;
    *out++ = '\n';
    std::memcpy(out, relocation.text, sizeof relocation.text);
    out += 1 + 3 * relocation.size;
    *out++ = '\n';
    object_pieces.end_line(out);
  }
  text_size = 0;
  relocation.size = 0;
}

// A new pair: the T line's load address, the R line's area.
[[gnu::noinline]] void start_record_pair() {
  flush_records();
  const std::uint32_t address = location_counter();
  char* out = object_pieces.line_room();
  *out++ = 'T';
  out = put_field(out, static_cast<std::uint8_t>(address >> 8));
  text_end = put_field(out, static_cast<std::uint8_t>(address));
  text_size = 2;
  if (AreaRecord* area = current_area()) relocation.put_four(0, 0, area->index);
}

// Makes sure the open pair can take text_bytes more data bytes and
// relocation_bytes more R bytes, starting a new one where it cannot.
inline void reserve_record_room(std::size_t text_bytes, std::size_t relocation_bytes) {
  if (text_size == 0 || text_size + text_bytes > kRecordCapacity ||
      (relocation_bytes != 0 && relocation.size + relocation_bytes > kRecordCapacity))
    start_record_pair();
}

// Data bytes for which reserve_record_room made room.
inline void put_text_byte(std::uint8_t byte) {
  text_end = put_field(text_end, byte);
  ++text_size;
}
inline void put_text_word(std::uint32_t value) {
  text_end = put_field(text_end, static_cast<std::uint8_t>(value >> 8));
  text_end = put_field(text_end, static_cast<std::uint8_t>(value));
  text_size += 2;
}

// The load address of a T line has 16 bits; a byte beyond them would land
// somewhere else.
void report_location_range();

inline void check_location(std::uint32_t size) {
  std::uint32_t first = location_counter();
  if (first <= 0xFFFF && first + (size - 1) <= 0xFFFF) return;
  report_location_range();
}

void report_location_range() {
  if (range_error_line == current_line && range_error_file == current_file_name) return;
  range_error_file = current_file_name;
  range_error_line = current_line;
  note_error("address out of range");
}

}  // namespace

void move_location_counter(std::uint32_t to) {
  AreaRecord* area = current_area();
  area->size = std::max(area->size, location_counter());
  if (pass_number == 2 && to > 0x10000) report_location_range();
  set_location_counter(to);
}

namespace {

void add_relocation(const ExprValue& e, std::uint8_t mode) {
  std::uint32_t index;
  if (e.external) {
    mode |= reloc_symbol;
    index = e.symbol ? e.symbol->number : 0;
  } else {
    index = e.area ? e.area->index : 0;
  }
  relocation.put_four(mode, static_cast<std::uint8_t>(text_size - 2), index);
}

// "%04X" without the cost of a formatted print: a module may have
// thousands of symbols.
std::string_view hex4(std::uint32_t value, char (&buffer)[8]) {
  if (value <= 0xFFFF) {
    // Most values: two digit pairs from the byte table.
    std::memcpy(buffer, kHexFields.text[value >> 8] + 1, 2);
    std::memcpy(buffer + 2, kHexFields.text[value & 0xFF] + 1, 2);
    return {buffer, 4};
  }
  constexpr char kDigits[] = "0123456789ABCDEF";
  int digits = 5;
  while (digits < 8 && (value >> (4 * digits)) != 0) ++digits;
  for (int i = 0; i < digits; ++i) buffer[i] = kDigits[(value >> (4 * (digits - 1 - i))) & 15];
  return {buffer, static_cast<std::size_t>(digits)};
}

// Room at the end of the object text for a line shorter than a piece: less
// than a piece is ever pending.
char* object_line_room() { return object_pieces.line_room(); }
void end_object_line(char* end) { object_pieces.end_line(end); }

char* put_text(char* out, std::string_view text) {
  std::memcpy(out, text.data(), text.size());
  return out + text.size();
}

void write_symbol_record(const SymbolRecord& sym) {
  char buffer[8];
  const std::string_view value = hex4(sym.value, buffer);
  if (sym.name.size() > kMaxNameLength) {
    // Not made by the scanner, which cuts names short: no bound on its length.
    object_write("S ");
    object_write(sym.name);
    object_write(sym.type == sym_defined ? " Def" : " Ref");
    object_write(value);
    object_write("\n");
    return;
  }
  char* out = put_text(object_line_room(), "S ");
  out = put_text(out, sym.name);
  out = put_text(out, sym.type == sym_defined ? " Def" : " Ref");
  out = put_text(out, value);
  *out++ = '\n';
  end_object_line(out);
}

std::uint32_t write_symbols(const std::vector<SymbolRecord*>& symbols, std::uint32_t number) {
  for (SymbolRecord* sym : symbols) {
    sym->number = number++;
    write_symbol_record(*sym);
  }
  return number;
}

// The globals in table order, grouped by area: first those without one, then
// area by area. One walk over the symbols, however many areas there are.
std::vector<std::vector<SymbolRecord*>> globals_by_area() {
  const std::vector<AreaRecord*>& areas = areas_by_index();
  std::vector<std::vector<SymbolRecord*>> groups(areas.size() + 1);
  for (SymbolRecord* sym : symbols_in_table_order()) {
    if (!(sym->flags & sym_global)) continue;
    // An area's index is its place in areas_by_index().
    groups[sym->area ? sym->area->index + 1 : 0].push_back(sym);
  }
  return groups;
}

void write_area_record(const AreaRecord& area) {
  char fields[64];
  std::snprintf(fields, sizeof fields, " size %X flags %X", area.size, area.flags);
  object_write("A ");
  object_write(area.name);
  object_write(fields);
  object_write("\n");
}

}  // namespace

namespace {

// Last pass: true when the open T line has room for count more bytes, and
// the listing too, at addresses in range. Most emissions find it so; then
// each byte is two table copies, with no call and no register to save.
inline bool fits_open_record(std::uint32_t first, std::size_t count) {
  return text_size != 0 && text_size + count <= kRecordCapacity &&
         listing_bytes.count + count <= kMaxListedBytes && first <= 0xFFFF &&
         first + static_cast<std::uint32_t>(count - 1) <= 0xFFFF;
}

// One or two bytes for which fits_open_record made sure of room. The
// counts move first: the digits' stores might alias them, which would make
// them read again.
inline void put_in_open_record(std::uint8_t byte) {
  char* const field = text_end;
  const std::size_t listed = listing_bytes.count;
  text_end = field + 3;
  ++text_size;
  listing_bytes.count = listed + 1;
  put_field(field, byte);
  put_listing_digits(listing_bytes.digits + 2 * listed, byte);
}
inline void put_in_open_record(std::uint8_t high, std::uint8_t low) {
  char* const field = text_end;
  const std::size_t listed = listing_bytes.count;
  text_end = field + 6;
  text_size += 2;
  listing_bytes.count = listed + 2;
  put_field(put_field(field, high), low);
  put_listing_digits(listing_bytes.digits + 2 * listed, high);
  put_listing_digits(listing_bytes.digits + 2 * listed + 2, low);
}

[[gnu::noinline]] void put_last_pass_byte_generally(std::uint8_t value) {
  check_location(1);
  append_listing_byte(value);
  reserve_record_room(1, 0);
  put_text_byte(value);
  set_location_counter(location_counter() + 1);
}

inline void put_absolute_byte(std::uint8_t value) {
  if (pass_number != 2) return set_location_counter(location_counter() + 1);
  const std::uint32_t first = location_counter();
  if (!fits_open_record(first, 1)) return put_last_pass_byte_generally(value);
  put_in_open_record(value);
  set_location_counter(first + 1);
}

// Recording is a first-pass affair: out of line, so that the later passes
// save no registers, and taking the general way in any other pass.
[[gnu::noinline]] void memo_and_place_byte(std::uint8_t value) {
  memo_byte(value);
  if (pass_number == 2) return put_last_pass_byte_generally(value);
  set_location_counter(location_counter() + 1);
}

}  // namespace

void emit_byte(std::uint32_t value) {
  if (memo_recording) return memo_and_place_byte(static_cast<std::uint8_t>(value));
  put_absolute_byte(static_cast<std::uint8_t>(value));
}

namespace {

// What emit_byte would do byte by byte, a T line's worth at a time.
[[gnu::noinline]] void put_bytes_across_records(const std::uint8_t* bytes, std::size_t count) {
  check_location(static_cast<std::uint32_t>(count));
  const std::size_t listed = std::min(count, kMaxListedBytes - listing_bytes.count);
  char* digits = listing_bytes.digits + 2 * listing_bytes.count;
  for (std::size_t i = 0; i < listed; ++i) put_listing_digits(digits + 2 * i, bytes[i]);
  listing_bytes.count += listed;
  while (count > 0) {
    reserve_record_room(1, 0);
    const std::size_t n = std::min(count, kRecordCapacity - text_size);
    char* field = text_end;
    for (std::size_t i = 0; i < n; ++i) field = put_field(field, bytes[i]);
    text_end = field;
    text_size += n;
    // A new T line takes its address from the location counter.
    set_location_counter(location_counter() + static_cast<std::uint32_t>(n));
    bytes += n;
    count -= n;
  }
}

void put_last_pass_bytes(const std::uint8_t* bytes, std::size_t count) {
  const std::uint32_t first = location_counter();
  if (!fits_open_record(first, count)) return put_bytes_across_records(bytes, count);
  char* field = text_end;
  char* digits = listing_bytes.digits + 2 * listing_bytes.count;
  // The counts move first, so that the loop keeps nothing else at hand.
  text_end = field + 3 * count;
  text_size += count;
  listing_bytes.count += count;
  set_location_counter(first + static_cast<std::uint32_t>(count));
  for (std::size_t i = 0; i < count; ++i) {
    field = put_field(field, bytes[i]);
    put_listing_digits(digits + 2 * i, bytes[i]);
  }
}

inline void place_bytes(const std::uint8_t* bytes, std::size_t count) {
  if (pass_number == 2 && count != 0) return put_last_pass_bytes(bytes, count);
  set_location_counter(location_counter() + static_cast<std::uint32_t>(count));
}

// See memo_and_place_byte.
[[gnu::noinline]] void memo_and_place_bytes(const std::uint8_t* bytes, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) memo_byte(bytes[i]);
  if (pass_number == 2 && count != 0) return put_bytes_across_records(bytes, count);
  set_location_counter(location_counter() + static_cast<std::uint32_t>(count));
}

}  // namespace

void emit_bytes(const std::uint8_t* bytes, std::size_t count) {
  if (memo_recording) return memo_and_place_bytes(bytes, count);
  place_bytes(bytes, count);
}

namespace {

// A byte whose value the linker completes: a word in the T line, and an R
// entry that makes it a byte.
[[gnu::noinline]] void put_last_pass_relocated_byte(const ExprValue& e, std::uint8_t field_kind) {
  check_location(1);
  append_listing_byte(static_cast<std::uint8_t>(e.value));
  reserve_record_room(2, 4);
  put_text_word(e.value);
  add_relocation(e, field_kind | reloc_byte | reloc_byte_as_word);
  set_location_counter(location_counter() + 1);
}

inline void place_relocated_byte(const ExprValue& e, std::uint8_t field_kind) {
  if (pass_number == 2) return put_last_pass_relocated_byte(e, field_kind);
  set_location_counter(location_counter() + 1);
}

// See memo_and_place_byte.
[[gnu::noinline]] void memo_and_place_relocated_byte(const ExprValue& e, std::uint8_t field_kind) {
  memo_value_bytes(1);
  place_relocated_byte(e, field_kind);
}

}  // namespace

void emit_byte_expr(const ExprValue& e, std::uint8_t field_kind) {
  if (e.is_absolute()) return emit_byte(e.value);
  if (memo_recording) return memo_and_place_relocated_byte(e, field_kind);
  place_relocated_byte(e, field_kind);
}

namespace {

// A word's two bytes go into one T line: a new one when the open one has
// room for only one.
[[gnu::noinline]] void put_last_pass_word_generally(const ExprValue& e, std::uint8_t field_kind) {
  check_location(2);
  append_listing_word(e.value);
  if (e.is_absolute()) {
    reserve_record_room(2, 0);
    put_text_word(e.value);
  } else {
    reserve_record_room(2, 4);
    put_text_word(e.value);
    add_relocation(e, field_kind);
  }
  set_location_counter(location_counter() + 2);
}

inline void place_word(const ExprValue& e, std::uint8_t field_kind) {
  if (pass_number != 2) return set_location_counter(location_counter() + 2);
  const std::uint32_t first = location_counter();
  if (!e.is_absolute() || !fits_open_record(first, 2))
    return put_last_pass_word_generally(e, field_kind);
  put_in_open_record(static_cast<std::uint8_t>(e.value >> 8), static_cast<std::uint8_t>(e.value));
  set_location_counter(first + 2);
}

// See memo_and_place_byte.
[[gnu::noinline]] void memo_and_place_word(const ExprValue& e, std::uint8_t field_kind) {
  if (e.is_absolute()) memo_word(static_cast<std::uint16_t>(e.value));
  else memo_value_bytes(2);
  if (pass_number == 2) return put_last_pass_word_generally(e, field_kind);
  set_location_counter(location_counter() + 2);
}

}  // namespace

void emit_word_expr(const ExprValue& e, std::uint8_t field_kind) {
  if (memo_recording) return memo_and_place_word(e, field_kind);
  place_word(e, field_kind);
}

void flush_pending_records() {
  if (pass_number == 2) flush_records();
}

void write_object_header() {
  char line[96];
  object_write("XH\n");
  std::snprintf(line, sizeof line, "H %X areas %X global symbols\n", area_count(),
                count_globals());
  object_write(line);
  if (!module_name.empty()) {
    object_write("M ");
    object_write(std::string_view(module_name).substr(0, 32));
    object_write("\n");
  }
  const std::vector<std::vector<SymbolRecord*>> groups = globals_by_area();
  std::uint32_t number = write_symbols(groups[0], 0);
  for (AreaRecord* area : areas_by_index()) {
    write_area_record(*area);
    write_debug_records(*area);
    number = write_symbols(groups[area->index + 1], number);
  }
}

void object_write(std::string_view text) {
  // The open T line lies at the end of the pending text.
  if (text_size != 0) throw std::logic_error("object text written inside a record pair");
  object_pieces.append(text);
}

void reserve_object_text(std::size_t size) {
  // Passed on in pieces, the text needs no room of its own.
  if (!object_pieces.passed_on()) object_pieces.kept().reserve(size);
}

std::string take_object_text() { return object_pieces.take(); }

void reset_object_writer(std::function<void(std::string_view)> writer) {
  object_pieces.reset(std::move(writer));
  text_size = 0;
  relocation.size = 0;
  range_error_file.clear();
  range_error_line = -1;
}
