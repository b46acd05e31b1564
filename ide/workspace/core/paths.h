#pragma once
// File-name helpers. "/" is the only separator; ":" is an ordinary
// character; letter case is never changed.

#include <string>

namespace kvo {

// The directory of the running program, ending with "/".
std::string ProgramDirectory();

// Removes a final "/" unless dir is "/" itself, then checks that dir names
// an existing directory; throws IoError with the system's error text when
// it does not. Relative names are taken against currentDir, which becomes
// the new directory on success. The process's own working directory is
// never changed: child processes are started in currentDir.
void ChangeToDirectory(std::string& dir, std::string& currentDir);

// The file-name part of name (after its last "/") with its extension (from
// the last "." of that part) replaced by ext, or ext appended when the part
// has no ".".
std::string ChangeNameExt(const std::string& name, const std::string& ext);

// The part up to and including the last "/", or "" when there is none.
std::string DirectoryPart(const std::string& name);

// name when it is absolute, else base + "/" + name; either way with "."
// and ".." parts and doubled "/" removed.
std::string AbsolutePath(const std::string& name, const std::string& base);

// Removes "." parts, resolvable ".." parts and doubled "/" without looking
// at the file system; a final "/" is dropped except for "/".
std::string CleanPath(const std::string& path);

// The process's working directory at the time of the call.
std::string ProcessWorkingDirectory();

}  // namespace kvo
