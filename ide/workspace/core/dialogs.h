#pragma once
// Modal message boxes, behind an interface so that the logic that shows
// them runs in tests without a display (see testing/fake_dialogs.h).

#include <string>

namespace kvo {

enum class MsgKind { Error, Warning, Information, Confirmation };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgAnswer { Ok, Cancel, Yes, No };

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  virtual MsgAnswer MessageBox(MsgKind kind, const std::string& text, MsgButtons buttons) = 0;

  void Error(const std::string& text) { MessageBox(MsgKind::Error, text, MsgButtons::Ok); }
  void Warning(const std::string& text) { MessageBox(MsgKind::Warning, text, MsgButtons::Ok); }
  void Info(const std::string& text) { MessageBox(MsgKind::Information, text, MsgButtons::Ok); }
  // A confirmation with Yes and No; true for Yes.
  bool Confirm(const std::string& text) {
    return MessageBox(MsgKind::Confirmation, text, MsgButtons::YesNo) == MsgAnswer::Yes;
  }
};

}  // namespace kvo
