/*
 * Checks the lists of recently used files and projects and the main settings that store them.
 * Items count from 1, the newest name enters at the top, and each caption carries its menu number.
 * Saving writes these captions to an ini section, and loading has to take the numbers off again to
 * get the names back.
 */
#include "recent_list.h"

#include <gtest/gtest.h>

#include "main_settings.h"
#include "testing/temp_dir.h"

namespace kvo {
namespace {

// With five places the sixth name pushes out the oldest, "/p/A". The separator appears once the
// list holds something.
TEST(RecentList, SixFilesLeaveTheLastFiveNewestFirst) {
  RecentList files(kRecentFiles);
  EXPECT_FALSE(files.SeparatorVisible());
  for (const char* f : {"/p/A", "/p/B", "/p/C", "/p/D", "/p/E", "/p/F"}) files.Add(f);
  EXPECT_EQ(files.Caption(1), "&1 /p/F");
  EXPECT_EQ(files.Caption(5), "&5 /p/B");
  EXPECT_FALSE(files.InFileMenu("/p/A"));
  EXPECT_TRUE(files.SeparatorVisible());
}

TEST(RecentList, AListedNameKeepsItsPlaceAndCaseCounts) {
  RecentList files(kRecentFiles);
  for (const char* f : {"/p/a.c", "/p/b.c", "/p/c.c"}) files.Add(f);
  // After three additions the order is c, b, a. Adding "/p/a.c" again does not move it to the top,
  // so an item keeps the number it has in the menu.
  files.Add("/p/a.c");  // item 3
  EXPECT_EQ(files.Name(3), "/p/a.c");
  EXPECT_EQ(files.FileMenuIndex("/p/a.c"), 3);
  // Items start at 1, so 0 can mean that the name is not in the list.
  EXPECT_EQ(files.FileMenuIndex("/p/A.c"), 0);
  files.Add("/p/A.c");  // another file on Linux
  EXPECT_EQ(files.Name(1), "/p/A.c");
  // The new name "/p/A.c" takes place 1 and pushes the others down by one, from 3 to 4 for
  // "/p/a.c".
  EXPECT_EQ(files.Name(4), "/p/a.c");

  RecentList projects(kRecentProjects);
  projects.Add("/p/one.ypj");
  projects.Add("/p/two.ypj");
  projects.Add("/p/one.ypj");  // item 2 stays item 2
  EXPECT_EQ(projects.Name(1), "/p/two.ypj");
  EXPECT_EQ(projects.Name(2), "/p/one.ypj");
}

// The number is taken off at the front only, so an ampersand inside a name stays, and captions do
// not double it. A caption with no name after its number gives an empty name.
TEST(RecentList, StripMenuNumberAndNamesWithAmpersands) {
  EXPECT_EQ(StripMenuNumber("&1 /p/x&y.c"), "/p/x&y.c");
  EXPECT_EQ(StripMenuNumber("&1"), "");
  RecentList files(kRecentFiles);
  files.Add("/p/x&y.c");
  EXPECT_EQ(files.Caption(1), "&1 /p/x&y.c");
}

TEST(RecentList, SavesCaptionsWithPrefixAndLoadsThemBack) {
  TempDir tmp;
  IniFile ini(tmp.File("kvo11.ini"));
  RecentList files(kRecentFiles);
  files.Add("/p/a.c");
  files.Add("/p/b c.c");
  files.Save(ini, "File");
  // Empty places are written too, so a shorter list overwrites what a longer one left.
  EXPECT_EQ(tmp.Read("kvo11.ini"), "[File]\nsep=1\n1=&1 /p/b c.c\n2=&2 /p/a.c\n3=\n4=\n5=\n");

  RecentList back(kRecentFiles);
  back.Load(ini, "File");
  EXPECT_TRUE(back.SeparatorVisible());
  EXPECT_EQ(back.Name(1), "/p/b c.c");
  EXPECT_EQ(back.Name(2), "/p/a.c");
  EXPECT_FALSE(back.InUse(3));

  // A section that does not exist loads as an empty list.
  RecentList projects(kRecentProjects);
  projects.Load(ini, "Project");
  EXPECT_FALSE(projects.SeparatorVisible());
  EXPECT_FALSE(projects.InUse(1));
}

// The expected sizes are two thirds of the screen less 20, the positions one third. For 640 that
// is 1280 / 3 = 426, less 20 = 406. For 20000 the doubled 40000 wraps to -25536, a third is -8512,
// and less 20 gives -8532.
TEST(MainSettings, ScreenDefaultsUseSixteenBitArithmetic) {
  struct Case {
    int sw, sh, w, h, left, top;
  } cases[] = {
      {640, 480, 406, 300, 213, 160},
      {1920, 1080, 1260, 700, 640, 360},
      {1024, 768, 662, 492, 341, 256},
      {20000, 480, -8532, 300, 6666, 160},  // twice 20000 wraps in 16 bits
  };
  for (const Case& c : cases) {
    WindowPlacement p = DefaultMainPlacement(c.sw, c.sh);
    EXPECT_EQ(p.width, c.w) << c.sw;
    EXPECT_EQ(p.height, c.h) << c.sh;
    EXPECT_EQ(p.left, c.left) << c.sw;
    EXPECT_EQ(p.top, c.top) << c.sh;
  }
}

TEST(MainSettings, LoadGivesDefaultsAndSaveWritesTheSectionsInOrder) {
  TempDir tmp;
  IniFile ini(tmp.File("kvo11.ini"));
  MainSettings s;
  LoadMainSettings(ini, 640, 480, s);
  EXPECT_EQ(s.placement.width, 406);
  EXPECT_EQ(s.placement.top, 160);
  // Both flags are set even though the ini file holds nothing yet.
  EXPECT_TRUE(s.placement.sizeRead && s.placement.positionRead);
  EXPECT_FALSE(s.bootstrapMode);

  s.bootstrapMode = true;
  s.projects.Add("/p/x.ypj");
  SaveMainSettings(ini, s);
  EXPECT_EQ(tmp.Read("kvo11.ini"),
            "[Main]\nState=0\nWidth=406\nHeight=300\nTop=160\nLeft=213\n\n"
            "[Terminal]\nBootstrapMode=1\n\n"
            "[File]\nsep=0\n1=\n2=\n3=\n4=\n5=\n\n"
            "[Project]\nsep=1\n1=&1 /p/x.ypj\n2=\n");

  MainSettings back;
  // The stored width of 406 wins over the 1260 that a screen of 1920 would give by default.
  LoadMainSettings(ini, 1920, 1080, back);
  EXPECT_EQ(back.placement.width, 406);
  EXPECT_TRUE(back.bootstrapMode);
  EXPECT_FALSE(back.files.SeparatorVisible());
  EXPECT_EQ(back.projects.Name(1), "/p/x.ypj");
}

}  // namespace
}  // namespace kvo
