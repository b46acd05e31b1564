/*
 * Turns assembly source into a map of address to byte and runs such a map on a simulated board.
 * Assemble works through a scratch directory named after the process and keeps the listing in a
 * file-wide string, so LastListing reflects the latest call only. RunProgram places the bytes,
 * resets the chip, sets vectors and stack, then steps until the program loops on itself.
 */
#include "hc11_program.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "absolute_object.h"

namespace kvo {

namespace {
std::string listing;

std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}
}  // namespace

std::map<uint16_t, uint8_t> Assemble(const std::string& source, uint16_t org) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("hc11_sim_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "p.s") << "\t.area prog (abs)\n\t.org " << org << "\n" << source << "\n";
  // A failed assembly does not return early, so an object left from before would be read as this
  // one's result.
  fs::remove(dir / "p.o");
  std::string cmd = "cd '" + dir.string() + "' && '" KVO_BINARY_DIR "/asm/yas6811' p.s > p.out 2>&1";
  int rc = std::system(cmd.c_str());
  listing = ReadAll(dir / "p.lis");
  std::string out = ReadAll(dir / "p.out");
  EXPECT_EQ(rc, 0) << out;
  // Even a warning with exit code 0 fails the test.
  EXPECT_EQ(out, "") << source;
  std::istringstream obj(ReadAll(dir / "p.o"));
  // Every test runs in a process of its own: leave no directory behind.
  fs::remove_all(dir);
  try {
    return ReadAbsoluteObject(obj);
  } catch (const ObjectError& e) {
    ADD_FAILURE() << e.what();
    return {};
  }
}

std::string LastListing() { return listing; }

void RunProgram(ProgramRun& run, const std::map<uint16_t, uint8_t>& bytes, uint16_t org,
                int maxSteps) {
  Hc11Board& b = run.board;
  for (auto [a, v] : bytes) {
    if (a < Hc11Chip::kRamSize) b.chip.ram[a] = v;
    else b.external.bytes[a] = v;
  }
  b.chip.ResetTest(org);
  // SWI and the illegal-opcode trap, at their special-mode vectors.
  for (uint16_t v : {0xBFF6, 0xBFF8}) {
    b.external.bytes[v] = 0x22;
    b.external.bytes[v + 1] = 0x00;
  }
  b.chip.cpu.r.sp = 0x7FFF;
  for (int i = 0; i < maxSteps; ++i) {
    uint16_t pc = b.chip.cpu.r.pc;
    // 0x20 0xFE is BRA with offset -2, counted from the next instruction, so it lands on itself.
    // Checking before the step keeps its cycles out of run.cycles.
    if (b.chip.Read(pc) == 0x20 && b.chip.Read(static_cast<uint16_t>(pc + 1)) == 0xFE) {
      run.finished = true;
      return;
    }
    b.chip.RunUntil(b.chip.Cycle() + 1);  // one instruction
    run.cycles = b.chip.Cycle();
  }
}

}  // namespace kvo
