/*
 * Splits file names into directory, name and extension, derives a project's companion files from
 * its project file name, and tests which names a build may use. It works on the text alone and
 * asks nothing of the disk. ExtensionStart decides where an extension begins, and the classifying
 * tests compare that part through ExtensionIs, while ReplacePathExt swaps it to give ProjectNames
 * its paths.
 */
#include "project_names.h"

#include <filesystem>

namespace kvo {
namespace {

// Folds ASCII letters only, whatever the locale, so the bytes of a non-ASCII character stay as
// they are.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool EqualNoCase(const std::string& a, const char* b) {
  std::string lb(b);
  if (a.size() != lb.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(lb[i])) return false;
  return true;
}

// A dot before the last "/" belongs to a directory: in "/a.b/c" the dot is at 2 but the name
// starts at 5, so there is no extension. A name such as ".c" is all extension.
size_t ExtensionStart(const std::string& name) {
  size_t slash = name.rfind('/');
  size_t start = slash == std::string::npos ? 0 : slash + 1;
  size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot < start) return std::string::npos;
  return dot;
}

// The parameter is unsigned because a plain char may be signed, and bytes from 0x80 up would then
// be negative and miss the first test.
bool SafeChar(unsigned char c) {
  if (c >= 0x80) return true;
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  return c == '.' || c == '_' || c == '-' || c == '+' || c == ',' || c == '/';
}

}  // namespace

std::string FileNamePart(const std::string& name) {
  size_t slash = name.rfind('/');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

std::string ExtensionOf(const std::string& name) {
  size_t dot = ExtensionStart(name);
  return dot == std::string::npos ? "" : name.substr(dot);
}

std::string ReplacePathExt(const std::string& name, const std::string& ext) {
  size_t dot = ExtensionStart(name);
  return (dot == std::string::npos ? name : name.substr(0, dot)) + ext;
}

std::string NameComponent(const std::string& name) { return ChangeNameExt(name, ""); }

bool ExtensionIs(const std::string& name, const char* ext) {
  return EqualNoCase(ExtensionOf(name), ext);
}

std::string CleanAbsolute(const std::string& name, const std::string& base) {
  std::filesystem::path p(name);
  if (p.is_relative()) p = std::filesystem::path(base) / p;
  std::string clean = p.lexically_normal().string();
  // "/a/b/.." normalises to "/a/" while "/a/b" stays "/a/b": drop a final
  // "/" that the caller did not give, so equal directories compare equal.
  bool wantSlash = !name.empty() && name.back() == '/';
  // The size test keeps the root directory "/" from becoming empty.
  if (!wantSlash && clean.size() > 1 && clean.back() == '/') clean.pop_back();
  if (wantSlash && clean.back() != '/') clean += '/';
  return clean;
}

// Such a project file would collide with its own companions: ProjectNames would give "a.mak"
// itself as the makefile's name.
bool HasGeneratedExtension(const std::string& name) {
  return ExtensionIs(name, ".mak") || ExtensionIs(name, ".src") || ExtensionIs(name, ".lnk") ||
         ExtensionIs(name, ".dp2");
}

bool IsCSource(const std::string& name) { return ExtensionIs(name, ".c"); }
bool IsAsmSource(const std::string& name) { return ExtensionIs(name, ".s"); }

std::optional<std::string> UnsafeNameProblem(const std::string& name) {
  if (name.empty()) return std::string("An empty file name cannot be built");
  if (name[0] == '-') return "File name \"" + name + "\" must not begin with \"-\"";
  // The first refused byte decides the message.
  for (unsigned char c : name) {
    if (!SafeChar(c)) {
      std::string shown = c == ' ' ? "a blank" : c == '\t' ? "a TAB"
                          : c < 0x20 ? "a control character"
                                     : "\"" + std::string(1, char(c)) + "\"";
      return "File name \"" + name + "\" holds " + shown +
             ", which make cannot take in a file name";
    }
  }
  return std::nullopt;
}

ProjectNames::ProjectNames(std::string projectFileName) : fileName(std::move(projectFileName)) {
  // Reads the member, not the parameter, which has been moved from by now.
  directory = DirectoryPart(fileName);
  targetName = NameComponent(fileName);
  sourceList = ReplacePathExt(fileName, ".src");
  makefile = ReplacePathExt(fileName, ".mak");
  linkFile = ReplacePathExt(fileName, ".lnk");
}

}  // namespace kvo
