#pragma once
// The dependency line of an assembly source: the files it pulls in through
// `.include "name"`, followed depth first through the included files.

#include <string>

namespace kvo {

// Deeper nesting than this is not followed (the assembler itself allows
// far less), so a pathological tree cannot exhaust the stack.
inline constexpr int kMaxIncludeDepth = 32;

// The dependency file's text for entry: "" when it includes nothing, else
// one line "<object>:" followed by " name" for every include found, in
// the order found, ended by CR LF. Relative names, of the entry and of the
// includes, are taken in dir (the project directory). A line holding ";"
// anywhere is skipped; the directive must be written in lower case with
// one blank before the quote; the name runs to the next quote or the end
// of the line. An include that does not exist is still listed. Each file
// is scanned once per source, which ends include cycles and keeps shared
// headers from being read again and again.
//
// Every name found must be one make can take (UnsafeNameProblem): else
// BuildRefused names the file that holds it, the line and the name.
std::string ScanAsmIncludes(const std::string& dir, const std::string& entry);

}  // namespace kvo
