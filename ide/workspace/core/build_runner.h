#pragma once
// Runs one outside command at a time through the command runner, keeps the
// GUI alive while it runs, lets the user interrupt it, and shows what it
// printed in the status window.

#include <functional>
#include <string>

#include "command_runner.h"
#include "dialogs.h"
#include "event_pump.h"
#include "interval_timer.h"
#include "process_runner.h"
#include "status_sink.h"

namespace kvo {

inline constexpr const char* kInterruptQuestion =
    "Interrupt the compilation process? [May not reclaim all system resources]";

class BuildRunner : public CommandRunner {
 public:
  // Changes the IDE's current directory to dir (dir loses a final "/") and
  // gives the new current directory as an absolute path; throws when dir
  // is no directory.
  using ChangeDirectoryFn = std::function<std::string(std::string& dir)>;

  static constexpr int kProgressDotMs = 2200;
  // How long one round of the wait may block in the event loop.
  static constexpr int kWaitSliceMs = 50;

  BuildRunner(StatusSink& status, ProcessRunner& process, EventPump& pump, IntervalTimer& timer,
              Dialogs& dialogs, ChangeDirectoryFn changeDirectory);

  // The bottom panel of the main window shows the running command.
  void SetPanelText(std::function<void(const std::string&)> fn) { panelText_ = std::move(fn); }
  // Told when the wait begins and ends: Interrupt Compilation is enabled
  // exactly while it lasts.
  void SetWaitingChanged(std::function<void(bool)> fn) { waitingChanged_ = std::move(fn); }

  void RunCommand(const std::string& dir, const std::string& command) override;
  bool Compiling() const override { return compiling_; }
  bool Interrupted() const override { return interrupted_; }

  bool Waiting() const { return waiting_; }
  // Interrupt Compilation: asks first; Yes interrupts.
  void InterruptCompilation();
  // Interrupts without asking (the main window closing).
  void Interrupt() { interrupted_ = true; }

 private:
  void SetWaiting(bool on);
  void Wait();

  StatusSink& status_;
  ProcessRunner& process_;
  EventPump& pump_;
  IntervalTimer& timer_;
  Dialogs& dialogs_;
  ChangeDirectoryFn changeDirectory_;
  std::function<void(const std::string&)> panelText_;
  std::function<void(bool)> waitingChanged_;
  bool compiling_ = false;
  bool interrupted_ = false;
  bool waiting_ = false;
  // A started program not yet collected.
  bool live_ = false;
};

// The program named by a command: its text before the first blank.
std::string CommandProgram(const std::string& command);

}  // namespace kvo
