// KVO11IDE: the development environment's main program.
#include <QApplication>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include <QMdiArea>
#include <QMdiSubWindow>

#include "app_context.h"
#include "build_commands.h"
#include "compiler_option_dialog.h"
#include "compiler_options.h"
#include "main_form.h"
#include "status_form.h"
#include "window_geometry.h"
#include "paths.h"
#include "qt_dialogs.h"
#include "qt_event_pump.h"
#include "qt_file_dialogs.h"
#include "quit_on_signal.h"
#include "target_options_dialog.h"
#include "terminal_commands.h"
#include "terminal_options_dialog.h"

int main(int argc, char** argv) {
  QApplication qapp(argc, argv);
  QApplication::setApplicationDisplayName(kvo::kApplicationTitle);

  // Counted after Qt has taken its own options out.
  std::vector<std::string> args;
  for (const QString& a : QCoreApplication::arguments().mid(1)) args.push_back(a.toStdString());

  kvo::QtDialogs dialogs;
  kvo::QtFileDialogs fileDialogs;
  std::string cwd = kvo::ProcessWorkingDirectory();
  kvo::AppContext app(dialogs, cwd);
  kvo::QtEventPump pump(app);

  std::string settingsDir =
      kvo::SettingsDirectory(args, cwd, std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
  if (args.size() != 1) {
    // The default directory is ours to make; one named on the command line
    // is the user's, and a missing one only makes the writes fail.
    std::error_code ec;
    std::filesystem::create_directories(settingsDir, ec);
  }

  // The forms that live for the whole run, in their order of creation.
  // Each registers its settings store with app as it is created; the
  // shutdown step runs the stores in reverse order, the main window's last.
  // Declared in this order, they are destroyed in the reverse one.
  auto mainForm = std::make_unique<TMainForm>(app, fileDialogs, settingsDir);
  dialogs.SetParent(mainForm.get());
  fileDialogs.SetParent(mainForm.get());
  // 2. StatusForm (status window): lives for the whole run; closing it
  // only minimizes it.
  auto* statusForm = new TStatusForm(dialogs);
  QMdiSubWindow* statusWindow = mainForm->mdiArea()->addSubWindow(statusForm);
  kvo::RestoreWindowState(statusWindow, app.MainIni(), "Status");
  statusWindow->show();
  statusForm->SetShowFileLine([&mainForm](const std::string& name, int line) {
    mainForm->ShowFileLine(name, line);
  });
  app.AddSettingsStore("StatusForm", [statusWindow, &app] {
    kvo::StoreWindowState(statusWindow, app.MainIni(), "Status");
  });
  // RunCommand, Timer1 and Interrupt Compilation of the main window.
  auto* buildCommands = new BuildCommands(*mainForm, *statusForm, pump);
  (void)buildCommands;
  // 3. TerminalOption
  auto terminalOption = std::make_unique<kvo::TTerminalOption>(app.MainIni(), dialogs, mainForm.get());
  app.AddSettingsStore("TerminalOption", [&terminalOption] { terminalOption->FormDestroy(); });
  // 4. EditorOption
  // 5. CompilerOption: the options and the flag strings made from them.
  kvo::CompilerOptions compilerOptions;
  auto compilerOption = std::make_unique<TCompilerOption>(compilerOptions, app.MainIni(), dialogs,
                                                          mainForm.get());
  app.AddSettingsStore("CompilerOption", [&compilerOption] { compilerOption->FormDestroy(); });
  QObject::connect(mainForm->OptionCompilerItem, &QAction::triggered, mainForm.get(),
                   mainForm->Guard([&compilerOption] { compilerOption->exec(); }));
  // 6. TargetHC11Option
  auto targetOption = std::make_unique<kvo::TTargetHC11Option>(
      app.MainIni(), dialogs, kvo::ProgramDirectory(), mainForm.get());
  app.AddSettingsStore("TargetHC11Option", [&targetOption] { targetOption->FormDestroy(); });
  kvo::ConnectTerminalCommands(*mainForm, {app.MainIni(), dialogs, fileDialogs, *statusForm, *mainForm,
                                           pump, *terminalOption, *targetOption});
  // 7. EditToolMenuDlg
  // 8. BtnBottomDlg (linker configuration wizard)

  mainForm->show();
  // A signal ends every running event loop, also that of a message box
  // the shutdown shows, so a second signal during the shutdown ends it.
  kvo::QuitOnTerminationSignals([&app] {
    app.SetTerminating();
    QCoreApplication::exit(0);
  });
  int rc = qapp.exec();

  // Stores every form's settings while every form still exists; a failed
  // store shows its error and the rest go on.
  app.Shutdown();
  return rc;
}
