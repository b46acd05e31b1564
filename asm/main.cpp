// yas6811: the 68HC11 assembler.
#include <cstdio>

int main() {
  std::fprintf(stderr, "yas6811: not built yet\n");
  return 1;
}
