/*
 * Keeps a fixed number of names, most recent first, and stores them as menu captions. Save writes
 * what Caption makes, and Load drops the first three characters again.
 */
#include "recent_list.h"

namespace kvo {

// A caption of three characters or fewer gives "", so an empty stored entry loads as a slot not in
// use.
std::string StripMenuNumber(const std::string& caption) {
  return caption.size() > 3 ? caption.substr(3) : std::string();
}

std::string RecentList::Caption(int k) const {
  if (!InUse(k)) return "";
  return "&" + std::to_string(k) + " " + Name(k);
}

bool RecentList::InFileMenu(const std::string& name) const {
  for (int k = 1; k <= Size() && InUse(k); ++k)
    if (Name(k) == name) return true;
  return false;
}

int RecentList::FileMenuIndex(const std::string& name) const {
  // An unused slot holds "" and would match an empty name.
  if (name.empty()) return 0;
  for (int k = 1; k <= Size(); ++k)
    if (Name(k) == name) return k;
  return 0;
}

void RecentList::Add(const std::string& name) {
  if (name.empty() || InFileMenu(name)) return;
  // Runs from the last slot down, so each name is copied before its slot is overwritten.
  for (int k = Size(); k > 1; --k) names_[k - 1] = names_[k - 2];
  names_[0] = name;
  separator_ = true;
}

void RecentList::Load(const IniFile& ini, const std::string& section) {
  separator_ = ini.ReadBool(section, "sep", false);
  for (int k = 1; k <= Size(); ++k)
    names_[k - 1] = StripMenuNumber(ini.ReadString(section, std::to_string(k), ""));
}

void RecentList::Save(IniFile& ini, const std::string& section) const {
  ini.WriteBool(section, "sep", separator_);
  for (int k = 1; k <= Size(); ++k) ini.WriteString(section, std::to_string(k), Caption(k));
}

}  // namespace kvo
