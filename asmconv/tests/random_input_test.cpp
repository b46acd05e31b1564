// Seeded random lines of operand characters, mnemonics and control bytes:
// whatever the input, the output is well formed and the counts agree.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <regex>
#include <sstream>

#include "converter.h"
#include "mnemonic_table.h"

namespace yasconv {
namespace {

// Joins up to twelve random pieces, either whole names from the two tables or single characters,
// into a line; the test converts 10000 of them as one source in a single run. The checks need no
// expected text: they compare the output's line count with the source's, and the reported error
// count with the diagnostics printed.
std::string random_line(std::mt19937& random) {
  // Holds CR but no LF, so one generated line can count as several input lines.
  static const std::string kAlphabet = " \t,'\"#$%@;*<>()0179AFGXYZxy\r\x80\xff\\";
  std::vector<std::string_view> names;
  for (const MnemonicEntry& entry : mnemonic_table()) names.push_back(entry.name);
  for (const MnemonicEntry& entry : pseudo_op_table()) names.push_back(entry.name);
  std::string line;
  int pieces = std::uniform_int_distribution<int>(0, 12)(random);
  for (int i = 0; i < pieces; ++i) {
    if (random() % 4 == 0) {
      line += names[random() % names.size()];
    } else {
      line += kAlphabet[random() % kAlphabet.size()];
    }
  }
  return line;
}

std::size_t count(const std::string& text, char c) {
  return static_cast<std::size_t>(std::ranges::count(text, c));
}

// LF, CRLF and a lone CR each end a line.
std::size_t line_ends(const std::string& text) {
  std::size_t ends = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A CR before an LF is skipped and the LF counted, so "a\r\nb\r" has two line ends.
    ends += text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'));
  }
  return ends;
}

TEST(RandomInput, OutputStaysWellFormed) {
  // The fixed seed makes a failure repeatable, but uniform_int_distribution may give other lines
  // with another standard library.
  std::mt19937 random(6811);
  const std::size_t kLines = 10000;
  std::string source;
  for (std::size_t i = 0; i < kLines; ++i) source += random_line(random) + "\n";

  std::istringstream in(source);
  std::ostringstream out;
  std::ostringstream diagnostic_text;
  Diagnostics diagnostics("r.asm", diagnostic_text);
  convert_stream(in, out, diagnostics);
  std::string output = out.str();

  EXPECT_EQ(output.find('\0'), std::string::npos);
  EXPECT_EQ(output.find('\r'), std::string::npos);
  std::string report = diagnostic_text.str();
  bool org_seen = report.find("Dummy \".area memory(abs)\" added") != std::string::npos;
  // The first ORG adds one output line that has no input line, and its warning shows that this
  // happened.
  EXPECT_EQ(count(output, '\n'), line_ends(source) + (org_seen ? 1 : 0));

  const std::regex diagnostic_line(R"(r\.asm\((\d+)\): .*)");
  std::istringstream lines(report);
  long errors = 0;
  for (std::string line; std::getline(lines, line);) {
    ASSERT_TRUE(std::regex_match(line, diagnostic_line)) << line;
    if (line.find("): Warning --- ") == std::string::npos) ++errors;
  }
  EXPECT_EQ(diagnostics.error_count(), errors);
  // Without any error the count comparison above would prove little.
  EXPECT_GT(errors, 0);
}

}  // namespace
}  // namespace yasconv
