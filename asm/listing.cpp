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
void append_expanded(std::string& out, std::string_view text, int column) {
  for (std::size_t tab; (tab = text.find('\t')) != std::string_view::npos;) {
    out.append(text.data(), tab);
    column += static_cast<int>(tab);
    const int blanks = 4 - (column - 1) % 4;
    out.append(static_cast<std::size_t>(blanks), ' ');
    column += blanks;
    text.remove_prefix(tab + 1);
  }
  out.append(text);
}

constexpr char kDigits[] = "0123456789ABCDEF";

// " %04X ": at least four digits, more when the value needs them.
void append_address_field(std::string& out, std::uint32_t value) {
  char field[10];
  int digits = 4;
  while (digits < 8 && (value >> (4 * digits)) != 0) ++digits;
  field[0] = ' ';
  for (int i = 0; i < digits; ++i) field[digits - i] = kDigits[(value >> (4 * i)) & 0x0F];
  field[digits + 1] = ' ';
  out.append(field, static_cast<std::size_t>(digits) + 2);
}

// The bytes in hex, then blanks up to the source column; returns the column
// reached.
int append_code_bytes(std::string& out, int column) {
  char hex[2 * kMaxListedBytes];
  std::size_t length = 0;
  for (const std::uint8_t byte : listing_bytes) {
    hex[length++] = kDigits[byte >> 4];
    hex[length++] = kDigits[byte & 0x0F];
  }
  out.append(hex, length);
  column += static_cast<int>(length);
  if (column < kSourceColumn) {
    out.append(static_cast<std::size_t>(kSourceColumn - column), ' ');
    column = kSourceColumn;
  }
  return column;
}

}  // namespace

// Written straight into the listing text: one line per source line, so no
// copy of the line is made.
void write_listing_line() {
  std::string& out = listing_output();
  switch (listing_mode) {
    case ListingMode::none:
      return;
    case ListingMode::source:
      out.append(kSourceColumn, ' ');
      append_expanded(out, source_line, kSourceColumn);
      break;
    case ListingMode::value:
      append_address_field(out, listing_value);
      out.append(16, ' ');
      out.append(source_line);
      break;
    case ListingMode::code: {
      append_address_field(out, listing_value);
      // The bytes count from column 7 even behind a wider address.
      const int column = append_code_bytes(out, 7);
      append_expanded(out, source_line, column);
      break;
    }
  }
  out += '\n';
}
