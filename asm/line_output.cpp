#include "line_output.h"

ListingMode listing_mode = ListingMode::source;
std::uint32_t listing_value = 0;
std::vector<std::uint8_t> listing_bytes;

namespace {
std::string listing;
}

void append_listing_byte(std::uint8_t byte) {
  if (listing_bytes.size() < kMaxListedBytes) listing_bytes.push_back(byte);
}

void append_listing_word(std::uint32_t value) {
  append_listing_byte(static_cast<std::uint8_t>(value >> 8));
  append_listing_byte(static_cast<std::uint8_t>(value));
}

void clear_listing_bytes() { listing_bytes.clear(); }

void listing_write(std::string_view text) { listing.append(text); }

const std::string& listing_text() { return listing; }

void reset_line_output() {
  listing.clear();
  listing_bytes.clear();
  listing_mode = ListingMode::source;
  listing_value = 0;
}
