/*
 * Turns a project's source entries into the text of its makefile and link file by plain string
 * building. The chunks made by ObjectChunks serve both LinkFileText and MakefileHead, so the two
 * texts can list the same objects. SourceRule then gives the rule for a single source.
 */
#include "makefile_writer.h"

#include "paths.h"

namespace kvo {
namespace {

constexpr const char* kEol = "\r\n";

}  // namespace

std::string ObjectName(const std::string& entry) { return ChangeNameExt(entry, ".o"); }
std::string DependencyFileName(const std::string& entry) { return ChangeNameExt(entry, ".dp2"); }

std::vector<std::string> ObjectChunks(const std::vector<std::string>& entries) {
  std::vector<std::string> chunks;
  std::string chunk;
  for (const std::string& entry : entries) {
    std::string object = ObjectName(entry);
    // The 1 counts the joining blank: a chunk of 250 characters still takes a name of 4 (255 in
    // all), but a name of 5 starts a new chunk.
    if (chunk.size() + 1 + object.size() <= kMaxChunk) {
      chunk += " " + object;
    } else {
      chunks.push_back(chunk);
      chunk = object;
    }
  }
  // Pushed even when empty, so the result has at least one chunk; MakefileHead calls chunks.back()
  // without a check.
  chunks.push_back(chunk);
  return chunks;
}

std::string LinkFileText(const std::vector<std::string>& chunks) {
  std::string text;
  for (const std::string& chunk : chunks) text += chunk + kEol;
  return text;
}

std::string MakefileHead(const BuildSnapshot& build, const std::vector<std::string>& chunks) {
  std::string text = std::string(".RESPONSE:") + kEol + "\t" + kDriverName + kEol;
  text += build.makeFlagLines;
  text += std::string("FILES = \\") + kEol;
  // The backslash continues the FILES value on the next line, so the last chunk must go without
  // it.
  for (size_t i = 0; i + 1 < chunks.size(); ++i) text += " " + chunks[i] + " \\" + kEol;
  text += " " + chunks.back() + kEol;
  const std::string& target = build.names.targetName;
  text += target + ": $(FILES)" + kEol;
  text += std::string("     ") + kDriverName + " -o " + target + " $(LFLAGS) @" +
          FileNamePart(build.names.linkFile) + kEol;
  if (!build.privateMake.empty()) text += "include " + build.privateMake + kEol;
  return text;
}

std::string SourceRule(const std::string& entry, const std::vector<std::string>& depLines) {
  std::string text;
  for (const std::string& line : depLines) text += line + kEol;
  text += ObjectName(entry) + ":    " + entry + kEol;
  text += std::string("  ") + kDriverName + " " + (IsCSource(entry) ? "$(CFLAGS) " : "-c ") +
          entry + kEol;
  return text;
}

}  // namespace kvo
