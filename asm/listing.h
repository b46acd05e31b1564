// The listing file: one line per source line of the last pass.
#pragma once

// Driver, pass 2, after every line (also an abandoned one): writes the line's
// listing line from listing_mode, listing_value, listing_bytes (line_output.h)
// and source_line (scanner.h) at the end of the listing.
void write_listing_line();
