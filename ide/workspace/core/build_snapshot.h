#pragma once
// Everything a project build reads, copied when the build starts: the
// window stays live while the outside programs run, and what the user does
// meanwhile (adding files, changing options) belongs to the next build.

#include <string>
#include <vector>

#include "project_names.h"

namespace kvo {

struct BuildSnapshot {
  ProjectNames names{""};
  std::vector<std::string> entries;  // as stored in the file list
  std::string privateMake;           // included by the makefile when set
  std::string preprocessorFlags;     // for the dependency generator
  // The makefile's three flag lines (CFLAGS, LFLAGS, .SUFFIXES), each
  // ended by CR LF.
  std::string makeFlagLines;
  bool forceRebuild = false;
  // The project's count of flag changes when the snapshot was taken.
  unsigned flagChanges = 0;
};

}  // namespace kvo
