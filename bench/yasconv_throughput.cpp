// Converts a generated 100 000-line Motorola-syntax source, in memory and
// through the program's file handling, and prints the times; when yas6811 is
// built beside it, also the time yas6811 takes to assemble the result.
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "converter.h"
#include "diagnostics.h"
#include "yasconv_run.h"

namespace {

// Ten lines per block, with names unique to the block: comments, equates
// and six bytes of code, so that the program fits the 64 KB address space.
std::string generate_source(int lines) {
  std::string source = "* generated\n        ORG     $0000\n";
  for (int block = 0; 2 + block * 10 < lines; ++block) {
    std::string n = std::to_string(block);
    source += "* block " + n + "\n";
    source += "V" + n + "      EQU     $1000+" + n + "\n";
    source += "L" + n + "      LDAA    #$3F            load the mask\n";
    source += "        STAA    <$10\n";
    source += "        BNE     L" + n + "\n";
    source += "W" + n + "      EQU     V" + n + "*2+%101\n";
    source += "\n";
    source += "        SPC     1\n";
    source += "; a comment of its own\n";
    source += "X" + n + "      EQU     'A+@17 ; an equate with a comment\n";
  }
  return source;
}

}  // namespace

int main() {
  const int kLines = 100000;
  std::string source = generate_source(kLines);
  std::size_t line_count = 0;
  for (char c : source) line_count += c == '\n';

  std::istringstream in(source);
  std::ostringstream out;
  std::ostringstream diagnostic_text;
  yasconv::Diagnostics diagnostics("bench.asm", diagnostic_text);
  auto start = std::chrono::steady_clock::now();
  yasconv::convert_stream(in, out, diagnostics);
  auto elapsed = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start);

  std::printf("yasconv: %zu lines (%zu bytes) converted in %.1f ms (%.0f lines/s), %zu bytes out\n",
              line_count, source.size(), elapsed.count(), line_count / (elapsed.count() / 1000.0),
              out.str().size());

  // The same source from a file into a file, as the command line runs it.
  auto dir = std::filesystem::temp_directory_path();
  std::string input = (dir / "yasconv_bench.asm").string();
  std::ofstream(input, std::ios::binary) << source;
  std::ostringstream stdout_text, stderr_text;
  start = std::chrono::steady_clock::now();
  int status = yasconv::run_yasconv({"yasconv", input}, stdout_text, stderr_text);
  elapsed = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start);
  std::printf("yasconv: file to file in %.1f ms, status %d\n", elapsed.count(), status);

  auto assembler = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "asm" / "yas6811";
  if (std::filesystem::exists(assembler)) {
    std::string command = "cd '" + dir.string() + "' && '" + assembler.string() +
                          "' yasconv_bench.s >/dev/null 2>&1";
    start = std::chrono::steady_clock::now();
    int raw = std::system(command.c_str());
    elapsed = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start);
    std::printf("yas6811: assembled the converted file in %.1f ms, status %d\n", elapsed.count(),
                WIFEXITED(raw) ? WEXITSTATUS(raw) : -1);
    for (const char* ext : {".o", ".lis"}) std::filesystem::remove(dir / ("yasconv_bench" + std::string(ext)));
  }
  std::filesystem::remove(input);
  std::filesystem::remove(dir / "yasconv_bench.s");
  return 0;
}
