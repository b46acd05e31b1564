#pragma once
// The output rate set on a tty, custom rates included.

#include <cstdint>

namespace kvo {

// The rate in baud, or -1 when it cannot be read.
int32_t TtyOutputRate(int fd);

}  // namespace kvo
