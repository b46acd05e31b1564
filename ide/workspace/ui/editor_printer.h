#pragma once
// Prints lines of text as a printer text file: one printed line per line,
// tab stops eight average character widths apart, a new page when the
// next line does not fit, no header or footer.

#include <string>
#include <vector>

class QFont;
class QPrinter;

namespace kvo {

// Throws std::runtime_error when the printer can not start the job or a
// new page; printing ends there.
void PrintTextLines(QPrinter& printer, const QFont& font, const std::vector<std::string>& lines);

}  // namespace kvo
