#pragma once
// The help commands. A help file put in the program's own directory (never
// looked up in the current one, which a build moves into the project) is
// handed to the desktop's viewer for its type; without one, the help
// built into the program is shown.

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

// The built-in help's window.
class HelpViewer {
 public:
  virtual ~HelpViewer() = default;
  virtual void ShowContents() = 0;
  virtual void ShowSearch() = 0;
  // The page of a help context; the contents for one without a page.
  virtual void ShowTopic(int context) = 0;
};

class HelpFile {
 public:
  HelpFile(Dialogs& dialogs, FileOpener& opener, HelpViewer& viewer, std::string programDir)
      : dialogs_(dialogs), opener_(opener), viewer_(viewer),
        path_(std::move(programDir) + kHelpFileName) {}

  const std::string& Path() const { return path_; }
  void Contents();
  void Search();
  // The help of a window, dialog or menu item. A help file of the user's
  // opens whole, for the desktop's viewer cannot be told a topic.
  void Topic(int context);

 private:
  // Whether the user's help file took the command; one that nothing can
  // show is said so in a box.
  bool HandedToDesktop();

  Dialogs& dialogs_;
  FileOpener& opener_;
  HelpViewer& viewer_;
  std::string path_;
};

}  // namespace kvo
