// The listing: one line per source line of the last pass, in one of four
// layouts chosen by the statements of the line.
#include "listing.h"

#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>

#include "line_output.h"
#include "scanner.h"

namespace {

// Where the source begins in code and value lines, and the column the tab
// expansion of source lines counts from.
constexpr int kSourceColumn = 23;

constexpr char kDigits[] = "0123456789ABCDEF";

// One listing line is built here and appended to the listing at once. Its
// size is bounded: an address of at most 8 digits, at most kMaxListedBytes
// bytes, the padding to the source column and a source piece of at most
// kMaxLinePiece characters whose tabs widen to at most 4 blanks each.
class ListingLine {
 public:
  void blanks(std::size_t count) {
    std::memset(end_, ' ', count);
    end_ += count;
  }
  void put(char c) { *end_++ = c; }
  void put(std::string_view text) {
    std::memcpy(end_, text.data(), text.size());
    end_ += text.size();
  }
  std::string_view text() const { return {text_, static_cast<std::size_t>(end_ - text_)}; }

  // " %04X ": at least four digits, more when the value needs them.
  void address_field(std::uint32_t value) {
    int digits = 4;
    while (digits < 8 && (value >> (4 * digits)) != 0) ++digits;
    put(' ');
    for (int i = digits - 1; i >= 0; --i) put(kDigits[(value >> (4 * i)) & 0x0F]);
    put(' ');
  }

  // The text with its tabs turned into blanks up to the next stop (every 4
  // columns), for a text that starts at the given column.
  void expanded(std::string_view text, int column) {
    for (std::size_t tab; (tab = text.find('\t')) != std::string_view::npos;) {
      put(text.substr(0, tab));
      column += static_cast<int>(tab);
      const int count = 4 - (column - 1) % 4;
      blanks(static_cast<std::size_t>(count));
      column += count;
      text.remove_prefix(tab + 1);
    }
    put(text);
  }

  static constexpr std::size_t kCapacity =
      10 + 2 * kMaxListedBytes + kSourceColumn + 4 * kMaxLinePiece + 1;

 private:
  char text_[kCapacity];
  char* end_ = text_;
};

}  // namespace

void write_listing_line() {
  if (listing_mode == ListingMode::none) return;
  if (source_line.size() > kMaxLinePiece || listing_bytes.size() > kMaxListedBytes)
    throw std::logic_error("listing line too long");
  ListingLine line;
  switch (listing_mode) {
    case ListingMode::none:
      return;
    case ListingMode::source:
      line.blanks(kSourceColumn);
      line.expanded(source_line, kSourceColumn);
      break;
    case ListingMode::value:
      line.address_field(listing_value);
      line.blanks(16);
      line.put(source_line);
      break;
    case ListingMode::code: {
      line.address_field(listing_value);
      // The bytes count from column 7 even behind a wider address.
      int column = 7;
      for (const std::uint8_t byte : listing_bytes) {
        line.put(kDigits[byte >> 4]);
        line.put(kDigits[byte & 0x0F]);
        column += 2;
      }
      if (column < kSourceColumn) {
        line.blanks(static_cast<std::size_t>(kSourceColumn - column));
        column = kSourceColumn;
      }
      line.expanded(source_line, column);
      break;
    }
  }
  line.put('\n');
  append_listing_text(line.text());
}
