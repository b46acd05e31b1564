#pragma once
// What an editor print puts on paper: the range of lines, each printed
// line's text, and where each piece of it lands on which page.

#include <string>
#include <string_view>
#include <vector>

namespace kvo {

struct LineRange {
  int first;
  int last;
  bool operator==(const LineRange&) const = default;
};

// With a selection, its first to its last line whichever way it was made;
// without one, the whole text. Either way the range ends at the last line
// holding text or a line end: the empty line after a final line end
// (lastLineEmpty) is not printed.
LineRange PrintLineRange(bool hasSelection, int startLine, int endLine, int lineCount,
                         bool lastLineEmpty);

// 8 blanks for the left margin, "%4d " for the line number, then the
// whole line.
std::string FormatPrintLine(int number, std::string_view text, bool lineNumbers,
                            bool leftMargin);

// The printer's font as the layout needs it.
class TextMetrics {
 public:
  virtual ~TextMetrics() = default;
  virtual double Width(std::string_view text) const = 0;
  virtual double LineHeight() const = 0;
  virtual double AverageCharWidth() const = 0;
};

struct PlacedText {
  int page;  // from 0
  double x;
  double y;  // top of the line
  std::string text;
  bool operator==(const PlacedText&) const = default;
};

// Lines top to bottom, a new page when the next line would not fit. A tab
// moves to the next stop; stops are eight average character widths apart.
// Pieces that begin right of the page are dropped; the printer clips the
// rest at the edge.
struct PrintLayout {
  std::vector<PlacedText> pieces;
  int pages = 0;  // 0 for no lines
};

PrintLayout LayoutPrintedLines(const std::vector<std::string>& lines, const TextMetrics& metrics,
                               double pageWidth, double pageHeight);

}  // namespace kvo
