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

#include <cstdint>

struct SymbolRecord;

// True while the current line of the first pass is being recorded.
extern bool memo_recording;

// Start of a run: nothing kept; with enabled false nothing ever is (debug
// records are made line by line in the second pass).
void reset_line_memo(bool enabled);

// First pass, around each line of the main source (include depth 0, not
// skipping): begin clears the record; end keeps it unless it was spoiled.
void memo_begin_line(int line_number);
void memo_end_line();

// Steps of the line, in order; only while memo_recording.
void memo_spoil();
void memo_label(SymbolRecord* sym, bool global);
void memo_byte(std::uint8_t value);
void memo_word(std::uint16_t value);

// The steps a later pass repeats for a kept line.
class MemoSteps {
 public:
  explicit MemoSteps(const std::uint8_t* at) : at_(at) {}
  enum Kind : std::uint8_t { end = 0, label = 1, global_label = 2, word = 3, bytes = 4 };
  struct Step {
    Kind kind;
    SymbolRecord* sym;       // label, global_label
    std::uint32_t value;     // word
    const std::uint8_t* data;  // bytes
    std::uint32_t count;     // bytes
  };
  Step next();

 private:
  const std::uint8_t* at_;
};

// The record kept for the main source's line, or false. listing_mode gets
// the layout the line ended with (a ListingMode value).
bool memo_for_line(int line_number, std::uint8_t& listing_mode, MemoSteps& steps);
