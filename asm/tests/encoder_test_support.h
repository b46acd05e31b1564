// Helpers of the encoder, directive, listing and debug-record tests: run the
// assembler on a source held in memory and pick its output apart.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "driver.h"
#include "scanner.h"

namespace enctest {

// Include files served from memory.
class MemoryFiles : public SourceFiles {
 public:
  std::map<std::string, std::string> files;
  bool read(const std::string& name, std::string& text) override;
};

struct Assembled {
  AssemblyResult result;
  std::vector<std::string> object;   // lines of the object file
  std::vector<std::string> listing;  // lines of the listing
  std::vector<std::string> errors;   // error lines
};

Assembled assemble_text(const std::string& source, const std::map<std::string, std::string>& includes = {},
                  int debug_option = 0, const std::string& name = "prog.s");

std::vector<std::string> split_lines(const std::string& text);

// The T and R lines of the object file (everything from the first T line).
std::vector<std::string> records(const Assembled& run);

// The code field of a code-layout listing line ("8601"), blanks trimmed.
std::string code_field(const std::string& listing_line);

// "86 01" -> "8601".
std::string packed(const std::string& spaced_hex);

// Fails the current test when the object file breaks a linker invariant.
void expect_valid_object(const Assembled& run);

// The lines, each ended by "\n".
std::string joined(const std::vector<std::string>& lines);

// A source with the T/R lines and the error text it must give.
struct RecordCase {
  const char* source;
  const char* records;  // the T/R lines
  const char* errors;
};

// Assembles the case's source and checks its records, its error lines and
// the object file's invariants.
void check_records(const RecordCase& c, const std::map<std::string, std::string>& includes = {});

}  // namespace enctest
