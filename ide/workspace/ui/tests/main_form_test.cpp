/*
 * Runs the main window on a temporary settings directory, with fake dialogs and fake editor
 * windows in place of real ones. Each IdeRun is one start of the program; a test that ends it and
 * builds another on the same directory checks what the ini file carries over. Commands come in
 * through menu actions or direct calls, and results are read from the form, the created editors
 * and the recorded boxes and file requests. A run that is to leave settings behind needs End().
 */
#include "main_form.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScreen>
#include <QStatusTipEvent>

#include <memory>

#include <gtest/gtest.h>

#include "main_settings.h"
#include "testing/fake_dialogs.h"
#include "testing/fake_editor_window.h"
#include "testing/temp_dir.h"
#include "window_geometry.h"

namespace kvo {
namespace {

// One run of the IDE on a settings directory: the context, the main
// window, and a factory of fake editor windows.
struct IdeRun {
  explicit IdeRun(const std::string& settingsDir) : app(dialogs, "/") {
    form = std::make_unique<TMainForm>(app, fileDialogs, settingsDir);
    // The factory keeps this and reads form at call time, so the run must stay in place and the
    // factory must not outlive it.
    form->SetEditorWindowFactory([this](QWidget* parent) {
      auto* w = new FakeEditorWindow(parent, form.get());
      editors.push_back(w);
      return w;
    });
    form->show();
  }
  // The end of the run as main() does it.
  void End() {
    // Shutdown runs while the form still exists; the form goes only after it, and before app,
    // which it was built on.
    app.Shutdown();
    form.reset();
  }

  // The order matters: app is built from dialogs, and form from app and fileDialogs, so form is
  // destroyed before them. The editors are plain pointers that are not owned here and are valid
  // only while their windows live.
  FakeDialogs dialogs;
  FakeFileDialogs fileDialogs;
  AppContext app;
  std::unique_ptr<TMainForm> form;
  std::vector<FakeEditorWindow*> editors;
};

class MainFormTest : public ::testing::Test {
 protected:
  std::string Dir() const { return tmp.Path() + "/"; }
  TempDir tmp;
};

TEST_F(MainFormTest, FirstStartShowsNoRecentItemsAndTakesTheScreenDefaults) {
  IdeRun run(Dir());
  TMainForm& f = *run.form;
  EXPECT_EQ(f.windowTitle(), "KVO11 for Windows");
  for (QAction* a : {f.N2, f.N11, f.N21, f.N31, f.N41, f.N51, f.N4, f.N12, f.N22})
    EXPECT_FALSE(a->isVisible());
  QRect screen = QGuiApplication::primaryScreen()->geometry();
  WindowPlacement def = DefaultMainPlacement(screen.width(), screen.height());
  EXPECT_EQ(f.size(), QSize(def.width, def.height));
  EXPECT_EQ(f.pos(), QPoint(def.left, def.top));
  EXPECT_EQ(f.SpecialDL->text(), "&Bootstrap Download Mode");
  EXPECT_TRUE(f.SpecialDL->isCheckable());
  EXPECT_TRUE(run.dialogs.shown.empty());
}

TEST_F(MainFormTest, PlacementAndRecentListsSurviveARestart) {
  {
    IdeRun run(Dir());
    run.form->resize(500, 350);
    run.form->move(30, 40);
    run.form->SpecialDL->setChecked(true);
    run.form->AddFileToMenu("/p/a.c");
    run.form->AddFileToMenu("/p/b&c.c");
    run.form->AddProjectToMenu("/p/x.ypj");
    run.End();
    EXPECT_TRUE(run.dialogs.shown.empty());
  }
  IdeRun run(Dir());
  TMainForm& f = *run.form;
  EXPECT_EQ(f.size(), QSize(500, 350));
  EXPECT_EQ(f.pos(), QPoint(30, 40));
  EXPECT_TRUE(f.BootstrapModeOn());
  EXPECT_TRUE(f.N2->isVisible());
  EXPECT_TRUE(f.N11->isVisible());
  EXPECT_EQ(f.N11->text(), "&1 /p/b&&c.c");  // shown without a mnemonic
  EXPECT_EQ(f.N21->text(), "&2 /p/a.c");
  EXPECT_FALSE(f.N31->isVisible());
  EXPECT_TRUE(f.N4->isVisible());
  EXPECT_EQ(f.N12->text(), "&1 /p/x.ypj");
  EXPECT_FALSE(f.N22->isVisible());
  // Only the menu text doubles the ampersand: the ini keeps b&c.c as given, with the item number
  // in front.
  EXPECT_EQ(run.app.MainIni().ReadString("File", "1", ""), "&1 /p/b&c.c");
}

TEST_F(MainFormTest, StoredMaximizedStateIgnoresTheStoredSize) {
  tmp.Write("kvo11.ini", "[Main]\nState=2\nWidth=12345\nHeight=3\nTop=1\nLeft=1\n");
  IdeRun run(Dir());
  EXPECT_TRUE(run.form->windowState() & Qt::WindowMaximized);
  EXPECT_NE(run.form->width(), 12345);
  run.End();
  // rfind with position 0 tests for a prefix: the section must come back exactly as written, so
  // closing while maximized did not store the maximized size.
  EXPECT_EQ(tmp.Read("kvo11.ini").rfind("[Main]\nState=2\nWidth=12345\nHeight=3\nTop=1\nLeft=1\n\n[", 0), 0u);
}

TEST_F(MainFormTest, AMissingSettingsDirectoryGivesOneBoxAtCloseOnly) {
  std::string missing = tmp.File("nowhere") + "/";
  IdeRun run(missing);
  // Reading from a missing directory is silent; the first and only box comes when the run ends and
  // the ini cannot be written.
  EXPECT_TRUE(run.dialogs.shown.empty());
  EXPECT_FALSE(run.form->N2->isVisible());
  run.form->AddFileToMenu("/p/a.c");
  run.End();
  ASSERT_EQ(run.dialogs.shown.size(), 1u);
  EXPECT_EQ(run.dialogs.shown[0].kind, MsgKind::Error);
  EXPECT_EQ(run.dialogs.shown[0].text, "Unable to write to " + missing + "kvo11.ini");
  EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST_F(MainFormTest, RecentFileWindowReopensWhereItWasLeft) {
  QRect placed;
  {
    IdeRun run(Dir());
    for (const char* f : {"/p/c.c", "/p/b.c", "/p/a.c"}) run.form->OpenFileInEditor(f);
    run.form->OpenFileInEditor("/p/other.c");  // pushes c.c to item 4
    // Four opens leave other.c, a.c, b.c and c.c as items 1 to 4, so b.c is item 3, while
    // editors[1] is the same file in creation order.
    ASSERT_EQ(run.form->FileMenuIndex("/p/b.c"), 3);
    QWidget* sub = PlacedWindow(run.editors[1]);
    sub->setGeometry(37, 21, 260, 140);
    placed = sub->geometry();
    run.End();
  }
  IdeRun run(Dir());
  // The size is stored under the item number, File3, so it belongs to the entry that N31 opens
  // below.
  EXPECT_TRUE(run.app.MainIni().ValueExists("File3", "Width"));
  EXPECT_FALSE(run.app.MainIni().ValueExists("File1", "Width") &&
               run.app.MainIni().ValueExists("File5", "Width"));
  run.form->N31->trigger();
  ASSERT_EQ(run.editors.size(), 1u);
  EXPECT_EQ(run.editors[0]->name, "/p/b.c");
  EXPECT_EQ(PlacedWindow(run.editors[0])->geometry(), placed);
}

TEST_F(MainFormTest, FindEditorWindowComparesExactlyAndWarnsOnDuplicates) {
  IdeRun run(Dir());
  TMainForm& f = *run.form;
  f.OpenFileInEditor("/p/a.c");
  // The dot segment is dropped before comparing, but letter case counts.
  EXPECT_EQ(f.FindEditorWindow("/p/./a.c"), run.editors[0]);
  EXPECT_EQ(f.FindEditorWindow("/p/A.c"), nullptr);
  f.OpenFileInEditor("/p/a.c");  // brought up, not opened again
  EXPECT_EQ(run.editors.size(), 1u);

  f.FileNew();
  // Loading straight into the new window goes round the check in OpenFileInEditor() that brings up
  // an already open file, which makes two windows with one name.
  run.editors[1]->LoadEditorFile("/p/a.c");
  // With two matches there is no right window to return: the caller gets null and the user one
  // box.
  EXPECT_EQ(f.FindEditorWindow("/p/a.c"), nullptr);
  EXPECT_EQ(run.dialogs.Texts(),
            (std::vector<std::string>{"More than one file opened with name \"/p/a.c\""}));
}

TEST_F(MainFormTest, ShowFileLineOpensTheFileAndMovesTheCaret) {
  IdeRun run(Dir());
  run.form->ShowFileLine("/p/a.c", 12);
  ASSERT_EQ(run.editors.size(), 1u);
  EXPECT_EQ(run.editors[0]->lines, std::vector<int>{12});
  run.form->ShowFileLine("/p/a.c", 3);
  EXPECT_EQ(run.editors.size(), 1u);
  EXPECT_EQ(run.editors[0]->lines, (std::vector<int>{12, 3}));
}

TEST_F(MainFormTest, WithoutAnEditorFactoryTheEditorCommandsReportIt) {
  IdeRun run(Dir());
  run.form->SetEditorWindowFactory(nullptr);
  run.form->FileNewItem->trigger();
  run.form->OpenFileInEditor("/p/a.c");
  EXPECT_EQ(run.dialogs.Texts(), (std::vector<std::string>{"Cannot create editor window",
                                                           "Cannot create editor window"}));
  EXPECT_TRUE(run.form->mdiArea()->subWindowList().isEmpty());
}

TEST_F(MainFormTest, FileOpenStartsInTheProjectOrTheLastFilesDirectory) {
  IdeRun run(Dir());
  TMainForm& f = *run.form;
  // One chosen file, then two cancelled dialogs: the later calls serve only to record the starting
  // directory.
  run.fileDialogs.answers = {std::string("/src/one/a.c"), std::nullopt, std::nullopt};
  f.FileOpenItem->trigger();
  EXPECT_EQ(f.LastOpenedFile, "/src/one/a.c");
  EXPECT_EQ(run.editors.at(0)->name, "/src/one/a.c");
  EXPECT_TRUE(run.fileDialogs.requests[0].mustExist);
  EXPECT_EQ(run.fileDialogs.requests[0].filter,
            "Source (*.c *.s *.h);;Output (*.o *.s19 *.ihx *.mp *.lis *.lst);;"
            "Project (*.mak *.ypj *.lnk);;All (*)");

  f.FileOpenItem->trigger();
  EXPECT_EQ(run.fileDialogs.requests[1].initialDir, "/src/one/");

  f.SetProjectWindowFactory([](QWidget* parent) { return new QWidget(parent); });
  f.SetProjectDirectory([] { return std::string("/proj"); });
  ASSERT_TRUE(f.ReplaceProjectWindow());
  f.FileOpenItem->trigger();
  EXPECT_EQ(run.fileDialogs.requests[2].initialDir, "/proj");
}

TEST_F(MainFormTest, ProjectWindowIsReplacedOrDropped) {
  tmp.Write("kvo11.ini", "[Project]\nWidth=222\nHeight=111\nTop=5\nLeft=6\n");
  IdeRun run(Dir());
  TMainForm& f = *run.form;
  EXPECT_FALSE(f.ReplaceProjectWindow());  // no factory yet
  EXPECT_EQ(run.dialogs.Texts(), std::vector<std::string>{"Cannot create project window"});
  f.SetProjectWindowFactory([](QWidget* parent) { return new QWidget(parent); });
  ASSERT_TRUE(f.ReplaceProjectWindow());
  // A QPointer turns null if its window is deleted, so the comparison below uses no dangling
  // pointer and still demands a new window.
  QPointer<QWidget> first = f.ProjectForm();
  EXPECT_EQ(PlacedWindow(first)->geometry(), QRect(6, 5, 222, 111));
  ASSERT_TRUE(f.ReplaceProjectWindow());
  EXPECT_NE(f.ProjectForm(), first.data());
  f.DropProjectWindow(false);
  EXPECT_EQ(f.ProjectForm(), nullptr);
}

TEST_F(MainFormTest, OneRefusingEditorKeepsTheMainWindowOpen) {
  IdeRun run(Dir());
  run.form->FileNew();
  run.form->FileNew();
  run.editors[0]->modified = true;
  run.editors[0]->saveAnswer = MsgAnswer::Cancel;
  EXPECT_FALSE(run.form->close());
  EXPECT_TRUE(run.form->isVisible());
  EXPECT_FALSE(run.app.terminating());
  EXPECT_TRUE(run.editors[1]->asked.empty());  // the asking stopped at the refusal

  run.editors[0]->saveAnswer = MsgAnswer::No;
  EXPECT_TRUE(run.form->close());
  EXPECT_TRUE(run.app.terminating());
  EXPECT_EQ(run.editors[1]->asked, std::vector<bool>{true});
}

TEST_F(MainFormTest, HintsGoToTheLeftPanelAndExceptionsInSlotsToABox) {
  IdeRun run(Dir());
  QStatusTipEvent tip("Open an existing file");
  // Sent directly, as Qt does when the pointer rests on a menu item, so no real hovering is
  // needed.
  QCoreApplication::sendEvent(run.form.get(), &tip);
  EXPECT_EQ(run.form->Panel1->text(), "Open an existing file");
  run.form->ShowEditorStatusText("12:4");
  EXPECT_EQ(run.form->Panel2->text(), "12:4");

  QAction* a = run.form->Tools1->addAction("boom");
  // Qt does not support exceptions leaving a slot, so Guard() has to catch it and show its text
  // before it reaches the signal code.
  QObject::connect(a, &QAction::triggered, run.form.get(),
                   run.form->Guard([] { throw std::runtime_error("Unable to write to x"); }));
  a->trigger();
  EXPECT_EQ(run.dialogs.Texts(), std::vector<std::string>{"Unable to write to x"});
}

}  // namespace
}  // namespace kvo
