// Reading whole files from the file system.
#pragma once

#include <string>

#include "scanner.h"

// Reads the whole file; false when it cannot be opened, is not a regular
// file (a directory, a pipe) or a read fails.
bool read_regular_file(const std::string& name, std::string& text);
// The same into room of its own (the main source, which may be megabytes),
// followed by a NUL; size gets the number of bytes read.
class PageBuffer;
bool read_regular_file(const std::string& name, PageBuffer& text, std::size_t& size);

// Include files from the file system, names relative to the working directory.
class DiskSourceFiles : public SourceFiles {
 public:
  bool read(const std::string& name, std::string& text) override {
    return read_regular_file(name, text);
  }
};
