/*
 * Swallows whatever showing the box throws, since an exception leaving a noexcept function would
 * end the program.
 */
#include "guarded.h"

#include <string>

namespace kvo {

void ShowGuardedError(Dialogs& dialogs, const char* text) noexcept {
  try {
    dialogs.Error(text);
  } catch (...) {
  }
}

}  // namespace kvo
