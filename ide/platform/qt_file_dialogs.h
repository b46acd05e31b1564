#pragma once
// File-open and file-save dialogs through QFileDialog. Qt's own dialog is
// used rather than the desktop's, so that filters behave the same
// everywhere.

#include "file_dialogs.h"

class QWidget;

namespace kvo {

class QtFileDialogs : public FileDialogs {
 public:
  void SetParent(QWidget* parent) { parent_ = parent; }
  std::optional<std::string> OpenFile(const FileDialogRequest& request) override;
  std::optional<std::string> SaveFile(const FileDialogRequest& request) override;
  std::vector<std::string> OpenFiles(const FileDialogRequest& request) override;

 private:
  std::optional<std::string> Run(const FileDialogRequest& request, bool save);
  QWidget* parent_ = nullptr;
};

}  // namespace kvo
