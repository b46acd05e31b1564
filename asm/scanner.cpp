#include "scanner.h"

#include <algorithm>
#include <vector>

#include "debug_records.h"
#include "driver.h"
#include "errors.h"

std::string current_file_name;
int current_line = 0;
std::string source_line;
std::size_t scan_position = 0;

namespace {

// A source held in memory, read piece by piece like a text stream.
struct OpenSource {
  std::string text;
  std::size_t position = 0;
};

struct IncludeEntry {
  OpenSource source;
  std::string saved_file_name;
  int saved_line = 0;
};

std::string main_file_name;
OpenSource main_source;
SourceFiles* include_files = nullptr;
std::vector<IncludeEntry> include_stack;

// Text files written on DOS end their lines in CR LF; the CR is not part of
// the line. A CR at the very end of the file is a line end cut short.
std::string strip_carriage_returns(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r' && (i + 1 == text.size() || text[i + 1] == '\n')) continue;
    out += c;
  }
  return out;
}

// One read of at most kMaxLinePiece characters, stopping after a line feed,
// so a longer line arrives in pieces that each count as a line.
bool read_piece(OpenSource& source, std::string& line) {
  if (source.position >= source.text.size()) return false;
  std::size_t start = source.position;
  std::size_t limit = std::min(source.text.size(), start + kMaxLinePiece);
  std::size_t end = start;
  while (end < limit && source.text[end] != '\n') ++end;
  bool has_line_feed = end < limit;
  line.assign(source.text, start, end - start);
  source.position = has_line_feed ? end + 1 : end;
  // The line ends at an embedded NUL, as a C string would.
  std::size_t nul = line.find('\0');
  if (nul != std::string::npos) line.resize(nul);
  return true;
}

bool in_class_name(int c) {
  return c == '$' || c == '.' || c == '_' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

void set_main_source(const std::string& file_name, const std::string& text,
                     SourceFiles* files) {
  main_file_name = file_name;
  main_source.text = strip_carriage_returns(text);
  main_source.position = 0;
  include_files = files;
  include_stack.clear();
}

void rewind_source() {
  main_source.position = 0;
  include_stack.clear();
  current_file_name = main_file_name;
  current_line = 0;
  source_line.clear();
  scan_position = 0;
}

bool next_source_line() {
  while (!include_stack.empty()) {
    IncludeEntry& top = include_stack.back();
    if (read_piece(top.source, source_line)) return true;
    current_line = top.saved_line;
    current_file_name = top.saved_file_name;
    include_stack.pop_back();
    if (debug_option && pass_number == 1) add_source_record(current_file_name);
  }
  return read_piece(main_source, source_line);
}

bool push_include_file(const std::string& name) {
  std::string text;
  bool opened = false;
  if (static_cast<int>(include_stack.size()) < kMaxIncludeDepth && include_files) {
    opened = include_files->read(name, text);
    if (!opened) {
      // Sources written for DOS name their includes with '\'.
      std::string slashed = name;
      for (char& c : slashed)
        if (c == '\\') c = '/';
      if (slashed != name) opened = include_files->read(slashed, text);
    }
  }
  if (!opened) {
    note_error("cannot open .include file %s", name.c_str());
    return false;
  }
  IncludeEntry entry;
  entry.source.text = strip_carriage_returns(text);
  entry.saved_file_name = current_file_name;
  entry.saved_line = current_line;
  include_stack.push_back(std::move(entry));
  current_file_name = name;
  current_line = 0;
  if (debug_option && pass_number == 1) add_source_record(current_file_name);
  return true;
}

int include_depth() { return static_cast<int>(include_stack.size()); }

bool is_name_char(int c) { return in_class_name(c); }
bool is_digit_char(int c) { return c >= '0' && c <= '9'; }
bool is_operator_char(int c) {
  switch (c) {
    case '%': case '&': case '*': case '+': case '-':
    case '/': case '<': case '>': case '^': case '|':
      return true;
    default:
      return false;
  }
}
bool is_blank(int c) { return c == ' ' || c == '\t'; }

int peek_char() {
  if (scan_position >= source_line.size()) return 0;
  return static_cast<unsigned char>(source_line[scan_position]);
}

int read_next_char() {
  int c = peek_char();
  if (c != 0) ++scan_position;
  return c;
}

void unget_char(int c) {
  if (c != 0 && scan_position > 0) --scan_position;
}

int skip_space() {
  int c;
  do c = read_next_char();
  while (is_blank(c));
  return c;
}

bool more_on_line() {
  while (is_blank(peek_char())) ++scan_position;
  int c = peek_char();
  return c != 0 && c != ';';
}

int next_significant_char() {
  int c = skip_space();
  if (c == ';') {
    // Leave the comment unread: every later look at the line sees its end.
    unget_char(c);
    return 0;
  }
  return c;
}

void scan_identifier(std::string& name, int first) {
  int c = first;
  if (c == 0) {
    c = skip_space();
    if (!is_name_char(c)) abort_line("identifier expected, but got character: %c", c);
  }
  name.clear();
  while (is_name_char(c) || is_digit_char(c)) {
    if (name.size() < kMaxNameLength) name += static_cast<char>(c);
    c = read_next_char();
  }
  unget_char(c);
}

int digit_value(int c, int radix) {
  int v;
  if (c >= '0' && c <= '9') v = c - '0';
  else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
  else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
  else return -1;
  if (radix != 16 && radix != 10 && radix != 8 && radix != 2) return -1;
  return v < radix ? v : -1;
}

bool scan_number(int c, std::uint32_t& result) {
  int radix;
  if (c == '$') {
    if (digit_value(peek_char(), 16) < 0) return false;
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
  std::uint32_t value = 0;
  for (int d; (d = digit_value(c, radix)) >= 0; c = read_next_char())
    value = value * static_cast<std::uint32_t>(radix) + static_cast<std::uint32_t>(d);
  unget_char(c);
  result = value;
  return true;
}

int scan_char_constant(int delimiter) {
  int c = read_next_char();
  if (c == 0) abort_line("input expected");
  if (delimiter != 0 && c == delimiter) return -1;
  if (c != '\\') return c;
  c = read_next_char();
  if (c >= '0' && c <= '7') {
    int value = c - '0';
    for (int digits = 1;; ++digits) {
      c = read_next_char();
      if (digits == 3 || c < '0' || c > '7') {
        unget_char(c);
        return value;
      }
      value = value * 8 + (c - '0');
    }
  }
  switch (c) {
    case 'b': return 8;
    case 'e': return 27;
    case 'f': return 12;
    case 'n': return 10;
    case 'r': return 13;
    case 't': return 9;
    default: return c;  // the end of the line gives 0
  }
}

std::string read_word() {
  std::string word;
  int c = skip_space();
  auto white = [](int ch) {
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\f' || ch == '\r';
  };
  while (c != 0 && !white(c)) {
    word += static_cast<char>(c);
    c = read_next_char();
  }
  unget_char(c);
  return word;
}
