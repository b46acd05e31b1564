/*
 * Compares the positions of the last '/' and the last '.', so a dot in a directory name is no
 * extension.
 */
#include "output_name.h"

namespace yasconv {

std::optional<std::string> derive_output_name(std::string_view input_name) {
  std::size_t slash = input_name.rfind('/');
  std::size_t file_start = slash == std::string_view::npos ? 0 : slash + 1;
  std::size_t dot = input_name.rfind('.');
  // In "src.d/prog" the dot at 3 lies before file_start 6, so ".s" is appended.
  if (dot == std::string_view::npos || dot < file_start) return std::string(input_name) + ".s";
  std::string_view extension = input_name.substr(dot);
  if (extension == ".s" || extension == ".S") return std::nullopt;
  return std::string(input_name.substr(0, dot)) + ".s";
}

}  // namespace yasconv
