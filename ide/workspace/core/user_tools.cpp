/*
 * Holds the list of tools between one read of the settings file and a later Save. Edits change the
 * list in memory; Save rewrites the numbered sections in list order, so a tool's index is its
 * section number and Delete shifts the ones after it. SplitParameters is a separate one-pass
 * scanner over a tool's parameter text.
 */
#include "user_tools.h"

#include <algorithm>

#include "numbered_sections.h"

namespace kvo {

UserTools::UserTools(IniFile& ini) : ini_(ini) {
  int entries = ini_.ReadInteger("toolmenu", "entries", 0);
  // Bounded by the sections present, so a huge "entries" lists no
  // endless run of empty tools.
  std::vector<int> present = NumberedSections(ini_, "tool");
  // The last number is taken as the highest. With tool0 and tool2 present and "entries" at 9,
  // count is min(9, 2 + 1) = 3, and the gap at 1 is listed too, from the defaults.
  int count = present.empty() ? 0 : std::min(entries, present.back() + 1);
  for (int i = 0; i < count; ++i) {
    std::string section = "tool" + std::to_string(i);
    UserTool t;
    t.menu = ini_.ReadString(section, "menu", "");
    t.program = ini_.ReadString(section, "program", "");
    t.parameters = ini_.ReadString(section, "parameters", "");
    t.directory = ini_.ReadString(section, "directory", "");
    tools_.push_back(t);
  }
}

int UserTools::New(UserTool tool) {
  tool.modified = true;
  tools_.push_back(tool);
  return Count() - 1;
}

void UserTools::Change(int i, const UserTool& tool) {
  if (i < 0 || i >= Count()) return;
  // The stored flag survives the replacement, whatever the caller's copy holds.
  bool modified = tools_[i].modified;
  tools_[i] = tool;
  tools_[i].modified = modified;
}

void UserTools::Delete(int i) {
  if (i < 0 || i >= Count()) return;
  tools_.erase(tools_.begin() + i);
}

void UserTools::Save() {
  ini_.WriteInteger("toolmenu", "entries", Count());
  for (int i = 0; i < Count(); ++i) {
    std::string section = "tool" + std::to_string(i);
    ini_.WriteString(section, "menu", tools_[i].menu);
    ini_.WriteString(section, "program", tools_[i].program);
    ini_.WriteString(section, "parameters", tools_[i].parameters);
    ini_.WriteString(section, "directory", tools_[i].directory);
  }
  // After one of three tools is deleted, tool0 and tool1 are rewritten and the leftover tool2
  // goes.
  for (int n : NumberedSections(ini_, "tool"))
    if (n >= Count()) ini_.EraseSection("tool" + std::to_string(n));
}

std::vector<std::string> SplitParameters(const std::string& parameters) {
  std::vector<std::string> args;
  std::string word;
  bool inWord = false;
  bool quoted = false;
  for (char c : parameters) {
    if (c == '"') {
      quoted = !quoted;
      inWord = true;  // "" is an empty argument
    } else if (!quoted && (c == ' ' || c == '\t')) {
      // Blanks in a row add nothing, and quotes may sit inside a word: a "b c"d gives the
      // arguments a and b cd.
      if (inWord) args.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) args.push_back(word);
  return args;
}

std::string ToolCommandText(const UserTool& tool) {
  return tool.program + " " + tool.parameters;
}

}  // namespace kvo
