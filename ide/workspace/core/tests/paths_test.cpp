/*
 * Checks the path helpers, most of which work on text alone. ChangeToDirectory also looks at the
 * disk: it takes both names by reference, cleans the wanted directory and makes it the current
 * one, or throws IoError and leaves the current one alone. Only "/" separates names here; a colon
 * is an ordinary character.
 */
#include "paths.h"

#include <gtest/gtest.h>

#include "io_error.h"
#include "testing/temp_dir.h"

namespace kvo {
namespace {

TEST(ChangeNameExt, ReplacesOrAppendsTheExtensionOfTheNamePart) {
  struct Case {
    const char* name;
    const char* ext;
    const char* want;
  } cases[] = {
      {"lib/util", ".o", "util.o"},
      {"/src/main.c", ".o", "main.o"},
      {"/a.b/c", ".o", "c.o"},         // a dot in the directory is no extension
      {"/src/a:b.c", ".o", "a:b.o"},   // ":" is an ordinary character
      {"x.tar.gz", ".o", "x.tar.o"},   // only the last extension goes
      {"Main.C", ".lis", "Main.lis"},  // letter case kept
      {"plain", "", "plain"},
  };
  for (const Case& c : cases) EXPECT_EQ(ChangeNameExt(c.name, c.ext), c.want) << c.name;
}

TEST(ChangeToDirectory, DropsAFinalSlashAndKeepsTheRoot) {
  TempDir tmp;
  std::string current = "/";
  std::string dir = tmp.Path() + "/";
  ChangeToDirectory(dir, current);
  EXPECT_EQ(dir, tmp.Path());
  EXPECT_EQ(current, tmp.Path());

  // The root is the one name whose final slash must stay, since dropping it would leave an empty
  // name.
  std::string root = "/";
  ChangeToDirectory(root, current);
  EXPECT_EQ(root, "/");
  EXPECT_EQ(current, "/");
}

TEST(ChangeToDirectory, RelativeNamesFollowTheCurrentDirectory) {
  TempDir tmp;
  std::filesystem::create_directory(tmp.File("sub"));
  std::string current = tmp.Path();
  std::string dir = "sub/";
  ChangeToDirectory(dir, current);
  EXPECT_EQ(dir, "sub");
  EXPECT_EQ(current, tmp.File("sub"));
}

TEST(ChangeToDirectory, AMissingDirectoryOrAFileThrowsAndChangesNothing) {
  TempDir tmp;
  tmp.Write("file", "x");
  // A copy for each pass, because ChangeToDirectory needs a string it can modify.
  for (std::string bad : {tmp.File("missing"), tmp.File("file")}) {
    std::string current = tmp.Path();
    try {
      ChangeToDirectory(bad, current);
      ADD_FAILURE() << bad;
    } catch (const IoError& e) {
      // The message must contain the name that failed.
      EXPECT_NE(std::string(e.what()).find(bad), std::string::npos) << e.what();
    }
    EXPECT_EQ(current, tmp.Path());
  }
}

TEST(Paths, CleanAndAbsolute) {
  EXPECT_EQ(CleanPath("/home/u/src/"), "/home/u/src");
  // "." and the doubled slash vanish, and ".." takes c away with it, leaving a, b and d.
  EXPECT_EQ(CleanPath("/a/./b//c/../d"), "/a/b/d");
  // ".." at the root has nothing to take away and is dropped.
  EXPECT_EQ(CleanPath("/../x"), "/x");
  EXPECT_EQ(CleanPath("/"), "/");
  EXPECT_EQ(AbsolutePath("cfg", "/home/u"), "/home/u/cfg");
  EXPECT_EQ(AbsolutePath("/etc/", "/home/u"), "/etc");
  // The final slash is kept, so the result can be put straight before a file name; a bare name
  // gives an empty string.
  EXPECT_EQ(DirectoryPart("/p/a.c"), "/p/");
  EXPECT_EQ(DirectoryPart("a.c"), "");
}

TEST(ProgramDirectory, IsTheDirectoryOfThisTestProgram) {
  std::string dir = ProgramDirectory();
  ASSERT_FALSE(dir.empty());
  EXPECT_EQ(dir.back(), '/');
  // rfind from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(dir.rfind(KVO_BINARY_DIR, 0), 0u) << dir;
}

}  // namespace
}  // namespace kvo
