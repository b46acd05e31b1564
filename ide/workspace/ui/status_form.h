#pragma once
// The status window: the IDE's one output window for builds, downloads and
// messages. It shows a StatusLog; a double-click on an error line opens
// the named file at the named line. Closing it only minimizes it.

#include <QPlainTextEdit>
#include <QWidget>

#include <functional>
#include <string>

#include "dialogs.h"
#include "status_log.h"

// The status window's text control: read-only, no wrapping, and it reports
// which line a double-click hit.
class TStatusMemo : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit TStatusMemo(QWidget* parent = nullptr);

 signals:
  void lineDoubleClicked(int line);

 protected:
  void mouseDoubleClickEvent(QMouseEvent* e) override;
};

class TStatusForm : public QWidget, public kvo::StatusSink, private kvo::StatusView {
  Q_OBJECT

 public:
  explicit TStatusForm(kvo::Dialogs& dialogs, QWidget* parent = nullptr);
  ~TStatusForm() override;

  kvo::StatusLog& Log() { return log_; }
  const kvo::StatusLog& Log() const { return log_; }

  // Where the jump goes: the main window's ShowFileLine.
  void SetShowFileLine(std::function<void(const std::string&, int)> fn) {
    showFileLine_ = std::move(fn);
  }

  // kvo::StatusSink, all gated by the log's OutputEnabled.
  void EnableStatusOutput() override { log_.EnableStatusOutput(); }
  void DisableStatusOutput() override { log_.DisableStatusOutput(); }
  void ClearStatus() override { log_.ClearStatus(); }
  void AddStatusLine(const std::string& text) override { log_.AddStatusLine(text); }
  void AddProgressDot() override { log_.AddProgressDot(); }
  void AppendFileToStatus(const std::string& path) override { log_.AppendFileToStatus(path); }

  // The error-line jump for line i of the text; an error is shown in a box.
  void StatusMemoDblClick(int line);

  TStatusMemo* StatusMemo;

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void StatusCleared() override;
  void StatusLineAdded(const std::string& text) override;
  void StatusDotAdded() override;
  void InsertAtEnd(const QString& text);

  kvo::Dialogs& dialogs_;
  kvo::StatusLog log_;
  std::function<void(const std::string&, int)> showFileLine_;
};
