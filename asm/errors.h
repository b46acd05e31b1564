// Error lines: "!E file(line): message" on the error stream, printed only in
// the last pass so that every error appears exactly once with final values.
#pragma once

#include <functional>
#include <string>
#include <string_view>

// Thrown by abort_line; the driver's line loop catches it and goes on as if
// the statement had ended.
struct LineAbort {};

// Count of error lines printed in this run; decides the exit status.
extern int errors_reported;

// Where finished error lines go (each ends with "\n"). The program writes them
// to stderr; tests collect them.
using ErrorLineWriter = std::function<void(std::string_view line)>;
void set_error_line_writer(ErrorLineWriter writer);

// Counts and writes one error line. A NUL produced by the message (a %c of
// character 0) is left out.
void print_line_message(const char* file_name, int line, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// The text of an error line, line feed included.
std::string error_line_text(std::string_view file_name, int line, std::string_view message);

// Pass 2 only: prints the error for current_file_name/current_line. Returns;
// the statement goes on.
void note_error(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Pass 2: prints like note_error. Every pass: abandons the rest of the line by
// throwing LineAbort.
[[noreturn]] void abort_line(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Skips blanks, reads one character (consumed either way); reports
// "comma expected" and returns false when it is not ','.
bool expect_comma();

// Resets the count and the writer's state for a new run.
void reset_errors();
