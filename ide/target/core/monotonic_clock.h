#pragma once
// Time for the serial waits. Board timeouts count ticks of 55 ms.

#include <cstdint>

namespace kvo {

class MonotonicClock {
 public:
  virtual ~MonotonicClock() = default;
  virtual int64_t NowMs() = 0;
};

inline constexpr int64_t kTickMs = 55;

inline int64_t Ticks(MonotonicClock& clock) { return clock.NowMs() / kTickMs; }

}  // namespace kvo
