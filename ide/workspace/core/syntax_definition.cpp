/*
 * Reads a compact definition string into items and maps these by their position onto the fields a
 * tokenizer works with. Positions carry the meaning, so an item added, dropped or moved among the
 * first five shifts every later rule.
 */
#include "syntax_definition.h"

#include <algorithm>

namespace kvo {

const char* const CSyntaxString = "2\"\\2'\\2//2/*2*/1:1=1(1)2:=";
const char* const AsmSyntaxString = "2\"\\2'\\1;2/*2*/1:1=1(1)2:=";

std::vector<SyntaxItem> ReadSyntaxDefinition(std::string_view d) {
  std::vector<SyntaxItem> items;
  size_t i = 0;
  while (i < d.size()) {
    if (d[i] == '2') {
      if (i + 2 >= d.size()) break;
      items.push_back({d[i + 1], d[i + 2]});
      i += 3;
    } else if (d[i] == '1') {
      if (i + 1 >= d.size()) break;
      items.push_back({d[i + 1], std::nullopt});
      i += 2;
    } else {
      ++i;
    }
  }
  return items;
}

namespace {

std::string Text(const SyntaxItem& item) {
  std::string s(1, item.first);
  if (item.second) s += *item.second;
  return s;
}

}  // namespace

SyntaxRules RulesFromDefinition(std::string_view definition) {
  std::vector<SyntaxItem> items = ReadSyntaxDefinition(definition);
  SyntaxRules r;
  for (size_t n = 0; n < items.size(); ++n) {
    const SyntaxItem& it = items[n];
    // A definition with fewer items leaves the remaining rules at their defaults, 0 or an empty
    // text. Every item from the sixth on is an operator.
    switch (n) {
      case 0:
        r.stringDelimiter = it.first;
        r.stringEscape = it.second.value_or(0);
        break;
      case 1:
        r.charDelimiter = it.first;
        r.charEscape = it.second.value_or(0);
        break;
      case 2: r.lineComment = Text(it); break;
      case 3: r.blockOpen = Text(it); break;
      case 4: r.blockClose = Text(it); break;
      default: r.operators.push_back(Text(it)); break;
    }
  }
  r.assemblerQuotes = r.lineComment == ";";
  // The tokenizer takes the first operator that matches, so ":=" must stand before ":" or it would
  // be split in two.
  std::stable_sort(r.operators.begin(), r.operators.end(),
                   [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
  return r;
}

}  // namespace kvo
