#include "scanner.h"

#include <bit>
#include <cstring>
#include <memory>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "debug_records.h"
#include "driver.h"
#include "errors.h"
#include "page_buffer.h"

std::string current_file_name;
int current_line = 0;
std::string_view source_line = "";
std::size_t scan_position = 0;
bool line_ended_at_nul = false;

namespace {
// What next_source_line reads in place of the record while an include file
// is read (or before there is a main source).
const std::uint8_t kNoPieceRecord[2] = {0xFF, 0xFF};
}  // namespace

namespace scanner_detail {
int open_includes = 0;
PieceCursor main_pieces{nullptr, kNoPieceRecord};
}

namespace {

// Text files written on DOS end their lines in CR LF; the CR is not part of
// the line. A CR at the very end of the file is a line end cut short.
void strip_line_end_crs(std::string_view text, std::string& out) {
  out.clear();
  out.reserve(text.size());
  std::size_t from = 0;
  for (std::size_t cr = text.find('\r'); cr != std::string_view::npos; cr = text.find('\r', cr + 1)) {
    if (cr + 1 == text.size() || text[cr + 1] == '\n') {
      out.append(text.substr(from, cr - from));
      from = cr + 1;
    }
  }
  out.append(text.substr(from));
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

// Makes the piece of the given length at first (a line feed behind it or
// not) the current line.
void deliver_piece(const char* first, std::size_t length, bool line_feed, bool has_nul) {
  if (has_nul) {
    const std::size_t before_nul = length_before_nul(first, length);
    if (before_nul != length) line_ended_at_nul = true;
    length = before_nul;
  }
  // Else the text's end follows: a std::string's NUL.
  if (!line_feed && first[length] != 0) {
    source_line = copy_cut_piece(first, length);
    return;
  }
  source_line = std::string_view(first, length);
}

// An include file, read piece by piece like a text stream: the text as read,
// or the copy without line-end CRs. Either way a std::string's, so a NUL
// follows its end.
struct IncludeSource {
  std::string_view text;
  std::string storage;
  std::size_t position = 0;
  bool has_nul = false;  // only then must each piece be searched for one
};

void set_include_text(IncludeSource& source, std::string_view text) {
  source.position = 0;
  source.has_nul = std::memchr(text.data(), 0, text.size()) != nullptr;
  if (text.find('\r') == std::string_view::npos) {
    source.text = text;
    return;
  }
  strip_line_end_crs(text, source.storage);
  source.text = source.storage;
}

// One read of at most kMaxLinePiece characters, stopping after a line feed,
// so a longer line arrives in pieces that each count as a line. The caller
// has checked that the source is not at its end.
void read_new_piece(IncludeSource& source) {
  const std::size_t rest = source.text.size() - source.position;
  const std::size_t limit = rest < kMaxLinePiece ? rest : kMaxLinePiece;
  const char* first = source.text.data() + source.position;
  const void* found = std::memchr(first, '\n', limit);
  const bool line_feed = found != nullptr;
  const std::size_t length =
      line_feed ? static_cast<std::size_t>(static_cast<const char*>(found) - first) : limit;
  source.position += length + (line_feed ? 1 : 0);
  deliver_piece(first, length, line_feed, source.has_nul);
}

// The main source is read three times and may be megabytes: it is split into
// its pieces (the same ones read_new_piece would cut) once, before the first
// pass, and every pass takes them from that record. The text is the caller's
// when it needs no change (it is not copied), else the copy without line-end
// CRs.
struct MainSource {
  std::string_view text;
  // The copy without line-end CRs, when the text had them, and a NUL behind
  // it. Not a std::string: filling it with zeros first would be wasted.
  std::unique_ptr<char[]> storage;
  bool has_nul = false;
  PageBuffer pieces;  // read through scanner_detail::main_pieces
  // Where the record is read on once the include files are done.
  const std::uint8_t* resume_piece = nullptr;
};
using scanner_detail::kCutShort;
using scanner_detail::kNeedsCare;
using scanner_detail::kNoPiece;
using scanner_detail::kPieceLength;
using scanner_detail::main_pieces;
static_assert(kMaxLinePiece <= kPieceLength, "a piece's length must fit its record");

// The text is swept in blocks of 32 bytes, bit k of a mask for byte k:
// line feeds, CRs (only a sweep that strips them needs where they are), and
// whether the block holds a NUL.
constexpr std::size_t kBlock = 32;
struct BlockMasks {
  std::uint32_t line_feeds;
  std::uint32_t crs;  // without kExactCrs: not 0 when the block holds a CR or a NUL
  bool nul;           // only with kExactCrs
};

template <bool kExactCrs>
inline BlockMasks classify_block(const char* block) {
#if defined(__SSE2__)
  // Sixteen bytes at once where the processor can.
  const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block));
  const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16));
  auto mask_of = [](__m128i low_equal, __m128i high_equal) {
    const auto low_bits = static_cast<std::uint32_t>(_mm_movemask_epi8(low_equal));
    const auto high_bits = static_cast<std::uint32_t>(_mm_movemask_epi8(high_equal));
    return low_bits | high_bits << 16;
  };
  const __m128i line_feed = _mm_set1_epi8('\n');
  const __m128i cr = _mm_set1_epi8('\r');
  const std::uint32_t line_feeds = mask_of(_mm_cmpeq_epi8(low, line_feed), _mm_cmpeq_epi8(high, line_feed));
  // The smaller byte of each pair is 0 where either is.
  const __m128i nuls = _mm_cmpeq_epi8(_mm_min_epu8(low, high), _mm_setzero_si128());
  if (kExactCrs) {
    return {line_feeds, mask_of(_mm_cmpeq_epi8(low, cr), _mm_cmpeq_epi8(high, cr)),
            _mm_movemask_epi8(nuls) != 0};
  }
  // One test for both: a NUL or a CR is rare.
  const __m128i crs = _mm_or_si128(_mm_cmpeq_epi8(low, cr), _mm_cmpeq_epi8(high, cr));
  return {line_feeds, static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_or_si128(crs, nuls))), false};
#else
  BlockMasks masks{0, 0, false};
  for (std::size_t k = 0; k < kBlock; ++k) {
    const char c = block[k];
    masks.line_feeds |= static_cast<std::uint32_t>(c == '\n') << k;
    masks.crs |= static_cast<std::uint32_t>(c == '\r' || (!kExactCrs && c == 0)) << k;
    masks.nul = masks.nul || c == 0;
  }
  return masks;
#endif
}

// The room of the main source's record: where the next piece goes, and its
// end.
struct RecordRoom {
  std::uint8_t* at;
  std::uint8_t* end;
};

// The caller has made room for it.
inline std::uint8_t* put_piece(std::uint8_t* at, std::size_t length, std::uint16_t flags) {
  const auto piece = static_cast<std::uint16_t>(length | flags);
  std::memcpy(at, &piece, sizeof piece);
  return at + sizeof piece;
}

// More room when lines are shorter than the record was sized for.
[[gnu::noinline]] RecordRoom grow_record(PageBuffer& record, std::uint8_t* at, std::size_t pieces) {
  const auto kept = static_cast<std::size_t>(at - record.data());
  record.reserve(2 * record.capacity() + 2 * pieces + 64, kept);
  return {record.data() + kept, record.data() + record.capacity() / 2 * 2};
}

inline RecordRoom room_for(PageBuffer& record, RecordRoom room, std::size_t pieces) {
  if (static_cast<std::size_t>(room.end - room.at) < 2 * pieces) return grow_record(record, room.at, pieces);
  return room;
}

// A line too long for one piece: its leading kMaxLinePiece-character pieces
// (its last piece is the caller's).
[[gnu::noinline]] RecordRoom put_cut_pieces(PageBuffer& record, RecordRoom room, std::size_t length) {
  const std::size_t pieces = length / kMaxLinePiece;
  room = room_for(record, room, pieces);
  for (std::size_t i = 0; i < pieces; ++i) room.at = put_piece(room.at, kMaxLinePiece, kNeedsCare | kCutShort);
  return room;
}

// Copies a span of a line in steps of 16 bytes (copies of a fixed size
// compile to a move or two), reading and writing up to 15 bytes past its
// end: the caller has them.
constexpr std::size_t kCopyStep = 16;
inline void copy_in_steps(char* to, const char* from, std::size_t length) {
  for (std::size_t i = 0; i < length; i += kCopyStep) std::memcpy(to + i, from + i, kCopyStep);
}

// Records the pieces of the main source's text in one sweep. Text files
// written on DOS end their lines in CR LF; the CR is not part of the line, and
// a CR at the very end of the file is a line end cut short. Without
// kStripCrs the sweep gives up (returns false) at the first CR; with it, it
// also copies the text without those CRs into the source's storage, which
// becomes its text.
template <bool kStripCrs>
bool record_pieces(MainSource& source) {
  const char* text = source.text.data();
  const std::size_t size = source.text.size();
  PageBuffer& record = source.pieces;
  // Kept in registers through the sweep: nothing else may point at them.
  std::uint8_t* at = record.data();
  std::uint8_t* room_end = at + record.capacity() / 2 * 2;
  std::size_t line_start = 0;
  bool has_nul = false;
  // The copy without line-end CRs: the span from copied_up_to is still to
  // go.
  char* copy = nullptr;
  std::size_t copied_up_to = 0;
  if (kStripCrs) {
    source.storage = std::make_unique_for_overwrite<char[]>(size + 1 + kCopyStep);
    copy = source.storage.get();
  }
  // The last block is a copy, filled up with blanks: reading on would pass
  // the text's end.
  const std::size_t last_block = size - size % kBlock;
  char tail[kBlock];
  for (std::size_t block = 0; block <= last_block; block += kBlock) {
    const char* bytes = text + block;
    if (block == last_block) {
      std::memset(tail, ' ', kBlock);
      std::memcpy(tail, bytes, size - last_block);
      bytes = tail;
    }
    const BlockMasks masks = classify_block<kStripCrs>(bytes);
    if (!kStripCrs && masks.crs != 0) {  // a CR or a NUL
      if (std::memchr(bytes, '\r', kBlock) != nullptr) return false;
      has_nul = true;
    }
    if (kStripCrs) has_nul = has_nul || masks.nul;
    if (kStripCrs && masks.crs != 0) {
      // A NUL follows the text, so the byte after a whole block can be read.
      const bool line_feed_follows = block < last_block && text[block + kBlock] == '\n';
      const std::uint32_t line_feeds_after = masks.line_feeds >> 1 | std::uint32_t{line_feed_follows} << 31;
      for (std::uint32_t cr = masks.crs & line_feeds_after; cr != 0; cr &= cr - 1) {
        const std::size_t end = block + static_cast<unsigned>(std::countr_zero(cr));
        // The copy never runs ahead of the text, and a NUL follows the text.
        if (end + kCopyStep <= size) copy_in_steps(copy, text + copied_up_to, end - copied_up_to);
        else std::memcpy(copy, text + copied_up_to, end - copied_up_to);
        copy += end - copied_up_to;
        copied_up_to = end + 1;
      }
    }
    // A block ends at most kBlock lines.
    if (static_cast<std::size_t>(room_end - at) < 2 * kBlock) {
      const RecordRoom room = grow_record(record, at, kBlock);
      at = room.at;
      room_end = room.end;
    }
    for (std::uint32_t lf = masks.line_feeds; lf != 0; lf &= lf - 1) {
      const std::size_t end = block + static_cast<unsigned>(std::countr_zero(lf));
      std::size_t length = end - line_start;
      if (kStripCrs && length != 0 && text[end - 1] == '\r') --length;
      if (length >= kMaxLinePiece) {
        const RecordRoom room = put_cut_pieces(record, {at, room_end}, length);
        at = room.at;
        room_end = room.end;
        length %= kMaxLinePiece;
      }
      at = put_piece(at, length, 0);
      line_start = end + 1;
    }
  }
  std::size_t rest = size - line_start;
  if (kStripCrs) {
    if (rest != 0 && text[size - 1] == '\r') --rest;
    const std::size_t up_to = line_start + rest;
    std::memcpy(copy, text + copied_up_to, up_to - copied_up_to);
    copy += up_to - copied_up_to;
    *copy = 0;
    source.text = std::string_view(source.storage.get(), static_cast<std::size_t>(copy - source.storage.get()));
  }
  // The text's end cuts its last line short of a line feed. The record
  // ends in a mark.
  RecordRoom room = room_for(record, put_cut_pieces(record, {at, room_end}, rest), 2);
  if (rest % kMaxLinePiece != 0) room.at = put_piece(room.at, rest % kMaxLinePiece, kNeedsCare | kCutShort);
  put_piece(room.at, kNoPiece, 0);

  std::uint8_t* first = record.data();
  const auto used = static_cast<std::size_t>(room.at - first);
  // A NUL can end any line early: every piece is then searched for one.
  if (has_nul)
    for (std::size_t i = 0; i < used; i += 2) {
      std::uint16_t piece;
      std::memcpy(&piece, first + i, sizeof piece);
      piece |= kNeedsCare;
      std::memcpy(first + i, &piece, sizeof piece);
    }
  source.has_nul = has_nul;
  return true;
}

struct IncludeEntry {
  std::string file_text;
  IncludeSource source;
  std::string saved_file_name;
  int saved_line = 0;
};

std::string main_file_name;
MainSource main_source;
SourceFiles* include_files = nullptr;
// Entries are held by pointer: pushing an include must not move the text the
// current line (the one holding the .include) points into.
std::vector<std::unique_ptr<IncludeEntry>> include_stack;

// Back to the file that held the .include of the ended one (rare).
[[gnu::cold]] void close_include() {
  IncludeEntry& top = *include_stack.back();
  current_line = top.saved_line;
  current_file_name = std::move(top.saved_file_name);
  include_stack.pop_back();
  scanner_detail::open_includes = static_cast<int>(include_stack.size());
  if (include_stack.empty()) main_pieces.next = main_source.resume_piece;
  if (debug_option && pass_number == 1) add_source_record(current_file_name);
}

// The caller sets where the record is read on.
void close_all_includes() {
  include_stack.clear();
  scanner_detail::open_includes = 0;
}

// A piece of the main source that takes more than a view of the text.
void deliver_piece_with_care(std::uint16_t piece) {
  const char* first = main_pieces.text;
  const std::size_t length = piece & kPieceLength;
  const bool line_feed = (piece & kCutShort) == 0;
  main_pieces.text = first + length + (line_feed ? 1 : 0);
  deliver_piece(first, length, line_feed, main_source.has_nul);
}

}  // namespace

void set_main_source(const std::string& file_name, std::string_view text,
                     SourceFiles* files) {
  main_file_name = file_name;
  MainSource& source = main_source;
  // Lines are seldom shorter than a character and their line feed; the
  // record grows when they are.
  source.pieces.reserve(2 * (text.size() / 2 + text.size() / kMaxLinePiece + 2 * kBlock), 0);
  source.storage.reset();
  source.text = text;
  if (!record_pieces<false>(source)) record_pieces<true>(source);
  main_pieces.text = source.text.data();
  main_pieces.next = source.pieces.data();
  include_files = files;
  close_all_includes();
}

void rewind_source() {
  main_pieces.text = main_source.text.data();
  main_pieces.next = main_source.pieces.data();
  close_all_includes();
  current_file_name = main_file_name;
  current_line = 0;
  source_line = "";
  scan_position = 0;
}

// What next_source_line leaves: a piece of the main source that needs care,
// a line of the innermost include file or the end of one (back to the file
// that included it), or the end of the main source.
bool scanner_detail::next_line_otherwise() {
  std::uint16_t piece;
  std::memcpy(&piece, main_pieces.next, sizeof piece);
  if (piece != kNoPiece) {
    main_pieces.next += sizeof piece;
    deliver_piece_with_care(piece);
    return true;
  }
  if (include_stack.empty()) return false;  // at the end of the record
  IncludeSource& source = include_stack.back()->source;
  if (source.position < source.text.size()) {
    read_new_piece(source);
    return true;
  }
  close_include();
  return next_source_line();
}

std::size_t main_source_offset() {
  return static_cast<std::size_t>(main_pieces.text - main_source.text.data());
}

std::size_t skip_main_lines_to(int last_line, std::size_t offset) {
  const char* to = main_source.text.data() + offset;
  const auto passed = static_cast<std::size_t>(to - main_pieces.text);
  main_pieces.text = to;
  // One piece of the record a line.
  main_pieces.next = main_source.pieces.data() + 2 * static_cast<std::size_t>(last_line);
  return passed;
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
  if (include_stack.empty()) main_source.resume_piece = main_pieces.next;
  main_pieces.next = kNoPieceRecord;
  // The entry keeps the text, and stays where it is while others are pushed.
  IncludeEntry& entry = *include_stack.emplace_back(std::make_unique<IncludeEntry>());
  entry.file_text = std::move(text);
  set_include_text(entry.source, entry.file_text);
  entry.saved_file_name = current_file_name;
  entry.saved_line = current_line;
  scanner_detail::open_includes = static_cast<int>(include_stack.size());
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
