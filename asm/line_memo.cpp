#include "line_memo.h"

#include <cstring>
#include <vector>

#include "line_output.h"

bool memo_recording = false;

namespace {

bool memo_enabled = false;
bool spoiled = false;
int recorded_line = 0;
std::size_t record_start = 0;
// Where the count of the run of bytes being recorded is, or 0 when the last
// step was no byte.
std::size_t run_count_at = 0;

// The records, one after another: the layout byte, the steps, an end tag.
// Offset 0 is never a record, so an offset of 0 means "none kept".
std::vector<std::uint8_t> records;
std::vector<std::uint32_t> record_of_line;  // by line number

void put_pointer(SymbolRecord* sym) {
  std::uint8_t raw[sizeof sym];
  std::memcpy(raw, &sym, sizeof sym);
  records.insert(records.end(), raw, raw + sizeof sym);
}

}  // namespace

void reset_line_memo(bool enabled) {
  memo_enabled = enabled;
  memo_recording = false;
  records.assign(1, 0);
  record_of_line.clear();
}

void memo_begin_line(int line_number) {
  if (!memo_enabled || line_number <= 0) return;
  memo_recording = true;
  spoiled = false;
  recorded_line = line_number;
  record_start = records.size();
  run_count_at = 0;
  records.push_back(0);  // the layout, known at the end
}

void memo_end_line() {
  if (!memo_recording) return;
  memo_recording = false;
  if (spoiled || records.size() - record_start > 4096) {
    records.resize(record_start);
    return;
  }
  records[record_start] = static_cast<std::uint8_t>(listing_mode);
  records.push_back(MemoSteps::end);
  if (record_of_line.size() <= static_cast<std::size_t>(recorded_line))
    record_of_line.resize(static_cast<std::size_t>(recorded_line) + 1, 0);
  record_of_line[static_cast<std::size_t>(recorded_line)] = static_cast<std::uint32_t>(record_start);
}

void memo_spoil() { spoiled = true; }

void memo_label(SymbolRecord* sym, bool global) {
  run_count_at = 0;
  records.push_back(global ? MemoSteps::global_label : MemoSteps::label);
  put_pointer(sym);
}

void memo_byte(std::uint8_t value) {
  if (run_count_at == 0 || records[run_count_at] == 255) {
    records.push_back(MemoSteps::bytes);
    run_count_at = records.size();
    records.push_back(0);
  }
  ++records[run_count_at];
  records.push_back(value);
}

void memo_word(std::uint16_t value) {
  run_count_at = 0;
  records.push_back(MemoSteps::word);
  records.push_back(static_cast<std::uint8_t>(value >> 8));
  records.push_back(static_cast<std::uint8_t>(value));
}

MemoSteps::Step MemoSteps::next() {
  Step step{static_cast<Kind>(*at_++), nullptr, 0, nullptr, 0};
  switch (step.kind) {
    case label:
    case global_label:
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

bool memo_for_line(int line_number, std::uint8_t& mode, MemoSteps& steps) {
  if (line_number <= 0 || static_cast<std::size_t>(line_number) >= record_of_line.size()) return false;
  const std::uint32_t at = record_of_line[static_cast<std::size_t>(line_number)];
  if (at == 0) return false;
  mode = records[at];
  steps = MemoSteps(records.data() + at + 1);
  return true;
}
