#pragma once
// What the 68HC11 core sees of its chip: one byte read or written at a
// 16-bit address. Reads may have side effects (the SCI's status sequence).

#include <cstdint>

namespace kvo {

class Hc11Bus {
 public:
  virtual ~Hc11Bus() = default;
  virtual uint8_t Read(uint16_t address) = 0;
  virtual void Write(uint16_t address, uint8_t value) = 0;
};

}  // namespace kvo
