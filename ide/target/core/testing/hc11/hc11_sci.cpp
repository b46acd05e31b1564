#include "hc11_sci.h"

#include <cmath>

namespace kvo {

namespace {
constexpr int kPrescale[4] = {1, 3, 4, 13};
}

void Hc11Sci::Reset() {
  baud_ = sccr1_ = sccr2_ = 0;
  scsr_ = kTdre | kTc;
  statusSeen_ = shifting_ = false;
  sent.clear();
}

double Hc11Sci::Baud() const {
  int divide = 16 * kPrescale[baud_ >> 4 & 3] * (1 << (baud_ & 7));
  return static_cast<double>(eClockHz_) / divide;
}

int64_t Hc11Sci::FrameCycles() const {
  // Start bit, eight data bits, stop bit; each bit is 16 receiver clocks.
  return int64_t{10} * 16 * kPrescale[baud_ >> 4 & 3] * (1 << (baud_ & 7));
}

bool Hc11Sci::RateMatches(double baud) const {
  return std::fabs(baud - Baud()) <= 0.03 * Baud();
}

uint8_t Hc11Sci::Read(uint16_t reg) {
  switch (reg) {
    case kBaud: return baud_;
    case kSccr1: return sccr1_;
    case kSccr2: return sccr2_;
    case kScsr:
      if (scsr_ & (kRdrf | kOr | kFe | kIdle)) statusSeen_ = true;
      return scsr_;
    case kScdr:
      // RDRF, OR and FE clear by reading SCSR, then SCDR.
      if (statusSeen_) {
        scsr_ &= ~(kRdrf | kOr | kFe | kIdle);
        statusSeen_ = false;
      }
      return rdr_;
  }
  return 0;
}

void Hc11Sci::Write(uint16_t reg, uint8_t value, int64_t cycle) {
  switch (reg) {
    case kBaud: baud_ = value & 0x37; break;
    case kSccr1: sccr1_ = value & 0x18; break;
    case kSccr2: sccr2_ = value; break;
    case kScdr:
      if (!(sccr2_ & kTe)) break;
      // A write while TDRE is clear replaces the byte still waiting.
      tdr_ = value;
      scsr_ &= ~(kTdre | kTc);
      if (!shifting_) StartShift(cycle);
      break;
  }
}

void Hc11Sci::StartShift(int64_t cycle) {
  shiftByte_ = tdr_;
  shifting_ = true;
  shiftEnd_ = cycle + FrameCycles();
  shiftBaud_ = Baud();
  scsr_ |= kTdre;
}

void Hc11Sci::Advance(int64_t cycle) {
  while (shifting_ && shiftEnd_ <= cycle) {
    sent.push_back({shiftEnd_, shiftByte_, shiftBaud_});
    shifting_ = false;
    if (!(scsr_ & kTdre)) {
      StartShift(shiftEnd_);
    } else {
      scsr_ |= kTc;
    }
  }
}

void Hc11Sci::Receive(uint8_t byte, double baud, int64_t) {
  if (!(sccr2_ & kRe)) return;
  if (scsr_ & kRdrf) {
    // The frame in the shift register is lost; RDR keeps the older byte.
    scsr_ |= kOr;
    ++overruns;
    return;
  }
  if (RateMatches(baud)) {
    rdr_ = byte;
  } else {
    // Sampled at the wrong rate: the start bit's low level reads as zeros.
    rdr_ = baud < Baud() ? 0x00 : static_cast<uint8_t>(byte | 0x80);
    scsr_ |= kFe;
    ++framingErrors;
  }
  scsr_ |= kRdrf;
}

}  // namespace kvo
