#pragma once
// Message boxes through QMessageBox.

#include "dialogs.h"

class QWidget;

namespace kvo {

class QtDialogs : public Dialogs {
 public:
  // Boxes are centred on the parent when one is given.
  void SetParent(QWidget* parent) { parent_ = parent; }
  MsgAnswer MessageBox(MsgKind kind, const std::string& text, MsgButtons buttons) override;

 private:
  QWidget* parent_ = nullptr;
};

}  // namespace kvo
