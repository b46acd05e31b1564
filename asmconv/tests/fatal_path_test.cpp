// A failed write stops the conversion at once and keeps what was written.
#include <gtest/gtest.h>

#include <sstream>
#include <streambuf>

#include "converter.h"

namespace yasconv {
namespace {

// Accepts a fixed number of characters, then fails every write.
class FullDisk : public std::streambuf {
 public:
  explicit FullDisk(std::size_t room) : room_(room) {}
  const std::string& written() const { return written_; }

 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    if (written_.size() >= room_) return traits_type::eof();
    written_ += traits_type::to_char_type(c);
    return c;
  }

 private:
  std::size_t room_;
  std::string written_;
};

TEST(FatalPath, WriteFailureStopsTheRunAndKeepsTheOutput) {
  FullDisk disk(10);
  std::ostream out(&disk);
  std::istringstream in(" NOP\n RTS\n BAD\n BAD\n");
  std::ostringstream diagnostic_text;
  Diagnostics diagnostics("t.asm", diagnostic_text);
  try {
    convert_stream(in, out, diagnostics);
    FAIL() << "no fatal error";
  } catch (const FatalError& fatal) {
    EXPECT_STREQ(fatal.what(), "Can't write object file");
  }
  EXPECT_EQ(disk.written(), "\tnop\t\n\trts");
  // The run stopped on line 2: nothing after it was converted.
  EXPECT_EQ(diagnostics.line_number(), 2);
  EXPECT_EQ(diagnostic_text.str(), "");
}

}  // namespace
}  // namespace yasconv
