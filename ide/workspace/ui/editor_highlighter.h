#pragma once
// Colours an editor control the way Scintilla asks a container to: only
// the lines it is about to show that are not yet styled. The tokenizer
// splits each line, carrying comments and strings across lines in the
// line's state, and the window's colour rule picks each piece's
// foreground. Each colour the rule gives gets a style of its own.

#include <QObject>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "syntax_colour.h"
#include "syntax_tokenizer.h"

class QsciScintilla;

namespace kvo {

using ColourRule = std::function<std::optional<Rgb>(uint16_t kind, std::u16string_view text)>;

class EditorHighlighter : public QObject {
  Q_OBJECT
 public:
  EditorHighlighter(QsciScintilla* editor, ColourRule rule, std::function<bool()> on);
  // The definition for the next colouring.
  void SetDefinition(const std::string& definition);
  // Forgets every colour given so far: lines are coloured again when they
  // are next shown, and not at all while colouring is off.
  void Restyle();
  // The styles take the editor's font again (after it changed).
  void ApplyFont();

 private:
  // The style of a colour; 0, the plain style, when the styles run out.
  int StyleFor(const Rgb& colour);
  void StyleUpTo(long position);
  void StyleLine(long line);

  QsciScintilla* editor_;
  SyntaxTokenizer tokenizer_;
  ColourRule rule_;
  std::function<bool()> on_;
  std::vector<Piece> pieces_;
  std::vector<char> styles_;     // one per byte of the line being styled
  std::vector<int> byteOffset_;  // UTF-16 index -> byte offset in the line
  std::vector<std::pair<Rgb, int>> colourStyles_;
};

}  // namespace kvo
