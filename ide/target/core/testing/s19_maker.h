#pragma once
// Well-formed S-record text for tests, benchmarks and synthetic
// bootloaders.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace kvo {

inline std::string S1Record(unsigned address, const std::vector<uint8_t>& data) {
  unsigned count = static_cast<unsigned>(data.size()) + 3;
  unsigned sum = count + (address >> 8 & 0xFF) + (address & 0xFF);
  char buf[16];
  std::snprintf(buf, sizeof buf, "S1%02X%04X", count, address & 0xFFFF);
  std::string line = buf;
  for (uint8_t b : data) {
    std::snprintf(buf, sizeof buf, "%02X", b);
    line += buf;
    sum += b;
  }
  std::snprintf(buf, sizeof buf, "%02X", ~sum & 0xFF);
  return line + buf;
}

// The bytes as S1 records of perRecord bytes from address, then an S9.
inline std::string S19Text(unsigned address, const std::vector<uint8_t>& bytes, size_t perRecord,
                           const std::string& eol = "\n") {
  std::string text;
  for (size_t i = 0; i < bytes.size(); i += perRecord) {
    std::vector<uint8_t> chunk(bytes.begin() + static_cast<long>(i),
                               bytes.begin() + static_cast<long>(std::min(bytes.size(), i + perRecord)));
    text += S1Record(address + static_cast<unsigned>(i), chunk) + eol;
  }
  return text + "S9030000FC" + eol;
}

// n bytes of a recognisable pattern.
inline std::vector<uint8_t> PatternBytes(size_t n, uint8_t seed = 0x11) {
  std::vector<uint8_t> v(n);
  for (size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>(seed + i * 7);
  return v;
}

}  // namespace kvo
