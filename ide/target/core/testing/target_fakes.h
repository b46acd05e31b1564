/*
 * Stands in for the status list, main window, terminal display and status window of a download,
 * keeping what it is told in public fields that tests read or preset. The status window also acts
 * back on the download: cancelling or closing it raises the cancel flag. Nothing here lowers that
 * flag, so a test has to clear it before it starts.
 */
#pragma once
// Recording fakes of what a download talks to besides the port.

#include <string>
#include <vector>

#include "cancel_flag.h"
#include "download_status_window.h"
#include "main_window_ops.h"
#include "status_sink.h"
#include "terminal_display.h"

namespace kvo {

class FakeStatus : public StatusSink {
 public:
  void EnableStatusOutput() override {}
  void DisableStatusOutput() override {}
  void ClearStatus() override {
    lines.clear();
    ++clears;
  }
  void AddStatusLine(const std::string& text) override { lines.push_back(text); }
  void AddProgressDot() override {
    // A dot joins the last line, and with no line yet it starts one, since back() needs an
    // element.
    if (lines.empty()) lines.emplace_back();
    lines.back() += ".";
  }
  void AppendFileToStatus(const std::string&) override {}

  std::vector<std::string> lines;
  int clears = 0;
};

class FakeMainWindow : public MainWindowOps {
 public:
  void ShowPanelText(const std::string& text) override { panel.push_back(text); }
  void ShowEditorStatusText(const std::string&) override {}
  bool BootstrapModeOn() const override { return bootstrapMode; }
  void AddFileToMenu(const std::string&) override {}
  void AddProjectToMenu(const std::string&) override {}
  void OpenFileInEditor(const std::string&) override {}
  void ShowFileLine(const std::string&, int) override {}

  std::vector<std::string> panel;
  bool bootstrapMode = true;
};

class FakeDisplay : public TerminalDisplay {
 public:
  void SetActive(bool a) override { active = a; }
  bool active = true;
};

class FakeStatusWindow : public DownloadStatusWindow {
 public:
  void Open() override {
    open = true;
    ++opens;
  }
  bool IsOpen() const override { return open; }
  void SetProgress(int percent) override { progress.push_back(percent > 100 ? 100 : percent); }
  // Closing from the program takes the same path as the user's close box, so it raises the cancel
  // flag too.
  void Close() override { UserClose(); }

  // The user's Cancel button and close box.
  void UserCancel() { SetCancelFlag(true); }
  void UserClose() {
    SetCancelFlag(true);
    open = false;
  }

  bool open = false;
  int opens = 0;
  std::vector<int> progress;
};

}  // namespace kvo
