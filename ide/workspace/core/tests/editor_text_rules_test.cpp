// Soft tabs, columns, the status text, the compile command and the print
// layout of the editor windows.
#include <gtest/gtest.h>

#include "compile_command.h"
#include "editor_logic.h"
#include "print_layout.h"
#include "soft_tabs.h"

namespace kvo {
namespace {

// The number of blanks is the tab size less the column's remainder: size 4 at column 5 gives 4 - 1
// = 3. Below eight blanks they come as one string, from eight on as single blanks to insert one
// after another, as size 9 at column 1 shows with 9 - 1 = 8. A tab size of zero or less still
// inserts one blank, so the key is never without effect and nothing is divided by zero.
TEST(EditorSoftTabs, InsertsBlanksUpToTheNextStop) {
  using V = std::vector<std::string>;
  struct Case {
    int tabSize, column;
    V insertions;
  };
  const std::vector<Case> cases = {
      {4, 0, {"    "}}, {4, 2, {"  "}},  {4, 5, {"   "}}, {4, 7, {" "}},
      {3, 4, {"  "}},   {8, 0, V(8, " ")}, {9, 1, V(8, " ")}, {8, 7, {" "}},
      {0, 5, {" "}},    {-3, 0, {" "}},   {1, 6, {" "}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SoftTabInsertions(c.tabSize, c.column), c.insertions)
        << "T=" << c.tabSize << " c=" << c.column;
}

// A position counts characters, a column counts screen cells. In "a\tb" with size 4 the tab runs
// from column 1 to the stop at 4, so position 2 is column 4 and back again. A tab size of 0 makes
// a tab one cell wide, and a column beyond the end gives the end of the line. LeadingIndent counts
// characters, so the tab in " \t x" adds one and the result is 3.
TEST(EditorSoftTabs, ColumnsExpandTabs) {
  EXPECT_EQ(VisualColumn(u"\tab", 1, 4), 4);
  EXPECT_EQ(VisualColumn(u"a\tb", 2, 4), 4);
  EXPECT_EQ(VisualColumn(u"abcd\tb", 5, 4), 8);
  EXPECT_EQ(VisualColumn(u"\t", 1, 0), 1);
  EXPECT_EQ(PositionOfColumn(u"a\tb", 4, 4), 2);
  EXPECT_EQ(PositionOfColumn(u"ab", 9, 4), 2);
  EXPECT_EQ(LeadingIndent(u" \t x"), 3);
  EXPECT_EQ(LeadingIndent(u"   "), 3);
}

TEST(EditorStatus, ShowsLineColumnAndModified) {
  EXPECT_EQ(EditorStatusText(12, 4, true), "Line: 12 Col: 4 (Modified)");
  EXPECT_EQ(EditorStatusText(40000, 0, false), "Line: 40000 Col: 0");
}

// The command is the driver, a blank, the flags, the option, a blank and the bare file name; the
// double blanks come from options that bring their own. The directory is returned apart, with its
// final slash. A name with blanks or shell characters is put in double quotes, and one that begins
// with a dash gets "./" so that the driver does not read it as an option. An untitled window has
// no file to compile and gives nullopt.
TEST(EditorCompileCommand, ComposesDriverLineInTheFilesDirectory) {
  struct Case {
    std::string file, flags, option;
    std::optional<CompileCommand> expected;
  };
  const std::vector<Case> cases = {
      {"/a/b/MAIN.C", "F", " -c ", CompileCommand{"/a/b/", "kvo11 F -c  MAIN.C"}},
      {"/a/b/MAIN.C", " -g -O", " ", CompileCommand{"/a/b/", "kvo11  -g -O  MAIN.C"}},
      {"/a/x.c", "", " -S ", CompileCommand{"/a/", "kvo11  -S  x.c"}},
      {"/w/my prog;rm -rf ~;.c", "", " -c ",
       CompileCommand{"/w/", "kvo11  -c  \"my prog;rm -rf ~;.c\""}},
      {"/w/-x.c", "", " -c ", CompileCommand{"/w/", "kvo11  -c  ./-x.c"}},
      {"<<untitled>>", "F", " -c ", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ComposeCompileCommand(c.file, "kvo11", c.flags, c.option), c.expected) << c.file;
  // A long name is never cut into another one.
  std::string longName = "/d/" + std::string(300, 'n') + ".c";
  EXPECT_EQ(ComposeCompileCommand(longName, "kvo11", "", " -c ")->command,
            "kvo11  -c  " + std::string(300, 'n') + ".c");
  // A double quote in the name would end the quoting early, so such a name is refused with an
  // exception.
  EXPECT_THROW(ComposeCompileCommand("/d/a\"b.c", "kvo11", "", " "), std::runtime_error);
}

// The arguments are whether a selection is printed, its two ends in either order, the line count
// and whether the last line is empty. An empty last line is cut off the range: 119 to 121 of 121
// becomes 119 to 120, and an empty text becomes 1 to 0, a range without lines. The number takes at
// least four places and a blank, the margin eight blanks; 12345 widens its field and is not cut.
TEST(EditorPrintLayout, RangeAndLineFormat) {
  EXPECT_EQ(PrintLineRange(false, 3, 5, 120, false), (LineRange{1, 120}));
  EXPECT_EQ(PrintLineRange(true, 3, 5, 120, false), (LineRange{3, 5}));
  EXPECT_EQ(PrintLineRange(true, 5, 3, 120, false), (LineRange{3, 5}));
  // The empty line after a final line end is no line to print.
  EXPECT_EQ(PrintLineRange(false, 3, 5, 121, true), (LineRange{1, 120}));
  EXPECT_EQ(PrintLineRange(true, 119, 121, 121, true), (LineRange{119, 120}));
  EXPECT_EQ(PrintLineRange(false, 1, 1, 1, true), (LineRange{1, 0}));  // an empty text
  EXPECT_EQ(PrintLineRange(false, 1, 1, 1, false), (LineRange{1, 1}));
  EXPECT_EQ(FormatPrintLine(7, "x", true, false), "   7 x");
  EXPECT_EQ(FormatPrintLine(7, "x", true, true), "           7 x");
  EXPECT_EQ(FormatPrintLine(7, "x", false, true), "        x");
  EXPECT_EQ(FormatPrintLine(12345, "", true, false), "12345 ");
  std::string longLine(300, 'L');
  EXPECT_EQ(FormatPrintLine(1, longLine, false, false), longLine);
}

// Every character 10 units wide, lines 20 high.
class FixedMetrics : public TextMetrics {
 public:
  double Width(std::string_view t) const override { return 10.0 * t.size(); }
  double LineHeight() const override { return 20; }
  double AverageCharWidth() const override { return 10; }
};

// A page 70 high holds three lines of 20, so six lines need two pages. Tab stops lie eight average
// characters apart, here 80 units. "abcdefgh" ends exactly on the stop at 80, so its tab moves on
// to 160.
TEST(EditorPrintLayout, PaginatesAndPlacesTabStops) {
  FixedMetrics m;
  std::vector<std::string> lines = {"a\tb", "abcdefgh\tc", "\t\td", "x", "y", "z"};
  PrintLayout l = LayoutPrintedLines(lines, m, 1000, 70);
  EXPECT_EQ(l.pages, 2);
  std::vector<PlacedText> expected = {
      {0, 0, 0, "a"},  {0, 80, 0, "b"}, {0, 0, 20, "abcdefgh"}, {0, 160, 20, "c"},
      {0, 160, 40, "d"}, {1, 0, 0, "x"}, {1, 0, 20, "y"},        {1, 0, 40, "z"},
  };
  EXPECT_EQ(l.pieces, expected);
  // Pieces that begin right of the page are left out.
  PrintLayout narrow = LayoutPrintedLines({"ab\tcd"}, m, 50, 70);
  EXPECT_EQ(narrow.pieces, (std::vector<PlacedText>{{0, 0, 0, "ab"}}));
  EXPECT_EQ(LayoutPrintedLines({}, m, 50, 70).pages, 0);
  // Blank lines still take their place and pages.
  EXPECT_EQ(LayoutPrintedLines({"", "", "", "", ""}, m, 50, 70).pages, 2);
}

}  // namespace
}  // namespace kvo
