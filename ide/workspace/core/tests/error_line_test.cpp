/*
 * Feeds single tool output lines to ParseErrorLine and checks its three outcomes: a path with a
 * line number, an empty result when the line names no file, and a ConvertError when the number
 * text is no integer. Relative names are joined to the directory passed in, absolute ones stay as
 * they are. StrToInt, which throws the same error type, is tested directly at the end.
 */
#include "error_line.h"

#include <gtest/gtest.h>

#include "str_to_int.h"

namespace kvo {
namespace {

// The line number keeps its low 16 bits, read as signed: 70000 - 65536 = 4464, while -1 stays -1.
// The closing parenthesis may be missing, and blanks may stand in a name.
TEST(ErrorLineTest, ResolvesNamesAgainstTheRunDirectory) {
  struct Case {
    const char* dir;
    const char* line;
    const char* path;
    int lineNo;
  } cases[] = {
      {"/proj", "!E main.s(12): undefined symbol", "/proj/main.s", 12},
      {"/", "!E main.s(12): undefined symbol", "/main.s", 12},
      {"/proj", "!E /home/u/proj/A.S(3): x", "/home/u/proj/A.S", 3},
      {"/proj", "!E src/a.s(3): x", "/proj/src/a.s", 3},
      // A backslash and a colon are ordinary characters of a name.
      {"/proj", "!E C:\\WORK\\A.S(3): x", "/proj/C:\\WORK\\A.S", 3},
      {"/proj", "!E foo.s(12", "/proj/foo.s", 12},
      {"/proj", "!E foo.s(70000): x", "/proj/foo.s", 4464},
      {"/proj", "!E foo.s(-1): x", "/proj/foo.s", -1},
      {"/proj", "!E a b.c(7): blank in name", "/proj/a b.c", 7},
  };
  for (const Case& c : cases) {
    auto t = ParseErrorLine(c.dir, c.line);
    ASSERT_TRUE(t) << c.line;
    EXPECT_EQ(t->path, c.path) << c.line;
    EXPECT_EQ(t->line, c.lineNo) << c.line;
  }
}

TEST(ErrorLineTest, IgnoresLinesThatNameNoFile) {
  for (const char* line : {"!Efoo(5)", " !E a(1)", "!E (5): x", "!E ", "!E", "", "E foo(1)",
                           "!e foo(1)"})
    EXPECT_FALSE(ParseErrorLine("/proj", line)) << line;
}

// Without a parenthesis the number text is empty, hence the '' in the first message.
TEST(ErrorLineTest, LineNumberThatIsNoIntegerIsAConversionError) {
  struct Case {
    const char* line;
    const char* message;
  } cases[] = {
      {"!E foo.s 12", "'' is not a valid integer value"},
      {"!E foo.s(12x): y", "'12x' is not a valid integer value"},
      {"!E foo.s(99999999999): y", "'99999999999' is not a valid integer value"},
  };
  for (const Case& c : cases) {
    try {
      ParseErrorLine("/proj", c.line);
      ADD_FAILURE() << "no error for " << c.line;
    } catch (const ConvertError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

TEST(StrToIntTest, AcceptsSignedDecimalOnly) {
  EXPECT_EQ(StrToInt("42"), 42);
  EXPECT_EQ(StrToInt("  -7"), -7);
  EXPECT_EQ(StrToInt("+8"), 8);
  // Blanks are accepted in front but not behind; 2147483648 is one more than a 32-bit int holds.
  for (const char* bad : {"", " ", "0x10", "1 ", "--1", "+-1", "2147483648"})
    EXPECT_THROW(StrToInt(bad), ConvertError) << bad;
}

}  // namespace
}  // namespace kvo
