// The main source is split into its pieces once, in blocks, before the first
// pass: every pass must get exactly the lines a plain piece-by-piece read of
// the text gives, whatever falls on a block's or a piece's edge.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "scanner.h"

namespace {

// The lines as a text stream read in pieces of at most kMaxLinePiece
// characters gives them: CR before LF and a CR at the end gone, a line ending
// at its first NUL.
std::vector<std::string> expected_lines(std::string_view raw) {
  std::string text;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    const bool line_end_cr = raw[i] == '\r' && (i + 1 == raw.size() || raw[i + 1] == '\n');
    if (!line_end_cr) text += raw[i];
  }
  std::vector<std::string> lines;
  std::size_t position = 0;
  while (position < text.size()) {
    const std::size_t limit = std::min(text.size() - position, kMaxLinePiece);
    std::size_t length = text.substr(position, limit).find('\n');
    const bool line_feed = length != std::string::npos;
    if (!line_feed) length = limit;
    const std::string piece = text.substr(position, length);
    lines.push_back(piece.substr(0, piece.find('\0')));
    position += length + (line_feed ? 1 : 0);
  }
  return lines;
}

std::vector<std::string> read_lines() {
  std::vector<std::string> lines;
  rewind_source();
  while (next_source_line()) {
    const char after = source_line.data()[source_line.size()];
    EXPECT_TRUE(after == '\n' || after == '\0') << "line " << lines.size();
    lines.emplace_back(source_line);
  }
  return lines;
}

std::string line_of(std::size_t length, char last = 'z') {
  std::string line(length, 'a');
  for (std::size_t i = 0; i < length; ++i) line[i] = static_cast<char>('a' + i % 26);
  if (length != 0) line.back() = last;
  return line;
}

TEST(SourceLines, EveryPassReadsThePiecesAPlainReadGives) {
  std::vector<std::string> texts = {"", "a", "\n", "\n\n", "ab\ncd", "ab\ncd\n", "\r", "a\r",
                                    "a\r\r", "a\r\nb\r\n", "a\rb\n", "\r\n\r\n", std::string(1, '\0'),
                                    std::string("a\0b\nc\n", 6), std::string("ab\n\0\n", 5), std::string("a\0b\r\nc\r\n", 8)};
  // Lines ending on, before and after the edge of a block of the sweep.
  for (std::size_t length : {30, 31, 32, 33, 62, 63, 64, 65}) {
    texts.push_back(line_of(length) + "\n" + line_of(length));
    texts.push_back(line_of(length) + "\n");
    texts.push_back(line_of(length));
    texts.push_back(line_of(length) + "\r\n" + line_of(length) + "\r");
    texts.push_back(line_of(length) + "\r\r\n\r" + line_of(length) + "\n\r\n");
  }
  // Lines around the piece's length, and several pieces long, with and
  // without a line feed (and CR LF) at their end.
  for (std::size_t length : {509, 510, 511, 512, 513, 1021, 1022, 1023, 1533, 1534}) {
    texts.push_back(line_of(length) + "\nnext\n");
    texts.push_back("x\n" + line_of(length));
    texts.push_back(line_of(length) + "\r\n" + line_of(length) + "\r\n");
  }
  // A NUL at a piece's end, and one in a long line's second piece.
  texts.push_back(line_of(510) + std::string(1, '\0') + "tail\n");
  texts.push_back(line_of(600) + std::string(1, '\0') + line_of(600) + "\n");
  // Only line feeds: more pieces than the record is first sized for.
  texts.push_back(std::string(5000, '\n'));
  texts.push_back(std::string(3000, '\n') + line_of(2000) + std::string(3000, '\n'));

  for (const std::string& text : texts) {
    set_main_source("m.s", text, nullptr);
    const std::vector<std::string> expected = expected_lines(text);
    for (int pass = 0; pass < 3; ++pass) {
      const std::vector<std::string> lines = read_lines();
      ASSERT_EQ(lines, expected) << "text of " << text.size() << " bytes, pass " << pass;
    }
  }
}

}  // namespace
