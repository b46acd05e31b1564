#pragma once
// A run-time I/O error: a file or directory operation that failed. Its
// message carries the system's own error text.

#include <stdexcept>
#include <string>

namespace kvo {

class IoError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// "what: <strerror(err)>".
IoError IoErrorFromErrno(const std::string& what, int err);

}  // namespace kvo
