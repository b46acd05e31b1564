#pragma once
// The common file-open and file-save dialogs, behind an interface.

#include <optional>
#include <string>
#include <vector>

namespace kvo {

struct FileDialogRequest {
  std::string title;
  // Qt's form: "Source (*.c *.s *.h);;All (*)".
  std::string filter;
  std::string initialDir;
  std::string fileName;
  std::string defaultExt;  // without the dot
  bool mustExist = false;
};

class FileDialogs {
 public:
  virtual ~FileDialogs() = default;
  // The chosen absolute path, or nothing when the user cancelled.
  virtual std::optional<std::string> OpenFile(const FileDialogRequest& request) = 0;
  virtual std::optional<std::string> SaveFile(const FileDialogRequest& request) = 0;
  // Several files at once, in the dialog's order; empty when cancelled.
  // A dialog that cannot select several gives the one OpenFile gives.
  virtual std::vector<std::string> OpenFiles(const FileDialogRequest& request) {
    auto one = OpenFile(request);
    return one ? std::vector<std::string>{*one} : std::vector<std::string>{};
  }
};

}  // namespace kvo
