#pragma once
// A project that cannot be built as it stands (a file name that would
// change what make does); nothing has been written or run.

#include <stdexcept>

namespace kvo {

class BuildRefused : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace kvo
