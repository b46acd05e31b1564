/*
 * Drives BuildRunner through whole runs without starting a real program. Scripted classes play the
 * process, the event pump, the timer and the dialogs, and a test steps into the middle of a run
 * through onStart or onRound. The output files are real, written to a temporary directory, because
 * the runner itself has to read and delete them.
 */
#include "build_runner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "status_log.h"
#include "testing/fake_dialogs.h"
#include "testing/temp_dir.h"
#include "testing/whole_file.h"

namespace kvo {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// A process that ends after a set number of Exited calls. Terminate and Finish set separate flags,
// so a test can tell a run that was cut off from one that completed.
class ScriptedProcess : public ProcessRunner {
 public:
  StartResult Start(const std::string& line, const std::string& dir) override {
    lines.push_back(line);
    dirs.push_back(dir);
    // Runs before the start is reported, so files written here exist by the time the runner looks
    // for output.
    if (onStart) onStart(dir);
    running = result.started;
    return result;
  }
  bool Exited() override {
    // Stays at 0 once reached, so later calls go on answering true. With the default of 1 the
    // first call already reports the end.
    if (roundsLeft > 0) --roundsLeft;
    return roundsLeft == 0;
  }
  void Terminate() override {
    terminated = true;
    running = false;
  }
  void Finish() override {
    finished = true;
    running = false;
  }

  StartResult result{true, 0};
  int roundsLeft = 1;  // Exited() calls until the program has ended
  std::function<void(const std::string&)> onStart;
  Lines lines, dirs;
  bool running = false, terminated = false, finished = false;
};

// Returns at once instead of blocking, and hands onRound the number of the round, counted from 1.
class ScriptedPump : public EventPump {
 public:
  void ProcessEvents(int maxMs) override {
    ++rounds;
    lastMs = maxMs;
    if (onRound) onRound(rounds);
  }
  bool Terminating() const override { return terminating; }

  int rounds = 0;
  int lastMs = -1;
  bool terminating = false;
  std::function<void(int)> onRound;
};

// Time passes only when a test calls Fire. An empty tick is the stopped state, so Fire after Stop
// does nothing.
class ManualTimer : public IntervalTimer {
 public:
  void Start(int ms, std::function<void()> t) override {
    intervalMs = ms;
    tick = std::move(t);
  }
  void Stop() override { tick = nullptr; }
  bool Active() const override { return static_cast<bool>(tick); }
  void Fire() {
    if (tick) tick();
  }
  int intervalMs = 0;
  std::function<void()> tick;
};

class BuildRunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    runner.SetWaitingChanged([this](bool on) { waitingEvents.push_back(on); });
    runner.SetPanelText([this](const std::string& t) { panel.push_back(t); });
  }

  std::string Dir() const { return dir.string(); }
  // The names match the -o and -e arguments of the command line the runner builds.
  void WriteOutputs(const std::string& d, const std::string& out, const std::string& err) {
    std::ofstream(d + "/_.log", std::ios::binary) << out;
    std::ofstream(d + "/_.err", std::ios::binary) << err;
  }

  TempDir tmp_;
  fs::path dir{tmp_.Path()};
  StatusLog status;
  ScriptedProcess process;
  ScriptedPump pump;
  ManualTimer timer;
  FakeDialogs dialogs;
  Lines changedTo;
  // Has to stay below the members it is given, since members are built in the order of their
  // declaration. The lambda plays the change of directory: it drops a final "/" in the caller's
  // string and throws if the directory is missing.
  BuildRunner runner{status, process, pump, timer, dialogs, [this](std::string& d) {
                       if (d.size() > 1 && d.back() == '/') d.pop_back();
                       if (!fs::is_directory(d)) throw std::runtime_error("no directory " + d);
                       changedTo.push_back(d);
                       return d;
                     }};
  std::vector<bool> waitingEvents;
  Lines panel;
};

TEST_F(BuildRunnerTest, ShowsDirectoryCommandDotsAndOutputThenDeletesTheFiles) {
  // Absent from the lines expected below, because a run clears the status first.
  status.AddStatusLine("old text");
  // Exited answers false, false, true, so the pump runs twice. Each round fires the timer once,
  // and the command line ends up with two dots.
  process.roundsLeft = 3;
  process.onStart = [this](const std::string& d) { WriteOutputs(d, "out 1\r\nout 2\r\n", "!E a.c(3): bad\n"); };
  pump.onRound = [this](int) {
    EXPECT_TRUE(runner.Compiling());
    EXPECT_TRUE(runner.Waiting());
    timer.Fire();
  };
  runner.RunCommand(Dir() + "/", "kvo11 -c a.c");

  EXPECT_EQ(process.lines, Lines{"ysh.pif -o _.log -e _.err kvo11 -c a.c"});
  // The "/" passed to RunCommand is gone, as the process gets the path left by the change of
  // directory.
  EXPECT_EQ(process.dirs, Lines{Dir()});
  // The _.log text comes before the _.err text, without the CR of its line ends, and a blank line
  // closes the report.
  EXPECT_EQ(status.Lines(),
            (Lines{Dir(), "kvo11 -c a.c..", "out 1", "out 2", "!E a.c(3): bad", ""}));
  EXPECT_EQ(timer.intervalMs, 2200);
  EXPECT_EQ(pump.lastMs, BuildRunner::kWaitSliceMs);
  EXPECT_TRUE(process.finished);
  EXPECT_FALSE(process.terminated);
  EXPECT_FALSE(fs::exists(dir / "_.log"));
  EXPECT_FALSE(fs::exists(dir / "_.err"));
  EXPECT_FALSE(runner.Compiling());
  EXPECT_FALSE(timer.Active());
  EXPECT_EQ(waitingEvents, (std::vector<bool>{true, false}));
  EXPECT_EQ(panel, Lines{"kvo11 -c a.c"});
}

TEST_F(BuildRunnerTest, LongCommandGoesThroughTmpWhichIsRemovedAfterwards) {
  std::string cmd = "kvo11 " + std::string(69, 'x');  // 75 characters
  std::string seen;
  process.onStart = [&](const std::string& d) {
    // Has to be read while the program starts, since the file is deleted after the run.
    seen = ReadAll(d + "/_.tmp");
  };
  runner.RunCommand(Dir(), cmd);
  EXPECT_EQ(process.lines, Lines{"ysh.pif -o _.log -e _.err @_.tmp"});
  EXPECT_EQ(seen, cmd + "\r\n");
  EXPECT_FALSE(fs::exists(dir / "_.tmp"));
}

TEST_F(BuildRunnerTest, TmpSymlinkIsReplacedNotFollowed) {
  fs::path outside = dir / "outside.txt";
  std::ofstream(outside) << "keep";
  // The link occupies the name the runner uses for a long command. Writing through it would
  // overwrite outside.txt, so the link itself has to be replaced.
  fs::create_symlink(outside, dir / "_.tmp");
  runner.RunCommand(Dir(), "kvo11 " + std::string(80, 'y'));
  EXPECT_EQ(ReadAll(outside), "keep");
}

TEST_F(BuildRunnerTest, StartFailureShowsTheBoxAndWaitsForNothing) {
  // The 2 is the error code that the box below words as "File was not found."
  process.result = {false, 2};
  runner.RunCommand(Dir(), "kvo11 -c a.c");
  EXPECT_EQ(dialogs.Texts(), Lines{"kvo11 failed to start:\nFile was not found."});
  EXPECT_EQ(pump.rounds, 0);
  EXPECT_TRUE(waitingEvents.empty());
  EXPECT_FALSE(runner.Compiling());
  // Both lines are shown before the start is tried, so they remain after the failure.
  EXPECT_EQ(status.Lines(), (Lines{Dir(), "kvo11 -c a.c"}));
}

TEST_F(BuildRunnerTest, InterruptEndsTheProgramAndShowsItsPartialOutput) {
  // Far more rounds than the test needs, so the run can end only through the interrupt.
  process.roundsLeft = 1000;
  process.onStart = [this](const std::string& d) { WriteOutputs(d, "partial\n", ""); };
  pump.onRound = [this](int round) {
    // No answer is queued, so the fake box agrees and the interrupt is confirmed.
    if (round == 2) runner.InterruptCompilation();
  };
  runner.RunCommand(Dir(), "ymake -f p.mak");
  EXPECT_EQ(dialogs.Texts(), Lines{kInterruptQuestion});
  EXPECT_TRUE(process.terminated);
  EXPECT_TRUE(runner.Interrupted());
  // What the program wrote before it was stopped is still shown, and the files are removed as
  // after a normal end.
  EXPECT_EQ(status.Lines(), (Lines{Dir(), "ymake -f p.mak", "partial", ""}));
  EXPECT_FALSE(fs::exists(dir / "_.log"));
}

TEST_F(BuildRunnerTest, InterruptAnsweredNoChangesNothing) {
  // Exited answers false three times, which leaves rounds after the refused interrupt for the run
  // to go on and end through Finish.
  process.roundsLeft = 4;
  dialogs.answers = {MsgAnswer::No};
  pump.onRound = [this](int round) {
    if (round == 1) runner.InterruptCompilation();
  };
  runner.RunCommand(Dir(), "kvo11 a.c");
  EXPECT_FALSE(runner.Interrupted());
  EXPECT_FALSE(process.terminated);
  EXPECT_TRUE(process.finished);
}

TEST_F(BuildRunnerTest, AnInterruptBelongsToItsOwnRun) {
  process.roundsLeft = 1000;
  pump.onRound = [this](int round) {
    if (round == 2) runner.InterruptCompilation();
  };
  runner.RunCommand(Dir(), "kvo11 a.c");
  ASSERT_TRUE(runner.Interrupted());
  process.result = {false, 2};  // the next program is not found
  // Even a run that never gets its program started has to clear the flag. Otherwise a caller that
  // checks Interrupted after each step would see the earlier answer again.
  runner.RunCommand(Dir(), "ycpp -m a.dp2 a.c");
  EXPECT_FALSE(runner.Interrupted());
}

TEST_F(BuildRunnerTest, InterruptOutsideARunDoesNotAsk) {
  runner.InterruptCompilation();
  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_FALSE(runner.Interrupted());
}

TEST_F(BuildRunnerTest, MissingDirectoryThrowsWithTheRunnerReset) {
  // The error comes from the change of directory, before the process is asked to start, so no
  // command line is recorded.
  EXPECT_THROW(runner.RunCommand(Dir() + "/missing", "kvo11 a.c"), std::runtime_error);
  EXPECT_FALSE(runner.Compiling());
  EXPECT_FALSE(timer.Active());
  EXPECT_FALSE(runner.Waiting());
  EXPECT_TRUE(process.lines.empty());
}

TEST_F(BuildRunnerTest, ErrorDuringTheWaitStillEndsTheProgramAndResets) {
  process.roundsLeft = 1000;
  pump.onRound = [](int) { throw std::runtime_error("boom"); };
  // The error reaches the caller, but the program is ended, the timer stopped and the waiting
  // callback told false on the way out.
  EXPECT_THROW(runner.RunCommand(Dir(), "kvo11 a.c"), std::runtime_error);
  EXPECT_TRUE(process.terminated);
  EXPECT_FALSE(runner.Compiling());
  EXPECT_FALSE(timer.Active());
  EXPECT_EQ(waitingEvents, (std::vector<bool>{true, false}));
}

TEST_F(BuildRunnerTest, NothingStartsWhileTheIdeIsClosing) {
  pump.terminating = true;
  runner.RunCommand(Dir(), "kvo11 a.c");
  EXPECT_TRUE(process.lines.empty());
  // Neither the directory nor the command is shown.
  EXPECT_EQ(status.Lines(), Lines{""});
}

TEST_F(BuildRunnerTest, ClosingDuringTheWaitEndsTheProgramAndReturnsAtOnce) {
  process.roundsLeft = 1000;
  pump.onRound = [this](int) { pump.terminating = true; };
  runner.RunCommand(Dir(), "kvo11 a.c");
  EXPECT_TRUE(process.terminated);
  // The closing state is noticed right after the round that set it. The output step is skipped
  // too, so the status lacks the blank line that ends other runs.
  EXPECT_EQ(pump.rounds, 1);
  EXPECT_EQ(status.Lines(), (Lines{Dir(), "kvo11 a.c"}));
}

TEST_F(BuildRunnerTest, ASecondCommandDuringTheWaitIsRefused) {
  process.roundsLeft = 2;
  pump.onRound = [this](int round) {
    // Called from inside the first run's wait, as happens when the event loop handles a user's
    // command during a build.
    if (round == 1) runner.RunCommand(Dir(), "kvo11 b.c");
  };
  runner.RunCommand(Dir(), "kvo11 a.c");
  EXPECT_EQ(process.lines.size(), 1u);
  // The refusal is added to the text of the running command and does not clear it; the first run
  // then finishes as usual.
  EXPECT_EQ(status.Lines(), (Lines{Dir(), "kvo11 a.c", "Compiler in use", ""}));
}

TEST(CommandProgramTest, IsTheTextBeforeTheFirstBlank) {
  EXPECT_EQ(CommandProgram("kvo11 -c a.c"), "kvo11");
  // Without a blank the whole text is the program.
  EXPECT_EQ(CommandProgram("ymake"), "ymake");
}

}  // namespace
}  // namespace kvo
