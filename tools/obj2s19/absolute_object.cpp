#include "absolute_object.h"

#include <cstdio>
#include <sstream>
#include <vector>

namespace kvo {

namespace {

constexpr int kRelocByte = 0x01, kRelocSymbol = 0x02, kRelocPcrel = 0x04;
constexpr unsigned kAbsoluteFlag = 0x08;

std::vector<unsigned> HexBytes(std::istringstream& s, int line) {
  std::vector<unsigned> v;
  std::string word;
  while (s >> word) {
    size_t used = 0;
    unsigned long b = 0;
    try {
      b = std::stoul(word, &used, 16);
    } catch (const std::exception&) {
      used = 0;
    }
    if (used != word.size() || b > 0xFF)
      throw ObjectError("line " + std::to_string(line) + ": bad byte '" + word + "'");
    v.push_back(static_cast<unsigned>(b));
  }
  return v;
}

struct Parser {
  std::vector<unsigned> areaFlags;
  std::vector<std::string> areaNames;
  std::vector<unsigned> text;  // the last T line, waiting for its R line
  int textLine = 0;
  std::map<uint16_t, uint8_t> bytes;

  [[noreturn]] static void Fail(int line, const std::string& why) {
    throw ObjectError("line " + std::to_string(line) + ": " + why);
  }

  void Symbol(std::istringstream& s, int line) {
    std::string name, def;
    s >> name >> def;
    if (def.rfind("Ref", 0) == 0) Fail(line, "external reference to '" + name + "' needs the linker");
  }

  void Area(std::istringstream& s, int line) {
    std::string name, sizeWord, flagsWord;
    unsigned size = 0, flags = 0;
    s >> name >> sizeWord >> std::hex >> size >> flagsWord >> flags;
    if (sizeWord != "size" || flagsWord != "flags") Fail(line, "bad area record");
    areaNames.push_back(name);
    areaFlags.push_back(flags);
  }

  // A T line and the R line behind it: the bytes go to their absolute
  // addresses; a relocation may only name an absolute area, which leaves
  // the value as it is.
  void Relocation(const std::vector<unsigned>& r, int line) {
    if (text.size() < 2) Fail(line, "relocation record without text");
    if (r.size() < 4 || (r.size() - 4) % 4 != 0) Fail(line, "bad relocation record");
    unsigned area = r[2] << 8 | r[3];
    if (area >= areaFlags.size()) Fail(line, "unknown area " + std::to_string(area));
    bool hasData = text.size() > 2;
    if (hasData && !(areaFlags[area] & kAbsoluteFlag))
      Fail(textLine, "code in relocatable area '" + areaNames[area] + "' needs the linker");
    std::vector<bool> drop(text.size(), false);
    for (size_t i = 4; i < r.size(); i += 4) {
      unsigned mode = r[i], offset = r[i + 1], index = r[i + 2] << 8 | r[i + 3];
      if (mode & kRelocSymbol) Fail(line, "external reference needs the linker");
      if (mode & kRelocPcrel) Fail(line, "a branch to another area needs the linker");
      if (index >= areaFlags.size() || !(areaFlags[index] & kAbsoluteFlag))
        Fail(line, "a value relative to a relocatable area needs the linker");
      // Relocated fields are carried as 16 bits, one-byte fields too.
      if (offset < 2 || offset + 2 > text.size()) Fail(line, "relocation outside its text");
      // A one-byte field is carried as its full 16-bit value: keep the low byte.
      if (mode & kRelocByte) drop[offset] = true;
    }
    unsigned address = text[0] << 8 | text[1];
    for (size_t i = 2; i < text.size(); ++i) {
      if (drop[i]) continue;
      bytes[static_cast<uint16_t>(address++)] = static_cast<uint8_t>(text[i]);
    }
    text.clear();
  }

  void Line(const std::string& raw, int line) {
    std::string l = raw;
    if (!l.empty() && l.back() == '\r') l.pop_back();
    if (l.empty()) return;
    std::istringstream s(l.substr(1));
    switch (l[0]) {
      case 'X': case 'H': case 'M': return;
      case 'S': Symbol(s, line); return;
      case 'A': Area(s, line); return;
      case 'T':
        if (!text.empty()) Fail(textLine, "text record without relocation record");
        text = HexBytes(s, line);
        textLine = line;
        if (text.size() < 2) Fail(line, "text record without address");
        return;
      case 'R': Relocation(HexBytes(s, line), line); return;
      default: Fail(line, "unknown record '" + l.substr(0, 1) + "'");
    }
  }
};

}  // namespace

std::map<uint16_t, uint8_t> ReadAbsoluteObject(std::istream& in) {
  Parser p;
  std::string l;
  int line = 0;
  bool first = true;
  while (std::getline(in, l)) {
    ++line;
    if (first && l.rfind("XH", 0) != 0) Parser::Fail(line, "not a yas6811 object file (no XH line)");
    first = false;
    p.Line(l, line);
  }
  if (first) throw ObjectError("line 1: empty file");
  if (!p.text.empty()) Parser::Fail(p.textLine, "text record without relocation record");
  return p.bytes;
}

std::string ToS19(const std::map<uint16_t, uint8_t>& bytes, size_t perRecord) {
  std::string out;
  auto it = bytes.begin();
  char buf[8];
  while (it != bytes.end()) {
    unsigned start = it->first;
    std::vector<uint8_t> run;
    while (it != bytes.end() && it->first == start + run.size() && run.size() < perRecord) {
      run.push_back(it->second);
      ++it;
    }
    unsigned count = static_cast<unsigned>(run.size()) + 3;
    unsigned sum = count + (start >> 8) + (start & 0xFF);
    std::snprintf(buf, sizeof buf, "%02X%04X", count, start);
    out += "S1";
    out += buf;
    for (uint8_t b : run) {
      std::snprintf(buf, sizeof buf, "%02X", b);
      out += buf;
      sum += b;
    }
    std::snprintf(buf, sizeof buf, "%02X\n", ~sum & 0xFF);
    out += buf;
  }
  return out + "S9030000FC\n";
}

}  // namespace kvo
