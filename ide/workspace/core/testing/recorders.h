#pragma once
// The main window and the command runner as the editor windows and the
// project see them: each records what it is asked, so a test can check it.

#include <string>
#include <utility>
#include <vector>

#include "command_runner.h"
#include "main_window_ops.h"

namespace kvo {

class RecordingMainWindow : public MainWindowOps {
 public:
  void ShowPanelText(const std::string&) override {}
  void ShowEditorStatusText(const std::string& t) override { status = t; }
  bool BootstrapModeOn() const override { return false; }
  void AddFileToMenu(const std::string& n) override { menu.push_back(n); }
  void AddProjectToMenu(const std::string& n) override { projects.push_back(n); }
  void OpenFileInEditor(const std::string& n) override { opened.push_back(n); }
  void ShowFileLine(const std::string&, int) override {}
  std::string status;
  std::vector<std::string> menu, projects, opened;
};

class RecordingRunner : public CommandRunner {
 public:
  void RunCommand(const std::string& d, const std::string& c) override { runs.push_back({d, c}); }
  bool Compiling() const override { return false; }
  std::vector<std::pair<std::string, std::string>> runs;
};

}  // namespace kvo
