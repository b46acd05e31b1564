#include "scanner.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "debug_records.h"
#include "driver.h"
#include "errors.h"
#include "page_buffer.h"

std::string current_file_name;
int current_line = 0;
std::string_view source_line = "";
std::size_t scan_position = 0;

namespace scanner_detail {
int open_includes = 0;
}

namespace {

// A source held in memory, read piece by piece like a text stream. The text
// is the caller's when it needs no change (the main source is read three
// times and may be megabytes: it is not copied), else the stripped copy;
// either way a std::string's, so a NUL follows its end.
struct OpenSource {
  std::string_view text;
  std::string storage;
  std::size_t position = 0;
  bool has_nul = false;  // only then must each piece be searched for one
  // The main source is read in the same pieces in every pass: the first pass
  // records each piece's length and whether a line feed ended it
  // (length << 1 | 1), so later passes need not search for line feeds.
  bool remembers_pieces = false;
  PageBuffer pieces;  // std::uint16_t each; a line is at least its line feed
  std::size_t piece_count = 0;
  std::size_t next_piece = 0;
};
static_assert(kMaxLinePiece < 0x8000, "a piece's length must fit its record");

struct IncludeEntry {
  std::string file_text;
  OpenSource source;
  std::string saved_file_name;
  int saved_line = 0;
};

std::string main_file_name;
OpenSource main_source;
SourceFiles* include_files = nullptr;
// Entries are held by pointer: pushing an include must not move the text the
// current line (the one holding the .include) points into.
std::vector<std::unique_ptr<IncludeEntry>> include_stack;
// The innermost open source: the one every line is read from.
OpenSource* reading = &main_source;

// Text files written on DOS end their lines in CR LF; the CR is not part of
// the line. A CR at the very end of the file is a line end cut short.
// The source keeps viewing text, which must outlive it, unless CRs had to
// go.
void set_text(OpenSource& source, std::string_view text) {
  source.position = 0;
  source.piece_count = 0;
  source.next_piece = 0;
  source.has_nul = std::memchr(text.data(), 0, text.size()) != nullptr;
  source.storage.clear();
  std::size_t cr = text.find('\r');
  if (cr == std::string_view::npos) {
    source.text = text;
    return;
  }
  // Copy the spans between the CRs that end a line.
  std::string& out = source.storage;
  out.reserve(text.size());
  std::size_t from = 0;
  for (; cr != std::string_view::npos; cr = text.find('\r', cr + 1)) {
    if (cr + 1 == text.size() || text[cr + 1] == '\n') {
      out.append(text.substr(from, cr - from));
      from = cr + 1;
    }
  }
  out.append(text.substr(from));
  source.text = out;
}

// Line feeds in the text, eight bytes at a time: a byte equal to LF turns
// into a zero byte, whose high bit alone stays clear after the carry-free
// test below; the marks are summed by one multiplication.
std::size_t count_line_feeds(std::string_view text) {
  constexpr std::uint64_t kLineFeeds = 0x0A0A0A0A0A0A0A0Aull;
  constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
  constexpr std::uint64_t kOnes = 0x0101010101010101ull;
  std::size_t count = 0;
  std::size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + i, sizeof word);
    const std::uint64_t v = word ^ kLineFeeds;
    const std::uint64_t nonzero = ((v & kLow7) + kLow7) | v;
    const std::uint64_t marks = (~nonzero >> 7) & kOnes;
    count += static_cast<std::size_t>((marks * kOnes) >> 56);
  }
  for (; i < text.size(); ++i) count += text[i] == '\n';
  return count;
}

// Length of the line up to its first NUL: the line ends there, as a C
// string would. Only sources holding a NUL need it.
[[gnu::cold, gnu::noinline]] std::size_t length_before_nul(const char* first, std::size_t length) {
  const void* nul = std::memchr(first, 0, length);
  return nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - first) : length;
}

// A piece cut from a longer line is followed by the line's next character:
// it is copied, so that a line feed or NUL follows it like every other line.
std::string cut_piece;

[[gnu::cold, gnu::noinline]] std::string_view copy_cut_piece(const char* first, std::size_t length) {
  cut_piece.assign(first, length);
  return cut_piece;
}

// Makes the piece of the given length (and line feed behind it or not) at
// the source's position the current line.
inline void deliver_piece(OpenSource& source, std::size_t length, bool line_feed) {
  const char* first = source.text.data() + source.position;
  source.position += length + (line_feed ? 1 : 0);
  if (source.has_nul) length = length_before_nul(first, length);
  // Else the text's end follows: a std::string's NUL.
  if (!line_feed && first[length] != 0) {
    source_line = copy_cut_piece(first, length);
    return;
  }
  source_line = std::string_view(first, length);
}

// One read of at most kMaxLinePiece characters, stopping after a line feed,
// so a longer line arrives in pieces that each count as a line. The caller
// has checked that the source is not at its end.
void read_new_piece(OpenSource& source) {
  const std::size_t rest = source.text.size() - source.position;
  const std::size_t limit = rest < kMaxLinePiece ? rest : kMaxLinePiece;
  const char* first = source.text.data() + source.position;
  const void* found = std::memchr(first, '\n', limit);
  const bool line_feed = found != nullptr;
  const std::size_t length =
      line_feed ? static_cast<std::size_t>(static_cast<const char*>(found) - first) : limit;
  if (source.remembers_pieces) {
    const auto piece = static_cast<std::uint16_t>(length << 1 | (line_feed ? 1 : 0));
    if (2 * source.piece_count + 2 > source.pieces.capacity())
      source.pieces.reserve(2 * source.pieces.capacity() + 64, 2 * source.piece_count);
    std::memcpy(source.pieces.data() + 2 * source.piece_count++, &piece, sizeof piece);
    ++source.next_piece;
  }
  deliver_piece(source, length, line_feed);
}

// Back to the file that held the .include of the ended one (rare).
[[gnu::cold]] void close_include() {
  IncludeEntry& top = *include_stack.back();
  current_line = top.saved_line;
  current_file_name = std::move(top.saved_file_name);
  include_stack.pop_back();
  scanner_detail::open_includes = static_cast<int>(include_stack.size());
  reading = include_stack.empty() ? &main_source : &include_stack.back()->source;
  if (debug_option && pass_number == 1) add_source_record(current_file_name);
}

void close_all_includes() {
  include_stack.clear();
  scanner_detail::open_includes = 0;
  reading = &main_source;
}

// What next_source_line does when the current source has no recorded piece
// left: a new piece, or the end of the source (the main source's next line
// may then be a recorded one again).
[[gnu::noinline]] bool read_unrecorded_line() {
  OpenSource& source = *reading;
  if (source.position < source.text.size()) {
    read_new_piece(source);
    return true;
  }
  if (include_stack.empty()) return false;
  close_include();
  return next_source_line();
}

}  // namespace

void set_main_source(const std::string& file_name, std::string_view text,
                     SourceFiles* files) {
  main_file_name = file_name;
  set_text(main_source, text);
  main_source.remembers_pieces = true;
  // A piece is a line, or a stretch of kMaxLinePiece characters of a longer
  // one: the bound is close, so that the room is no bigger than needed.
  const std::string_view all = main_source.text;
  const std::size_t most_pieces = count_line_feeds(all) + all.size() / kMaxLinePiece + 2;
  main_source.pieces.reserve(2 * most_pieces, 0);
  include_files = files;
  close_all_includes();
}

void rewind_source() {
  main_source.position = 0;
  main_source.next_piece = 0;
  close_all_includes();
  current_file_name = main_file_name;
  current_line = 0;
  source_line = "";
  scan_position = 0;
}

// Every line of every pass comes through here: the later passes' lines of
// the main source come from the first pass's records, with no search and no
// registers to save.
bool next_source_line() {
  OpenSource& source = *reading;
  if (source.next_piece < source.piece_count) {
    std::uint16_t piece;
    std::memcpy(&piece, source.pieces.data() + 2 * source.next_piece++, sizeof piece);
    deliver_piece(source, piece >> 1, (piece & 1) != 0);
    return true;
  }
  return read_unrecorded_line();
}

std::size_t skip_main_lines(std::size_t count) {
  OpenSource& source = main_source;
  std::size_t length = 0;
  std::size_t line_feeds = 0;
  const std::size_t end = std::min(source.next_piece + count, source.piece_count);
  for (std::size_t i = source.next_piece; i < end; ++i) {
    std::uint16_t piece;
    std::memcpy(&piece, source.pieces.data() + 2 * i, sizeof piece);
    length += piece >> 1;
    line_feeds += piece & 1;
  }
  source.next_piece = end;
  source.position += length + line_feeds;
  return length;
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
  // The entry keeps the text, and stays where it is while others are pushed.
  IncludeEntry& entry = *include_stack.emplace_back(std::make_unique<IncludeEntry>());
  entry.file_text = std::move(text);
  set_text(entry.source, entry.file_text);
  entry.saved_file_name = current_file_name;
  entry.saved_line = current_line;
  scanner_detail::open_includes = static_cast<int>(include_stack.size());
  reading = &entry.source;
  current_file_name = name;
  current_line = 0;
  if (debug_option && pass_number == 1) add_source_record(current_file_name);
  return true;
}

void scanner_detail::read_name_start() {
  const int c = skip_space();
  if (!is_name_char(c)) abort_line("identifier expected, but got character: %c", c);
}

int digit_value(int c, int radix) {
  if (c < 0 || c > 255) return -1;
  if (radix != 16 && radix != 10 && radix != 8 && radix != 2) return -1;
  const int v = scanner_detail::kClasses.digit[c];
  return v < radix ? v : -1;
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
