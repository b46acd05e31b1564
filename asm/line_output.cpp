#include "line_output.h"

ListingMode listing_mode = ListingMode::source;
std::uint32_t listing_value = 0;
std::vector<std::uint8_t> listing_bytes;

namespace {
std::string listing;
}

void clear_listing_bytes() { listing_bytes.clear(); }

std::string& listing_output() { return listing; }

std::string take_listing_text() { return std::move(listing); }

void reset_line_output() {
  listing.clear();
  listing_bytes.clear();
  listing_mode = ListingMode::source;
  listing_value = 0;
}
