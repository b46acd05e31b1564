// The listing: one line per source line of the last pass, in one of four
// layouts chosen by the statements of the line.
#include "listing.h"

#include <cstdio>
#include <string>

#include "line_output.h"
#include "scanner.h"

namespace {

// Where the source begins in code and value lines, and the column the tab
// expansion of source lines counts from.
constexpr int kSourceColumn = 23;

// Tabs become blanks up to the next stop (every 4 columns), for a text
// that starts at the given column. The buffer is reused between lines.
const std::string& expand_tabs(const std::string& text, int column) {
  static std::string expanded;
  expanded.clear();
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
  return expanded;
}

std::string address_field(std::uint32_t value) {
  char field[16];
  std::snprintf(field, sizeof field, " %04X ", value);
  return field;
}

}  // namespace

void write_listing_line() {
  std::string line;
  switch (listing_mode) {
    case ListingMode::none:
      return;
    case ListingMode::source:
      line.assign(kSourceColumn, ' ');
      line += expand_tabs(source_line, kSourceColumn);
      break;
    case ListingMode::value:
      line = address_field(listing_value);
      line.append(16, ' ');
      line += source_line;
      break;
    case ListingMode::code: {
      line = address_field(listing_value);
      int column = 7;
      char hex[3];
      for (const std::uint8_t byte : listing_bytes) {
        std::snprintf(hex, sizeof hex, "%02X", byte);
        line += hex;
        column += 2;
      }
      if (column < kSourceColumn) {
        line.append(static_cast<std::size_t>(kSourceColumn - column), ' ');
        column = kSourceColumn;
      }
      line += expand_tabs(source_line, column);
      break;
    }
  }
  line += '\n';
  listing_write(line);
}
