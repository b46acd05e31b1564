#pragma once
// The monotonic clock of the serial waits.

#include <chrono>

#include "monotonic_clock.h"

namespace kvo {

class SteadyClock : public MonotonicClock {
 public:
  int64_t NowMs() override {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
};

}  // namespace kvo
