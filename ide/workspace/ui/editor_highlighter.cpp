/*
 * Turns the tokenizer's pieces of each line into foreground colours. Qt stores the state that
 * highlightBlock sets and hands it to the next block, so an edit that opens a comment recolours
 * the lines below as well.
 */
#include "editor_highlighter.h"

#include <QColor>
#include <QTextCharFormat>

#include "syntax_definition.h"

namespace kvo {

EditorHighlighter::EditorHighlighter(QTextDocument* document, ColourRule rule)
    : QSyntaxHighlighter(document),
      tokenizer_(RulesFromDefinition(CSyntaxString)),
      rule_(std::move(rule)) {}

void EditorHighlighter::SetDefinition(const std::string& definition) {
  // Text already coloured keeps its colours until the caller rehighlights.
  tokenizer_ = SyntaxTokenizer(RulesFromDefinition(definition));
}

const QTextCharFormat& EditorHighlighter::FormatFor(const Rgb& colour) {
  for (const auto& [rgb, format] : formats_)
    if (rgb == colour) return format;
  QTextCharFormat f;
  f.setForeground(QColor(colour.r, colour.g, colour.b));
  // emplace_back may move the stored formats, so a returned reference holds only until the next
  // new colour is added.
  formats_.emplace_back(colour, f);
  return formats_.back().second;
}

void EditorHighlighter::highlightBlock(const QString& text) {
  std::u16string_view line(reinterpret_cast<const char16_t*>(text.utf16()),
                           static_cast<size_t>(text.size()));
  pieces_.clear();
  setCurrentBlockState(tokenizer_.Tokenize(line, previousBlockState(), pieces_));
  for (const Piece& p : pieces_) {
    std::optional<Rgb> colour =
        rule_(p.kind, line.substr(static_cast<size_t>(p.start), static_cast<size_t>(p.length)));
    if (colour) setFormat(p.start, p.length, FormatFor(*colour));
  }
}

}  // namespace kvo
