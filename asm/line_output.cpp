/*
 * Holds the listing state shared across the assembler and forwards text access to listing_pieces;
 * without reset_line_output between runs, the previous bytes, mode and value would carry over.
 */
#include "line_output.h"

ListingMode listing_mode = ListingMode::source;
std::uint32_t listing_value = 0;
ListedBytes listing_bytes;
TextPieces listing_pieces;

std::string& listing_output() { return listing_pieces.kept(); }

std::string take_listing_text() { return listing_pieces.take(); }

bool listing_passed_on() { return listing_pieces.passed_on(); }

void reset_line_output(ListingWriter listing_writer) {
  listing_pieces.reset(std::move(listing_writer));
  clear_listing_bytes();
  listing_mode = ListingMode::source;
  listing_value = 0;
}
