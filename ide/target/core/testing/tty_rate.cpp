// termios2 (for rates that are no Bnnn constant) cannot share a file with
// <termios.h>, so this one asks the kernel alone.
#include "tty_rate.h"

#include <asm/ioctls.h>
#include <asm/termbits.h>

extern "C" int ioctl(int fd, unsigned long request, ...);

namespace kvo {

int32_t TtyOutputRate(int fd) {
  struct termios2 t {};
  if (ioctl(fd, TCGETS2, &t) != 0) return -1;
  return static_cast<int32_t>(t.c_ospeed);
}

}  // namespace kvo
