/*
 * Follows one HelpFile through a missing file, a successful opening and a failed one. The
 * recording opener shows which path was tried and the fake dialogs show what the user was told.
 */
#include "help_file.h"

#include <gtest/gtest.h>

#include "testing/fake_dialogs.h"
#include "testing/temp_dir.h"

namespace kvo {
namespace {

struct RecordingOpener : FileOpener {
  bool OpenFile(const std::string& path) override {
    // Recorded before the result is returned, so a failed attempt shows up here too.
    opened.push_back(path);
    return works;
  }
  std::vector<std::string> opened;
  bool works = true;
};

TEST(HelpFile, IsTakenFromTheProgramDirectoryAndAMissingOneIsSaidSo) {
  TempDir program;
  FakeDialogs dialogs;
  RecordingOpener opener;
  HelpFile help(dialogs, opener, program.Path() + "/");
  help.Contents();
  EXPECT_TRUE(opener.opened.empty());
  EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"The help file " + program.Path() +
                                                      "/KVOIDE.HLP is missing."});
  program.Write("KVOIDE.HLP", "help");
  help.Search();
  EXPECT_EQ(opener.opened, std::vector<std::string>{program.Path() + "/KVOIDE.HLP"});
  opener.works = false;
  help.Contents();
  // One message is from the missing file and one from the failed opening; the successful Search
  // added none.
  EXPECT_EQ(dialogs.shown.size(), 2u);
}

}  // namespace
}  // namespace kvo
