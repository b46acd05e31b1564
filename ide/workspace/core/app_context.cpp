/*
 * Works out where the settings live and carries the shared state of a run from start-up to
 * shutdown. The directory found first is passed to OpenIniFiles, which opens the two settings
 * files one after the other. Forms then add their stores, and Shutdown takes the whole list and
 * runs it once, backwards.
 */
#include "app_context.h"

#include <sys/stat.h>

#include "guarded.h"
#include "paths.h"

namespace kvo {

std::string SettingsDirectory(const std::vector<std::string>& args, const std::string& cwd,
                              const char* xdgConfigHome, const char* home) {
  std::string dir;
  if (args.size() == 1) {
    // Made absolute here, once, so that a later change of the current
    // directory cannot move the settings.
    dir = AbsolutePath(args[0], cwd);
  } else if (xdgConfigHome && *xdgConfigHome == '/') {
    // Only an absolute path is accepted, as the XDG convention demands; a relative one is ignored
    // in favour of the home directory. "/home/u/cfg" gives "/home/u/cfg/kvo11/".
    dir = CleanPath(std::string(xdgConfigHome) + "/" + kToolBaseName);
  } else {
    // A missing and an empty home both count as "/", which gives "/.config/kvo11/".
    dir = CleanPath(std::string(home && *home ? home : "/") + "/.config/" + kToolBaseName);
  }
  if (dir.back() != '/') dir += '/';
  return dir;
}

AppContext::AppContext(Dialogs& dialogs, std::string currentDir)
    : dialogs_(&dialogs),
      currentDir_(std::move(currentDir)),
      fallback_(std::make_unique<IniFile>(std::string())) {}

void AppContext::OpenIniFiles(const std::string& settingsDir) {
  settingsDir_ = settingsDir;
  std::string wizardName = settingsDir + kToolBaseName + "wiz.ini";
  std::string mainName = settingsDir + kToolBaseName + ".ini";
  // Each file has its own try block, so a failure of the first does not keep the second from being
  // opened.
  try {
    wizard_ = std::make_unique<IniFile>(wizardName);
  } catch (const std::exception&) {
    ShowGuardedError(*dialogs_, ("Cannot open configuration ini file " + wizardName + ".").c_str());
  }
  try {
    main_ = std::make_unique<IniFile>(mainName);
  } catch (const std::exception&) {
    ShowGuardedError(*dialogs_, ("Cannot open ini file " + mainName +
                                 ". System likely to be unstable, please exit program")
                                    .c_str());
  }
}

// The kvo:: is needed: without it the name would find this member instead of the free function.
void AppContext::ChangeToDirectory(std::string& dir) { kvo::ChangeToDirectory(dir, currentDir_); }

std::string AppContext::Absolute(const std::string& name) const {
  return AbsolutePath(name, currentDir_);
}

int AppContext::AddSettingsStore(std::string name, std::function<void()> store) {
  // Numbers are not reused, so removing an id a second time cannot hit a later store.
  int id = nextStoreId_++;
  stores_.push_back({id, std::move(name), std::move(store)});
  return id;
}

void AppContext::RemoveSettingsStore(int id) {
  std::erase_if(stores_, [id](const Store& s) { return s.id == id; });
}

void AppContext::Shutdown() {
  if (shutDown_) return;
  shutDown_ = true;
  terminating_ = true;
  // Taken out first, so that a store that removes itself does no harm.
  std::vector<Store> stores = std::move(stores_);
  stores_.clear();
  for (auto it = stores.rbegin(); it != stores.rend(); ++it) Guarded(*dialogs_, it->store);
}

}  // namespace kvo
