// The decoder's opcode map against GNU binutils' m68hc11 disassembler, an
// independent reading of the same instruction set: which opcodes exist on
// each of the four pages, and how long each instruction is.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <unistd.h>

#include "hc11_cpu.h"

namespace kvo {
namespace {

constexpr int kStride = 8;  // each candidate in a slot of its own, padded with NOPs

struct Disassembled {
  int length;
  bool known;  // not a ".byte"
};

TEST(Hc11DecoderOracle, OpcodeMapMatchesGnuObjdump) {
  if (std::system("command -v m68hc11-objdump > /dev/null 2>&1") != 0)
    GTEST_SKIP() << "m68hc11-objdump is not installed";
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("hc11_oracle_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const int pages[] = {0, 0x18, 0x1A, 0xCD};
  std::string image;
  std::vector<std::pair<int, int>> slots;
  for (int page : pages) {
    for (int op = 0; op < 256; ++op) {
      if (page == 0 && (op == 0x18 || op == 0x1A || op == 0xCD)) continue;
      std::string slot;
      if (page) slot += static_cast<char>(page);
      slot += static_cast<char>(op);
      slot.resize(5, '\0');          // operand bytes
      slot.resize(kStride, '\x01');  // NOPs bring the disassembler back in step
      image += slot;
      slots.push_back({page, op});
    }
  }
  std::ofstream(dir / "ops.bin", std::ios::binary) << image;
  std::string cmd = "m68hc11-objdump -D -b binary -m m68hc11 '" + (dir / "ops.bin").string() +
                    "' > '" + (dir / "ops.txt").string() + "'";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  // "   a:\t18 1e 10 20 \tbrset ..." lines; a continuation line has no text.
  std::ifstream in(dir / "ops.txt");
  std::map<int, Disassembled> at;
  std::string line;
  int last = -1;
  while (std::getline(in, line)) {
    size_t colon = line.find(":\t");
    if (colon == std::string::npos) continue;
    int offset = std::stoi(line.substr(0, colon), nullptr, 16);
    size_t tab = line.find('\t', colon + 2);
    if (tab == std::string::npos) continue;  // continuation of the bytes
    if (last >= 0) at[last].length = offset - last;
    at[offset] = {0, line.find(".byte", tab) == std::string::npos};
    last = offset;
  }
  int checked = 0;
  for (size_t i = 0; i < slots.size(); ++i) {
    auto [page, op] = slots[i];
    int base = static_cast<int>(i) * kStride;
    ASSERT_TRUE(at.count(base)) << "slot " << i;
    const Disassembled& d = at[base];
    // TEST (0x00) runs only in the test modes; the chip traps it elsewhere.
    bool exists = Hc11OpcodeExists(page, static_cast<uint8_t>(op)) || (page == 0 && op == 0);
    EXPECT_EQ(exists, d.known) << std::hex << "page 0x" << page << " op 0x" << op;
    if (exists && d.known && !(page == 0 && op == 0)) {
      EXPECT_EQ(Hc11InstructionLength(page, static_cast<uint8_t>(op)), d.length)
          << std::hex << "page 0x" << page << " op 0x" << op;
      ++checked;
    }
  }
  EXPECT_GT(checked, 300);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace kvo
