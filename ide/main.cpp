// KVO11IDE: the development environment's main program.
#include <QApplication>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include <QMdiArea>
#include <QMdiSubWindow>

#include "app_context.h"
#include "build_commands.h"
#include "compiler_linker_fields.h"
#include "compiler_option_dialog.h"
#include "compiler_options.h"
#include "desktop_file_opener.h"
#include "edit_form.h"
#include "editor_option_form.h"
#include "help_buttons.h"
#include "help_file.h"
#include "help_window.h"
#include "keyword_table.h"
#include "linker_wizard_dialog.h"
#include "main_form.h"
#include "paths.h"
#include "posix_program_starter.h"
#include "desktop_look.h"
#include "project_commands.h"
#include "project_compiler_options.h"
#include "qt_dialogs.h"
#include "qt_editor_dialogs.h"
#include "qt_event_pump.h"
#include "qt_file_dialogs.h"
#include "quit_on_signal.h"
#include "status_form.h"
#include "target_options_dialog.h"
#include "terminal_commands.h"
#include "terminal_options_dialog.h"
#include "tool_menu_dialog.h"
#include "window_geometry.h"

int main(int argc, char** argv) {
  QApplication qapp(argc, argv);
  // The editor's keyword table is built before any window exists.
  kvo::EditorKeywords();
  // Every window carries exactly its own caption, so no display name is set.
  kvo::SetUpDesktopLook();

  // Counted after Qt has taken its own options out.
  std::vector<std::string> args;
  for (const QString& a : QCoreApplication::arguments().mid(1)) args.push_back(a.toStdString());

  kvo::QtDialogs dialogs;
  kvo::QtFileDialogs fileDialogs;
  kvo::QtEditorDialogs editorDialogs;
  std::string cwd = kvo::ProcessWorkingDirectory();
  kvo::AppContext app(dialogs, cwd);
  kvo::QtEventPump pump(app);
  kvo::PosixProgramStarter starter;

  std::string settingsDir =
      kvo::SettingsDirectory(args, cwd, std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
  if (args.size() != 1) {
    // The default directory is ours to make; one named on the command line
    // is the user's, and a missing one only makes the writes fail.
    std::error_code ec;
    std::filesystem::create_directories(settingsDir, ec);
  }

  // The compiler options and the flag strings made from them; projects keep
  // their options in their own file through them. They outlive every form
  // that uses them.
  kvo::CompilerOptions compilerOptions;
  kvo::ProjectCompilerOptions projectOptions(compilerOptions);

  // The forms that live for the whole run, in their order of creation.
  // Each registers its settings store with app as it is created; the
  // shutdown step runs the stores in reverse order, the main window's last.
  // Declared in this order, they are destroyed in the reverse one.
  auto mainForm = std::make_unique<TMainForm>(app, fileDialogs, settingsDir);
  dialogs.SetParent(mainForm.get());
  fileDialogs.SetParent(mainForm.get());
  kvo::DesktopFileOpener opener;
  THelpWindow helpWindow(mainForm.get());
  kvo::HelpFile help(dialogs, opener, helpWindow, kvo::ProgramDirectory());
  mainForm->SetHelpFile(&help);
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
  mainForm->SetStatusWindow(statusForm, statusForm->StatusMemo, statusForm);
  mainForm->SetCompilingQuery([buildCommands] { return buildCommands->Runner().Compiling(); });
  // 3. TerminalOption
  auto terminalOption = std::make_unique<kvo::TTerminalOption>(app.MainIni(), dialogs, mainForm.get());
  app.AddSettingsStore("TerminalOption", [&terminalOption] { terminalOption->FormDestroy(); });
  // 4. EditorOption: the options every editor window takes.
  auto editorOption = std::make_unique<kvo::TEditorOption>(
      app.MainIni(), dialogs, editorDialogs, [&mainForm] { return mainForm->EditorWindows(); },
      mainForm.get());
  app.AddSettingsStore("EditorOption", [&editorOption] { editorOption->SaveEditorOptions(); });
  QObject::connect(mainForm->Editor1, &QAction::triggered, mainForm.get(),
                   mainForm->Guard([&editorOption] { editorOption->exec(); }));
  // The editor windows: they compile through the build runner with the
  // compiler's flag strings and print on the main window's printer.
  kvo::EditorServices editorServices;
  editorServices.main = mainForm.get();
  editorServices.dialogs = &dialogs;
  editorServices.fileDialogs = &fileDialogs;
  editorServices.editorDialogs = &editorDialogs;
  editorServices.runner = &buildCommands->Runner();
  editorServices.allFlags = [&compilerOptions] { return compilerOptions.GetAllFlags(); };
  editorServices.editorWindows = [&mainForm] { return mainForm->EditorWindows(); };
  editorServices.options = editorOption.get();
  editorServices.printer = mainForm->Printer();
  editorServices.currentDirectory = [&app] { return app.currentDirectory(); };
  mainForm->SetEditorWindowFactory(kvo::MakeEditorWindowFactory(editorServices));
  // 5. CompilerOption: the options and the flag strings made from them.
  auto compilerOption = std::make_unique<TCompilerOption>(compilerOptions, app.MainIni(), dialogs,
                                                          mainForm.get());
  app.AddSettingsStore("CompilerOption", [&compilerOption] { compilerOption->FormDestroy(); });
  QObject::connect(mainForm->OptionCompilerItem, &QAction::triggered, mainForm.get(),
                   mainForm->Guard([&compilerOption] { compilerOption->exec(); }));
  // The Project menu, Build and Rebuild All.
  auto* projectCommands = new ProjectCommands(*mainForm, fileDialogs, projectOptions,
                                              buildCommands->Runner(), *statusForm);
  // 6. TargetHC11Option
  auto targetOption = std::make_unique<kvo::TTargetHC11Option>(
      app.MainIni(), dialogs, kvo::ProgramDirectory(), mainForm.get());
  app.AddSettingsStore("TargetHC11Option", [&targetOption] { targetOption->FormDestroy(); });
  kvo::ConnectTerminalCommands(*mainForm, {app.MainIni(), dialogs, fileDialogs, *statusForm, *mainForm,
                                           pump, *terminalOption, *targetOption});
  // 7. EditToolMenuDlg
  auto editToolMenuDlg = std::make_unique<TEditToolMenuDlg>(app, mainForm->Tools1, fileDialogs,
                                                            starter, mainForm.get());
  // 8. BtnBottomDlg (linker configuration wizard)
  auto btnBottomDlg = std::make_unique<TBtnBottomDlg>(app, mainForm.get());
  CompilerLinkerFields linkerFields(*compilerOption);
  btnBottomDlg->SetLinkerFields(&linkerFields);
  compilerOption->SetSetupWizard([&btnBottomDlg] { btnBottomDlg->exec(); });
  kvo::ConnectHelpButtons(help, {*compilerOption, *editorOption, *terminalOption, *btnBottomDlg,
                                 *editToolMenuDlg, *projectCommands});

  QObject::connect(mainForm->EditToolMenu1, &QAction::triggered, mainForm.get(),
                   mainForm->Guard([&] { editToolMenuDlg->exec(); }));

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
