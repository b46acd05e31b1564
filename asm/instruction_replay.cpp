#include "instruction_replay.h"

#include <cstring>
#include <type_traits>
#include <vector>

#include "debug_records.h"
#include "driver.h"
#include "errors.h"
#include "line_output.h"
#include "object_writer.h"
#include "scanner.h"
#include "statements.h"
#include "symbols.h"

namespace instruction_replay_detail {
bool recording = false;
}

namespace {

using instruction_replay_detail::recording;

// A symbol as an expression reads it.
struct SymbolState {
  const SymbolRecord* sym;
  const AreaRecord* area;
  std::uint32_t value;
  std::uint8_t type;
  std::uint8_t flags;

  static SymbolState of(const SymbolRecord* sym) {
    return {sym, sym->area, sym->value, sym->type, sym->flags};
  }
  bool unchanged() const {
    return sym->type == type && sym->flags == flags && sym->area == area && sym->value == value;
  }
};

// Where a line was assembled; a branch displacement depends on it (no other
// instruction byte does).
struct Place {
  const AreaRecord* area;
  std::uint32_t area_flags;
  std::uint32_t location;

  static Place here() { return {current_area(), current_area()->flags, location_counter()}; }
  bool operator==(const Place&) const = default;
};

static_assert(std::is_trivially_copyable_v<ExprValue>);
static_assert(std::is_trivially_copyable_v<SymbolState>);
static_assert(std::is_trivially_copyable_v<Place>);

// A kept line: its text (by place in the main source, whose text is the
// same in every pass) and, in `kept_data` from `data` on, its Place when it
// reads the location, the symbols it looked up and its emit calls. An emit
// call is a tag, then for a plain byte the byte (only its low 8 bits ever
// reach the output), for an expression its field kind and the value.
struct KeptLine {
  std::uint32_t offset = 0;
  std::uint32_t data = 0;
  std::uint16_t size = 0;
  std::uint16_t lookup_count = 0;
  std::uint16_t emit_bytes = 0;
  bool valid = false;
  bool reads_location = false;
};
constexpr std::size_t kExprRecordSize = 2 + sizeof(ExprValue);

std::vector<KeptLine> lines;
std::vector<std::uint8_t> kept_data;

// The line being kept: its first state, and what it does so far.
KeptLine* pending = nullptr;
Place pending_place{};
std::vector<SymbolState> pending_lookups;
std::vector<std::uint8_t> pending_emits;
int statements = 0;
bool instruction = false;
bool named_dot = false;
bool read_location = false;
unsigned long calls_before = 0;

bool skipping() { return skip_depth != 0; }

template <typename T>
T read_at(const std::uint8_t* p) {
  T value;
  std::memcpy(&value, p, sizeof value);
  return value;
}

template <typename T>
void append(std::vector<std::uint8_t>& to, const T* items, std::size_t count) {
  const std::size_t at = to.size();
  to.resize(at + count * sizeof(T));
  if (count != 0) std::memcpy(&to[at], items, count * sizeof(T));
}

// The start of the line's symbols and emit calls, or null when the line
// must be assembled again.
const std::uint8_t* unchanged_line(const KeptLine& kept) {
  std::size_t offset;
  if (!kept.valid || !main_source_position(offset)) return nullptr;
  if (kept.offset != offset || kept.size != source_line.size()) return nullptr;
  const std::uint8_t* p = kept_data.data() + kept.data;
  if (kept.reads_location) {
    if (!(read_at<Place>(p) == Place::here())) return nullptr;
    p += sizeof(Place);
  }
  for (std::size_t i = 0; i < kept.lookup_count; ++i, p += sizeof(SymbolState))
    if (!read_at<SymbolState>(p).unchanged()) return nullptr;
  return p;
}

void repeat_emits(const std::uint8_t* p, const std::uint8_t* end) {
  while (p < end) {
    const auto call = static_cast<EmitCall>(p[0]);
    if (call == emit_call_byte) {
      emit_byte(p[1]);
      p += 2;
      continue;
    }
    const auto value = read_at<ExprValue>(p + 2);
    if (call == emit_call_byte_expr) emit_byte_expr(value, p[1]);
    else emit_word_expr(value, p[1]);
    p += kExprRecordSize;
  }
}

}  // namespace

void instruction_replay_detail::keep_lookup(const SymbolRecord* sym) {
  if (sym == dot_symbol()) named_dot = true;
  pending_lookups.push_back(SymbolState::of(sym));
}

void instruction_replay_detail::keep_emit(std::uint8_t call, const ExprValue& value,
                                          std::uint8_t field_kind) {
  if (call == emit_call_byte) {
    pending_emits.push_back(call);
    pending_emits.push_back(static_cast<std::uint8_t>(value.value));
    return;
  }
  pending_emits.push_back(call);
  pending_emits.push_back(field_kind);
  append(pending_emits, &value, 1);
}

void instruction_replay_detail::keep_location_read() { read_location = true; }

void reset_instruction_replay(std::size_t source_size) {
  lines.clear();
  kept_data.clear();
  // Room that is never written costs no memory; growing step by step would
  // copy it over and over. Lines average more than 4 characters.
  lines.reserve(source_size / 4 + 256);
  kept_data.reserve(source_size * 2 + 4096);
  pending = nullptr;
  recording = false;
}

bool replay_line(std::size_t index) {
  if (index >= lines.size() || skipping()) return false;
  const KeptLine& kept = lines[index];
  const std::uint8_t* emits = unchanged_line(kept);
  if (!emits) return false;
  // What the statement processor does for a lone instruction.
  statement_value.clear();
  listing_value = location_counter();
  listing_mode = ListingMode::code;
  if (debug_option && pass_number == 1) add_source_line(current_line);
  repeat_emits(emits, emits + kept.emit_bytes);
  return true;
}

void begin_line(std::size_t index) {
  if (index >= lines.size()) lines.resize(index + 1);
  KeptLine& kept = lines[index];
  kept.valid = false;
  std::size_t offset;
  // The last pass keeps nothing: no pass follows it.
  if (pass_number == 2 || skipping() || !main_source_position(offset)) return;
  // Far beyond any real source: the fields below must not wrap.
  if (offset > UINT32_MAX || source_line.size() > kMaxLinePiece || kept_data.size() > UINT32_MAX / 2)
    return;
  kept.offset = static_cast<std::uint32_t>(offset);
  kept.size = static_cast<std::uint16_t>(source_line.size());
  pending = &kept;
  pending_place = Place::here();
  pending_lookups.clear();
  pending_emits.clear();
  statements = 0;
  instruction = false;
  named_dot = false;
  read_location = false;
  calls_before = error_calls;
  recording = true;
}

void end_line(bool completed) {
  if (!pending) return;
  KeptLine& kept = *pending;
  pending = nullptr;
  recording = false;
  kept.valid = completed && statements == 1 && instruction && !named_dot &&
               error_calls == calls_before && include_depth() == 0 &&
               pending_lookups.size() <= UINT16_MAX && pending_emits.size() <= UINT16_MAX;
  if (!kept.valid) return;
  kept.data = static_cast<std::uint32_t>(kept_data.size());
  kept.reads_location = read_location;
  kept.lookup_count = static_cast<std::uint16_t>(pending_lookups.size());
  kept.emit_bytes = static_cast<std::uint16_t>(pending_emits.size());
  if (read_location) append(kept_data, &pending_place, 1);
  append(kept_data, pending_lookups.data(), pending_lookups.size());
  append(kept_data, pending_emits.data(), pending_emits.size());
}

void note_statement() { ++statements; }
void note_instruction() { instruction = true; }
