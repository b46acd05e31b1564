/*
 * Builds the dependency line by a recursive walk: Scan reads a file, appends each name it includes
 * to line_ and goes into that file before reading on. line_ and scanned_ serve the whole walk, so
 * names from all levels end up in one line.
 */
#include "include_scanner.h"

#include <filesystem>
#include <set>

#include "build_refused.h"
#include "makefile_writer.h"
#include "project_names.h"
#include "text_files.h"

namespace kvo {
namespace {

namespace fs = std::filesystem;

constexpr const char kDirective[] = ".include \"";

class Scanner {
 public:
  Scanner(const std::string& dir, const std::string& entry) : dir_(dir), entry_(entry) {}

  std::string Run() {
    Scan(entry_, 0);
    return line_.empty() ? "" : line_ + "\r\n";
  }

 private:
  void Scan(const std::string& name, int depth) {
    fs::path path(name);
    if (path.is_relative()) path = fs::path(dir_) / path;
    std::error_code ec;
    // The entry has depth 0, so files down to depth 32 are read; a name one level deeper is listed
    // by its includer but not opened.
    if (!fs::is_regular_file(path, ec) || depth > kMaxIncludeDepth) return;
    // Different spellings of one file, such as "a.inc" and "sub/../a.inc", must give one key, or a
    // cycle could go unnoticed until the depth limit.
    fs::path key = fs::weakly_canonical(path, ec);
    if (ec) key = path.lexically_normal();
    if (!scanned_.insert(key).second) return;
    std::vector<std::string> lines = ReadTextLines(path.string());
    for (size_t number = 1; number <= lines.size(); ++number) {
      const std::string& line = lines[number - 1];
      if (line.find(';') != std::string::npos) continue;
      size_t at = line.find(kDirective);
      if (at == std::string::npos) continue;
      size_t start = at + sizeof(kDirective) - 1;
      size_t end = line.find('"', start);
      std::string included = line.substr(start, end == std::string::npos ? end : end - start);
      if (auto problem = UnsafeNameProblem(included))
        throw BuildRefused("Cannot build the project: " + name + "(" + std::to_string(number) +
                           "): " + *problem);
      // The object name is written only with the first include, which keeps the result empty when
      // there is none.
      if (line_.empty()) line_ = ObjectName(entry_) + ":";
      line_ += " " + included;
      Scan(included, depth + 1);
    }
  }

  // These refer to the caller's strings, so a Scanner must not outlive them.
  const std::string& dir_;
  const std::string& entry_;
  std::string line_;
  std::set<fs::path> scanned_;
};

}  // namespace

std::string ScanAsmIncludes(const std::string& dir, const std::string& entry) {
  return Scanner(dir, entry).Run();
}

}  // namespace kvo
