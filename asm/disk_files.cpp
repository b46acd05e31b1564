#include "disk_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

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
