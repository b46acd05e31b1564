// The assembler run: three passes over one source, the library entry used by
// the program and by tests.
#pragma once

#include <functional>
#include <string>
#include <string_view>

class SourceFiles;

extern int pass_number;   // 0, 1 or 2
extern int debug_option;  // count of -g
extern std::string module_name;  // at most 32 characters

struct AssemblyInput {
  std::string source_argument;  // as typed: error lines and module name use it
  std::string source_text;      // the whole source file
  // When it views anything, the text read instead of source_text (the
  // program reads a big source into room of its own); a NUL must follow it.
  std::string_view source_view;
  int debug_option = 0;
  // Later passes repeat the lines that depend on nothing but themselves from
  // what the first pass recorded instead of reading them again. Off, every
  // line is read in every pass; the output is the same (tests compare).
  bool repeat_self_contained_lines = true;
  // Takes the listing piece by piece, in order, while it is made, so that a
  // big listing never needs memory of its size; without it the whole
  // listing comes back in listing_text.
  std::function<void(std::string_view piece)> listing_writer;
  // The same for the object file; what it took is to be thrown away when the
  // run has errors.
  std::function<void(std::string_view piece)> object_writer;
};

struct AssemblyResult {
  std::string object_text;
  std::string listing_text;
  std::string error_text;  // the error lines, each ending in "\n"
  int errors = 0;
};

// Assembles one source completely (three passes). The assembler's state is
// global, so runs go one after another, each starting afresh. include_files serves
// .include; error lines are collected in the result and, when
// echo_errors_to_stderr, also written to stderr as they occur.
AssemblyResult assemble(const AssemblyInput& input, SourceFiles& include_files,
                        bool echo_errors_to_stderr = false);
