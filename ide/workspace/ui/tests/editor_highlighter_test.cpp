// The control's colouring: the same colours the colour rule gives each
// piece, lines coloured only as they are shown, and none while colouring
// is off.
#include <gtest/gtest.h>

#include <QPixmap>
#include <fstream>
#include <string>

#include "editor_text_control.h"
#include "keyword_table.h"
#include "syntax_definition.h"
#include "testing/temp_dir.h"

namespace kvo {
namespace {

// Passes true for the switch, so the expected colours never depend on whether a control has its
// colouring turned on.
std::optional<Rgb> Rule(uint16_t kind, std::u16string_view text) {
  return HighlightColour(true, kind, text, EditorKeywords());
}

std::string Put(const TempDir& dir, const std::string& name, const std::string& bytes) {
  std::string p = dir.Path() + "/" + name;
  std::ofstream(p, std::ios::binary) << bytes;
  return p;
}

TEST(EditorHighlighterTest, EveryPieceShowsTheColourOfTheRule) {
  // Comments and strings over lines, CR LF and lone CR line ends, and
  // characters of two and three bytes before coloured pieces.
  const std::string text =
      "/* caf\xc3\xa9 \r\n still */ int x;\r\n"
      "char *s = \"\xe2\x82\xac\\\n  more\"; while\r"
      "  \xc3\xa9l\xc3\xa8ve = 0x1F; // t\xc3\xa9st\n"
      "#define N 1\n";
  // Put writes in binary mode, so the mixed CR LF, CR and LF ends reach the control unchanged.
  TempDir dir;
  EditorTextControl c;
  c.SetColourRule(Rule);
  c.LoadFile(Put(dir, "a.c", text));
  // The control is never shown here, so no paint would ask for colours; the range 0 to -1 styles
  // the whole text at once.
  c.SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0L, -1L);
  // A new font keeps the colours.
  QFont font("DejaVu Sans Mono");
  font.setPointSize(13);
  c.SetEditorFont(font);

  // A second tokenizer, run beside the control, supplies the expected pieces.
  SyntaxTokenizer tokenizer(RulesFromDefinition(CSyntaxString));
  int state = kLineNormal;
  int checked = 0;
  // The text ends with a line end, so the last counted line is empty and the loop stops before it.
  for (int line = 1; line < c.LineCount(); ++line) {
    const QString s = QString::fromStdString(c.LineText(line));
    std::u16string_view view(reinterpret_cast<const char16_t*>(s.utf16()),
                             static_cast<size_t>(s.size()));
    std::vector<Piece> pieces;
    state = tokenizer.Tokenize(view, state, pieces);
    const long start = c.SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, line - 1);
    for (const Piece& p : pieces) {
      std::optional<Rgb> want = Rule(p.kind, view.substr(p.start, p.length));
      ASSERT_TRUE(want);
      const long from = start + s.left(p.start).toUtf8().size();
      const long to = start + s.left(p.start + p.length).toUtf8().size();
      for (long at = from; at < to; ++at) {
        EXPECT_EQ(c.StyleColour(c.StyleAt(at)), QColor(want->r, want->g, want->b))
            << "line " << line << " piece at " << p.start;
        ++checked;
      }
    }
  }
  // Guards against a pass in which hardly any byte was compared.
  EXPECT_GT(checked, 60);
}

TEST(EditorHighlighterTest, ColoursOnlyWhatIsShownAndNothingWhileOff) {
  std::string text;
  for (int i = 0; i < 5000; ++i) text += "int x" + std::to_string(i) + "; /* c */\n";
  TempDir dir;
  const std::string file = Put(dir, "big.c", text);
  int asked = 0;
  bool on = true;
  EditorTextControl c;
  c.SetColourRule(
      [&](uint16_t kind, std::u16string_view t) {
        ++asked;
        return Rule(kind, t);
      },
      [&] { return on; });
  c.resize(400, 300);
  c.show();
  c.LoadFile(file);
  // Grabbing the viewport makes it paint, which is what asks for the colours of the visible lines.
  c.viewport()->grab();
  EXPECT_GT(asked, 0);
  EXPECT_LT(c.SendScintilla(QsciScintillaBase::SCI_GETENDSTYLED), 1000) << "the first page only";
  EXPECT_LT(asked, 500);

  on = false;
  c.Rehighlight();
  // Reset after Rehighlight, so the count covers only the jump, the paint and the full colouring
  // request below.
  asked = 0;
  c.SendScintilla(QsciScintillaBase::SCI_GOTOLINE, 4990L);
  c.viewport()->grab();
  c.SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0L, -1L);
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(c.StyleAt(0), 0) << "the colours given before are gone";

  on = true;
  c.Rehighlight();
  c.viewport()->grab();
  EXPECT_GT(asked, 0);
  const long last = c.SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, 4990L);
  EXPECT_NE(c.StyleAt(last), 0) << "the line shown is coloured";
}

}  // namespace
}  // namespace kvo
