#pragma once
// What the whole IDE shares for one run: the settings directory and the
// two settings files, the current directory, the message boxes, and the
// ordered list of the long-lived forms whose settings are stored at the
// end of the run.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialogs.h"
#include "ini_file.h"

namespace kvo {

constexpr const char* kToolBaseName = "kvo11";
constexpr const char* kApplicationTitle = "KVO11 for Windows";

// The settings directory, ending with "/". Exactly one argument names it
// (taken against cwd when relative); with none, or two or more, it is
// $XDG_CONFIG_HOME/kvo11/, or ~/.config/kvo11/ when that is unset.
std::string SettingsDirectory(const std::vector<std::string>& args, const std::string& cwd,
                              const char* xdgConfigHome, const char* home);

class AppContext {
 public:
  AppContext(Dialogs& dialogs, std::string currentDir);

  Dialogs& dialogs() { return *dialogs_; }

  // Creates WizardIni, then MainIni, on the files of the settings
  // directory. A failure is shown in a box and start-up goes on; the
  // settings file in question then reads its defaults and every write to
  // it fails with "Unable to write to".
  void OpenIniFiles(const std::string& settingsDir);
  const std::string& settingsDirectory() const { return settingsDir_; }
  // Never null in use: a settings file that could not be created is
  // replaced by one on no file at all.
  IniFile& MainIni() { return main_ ? *main_ : *fallback_; }
  IniFile& WizardIni() { return wizard_ ? *wizard_ : *fallback_; }

  // The IDE's current directory. Names from the user are joined against
  // it and child processes start in it; the process's own working
  // directory is never changed.
  const std::string& currentDirectory() const { return currentDir_; }
  // Changes it in the manner of ChangeToDirectory (dir itself loses a
  // final "/"); throws IoError when dir is no directory.
  void ChangeToDirectory(std::string& dir);
  // name joined against the current directory.
  std::string Absolute(const std::string& name) const;

  // Set once the main window has agreed to close.
  bool terminating() const { return terminating_; }
  void SetTerminating() { terminating_ = true; }

  // Registers a form's settings store. Long-lived forms register in their
  // order of creation, forms made on demand when they appear; Shutdown runs
  // the stores in reverse order of registration, so the main window, which
  // registers first, stores its settings last.
  int AddSettingsStore(std::string name, std::function<void()> store);
  // A form that goes away during the run removes its store.
  void RemoveSettingsStore(int id);
  // Runs every store once, each guarded, so one failure costs only that
  // form's settings. Not to be called from a destructor.
  void Shutdown();

 private:
  struct Store {
    int id;
    std::string name;
    std::function<void()> store;
  };

  Dialogs* dialogs_;
  std::string settingsDir_;
  std::string currentDir_;
  std::unique_ptr<IniFile> wizard_;
  std::unique_ptr<IniFile> main_;
  std::unique_ptr<IniFile> fallback_;
  bool terminating_ = false;
  std::vector<Store> stores_;
  int nextStoreId_ = 1;
  bool shutDown_ = false;
};

}  // namespace kvo
