/*
 * Builds the command that compiles one editor file, to be run in that file's own directory. Only
 * the name part goes on the command line, after CommandWordForFile has made it a single word.
 */
#include "compile_command.h"

#include <stdexcept>

#include "editor_control.h"
#include "editor_paths.h"
#include "project_names.h"

namespace kvo {

std::string CommandWordForFile(const std::string& name) {
  if (name.find('"') != std::string::npos)
    throw std::runtime_error("File name \"" + name + "\" cannot be passed to the compiler");
  std::string word = name;
  // Done before the quoting, so that the prefix ends up inside the quotes: "-a b.c" becomes "./-a
  // b.c" with quotes around the whole.
  if (!word.empty() && word[0] == '-') word = "./" + word;
  if (word.find_first_of(" \t") != std::string::npos) word = "\"" + word + "\"";
  return word;
}

std::optional<CompileCommand> ComposeCompileCommand(const std::string& fileName,
                                                    const std::string& toolBase,
                                                    const std::string& flags,
                                                    const std::string& option) {
  if (IsUntitledName(fileName) || fileName.empty()) return std::nullopt;
  return CompileCommand{
      DirectoryPart(fileName),
      toolBase + " " + flags + option + " " + CommandWordForFile(FileNamePart(fileName))};
}

}  // namespace kvo
