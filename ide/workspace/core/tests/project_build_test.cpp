/*
 * Checks a project build from the source list to the make command, and the include scanner that
 * serves the assembly sources. The builder works on a snapshot: it brings each source's .dp2
 * dependency file up to date, writes demo.mak and demo.lnk, then runs ymake. C sources get their
 * dependencies from a run of ycpp, assembly sources from a scan inside the program. A fake runner
 * records the commands in order and can play an interruption, while the files are real ones in a
 * temporary directory.
 */
#include <chrono>

#include <gtest/gtest.h>

#include "include_scanner.h"
#include "makefile_writer.h"
#include "project_builder.h"
#include "project_fakes.h"
#include "text_files.h"

namespace kvo::testing {
namespace {

using namespace std::chrono_literals;

// The order of the members matters: runner_ holds on to status_, and builder_ to both, so they
// must be declared after what they use. SetUp describes a project of one C and one assembly source
// and writes their files, so that a test need only change what it is about.
class ProjectBuildTest : public TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    build_.names = ProjectNames(At("demo.ypj"));
    build_.entries = {"main.c", "start.s"};
    build_.preprocessorFlags = options_.PreprocessorFlags();
    build_.makeFlagLines = options_.MakeFlagLines();
    WriteAll(At("main.c"), "#include \"demo.h\"\nint main(void) { return 0; }\n");
    WriteAll(At("demo.h"), "#define X 1\n");
    WriteAll(At("start.s"), "\t.area text\n");
  }
  bool Build(bool rebuildAll = false) { return builder_.MakeAndBuildProject(build_, rebuildAll); }
  // Sets a file's time stamp relative to a fixed point, so no test sleeps.
  void Stamp(const std::string& name, std::chrono::nanoseconds offset) {
    fs::last_write_time(At(name), base_ + offset);
  }

  FakeOptions options_;
  FakeStatus status_;
  FakeRunner runner_{status_};
  ProjectBuilder builder_{runner_, status_};
  BuildSnapshot build_;
  // An hour back, so that a file the build writes during the test is newer than anything stamped
  // with a small offset from here.
  fs::file_time_type base_ = fs::file_time_type::clock::now() - 1h;
};

TEST_F(ProjectBuildTest, FirstBuildRunsThePreprocessorQuietlyThenMakeAloud) {
  ASSERT_TRUE(Build());
  EXPECT_EQ(ReadAll(At("main.dp2")), "main.o: main.c demo.h\r\n");
  EXPECT_EQ(ReadAll(At("start.dp2")), "");
  ASSERT_EQ(runner_.runs.size(), 2u);
  EXPECT_EQ(runner_.runs[0].command, "ycpp  -I\\kvo\\include -e -m main.dp2.tmp main.c");
  EXPECT_FALSE(runner_.runs[0].statusOn);
  EXPECT_EQ(runner_.runs[1].command, "ymake -f demo.mak");
  EXPECT_TRUE(runner_.runs[1].statusOn);
  EXPECT_EQ(runner_.runs[1].dir, Dir());
  EXPECT_EQ(status_.lines, std::vector<std::string>{"ymake -f demo.mak"});
  EXPECT_FALSE(fs::exists(At("main.dp2.tmp")));
}

TEST_F(ProjectBuildTest, DependencyFilesFollowTheTimeStampsOfWhatTheyList) {
  ASSERT_TRUE(Build());
  // The .dp2 files just written carry the present time and would be newer than any stamp used
  // below, so they are set back along with the sources.
  for (const char* f : {"main.c", "main.dp2", "demo.h", "start.s", "start.dp2"}) Stamp(f, 0ns);
  runner_.runs.clear();
  ASSERT_TRUE(Build());
  EXPECT_TRUE(runner_.Commands("ycpp").empty()) << "equal stamps refresh nothing";

  // One nanosecond later is later: no two-second rounding.
  Stamp("main.c", 1ns);
  ASSERT_TRUE(Build());
  EXPECT_EQ(runner_.Commands("ycpp").size(), 1u);

  // A header listed in main.dp2 changed: it may include other files now.
  Stamp("main.dp2", 0ns);
  Stamp("main.c", 0ns);
  Stamp("demo.h", 5s);
  runner_.runs.clear();
  ASSERT_TRUE(Build());
  EXPECT_EQ(runner_.Commands("ycpp").size(), 1u);
  runner_.runs.clear();
  // The refreshed main.dp2 is again newer than demo.h, so a further build leaves it alone. A
  // refresh must end the condition that caused it, or each build would run the preprocessor anew.
  ASSERT_TRUE(Build());
  EXPECT_TRUE(runner_.Commands("ycpp").empty());
}

// A line ending in a backslash carries its rule on to the next, so /usr/inc/a.h belongs to main.o.
// The line after that starts a new rule, whose target x.o is dropped like the first. Text without
// a colon names no prerequisites.
TEST(ListedPrerequisites, WordsAfterTheColonAndOnContinuedLines) {
  EXPECT_EQ(ListedPrerequisites({"main.o: main.c demo.h \\", "  /usr/inc/a.h", "x.o: y.h", ""}),
            (std::vector<std::string>{"main.c", "demo.h", "/usr/inc/a.h", "y.h"}));
  EXPECT_TRUE(ListedPrerequisites({"no colon here"}).empty());
}

// Either source of the wish is enough: the argument for one build, or forceRebuild in the
// snapshot. The second build leaves the argument at false, so its -F comes from the snapshot.
TEST_F(ProjectBuildTest, RebuildAllAndForcedBuildPassTheForceOption) {
  ASSERT_TRUE(Build(true));
  EXPECT_EQ(runner_.runs.back().command, "ymake -F -f demo.mak");
  build_.forceRebuild = true;
  ASSERT_TRUE(Build());
  EXPECT_EQ(runner_.runs.back().command, "ymake -F -f demo.mak");
}

// Start.S is written anew with an include so that its dependency line shows in the makefile, in
// front of the rule that compiles it. The single ycpp run proves that Main.C went to the
// preprocessor and Start.S to the scanner.
TEST_F(ProjectBuildTest, UpperCaseExtensionsAreSourcesOfTheirKind) {
  fs::rename(At("main.c"), At("Main.C"));
  fs::rename(At("start.s"), At("Start.S"));
  WriteAll(At("Start.S"), "\t.include \"defs.inc\"\n");
  build_.entries = {"Main.C", "Start.S"};
  ASSERT_TRUE(Build());
  std::string mak = ReadAll(At("demo.mak"));
  EXPECT_NE(mak.find("Main.o:    Main.C\r\n  kvo11 $(CFLAGS) Main.C\r\n"), std::string::npos);
  EXPECT_NE(mak.find("Start.o: defs.inc\r\nStart.o:    Start.S\r\n  kvo11 -c Start.S\r\n"),
            std::string::npos);
  EXPECT_EQ(runner_.Commands("ycpp").size(), 1u);
}

// A half-written dependency file with a fresh time stamp would pass as up to date later, so
// neither it nor its temporary file may stay. The status window, off during the preprocessor run,
// must be on again on this way out too. With no .dp2 for either source, the next build runs ycpp
// twice.
TEST_F(ProjectBuildTest, InterruptedPreprocessorStopsTheBuildAndLeavesNoDependencyFile) {
  build_.entries = {"main.c", "other.c"};
  runner_.interruptNext = true;
  EXPECT_FALSE(Build());
  EXPECT_FALSE(fs::exists(At("main.dp2")));
  EXPECT_FALSE(fs::exists(At("main.dp2.tmp")));
  EXPECT_EQ(runner_.runs.size(), 1u) << "neither the next source nor make runs";
  EXPECT_FALSE(fs::exists(At("demo.mak")));
  EXPECT_TRUE(status_.enabled);
  runner_.runs.clear();
  ASSERT_TRUE(Build());
  EXPECT_EQ(runner_.Commands("ycpp").size(), 2u) << "the next build tries again";
}

TEST_F(ProjectBuildTest, InterruptedMakeReportsTheBuildUnfinished) {
  ASSERT_TRUE(Build());
  runner_.interruptNext = true;
  // Aims the interruption at make, whichever command comes first. The false result tells the
  // caller not to drop a pending forced rebuild.
  runner_.interruptProgram = "ymake";
  EXPECT_FALSE(Build(true)) << "the forced rebuild is still to be done";
  EXPECT_EQ(runner_.runs.back().command, "ymake -F -f demo.mak");
}

TEST_F(ProjectBuildTest, EmptyListWritesAndRunsNothing) {
  build_.entries.clear();
  EXPECT_FALSE(Build());
  EXPECT_TRUE(runner_.runs.empty());
  EXPECT_FALSE(fs::exists(At("demo.mak")));
  EXPECT_FALSE(fs::exists(At("demo.lnk")));
}

TEST_F(ProjectBuildTest, UnwritableMakefileStopsBeforeMakeWithStatusOn) {
  // A directory under the makefile's name makes the write fail even for root, where taking away
  // write permission would not.
  fs::create_directory(At("demo.mak"));
  EXPECT_THROW(Build(), IoError);
  EXPECT_TRUE(runner_.Commands("ymake").empty());
  EXPECT_TRUE(status_.enabled);
}

// Blank, $, #, colon, semicolon and = have a meaning of their own in a makefile, and a leading
// dash would be read as an option. Each bad name stands behind the good main.c, and still no
// command runs, so the whole list is checked before any work begins. The last name shows what
// stays allowed: slashes, capitals, digits, and - _ + , inside a name.
TEST_F(ProjectBuildTest, NamesThatWouldChangeWhatMakeDoesAreRefused) {
  for (std::string bad : {"my file.c", "a$(X).c", "x#y.c", "-rf.c", "a:b.c", "a;b.s", "q=1.c"}) {
    build_.entries = {"main.c", bad};
    EXPECT_THROW(Build(), BuildRefused) << bad;
  }
  EXPECT_TRUE(runner_.runs.empty());
  EXPECT_FALSE(fs::exists(At("demo.mak")));
  build_.entries = {"/home/u/Src/util-2_b+c,d.c"};
  EXPECT_TRUE(Build());
}

TEST_F(ProjectBuildTest, IncludeNamesMakeCannotTakeStopTheBuildBeforeAnyWrite) {
  build_.entries = {"main.c", "start.s", "t.s"};
  WriteAll(At("t.s"), "\tnop\n .include \"ok.inc\"\n");
  WriteAll(At("ok.inc"), "\n\n .include \"my defs.inc\"\n");
  try {
    Build();
    ADD_FAILURE() << "built";
  } catch (const BuildRefused& e) {
    EXPECT_STREQ(e.what(),
                 "Cannot build the project: ok.inc(3): File name \"my defs.inc\" holds a blank, "
                 "which make cannot take in a file name");
  }
  for (const char* f : {"demo.mak", "demo.lnk", "main.dp2", "start.dp2", "t.dp2"})
    EXPECT_FALSE(fs::exists(At(f))) << f;
  EXPECT_TRUE(runner_.runs.empty()) << "not even the preprocessor";
  WriteAll(At("t.s"), ".include \"a$b.inc\"\n");
  EXPECT_THROW(Build(), BuildRefused);
  WriteAll(At("t.s"), ".include \"ok.inc\"\n");
  WriteAll(At("ok.inc"), "");
  EXPECT_TRUE(Build());
  EXPECT_EQ(ReadAll(At("t.dp2")), "t.o: ok.inc\r\n");
}

// Each name with its blank takes 11 characters. The first chunk has a leading blank and 23 names,
// 1 + 23 * 11 - 1 = 253 without the final blank; a 24th name would go past 255. The other 17 names
// give 17 * 11 - 1 = 186. In the makefile the chunks are joined by a backslash, line end and
// blank, which is why file1000.o has two blanks before it and file1023.o has one.
TEST_F(ProjectBuildTest, FortyObjectsAreChunkedAt255Characters) {
  std::vector<std::string> entries;
  for (int i = 0; i < 40; ++i) entries.push_back("file" + std::to_string(1000 + i) + ".s");
  std::vector<std::string> chunks = ObjectChunks(entries);
  ASSERT_EQ(chunks.size(), 2u);
  EXPECT_EQ(chunks[0].size(), 253u);
  EXPECT_EQ(chunks[0].substr(0, 12), " file1000.o ");
  EXPECT_EQ(chunks[1].substr(0, 11), "file1023.o ");
  EXPECT_EQ(chunks[1].size(), 17u * 11 - 1);
  build_.entries = entries;
  std::string head = MakefileHead(build_, chunks);
  EXPECT_NE(head.find("FILES = \\\r\n  file1000.o"), std::string::npos);
  EXPECT_NE(head.find("file1022.o \\\r\n file1023.o"), std::string::npos);
  EXPECT_NE(head.find("file1039.o\r\ndemo: $(FILES)"), std::string::npos);
  EXPECT_EQ(LinkFileText(chunks), chunks[0] + "\r\n" + chunks[1] + "\r\n");
}

TEST_F(ProjectBuildTest, PrivateMakeFileIsIncludedAfterTheLinkRule) {
  build_.privateMake = "/home/u/extra.mak";
  std::string head = MakefileHead(build_, ObjectChunks(build_.entries));
  EXPECT_NE(head.find("@demo.lnk\r\ninclude /home/u/extra.mak\r\n"), std::string::npos);
}

// The first argument is the source's time, the second that of its dependency file. A missing
// dependency file is refreshed in any case, but a missing source does not make an existing one
// stale.
TEST(DepRefreshRule, RefreshesMissingOrOlderDependencyFiles) {
  auto t = fs::file_time_type::clock::now();
  std::optional<fs::file_time_type> none;
  EXPECT_TRUE(DepRefreshRule(t, none));
  EXPECT_TRUE(DepRefreshRule(none, none));
  EXPECT_TRUE(DepRefreshRule(t + 1ns, t));
  EXPECT_FALSE(DepRefreshRule(t, t));
  EXPECT_FALSE(DepRefreshRule(t, t + 1ns));
  EXPECT_FALSE(DepRefreshRule(none, t));
}

class IncludeScannerTest : public TempDirTest {};

// Each file is listed where it is met and its own includes follow at once, so d.inc and e.inc come
// before c.inc. Listing and scanning differ: d.inc is listed twice, but its include e.inc once,
// because a file is scanned on its first visit only. The same rule ends the cycle, where a.s is
// listed under its own object and not entered again. A semicolon anywhere drops the whole line,
// even behind a complete directive.
TEST_F(IncludeScannerTest, FindsIncludesDepthFirst) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;
    std::string expected;
  };
  std::vector<Case> cases = {
      {"nothing included", {{"a.s", "\tnop\n"}}, ""},
      {"chain", {{"a.s", ".include \"b.inc\"\n"}, {"b.inc", ".include \"c.inc\"\r\n"},
                 {"c.inc", ""}}, "a.o: b.inc c.inc\r\n"},
      {"comment anywhere skips the line",
       {{"a.s", ".include \"b.inc\" ; defs\n; .include \"c.inc\"\n"}}, ""},
      {"capitals are not the directive", {{"a.s", ".INCLUDE \"b.inc\"\n"}}, ""},
      {"label and blanks before it", {{"a.s", "start:   .include \"b.inc\"\n"}},
       "a.o: b.inc\r\n"},
      {"no closing quote", {{"a.s", ".include \"b.inc\n"}}, "a.o: b.inc\r\n"},
      {"missing include still listed", {{"a.s", ".include \"gone.inc\"\n"}},
       "a.o: gone.inc\r\n"},
      {"cycle ends", {{"a.s", ".include \"b.inc\"\n"}, {"b.inc", ".include \"a.s\"\n"}},
       "a.o: b.inc a.s\r\n"},
      {"shared file scanned once",
       {{"a.s", ".include \"b.inc\"\n.include \"c.inc\"\n"}, {"b.inc", ".include \"d.inc\"\n"},
        {"c.inc", ".include \"d.inc\"\n"}, {"d.inc", ".include \"e.inc\"\n"}},
       "a.o: b.inc d.inc e.inc c.inc d.inc\r\n"},
  };
  for (const Case& c : cases) {
    // The scanner reads whatever lies in the directory, so a b.inc left from one case would change
    // the result of the next.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    for (const auto& [name, text] : c.files) WriteAll(dir_ / name, text);
    EXPECT_EQ(ScanAsmIncludes(Dir(), "a.s"), c.expected) << c.what;
  }
}

// A plain name is looked up in the project directory and not beside the file that includes it:
// lib/x.s names b.inc, which lies one level up. The target is x.o without its directory, a full
// path is listed as written, and d.inc appears although no such file exists.
TEST_F(IncludeScannerTest, IncludesAreFoundInTheProjectDirectoryAndFullPaths) {
  fs::create_directory(dir_ / "lib");
  WriteAll(dir_ / "lib" / "x.s", ".include \"b.inc\"\n");
  WriteAll(dir_ / "b.inc", (".include \"" + At("lib/c.inc") + "\"\n").c_str());
  WriteAll(dir_ / "lib" / "c.inc", ".include \"d.inc\"\n");
  EXPECT_EQ(ScanAsmIncludes(Dir(), At("lib/x.s")),
            "x.o: b.inc " + At("lib/c.inc") + " d.inc\r\n");
}

}  // namespace
}  // namespace kvo::testing
