/*
 * Checks the status log, which keeps its own lines and tells an attached view about each change.
 * Text comes in as whole lines, as dots that lengthen the last line, or from a tool's output file,
 * whose bytes are turned into UTF-8 on the way. While output is disabled, such calls change
 * neither the lines nor the view.
 */
#include "status_log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tool_text.h"

namespace kvo {
namespace {

using Lines = std::vector<std::string>;

// Turns each call into one string, so a test can compare both the calls and their order.
class RecordingView : public StatusView {
 public:
  void StatusCleared() override { events.push_back("clear"); }
  void StatusLineAdded(const std::string& t) override { events.push_back("line " + t); }
  void StatusDotAdded() override { events.push_back("dot"); }
  std::vector<std::string> events;
};

std::string WriteTemp(const std::string& name, const std::string& bytes) {
  std::string path = (std::filesystem::temp_directory_path() / name).string();
  // The stream is a temporary that closes at the end of this statement, so the bytes are in the
  // file before the path is returned. Binary mode leaves the line ends as given.
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

TEST(StatusLogTest, StartsWithOneEmptyLineAndOutputEnabled) {
  StatusLog log;
  EXPECT_EQ(log.Lines(), Lines{""});
  EXPECT_TRUE(log.OutputEnabled());
}

// Calls made while disabled are dropped and not replayed on enabling. That holds for ClearStatus
// too, so "before" is still there.
TEST(StatusLogTest, DisabledOutputChangesNothingAndKeepsNothingBack) {
  StatusLog log;
  RecordingView view;
  log.SetView(&view);
  log.AddStatusLine("before");
  std::string file = WriteTemp("status_log_disabled.txt", "x\n");
  log.DisableStatusOutput();
  log.ClearStatus();
  log.AddStatusLine("hidden");
  log.AddProgressDot();
  log.AppendFileToStatus(file);
  log.EnableStatusOutput();
  // The first entry is the empty line a new log starts with. The view did not hear of it, since it
  // was attached later.
  EXPECT_EQ(log.Lines(), (Lines{"", "before"}));
  EXPECT_EQ(view.events, Lines{"line before"});
}

TEST(StatusLogTest, DotsExtendTheLastLine) {
  StatusLog log;
  RecordingView view;
  log.SetView(&view);
  // Without this the starting empty line would stay in front of "Bootloading".
  log.ClearStatus();
  log.AddStatusLine("Bootloading");
  for (int i = 0; i < 3; ++i) log.AddProgressDot();
  EXPECT_EQ(log.Lines(), Lines{"Bootloading..."});
  // The view gets a dot as an event of its own and not the whole line again.
  EXPECT_EQ(view.events, (Lines{"clear", "line Bootloading", "dot", "dot", "dot"}));
}

// A last line without a line end still counts, and a final line end adds no empty line. The long
// line has more than 300 characters and must not be split.
TEST(StatusLogTest, AppendsFileLinesWithCrLfOrLfAndKeepsLongLinesWhole) {
  std::string longLine = "!E /a/very/long/path/" + std::string(300, 'x') + ".c(12): msg";
  struct Case {
    const char* name;
    std::string bytes;
    Lines expected;
  } cases[] = {
      {"crlf", "one\r\ntwo\r\n", {"one", "two"}},
      {"lf", "one\ntwo", {"one", "two"}},
      {"empty lines", "a\n\nb\n", {"a", "", "b"}},
      {"long", longLine + "\nnext\n", {longLine, "next"}},
      // Tool output that is not UTF-8 is read as Latin-1.
      {"latin1", "caf\xe9\n", {"caf\xc3\xa9"}},
      {"utf8", "caf\xc3\xa9\n", {"caf\xc3\xa9"}},
  };
  for (const Case& c : cases) {
    StatusLog log;
    log.ClearStatus();
    // The same file name is used for every case, and opening it for writing drops the previous
    // contents.
    log.AppendFileToStatus(WriteTemp("status_log_append.txt", c.bytes));
    EXPECT_EQ(log.Lines(), c.expected) << c.name;
  }
}

TEST(StatusLogTest, MissingFileOrDirectoryAddsNothing) {
  StatusLog log;
  log.AppendFileToStatus("/nonexistent/dir/_.log");
  // A directory is tried as well, because opening one for reading can succeed on Linux.
  log.AppendFileToStatus(std::filesystem::temp_directory_path().string());
  EXPECT_EQ(log.Lines(), Lines{""});
}

// Each rejected string breaks a different rule. The accepted one ends in a complete sequence of
// three bytes.
TEST(ToolTextTest, RejectsMalformedUtf8) {
  EXPECT_TRUE(IsValidUtf8("plain \xe2\x82\xac"));
  EXPECT_FALSE(IsValidUtf8("\xc3"));          // cut short
  EXPECT_FALSE(IsValidUtf8("\xc0\xaf"));      // overlong "/"
  EXPECT_FALSE(IsValidUtf8("\xed\xa0\x80"));  // surrogate
  // Carriage returns are dropped anywhere in the line, not just at its end.
  EXPECT_EQ(DecodeToolLine("a\rb\r"), "ab");
}

}  // namespace
}  // namespace kvo
