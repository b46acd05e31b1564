#include "errors.h"

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "driver.h"
#include "line_memo.h"
#include "scanner.h"

int errors_reported = 0;

namespace {

ErrorLineWriter line_writer;

std::string format_message(const char* format, va_list args) {
  // Measuring uses up a va_list, so it works on a copy and leaves args fresh for the second call.
  va_list copy;
  va_copy(copy, args);
  int length = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (length <= 0) return {};
  std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
  std::vsnprintf(buffer.data(), buffer.size(), format, args);
  std::string text;
  text.reserve(static_cast<std::size_t>(length));
  // A %c of character 0 would put a NUL into the error stream, which breaks
  // every reader of these lines; leave it out.
  for (int i = 0; i < length; ++i)
    if (buffer[static_cast<std::size_t>(i)] != '\0') text += buffer[static_cast<std::size_t>(i)];
  return text;
}

void print_message_v(const char* file_name, int line, const char* format, va_list args) {
  ++errors_reported;
  const std::string text = error_line_text(file_name, line, format_message(format, args));
  if (line_writer) line_writer(text);
}

}  // namespace

std::string error_line_text(std::string_view file_name, int line, std::string_view message) {
  std::string text = "!E ";
  text += file_name;
  text += '(';
  text += std::to_string(line);
  text += "): ";
  text += message;
  // A CR (a source with lone CR line ends is one long line) would end the
  // line early for the IDE and for a terminal: it is written as \r.
  for (std::size_t cr = text.find('\r'); cr != std::string::npos; cr = text.find('\r', cr + 2))
    text.replace(cr, 1, "\\r");
  text += '\n';
  return text;
}

void set_error_line_writer(ErrorLineWriter writer) { line_writer = std::move(writer); }

void reset_errors() { errors_reported = 0; }

void print_line_message(const char* file_name, int line, const char* format, ...) {
  va_list args;
  va_start(args, format);
  print_message_v(file_name, line, format, args);
  va_end(args);
}

void note_error(const char* format, ...) {
  // The second pass prints nothing: only the last must read the line again.
  if (memo_recording) memo_read_state();
  if (pass_number != 2) return;
  va_list args;
  va_start(args, format);
  print_message_v(current_file_name.c_str(), current_line, format, args);
  va_end(args);
}

void abort_line(const char* format, ...) {
  if (memo_recording) memo_spoil();
  if (pass_number == 2) {
    va_list args;
    va_start(args, format);
    print_message_v(current_file_name.c_str(), current_line, format, args);
    va_end(args);
  }
  // Thrown in every pass, so that passes 0 and 1 leave the line just as pass 2 does.
  throw LineAbort{};
}

bool expect_comma() {
  int c = skip_space();
  if (c == ',') return true;
  note_error("comma expected");
  return false;
}
