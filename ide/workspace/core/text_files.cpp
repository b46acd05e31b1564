/*
 * Reads text files into lines, replaces files through a temporary one and asks for file times.
 * Failures to read or write are thrown as IoError, while a missing time is an empty result.
 */
#include "text_files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

#include <unistd.h>

namespace kvo {
namespace {

// The error number is passed in because clean-up calls made before the throw can change errno.
IoError CannotCreate(const std::string& path, int err) {
  return IoError("Cannot create file " + path + ": " + std::strerror(err));
}

}  // namespace

std::vector<std::string> ReadTextLines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::error_code ec;
  // On Linux a directory can be opened as a stream, so it is refused explicitly.
  if (!in || std::filesystem::is_directory(path, ec)) throw IoError("Cannot open file " + path);
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) {
    // One CR is removed, so "a\r\n" gives "a"; a last line without a line end is still returned.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  // The loop ends at the end of the file and on a read error alike; this tells them apart.
  if (in.bad()) throw IoError("Cannot open file " + path);
  return lines;
}

void WriteFileReplacing(const std::string& path, const std::string& text) {
  // The temporary file lies beside the target, so the rename stays inside
  // one file system and replaces the target in one step.
  std::string temp = path + ".tmp" + std::to_string(::getpid());
  FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) throw CannotCreate(path, errno);
  bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  // The call stands before "&& ok", so flushing and closing happen even after a failed write.
  ok = std::fflush(f) == 0 && ok;
  int err = errno;
  ok = std::fclose(f) == 0 && ok;
  if (ok && std::rename(temp.c_str(), path.c_str()) == 0) return;
  // Here ok means that writing succeeded and the rename failed, so errno is the rename's. It is
  // taken before remove can change it.
  if (ok) err = errno;
  std::remove(temp.c_str());
  throw CannotCreate(path, err);
}

std::optional<std::filesystem::file_time_type> ModificationTime(const std::string& path) {
  std::error_code ec;
  auto t = std::filesystem::last_write_time(path, ec);
  // Any error gives an empty result, not just a missing file.
  if (ec) return std::nullopt;
  return t;
}

}  // namespace kvo
