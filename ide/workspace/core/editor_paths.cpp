/*
 * Normalises and compares file names, using error codes for disk lookups so that a failed one
 * gives an answer, not an exception.
 */
#include "editor_paths.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace kvo {

std::string AbsoluteFileName(const std::string& name, const std::string& base) {
  fs::path p(name);
  if (p.is_relative()) p = fs::path(base) / p;
  std::string s = p.lexically_normal().string();
  // Normalising keeps a trailing slash: "/a/b/" becomes "/a/b", while the root "/" stays.
  if (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

bool SameFile(const std::string& a, const std::string& b) {
  if (a.empty() || b.empty()) return false;
  std::error_code ea, eb;
  fs::path ca = fs::weakly_canonical(a, ea);
  fs::path cb = fs::weakly_canonical(b, eb);
  // When either lookup fails, the names are compared as text.
  if (ea || eb) return fs::path(a).lexically_normal() == fs::path(b).lexically_normal();
  return ca == cb;
}

bool RegularFileExists(const std::string& name) {
  std::error_code ec;
  return fs::is_regular_file(name, ec);
}

}  // namespace kvo
