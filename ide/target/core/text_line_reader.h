#pragma once
// Reading text files the way the downloads see them: lines of at most 255
// characters (the rest of a longer line is skipped), LF or CR LF line ends,
// and a ^Z (26) that ends the text as DOS editors wrote it.

#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>

namespace kvo {

// A text file that cannot be opened or read.
class RunTimeIoError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TextLineReader {
 public:
  static constexpr size_t kMaxLine = 255;

  // Throws RunTimeIoError when the file cannot be opened.
  explicit TextLineReader(const std::string& path);

  bool AtEnd();
  // The next line without its line end, cut to kMaxLine characters.
  std::string ReadLine();
  // True when the last line read was longer than kMaxLine.
  bool LastLineWasCut() const { return cut_; }

 private:
  int Peek();

  std::string path_;
  std::ifstream in_;
  bool cut_ = false;
};

// The number of lines of the file; a last line without a line end counts,
// an empty file gives 0. Throws RunTimeIoError.
uint32_t CountLines(const std::string& path);

}  // namespace kvo
