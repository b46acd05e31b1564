/*
 * Answers the EditorWindow interface with no text or file access behind it. Requests are stored in
 * public fields that a test reads afterwards, while name, modified and saveAnswer can be set
 * beforehand to steer the replies. Loading a file also reports it to the main window, and that is
 * the one call that reaches out of this class.
 */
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
  // The Qt parent owns the window. main may be null; loading then skips the recent files.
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
  // The question is recorded even when there is nothing to save. saveAnswer counts only while
  // modified is true; otherwise the answer is Yes whatever it holds.
  MsgAnswer AskSaveEditor(bool withCancel) override {
    asked.push_back(withCancel);
    return modified ? saveAnswer : MsgAnswer::Yes;
  }
  // The menu operations, recorded by name.
  void SaveEditor() override { ops.push_back("SaveEditor"); }
  void SaveEditorAs() override { ops.push_back("SaveEditorAs"); }
  void PrintEditor() override { ops.push_back("PrintEditor"); }
  void RevertEditor() override { ops.push_back("RevertEditor"); }
  void Undo() override { ops.push_back("Undo"); }
  void Redo() override { ops.push_back("Redo"); }
  void Cut() override { ops.push_back("Cut"); }
  void Copy() override { ops.push_back("Copy"); }
  void Paste() override { ops.push_back("Paste"); }
  void SelectAll() override { ops.push_back("SelectAll"); }
  void ClearAll() override { ops.push_back("ClearAll"); }
  void Find() override { ops.push_back("Find"); }
  void FindNext() override { ops.push_back("FindNext"); }
  void Replace() override { ops.push_back("Replace"); }
  void GotoLineDialog() override { ops.push_back("GotoLineDialog"); }
  void SetEditorMark(int n) override { ops.push_back("SetEditorMark " + std::to_string(n)); }
  // Marks are recorded in ops but not kept, so this stays false even after SetEditorMark.
  bool EditorMarkSet(int) const override { return false; }
  void GotoEditorMark(int n) override { ops.push_back("GotoEditorMark " + std::to_string(n)); }
  // The option is joined without a separator and brings its own blanks: " -c " is recorded as
  // "CompileEditorFile -c ".
  void CompileEditorFile(const std::string& option) override {
    ops.push_back("CompileEditorFile" + option);
  }
  bool CanUndo() const override { return false; }
  bool CanRedo() const override { return false; }
  int SelectionSize() const override { return 0; }
  bool CanFindAgain() const override { return false; }

  std::string name;
  bool modified = false;
  MsgAnswer saveAnswer = MsgAnswer::Yes;
  // Each requested line in call order, repeats included, so a test can tell two jumps to one line
  // from a single jump.
  std::vector<int> lines;
  std::vector<bool> asked;
  std::vector<std::string> ops;

 private:
  MainWindowOps* main_;
};

}  // namespace kvo
