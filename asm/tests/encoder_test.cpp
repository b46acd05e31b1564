// The instruction encoder seen through the object file: relocated operand
// fields, branch displacements and their limits. The byte patterns of every
// mnemonic and mode are the oracle test's.
#include <gtest/gtest.h>

#include "encoder_test_support.h"
#include "object_file_check.h"

namespace {

using namespace enctest;


TEST(Encoder, RelocatedOperandFields) {
  const RecordCase cases[] = {
      // a direct-page address, an extended address and an index offset in the area
      {"ldaa *lbl\nlbl: nop\n", "T 00 00 96 00 02 01\nR 00 00 00 00 29 03 00 00\n", ""},
      {"ldaa lbl\nlbl: nop\n", "T 00 00 B6 00 03 01\nR 00 00 00 00 00 03 00 00\n", ""},
      {"ldaa lbl,x\nlbl: nop\n", "T 00 00 A6 00 02 01\nR 00 00 00 00 19 03 00 00\n", ""},
      {"bset lbl,y,#1\nlbl: nop\n", "T 00 00 18 1C 00 04 01 01\nR 00 00 00 00 19 04 00 00\n", ""},
      // the same fields relative to an external name (symbol 0)
      {"jsr ext\n", "T 00 00 BD 00 00\nR 00 00 00 00 02 03 00 00\n", ""},
      {"ldaa *ext+1\n", "T 00 00 96 00 01\nR 00 00 00 00 2B 03 00 00\n", ""},
      {"ldy ext,x\n", "T 00 00 1A EE 00 00\nR 00 00 00 00 1B 04 00 00\n", ""},
      {"ldd #ext\n", "T 00 00 CC 00 00\nR 00 00 00 00 02 03 00 00\n", ""},
      // branches the linker computes: external, and into another area
      // two T bytes, one address: the nop follows at 2
      {"bra ext\nnop\n", "T 00 00 20 00 00 01\nR 00 00 00 00 0F 03 00 00\n", ""},
      {"jmp lbl\nlbl:\n", "T 00 00 7E 00 03\nR 00 00 00 00 00 03 00 00\n", ""},
      {".area other\nt: nop\n.text\nbsr t\n",
       "T 00 00 01\nR 00 00 00 01\nT 00 00 8D 00 00\nR 00 00 00 00 0D 03 00 01\n", ""},
      {"brclr *0x40,#1,ext\n", "T 00 00 13 40 01 00 00\nR 00 00 00 00 0F 05 00 00\n", ""},
      // a relocated direct address takes two T bytes but one address:
      // '.' is the instruction's own address and the displacement counts from its end
      {"brset *lbl,#1,.\nlbl: nop\n", "T 00 00 12 00 04 01 FC 01\nR 00 00 00 00 29 03 00 00\n", ""},
  };
  for (const RecordCase& c : cases) check_records(c);
}

TEST(Encoder, BranchTargetsInsideTheArea) {
  const RecordCase cases[] = {
      {"bra t\nt:\n", "T 00 00 20 00\nR 00 00 00 00\n", ""},
      {"t: nop\nbne t\n", "T 00 00 01 26 FD\nR 00 00 00 00\n", ""},
      {"x = 0x10\nbra x\n", "T 00 00 20 00\nR 00 00 00 00\n", "!E prog.s(2): relocation error\n"},
      {"x = 0x10\nbrset 3,x,#1,x\n", "T 00 00 1E 03 01 00\nR 00 00 00 00\n",
       "!E prog.s(2): cannot relocate expression\n"},
      // in an absolute area an absolute target is computed
      {".area a (abs)\n.org 0x100\nx = 0x110\nbra x\n", "T 01 00 20 0E\nR 00 00 00 01\n", ""},
      {".area a (abs)\n.org 0x100\nbra 0x110\n", "T 01 00 20 0E\nR 00 00 00 01\n",
       "!E prog.s(3): relocation error\n"},
      {".area a (abs)\n.org 0x100\nbra 0x1000\n", "T 01 00 20 FE\nR 00 00 00 01\n",
       "!E prog.s(3): branch target too far for short branch instruction\n"
       "!E prog.s(3): relocation error\n"},
  };
  for (const RecordCase& c : cases) check_records(c);
}

// Forward and backward limits of the one-byte displacement.
TEST(Encoder, BranchRange) {
  struct Case {
    std::string source;
    std::string bytes;
    bool too_far;
  };
  const Case cases[] = {
      {"bra t\n.blkb 127\nt: nop\n", "207F", false},
      {"bra t\n.blkb 128\nt: nop\n", "2080", true},
      {"t: .blkb 126\nbra t\n", "2080", false},
      {"t: .blkb 127\nbra t\n", "207F", true},
  };
  for (const Case& c : cases) {
    const Assembled run = assemble_text(c.source);
    const std::string& branch_line = c.source[0] == 'b' ? run.listing[0] : run.listing[1];
    EXPECT_EQ(code_field(branch_line), c.bytes) << c.source;
    EXPECT_EQ(run.result.error_text.find("branch target too far") != std::string::npos, c.too_far)
        << c.source;
  }
}

// An address that moves from direct to extended between passes (a label
// further down) keeps the label values of pass 1: no phase error.
TEST(Encoder, ForwardLabelIsExtendedWithoutPhaseError) {
  const Assembled run = assemble_text("ldaa fwd\nnop\nfwd: nop\n");
  EXPECT_EQ(joined(records(run)), "T 00 00 B6 00 04 01 01\nR 00 00 00 00 00 03 00 00\n");
  EXPECT_EQ(run.result.error_text, "");
}

TEST(Encoder, OperandErrorsGoOnWithTheLine) {
  // A missing comma is reported and the text behind it is read again: as
  // the next statement, or as the next operand.
  const Assembled run = assemble_text("lda a,#5\nldaa 5 nop\nbset *0x40 #1\nldaa #1,x\n");
  EXPECT_EQ(run.result.error_text,
            "!E prog.s(1): absolute expression expected\n"
            "!E prog.s(1): illegal addressing mode\n"
            "!E prog.s(1): letter expected but got #\n"
            "!E prog.s(2): comma expected\n"
            "!E prog.s(3): comma expected\n"
            "!E prog.s(3): comma expected\n"
            "!E prog.s(3): illegal addressing mode\n"
            "!E prog.s(4): letter expected but got ,\n");
  ASSERT_EQ(run.listing.size(), 4u);
  EXPECT_EQ(code_field(run.listing[0]), "");
  EXPECT_EQ(code_field(run.listing[1]), "960501");
  EXPECT_EQ(code_field(run.listing[2]), "144001");
  EXPECT_EQ(code_field(run.listing[3]), "8601");
}

}  // namespace

namespace {

// What a linker makes of the relocated fields, placed at chosen bases.
TEST(Encoder, LinkedImageOfRelocatedFields) {
  const Assembled run = assemble_text(
      ".globl putc, near\n"
      "start: ldaa *counter\n"
      "  ldab counter,x\n"
      "  bsr sub\n"
      "  bra far\n"
      "  jsr putc\n"
      "  beq near\n"
      "sub: rts\n"
      ".area data\n"
      "counter: .byte 5\n"
      ".area other\n"
      "far: rts\n");
  ASSERT_EQ(run.result.error_text, "");
  objcheck::Module module;
  ASSERT_EQ(objcheck::read_module(run.result.object_text, module), "");
  objcheck::Image image;
  ASSERT_EQ(objcheck::link_module(module, {{"text", 0x8000}, {"data", 0x40}, {"other", 0x8020}},
                                  {{"putc", 0xFFB0}, {"near", 0x8030}}, image),
            "");
  const std::vector<std::uint8_t> text = {0x96, 0x40, 0xE6, 0x40, 0x8D, 0x07, 0x20,
                                          0x18, 0xBD, 0xFF, 0xB0, 0x27, 0x23, 0x39};
  EXPECT_EQ(objcheck::image_bytes(image, 0x8000, text.size()), text);
  EXPECT_EQ(objcheck::image_bytes(image, 0x40, 1), std::vector<std::uint8_t>{0x05});
  EXPECT_EQ(objcheck::image_bytes(image, 0x8020, 1), std::vector<std::uint8_t>{0x39});
}

// An address, a comma and no index register is no operand: the line ends
// with one error and emits nothing. The bit instructions alone read a
// further operand behind the comma.
TEST(Encoder, UnknownIndexRegisterEmitsNothing) {
  const Assembled run = assemble_text("ldab 5,z\nstab lbl,z\nldab 0,\nldaa *5,q\nlbl: bset 5,#1\n");
  EXPECT_EQ(run.result.error_text,
            "!E prog.s(1): illegal addressing mode\n"
            "!E prog.s(2): illegal addressing mode\n"
            "!E prog.s(3): illegal addressing mode\n"
            "!E prog.s(4): illegal addressing mode\n");
  ASSERT_EQ(run.listing.size(), 5u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(code_field(run.listing[i]), "") << i;
  EXPECT_EQ(code_field(run.listing[4]), "140501");
}

}  // namespace
