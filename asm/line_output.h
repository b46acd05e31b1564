// What the current line produced for the listing: its layout, the value of
// its address field and its bytes. Set by the statement processor, the
// directives and the emit operations; read by the listing writer in pass 2.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

enum class ListingMode { none, source, value, code };

extern ListingMode listing_mode;
extern std::uint32_t listing_value;
// At most kMaxListedBytes per line; the object file still gets the rest.
extern std::vector<std::uint8_t> listing_bytes;
constexpr std::size_t kMaxListedBytes = 512;

inline void append_listing_byte(std::uint8_t byte) {
  if (listing_bytes.size() < kMaxListedBytes) listing_bytes.push_back(byte);
}
inline void append_listing_word(std::uint32_t value) {  // high byte first
  append_listing_byte(static_cast<std::uint8_t>(value >> 8));
  append_listing_byte(static_cast<std::uint8_t>(value));
}
// Driver, before every line: no bytes yet.
void clear_listing_bytes();

// Where the listing goes as it is made (see AssemblyInput), or none: then
// it is kept whole until take_listing_text.
using ListingWriter = std::function<void(std::string_view piece)>;
// The listing text so far, for the listing writer to append to; with a
// writer, only what was not passed on yet.
std::string& listing_output();
// Appends one listing line; with a writer, passes the text on once it holds
// kListingPiece characters.
void append_listing_text(std::string_view text);
constexpr std::size_t kListingPiece = 64 * 1024;
// Hands the listing over at the end of a run (it may be megabytes); with a
// writer, passes the rest on and returns nothing.
std::string take_listing_text();
// New run: empty listing, going to writer (which may be empty).
void reset_line_output(ListingWriter writer);
// True when the listing goes to a writer.
bool listing_passed_on();
