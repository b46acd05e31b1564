/*
 * Drives a Project through its whole life against real files in a temporary directory, with fakes
 * for the dialogs, options and main window. A test queues the answers a dialog will give, calls
 * the Project, then checks the files on disk, the recorded messages and the option values. The
 * options object is shared by the fixture and the Project, and its store moves between the main
 * settings and the open project, so many checks ask which file a value ended up in. SaveDemo
 * leaves a finished project behind, with the options back on the main settings.
 */
#include <gtest/gtest.h>

#include "project.h"
#include "project_fakes.h"
#include "testing/fake_dialogs.h"

namespace kvo::testing {
namespace {

class ProjectTest : public TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    mainIni_ = std::make_unique<IniFile>(At("kvo11.ini"));
    // The fake options keep a bare pointer to their store, which is null until this call, and
    // loading or saving options goes straight through it.
    options_.SetOptionStore(*mainIni_);
  }
  std::unique_ptr<Project> Make() {
    return std::make_unique<Project>(
        ProjectServices{dialogs_, files_, options_, *mainIni_, mainWindow_});
  }
  // A saved project demo.ypj with the given entries and include path.
  void SaveDemo(std::vector<std::string> entries, const std::string& includePath,
                const std::string& privateMake = "") {
    auto p = Make();
    // Answers must be queued before the call that shows the dialog.
    files_.answers.push_back(At("demo.ypj"));
    ASSERT_TRUE(p->NewProject());
    for (const std::string& e : entries) WriteAll(At(e), "");
    // One element of multiAnswers is one dialog's whole selection, so it is pushed empty and then
    // filled. With no entries the selection stays empty.
    files_.multiAnswers.push_back({});
    for (const std::string& e : entries) files_.multiAnswers.back().push_back(At(e));
    p->AddFiles();
    p->SetPrivateMake(privateMake);
    // Set while the project is open, so that SaveProject below puts the path into demo.ypj and the
    // main settings keep their own.
    options_.includePath = includePath;
    options_.Rebuild();
    p->SaveProject();
    // Closing puts the options back on the main settings; without it a test would begin with the
    // demo project's values.
    p->Close();
  }

  FakeDialogs dialogs_;
  FakeFileDialogs files_;
  FakeOptions options_;
  RecordingMainWindow mainWindow_;
  // The file lies in the test's own directory, so a check of that directory's contents covers the
  // main settings too. Options hold a pointer to this object; replacing it in a test calls for
  // SetOptionStore again.
  std::unique_ptr<IniFile> mainIni_;
};

// The extension is cut from the last path component only. In "/w.d/demo" the last dot belongs to
// the directory, so cutting there would give "/w.mak" instead of "/w.d/demo.mak".
TEST(ProjectNames, DerivedNamesKeepCaseAndDirectoryDots) {
  struct Case {
    std::string file, dir, target, src, mak, lnk;
  } cases[] = {
      {"/home/u/proj/demo.ypj", "/home/u/proj/", "demo", "/home/u/proj/demo.src",
       "/home/u/proj/demo.mak", "/home/u/proj/demo.lnk"},
      {"/home/u/proj/demo", "/home/u/proj/", "demo", "/home/u/proj/demo.src",
       "/home/u/proj/demo.mak", "/home/u/proj/demo.lnk"},
      {"/w.d/demo", "/w.d/", "demo", "/w.d/demo.src", "/w.d/demo.mak", "/w.d/demo.lnk"},
      {"/home/u/Proj/Demo.YPJ", "/home/u/Proj/", "Demo", "/home/u/Proj/Demo.src",
       "/home/u/Proj/Demo.mak", "/home/u/Proj/Demo.lnk"},
  };
  for (const Case& c : cases) {
    ProjectNames n(c.file);
    EXPECT_EQ(n.directory, c.dir) << c.file;
    EXPECT_EQ(n.targetName, c.target) << c.file;
    EXPECT_EQ(n.sourceList, c.src) << c.file;
    EXPECT_EQ(n.makefile, c.mak) << c.file;
    EXPECT_EQ(n.linkFile, c.lnk) << c.file;
  }
}

TEST_F(ProjectTest, GeneratedExtensionsCannotNameAProject) {
  for (const char* name : {"x.mak", "x.MAK", "x.src", "x.lnk", "x.Dp2"}) {
    auto p = Make();
    files_.answers.push_back(At(name));
    EXPECT_FALSE(p->NewProject()) << name;
    EXPECT_FALSE(p->OpenProjectFile(At(name))) << name;
  }
  // Five names, each refused once by NewProject and once by OpenProjectFile, give ten messages.
  // The extension is compared without regard to case.
  EXPECT_EQ(dialogs_.shown.size(), 10u);
  EXPECT_EQ(dialogs_.shown[0].text, "File extension must not be \"mak, src, lnk, or .dp2\"");
  for (const char* name : {"x.ypj", "x"}) {
    files_.answers.push_back(At(name));
    EXPECT_TRUE(Make()->NewProject()) << name;
  }
}

TEST_F(ProjectTest, AddRulesTable) {
  auto p = Make();
  files_.answers.push_back(At("demo.ypj"));
  ASSERT_TRUE(p->NewProject());
  fs::create_directories(dir_ / "Lib");
  // Eight picks, four kept. The order matters: main.s comes before main.c, so main.c is the one
  // refused for sharing the component "main", and the second util.c fails against the first.
  files_.multiAnswers.push_back({At("util.c"), At("Lib/Util2.C"), At("x.h"), At("main.s"),
                                 At("main.c"), At("util.c"), At("my prog.c"), At("./sub/../Start.S")});
  p->AddFiles();
  // A file directly in the project directory is stored by its bare name, with "sub/.." resolved;
  // one in a subdirectory keeps its full path. The order is by byte value: "/" before "S" before
  // lower case.
  EXPECT_EQ(p->Entries(), (std::vector<std::string>{At("Lib/Util2.C"), "Start.S", "main.s",
                                                    "util.c"}));
  EXPECT_EQ(dialogs_.Texts(),
            (std::vector<std::string>{
                "Must be a C or Asm file: " + At("x.h"),
                "File name component \"main\" must be unique",
                "File name component \"util\" must be unique",
                "File name \"my prog.c\" holds a blank, which make cannot take in a file "
                "name"}));
  EXPECT_EQ(files_.requests.back().initialDir, Dir()) << "first Add starts in the project";
  files_.multiAnswers.push_back({At("Lib/a.s")});
  p->AddFiles();
  // No selection is queued any more, which acts as a cancel, but the request is still recorded
  // with its starting directory.
  p->AddFiles();  // cancelled
  EXPECT_EQ(files_.requests.back().initialDir, At("Lib/")) << "next Add starts where the last did";
}

TEST_F(ProjectTest, OnlyTheStoredEntryMeetsTheMakefileNameRule) {
  // The project directory's own name never reaches the makefile.
  fs::create_directories(dir_ / "my work~@%");
  fs::create_directories(dir_ / "other dir");
  auto p = Make();
  files_.answers.push_back(At("my work~@%/p.ypj"));
  ASSERT_TRUE(p->NewProject());
  // a.c lies in the project directory and is stored as "a.c", so the odd characters of that
  // directory do not count. b.c lies outside it and would be stored with its full path, blank
  // included.
  files_.multiAnswers.push_back({At("my work~@%/a.c"), At("other dir/b.c")});
  p->AddFiles();
  EXPECT_EQ(p->Entries(), std::vector<std::string>{"a.c"});
  EXPECT_EQ(dialogs_.Texts(),
            std::vector<std::string>{"File name \"" + At("other dir/b.c") +
                                     "\" holds a blank, which make cannot take in a file name"});
}

TEST_F(ProjectTest, NewOverAnExistingProjectDiscardsItsFilesAtTheFirstSave) {
  SaveDemo({"main.c"}, "/inc");
  // A marker key: if it is still there after the save, the old project file was merged into rather
  // than replaced.
  IniFile(At("demo.ypj")).WriteString("Old", "key", "1");
  WriteAll(At("demo.mak"), "old");
  auto p = Make();
  files_.answers.push_back(At("demo.ypj"));
  ASSERT_TRUE(p->NewProject());
  EXPECT_TRUE(p->ProjectModified());
  EXPECT_EQ(p->Caption(), "Project - " + At("demo.ypj"));
  EXPECT_EQ(mainWindow_.projects.back(), At("demo.ypj"));
  EXPECT_EQ(ReadAll(At("demo.src")), "main.c\r\n") << "nothing is touched before a save";
  EXPECT_TRUE(fs::exists(At("demo.mak")));
  p->SaveProject();
  EXPECT_EQ(ReadAll(At("demo.src")), "");
  EXPECT_FALSE(fs::exists(At("demo.mak")));
  EXPECT_FALSE(IniFile(At("demo.ypj")).ValueExists("Old", "key"));
  // The initial value, not the old project's "/inc": SaveDemo's close had already taken that out
  // of the options.
  EXPECT_EQ(IniFile(At("demo.ypj")).ReadString("Preprocessor", "Include Path", "?"),
            "\\kvo\\include");
}

TEST_F(ProjectTest, ANewProjectNeverSavedLeavesNoFile) {
  auto p = Make();
  files_.answers.push_back(At("p2.ypj"));
  ASSERT_TRUE(p->NewProject());
  options_.includePath = "/proj";
  // Before the first save the options must have a store that can be read back but is not a file.
  // The reload below returns "/proj" from it.
  options_.SaveCompilerOptions();  // OK in the options dialog
  options_.includePath = "/typed";
  options_.LoadCompilerOptions();  // Cancel returns to what OK kept
  EXPECT_EQ(options_.includePath, "/proj");
  dialogs_.answers.push_back(MsgAnswer::No);
  EXPECT_EQ(p->AskSaveProject(MsgButtons::YesNoCancel), MsgAnswer::No);  // at exit
  options_.SaveCompilerOptions();  // the options' own save at exit
  // Destroying the project must not write anything either, so it goes before the directory is
  // checked.
  p.reset();
  EXPECT_TRUE(fs::is_empty(dir_)) << "no project file, no file list, no main settings";
}

TEST_F(ProjectTest, SaveWritesSortedCrlfListAndTheProjectFile) {
  SaveDemo({"start.s", "main.c", "Zeta.c"}, "/inc", "/x/extra.mak");
  EXPECT_EQ(ReadAll(At("demo.src")), "Zeta.c\r\nmain.c\r\nstart.s\r\n");
  IniFile ypj(At("demo.ypj"));
  EXPECT_EQ(ypj.ReadString("Project", "Private Make Section", "?"), "/x/extra.mak");
  EXPECT_EQ(ypj.ReadString("Preprocessor", "Include Path", "?"), "/inc");
}

TEST_F(ProjectTest, OptionsFollowTheOpenProjectAndReturnOnClose) {
  mainIni_->WriteString("Preprocessor", "Include Path", "/main");
  options_.LoadCompilerOptions();
  SaveDemo({"main.c"}, "/proj");
  EXPECT_EQ(options_.flags, " -I/main -e") << "close reloads the main settings";

  auto p = Make();
  ASSERT_TRUE(p->OpenProjectFile(At("demo.ypj")));
  EXPECT_EQ(options_.flags, " -I/proj -e");
  // Loading changes the flags from "/main" to "/proj", which would fire the change handler like a
  // user's edit. The project must not count that as a reason to rebuild.
  EXPECT_FALSE(p->ForceRebuild()) << "loading the project's own flags forces nothing";
  EXPECT_FALSE(p->ProjectModified());
  EXPECT_EQ(p->Entries(), std::vector<std::string>{"main.c"});

  options_.includePath = "/other";
  options_.Rebuild();
  EXPECT_TRUE(p->ForceRebuild());
  p->Close();
  EXPECT_EQ(options_.store, mainIni_.get());
  EXPECT_EQ(options_.flags, " -I/main -e");
  options_.includePath = "/again";
  // The flags do change here, so a handler left behind by the closed project would run.
  options_.Rebuild();  // no project any more: nothing to mark
}

TEST_F(ProjectTest, OptionsChosenForANewProjectStayOutOfTheMainSettings) {
  mainIni_->WriteString("Preprocessor", "Include Path", "/main");
  options_.LoadCompilerOptions();
  auto p = Make();
  files_.answers.push_back(At("demo.ypj"));
  ASSERT_TRUE(p->NewProject());
  EXPECT_EQ(options_.flags, " -I/main -e") << "the new project starts with the values shown";
  options_.includePath = "/proj";
  options_.Rebuild();
  options_.SaveCompilerOptions();  // the options dialog's OK before the first save
  EXPECT_EQ(mainIni_->ReadString("Preprocessor", "Include Path", "?"), "/main");
  EXPECT_FALSE(fs::exists(At("demo.ypj")));
  p->SaveProject();
  EXPECT_EQ(IniFile(At("demo.ypj")).ReadString("Preprocessor", "Include Path", "?"), "/proj");
  options_.includePath = "/later";
  options_.SaveCompilerOptions();  // after the first save, OK writes the project file
  EXPECT_EQ(IniFile(At("demo.ypj")).ReadString("Preprocessor", "Include Path", "?"), "/later");
  p->Close();
  EXPECT_EQ(options_.flags, " -I/main -e");
}

// Options missing from the main settings must fall back to their initial values on close. A plain
// LoadCompilerOptions takes the current value as default, so "/proj" would survive the close and
// the save at exit would write it into the main settings. LoadCompilerOptionsOverDefaults resets
// first, giving the initial include path and the stored "0x100".
TEST_F(ProjectTest, AfterACloseOnlyTheMainSettingsOrInitialValuesRemain) {
  // The main settings hold the text start but no include path.
  mainIni_->WriteString("Linker", "Text Start", "0x100");
  options_.LoadCompilerOptions();
  SaveDemo({"main.c"}, "/proj");
  auto p = Make();
  ASSERT_TRUE(p->OpenProjectFile(At("demo.ypj")));
  EXPECT_EQ(options_.includePath, "/proj");
  options_.textStart = "0x900";
  // Goes to demo.ypj, as the project is open; the main file's "0x100" stays and returns after the
  // close.
  options_.SaveCompilerOptions();
  p->Close();
  EXPECT_EQ(options_.includePath, "\\kvo\\include");
  EXPECT_EQ(options_.textStart, "0x100");
  EXPECT_EQ(options_.flags, " -I\\kvo\\include -e");
  options_.SaveCompilerOptions();  // at exit
  EXPECT_EQ(mainIni_->ReadString("Preprocessor", "Include Path", "?"), "\\kvo\\include");
}

TEST_F(ProjectTest, FailedSaveAsLeavesTheOptionsOnTheNewProjectFile) {
  SaveDemo({"main.c"}, "/inc");
  auto p = Make();
  ASSERT_TRUE(p->OpenProjectFile(At("demo.ypj")));
  // A directory with the list's name makes the write fail after the project has already taken its
  // new name.
  fs::create_directories(dir_ / "demo2.src");  // the new file list cannot be written
  files_.answers.push_back(At("demo2.ypj"));
  EXPECT_ANY_THROW(p->SaveProjectAs());
  EXPECT_EQ(p->ProjectFileName(), At("demo2.ypj"));
  options_.includePath = "/later";
  options_.SaveCompilerOptions();
  EXPECT_EQ(IniFile(At("demo2.ypj")).ReadString("Preprocessor", "Include Path", "?"), "/later");
  EXPECT_EQ(IniFile(At("demo.ypj")).ReadString("Preprocessor", "Include Path", "?"), "/inc");
}

TEST_F(ProjectTest, OpeningWithAPrivateMakeFileMarksModified) {
  SaveDemo({"main.c"}, "/inc", "/x/extra.mak");
  auto p = Make();
  ASSERT_TRUE(p->OpenProjectFile(At("demo.ypj")));
  EXPECT_EQ(p->PrivateMake(), "/x/extra.mak");
  EXPECT_TRUE(p->ProjectModified());
  // With no answer queued the fake dialog says Yes, and the project is saved, which clears the
  // modified mark.
  EXPECT_EQ(p->AskSaveProject(MsgButtons::YesNoCancel), MsgAnswer::Yes);
  EXPECT_EQ(dialogs_.shown.back().text, "Save Changes to \"" + At("demo.ypj") + "\"?");
  EXPECT_FALSE(p->ProjectModified());
}

TEST_F(ProjectTest, UnreadableFileListIsNotOpened) {
  SaveDemo({"main.c"}, "/proj");
  mainIni_->WriteString("Preprocessor", "Include Path", "/main");
  options_.LoadCompilerOptions();
  fs::remove(At("demo.src"));
  std::string ypjBefore = ReadAll(At("demo.ypj"));
  auto p = Make();
  EXPECT_FALSE(p->OpenProjectFile(At("demo.ypj")));
  EXPECT_EQ(dialogs_.Texts().back(), "Cannot open file " + At("demo.src"));
  EXPECT_EQ(options_.store, mainIni_.get());
  EXPECT_EQ(options_.flags, " -I/main -e");
  p->SaveProject();  // a failed open leaves nothing to save over
  EXPECT_EQ(ReadAll(At("demo.ypj")), ypjBefore);
  EXPECT_FALSE(fs::exists(At("demo.src")));
}

TEST_F(ProjectTest, FileListLinesAreReadWithEitherLineEnd) {
  SaveDemo({}, "/proj");
  // Mixes LF and CR LF ends, an empty line, which is skipped, and a name with a blank. Adding such
  // a name is refused, but one already in the list is kept with a warning.
  WriteAll(At("demo.src"), "start.s\nmain.c\r\n\r\nbad name.c\n");
  auto p = Make();
  ASSERT_TRUE(p->OpenProjectFile(At("demo.ypj")));
  EXPECT_EQ(p->Entries(), (std::vector<std::string>{"bad name.c", "main.c", "start.s"}));
  ASSERT_FALSE(dialogs_.shown.empty());
  EXPECT_EQ(dialogs_.shown.back().kind, MsgKind::Warning);
  EXPECT_NE(dialogs_.shown.back().text.find("bad name.c"), std::string::npos);
}

TEST_F(ProjectTest, SaveAsStaysInTheProjectDirectory) {
  SaveDemo({"main.c"}, "/inc");
  auto p = Make();
  ASSERT_TRUE(p->OpenProjectFile(At("demo.ypj")));
  fs::create_directories(dir_ / "elsewhere");
  files_.answers.push_back(At("elsewhere/demo2.ypj"));
  p->SaveProjectAs();
  EXPECT_EQ(dialogs_.Texts().back(), "Project must be in the same directory");
  files_.answers.push_back(At("demo2.MAK"));
  p->SaveProjectAs();
  EXPECT_EQ(dialogs_.Texts().back(), kProjectExtensionError);
  EXPECT_EQ(p->ProjectFileName(), At("demo.ypj"));

  std::string oldSrc = ReadAll(At("demo.src"));
  WriteAll(At("extra.s"), "");
  ASSERT_TRUE(p->AddFile(At("extra.s")));
  // The directory is compared after "sub/.." is resolved, so this counts as the project's own.
  files_.answers.push_back(Dir() + "sub/../demo2.ypj");
  p->SaveProjectAs();
  EXPECT_EQ(p->ProjectFileName(), At("demo2.ypj"));
  EXPECT_EQ(ReadAll(At("demo2.src")), "extra.s\r\nmain.c\r\n");
  // The unsaved extra.s goes into the new list only.
  EXPECT_EQ(ReadAll(At("demo.src")), oldSrc);
  EXPECT_EQ(mainWindow_.projects.back(), At("demo2.ypj"));
}

// Needs a file system that tells case apart; otherwise both names would reach the same files.
TEST_F(ProjectTest, ProjectsDifferingOnlyInCaseKeepTheirOwnFiles) {
  SaveDemo({"main.c"}, "/inc");
  auto p = Make();
  files_.answers.push_back(At("Demo.ypj"));
  ASSERT_TRUE(p->NewProject());
  EXPECT_EQ(ReadAll(At("demo.src")), "main.c\r\n");
  EXPECT_TRUE(fs::exists(At("demo.ypj")));
  EXPECT_EQ(ReadAll(At("Demo.src")), "");
}

TEST_F(ProjectTest, RemoveAndOpenEntries) {
  SaveDemo({"a.c", "b.s", "c.c"}, "/inc");
  auto p = Make();
  ASSERT_TRUE(p->OpenProjectFile(At("demo.ypj")));
  ASSERT_TRUE(p->AddFile("/lib/z.s"));
  p->SaveProject();
  p->RemoveEntries({});
  EXPECT_FALSE(p->ProjectModified());
  // Entries are opened from the highest index down, each by its full path.
  p->OpenEntries({0, 3});
  // Sorted byte-wise: "/lib/z.s", "a.c", "b.s", "c.c".
  EXPECT_EQ(mainWindow_.opened, (std::vector<std::string>{At("c.c"), "/lib/z.s"}));
  // Indexes refer to the list before any removal. Erasing 0 first and then 2 would take c.c
  // instead of b.s.
  p->RemoveEntries({2, 0});
  EXPECT_EQ(p->Entries(), (std::vector<std::string>{"a.c", "c.c"}));
  EXPECT_TRUE(p->ProjectModified());
}

TEST_F(ProjectTest, BuildSnapshotAndForcedRebuild) {
  SaveDemo({"main.c"}, "/inc");
  auto p = Make();
  ASSERT_TRUE(p->OpenProjectFile(At("demo.ypj")));
  options_.includePath = "/changed";
  options_.Rebuild();
  BuildSnapshot b = p->Snapshot();
  EXPECT_TRUE(b.forceRebuild);
  EXPECT_EQ(b.preprocessorFlags, " -I/changed -e");
  EXPECT_EQ(b.names.makefile, At("demo.mak"));
  // The flags are unchanged since the snapshot, so the finished build settles the forced rebuild.
  p->BuildDone(b);
  EXPECT_FALSE(p->ForceRebuild());

  b = p->Snapshot();
  options_.includePath = "/during";
  options_.Rebuild();  // changed while the build ran
  // This snapshot was taken before "/during", so its build used the old flags and must not clear
  // the mark.
  p->BuildDone(b);
  EXPECT_TRUE(p->ForceRebuild()) << "the change belongs to the next build";

  p->SetBuilding(true);
  EXPECT_FALSE(p->MayCloseNow(false));
  EXPECT_EQ(dialogs_.Texts().back(), kBuildRunningText);
  p->SetBuilding(false);
  EXPECT_TRUE(p->MayCloseNow(false));
  EXPECT_FALSE(p->MayCloseNow(true)) << "a compile is running";
}

}  // namespace
}  // namespace kvo::testing
