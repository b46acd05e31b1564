#pragma once
// The fixed text of the editor key help window, and the about box's
// product name.

#include <string>
#include <vector>

namespace kvo {

const std::vector<std::string>& EditorKeyHelpLines();
constexpr const char* kProductName = "KVO11 for Windows V5";

}  // namespace kvo
