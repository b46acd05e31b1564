#pragma once
// The editor key help window: an MDI child with the fixed list of the
// editor's keys. Closing it destroys it.

#include <QWidget>

class QPlainTextEdit;

class TKeyForm : public QWidget {
  Q_OBJECT

 public:
  explicit TKeyForm(QWidget* parent = nullptr);

  QPlainTextEdit* Memo1;
};
