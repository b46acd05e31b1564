// The build runner with the real process runner, on the stand-in toolchain
// programs.
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "build_runner.h"
#include "posix_process_runner.h"
#include "status_log.h"
#include "testing/fake_dialogs.h"
#include "testing/temp_dir.h"
#include "testing/whole_file.h"

namespace kvo {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// Blocks for the slice like the GUI's event loop would, then runs the
// test's check of the moment.
class BlockingPump : public EventPump {
 public:
  void ProcessEvents(int maxMs) override {
    poll(nullptr, 0, maxMs);
    ++rounds;
    if (onRound) onRound();
  }
  bool Terminating() const override { return false; }
  std::function<void()> onRound;
  int rounds = 0;
};

// Keeps the flag but drops the callback, so work on an interval never runs in these tests.
class NoTimer : public IntervalTimer {
 public:
  void Start(int, std::function<void()>) override { active = true; }
  void Stop() override { active = false; }
  bool Active() const override { return active; }
  bool active = false;
};

// A process that is gone, or a zombie nobody has collected yet.
bool ProcessGone(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  if (!stat) return true;
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // The name in parentheses may itself contain a parenthesis, so the last one is searched for. In
  // 42 (sh) Z 1 it is at index 6 and the state letter at 8.
  size_t close = text.rfind(')');
  return close != std::string::npos && close + 2 < text.size() && text[close + 2] == 'Z';
}

class ProcessRunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    src = root / "src";
    fs::create_directories(src);
    log = root / "tool.log";
    const char* path = std::getenv("PATH");
    oldPath = path ? path : "";
    setenv("PATH", (std::string(KVO_FAKEBIN_DIR) + ":" + oldPath).c_str(), 1);
    setenv("FAKE_TOOL_LOG", log.c_str(), 1);
  }
  // The environment belongs to the whole test process, so anything a test set would leak into the
  // next.
  void TearDown() override {
    setenv("PATH", oldPath.c_str(), 1);
    for (const char* v : {"FAKE_TOOL_LOG", "FAKE_KVO11_STDOUT", "FAKE_KVO11_STDERR",
                          "FAKE_KVO11_SLEEP_MS", "FAKE_SPAWN_CHILD"})
      unsetenv(v);
  }

  TempDir tmp_;
  fs::path root{tmp_.Path()}, src, log;
  std::string oldPath;
  StatusLog status;
  PosixProcessRunner process;
  BlockingPump pump;
  NoTimer timer;
  FakeDialogs dialogs;
  // Declared last, after all it is given, so it is destroyed first. The resolver cuts one trailing
  // slash, so /p/src/ is shown as /p/src, leaves a lone / as it is, and throws for anything but a
  // directory.
  BuildRunner runner{status, process, pump, timer, dialogs, [](std::string& d) {
                       if (d.size() > 1 && d.back() == '/') d.pop_back();
                       if (!fs::is_directory(d)) throw std::runtime_error("no directory " + d);
                       return fs::absolute(d).string();
                     }};
};

TEST_F(ProcessRunnerTest, RunsTheProgramInTheDirectoryAndShowsItsOutput) {
  setenv("FAKE_KVO11_STDOUT", "compiled\r\nline two\n", 1);
  setenv("FAKE_KVO11_STDERR", "!E a.c(3): oops\n", 1);
  runner.RunCommand(src.string() + "/", "kvo11 -g  -c a.c");
  // Standard output comes before standard error, without the carriage return, and an empty line
  // closes the run. The command keeps its double space here, but the log below shows four
  // arguments and no empty one.
  EXPECT_EQ(status.Lines(), (Lines{src.string(), "kvo11 -g  -c a.c", "compiled", "line two",
                                   "!E a.c(3): oops", ""}));
  EXPECT_EQ(ReadAll(log), "tool kvo11\ncwd " + src.string() +
                               "\narg0 kvo11\narg1 -g\narg2 -c\narg3 a.c\nfds\nend\n");
  EXPECT_FALSE(fs::exists(src / "_.log"));
  EXPECT_FALSE(fs::exists(src / "_.err"));
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(ProcessRunnerTest, SeventyFiveCharactersGoThroughTheResponseFile) {
  // The prefix with its space has 6 characters, so 68 more make 74 and 69 make 75, one on each
  // side of the limit.
  std::string direct = "kvo11 " + std::string(68, 'a');  // 74 characters
  std::string viaTmp = "kvo11 " + std::string(69, 'b');  // 75 characters
  runner.RunCommand(src.string(), direct);
  runner.RunCommand(src.string(), viaTmp);
  std::string record = ReadAll(log);
  EXPECT_NE(record.find("arg1 " + std::string(68, 'a') + "\nfds\nend\n"), std::string::npos);
  // The argument is still passed as usual; the response file holds the whole command line besides,
  // ended by CR and LF.
  EXPECT_NE(record.find("arg1 " + std::string(69, 'b') + "\ntmp " + viaTmp + "\\r\\n\nfds\nend\n"),
            std::string::npos);
  EXPECT_EQ(record.find("tmp kvo11 aaa"), std::string::npos);
  EXPECT_FALSE(fs::exists(src / "_.tmp"));
}

TEST_F(ProcessRunnerTest, NamesReachTheProgramLiterallyWithoutAShell) {
  // The quotes only group: they are removed, and the semicolons inside arrive as part of one
  // argument. A shell would have run touch.
  runner.RunCommand(src.string(), "kvo11 -c \"a;touch pwned;.c\" b$(touch${IFS}x)~;.c");
  std::string record = ReadAll(log);
  EXPECT_NE(record.find("arg2 a;touch pwned;.c\narg3 b$(touch${IFS}x)~;.c\nfds\nend\n"),
            std::string::npos)
      << record;
  EXPECT_FALSE(fs::exists(src / "pwned"));
}

TEST_F(ProcessRunnerTest, MissingProgramShowsTheStartErrorBox) {
  setenv("PATH", "/nonexistent", 1);
  runner.RunCommand(src.string(), "kvo11 -c a.c");
  EXPECT_EQ(dialogs.Texts(), Lines{"kvo11 failed to start:\nFile was not found."});
  EXPECT_FALSE(runner.Compiling());
  EXPECT_FALSE(fs::exists(log));

  dialogs.shown.clear();
  // A name with a slash is a path, so a missing directory is reported differently from a program
  // not found in PATH.
  runner.RunCommand(src.string(), "nodir/kvo11 -c a.c");
  EXPECT_EQ(dialogs.Texts(), Lines{"nodir/kvo11 failed to start:\nPath was not found."});
}

TEST_F(ProcessRunnerTest, ProgramsInTheProjectDirectoryAreNotRunByName) {
  fs::copy_file(fs::path(KVO_FAKEBIN_DIR) / "kvo11", src / "ycpp");
  // The command runs in src, so the entry . would find the copy there; the name must stay
  // unresolved all the same.
  setenv("PATH", (std::string(".:") + src.string() + "/..:" + "/nonexistent").c_str(), 1);
  runner.RunCommand(src.string(), "ycpp -m a.dp2 a.c");
  EXPECT_EQ(dialogs.Texts(), Lines{"ycpp failed to start:\nFile was not found."});
}

TEST_F(ProcessRunnerTest, InterruptEndsTheWholeProcessGroup) {
  fs::path pidFile = root / "child.pid";
  setenv("FAKE_KVO11_STDOUT", "partial\n", 1);
  setenv("FAKE_KVO11_SLEEP_MS", "10000", 1);
  setenv("FAKE_SPAWN_CHILD", pidFile.c_str(), 1);
  pump.onRound = [&] {
    // Interrupt once the tool has started its child.
    if (fs::exists(pidFile) && !runner.Interrupted()) runner.InterruptCompilation();
  };
  auto start = std::chrono::steady_clock::now();
  runner.RunCommand(src.string(), "kvo11 -c slow.c");
  auto took = std::chrono::steady_clock::now() - start;

  // The tool would sleep for ten seconds, so ending within five shows it was stopped, not waited
  // for.
  EXPECT_LT(took, std::chrono::seconds(5));
  EXPECT_TRUE(runner.Interrupted());
  EXPECT_EQ(status.Lines(), (Lines{src.string(), "kvo11 -c slow.c", "partial", ""}));
  pid_t child = std::stoi(ReadAll(pidFile));
  // The grandchild is killed with the group; it may linger a moment as a
  // zombie until its new parent collects it.
  for (int i = 0; i < 100 && !ProcessGone(child); ++i) poll(nullptr, 0, 10);
  EXPECT_TRUE(ProcessGone(child));
  EXPECT_FALSE(fs::exists(src / "_.log"));
}

TEST_F(ProcessRunnerTest, OutputFileSymlinkIsReplacedNotFollowed) {
  // The tool's output is written under this name in the directory; opened through the link it
  // would overwrite the outside file.
  fs::path outside = root / "precious.txt";
  std::ofstream(outside) << "keep me";
  fs::create_symlink(outside, src / "_.log");
  setenv("FAKE_KVO11_STDOUT", "tool output\n", 1);
  runner.RunCommand(src.string(), "kvo11 a.c");
  EXPECT_EQ(ReadAll(outside), "keep me");
  EXPECT_EQ(status.Line(2), "tool output");
}

TEST_F(ProcessRunnerTest, ToolInheritsNoDescriptorsOfTheIde) {
  int fd = open(log.c_str(), O_WRONLY | O_CREAT, 0644);  // without O_CLOEXEC
  ASSERT_GE(fd, 3);
  runner.RunCommand(src.string(), "kvo11 a.c");
  close(fd);
  // Nothing stands between fds and end, so the descriptor opened above did not reach the tool.
  EXPECT_NE(ReadAll(log).find("\nfds\nend\n"), std::string::npos) << ReadAll(log);
}

}  // namespace
}  // namespace kvo
