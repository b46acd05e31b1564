// yas6811: the 68HC11 assembler.
#include "command_line.h"

int main(int argc, char** argv) { return assembler_main(argc, argv); }
