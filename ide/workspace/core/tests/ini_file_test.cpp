/*
 * Writes ini text to a temporary directory, reads or changes it through IniFile, and compares
 * values or the whole file byte for byte. The disk is the only state the objects share: a read
 * sees what was last written, by whichever object or by the test itself. Reads fall back to the
 * caller's default, whereas a write that fails throws.
 */
#include "ini_file.h"

#include "testing/temp_dir.h"
#include "testing/whole_file.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using kvo::IniFile;
using kvo::IniWriteError;

namespace {

class IniFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = (dir_ / "kvo11.ini").string();
  }

  // Binary mode keeps the line ends exactly as the test spells them.
  void Put(const std::string& text) { std::ofstream(path_, std::ios::binary) << text; }
  std::string Get() { return kvo::ReadAll(path_); }

  // Must stay declared before dir_, whose initializer calls tmp_.Path().
  kvo::TempDir tmp_;
  fs::path dir_{tmp_.Path()};
  std::string path_;
};

TEST_F(IniFileTest, ReadsCrlfAndLfCaseInsensitiveVerbatimValues) {
  Put("; comment\r\n[Main]\r\nWidth=406\r\nName= a b \r\n[Other]\nwidth=1\n");
  IniFile ini(path_);
  EXPECT_EQ(ini.ReadInteger("main", "WIDTH", 0), 406);
  EXPECT_EQ(ini.ReadString("Main", "Name", "x"), " a b ");
  EXPECT_EQ(ini.ReadInteger("Other", "Width", 0), 1);
  EXPECT_EQ(ini.ReadString("Main", "Missing", "def"), "def");
  EXPECT_EQ(ini.ReadString("Nope", "Width", "def"), "def");
}

TEST_F(IniFileTest, IntegersAndBools) {
  // Hexadecimal values fill all 32 bits, so 0xFFFFFFFF reads as -1. Text that is not wholly a
  // number, such as 12a, or an empty value gives the default.
  Put("[S]\nhex=0x40\nHEX=1\nbad=12a\nneg=-5\nbig=0xFFFFFFFF\nempty=\nb0=0\nb2=2\n");
  IniFile ini(path_);
  EXPECT_EQ(ini.ReadInteger("S", "hex", 0), 64);  // first of two equal keys wins
  EXPECT_EQ(ini.ReadInteger("S", "bad", 7), 7);
  EXPECT_EQ(ini.ReadInteger("S", "neg", 0), -5);
  EXPECT_EQ(ini.ReadInteger("S", "big", 0), -1);
  EXPECT_EQ(ini.ReadInteger("S", "empty", 9), 9);
  EXPECT_FALSE(ini.ReadBool("S", "b0", true));
  EXPECT_TRUE(ini.ReadBool("S", "b2", false));
  EXPECT_TRUE(ini.ReadBool("S", "missing", true));
}

TEST_F(IniFileTest, WritesKeepOrderAndUnknownLines) {
  Put("; keep me\r\n[A]\r\nx=1\r\nodd line\r\n\r\n[B]\r\ny=2\r\n");
  IniFile ini(path_);
  ini.WriteString("a", "X", "10");        // replaced in place, case of the stored key lost
  ini.WriteString("A", "z", "new");       // appended at the end of its section
  ini.WriteString("C", "C/Asm listing", "1");  // new section at the end
  // The rewritten file has plain LF ends throughout. The new key z goes before the blank line that
  // closes section A, and the new section C gets a blank line in front of it.
  EXPECT_EQ(Get(), "; keep me\n[A]\nX=10\nodd line\nz=new\n\n[B]\ny=2\n\n[C]\nC/Asm listing=1\n");
  EXPECT_EQ(ini.ReadString("C", "c/asm LISTING", ""), "1");
}

TEST_F(IniFileTest, EraseSectionAndDeleteKey) {
  Put("[A]\nx=1\n[B]\ny=2\nz=3\n[C]\nw=4\n");
  IniFile ini(path_);
  ini.EraseSection("b");
  EXPECT_EQ(Get(), "[A]\nx=1\n[C]\nw=4\n");
  ini.DeleteKey("A", "x");
  EXPECT_EQ(Get(), "[A]\n[C]\nw=4\n");
}

TEST_F(IniFileTest, NothingIsCached) {
  // Both objects are made before the file exists, so b can find the value only by reading the file
  // at the time of the call.
  IniFile a(path_), b(path_);
  a.WriteInteger("S", "k", 1);
  EXPECT_EQ(b.ReadInteger("S", "k", 0), 1);
  Put("[S]\nk=5\n");
  EXPECT_EQ(a.ReadInteger("S", "k", 0), 5);
}

TEST_F(IniFileTest, FailedWriteRaisesAndCreatesNoDirectory) {
  // The parent directory is missing: reading quietly gives the default, writing must throw and
  // must not create the directory.
  std::string missing = (dir_ / "no" / "kvo11.ini").string();
  IniFile ini(missing);
  EXPECT_EQ(ini.ReadInteger("S", "k", 3), 3);
  try {
    ini.WriteInteger("S", "k", 1);
    FAIL() << "no error";
  } catch (const IniWriteError& e) {
    EXPECT_EQ(std::string(e.what()), "Unable to write to " + missing);
  }
  EXPECT_FALSE(fs::exists(dir_ / "no"));

  // A directory standing where the file should be.
  fs::create_directories(dir_ / "isdir.ini");
  IniFile onDir((dir_ / "isdir.ini").string());
  EXPECT_THROW(onDir.WriteBool("S", "k", true), IniWriteError);
}

TEST_F(IniFileTest, WriteLeavesNoTemporaryFiles) {
  IniFile ini(path_);
  ini.WriteString("S", "k", "v");
  ini.WriteString("S", "k", "w");
  int n = 0;
  for (auto& e : fs::directory_iterator(dir_)) { (void)e; ++n; }
  // The one entry left is the ini file itself, after both the creating and the replacing write.
  EXPECT_EQ(n, 1);
}

}  // namespace
