/*
 * Pins down how option values become flags for the preprocessor, compiler, linker and make, and
 * how they are stored. Values are edited through Values(), and BuildPageFlags for the matching
 * page is the point where a change of flags is noticed. The storage tests go through real ini
 * files in a temporary directory, and compare either the file's exact text or the flags that
 * result from a load.
 */
#include "compiler_options.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "option_words.h"
#include "testing/temp_dir.h"
#include "testing/whole_file.h"

namespace kvo {
namespace {

namespace fs = std::filesystem;

// Non-empty text gets one leading blank, and the prefix is put before each word in place: " a "
// gives two blanks, "-Ia" and a blank. Three blanks become four, while empty text stays empty.
TEST(OptionWordsTest, PrefixEachWordKeepsTheBlanksAsTyped) {
  struct Case {
    const char* prefix;
    std::string words;
    std::string expected;
  } cases[] = {
      {"-D", "", ""},
      {"-D", "DEBUG  X=1", " -DDEBUG  -DX=1"},
      {"-I", "a\tb", " -Ia\t-Ib"},
      {"-I", "   ", "    "},
      {"-I", " a ", "  -Ia "},
  };
  for (const Case& c : cases) EXPECT_EQ(PrefixEachWord(c.prefix, c.words), c.expected) << c.words;
}

// Each "lib" turns into three blanks, so the length is kept and the next character counts as a
// word start again: in "liblibc" both go and "c" is left. Case is ignored. In "xlib" the letters
// are inside the word, so they stay.
TEST(OptionWordsTest, BlankWordPrefixBlanksLibAtWordStartsOnly) {
  struct Case {
    std::string text;
    std::string blanked;
    std::string flags;  // after PrefixEachWord with "-l"
  } cases[] = {
      {"libm libc", "   m    c", "    -lm    -lc"},
      {"LIBfoo libbar", "   foo    bar", "    -lfoo    -lbar"},
      {"liblibc", "      c", "       -lc"},
      {"lib", "   ", "    "},
      {"xlib", "xlib", " -lxlib"},
      {"m li", "m li", " -lm -lli"},
      {"LiB\tlibz", "   \t   z", "    \t   -lz"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BlankWordPrefix("lib", c.text), c.blanked) << c.text;
    // Together the two helpers turn a typed "libm" into "-lm". The extra blanks merely separate
    // words.
    EXPECT_EQ(PrefixEachWord("-l", BlankWordPrefix("lib", c.text)), c.flags) << c.text;
  }
  EXPECT_TRUE(IsBlankChar(' '));
  EXPECT_TRUE(IsBlankChar('\t'));
  EXPECT_FALSE(IsBlankChar('\n'));
}

TEST(CompilerFlagsTest, DefaultsGiveTheFreshInstallFlags) {
  CompilerOptions o;
  EXPECT_EQ(o.PreprocessorFlags(), " -I" + DefaultIncludePath() + " -e");
  EXPECT_EQ(o.CompilerFlags(), " -g -l");
  EXPECT_EQ(o.LinkerFlags(),
            " -dheap_size:0x0 -btext:0x200 -L" + DefaultLibraryPath() + " -m -dinit_sp:0x10000");
  // The make text is put together from the same flag strings. The linker flags bring their own
  // leading blank, hence two blanks after "LFLAGS =". The lines end in CR LF.
  EXPECT_EQ(o.MakeFlagsText(),
            "CFLAGS = -c -I" + DefaultIncludePath() + " -e -g -l \r\n" +
                "LFLAGS =  -dheap_size:0x0 -btext:0x200 -L" + DefaultLibraryPath() +
                " -m -dinit_sp:0x10000 -g \r\n" + ".SUFFIXES:\t.c .o .s .s19\r\n");
  EXPECT_EQ(o.GetAllFlags(), o.PreprocessorFlags() + o.CompilerFlags() + o.LinkerFlags());
  std::ostringstream out;
  o.WriteMakeFlags(out);
  EXPECT_EQ(out.str(), o.MakeFlagsText());
}

TEST(CompilerFlagsTest, EveryOptionInItsPlace) {
  CompilerOptionValues v;
  v.includePath = "inc1  inc2";
  v.defines = "D1";
  v.undefines = "U1";
  // The switches set in this test are all moved away from their defaults, so a builder that
  // ignored one would be caught. The listing switch is left on and accounts for the "-l" in the
  // compiler flags.
  v.cppComments = false;
  v.strictAnsi = v.verbose = true;
  v.debugInfo = false;
  v.textSectionName = "tx";
  v.dataSectionName = "dx";
  v.floatingPoint = v.intelHex = v.noStartup = true;
  v.mapFile = false;
  v.textStart = "T";
  v.dataStart = "D";
  v.otherSections = "o1 o2";
  v.symbols = "s=1";
  v.libraries = "libq";
  v.libraryPath = "LP";
  v.substituteNames = "sn";
  v.heapSize = "H";
  v.startupFile = "crt";
  v.commandFile = "cmd";
  v.initialSp = "SP";
  EXPECT_EQ(BuildPreprocessorFlags(v), " -Iinc1  -Iinc2 -DD1 -UU1");
  EXPECT_EQ(BuildCompilerFlags(v), " -A -l -v -Wf-text:tx -Wf-data:dx");
  // "libq" loses its "lib" to three blanks, which with the leading one makes four before "-lq".
  EXPECT_EQ(BuildLinkerFlags(v),
            " -dheap_size:H -btext:T -bdata:D -bo1 -bo2 -ds=1 -ssn -lfp11    -lq -LLP -i -R @cmd"
            " -dinit_sp:SP -ucrt");

  CompilerOptionValues empty;
  empty.heapSize = empty.textStart = empty.libraryPath = empty.initialSp = "";
  empty.mapFile = false;
  // The heap size flag is written even without a value, while the other empty fields leave no
  // trace.
  EXPECT_EQ(BuildLinkerFlags(empty), " -dheap_size:");
  // Flag strings are not cut: long ones go through the response file.
  CompilerOptionValues longer;
  longer.defines = std::string(300, 'X');
  // 303 is one blank, "-D" and the 300 characters.
  EXPECT_EQ(BuildPreprocessorFlags(longer).size(), BuildPreprocessorFlags(CompilerOptionValues{}).size() + 303);
}

// Library Path and Command File have to be one word, while Include Path is a list and may hold
// blanks. In make text "$" starts a variable and "#" a comment, so either would alter the flags. A
// leading "-" in Library Path is accepted, since the value is joined directly to "-L".
TEST(CompilerFlagsTest, FieldsThatWouldChangeTheCommandAreRefused) {
  struct Case {
    std::string CompilerOptionValues::*field;
    const char* text;
    const char* message;  // "" when fine
  } cases[] = {
      {&CompilerOptionValues::libraryPath, "/opt/my libs", "The option \"Library Path\" must be one word, without blanks."},
      {&CompilerOptionValues::commandFile, "a\tb", "The option \"Command File\" must be one word, without blanks."},
      {&CompilerOptionValues::defines, "X=$(shell id)", "The option \"Defines\" must not contain \"$\"."},
      {&CompilerOptionValues::includePath, "a#b", "The option \"Include Path\" must not contain \"#\"."},
      {&CompilerOptionValues::symbols, "a=\"b c\"", "The option \"Symbol Definitions\" must not contain \"\"\"."},
      {&CompilerOptionValues::heapSize, "1\n2", "The option \"Heap Size\" must not contain control characters."},
      {&CompilerOptionValues::includePath, "a  b\tc", ""},
      {&CompilerOptionValues::libraryPath, "-odd/but/one/word", ""},
  };
  for (const Case& c : cases) {
    CompilerOptions o;
    // The pointer to member lets one table set a different field in each case.
    o.Values().*c.field = c.text;
    o.BuildPageFlags(0);
    EXPECT_EQ(CheckOptionFields(o.Values()), c.message) << c.text;
    // One bad field blocks every getter tried here, also for flags it is not part of: a bad
    // Library Path makes GetPreprocessorFlags throw too.
    if (*c.message) {
      EXPECT_THROW(o.GetAllFlags(), OptionFieldError);
      EXPECT_THROW(o.GetPreprocessorFlags(), OptionFieldError);
      EXPECT_THROW(o.MakeFlagsText(), OptionFieldError);
    } else {
      EXPECT_NO_THROW(o.GetAllFlags());
    }
  }
}

TEST(CompilerFlagsTest, OnlyChangedPreprocessorOrCompilerFlagsMarkARebuild) {
  CompilerOptions o;
  int marks = 0;
  o.SetFlagsChangedHandler([&] { ++marks; });

  // Changed and changed back before the page is rebuilt: no mark.
  o.Values().includePath = "/elsewhere";
  // The comparison is between the flags before and after a rebuild, not between single edits.
  o.Values().includePath = DefaultIncludePath();
  o.BuildPageFlags(0);
  EXPECT_EQ(marks, 0);

  o.Values().includePath = "/elsewhere";
  o.BuildPageFlags(0);
  EXPECT_EQ(marks, 1);
  // The first rebuild made the new flags the ones to compare with, so a second one finds no
  // difference.
  o.BuildPageFlags(0);
  EXPECT_EQ(marks, 1);

  o.Values().verbose = true;
  o.BuildPageFlags(1);
  EXPECT_EQ(marks, 2);

  // Heap Size enters only the linker flags, which do not mark a rebuild. Page 7 has no effect
  // either.
  o.Values().heapSize = "0x100";
  o.BuildPageFlags(2);
  o.BuildPageFlags(7);
  EXPECT_EQ(marks, 2);

  // No project open: no handler, no mark.
  o.SetFlagsChangedHandler(nullptr);
  o.Values().defines = "X";
  // The preprocessor flags do change here, so only the missing handler keeps the count at 2.
  o.BuildPageFlags(0);
  EXPECT_EQ(marks, 2);
}

class OptionStoreTest : public ::testing::Test {
 protected:
  TempDir tmp_;
  // Initialised from tmp_, so it has to be declared after it.
  fs::path dir{tmp_.Path()};
};

TEST_F(OptionStoreTest, SavesEveryKeyInItsOrder) {
  IniFile ini((dir / "demo.ypj").string());
  CompilerOptions o;
  o.SetOptionStore(ini);
  // Blanks at both ends and a double one inside show that the value is written neither trimmed nor
  // quoted.
  o.Values().defines = " two  blanks ";
  o.SaveCompilerOptions();
  // Comparing the whole file also catches a missing, extra or misplaced key. Booleans are stored
  // as 0 or 1.
  EXPECT_EQ(ReadAll(dir / "demo.ypj"),
            "[Preprocessor]\n"
            "Include Path=" + DefaultIncludePath() + "\n"
            "Defines= two  blanks \n"
            "Undefines=\n"
            "C++ Comments=1\n"
            "\n"
            "[Compiler]\n"
            "Strict ANSI=0\n"
            "Debug Info=1\n"
            "C/Asm listing=1\n"
            "Verbose=0\n"
            "Text Section Name=\n"
            "Data Section Name=\n"
            "\n"
            "[Linker]\n"
            "libfp=0\n"
            "Text Start=0x200\n"
            "Library Path=" + DefaultLibraryPath() + "\n"
            "Data Start=\n"
            "Other Sections Start=\n"
            "Symbol Definitions=\n"
            "Libraries=\n"
            "Substitute Names=\n"
            "Map File=1\n"
            "Intel Hex=0\n"
            "No Startup=0\n"
            "Command File=\n"
            "Initial SP=0x10000\n"
            "Heap Size=0x0\n"
            "Crts=\n");
}

TEST_F(OptionStoreTest, LoadKeepsCurrentValuesForMissingKeysAndBadBooleans) {
  // The CR of each line must not end up in a value; the heap size flag checked at the end would
  // show it.
  std::ofstream(dir / "p.ypj") << "[Preprocessor]\r\nDefines= A  B \r\nC++ Comments=abc\r\n"
                                  "[Linker]\r\nMap File=0\r\nHeap Size=0x80\r\n";
  std::ofstream(dir / "main.ini") << "[Compiler]\nVerbose=1\n";
  IniFile main((dir / "main.ini").string());
  IniFile ini((dir / "p.ypj").string());
  CompilerOptions o;
  o.SetOptionStore(main);
  // Verbose comes from this first load. The second file has no such key, so the value has to
  // survive the second load.
  o.LoadCompilerOptions();
  o.Values().asmListing = false;  // an edit never stored: a reload drops it
  int loaded = 0;
  // Set after the first load, so the count of one below belongs to the second.
  o.SetLoadedHandler([&] { ++loaded; });
  o.SetOptionStore(ini);
  o.LoadCompilerOptions();
  EXPECT_EQ(loaded, 1);
  // Neither file has this key, so the value goes back to what the last load left, not to the edit
  // above.
  EXPECT_TRUE(o.Values().asmListing);
  EXPECT_EQ(o.Values().defines, " A  B ");  // verbatim, blanks kept
  // "abc" is not a boolean, so the earlier true is kept.
  EXPECT_TRUE(o.Values().cppComments);
  EXPECT_TRUE(o.Values().verbose);
  EXPECT_FALSE(o.Values().mapFile);
  // Of the two blanks before "-DA" one is added by the builder and one was typed; the same holds
  // for the two before "-e".
  EXPECT_EQ(o.PreprocessorFlags(), " -I" + DefaultIncludePath() + "  -DA  -DB  -e");
  EXPECT_EQ(o.CompilerFlags(), " -g -l -v");
  // No "-m" here, because the project file sets Map File to 0.
  EXPECT_EQ(o.LinkerFlags(), " -dheap_size:0x80 -btext:0x200 -L" + DefaultLibraryPath() +
                                 " -dinit_sp:0x10000");
}

TEST_F(OptionStoreTest, SwitchingStoresGivesThePreviousOne) {
  IniFile main((dir / "kvo11.ini").string());
  IniFile project((dir / "p.ypj").string());
  CompilerOptions o;
  // Each call returns the store it replaces, null for the first, so a caller can put the old one
  // back. The store is known by its address, so an IniFile has to live as long as it is in use.
  EXPECT_EQ(o.SetOptionStore(main), nullptr);
  o.Values().defines = "MAIN";
  o.SaveCompilerOptions();
  EXPECT_EQ(o.SetOptionStore(project), &main);
  o.Values().defines = "PROJECT";
  o.SaveCompilerOptions();
  EXPECT_EQ(o.SetOptionStore(main), &project);
  o.LoadCompilerOptions();
  // Getting "MAIN" back shows that the save made under the project went to p.ypj and left the main
  // file alone.
  EXPECT_EQ(o.Values().defines, "MAIN");
  EXPECT_EQ(project.ReadString("Preprocessor", "Defines", ""), "PROJECT");
}

TEST_F(OptionStoreTest, FailedWriteRaisesTheSettingsError) {
  // The parent directory does not exist, so the file cannot be created and the save has to report
  // it by throwing.
  IniFile ini((dir / "missing" / "p.ypj").string());
  CompilerOptions o;
  o.SetOptionStore(ini);
  EXPECT_THROW(o.SaveCompilerOptions(), IniWriteError);
}

TEST(CompilerOptionFieldsTest, TableNamesEveryControlOnce) {
  // Four Preprocessor, six Compiler and fifteen Linker fields, as many as the keys a save writes.
  EXPECT_EQ(CompilerOptionFields().size(), 25u);
  // An ASSERT, because the next line dereferences the result.
  ASSERT_NE(FindCompilerOptionField("Edit14"), nullptr);
  EXPECT_STREQ(FindCompilerOptionField("Edit14")->key, "Initial SP");
  EXPECT_EQ(FindCompilerOptionField("Edit99"), nullptr);
  EXPECT_EQ(PageHelpContext(0), 1015);
  EXPECT_EQ(PageHelpContext(1), 1003);
  EXPECT_EQ(PageHelpContext(2), 1012);
  // A page past the last one has no help context and gives 0.
  EXPECT_EQ(PageHelpContext(3), 0);
}

}  // namespace
}  // namespace kvo
