#include "help_file.h"

#include <gtest/gtest.h>

#include <set>

#include "help_search.h"
#include "help_topics.h"
#include "testing/fake_dialogs.h"
#include "testing/temp_dir.h"

namespace kvo {
namespace {

struct RecordingOpener : FileOpener {
  bool OpenFile(const std::string& path) override {
    opened.push_back(path);
    return works;
  }
  std::vector<std::string> opened;
  // The answer given to the caller; false plays a system with no program for the file. The path is
  // recorded either way.
  bool works = true;
};

struct RecordingViewer : HelpViewer {
  void ShowContents() override { shown.push_back("contents"); }
  void ShowSearch() override { shown.push_back("search"); }
  void ShowTopic(int context) override { shown.push_back(std::to_string(context)); }
  std::vector<std::string> shown;
};

// The help file is written after the HelpFile object was built and the next call already opens it,
// so its presence must be looked up at each request and not kept from the constructor.
TEST(HelpFile, BuiltInHelpWithoutAFileAndTheUsersFileWhenThereIsOne) {
  TempDir program;
  FakeDialogs dialogs;
  RecordingOpener opener;
  RecordingViewer viewer;
  HelpFile help(dialogs, opener, viewer, program.Path() + "/");
  help.Contents();
  help.Search();
  help.Topic(2000);
  EXPECT_EQ(viewer.shown, (std::vector<std::string>{"contents", "search", "2000"}));
  EXPECT_TRUE(opener.opened.empty());
  EXPECT_TRUE(dialogs.shown.empty());

  program.Write("KVOIDE.HLP", "help");
  help.Search();
  help.Topic(1017);
  EXPECT_EQ(opener.opened, std::vector<std::string>(2, program.Path() + "/KVOIDE.HLP"));
  // Still the three entries from before the file existed: a request handed to the opener must not
  // reach the viewer as well.
  EXPECT_EQ(viewer.shown.size(), 3u);
  opener.works = false;
  help.Contents();
  EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"No program to show the help file " +
                                                      program.Path() + "/KVOIDE.HLP."});
}

TEST(HelpTopics, EachContextHasOnePageAndTitle) {
  std::set<std::string> pages;
  for (const HelpTopic& t : HelpTopics()) {
    // Compares addresses, so the lookup must return the table's own entry and not a copy. Two
    // topics with the same context would fail here, as one lookup cannot point to both.
    EXPECT_EQ(HelpTopicFor(t.context), &t);
    EXPECT_TRUE(pages.insert(t.page).second) << t.page;
    EXPECT_FALSE(t.title.empty());
  }
  EXPECT_EQ(HelpTopicFor(0), nullptr);
}

// Case and word order do not count, and the words may be spread over title and text: "options
// terminal" finds b through one word in each. A query of blanks has no word that could be missing,
// so all pages come back in their given order.
TEST(HelpSearch, EveryWordMustBeThereAndTitleHitsComeFirst) {
  std::vector<HelpPageText> pages = {{"a", "Terminal", "Baud rate and COM port"},
                                     {"b", "Compiler options", "the terminal window"},
                                     {"c", "Linker", "stack"}};
  auto pagesOf = [&](const std::string& q) {
    std::string s;
    for (const HelpPageText* p : SearchHelp(pages, q)) s += p->page;
    return s;
  };
  EXPECT_EQ(pagesOf("TERMINAL"), "ab");
  EXPECT_EQ(pagesOf("terminal window"), "b");
  EXPECT_EQ(pagesOf("window terminal"), "b");
  EXPECT_EQ(pagesOf("baud com"), "a");
  EXPECT_EQ(pagesOf("options terminal"), "b");
  EXPECT_EQ(pagesOf("nothing"), "");
  EXPECT_EQ(pagesOf("  "), "abc");
}

}  // namespace
}  // namespace kvo
