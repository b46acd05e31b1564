// A test-side reader of yas6811 object files: checks the invariants a linker
// relies on and links modules into a memory image.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace objcheck {

struct Area {
  std::string name;
  std::uint32_t size = 0;
  std::uint32_t flags = 0;
};

struct Symbol {
  std::string name;
  bool defined = false;
  std::uint32_t value = 0;
  int area = -1;  // -1: absolute or external
};

struct Relocation {
  std::uint8_t mode = 0;
  std::uint8_t offset = 0;
  std::uint16_t index = 0;
};

struct TextRecord {
  int area = 0;
  std::uint16_t address = 0;
  std::vector<std::uint8_t> bytes;  // data bytes (the load address left out)
  std::vector<Relocation> relocations;
};

struct Module {
  std::string name;
  std::vector<Area> areas;
  std::vector<Symbol> symbols;
  std::vector<TextRecord> texts;
};

// Parses and checks the object text. Returns "" when it is well formed, else
// the first problem found. With check_sizes, every T line must also lie
// within its area's size, and no area may hold more than 64 KiB (which a
// module whose addresses changed between passes, an error the assembler
// reports, need not keep).
std::string read_module(const std::string& object_text, Module& module, bool check_sizes = true);

// Links one module: every area at its base (absolute areas at 0 unless given),
// external symbols from externals. Returns "" or the first problem.
using Image = std::map<std::uint32_t, std::uint8_t>;
std::string link_module(const Module& module, const std::map<std::string, std::uint32_t>& bases,
                        const std::map<std::string, std::uint32_t>& externals, Image& image);

// The image's bytes from first to last address, gaps as missing.
std::vector<std::uint8_t> image_bytes(const Image& image, std::uint32_t from, std::size_t count);

}  // namespace objcheck
