#include "project_builder.h"

#include <cstdio>
#include <sstream>

#include "include_scanner.h"
#include "makefile_writer.h"
#include "text_files.h"

namespace kvo {
namespace {

namespace fs = std::filesystem;

void CheckNames(const BuildSnapshot& build) {
  if (auto problem = UnsafeNameProblem(build.names.targetName))
    throw BuildRefused("Cannot build the project: " + *problem);
  for (const std::string& entry : build.entries)
    if (auto problem = UnsafeNameProblem(entry))
      throw BuildRefused("Cannot build the project: " + *problem);
}

// Switches the status output off for the dependency phase and on again on
// every way out of it.
class StatusQuiet {
 public:
  explicit StatusQuiet(StatusSink& status) : status_(status) {
    status_.ClearStatus();
    status_.DisableStatusOutput();
  }
  ~StatusQuiet() { status_.EnableStatusOutput(); }

 private:
  StatusSink& status_;
};

std::string InDir(const std::string& dir, const std::string& name) {
  return fs::path(name).is_absolute() ? name : dir + name;
}

}  // namespace

bool DepRefreshRule(std::optional<fs::file_time_type> source,
                    std::optional<fs::file_time_type> dependency) {
  if (!dependency) return true;
  return source && *source > *dependency;
}

bool ProjectBuilder::MakeAndBuildProject(const BuildSnapshot& build, bool rebuildAll) {
  if (build.entries.empty()) return false;
  CheckNames(build);
  const std::string& dir = build.names.directory;
  // The include scans run first: a name one finds that make cannot take
  // stops the build before anything is written or run.
  std::vector<std::optional<std::string>> scanned;
  for (const std::string& entry : build.entries) {
    scanned.emplace_back();
    if (!IsCSource(entry) && DependencyStale(dir, entry, dir + DependencyFileName(entry)))
      scanned.back() = ScanAsmIncludes(dir, entry);
  }
  std::vector<std::string> chunks = ObjectChunks(build.entries);
  std::string makefile = MakefileHead(build, chunks);
  {
    StatusQuiet quiet(status_);
    for (size_t i = 0; i < build.entries.size(); ++i)
      if (!AddSourceRule(build, build.entries[i], scanned[i], makefile)) return false;
    // Both written at the end, so an interrupted build leaves the last
    // complete pair.
    WriteFileReplacing(build.names.linkFile, LinkFileText(chunks));
    WriteFileReplacing(build.names.makefile, makefile);
  }
  bool forced = rebuildAll || build.forceRebuild;
  runner_.RunCommand(dir, std::string("ymake") + (forced ? " -F" : "") + " -f " +
                              FileNamePart(build.names.makefile));
  return !runner_.Interrupted();
}

std::vector<std::string> ListedPrerequisites(const std::vector<std::string>& depLines) {
  std::vector<std::string> names;
  bool continued = false;
  for (std::string line : depLines) {
    bool continues = !line.empty() && line.back() == '\\';
    if (continues) line.pop_back();
    size_t start = 0;
    if (!continued) {
      size_t colon = line.find(':');
      start = colon == std::string::npos ? line.size() : colon + 1;
    }
    std::istringstream words(line.substr(start));
    for (std::string w; words >> w;) names.push_back(w);
    continued = continues;
  }
  return names;
}

// A dependency file is out of date when its source or one of the files it
// lists is newer than it: an edited header may include other files now.
bool ProjectBuilder::DependencyStale(const std::string& dir, const std::string& entry,
                                     const std::string& depPath) {
  auto depTime = ModificationTime(depPath);
  if (DepRefreshRule(ModificationTime(InDir(dir, entry)), depTime)) return true;
  for (const std::string& name : ListedPrerequisites(ReadTextLines(depPath)))
    if (DepRefreshRule(ModificationTime(InDir(dir, name)), depTime)) return true;
  return false;
}

bool ProjectBuilder::AddSourceRule(const BuildSnapshot& build, const std::string& entry,
                                   const std::optional<std::string>& scanned,
                                   std::string& makefile) {
  const std::string& dir = build.names.directory;
  std::string depPath = dir + DependencyFileName(entry);
  if (scanned) {
    WriteFileReplacing(depPath, *scanned);
  } else if (IsCSource(entry) && DependencyStale(dir, entry, depPath)) {
    if (!RunPreprocessor(build, entry, depPath)) return false;
  }
  std::vector<std::string> lines;
  if (ModificationTime(depPath)) lines = ReadTextLines(depPath);
  makefile += SourceRule(entry, lines);
  return true;
}

// The preprocessor writes under a temporary name, which takes the
// dependency file's place only after a run that was not interrupted: a
// half-written file would otherwise look newer than its source for good.
bool ProjectBuilder::RunPreprocessor(const BuildSnapshot& build, const std::string& entry,
                                     const std::string& depPath) {
  std::string tempName = DependencyFileName(entry) + ".tmp";
  std::string tempPath = build.names.directory + tempName;
  std::remove(tempPath.c_str());
  runner_.RunCommand(build.names.directory,
                     "ycpp " + build.preprocessorFlags + " -m " + tempName + " " + entry);
  std::error_code ec;
  if (runner_.Interrupted()) {
    fs::remove(tempPath, ec);
    return false;
  }
  if (!fs::exists(tempPath, ec)) return true;
  fs::rename(tempPath, depPath, ec);
  if (ec) throw IoError("Cannot create file " + depPath + ": " + ec.message());
  return true;
}

}  // namespace kvo
