#pragma once
// Saving a file so that it stays the file it was: its owner, group, mode
// and links are kept, and when that allows, the new contents replace the
// old in one step.

#include <string>
#include <string_view>

namespace kvo {

// Writes bytes as the file path names (through a symbolic link, to the
// file it names). Where it can, a temporary file beside the target takes
// the old one's mode, owner and group and is renamed over it, so a failure
// leaves the old file as it was. Where that would change what the file is
// (it has further hard links, its owner or group cannot be given to a new
// file) or cannot be done (the directory is not writable), the file is
// rewritten in place; should that fail, its old contents are put back.
// Throws EditorFileError "Cannot write "path": reason".
void SaveFileContents(const std::string& path, std::string_view bytes);

}  // namespace kvo
