/*
 * Tests ReadSRecordFile through temporary files: what it keeps from a well-formed file and how it
 * reports a bad one. The first test mixes record types and goes on past the S9. The second feeds
 * one faulty text at a time, compares the whole error message, then probes the two limits passed
 * as arguments.
 */
#include <gtest/gtest.h>

#include "test_dir.h"

#include "s19_maker.h"
#include "s_record_file.h"
#include "text_line_reader.h"

namespace kvo {
namespace {

TEST(SRecordFile, ReadsDataRecordsUpToS9) {
  // The header and the counts hold no memory; a header longer than the
  // record buffer is no fault of the file.
  std::string longHeader = "S0" + S1Record(0, PatternBytes(40)).substr(2);
  // The long header's checksum stays right after S1 becomes S0, since the sum does not cover the
  // type. Its 40 data bytes exceed the limit of 30 passed below.
  auto path = WriteTemp("ok.s19",
                        "S00600004844521B\r\nS1062000010203D3\r\n" + longHeader +
                            "\r\nS1032003D9\r\nS5030001FB\r\nS604000001FA\r\nS9030000FC\r\n"
                            "S1062000010203D3\r\n");
  SRecordFile f = ReadSRecordFile(path, 30, 1025);
  // The line after the S9 is counted but gives no record: 8 lines, 2 records.
  EXPECT_EQ(f.lineCount, 8u);
  ASSERT_EQ(f.records.size(), 2u);
  EXPECT_EQ(f.records[0].addressHigh, 0x20);
  EXPECT_EQ(f.records[0].addressLow, 0x00);
  EXPECT_EQ(f.records[0].data, (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_TRUE(f.records[1].data.empty());
  EXPECT_EQ(f.DataBytes(), 3u);
}

TEST(SRecordFile, RejectsEveryMalformedRecordWithFileAndLine) {
  std::string big = S1Record(0x1000, PatternBytes(131));
  // The S2, S3, S7 and S8 lines have right counts and checksums, so their type alone rejects them.
  // The cut line's count of 6 asks for 12 more digits, and 10 follow.
  struct Case { const char* name; std::string text; const char* why; } cases[] = {
      {"count below 3", "S1020000FD\n", "count below 3"},
      {"cut line", "S1062000010203\n", "length does not match its count"},
      {"too many data bytes", big + "\n", "line too long"},
      {"non-hex", "S1062000010G03D3\n", "not hexadecimal"},
      {"blank line", "S1062000010203D3\n\nS9030000FC\n", "not an S-record"},
      {"bad checksum", "S1062000010203D4\n", "bad checksum"},
      {"garbage", "hello\n", "not an S-record"},
      {"S2", "S20600B600010240\nS804000000FB\n", "S2 record, but a 68HC11 address has 16 bits"},
      {"S3", "S3070000B60001023F\n", "S3 record, but a 68HC11 address has 16 bits"},
      {"S7", "S70500000000FA\n", "S7 record, but a 68HC11 address has 16 bits"},
      {"S8", "S804000000FB\nS9030000FC\n", "S8 record, but a 68HC11 address has 16 bits"},
      {"bad header", "S00600004844521C\n", "bad checksum"},
  };
  for (const auto& c : cases) {
    auto path = WriteTemp("bad.s19", c.text);
    try {
      ReadSRecordFile(path, 130, 1025);
      ADD_FAILURE() << c.name;
    } catch (const SRecordError& e) {
      std::string line = std::string(c.name) == "blank line" ? "2" : "1";
      EXPECT_EQ(std::string(e.what()), "Bad S-record in " + path + " at line " + line + ": " + c.why)
          << c.name;
    }
  }
  // A record of 122 data bytes still fits a 255-character line; the
  // record buffer limit is checked too.
  auto path = WriteTemp("limit.s19", S1Record(0, PatternBytes(100)) + "\n");
  // 100 data bytes make 210 characters, well within a line, so the arguments decide: 100 passes,
  // 99 in either place fails.
  EXPECT_THROW(ReadSRecordFile(path, 99, 1025), SRecordError);
  EXPECT_NO_THROW(ReadSRecordFile(path, 100, 1025));
  EXPECT_THROW(ReadSRecordFile(path, 100, 99), SRecordError);
  EXPECT_THROW(ReadSRecordFile("/nonexistent.s19", 130, 1025), RunTimeIoError);
}

}  // namespace
}  // namespace kvo
