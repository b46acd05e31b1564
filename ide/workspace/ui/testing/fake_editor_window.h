#pragma once
// A stand-in editor window for tests of the windows that open, find and
// close editor windows: it records what is asked of it.

#include <QWidget>

#include <string>
#include <vector>

#include "editor_window.h"
#include "main_window_ops.h"

namespace kvo {

class FakeEditorWindow : public QWidget, public EditorWindow {
 public:
  FakeEditorWindow(QWidget* parent, MainWindowOps* main) : QWidget(parent), main_(main) {
    resize(200, 100);
  }

  QWidget* Widget() override { return this; }
  std::string EditorFileName() const override { return name; }
  bool EditorModified() const override { return modified; }
  void MakeUntitled() override {
    name.clear();
    setWindowTitle("Untitled");
  }
  // Like the real one: the loaded file joins the recent files.
  void LoadEditorFile(const std::string& n) override {
    name = n;
    setWindowTitle(QString::fromStdString(n));
    if (main_) main_->AddFileToMenu(n);
  }
  void GotoEditorLine(int line) override { lines.push_back(line); }
  MsgAnswer AskSaveEditor(bool withCancel) override {
    asked.push_back(withCancel);
    return modified ? saveAnswer : MsgAnswer::Yes;
  }

  std::string name;
  bool modified = false;
  MsgAnswer saveAnswer = MsgAnswer::Yes;
  std::vector<int> lines;
  std::vector<bool> asked;

 private:
  MainWindowOps* main_;
};

}  // namespace kvo
