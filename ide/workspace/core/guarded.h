#pragma once
// Runs an action so that no exception leaves it: an error is shown in an
// error box and the program goes on. Every Qt slot and every step of the
// shutdown runs through it, because an exception must never reach Qt's
// event loop or a destructor.

#include <exception>
#include <utility>

#include "dialogs.h"

namespace kvo {

// Shows text in an error box; a failure to show it is dropped, since there
// is nowhere left to report it.
void ShowGuardedError(Dialogs& dialogs, const char* text) noexcept;

// True when fn ran to its end.
template <typename Fn>
bool Guarded(Dialogs& dialogs, Fn&& fn) {
  try {
    std::forward<Fn>(fn)();
    return true;
  } catch (const std::exception& e) {
    ShowGuardedError(dialogs, e.what());
  } catch (...) {
    ShowGuardedError(dialogs, "Unknown error");
  }
  return false;
}

}  // namespace kvo
