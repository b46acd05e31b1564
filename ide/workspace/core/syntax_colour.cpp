/*
 * Picks a fixed colour by the kind of a piece, once the highlight switch has settled whether a
 * colour applies.
 */
#include "syntax_colour.h"

#include "keyword_table.h"
#include "syntax_tokenizer.h"

namespace kvo {

std::optional<Rgb> HighlightColour(bool highlightOn, uint16_t kind, std::u16string_view text,
                                   const KeywordTable& keywords) {
  if (!highlightOn) return std::nullopt;
  switch (kind) {
    case kKindWord:
      return keywords.IsKeyword(text) ? Rgb{0, 0, 255} : Rgb{0, 0, 0};
    case kKindOperator: return Rgb{0, 0, 192};
    case kKindString:
    case kKindStringCont: return Rgb{255, 0, 0};
    // Comments land here, as would a kind outside the enum.
    default: return Rgb{0, 128, 0};
  }
}

}  // namespace kvo
