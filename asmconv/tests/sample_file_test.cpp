// A whole Motorola-syntax program against its reviewed conversion, with LF
// and with CRLF line ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "converter.h"

namespace yasconv {
namespace {

// Converts the sample program from the fixture directory and compares output and diagnostics with
// the stored files. The CRLF and lone CR copies are made in memory from the same source and
// compared with its LF run, so no further fixtures are needed. KVO_SOURCE_DIR must be a string
// literal, as it is joined to the path by literal concatenation.
const std::string kFixtures = KVO_SOURCE_DIR "/tests/fixtures/yasconv/";

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A missing fixture is recorded as a failure, but the function goes on and returns an empty
  // string.
  EXPECT_TRUE(in.is_open()) << path;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

struct Result {
  std::string output;
  std::string diagnostics;
};

Result convert_as_sample(const std::string& source) {
  std::istringstream in(source);
  std::ostringstream out;
  std::ostringstream diagnostic_text;
  // The name becomes part of each diagnostic, so it must match the one in sample.diagnostics.
  Diagnostics diagnostics("sample.asm", diagnostic_text);
  convert_stream(in, out, diagnostics);
  return {out.str(), diagnostic_text.str()};
}

std::string with_crlf(const std::string& text) {
  std::string crlf;
  for (char c : text) {
    // Expects LF-only text: an existing CRLF would become CR CR LF, which the converter reads as
    // an extra empty line.
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  return crlf;
}

std::string with_lone_cr(std::string text) {
  std::ranges::replace(text, '\n', '\r');
  return text;
}

TEST(SampleFile, ConvertsToTheReviewedOutput) {
  Result result = convert_as_sample(read_file(kFixtures + "sample.asm"));
  EXPECT_EQ(result.output, read_file(kFixtures + "sample.s"));
  EXPECT_EQ(result.diagnostics, read_file(kFixtures + "sample.diagnostics"));
}

TEST(SampleFile, CrLfCopyGivesByteIdenticalOutput) {
  std::string source = read_file(kFixtures + "sample.asm");
  Result lf = convert_as_sample(source);
  Result crlf = convert_as_sample(with_crlf(source));
  EXPECT_EQ(crlf.output, lf.output);
  EXPECT_EQ(crlf.diagnostics, lf.diagnostics);
  // Equality alone would also hold if both outputs contained a CR.
  EXPECT_EQ(crlf.output.find('\r'), std::string::npos);
}

// Old Macintosh editors end lines with a lone CR.
TEST(SampleFile, LoneCrCopyGivesByteIdenticalOutput) {
  std::string source = read_file(kFixtures + "sample.asm");
  Result lf = convert_as_sample(source);
  Result cr = convert_as_sample(with_lone_cr(source));
  EXPECT_EQ(cr.output, lf.output);
  EXPECT_EQ(cr.diagnostics, lf.diagnostics);
}

}  // namespace
}  // namespace yasconv
