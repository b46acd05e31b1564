// Every mnemonic in every addressing mode, checked against GNU m68hc11-as.
// The expected bytes come from a fixture that gen_hc11_encodings.py makes
// with GNU, so the main check needs no GNU at run time; a second test
// re-runs GNU on the fixture when it is installed.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <unistd.h>

#include "encoder_test_support.h"
#include "object_file_check.h"

namespace {

using namespace enctest;

// One fixture line, split at its tabs. In hc11_encodings.tsv the columns are our source, GNU's
// source and the bytes; in hc11_differences.tsv they are our source, the bytes and the error
// messages.
struct Row {
  std::vector<std::string> fields;
};

// A file that cannot be opened gives no rows and no error here; the row count assertions in the
// tests catch that.
std::vector<Row> read_table(const std::string& name) {
  std::ifstream in(std::string(KVO_SOURCE_DIR) + "/asm/tests/fixtures/" + name);
  std::vector<Row> rows;
  for (std::string line; std::getline(in, line);) {
    Row row;
    std::size_t start = 0;
    for (;;) {
      std::size_t tab = line.find('\t', start);
      // Empty columns are kept, also at the end of a line, so a row that expects no error still
      // has its last field. At the last column tab is npos, and substr runs to the end of the
      // line.
      row.fields.push_back(line.substr(start, tab - start));
      if (tab == std::string::npos) break;
      start = tab + 1;
    }
    rows.push_back(row);
  }
  return rows;
}

// Each row becomes one line, so row i is source line i + 1. The tests rely on this to match
// listing lines and errors to rows.
std::string source_of(const std::vector<Row>& rows, std::size_t column) {
  std::string text;
  for (const Row& row : rows) text += row.fields[column] + "\n";
  return text;
}

// Error messages per source line, from "!E prog.s(N): message".
std::map<int, std::string> errors_by_line(const Assembled& run) {
  std::map<int, std::string> found;
  for (const std::string& line : run.errors) {
    const std::size_t open = line.find('(');
    const std::size_t close = line.find("): ");
    if (open == std::string::npos || close == std::string::npos) continue;
    const int number = std::stoi(line.substr(open + 1, close - open - 1));
    std::string& messages = found[number];
    // Several errors on one line are joined as "first|second", and a fixture row must spell them
    // the same way.
    if (!messages.empty()) messages += '|';
    messages += line.substr(close + 3);
  }
  return found;
}

TEST(Oracle, EveryEncodingMatchesGnu) {
  const std::vector<Row> rows = read_table("hc11_encodings.tsv");
  ASSERT_GT(rows.size(), 700u);
  const Assembled run = assemble_text(source_of(rows, 0));
  // Fatal, because the loop below indexes the listing by row.
  ASSERT_EQ(run.listing.size(), rows.size());
  EXPECT_EQ(run.result.error_text, "");
  std::set<std::string> opcodes;
  std::vector<std::uint8_t> expected_image;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::string expected = packed(rows[i].fields[2]);
    EXPECT_EQ(code_field(run.listing[i]), expected) << rows[i].fields[0] << "  (GNU: " << rows[i].fields[1] << ")";
    std::istringstream bytes(rows[i].fields[2]);
    std::string first, second;
    bytes >> first >> second;
    // 18, 1A and CD are prefix bytes, so the opcode is the prefix with the byte behind it: "18 CE
    // 12 34" counts as 18CE, "CE 12 34" as CE. The set keeps one entry for an opcode that several
    // rows use.
    opcodes.insert(first == "18" || first == "1A" || first == "CD" ? first + second : first);
    std::istringstream all(rows[i].fields[2]);
    for (std::string b; all >> b;) expected_image.push_back(static_cast<std::uint8_t>(std::stoul(b, nullptr, 16)));
  }
  // Every opcode of the 68HC11 but test (00), which has no mnemonic here.
  EXPECT_EQ(opcodes.size(), 307u);

  // The object file, linked at 0, holds the same bytes as GNU's.
  objcheck::Module module;
  ASSERT_EQ(objcheck::read_module(run.result.object_text, module), "");
  objcheck::Image image;
  ASSERT_EQ(objcheck::link_module(module, {}, {}, image), "");
  EXPECT_EQ(objcheck::image_bytes(image, 0, expected_image.size()), expected_image);
}

// In an absolute area the object file is the memory image itself.
TEST(Oracle, AbsoluteAreaImageMatchesGnu) {
  const std::vector<Row> rows = read_table("hc11_encodings.tsv");
  // The two added lines shift the listing by two against the rows, which does no harm as only the
  // linked image is compared here.
  const Assembled run = assemble_text(".area code (abs)\n.org 0x8000\n" + source_of(rows, 0));
  EXPECT_EQ(run.result.error_text, "");
  std::vector<std::uint8_t> expected;
  for (const Row& row : rows) {
    std::istringstream all(row.fields[2]);
    for (std::string b; all >> b;) expected.push_back(static_cast<std::uint8_t>(std::stoul(b, nullptr, 16)));
  }
  objcheck::Module module;
  ASSERT_EQ(objcheck::read_module(run.result.object_text, module), "");
  objcheck::Image image;
  // The T lines already hold addresses from 0x8000 on, so the area's base must be 0; any other
  // base would be added on top.
  ASSERT_EQ(objcheck::link_module(module, {{"code", 0}}, {}, image), "");
  // image_bytes looks at the expected range alone; comparing the sizes also catches bytes placed
  // outside it.
  EXPECT_EQ(image.size(), expected.size());
  EXPECT_EQ(objcheck::image_bytes(image, 0x8000, expected.size()), expected);
}

TEST(Oracle, IntendedDifferencesFromGnu) {
  const std::vector<Row> rows = read_table("hc11_differences.tsv");
  ASSERT_GT(rows.size(), 30u);
  const Assembled run = assemble_text(source_of(rows, 0));
  ASSERT_EQ(run.listing.size(), rows.size());
  const auto errors = errors_by_line(run);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // Messages count source lines from 1, rows from 0.
    const int line = static_cast<int>(i) + 1;
    const auto it = errors.find(line);
    // Bytes are compared for rows with errors too, so the fixture also fixes what a refused line
    // leaves in the listing.
    EXPECT_EQ(code_field(run.listing[i]), packed(rows[i].fields[1])) << rows[i].fields[0];
    EXPECT_EQ(it == errors.end() ? "" : it->second, rows[i].fields[2]) << rows[i].fields[0];
  }
  expect_valid_object(run);
}

// The GNU listing's bytes per source line ("  12 0004 86 05  \tsource",
// continuation lines without the address).
std::vector<std::string> gnu_listing_bytes(const std::string& listing, std::size_t count) {
  std::vector<std::string> bytes(count);
  std::istringstream in(listing);
  for (std::string line; std::getline(in, line);) {
    // Cut at the first tab, so that words of the source text are not taken for bytes.
    std::istringstream fields(line.substr(0, line.find('\t')));
    std::vector<std::string> words;
    for (std::string w; fields >> w;) words.push_back(w);
    // Drops headings and other lines that do not start with a line number.
    if (words.size() < 2 || words[0].find_first_not_of("0123456789") != std::string::npos) continue;
    const std::size_t number = std::stoul(words[0]);
    if (number == 0 || number > count) continue;
    for (std::size_t k = words[1].size() == 2 ? 1 : 2; k < words.size(); ++k) {
      if (!bytes[number - 1].empty()) bytes[number - 1] += ' ';
      bytes[number - 1] += words[k];
    }
  }
  return bytes;
}

TEST(Oracle, FixtureStillAgreesWithGnu) {
  // A shell that cannot find the program returns a nonzero status, which skips the test instead of
  // failing it.
  if (std::system("m68hc11-as --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "m68hc11-as is not installed";
  const std::vector<Row> rows = read_table("hc11_encodings.tsv");
  // The process number keeps test runs at the same time out of each other's directory.
  const auto dir = std::filesystem::temp_directory_path() / ("yas_oracle_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  {
    std::ofstream out(dir / "all.s");
    out << source_of(rows, 1);
  }
  const std::string command = "cd '" + dir.string() +
                              "' && m68hc11-as -S --strict-direct-mode -a -o all.o all.s > all.lst 2> all.err";
  // A failure here leaves the test before remove_all, so the directory named in the message is
  // still there with all.s and all.err.
  ASSERT_EQ(std::system(command.c_str()), 0) << "GNU rejected a fixture row, see " << dir;
  std::ifstream in(dir / "all.lst");
  std::stringstream listing;
  listing << in.rdbuf();
  const std::vector<std::string> gnu = gnu_listing_bytes(listing.str(), rows.size());
  // Column 1 was assembled here, so a mismatch is shown with GNU's spelling of the row.
  for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(gnu[i], rows[i].fields[2]) << rows[i].fields[1];
  std::filesystem::remove_all(dir);
}

}  // namespace
