// The yas6811 program on files on disk: a small module with its include
// file, areas, externals and an absolute vector area.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "encoder_test_support.h"
#include "object_file_check.h"

namespace {

namespace fs = std::filesystem;

// Runs the built assembler through the shell in a directory of its own and compares the files it
// leaves with literal texts. The fixture makes the directory before each test and removes it
// afterwards; in between a test writes its sources, calls run() for the exit status and reads the
// outputs back. One module is clean and is also linked by the checker, the other has errors and
// must leave no object file.
const char kDemo[] =
    "; demo.s - print a message through an outside putc\n"
    "\t.module\tdemo\n"
    "\t.globl\tmain, putc\n"
    "PORTB\t=\t0x04\n"
    "\t.include \"regs.inc\"\n"
    "\t.area\ttext\n"
    "main::\tlds\t#0x00FF\n"
    "\tldx\t#msg\n"
    "loop:\tldaa\t0,x\n"
    "\tbeq\tdone\n"
    "\tjsr\tputc\n"
    "\tinx\n"
    "\tbra\tloop\n"
    "done:\tbset\t*PORTB,#0x01\n"
    "\tbrclr\tPORTB,x,#0x80,done\n"
    "\trts\n"
    "\t.area\tdata\n"
    "msg:\t.asciz\t\"Hi\\n\"\n"
    "count:\t.word\tmsg, 0x1234\n"
    "\t.area\tvectors (abs)\n"
    "\t.org\t0xFFFE\n"
    "\t.word\tmain\n";

// Sizes and addresses are hexadecimal. The first T line carries 14 code bytes, so the second
// starts at 000E. R offsets count the two address bytes of the T line: 06 is the operand of ldx,
// against area 1 (data), and 0D that of jsr, against symbol 0 (putc). The vectors area ends at
// FFFE + 2, hence its size of 10000.
const char kDemoObject[] =
    "XH\n"
    "H 3 areas 2 global symbols\n"
    "M demo\n"
    "S putc Ref0000\n"
    "A text size 18 flags 0\n"
    "S main Def0000\n"
    "A data size 8 flags 0\n"
    "A vectors size 10000 flags C\n"
    "T 00 00 8E 00 FF CE 00 00 A6 00 27 06 BD 00 00 08\n"
    "R 00 00 00 00 00 06 00 01 02 0D 00 00\n"
    "T 00 0E 20 F6 14 04 01 1F 04 80 F9 39\n"
    "R 00 00 00 00\n"
    "T 00 00 48 69 0A 00 00 00 12 34\n"
    "R 00 00 00 01 00 06 00 01\n"
    "T FF FE 00 00\n"
    "R 00 00 00 02 00 02 00 00\n";

// The line of regs.inc stands in place of the .include line. Addresses restart at 0000 in the data
// area, and relocated fields show their offset within the target area, so ldx #msg lists as
// CE0000.
const char kDemoListing[] =
    "                       ; demo.s - print a message through an outside putc\n"
    "                         .module demo\n"
    "                         .globl  main, putc\n"
    " 0004                 PORTB\t=\t0x04\n"
    " 0024                 TMSK2\t=\t0x24\n"
    "                         .area   text\n"
    " 0000 8E00FF          main::    lds #0x00FF\n"
    " 0003 CE0000            ldx #msg\n"
    " 0006 A600            loop: ldaa    0,x\n"
    " 0008 2706              beq done\n"
    " 000A BD0000            jsr putc\n"
    " 000D 08                inx\n"
    " 000E 20F6              bra loop\n"
    " 0010 140401          done: bset    *PORTB,#0x01\n"
    " 0013 1F0480F9          brclr   PORTB,x,#0x80,done\n"
    " 0017 39                rts\n"
    "                         .area   data\n"
    " 0000 48690A00        msg:  .asciz  \"Hi\\n\"\n"
    " 0004 00001234        count:    .word   msg, 0x1234\n"
    "                         .area   vectors (abs)\n"
    "                         .org    0xFFFE\n"
    " FFFE 0000              .word   main\n";

// A file that cannot be opened reads as an empty string, just like an empty one; a test that cares
// about absence has to ask fs::exists.
std::string file_text(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The temporary stream is closed at the end of the statement, so the text is on disk before the
// assembler starts.
void write_file(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }

class Program : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's files.
    dir_ = fs::temp_directory_path() / ("yas_program_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  int run(const std::string& arguments) {
    // The redirection takes effect after the cd, so errors.txt lands in dir_. KVO_BINARY_DIR has
    // to be a string literal, as it is joined to its neighbours at compile time.
    const std::string command = "cd '" + dir_.string() + "' && '" KVO_BINARY_DIR "/asm/yas6811' " +
                                arguments + " 2> errors.txt";
    return WEXITSTATUS(std::system(command.c_str()));
  }
  fs::path dir_;
};

TEST_F(Program, AssemblesAModuleWithItsIncludeFile) {
  write_file(dir_ / "demo.s", kDemo);
  write_file(dir_ / "regs.inc", "TMSK2\t=\t0x24\n");
  ASSERT_EQ(run("demo.s"), 0) << file_text(dir_ / "errors.txt");
  EXPECT_EQ(file_text(dir_ / "demo.o"), kDemoObject);
  EXPECT_EQ(file_text(dir_ / "demo.lis"), kDemoListing);
  EXPECT_EQ(file_text(dir_ / "errors.txt"), "");

  // Linked where a board would hold it, the code reaches its data and putc.
  objcheck::Module module;
  ASSERT_EQ(objcheck::read_module(kDemoObject, module), "");
  objcheck::Image image;
  // The absolute vectors area needs no base here. With text at E000, the ldx at offset 3 is found
  // at E003 and its operand becomes 0040, the start of data; the vector at FFFE receives E000, the
  // address of main.
  ASSERT_EQ(objcheck::link_module(module, {{"text", 0xE000}, {"data", 0x0040}}, {{"putc", 0xE100}}, image), "");
  EXPECT_EQ(objcheck::image_bytes(image, 0xE003, 3), (std::vector<std::uint8_t>{0xCE, 0x00, 0x40}));
  EXPECT_EQ(objcheck::image_bytes(image, 0xE00A, 3), (std::vector<std::uint8_t>{0xBD, 0xE1, 0x00}));
  EXPECT_EQ(objcheck::image_bytes(image, 0xFFFE, 2), (std::vector<std::uint8_t>{0xE0, 0x00}));
}

// The listing stays complete; the object file of a module with errors is
// not left for a later build to link.
TEST_F(Program, ErrorsGoToTheErrorStreamAndTheListingStaysComplete) {
  write_file(dir_ / "bad.s", "\tldaa\t#1\n\tjmp\t5\n\tbra\t0x20\n\tnop\n");
  EXPECT_EQ(run("bad.s"), 1);
  EXPECT_EQ(file_text(dir_ / "errors.txt"),
            "!E bad.s(2): illegal addressing mode\n"
            "!E bad.s(3): relocation error\n");
  EXPECT_FALSE(fs::exists(dir_ / "bad.o"));
  // The rejected jmp emits nothing, so bra is still at 0002. The bra keeps its two bytes with a
  // zero displacement, which puts nop at 0004.
  EXPECT_EQ(file_text(dir_ / "bad.lis"),
            " 0000 8601              ldaa    #1\n"
            " 0002                   jmp 5\n"
            " 0002 2000              bra 0x20\n"
            " 0004 01                nop\n");
}

}  // namespace
