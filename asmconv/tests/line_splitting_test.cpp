// Line layouts: comments, labels, mnemonics and what is written for them.
#include <gtest/gtest.h>

#include "conversion.h"

namespace yasconv::testing {
namespace {

class LineLayoutTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineLayoutTest, ConvertsLine) {
  const LineCase& row = GetParam();
  // The line end is added to both sides, so a row that expects "" still demands one empty output
  // line, not no output at all.
  Conversion result = convert(row.input + "\n");
  EXPECT_EQ(result.output, row.output + "\n");
  EXPECT_EQ(result.messages, row.messages);
}

// An empty line gives ";" while a line of blanks gives an empty line. With an unknown mnemonic the
// label and operand are dropped but the comment stays. A mnemonic keeps its tab even when no
// operand follows.
INSTANTIATE_TEST_SUITE_P(
    Statements, LineLayoutTest,
    ::testing::Values(
        LineCase{"* text", "; text"},
        LineCase{"", ";"},
        LineCase{"   ", ""},
        LineCase{"; text", "; text"},
        LineCase{" * text", "", {"Unrecognized Mnemonic: *"}},
        LineCase{"LOOP: LDAA #1 ; load", "LOOP:\tldaa\t#1\t; load"},
        LineCase{"L:: NOP", "L::\tnop\t"},
        LineCase{"LOOP", "LOOP:"},
        LineCase{"LOOP ; c", "LOOP:\t; c"},
        LineCase{"\tNOP\t;c", "\tnop\t\t;c"},
        LineCase{" LdAa\t#1", "\tldaa\t#1"},
        LineCase{" NOP junk", "\tnop\t"},
        LineCase{"LBL FOO 1", "", {"Unrecognized Mnemonic: foo"}},
        LineCase{"LBL FOO 1 ; c", "\t; c", {"Unrecognized Mnemonic: foo"}},
        // Below the first and above the last name of both tables.
        LineCase{" A", "", {"Unrecognized Mnemonic: a"}},
        LineCase{" ZZZ", "", {"Unrecognized Mnemonic: zzz"}},
        LineCase{" ABAX", "", {"Unrecognized Mnemonic: abax"}},
        LineCase{" VERYLONGMNEMONIC", "", {"Unrecognized Mnemonic: verylongmnemonic"}},
        LineCase{" N\xc3\x96P", "", {"Unrecognized Mnemonic: n\xc3\x96p"}},
        LineCase{"A_LABEL_OF_MORE_THAN_FORTY_CHARACTERS_IS_KEPT NOP",
                 "A_LABEL_OF_MORE_THAN_FORTY_CHARACTERS_IS_KEPT:\tnop\t"},
        // The first ';' starts the comment, also inside quotes.
        LineCase{"MSG FCC /A;B/", "MSG:\t.ascii\t/A\t;B/", {"Missing Delimiter"}}));

TEST(LineNumbers, CountEveryLineRead) {
  Conversion result = convert("* comment\n\n NOP\n   \n BAD\n");
  EXPECT_EQ(result.output, "; comment\n;\n\tnop\t\n\n\n");
  EXPECT_EQ(result.messages, std::vector<std::string>{"t.asm(5): Unrecognized Mnemonic: bad"});
  EXPECT_EQ(result.errors, 1);
}

// The third line is the delicate one: with its carriage return it must still count as empty and
// give ";".
TEST(LineEnds, CrLfAndLfGiveTheSameOutput) {
  std::string lf = "* c\nSTART LDAA #1 ; x\n\n FCB 1,2\n";
  std::string crlf = "* c\r\nSTART LDAA #1 ; x\r\n\r\n FCB 1,2\r\n";
  EXPECT_EQ(convert(crlf).output, convert(lf).output);
}

TEST(LineEnds, LastLineWithoutLineEndIsConverted) {
  EXPECT_EQ(convert(" NOP\n RTS").output, "\tnop\t\n\trts\t\n");
  EXPECT_EQ(convert(" RTS\r").output, "\trts\t\n");
}

// A Ctrl-Z at the start of a line yields no output line, not even ";"; after text, the part before
// it is still converted.
TEST(LineEnds, CtrlZEndsTheInput) {
  EXPECT_EQ(convert(" NOP\n\x1a\n BAD\n").output, "\tnop\t\n");
  EXPECT_EQ(convert(" NOP\n RTS\x1a junk").output, "\tnop\t\n\trts\t\n");
}

TEST(LineEnds, CarriageReturnsAndNulsNeverReachTheOutput) {
  using namespace std::string_literals;
  // The s suffix keeps the full length of the literal; as a plain C string it would end at the NUL
  // and lose the b.
  EXPECT_EQ(convert("LOOP\r ; a\0b\r\n"s).output, "LOOP:\t; ab\n");
}

}  // namespace
}  // namespace yasconv::testing
