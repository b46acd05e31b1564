// The listing: one line per source line of the last pass, in one of four
// layouts chosen by the statements of the line. A line is written in place
// at the end of the listing; the common fields (a four-digit address, a few
// bytes, a short source line without tabs) take a handful of stores each.
#include "listing.h"

#include <array>
#include <cstring>
#include <stdexcept>
#include <string_view>

#include "line_output.h"
#include "scanner.h"

namespace {

// Where the source begins in code and value lines, and the column the tab
// expansion of source lines counts from.
constexpr int kSourceColumn = 23;
// The widest padding a line gets in front of its source: 16 blanks behind
// an address field without bytes.
constexpr std::size_t kMaxPadding = kSourceColumn - 7;
constexpr char kBlanks[] = "                        ";  // 24, enough for either
static_assert(sizeof kBlanks - 1 >= kSourceColumn);

// The longest line: an address of at most 8 digits, at most kMaxListedBytes
// bytes, the padding (always stored whole, even where less of it counts) and
// a source piece of at most kMaxLinePiece characters whose tabs widen to at
// most 4 blanks each.
constexpr std::size_t kMaxLine =
    10 + 2 * kMaxListedBytes + sizeof kBlanks + 4 * kMaxLinePiece + 1;
static_assert(kMaxLine <= kListingPiece);

constexpr char kDigits[] = "0123456789ABCDEF";

// "00" to "FF", so that a byte is one two-character copy.
constexpr std::array<char, 512> kHexPairs = [] {
  std::array<char, 512> pairs{};
  for (int i = 0; i < 256; ++i) {
    pairs[2 * i] = kDigits[i >> 4];
    pairs[2 * i + 1] = kDigits[i & 0x0F];
  }
  return pairs;
}();

char* put_byte(char* out, std::uint32_t byte) {
  std::memcpy(out, &kHexPairs[2 * byte], 2);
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

// The text with every tab turned into blanks up to the next stop (every 4
// columns), for a text that starts at column. Kept out of line: the common
// line without tabs then needs fewer registers saved.
[[gnu::noinline]] char* widen_tabs(char* out, std::string_view text, int column) {
  for (std::size_t tab; (tab = text.find('\t')) != std::string_view::npos;) {
    out = put_text(out, text.substr(0, tab));
    column += static_cast<int>(tab);
    const int count = 4 - (column - 1) % 4;
    out = put_text(out, std::string_view(kBlanks, static_cast<std::size_t>(count)));
    column += count;
    text.remove_prefix(tab + 1);
  }
  return put_text(out, text);
}

// The text with its tabs widened, for a text that starts at column. Most
// lines have no tab: one copy and one search.
char* put_expanded(char* out, std::string_view text, int column) {
  if (text.empty()) return out;
  std::memcpy(out, text.data(), text.size());
  if (!std::memchr(text.data(), '\t', text.size())) return out + text.size();
  return widen_tabs(out, text, column);
}

// Code lines, behind their address field: the bytes (counted from column 7
// even behind a wider address) and the padding up to the source column.
// Returns the column the source starts at.
int put_code_fields(char*& out) {
  const std::size_t count = listing_bytes.size();
  for (const std::uint8_t byte : listing_bytes) out = put_byte(out, byte);
  const int column = 7 + 2 * static_cast<int>(count);
  if (column >= kSourceColumn) return column;
  // Storing the widest padding whole is cheaper than measuring it out.
  std::memcpy(out, kBlanks, kMaxPadding);
  out += kSourceColumn - column;
  return kSourceColumn;
}

void put_line_end(char* out) {
  *out++ = '\n';
  end_listing_line(out);
}

}  // namespace

void write_listing_line() {
  if (listing_mode == ListingMode::none) return;
  if (source_line.size() > kMaxLinePiece || listing_bytes.size() > kMaxListedBytes)
    throw std::logic_error("listing line too long");
  char* out = listing_line_room();
  int column = kSourceColumn;
  if (listing_mode == ListingMode::source) {
    out = put_text(out, std::string_view(kBlanks, kSourceColumn));
  } else {
    out = put_address(out, listing_value);
    if (listing_mode == ListingMode::value) {
      // The source as it stands, its tabs kept.
      out = put_text(out, std::string_view(kBlanks, kMaxPadding));
      put_line_end(put_text(out, source_line));
      return;
    }
    column = put_code_fields(out);
  }
  put_line_end(put_expanded(out, source_line, column));
}
