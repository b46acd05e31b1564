#pragma once
// The help commands. The help file lies outside the system: it is looked
// up in the program's own directory (never in the current one, which a
// build moves into the project) and handed to the desktop's viewer for
// its type.

#include <string>

#include "dialogs.h"

namespace kvo {

constexpr const char* kHelpFileName = "KVOIDE.HLP";

// Shows a file with the desktop's handler for its type.
class FileOpener {
 public:
  virtual ~FileOpener() = default;
  // False when no handler took it.
  virtual bool OpenFile(const std::string& path) = 0;
};

class HelpFile {
 public:
  HelpFile(Dialogs& dialogs, FileOpener& opener, std::string programDir)
      : dialogs_(dialogs), opener_(opener), path_(std::move(programDir) + kHelpFileName) {}

  const std::string& Path() const { return path_; }
  // The help's contents. A missing file, or one nothing can show, is
  // said so in a box.
  void Contents();
  // The search of the help: the same file, for the viewer has its own.
  void Search() { Contents(); }

 private:
  Dialogs& dialogs_;
  FileOpener& opener_;
  std::string path_;
};

}  // namespace kvo
