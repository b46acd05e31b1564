// An output file of a run: the object or the listing.
//
// A name that is free or holds a regular file is written through a temporary
// file beside it (the name with six characters more), renamed over the name
// only when the run keeps the output: a run that fails leaves nothing new
// under the name, and a file that was there stays as it was. A symbolic link
// under the name is replaced by the output; its target is left as it was.
// Anything else the name leads to (a device, a pipe) is written directly.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "disk_files.h"

class OutputFile {
 public:
  OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile() { drop(); }

  // False when the output cannot be created.
  bool create(const std::string& name);
  const std::string& name() const { return name_; }

  // True when the text may go in pieces while it is made; a device takes it
  // as a whole at the end, after the error lines.
  bool takes_pieces() const { return !direct_; }
  // True when both outputs would end up as one file, though their names
  // differ (prog.lis and ./prog.lis).
  bool same_place(const OutputFile& other) const;

  // Writes a piece; a failure shows at keep.
  void write(std::string_view text);
  // Writes the rest, closes and puts the output under its name; false when
  // a write, the close or the renaming failed (the output is then dropped).
  bool keep(std::string_view rest);
  // Closes the output and drops what was written, unless it went straight
  // to a device.
  void drop();

 private:
  std::string name_;
  std::string temporary_name_;  // empty when written directly
  std::FILE* stream_ = nullptr;
  bool direct_ = false;
  bool write_failed_ = false;
  // Where the output ends up: the device's identity, or the directory's
  // identity and the last component of the name.
  FileIdentity place_;
  std::string entry_;
};
