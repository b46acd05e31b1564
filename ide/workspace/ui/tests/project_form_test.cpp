// The project window and the Project menu on the main window, offscreen.
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>

#include <gtest/gtest.h>

#include "build_runner.h"
#include "compiler_options.h"
#include "main_form.h"
#include "posix_process_runner.h"
#include "project_commands.h"
#include "project_compiler_options.h"
#include "status_log.h"
#include "testing/blocking_pump.h"
#include "testing/fake_dialogs.h"
#include "testing/fake_editor_window.h"
#include "testing/temp_dir.h"

namespace kvo {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;
using namespace std::chrono_literals;

// Records the commands; "Compiling" can be set to stand for a command
// that is running.
class RecordingRunner : public CommandRunner {
 public:
  // The command is recorded before the hook is called, so code in "during" runs while the caller
  // still waits for RunCommand and sees the IDE in its building state.
  void RunCommand(const std::string& dir, const std::string& command) override {
    runs.push_back(command);
    dirs.push_back(dir);
    if (during) during();
  }
  bool Compiling() const override { return compiling; }
  Lines runs, dirs;
  bool compiling = false;
  std::function<void()> during;
};

// One run of the IDE with the project commands wired to the main window.
struct ProjectIde {
  // The options get their store and are loaded before ProjectCommands is created, so a project
  // opened later starts from the main settings. Since settingsDir is the test's directory, a
  // second ProjectIde on it would read the same files.
  ProjectIde(const std::string& settingsDir, CommandRunner& runner)
      : app(dialogs, "/"), options(compilerOptions) {
    form = std::make_unique<TMainForm>(app, fileDialogs, settingsDir);
    compilerOptions.SetOptionStore(app.MainIni());
    compilerOptions.LoadCompilerOptions();
    // The editors are created with a Qt parent and only noted here; the pointers in the list are
    // good for as long as those windows live.
    form->SetEditorWindowFactory([this](QWidget* parent) {
      auto* w = new FakeEditorWindow(parent, form.get());
      editors.push_back(w);
      return w;
    });
    commands = new ProjectCommands(*form, fileDialogs, options, runner, status);
    form->show();
  }
  // Null while no project is open, which the tests use as the sign of a closed or refused project.
  TProjectForm* Project() { return commands->Form(); }
  // Needs an open project, as it goes through the form to the MDI window around it.
  QMdiSubWindow* Sub() { return qobject_cast<QMdiSubWindow*>(Project()->parentWidget()); }

  FakeDialogs dialogs;
  FakeFileDialogs fileDialogs;
  AppContext app;
  CompilerOptions compilerOptions;
  ProjectCompilerOptions options;
  StatusLog status;
  std::unique_ptr<TMainForm> form;
  ProjectCommands* commands;
  std::vector<FakeEditorWindow*> editors;
};

class ProjectFormTest : public ::testing::Test {
 protected:
  // The sources must exist on disk before a project lists them, since the builds look at the real
  // files.
  void SetUp() override {
    tmp.Write("main.c", "int main(void) { return 0; }\n");
    tmp.Write("start.s", "\tnop\n");
  }
  std::string Dir() const { return tmp.Path() + "/"; }
  // A new project demo.ypj holding main.c and start.s, through the menu.
  void NewDemo(ProjectIde& ide) {
    // Both dialog answers are queued ahead of the action that asks for them. The ASSERT leaves
    // only this helper, not the calling test.
    ide.fileDialogs.answers.push_back(tmp.File("demo.ypj"));
    ide.form->New1->trigger();
    ASSERT_NE(ide.Project(), nullptr);
    // Given with start.s first; the tests then find main.c in row 0 and start.s in row 1, so the
    // order of the list is not the order of picking.
    ide.fileDialogs.multiAnswers.push_back({tmp.File("start.s"), tmp.File("main.c")});
    ide.Project()->Button1->click();
  }

  TempDir tmp;
  RecordingRunner runner;
};

TEST_F(ProjectFormTest, NewAddEditAndCloseThroughTheWindow) {
  ProjectIde ide(Dir(), runner);
  ide.compilerOptions.SaveCompilerOptions();  // the main settings hold every option
  EXPECT_FALSE(ide.form->Save1->isEnabled());
  NewDemo(ide);
  TProjectForm* p = ide.Project();
  EXPECT_EQ(p->windowTitle().toStdString(), "Project - " + tmp.File("demo.ypj"));
  // Its design size, as far as the area has room.
  EXPECT_EQ(ide.Sub()->size(),
            QSize(545, 411).boundedTo(ide.form->mdiArea()->viewport()->size()));
  EXPECT_TRUE(ide.form->Save1->isEnabled());
  // Recent projects are counted from 1, and the project just made takes that place.
  EXPECT_EQ(ide.form->RecentProjects().Name(1), tmp.File("demo.ypj"));
  ASSERT_EQ(p->ListBox1->count(), 2);
  EXPECT_EQ(p->ListBox1->item(0)->text(), "main.c");
  EXPECT_EQ(p->ListBox1->item(1)->text(), "start.s");

  p->Edit1->setText("/x/extra.mak");
  ide.compilerOptions.Values().includePath = "/proj/inc";
  ide.compilerOptions.BuildPageFlags(0);
  // The answer to the save question must be queued before close(), which asks it.
  ide.dialogs.answers.push_back(MsgAnswer::Yes);
  ide.Sub()->close();
  // No event loop runs here, so the deferred deletion of the window is carried out by hand;
  // Project() is checked for null after it.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(ide.Project(), nullptr);
  EXPECT_EQ(ide.dialogs.Texts(), Lines{"Save Changes to \"" + tmp.File("demo.ypj") + "\"?"});
  // The list file holds bare names, one to a line with CRLF endings, though the files were added
  // with full paths.
  EXPECT_EQ(tmp.Read("demo.src"), "main.c\r\nstart.s\r\n");
  IniFile ypj(tmp.File("demo.ypj"));
  EXPECT_EQ(ypj.ReadString("Project", "Private Make Section", ""), "/x/extra.mak");
  EXPECT_EQ(ypj.ReadString("Preprocessor", "Include Path", ""), "/proj/inc");
  EXPECT_TRUE(ide.app.MainIni().ValueExists("Project", "State"));
  // Closing must hand the options back to the main settings: the flags show the default include
  // directory again, not the project's /proj/inc.
  EXPECT_EQ(ide.compilerOptions.OptionStore(), &ide.app.MainIni());
  EXPECT_EQ(ide.compilerOptions.PreprocessorFlags(), " -I/usr/local/kvo11/include -e");
  EXPECT_FALSE(ide.form->Save1->isEnabled());

  // The recent project opens it again, with its own options.
  emit ide.form->RecentProjectChosen(QString::fromStdString(tmp.File("demo.ypj")));
  ASSERT_NE(ide.Project(), nullptr);
  EXPECT_EQ(ide.Project()->ListBox1->count(), 2);
  EXPECT_EQ(ide.compilerOptions.PreprocessorFlags(), " -I/proj/inc -e");
  // Loading a project's own flags is no change of flags, so reopening must not force a full
  // rebuild.
  EXPECT_FALSE(ide.Project()->project().ForceRebuild());
}

// On the main window's first-start size of a 1280 by 1024 screen, the
// project window shows every control inside the area, its list rows are
// 20 pixels high and the private make field keeps a readable width.
TEST_F(ProjectFormTest, FirstSizeShowsEveryControlInsideTheArea) {
  ProjectIde ide(Dir(), runner);
  ide.form->resize(833, 662);
  // Lets the pending resize and layout events run, so that the area has its final size before the
  // project window is placed in it.
  QTest::qWait(0);
  NewDemo(ide);
  TProjectForm* p = ide.Project();
  QMdiArea* area = ide.form->mdiArea();
  QTest::qWait(0);
  const QRect view = area->viewport()->rect();
  EXPECT_TRUE(view.contains(ide.Sub()->geometry())) << ide.Sub()->geometry().bottom();
  for (QWidget* w : std::initializer_list<QWidget*>{p->ListBox1, p->Button1, p->Button2, p->Button3,
                                                    p->Button5, p->BitBtn1, p->Edit1}) {
    // A control's own geometry is relative to its parent, so it is mapped into the viewport before
    // being compared with the visible area.
    QRect r(w->mapTo(area->viewport(), QPoint(0, 0)), w->size());
    EXPECT_TRUE(view.contains(r)) << w->objectName().toStdString() << " " << r.bottom();
  }
  ASSERT_EQ(p->ListBox1->count(), 2);
  EXPECT_EQ(p->ListBox1->visualItemRect(p->ListBox1->item(1)).height(), 20);
  // The field must be at least as wide as this sample path drawn in its own font.
  EXPECT_GE(p->Edit1->width(), p->Edit1->fontMetrics().horizontalAdvance("/home/user/extra.mak"));
}

TEST_F(ProjectFormTest, ANewProjectClosedUnsavedLeavesNoFileAndNoOptionBehind) {
  ProjectIde ide(Dir(), runner);
  NewDemo(ide);
  ide.compilerOptions.Values().includePath = "/proj/inc";
  ide.compilerOptions.Values().defines = "DEBUG";
  // Saving the options while the new project is open must not create demo.ypj behind the user's
  // back; the checks after the No answer prove it.
  ide.compilerOptions.SaveCompilerOptions();  // OK in the options dialog
  ide.dialogs.answers.push_back(MsgAnswer::No);
  ide.Sub()->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(ide.Project(), nullptr);
  EXPECT_FALSE(fs::exists(tmp.File("demo.ypj")));
  EXPECT_FALSE(fs::exists(tmp.File("demo.src")));
  EXPECT_EQ(ide.compilerOptions.Values(), CompilerOptionValues{});
  EXPECT_EQ(ide.compilerOptions.PreprocessorFlags(), " -I/usr/local/kvo11/include -e");
  ide.compilerOptions.SaveCompilerOptions();  // at exit
  // The default "?" would come back if the key were missing, so an empty string shows that the key
  // was written and that DEBUG did not leak into the main settings.
  EXPECT_EQ(ide.app.MainIni().ReadString("Preprocessor", "Defines", "?"), "");
}

TEST_F(ProjectFormTest, ProjectWithoutReadableFileListIsNotOpened) {
  ProjectIde ide(Dir(), runner);
  // Only the options file is written. The file list, demo.src, is missing on purpose.
  tmp.Write("demo.ypj", "[Preprocessor]\nInclude Path=/proj\n");
  ide.fileDialogs.answers.push_back(tmp.File("demo.ypj"));
  ide.form->Open1->trigger();
  EXPECT_EQ(ide.Project(), nullptr);
  EXPECT_EQ(ide.dialogs.Texts(), Lines{"Cannot open file " + tmp.File("demo.src")});
  EXPECT_EQ(ide.compilerOptions.OptionStore(), &ide.app.MainIni());
  // A refused open must also leave the options file as it was and the options still tied to the
  // main settings.
  EXPECT_EQ(tmp.Read("demo.ypj"), "[Preprocessor]\nInclude Path=/proj\n");
  EXPECT_TRUE(ide.form->mdiArea()->subWindowList().isEmpty());
}

TEST_F(ProjectFormTest, DoubleClickOpensBareEntriesFromTheProjectDirectory) {
  ProjectIde ide(Dir(), runner);
  NewDemo(ide);
  QListWidget* list = ide.Project()->ListBox1;
  // The signal is emitted without a real click, so the selection a double click would make is set
  // by hand.
  list->item(1)->setSelected(true);
  emit list->itemDoubleClicked(list->item(1));
  ASSERT_EQ(ide.editors.size(), 1u);
  // The list entry is just "start.s"; the editor must receive it joined to the project's
  // directory.
  EXPECT_EQ(ide.editors[0]->name, tmp.File("start.s"));
}

TEST_F(ProjectFormTest, RemoveDeletesTheSelection) {
  ProjectIde ide(Dir(), runner);
  NewDemo(ide);
  TProjectForm* p = ide.Project();
  // Saving clears the modified mark that adding the files set, so the checks below see only what
  // Button2 does.
  p->project().SaveProject();
  p->Button2->click();
  EXPECT_FALSE(p->project().ProjectModified()) << "nothing selected";
  p->ListBox1->item(0)->setSelected(true);
  p->Button2->click();
  ASSERT_EQ(p->ListBox1->count(), 1);
  EXPECT_EQ(p->ListBox1->item(0)->text(), "start.s");
  EXPECT_TRUE(p->project().ProjectModified());
}

TEST_F(ProjectFormTest, BuildCommandAsksEditorsAndReportsWhatStopsIt) {
  ProjectIde ide(Dir(), runner);
  // No project is open yet, so the command must report that in the status log and go no further.
  ide.form->BuildProject1->trigger();
  EXPECT_EQ(ide.status.Lines().back(), "No project to build");

  NewDemo(ide);
  ide.form->FileNew();
  ide.form->FileNew();
  // Two modified editors show the order of the questions: No on the first moves on to the second,
  // and Cancel there stops the build before a command runs.
  ide.editors[0]->modified = true;
  ide.editors[0]->saveAnswer = MsgAnswer::No;
  ide.editors[1]->modified = true;
  ide.editors[1]->saveAnswer = MsgAnswer::Cancel;
  ide.form->BuildProject1->trigger();
  EXPECT_EQ(ide.editors[0]->asked, std::vector<bool>{true});
  EXPECT_EQ(ide.editors[1]->asked, std::vector<bool>{true});
  EXPECT_TRUE(runner.runs.empty()) << "Cancel builds nothing";

  ide.editors[1]->saveAnswer = MsgAnswer::Yes;
  // Checked from inside RunCommand, the one moment when the build is under way. The hook stays
  // set, so the press of Button3 further down goes through the same checks.
  runner.during = [&] {
    EXPECT_FALSE(ide.form->BuildProject1->isEnabled());
    EXPECT_FALSE(ide.Project()->Button3->isEnabled());
  };
  ide.form->RebuildAll1->trigger();
  // Rebuild adds -F to the make command; the plain build started by Button3 below runs without it.
  EXPECT_EQ(runner.runs.back(), "ymake -F -f demo.mak");
  EXPECT_EQ(runner.dirs.back(), Dir());
  EXPECT_TRUE(ide.form->BuildProject1->isEnabled());
  EXPECT_TRUE(ide.Project()->Button3->isEnabled());

  ide.Project()->Button3->click();
  EXPECT_EQ(runner.runs.back(), "ymake -f demo.mak");

  // Stands for another command still running: the build is turned down with a status line.
  runner.compiling = true;
  ide.form->BuildProject1->trigger();
  EXPECT_EQ(ide.status.Lines().back(), "Compiler in use");
}

TEST_F(ProjectFormTest, FailedBuildLeavesTheProjectReadyAndStillForced) {
  ProjectIde ide(Dir(), runner);
  ide.fileDialogs.answers.push_back(tmp.File("demo.ypj"));
  ide.form->New1->trigger();
  TProjectForm* p = ide.Project();
  // The project is new and its file list empty, so there is nothing to build, and the button must
  // come back enabled.
  p->Button3->click();
  EXPECT_TRUE(runner.runs.empty()) << "an empty list builds nothing";
  EXPECT_TRUE(p->Button3->isEnabled());

  ide.fileDialogs.multiAnswers.push_back({tmp.File("start.s")});
  p->Button1->click();
  ide.compilerOptions.Values().defines = "X";
  ide.compilerOptions.BuildPageFlags(0);
  // The changed define marks the project for a forced rebuild; this mark is what the failed build
  // below must not use up.
  ASSERT_TRUE(p->project().ForceRebuild());
  // A directory with the makefile's name makes creating that file fail, even for a user with full
  // rights.
  fs::create_directory(tmp.File("demo.mak"));
  p->Button3->click();
  ASSERT_EQ(ide.dialogs.shown.size(), 1u);
  // rfind from position 0 compares the start of the text only, so the message may go on after the
  // file name.
  EXPECT_EQ(ide.dialogs.shown[0].text.rfind("Cannot create file " + tmp.File("demo.mak"), 0), 0u)
      << ide.dialogs.shown[0].text;
  EXPECT_TRUE(runner.runs.empty());
  EXPECT_TRUE(p->Button3->isEnabled());
  EXPECT_TRUE(ide.form->BuildProject1->isEnabled());
  EXPECT_TRUE(ide.status.OutputEnabled());
  // The mark is still set after the failure, so the next build that gets through is a forced one.
  EXPECT_TRUE(p->project().ForceRebuild());
  EXPECT_FALSE(p->project().Building());
}

TEST_F(ProjectFormTest, ProjectStaysWhileACommandRuns) {
  ProjectIde ide(Dir(), runner);
  NewDemo(ide);
  runner.during = [&] {
    // The user tries to close the window and to open a new project while
    // the build waits for the preprocessor.
    runner.during = nullptr;
    ide.Sub()->close();
    // A name is queued so that a New that was wrongly let through would create other.ypj, which
    // the check below would then find.
    ide.fileDialogs.answers.push_back(tmp.File("other.ypj"));
    ide.form->New1->trigger();
  };
  ide.form->BuildProject1->trigger();
  ASSERT_NE(ide.Project(), nullptr);
  EXPECT_EQ(ide.Project()->project().ProjectFileName(), tmp.File("demo.ypj"));
  EXPECT_FALSE(fs::exists(tmp.File("other.ypj")));
  // One message for the refused close and one for the refused New.
  EXPECT_EQ(ide.dialogs.Texts(), (Lines{kBuildRunningText, kBuildRunningText}));
  ide.dialogs.shown.clear();

  runner.during = nullptr;
  // No project build is active here, yet a running compile alone must also keep the project window
  // open.
  runner.compiling = true;  // a single-file compile
  ide.Sub()->close();
  EXPECT_NE(ide.Project(), nullptr);
  EXPECT_EQ(ide.dialogs.Texts(), Lines{kBuildRunningText});
}

// The whole build on the stand-in toolchain programs through the real
// runner.
class ProjectBuildEndToEndTest : public ProjectFormTest {
 protected:
  void SetUp() override {
    ProjectFormTest::SetUp();
    const char* path = std::getenv("PATH");
    oldPath_ = path ? path : "";
    setenv("PATH", (std::string(KVO_FAKEBIN_DIR) + ":" + oldPath_).c_str(), 1);
    setenv("FAKE_TOOL_LOG", tmp.File("tools.log").c_str(), 1);
    setenv("FAKE_YMAKE_STDOUT", "kvo11 -c main.c\n", 1);
  }
  void TearDown() override {
    setenv("PATH", oldPath_.c_str(), 1);
    unsetenv("FAKE_TOOL_LOG");
    unsetenv("FAKE_YMAKE_STDOUT");
  }
  // The argument lines of each recorded run, then the log starts afresh.
  Lines TakeRuns() {
    // Joins the text after the first space of each "arg" line and closes a run at "end". Lines
    // holding ymake, -f and demo.mak followed by "end" give "ymake -f demo.mak". With no log file
    // the list is empty.
    Lines runs;
    std::ifstream log(tmp.File("tools.log"));
    std::string line, run;
    while (std::getline(log, line)) {
      if (line.rfind("arg", 0) == 0) run += (run.empty() ? "" : " ") + line.substr(line.find(' ') + 1);
      // Moves the finished run into the list and empties the buffer for the next one.
      if (line == "end") runs.push_back(std::exchange(run, ""));
    }
    fs::remove(tmp.File("tools.log"));
    return runs;
  }
  // Sets a file's time relative to base_, so tests can order files by age without waiting for the
  // clock.
  void Stamp(const std::string& name, std::chrono::seconds offset) {
    fs::last_write_time(tmp.File(name), base_ + offset);
  }

  std::string oldPath_;
  // An hour in the past, so a file written during the test is newer than the stamps set a few
  // seconds around this time.
  fs::file_time_type base_ = fs::file_time_type::clock::now() - 1h;
};

TEST_F(ProjectBuildEndToEndTest, BuildRefreshesWhatChangedAndRunsMake) {
  StatusLog* statusOfIde = nullptr;
  PosixProcessRunner process;
  BlockingPump pump;
  NoTimer timer;
  FakeDialogs runnerDialogs;
  std::unique_ptr<BuildRunner> real;
  // Breaks a circle: the IDE needs a runner when it is built, while the real runner needs the
  // IDE's status log. The IDE gets this forwarder, whose target is filled in afterwards, so no
  // command may be sent before that.
  struct Forward : CommandRunner {
    BuildRunner* r = nullptr;
    void RunCommand(const std::string& d, const std::string& c) override { r->RunCommand(d, c); }
    bool Compiling() const override { return r->Compiling(); }
    bool Interrupted() const override { return r->Interrupted(); }
  } forward;
  ProjectIde ide(Dir(), forward);
  statusOfIde = &ide.status;
  real = std::make_unique<BuildRunner>(*statusOfIde, process, pump, timer, runnerDialogs,
                                       [](std::string& d) {
                                         // Drops a trailing slash but leaves "/" alone. The build
                                         // passes the project directory with its slash, and the
                                         // status log is expected to show it without.
                                         if (d.size() > 1 && d.back() == '/') d.pop_back();
                                         return d;
                                       });
  forward.r = real.get();
  NewDemo(ide);

  ide.form->BuildProject1->trigger();
  // main.c has no dependency file yet, so the preprocessor runs first and make follows. The
  // assembler file start.s gets no preprocessor run.
  EXPECT_EQ(TakeRuns(), (Lines{"ycpp -I/usr/local/kvo11/include -e -m main.dp2.tmp main.c",
                               "ymake -f demo.mak"}));
  // The preprocessor was told to write main.dp2.tmp; after the run the result stands under its
  // final name.
  EXPECT_EQ(tmp.Read("main.dp2"), "main.o: main.c\r\n");
  EXPECT_EQ(ide.status.Lines(), (Lines{tmp.Path(), "ymake -f demo.mak", "kvo11 -c main.c", ""}));
  EXPECT_TRUE(runnerDialogs.shown.empty());

  ide.form->BuildProject1->trigger();
  EXPECT_EQ(TakeRuns(), Lines{"ymake -f demo.mak"}) << "nothing changed: no preprocessor";

  // A header listed in the dependency file is touched.
  tmp.Write("demo.h", "");
  tmp.Write("main.dp2", "main.o: main.c demo.h\r\n");
  // One second apart each: main.dp2 is newer than main.c but older than demo.h, so only the header
  // can make it out of date.
  Stamp("main.c", 0s);
  Stamp("main.dp2", 1s);
  Stamp("demo.h", 2s);
  ide.form->BuildProject1->trigger();
  // Two runs, the preprocessor and make, against the single make run of the unchanged project
  // before.
  EXPECT_EQ(TakeRuns().size(), 2u);

  ide.compilerOptions.Values().defines = "DEBUG";
  ide.compilerOptions.BuildPageFlags(0);
  ide.form->BuildProject1->trigger();
  // The dependency file was just renewed, so the new define brings no preprocessor run, only -F.
  // The build after it is plain again, as a successful forced build clears the mark.
  EXPECT_EQ(TakeRuns(), Lines{"ymake -F -f demo.mak"}) << "changed flags force once";
  ide.form->BuildProject1->trigger();
  EXPECT_EQ(TakeRuns(), Lines{"ymake -f demo.mak"});
  // Rebuild passes -F by itself, with no change in flags or files.
  ide.form->RebuildAll1->trigger();
  EXPECT_EQ(TakeRuns(), Lines{"ymake -F -f demo.mak"});
}

}  // namespace
}  // namespace kvo
