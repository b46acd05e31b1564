#pragma once
// A project build: writes the makefile and the link file, refreshes the
// dependency files that are missing or older than their sources, and runs
// the make program on the makefile, all in the project directory.

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "build_refused.h"
#include "build_snapshot.h"
#include "command_runner.h"
#include "status_sink.h"

namespace kvo {

// True when the dependency file must be made again: it is missing, or the
// source is strictly newer. A missing source is never newer.
bool DepRefreshRule(std::optional<std::filesystem::file_time_type> source,
                    std::optional<std::filesystem::file_time_type> dependency);

// The files a dependency file names as prerequisites: the words after the
// first ":" of a line, and every word of a line continued by a final "\".
std::vector<std::string> ListedPrerequisites(const std::vector<std::string>& depLines);

class ProjectBuilder {
 public:
  ProjectBuilder(CommandRunner& runner, StatusSink& status) : runner_(runner), status_(status) {}

  // Builds the snapshot; rebuildAll forces every target, like a forced
  // build. Returns true when the make program ran to its end; false for an
  // empty file list (nothing is written, run or reported then), for a
  // preprocessor run the user interrupted (the build stops there, the old
  // makefile stays) and for an interrupted make (a forced rebuild is then
  // still to be done). Throws
  // BuildRefused for an unusable name and IoError when a file cannot be
  // read or written; make is not run then, and the status output is on
  // again whichever way it ends.
  bool MakeAndBuildProject(const BuildSnapshot& build, bool rebuildAll);

 private:
  // The entry's part of the makefile; false when interrupted. scanned
  // holds the dependency text of an assembly source that was out of date.
  bool AddSourceRule(const BuildSnapshot& build, const std::string& entry,
                     const std::optional<std::string>& scanned, std::string& makefile);
  bool DependencyStale(const std::string& dir, const std::string& entry,
                       const std::string& depPath);
  // False when the user interrupted the run.
  bool RunPreprocessor(const BuildSnapshot& build, const std::string& entry,
                       const std::string& depPath);

  CommandRunner& runner_;
  StatusSink& status_;
};

}  // namespace kvo
