// The listing: one line per source line of the last pass, in one of four
// layouts chosen by the statements of the line.
#include "listing.h"

#include <string>
#include <string_view>

#include "line_output.h"
#include "scanner.h"

namespace {

// Where the source begins in code and value lines, and the column the tab
// expansion of source lines counts from.
constexpr int kSourceColumn = 23;

// Appends the text with its tabs turned into blanks up to the next stop
// (every 4 columns), for a text that starts at the given column.
void append_expanded(std::string& expanded, const std::string& text, int column) {
  if (text.find('\t') == std::string::npos) {
    expanded += text;
    return;
  }
  for (const char c : text) {
    if (c == '\t') {
      const int blanks = 4 - (column - 1) % 4;
      expanded.append(static_cast<std::size_t>(blanks), ' ');
      column += blanks;
    } else {
      expanded += c;
      ++column;
    }
  }
}

// " %04X ": at least four digits, more when the value needs them.
std::string_view address_field(std::uint32_t value) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  static char field[12];
  int digits = 4;
  while (digits < 8 && (value >> (4 * digits)) != 0) ++digits;
  field[0] = ' ';
  for (int i = 0; i < digits; ++i) field[digits - i] = kDigits[(value >> (4 * i)) & 0x0F];
  field[digits + 1] = ' ';
  return std::string_view(field, static_cast<std::size_t>(digits) + 2);
}

}  // namespace

void write_listing_line() {
  static std::string line;  // reused: one allocation for the whole listing
  line.clear();
  switch (listing_mode) {
    case ListingMode::none:
      return;
    case ListingMode::source:
      line.append(kSourceColumn, ' ');
      append_expanded(line, source_line, kSourceColumn);
      break;
    case ListingMode::value:
      line += address_field(listing_value);
      line.append(16, ' ');
      line += source_line;
      break;
    case ListingMode::code: {
      line += address_field(listing_value);
      int column = 7;
      static constexpr char kDigits[] = "0123456789ABCDEF";
      for (const std::uint8_t byte : listing_bytes) {
        line += kDigits[byte >> 4];
        line += kDigits[byte & 0x0F];
        column += 2;
      }
      if (column < kSourceColumn) {
        line.append(static_cast<std::size_t>(kSourceColumn - column), ' ');
        column = kSourceColumn;
      }
      append_expanded(line, source_line, column);
      break;
    }
  }
  line += '\n';
  listing_write(line);
}
