// libFuzzer target over the whole assembler: source bytes in; no crash, the
// same output twice, every error line well formed, and a clean module's
// object file readable by an independent reader.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "driver.h"
#include "object_file_check.h"
#include "scanner.h"

namespace {

// Serves two fixed include texts from memory and refuses every other name, so a run depends on the
// input bytes alone. It keeps no state, so both runs can share one object.
class FuzzFiles : public SourceFiles {
 public:
  bool read(const std::string& name, std::string& text) override {
    if (name == "defs.inc") {
      text = "limit = 0x40\n.globl shared\nshared: .byte 1, limit\n";
      return true;
    }
    // Includes itself, so reading it once asks for it again; the nop is reached only after the
    // inner include ends.
    if (name == "self.inc") {
      text = ".include \"self.inc\"\nnop\n";
      return true;
    }
    return false;
  }
};

bool well_formed_error_lines(const std::string& text) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string::npos) return false;  // every line ends in LF
    std::string line = text.substr(pos, end - pos);
    if (line.compare(0, 3, "!E ") != 0) return false;
    if (line.find('\0') != std::string::npos || line.find('\r') != std::string::npos) return false;
    // In "!E fuzz.s(12): comma expected" colon is 12, the index of ')', and open is 9, leaving the
    // digits at 10 and 11. Empty parentheses fail.
    std::size_t colon = line.find("): ");
    if (colon == std::string::npos) return false;
    std::size_t open = line.rfind('(', colon);
    if (open == std::string::npos || open + 1 == colon) return false;
    for (std::size_t i = open + 1; i < colon; ++i)
      if (line[i] < '0' || line[i] > '9') return false;
    pos = end + 1;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  AssemblyInput input;
  input.source_argument = "fuzz.s";
  input.source_text.assign(reinterpret_cast<const char*>(data), size);
  // The size test keeps an empty input from being read; a leading 'g' sets the option to 1 and
  // also stays in the source.
  input.debug_option = size > 0 && data[0] == 'g';
  FuzzFiles files;
  AssemblyResult first = assemble(input, files);
  // Global state left over from the first run would show up here as a difference.
  AssemblyResult second = assemble(input, files);
  if (first.object_text != second.object_text || first.listing_text != second.listing_text ||
      first.error_text != second.error_text)
    std::abort();
  if (!well_formed_error_lines(first.error_text)) std::abort();
  if (first.errors == 0) {
    objcheck::Module module;
    if (!objcheck::read_module(first.object_text, module).empty()) std::abort();
  }
  return 0;
}
