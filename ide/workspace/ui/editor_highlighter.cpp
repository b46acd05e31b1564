#include "editor_highlighter.h"

#include <Qsci/qsciscintilla.h>

#include <QColor>
#include <QString>

#include "syntax_definition.h"

namespace kvo {

namespace {

// Styles 32 to 39 are Scintilla's own (default, line numbers, braces...).
int NextFreeStyle(int style) {
  ++style;
  if (style >= QsciScintillaBase::STYLE_DEFAULT && style <= QsciScintillaBase::STYLE_LASTPREDEFINED)
    style = QsciScintillaBase::STYLE_LASTPREDEFINED + 1;
  return style;
}

}  // namespace

EditorHighlighter::EditorHighlighter(QsciScintilla* editor, ColourRule rule,
                                     std::function<bool()> on)
    : QObject(editor),
      editor_(editor),
      tokenizer_(RulesFromDefinition(CSyntaxString)),
      rule_(std::move(rule)),
      on_(std::move(on)) {
  connect(editor_, &QsciScintillaBase::SCN_STYLENEEDED, this,
          [this](int position) { StyleUpTo(position); });
  Restyle();
}

void EditorHighlighter::SetDefinition(const std::string& definition) {
  tokenizer_ = SyntaxTokenizer(RulesFromDefinition(definition));
  Restyle();
}

void EditorHighlighter::Restyle() {
  // With colouring off Scintilla's null lexer keeps every byte plain and
  // never calls back; with it on, the styled end goes back to the start
  // and each line is coloured when it is next shown.
  const bool on = !on_ || on_();
  editor_->SendScintilla(QsciScintillaBase::SCI_SETLEXER,
                         on ? QsciScintillaBase::SCLEX_CONTAINER : QsciScintillaBase::SCLEX_NULL);
  if (on) editor_->SendScintilla(QsciScintillaBase::SCI_STARTSTYLING, 0L, 0L);
  else editor_->SendScintilla(QsciScintillaBase::SCI_CLEARDOCUMENTSTYLE);
  editor_->viewport()->update();
}

void EditorHighlighter::ApplyFont() {
  // Every style copies the default style's font; the colours go back on.
  editor_->SendScintilla(QsciScintillaBase::SCI_STYLECLEARALL);
  for (const auto& [rgb, style] : colourStyles_)
    editor_->SendScintilla(QsciScintillaBase::SCI_STYLESETFORE, style,
                           QColor(rgb.r, rgb.g, rgb.b));
}

int EditorHighlighter::StyleFor(const Rgb& colour) {
  for (const auto& [rgb, style] : colourStyles_)
    if (rgb == colour) return style;
  const int style = NextFreeStyle(colourStyles_.empty() ? 0 : colourStyles_.back().second);
  if (style > 255) return 0;
  colourStyles_.emplace_back(colour, style);
  editor_->SendScintilla(QsciScintillaBase::SCI_STYLESETFORE, style,
                         QColor(colour.r, colour.g, colour.b));
  return style;
}

void EditorHighlighter::StyleUpTo(long position) {
  auto send = [this](unsigned int msg, long w = 0, long l = 0) {
    return editor_->SendScintilla(msg, w, l);
  };
  const long first = send(QsciScintillaBase::SCI_LINEFROMPOSITION,
                          send(QsciScintillaBase::SCI_GETENDSTYLED));
  const long last = send(QsciScintillaBase::SCI_LINEFROMPOSITION, position);
  for (long line = first; line <= last; ++line) StyleLine(line);
}

void EditorHighlighter::StyleLine(long line) {
  auto send = [this](unsigned int msg, long w = 0, long l = 0) {
    return editor_->SendScintilla(msg, w, l);
  };
  const long start = send(QsciScintillaBase::SCI_POSITIONFROMLINE, line);
  const long end = send(QsciScintillaBase::SCI_GETLINEENDPOSITION, line);
  const long next = send(QsciScintillaBase::SCI_POSITIONFROMLINE, line + 1);
  const long length = end - start;
  const long styledLength = (next > end ? next : end) - start;
  const char* bytes = reinterpret_cast<const char*>(static_cast<intptr_t>(editor_->SendScintilla(
      QsciScintillaBase::SCI_GETRANGEPOINTER, static_cast<unsigned long>(start), length)));
  const QString text = QString::fromUtf8(bytes, length);

  // Pieces count UTF-16 units; the styles count bytes.
  byteOffset_.assign(static_cast<size_t>(text.size()) + 1, 0);
  if (text.size() == length) {
    for (size_t i = 0; i < byteOffset_.size(); ++i) byteOffset_[i] = static_cast<int>(i);
  } else {
    int at = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
      byteOffset_[static_cast<size_t>(i)] = at;
      const char16_t c = text[i].unicode();
      if (QChar::isLowSurrogate(c)) continue;  // the pair's bytes went with its first half
      at += c < 0x80 ? 1 : c < 0x800 ? 2 : QChar::isHighSurrogate(c) ? 4 : 3;
    }
    byteOffset_.back() = static_cast<int>(length);
  }

  std::u16string_view view(reinterpret_cast<const char16_t*>(text.utf16()),
                           static_cast<size_t>(text.size()));
  const int before =
      line == 0 ? kLineNormal
                : static_cast<int>(send(QsciScintillaBase::SCI_GETLINESTATE, line - 1));
  pieces_.clear();
  const int after = tokenizer_.Tokenize(view, before, pieces_);
  send(QsciScintillaBase::SCI_SETLINESTATE, line, after);

  styles_.assign(static_cast<size_t>(styledLength), 0);
  for (const Piece& p : pieces_) {
    std::optional<Rgb> colour =
        rule_(p.kind, view.substr(static_cast<size_t>(p.start), static_cast<size_t>(p.length)));
    if (!colour) continue;
    const char style = static_cast<char>(StyleFor(*colour));
    const int from = byteOffset_[static_cast<size_t>(p.start)];
    const int to = byteOffset_[static_cast<size_t>(p.start + p.length)];
    std::fill(styles_.begin() + from, styles_.begin() + to, style);
  }
  send(QsciScintillaBase::SCI_STARTSTYLING, start, 0);
  editor_->SendScintilla(QsciScintillaBase::SCI_SETSTYLINGEX,
                         static_cast<unsigned long>(styledLength), styles_.data());
}

}  // namespace kvo
