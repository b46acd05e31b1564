#pragma once
// The main window's part in running outside commands: the build runner
// behind RunCommand, Timer1 for its progress dots, Compile > Interrupt
// Compilation and the Compile menu's three To commands. Connects itself to
// the main window's actions; the main window enables the To items from
// Compiling (see SetCompilingQuery).

#include <QObject>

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

  void InterruptCompilation1Click();

 protected:
  // Closing the main window during a run interrupts the run first; the
  // window closes once the run has ended.
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  // Compile To Object, To Executable and To Assembly: the active editor
  // window's CompileEditorFile with " -c ", " " or " -S ".
  void Compile(const std::string& option);

  TMainForm& main_;
  kvo::PosixProcessRunner process_;
  kvo::QtIntervalTimer timer1_;
  kvo::BuildRunner runner_;
  bool closeAfterRun_ = false;
};
