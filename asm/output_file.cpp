#include "output_file.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The permissions a created file gets: those of the file it replaces, or
// what the umask leaves of read and write for all.
mode_t permissions_for(const struct stat* replaced) {
  if (replaced) return replaced->st_mode & 0777;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

bool OutputFile::create(const std::string& name) {
  name_ = name;
  struct stat st;
  const bool exists = ::stat(name.c_str(), &st) == 0;
  direct_ = exists && !S_ISREG(st.st_mode);
  if (direct_) {
    stream_ = std::fopen(name.c_str(), "w");
    if (!stream_) return false;
    if (::fstat(fileno(stream_), &st) == 0) place_ = {st.st_dev, st.st_ino};
  } else {
    const std::size_t slash = name.rfind('/');
    const std::string directory =
        slash == std::string::npos ? "." : slash == 0 ? "/" : name.substr(0, slash);
    entry_ = name.substr(slash == std::string::npos ? 0 : slash + 1);
    if (entry_.empty() || !identify_file(directory, place_)) return false;
    // A short name of its own, so that an output whose name is as long
    // as a directory entry may be still has room for its temporary file.
    std::string pattern = directory + "/.yas6811-XXXXXX";
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) return false;
    temporary_name_ = pattern;
    ::fchmod(fd, permissions_for(exists ? &st : nullptr));
    stream_ = ::fdopen(fd, "w");
    if (!stream_) {
      ::close(fd);
      drop();
      return false;
    }
  }
  // The text comes in pieces of 64 KB: a buffer would only split each
  // into two writes.
  std::setvbuf(stream_, nullptr, _IONBF, 0);
  return true;
}

bool OutputFile::same_place(const OutputFile& other) const {
  return direct_ == other.direct_ && place_ == other.place_ && entry_ == other.entry_;
}

void OutputFile::write(std::string_view text) {
  if (std::fwrite(text.data(), 1, text.size(), stream_) != text.size()) write_failed_ = true;
}

bool OutputFile::keep(std::string_view rest) {
  write(rest);
  bool ok = !write_failed_;
  ok = std::fflush(stream_) == 0 && ok;
  ok = std::ferror(stream_) == 0 && ok;
  ok = std::fclose(stream_) == 0 && ok;
  stream_ = nullptr;
  if (ok && !temporary_name_.empty()) {
    ok = ::rename(temporary_name_.c_str(), name_.c_str()) == 0;
    if (ok) temporary_name_.clear();
  }
  if (!ok) drop();
  return ok;
}

void OutputFile::drop() {
  if (stream_) std::fclose(stream_);
  stream_ = nullptr;
  if (!temporary_name_.empty()) ::unlink(temporary_name_.c_str());
  temporary_name_.clear();
}
