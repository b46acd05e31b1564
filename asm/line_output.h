// What the current line produced for the listing: its layout, the value of
// its address field and its bytes. Set by the statement processor, the
// directives and the emit operations; read by the listing writer in pass 2.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>

#include "text_pieces.h"

enum class ListingMode { none, source, value, code };

extern ListingMode listing_mode;
extern std::uint32_t listing_value;

// " XX" for every byte value, padded to four characters so that a field is
// one four-byte store (the fourth character is overwritten by what follows):
// the object file's record fields, and from the second character on the
// listing's digits.
struct HexFields {
  char text[256][4];
  constexpr HexFields() : text{} {
    constexpr char kDigits[] = "0123456789ABCDEF";
    for (int b = 0; b < 256; ++b) {
      text[b][0] = ' ';
      text[b][1] = kDigits[b >> 4];
      text[b][2] = kDigits[b & 15];
      text[b][3] = 0;
    }
  }
};
inline constexpr HexFields kHexFields;

// At most kMaxListedBytes per line; the object file still gets the rest.
constexpr std::size_t kMaxListedBytes = 512;
// The bytes of the current line, kept as the two hex digits the listing
// shows for each (the bytes are put into hex as they are emitted, together
// with their object file fields). The driver empties it before every line,
// so it is a plain array with a count: clearing is one assignment. The
// digits past the count are stale; the array has room to copy a code
// field's worth of them in one go whatever the count.
struct ListedBytes {
  char digits[2 * kMaxListedBytes + 16];
  std::size_t count = 0;

  std::size_t size() const { return count; }
};
extern ListedBytes listing_bytes;

inline void put_listing_digits(char* out, std::uint8_t byte) {
  std::memcpy(out, kHexFields.text[byte] + 1, 2);
}
inline void append_listing_byte(std::uint8_t byte) {
  if (listing_bytes.count < kMaxListedBytes)
    put_listing_digits(listing_bytes.digits + 2 * listing_bytes.count++, byte);
}
inline void append_listing_word(std::uint32_t value) {  // high byte first
  append_listing_byte(static_cast<std::uint8_t>(value >> 8));
  append_listing_byte(static_cast<std::uint8_t>(value));
}
// Driver, before every line: no bytes yet.
inline void clear_listing_bytes() { listing_bytes.count = 0; }

// Where the listing goes as it is made (see AssemblyInput), or none: then
// it is kept whole until take_listing_text.
using ListingWriter = TextPieces::Writer;
constexpr std::size_t kListingPiece = TextPieces::kPiece;
extern TextPieces listing_pieces;

// Room for one line of at most kListingPiece characters at the end of the
// listing, to be written in place and then ended with end_listing_line.
inline char* listing_line_room() { return listing_pieces.line_room(); }
inline void end_listing_line(char* end) { listing_pieces.end_line(end); }

// The listing kept whole when there is no writer, for reserving its room.
std::string& listing_output();
// Hands the listing over at the end of a run (it may be megabytes); with a
// writer, passes the rest on and returns nothing.
std::string take_listing_text();
// New run: empty listing, going to writer (which may be empty).
void reset_line_output(ListingWriter writer);
// True when the listing goes to a writer.
bool listing_passed_on();
