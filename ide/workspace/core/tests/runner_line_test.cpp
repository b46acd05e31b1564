/*
 * Checks how a command gets to the runner and how the runner takes it apart. A short command
 * stands on the runner line itself, a long one goes into a response file that the line names, and
 * the parser accepts both forms. The last tests cover the message for a program that could not be
 * started.
 */
#include "runner_line.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "exec_error.h"
#include "runner_command.h"

namespace kvo {
namespace {

TEST(RunnerLineTest, LongCommandsGoThroughTheResponseFile) {
  const std::string prefix = kRunnerPrefix;
  // The lengths below depend on this: 26 + 74 = 100 characters is the longest line that still
  // holds the command, and 75 makes 101.
  ASSERT_EQ(prefix.size(), 26u);
  for (size_t len : {1u, 73u, 74u}) {
    std::string cmd(len, 'c');
    RunnerLine r = ComposeRunnerLine(prefix, cmd);
    EXPECT_FALSE(r.useTmp) << len;
    EXPECT_EQ(r.line, prefix + cmd);
  }
  for (size_t len : {75u, 300u}) {
    std::string cmd(len, 'c');
    RunnerLine r = ComposeRunnerLine(prefix, cmd);
    EXPECT_TRUE(r.useTmp) << len;
    // The line no longer depends on the command's length; the full command moves to tmpContent as
    // one line.
    EXPECT_EQ(r.line, "ysh.pif -o _.log -e _.err @_.tmp");
    EXPECT_EQ(r.tmpContent, cmd + "\r\n");
  }
}

// Blanks and tabs separate words and double quotes group them. Semicolons, dollar signs,
// backquotes and backslashes are ordinary characters, so no part of a command can start another
// one. Quotes may begin inside a word, as in -DX="1 2", and an empty pair gives an empty word.
TEST(RunnerCommandTest, SplitsWordsWithoutAShell) {
  using W = std::vector<std::string>;
  struct Case {
    const char* text;
    W words;
  } cases[] = {
      {"kvo11 -c  a.c", {"kvo11", "-c", "a.c"}},
      {"\tkvo11\t-g ", {"kvo11", "-g"}},
      {"kvo11 a;rm -rf ~;.c", {"kvo11", "a;rm", "-rf", "~;.c"}},
      {"kvo11 $(HOME) `id` x\\y", {"kvo11", "$(HOME)", "`id`", "x\\y"}},
      {"kvo11 \"a;rm -rf ~;.c\" -DX=\"1 2\"", {"kvo11", "a;rm -rf ~;.c", "-DX=1 2"}},
      {"a \"\" b", {"a", "", "b"}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitCommandWords(c.text), c.words) << c.text;
}

TEST(RunnerCommandTest, ReadsTheRunnerLine) {
  auto direct = ParseRunnerLine("ysh.pif -o _.log -e _.err kvo11 -c a.c");
  // The result is an optional, so it must be known to hold a value before it is read.
  ASSERT_TRUE(direct);
  EXPECT_EQ(direct->outFile, "_.log");
  EXPECT_EQ(direct->errFile, "_.err");
  EXPECT_EQ(direct->argv, (std::vector<std::string>{"kvo11", "-c", "a.c"}));
  EXPECT_TRUE(direct->responseFile.empty());

  auto viaFile = ParseRunnerLine("ysh.pif -o _.log -e _.err @_.tmp");
  ASSERT_TRUE(viaFile);
  // With a response file argv stays empty, and the words come from the file's first line; later
  // lines are ignored.
  EXPECT_EQ(viaFile->responseFile, "_.tmp");
  EXPECT_TRUE(viaFile->argv.empty());
  EXPECT_EQ(ResponseFileCommand("kvo11 -c a.c\r\nignored\r\n"), "kvo11 -c a.c");

  // These fail for another program name, a missing -e part, no command at all, and an empty line.
  for (const char* bad : {"sh -c x", "ysh.pif -o _.log kvo11", "ysh.pif -o _.log -e _.err", ""})
    EXPECT_FALSE(ParseRunnerLine(bad)) << bad;
}

// Codes without a text of their own, such as 1 and 22, share "Unknown error", but the message
// still names the program.
TEST(ExecErrorTest, NamesTheProgramAndTheReason) {
  struct Case {
    int code;
    const char* text;
  } cases[] = {
      {0, "System was out of memory, executable file was corrupt, or relocations were invalid."},
      {2, "File was not found."},
      {21, "Application requires 32-bit extensions."},
      {1, "Unknown error"},
      {22, "Unknown error"},
      {9999, "Unknown error"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ExecErrorText(c.code, "kvo11"), std::string("kvo11 failed to start:\n") + c.text);
}

TEST(ExecErrorTest, MapsErrnoToStartCodes) {
  EXPECT_EQ(ExecErrorCodeFromErrno(ENOENT), 2);
  // The second argument turns the result for ENOENT from 2 into 3, the code that ENOTDIR gives
  // without it.
  EXPECT_EQ(ExecErrorCodeFromErrno(ENOENT, true), 3);
  EXPECT_EQ(ExecErrorCodeFromErrno(ENOTDIR), 3);
  EXPECT_EQ(ExecErrorCodeFromErrno(ENOMEM), 8);
  EXPECT_EQ(ExecErrorCodeFromErrno(E2BIG), 8);
  EXPECT_EQ(ExecErrorCodeFromErrno(ENOEXEC), 11);
  // EACCES gets a code that has no text of its own.
  EXPECT_EQ(ExecErrorCodeText(ExecErrorCodeFromErrno(EACCES)), "Unknown error");
}

}  // namespace
}  // namespace kvo
