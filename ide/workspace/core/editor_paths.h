#pragma once
// File names as the editor windows use them: "/" is the only separator,
// letter case is never changed, and two names are the same file when
// their canonical paths are equal.

#include <string>

namespace kvo {

// name made absolute against base (when relative) and lexically normal,
// so the caption and the file the window writes are always the same text.
std::string AbsoluteFileName(const std::string& name, const std::string& base);

// True when both name the same file: canonical paths compared with letter
// case counting. Parts that do not exist yet are compared lexically.
bool SameFile(const std::string& a, const std::string& b);

// True when name is an existing regular file (a directory is not).
bool RegularFileExists(const std::string& name);

}  // namespace kvo
