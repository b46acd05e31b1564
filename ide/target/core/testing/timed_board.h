#pragma once
// A board on the far end of the fake serial line that runs in time of its
// own (a simulated chip), where BoardSim answers each byte at once.

#include <cstdint>
#include <optional>

namespace kvo {

struct TimedByte {
  int64_t us;    // the end of its stop bit
  uint8_t byte;
  int32_t rate;  // the rate it was sent at
};

class TimedBoard {
 public:
  virtual ~TimedBoard() = default;
  // The user pressed reset with the mode pins at special bootstrap.
  virtual void ResetToBootstrap() = 0;
  // A byte from the host, its stop bit ending now (the time the board was
  // last run to), sent at rate.
  virtual void Receive(uint8_t byte, int32_t rate) = 0;
  // Runs the board on to us, or only until the end of the first byte it
  // sends before then, which is returned.
  virtual std::optional<TimedByte> RunUntil(int64_t us) = 0;
};

}  // namespace kvo
