// Helpers for running the assembler in-process on sources held in memory.
#pragma once

#include <map>
#include <string>

#include "driver.h"
#include "scanner.h"

// Include files served from memory.
class MemoryFiles : public SourceFiles {
 public:
  std::map<std::string, std::string> files;
  bool read(const std::string& name, std::string& text) override {
    auto it = files.find(name);
    if (it == files.end()) return false;
    text = it->second;
    return true;
  }
};

inline AssemblyResult assemble_text(const std::string& source, const std::string& name = "t.s",
                                    MemoryFiles files = {}, int debug = 0) {
  AssemblyInput input;
  input.source_argument = name;
  input.source_text = source;
  input.debug_option = debug;
  return assemble(input, files);
}

// The "S name ..." line of a symbol, or "" when there is none.
inline std::string symbol_line(const std::string& object, const std::string& name) {
  std::string key = "S " + name + " ";
  for (std::size_t pos = 0; pos < object.size();) {
    std::size_t end = object.find('\n', pos);
    if (end == std::string::npos) end = object.size();
    std::string line = object.substr(pos, end - pos);
    if (line.compare(0, key.size(), key) == 0) return line;
    pos = end + 1;
  }
  return "";
}
