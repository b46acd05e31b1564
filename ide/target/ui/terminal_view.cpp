/*
 * Turns a stream of board bytes into text on a read-only widget. Bytes go one by one through a
 * small escape-sequence state machine that edits a single line buffer and a column, and the
 * document's last block is then redrawn from that buffer. Finished lines are left to the document,
 * which is why a new line has to be drawn before the buffer is emptied. Key presses take the
 * opposite way: they are emitted as bytes and not drawn, so typed text shows up only if the board
 * echoes it.
 */
#include "terminal_view.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <stdexcept>

namespace kvo {

TerminalView::TerminalView(QWidget* parent) : QPlainTextEdit(parent) {
  setReadOnly(true);
  setUndoRedoEnabled(false);
  setLineWrapMode(QPlainTextEdit::NoWrap);
  // Past this limit the document drops blocks from its top, so the last block stays the one being
  // edited.
  setMaximumBlockCount(kPageLines);
  setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  QPalette p = palette();
  p.setColor(QPalette::Base, Qt::white);
  p.setColor(QPalette::Text, Qt::black);
  setPalette(p);
  setCursorWidth(8);
}

void TerminalView::SetSource(QIODevice* device) {
  if (source_) disconnect(source_, nullptr, this, nullptr);
  source_ = device;
  if (source_) connect(source_, &QIODevice::readyRead, this, &TerminalView::ReadSource);
}

void TerminalView::SetActive(bool active) {
  active_ = active;
  // ReadSource ignores readyRead while inactive, so bytes already waiting are fetched here instead
  // of at the next arrival.
  if (active_) ReadSource();
}

void TerminalView::ReadSource() {
  if (!active_ || !source_ || !source_->isOpen()) return;
  QByteArray bytes = source_->readAll();
  if (!bytes.isEmpty()) Receive(bytes);
}

void TerminalView::Receive(const QByteArray& bytes) {
  // The capture gets the raw bytes, CRs and escape sequences included, before any are interpreted.
  if (capture_.isOpen()) {
    capture_.write(bytes);
    capture_.flush();
  }
  for (char c : bytes) Put(c);
  ShowLine();
}

void TerminalView::Put(char c) {
  // The state and params_ are members, so a sequence split between two Receive calls is still
  // recognised.
  if (esc_ == Esc::Start) {
    esc_ = c == '[' ? Esc::Csi : Esc::None;
    params_.clear();
    return;
  }
  if (esc_ == Esc::Csi) {
    if ((c >= '0' && c <= '9') || c == ';' || c == '?') {
      params_.append(c);
    } else {
      esc_ = Esc::None;
      Escape(c, params_);
    }
    return;
  }
  switch (c) {
    case 27:
      esc_ = Esc::Start;
      return;
    case '\r':
      column_ = 0;
      return;
    case '\n':
      NewLine();
      return;
    case '\b':
      if (column_ > 0) --column_;
      return;
    case '\t':
      // A tab writes spaces over what is there and moves at least one column: from column 1 it
      // writes seven, from column 8 eight.
      do Put(' ');
      while (column_ % 8 != 0);
      return;
    default:
      break;
  }
  // The cast keeps Latin-1 bytes above 127, which would be negative where char is signed.
  if (static_cast<unsigned char>(c) < 32) return;  // BEL and other controls
  // The wrap waits for the next printable character, so a CR LF after exactly 132 characters gives
  // no empty line.
  if (column_ >= kColumns) NewLine();
  QChar ch = QChar::fromLatin1(c);
  // column_ never exceeds the line's length, so appending puts the character exactly at column_.
  if (column_ < line_.size())
    line_[column_] = ch;
  else
    line_.append(ch);
  ++column_;
}

void TerminalView::Escape(char final, const QByteArray& params) {
  if (final == 'J' && params == "2") {
    clear();
    line_.clear();
    column_ = 0;
  } else if (final == 'K') {
    line_.truncate(column_);
  }
}

void TerminalView::NewLine() {
  // Receive draws only after its whole batch, so a line finished in mid-batch must be drawn here
  // or its text is lost.
  ShowLine();
  QTextCursor c(document());
  c.movePosition(QTextCursor::End);
  c.insertBlock();
  line_.clear();
  column_ = 0;
}

// The last block shows the cursor's line.
void TerminalView::ShowLine() {
  QTextCursor c(document()->lastBlock());
  c.movePosition(QTextCursor::StartOfBlock);
  c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
  // Inserting replaces the selected old text; an unchanged line is left alone.
  if (c.selectedText() != line_) c.insertText(line_);
  QTextCursor shown(document()->lastBlock());
  shown.setPosition(document()->lastBlock().position() + std::min<int>(column_, line_.size()));
  setTextCursor(shown);
  verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

QString TerminalView::ScreenText() const { return toPlainText(); }

void TerminalView::StartCapture(const QString& fileName) {
  StopCapture();
  capture_.setFileName(fileName);
  if (!capture_.open(QIODevice::WriteOnly | QIODevice::Truncate))
    throw std::runtime_error("Cannot open capture file " + fileName.toStdString());
}

void TerminalView::StopCapture() {
  if (capture_.isOpen()) capture_.close();
}

void TerminalView::keyPressEvent(QKeyEvent* event) {
  QByteArray bytes;
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      bytes = "\r";
      break;
    case Qt::Key_Backspace:
      bytes = "\b";
      break;
    case Qt::Key_Escape:
      bytes = "\x1b";
      break;
    default:
      bytes = event->text().toLatin1();
      break;
  }
  // Keys without text, such as the arrows, go to the base class.
  if (bytes.isEmpty()) {
    QPlainTextEdit::keyPressEvent(event);  // scrolling and copying
    return;
  }
  emit Typed(bytes);
}

}  // namespace kvo
