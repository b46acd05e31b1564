#pragma once
// The main window's part in running outside commands: the build runner
// behind RunCommand, Timer1 for its progress dots, Compile > Interrupt
// Compilation, the Compile menu's enabling and its three To commands.
// Connects itself to the main window's actions.

#include <QObject>

#include <functional>
#include <string>

#include "build_runner.h"
#include "posix_process_runner.h"
#include "qt_interval_timer.h"

class TMainForm;
class TStatusForm;

class BuildCommands : public QObject {
  Q_OBJECT

 public:
  BuildCommands(TMainForm& main, TStatusForm& status, kvo::EventPump& pump);

  // RunCommand and Compiling, for the compiles of the editor windows and
  // the project build.
  kvo::BuildRunner& Runner() { return runner_; }

  // What Compile To Object, To Executable and To Assembly do with the
  // active editor window: its CompileEditorFile with " -c ", " " or " -S ".
  using CompileFn = std::function<void(const std::string& option)>;
  void SetCompileHandler(CompileFn fn) { compile_ = std::move(fn); }

  // The Compile menu opens: the To items go with an active editor window
  // and no running command.
  void Compile1Click();
  void InterruptCompilation1Click();

 protected:
  // Closing the main window during a run interrupts the run first; the
  // window closes once the run has ended.
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void Compile(const std::string& option);

  TMainForm& main_;
  kvo::PosixProcessRunner process_;
  kvo::QtIntervalTimer timer1_;
  kvo::BuildRunner runner_;
  CompileFn compile_;
  bool closeAfterRun_ = false;
};
