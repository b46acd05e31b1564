/*
 * Implements EditorDialogs with modal Qt dialogs. The class adds no data members, so nothing is
 * remembered between calls: the last search, the current line and the printer are passed in by the
 * caller.
 */
#pragma once
// The editor's dialogs on real Qt dialogs.

#include "editor_dialogs.h"

namespace kvo {

class QtEditorDialogs : public EditorDialogs {
 public:
  std::optional<QFont> ChooseFixedFont(QWidget* parent, const QFont& initial) override;
  bool ConfirmPrint(QWidget* parent, QPrinter& printer, bool hasSelection) override;
  void SetupPrinter(QWidget* parent, QPrinter& printer) override;
  std::optional<FindRequest> AskFind(QWidget* parent, const FindRequest& last) override;
  void AskReplace(QWidget* parent, const ReplaceRequest& last, const ReplaceAction& act) override;
  std::optional<int> AskLine(QWidget* parent, int current, int lineCount) override;
};

}  // namespace kvo
