/*
 * Holds the status text and passes each change on to the view, if one is set. Every method that
 * changes the text first checks the enabled flag, so output made while it is off is dropped, not
 * kept for later.
 */
#include "status_log.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "io_error.h"
#include "tool_text.h"

namespace kvo {

void StatusLog::ClearStatus() {
  // Clearing is gated too, so a caller that wants an empty text must clear before switching output
  // off, as StatusQuiet does.
  if (!enabled_) return;
  lines_.clear();
  if (view_) view_->StatusCleared();
}

void StatusLog::AddStatusLine(const std::string& text) {
  if (!enabled_) return;
  lines_.push_back(text);
  if (view_) view_->StatusLineAdded(text);
}

void StatusLog::AddProgressDot() {
  if (!enabled_) return;
  // An empty text gets its first line from the dot.
  if (lines_.empty())
    lines_.push_back(".");
  else
    lines_.back() += '.';
  if (view_) view_->StatusDotAdded();
}

void StatusLog::AppendFileToStatus(const std::string& path) {
  if (!enabled_) return;
  std::error_code ec;
  // Anything but a regular file (a FIFO, a device) could block the GUI.
  if (!std::filesystem::is_regular_file(path, ec)) return;
  std::ifstream in(path, std::ios::binary);
  if (!in) throw IoErrorFromErrno(path, errno);
  // The whole file is read before a line is added, so a failed read leaves the log unchanged.
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw IoError(path + ": read failed");
  size_t start = 0;
  // A last line without a newline is still added, and a final newline adds no empty line.
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    AddStatusLine(DecodeToolLine(std::string_view(bytes).substr(start, end - start)));
    start = end + 1;
  }
}

}  // namespace kvo
