// Directives seen through the object file and the error lines.
#include <gtest/gtest.h>

#include "encoder_test_support.h"

namespace {

using namespace enctest;

using Case = RecordCase;

// A row gives the source, the T and R lines expected and the error text; an empty second field
// means that no bytes come out. Include files have to be passed in.
void check(const Case& c, const std::map<std::string, std::string>& includes = {}) {
  check_records(c, includes);
}

TEST(Directives, DataAndTexts) {
  // Values are cut to the item size, so 0x1FF gives FF. Items before an error stay in the output,
  // and an unterminated .asciz gets no closing zero. After ".byte 1" the stray 2 is read as the
  // start of a new statement, hence the label message. A T line holds two address bytes and up to
  // 14 data bytes; an R line holds four bytes and up to three groups of four.
  const Case cases[] = {
      {".byte 1, 2, 0x1FF\n.db -1\n", "T 00 00 01 02 FF FF\nR 00 00 00 00\n", ""},
      {".word 0x1234\n.dw 1, 2\n", "T 00 00 12 34 00 01 00 02\nR 00 00 00 00\n", ""},
      // the second item is absolute whatever the first one was
      {".word lbl, 5\nlbl:\n", "T 00 00 00 04 00 05\nR 00 00 00 00 00 02 00 00\n", ""},
      {".byte lbl\nlbl:\n", "T 00 00 00 01\nR 00 00 00 00 09 02 00 00\n", ""},
      {".ascii \"AB\"\n.asciz /AB/\n.ascii \"a\\\"b\"\n", "T 00 00 41 42 41 42 00 61 22 62\nR 00 00 00 00\n", ""},
      {".ascii\n", "", "!E prog.s(1): character expected\n"},
      {".asciz \"AB\n", "T 00 00 41 42\nR 00 00 00 00\n", "!E prog.s(1): input expected\n"},
      {".byte 1, 2,\n", "T 00 00 01 02\nR 00 00 00 00\n", "!E prog.s(1): illegal operand\n"},
      {".byte 1 2\n", "T 00 00 01\nR 00 00 00 00\n", "!E prog.s(1): temporary label must end with $:\n"},
      // 15 absolute bytes need two lines; the fourth relocated word a second pair
      {".byte 1,2,3,4,5,6,7,8,9,10,11,12,13,14,15\n",
       "T 00 00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E\nR 00 00 00 00\nT 00 0E 0F\nR 00 00 00 00\n", ""},
      {"l: .word l, l, l, l\n",
       "T 00 00 00 00 00 00 00 00\nR 00 00 00 00 00 02 00 00 00 04 00 00 00 06 00 00\n"
       "T 00 06 00 00\nR 00 00 00 00 00 02 00 00\n", ""},
  };
  for (const Case& c : cases) check(c);
}

TEST(Directives, ReservationAndAlignmentEndThePair) {
  // A new T line carries the new address: byte 1 ends at 1, .blkb 10 moves on to 0B, byte 2 ends
  // at 0C, and three words lead to 12. The final 01 in the vec row is the area index, as "text" is
  // area 0. A refused .org leaves the location alone, and its operand is then read as a new
  // statement.
  const Case cases[] = {
      {".byte 1\n.blkb 10\n.byte 2\n.blkw 3\n.byte 3\n.ds 1\n.byte 4\n",
       "T 00 00 01\nR 00 00 00 00\nT 00 0B 02\nR 00 00 00 00\nT 00 12 03\nR 00 00 00 00\n"
       "T 00 14 04\nR 00 00 00 00\n", ""},
      // an even or odd location stays where it is, but the pair still ends
      {".byte 1\n.even\n.byte 2,3\n.even\n.byte 4\n.odd\n.odd\n.byte 5\n",
       "T 00 00 01\nR 00 00 00 00\nT 00 02 02 03\nR 00 00 00 00\nT 00 04 04\nR 00 00 00 00\n"
       "T 00 05 05\nR 00 00 00 00\n", ""},
      {".area vec (abs)\n.org 0xFFFE\n.word 0x8000\n", "T FF FE 80 00\nR 00 00 00 01\n", ""},
      {".byte 1\n.org 0x10\n.byte 2\n", "T 00 00 01 02\nR 00 00 00 00\n",
       "!E prog.s(2): cannot use .org is relocatable area\n"
       "!E prog.s(2): temporary label must end with $:\n"},
      {".area a (abs)\n.org lbl\nlbl:\n", "",
       "!E prog.s(2): absolute expression expected\n"},
  };
  for (const Case& c : cases) check(c);
}

TEST(Directives, ModuleNameLastOneWins) {
  const Assembled run = assemble_text(".module first\n.module second\n");
  // The XH and H lines come first, so the module line has index 2.
  ASSERT_GE(run.object.size(), 3u);
  EXPECT_EQ(run.object[2], "M second");
  EXPECT_EQ(run.result.error_text, "");
}

TEST(Directives, Conditionals) {
  const Case cases[] = {
      {".if 0\n.byte 1\n.else\n.byte 2\n.endif\n", "T 00 00 02\nR 00 00 00 00\n", ""},
      {".if 1\n.byte 1\n.else\n.byte 2\n.endif\n", "T 00 00 01\nR 00 00 00 00\n", ""},
      {".if 0\n.if 1\n.byte 1\n.else\n.byte 2\n.endif\n.endif\n.byte 3\n", "T 00 00 03\nR 00 00 00 00\n", ""},
      // nothing behind .if is read; skipped lines report nothing
      {".if 1 .byte 9\n.endif\n.if 0\nbogus stuff\n.org 5\n.include \"nowhere\"\n.endif\n", "", ""},
      {".if later\n.byte 1\n.endif\nlater = 1\n", "T 00 00 01\nR 00 00 00 00\n", ""},
      {".else\n.byte 1\n", "",
       "!E prog.s(1): unmatched .else\n!E prog.s(2): .if/.else/.endif mismatched\n"},
      {".if 1\n.else\n.else\n.endif\n", "", "!E prog.s(3): unmatched .else\n"},
      {".endif\n.byte 1\n", "T 00 00 01\nR 00 00 00 00\n", "!E prog.s(1): unmatched .endif\n"},
      {".if 1\n.byte 1\n", "T 00 00 01\nR 00 00 00 00\n", "!E prog.s(2): .if/.else/.endif mismatched\n"},
      {".if 1\n.if 1\n.if 1\n.if 1\n.if 1\n.if 1\n.if 1\n.if 1\n.if 1\n.if 1\n.if 1\n"
       ".endif\n.endif\n.endif\n.endif\n.endif\n.endif\n.endif\n.endif\n.endif\n.endif\n.endif\n",
       "", "!E prog.s(11): too many nested .if\n!E prog.s(22): unmatched .endif\n"},
  };
  for (const Case& c : cases) check(c);
}

TEST(Directives, Includes) {
  // f1 to f6 fill the six include levels, so f7 is refused although it exists, and f6 continues
  // with its next line.
  const std::map<std::string, std::string> files = {
      {"defs.inc", ".byte 1\n.byte\n"},
      {"f1", ".include \"f2\"\n"}, {"f2", ".include \"f3\"\n"}, {"f3", ".include \"f4\"\n"},
      {"f4", ".include \"f5\"\n"}, {"f5", ".include \"f6\"\n"},
      {"f6", ".byte 6\n.include \"f7\"\n.byte 7\n"}, {"f7", ".byte 0x77\n"},
      {"with blank;x", ".byte 2\n"},
  };
  // The first character of the operand is the delimiter, whatever it is: "defs.inc" loses its d,
  // and "<" would need a second "<" to close it. The rest of the line is assembled before the
  // included text, hence 03 before 02.
  const Case cases[] = {
      // errors name the include file and its own lines, then the includer again
      {".include \"defs.inc\" ; comment\n.byte\n", "T 00 00 01\nR 00 00 00 00\n",
       "!E defs.inc(2): illegal operand\n!E prog.s(2): illegal operand\n"},
      {".include defs.inc\n", "", "!E prog.s(1): cannot open .include file efs.inc\n"},
      {".include <defs.inc>\n", "", "!E prog.s(1): cannot open .include file defs.inc>\n"},
      {".include 'with blank;x' .byte 3\n", "T 00 00 03 02\nR 00 00 00 00\n", ""},
      {".include \"f1\"\n.byte 8\n", "T 00 00 06 07 08\nR 00 00 00 00\n",
       "!E f6(2): cannot open .include file f7\n"},
  };
  for (const Case& c : cases) check(c, files);
}

}  // namespace
