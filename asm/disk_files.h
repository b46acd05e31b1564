// Reading whole files from the file system.
#pragma once

#include <sys/types.h>

#include <algorithm>
#include <string>
#include <vector>

#include "scanner.h"

// Which file a name led to when it was opened: two names for one file
// (a link, another spelling of the path) give the same identity.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  bool operator==(const FileIdentity&) const = default;
};

// The identity of the file the name leads to now (links followed); false
// when there is none.
bool identify_file(const std::string& name, FileIdentity& identity);

// Reads the whole file; false when it cannot be opened, is not a regular
// file (a directory, a pipe) or a read fails. With identity, gets the
// identity of the file read.
bool read_regular_file(const std::string& name, std::string& text,
                       FileIdentity* identity = nullptr);
// The same into room of its own (the main source, which may be megabytes),
// followed by a NUL; size gets the number of bytes read.
class PageBuffer;
bool read_regular_file(const std::string& name, PageBuffer& text, std::size_t& size);

// Include files from the file system, names relative to the working
// directory. Remembers which files it read: nothing the run writes or
// deletes may be one of them.
class DiskSourceFiles : public SourceFiles {
 public:
  bool read(const std::string& name, std::string& text) override {
    FileIdentity identity;
    if (!read_regular_file(name, text, &identity)) return false;
    if (std::find(files_read_.begin(), files_read_.end(), identity) == files_read_.end())
      files_read_.push_back(identity);
    return true;
  }
  const std::vector<FileIdentity>& files_read() const { return files_read_; }
  bool has_read(const FileIdentity& identity) const {
    return std::find(files_read_.begin(), files_read_.end(), identity) != files_read_.end();
  }

 private:
  std::vector<FileIdentity> files_read_;
};
