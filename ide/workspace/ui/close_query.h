#pragma once
// An MDI child other than an editor window that may refuse to close (the
// project window asks to save its project). The main window asks every
// child before it closes; one refusal keeps everything open.

namespace kvo {

class CloseQuery {
 public:
  virtual ~CloseQuery() = default;
  // May ask the user; false keeps the window (and the IDE) open.
  virtual bool CanClose() = 0;
};

}  // namespace kvo
