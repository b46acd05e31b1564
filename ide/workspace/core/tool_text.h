#pragma once
// Tool output is bytes in whatever encoding the tool used. The status
// window shows UTF-8, so each line is taken as UTF-8 when it is valid and
// as Latin-1 otherwise.

#include <string>
#include <string_view>

namespace kvo {

bool IsValidUtf8(std::string_view bytes);

// One line of tool output as UTF-8 text, with every CR removed.
std::string DecodeToolLine(std::string_view bytes);

}  // namespace kvo
