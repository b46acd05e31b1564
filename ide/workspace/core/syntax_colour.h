#pragma once
// The colour of a coloured piece of text, chosen by its kind and, for
// words, by the keyword table.

#include <cstdint>
#include <optional>
#include <string_view>

namespace kvo {

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

class KeywordTable;

// Nothing when colouring is off (the text keeps the editor's own colour).
// Only a word (kind 1) is looked up: blue for a keyword, black otherwise;
// operators dark blue, strings and character constants red, every other
// kind green.
std::optional<Rgb> HighlightColour(bool highlightOn, uint16_t kind, std::u16string_view text,
                                   const KeywordTable& keywords);

}  // namespace kvo
