#include "disk_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "page_buffer.h"

namespace {

// Room to read into: a std::string sized as it goes, or a PageBuffer, which
// also keeps a byte for the NUL that follows the text.
struct StringRoom {
  std::string& text;
  void grow(std::size_t capacity, std::size_t) { text.resize(capacity); }
  char* data() { return text.data(); }
  std::size_t capacity() const { return text.size(); }
};
struct PageRoom {
  PageBuffer& buffer;
  void grow(std::size_t capacity, std::size_t keep) { buffer.reserve(capacity + 1, keep); }
  char* data() { return reinterpret_cast<char*>(buffer.data()); }
  std::size_t capacity() const { return buffer.capacity() - 1; }
};

// Reads the whole regular file into room sized from the file: a big source
// is neither copied nor grown step by step. A file that grows meanwhile is
// read to its end all the same. The size read goes to size.
template <typename Room>
bool read_whole(const std::string& name, Room room, std::size_t& size, FileIdentity* identity) {
  int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat st;
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  if (ok && identity) *identity = {st.st_dev, st.st_ino};
  size = 0;
  // One byte more than the file, which shows its end when a read fills all
  // but it.
  if (ok) room.grow(static_cast<std::size_t>(st.st_size) + 1, 0);
  while (ok) {
    if (size == room.capacity()) room.grow(2 * room.capacity(), size);
    ssize_t n = ::read(fd, room.data() + size, room.capacity() - size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ok = false;
    if (n <= 0) break;
    size += static_cast<std::size_t>(n);
  }
  ::close(fd);
  return ok;
}

}  // namespace

bool identify_file(const std::string& name, FileIdentity& identity) {
  struct stat st;
  if (::stat(name.c_str(), &st) != 0) return false;
  identity = {st.st_dev, st.st_ino};
  return true;
}

bool read_regular_file(const std::string& name, std::string& text, FileIdentity* identity) {
  text.clear();
  std::size_t size = 0;
  const bool ok = read_whole(name, StringRoom{text}, size, identity);
  text.resize(size);
  return ok;
}

bool read_regular_file(const std::string& name, PageBuffer& text, std::size_t& size) {
  if (!read_whole(name, PageRoom{text}, size, nullptr)) return false;
  text.data()[size] = 0;
  return true;
}
