#include "absolute_object.h"

#include <gtest/gtest.h>

#include <sstream>

namespace kvo {
namespace {

std::map<uint16_t, uint8_t> Read(const std::string& text) {
  std::istringstream in(text);
  return ReadAbsoluteObject(in);
}

const char* kHeader = "XH\nH 2 areas 0 global symbols\nM boot.s\nA text size 0 flags 0\nA boot size 42 flags C\n";

TEST(AbsoluteObject, BytesGoToTheirAddresses) {
  // Two pairs at separate origins, a word relative to the absolute area
  // (left as it is) and a one-byte field carried as 16 bits (its low byte
  // kept); CR LF line ends are taken too.
  std::string text = std::string(kHeader) +
                     "T 00 00 8E 00 FF\r\nR 00 00 00 01\r\n"
                     "T 00 40 00 05 96 00 2E\nR 00 00 00 01 00 02 00 01 29 05 00 01\n";
  std::map<uint16_t, uint8_t> want = {{0x0000, 0x8E}, {0x0001, 0x00}, {0x0002, 0xFF},
                                      {0x0040, 0x00}, {0x0041, 0x05}, {0x0042, 0x96},
                                      {0x0043, 0x2E}};
  EXPECT_EQ(Read(text), want);
}

TEST(AbsoluteObject, RefusesWhatNeedsTheLinker) {
  struct Case {
    std::string text;
    std::string error;
  } cases[] = {
      {"XH\nH 1 areas 0 global symbols\nA text size 2 flags 0\nT 00 00 01 01\nR 00 00 00 00\n",
       "line 4: code in relocatable area 'text' needs the linker"},
      {"XH\nH 1 areas 1 global symbols\nS putc Ref0000\n", "line 3: external reference to 'putc' needs the linker"},
      {std::string(kHeader) + "T 00 00 BD 00 00\nR 00 00 00 01 02 03 00 00\n",
       "line 7: external reference needs the linker"},
      {std::string(kHeader) + "T 00 00 7E 00 00\nR 00 00 00 01 00 03 00 00\n",
       "line 7: a value relative to a relocatable area needs the linker"},
      {std::string(kHeader) + "T 00 00 20 00 10\nR 00 00 00 01 0D 03 00 01\n",
       "line 7: a branch to another area needs the linker"},
      {std::string(kHeader) + "T 00 00 01\n", "line 6: text record without relocation record"},
      {std::string(kHeader) + "T 00 00 0G\nR 00 00 00 01\n", "line 6: bad byte '0G'"},
      {"H 1 areas\n", "line 1: not a yas6811 object file (no XH line)"},
      {"", "line 1: empty file"},
  };
  for (const Case& c : cases) {
    try {
      Read(c.text);
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const ObjectError& e) {
      EXPECT_EQ(e.what(), c.error);
    }
  }
}

TEST(AbsoluteObject, S19HasS1RecordsPerRunThenS9) {
  std::map<uint16_t, uint8_t> bytes;
  for (unsigned i = 0; i < 18; ++i) bytes[static_cast<uint16_t>(0xB600 + i)] = static_cast<uint8_t>(i);
  bytes[0x0000] = 0x8E;
  EXPECT_EQ(ToS19(bytes),
            "S10400008E6D\n"
            "S113B600000102030405060708090A0B0C0D0E0FBE\n"
            "S105B610101113\n"
            "S9030000FC\n");
  EXPECT_EQ(ToS19({}), "S9030000FC\n");
}

}  // namespace
}  // namespace kvo
