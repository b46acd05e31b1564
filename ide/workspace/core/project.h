#pragma once
// The open project: its project file (an ini file with the compiler
// options and the private make file), its sorted file list, and the
// operations of the Project menu and the project window, without the
// window itself.
//
// The project file's name is kept exactly as given: derived names never
// change letter case, so a project never touches the files of another
// whose name differs only in case.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "build_snapshot.h"
#include "dialogs.h"
#include "file_dialogs.h"
#include "ini_file.h"
#include "main_window_ops.h"
#include "project_names.h"
#include "project_options.h"

namespace kvo {

inline constexpr const char* kProjectSection = "Project";
inline constexpr const char* kPrivateMakeKey = "Private Make Section";
inline constexpr const char* kProjectFilter = "Project files (*.ypj);;All files (*)";
inline constexpr const char* kBuildRunningText =
    "A command is running: the project cannot be closed or replaced until it ends";

struct ProjectServices {
  Dialogs& dialogs;
  FileDialogs& fileDialogs;
  ProjectOptions& options;
  IniFile& mainIni;
  MainWindowOps& mainWindow;
};

class Project {
 public:
  // A project window's state at its creation: unnamed, empty, no flag set.
  // From now until Close the options report flag changes here.
  explicit Project(ProjectServices services);
  // Without the close step (the end of the program); the options no longer
  // refer to this project's file.
  ~Project();
  Project(const Project&) = delete;
  Project& operator=(const Project&) = delete;

  const std::string& ProjectFileName() const { return fileName_; }
  ProjectNames Names() const { return ProjectNames(fileName_); }
  std::string Caption() const;
  const std::vector<std::string>& Entries() const { return entries_; }
  bool ProjectHasFiles() const { return !entries_.empty(); }
  const std::string& PrivateMake() const { return privateMake_; }
  bool ProjectModified() const { return modified_; }
  bool ForceRebuild() const { return forceRebuild_; }
  bool LoadingProject() const { return loading_; }
  IniFile* ProjectIni() const { return ini_.get(); }

  // Told after every change of the name, the list or the private make file.
  void SetChangedHandler(std::function<void()> fn) { changed_ = std::move(fn); }

  // Project > New: the save dialog. Nothing is written until the first
  // save, which discards an existing project of that name (the dialog has
  // asked before overwriting). False when cancelled or refused.
  bool NewProject();
  // Project > Open: the open dialog, then OpenProjectFile.
  bool OpenProject();
  // A project whose file list cannot be read is not opened: the error box
  // names the list, and nothing is written back over the project.
  bool OpenProjectFile(const std::string& name);
  void SaveProject();
  void SaveProjectAs();
  // The save question when modified (Yes saves); Yes when not modified.
  MsgAnswer AskSaveProject(MsgButtons buttons);
  // The close step: the options return to the main settings.
  void Close();

  // Add: the multiple-selection dialog, then AddFile for each name chosen.
  void AddFiles();
  // The rules for one chosen file; false (after an error box) when refused.
  bool AddFile(const std::string& chosen);
  // Removes the entries at the given indices (any order).
  void RemoveEntries(std::vector<size_t> selected);
  // Opens the entries at the indices in editor windows, last to first.
  void OpenEntries(std::vector<size_t> selected);
  // The file an entry names: bare entries lie in the project directory.
  std::string EntryPath(const std::string& entry) const;
  // Browse: the make-file dialog; a chosen file becomes the private make
  // file.
  void BrowsePrivateMake();
  // Every change marks the project modified.
  void SetPrivateMake(const std::string& text);

  // The options' flags changed: the next build rebuilds everything,
  // unless this is the loading of the project itself.
  void MarkFlagsChanged();

  // A build in progress: closing and replacing the project are refused
  // meanwhile (the build itself works on a snapshot).
  bool Building() const { return building_; }
  void SetBuilding(bool on) { building_ = on; }
  // Refuses with a box while a build or another outside command runs;
  // true when the project may go.
  bool MayCloseNow(bool commandRunning);
  // The project as a build sees it from its start on.
  BuildSnapshot Snapshot() const;
  // After a build has run make: the forced rebuild is done, unless the
  // flags changed again while it ran.
  void BuildDone(const BuildSnapshot& build);

 private:
  bool CheckProjectExtension(const std::string& name);
  void UseProjectIni(std::unique_ptr<IniFile> ini);
  void SetFileName(const std::string& name);
  void StoreProject();
  void Changed();

  ProjectServices s_;
  std::string fileName_;
  std::unique_ptr<IniFile> ini_;
  // The options of a new project until its first save.
  std::unique_ptr<IniFile> unsavedOptions_;
  std::vector<std::string> entries_;
  std::string privateMake_;
  std::string addDir_;
  bool modified_ = false;
  bool forceRebuild_ = false;
  // Counts the flag changes, so a build knows whether more came while it ran.
  unsigned flagChanges_ = 0;
  bool loading_ = false;
  bool building_ = false;
  bool storeIsProject_ = false;
  // A new project not yet saved: none of its files has been written.
  bool unsaved_ = false;
  bool closed_ = false;
  std::function<void()> changed_;
};

}  // namespace kvo
