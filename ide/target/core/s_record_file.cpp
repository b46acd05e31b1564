/*
 * Turns an S-record text into a list of data records, throwing on the first bad one, so a caller
 * gets the complete list or none. ReadSRecordFile counts the lines, stops parsing at S9 and keeps
 * the running total of data bytes. ParseRecord checks a single line and reports through its use
 * argument whether the record is kept. Bad records all go through Fail, which puts the path and
 * line number in the text.
 */
#include "s_record_file.h"

#include "hex_fields.h"
#include "text_line_reader.h"

namespace kvo {

size_t SRecordFile::DataBytes() const {
  size_t n = 0;
  for (const SRecord& r : records) n += r.data.size();
  return n;
}

namespace {

[[noreturn]] void Fail(const std::string& path, uint32_t line, const std::string& why) {
  throw SRecordError("Bad S-record in " + path + " at line " + std::to_string(line) + ": " +
                     why);
}

bool IsTypeDigit(char c) { return c >= '0' && c <= '9'; }

// A 68HC11 address has 16 bits: the types of longer addresses would put
// their bytes at wrong places; headers and record counts hold no memory.
enum class RecordUse { Data, Skip, Refuse };

RecordUse UseOf(char type) {
  switch (type) {
    case '0':
    case '5':
    case '6':
      return RecordUse::Skip;
    case '2':
    case '3':
    case '7':
    case '8':
      return RecordUse::Refuse;
    default:
      return RecordUse::Data;
  }
}

// Sets *use from the line's type; a skipped record is checked all the
// same but not limited by the record buffer, which it never reaches.
SRecord ParseRecord(std::string text, const std::string& path, uint32_t line,
                    size_t maxData, RecordUse* use) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
  if (text.size() < 2 || text[0] != 'S' || !IsTypeDigit(text[1]))
    Fail(path, line, "not an S-record");
  *use = UseOf(text[1]);
  if (*use == RecordUse::Refuse)
    Fail(path, line, std::string("S") + text[1] + " record, but a 68HC11 address has 16 bits");
  if (!IsHexByteAt(text, 2)) Fail(path, line, "bad count");
  int count = HexByteAt(text, 2);
  // The count covers two address bytes and the checksum besides the data, so 3 means no data; a
  // smaller one would wrap the unsigned n below.
  if (count < 3) Fail(path, line, "count below 3");
  size_t wanted = 4 + 2 * static_cast<size_t>(count);
  if (text.size() != wanted) Fail(path, line, "length does not match its count");
  size_t n = static_cast<size_t>(count) - 3;
  if (*use == RecordUse::Data && n > maxData)
    Fail(path, line, "more than " + std::to_string(maxData) + " data bytes");
  unsigned sum = 0;
  // The sum runs from the count byte through the checksum and its low byte must be FF:
  // S1040010AA41 gives 04+00+10+AA+41 = FF. Its 12 characters are 4 + 2 * 4, and n is 1.
  for (int pos = 2; pos <= 2 + 2 * count; pos += 2) {
    if (!IsHexByteAt(text, pos)) Fail(path, line, "not hexadecimal");
    sum += HexByteAt(text, pos);
  }
  if ((sum & 0xFF) != 0xFF) Fail(path, line, "bad checksum");
  SRecord r;
  r.addressHigh = HexByteAt(text, 4);
  r.addressLow = HexByteAt(text, 6);
  for (size_t k = 0; k < n; ++k) r.data.push_back(HexByteAt(text, 8 + 2 * static_cast<int>(k)));
  return r;
}

}  // namespace

SRecordFile ReadSRecordFile(const std::string& path, size_t maxData, size_t maxTotal) {
  SRecordFile file;
  TextLineReader reader(path);
  bool ended = false;
  size_t total = 0;
  while (!reader.AtEnd()) {
    std::string text = reader.ReadLine();
    ++file.lineCount;
    if (ended) continue;
    if (text.rfind("S9", 0) == 0) {
      ended = true;
      continue;
    }
    // Tested after the S9 checks, so a cut line at or after S9 is not an error.
    if (reader.LastLineWasCut()) Fail(path, file.lineCount, "line too long");
    RecordUse use = RecordUse::Data;
    SRecord r = ParseRecord(text, path, file.lineCount, maxData, &use);
    if (use == RecordUse::Skip) continue;
    total += r.data.size();
    // A total of exactly maxTotal still passes.
    if (total > maxTotal)
      Fail(path, file.lineCount, "more than " + std::to_string(maxTotal) + " bytes in all");
    file.records.push_back(std::move(r));
  }
  return file;
}

}  // namespace kvo
