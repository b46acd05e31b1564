#pragma once
// The 68HC11 serial communications interface: BAUD, SCCR1, SCCR2, SCSR and
// SCDR, with the transmit buffer and shift register, TDRE/TC/RDRF/OR/FE,
// and each frame of ten bits taking its time at the rate BAUD sets from
// the E clock (E / (16 x prescaler x 2^SCR)). Time is counted in E cycles.

#include <cstdint>
#include <deque>
#include <limits>

namespace kvo {

// A frame that left the transmitter: its stop bit ended at cycle.
struct SciFrame {
  int64_t cycle;
  uint8_t byte;
  double baud;
};

class Hc11Sci {
 public:
  // Register offsets in the register block.
  enum : uint16_t { kBaud = 0x2B, kSccr1 = 0x2C, kSccr2 = 0x2D, kScsr = 0x2E, kScdr = 0x2F };
  // SCSR bits.
  enum : uint8_t { kTdre = 0x80, kTc = 0x40, kRdrf = 0x20, kIdle = 0x10, kOr = 0x08, kFe = 0x02 };
  // SCCR2 bits.
  enum : uint8_t { kTe = 0x08, kRe = 0x04 };

  explicit Hc11Sci(int64_t eClockHz) : eClockHz_(eClockHz) {}

  void Reset();
  uint8_t Read(uint16_t reg);
  void Write(uint16_t reg, uint8_t value, int64_t cycle);

  // A frame from the line whose stop bit reached the receiver at cycle,
  // sent at baud. A rate more than 3 % off the receiver's arrives as a
  // framing error with garbage data.
  void Receive(uint8_t byte, double baud, int64_t cycle);
  // Moves the transmitter on to cycle; finished frames go to sent.
  void Advance(int64_t cycle);
  // The cycle the frame in the shift register ends, or the largest value.
  int64_t NextFrameEnd() const { return shifting_ ? shiftEnd_ : std::numeric_limits<int64_t>::max(); }

  double Baud() const;
  int64_t FrameCycles() const;
  bool RateMatches(double baud) const;

  std::deque<SciFrame> sent;
  int overruns = 0;
  int framingErrors = 0;

 private:
  void StartShift(int64_t cycle);

  int64_t eClockHz_;
  uint8_t baud_ = 0, sccr1_ = 0, sccr2_ = 0, scsr_ = kTdre | kTc;
  uint8_t rdr_ = 0, tdr_ = 0, shiftByte_ = 0;
  bool statusSeen_ = false;  // SCSR read since a receive flag was set
  bool shifting_ = false;
  int64_t shiftEnd_ = 0;
  double shiftBaud_ = 0;
};

}  // namespace kvo
