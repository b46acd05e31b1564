// Source-level debug records of each area: .dbfile/.dbfunc/.dbline and the
// per-instruction lines of -g. Made in pass 1, written after each A line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct AreaRecord;

struct DebugLine {
  std::uint32_t location = 0;
  std::uint32_t line = 0;
};

struct DebugFunc {
  std::uint32_t location = 0;
  std::string name;
};

struct DebugFile {
  std::string name;
  std::vector<DebugFunc> functions;
  std::vector<DebugLine> lines;
};

// Directives (pass 1 only).
void add_debug_file(const std::string& name);
void add_debug_line(const std::string& word);
void add_debug_function(const std::string& name);
// -g (pass 1 only, debug_option set).
void add_source_record(const std::string& name);
void add_source_line(int line_number);
// Object header: the area's debug lines, written through object_write.
void write_debug_records(const AreaRecord& area);
