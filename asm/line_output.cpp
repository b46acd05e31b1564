#include "line_output.h"

ListingMode listing_mode = ListingMode::source;
std::uint32_t listing_value = 0;
ListedBytes listing_bytes;
PendingListing pending_listing;

namespace {
std::string listing;
ListingWriter writer;
}  // namespace

void pass_on_pending_listing() {
  const std::string_view piece(pending_listing.text, pending_listing.size);
  if (writer) writer(piece);
  else listing.append(piece);
  pending_listing.size = 0;
}

std::string& listing_output() { return listing; }

std::string take_listing_text() {
  if (pending_listing.size != 0) pass_on_pending_listing();
  if (!writer) return std::move(listing);
  writer = nullptr;
  return {};
}

bool listing_passed_on() { return static_cast<bool>(writer); }

void reset_line_output(ListingWriter listing_writer) {
  writer = std::move(listing_writer);
  listing.clear();
  pending_listing.size = 0;
  clear_listing_bytes();
  listing_mode = ListingMode::source;
  listing_value = 0;
}
