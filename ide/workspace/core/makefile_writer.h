#pragma once
// The text of a project's makefile and link file. Pure: the caller copies
// the dependency files' lines in and writes the result. Every line ends
// with CR LF.

#include <string>
#include <vector>

#include "build_snapshot.h"

namespace kvo {

// The compiler driver named in the makefile's rules.
inline constexpr const char* kDriverName = "kvo11";
// The longest object chunk: one makefile line and one link-file line each.
inline constexpr size_t kMaxChunk = 255;

// The entry's object and dependency-file names (in the project directory).
std::string ObjectName(const std::string& entry);
std::string DependencyFileName(const std::string& entry);

// The object names of the entries, gathered into chunks of at most
// kMaxChunk characters, each name after a blank except the first of every
// chunk but the first.
std::vector<std::string> ObjectChunks(const std::vector<std::string>& entries);

std::string LinkFileText(const std::vector<std::string>& chunks);

// From ".RESPONSE:" to the link rule and the optional include line.
std::string MakefileHead(const BuildSnapshot& build, const std::vector<std::string>& chunks);

// One source's part: its dependency lines, its rule and its command.
std::string SourceRule(const std::string& entry, const std::vector<std::string>& depLines);

}  // namespace kvo
