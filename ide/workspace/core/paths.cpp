/*
 * Handles paths in two ways. ChangeNameExt, DirectoryPart, CleanPath and AbsolutePath work on the
 * text alone, while ProgramDirectory and ProcessWorkingDirectory ask the system. ChangeToDirectory
 * joins both: it makes an absolute name from the directory the caller keeps, then checks it with
 * stat.
 */
#include "paths.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "io_error.h"

namespace kvo {

IoError IoErrorFromErrno(const std::string& what, int err) {
  return IoError(what + ": " + std::strerror(err));
}

std::string ProgramDirectory() {
  // /proc/self/exe resolves symlinks, so a link in a bin directory still
  // finds the directory the program's files were installed to.
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  std::string dir = ec ? std::string() : DirectoryPart(exe.string());
  // Used when the link cannot be read; the slash is added because callers get a directory ending
  // in one.
  if (dir.empty()) dir = ProcessWorkingDirectory() + "/";
  return dir;
}

void ChangeToDirectory(std::string& dir, std::string& currentDir) {
  // The shortened dir stays with the caller even if a check below throws; currentDir changes only
  // after both have passed.
  if (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  std::string target = AbsolutePath(dir, currentDir);
  struct stat st;
  if (stat(target.c_str(), &st) != 0) throw IoErrorFromErrno(dir, errno);
  if (!S_ISDIR(st.st_mode)) throw IoErrorFromErrno(dir, ENOTDIR);
  currentDir = target;
}

std::string ChangeNameExt(const std::string& name, const std::string& ext) {
  std::string file = name.substr(name.rfind('/') + 1);  // npos + 1 == 0
  size_t dot = file.rfind('.');
  // Only the last extension goes: "src/a.b.c" with ".o" gives "a.b.o".
  if (dot != std::string::npos) file.erase(dot);
  return file + ext;
}

std::string DirectoryPart(const std::string& name) {
  size_t slash = name.rfind('/');
  return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

// Keeps the parts on a stack that ".." pops: "/a/./b//../c" becomes "/a/c", and "a/.." ends as
// ".".
std::string CleanPath(const std::string& path) {
  if (path.empty()) return path;
  bool absolute = path[0] == '/';
  std::vector<std::string> parts;
  size_t pos = 0;
  while (pos <= path.size()) {
    size_t next = path.find('/', pos);
    if (next == std::string::npos) next = path.size();
    std::string part = path.substr(pos, next - pos);
    pos = next + 1;
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      // A ".." that was kept leads above the start of a relative path, so a further ".." must not
      // cancel it: "../.." keeps both.
      if (!parts.empty() && parts.back() != "..") {
        parts.pop_back();
        continue;
      }
      if (absolute) continue;  // "/.." is "/"
    }
    parts.push_back(part);
  }
  std::string out = absolute ? "/" : "";
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i) out += '/';
    out += parts[i];
  }
  if (out.empty()) out = ".";
  return out;
}

std::string AbsolutePath(const std::string& name, const std::string& base) {
  if (!name.empty() && name[0] == '/') return CleanPath(name);
  return CleanPath(base + "/" + name);
}

std::string ProcessWorkingDirectory() {
  std::error_code ec;
  std::filesystem::path p = std::filesystem::current_path(ec);
  return ec ? std::string("/") : p.string();
}

}  // namespace kvo
