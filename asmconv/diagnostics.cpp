/*
 * Formats messages as input name, line number in parentheses and text, using the line number last
 * set.
 */
#include "diagnostics.h"

namespace yasconv {

void Diagnostics::write_prefix() {
  out_ << input_name_ << '(' << line_number_ << "): ";
}

void Diagnostics::report_line_error(std::string_view message) {
  write_prefix();
  out_ << message << '\n';
  ++error_count_;
}

void Diagnostics::report_warning(std::string_view message) {
  write_prefix();
  out_ << "Warning --- " << message << '\n';
}

void Diagnostics::fatal_error(const std::string& message) {
  // Prints and counts nothing; the exception carries the message.
  throw FatalError(message);
}

}  // namespace yasconv
