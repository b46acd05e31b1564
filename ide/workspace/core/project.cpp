#include "project.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "text_files.h"

namespace kvo {
namespace {

namespace fs = std::filesystem;

constexpr const char* kAddFilter = "C and asm file (*.c *.s);;All files (*)";
constexpr const char* kMakeFilter = "Make files (*.mak);;All files (*)";

// Lines of the file list; blank lines (a trailing empty line, say) are no
// entries. Sorted byte-wise, the order the list is written in.
std::vector<std::string> ReadSourceList(const std::string& path) {
  std::vector<std::string> entries;
  for (std::string& line : ReadTextLines(path))
    if (!line.empty()) entries.push_back(std::move(line));
  // AddFile finds its insert position by binary search, so the list has to be sorted from the
  // start.
  std::sort(entries.begin(), entries.end());
  return entries;
}

void WriteSourceList(const std::string& path, const std::vector<std::string>& entries) {
  std::string text;
  for (const std::string& e : entries) text += e + "\r\n";
  WriteFileReplacing(path, text);
}

}  // namespace

Project::Project(ProjectServices services) : s_(services) {
  s_.options.SetFlagsChangedHandler([this] { MarkFlagsChanged(); });
}

Project::~Project() {
  // After Close the options are already detached, and clearing the handler again could cut off a
  // project registered since. Otherwise the handler, which captures this, and the store in ini_
  // must be let go before the members are destroyed.
  if (closed_) return;
  s_.options.SetFlagsChangedHandler({});
  if (storeIsProject_) s_.options.SetOptionStore(s_.mainIni);
}

std::string Project::Caption() const {
  return fileName_.empty() ? "Project " : "Project - " + fileName_;
}

void Project::Changed() {
  if (changed_) changed_();
}

bool Project::CheckProjectExtension(const std::string& name) {
  if (!HasGeneratedExtension(name)) return true;
  s_.dialogs.Error(kProjectExtensionError);
  return false;
}

void Project::UseProjectIni(std::unique_ptr<IniFile> ini) {
  // The option store never points at a released settings object, also when
  // a later step of the caller fails.
  s_.options.SetOptionStore(*ini);
  storeIsProject_ = true;
  ini_ = std::move(ini);
}

void Project::SetFileName(const std::string& name) {
  fileName_ = name;
  Changed();
}

bool Project::NewProject() {
  auto chosen = s_.fileDialogs.SaveFile({"", kProjectFilter, "", "", "ypj", false});
  if (!chosen) return false;
  std::string name = CleanAbsolute(*chosen, "/");
  if (!CheckProjectExtension(name)) return false;
  SetFileName(name);
  // From here on the options belong to the new project: the values shown are
  // kept, but an OK in the options dialog must write them neither into the
  // main settings, which come back when the project closes, nor into a
  // project file the user may never save. They wait in memory for the
  // first save, which also replaces the files of an older project of this
  // name.
  unsavedOptions_ = std::make_unique<IniFile>(IniFile::InMemory(name));
  s_.options.SetOptionStore(*unsavedOptions_);
  storeIsProject_ = true;
  ini_ = std::make_unique<IniFile>(name);
  unsaved_ = true;
  modified_ = true;
  s_.mainWindow.AddProjectToMenu(fileName_);
  return true;
}

bool Project::OpenProject() {
  auto chosen = s_.fileDialogs.OpenFile({"", kProjectFilter, "", "", "ypj", true});
  if (!chosen) return false;
  if (!OpenProjectFile(*chosen)) return false;
  // Only this dialog route adds the menu entry; a direct call of OpenProjectFile does not.
  s_.mainWindow.AddProjectToMenu(fileName_);
  return true;
}

bool Project::OpenProjectFile(const std::string& chosen) {
  std::string name = CleanAbsolute(chosen, "/");
  if (!CheckProjectExtension(name)) return false;
  // Read into a local before the project changes, so an unreadable list leaves name, entries and
  // options as they were.
  std::vector<std::string> entries;
  try {
    entries = ReadSourceList(ProjectNames(name).sourceList);
  } catch (const IoError& e) {
    s_.dialogs.Error(e.what());
    return false;
  }
  UseProjectIni(std::make_unique<IniFile>(name));
  SetFileName(name);
  entries_ = std::move(entries);
  // While set, MarkFlagsChanged ignores the changes that loading causes. It is cleared on a throw
  // too, or later changes would go unnoticed.
  loading_ = true;
  try {
    s_.options.LoadCompilerOptions();
    SetPrivateMake(ini_->ReadString(kProjectSection, kPrivateMakeKey, privateMake_));
  } catch (...) {
    loading_ = false;
    throw;
  }
  loading_ = false;
  // SetFileName notified before entries_ was filled; this call lets the handler see the loaded
  // list.
  Changed();
  std::string unusable;
  for (const std::string& e : entries_)
    if (UnsafeNameProblem(e)) unusable += "\n" + e;
  if (!unusable.empty())
    s_.dialogs.Warning("These file names cannot go into a makefile; remove or rename them "
                       "before a build:" + unusable);
  return true;
}

void Project::StoreProject() {
  ProjectNames names = Names();
  WriteSourceList(names.sourceList, entries_);
  if (unsaved_) {
    // What an older project of this name held is discarded now.
    std::error_code ec;
    fs::remove(names.fileName, ec);
    fs::remove(names.makefile, ec);
  }
  s_.options.SetOptionStore(*ini_);
  storeIsProject_ = true;
  unsaved_ = false;
  unsavedOptions_.reset();
  s_.options.SaveCompilerOptions();
  ini_->WriteString(kProjectSection, kPrivateMakeKey, privateMake_);
}

void Project::SaveProject() {
  if (!ini_) return;
  StoreProject();
  // Not reached when StoreProject throws, so a failed save leaves the project marked as modified.
  modified_ = false;
}

void Project::SaveProjectAs() {
  if (!ini_) return;
  auto chosen = s_.fileDialogs.SaveFile({"", kProjectFilter, Names().directory, "", "ypj", false});
  if (!chosen) return;
  std::string name = CleanAbsolute(*chosen, "/");
  // Bare entries are resolved against the project directory, so they would name other files if the
  // project moved. Both sides are cleaned so that a final "/" makes no difference.
  if (CleanAbsolute(DirectoryPart(name), "/") != CleanAbsolute(Names().directory, "/")) {
    s_.dialogs.Error("Project must be in the same directory");
    return;
  }
  if (!CheckProjectExtension(name)) return;
  UseProjectIni(std::make_unique<IniFile>(name));
  SetFileName(name);
  SaveProject();
  s_.mainWindow.AddProjectToMenu(fileName_);
}

MsgAnswer Project::AskSaveProject(MsgButtons buttons) {
  if (!modified_) return MsgAnswer::Yes;
  MsgAnswer answer = s_.dialogs.MessageBox(
      MsgKind::Confirmation, "Save Changes to \"" + fileName_ + "\"?", buttons);
  if (answer == MsgAnswer::Yes) SaveProject();
  return answer;
}

void Project::Close() {
  closed_ = true;
  s_.options.SetFlagsChangedHandler({});
  s_.options.SetOptionStore(s_.mainIni);
  storeIsProject_ = false;
  ini_.reset();
  unsavedOptions_.reset();
  // Every option the main settings do not hold returns to its initial
  // value, so nothing of the project stays in force or reaches the main
  // settings at exit.
  s_.options.LoadCompilerOptionsOverDefaults();
}

void Project::AddFiles() {
  if (addDir_.empty()) addDir_ = Names().directory;
  FileDialogRequest request{"Select multiple files", kAddFilter, addDir_, "", "", true};
  std::vector<std::string> chosen = s_.fileDialogs.OpenFiles(request);
  if (chosen.empty()) return;
  addDir_ = DirectoryPart(chosen.front());
  for (const std::string& name : chosen) AddFile(name);
}

bool Project::AddFile(const std::string& chosen) {
  std::string name = CleanAbsolute(chosen, Names().directory);
  if (!IsCSource(name) && !IsAsmSource(name)) {
    s_.dialogs.Error("Must be a C or Asm file: " + name);
    return false;
  }
  std::string dir = CleanAbsolute(Names().directory, "/");
  if (CleanAbsolute(DirectoryPart(name), "/") == dir) name = FileNamePart(name);
  // The entry as stored is what the makefile names; the project directory
  // itself never appears there (the build runs in it).
  if (auto problem = UnsafeNameProblem(name)) {
    s_.dialogs.Error(*problem);
    return false;
  }
  std::string component = NameComponent(name);
  for (const std::string& e : entries_) {
    if (NameComponent(e) == component) {
      s_.dialogs.Error("File name component \"" + component + "\" must be unique");
      return false;
    }
  }
  entries_.insert(std::upper_bound(entries_.begin(), entries_.end(), name), name);
  modified_ = true;
  Changed();
  return true;
}

void Project::RemoveEntries(std::vector<size_t> selected) {
  std::sort(selected.begin(), selected.end());
  // A repeated index would remove a neighbour: after entry 3 is erased, a second 3 hits the one
  // that moved into its place. The loop runs from the highest index down so that the lower ones
  // stay valid.
  selected.erase(std::unique(selected.begin(), selected.end()), selected.end());
  bool removed = false;
  for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
    if (*it >= entries_.size()) continue;
    entries_.erase(entries_.begin() + *it);
    removed = true;
  }
  if (!removed) return;
  modified_ = true;
  Changed();
}

std::string Project::EntryPath(const std::string& entry) const {
  return fs::path(entry).is_absolute() ? entry : Names().directory + entry;
}

void Project::OpenEntries(std::vector<size_t> selected) {
  std::sort(selected.begin(), selected.end());
  std::vector<std::string> names;
  for (auto it = selected.rbegin(); it != selected.rend(); ++it)
    if (*it < entries_.size()) names.push_back(EntryPath(entries_[*it]));
  for (const std::string& name : names) s_.mainWindow.OpenFileInEditor(name);
}

void Project::BrowsePrivateMake() {
  auto chosen = s_.fileDialogs.OpenFile({"", kMakeFilter, Names().directory, "", "", false});
  if (!chosen) return;
  // Set here as well because SetPrivateMake returns early when the same file is chosen again.
  modified_ = true;
  SetPrivateMake(CleanAbsolute(*chosen, Names().directory));
}

void Project::SetPrivateMake(const std::string& text) {
  // Equal text stops here, so a changed handler that sets the same value again does not recurse.
  if (text == privateMake_) return;
  privateMake_ = text;
  modified_ = true;
  Changed();
}

void Project::MarkFlagsChanged() {
  if (loading_ || closed_) return;
  forceRebuild_ = true;
  ++flagChanges_;
}

bool Project::MayCloseNow(bool commandRunning) {
  if (!building_ && !commandRunning) return true;
  s_.dialogs.Error(kBuildRunningText);
  return false;
}

BuildSnapshot Project::Snapshot() const {
  BuildSnapshot b;
  b.names = Names();
  b.entries = entries_;
  b.privateMake = privateMake_;
  b.forceRebuild = forceRebuild_;
  b.flagChanges = flagChanges_;
  if (!entries_.empty()) {
    b.preprocessorFlags = s_.options.PreprocessorFlags();
    b.makeFlagLines = s_.options.MakeFlagLines();
  }
  return b;
}

void Project::BuildDone(const BuildSnapshot& build) {
  // If the snapshot was taken at count 2 and a flag changed during the build, the count is now 3
  // and forceRebuild_ stays set for the next build.
  if (build.flagChanges == flagChanges_) forceRebuild_ = false;
}

}  // namespace kvo
