#include "line_memo.h"

#include <array>
#include <climits>
#include <cstring>

#include "line_output.h"
#include "page_buffer.h"

bool memo_recording = false;
unsigned memo_state_reads = 0;

namespace memo_detail {
int next_stretch_line = INT_MAX;
int next_run_line = INT_MAX;
}  // namespace memo_detail

namespace {

bool memo_enabled = false;

// The line being recorded: its steps in the record format below, staged
// here and copied into the records once the line proves pure. Its newest
// bytes wait in memo_detail::pending until another step or the line's end.
struct Staging {
  bool spoiled = false;
  bool has_steps = false;        // more than the pending bytes
  bool changes_symbols = false;  // labels defined or names made global
  bool sizes_only = false;       // it read state: not for the last pass
  int line = 0;
  std::uint32_t size = 0;        // of the staged steps
  std::size_t length = 0;
  std::array<std::uint8_t, 2048> steps{};

  bool room(std::size_t n) {
    if (length + n <= steps.size()) return true;
    spoiled = true;  // a line this long is simply read again
    return false;
  }
  void put(std::uint8_t b) { steps[length++] = b; }
};
Staging staging;

}  // namespace

memo_detail::PendingBytes memo_detail::pending;

// The pending bytes become a step of their own.
void memo_detail::stage_pending_bytes() {
  const std::uint32_t count = pending.count;
  if (count == 0) return;
  pending.count = 0;
  if (!staging.room(2 + count)) return;
  staging.has_steps = true;
  staging.put(MemoSteps::bytes);
  staging.put(static_cast<std::uint8_t>(count));
  std::memcpy(&staging.steps[staging.length], pending.bytes, count);
  staging.length += count;
  staging.size += count;
}

namespace {

// Bytes appended a record at a time, in room that is not first filled with
// zeros (which for a record of a few bytes would cost as much as writing it).
class RecordStore {
 public:
  void clear() { size_ = 0; }
  void reserve(std::size_t capacity) { room_.reserve(capacity, size_); }
  // n bytes more, with `slack` bytes of room behind them that may be
  // written and are then overwritten by what comes next.
  std::uint8_t* extend(std::size_t n, std::size_t slack = 0) {
    if (size_ + n + slack > room_.capacity()) reserve(2 * (size_ + n + slack));
    std::uint8_t* at = room_.data() + size_;
    size_ += n;
    return at;
  }
  const std::uint8_t* data() const { return room_.data(); }
  std::size_t size() const { return size_; }

 private:
  PageBuffer room_;
  std::size_t size_ = 0;
};

// The kept lines, one record after another, in line order (the stretches
// and runs below say which lines they are):
//   layout byte: the listing mode, | 0x80 when the line is nothing but up
//     to 255 bytes: then their count and the bytes;
//   otherwise the steps' length and the line's size (2 bytes each, high
//   first), the steps and an end tag.
RecordStore records;
int last_kept_line = 0;

std::uint32_t get16(const std::uint8_t* p) { return static_cast<std::uint32_t>(p[0]) << 8 | p[1]; }

// Decodes a record from its layout byte on; returns the position behind it.
const std::uint8_t* decode_record(const std::uint8_t* p, KeptLine& line) {
  const std::uint8_t layout = p[0];
  line.listing_mode = layout & 0x1F;
  line.only_bytes = (layout & 0x80) != 0;
  if (line.only_bytes) {
    line.size = p[1];
    line.data = p + 2;
    return p + 2 + line.size;
  }
  const std::uint32_t length = get16(p + 1);
  line.size = get16(p + 3);
  line.data = p + 5;
  return p + 5 + length;
}

// Entries that each start at a line, in line order, in room of their own
// beside the records. A later pass meets them in that order, asking for
// the one starting at a line; those it passed by are dropped. The line of
// the next one is kept where the inline test of the header reads it.
template <typename Entry>
class LineEntries {
 public:
  explicit LineEntries(int& next_line) : next_line_(next_line) {}

  void reset(bool enabled, std::size_t expected) {
    store_.clear();
    count_ = 0;
    if (enabled) store_.reserve(expected * sizeof(Entry));
    rewind();
  }
  void add(const Entry& entry) {
    std::memcpy(store_.extend(sizeof entry), &entry, sizeof entry);
    ++count_;
  }
  Entry& last() { return at(count_ - 1); }

  void rewind() {
    next_ = 0;
    find_next_line();
  }
  const Entry* take(int line_number) {
    while (next_line_ <= line_number) {
      const Entry& entry = at(next_++);
      find_next_line();
      if (entry.first_line == line_number) return &entry;
    }
    return nullptr;
  }

 private:
  Entry& at(std::size_t i) {
    return reinterpret_cast<Entry*>(const_cast<std::uint8_t*>(store_.data()))[i];
  }
  void find_next_line() { next_line_ = next_ < count_ ? at(next_).first_line : INT_MAX; }

  RecordStore store_;
  std::size_t count_ = 0;
  std::size_t next_ = 0;
  int& next_line_;
};

// The stretches of kept lines (see KeptStretch). A stretch with steps names
// its record by the position of its layout byte.
struct Stretch {
  int first_line;
  int line_count;
  std::uint32_t size;
  std::uint32_t record_at;  // kNoRecord for a stretch of sizes alone
  std::size_t text_end;
};
constexpr std::uint32_t kNoRecord = ~std::uint32_t{0};
LineEntries<Stretch> stretches(memo_detail::next_stretch_line);
// The line just past the last stretch of sizes alone, which the next kept
// line joins when it comes there (0: none open).
int open_stretch_end = 0;

// The runs of the last pass (see KeptRun): where each starts and the
// position of its first record.
struct Run {
  int first_line;
  int line_count;
  std::uint32_t record_at;
};
LineEntries<Run> runs(memo_detail::next_run_line);
int open_run_end = 0;

// Inline: every kept line comes here.
[[gnu::always_inline]] inline void add_to_runs(int line, std::size_t record_at) {
  if (line == open_run_end) {
    ++runs.last().line_count;
    ++open_run_end;
    return;
  }
  runs.add({line, 1, static_cast<std::uint32_t>(record_at)});
  open_run_end = line + 1;
}

// Inline: every kept line comes here.
[[gnu::always_inline]] inline void add_to_stretches(int line, std::uint32_t size,
                                                   bool changes_symbols,
                                                   std::size_t record_at,
                                                   std::size_t text_end) {
  if (line == open_stretch_end && !changes_symbols) {
    Stretch& last = stretches.last();
    ++last.line_count;
    last.size += size;
    last.text_end = text_end;
    ++open_stretch_end;
    return;
  }
  stretches.add({line, 1, size, changes_symbols ? static_cast<std::uint32_t>(record_at) : kNoRecord,
                 text_end});
  open_stretch_end = changes_symbols ? 0 : line + 1;
}

}  // namespace

void reset_line_memo(bool enabled, std::size_t source_size) {
  memo_enabled = enabled;
  memo_recording = false;
  records.clear();
  // A stretch and a run for every few lines, lines of some 20 characters.
  stretches.reset(enabled, source_size / 64 + 16);
  open_stretch_end = 0;
  runs.reset(enabled, source_size / 64 + 16);
  open_run_end = 0;
  // A kept line's record is mostly shorter than the line, but a label's
  // holds a pointer: the room is generous, so that it never has to be
  // copied into a bigger one (room never written costs no memory).
  if (enabled) records.reserve(2 * source_size + 4096);
  last_kept_line = 0;
  memo_rewind();
}

void memo_begin_line(int line_number) {
  if (!memo_enabled || line_number <= last_kept_line) return;
  memo_recording = true;
  staging.spoiled = false;
  staging.has_steps = false;
  staging.changes_symbols = false;
  staging.sizes_only = false;
  staging.line = line_number;
  staging.size = 0;
  staging.length = 0;
  memo_detail::pending.count = 0;
}

void memo_end_line(std::size_t text_end) {
  if (!memo_recording) return;
  memo_recording = false;
  memo_detail::PendingBytes& pending = memo_detail::pending;
  // A stretch names its record in 32 bits: past that (a source of
  // gigabytes) lines are read again.
  if (staging.spoiled || records.size() >= kNoRecord) return;
  last_kept_line = staging.line;
  const std::uint32_t size = staging.size + pending.count;
  // The second pass needs only the size of a line whose bytes named
  // symbols, the last reads it again: it needs no record unless it
  // changes symbols.
  if (staging.sizes_only && !staging.changes_symbols) {
    add_to_stretches(staging.line, size, false, 0, text_end);
    return;
  }
  const auto mode = static_cast<std::uint8_t>(listing_mode);
  if (!staging.has_steps && !staging.sizes_only) {
    // Nothing but a run of bytes (at most 255 of them), kept without its
    // tag: the common line.
    add_to_runs(staging.line, records.size());
    add_to_stretches(staging.line, size, false, 0, text_end);
    const std::uint32_t count = pending.count;
    std::uint8_t* out = records.extend(2 + count, 8);
    out[0] = mode | 0x80;
    out[1] = static_cast<std::uint8_t>(count);
    // An instruction has at most 5 bytes: one copy of 8 takes them all.
    if (count <= 8) std::memcpy(out + 2, pending.bytes, 8);
    else std::memcpy(out + 2, pending.bytes, count);
    return;
  }
  memo_detail::stage_pending_bytes();
  if (staging.spoiled) return;  // a line too long to stage: it is read again
  if (!staging.sizes_only) add_to_runs(staging.line, records.size());
  add_to_stretches(staging.line, size, staging.changes_symbols, records.size(), text_end);
  const std::size_t steps = staging.length;
  std::uint8_t* out = records.extend(6 + steps);
  *out++ = mode;
  const auto length = static_cast<std::uint32_t>(steps + 1);
  *out++ = static_cast<std::uint8_t>(length >> 8);
  *out++ = static_cast<std::uint8_t>(length);
  *out++ = static_cast<std::uint8_t>(staging.size >> 8);
  *out++ = static_cast<std::uint8_t>(staging.size);
  std::memcpy(out, staging.steps.data(), steps);
  out[steps] = MemoSteps::end;
}

void memo_spoil() { staging.spoiled = true; }

namespace {

// A step that changes a symbol: its tag and the symbol.
void put_symbol_step(MemoSteps::Kind kind, SymbolRecord* sym) {
  memo_detail::stage_pending_bytes();
  if (!staging.room(1 + sizeof sym)) return;
  staging.has_steps = true;
  staging.changes_symbols = true;
  staging.put(kind);
  std::memcpy(&staging.steps[staging.length], &sym, sizeof sym);
  staging.length += sizeof sym;
}

}  // namespace

void memo_label(SymbolRecord* sym, bool global) {
  put_symbol_step(global ? MemoSteps::global_label : MemoSteps::label, sym);
}

void memo_make_global(SymbolRecord* sym) { put_symbol_step(MemoSteps::make_global, sym); }

void memo_value_bytes(std::uint32_t count) {
  memo_detail::stage_pending_bytes();
  if (!staging.room(2)) return;
  staging.has_steps = true;
  staging.sizes_only = true;
  staging.put(MemoSteps::skip);
  staging.put(static_cast<std::uint8_t>(count));
  staging.size += count;
}

void memo_read_state() {
  ++memo_state_reads;
  staging.sizes_only = true;
}

void memo_word(std::uint16_t value) {
  memo_detail::stage_pending_bytes();
  if (!staging.room(3)) return;
  staging.has_steps = true;
  staging.put(MemoSteps::word);
  staging.put(static_cast<std::uint8_t>(value >> 8));
  staging.put(static_cast<std::uint8_t>(value));
  staging.size += 2;
}

bool memo_take_stretch(int line_number, KeptStretch& stretch) {
  const Stretch* next = stretches.take(line_number);
  if (!next) return false;
  stretch.line_count = next->line_count;
  stretch.size = next->size;
  stretch.text_end = next->text_end;
  stretch.has_steps = next->record_at != kNoRecord;
  if (stretch.has_steps) decode_record(records.data() + next->record_at, stretch.line);
  return true;
}

bool memo_take_run(int line_number, KeptRun& run) {
  const Run* next = runs.take(line_number);
  if (!next) return false;
  run.line_count = next->line_count;
  run.next = records.data() + next->record_at;
  return true;
}

void memo_run_line(KeptRun& run, KeptLine& line) { run.next = decode_record(run.next, line); }

void memo_rewind() {
  stretches.rewind();
  runs.rewind();
}
