// The source reader (lines from the source and its include files) and the
// character-level scanner every other part reads the current line through.
#pragma once

#include <cstdint>
#include <string>

// Reads include files. The program reads the file system; tests serve files
// from memory. read() fills text with the file's bytes and returns false when
// the file cannot be opened (or is not a regular file).
class SourceFiles {
 public:
  virtual ~SourceFiles() = default;
  virtual bool read(const std::string& name, std::string& text) = 0;
};

// The name error lines carry and the line number within that file.
extern std::string current_file_name;
extern int current_line;

// The current line without its line feed; scanning works on it in place.
extern std::string source_line;
// Position of the next character in source_line. The end of the line (or an
// embedded NUL) reads as 0.
extern std::size_t scan_position;

// Line limits the source format makes observable.
constexpr std::size_t kMaxLinePiece = 511;  // characters per read, LF included
constexpr std::size_t kMaxNameLength = 32;
constexpr int kMaxIncludeDepth = 6;

// Sets up the reader for a run: the main source's text (already read into
// memory, CR before LF kept or not: it is stripped here) and where include
// files come from.
void set_main_source(const std::string& file_name, const std::string& text,
                     SourceFiles* include_files);
// Start of every pass: back to the first line of the main source, include
// stack emptied, current_file_name = the main source's name, current_line = 0.
void rewind_source();
// Next line (pieces of at most 511 characters, the LF removed) into
// source_line; false at the end of the main source. Switches back from ended
// include files. Does not touch current_line of the line delivered: the
// driver increments it.
bool next_source_line();
// .include: opens the file (name as written; failing that, with '\' turned
// into '/'), pushes it and makes it current. When 6 are open or it cannot be
// opened: note_error("cannot open .include file %s") and returns false.
bool push_include_file(const std::string& name);
// Depth of the include stack (0 while reading the main source).
int include_depth();

// Character classes (codes 128 to 255 belong to no class).
bool is_name_char(int c);
bool is_digit_char(int c);
bool is_operator_char(int c);
bool is_blank(int c);  // space and tab only

// Character access on the current line. Characters are unsigned bytes.
int peek_char();
int read_next_char();
void unget_char(int c);  // moves back one position unless c is 0
int skip_space();        // first non-blank, moved past (0 at the end)
bool more_on_line();     // true unless the end of line or ';' follows the blanks
int next_significant_char();  // like skip_space, but 0 at ';' as well

// Tokens.
// Reads a name into name (at most 32 characters kept). With first != 0 the
// caller has already read the first character. With first == 0 it skips
// blanks and requires a name character, else
// abort_line("identifier expected, but got character: %c").
void scan_identifier(std::string& name, int first = 0);
// Value of c as a digit of radix 16, 10, 8 or 2, or -1.
int digit_value(int c, int radix);
// Reads a number whose first character c was already read; false (nothing
// more read) when c begins no number. 32-bit wrap-around.
bool scan_number(int c, std::uint32_t& result);
// One character of a character constant or text, with backslash escapes; -1
// when the character read is the delimiter (delimiter 0: none).
// abort_line("input expected") at the end of the line.
int scan_char_constant(int delimiter = 0);
// Skips blanks and reads up to white space or the end of the line.
std::string read_word();
