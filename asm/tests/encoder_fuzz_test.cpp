// Random sources, well-formed and not: whatever the errors, the object file
// keeps the invariants a linker relies on.
#include <gtest/gtest.h>

#include <random>

#include "encoder_test_support.h"
#include "object_file_check.h"

namespace {

// Builds random source texts from three tables of fragments, assembles each one in memory and
// reads the object text back with the object file checker. A round passes when the checker returns
// an empty string, whatever errors the assembler reported. The generator is seeded once and
// carried through the rounds, so each source depends on the draws before it.
const char* const kMnemonics[] = {"ldaa", "staa", "lda", "sub", "ldx", "ldy", "cpd", "jsr", "jmp", "neg",
                                  "lsr", "psh", "pul", "bra", "bsr", "beq", "bset", "brclr", "nop",
                                  "iny", "subd", "std", "abs"};
// Operands are drawn independently of the mnemonic, so many lines pair a mnemonic with an operand
// form it does not take.
const char* const kOperands[] = {"#1", "#lbl3", "lbl1", "*lbl2", "ext", "*ext", "ext,x", "5,y", ",x", "-1,x",
                                 "300", "a", "b", "d", "x", "a #2", "b 3,x", ".", ". + 2", "0x10",
                                 "*0x40,#1", "3,x,#0x80,lbl1", "*lbl2,#1,ext", "0x40,#1,.", "1$", "#",
                                 "a,#5", "lbl1-lbl2", "far"};
const char* const kStatements[] = {".byte 1, lbl1, ext", ".word ext+2, 5", ".blkb 3", ".blkw 2", ".even",
                                   ".odd", ".org . + 0x20", ".area other", ".area vec (abs)", ".text",
                                   ".if 0", ".if 1", ".else", ".endif", ".ascii \"ab\\\"c\"",
                                   ".asciz /x/", ".dbfile f.c", ".dbline 7", ".dbfunc f", ".globl ext",
                                   "lbl1:", "lbl2::", "lbl3 = . + 1", ". = . + 2", "1$:", "far = 0x1234",
                                   "junk!", ".module m", ".include \"inc.s\"", ".data", "x: 12"};

// The location counter only moves forward here: an area's size is where its
// counter ends, so code left behind a backward move would lie beyond it.
std::string random_source(std::mt19937& random) {
  std::string text;
  const int lines = 1 + static_cast<int>(random() % 40);
  for (int i = 0; i < lines; ++i) {
    if (random() % 2 == 0) {
      text += std::string("\t") + kMnemonics[random() % std::size(kMnemonics)] + "\t" +
              kOperands[random() % std::size(kOperands)];
    } else {
      text += kStatements[random() % std::size(kStatements)];
    }
    text += '\n';
  }
  return text;
}

TEST(Fuzz, ObjectFilesStayWellFormed) {
  std::mt19937 random(6811);
  for (int round = 0; round < 3000; ++round) {
    const std::string source = random_source(random);
    // Odd rounds pass 1 as the debug option and even rounds 0. The name inc.s must match the
    // .include fragment above.
    const enctest::Assembled run = enctest::assemble_text(source, {{"inc.s", ".byte 9\n\tldaa\tlbl1\n"}}, round % 2);
    const bool phase_error = run.result.error_text.find("address changed between phase!") != std::string::npos;
    objcheck::Module module;
    ASSERT_EQ(objcheck::read_module(run.result.object_text, module, !phase_error), "")
        << source << "\n---\n" << run.result.object_text;
  }
}

}  // namespace
