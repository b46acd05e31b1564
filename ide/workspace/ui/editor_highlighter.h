#pragma once
// Colours an editor's document block by block: the tokenizer splits each
// line, carrying comments and strings across lines in the block state,
// and the window's colour rule picks each piece's foreground.

#include <QSyntaxHighlighter>
#include <QTextCharFormat>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "syntax_colour.h"
#include "syntax_tokenizer.h"

namespace kvo {

using ColourRule = std::function<std::optional<Rgb>(uint16_t kind, std::u16string_view text)>;

class EditorHighlighter : public QSyntaxHighlighter {
  Q_OBJECT
 public:
  EditorHighlighter(QTextDocument* document, ColourRule rule);
  // The definition for the next colouring.
  void SetDefinition(const std::string& definition);

 protected:
  void highlightBlock(const QString& text) override;

 private:
  const QTextCharFormat& FormatFor(const Rgb& colour);

  SyntaxTokenizer tokenizer_;
  ColourRule rule_;
  std::vector<Piece> pieces_;
  // One format per colour: there are only a handful.
  std::vector<std::pair<Rgb, QTextCharFormat>> formats_;
};

}  // namespace kvo
