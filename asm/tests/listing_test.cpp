// The listing's four layouts and its tab columns.
#include <gtest/gtest.h>

#include "encoder_test_support.h"

namespace {

using namespace enctest;

std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

TEST(Listing, GoldenLayouts) {
  const std::string source =
      "\tldaa\t#1\n"                   // code: mnemonic in column 25, operand in 33
      "count\t= 0x10\n"                // value: the source unchanged, its tab kept
      "lbl:\n"                         // value: the label's location
      ".byte 1,2,3,4,5,6,7,8\n"        // eight bytes fill the code field
      ".byte 1,2,3,4,5,6,7,8,9\n"      // nine push the source right
      "\t.blkb 10\n"                   // code layout without bytes
      "; comment\t!\n"                 // source: expanded from column 23
      ".if 0\n"                        // value: the condition
      "\tldaa\t#1\n"                   // skipped: source, mnemonic in column 26
      ".endif\n"                       // source
      "neg = -1\n"                     // a value of eight digits
      ".include \"inc.s\"\n"           // not listed; the included line is
      ".include \"none.s\"\n"          // refused: source
      "x: 12\n"                        // line-fatal after a label: value
      "\n";
  const Assembled run = assemble_text(source, {{"inc.s", "\tnop\n"}});
  const std::vector<std::string> expected = {
      " 0000 8601" + blanks(12) + "  ldaa    #1",
      " 0010 " + blanks(16) + "count\t= 0x10",
      " 0002 " + blanks(16) + "lbl:",
      " 0002 0102030405060708.byte 1,2,3,4,5,6,7,8",
      " 000A 010203040506070809.byte 1,2,3,4,5,6,7,8,9",
      " 0013 " + blanks(16) + "  .blkb 10",
      blanks(23) + "; comment !",
      " 0000 " + blanks(16) + ".if 0",
      blanks(23) + "  ldaa    #1",
      blanks(23) + ".endif",
      " FFFFFFFF " + blanks(16) + "neg = -1",
      " 001D 01" + blanks(14) + "  nop",
      blanks(23) + ".include \"none.s\"",
      " 001E " + blanks(16) + "x: 12",
      blanks(23),
  };
  EXPECT_EQ(run.listing, expected);
}

TEST(Listing, ErrorLinesStayOutOfTheListing) {
  const Assembled run = assemble_text("\t.byte 1, 2,\n");
  EXPECT_EQ(run.listing, std::vector<std::string>{" 0000 0102" + blanks(12) + "  .byte 1, 2,"});
  EXPECT_EQ(run.result.error_text, "!E prog.s(1): illegal operand\n");
}

// A wider address pushes the bytes and the source right, while the tabs
// still count from the columns the bytes would have had behind four digits.
TEST(Listing, AddressesPastFourDigits) {
  const Assembled run = assemble_text(
      "\t.area a (abs)\n\t.org 0xFFFE\n\tldaa #1\n\tnop\n"
      "\t.byte 1,2,3,4,5,6,7,8,9\n\t.byte 1,2,3,4,5,6,7,8\n");
  const std::vector<std::string> expected = {
      blanks(25) + ".area a (abs)",
      blanks(25) + ".org 0xFFFE",
      " FFFE 8601" + blanks(14) + "ldaa #1",
      " 10000 01" + blanks(16) + "nop",
      " 10001 010203040506070809" + blanks(4) + ".byte 1,2,3,4,5,6,7,8,9",
      " 1000A 0102030405060708" + blanks(2) + ".byte 1,2,3,4,5,6,7,8",
  };
  EXPECT_EQ(run.listing, expected);
}

// Lines are copied a word at a time: a tab at any place of a line of any
// length up to past those words is still widened, as are tabs one behind the
// other, and other control characters pass unchanged.
TEST(Listing, TabsAtEveryPlaceOfShortLines) {
  std::string source;
  std::vector<std::string> expected;
  for (int length = 1; length <= 40; ++length) {
    for (int tab = 0; tab < length; ++tab) {
      // A comment: ';' first, or right behind a leading tab.
      std::string line(static_cast<std::size_t>(length), 'x');
      line[static_cast<std::size_t>(tab)] = '\t';
      if (length > 1) line[tab == 0 ? 1 : 0] = ';';
      source += line + "\n";
      // From column 23, a tab at place p widens to the next stop.
      const int widened = 4 - (22 + tab) % 4;
      expected.push_back(blanks(23) + line.substr(0, static_cast<std::size_t>(tab)) + blanks(widened) +
                         line.substr(static_cast<std::size_t>(tab) + 1));
    }
    const std::string plain = ";" + std::string(static_cast<std::size_t>(length - 1), '\f');
    source += plain + "\n";
    expected.push_back(blanks(23) + plain);
    // Tabs one behind the other: the first reaches column 25, each next 4 on.
    source += ";" + std::string(static_cast<std::size_t>(length - 1), '\t') + "\n";
    expected.push_back(blanks(23) + ";" + (length > 1 ? blanks(1 + 4 * (length - 2)) : ""));
  }
  const Assembled run = assemble_text(source);
  EXPECT_EQ(run.listing, expected);
}

}  // namespace
