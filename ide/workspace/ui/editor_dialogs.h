#pragma once
// The dialogs the editor windows and the editor options run, behind one
// interface so that tests script them instead of running a modal loop.

#include <QFont>
#include <QString>
#include <optional>

class QPrinter;
class QWidget;

namespace kvo {

struct FindRequest {
  QString text;
  bool matchCase = false;
  bool wholeWords = false;
  bool backwards = false;
};

struct ReplaceRequest {
  FindRequest find;
  QString replacement;
  bool all = false;  // every occurrence, or the next one only
};

class EditorDialogs {
 public:
  virtual ~EditorDialogs() = default;
  // A fixed-pitch font, or nothing when cancelled.
  virtual std::optional<QFont> ChooseFixedFont(QWidget* parent, const QFont& initial) = 0;
  // The print dialog on printer; its Selection choice is offered only
  // with a selection. False when cancelled.
  virtual bool ConfirmPrint(QWidget* parent, QPrinter& printer, bool hasSelection) = 0;
  // File > Printer Setup on the shared printer.
  virtual void SetupPrinter(QWidget* parent, QPrinter& printer) = 0;
  virtual std::optional<FindRequest> AskFind(QWidget* parent, const FindRequest& last) = 0;
  virtual std::optional<ReplaceRequest> AskReplace(QWidget* parent, const ReplaceRequest& last) = 0;
  // A line number from 1 to lineCount.
  virtual std::optional<int> AskLine(QWidget* parent, int current, int lineCount) = 0;
};

}  // namespace kvo
