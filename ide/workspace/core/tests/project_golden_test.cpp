// The byte formats of a project's files, pinned by a three-file demo
// project (main.c including demo.h, and start.s) with the default options.
#include <gtest/gtest.h>

#include "compiler_options.h"
#include "project.h"
#include "project_builder.h"
#include "project_compiler_options.h"
#include "project_fakes.h"
#include "testing/fake_dialogs.h"

namespace kvo::testing {
namespace {

// Reads an expected file from the source tree, so the test does not depend on the directory it is
// started in.
std::string Golden(const std::string& name) {
  return ReadAll(std::string(KVO_SOURCE_DIR) + "/tests/golden/" + name);
}

class ProjectGoldenTest : public TempDirTest {};

// Takes the demo project through creation, adding files, saving and building, with the real option
// classes but fake dialogs and a fake runner, and compares the written files byte for byte.
TEST_F(ProjectGoldenTest, DemoProjectFilesAreByteExact) {
  IniFile mainIni(At("kvo11.ini"));
  CompilerOptions compilerOptions;
  // The store must be set before loading, which reads from it. The ini file does not exist yet, so
  // the defaults apply.
  compilerOptions.SetOptionStore(mainIni);
  compilerOptions.LoadCompilerOptions();
  ProjectCompilerOptions options(compilerOptions);
  FakeDialogs dialogs;
  FakeFileDialogs files;
  RecordingMainWindow mainWindow;
  Project project({dialogs, files, options, mainIni, mainWindow});

  WriteAll(At("main.c"), "#include \"demo.h\"\nint main(void) { return 0; }\n");
  WriteAll(At("demo.h"), "#define X 1\n");
  WriteAll(At("start.s"), "\t.area text\n");
  // Answers are queued before the call that asks for them.
  files.answers.push_back(At("demo.ypj"));
  ASSERT_TRUE(project.NewProject());
  // Picked with start.s first, yet demo.src must list main.c first.
  files.multiAnswers.push_back({At("start.s"), At("main.c")});
  project.AddFiles();
  project.SaveProject();
  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_EQ(ReadAll(At("demo.ypj")), Golden("demo.ypj"));
  EXPECT_EQ(ReadAll(At("demo.src")), "main.c\r\nstart.s\r\n");

  FakeStatus status;
  FakeRunner runner(status);
  ProjectBuilder builder(runner, status);
  ASSERT_TRUE(builder.MakeAndBuildProject(project.Snapshot(), false));
  EXPECT_EQ(ReadAll(At("demo.mak")), Golden("demo.mak"));
  EXPECT_EQ(ReadAll(At("demo.lnk")), Golden("demo.lnk"));
  // One run only: start.s needs no preprocessor.
  EXPECT_EQ(runner.Commands("ycpp"),
            std::vector<std::string>{"ycpp  -I/usr/local/kvo11/include -e -m main.dp2.tmp main.c"});
}

}  // namespace
}  // namespace kvo::testing
