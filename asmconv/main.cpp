// yasconv: the Motorola-syntax converter.
#include <cstdio>

int main() {
  std::fprintf(stderr, "yasconv: not built yet\n");
  return 1;
}
