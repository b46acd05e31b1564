#pragma once
// The name of the converted source when none is given: the input name with
// its extension replaced by ".s".

#include <optional>
#include <string>
#include <string_view>

namespace yasconv {

// The extension runs from the last '.' of the file-name part (behind the
// last '/') to the end; a name without one gets ".s" appended. Returns
// nothing when the extension is already ".s" or ".S", since the output
// would replace the input.
std::optional<std::string> derive_output_name(std::string_view input_name);

}  // namespace yasconv
