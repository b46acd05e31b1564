#pragma once
// The converter's three kinds of diagnostics. Errors and warnings name the
// input file and line and go to standard output; only errors are counted.
// A fatal condition ends the run: it is thrown up to the driver, which
// keeps the output written so far and exits with status 255.

#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace yasconv {

class FatalError : public std::runtime_error {
 public:
  explicit FatalError(const std::string& message) : std::runtime_error(message) {}
};

class Diagnostics {
 public:
  Diagnostics(std::string input_name, std::ostream& out)
      : input_name_(std::move(input_name)), out_(out) {}

  // Every diagnostic until the next call names this line.
  void set_line_number(long line_number) { line_number_ = line_number; }
  long line_number() const { return line_number_; }

  void report_line_error(std::string_view message);
  void report_warning(std::string_view message);
  [[noreturn]] void fatal_error(const std::string& message);

  long error_count() const { return error_count_; }

 private:
  void write_prefix();

  std::string input_name_;
  std::ostream& out_;
  long line_number_ = 0;
  long error_count_ = 0;
};

}  // namespace yasconv
