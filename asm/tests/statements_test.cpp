// Whole assemblies of small sources: object text and error lines, written
// out by hand from what the assembler must produce.
#include <gtest/gtest.h>

#include <cstdio>

#include "assemble_helpers.h"

namespace {

// Both expected texts are compared whole, so the order of S, A and error lines counts as much as
// their content. The fields are C strings, so a source ends at its first NUL; a case with a NUL
// inside needs a std::string of explicit length, as in the SourceReader tests.
struct Golden {
  const char* name;
  const char* source;
  const char* object;  // whole object file
  const char* errors;  // all error lines
};

// S lines ahead of the first A line are symbols in no area; those after an A line are labels in
// that area, with hexadecimal offsets from its start. In the first case d1 is 0 in data, ". = . +
// 4" moves the location on, so d2 is Def0004 and data has size 4, while x stands at the top. In
// the forward chain x needs y, which needs w from a still later line: x is written as 0 and the
// change of address has to be reported.
const Golden kGoldens[] = {
    {"header_areas_labels_assignments",
     "start::\n"
     "x == 5\n"
     "\t.area data\n"
     "d1:: . = . + 4\n"
     "d2::\n"
     "\t.text\n",
     "XH\n"
     "H 2 areas 4 global symbols\n"
     "M t.s\n"
     "S x Def0005\n"
     "A text size 0 flags 0\n"
     "S start Def0000\n"
     "A data size 4 flags 0\n"
     "S d1 Def0000\n"
     "S d2 Def0004\n",
     ""},
    {"equal_hash_newest_first_external_referenced",
     "ba == 1\n"
     "ab == 2\n"
     "q = ext + 0\n",
     "XH\n"
     "H 1 areas 3 global symbols\n"
     "M t.s\n"
     "S ext Ref0000\n"
     "S ab Def0002\n"
     "S ba Def0001\n"
     "A text size 0 flags 0\n",
     "!E t.s(3): cannot assign an external value\n"},
    {"globl_before_and_after_definition",
     ".globl a, b\n"
     "a: . = . + 2\n"
     "\t.globl c\n",
     "XH\n"
     "H 1 areas 3 global symbols\n"
     "M t.s\n"
     "S b Ref0000\n"
     "S c Ref0000\n"
     "A text size 2 flags 0\n"
     "S a Def0000\n",
     ""},
    {"area_attributes",
     ".area vec (abs)\n"
     ".area foo (rel)\n"
     ".area bar (abs, ABS)\n"
     ".area vec\n"
     ".area foo (abs)\n"
     ".TEXT\n"
     ".area baz (abs\n",
     "XH\n"
     "H 5 areas 0 global symbols\n"
     "M t.s\n"
     "A text size 0 flags 0\n"
     "A vec size 0 flags C\n"
     "A foo size 0 flags 0\n"
     "A bar size 0 flags C\n"
     "A TEXT size 0 flags 0\n",
     "!E t.s(2): undefined mnemonic rel\n"
     "!E t.s(5): multiple definitions foo\n"
     "!E t.s(7): ) expected\n"},
    {"area_continues_where_it_was_left",
     "a1: . = . + 3\n"
     ".data\n"
     "d: . = . + 1\n"
     ".text\n"
     "a2::\n",
     "XH\n"
     "H 2 areas 1 global symbols\n"
     "M t.s\n"
     "A text size 3 flags 0\n"
     "S a2 Def0003\n"
     "A data size 1 flags 0\n",
     ""},
    {"label_twice_at_different_locations",
     "x:\n"
     ". = . + 1\n"
     "x:\n",
     "XH\nH 1 areas 0 global symbols\nM t.s\nA text size 1 flags 0\n",
     "!E t.s(1): multiple definitions x\n"
     "!E t.s(1): address changed between phase!\n"
     "!E t.s(3): multiple definitions x\n"},
    {"temporary_labels",
     "1$:\n"
     ". = . + 1\n"
     "1$:\n"
     "a: 1$: 256$: 0$:\n"
     "12$ :\n"
     "b: 12:\n",
     "XH\nH 1 areas 0 global symbols\nM t.s\nA text size 1 flags 0\n",
     "!E t.s(1): address changed between phase!\n"
     "!E t.s(1): multiple definitions 1$\n"
     "!E t.s(3): multiple definitions 1$\n"
     "!E t.s(5): temporary label must end with $:\n"
     "!E t.s(6): temporary label must end with $:\n"},
    {"dot_as_label_and_target",
     ".:\n"
     ". = 0x100\n"
     ". = . + 2\n",
     "XH\nH 1 areas 0 global symbols\nM t.s\nA text size 2 flags 0\n",
     "!E t.s(1): cannot assign to dot '.'\n"
     "!E t.s(1): multiple definitions .\n"
     "!E t.s(2): cannot assign dot '.'\n"},
    {"assignments_repeat_and_label_then_assignment",
     "x == 5\n"
     "x == 6\n"
     "y:\n"
     "y = 5\n",
     "XH\nH 1 areas 1 global symbols\nM t.s\nS x Def0006\nA text size 0 flags 0\n",
     "!E t.s(3): address changed between phase!\n"},
    {"statement_errors",
     "start ldaa #1\n"
     "*\n"
     "; comment\n"
     "   \n"
     "abs\n"
     "\t.area\n"
     ".globl a,\n"
     "\x0c\n",
     "XH\nH 1 areas 1 global symbols\nM t.s\nS a Ref0000\nA text size 0 flags 0\n",
     "!E t.s(1): no such mnemonic start\n"
     "!E t.s(2): letter expected but got *\n"
     "!E t.s(5): unknown operator\n"
     "!E t.s(6): identifier expected, but got character: \n"
     "!E t.s(7): identifier expected, but got character: \n"
     "!E t.s(8): letter expected but got \x0c\n"},
    {"forward_assignment_chain_is_caught",
     "x == y\n"
     "y = w\n"
     "w = 300\n",
     "XH\nH 1 areas 1 global symbols\nM t.s\nS x Def0000\nA text size 0 flags 0\n",
     "!E t.s(3): address changed between phase!\n"},
    {"area_size_changing_in_last_pass_is_caught",
     ". = . + y\n"
     "y = w\n"
     "w = 3\n",
     "XH\nH 1 areas 0 global symbols\nM t.s\nA text size 0 flags 0\n",
     "!E t.s(3): address changed between phase!\n"},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Golden. Failure messages then show the case's name rather than a dump of the struct's bytes.
void PrintTo(const Golden& g, std::ostream* os) { *os << g.name; }

// The fixture holds no state; it only binds Golden as the parameter type that TEST_P and GetParam
// use.
class GoldenTest : public ::testing::TestWithParam<Golden> {};

// The error count is checked against the text: every expected error ends in one line feed, so
// counting those gives the number the run must return. For statement_errors that is 6.
TEST_P(GoldenTest, ObjectAndErrorsAreExact) {
  const Golden& g = GetParam();
  AssemblyResult r = assemble_text(g.source);
  EXPECT_EQ(r.object_text, g.object);
  EXPECT_EQ(r.error_text, g.errors);
  int lines = 0;
  for (char c : std::string(g.errors)) lines += c == '\n';
  EXPECT_EQ(r.errors, lines);
}

// This compares two runs with each other, not with the golden text, so it can also cover the
// listing, for which Golden has no field. A wrong result that is the same for both line ends shows
// up only in ObjectAndErrorsAreExact.
TEST_P(GoldenTest, CrLfSourceGivesTheSameOutput) {
  const Golden& g = GetParam();
  std::string crlf;
  for (char c : std::string(g.source)) {
    // The CR goes in ahead of its LF, so "a\nb" becomes "a\r\nb".
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  AssemblyResult lf = assemble_text(g.source);
  AssemblyResult dos = assemble_text(crlf);
  EXPECT_EQ(dos.object_text, lf.object_text);
  EXPECT_EQ(dos.listing_text, lf.listing_text);
  EXPECT_EQ(dos.error_text, lf.error_text);
}

// The copies share the table's pointers to string literals, which live as long as the program, so
// the cases stay valid after this vector is gone.
std::vector<Golden> goldens() {
  std::vector<Golden> v;
  for (const Golden& g : kGoldens) v.push_back(g);
  return v;
}

// The name field becomes the end of the test's name, so it must be unique in the table and made of
// letters, digits and underscores only. A new entry in kGoldens runs through both TEST_P bodies
// without further changes.
INSTANTIATE_TEST_SUITE_P(Sources, GoldenTest, ::testing::ValuesIn(goldens()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SourceReader, LineOf600CharactersIsTwoLines) {
  std::string source = ";" + std::string(599, 'a') + "\n*\n";
  AssemblyResult r = assemble_text(source);
  EXPECT_EQ(r.error_text, "!E t.s(2): no such mnemonic " + std::string(32, 'a') +
                              "\n!E t.s(3): letter expected but got *\n");
}

TEST(SourceReader, LineOf511CharactersLeavesAnEmptyPiece) {
  std::string source = ";" + std::string(510, 'a') + "\n*\n";
  AssemblyResult r = assemble_text(source);
  EXPECT_EQ(r.error_text, "!E t.s(3): letter expected but got *\n");
}

TEST(SourceReader, NulEndsTheLineAndHighBytesBelongToNoClass) {
  // The explicit length 15 keeps the text behind the NUL: 6 characters, the NUL, 7 of garbage and
  // the line feed. Without it the string would end at the NUL and the first error could not occur.
  std::string source = std::string("x == 1\0garbage\n", 15) + "\xe9name\n";
  AssemblyResult r = assemble_text(source);
  EXPECT_EQ(r.error_text,
            "!E t.s(1): text after a NUL character ignored\n"
            "!E t.s(2): letter expected but got \xe9\n");
  // The part ahead of the NUL is still assembled, despite the error on that line.
  EXPECT_EQ(symbol_line(r.object_text, "x"), "S x Def0001");
}

TEST(SourceReader, CarriageReturnWithoutLineFeedAtEndIsDropped) {
  AssemblyResult r = assemble_text("x == 1\r");
  EXPECT_EQ(r.error_text, "");
  EXPECT_EQ(symbol_line(r.object_text, "x"), "S x Def0001");
}

// Both names are the same 32 letters once cut, so the second line assigns the first symbol anew:
// the value is 2, and the header counts one symbol, not two. Repeating an assignment is no error,
// unlike repeating a label at another location.
TEST(Names, First32CharactersAreSignificant) {
  std::string a40 = std::string(32, 'n') + "aaaaaaaa";
  std::string b40 = std::string(32, 'n') + "bbbbbbbb";
  AssemblyResult r = assemble_text(a40 + " == 1\n" + b40 + " == 2\n");
  EXPECT_EQ(r.error_text, "");
  EXPECT_EQ(symbol_line(r.object_text, std::string(32, 'n')), "S " + std::string(32, 'n') + " Def0002");
  EXPECT_NE(r.object_text.find("H 1 areas 1 global symbols\n"), std::string::npos);
}

// The three areas are text, which is there from the start, Data and data; the three global symbols
// are Loop, loop and g.
TEST(Names, CaseMattersForSymbolsAndAreasButNotKeywords) {
  AssemblyResult r = assemble_text("Loop:: loop::\n.AREA Data\n.area data\n.GLOBL g\n");
  EXPECT_EQ(r.error_text, "");
  EXPECT_NE(r.object_text.find("H 3 areas 3 global symbols\n"), std::string::npos);
  EXPECT_NE(r.object_text.find("A Data size 0 flags 0\nA data size 0 flags 0\n"), std::string::npos);
}

// The cut counts the directory too: "dir/" and 28 letters make 32, so the extension is lost. An
// empty name drops the whole M line rather than leaving it blank.
TEST(Module, NameIsTheSourceArgumentCutTo32AndOmittedWhenEmpty) {
  std::string long_name = "dir/" + std::string(40, 'p') + ".s";
  AssemblyResult r = assemble_text("", long_name);
  EXPECT_EQ(r.object_text, "XH\nH 1 areas 0 global symbols\nM " + long_name.substr(0, 32) +
                               "\nA text size 0 flags 0\n");
  r = assemble_text("", "");
  EXPECT_EQ(r.object_text, "XH\nH 1 areas 0 global symbols\nA text size 0 flags 0\n");
}

// The name has to reach any printf-style call as an argument. Used as the format, its %s and %n
// would reach for arguments that were not passed.
TEST(Errors, FileNameIsNeverAFormat) {
  AssemblyResult r = assemble_text("*\n", "100%s%n.s");
  EXPECT_EQ(r.error_text, "!E 100%s%n.s(1): letter expected but got *\n");
}

// Both runs share one process, so an error count or error text kept from the first would show in
// the second.
TEST(Errors, RepeatedRunsStartAfresh) {
  AssemblyResult first = assemble_text("*\n");
  AssemblyResult second = assemble_text("x == 1\n");
  EXPECT_EQ(first.errors, 1);
  EXPECT_EQ(second.errors, 0);
  EXPECT_EQ(second.error_text, "");
}

TEST(Symbols, ManyNamesStayFast) {
  // 100 000 names with clustered byte sums: a plain 256-bucket chain walk
  // would take minutes here.
  std::string source;
  // The single = keeps these names out of the object's symbol lines; z, assigned with ==, is the
  // one that is looked up there.
  for (int i = 0; i < 100000; ++i) source += "L" + std::to_string(100000 + i) + " = " + std::to_string(i) + "\n";
  source += "z == L100000 + L199999\n";
  AssemblyResult r = assemble_text(source);
  EXPECT_EQ(r.error_text, "");
  // L100000 is 0 and L199999 is 99999, so z is 1869F in hexadecimal. Four digits are the least
  // written, not a limit.
  EXPECT_EQ(symbol_line(r.object_text, "z"), "S z Def1869F");
}

}  // namespace

TEST(Names, ThousandsOfSymbolsKeepTheirOwnValues) {
  // Enough names to make the symbol index grow several times, all alike but
  // for their digits.
  std::string source;
  for (int i = 0; i < 3000; ++i) source += "g" + std::to_string(i) + " == " + std::to_string(i) + "\n";
  // Each name is looked up twice, in the reverse of the order of definition, after the index has
  // grown to its full size.
  for (int i = 0; i < 3000; ++i) source += ".byte g" + std::to_string(2999 - i) + "-g" + std::to_string(2999 - i) + "\n";
  AssemblyResult r = assemble_text(source);
  EXPECT_EQ(r.error_text, "");
  char value[8];
  // The samples include both ends, a change in the number of digits and the two sides of a power
  // of two.
  for (int i : {0, 1, 9, 10, 255, 1000, 2047, 2048, 2999}) {
    // The object pads values to four hexadecimal digits, so 255 is looked for as 00FF and 2999 as
    // 0BB7.
    std::snprintf(value, sizeof value, "%04X", i);
    EXPECT_EQ(symbol_line(r.object_text, "g" + std::to_string(i)), "S g" + std::to_string(i) + " Def" + value);
  }
}

// The three accepted lines give 86 01 for the load, 02 for the byte and 01 for NOP. Matching the T
// line up to its line feed also shows that the refused lines, each a keyword with something added,
// put no bytes after them.
TEST(Names, KeywordsMatchInAnyCaseAndOnlyWhole) {
  AssemblyResult r = assemble_text("LdAa #1\n.ByTe 2\nNOP\n.bytes 3\nldaa1 #4\n.dbsfuncx f\n");
  EXPECT_EQ(r.error_text,
            "!E t.s(4): no such mnemonic .bytes\n!E t.s(5): no such mnemonic ldaa1\n"
            "!E t.s(6): no such mnemonic .dbsfuncx\n");
  EXPECT_NE(r.object_text.find("T 00 00 86 01 02 01\n"), std::string::npos);
}

TEST(Names, LookupsTellApartNamesThatShareBytes) {
  // Names alike but for their length or their bytes past the seventh.
  const char* names[] = {"a",       "aa",       "aaa",      "ab",        "abb",       "abcd",
                         "abcdabcd", "abcdefg", "abcdefgh", "abcdefgi", "abcdefgh1", "abcdefgh2"};
  std::string source;
  for (int i = 0; i < 12; ++i) source += std::string(names[i]) + " == " + std::to_string(i) + "\n";
  // "bc" reads the bytes of "bcc" for its key; "BCC" is the branch.
  source += "bc .\nBCC .\n";
  AssemblyResult r = assemble_text(source);
  EXPECT_EQ(r.error_text, "!E t.s(13): no such mnemonic bc\n");
  char value[8];
  for (int i = 0; i < 12; ++i) {
    std::snprintf(value, sizeof value, "%04X", i);
    EXPECT_EQ(symbol_line(r.object_text, names[i]), std::string("S ") + names[i] + " Def" + value);
  }
}
