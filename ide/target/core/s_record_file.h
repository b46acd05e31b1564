#pragma once
// An S-record file read and checked as a whole before any byte of it goes
// to a board: a download must never start (and erase a board) for a file
// it cannot finish.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace kvo {

// One data record in the S1 layout (16-bit address).
struct SRecord {
  uint8_t addressHigh = 0;
  uint8_t addressLow = 0;
  std::vector<uint8_t> data;
};

struct SRecordFile {
  std::vector<SRecord> records;  // the data records up to the first "S9" line
  uint32_t lineCount = 0;        // every line of the file, S9 and after included
  size_t DataBytes() const;
};

// A record that is not well formed; the text names the file and the line.
class SRecordError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads the file; every record up to the first "S9" must be "S", a type
// digit, count, address, count - 3 data bytes and a correct checksum, all
// hex, with no more than maxData data bytes and no more than maxTotal data
// bytes in all. S0 headers and S5/S6 counts are checked and left out; S2,
// S3, S7 and S8, whose addresses are longer than 16 bits, are bad records
// (the other type digits are read as S1). Throws RunTimeIoError when the
// file cannot be read and SRecordError for a bad record.
SRecordFile ReadSRecordFile(const std::string& path, size_t maxData, size_t maxTotal);

}  // namespace kvo
