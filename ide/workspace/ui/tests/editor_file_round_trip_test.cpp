// Files go through the editor control byte for byte, and a save never
// damages the file on disk.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <csignal>
#include <unistd.h>

#include <QTest>
#include <filesystem>
#include <fstream>

#include "editor_text_control.h"
#include "text_file_codec.h"
#include "testing/temp_dir.h"
#include "testing/whole_file.h"

namespace fs = std::filesystem;

namespace kvo {
namespace {

class EditorRoundTripTest : public ::testing::Test {
 protected:
  // Gives the owner all rights again, since one test makes the directory read-only and nothing in
  // it could be deleted then. It runs before tmp_ is destroyed.
  void TearDown() override {
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
  }
  // Writes the bytes exactly as given and returns the full path. The stream is a temporary, closed
  // at the end of its statement, so the file is complete before a test loads it.
  std::string Put(const std::string& name, const std::string& bytes) {
    std::string p = (dir_ / name).string();
    std::ofstream(p, std::ios::binary) << bytes;
    return p;
  }
  TempDir tmp_;
  fs::path dir_{tmp_.Path()};
};

TEST_F(EditorRoundTripTest, UnchangedTextIsWrittenBackByteForByte) {
  // The text with a NUL byte needs its length, 6, spelled out, or the string would end after the
  // "a". In the last entry the literal is split before "b" because a hex escape would otherwise
  // take that letter as another digit.
  const std::vector<std::pair<const char*, std::string>> files = {
      {"crlf_latin1.c", "int caf\xe9;\r\n/* \xa0 nbsp \xff */\r\nx\r\n"},
      {"lf_utf8.c", "// caf\xc3\xa9 \xe2\x82\xac\nint x;\n"},
      {"no_final_newline.s", "ldaa #1\nstaa 2"},
      {"mixed.c", "a\r\nb\nc\rd\r\n"},
      {"bom.c", "\xef\xbb\xbfint x;\r\n"},
      {"tabs_and_blank_lines.c", "\tx\n\n\n  \t\n"},
      {"empty.c", ""},
      {"bad_utf8_then_crlf.c", "\xc3(\r\n\r\n"},
      {"nul_byte.c", std::string("a\0b\r\n\x80", 6)},
      {"line_separator_utf8.c", "a\xe2\x80\xa8" "b\n"},
  };
  for (const auto& [name, bytes] : files) {
    std::string p = Put(name, bytes);
    EditorTextControl c;
    c.LoadFile(p);
    EXPECT_FALSE(c.Modified()) << name;
    // Saving under a second name makes sure the bytes compared were written by the control and are
    // not just the file it loaded.
    std::string copy = (dir_ / (std::string("copy_") + name)).string();
    c.SaveFile(copy);
    EXPECT_EQ(ReadAll(copy), bytes) << name;
    EXPECT_EQ(c.FileName(), copy);
  }
}

TEST_F(EditorRoundTripTest, EditingOneLineChangesOnlyThatLine) {
  std::string p = Put("a.c", "one \xe9\r\ntwo\r\nthree \xfc\r\n");
  EditorTextControl c;
  c.LoadFile(p);
  // A position holds start column, end column, start line and end line, with columns from 0 and
  // lines from 1. {3, 3, 2, 2} is thus the caret behind "two", with nothing selected.
  c.SetPosition({3, 3, 2, 2});
  c.InsertText("!");
  EXPECT_TRUE(c.Modified());
  c.SaveFile(p);
  EXPECT_EQ(ReadAll(p), "one \xe9\r\ntwo!\r\nthree \xfc\r\n");
  EXPECT_FALSE(c.Modified());
}

TEST_F(EditorRoundTripTest, SaveIntoReadOnlyDirectoryWritesTheFileButMakesNoNewOne) {
  std::string p = Put("a.c", "old\n");
  EditorTextControl c;
  c.LoadFile(p);
  c.InsertText("new ");
  // Without write permission on the directory no entry can be added to it, but an existing file
  // can still be overwritten. The save must therefore also work when it cannot create a helper
  // file.
  fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
  // Root passes this check in spite of the permissions, and the expected failure would not occur.
  if (::access(dir_.c_str(), W_OK) == 0) GTEST_SKIP() << "running with rights over every file";
  EXPECT_THROW(c.SaveFile((dir_ / "other.c").string()), EditorFileError);
  // A failed save under a new name must not take that name over or clear the modified state; the
  // next save still goes to a.c.
  EXPECT_EQ(c.FileName(), p);
  EXPECT_TRUE(c.Modified());
  c.SaveFile(p);
  EXPECT_FALSE(c.Modified());
  EXPECT_EQ(ReadAll(p), "new old\n");
}

TEST_F(EditorRoundTripTest, SaveKeepsAFileWithASecondHardLinkOneFile) {
  std::string p = Put("a.c", "old\n");
  std::string other = (dir_ / "b.c").string();
  fs::create_hard_link(p, other);
  EditorTextControl c;
  c.LoadFile(p);
  c.InsertText("new ");
  c.SaveFile(p);
  // Had the save put a new file in place of the old one, b.c would still read "old" and the link
  // count would be 1.
  EXPECT_EQ(ReadAll(other), "new old\n");
  EXPECT_EQ(fs::hard_link_count(p), 2u);
}

TEST_F(EditorRoundTripTest, WriteCutShortLeavesTheOldFileWhole) {
  std::string p = Put("a.c", "old\n");
  EditorTextControl c;
  c.LoadFile(p);
  c.InsertText(std::string(4096, 'n'));
  // Writes beyond 64 bytes fail, as on a full disk.
  ::signal(SIGXFSZ, SIG_IGN);
  // Passing the limit raises SIGXFSZ, which by default ends the process; ignored, it lets the
  // write fail with an error. The limit holds for the whole process, so it is put back right after
  // the save.
  rlimit old;
  ::getrlimit(RLIMIT_FSIZE, &old);
  rlimit small = old;
  // Only the soft limit is lowered. The hard one stays, so the old value can be restored without
  // special rights.
  small.rlim_cur = 64;
  ::setrlimit(RLIMIT_FSIZE, &small);
  EXPECT_THROW(c.SaveFile(p), EditorFileError);
  ::setrlimit(RLIMIT_FSIZE, &old);
  EXPECT_TRUE(c.Modified());
  EXPECT_EQ(ReadAll(p), "old\n");
  // One entry in the directory means that the failed save left no partial file beside a.c.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(EditorRoundTripTest, EditedFileKeepsUnicodeSeparatorsAsCharacters) {
  // Neither separator ends a line; both are written back as they were.
  std::string p = Put("ps.c", "a\xe2\x80\xa9" "b\xe2\x80\xa8" "c\n");
  EditorTextControl c;
  c.LoadFile(p);
  EXPECT_EQ(c.LineCount(), 2);
  c.InsertText("x");
  c.SaveFile(p);
  EXPECT_EQ(ReadAll(p), "xa\xe2\x80\xa9" "b\xe2\x80\xa8" "c\n");
}

TEST_F(EditorRoundTripTest, MixedLineEndsShowAsLinesAndKeepTheirOwnEnds) {
  std::string p = Put("mixed.c", "line1\r\nline2\nline3\r\n");
  EditorTextControl c;
  c.LoadFile(p);
  // Three line ends make four lines, the last one empty.
  EXPECT_EQ(c.LineCount(), 4);
  EXPECT_EQ(c.LineText(1), "line1");
  EXPECT_EQ(c.LineText(3), "line3");
  // Typing at the end of a line goes before its line end.
  c.SetPosition({5, 5, 3, 3});
  QTest::keyClicks(&c, "!");
  c.SetPosition({5, 5, 2, 2});
  c.InsertText("?");
  c.SaveFile(p);
  EXPECT_EQ(ReadAll(p), "line1\r\nline2?\nline3!\r\n");
  // A new line takes the line end the text begins with.
  c.SetPosition({6, 6, 3, 3});
  QTest::keyClick(&c, Qt::Key_Return);
  c.SaveFile(p);
  EXPECT_EQ(ReadAll(p), "line1\r\nline2?\nline3!\r\n\r\n");

  std::string cr = Put("cr.s", "a\rb\rc");
  c.LoadFile(cr);
  EXPECT_EQ(c.LineCount(), 3);
  EXPECT_EQ(c.LineText(2), "b");
  c.SetPosition({1, 1, 3, 3});
  QTest::keyClick(&c, Qt::Key_Return);
  c.SaveFile(cr);
  EXPECT_EQ(ReadAll(cr), "a\rb\rc\r");
}

TEST_F(EditorRoundTripTest, LatinOneFileRefusesCharactersItCannotHold) {
  std::string p = Put("a.c", "caf\xe9\n");
  EditorTextControl c;
  c.LoadFile(p);
  // The lone byte e9 is not valid UTF-8, so the file was read as Latin-1, which has no euro sign.
  // The save has to fail before it touches the file.
  c.InsertText("\xe2\x82\xac");  // the euro sign
  EXPECT_THROW(c.SaveFile(p), EditorFileError);
  EXPECT_EQ(ReadAll(p), "caf\xe9\n");
  EXPECT_TRUE(c.Modified());
}

TEST_F(EditorRoundTripTest, SaveKeepsModeAndWritesThroughSymlink) {
  std::string target = Put("real.c", "x\n");
  ::chmod(target.c_str(), 0640);
  std::string link = (dir_ / "link.c").string();
  fs::create_symlink(target, link);
  EditorTextControl c;
  c.LoadFile(link);
  c.InsertText("y");
  c.SaveFile(link);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadAll(target), "yx\n");
  struct stat st;
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  // The mask drops the file type bits and leaves the permissions. They were set by chmod, so the
  // umask has no part in the result.
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST_F(EditorRoundTripTest, FailedLoadKeepsTheTextAndRevertNeedsAFile) {
  EditorTextControl c;
  c.NewText();
  c.InsertText("keep me");
  EXPECT_THROW(c.LoadFile((dir_ / "missing.c").string()), EditorFileError);
  // A new text has no file to go back to. Further down Revert has a name but the file is gone, and
  // the edited text must survive that as well.
  EXPECT_THROW(c.Revert(), EditorFileError);
  EXPECT_EQ(c.RawText(), "keep me");
  std::string p = Put("a.c", "disk\n");
  c.LoadFile(p);
  c.InsertText("edit ");
  fs::remove(p);
  EXPECT_THROW(c.Revert(), EditorFileError);
  EXPECT_EQ(c.RawText(), "edit disk\n");
}

TEST_F(EditorRoundTripTest, ClearAllStaysSaveable) {
  std::string p = Put("a.c", "text\n");
  EditorTextControl c;
  c.LoadFile(p);
  c.ClearAll();
  EXPECT_TRUE(c.Modified());
  // The undo history is emptied along with the text, yet the text counts as modified, so the empty
  // content can still be saved.
  EXPECT_FALSE(c.isUndoAvailable());
  c.SaveFile(p);
  EXPECT_EQ(ReadAll(p), "");
}

}  // namespace
}  // namespace kvo
