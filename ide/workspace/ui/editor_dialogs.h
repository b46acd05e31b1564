#pragma once
// The dialogs the editor windows and the editor options run, behind one
// interface so that tests script them instead of running a modal loop.

#include <QFont>
#include <QString>
#include <functional>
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
  // The replace dialog, run until the user closes it: each press of
  // Replace hands act the request and leaves the dialog open for the next
  // one; Replace All hands it over and closes the dialog.
  using ReplaceAction = std::function<void(const ReplaceRequest&)>;
  virtual void AskReplace(QWidget* parent, const ReplaceRequest& last,
                          const ReplaceAction& act) = 0;
  // A line number from 1 to lineCount.
  virtual std::optional<int> AskLine(QWidget* parent, int current, int lineCount) = 0;
};

}  // namespace kvo
