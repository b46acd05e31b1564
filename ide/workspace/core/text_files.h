#pragma once
// Reading and writing the project's own text files. Lines are read with
// either CR LF or LF ends; files are written whole under a temporary name
// and renamed over the old one, so a failure or an interruption leaves the
// old file or the new one, never a half-written file with a fresh date.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "io_error.h"

namespace kvo {

// The file's lines without their line ends; throws IoError "Cannot open
// file %s" when it cannot be read.
std::vector<std::string> ReadTextLines(const std::string& path);

// Replaces the file's contents by text (bytes as given); throws IoError
// "Cannot create file %s" with the system's reason when it cannot.
void WriteFileReplacing(const std::string& path, const std::string& text);

// The modification time at the file system's full resolution, or nothing
// when the file is missing.
std::optional<std::filesystem::file_time_type> ModificationTime(const std::string& path);

}  // namespace kvo
