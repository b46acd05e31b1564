/*
 * Checks the command line and both file names before anything is created, then converts the input
 * into the output file and turns the outcome into an exit status. run_yasconv opens the input and
 * settles the output name, given or derived, and hands the open stream to convert_file. The
 * comparison of the two names has to come before that call, because opening the output truncates
 * it.
 */
#include "yasconv_run.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>

#include "converter.h"
#include "diagnostics.h"
#include "output_name.h"

namespace yasconv {

namespace {

constexpr int kFatalStatus = 255;
// 255 is the fatal status, so an error count never reaches it.
constexpr long kMaxErrorStatus = 254;

bool is_regular_file(const std::string& path) {
  // With an error_code the query returns false for a missing or unreachable path instead of
  // throwing.
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

// True when the output name is another name of the input file (the same
// name, a link), which creating the output would destroy.
bool names_input(const std::string& input, const std::string& output) {
  std::error_code ec;
  // An output that doesn't exist yet can't be the input, and equivalent() needs existing files to
  // compare.
  return std::filesystem::exists(output, ec) && std::filesystem::equivalent(input, output, ec);
}

// Converts into a created output file; returns the exit status.
int convert_file(const std::string& input_name, std::ifstream& in, const std::string& output_name,
                 std::ostream& out, std::ostream& err) {
  std::ofstream output(output_name, std::ios::binary | std::ios::trunc);
  if (!output) {
    err << "Can't create object file\n";
    return kFatalStatus;
  }
  Diagnostics diagnostics(input_name, out);
  try {
    convert_stream(in, output, diagnostics);
    // A normal end of file sets eof and fail but not bad, so this picks out real read errors.
    if (in.bad()) diagnostics.fatal_error("Can't read file: " + input_name);
    // Closing writes the last buffered bytes, so a full disk may show only now; the state is
    // tested afterwards for that reason.
    output.close();
    if (output.fail()) diagnostics.fatal_error("Can't write object file");
  } catch (const FatalError& fatal) {
    out.flush();
    output.close();
    err << fatal.what() << '\n';
    return kFatalStatus;
  }
  // A status keeps only eight bits on POSIX, where 256 errors would read as 0, success; here 300
  // errors give 254.
  return static_cast<int>(std::min(diagnostics.error_count(), kMaxErrorStatus));
}

}  // namespace

int run_yasconv(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() != 2 && args.size() != 3) {
    err << "Usage: " << (args.empty() ? "yasconv" : args[0]) << " <infile> [<outfile>]\n";
    return 1;
  }
  const std::string& input_name = args[1];
  std::ifstream in;
  // A path that isn't a regular file leaves the stream closed, so one message serves both
  // failures.
  if (is_regular_file(input_name)) in.open(input_name, std::ios::binary);
  if (!in.is_open()) {
    err << "Can't open file: " << input_name << '\n';
    return 1;
  }
  std::optional<std::string> output_name =
      args.size() == 3 ? std::optional<std::string>(args[2]) : derive_output_name(input_name);
  if (!output_name) {
    err << "Either input file " << input_name
        << " should not have .s extension or you should sepcify an output file\n";
    return 1;
  }
  if (names_input(input_name, *output_name)) {
    err << "Output file " << *output_name << " is the input file\n";
    return 1;
  }
  return convert_file(input_name, in, *output_name, out, err);
}

}  // namespace yasconv
