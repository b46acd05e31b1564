// What a line of the main source did in the first pass, kept when nothing it
// did depended on the state of the assembly: only labels defined at the
// location counter and constant bytes emitted. The later passes repeat those
// steps through the same operations instead of reading the line again,
// which is where most of a large source's time would go.
//
// A line is kept only while it is recorded "pure": the statement processor,
// the expression evaluator and the emit operations spoil the record as soon
// as a line names a symbol, reads the location counter, selects anything
// but an instruction or a data directive, or notes an error (in any pass,
// printed or not).
#pragma once

#include <cstddef>
#include <cstdint>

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
void memo_end_line();

// Steps of the line, in order; only while memo_recording.
void memo_spoil();
void memo_label(SymbolRecord* sym, bool global);
void memo_byte(std::uint8_t value);
void memo_word(std::uint16_t value);

// The steps of a kept line that is more than a run of bytes.
class MemoSteps {
 public:
  explicit MemoSteps(const std::uint8_t* at) : at_(at) {}
  enum Kind : std::uint8_t { end = 0, label = 1, global_label = 2, word = 3, bytes = 4 };
  struct Step {
    Kind kind;
    SymbolRecord* sym;         // label, global_label
    std::uint32_t value;       // word
    const std::uint8_t* data;  // bytes
    std::uint32_t count;       // bytes
  };
  Step next();

 private:
  const std::uint8_t* at_;
};

struct KeptLine {
  std::uint8_t listing_mode;  // a ListingMode value: the layout the line ended with
  bool only_bytes;            // then `bytes` holds them all, else `steps`
  bool has_labels;
  std::uint32_t size;         // how far the line moves the location counter
  const std::uint8_t* bytes;
  MemoSteps steps{nullptr};
};

// Start of every later pass: the records are met again from the first.
void memo_rewind();
// The record of the main source's line, or false. Each later pass asks for
// the lines in increasing order; most have no record, so that answer is
// inline.
namespace memo_detail {
extern int next_kept_line;
}
bool memo_take_line(int line_number, KeptLine& line);
inline bool memo_for_line(int line_number, KeptLine& line) {
  return line_number >= memo_detail::next_kept_line && memo_take_line(line_number, line);
}
