#pragma once
// Wraps a slot body so that no exception reaches Qt: connect(action,
// &QAction::triggered, this, GuardedSlot(dialogs, [this] { ... })).

#include <utility>

#include "guarded.h"

namespace kvo {

template <typename Fn>
auto GuardedSlot(Dialogs& dialogs, Fn fn) {
  return [&dialogs, fn = std::move(fn)]() mutable { Guarded(dialogs, fn); };
}

}  // namespace kvo
