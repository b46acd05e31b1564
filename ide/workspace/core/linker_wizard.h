#pragma once
// The linker configuration wizard's named sets of linker settings, kept in
// the wizard settings file: "setup"/"entries" holds the highest number
// used, and each set lives in a section "Config" + n with the keys name,
// text, data, libraries, crts, libfp, stack (written in that order).

#include <string>
#include <vector>

#include "ini_file.h"

namespace kvo {

// What a configuration sets on the compiler options' linker page.
struct LinkerSetup {
  std::string text;       // text section start
  std::string data;       // data section start
  std::string libraries;  // additional libraries
  std::string crts;       // non-default start-up file
  std::string stack;      // initial stack
  bool libfp = false;     // floating-point printf

  bool operator==(const LinkerSetup&) const = default;
};

// The linker page's fields as the wizard fills them, as if typed there;
// the options dialog's own OK or Cancel keeps or drops them.
class LinkerFields {
 public:
  virtual ~LinkerFields() = default;
  virtual void SetLinkerFields(const LinkerSetup& setup) = 0;
};

struct WizardConfig {
  std::string name;     // the line in the list
  std::string section;  // "Config" + n
  LinkerSetup setup;
  bool modified = false;  // made or changed in this run: written at each close
};

class LinkerWizard {
 public:
  // Reads every configuration of the file, in the order of their numbers.
  // A section without a name is no configuration: skipped and left alone.
  explicit LinkerWizard(IniFile& ini);

  const std::vector<WizardConfig>& Configs() const { return configs_; }
  int Counter() const { return counter_; }

  // A new configuration at the end of the list, in a section of a number
  // never used before; gives its index. An empty name is refused (-1): a
  // configuration without a name would be skipped, and so lost, at the
  // next start.
  int New(const std::string& name, const LinkerSetup& setup);
  // New settings for configuration i; its name stays.
  void Change(int i, const LinkerSetup& setup);
  // Removes configuration i and erases its section from the file at once;
  // its number is not used again.
  void Delete(int i);
  // Writes "entries" and every configuration made or changed in this run.
  // Throws IniWriteError and stops at the first failed write.
  void Save();

 private:
  IniFile& ini_;
  std::vector<WizardConfig> configs_;
  int counter_ = 0;
};

}  // namespace kvo
