#pragma once
// The command runner's contract: "ysh.pif -o F -e G" followed by the
// command, or by "@file" naming a file whose first line is the command.
// The first word of the command is the program, the rest its arguments;
// no shell ever reads it.

#include <optional>
#include <string>
#include <vector>

namespace kvo {

// Splits text into words at blanks and TABs. A double quote starts or ends
// a part in which blanks belong to the word; the quotes themselves are
// dropped. Nothing else is special: ";", "$", "~" and "\" are ordinary
// characters.
std::vector<std::string> SplitCommandWords(const std::string& text);

struct RunnerInvocation {
  std::string outFile;  // after -o: the program's standard output
  std::string errFile;  // after -e: its standard error
  // The name after "@", when the command is in a response file.
  std::string responseFile;
  // The program and its arguments, when given on the line itself.
  std::vector<std::string> argv;
};

// Reads a runner line; nothing when it is not one (no "ysh.pif" first, no
// -o or -e file, no command).
std::optional<RunnerInvocation> ParseRunnerLine(const std::string& line);

// The command of a response file's text: its first line without CR LF.
std::string ResponseFileCommand(const std::string& text);

}  // namespace kvo
