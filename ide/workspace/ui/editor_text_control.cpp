#include "editor_text_control.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>

#include <QFontDatabase>
#include <QKeyEvent>
#include <algorithm>

#include "soft_tabs.h"
#include "syntax_definition.h"

namespace kvo {

namespace {

using Sci = QsciScintillaBase;

// The view borrows the string's buffer and must not outlive it. Passing a temporary such as
// b.text() works only within the same full expression.
std::u16string_view View(const QString& s) {
  return {reinterpret_cast<const char16_t*>(s.utf16()), static_cast<size_t>(s.size())};
}

// The marker of mark n (1 to 5).
int Marker(int n) { return n - 1; }

// The line end new lines get: the one the text's first line ends with.
int EolModeOf(const QByteArray& bytes) {
  const qsizetype at = bytes.indexOf('\n');
  const qsizetype cr = bytes.indexOf('\r');
  if (cr >= 0 && (at < 0 || cr + 1 < at)) return Sci::SC_EOL_CR;
  if (cr >= 0 && cr + 1 == at) return Sci::SC_EOL_CRLF;
  return Sci::SC_EOL_LF;
}

}  // namespace

EditorTextControl::EditorTextControl(QWidget* parent) : QsciScintilla(parent) {
  setUtf8(true);
  // Only CR, LF and CR LF end lines; Unicode separators stay characters.
  Send(Sci::SCI_SETLINEENDTYPESALLOWED, Sci::SC_LINE_END_TYPE_DEFAULT);
  setWrapMode(QsciScintilla::WrapNone);
  // Tab and backspace insert and delete characters; they do not re-indent.
  Send(Sci::SCI_SETTABINDENTS, 0);
  Send(Sci::SCI_SETBACKSPACEUNINDENTS, 0);
  setEolMode(QsciScintilla::EolUnix);
  for (int m = 0; m < 5; ++m) setMarginWidth(m, 0);
  setMarginWidth(1, 4);
  setSelectionBackgroundColor(QColor(0, 0, 128));
  setSelectionForegroundColor(Qt::white);
  // The horizontal scroll range follows the longest line shown.
  Send(Sci::SCI_SETSCROLLWIDTH, 1);
  Send(Sci::SCI_SETSCROLLWIDTHTRACKING, 1);
  for (int n = 1; n <= 5; ++n) Send(Sci::SCI_MARKERDEFINE, Marker(n), Sci::SC_MARK_BACKGROUND);
  DropCommandKeys();
  syntax_ = std::string(" ") + CSyntaxString;
  SetEditorFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  SetTabStopSize(tabSize_);
  connect(this, &QsciScintilla::textChanged, this, &EditorTextControl::Changed);
  connect(this, &QsciScintilla::cursorPositionChanged, this, &EditorTextControl::Changed);
  connect(this, &QsciScintilla::selectionChanged, this, &EditorTextControl::Changed);
  connect(this, &QsciScintilla::modificationChanged, this, &EditorTextControl::Changed);
}

bool EditorTextControl::IsDroppedCommandKey(int key) {
  if (!(key & Qt::CTRL)) return false;
  const int k = key & ~Qt::KeyboardModifierMask;
  if (k == Qt::Key_Z || k == Qt::Key_Y || k == Qt::Key_X || k == Qt::Key_C || k == Qt::Key_V ||
      k == Qt::Key_A)
    return false;
  return k < Qt::Key_Escape;  // a printable key, not a movement key
}

void EditorTextControl::DropCommandKeys() {
  // Scintilla binds Ctrl with letters to line and case commands the Editor
  // Keys window does not list; several are menu shortcuts here (Ctrl+T,
  // Ctrl+D...), and Scintilla would take them first.
  for (QsciCommand* c : standardCommands()->commands()) {
    if (IsDroppedCommandKey(c->key())) c->setKey(0);
    if (IsDroppedCommandKey(c->alternateKey())) c->setAlternateKey(0);
  }
}

void EditorTextControl::SetColourRule(ColourRule rule, std::function<bool()> on) {
  delete highlighter_;
  highlighter_ = new EditorHighlighter(this, std::move(rule), std::move(on));
  highlighter_->SetDefinition(syntax_);
}

QByteArray EditorTextControl::Bytes() const {
  const long length = Send(Sci::SCI_GETLENGTH);
  const char* p = static_cast<const char*>(SendScintillaPtrResult(Sci::SCI_GETCHARACTERPOINTER));
  return QByteArray(p, length);
}

void EditorTextControl::SetBytes(const QByteArray& utf8) {
  // Given with its length, the text may hold NUL bytes. A loaded text
  // cannot be undone, so no copy of it goes into the undo history.
  Send(Sci::SCI_SETUNDOCOLLECTION, 0);
  Send(Sci::SCI_CLEARALL);
  SendScintilla(Sci::SCI_ADDTEXT, static_cast<unsigned long>(utf8.size()), utf8.constData());
  Send(Sci::SCI_SETUNDOCOLLECTION, 1);
  Send(Sci::SCI_EMPTYUNDOBUFFER);
  Send(Sci::SCI_SETSAVEPOINT);
  Send(Sci::SCI_GOTOPOS, 0);
  Send(Sci::SCI_SETEOLMODE, EolModeOf(utf8));
}

QString EditorTextControl::RawText() const { return QString::fromUtf8(Bytes()); }

void EditorTextControl::SetEditorFont(const QFont& font) {
  // Scintilla takes a size in points; a font given in pixels keeps the
  // size it has on the screen.
  QFont f = font;
  if (f.pointSizeF() <= 0 && f.pixelSize() > 0)
    f.setPointSizeF(f.pixelSize() * 72.0 / std::max(1, logicalDpiY()));
  QsciScintilla::setFont(f);
  QWidget::setFont(font);
  if (highlighter_) highlighter_->ApplyFont();
  else Send(Sci::SCI_STYLECLEARALL);
  // Tab stops are measured in blanks of the font.
  SetTabStopSize(tabSize_);
}

int EditorTextControl::StyleAt(long position) const { return Send(Sci::SCI_GETSTYLEAT, position); }

QColor EditorTextControl::StyleColour(int style) const {
  const long c = Send(Sci::SCI_STYLEGETFORE, style);
  return QColor(c & 0xff, (c >> 8) & 0xff, (c >> 16) & 0xff);
}

void EditorTextControl::SetModifiedFlag(bool on) {
  if (forcedModified_ == on) return;
  forcedModified_ = on;
  emit Changed();
}

void EditorTextControl::NewText() {
  SetBytes(QByteArray());
  SetModifiedFlag(false);
  fileName_.clear();
  format_ = TextFileFormat{};
}

void EditorTextControl::LoadFile(const std::string& path) {
  const QString name = QString::fromStdString(path);
  DecodedText d = DecodeTextFile(ReadWholeFile(name));
  SetBytes(d.utf8);
  SetModifiedFlag(false);
  fileName_ = name;
  format_ = d.format;
}

void EditorTextControl::Revert() {
  if (fileName_.isEmpty()) throw EditorFileError("There is no file to reload the text from");
  const int line = Position().endLine;
  LoadFile(fileName_.toStdString());
  SetPosition({0, 0, line, line});
}

void EditorTextControl::SaveFile(const std::string& path) {
  const QString name = QString::fromStdString(path);
  WriteFileAtomically(name, EncodeTextFile(Bytes(), format_));
  fileName_ = name;
  Send(Sci::SCI_SETSAVEPOINT);
  SetModifiedFlag(false);
}

std::string EditorTextControl::FileName() const {
  return fileName_.isEmpty() ? std::string(kUntitledFileName) : fileName_.toStdString();
}

bool EditorTextControl::Modified() const { return forcedModified_ || Send(Sci::SCI_GETMODIFY); }

int EditorTextControl::SelectionSize() const {
  const long a = Send(Sci::SCI_GETSELECTIONSTART), b = Send(Sci::SCI_GETSELECTIONEND);
  return static_cast<int>(Send(Sci::SCI_COUNTCHARACTERS, a, b));
}

QString EditorTextControl::LineString(long line) const {
  const long start = Send(Sci::SCI_POSITIONFROMLINE, line);
  const long end = Send(Sci::SCI_GETLINEENDPOSITION, line);
  if (start < 0 || end < start) return QString();
  const char* p = reinterpret_cast<const char*>(static_cast<intptr_t>(
      SendScintilla(Sci::SCI_GETRANGEPOINTER, static_cast<unsigned long>(start), end - start)));
  return QString::fromUtf8(p, end - start);
}

void EditorTextControl::LineAndColumn(long position, int* line, int* column) const {
  const long l = Send(Sci::SCI_LINEFROMPOSITION, position);
  const long start = Send(Sci::SCI_POSITIONFROMLINE, l);
  const QString text = LineString(l);
  const qsizetype index = QString::fromUtf8(text.toUtf8().left(position - start)).size();
  *line = static_cast<int>(l) + 1;
  *column = VisualColumn(View(text), static_cast<int>(index), tabSize_);
}

EditorPosition EditorTextControl::Position() const {
  EditorPosition p;
  LineAndColumn(Send(Sci::SCI_GETANCHOR), &p.startLine, &p.startColumn);
  LineAndColumn(Send(Sci::SCI_GETCURRENTPOS), &p.endLine, &p.endColumn);
  return p;
}

long EditorTextControl::PositionAt(int line, int column) const {
  const long l = std::clamp(line, 1, LineCount()) - 1;
  const QString text = LineString(l);
  const int index = PositionOfColumn(View(text), std::max(0, column), tabSize_);
  return Send(Sci::SCI_POSITIONFROMLINE, l) + text.left(index).toUtf8().size();
}

void EditorTextControl::SetPosition(const EditorPosition& p) {
  Send(Sci::SCI_SETSEL, PositionAt(p.startLine, p.startColumn), PositionAt(p.endLine, p.endColumn));
  Send(Sci::SCI_VERTICALCENTRECARET);
  emit Changed();
}

int EditorTextControl::LineCount() const { return static_cast<int>(Send(Sci::SCI_GETLINECOUNT)); }

std::string EditorTextControl::LineText(int line) const {
  if (line < 1 || line > LineCount()) return "";
  return LineString(line - 1).toStdString();
}

void EditorTextControl::InsertText(const std::string& text) {
  SendScintilla(Sci::SCI_REPLACESEL, 0UL, "");  // a selection gives way, as typing does
  SendScintilla(Sci::SCI_ADDTEXT, static_cast<unsigned long>(text.size()), text.data());
  Send(Sci::SCI_SCROLLCARET);
  emit Changed();
}

void EditorTextControl::ClearAll() {
  // The undo history goes too; the text did change, so it must still be
  // possible to save it.
  Send(Sci::SCI_CLEARALL);
  Send(Sci::SCI_EMPTYUNDOBUFFER);
  SetModifiedFlag(true);
}

void EditorTextControl::SetTabStopSize(int size) {
  tabSize_ = std::clamp(size, 0, 40);
  Send(Sci::SCI_SETTABWIDTH, std::max(1, tabSize_));
}

void EditorTextControl::SetSyntax(const std::string& definition) {
  syntax_ = definition;
  if (highlighter_) highlighter_->SetDefinition(definition);
}

void EditorTextControl::Rehighlight() {
  if (highlighter_) highlighter_->Restyle();
}

void EditorTextControl::SetBookmark(int n, int line, Rgb colour) {
  if (n < 1 || n > 5) return;
  const long l = std::clamp(line, 1, LineCount()) - 1;
  Send(Sci::SCI_MARKERDELETEALL, Marker(n));
  SendScintilla(Sci::SCI_MARKERSETBACK, Marker(n), QColor(colour.r, colour.g, colour.b));
  Send(Sci::SCI_MARKERADD, l, Marker(n));
}

std::optional<int> EditorTextControl::BookmarkLine(int n) const {
  if (n < 1 || n > 5) return std::nullopt;
  const long l = Send(Sci::SCI_MARKERNEXT, 0, 1L << Marker(n));
  if (l < 0) return std::nullopt;
  return static_cast<int>(l) + 1;
}

int EditorTextControl::SearchFlags(bool matchCase, bool wholeWords) const {
  return (matchCase ? Sci::SCFIND_MATCHCASE : 0) | (wholeWords ? Sci::SCFIND_WHOLEWORD : 0);
}

bool EditorTextControl::FindText(const QString& text, bool matchCase, bool wholeWords,
                                 bool backwards) {
  const QByteArray what = text.toUtf8();
  if (what.isEmpty()) return false;
  Send(Sci::SCI_SETSEARCHFLAGS, SearchFlags(matchCase, wholeWords));
  if (backwards) Send(Sci::SCI_SETTARGETRANGE, Send(Sci::SCI_GETSELECTIONSTART), 0);
  else Send(Sci::SCI_SETTARGETRANGE, Send(Sci::SCI_GETSELECTIONEND), Send(Sci::SCI_GETLENGTH));
  if (SendScintilla(Sci::SCI_SEARCHINTARGET, static_cast<unsigned long>(what.size()),
                    what.constData()) < 0)
    return false;
  Send(Sci::SCI_SETSEL, Send(Sci::SCI_GETTARGETSTART), Send(Sci::SCI_GETTARGETEND));
  Send(Sci::SCI_SCROLLRANGE, Send(Sci::SCI_GETANCHOR), Send(Sci::SCI_GETCURRENTPOS));
  emit Changed();
  return true;
}

bool EditorTextControl::SelectionMatches(const QString& text, bool matchCase, bool wholeWords) {
  const long a = Send(Sci::SCI_GETSELECTIONSTART), b = Send(Sci::SCI_GETSELECTIONEND);
  if (a == b) return false;
  const QByteArray what = text.toUtf8();
  Send(Sci::SCI_SETSEARCHFLAGS, SearchFlags(matchCase, wholeWords));
  Send(Sci::SCI_SETTARGETRANGE, a, b);
  return SendScintilla(Sci::SCI_SEARCHINTARGET, static_cast<unsigned long>(what.size()),
                       what.constData()) == a &&
         Send(Sci::SCI_GETTARGETEND) == b;
}

void EditorTextControl::ReplaceSelectionText(const QString& text) {
  const QByteArray bytes = text.toUtf8();
  const long start = Send(Sci::SCI_GETSELECTIONSTART);
  Send(Sci::SCI_TARGETFROMSELECTION);
  SendScintilla(Sci::SCI_REPLACETARGET, static_cast<unsigned long>(bytes.size()), bytes.constData());
  Send(Sci::SCI_SETSEL, start, start + bytes.size());
  emit Changed();
}

int EditorTextControl::ReplaceAllText(const QString& text, bool matchCase, bool wholeWords,
                                      const QString& replacement) {
  const QByteArray what = text.toUtf8(), with = replacement.toUtf8();
  if (what.isEmpty()) return 0;
  Send(Sci::SCI_SETSEARCHFLAGS, SearchFlags(matchCase, wholeWords));
  int count = 0;
  AsOneChange([&] {
    Send(Sci::SCI_BEGINUNDOACTION);
    long from = 0;
    for (;;) {
      Send(Sci::SCI_SETTARGETRANGE, from, Send(Sci::SCI_GETLENGTH));
      if (SendScintilla(Sci::SCI_SEARCHINTARGET, static_cast<unsigned long>(what.size()),
                        what.constData()) < 0)
        break;
      SendScintilla(Sci::SCI_REPLACETARGET, static_cast<unsigned long>(with.size()),
                    with.constData());
      from = Send(Sci::SCI_GETTARGETEND);
      ++count;
    }
    Send(Sci::SCI_ENDUNDOACTION);
  });
  return count;
}

void EditorTextControl::AsOneChange(const std::function<void()>& edit) {
  // Each change Scintilla reports costs its listeners (the accessibility
  // layer) time that grows with the change's position in the text: the
  // thousands of changes of a Replace All over a large file, or of its
  // undo, took a minute. They are reported once, as one change.
  const long events = Send(Sci::SCI_GETMODEVENTMASK);
  Send(Sci::SCI_SETMODEVENTMASK, 0);
  edit();
  Send(Sci::SCI_SETMODEVENTMASK, events);
  emit Changed();
}

void EditorTextControl::undo() {
  AsOneChange([this] { QsciScintilla::undo(); });
}

void EditorTextControl::redo() {
  AsOneChange([this] { QsciScintilla::redo(); });
}

void EditorTextControl::NewLine() {
  // Every line break is a real one, in the text's own line end, and may
  // take the indent of the line it breaks.
  const long pos = Send(Sci::SCI_GETSELECTIONSTART);
  QString indent;
  if (autoIndent_) {
    const long line = Send(Sci::SCI_LINEFROMPOSITION, pos);
    const QString text = LineString(line);
    const qsizetype column =
        QString::fromUtf8(text.toUtf8().left(pos - Send(Sci::SCI_POSITIONFROMLINE, line))).size();
    indent = text.left(std::min<qsizetype>(LeadingIndent(View(text)), column));
  }
  const int mode = static_cast<int>(Send(Sci::SCI_GETEOLMODE));
  const char* eol = mode == Sci::SC_EOL_CRLF ? "\r\n" : mode == Sci::SC_EOL_CR ? "\r" : "\n";
  const QByteArray bytes = eol + indent.toUtf8();
  Send(Sci::SCI_BEGINUNDOACTION);
  SendScintilla(Sci::SCI_REPLACESEL, 0UL, bytes.constData());
  Send(Sci::SCI_ENDUNDOACTION);
  Send(Sci::SCI_SCROLLCARET);
}

void EditorTextControl::MoveCaret(long position, bool select) {
  if (select) Send(Sci::SCI_SETCURRENTPOS, position);
  else Send(Sci::SCI_SETEMPTYSELECTION, position);
  Send(Sci::SCI_SCROLLCARET);
  Send(Sci::SCI_CHOOSECARETX);
}

void EditorTextControl::PageMove(int direction, bool select) {
  // A page of lines, the view following, and the first or last line when
  // fewer remain.
  const long page = std::max(1L, Send(Sci::SCI_LINESONSCREEN));
  const long caret = Send(Sci::SCI_GETCURRENTPOS);
  const long line = Send(Sci::SCI_LINEFROMPOSITION, caret);
  const long column = Send(Sci::SCI_GETCOLUMN, caret);
  const long target = std::clamp(line + direction * page, 0L, LineCount() - 1L);
  Send(Sci::SCI_SETFIRSTVISIBLELINE, Send(Sci::SCI_GETFIRSTVISIBLELINE) + (target - line));
  MoveCaret(Send(Sci::SCI_FINDCOLUMN, target, column), select);
}

bool EditorTextControl::MoveByKey(int key, bool ctrl, bool select) {
  const long caret = Send(Sci::SCI_GETCURRENTPOS);
  const long line = Send(Sci::SCI_LINEFROMPOSITION, caret);
  const long start = Send(Sci::SCI_POSITIONFROMLINE, line);
  const long end = Send(Sci::SCI_GETLINEENDPOSITION, line);
  if (!ctrl) {
    if (key != Qt::Key_PageUp && key != Qt::Key_PageDown) return false;
    PageMove(key == Qt::Key_PageUp ? -1 : 1, select);
    return true;
  }
  switch (key) {
    case Qt::Key_Up:
      // To the start of the line, from a start to the one before.
      MoveCaret(caret == start && line > 0 ? Send(Sci::SCI_POSITIONFROMLINE, line - 1) : start,
                select);
      return true;
    case Qt::Key_Down:
      MoveCaret(caret == end && line + 1 < LineCount()
                    ? Send(Sci::SCI_GETLINEENDPOSITION, line + 1)
                    : end,
                select);
      return true;
    case Qt::Key_PageUp:
      MoveCaret(Send(Sci::SCI_POSITIONFROMLINE, Send(Sci::SCI_GETFIRSTVISIBLELINE)), select);
      return true;
    case Qt::Key_PageDown: {
      const long last = std::min(
          Send(Sci::SCI_GETFIRSTVISIBLELINE) + Send(Sci::SCI_LINESONSCREEN) - 1, LineCount() - 1L);
      MoveCaret(Send(Sci::SCI_GETLINEENDPOSITION, std::max(0L, last)), select);
      return true;
    }
    default:
      return false;
  }
}

void EditorTextControl::keyPressEvent(QKeyEvent* event) {
  const auto mods = event->modifiers();
  const bool ctrl = mods & Qt::ControlModifier, alt = mods & Qt::AltModifier;
  if (event->key() == Qt::Key_Insert && !(mods & ~Qt::KeypadModifier)) {
    setOverwriteMode(!overwriteMode());
    event->accept();
    return;
  }
  // The undo and redo keys take the same way as the menu's commands.
  const int key = event->key() | static_cast<int>(mods & (Qt::ShiftModifier | Qt::ControlModifier |
                                                          Qt::AltModifier | Qt::MetaModifier));
  if (QsciCommand* c = standardCommands()->boundTo(key);
      c && (c->command() == QsciCommand::Undo || c->command() == QsciCommand::Redo)) {
    if (c->command() == QsciCommand::Undo) undo();
    else redo();
    event->accept();
    return;
  }
  if (!alt && MoveByKey(event->key(), ctrl, mods & Qt::ShiftModifier)) {
    event->accept();
    emit Changed();
    return;
  }
  if (ctrl && !alt && IsDroppedCommandKey(event->key() | Qt::CTRL)) {
    // Not an editing key here: it must not be typed as a letter either.
    event->ignore();
    return;
  }
  if (event->key() == Qt::Key_Tab && !ctrl && !alt && tabHandler_ && tabHandler_()) {
    event->accept();
    return;
  }
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !ctrl && !alt) {
    NewLine();
    event->accept();
    emit Changed();
    return;
  }
  QsciScintilla::keyPressEvent(event);
  emit Changed();
}

}  // namespace kvo
