// yasconv: converts a Motorola-syntax 68HC11 source into yas6811 syntax.
#include <iostream>
#include <string>
#include <vector>

#include "yasconv_run.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  std::vector<std::string> args(argv, argv + argc);
  int status = yasconv::run_yasconv(args, std::cout, std::cerr);
  std::cout.flush();
  return status;
}
