/*
 * Implements the editor control on top of QPlainTextEdit, where one text block is one line.
 * Callers use line numbers from 1 and columns with tabs expanded; Position and CursorAt convert
 * between these and document offsets. A load detaches the highlighter and marks the colouring as
 * due; SetSyntax or a zero timer, whichever comes first, then colours the text once. The file
 * name, format and modified flag change only after the reading or writing has succeeded.
 */
#include "editor_text_control.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QTextBlock>
#include <QTimer>
#include <algorithm>

#include "soft_tabs.h"
#include "syntax_definition.h"

namespace kvo {

namespace {

// The view borrows the string's buffer and must not outlive it. Passing a temporary such as
// b.text() works only within the same full expression.
std::u16string_view View(const QString& s) {
  return {reinterpret_cast<const char16_t*>(s.utf16()), static_cast<size_t>(s.size())};
}

}  // namespace

EditorTextControl::EditorTextControl(QWidget* parent) : QPlainTextEdit(parent) {
  // Lines must stay lines: no wrapping.
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setTabChangesFocus(false);
  QPalette p = palette();
  p.setColor(QPalette::Highlight, QColor(0, 0, 128));
  p.setColor(QPalette::HighlightedText, Qt::white);
  setPalette(p);
  QPlainTextEdit::setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  syntax_ = std::string(" ") + CSyntaxString;
  UpdateTabDistance();
  connect(this, &QPlainTextEdit::textChanged, this, &EditorTextControl::Changed);
  connect(this, &QPlainTextEdit::cursorPositionChanged, this, &EditorTextControl::Changed);
  connect(this, &QPlainTextEdit::selectionChanged, this, &EditorTextControl::Changed);
  connect(this, &QPlainTextEdit::modificationChanged, this, &EditorTextControl::Changed);
}

void EditorTextControl::SetColourRule(ColourRule rule) {
  // Deleting the old highlighter also takes its formats off the document, so two never colour the
  // same text.
  delete highlighter_;
  highlighter_ = new EditorHighlighter(document(), std::move(rule));
  highlighter_->SetDefinition(syntax_);
  highlighter_->rehighlight();
}

void EditorTextControl::ColourNow() {
  if (!highlighter_) return;
  if (colouringDue_) {
    colouringDue_ = false;
    // setDocument only schedules a colouring for later; the rehighlight below does it at once.
    highlighter_->setDocument(document());
  }
  highlighter_->rehighlight();
}

QString EditorTextControl::RawText() const {
  // toRawText keeps no-break spaces, which toPlainText would turn into plain spaces and so alter
  // the file on saving. It separates blocks with U+2029, replaced here by a newline.
  QString t = document()->toRawText();
  t.replace(QChar::ParagraphSeparator, QChar(u'\n'));
  return t;
}

void EditorTextControl::SetEditorFont(const QFont& font) {
  QPlainTextEdit::setFont(font);
  UpdateTabDistance();
}

void EditorTextControl::NewText() {
  clear();
  document()->setModified(false);
  fileName_.clear();
  format_ = TextFileFormat{};
}

void EditorTextControl::LoadFile(const std::string& path) {
  const QString name = QString::fromStdString(path);
  // Reading and decoding come first, so an exception leaves the present text, name and format as
  // they were.
  DecodedText d = DecodeTextFile(ReadWholeFile(name));
  // A second load while colouring is still due finds the highlighter already detached and needs no
  // further timer.
  if (highlighter_ && !colouringDue_) {
    highlighter_->setDocument(nullptr);
    colouringDue_ = true;
    QTimer::singleShot(0, this, [this] {
      // SetSyntax may have coloured the text by now; the test spares a second pass.
      if (colouringDue_) ColourNow();
    });
  }
  setPlainText(d.text);
  document()->setModified(false);
  fileName_ = name;
  format_ = d.format;
}

void EditorTextControl::Revert() {
  if (fileName_.isEmpty()) throw EditorFileError("There is no file to reload the text from");
  // The line is read before the load, which resets the caret. If the file has become shorter,
  // CursorAt clamps to its last line.
  const int line = textCursor().blockNumber() + 1;
  LoadFile(fileName_.toStdString());
  SetPosition({0, 0, line, line});
}

void EditorTextControl::SaveFile(const std::string& path) {
  const QString name = QString::fromStdString(path);
  // Encoded in the format remembered from the load. If the write throws, the text keeps its old
  // name and stays modified.
  WriteFileAtomically(name, EncodeTextFile(RawText(), format_));
  fileName_ = name;
  document()->setModified(false);
}

std::string EditorTextControl::FileName() const {
  return fileName_.isEmpty() ? std::string(kUntitledFileName) : fileName_.toStdString();
}

bool EditorTextControl::Modified() const { return document()->isModified(); }

int EditorTextControl::SelectionSize() const {
  QTextCursor c = textCursor();
  // Counts UTF-16 units, with each line break inside the selection as one.
  return c.selectionEnd() - c.selectionStart();
}

// Start is the anchor and end is the caret, so a selection made backwards has its start after its
// end. SetPosition sets them in the same roles and so keeps the direction.
EditorPosition EditorTextControl::Position() const {
  QTextCursor c = textCursor();
  auto lineAndColumn = [this](int pos, int* line, int* column) {
    QTextBlock b = document()->findBlock(pos);
    *line = b.blockNumber() + 1;
    *column = VisualColumn(View(b.text()), pos - b.position(), tabSize_);
  };
  EditorPosition p;
  lineAndColumn(c.anchor(), &p.startLine, &p.startColumn);
  lineAndColumn(c.position(), &p.endLine, &p.endColumn);
  return p;
}

QTextCursor EditorTextControl::CursorAt(int line, int column) const {
  const int count = document()->blockCount();
  QTextBlock b = document()->findBlockByNumber(std::clamp(line, 1, count) - 1);
  QTextCursor c(b);
  c.setPosition(b.position() + PositionOfColumn(View(b.text()), std::max(0, column), tabSize_));
  return c;
}

void EditorTextControl::SetPosition(const EditorPosition& p) {
  QTextCursor c = CursorAt(p.startLine, p.startColumn);
  c.setPosition(CursorAt(p.endLine, p.endColumn).position(), QTextCursor::KeepAnchor);
  setTextCursor(c);
  centerCursor();
}

int EditorTextControl::LineCount() const { return document()->blockCount(); }

std::string EditorTextControl::LineText(int line) const {
  if (line < 1 || line > document()->blockCount()) return "";
  return document()->findBlockByNumber(line - 1).text().toStdString();
}

void EditorTextControl::InsertText(const std::string& text) {
  insertPlainText(QString::fromStdString(text));
}

void EditorTextControl::ClearAll() {
  // setPlainText empties the undo history as well; the text did change,
  // so it must still be possible to save it.
  setPlainText(QString());
  document()->setModified(true);
}

void EditorTextControl::SetTabStopSize(int size) {
  // Size 0 is kept as 0 for the column arithmetic, but UpdateTabDistance still draws such a tab
  // one space wide.
  tabSize_ = std::clamp(size, 0, 40);
  UpdateTabDistance();
}

void EditorTextControl::UpdateTabDistance() {
  setTabStopDistance(std::max(1, tabSize_) * QFontMetricsF(font()).horizontalAdvance(' '));
}

void EditorTextControl::SetSyntax(const std::string& definition) {
  syntax_ = definition;
  if (highlighter_) highlighter_->SetDefinition(definition);
  ColourNow();
}

void EditorTextControl::Rehighlight() {
  // While a load's colouring is due, the pass to come covers this request too.
  if (!colouringDue_) ColourNow();
}

void EditorTextControl::SetBookmark(int n, int line, Rgb colour) {
  if (n < 1 || n > 5) return;
  QTextCursor c = CursorAt(line, 0);
  // A QTextCursor is moved by its document as text is inserted or removed, which is how the mark
  // follows edits. Setting the same n again replaces the mark.
  marks_[n - 1] = c;
  markColours_[n - 1] = QColor(colour.r, colour.g, colour.b);
  ShowMarks();
}

std::optional<int> EditorTextControl::BookmarkLine(int n) const {
  if (n < 1 || n > 5 || !marks_[n - 1]) return std::nullopt;
  return marks_[n - 1]->blockNumber() + 1;
}

void EditorTextControl::ShowMarks() {
  QList<QTextEdit::ExtraSelection> selections;
  for (size_t i = 0; i < marks_.size(); ++i) {
    if (!marks_[i]) continue;
    QTextEdit::ExtraSelection s;
    s.cursor = *marks_[i];
    // With an empty selection, FullWidthSelection colours the whole row of the mark's line.
    s.cursor.clearSelection();
    s.format.setBackground(markColours_[i]);
    s.format.setForeground(palette().color(QPalette::HighlightedText));
    s.format.setProperty(QTextFormat::FullWidthSelection, true);
    selections.append(s);
  }
  setExtraSelections(selections);
}

// Ctrl+Up inside a line goes to its start, and from there to the start of the line above;
// Ctrl+Down does the same with line ends. With select the anchor stays put and the selection
// grows.
bool EditorTextControl::MoveByCtrlKey(int key, bool select) {
  QTextCursor c = textCursor();
  const auto mode = select ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor;
  switch (key) {
    case Qt::Key_Up:
      if (c.positionInBlock() == 0) c.movePosition(QTextCursor::PreviousBlock, mode);
      c.movePosition(QTextCursor::StartOfBlock, mode);
      break;
    case Qt::Key_Down:
      if (c.atBlockEnd()) c.movePosition(QTextCursor::NextBlock, mode);
      c.movePosition(QTextCursor::EndOfBlock, mode);
      break;
    case Qt::Key_PageUp:
      c.setPosition(cursorForPosition(QPoint(0, 0)).position(), mode);
      break;
    case Qt::Key_PageDown: {
      QTextCursor last = cursorForPosition(QPoint(0, viewport()->height() - 1));
      last.movePosition(QTextCursor::EndOfBlock);
      c.setPosition(last.position(), mode);
      break;
    }
    default:
      // The key is not handled here, so keyPressEvent goes on to its later cases.
      return false;
  }
  setTextCursor(c);
  ensureCursorVisible();
  return true;
}

void EditorTextControl::keyPressEvent(QKeyEvent* event) {
  const auto mods = event->modifiers();
  // Only the keypad modifier is tolerated: Shift+Insert and Ctrl+Insert must reach the base class,
  // which pastes and copies on them.
  if (event->key() == Qt::Key_Insert && !(mods & ~Qt::KeypadModifier)) {
    setOverwriteMode(!overwriteMode());
    event->accept();
    return;
  }
  // Alt is excluded because AltGr arrives as Ctrl+Alt on Windows.
  if ((mods & Qt::ControlModifier) && !(mods & Qt::AltModifier) &&
      MoveByCtrlKey(event->key(), mods & Qt::ShiftModifier)) {
    event->accept();
    return;
  }
  if (event->key() == Qt::Key_Tab && !(mods & (Qt::ControlModifier | Qt::AltModifier)) &&
      tabHandler_ && tabHandler_()) {
    event->accept();
    return;
  }
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
      !(mods & (Qt::ControlModifier | Qt::AltModifier))) {
    // Shift+Return would put a line separator inside the line; every line
    // break is a real one here.
    QTextCursor c = textCursor();
    QString indent;
    if (autoIndent_) {
      QString line = c.block().text();
      // The indent stops at the caret. With four leading spaces and the caret after the second,
      // two are inserted and the two behind the caret move down, giving four again.
      indent = line.left(std::min<qsizetype>(LeadingIndent(View(line)), c.positionInBlock()));
    }
    // Any selected text is replaced by the line break.
    c.insertText(QStringLiteral("\n") + indent);
    setTextCursor(c);
    ensureCursorVisible();
    event->accept();
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

void EditorTextControl::changeEvent(QEvent* event) {
  QPlainTextEdit::changeEvent(event);
  // The tab distance is stored in pixels, so it must be worked out again for every new font,
  // including one set without SetEditorFont.
  if (event->type() == QEvent::FontChange) UpdateTabDistance();
}

}  // namespace kvo
