/*
 * Tests the tool menu dialog through its widgets, with a starter that records calls in place of
 * starting programs, and then the POSIX starter with a real child process. In the dialog tests
 * edits go in through the fields and buttons, done() carries them to the menu and the ini file,
 * and triggering a menu action leads to the starter. The starter tests read back what the child
 * wrote about its directory and arguments.
 */
#include "tool_menu_dialog.h"

#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <chrono>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

#include <gtest/gtest.h>

#include "posix_program_starter.h"
#include "testing/fake_dialogs.h"
#include "testing/temp_dir.h"

namespace kvo {
namespace {

// Notes every call, also one it answers with a failure, and returns next each time until a test
// changes it.
struct RecordingStarter : ProgramStarter {
  Result StartDetached(const std::string& program, const std::vector<std::string>& args,
                       const std::string& dir) override {
    runs.push_back({program, args, dir});
    return next;
  }
  struct Run {
    std::string program;
    std::vector<std::string> args;
    std::string dir;
  };
  std::vector<Run> runs;
  Result next{true, 0};
};

class ToolMenuDialogTest : public ::testing::Test {
 protected:
  ToolMenuDialogTest() : app(dialogs, "/") { app.OpenIniFiles(tmp.Path() + "/"); }
  std::unique_ptr<TEditToolMenuDlg> Dialog() {
    return std::make_unique<TEditToolMenuDlg>(app, &menu, fileDialogs, starter);
  }
  void Add(TEditToolMenuDlg& d, const char* menuName, const char* program, const char* params,
           const char* dir) {
    // Clear first turns New off, so the check below proves that the menu name turned it on. The
    // name must not be empty: setting an empty field to empty changes no text, and New would stay
    // off.
    d.Button5->click();
    d.Edit1->setText(menuName);
    d.Edit2->setText(program);
    d.Edit3->setText(params);
    d.Edit4->setText(dir);
    ASSERT_TRUE(d.Button1->isEnabled());
    d.Button1->click();
  }
  QStringList MenuTexts() {
    QStringList t;
    for (QAction* a : menu.actions()) t << a->text();
    return t;
  }

  // The order matters: app is built from dialogs and opens its ini files under tmp, so both come
  // before it and are destroyed after it. A dialog made by a test is a local there and goes before
  // them all, as its destructor still calls app.
  TempDir tmp;
  FakeDialogs dialogs;
  FakeFileDialogs fileDialogs;
  RecordingStarter starter;
  AppContext app;
  QMenu menu;
};

TEST_F(ToolMenuDialogTest, EditsReachTheMenuAndTheFileAtTheClose) {
  auto d = Dialog();
  EXPECT_TRUE(menu.actions().isEmpty());
  EXPECT_FALSE(d->Button1->isEnabled() || d->Button2->isEnabled() || d->Button3->isEnabled());
  Add(*d, "First", "/bin/one", "", "");
  Add(*d, "Second", "/bin/two", "", "");
  Add(*d, "Third", "/bin/three", "", "");
  EXPECT_TRUE(menu.actions().isEmpty());  // only at the close
  d->ListBox1->setCurrentRow(1);
  d->Button3->click();  // delete Second
  // Third moves up to row 1, yet no line stays chosen and the fields are empty.
  EXPECT_EQ(d->ListBox1->currentRow(), -1);
  EXPECT_TRUE(d->Edit1->text().isEmpty());
  d->ListBox1->setCurrentRow(1);
  emit d->ListBox1->itemClicked(d->ListBox1->item(1));
  EXPECT_EQ(d->Edit2->text(), "/bin/three");
  d->Edit1->setText("Renamed");
  ASSERT_TRUE(d->Button2->isEnabled());
  d->Button2->click();
  d->done(QDialog::Accepted);
  EXPECT_EQ(MenuTexts(), (QStringList{"First", "Renamed"}));
  EXPECT_EQ(app.MainIni().ReadInteger("toolmenu", "entries", 0), 2);
  // Sections count from zero, so tool1 is the second of the two entries.
  EXPECT_EQ(app.MainIni().ReadString("tool1", "menu", ""), "Renamed");

  // The next run reads them back; the shutdown stores them again.
  d.reset();
  auto again = Dialog();
  EXPECT_EQ(MenuTexts(), (QStringList{"First", "Renamed"}));
  app.Shutdown();
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(ToolMenuDialogTest, ALineChosenByKeysClickOrProgramShowsItsOwnToolForChange) {
  tmp.Write("kvo11.ini",
            "[toolmenu]\nentries=2\n[tool0]\nmenu=One\nprogram=/bin/one\n"
            "[tool1]\nmenu=Two\nprogram=/bin/two\nparameters=-x\n");
  auto d = Dialog();
  d->show();
  auto click = [&](int row) {
    QTest::mouseClick(d->ListBox1->viewport(), Qt::LeftButton, {},
                      d->ListBox1->visualItemRect(d->ListBox1->item(row)).center());
  };
  click(0);
  EXPECT_EQ(d->Edit2->text(), "/bin/one");
  QTest::keyClick(d->ListBox1, Qt::Key_Down);
  EXPECT_EQ(d->Edit1->text(), "Two");
  EXPECT_EQ(d->Edit2->text(), "/bin/two");
  EXPECT_FALSE(d->Button2->isEnabled());  // filling the fields is no edit
  d->Edit3->setText("-y");
  d->Button2->click();
  EXPECT_EQ(d->ListBox1->item(1)->text(), "Two");
  EXPECT_EQ(d->Tools().Tools()[1].program, "/bin/two");
  EXPECT_EQ(d->Tools().Tools()[1].parameters, "-y");
  EXPECT_EQ(d->Tools().Tools()[0].menu, "One");
  EXPECT_EQ(d->Tools().Tools()[0].parameters, "");

  d->ListBox1->setCurrentRow(0);
  EXPECT_EQ(d->Edit1->text(), "One");
  EXPECT_EQ(d->Edit3->text(), "");
  d->Edit3->setText("typed");
  // Row 0 is selected already, so no selection change comes; the itemClicked connection alone
  // reloads the tool and drops the typed text.
  click(0);
  EXPECT_EQ(d->Edit3->text(), "");
}

TEST_F(ToolMenuDialogTest, AToolRunsWithSplitArgumentsInItsDirectory) {
  std::filesystem::create_directory(tmp.File("work"));
  auto d = Dialog();
  Add(*d, "View", "/opt/My Tools/view", "a;b \"c d\"", (tmp.File("work") + "/").c_str());
  Add(*d, "Here", "lister", "", "");
  d->done(QDialog::Accepted);
  menu.actions()[0]->trigger();
  menu.actions()[1]->trigger();
  ASSERT_EQ(starter.runs.size(), 2u);
  EXPECT_EQ(starter.runs[0].program, "/opt/My Tools/view");
  // The space splits, the quotes hold c d together and are dropped, and the semicolon is an
  // ordinary character.
  EXPECT_EQ(starter.runs[0].args, (std::vector<std::string>{"a;b", "c d"}));
  EXPECT_EQ(starter.runs[0].dir, tmp.File("work"));
  // A tool without a directory starts where the IDE is now.
  EXPECT_TRUE(starter.runs[1].args.empty());
  EXPECT_EQ(starter.runs[1].dir, tmp.File("work"));
  // The stored directory keeps its form.
  EXPECT_EQ(d->Tools().Tools()[0].directory, tmp.File("work") + "/");
}

TEST_F(ToolMenuDialogTest, StartFailuresAndMissingDirectoriesAreReported) {
  auto d = Dialog();
  Add(*d, "Gone", "view", "", "");
  Add(*d, "Nowhere", "view", "", tmp.File("missing").c_str());
  d->done(QDialog::Accepted);
  starter.next = {false, 2};
  // The first action reaches the starter and fails there; the second stops at its directory
  // change, before any start.
  menu.actions()[0]->trigger();
  menu.actions()[1]->trigger();
  ASSERT_EQ(dialogs.shown.size(), 2u);
  EXPECT_EQ(dialogs.shown[0].text, "view failed to start:\nFile was not found.");
  EXPECT_NE(dialogs.shown[1].text.find(tmp.File("missing")), std::string::npos);
  EXPECT_EQ(starter.runs.size(), 1u);  // the second was not started
}

TEST_F(ToolMenuDialogTest, AFailedSaveKeepsTheDialogOpen) {
  AppContext broken(dialogs, "/");
  // The directory does not exist, so the save in done() fails.
  broken.OpenIniFiles(tmp.File("missing") + "/");
  TEditToolMenuDlg d(broken, &menu, fileDialogs, starter);
  d.show();
  Add(d, "T", "/bin/t", "", "");
  d.done(QDialog::Accepted);
  EXPECT_TRUE(d.isVisible());
  EXPECT_EQ(MenuTexts(), QStringList{"T"});  // rebuilt before the save
  ASSERT_EQ(dialogs.shown.size(), 1u);
  // rfind from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(dialogs.shown[0].text.rfind("Unable to write to ", 0), 0u);
}

// Waits for a detached program's output file to be complete.
std::string WaitForDump(const TempDir& dir) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    std::string text = dir.Read("argv_dump.txt");
    // The test passes end as the last parameter, so this line closes a complete dump. After the
    // deadline the text is returned as it is, and the caller's comparison shows what is lacking.
    if (text.find("end\n") != std::string::npos) return text;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return dir.Read("argv_dump.txt");
}

TEST(PosixProgramStarter, StartsWithoutAShellInTheDirectoryWithNoInheritedFiles) {
  TempDir tmp;
  int leaked = open("/dev/null", O_RDONLY);  // without close-on-exec
  PosixProgramStarter starter;
  std::string program = KVO_BINARY_DIR "/tests/fixtures/argv_dump";
  // A shell would take ;touch x as a second command and create x in the directory; here both must
  // arrive as plain arguments.
  ProgramStarter::Result r =
      starter.StartDetached(program, SplitParameters("a;b \"c d\" ;touch x end"), tmp.Path());
  close(leaked);
  ASSERT_TRUE(r.started);
  std::string dump = WaitForDump(tmp);
  EXPECT_EQ(dump, "cwd " + tmp.Path() + "\narg " + program +
                      "\narg a;b\narg c d\narg ;touch\narg x\narg end\n");
  EXPECT_FALSE(std::filesystem::exists(tmp.File("x")));
}

TEST(PosixProgramStarter, AMissingProgramGivesFileNotFound) {
  TempDir tmp;
  PosixProgramStarter starter;
  ProgramStarter::Result r = starter.StartDetached("no-such-tool-here", {}, tmp.Path());
  EXPECT_FALSE(r.started);
  EXPECT_EQ(r.execCode, 2);
  r = starter.StartDetached("./missing", {}, tmp.Path());
  EXPECT_EQ(r.execCode, 2);
  // Here the program exists and the directory does not, so the failure can come only from the
  // directory.
  r = starter.StartDetached(KVO_BINARY_DIR "/tests/fixtures/argv_dump", {}, tmp.File("nodir"));
  EXPECT_FALSE(r.started);
}

}  // namespace
}  // namespace kvo
