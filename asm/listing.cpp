// Placeholder until the listing writer lands: lists nothing.
#include "listing.h"

void write_listing_line() {}
