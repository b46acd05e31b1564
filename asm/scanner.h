// The source reader (lines from the source and its include files) and the
// character-level scanner every other part reads the current line through.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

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

// The current line without its line feed: a view into the text of the file
// it was read from (which stays put for the whole pass), so delivering a line
// copies nothing. The line holds no line feed and no NUL, and one of them
// always follows it (source_line.data()[source_line.size()] can be read): a
// scan for a class of characters stops there with no check of the length.
extern std::string_view source_line;
// Position of the next character in source_line. The end of the line (or an
// embedded NUL) reads as 0.
extern std::size_t scan_position;
// Set when a NUL ended the line delivered before its line feed (the text
// behind it is not read); the driver reports it and clears it.
extern bool line_ended_at_nul;

// Line limits the source format makes observable.
constexpr std::size_t kMaxLinePiece = 511;  // characters per read, LF included
constexpr std::size_t kMaxNameLength = 32;
constexpr int kMaxIncludeDepth = 6;

// Sets up the reader for a run: the main source's text (already read into
// memory, CR before LF kept or not: it is stripped here) and where include
// files come from. The text is read in place: it must stay unchanged until
// the run ends, and a NUL must follow it (a std::string's does).
void set_main_source(const std::string& file_name, std::string_view text,
                     SourceFiles* include_files);
// Start of every pass: back to the first line of the main source, include
// stack emptied, current_file_name = the main source's name, current_line = 0.
void rewind_source();
// Next line (pieces of at most 511 characters, the LF removed) into
// source_line; false at the end of the main source. Switches back from ended
// include files. Does not touch current_line of the line delivered: the
// driver increments it. Inline: every line of every pass comes through here,
// most of them plain lines of the main source, delivered as a view of its
// text from the record of its pieces.
namespace scanner_detail {
// The record holds one std::uint16_t a piece: its length, with kNeedsCare
// when delivering it takes more than a view of the text (kCutShort: no line
// feed behind it; or a NUL in the source). A plain piece's record is its
// length alone.
constexpr std::uint16_t kNeedsCare = 0x8000;
constexpr std::uint16_t kCutShort = 0x4000;
constexpr std::uint16_t kPieceLength = 0x3FFF;
// Marks where next_source_line must not read on: the end of the record, and
// (in place of the record) while an include file is read.
constexpr std::uint16_t kNoPiece = 0xFFFF;
// Where the main source's next piece starts, and its record.
struct PieceCursor {
  const char* text = nullptr;
  const std::uint8_t* next = nullptr;
};
extern PieceCursor main_pieces;
// Every other line, and the end of the source.
bool next_line_otherwise();
}  // namespace scanner_detail
inline bool next_source_line() {
  using namespace scanner_detail;
  PieceCursor& cursor = main_pieces;
  std::uint16_t piece;
  std::memcpy(&piece, cursor.next, sizeof piece);
  if ((piece & kNeedsCare) != 0) return next_line_otherwise();
  cursor.next += sizeof piece;
  const std::size_t length = piece;
  source_line = std::string_view(cursor.text, length);
  cursor.text += length + 1;
  return true;
}
// While the main source is read: where its next line starts, as an offset
// into its text.
std::size_t main_source_offset();
// Passes the main source's lines up to line last_line, whose text ends at
// offset (main_source_offset once it was read), without delivering them;
// returns how many characters that passed.
std::size_t skip_main_lines_to(int last_line, std::size_t offset);
// .include: opens the file (name as written; failing that, with '\' turned
// into '/'), pushes it and makes it current. When 6 are open or it cannot be
// opened: note_error("cannot open .include file %s") and returns false.
bool push_include_file(const std::string& name);
// Depth of the include stack (0 while reading the main source). The driver
// asks for every line.
namespace scanner_detail {
extern int open_includes;
}
inline int include_depth() { return scanner_detail::open_includes; }

// Character classes (codes 128 to 255 belong to no class). Every line is
// scanned character by character three times, so these are table lookups
// the compiler can inline.
namespace scanner_detail {
constexpr std::uint8_t kName = 1;
constexpr std::uint8_t kDigit = 2;
constexpr std::uint8_t kOperator = 4;
constexpr std::uint8_t kBlank = 8;
constexpr std::uint8_t kNoDigit = 0xFF;
struct CharClasses {
  std::uint8_t bits[256] = {};
  std::uint8_t digit[256] = {};  // value as a hex digit, or kNoDigit
  std::uint8_t folded[256] = {};  // A-Z as a-z, every other byte as itself
  constexpr CharClasses() {
    for (int c = 0; c < 256; ++c) folded[c] = static_cast<std::uint8_t>(c);
    for (int c = 'A'; c <= 'Z'; ++c) folded[c] = static_cast<std::uint8_t>(c - 'A' + 'a');
    for (int c = 'A'; c <= 'Z'; ++c) bits[c] = kName;
    for (int c = 'a'; c <= 'z'; ++c) bits[c] = kName;
    bits['$'] = bits['.'] = bits['_'] = kName;
    bits[' '] = bits['\t'] = kBlank;
    for (int c = '0'; c <= '9'; ++c) bits[c] = kDigit;
    for (const char c : {'%', '&', '*', '+', '-', '/', '<', '>', '^', '|'})
      bits[static_cast<unsigned char>(c)] = kOperator;
    for (int c = 0; c < 256; ++c) digit[c] = kNoDigit;
    for (int c = '0'; c <= '9'; ++c) digit[c] = static_cast<std::uint8_t>(c - '0');
    for (int c = 'a'; c <= 'f'; ++c) digit[c] = static_cast<std::uint8_t>(c - 'a' + 10);
    for (int c = 'A'; c <= 'F'; ++c) digit[c] = static_cast<std::uint8_t>(c - 'A' + 10);
  }
};
inline constexpr CharClasses kClasses;
inline bool has_class(int c, std::uint8_t mask) {
  return (kClasses.bits[static_cast<std::uint8_t>(c)] & mask) != 0;
}
}  // namespace scanner_detail

inline bool is_name_char(int c) { return scanner_detail::has_class(c, scanner_detail::kName); }
inline bool is_digit_char(int c) { return c >= '0' && c <= '9'; }
inline bool is_operator_char(int c) { return scanner_detail::has_class(c, scanner_detail::kOperator); }
// Letter case folded (ASCII only), as keywords and register names compare.
inline int fold_case(int c) { return scanner_detail::kClasses.folded[static_cast<std::uint8_t>(c)]; }
// Space and tab only.
inline bool is_blank(int c) { return scanner_detail::has_class(c, scanner_detail::kBlank); }

// Character access on the current line. Characters are unsigned bytes; the
// line holds no NUL (it ends at one), so 0 means its end.
inline int peek_char() {
  if (scan_position >= source_line.size()) return 0;
  return static_cast<unsigned char>(source_line[scan_position]);
}
inline int read_next_char() {
  int c = peek_char();
  if (c != 0) ++scan_position;
  return c;
}
// Moves back one position unless c is 0.
inline void unget_char(int c) {
  if (c != 0 && scan_position > 0) --scan_position;
}
// Position of the first non-blank at or after the scan position (the line's
// size when there is none).
inline std::size_t first_non_blank() {
  const char* line = source_line.data();
  std::size_t p = scan_position;
  while (is_blank(line[p])) ++p;  // the line feed or NUL behind the line ends it
  return p;
}
// First non-blank, moved past (0 at the end).
inline int skip_space() {
  const std::size_t p = first_non_blank();
  if (p >= source_line.size()) {
    scan_position = p;
    return 0;
  }
  scan_position = p + 1;
  return static_cast<unsigned char>(source_line[p]);
}
// True unless the end of line or ';' follows the blanks.
inline bool more_on_line() {
  scan_position = first_non_blank();
  int c = peek_char();
  return c != 0 && c != ';';
}
// Like skip_space, but 0 at ';' as well.
inline int next_significant_char() {
  int c = skip_space();
  if (c == ';') {
    // Leave the comment unread: every later look at the line sees its end.
    unget_char(c);
    return 0;
  }
  return c;
}

// Tokens.
// Reads a name: a view into the current line of its first 32 characters.
// With first != 0 the caller has just read the first character. With
// first == 0 it skips blanks and requires a name character, else
// abort_line("identifier expected, but got character: %c"). Inline: every
// statement and most operands read one.
namespace scanner_detail {
void read_name_start();
}
inline std::string_view scan_name(int first = 0) {
  if (first == 0) scanner_detail::read_name_start();
  // The first character is the one just read.
  const char* line = source_line.data();
  const std::size_t start = scan_position - 1;
  std::size_t end = scan_position;
  while (scanner_detail::has_class(line[end], scanner_detail::kName | scanner_detail::kDigit)) ++end;
  scan_position = end;
  const std::size_t length = end - start;
  return std::string_view(line + start, length < kMaxNameLength ? length : kMaxNameLength);
}
// The same, copied (for names kept beyond the line).
inline void scan_identifier(std::string& name, int first = 0) { name.assign(scan_name(first)); }
// Value of c as a digit of radix 16, 10, 8 or 2, or -1.
int digit_value(int c, int radix);
// Reads a number whose first character c was already read; false (nothing
// more read) when c begins no number. 32-bit wrap-around. Inline: most
// operands hold one.
inline bool scan_number(int c, std::uint32_t& result) {
  int radix;
  if (c == '$') {
    if (scanner_detail::kClasses.digit[peek_char()] >= 16) return false;
    radix = 16;
    c = read_next_char();
  } else if (c == '0') {
    c = read_next_char();
    if (c == 'x' || c == 'X') {
      radix = 16;
      c = read_next_char();
    } else if (c == 'b' || c == 'B') {
      radix = 2;
      c = read_next_char();
    } else {
      radix = 8;
    }
  } else if (is_digit_char(c)) {
    radix = 10;
  } else {
    return false;
  }
  // c is the first digit, already read; the rest are read in place.
  std::uint32_t value = 0;
  const auto base = static_cast<std::uint32_t>(radix);
  std::uint32_t d = scanner_detail::kClasses.digit[static_cast<std::uint8_t>(c)];
  if (c == 0 || d >= base) {
    unget_char(c);
    result = 0;
    return true;
  }
  const char* line = source_line.data();
  std::size_t p = scan_position;
  for (;;) {
    value = value * base + d;
    d = scanner_detail::kClasses.digit[static_cast<unsigned char>(line[p])];
    if (d >= base) break;  // also at the line feed or NUL behind the line
    ++p;
  }
  scan_position = p;
  result = value;
  return true;
}
// One character of a character constant or text, with backslash escapes; -1
// when the character read is the delimiter (delimiter 0: none).
// abort_line("input expected") at the end of the line.
int scan_char_constant(int delimiter = 0);
// Skips blanks and reads up to white space or the end of the line.
std::string read_word();
