#include "status_form.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QVBoxLayout>

#include "error_line.h"
#include "guarded.h"

TStatusMemo::TStatusMemo(QWidget* parent) : QPlainTextEdit(parent) {
  setObjectName("StatusMemo");
  setReadOnly(true);
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setWordWrapMode(QTextOption::NoWrap);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Selecting with the mouse and keys stays possible, for copying.
  setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

void TStatusMemo::mouseDoubleClickEvent(QMouseEvent* e) {
  QPlainTextEdit::mouseDoubleClickEvent(e);
  // The line under the pointer itself, not one found by counting
  // characters, so a line end counts for nothing.
  emit lineDoubleClicked(cursorForPosition(e->position().toPoint()).blockNumber());
}

TStatusForm::TStatusForm(kvo::Dialogs& dialogs, QWidget* parent)
    : QWidget(parent), dialogs_(dialogs) {
  setObjectName("StatusForm");
  setWindowTitle("Status");
  setStatusTip("Status Window");
  StatusMemo = new TStatusMemo(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(StatusMemo);
  connect(StatusMemo, &TStatusMemo::lineDoubleClicked, this, &TStatusForm::StatusMemoDblClick);
  log_.SetView(this);
}

TStatusForm::~TStatusForm() { log_.SetView(nullptr); }

void TStatusForm::StatusMemoDblClick(int line) {
  kvo::Guarded(dialogs_, [&] {
    std::optional<kvo::ErrorLineTarget> target =
        kvo::ParseErrorLine(log_.Line(0), log_.Line(static_cast<size_t>(line)));
    if (target && showFileLine_) showFileLine_(target->path, target->line);
  });
}

void TStatusForm::closeEvent(QCloseEvent* e) {
  // The window lives for the whole run: closing it only puts it aside.
  e->ignore();
  QWidget* frame = parentWidget() ? parentWidget() : this;
  frame->showMinimized();
}

void TStatusForm::InsertAtEnd(const QString& text) {
  StatusMemo->moveCursor(QTextCursor::End);
  StatusMemo->insertPlainText(text);
  StatusMemo->ensureCursorVisible();
  // Lines are read from their start ("!E file(line)"): keeping the view on
  // the end of a long line would hide what matters.
  StatusMemo->horizontalScrollBar()->setValue(0);
}

void TStatusForm::StatusCleared() { StatusMemo->clear(); }

void TStatusForm::StatusLineAdded(const std::string& text) {
  // The log already holds the new line; only the first line of an empty
  // text goes in without a line break.
  QString t = QString::fromStdString(text);
  InsertAtEnd(log_.Lines().size() == 1 ? t : "\n" + t);
}

void TStatusForm::StatusDotAdded() { InsertAtEnd("."); }
