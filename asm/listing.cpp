// The listing: one line per source line of the last pass, in one of four
// layouts chosen by the statements of the line. A line is written in place
// at the end of the listing; the common fields (a four-digit address, a few
// bytes, a short source line without tabs) take a handful of stores each.
#include "listing.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string_view>

#include "line_output.h"
#include "scanner.h"

namespace {

// Where the source begins in code and value lines, and the column the tab
// expansion of source lines counts from.
constexpr int kSourceColumn = 23;
// The padding of value lines: 16 blanks, where code lines have their bytes.
constexpr std::size_t kValuePadding = kSourceColumn - 7;
constexpr char kBlanks[] = "                        ";  // 24, enough for any padding
static_assert(sizeof kBlanks - 1 >= kSourceColumn);

// The longest line: an address of at most 8 digits, at most kMaxListedBytes
// bytes, the padding to the source column and a source piece of at most
// kMaxLinePiece characters whose tabs widen to at most 4 blanks each.
constexpr std::size_t kMaxLine = 10 + 2 * kMaxListedBytes + kSourceColumn + 4 * kMaxLinePiece + 1;
static_assert(kMaxLine <= kListingPiece);

constexpr char kDigits[] = "0123456789ABCDEF";

char* put_byte(char* out, std::uint32_t byte) {
  put_listing_digits(out, static_cast<std::uint8_t>(byte));
  return out + 2;
}

char* put_text(char* out, std::string_view text) {
  if (!text.empty()) std::memcpy(out, text.data(), text.size());
  return out + text.size();
}

// " %04X ": at least four digits, more when the value needs them.
char* put_address(char* out, std::uint32_t value) {
  *out++ = ' ';
  if (value <= 0xFFFF) {
    out = put_byte(out, value >> 8);
    out = put_byte(out, value & 0xFF);
  } else {
    int digits = 5;
    while (digits < 8 && (value >> (4 * digits)) != 0) ++digits;
    for (int i = digits - 1; i >= 0; --i) *out++ = kDigits[(value >> (4 * i)) & 0x0F];
  }
  *out++ = ' ';
  return out;
}

// Nonzero when a byte of the word is below a blank (a tab, or another
// control character): subtracting a blank from each byte sets the high bit
// of exactly those, once the bytes that had it already are masked off.
template <typename Word>
Word below_blank_bits(Word word) {
  constexpr Word kOnes = static_cast<Word>(0x0101010101010101);
  return (word - kOnes * ' ') & ~word & (kOnes * 0x80);
}

// Copies a text of one to two words' length as two words, the second
// overlapping the first where the text is shorter; nonzero when it holds a
// character below a blank.
template <typename Word>
Word copy_two_words(char* out, const char* from, std::size_t size) {
  Word first, last;
  std::memcpy(&first, from, sizeof first);
  std::memcpy(&last, from + size - sizeof last, sizeof last);
  std::memcpy(out, &first, sizeof first);
  std::memcpy(out + size - sizeof last, &last, sizeof last);
  return below_blank_bits(first) | below_blank_bits(last);
}

// Copies a text of at most 16 characters to out; true when it may hold a
// tab. Most source lines are that short: for them, a few word moves cost
// less than calls to memcpy and memchr. Looking for any character below a
// blank is cheaper than looking for tabs alone; the rare other control
// characters only send their lines the slower way.
[[gnu::always_inline]] inline bool copy_short_text(char* out, std::string_view text) {
  const char* from = text.data();
  const std::size_t size = text.size();
  if (size >= 8) return copy_two_words<std::uint64_t>(out, from, size) != 0;
  if (size >= 4) return copy_two_words<std::uint32_t>(out, from, size) != 0;
  bool below_blank = false;
  for (std::size_t i = 0; i < size; ++i) {
    out[i] = from[i];
    below_blank |= static_cast<unsigned char>(from[i]) < ' ';
  }
  return below_blank;
}

// The same for a text of 17 to 32 characters.
bool copy_medium_text(char* out, std::string_view text) {
  const char* from = text.data();
  const std::size_t size = text.size();
  return (copy_two_words<std::uint64_t>(out, from, 16) |
          copy_two_words<std::uint64_t>(out + size - 16, from + size - 16, 16)) != 0;
}

void put_line_end(char* out) {
  *out++ = '\n';
  end_listing_line(out);
}

// How many bytes of the word, in the order of memory, come before the first
// one that below_blank_bits flagged. The lowest flagged byte is always a
// true one; on a big-endian machine the first in memory may be a false one
// (a borrow from a later byte), which the caller then copies like any other.
int bytes_before_flag(std::uint64_t bits) {
  if constexpr (std::endian::native == std::endian::little) return std::countr_zero(bits) / 8;
  return std::countl_zero(bits) / 8;
}

// Turns a tab at out into blanks up to the next stop (every 4 columns),
// any other character being copied; column_one is where column 1 would be.
char* put_character(char* out, char c, const char* column_one) {
  if (c != '\t') {
    *out = c;
    return out + 1;
  }
  // Four blanks stored, as many as reach the next stop kept.
  std::memcpy(out, kBlanks, 4);
  return out + 4 - static_cast<std::size_t>(out - column_one) % 4;
}

// The text with every tab turned into blanks up to the next stop, for a
// text that starts at column, and the end of the line. The characters
// between tabs go across a word at a time. Out of line, as the lines it
// takes are the rarer ones: the common line then needs no registers saved.
[[gnu::noinline]] void put_widened_tabs_and_end(char* out, std::string_view text, int column) {
  // The column of a place of the line is its distance from here, plus one.
  const char* const column_one = out - (column - 1);
  const char* from = text.data();
  const char* const end = from + text.size();
  while (end - from >= 8) {
    std::uint64_t word;
    std::memcpy(&word, from, 8);
    std::memcpy(out, &word, 8);
    const std::uint64_t below_blank = below_blank_bits(word);
    if (below_blank == 0) {
      from += 8;
      out += 8;
      continue;
    }
    const int plain = bytes_before_flag(below_blank);
    out = put_character(out + plain, from[plain], column_one);
    from += plain + 1;
  }
  // The rest, shorter than a word, copied whole unless it may hold a tab.
  const std::string_view rest(from, static_cast<std::size_t>(end - from));
  if (!copy_short_text(out, rest)) return put_line_end(out + rest.size());
  for (const char c : rest) out = put_character(out, c, column_one);
  put_line_end(out);
}

// A text longer than 16 characters with its tabs widened, for a text that
// starts at column, and the end of the line. Out of line, so that the short
// text's line needs no registers saved.
[[gnu::noinline]] void put_longer_expanded_and_end(char* out, std::string_view text, int column) {
  if (text.size() <= 32 && !copy_medium_text(out, text)) return put_line_end(out + text.size());
  put_widened_tabs_and_end(out, text, column);
}

// The text with its tabs widened, for a text that starts at column, and the
// end of the line: a short text without tabs is copied as it is, any other
// is written anew by put_widened_tabs_and_end.
void put_expanded_and_end(char* out, std::string_view text, int column) {
  if (text.size() > 16) return put_longer_expanded_and_end(out, text, column);
  if (!copy_short_text(out, text)) return put_line_end(out + text.size());
  put_widened_tabs_and_end(out, text, column);
}

// Code lines: the address field, the bytes (counted from column 7 even
// behind a wider address), the padding up to the source column, the source.
//
// The common line: the fields fill the columns in front of the source. A
// code field's worth of digits goes across whatever the count, and blanks
// over those past the count; what lands beyond the field is overwritten by
// the source and the line end.
void write_code_line(char* out) {
  const std::size_t count = listing_bytes.size();
  out[0] = ' ';
  put_byte(out + 1, listing_value >> 8);
  put_byte(out + 3, listing_value & 0xFF);
  out[5] = ' ';
  std::memcpy(out + 6, listing_bytes.digits, 16);
  std::memcpy(out + 6 + 2 * count, kBlanks, 16);
  put_expanded_and_end(out + kSourceColumn - 1, source_line, kSourceColumn);
}

// Any other: a wider address, or more bytes than the field holds.
[[gnu::noinline]] void write_wide_code_line(char* out) {
  const std::size_t count = listing_bytes.size();
  out = put_address(out, listing_value);
  out = put_text(out, std::string_view(listing_bytes.digits, 2 * count));
  const int column = 7 + 2 * static_cast<int>(count);
  if (column < kSourceColumn) {
    std::memcpy(out, kBlanks, static_cast<std::size_t>(kSourceColumn - column));
    out += kSourceColumn - column;
  }
  put_expanded_and_end(out, source_line, std::max(column, kSourceColumn));
}

// The address field, the padding and the source as it stands, its tabs kept.
[[gnu::noinline]] void write_value_line() {
  char* out = put_address(listing_line_room(), listing_value);
  out = put_text(out, std::string_view(kBlanks, kValuePadding));
  put_line_end(put_text(out, source_line));
}

}  // namespace

void write_listing_line() {
  const ListingMode mode = listing_mode;
  if (mode == ListingMode::none) return;
  if (source_line.size() > kMaxLinePiece) throw std::logic_error("listing line too long");
  char* out = listing_line_room();
  if (mode == ListingMode::code) {
    if (listing_value <= 0xFFFF && listing_bytes.size() <= 8) return write_code_line(out);
    return write_wide_code_line(out);
  }
  if (mode == ListingMode::value) return write_value_line();
  put_expanded_and_end(put_text(out, std::string_view(kBlanks, kSourceColumn)), source_line,
                       kSourceColumn);
}
