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

namespace {

// A T line holds the load address and at most 14 data bytes; an R line its
// 4-byte header and at most 3 entries.
constexpr std::size_t kRecordCapacity = 16;

// The T or R line being filled. reserve_record_room flushes the pair before
// an addition would pass the capacity, so push never finds it full; it
// checks all the same rather than write past the end.
struct RecordBuffer {
  std::array<std::uint8_t, kRecordCapacity> bytes{};
  std::size_t count = 0;

  std::size_t size() const { return count; }
  bool empty() const { return count == 0; }
  void clear() { count = 0; }
  void push_back(std::uint8_t b) {
    if (count == bytes.size()) throw std::logic_error("object record overflow");
    bytes[count++] = b;
  }
  void append(const std::uint8_t* from, std::size_t n) {
    if (n > bytes.size() - count) throw std::logic_error("object record overflow");
    for (std::size_t i = 0; i < n; ++i) bytes[count + i] = from[i];
    count += n;
  }
  const std::uint8_t* begin() const { return bytes.data(); }
  const std::uint8_t* end() const { return bytes.data() + count; }
};

std::string object;
// Takes the object text in pieces while it is made (see AssemblyInput).
std::function<void(std::string_view)> object_taker;
constexpr std::size_t kObjectPiece = 64 * 1024;

void pass_on_object() {
  object_taker(object);
  object.clear();
}
RecordBuffer text_buffer;
RecordBuffer relocation_buffer;

// One "address out of range" per line is enough to point at the problem.
std::string range_error_file;
int range_error_line = -1;

void put_word(RecordBuffer& buffer, std::uint32_t value) {
  buffer.push_back(static_cast<std::uint8_t>(value >> 8));
  buffer.push_back(static_cast<std::uint8_t>(value));
}

// " XX" for every byte value, each padded to four characters so that a
// record line is built with one four-byte copy per byte.
struct HexFields {
  char text[256][4];
  constexpr HexFields() : text{} {
    constexpr char kDigits[] = "0123456789ABCDEF";
    for (int b = 0; b < 256; ++b) {
      text[b][0] = ' ';
      text[b][1] = kDigits[b >> 4];
      text[b][2] = kDigits[b & 15];
      text[b][3] = 0;
    }
  }
};
constexpr HexFields kHexFields;

// One record line: the letter, " %02X" per byte, LF; built in place and
// appended once.
void write_record_line(char letter, const RecordBuffer& bytes) {
  char line[2 + 3 * kRecordCapacity + 1];
  char* out = line;
  *out++ = letter;
  for (const std::uint8_t b : bytes) {
    std::memcpy(out, kHexFields.text[b], 4);
    out += 3;
  }
  *out++ = '\n';
  object.append(line, static_cast<std::size_t>(out - line));
  if (object_taker && object.size() >= kObjectPiece) pass_on_object();
}

void flush_records(char letter) {
  if (text_buffer.size() > 2) {
    write_record_line('T', text_buffer);
    write_record_line(letter, relocation_buffer);
  }
  text_buffer.clear();
  relocation_buffer.clear();
}

void reserve_record_room(std::size_t text_bytes, std::size_t relocation_bytes) {
  if (text_buffer.size() + text_bytes > kRecordCapacity ||
      relocation_buffer.size() + relocation_bytes > kRecordCapacity)
    flush_records('R');
  if (text_buffer.empty()) {
    put_word(text_buffer, location_counter());
    if (AreaRecord* area = current_area()) {
      relocation_buffer.push_back(0);
      relocation_buffer.push_back(0);
      put_word(relocation_buffer, area->index);
    }
  }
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

void add_relocation(const ExprValue& e, std::uint8_t mode) {
  std::uint32_t index;
  if (e.external) {
    mode |= reloc_symbol;
    index = e.symbol ? e.symbol->number : 0;
  } else {
    index = e.area ? e.area->index : 0;
  }
  relocation_buffer.push_back(mode);
  relocation_buffer.push_back(static_cast<std::uint8_t>(text_buffer.size() - 2));
  put_word(relocation_buffer, index);
}

// "%04X" without the cost of a formatted print: a module may have
// thousands of symbols.
std::string_view hex4(std::uint32_t value, char (&buffer)[8]) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  int digits = 4;
  while (digits < 8 && (value >> (4 * digits)) != 0) ++digits;
  for (int i = 0; i < digits; ++i) buffer[i] = kDigits[(value >> (4 * (digits - 1 - i))) & 15];
  return {buffer, static_cast<std::size_t>(digits)};
}

void write_symbol_record(const SymbolRecord& sym) {
  char buffer[8];
  const std::string_view value = hex4(sym.value, buffer);
  object += "S ";
  object += sym.name;
  object += sym.type == sym_defined ? " Def" : " Ref";
  object += value;
  object += '\n';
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
  std::snprintf(fields, sizeof fields, " size %X flags %X", area.location, area.flags);
  object += "A ";
  object += area.name;
  object += fields;
  object += '\n';
}

}  // namespace

namespace {

inline void put_absolute_byte(std::uint8_t value) {
  if (pass_number == 2) {
    check_location(1);
    append_listing_byte(value);
    reserve_record_room(1, 0);
    text_buffer.push_back(value);
  }
  set_location_counter(location_counter() + 1);
}

}  // namespace

void emit_byte(std::uint32_t value) {
  if (memo_recording) memo_byte(static_cast<std::uint8_t>(value));
  put_absolute_byte(static_cast<std::uint8_t>(value));
}

void emit_bytes(const std::uint8_t* bytes, std::size_t count) {
  if (memo_recording)
    for (std::size_t i = 0; i < count; ++i) memo_byte(bytes[i]);
  if (pass_number != 2 || count == 0) {
    set_location_counter(location_counter() + static_cast<std::uint32_t>(count));
    return;
  }
  // What emit_byte would do byte by byte, a T line's worth at a time.
  check_location(static_cast<std::uint32_t>(count));
  // A line's bytes are a handful: a plain loop beats a call to memcpy.
  const std::size_t listed = std::min(count, kMaxListedBytes - listing_bytes.count);
  for (std::size_t i = 0; i < listed; ++i) listing_bytes.data[listing_bytes.count + i] = bytes[i];
  listing_bytes.count += listed;
  while (count > 0) {
    reserve_record_room(1, 0);
    const std::size_t n = std::min(count, kRecordCapacity - text_buffer.size());
    text_buffer.append(bytes, n);
    set_location_counter(location_counter() + static_cast<std::uint32_t>(n));
    bytes += n;
    count -= n;
  }
}

void emit_byte_expr(const ExprValue& e, std::uint8_t field_kind) {
  if (e.is_absolute()) return emit_byte(e.value);
  if (memo_recording) memo_value_bytes(1);
  if (pass_number == 2) {
    check_location(1);
    append_listing_byte(static_cast<std::uint8_t>(e.value));
    reserve_record_room(2, 4);
    put_word(text_buffer, e.value);
    add_relocation(e, field_kind | reloc_byte | reloc_byte_as_word);
  }
  set_location_counter(location_counter() + 1);
}

void emit_word_expr(const ExprValue& e, std::uint8_t field_kind) {
  if (memo_recording) {
    if (e.is_absolute()) memo_word(static_cast<std::uint16_t>(e.value));
    else memo_value_bytes(2);
  }
  if (pass_number == 2) {
    check_location(2);
    append_listing_word(e.value);
    if (e.is_absolute()) {
      reserve_record_room(2, 0);
      put_word(text_buffer, e.value);
    } else {
      reserve_record_room(2, 4);
      put_word(text_buffer, e.value);
      add_relocation(e, field_kind);
    }
  }
  set_location_counter(location_counter() + 2);
}

void flush_pending_records() {
  if (pass_number == 2) flush_records('R');
}

void write_object_header() {
  char line[96];
  object += "XH\n";
  std::snprintf(line, sizeof line, "H %X areas %X global symbols\n", area_count(),
                count_globals());
  object += line;
  if (!module_name.empty()) {
    object += "M ";
    object += module_name.substr(0, 32);
    object += '\n';
  }
  const std::vector<std::vector<SymbolRecord*>> groups = globals_by_area();
  std::uint32_t number = write_symbols(groups[0], 0);
  for (AreaRecord* area : areas_by_index()) {
    write_area_record(*area);
    write_debug_records(*area);
    number = write_symbols(groups[area->index + 1], number);
  }
}

void object_write(std::string_view text) { object.append(text); }

void reserve_object_text(std::size_t size) {
  // Passed on in pieces, the text needs room for one piece and a line.
  object.reserve(object_taker ? std::min(size, 2 * kObjectPiece) : size);
}

std::string take_object_text() {
  if (!object_taker) return std::move(object);
  if (!object.empty()) pass_on_object();
  object_taker = nullptr;
  return {};
}

void reset_object_writer(std::function<void(std::string_view)> writer) {
  object_taker = std::move(writer);
  object.clear();
  text_buffer.clear();
  relocation_buffer.clear();
  range_error_file.clear();
  range_error_line = -1;
}
