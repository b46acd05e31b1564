// Pseudo-operations and the directives written for them.
#include <gtest/gtest.h>

#include "conversion.h"

namespace yasconv::testing {
namespace {

// Runs short sources through convert() and compares the result with exact expected values. The two
// parameterised suites share one test body and convert each row as a source of its own, so no row
// depends on another. The ORG tests need sources of several lines, because there the result
// depends on what came before: whether an area is open, whether code was laid down and which names
// stand for addresses.
constexpr const char* kCharWarning = "Warning --- character literal does not end with '";
constexpr const char* kStringWarning = "Warning --- string literal should be used with .ascii directive";
constexpr const char* kAreaWarning = "Warning --- Dummy \".area memory(abs)\" added";

class PseudoOpTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(PseudoOpTest, ConvertsLine) {
  const LineCase& row = GetParam();
  Conversion result = convert(row.input + "\n");
  EXPECT_EQ(result.output, row.output + "\n");
  // A row without a message list demands that its line gives no message.
  EXPECT_EQ(result.messages, row.messages);
}

// Outside quotes a blank ends the operand unless it follows a comma: "1, 2,$FF" gives three
// values, "1 ,2" only the first. EQU writes its label without the colon that other labels get.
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
        LineCase{" FCB 'A,'B", "\t.byte\t'A,'B", {kCharWarning, kCharWarning}},
        LineCase{" FCB 'a,'b,'c", "\t.byte\t'a,'b,'c", {kCharWarning, kCharWarning, kCharWarning}},
        LineCase{" FCB 'M,'C,'P,0", "\t.byte\t'M,'C,'P,0", {kCharWarning, kCharWarning, kCharWarning}},
        LineCase{" FCB ' ,'X'", "\t.byte\t' ,'X", {kCharWarning}},
        LineCase{" FCB 'AB',0", "\t.byte\t\"AB,0", {kStringWarning}},
        LineCase{" FCB <WORD,>WORD", "\t.byte\t<WORD,>WORD"},
        LineCase{"MSG FCC /HELLO/", "MSG:\t.ascii\t/HELLO/"},
        LineCase{" FCC \"HI\" junk", "\t.ascii\t\"HI\""},
        LineCase{" FCC /HELLO", "\t.ascii\t/HELLO", {"Missing Delimiter"}},
        LineCase{"L FCC", "L:"},
        LineCase{" FCC /C:\\DIR\\/", "\t.ascii\t/C:\\\\DIR\\\\/"}));

// A directive that is dropped still leaves its label, as in "E:", since other lines may refer to
// it.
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
  // Four lines give five: the area line comes once, ahead of the first .org. A label is written
  // after its .org, as before it the label would take the old address.
  Conversion result = convert("START ORG $8000 ; code\n NOP\nVEC ORG $FFFE\n ORG *+2\n");
  EXPECT_EQ(result.output,
            "\t.area memory(abs)\n"
            "\t.org\t0x8000\tSTART:\t; code\n"
            "\tnop\t\n"
            "\t.org\t0xfffe\tVEC:\n"
            "\t.\t=\t.+2\n");
  EXPECT_EQ(result.messages, std::vector<std::string>{kAreaWarning});
}

// The assembler's .org takes only absolute values; it moves to an address
// (the location, a label, an equate of either) by an assignment to '.'.
TEST(Org, AnAddressOperandBecomesAnAssignmentToTheLocation) {
  struct Case {
    std::string line;
    std::string output;
  };
  // START, HERE and TOP are addresses, BASE and TWICE plain numbers. SIZE is the difference of two
  // addresses and so a number: NOP at 0x100 takes one byte, TOP is 0x101, SIZE is 1.
  const std::string before =
      "START ORG $100\nHERE NOP\nTOP EQU *\nSIZE EQU TOP-HERE\nBASE EQU $8000\nTWICE EQU BASE\n";
  // In "*-HERE+$200" the two addresses cancel, so .org can take it; "-$10+TOP" still holds one
  // address. Names are case-sensitive: "here" is not HERE.
  const std::vector<Case> cases = {
      {" ORG *+16", "\t.\t=\t.+16"},
      {"NEXT ORG HERE+2", "\t.\t=\tHERE+2\tNEXT:"},
      {" ORG TOP", "\t.\t=\tTOP"},
      {" ORG START+4", "\t.\t=\tSTART+4"},
      {" ORG -$10+TOP", "\t.\t=\t-0x10+TOP"},
      {" ORG (HERE+2)", "\t.\t=\t(HERE+2)"},
      {" ORG BASE+SIZE", "\t.org\tBASE+SIZE"},
      {" ORG TWICE", "\t.org\tTWICE"},
      {" ORG *-HERE+$200", "\t.org\t.-HERE+0x200"},
      {" ORG here", "\t.org\there"},
  };
  for (const Case& c : cases) {
    Conversion result = convert(before + c.line + "\n");
    // The search starts before the final line feed and so finds the one ending the line before;
    // what follows it is the converted ORG line.
    std::string last = result.output.substr(result.output.rfind('\n', result.output.size() - 2) + 1);
    EXPECT_EQ(last, c.output + "\n") << c.line;
  }
}

// Before the first ORG the code lies in the relocatable area, so the
// absolute area's '.' would not count it: an ORG to an address there is
// an error, not a silent move to another address.
TEST(Org, AFirstOrgToAnAddressAfterCodeIsAnError) {
  struct Case {
    std::string source;
    long errors;
  };
  // RMB counts as code though it only reserves space; EQU and NAM do not. Once an ORG to a number
  // has opened the absolute area, "*+16" is accepted.
  const std::vector<Case> cases = {
      {" NOP\n ORG *+16\n", 1},
      {"HERE FCB 1\n ORG HERE+2\n", 1},
      {" RMB 4\n ORG *\n", 1},
      {" ORG *+16\n NOP\n", 0},
      {"K EQU 5\n NAM demo\n ORG *+K\n", 0},
      {" NOP\n ORG $C000\n ORG *+16\n", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(convert(c.source).errors, c.errors) << c.source;
}

}  // namespace
}  // namespace yasconv::testing
