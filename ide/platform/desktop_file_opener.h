#pragma once
// Opens a file with the desktop's handler for its type.

#include "help_file.h"

namespace kvo {

class DesktopFileOpener : public FileOpener {
 public:
  bool OpenFile(const std::string& path) override;
};

}  // namespace kvo
