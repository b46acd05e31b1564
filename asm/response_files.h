// Response-file arguments: "@file" and "@-file" (deleted at exit) replaced by
// the file's words before the options are read.
#pragma once

#include <stdexcept>
#include <string>
#include <sys/types.h>
#include <vector>

#include "disk_files.h"

// A failure that ends the program: the message (for stderr) and status 1.
struct ResponseFileError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Files named by "@-" arguments; deleted when the object goes out of scope,
// each only if it is still the regular file that was read.
class ResponseFileCleanup {
 public:
  ResponseFileCleanup() = default;
  ResponseFileCleanup(const ResponseFileCleanup&) = delete;
  ResponseFileCleanup& operator=(const ResponseFileCleanup&) = delete;
  ~ResponseFileCleanup();
  void record(const std::string& name, const FileIdentity& identity);
  // A file this run reads or writes otherwise (`what` says how: "the source
  // file") is never deleted: when one of the recorded files is that file,
  // nothing is deleted and ResponseFileError is thrown.
  void refuse_if_read(const FileIdentity& file, const char* what);
  [[noreturn]] void refuse(const std::string& name, const char* what);

 private:
  struct Entry {
    std::string name;
    dev_t device;
    ino_t inode;
  };
  std::vector<Entry> entries_;
};

constexpr std::size_t kMaxResponseWords = 100;
constexpr std::size_t kMaxResponseNesting = 32;

// Expands every response-file argument, leftmost first, again and again
// (words from a response file may name further response files). Throws
// ResponseFileError with the message to print.
std::vector<std::string> expand_response_files(std::vector<std::string> arguments,
                                               ResponseFileCleanup& cleanup);
