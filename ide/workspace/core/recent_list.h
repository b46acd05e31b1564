#pragma once
// The recent-files list of the File menu and the recent-projects list of
// the Project menu. Slot k (1 is the most recent) is in use when it holds
// a name; its caption is "&k name", a prefix of exactly three characters.
// Names are compared exactly: on Linux a name in another letter case is
// another file.

#include <string>
#include <vector>

#include "ini_file.h"

namespace kvo {

// The caption from its fourth character on.
std::string StripMenuNumber(const std::string& caption);

class RecentList {
 public:
  explicit RecentList(int size) : names_(size) {}

  int Size() const { return static_cast<int>(names_.size()); }
  // The name in slot k (1-based), "" when the slot is not in use.
  const std::string& Name(int k) const { return names_[k - 1]; }
  bool InUse(int k) const { return !Name(k).empty(); }
  // "&k name", or "" for a slot not in use.
  std::string Caption(int k) const;
  bool SeparatorVisible() const { return separator_; }

  // True when name is in one of the slots in use from slot 1 on; the first
  // slot not in use ends the search.
  bool InFileMenu(const std::string& name) const;
  // The first slot in use that holds name, else 0.
  int FileMenuIndex(const std::string& name) const;
  // A listed name keeps its place; otherwise every entry moves down one
  // slot, the last is lost, and name takes slot 1.
  void Add(const std::string& name);

  // Keys "sep" and "1" to Size() of section; captions are stored with
  // their prefix.
  void Load(const IniFile& ini, const std::string& section);
  void Save(IniFile& ini, const std::string& section) const;

 private:
  std::vector<std::string> names_;
  bool separator_ = false;
};

}  // namespace kvo
