// What the current line produced for the listing: its layout, the value of
// its address field and its bytes. Set by the statement processor, the
// directives and the emit operations; read by the listing writer in pass 2.
#pragma once

#include <cstdint>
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

// The listing text, for the listing writer to append to.
std::string& listing_output();
// Hands the listing over at the end of a run (it may be megabytes).
std::string take_listing_text();
// New run: empty listing.
void reset_line_output();
