// Expression values, read back from the S record of a global assignment
// "x == expression" (absolute globals are written without an area).
#include <gtest/gtest.h>

#include "assemble_helpers.h"

namespace {

// Assembles one short source per case and compares both the symbol record of x and the complete
// error text, so an unexpected extra message fails too. The first fixture takes bare expressions,
// grouped by operators, terms and those that abandon the line. The second puts an external and two
// labels ahead of the assignment, to show whether the result belongs to an area or is absolute.
// Separate tests pin down how deeply expressions may nest.
struct ValueCase {
  const char* expression;
  const char* record;  // the S line of x
  const char* errors;  // error lines for line 1 of t.s, "" for none
};

// GoogleTest finds this through the argument's type and names the expression in its messages; it
// must stay in the namespace of ValueCase.
void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.expression; }

class ExpressionValue : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ExpressionValue, Assigned) {
  const ValueCase& c = GetParam();
  AssemblyResult r = assemble_text(std::string("x == ") + c.expression + "\n");
  EXPECT_EQ(symbol_line(r.object_text, "x"), c.record);
  EXPECT_EQ(r.error_text, c.errors);
}

// Arithmetic is unsigned and 32 bits wide: -1/2 is FFFFFFFF / 2 = 7FFFFFFF, and -8>>1 shifts in a
// zero. Shift counts wrap at 32, so 1<<33 gives 2 and 1<<-1 shifts by 31. The ^ binds tighter than
// & and |: 6&3^1 is 6&2 = 2, where the other grouping would give 3. Division by zero reports an
// error and yields 0.
const ValueCase kPrecedence[] = {
    {"2+3*4", "S x Def000E", ""},
    {"(2+3)*4", "S x Def0014", ""},
    {"10-3-2", "S x Def0005", ""},
    {"2*3%4", "S x Def0002", ""},
    {"1<<4|1", "S x Def0011", ""},
    {"6&3^1", "S x Def0002", ""},
    {"1|2^3", "S x Def0001", ""},
    {"-1/2", "S x Def7FFFFFFF", ""},
    {"-8>>1", "S x Def7FFFFFFC", ""},
    {"1<<33", "S x Def0002", ""},
    {"1<<-1", "S x Def80000000", ""},
    {"-0x80000000", "S x Def80000000", ""},
    {"0xFFFF*0xFFFF", "S x DefFFFE0001", ""},
    {">0x1234", "S x Def0012", ""},
    {"<0x1234", "S x Def0034", ""},
    {">-1", "S x Def00FF", ""},
    {"~0", "S x DefFFFFFFFF", ""},
    {"#5", "S x Def0005", ""},
    {" ( 1 + 2 ) * 3 ", "S x Def0009", ""},
    {"5/0", "S x Def0000", "!E t.s(1): division by zero\n"},
    {"5%0", "S x Def0000", "!E t.s(1): division by zero\n"},
};
INSTANTIATE_TEST_SUITE_P(Operators, ExpressionValue, ::testing::ValuesIn(kPrecedence));

// A term ends at the first character that does not fit, and the rest is read as the next
// statement. So 019 is octal 1 followed by a stray 9, and '\1234 takes three octal digits, 0x53,
// and leaves the 4. Character constants have no closing quote, which is why 'A' reports the second
// one. Numbers wrap at 32 bits: 4294967296 gives 0.
const ValueCase kTerms[] = {
    {"'A", "S x Def0041", ""},
    {"\"AB", "S x Def4142", ""},
    {"'A'", "S x Def0041", "!E t.s(1): letter expected but got '\n"},
    {"'\\777", "S x Def01FF", ""},
    {"\"\\777\\777", "S x DefFFFF", ""},
    {"'\\n", "S x Def000A", ""},
    {"'\\101", "S x Def0041", ""},
    {"'\\0", "S x Def0000", ""},
    {"'\\1234", "S x Def0053", "!E t.s(1): temporary label must end with $:\n"},
    {"'\\q", "S x Def0071", ""},
    {"'\\\\", "S x Def005C", ""},
    {"'\\e+'\\b+'\\f+'\\r+'\\t", "S x Def0045", ""},  // 27+8+12+13+9
    {"'\\", "S x Def0000", ""},
    {"0x1f", "S x Def001F", ""},
    {"0X1F", "S x Def001F", ""},
    {"$1F", "S x Def001F", ""},
    {"017", "S x Def000F", ""},
    {"0b101", "S x Def0005", ""},
    {"0B101", "S x Def0005", ""},
    {"0", "S x Def0000", ""},
    {"0x", "S x Def0000", ""},
    {"4294967296", "S x Def0000", ""},
    {"0xFFFFFFFF", "S x DefFFFFFFFF", ""},
    {"019", "S x Def0001", "!E t.s(1): temporary label must end with $:\n"},
    {"08", "S x Def0000", "!E t.s(1): temporary label must end with $:\n"},
    {"12ab", "S x Def000C", "!E t.s(1): no such mnemonic ab\n"},
};
INSTANTIATE_TEST_SUITE_P(Terms, ExpressionValue, ::testing::ValuesIn(kTerms));

// Here x is never defined, so the expected record is empty, whereas an error in the groups above
// still leaves a value. The < exists only as a prefix, hence a<b is an unknown operator.
const ValueCase kFatal[] = {
    {"a<b", "", "!E t.s(1): unknown operator: <\n"},
    {"(1+2", "", "!E t.s(1): ) expected\n"},
    {"##5", "", "!E t.s(1): illegal operand\n"},
    {"", "", "!E t.s(1): illegal operand\n"},
    {"'", "", "!E t.s(1): input expected\n"},
};
INSTANTIATE_TEST_SUITE_P(LineFatal, ExpressionValue, ::testing::ValuesIn(kFatal));

// An even number of minus signs cancels out, so the accepted expression must give 1 again.
TEST(Expressions, NestingIsBounded) {
  AssemblyResult deep = assemble_text("x == " + std::string(300, '-') + "1\n");
  EXPECT_EQ(deep.error_text, "!E t.s(1): illegal operand\n");
  AssemblyResult fine = assemble_text("x == " + std::string(200, '-') + "1\n");
  EXPECT_EQ(fine.error_text, "");
  EXPECT_EQ(symbol_line(fine.object_text, "x"), "S x Def0001");
}

// The outermost expression and 255 inside it are read; one more is not,
// whichever way the expression is nested.
TEST(Expressions, NestingLimitIsExact) {
  // Short of the 511 characters a line is read in.
  auto nested = [](int parens, int minuses) {
    // Each parenthesis and each minus opens one more inner expression, so the depth is the sum of
    // both arguments.
    return std::string(parens, '(') + std::string(minuses, '-') + "1" + std::string(parens, ')');
  };
  // Each pair sits on either side of the limit: 100 parentheses and 155 minuses make 255, one more
  // parenthesis makes 256. The right operand of + takes a level itself, so only 254 minuses fit
  // behind "1+".
  const std::pair<std::string, std::string> kCases[] = {
      {nested(0, 255), nested(0, 256)},
      {nested(100, 155), nested(101, 155)},
      {"1+" + nested(0, 254), "1+" + nested(0, 255)},
  };
  for (const auto& [at_limit, past_limit] : kCases) {
    EXPECT_EQ(assemble_text(" ldaa #" + at_limit + "\n").error_text, "") << at_limit;
    EXPECT_EQ(assemble_text(" ldaa #" + past_limit + "\n").error_text, "!E t.s(1): illegal operand\n")
        << past_limit;
  }
}

// The $ starts a hexadecimal number only before a hex digit; g is none, so $g is an ordinary
// symbol holding 3.
TEST(Expressions, DollarWithoutHexDigitIsAName) {
  AssemblyResult r = assemble_text("$g == 3\nx == $g+1\n");
  EXPECT_EQ(r.error_text, "");
  EXPECT_EQ(symbol_line(r.object_text, "x"), "S x Def0004");
}

// Relocation kinds: a relocatable result is written under its area, an
// absolute one among the unplaced symbols.
struct RelocationCase {
  const char* expression;
  const char* object_tail;  // from the A line on
  const char* errors;
};

void PrintTo(const RelocationCase& c, std::ostream* os) { *os << c.expression; }

class Relocation : public ::testing::TestWithParam<RelocationCase> {};

TEST_P(Relocation, KindAndErrors) {
  const RelocationCase& c = GetParam();
  std::string source = std::string(".globl e\na: . = . + 3\nb:\nx == ") + c.expression + "\n";
  AssemblyResult r = assemble_text(source);
  std::size_t a = r.object_text.find("A text");
  ASSERT_NE(a, std::string::npos);
  std::string before = r.object_text.substr(0, a);
  std::string tail = r.object_text.substr(a);
  bool absolute = before.find("S x Def") != std::string::npos;
  // An absolute x is written ahead of the A line and would be missing from the tail, so its record
  // is put in front. For b-a that gives "S x Def0003" and then the area line; for a+1 the tail
  // already contains x.
  EXPECT_EQ(absolute ? symbol_line(before, "x") + "\n" + tail : tail, c.object_tail);
  EXPECT_EQ(r.error_text, c.errors);
}

// Failed combinations still give x a value, and the left operand settles its kind: 5-a stays
// absolute 5, while a-e stays in the area at 0. A relocatable operand where an absolute one is
// needed is reported and its offset used, so -b becomes -3, FFFFFFFD.
const RelocationCase kRelocations[] = {
    {"b-a", "S x Def0003\nA text size 3 flags 0\n", ""},
    {"a+1", "A text size 3 flags 0\nS x Def0001\n", ""},
    {"1+a", "A text size 3 flags 0\nS x Def0001\n", ""},
    {"b-1", "A text size 3 flags 0\nS x Def0002\n", ""},
    {"a+b", "A text size 3 flags 0\nS x Def0003\n", "!E t.s(4): cannot add two relocatable items\n"},
    {"5-a", "S x Def0005\nA text size 3 flags 0\n",
     "!E t.s(4): cannot subtract two relocatable items in different areas\n"},
    {"e-e", "S x Def0000\nA text size 3 flags 0\n", "!E t.s(4): cannot perform subtract relocation\n"},
    {"a-e", "A text size 3 flags 0\nS x Def0000\n",
     "!E t.s(4): cannot subtract two relocatable items in different areas\n"
     "!E t.s(4): cannot perform subtract relocation\n"},
    {"e*2", "S x Def0000\nA text size 3 flags 0\n", "!E t.s(4): absolute expression expected\n"},
    {"a*2", "S x Def0000\nA text size 3 flags 0\n", "!E t.s(4): absolute expression expected\n"},
    {"-b", "S x DefFFFFFFFD\nA text size 3 flags 0\n", "!E t.s(4): absolute expression expected\n"},
    {"e+2", "S x Def0002\nA text size 3 flags 0\n", "!E t.s(4): cannot assign an external value\n"},
    {".", "A text size 3 flags 0\nS x Def0003\n", ""},
};
INSTANTIATE_TEST_SUITE_P(Rules, Relocation, ::testing::ValuesIn(kRelocations));

}  // namespace
