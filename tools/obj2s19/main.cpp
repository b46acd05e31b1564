// obj2s19: a yas6811 object file of absolute areas as an S19 file.
//   obj2s19 input.o output.s19

#include <cstdio>
#include <fstream>
#include <iostream>

#include "absolute_object.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: obj2s19 input.o output.s19\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << "obj2s19: cannot open " << argv[1] << "\n";
    return 1;
  }
  std::string text;
  try {
    text = kvo::ToS19(kvo::ReadAbsoluteObject(in));
  } catch (const kvo::ObjectError& e) {
    std::cerr << "obj2s19: " << argv[1] << ": " << e.what() << "\n";
    return 1;
  }
  std::ofstream out(argv[2], std::ios::binary);
  if (!(out << text) || !out.flush()) {
    std::cerr << "obj2s19: cannot write " << argv[2] << "\n";
    out.close();
    std::remove(argv[2]);
    return 1;
  }
  return 0;
}
