#pragma once
// Reading a yas6811 object file whose code lies in absolute areas, and
// writing its bytes as Motorola S19. There is no linker step here: code in
// a relocatable area, an external reference or a relocation that would
// change a value is refused.

#include <cstdint>
#include <istream>
#include <map>
#include <stdexcept>
#include <string>

namespace kvo {

class ObjectError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Address to byte. Throws ObjectError ("line N: why").
std::map<uint16_t, uint8_t> ReadAbsoluteObject(std::istream& in);

// S1 records of at most perRecord data bytes over each run of consecutive
// addresses, then S9 with address 0. No header record.
std::string ToS19(const std::map<uint16_t, uint8_t>& bytes, size_t perRecord = 16);

}  // namespace kvo
