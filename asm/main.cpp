// yas6811: the 68HC11 assembler.
#include <cstdlib>

#include "command_line.h"

// The run has closed its files and flushed its streams; tearing down the
// symbol tables of a big module would only cost time.
int main(int argc, char** argv) { std::_Exit(assembler_main(argc, argv)); }
