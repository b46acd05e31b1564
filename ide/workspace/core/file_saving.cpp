#include "file_saving.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "editor_control.h"

namespace fs = std::filesystem;

namespace kvo {

namespace {

[[noreturn]] void Fail(const std::string& path, int err) {
  throw EditorFileError("Cannot write \"" + path + "\": " + std::strerror(err));
}

// 0, or the errno of the write that failed.
int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return 0;
}

// 0, or the errno of the read that failed.
int ReadAll(int fd, std::string* out) {
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return 0;
    out->append(buf, static_cast<size_t>(n));
  }
}

// 0, or the errno of the step that failed: the whole file becomes bytes.
int Rewrite(int fd, std::string_view bytes) {
  if (::lseek(fd, 0, SEEK_SET) < 0) return errno;
  if (int err = WriteAll(fd, bytes)) return err;
  if (::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) return errno;
  return ::fsync(fd) == 0 ? 0 : errno;
}

void WriteInPlace(const std::string& path, const std::string& target, std::string_view bytes) {
  int fd = ::open(target.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) Fail(path, errno);
  // The old contents stay at hand, to be put back should the rewrite fail
  // half-way (a full disk, say).
  std::string old;
  int err = ReadAll(fd, &old);
  if (!err) {
    err = Rewrite(fd, bytes);
    if (err) Rewrite(fd, old);
  }
  if (err) {
    ::close(fd);
    Fail(path, err);
  }
  if (::close(fd) != 0) Fail(path, errno);
}

// The temporary file and the rename. False, with nothing left behind, when
// this way cannot keep what the file is: no temporary file can be made in
// the directory, or the old file's owner and group cannot be given to it.
bool ReplaceByRename(const std::string& path, const std::string& target, const struct stat* old,
                     std::string_view bytes) {
  std::string temp =
      (fs::path(target).parent_path() / ("." + fs::path(target).filename().string() + ".XXXXXX"))
          .string();
  int fd = ::mkstemp(temp.data());
  if (fd < 0) {
    if (old && (errno == EACCES || errno == EPERM || errno == EROFS)) return false;
    Fail(path, errno);
  }
  auto drop = [&] {
    ::close(fd);
    ::unlink(temp.c_str());
  };
  mode_t mode = 0666;
  if (old) {
    mode = old->st_mode & 07777;
    if ((old->st_uid != ::geteuid() || old->st_gid != ::getegid()) &&
        ::fchown(fd, old->st_uid, old->st_gid) != 0) {
      drop();
      return false;
    }
  } else {
    mode_t mask = ::umask(0);
    ::umask(mask);
    mode &= ~mask;
  }
  // After the owner: giving a file away may clear its set-id bits.
  int err = ::fchmod(fd, mode) == 0 ? 0 : errno;
  if (!err) err = WriteAll(fd, bytes);
  if (!err && ::fsync(fd) != 0) err = errno;
  if (err) {
    drop();
    Fail(path, err);
  }
  if (::close(fd) != 0 || ::rename(temp.c_str(), target.c_str()) != 0) {
    err = errno;
    ::unlink(temp.c_str());
    Fail(path, err);
  }
  return true;
}

}  // namespace

void SaveFileContents(const std::string& path, std::string_view bytes) {
  std::error_code ec;
  std::string target = path;
  if (fs::is_symlink(fs::symlink_status(target, ec))) {
    target = fs::weakly_canonical(target, ec).string();
    if (ec) Fail(path, ec.value());
  }
  struct stat st;
  const bool exists = ::stat(target.c_str(), &st) == 0;
  // A rename would part the other links from the new contents.
  if (exists && st.st_nlink > 1) {
    WriteInPlace(path, target, bytes);
    return;
  }
  if (!ReplaceByRename(path, target, exists ? &st : nullptr, bytes))
    WriteInPlace(path, target, bytes);
}

}  // namespace kvo
