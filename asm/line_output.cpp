#include "line_output.h"

ListingMode listing_mode = ListingMode::source;
std::uint32_t listing_value = 0;
std::vector<std::uint8_t> listing_bytes;

namespace {
std::string listing;
ListingWriter writer;

void pass_on() {
  writer(listing);
  listing.clear();
}
}  // namespace

void clear_listing_bytes() { listing_bytes.clear(); }

std::string& listing_output() { return listing; }

void append_listing_text(std::string_view text) {
  listing.append(text);
  if (writer && listing.size() >= kListingPiece) pass_on();
}

std::string take_listing_text() {
  if (!writer) return std::move(listing);
  if (!listing.empty()) pass_on();
  writer = nullptr;
  return {};
}

bool listing_passed_on() { return static_cast<bool>(writer); }

void reset_line_output(ListingWriter listing_writer) {
  writer = std::move(listing_writer);
  listing.clear();
  listing_bytes.clear();
  listing_mode = ListingMode::source;
  listing_value = 0;
}
