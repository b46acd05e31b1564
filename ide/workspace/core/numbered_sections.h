#pragma once
// Sections named by a fixed prefix and a decimal number ("Config3",
// "tool0") among a settings file's sections.

#include <string>
#include <vector>

#include "ini_file.h"

namespace kvo {

// The numbers n for which the file holds a section prefix + n (n written
// without leading zeros, the prefix matched without regard to case), in
// ascending order and each once.
std::vector<int> NumberedSections(const IniFile& ini, const std::string& prefix);

}  // namespace kvo
