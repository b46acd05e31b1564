#pragma once
// Runs a slot's body so that no exception reaches Qt's event loop: the
// error is shown in an error box and the window goes on.

#include <exception>
#include <utility>

#include "dialogs.h"

namespace kvo {

template <typename Fn>
bool EditorGuarded(Dialogs& dialogs, Fn&& fn) {
  try {
    std::forward<Fn>(fn)();
    return true;
  } catch (const std::exception& e) {
    try {
      dialogs.Error(e.what());
    } catch (...) {
    }
  } catch (...) {
    try {
      dialogs.Error("Unknown error");
    } catch (...) {
    }
  }
  return false;
}

}  // namespace kvo
