#pragma once
// The time a bootstrap download cannot beat: the characters on its
// critical path at their line rate (10 bits each, 8N1), plus the waits the
// protocol itself prescribes.

#include <algorithm>
#include <cstdio>

namespace kvo {

struct LineLimit {
  double wireS = 0;      // characters on the critical path
  double prescribedS = 0;  // the load's timer pacing beyond the line, the wait after sync

  double Total() const { return wireS + prescribedS; }
};

// bytes data bytes in records of perRecord, loader at bootRate paced at
// intervalMs, records at 9600.
inline LineLimit BootstrapLineLimit(int bytes, int perRecord, int bootRate, int intervalMs,
                                    bool ram) {
  const double c0 = 10.0 / bootRate, c = 10.0 / 9600;
  const int records = (bytes + perRecord - 1) / perRecord;
  LineLimit l;
  // Load: 258 characters out, then the last echo back.
  double load = 258 * c0 + c0;
  double paced = 257 * intervalMs / 1000.0 + c0;
  l.wireS += load;
  l.prescribedS += std::max(0.0, paced - load);
  // Sync: 4 line ends and ten 's' out, the '>' back; then the 10-tick wait
  // (at least 9 whole ticks of 55 ms).
  l.wireS += 15 * c;
  l.prescribedS += 9 * 0.055;
  // Records: EEPROM byte by byte with each read-back, RAM in one block
  // with the read-backs overlapping it.
  l.wireS += ram ? (7.0 * records + bytes) * c : (6.0 * records + 2.0 * bytes) * c;
  return l;
}

inline void PrintLimit(const char* what, double measuredS, const LineLimit& l) {
  double overhead = (measuredS - l.Total()) / l.Total() * 100;
  std::printf("%-28s %8.3f s   line limit %8.3f s (wire %.3f + prescribed waits %.3f)   overhead %+.2f %%\n",
              what, measuredS, l.Total(), l.wireS, l.prescribedS, overhead);
}

}  // namespace kvo
