/*
 * Parses the text of an object file into a Module, holding each line to the format, then places
 * that module's bytes in memory at chosen bases. read_module checks the area and symbol indexes
 * that link_module later uses unchecked, so a module must first have come through read_module
 * without a complaint. Both return an empty string on success and a message at the first failure.
 * link_module fills an address-to-byte map, from which image_bytes reads a stretch back.
 */
#include "object_file_check.h"

#include <sstream>

namespace objcheck {
namespace {

std::vector<std::string> words_of(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// Takes exactly two uppercase digits. The digits are tested before stoul, which alone would let a
// sign, blanks or lowercase digits through.
bool hex_byte(const std::string& word, std::uint8_t& out) {
  if (word.size() != 2) return false;
  for (char c : word)
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
  out = static_cast<std::uint8_t>(std::stoul(word, nullptr, 16));
  return true;
}

bool hex_number(const std::string& text, std::uint32_t& out) {
  if (text.empty()) return false;
  for (char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
  out = static_cast<std::uint32_t>(std::stoul(text, nullptr, 16));
  return true;
}

// Starts at word 1 to pass over the line's letter. On a bad word, out keeps the bytes before it.
bool byte_list(const std::vector<std::string>& words, std::vector<std::uint8_t>& out) {
  for (std::size_t i = 1; i < words.size(); ++i) {
    std::uint8_t b;
    if (!hex_byte(words[i], b)) return false;
    out.push_back(b);
  }
  return true;
}

// Memory bytes a T line fills: a relocated byte field takes two T bytes.
std::size_t memory_length(const TextRecord& text) {
  std::size_t length = text.bytes.size();
  // With the data bytes 96 00 02 01 and one relocation of mode 29, bit 0 is set, so the four T
  // bytes fill three addresses.
  for (const Relocation& r : text.relocations)
    if (r.mode & 0x01) --length;
  return length;
}

}  // namespace

std::string read_module(const std::string& object_text, Module& module, bool check_sizes) {
  std::istringstream in(object_text);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::size_t i = 0;
  if (lines.size() < 2 || lines[0] != "XH") return "first line is not XH";
  std::uint32_t area_count = 0, symbol_count = 0;
  {
    auto w = words_of(lines[1]);
    if (w.size() != 6 || w[0] != "H" || w[2] != "areas" || w[4] != "global" ||
        w[5] != "symbols" || !hex_number(w[1], area_count) || !hex_number(w[3], symbol_count))
      return "bad H line: " + lines[1];
  }
  i = 2;
  if (i < lines.size() && lines[i].rfind("M ", 0) == 0) module.name = lines[i++].substr(2);
  // Stays -1 until the first A line. A Def symbol read before that keeps -1 as its area, while a
  // Ref symbol may stand only there.
  int area = -1;
  for (; i < lines.size() && lines[i].rfind("T", 0) != 0; ++i) {
    const std::string& line = lines[i];
    auto w = words_of(line);
    if (w.empty()) return "empty line";
    if (w[0] == "S") {
      Symbol s;
      // The third word is Def or Ref with at least four hex digits behind it, hence seven
      // characters.
      if (w.size() != 3 || w[2].size() < 7) return "bad S line: " + line;
      s.name = w[1];
      const std::string kind = w[2].substr(0, 3);
      if (kind != "Def" && kind != "Ref") return "bad S line: " + line;
      s.defined = kind == "Def";
      if (!hex_number(w[2].substr(3), s.value)) return "bad S value: " + line;
      if (!s.defined && area >= 0) return "external after an A line: " + line;
      s.area = area;
      module.symbols.push_back(s);
    } else if (w[0] == "A") {
      Area a;
      if (w.size() != 6 || w[2] != "size" || w[4] != "flags" || !hex_number(w[3], a.size) ||
          !hex_number(w[5], a.flags))
        return "bad A line: " + line;
      // Exactly 0x10000 still passes: the size is one past the last address.
      if (check_sizes && a.size > 0x10000) return "area larger than 64 KiB: " + line;
      a.name = w[1];
      module.areas.push_back(a);
      area = static_cast<int>(module.areas.size()) - 1;
    } else if (w[0] == "dbfile" || w[0] == "dbfunc" || w[0] == "dbline") {
      if (area < 0) return "debug line before any A line: " + line;
    } else {
      return "unexpected line: " + line;
    }
  }
  // The totals are compared, so the module passed in must start out empty.
  if (module.areas.size() != area_count) return "H area count differs from the A lines";
  if (module.symbols.size() != symbol_count) return "H symbol count differs from the S lines";
  for (; i < lines.size(); i += 2) {
    auto t = words_of(lines[i]);
    if (i + 1 >= lines.size()) return "T line without R line";
    auto r = words_of(lines[i + 1]);
    std::vector<std::uint8_t> tb, rb;
    if (t.empty() || t[0] != "T" || !byte_list(t, tb)) return "bad T line: " + lines[i];
    if (r.empty() || r[0] != "R" || !byte_list(r, rb)) return "bad R line: " + lines[i + 1];
    if (tb.size() < 3 || tb.size() > 16) return "T line with 1-14 data bytes expected: " + lines[i];
    // Four header bytes, then up to three relocations of four bytes each: 4 + 3 * 4 = 16.
    if (rb.size() < 4 || rb.size() > 16 || rb.size() % 4 != 0) return "bad R length: " + lines[i + 1];
    if (rb[0] != 0 || rb[1] != 0) return "bad R header: " + lines[i + 1];
    TextRecord text;
    text.area = rb[2] << 8 | rb[3];
    if (text.area >= static_cast<int>(area_count)) return "R area out of range: " + lines[i + 1];
    text.address = static_cast<std::uint16_t>(tb[0] << 8 | tb[1]);
    text.bytes.assign(tb.begin() + 2, tb.end());
    // Offsets count the two address bytes, so the first data byte is at 2. Each field takes two T
    // bytes and must start at or behind the end of the one before: offset 3 moves covered to 5.
    // link_module relies on this ascending order, as it walks the relocations once.
    std::size_t covered = 2;
    for (std::size_t k = 4; k < rb.size(); k += 4) {
      Relocation rel{rb[k], rb[k + 1], static_cast<std::uint16_t>(rb[k + 2] << 8 | rb[k + 3])};
      if (rel.offset < covered || rel.offset + 1u >= tb.size())
        return "relocation offset outside its T line or overlapping: " + lines[i + 1];
      covered = rel.offset + 2u;
      // Bit 0x02 makes the index a symbol's, otherwise it is an area's.
      if (rel.mode & 0x02) {
        if (rel.index >= module.symbols.size()) return "symbol index out of range: " + lines[i + 1];
        if (module.symbols[rel.index].defined)
          return "symbol relocation refers to a defined symbol: " + lines[i + 1];
      } else if (rel.index >= area_count) {
        return "area index out of range: " + lines[i + 1];
      }
      text.relocations.push_back(rel);
    }
    // An area's size is the highest location it reached, so it bounds its
    // bytes even where a .org or a move back went below bytes written before.
    const Area& owner = module.areas[text.area];
    // Counting T bytes here would refuse a relocated byte at an area's end: 20 00 00 fills two
    // addresses of an area of size 2.
    if (check_sizes && text.address + memory_length(text) > owner.size)
      return "T line beyond its area's size: " + lines[i];
    module.texts.push_back(text);
  }
  return "";
}

// On failure the image keeps the bytes placed so far. A later record overwrites an earlier one at
// the same address.
std::string link_module(const Module& module, const std::map<std::string, std::uint32_t>& bases,
                        const std::map<std::string, std::uint32_t>& externals, Image& image) {
  auto base_of = [&](int area) -> std::uint32_t {
    auto it = bases.find(module.areas[area].name);
    // An area without a base is placed at 0, whereas an external without a value is an error.
    return it == bases.end() ? 0 : it->second;
  };
  for (const TextRecord& text : module.texts) {
    std::uint32_t address = base_of(text.area) + text.address;
    // k counts T bytes and address counts memory. They drift apart at each relocated byte field,
    // which moves k by two and address by one.
    std::size_t k = 0;
    std::size_t next_reloc = 0;
    while (k < text.bytes.size()) {
      const Relocation* rel = nullptr;
      if (next_reloc < text.relocations.size() && text.relocations[next_reloc].offset == k + 2)
        rel = &text.relocations[next_reloc++];
      if (rel == nullptr) {
        image[address++] = text.bytes[k++];
        continue;
      }
      std::uint32_t value = static_cast<std::uint32_t>(text.bytes[k] << 8 | text.bytes[k + 1]);
      if (rel->mode & 0x02) {
        const std::string& name = module.symbols[rel->index].name;
        auto it = externals.find(name);
        if (it == externals.end()) return "unresolved external " + name;
        value += it->second;
      } else {
        value += base_of(rel->index);
      }
      k += 2;
      if (rel->mode & 0x01) {
        if (rel->mode & 0x04) {
          // The displacement counts from the address behind the one-byte field: a field at 0x8007
          // with target 0x8020 gives 0x8020 - 0x8008 = 0x18.
          const auto d = static_cast<std::int32_t>(value - (address + 1));
          if (d < -128 || d > 127) return "branch out of range at " + std::to_string(address);
          value = static_cast<std::uint32_t>(d);
        } else if ((rel->mode & 0x30) && (value & 0xFFFF) > 0xFF) {
          // Only the low 16 bits are tested, so a sum of 0x10005 passes as 05.
          return "direct or index byte out of range at " + std::to_string(address);
        }
        image[address++] = static_cast<std::uint8_t>(value);
      } else {
        image[address++] = static_cast<std::uint8_t>(value >> 8);
        image[address++] = static_cast<std::uint8_t>(value);
      }
    }
  }
  return "";
}

// Addresses that hold no byte are skipped, so a gap makes the result shorter than count and moves
// the later bytes forward.
std::vector<std::uint8_t> image_bytes(const Image& image, std::uint32_t from, std::size_t count) {
  std::vector<std::uint8_t> bytes;
  for (std::uint32_t a = from; a < from + count; ++a) {
    auto it = image.find(a);
    if (it != image.end()) bytes.push_back(it->second);
  }
  return bytes;
}

}  // namespace objcheck
