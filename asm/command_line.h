// The yas6811 program: KVO_BUFFERING, response files, options, file naming,
// the run and the exit status.
#pragma once

#include <string>
#include <vector>

// The whole program; returns the exit status.
int assembler_main(int argc, char** argv);

// Builds an output name: the extension replaces everything behind the last
// '.' of the last path component, or is appended with a '.'.
std::string name_with_extension(const std::string& name, const std::string& extension);
