#pragma once
// A private-profile settings file: sections of key=value lines.
//
// Nothing is cached: every read opens and parses the file, every write
// rewrites it, so a value written is seen at once by the next read (also a
// read through another IniFile on the same file) and an outside change to
// the file is seen too. Sections and keys match without regard to letter
// case; lines keep their order; comments and lines of no known form are
// kept as they are.

#include <stdexcept>
#include <string>
#include <vector>

namespace kvo {

// Raised by every write that fails, with the text "Unable to write to " and
// the file name.
class IniWriteError : public std::runtime_error {
 public:
  explicit IniWriteError(const std::string& path);
};

class IniFile {
 public:
  // Only records the name: a missing file or directory is no failure here.
  explicit IniFile(std::string path);
  // Settings kept in memory only, under name (for messages): they start
  // empty, and nothing reaches a file.
  static IniFile InMemory(std::string name);

  const std::string& FileName() const { return path_; }

  // The text after the first "=" exactly as stored (without the line end).
  std::string ReadString(const std::string& section, const std::string& key,
                         const std::string& def) const;
  // Decimal, or hexadecimal after "0x"/"0X"; the default when the key is
  // missing or its value is no number.
  int ReadInteger(const std::string& section, const std::string& key, int def) const;
  // Read as an integer with the default 0 or 1; true when not 0.
  bool ReadBool(const std::string& section, const std::string& key, bool def) const;
  // The names of the file's sections, in file order.
  std::vector<std::string> SectionNames() const;
  // True when the section holds the key.
  bool ValueExists(const std::string& section, const std::string& key) const;

  void WriteString(const std::string& section, const std::string& key,
                   const std::string& value);
  void WriteInteger(const std::string& section, const std::string& key, int value);
  void WriteBool(const std::string& section, const std::string& key, bool value);
  // Removes the section's header and every line up to the next section.
  void EraseSection(const std::string& section);
  // Removes one key; nothing happens when it is missing.
  void DeleteKey(const std::string& section, const std::string& key);

 private:
  std::vector<std::string> Lines() const;
  void Store(const std::vector<std::string>& lines);

  std::string path_;
  bool inMemory_ = false;
  std::vector<std::string> memory_;
};

// Parses integer text the way settings values are read: optional blanks
// around, an optional sign, then decimal digits or "0x" and hex digits.
bool ParseIniInteger(const std::string& text, int* out);

}  // namespace kvo
