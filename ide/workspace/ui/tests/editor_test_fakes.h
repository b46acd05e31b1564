#pragma once
// Scripted dialogs and recording stand-ins for the editor window tests.

#include <QFont>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "command_runner.h"
#include "editor_dialogs.h"
#include "main_window_ops.h"

namespace kvo {

class FakeEditorDialogs : public EditorDialogs {
 public:
  std::optional<QFont> ChooseFixedFont(QWidget*, const QFont& initial) override {
    fontAsked.push_back(initial);
    return Next(fonts);
  }
  bool ConfirmPrint(QWidget*, QPrinter&, bool hasSelection) override {
    printSelection.push_back(hasSelection);
    return print;
  }
  void SetupPrinter(QWidget*, QPrinter&) override { ++printerSetups; }
  std::optional<FindRequest> AskFind(QWidget*, const FindRequest&) override { return Next(finds); }
  std::optional<ReplaceRequest> AskReplace(QWidget*, const ReplaceRequest&) override {
    return Next(replaces);
  }
  std::optional<int> AskLine(QWidget*, int, int) override { return Next(lines); }

  std::deque<std::optional<QFont>> fonts;
  std::deque<std::optional<FindRequest>> finds;
  std::deque<std::optional<ReplaceRequest>> replaces;
  std::deque<std::optional<int>> lines;
  bool print = true;
  std::vector<QFont> fontAsked;
  std::vector<bool> printSelection;
  int printerSetups = 0;

 private:
  template <typename T>
  static std::optional<T> Next(std::deque<std::optional<T>>& q) {
    if (q.empty()) return std::nullopt;
    std::optional<T> v = q.front();
    q.pop_front();
    return v;
  }
};

class RecordingMainWindow : public MainWindowOps {
 public:
  void ShowPanelText(const std::string&) override {}
  void ShowEditorStatusText(const std::string& t) override { status = t; }
  bool BootstrapModeOn() const override { return false; }
  void AddFileToMenu(const std::string& n) override { menu.push_back(n); }
  void AddProjectToMenu(const std::string&) override {}
  void OpenFileInEditor(const std::string&) override {}
  void ShowFileLine(const std::string&, int) override {}
  std::string status;
  std::vector<std::string> menu;
};

class RecordingRunner : public CommandRunner {
 public:
  void RunCommand(const std::string& d, const std::string& c) override { runs.push_back({d, c}); }
  bool Compiling() const override { return false; }
  std::vector<std::pair<std::string, std::string>> runs;
};

}  // namespace kvo
