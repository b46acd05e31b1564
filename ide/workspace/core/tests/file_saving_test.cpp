#include "file_saving.h"

#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include "editor_control.h"
#include "testing/temp_dir.h"
#include "testing/whole_file.h"

namespace kvo {
namespace {

namespace fs = std::filesystem;

struct stat Stat(const std::string& path) {
  struct stat st{};
  ::stat(path.c_str(), &st);
  return st;
}

size_t EntryCount(const std::string& dir) {
  return static_cast<size_t>(
      std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

// Runs body in a child process under another user (uid 65534) whose only
// group is gid; gives the child's exit status, or -1 when the test is not
// run as root and so cannot change users.
int AsOtherUser(gid_t gid, const std::function<bool()>& body) {
  if (::geteuid() != 0) return -1;
  pid_t pid = ::fork();
  if (pid == 0) {
    bool ok = ::setgroups(1, &gid) == 0 && ::setgid(gid) == 0 && ::setuid(65534) == 0;
    bool passed = false;
    if (ok) {
      try {
        passed = body();
      } catch (...) {
      }
    }
    ::_exit(passed ? 0 : 1);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 2;
}

TEST(FileSaving, AFileWithOneLinkIsReplacedWholeWithItsMode) {
  TempDir tmp;
  std::string p = tmp.File("a.c");
  WriteAll(p, "old\n");
  ::chmod(p.c_str(), 0640);
  SaveFileContents(p, "new\n");
  EXPECT_EQ(ReadAll(p), "new\n");
  EXPECT_EQ(Stat(p).st_mode & 07777, 0640u);
  EXPECT_EQ(EntryCount(tmp.Path()), 1u) << "no temporary file left";
  SaveFileContents(tmp.File("fresh.c"), "x");
  EXPECT_EQ(ReadAll(tmp.File("fresh.c")), "x");
}

TEST(FileSaving, AFileWithFurtherLinksIsRewrittenInPlace) {
  TempDir tmp;
  std::string p = tmp.File("a.c"), other = tmp.File("b.c");
  WriteAll(p, "a much longer old text\n");
  fs::create_hard_link(p, other);
  ino_t inode = Stat(p).st_ino;
  SaveFileContents(p, "new\n");
  EXPECT_EQ(ReadAll(other), "new\n");
  EXPECT_EQ(Stat(p).st_ino, inode);
  EXPECT_EQ(Stat(p).st_nlink, 2u);

  // A write cut short (as on a full disk) puts the old contents back.
  ::signal(SIGXFSZ, SIG_IGN);
  rlimit old;
  ::getrlimit(RLIMIT_FSIZE, &old);
  rlimit small = old;
  small.rlim_cur = 64;
  ::setrlimit(RLIMIT_FSIZE, &small);
  EXPECT_THROW(SaveFileContents(p, std::string(4096, 'n')), EditorFileError);
  ::setrlimit(RLIMIT_FSIZE, &old);
  EXPECT_EQ(ReadAll(other), "new\n");
}

// Root may write anywhere, so the user whose rights the IDE lacks is
// played by a child process under another user; without root the cases
// that need a file of another owner are skipped.
TEST(FileSaving, AnotherUsersFileKeepsItsOwnerAndAReadOnlyDirectoryIsNoObstacle) {
  TempDir tmp;
  const gid_t group = 65533;
  std::string shared = tmp.File("shared"), locked = tmp.File("locked");
  fs::create_directory(shared);
  fs::create_directory(locked);
  std::string theirs = shared + "/t.s", mine = locked + "/m.s";
  WriteAll(theirs, "theirs\n");
  WriteAll(mine, "mine\n");
  if (::geteuid() == 0) {
    // Their file, group-writable, in a directory the group may write.
    ASSERT_EQ(::chown(shared.c_str(), 4242, group), 0);
    ASSERT_EQ(::chmod(shared.c_str(), 0775), 0);
    ASSERT_EQ(::chown(theirs.c_str(), 4242, group), 0);
    ASSERT_EQ(::chmod(theirs.c_str(), 0664), 0);
    ASSERT_EQ(::chown(mine.c_str(), 65534, group), 0);
    ASSERT_EQ(::chmod(tmp.Path().c_str(), 0755), 0);
  }
  ASSERT_EQ(::chmod(locked.c_str(), 0555), 0);

  int status = AsOtherUser(group, [&] {
    SaveFileContents(theirs, "saved by us\n");
    SaveFileContents(mine, "saved\n");
    return true;
  });
  if (status < 0) {
    // Not root: the read-only directory is checked as this user.
    SaveFileContents(mine, "saved\n");
  } else {
    EXPECT_EQ(status, 0);
    EXPECT_EQ(ReadAll(theirs), "saved by us\n");
    EXPECT_EQ(Stat(theirs).st_uid, 4242u);
    EXPECT_EQ(Stat(theirs).st_gid, group);
    EXPECT_EQ(Stat(theirs).st_mode & 07777, 0664u);
    EXPECT_EQ(EntryCount(shared), 1u);
  }
  EXPECT_EQ(ReadAll(mine), "saved\n");
  EXPECT_EQ(EntryCount(locked), 1u);
  ::chmod(locked.c_str(), 0755);
  if (status < 0) GTEST_SKIP() << "a file of another owner needs root to set up";
}

TEST(FileSaving, RootKeepsTheOwnerOfAFileItReplaces) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file another owner";
  TempDir tmp;
  std::string p = tmp.File("a.c");
  WriteAll(p, "old\n");
  ASSERT_EQ(::chown(p.c_str(), 4242, 4343), 0);
  SaveFileContents(p, "new\n");
  EXPECT_EQ(ReadAll(p), "new\n");
  EXPECT_EQ(Stat(p).st_uid, 4242u);
  EXPECT_EQ(Stat(p).st_gid, 4343u);
}

}  // namespace
}  // namespace kvo
