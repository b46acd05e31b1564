// Pseudo-operations and the directives written for them.
#include <gtest/gtest.h>

#include "conversion.h"

namespace yasconv::testing {
namespace {

constexpr const char* kStringWarning = "Warning --- string literal should be used with .ascii directive";
// Comes once in a run, with the first ORG, not with each one.
constexpr const char* kAreaWarning = "Warning --- Dummy \".area memory(abs)\" added";

// Each row is a run of its own, so a row with ORG would also get the area line and its warning.
// That is why ORG has a separate test below.
class PseudoOpTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(PseudoOpTest, ConvertsLine) {
  const LineCase& row = GetParam();
  Conversion result = convert(row.input + "\n");
  EXPECT_EQ(result.output, row.output + "\n");
  EXPECT_EQ(result.messages, row.messages);
}

// An EQU label takes no colon, unlike the labels of the other directives. A blank after a comma is
// skipped, but a blank before one ends the list, so "1 ,2" keeps only the 1. In 'A,'B the quotes
// enclose "A," and the rest is lost. Backslashes in FCC text are doubled, since the assembler
// would read a single one as an escape.
INSTANTIATE_TEST_SUITE_P(
    Data, PseudoOpTest,
    ::testing::Values(
        LineCase{"COUNT EQU 10", "COUNT\t=\t10"},
        LineCase{" EQU 10", "\t=\t", {"EQU requires label"}},
        LineCase{"HERE EQU *", "HERE\t=\t."},
        LineCase{"C equ 5 ; five", "C\t=\t5\t; five"},
        LineCase{"BUF RMB 16", "BUF:\t.blkb\t16"},
        LineCase{" RMB 40000", "\t.blkb\t40000"},
        LineCase{"TAB FCB 1, 2,$FF", "TAB:\t.byte\t1,2,0xff"},
        LineCase{" FCB 1 ,2", "\t.byte\t1"},
        LineCase{" fdb start,$1234", "\t.word\tstart,0x1234"},
        LineCase{" FCB 'A','B'", "\t.byte\t'A,'B"},
        LineCase{" FCB 'A,'B", "\t.byte\t\"A,", {kStringWarning}},
        LineCase{" FCB <WORD,>WORD", "\t.byte\t<WORD,>WORD"},
        LineCase{"MSG FCC /HELLO/", "MSG:\t.ascii\t/HELLO/"},
        LineCase{" FCC \"HI\" junk", "\t.ascii\t\"HI\""},
        LineCase{" FCC /HELLO", "\t.ascii\t/HELLO", {"Missing Delimiter"}},
        LineCase{"L FCC", "L:"},
        LineCase{" FCC /C:\\DIR\\/", "\t.ascii\t/C:\\\\DIR\\\\/"}));

// A directive that is dropped still leaves its line and its label, so labels stay defined and
// lines keep their count. Some are dropped silently, others with a warning or an error.
INSTANTIATE_TEST_SUITE_P(
    Listing, PseudoOpTest,
    ::testing::Values(
        LineCase{" END START", ""},
        LineCase{"E END", "E:"},
        LineCase{" NAM PROG", ""},
        LineCase{" NAME PROG", ""},
        LineCase{"T TTL X", "T:"},
        LineCase{" SPC 2", ""},
        LineCase{" OPT L", "", {"Warning --- assmbler option not supported"}},
        LineCase{" PAGE", "", {"Warning --- PAGE not supported"}},
        LineCase{" PAG", "", {"Warning --- PAGE not supported"}},
        LineCase{"Z ZMB 10", "Z:", {"ZMB not supported"}},
        LineCase{" BSZ 1", "", {"ZMB not supported"}},
        LineCase{" FILL $FF,4", "", {"FILL not supported"}},
        LineCase{"G GLOBAL Y", "G:\t.globl\tY"},
        LineCase{" GLOBAL START,SUB", "\t.globl\tSTART,SUB"},
        LineCase{" GLOBAL", "", {"Syntax"}}));

TEST(Org, FirstOrgOpensTheAbsoluteAreaAndLabelsFollowTheOrg) {
  Conversion result = convert("START ORG $8000 ; code\n NOP\nVEC ORG $FFFE\n ORG *+2\n");
  // The label is written after .org on the same line so that it takes the new address: START
  // becomes 0x8000, not the address before the ORG. The area line is extra, so from there on
  // output lines are one ahead of the input.
  EXPECT_EQ(result.output,
            "\t.area memory(abs)\n"
            "\t.org\t0x8000\tSTART:\t; code\n"
            "\tnop\t\n"
            "\t.org\t0xfffe\tVEC:\n"
            "\t.org\t.+2\n");
  EXPECT_EQ(result.messages, std::vector<std::string>{kAreaWarning});
}

}  // namespace
}  // namespace yasconv::testing
