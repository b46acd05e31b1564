#pragma once
// The user's own programs on the Tools menu, kept in the main settings
// file: "toolmenu"/"entries" holds their number, and tool i (from 0, in
// menu order) lives in the section "tool" + i with the keys menu, program,
// parameters, directory (written in that order).

#include <string>
#include <vector>

#include "ini_file.h"

namespace kvo {

struct UserTool {
  std::string menu;        // the caption on the Tools menu
  std::string program;     // the program to start
  std::string parameters;  // what follows it on its command line
  std::string directory;   // where it starts; "" for the current directory
  bool modified = false;   // added in this run

  bool operator==(const UserTool& o) const {
    return menu == o.menu && program == o.program && parameters == o.parameters &&
           directory == o.directory;
  }
};

class UserTools {
 public:
  // Reads the tools. The sections stay in the file, so the tools survive
  // a run that ends without saving them.
  explicit UserTools(IniFile& ini);

  const std::vector<UserTool>& Tools() const { return tools_; }
  int Count() const { return static_cast<int>(tools_.size()); }

  // Adds a tool at the end; gives its index.
  int New(UserTool tool);
  // Replaces tool i, caption included.
  void Change(int i, const UserTool& tool);
  void Delete(int i);
  // Writes "entries" and tool0 .. tool(Count-1), then erases the tool
  // sections above them. Throws IniWriteError at the first failed write.
  void Save();

 private:
  IniFile& ini_;
  std::vector<UserTool> tools_;
};

// The program's arguments: Parameters split at blanks and tabs, with
// "..." grouping (the quotes themselves are dropped). No other character
// is special: ";", "$", "|" and the like reach the program as they are.
std::vector<std::string> SplitParameters(const std::string& parameters);

// The command line as shown to the user: Program, a blank, Parameters.
std::string ToolCommandText(const UserTool& tool);

}  // namespace kvo
