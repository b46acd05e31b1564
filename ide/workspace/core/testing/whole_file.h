#pragma once
// A file's bytes read or written in one go, as tests set up and check the
// files the code under test reads and writes. Binary, so a CR is kept.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace kvo {

// "" for a file that cannot be opened.
inline std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteAll(const std::filesystem::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary) << text;
}

}  // namespace kvo
