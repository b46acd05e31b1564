#pragma once
// The names a project derives from its project file's name, and the tests
// on the names of its sources. Names keep their letter case: on a
// case-sensitive file system "Demo.ypj" and "demo.ypj" are two projects.
// Only the extensions that classify a file are compared without regard to
// case, so "X.C" is a C source and "Demo.MAK" is no project name.

#include <optional>
#include <string>

#include "paths.h"

namespace kvo {

// The text of the error box for a project name with a generated file's
// extension.
inline constexpr const char* kProjectExtensionError =
    "File extension must not be \"mak, src, lnk, or .dp2\"";

// The file-name part: everything after the last "/".
std::string FileNamePart(const std::string& name);
// The file-name part's extension with its dot ("" when it has none).
std::string ExtensionOf(const std::string& name);
// name with its extension replaced by ext, directory kept.
std::string ReplacePathExt(const std::string& name, const std::string& ext);
// The file-name part without its extension: what must be unique in a
// project, since every source's object lands in the project directory.
std::string NameComponent(const std::string& name);
bool ExtensionIs(const std::string& name, const char* ext);  // without regard to case

// Absolute and lexically clean, relative names taken against base; a
// directory given with a final "/" keeps it.
std::string CleanAbsolute(const std::string& name, const std::string& base);

// True when the name's extension is that of a generated file (.mak, .src,
// .lnk, .dp2, in any case): such a name cannot name a project.
bool HasGeneratedExtension(const std::string& name);

bool IsCSource(const std::string& name);    // ".c", either case
bool IsAsmSource(const std::string& name);  // ".s", either case

// Why name cannot go into a makefile, a link file or a command line, or
// nothing when it can. Letters, digits, "." "_" "-" "+" "," "/" and
// non-ASCII bytes are taken; a leading "-" is not (it would read as an
// option). A blank, "$", "#", ":", "=", ";", quotes, "\" and every other
// character that make or the shell would read as syntax are refused.
std::optional<std::string> UnsafeNameProblem(const std::string& name);

// The derived names of a project file (names as given, no case change).
struct ProjectNames {
  explicit ProjectNames(std::string projectFileName);

  std::string fileName;      // the project file
  std::string directory;     // ends with "/"
  std::string targetName;    // file-name part without extension
  std::string sourceList;    // .src
  std::string makefile;      // .mak
  std::string linkFile;      // .lnk
};

}  // namespace kvo
