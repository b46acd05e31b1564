#pragma once
// Columns, soft tabs and auto indent: the arithmetic of the editor's
// Tab and Return keys.

#include <string>
#include <string_view>
#include <vector>

namespace kvo {

// The insertions one Tab makes with soft tabs on, caret at column: the
// blanks up to the next multiple of the tab size, as one insertion for
// up to seven blanks and one blank per insertion beyond that. A tab size
// below 1 counts as 1 (one blank).
std::vector<std::string> SoftTabInsertions(int tabSize, int column);

// The 0-based column of position pos in line, tabs expanded to the next
// multiple of the tab size (taken as at least 1).
int VisualColumn(std::u16string_view line, int pos, int tabSize);

// The position in line whose column is column, or the line's end.
int PositionOfColumn(std::u16string_view line, int column, int tabSize);

// The number of blanks and tabs the line begins with.
int LeadingIndent(std::u16string_view line);

}  // namespace kvo
