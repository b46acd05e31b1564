#pragma once
// Message boxes answered as FakeDialogs answers them, where the box that
// asks for a reset in bootstrap mode also resets the board, as the user
// pressing its reset button would. Board is the simulated board or the
// board behind a pty.

#include <string>

#include "fake_dialogs.h"

namespace kvo {

template <typename Board>
class ResettingDialogs : public FakeDialogs {
 public:
  explicit ResettingDialogs(Board& board) : board_(board) {}
  MsgAnswer MessageBox(MsgKind kind, const std::string& text, MsgButtons buttons) override {
    if (text.rfind("Bootloading at ", 0) == 0) board_.ResetToBootstrap();
    return FakeDialogs::MessageBox(kind, text, buttons);
  }

 private:
  Board& board_;
};

}  // namespace kvo
