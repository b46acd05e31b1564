// Placeholder until the debug records land: records nothing.
#include "debug_records.h"

void add_debug_file(const std::string&) {}
void add_debug_line(const std::string&) {}
void add_debug_function(const std::string&) {}
void add_source_record(const std::string&) {}
void add_source_line(int) {}
void write_debug_records(const AreaRecord&) {}
