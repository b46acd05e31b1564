/*
 * Chooses the lines to print, formats a line's text and places lines on pages. Placement measures
 * strings as given, so margin and number must already be in them.
 */
#include "print_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kvo {

LineRange PrintLineRange(bool hasSelection, int startLine, int endLine, int lineCount,
                         bool lastLineEmpty) {
  const int printable = lastLineEmpty ? lineCount - 1 : lineCount;
  if (!hasSelection) return {1, printable};
  return {std::min(startLine, endLine), std::min(std::max(startLine, endLine), printable)};
}

std::string FormatPrintLine(int number, std::string_view text, bool lineNumbers,
                            bool leftMargin) {
  std::string s;
  if (leftMargin) s += "        ";
  if (lineNumbers) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%4d ", number);
    s += buf;
  }
  s += text;
  return s;
}

PrintLayout LayoutPrintedLines(const std::vector<std::string>& lines, const TextMetrics& metrics,
                               double pageWidth, double pageHeight) {
  PrintLayout layout;
  std::vector<PlacedText>& placed = layout.pieces;
  const double h = metrics.LineHeight();
  // At least 1, because x is divided by it below.
  const double stop = std::max(1.0, 8 * metrics.AverageCharWidth());
  int page = 0;
  double y = 0;
  for (const std::string& line : lines) {
    // Without y > 0, a line taller than the page would leave a blank page first.
    if (y > 0 && y + h > pageHeight) {
      ++page;
      y = 0;
    }
    double x = 0;
    size_t from = 0;
    while (from <= line.size()) {
      size_t tab = line.find('\t', from);
      std::string piece = line.substr(from, tab == std::string::npos ? std::string::npos
                                                                     : tab - from);
      if (!piece.empty() && x < pageWidth) placed.push_back({page, x, y, piece});
      if (tab == std::string::npos) break;
      x += metrics.Width(piece);
      // An x already on a stop still moves on: with stops 40 apart, 30 goes to 40 and 40 to 80.
      x = (std::floor(x / stop) + 1) * stop;
      from = tab + 1;
    }
    y += h;
  }
  layout.pages = lines.empty() ? 0 : page + 1;
  return layout;
}

}  // namespace kvo
