// What a line of the main source did in the first pass, kept so that the
// later passes can repeat it through the same operations instead of reading
// the line again, which is where most of a large source's time would go.
//
// A record holds the line's steps: labels defined at the location counter,
// names made global, bytes emitted. When nothing the line did depended on
// the state of the assembly (it named no symbol, read no location and noted
// no error), both later passes repeat it. When only the values of its bytes
// did (a branch target, a data item, an immediate operand naming a symbol),
// the second pass, which needs nothing but the line's size and its labels,
// still repeats it; the last pass reads it again.
//
// The statement processor, the expression evaluator, the encoder and the
// emit operations spoil a record as soon as a line does anything else: a
// directive other than data and .globl, a temporary label, an assignment,
// an operand whose addressing mode (and so its size) follows a symbol's
// value, or a line abandoned by an error.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

struct SymbolRecord;

// True while the current line of the first pass is being recorded.
extern bool memo_recording;

// Start of a run: nothing kept; with enabled false nothing ever is (debug
// records are made line by line in the second pass). The records take room
// in proportion to the main source's size.
void reset_line_memo(bool enabled, std::size_t source_size);

// First pass, around each line of the main source (include depth 0, not
// skipping): begin starts a record; end keeps it unless it was spoiled.
// Lines must come in increasing order of their numbers.
void memo_begin_line(int line_number);
// text_end: where the line's text ends in the main source, line feed
// included (main_source_offset after it).
void memo_end_line(std::size_t text_end);

// Steps of the line, in order; only while memo_recording.
void memo_spoil();
void memo_label(SymbolRecord* sym, bool global);
void memo_make_global(SymbolRecord* sym);
namespace memo_detail {
struct PendingBytes {
  std::uint32_t count = 0;
  std::uint8_t bytes[256];
};
extern PendingBytes pending;
void stage_pending_bytes();
}  // namespace memo_detail
// Inline: most lines emit a few bytes and nothing else.
inline void memo_byte(std::uint8_t value) {
  memo_detail::PendingBytes& pending = memo_detail::pending;
  if (pending.count == 255) memo_detail::stage_pending_bytes();
  pending.bytes[pending.count++] = value;
}
void memo_word(std::uint16_t value);
// Bytes whose values depend on symbols or the location (count 1 or 2).
void memo_value_bytes(std::uint32_t count);
// The line read a symbol or the location, or noted an error: its bytes may
// differ in the last pass. Counted, so that a caller can tell whether an
// operand it parsed read anything.
void memo_read_state();
extern unsigned memo_state_reads;

// The steps of a kept line that is more than a run of bytes.
class MemoSteps {
 public:
  explicit MemoSteps(const std::uint8_t* at) : at_(at) {}
  enum Kind : std::uint8_t {
    end = 0,
    label = 1,
    global_label = 2,
    word = 3,
    bytes = 4,
    make_global = 5,
    skip = 6,  // value bytes: only their count is kept
  };
  struct Step {
    Kind kind;
    SymbolRecord* sym;         // label, global_label, make_global
    std::uint32_t value;       // word
    const std::uint8_t* data;  // bytes
    std::uint32_t count;       // bytes, skip
  };
  Step next();

 private:
  const std::uint8_t* at_;
};

inline MemoSteps::Step MemoSteps::next() {
  Step step{static_cast<Kind>(*at_++), nullptr, 0, nullptr, 0};
  switch (step.kind) {
    case skip:
      step.count = *at_++;
      break;
    case label:
    case global_label:
    case make_global:
      std::memcpy(&step.sym, at_, sizeof step.sym);
      at_ += sizeof step.sym;
      break;
    case word:
      step.value = static_cast<std::uint32_t>(at_[0]) << 8 | at_[1];
      at_ += 2;
      break;
    case bytes:
      step.count = *at_++;
      step.data = at_;
      at_ += step.count;
      break;
    case end:
      break;
  }
  return step;
}

struct KeptLine {
  std::uint8_t listing_mode;  // a ListingMode value: the layout the line ended with
  bool only_bytes;            // then `data` holds its bytes, else its steps
  std::uint32_t size;         // how far the line moves the location counter
  const std::uint8_t* data;
  MemoSteps steps() const { return MemoSteps(data); }
};

// Start of every later pass: the records are met again from the first.
void memo_rewind();

// The second pass needs of most kept lines only how far they move the
// location counter: consecutive kept lines that define no label and make
// no name global are one stretch to it, passed at once. A line that does
// change symbols is a stretch of its own, with its record.
struct KeptStretch {
  int line_count;
  std::uint32_t size;    // of all its lines
  std::size_t text_end;  // where the text of its last line ends
  bool has_steps;        // one line, repeated from `line`
  KeptLine line;
};
// The stretch starting at line_number, or false. The second pass asks in
// increasing order of lines; stretches it passed by are dropped.
namespace memo_detail {
extern int next_stretch_line;
}
bool memo_take_stretch(int line_number, KeptStretch& stretch);
inline bool memo_stretch_at(int line_number, KeptStretch& stretch) {
  return line_number >= memo_detail::next_stretch_line && memo_take_stretch(line_number, stretch);
}

// The last pass repeats the kept lines whose bytes named nothing: runs of
// consecutive ones, their records one after another.
struct KeptRun {
  int line_count = 0;
  const std::uint8_t* next = nullptr;  // the record of the run's next line
};
namespace memo_detail {
extern int next_run_line;
}
// The run starting at line_number, or false; asked in increasing order of
// lines, like the stretches.
bool memo_take_run(int line_number, KeptRun& run);
inline bool memo_run_at(int line_number, KeptRun& run) {
  return line_number >= memo_detail::next_run_line && memo_take_run(line_number, run);
}
// The run's next line; line_count times.
void memo_run_line(KeptRun& run, KeptLine& line);
