// Debug records. The directives fill the area's current debug file; -g
// fills the area's newest source record. Everything is made in pass 1, with
// the locations of pass 1, and written into the object header.
#include "debug_records.h"

#include <cctype>
#include <cstdio>
#include <memory>

#include "driver.h"
#include "object_writer.h"
#include "scanner.h"
#include "symbols.h"

namespace {

bool recording() { return pass_number == 1; }

// The area's current debug file, or none before its first .dbfile: then a
// .dbline or .dbfunc has nowhere to go and is dropped without a message, so
// that compiler output stays linkable.
DebugFile* current_debug_file() {
  AreaRecord* area = current_area();
  if (area == nullptr || area->debug_files.empty()) return nullptr;
  return area->debug_files.back().get();
}

// The decimal number at the start of the word, read the way C's atoi does
// (leading white space and a sign allowed, no digits give 0), but wrapping in
// 32 bits instead of overflowing.
std::uint32_t line_number(const std::string& word) {
  std::size_t i = 0;
  while (i < word.size() && std::isspace(static_cast<unsigned char>(word[i]))) ++i;
  bool negative = false;
  if (i < word.size() && (word[i] == '+' || word[i] == '-')) negative = word[i++] == '-';
  std::uint32_t value = 0;
  for (; i < word.size() && std::isdigit(static_cast<unsigned char>(word[i])); ++i)
    value = value * 10 + static_cast<std::uint32_t>(word[i] - '0');
  return negative ? 0u - value : value;
}

void write_debug_file(const DebugFile& file) {
  std::string text = "dbfile " + file.name + "\n";
  char number[40];
  for (const DebugFunc& function : file.functions) {
    std::snprintf(number, sizeof number, " %X\n", function.location);
    text += "dbfunc " + function.name + number;
  }
  for (const DebugLine& line : file.lines) {
    std::snprintf(number, sizeof number, "dbline %X %X\n", line.line, line.location);
    text += number;
  }
  object_write(text);
}

}  // namespace

void add_debug_file(const std::string& name) {
  if (!recording()) return;
  AreaRecord* area = current_area();
  if (!area->debug_files.empty() && area->debug_files.back()->name == name) return;
  auto file = std::make_shared<DebugFile>();
  file->name = name;
  area->debug_files.push_back(std::move(file));
}

void add_debug_line(const std::string& word) {
  if (!recording()) return;
  if (DebugFile* file = current_debug_file())
    file->lines.push_back(DebugLine{location_counter(), line_number(word)});
}

void add_debug_function(const std::string& name) {
  if (!recording()) return;
  if (DebugFile* file = current_debug_file())
    file->functions.push_back(DebugFunc{location_counter(), name});
}

void add_source_record(const std::string& name) {
  if (!recording() || debug_option == 0) return;
  AreaRecord* area = current_area();
  if (area == nullptr) return;
  auto file = std::make_shared<DebugFile>();
  file->name = name;
  area->source_records.insert(area->source_records.begin(), std::move(file));
}

// A line is filed under the file it was read from: when an .include switched
// areas, the area's newest record may name another file, so a new record
// starts then.
void add_source_line(int line) {
  if (!recording() || debug_option == 0) return;
  AreaRecord* area = current_area();
  if (area->source_records.empty() || area->source_records.front()->name != current_file_name)
    add_source_record(current_file_name);
  area->source_records.front()->lines.push_back(
      DebugLine{location_counter(), static_cast<std::uint32_t>(line)});
}

void write_debug_records(const AreaRecord& area) {
  for (const auto& file : area.debug_files) write_debug_file(*file);
  for (const auto& file : area.source_records) write_debug_file(*file);  // newest first
}
