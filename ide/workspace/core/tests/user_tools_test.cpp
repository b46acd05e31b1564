/*
 * Checks the user's tool menu, kept in memory as a list and in the ini file as a count plus one
 * numbered section per tool. Edits change the list, and Save brings the file in line with it. The
 * tests compare the file's exact text, so key order and section numbering count. Splitting a
 * tool's parameters into words is covered at the end.
 */
#include "user_tools.h"

#include <gtest/gtest.h>

#include "testing/temp_dir.h"

namespace kvo {
namespace {

class UserToolsTest : public ::testing::Test {
 protected:
  UserToolsTest() : ini(tmp.File("kvo11.ini")) {}
  // The program is derived from the menu name, so a test can see whether both fields moved
  // together.
  UserTool Tool(const std::string& menu) {
    UserTool t;
    t.menu = menu;
    t.program = "/bin/" + menu;
    return t;
  }
  // Must stand before ini: members are built in the order of declaration, and ini takes its path
  // from tmp.
  TempDir tmp;
  IniFile ini;
};

TEST_F(UserToolsTest, NoSectionGivesNoTools) {
  UserTools tools(ini);
  EXPECT_EQ(tools.Count(), 0);
}

// Reading alone must not write, or a program that ends without saving could lose the tools.
TEST_F(UserToolsTest, ReadingKeepsTheSectionsAndSavingWritesThemBack) {
  std::string file =
      "[toolmenu]\nentries=2\n[tool0]\nmenu=View\nprogram=/bin/view\nparameters=a.s19\n"
      "directory=/tmp/\n[tool1]\nmenu=Edit\nprogram=ed\nparameters=\ndirectory=\n";
  tmp.Write("kvo11.ini", file);
  {
    UserTools tools(ini);
    ASSERT_EQ(tools.Count(), 2);
    EXPECT_EQ(tools.Tools()[0].directory, "/tmp/");
    EXPECT_EQ(tools.Tools()[1].menu, "Edit");
  }  // gone without a save, as in a crash
  EXPECT_EQ(tmp.Read("kvo11.ini"), file);
  UserTools tools(ini);
  tools.Save();
  // Saving unchanged tools gives back the same bytes, including the missing blank lines between
  // sections.
  EXPECT_EQ(tmp.Read("kvo11.ini"), file);
}

// Indices start at 0, so Delete(1) removes "b". Then "c" moves from tool2 to tool1, and the second
// Save must erase the tool2 section that the first one wrote.
TEST_F(UserToolsTest, DeletingTheSecondOfThreeRenumbersAndErasesTheLast) {
  UserTools tools(ini);
  for (const char* m : {"a", "b", "c"}) tools.New(Tool(m));
  tools.Save();
  tools.Delete(1);
  tools.Save();
  EXPECT_EQ(ini.ReadInteger("toolmenu", "entries", -1), 2);
  EXPECT_EQ(ini.ReadString("tool0", "menu", ""), "a");
  EXPECT_EQ(ini.ReadString("tool1", "menu", ""), "c");
  EXPECT_EQ(ini.ReadString("tool1", "program", ""), "/bin/c");
  // A tool2 section left behind would show up in this list.
  EXPECT_EQ(ini.SectionNames(), (std::vector<std::string>{"toolmenu", "tool0", "tool1"}));
}

TEST_F(UserToolsTest, ChangeRenamesAndKeysAreWrittenInOrder) {
  UserTools tools(ini);
  tools.New(Tool("old"));
  UserTool t = Tool("new");
  t.parameters = "-x";
  t.directory = "/w";
  tools.Change(0, t);
  tools.Save();
  EXPECT_EQ(tmp.Read("kvo11.ini"),
            "[toolmenu]\nentries=1\n\n[tool0]\nmenu=new\nprogram=/bin/new\nparameters=-x\n"
            "directory=/w\n");
}

// The stored count cannot be relied on, so the highest section present limits it: tool1 allows two
// entries, however large the number is.
TEST_F(UserToolsTest, EntriesIsBoundedByTheSectionsPresent) {
  tmp.Write("kvo11.ini", "[toolmenu]\nentries=2147483647\n[tool1]\nmenu=second\n");
  UserTools tools(ini);
  ASSERT_EQ(tools.Count(), 2);  // tool0 is missing: an empty line, as stored
  EXPECT_EQ(tools.Tools()[0].menu, "");
  EXPECT_EQ(tools.Tools()[1].menu, "second");
}

// Quotes may start inside a word, so x"y z"w is the single word "xy zw". A quote that is not
// closed runs to the end of the text, and an empty pair is an empty word, unlike blanks alone.
TEST(SplitParameters, BlanksSeparateQuotesGroupNothingElseIsSpecial) {
  struct Case {
    const char* text;
    std::vector<std::string> want;
  } cases[] = {
      {"", {}},
      {"   ", {}},
      {"a;b \"c d\"", {"a;b", "c d"}},
      {"$(rm -rf x) `id` >out | y", {"$(rm", "-rf", "x)", "`id`", ">out", "|", "y"}},
      {"\ta\t\tb ", {"a", "b"}},
      {"x\"y z\"w", {"xy zw"}},
      {"\"\"", {""}},
      {"\"open end", {"open end"}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitParameters(c.text), c.want) << c.text;
  UserTool t;
  t.program = "/bin/view";
  // The blank after the program stays even when there are no parameters.
  EXPECT_EQ(ToolCommandText(t), "/bin/view ");
}

}  // namespace
}  // namespace kvo
