/*
 * Treats settings as a list of raw lines: each read loads them, finds a section's span and then a
 * key within it; each write changes that list and stores the whole of it. Lines and Store alone
 * choose between the file and the in-memory list, so the other methods work the same on both. The
 * typed reads and writes go through ReadString and WriteString. Where a section or key occurs
 * twice, lookups take the first.
 */
#include "ini_file.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kvo {
namespace {

std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return "";
  size_t e = s.find_last_not_of(" \t");
  return s.substr(b, e - b + 1);
}

// Folds only A to Z, whatever the locale; other bytes must be equal.
bool EqualNoCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    unsigned char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x += 'a' - 'A';
    if (y >= 'A' && y <= 'Z') y += 'a' - 'A';
    if (x != y) return false;
  }
  return true;
}

// The file as lines without their line ends; an unreadable or missing file
// reads as empty.
std::vector<std::string> ReadLines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path, std::ios::binary);
  if (!in) return lines;
  std::string line;
  while (std::getline(in, line)) {
    // Files with CR LF read like those with LF; WriteLines ends its lines with LF alone.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// "[name]" gives name; any other line gives false.
bool SectionName(const std::string& line, std::string* name) {
  std::string t = Trim(line);
  if (t.size() < 2 || t.front() != '[' || t.back() != ']') return false;
  *name = Trim(t.substr(1, t.size() - 2));
  return true;
}

// Splits at the first "=": " a =b=c" gives the key "a" and the value "b=c". Only the key is
// trimmed. value may be null when just the line's place is wanted.
bool KeyOf(const std::string& line, std::string* key, std::string* value) {
  std::string t = Trim(line);
  if (t.empty() || t[0] == ';') return false;
  size_t eq = line.find('=');
  if (eq == std::string::npos) return false;
  *key = Trim(line.substr(0, eq));
  if (value) *value = line.substr(eq + 1);
  return !key->empty();
}

// Where a section stands in the lines: its header, and one past its last
// line (the next header or the end of the file).
struct SectionSpan {
  size_t header = std::string::npos;
  size_t end = 0;
  bool found() const { return header != std::string::npos; }
};

// The span ends at the next header of whatever name. Callers must test found() before FindKey:
// with header still npos, header + 1 wraps to 0 and the search would run over the whole file.
SectionSpan FindSection(const std::vector<std::string>& lines, const std::string& section) {
  SectionSpan span;
  std::string name;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (!SectionName(lines[i], &name)) continue;
    if (span.found()) {
      span.end = i;
      return span;
    }
    if (EqualNoCase(name, section)) span.header = i;
  }
  span.end = lines.size();
  return span;
}

// Gives the line's index or npos. value is overwritten by each key line passed on the way, so it
// means something only when an index comes back.
size_t FindKey(const std::vector<std::string>& lines, const SectionSpan& span,
               const std::string& key, std::string* value) {
  std::string k;
  for (size_t i = span.header + 1; i < span.end; ++i)
    if (KeyOf(lines[i], &k, value) && EqualNoCase(k, key)) return i;
  return std::string::npos;
}

// Replaces the file atomically: a temporary file in the same directory,
// then a rename over the old one. A link is followed so that the file it
// names is the one replaced.
void WriteLines(const std::string& path, const std::vector<std::string>& lines) {
  std::string target = path;
  // realpath gives null for a file that does not exist yet; the path is then used as it stands.
  if (char* real = realpath(path.c_str(), nullptr)) {
    target = real;
    free(real);
  }
  struct stat st{};
  bool exists = stat(target.c_str(), &st) == 0;
  // rename needs rights on the directory, not on the file it replaces, so a read-only file has to
  // be refused here.
  if (exists && (!S_ISREG(st.st_mode) || access(target.c_str(), W_OK) != 0))
    throw IniWriteError(path);

  // The temporary file stands beside the target because rename cannot cross file systems.
  std::string tmp = target + ".tmp~XXXXXX";
  std::vector<char> name(tmp.begin(), tmp.end());
  // mkstemp writes the name it chose into this buffer, which must be writable and end in a zero
  // byte.
  name.push_back('\0');
  int fd = mkstemp(name.data());
  if (fd < 0) throw IniWriteError(path);
  std::string text;
  for (const std::string& l : lines) text += l + "\n";
  bool ok = true;
  size_t done = 0;
  // write may take only part of the text or be interrupted by a signal; done keeps the place to go
  // on from.
  while (ok && done < text.size()) {
    ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) ok = false; else done += n;
  }
  // mkstemp creates the file for its owner alone, so the old mode is copied over, or 0644 set for
  // a new file.
  if (ok && exists) ok = fchmod(fd, st.st_mode & 07777) == 0;
  if (ok && !exists) ok = fchmod(fd, 0644) == 0;
  // close can still report a failed write, so its result must be known before the rename replaces
  // the old file.
  if (close(fd) != 0) ok = false;
  if (ok) ok = rename(name.data(), target.c_str()) == 0;
  if (!ok) {
    unlink(name.data());
    throw IniWriteError(path);
  }
}

}  // namespace

IniWriteError::IniWriteError(const std::string& path)
    : std::runtime_error("Unable to write to " + path) {}

IniFile::IniFile(std::string path) : path_(std::move(path)) {}

IniFile IniFile::InMemory(std::string name) {
  IniFile ini(std::move(name));
  ini.inMemory_ = true;
  return ini;
}

std::vector<std::string> IniFile::Lines() const {
  return inMemory_ ? memory_ : ReadLines(path_);
}

void IniFile::Store(const std::vector<std::string>& lines) {
  if (inMemory_) memory_ = lines;
  else WriteLines(path_, lines);
}

// On false, out is left untouched. "-12" gives -12, and "0xFFFF8000" gives -32768, as the 32 bits
// are taken over as they are.
bool ParseIniInteger(const std::string& text, int* out) {
  std::string t = Trim(text);
  if (t.empty()) return false;
  size_t i = 0;
  bool neg = false;
  if (t[i] == '+' || t[i] == '-') neg = t[i++] == '-';
  int base = 10;
  // At least one character must follow the prefix: a bare "0x" stays decimal and fails at the "x".
  if (t.size() - i > 2 && t[i] == '0' && (t[i + 1] == 'x' || t[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  if (i >= t.size()) return false;
  long long v = 0;
  for (; i < t.size(); ++i) {
    char c = t[i];
    int d;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else return false;
    v = v * base + d;
    // Tested after each digit, so v cannot overflow a long long however long the text is.
    if (v > 0xFFFFFFFFLL) return false;
  }
  if (neg) v = -v;
  // Hex text may name any 32-bit pattern; decimal must fit an int.
  if (base == 10 && (v > INT_MAX || v < INT_MIN)) return false;
  *out = static_cast<int>(static_cast<unsigned int>(v));
  return true;
}

std::string IniFile::ReadString(const std::string& section, const std::string& key,
                                const std::string& def) const {
  std::vector<std::string> lines = Lines();
  SectionSpan span = FindSection(lines, section);
  if (!span.found()) return def;
  std::string value;
  if (FindKey(lines, span, key, &value) == std::string::npos) return def;
  return value;
}

std::vector<std::string> IniFile::SectionNames() const {
  std::vector<std::string> names;
  std::string name;
  for (const std::string& line : Lines())
    if (SectionName(line, &name)) names.push_back(name);
  return names;
}

bool IniFile::ValueExists(const std::string& section, const std::string& key) const {
  std::vector<std::string> lines = Lines();
  SectionSpan span = FindSection(lines, section);
  return span.found() && FindKey(lines, span, key, nullptr) != std::string::npos;
}

int IniFile::ReadInteger(const std::string& section, const std::string& key, int def) const {
  int v;
  // A missing key reads as "", which does not parse, so it ends in def just as a malformed value
  // does.
  return ParseIniInteger(ReadString(section, key, ""), &v) ? v : def;
}

// Words such as "true" are no numbers and give the default.
bool IniFile::ReadBool(const std::string& section, const std::string& key, bool def) const {
  return ReadInteger(section, key, def ? 1 : 0) != 0;
}

void IniFile::WriteString(const std::string& section, const std::string& key,
                          const std::string& value) {
  std::vector<std::string> lines = Lines();
  SectionSpan span = FindSection(lines, section);
  std::string line = key + "=" + value;
  if (!span.found()) {
    // Parts the new section from the text above by a blank line, unless one is there already.
    if (!lines.empty() && !Trim(lines.back()).empty()) lines.push_back("");
    lines.push_back("[" + section + "]");
    lines.push_back(line);
  } else if (size_t at = FindKey(lines, span, key, nullptr); at != std::string::npos) {
    // The whole line is replaced, so the key takes on the caller's spelling and blanks around it
    // go.
    lines[at] = line;
  } else {
    // After the section's last non-blank line, so a blank line that parts
    // it from the next section stays in its place.
    size_t insert = span.end;
    while (insert > span.header + 1 && Trim(lines[insert - 1]).empty()) --insert;
    // With "[A]", "x=1", "", "[B]" the span of A ends at 3; the blank at 2 is stepped over, and
    // the new line goes in at 2, right after "x=1".
    lines.insert(lines.begin() + insert, line);
  }
  Store(lines);
}

void IniFile::WriteInteger(const std::string& section, const std::string& key, int value) {
  WriteString(section, key, std::to_string(value));
}

void IniFile::WriteBool(const std::string& section, const std::string& key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

void IniFile::EraseSection(const std::string& section) {
  std::vector<std::string> lines = Lines();
  SectionSpan span = FindSection(lines, section);
  // Returning before Store leaves the file untouched when there is nothing to erase.
  if (!span.found()) return;
  lines.erase(lines.begin() + span.header, lines.begin() + span.end);
  Store(lines);
}

void IniFile::DeleteKey(const std::string& section, const std::string& key) {
  std::vector<std::string> lines = Lines();
  SectionSpan span = FindSection(lines, section);
  if (!span.found()) return;
  // Only the first line with the key goes; a repeated one further down would be read from then on.
  size_t at = FindKey(lines, span, key, nullptr);
  if (at == std::string::npos) return;
  lines.erase(lines.begin() + at);
  Store(lines);
}

}  // namespace kvo
