/*
 * Keeps the wizard's configurations in memory and in step with the settings file. The constructor
 * loads them, New and Change alter only the list and mark the entry, and Save writes the marked
 * ones. Delete is the exception, as it changes the file at once. The IniFile is held by reference
 * and must outlive the wizard.
 */
#include "linker_wizard.h"

#include <algorithm>
#include <climits>

#include "numbered_sections.h"

namespace kvo {

LinkerWizard::LinkerWizard(IniFile& ini) : ini_(ini) {
  counter_ = std::max(0, ini_.ReadInteger("setup", "entries", 0));
  // Only the sections present are visited, so a huge "entries" costs
  // nothing; and a section above "entries" (a hand-edited or copied file)
  // raises the counter, so New never overwrites it.
  for (int n : NumberedSections(ini_, "Config")) {
    // This precedes the name test, so a nameless section also keeps its number. With "entries" at
    // 3 and a section Config7, the next new one is Config8.
    counter_ = std::max(counter_, n);
    std::string section = "Config" + std::to_string(n);
    std::string name = ini_.ReadString(section, "name", "");
    if (name.empty()) continue;
    WizardConfig c;
    c.name = name;
    c.section = section;
    c.setup.text = ini_.ReadString(section, "text", "");
    c.setup.data = ini_.ReadString(section, "data", "");
    c.setup.libraries = ini_.ReadString(section, "libraries", "");
    c.setup.crts = ini_.ReadString(section, "crts", "");
    c.setup.libfp = ini_.ReadBool(section, "libfp", false);
    c.setup.stack = ini_.ReadString(section, "stack", "");
    configs_.push_back(c);
  }
}

int LinkerWizard::New(const std::string& name, const LinkerSetup& setup) {
  // At INT_MAX there is no further number to give, and the increment would overflow.
  if (name.empty() || counter_ == INT_MAX) return -1;
  ++counter_;
  WizardConfig c;
  c.name = name;
  c.section = "Config" + std::to_string(counter_);
  c.setup = setup;
  c.modified = true;
  configs_.push_back(c);
  return static_cast<int>(configs_.size()) - 1;
}

void LinkerWizard::Change(int i, const LinkerSetup& setup) {
  // An index outside the list is ignored.
  if (i < 0 || i >= static_cast<int>(configs_.size())) return;
  configs_[i].setup = setup;
  configs_[i].modified = true;
}

void LinkerWizard::Delete(int i) {
  if (i < 0 || i >= static_cast<int>(configs_.size())) return;
  // The file first: when the erase fails the configuration stays listed.
  ini_.EraseSection(configs_[i].section);
  // Later configurations move down by one, so indexes a caller kept from before no longer fit.
  // counter_ stays as it is.
  configs_.erase(configs_.begin() + i);
}

void LinkerWizard::Save() {
  ini_.WriteInteger("setup", "entries", counter_);
  for (const WizardConfig& c : configs_) {
    // The mark is not cleared after writing, so a further Save writes the same configurations
    // again.
    if (!c.modified) continue;
    ini_.WriteString(c.section, "name", c.name);
    ini_.WriteString(c.section, "text", c.setup.text);
    ini_.WriteString(c.section, "data", c.setup.data);
    ini_.WriteString(c.section, "libraries", c.setup.libraries);
    ini_.WriteString(c.section, "crts", c.setup.crts);
    ini_.WriteBool(c.section, "libfp", c.setup.libfp);
    ini_.WriteString(c.section, "stack", c.setup.stack);
  }
}

}  // namespace kvo
