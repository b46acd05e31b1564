// Repeating self-contained lines from the first pass must not change a byte
// of any output: each source is assembled with and without it.
#include <gtest/gtest.h>

#include <string>

#include "assemble_helpers.h"
#include "line_memo.h"

namespace {

AssemblyResult run(const std::string& source, bool repeat, const MemoryFiles& files) {
  AssemblyInput input;
  input.source_argument = "m.s";
  input.source_text = source;
  input.repeat_self_contained_lines = repeat;
  MemoryFiles served = files;
  return assemble(input, served);
}

struct Case {
  const char* what;
  const char* source;
};

const Case kCases[] = {
    {"labels and constant code",
     "start: ldaa #1\n  ldab 0x20\n  std 4,y\n  bset 3,x,#0x80\nnext:: inx\n  .byte 1,2\n"
     "  .word 0x1234\n  .ascii \"ab\\tc\"\n  .asciz /x/\n"},
    {"several statements and labels on a line", "a: b:: ldaa #1 ldab #2 c: inx\n d: \n"},
    {"a label defined twice", "twice: nop\ntwice: nop\n"},
    {"code that moves between passes ahead of constant lines",
     "  ldx fwd\nbefore: ldaa #1\nfwd: nop\nafter: .word 5\n"},
    {"a region only the later passes assemble",
     ".if fwd\nin: ldaa #1\n.else\nout: ldab #2\n.endif\nfwd: nop\n"},
    {"a region only the first pass assembles",
     ".if 1-fwd\nin: ldaa #1\n  nop\n.endif\nfwd = 0\n"},
    {"temporary labels scoped by repeated labels",
     "f: nop\n1$: bra 1$\ng: ldaa #1\n1$: bra 1$\n  bra 1$\n"},
    {"errors on otherwise constant lines",
     "  ldaa #1,\n  staa #5\n  ldaa 5,z\n  nosuch 3\n.: nop\n  ldaa #1/0\n"},
    {"bytes beyond the last address", ".area v (abs)\n.org 0xFFFE\n  ldaa #1\n  nop\n  .word 1\n"},
    {"a long line in pieces",
     "  .byte 1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,"
     "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,"
     "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,"
     "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,"
     "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,"
     "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30\n  nop\n"},
    {"lines around an include", "a: nop\n.include \"i.s\"\nb: nop\n  ldaa #2\n"},
    {"names, externals and branches",
     ".globl f, g\nf: nop\n  jsr ext\n  ldx ext\n  jmp f\n  beq f\n  bne later\n  ldaa f+1\n"
     "  .word later, ext\n  .byte <later, >ext\n  brclr *0x40,#1,f\n  bset later,#1\nlater: rts\n"},
    {"names read after the line changed them", ".globl x ldaa x\na: ldaa a\nb:: jsr b\n"},
    {"the location read", "  ldaa .\n  bra .\n  jmp .+2\n.area v (abs)\n.org 0x100\n  bra 0x105\n"
     "  brset 3,x,#1,0x90\n  bra 0x300\n"},
    {"values that settle only in the last pass",
     "  ldaa x3\nmark: nop\n  bra mark\nx3 = x2\nx2 = x1\nx1 = fin\nfin: .word mark\n"},
    {"an area made absolute after its branches",
     ".area s\n  bra 0x10\nhere: bne here\n.area s (abs)\n  bra 0x10\n"},
    {"areas switched between constant lines",
     "  nop\n.area seg2\nx: ldaa #1\n.text\ny: ldab #1\n.area seg2\n  inx\n"},
};

TEST(LineMemo, OutputIsTheSameAsReadingEveryLineInEveryPass) {
  MemoryFiles files;
  files.files["i.s"] = "in1: ldaa #3\n  nop\nin2: .byte 7\n";
  for (const Case& c : kCases) {
    for (const char* ending : {"", "\r"}) {
      std::string source;
      for (const char* p = c.source; *p; ++p) {
        if (*p == '\n') source += ending;
        source += *p;
      }
      const AssemblyResult repeated = run(source, true, files);
      const AssemblyResult read = run(source, false, files);
      SCOPED_TRACE(std::string(c.what) + (*ending ? " (CR LF)" : ""));
      EXPECT_EQ(repeated.object_text, read.object_text);
      EXPECT_EQ(repeated.listing_text, read.listing_text);
      EXPECT_EQ(repeated.error_text, read.error_text);
      EXPECT_EQ(repeated.errors, read.errors);
    }
  }
}

// A line's steps are staged in room of a fixed size: a line of many labels
// with bytes behind them outgrows it only at its end, and must then be read
// again in every pass, not passed or repeated from a record never written.
TEST(LineMemo, ALineOutgrowingItsStagingRoomIsReadAgain) {
  for (int labels = 224; labels <= 230; ++labels) {
    std::string source = "  ldx fwd\n";
    for (int i = 0; i < labels; ++i) source += "L" + std::to_string(i % 10) + std::string(1, 'a' + i / 10) + ":";
    source += " .byte 1,2,3,4\n  ldaa #1\nfwd: nop\n  ldaa #2\n";
    const AssemblyResult repeated = run(source, true, {});
    const AssemblyResult read = run(source, false, {});
    SCOPED_TRACE(labels);
    EXPECT_EQ(repeated.object_text, read.object_text);
    EXPECT_EQ(repeated.listing_text, read.listing_text);
    EXPECT_EQ(repeated.error_text, read.error_text);
  }
}

// The comparison above would pass if nothing were ever kept. Lines that
// name nothing are kept for both later passes; a branch or an immediate
// naming a symbol, or an error, only for the second, which needs their
// sizes alone; an operand whose mode follows a symbol, a reservation or a
// temporary label never.
TEST(LineMemo, KeepsWhatALaterPassCanRepeat) {
  const std::string source =
      "a: ldaa #1\n  ldx fwd\nfwd: nop\n  bra a\n  .byte 1\n  .blkb 2\n1$: nop\n  ldaa #1/0\n"
      "  ldx #fwd\n  .globl a\n";
  run(source, true, {});
  enum Kept { no, both, second };
  const Kept expected[] = {both, no, both, second, both, no, no, second, second, both};
  // The second pass passes stretches of kept lines, the last repeats runs.
  Kept got[11] = {};
  memo_rewind();
  for (int line = 1; line <= 10; ++line) {
    KeptStretch stretch;
    if (memo_stretch_at(line, stretch))
      for (int i = 0; i < stretch.line_count; ++i) got[line + i] = second;
    KeptRun run;
    if (memo_run_at(line, run)) {
      for (int i = 0; i < run.line_count; ++i) {
        EXPECT_EQ(got[line + i], second) << "line " << line + i << " is repeated, not passed";
        got[line + i] = both;
      }
    }
  }
  for (int line = 1; line <= 10; ++line) EXPECT_EQ(got[line], expected[line - 1]) << "line " << line;
}

}  // namespace
