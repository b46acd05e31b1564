#pragma once
// Assembling a small program with the yas6811 of this build and running
// it on the simulated chip in special test mode, for the chip's tests.

#include <cstdint>
#include <map>
#include <string>

#include "hc11_board.h"

namespace kvo {

// The bytes of source assembled in an absolute area from org; fails the
// test (and returns nothing) when the assembler or the reader complains.
std::map<uint16_t, uint8_t> Assemble(const std::string& source, uint16_t org = 0x2000);

// The text of the listing of the last Assemble.
std::string LastListing();

struct ProgramRun {
  Hc11Board board;
  int64_t cycles = 0;
  bool finished = false;  // reached a branch to itself
};

// Loads the bytes (internal RAM, or the external memory), starts at org
// with SP at 0x7FFF and runs until a BRA to itself, at most maxSteps.
// SWI and illegal opcodes vector to 0x2200.
void RunProgram(ProgramRun& run, const std::map<uint16_t, uint8_t>& bytes, uint16_t org = 0x2000,
                int maxSteps = 100000);

}  // namespace kvo
