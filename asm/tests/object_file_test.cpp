// The T/R pairs of the object file: splitting, relocation entries, flush
// points and symbol numbers.
#include <gtest/gtest.h>

#include <cstdio>

#include "assemble_helpers.h"
#include "line_output.h"

namespace {

// The object text from the first T line on.
std::string records_of(const std::string& object) {
  // The newline in the search ties the match to the start of a line; the + 1 then drops it. Object
  // text without a T line gives "".
  std::size_t t = object.find("\nT ");
  return t == std::string::npos ? "" : object.substr(t + 1);
}

// records holds the T/R lines alone, errors the whole error text. name becomes part of the test's
// name, so it must be unique and made of letters, digits and underscores.
struct RecordCase {
  const char* name;
  const char* source;
  const char* records;
  const char* errors;
};

// GoogleTest finds this by argument lookup and prints the row's name; without it a failure would
// show the struct as raw bytes.
void PrintTo(const RecordCase& c, std::ostream* os) { *os << c.name; }

class Records : public ::testing::TestWithParam<RecordCase> {};

TEST_P(Records, Exact) {
  const RecordCase& c = GetParam();
  AssemblyResult r = assemble_text(c.source);
  EXPECT_EQ(records_of(r.object_text), c.records) << r.object_text;
  EXPECT_EQ(r.error_text, c.errors);
}

// A T line is the load address, then data. An R line is four header bytes, the last two being the
// area number, then mode, offset and a 16-bit index for each relocation. Fifteen bytes split after
// 14, so the second pair loads at 000E. Four relocatable words split after three, as the R line is
// then full, and the fourth loads at 0006. In the bucket order row aa is number 0 and zz number 1,
// although zz is used first. In the last row .word 1 fills FFFE and FFFF; the two bytes behind it
// still appear in the T line, with one error for both.
const RecordCase kRecords[] = {
    {"fifteen_bytes_make_two_pairs", ".byte 0,1,2,3,4,5,6,7,8,9,10,11,12,13,14\n",
     "T 00 00 00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D\nR 00 00 00 00\n"
     "T 00 0E 0E\nR 00 00 00 00\n",
     ""},
    {"fourth_relocatable_word_starts_a_pair", "a: .word a, a, a, a\n",
     "T 00 00 00 00 00 00 00 00\nR 00 00 00 00 00 02 00 00 00 04 00 00 00 06 00 00\n"
     "T 00 06 00 00\nR 00 00 00 00 00 02 00 00\n",
     ""},
    {"relocatable_byte_takes_two_bytes", "a: .byte a+1\n", "T 00 00 00 01\nR 00 00 00 00 09 02 00 00\n",
     ""},
    {"external_byte_and_word", ".byte e\n.word e+2\n",
     "T 00 00 00 00 00 02\nR 00 00 00 00 0B 02 00 00 02 04 00 00\n", ""},
    {"value_in_another_area", ".data\nd: .text\n.word d+1\n", "T 00 00 00 01\nR 00 00 00 00 00 02 00 01\n",
     ""},
    {"symbol_numbers_follow_bucket_order", ".word zz\n.word aa\ng:: .word g\n",
     "T 00 00 00 00 00 00 00 04\nR 00 00 00 00 02 02 00 01 02 04 00 00 00 06 00 00\n", ""},
    {"dot_assignment_ends_the_pair", ".byte 1\n. = . + 1\n.byte 2\n",
     "T 00 00 01\nR 00 00 00 00\nT 00 02 02\nR 00 00 00 00\n", ""},
    {"area_switch_ends_the_pair", ".byte 1\n.data\n.byte 2\n.text\n.byte 3\n",
     "T 00 00 01\nR 00 00 00 00\nT 00 00 02\nR 00 00 00 01\nT 00 01 03\nR 00 00 00 00\n", ""},
    {"bytes_beyond_ffff_are_an_error", ".area v (abs)\n.org 0xFFFE\n.word 1\n.byte 1, 2\n",
     "T FF FE 00 01 01 02\nR 00 00 00 01\n",
     "!E t.s(4): address out of range\n"},
};
INSTANTIATE_TEST_SUITE_P(Object, Records, ::testing::ValuesIn(kRecords),
                         [](const auto& info) { return std::string(info.param.name); });

// The offsets can be counted off the T line: 86 05 take 2 and 3, 7E takes 4, so the address of jmp
// is at 5; BD takes 7, so that of jsr is at 8. start is defined here and goes through area 0 with
// mode 00, putc is external and goes through symbol 0 with mode 02. The instructions take 2 + 3 +
// 3 = 8 bytes, the size in the A line.
TEST(ObjectFile, ExampleModule) {
  AssemblyResult r = assemble_text("start:: ldaa #5\n\tjmp start\n\tjsr putc\n", "prog.s");
  EXPECT_EQ(r.object_text,
            "XH\n"
            "H 1 areas 2 global symbols\n"
            "M prog.s\n"
            "S putc Ref0000\n"
            "A text size 8 flags 0\n"
            "S start Def0000\n"
            "T 00 00 86 05 7E 00 00 BD 00 00\n"
            "R 00 00 00 00 00 05 00 00 02 08 00 00\n");
  EXPECT_EQ(r.error_text, "");
}

// The text area is listed and counted even when nothing is put into it.
TEST(ObjectFile, NothingEmittedGivesOnlyTheHeader) {
  AssemblyResult r = assemble_text("; nothing\n");
  EXPECT_EQ(r.object_text, "XH\nH 1 areas 0 global symbols\nM t.s\nA text size 0 flags 0\n");
}

TEST(ErrorLines, IncludeFilesNameThemselvesAndTheirLines) {
  MemoryFiles files;
  files.files["defs.inc"] = "x = 1\n\n*\n";
  files.files["inc/more.inc"] = "*\n";
  std::string source;
  for (int i = 1; i < 10; ++i) source += "; line\n";
  source += ".include \"defs.inc\"\n";      // line 10
  source += "*\n";                          // line 11
  source += ".include \"inc\\more.inc\"\n";  // line 12, DOS separator
  source += "*\n";                          // line 13
  AssemblyResult r = assemble_text(source, "main.s", files);
  EXPECT_EQ(r.error_text,
            "!E defs.inc(3): letter expected but got *\n"
            "!E main.s(11): letter expected but got *\n"
            "!E inc\\more.inc(1): letter expected but got *\n"
            "!E main.s(13): letter expected but got *\n");
  EXPECT_EQ(r.errors, 4);
}

TEST(ErrorLines, SeventhNestedIncludeIsRefused) {
  MemoryFiles files;
  for (int i = 1; i <= 7; ++i)
    files.files["f" + std::to_string(i)] =
        i < 7 ? ".include \"f" + std::to_string(i + 1) + "\"\n*\n" : "x == 7\n";
  AssemblyResult r = assemble_text(".include \"f1\"\n", "main.s", files);
  EXPECT_EQ(r.error_text,
            "!E f6(1): cannot open .include file f7\n"
            "!E f6(2): letter expected but got *\n"
            "!E f5(2): letter expected but got *\n"
            "!E f4(2): letter expected but got *\n"
            "!E f3(2): letter expected but got *\n"
            "!E f2(2): letter expected but got *\n"
            "!E f1(2): letter expected but got *\n");
}

// The .if and 39 comment lines make 40 lines; the error carries the last number, not that of the
// .if.
TEST(ErrorLines, OpenConditionalIsReportedAtTheLastLine) {
  std::string source = ".if 1\n";
  for (int i = 2; i <= 40; ++i) source += "; line\n";
  AssemblyResult r = assemble_text(source);
  EXPECT_EQ(r.error_text, "!E t.s(40): .if/.else/.endif mismatched\n");
}

// x gets its value behind the .if that tests it, so the block's names turn up late. z is then
// reported as undefined instead of becoming an external like e in the table above.
TEST(ErrorLines, NamesFirstMetInALaterPassAreUndefined) {
  AssemblyResult r = assemble_text(".if x\ny == z\n7$:\n.endif\nx = 1\n");
  EXPECT_EQ(r.error_text, "!E t.s(2): undefined symbol: z\n!E t.s(3): undefined 7$\n");
}

TEST(ErrorLines, OnlyTheLastPassPrintsAndEveryLineIsCounted) {
  // Forward references are no errors; two errors on one line are two lines.
  AssemblyResult r = assemble_text(".word later\nlater: .byte a*2+b*2\na: b:\n");
  EXPECT_EQ(r.error_text,
            "!E t.s(2): absolute expression expected\n"
            "!E t.s(2): absolute expression expected\n");
  EXPECT_EQ(r.errors, 2);
}

// Big outputs go to their files in pieces while they are made: the pieces,
// joined, are the text a run without writers returns whole.
TEST(ObjectFile, OutputsPassedOnInPiecesAreTheWholeText) {
  std::string source = "\t.area data\n";
  for (int i = 0; i < 6000; ++i)
    source += "l" + std::to_string(i) + ":\tldaa #" + std::to_string(i % 256) + "\n\tjsr ext\n\t.word l0\n";
  const AssemblyResult whole = assemble_text(source);
  // Keeps the test from passing on output that would fit in one piece; the piece count expected
  // below rests on this size.
  ASSERT_GT(whole.listing_text.size(), 3 * kListingPiece);
  ASSERT_GT(whole.object_text.size(), 2 * kListingPiece);

  AssemblyInput input;
  // Must be the name assemble_text uses by default, since it appears in the M line and in error
  // messages.
  input.source_argument = "t.s";
  input.source_text = source;
  std::string listing, object;
  int listing_pieces = 0;
  input.listing_writer = [&](std::string_view piece) {
    listing.append(piece);
    ++listing_pieces;
  };
  input.object_writer = [&](std::string_view piece) { object.append(piece); };
  MemoryFiles files;
  const AssemblyResult pieces = assemble(input, files);
  // With a writer set, the text goes to the writer alone and the result's field stays empty.
  EXPECT_EQ(pieces.listing_text, "");
  EXPECT_EQ(pieces.object_text, "");
  EXPECT_GT(listing_pieces, 3);
  EXPECT_EQ(listing, whole.listing_text);
  EXPECT_EQ(object, whole.object_text);
  EXPECT_EQ(pieces.error_text, whole.error_text);
}

// Debug records longer than the room the object text is made in go out
// whole, in their place between their area's line and the code, with or
// without a writer.
TEST(ObjectFile, DebugTextLongerThanAPieceKeepsItsPlace) {
  std::string source = ".dbfile a.c\n";
  std::string expected = "A text size 1 flags 0\ndbfile a.c\n";
  char line[32];
  for (int i = 1; i <= 12000; ++i) {
    source += ".dbline " + std::to_string(i) + "\n";
    // The object text has line numbers in hexadecimal: .dbline 12000 becomes "dbline 2EE0 0".
    std::snprintf(line, sizeof line, "dbline %X 0\n", i);
    expected += line;
  }
  source += "\tnop\n";
  expected += "T 00 00 01\nR 00 00 00 00\n";
  ASSERT_GT(expected.size(), 2 * kListingPiece);

  const AssemblyResult whole = assemble_text(source);
  // The header lines come before the expected text, so just the tail is compared. This check must
  // come first, because the unsigned subtraction below would wrap on a shorter text.
  ASSERT_GE(whole.object_text.size(), expected.size());
  EXPECT_EQ(whole.object_text.substr(whole.object_text.size() - expected.size()), expected);

  AssemblyInput input;
  input.source_argument = "t.s";
  input.source_text = source;
  std::string object;
  input.object_writer = [&](std::string_view piece) { object.append(piece); };
  MemoryFiles files;
  const AssemblyResult pieces = assemble(input, files);
  EXPECT_EQ(pieces.object_text, "");
  EXPECT_EQ(object, whole.object_text);
}

}  // namespace
