#include "line_memo.h"

#include <array>
#include <cstring>
#include <vector>

#include "line_output.h"

bool memo_recording = false;

namespace {

bool memo_enabled = false;

// The line being recorded: its steps in the record format below, staged
// here and copied into the records once the line proves pure.
struct Staging {
  bool spoiled = false;
  bool only_bytes = true;
  bool has_labels = false;
  int line = 0;
  std::uint32_t size = 0;
  std::size_t run_count_at = 0;  // where the count of the current byte run is, or 0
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

// The kept lines, one record after another, in line order:
//   line: the distance from the previous record's line (1..255), or 0 and
//         the line number in 4 bytes;
//   layout byte, with 0x40 when the line defines labels, with 0x80 when the
//     line is nothing but up to 255 bytes:
//     then their count and the bytes;
//   otherwise the steps' length and the line's size (2 bytes each, high
//   first), the steps and an end tag.
std::vector<std::uint8_t> records;
int last_kept_line = 0;
// Reading position of the later passes.
std::size_t read_at = 0;
int read_line = 0;

void put16(std::uint32_t v) {
  records.push_back(static_cast<std::uint8_t>(v >> 8));
  records.push_back(static_cast<std::uint8_t>(v));
}

std::uint32_t get16(const std::uint8_t* p) { return static_cast<std::uint32_t>(p[0]) << 8 | p[1]; }

void put_line_number(int line) {
  const int distance = line - last_kept_line;
  if (distance >= 1 && distance <= 255) {
    records.push_back(static_cast<std::uint8_t>(distance));
  } else {
    records.push_back(0);
    std::uint8_t raw[sizeof line];
    std::memcpy(raw, &line, sizeof line);
    records.insert(records.end(), raw, raw + sizeof line);
  }
  last_kept_line = line;
}

// Decodes the record at read_at; returns the position behind it.
std::size_t decode(KeptLine& line) {
  const std::uint8_t* p = records.data() + read_at;
  const std::uint8_t* start = p;
  const std::uint8_t distance = *p++;
  if (distance != 0) {
    read_line += distance;
  } else {
    std::memcpy(&read_line, p, sizeof read_line);
    p += sizeof read_line;
  }
  const std::uint8_t layout = *p++;
  line.listing_mode = layout & 0x3F;
  line.only_bytes = (layout & 0x80) != 0;
  line.has_labels = (layout & 0x40) != 0;
  if (line.only_bytes) {
    line.size = *p++;
    line.bytes = p;
    p += line.size;
  } else {
    const std::uint32_t length = get16(p);
    line.size = get16(p + 2);
    line.steps = MemoSteps(p + 4);
    p += 4 + length;
  }
  return read_at + static_cast<std::size_t>(p - start);
}

}  // namespace

void reset_line_memo(bool enabled, std::size_t source_size) {
  memo_enabled = enabled;
  memo_recording = false;
  records.clear();
  // A kept line's record is a few bytes shorter than the line: reserving
  // spares the copies of a growing vector (unused room costs no memory).
  if (enabled) records.reserve(source_size / 2 + 64);
  last_kept_line = 0;
  memo_rewind();
}

void memo_begin_line(int line_number) {
  if (!memo_enabled || line_number <= last_kept_line) return;
  memo_recording = true;
  staging.spoiled = false;
  staging.only_bytes = true;
  staging.has_labels = false;
  staging.line = line_number;
  staging.size = 0;
  staging.run_count_at = 0;
  staging.length = 0;
}

void memo_end_line() {
  if (!memo_recording) return;
  memo_recording = false;
  if (staging.spoiled) return;
  put_line_number(staging.line);
  const auto mode = static_cast<std::uint8_t>(listing_mode);
  if (staging.only_bytes && staging.size <= 255) {
    records.push_back(mode | 0x80);
    records.push_back(static_cast<std::uint8_t>(staging.size));
    // The steps are one run: its tag and count, then the bytes.
    const std::size_t skip = staging.length == 0 ? 0 : 2;
    records.insert(records.end(), staging.steps.begin() + skip, staging.steps.begin() + staging.length);
    return;
  }
  records.push_back(mode | (staging.has_labels ? 0x40 : 0));
  put16(static_cast<std::uint32_t>(staging.length + 1));
  put16(staging.size);
  records.insert(records.end(), staging.steps.begin(), staging.steps.begin() + staging.length);
  records.push_back(MemoSteps::end);
}

void memo_spoil() { staging.spoiled = true; }

void memo_label(SymbolRecord* sym, bool global) {
  if (!staging.room(1 + sizeof sym)) return;
  staging.only_bytes = false;
  staging.has_labels = true;
  staging.run_count_at = 0;
  staging.put(global ? MemoSteps::global_label : MemoSteps::label);
  std::memcpy(&staging.steps[staging.length], &sym, sizeof sym);
  staging.length += sizeof sym;
}

void memo_byte(std::uint8_t value) {
  if (!staging.room(3)) return;
  if (staging.run_count_at == 0 || staging.steps[staging.run_count_at] == 255) {
    if (staging.run_count_at != 0) staging.only_bytes = false;
    staging.put(MemoSteps::bytes);
    staging.run_count_at = staging.length;
    staging.put(0);
  }
  ++staging.steps[staging.run_count_at];
  staging.put(value);
  ++staging.size;
}

void memo_word(std::uint16_t value) {
  if (!staging.room(3)) return;
  staging.only_bytes = false;
  staging.run_count_at = 0;
  staging.put(MemoSteps::word);
  staging.put(static_cast<std::uint8_t>(value >> 8));
  staging.put(static_cast<std::uint8_t>(value));
  staging.size += 2;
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
      step.value = get16(at_);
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

void memo_rewind() {
  read_at = 0;
  read_line = 0;
}

bool memo_for_line(int line_number, KeptLine& line) {
  while (read_at < records.size()) {
    const std::uint8_t* p = records.data() + read_at;
    int next = read_line + p[0];
    if (p[0] == 0) std::memcpy(&next, p + 1, sizeof next);
    if (next > line_number) return false;
    read_at = decode(line);
    if (read_line == line_number) return true;
  }
  return false;
}
