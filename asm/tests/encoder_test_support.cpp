/*
 * Assembles a source held in memory and cuts the object, listing and error texts into lines for
 * the tests to compare. check_records chains the other helpers: assemble, select the records, join
 * them again and validate the whole object text.
 */
#include "encoder_test_support.h"

#include <gtest/gtest.h>

#include "object_file_check.h"

namespace enctest {

// An unknown name returns false and leaves the caller's text untouched.
bool MemoryFiles::read(const std::string& name, std::string& text) {
  auto it = files.find(name);
  if (it == files.end()) return false;
  text = it->second;
  return true;
}

// A final newline adds no empty line, but blank lines in between are kept: "a\n\nb\n" gives "a",
// "" and "b".
std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

Assembled assemble_text(const std::string& source, const std::map<std::string, std::string>& includes,
                  int debug_option, const std::string& name) {
  MemoryFiles files;
  files.files = includes;
  AssemblyInput input;
  input.source_argument = name;
  input.source_text = source;
  input.debug_option = debug_option;
  Assembled run;
  run.result = assemble(input, files);
  run.object = split_lines(run.result.object_text);
  run.listing = split_lines(run.result.listing_text);
  run.errors = split_lines(run.result.error_text);
  return run;
}

std::vector<std::string> records(const Assembled& run) {
  std::vector<std::string> out;
  bool started = false;
  for (const std::string& line : run.object) {
    // The first T line switches copying on for good, so every later line is taken whatever its
    // kind. An object file without code gives an empty list.
    if (line.rfind("T ", 0) == 0) started = true;
    if (started) out.push_back(line);
  }
  return out;
}

std::string code_field(const std::string& line) {
  // Skips the six address columns and takes at most 16 code columns: " 0002 2000" followed by
  // blanks and source gives "2000".
  std::string field = line.size() > 6 ? line.substr(6, 16) : "";
  while (!field.empty() && field.back() == ' ') field.pop_back();
  return field;
}

std::string packed(const std::string& spaced_hex) {
  std::string out;
  for (char c : spaced_hex)
    if (c != ' ') out += c;
  return out;
}

void expect_valid_object(const Assembled& run) {
  objcheck::Module module;
  EXPECT_EQ(objcheck::read_module(run.result.object_text, module), "") << run.result.object_text;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// The checks are all non-fatal, so one failing case still shows its record, error and invariant
// failures together.
void check_records(const RecordCase& c, const std::map<std::string, std::string>& includes) {
  const Assembled run = assemble_text(c.source, includes);
  EXPECT_EQ(joined(records(run)), c.records) << c.source;
  EXPECT_EQ(run.result.error_text, c.errors) << c.source;
  expect_valid_object(run);
}

}  // namespace enctest
