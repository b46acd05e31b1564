/*
 * Checks how window state, size and position travel between a WindowPlacement and an ini section.
 * The caller passes in a placement with its own values, reading replaces those it finds, and two
 * flags tell whether size and position were read. Numbers are cut to 16 signed bits, and a
 * maximized window leaves the stored size and position alone.
 */
#include "window_placement.h"

#include <gtest/gtest.h>

#include "testing/temp_dir.h"

namespace kvo {
namespace {

class PlacementTest : public ::testing::Test {
 protected:
  PlacementTest() : ini(tmp.File("kvo11.ini")) {}
  // The four values differ, so a mixed-up key would show.
  WindowPlacement Window() {
    WindowPlacement w;
    w.width = 300;
    w.height = 200;
    w.top = 10;
    w.left = 20;
    return w;
  }
  // Declared before ini, which is built from its path.
  TempDir tmp;
  IniFile ini;
};

TEST_F(PlacementTest, AMissingSectionChangesNothing) {
  WindowPlacement w = Window();
  RestoreWindowState(ini, "Status", w);
  EXPECT_EQ(w.state, kStateNormal);
  EXPECT_EQ(w.width, 300);
  EXPECT_EQ(w.left, 20);
  EXPECT_FALSE(w.sizeRead);
  EXPECT_FALSE(w.positionRead);
}

// The unreadable width shows that nothing past the state is used when the window is maximized.
TEST_F(PlacementTest, MaximizedReadsAndWritesOnlyTheState) {
  tmp.Write("kvo11.ini", "[Main]\nState=2\nWidth=junk\nHeight=5\nTop=6\nLeft=7\n");
  WindowPlacement w = Window();
  RestoreWindowState(ini, "Main", w);
  EXPECT_EQ(w.state, kStateMaximized);
  EXPECT_EQ(w.height, 200);
  EXPECT_FALSE(w.sizeRead || w.positionRead);

  // The changed width must not reach the file, so the size for the normal state outlives a session
  // that ended maximized.
  w.width = 999;
  StoreWindowState(ini, "Main", w);
  EXPECT_EQ(tmp.Read("kvo11.ini"), "[Main]\nState=2\nWidth=junk\nHeight=5\nTop=6\nLeft=7\n");
}

TEST_F(PlacementTest, StoreWritesAllFourKeysInOrderAndRoundTrips) {
  WindowPlacement w = Window();
  StoreWindowState(ini, "File3", w);
  EXPECT_EQ(tmp.Read("kvo11.ini"),
            "[File3]\nState=0\nWidth=300\nHeight=200\nTop=10\nLeft=20\n");
  // Starts from a default placement, so the values compared below come from the file.
  WindowPlacement back;
  RestoreWindowState(ini, "File3", back);
  EXPECT_EQ(back.width, 300);
  EXPECT_EQ(back.height, 200);
  EXPECT_EQ(back.top, 10);
  EXPECT_EQ(back.left, 20);
  EXPECT_TRUE(back.sizeRead && back.positionRead);
}

// The last argument false skips the size even though the file has one.
TEST_F(PlacementTest, WithoutSizeReadsOnlyThePosition) {
  tmp.Write("kvo11.ini", "[Compiler Option]\nWidth=1\nHeight=2\nTop=0x40\nLeft=65600\n");
  WindowPlacement w = Window();
  RestoreWindowPlacement(ini, "Compiler Option", w, false);
  EXPECT_EQ(w.width, 300);
  EXPECT_EQ(w.height, 200);
  EXPECT_FALSE(w.sizeRead);
  EXPECT_EQ(w.top, 64);   // hexadecimal
  // 65600 - 65536 = 64.
  EXPECT_EQ(w.left, 64);  // low 16 bits of 65600
  EXPECT_TRUE(w.positionRead);

  StoreWindowPlacement(ini, "Compiler Option", w);
  // Storing writes the size regardless, so 1 and 2 become 300 and 200. This pair of calls has no
  // State key.
  EXPECT_EQ(tmp.Read("kvo11.ini"), "[Compiler Option]\nWidth=300\nHeight=200\nTop=64\nLeft=64\n");
}

// 65535 has all 16 bits set and so reads as -1, which allows positions left of or above the
// screen.
TEST_F(PlacementTest, LowSixteenBitsAreSigned) {
  tmp.Write("kvo11.ini", "[W]\nLeft=65535\nTop=-8\n");
  WindowPlacement w = Window();
  RestoreWindowPlacement(ini, "W", w, true);
  EXPECT_EQ(w.left, -1);
  EXPECT_EQ(w.top, -8);
  // The section has no size keys, so the flag stays false although the size was asked for.
  EXPECT_FALSE(w.sizeRead);
}

// The size is still read after an unknown state, since the window is then treated as normal.
TEST_F(PlacementTest, AStateOutsideTheRangeCountsAsNormal) {
  tmp.Write("kvo11.ini", "[W]\nState=7\nWidth=50\n");
  WindowPlacement w = Window();
  RestoreWindowState(ini, "W", w);
  EXPECT_EQ(w.state, kStateNormal);
  EXPECT_EQ(w.width, 50);
}

}  // namespace
}  // namespace kvo
