#include "build_runner.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "exec_error.h"
#include "io_error.h"
#include "runner_line.h"

namespace kvo {

namespace {

// Written fresh each time: an existing _.tmp, also a symbolic link planted
// in a shared directory, is removed first and never followed.
void WriteResponseFile(const std::string& path, const std::string& content) {
  std::error_code ec;
  std::filesystem::remove(path, ec);
  FILE* f = std::fopen(path.c_str(), "wbx");
  if (!f) throw IoErrorFromErrno(path, errno);
  bool ok = std::fwrite(content.data(), 1, content.size(), f) == content.size();
  ok = std::fclose(f) == 0 && ok;
  if (!ok) throw IoError(path + ": write failed");
}

void RemoveQuietly(const std::string& path) {
  std::error_code ec;
  std::filesystem::remove(path, ec);
}

// Runs its action when the scope ends, also by an exception.
template <typename Fn>
class OnExit {
 public:
  explicit OnExit(Fn fn) : fn_(std::move(fn)) {}
  ~OnExit() { fn_(); }
  OnExit(const OnExit&) = delete;
  OnExit& operator=(const OnExit&) = delete;

 private:
  Fn fn_;
};

}  // namespace

std::string CommandProgram(const std::string& command) {
  return command.substr(0, command.find(' '));
}

BuildRunner::BuildRunner(StatusSink& status, ProcessRunner& process, EventPump& pump,
                         IntervalTimer& timer, Dialogs& dialogs,
                         ChangeDirectoryFn changeDirectory)
    : status_(status),
      process_(process),
      pump_(pump),
      timer_(timer),
      dialogs_(dialogs),
      changeDirectory_(std::move(changeDirectory)) {}

void BuildRunner::SetWaiting(bool on) {
  if (waiting_ == on) return;
  waiting_ = on;
  if (waitingChanged_) waitingChanged_(on);
}

void BuildRunner::InterruptCompilation() {
  if (!waiting_) return;
  if (dialogs_.Confirm(kInterruptQuestion)) interrupted_ = true;
}

void BuildRunner::RunCommand(const std::string& dirIn, const std::string& command) {
  // A command key pressed during the wait lands here again.
  if (compiling_) {
    status_.AddStatusLine("Compiler in use");
    return;
  }
  // Nothing new starts while the IDE is closing.
  if (pump_.Terminating()) return;

  compiling_ = true;
  // An interrupt belongs to one run: a program that fails to start must
  // not report the interrupt of an earlier one to a caller running several
  // commands in a row.
  interrupted_ = false;
  std::string tmpPath;
  // Whatever ends the run, also an I/O error, leaves the IDE ready for the
  // next one and no program running behind its back.
  OnExit reset([&] {
    if (live_) {
      live_ = false;
      process_.Terminate();
    }
    timer_.Stop();
    SetWaiting(false);
    if (!tmpPath.empty()) RemoveQuietly(tmpPath);
    compiling_ = false;
  });

  status_.ClearStatus();
  std::string dir = dirIn;
  std::string work = changeDirectory_(dir);
  // The error-line jump takes this line as the directory of bare names.
  status_.AddStatusLine(work);

  RunnerLine line = ComposeRunnerLine(kRunnerPrefix, command);
  if (line.useTmp) {
    std::string path = work + "/" + kRunnerTmpFile;
    WriteResponseFile(path, line.tmpContent);
    tmpPath = path;
  }

  if (panelText_) panelText_(command);
  status_.AddStatusLine(command);

  ProcessRunner::StartResult started = process_.Start(line.line, work);
  if (!started.started) {
    ShowExecError(dialogs_, started.execCode, CommandProgram(command));
    return;
  }
  live_ = true;

  timer_.Start(kProgressDotMs, [this] { status_.AddProgressDot(); });
  SetWaiting(true);
  interrupted_ = false;
  Wait();
  timer_.Stop();
  SetWaiting(false);
  // Closing the IDE: the command is ended and nothing more is shown.
  if (pump_.Terminating()) return;

  changeDirectory_(dir);
  std::string log = work + "/" + kRunnerLogFile;
  std::string err = work + "/" + kRunnerErrFile;
  status_.AppendFileToStatus(log);
  status_.AppendFileToStatus(err);
  status_.AddStatusLine("");
  RemoveQuietly(log);
  RemoveQuietly(err);
}

void BuildRunner::Wait() {
  // Each round blocks in the event loop for at most one slice, so the wait
  // costs next to no CPU and notices the end of the program within it.
  while (!process_.Exited() && !interrupted_ && !pump_.Terminating())
    pump_.ProcessEvents(kWaitSliceMs);
  live_ = false;
  if (interrupted_ || pump_.Terminating())
    process_.Terminate();
  else
    process_.Finish();
}

}  // namespace kvo
