#pragma once
// What the other windows and the downloads ask of the main window. The
// main window implements it; tests use a recording fake.

#include <string>

namespace kvo {

class MainWindowOps {
 public:
  virtual ~MainWindowOps() = default;
  // The bottom panel's left part (hints, the running command, downloads).
  virtual void ShowPanelText(const std::string& text) = 0;
  // The bottom panel's right part (the active editor's line and column).
  virtual void ShowEditorStatusText(const std::string& text) = 0;
  // The check mark of Target > Bootstrap Download Mode.
  virtual bool BootstrapModeOn() const = 0;
  virtual void AddFileToMenu(const std::string& name) = 0;
  virtual void AddProjectToMenu(const std::string& name) = 0;
  // Opens the file in an editor window, or brings the one showing it up.
  virtual void OpenFileInEditor(const std::string& name) = 0;
  // The error-line jump: the file in an editor window, caret at the line.
  virtual void ShowFileLine(const std::string& name, int line) = 0;
};

}  // namespace kvo
