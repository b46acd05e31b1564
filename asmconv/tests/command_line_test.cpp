// The command line, the output naming, the refusals and the exit statuses.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "test_files.h"
#include "yasconv_run.h"

namespace yasconv {
namespace {

namespace fs = std::filesystem;

using testing::read_file;
using testing::write_file;

// Runs the converter in-process on files in a scratch directory, with string streams in place of
// standard output and standard error.
class CommandLineTest : public ::testing::Test {
 protected:
  std::string path(const std::string& name) const { return (dir_ / name).string(); }

  // The program name goes in front as argv[0] would, and both streams are emptied so that each
  // check sees the latest run only.
  int run(std::vector<std::string> args) {
    args.insert(args.begin(), "yasconv");
    out_.str("");
    err_.str("");
    return run_yasconv(args, out_, err_);
  }

  testing::ScratchDir scratch_{"yasconv_cli_"};
  // Must stay below scratch_: members are initialised in declaration order, and this reference is
  // bound through scratch_.
  const fs::path& dir_ = scratch_.path();
  std::ostringstream out_;
  std::ostringstream err_;
};

TEST_F(CommandLineTest, WrongArgumentCountShowsUsage) {
  EXPECT_EQ(run({}), 1);
  EXPECT_EQ(err_.str(), "Usage: yasconv <infile> [<outfile>]\n");
  EXPECT_EQ(run({"a", "b", "c"}), 1);
  EXPECT_EQ(err_.str(), "Usage: yasconv <infile> [<outfile>]\n");
}

TEST_F(CommandLineTest, OutputNameReplacesTheExtension) {
  // The cases cover a replaced extension, a missing one, only the last of two, an empty one, and a
  // dot that belongs to the directory.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"prog.asm", "prog.s"}, {"bare", "bare.s"},       {"two.old.asm", "two.old.s"},
      {"dot.", "dot.s"},      {"src.d/prog", "src.d/prog.s"},
  };
  fs::create_directories(dir_ / "src.d");
  for (const auto& [input, output] : cases) {
    write_file(dir_ / input, " NOP\n");
    EXPECT_EQ(run({path(input)}), 0) << input;
    EXPECT_EQ(read_file(dir_ / output), "\tnop\t\n") << input;
  }
}

TEST_F(CommandLineTest, SExtensionNeedsAnOutputName) {
  for (std::string name : {"prog.s", "PROG.S"}) {
    write_file(dir_ / name, " NOP\n");
    EXPECT_EQ(run({path(name)}), 1);
    EXPECT_EQ(err_.str(), "Either input file " + path(name) +
                              " should not have .s extension or you should sepcify an output file\n");
    // A refused run must leave the input as it was.
    EXPECT_EQ(read_file(dir_ / name), " NOP\n");
  }
  // The extension is refused only while the output name has to be derived; naming an output lifts
  // that.
  EXPECT_EQ(run({path("prog.s"), path("out.s")}), 0);
  EXPECT_EQ(read_file(dir_ / "out.s"), "\tnop\t\n");
}

TEST_F(CommandLineTest, InputMustBeAReadableRegularFile) {
  // The missing file ends in ".s", yet the open error is expected, so the input is checked before
  // its extension.
  EXPECT_EQ(run({path("none.s")}), 1);
  EXPECT_EQ(err_.str(), "Can't open file: " + path("none.s") + "\n");
  fs::create_directories(dir_ / "d");
  EXPECT_EQ(run({path("d")}), 1);
  EXPECT_EQ(err_.str(), "Can't open file: " + path("d") + "\n");
  // A refused input must not leave an output file behind.
  EXPECT_FALSE(fs::exists(dir_ / "d.s"));
}

TEST_F(CommandLineTest, OutputThatIsTheInputIsRefused) {
  write_file(dir_ / "x.asm", " NOP\n");
  // The link has another name but leads to the same file, so comparing the two path strings would
  // not catch it.
  fs::create_symlink(dir_ / "x.asm", dir_ / "link.s");
  EXPECT_EQ(run({path("x.asm"), path("x.asm")}), 1);
  EXPECT_EQ(err_.str(), "Output file " + path("x.asm") + " is the input file\n");
  EXPECT_EQ(run({path("x.asm"), path("link.s")}), 1);
  // Opening the input for output would have emptied it, so its intact text shows the refusal came
  // first.
  EXPECT_EQ(read_file(dir_ / "x.asm"), " NOP\n");
}

TEST_F(CommandLineTest, OutputFailuresAreFatal) {
  write_file(dir_ / "x.asm", " NOP\n");
  EXPECT_EQ(run({path("x.asm"), path("nodir/o.s")}), 255);
  EXPECT_EQ(err_.str(), "Can't create object file\n");
  // /dev/full opens normally and fails on writing, which separates the write error from the create
  // error above.
  EXPECT_EQ(run({path("x.asm"), "/dev/full"}), 255);
  EXPECT_EQ(err_.str(), "Can't write object file\n");
}

TEST_F(CommandLineTest, StatusIsTheErrorCountBelowTheFatalStatus) {
  write_file(dir_ / "x.asm", " NOP\n BAD\n STAA #1\n OPT L\n ZMB 1\n");
  EXPECT_EQ(run({path("x.asm")}), 3);
  std::string name = path("x.asm");
  EXPECT_EQ(out_.str(), name + "(2): Unrecognized Mnemonic: bad\n" +
                            name + "(3): Immediate Addressing Illegal\n" +
                            name + "(4): Warning --- assmbler option not supported\n" +
                            name + "(5): ZMB not supported\n");
  // Each source line still yields one output line, even when it is rejected; the STAA line keeps
  // its mnemonic because the error arises at the operand.
  EXPECT_EQ(read_file(dir_ / "x.s"), "\tnop\t\n\n\tstaa\t\n\n\n");
  std::string many;
  for (int i = 0; i < 300; ++i) many += " BAD\n";
  write_file(dir_ / "many.asm", many);
  // 300 errors are capped at 254, which keeps 255 for fatal failures.
  EXPECT_EQ(run({path("many.asm")}), 254);
  // One " BAD\n" is 5 characters, so this keeps exactly 256 errors. An exit status holds 8 bits,
  // and an uncapped 256 would reach the shell as 0, meaning success.
  write_file(dir_ / "exact.asm", many.substr(0, 256 * 5));
  EXPECT_EQ(run({path("exact.asm")}), 254);
}

// The built program, run as a user would: the statuses reach the shell.
TEST_F(CommandLineTest, BuiltProgramExitsWithItsStatus) {
  const std::string program = KVO_BINARY_DIR "/asmconv/yasconv";
  if (!fs::exists(program)) GTEST_SKIP() << "yasconv not built";
  write_file(dir_ / "x.asm", "* sample\n BAD\n BAD ; again\n");
  auto status = [&](const std::string& args) {
    std::string command = program + " " + args + " >" + path("out.txt") + " 2>" + path("err.txt");
    int raw = std::system(command.c_str());
    // std::system returns a wait status that must be decoded first; -1 stands for a shell that did
    // not exit normally and matches no expected status.
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  };
  EXPECT_EQ(status(""), 1);
  EXPECT_EQ(read_file(dir_ / "err.txt"), "Usage: " + program + " <infile> [<outfile>]\n");
  EXPECT_EQ(status(path("x.asm")), 2);
  EXPECT_EQ(read_file(dir_ / "out.txt"), path("x.asm") + "(2): Unrecognized Mnemonic: bad\n" +
                                             path("x.asm") + "(3): Unrecognized Mnemonic: bad\n");
  // The '*' of the comment line turns into ';', a bad statement leaves an empty line, and a
  // comment behind a bad statement is kept after a tab.
  EXPECT_EQ(read_file(dir_ / "x.s"), "; sample\n\n\t; again\n");
  EXPECT_EQ(status(path("x.asm") + " /dev/full"), 255);
  EXPECT_EQ(read_file(dir_ / "err.txt"), "Can't write object file\n");
}

}  // namespace
}  // namespace yasconv
