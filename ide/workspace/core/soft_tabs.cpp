/*
 * Converts between positions in a line and visual columns, and works out the blanks for a soft
 * tab. Each UTF-16 unit other than a tab counts as one column.
 */
#include "soft_tabs.h"

#include <algorithm>

namespace kvo {

std::vector<std::string> SoftTabInsertions(int tabSize, int column) {
  const int t = std::max(1, tabSize);
  // With a tab size of 4, column 5 gives 4 - 1 = 3 blanks, and column 8 gives a full 4.
  const int n = t - ((column + t) % t);
  std::vector<std::string> out;
  if (n >= 1 && n <= 7) out.push_back(std::string(n, ' '));
  else if (n >= 8) out.assign(n, " ");
  return out;
}

int VisualColumn(std::u16string_view line, int pos, int tabSize) {
  const int t = std::max(1, tabSize);
  int col = 0;
  for (int i = 0; i < pos && i < static_cast<int>(line.size()); ++i)
    col = line[i] == u'\t' ? (col / t + 1) * t : col + 1;
  return col;
}

int PositionOfColumn(std::u16string_view line, int column, int tabSize) {
  const int t = std::max(1, tabSize);
  int col = 0;
  for (int i = 0; i < static_cast<int>(line.size()); ++i) {
    // A column inside a tab yields the position after it: for column 2 in a line starting with a
    // 4-wide tab, that is 1.
    if (col >= column) return i;
    col = line[i] == u'\t' ? (col / t + 1) * t : col + 1;
  }
  return static_cast<int>(line.size());
}

int LeadingIndent(std::u16string_view line) {
  int n = 0;
  while (n < static_cast<int>(line.size()) && (line[n] == u' ' || line[n] == u'\t')) ++n;
  return n;
}

}  // namespace kvo
