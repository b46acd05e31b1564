#pragma once
// The message for a program that failed to start, by the classic program
// start error codes (0 to 32), and the mapping of a start failure's errno
// onto those codes.

#include <string>

#include "dialogs.h"

namespace kvo {

// The code's own text, "Unknown error" for a code without one.
std::string ExecErrorCodeText(int code);
// name + " failed to start:" + a line break + the code's text.
std::string ExecErrorText(int code, const std::string& name);
// The error box for a program that failed to start.
void ShowExecError(Dialogs& dialogs, int code, const std::string& name);

// The start error code for an errno from finding or starting a program.
// pathMissing tells that a directory of an explicit program path is missing.
int ExecErrorCodeFromErrno(int err, bool pathMissing = false);

}  // namespace kvo
