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

// The assembler reads 510 characters of a line and the rest as a line of
// its own, so a longer comment is cut to fit; longer code is reported.
TEST(LongLines, CommentsAreCutToTheAssemblersLineLength) {
  const std::string cut = "Warning --- Comment cut to fit the assembler's line length";
  auto xs = [](std::size_t n) { return std::string(n, 'x'); };
  struct Case {
    std::string input;
    std::string output;
    std::vector<std::string> messages;
  };
  std::string byte_list;
  for (int i = 0; i < 200; ++i) byte_list += i == 0 ? "10" : ",10";
  const std::vector<Case> cases = {
      {" NOP ;" + xs(503), "\tnop\t\t;" + xs(503), {}},
      {" NOP ;" + xs(504), "\tnop\t\t;" + xs(503), {cut}},
      {"*" + xs(1000), ";" + xs(509), {cut}},
      {" NOP ;" + xs(502) + "\xc3\xa9", "\tnop\t\t;" + xs(502), {cut}},
      {" FCB " + byte_list + " ; c", "\t.byte\t" + byte_list + "\t; c",
       {"Warning --- Line longer than 510 characters: the assembler reads it in pieces"}},
  };
  for (const Case& c : cases) {
    Conversion result = convert(c.input + "\n");
    EXPECT_EQ(result.output, c.output + "\n") << c.input.substr(0, 20);
    EXPECT_EQ(result.messages, c.messages) << c.input.substr(0, 20);
  }
}

TEST(LineEnds, LoneCarriageReturnsEndLines) {
  Conversion lone_cr = convert(" NOP\r LDAA #1\r BAD\r");
  EXPECT_EQ(lone_cr.output, "\tnop\t\n\tldaa\t#1\n\n");
  EXPECT_EQ(lone_cr.messages, std::vector<std::string>{"t.asm(3): Unrecognized Mnemonic: bad"});
  // A CR before an LF belongs to it; one more CR ends an empty line.
  EXPECT_EQ(convert(" NOP\r\r\n INX\n").output, "\tnop\t\n;\n\tinx\t\n");
}

// A Ctrl-Z ends the input where only Ctrl-Z marks and line ends follow it;
// anywhere else it is an error for its line, and nothing behind it is lost.
TEST(LineEnds, CtrlZEndsTheInputOnlyAtItsEnd) {
  struct Case {
    std::string input;
    std::string output;
    std::vector<std::string> messages;
  };
  const std::string stray = "Ctrl-Z before the end of the file";
  const std::vector<Case> cases = {
      {" NOP\n\x1a\n", "\tnop\t\n", {}},
      {" NOP\n RTS\x1a\r\n\x1a\x1a\n\r", "\tnop\t\n\trts\t\n", {}},
      {"\x1a", "", {}},
      {" NOP\n\x1a\n BOGUS\n INX\n", "\tnop\t\n;\n\n\tinx\t\n",
       {"t.asm(2): " + stray, "t.asm(3): Unrecognized Mnemonic: bogus"}},
      {" NOP\n RTS\x1a junk", "\tnop\t\n\trts\t\n", {"t.asm(2): " + stray}},
      {" N\x1aOP\x1a\n", "\tnop\t\n", {stray}},
  };
  for (const Case& c : cases) {
    Conversion result = convert(c.input);
    EXPECT_EQ(result.output, c.output) << c.input;
    EXPECT_EQ(result.messages, c.messages) << c.input;
    EXPECT_EQ(result.errors, static_cast<long>(c.messages.size())) << c.input;
  }
}

TEST(LineEnds, CarriageReturnsAndNulsNeverReachTheOutput) {
  using namespace std::string_literals;
  EXPECT_EQ(convert("LOOP\r ; a\0b\r\n"s).output, "LOOP:\n; ab\n");
}

}  // namespace
}  // namespace yasconv::testing
