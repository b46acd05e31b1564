#include "disk_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "page_buffer.h"

bool read_regular_file(const std::string& name, std::string& text) {
  int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat st;
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  text.clear();
  // Read straight into the string, sized from the file: a big source is
  // neither copied nor grown step by step. A file that grows meanwhile is
  // read to its end all the same.
  std::size_t size = 0;
  if (ok) text.resize(static_cast<std::size_t>(st.st_size) + 1);
  while (ok) {
    if (size == text.size()) text.resize(text.size() * 2);
    ssize_t n = ::read(fd, text.data() + size, text.size() - size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ok = false;
    if (n <= 0) break;
    size += static_cast<std::size_t>(n);
  }
  text.resize(size);
  ::close(fd);
  return ok;
}

bool read_regular_file(const std::string& name, PageBuffer& text, std::size_t& size) {
  int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat st;
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  size = 0;
  // Room for the file, the NUL behind it and one byte more, which shows the
  // end when a read fills all but it.
  if (ok) text.reserve(static_cast<std::size_t>(st.st_size) + 2, 0);
  while (ok) {
    if (size + 1 >= text.capacity()) text.reserve(2 * text.capacity(), size);
    ssize_t n = ::read(fd, text.data() + size, text.capacity() - 1 - size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ok = false;
    if (n <= 0) break;
    size += static_cast<std::size_t>(n);
  }
  ::close(fd);
  if (ok) text.data()[size] = 0;
  return ok;
}
