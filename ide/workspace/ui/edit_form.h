#pragma once
// TEditForm: the editor window, an MDI child that shows one text in its
// editor control. Its behaviour is EditorLogic's; the form adds the
// widgets, printing, and find and replace.

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "editor_dialogs.h"
#include "editor_logic.h"
#include "editor_text_control.h"
#include "editor_window.h"

class QPrinter;

namespace kvo {

class CommandRunner;
class FileDialogs;
class MainWindowOps;
class TEditorOption;

// What every editor window is given by the main window.
struct EditorServices {
  MainWindowOps* main = nullptr;
  Dialogs* dialogs = nullptr;
  FileDialogs* fileDialogs = nullptr;
  EditorDialogs* editorDialogs = nullptr;
  CommandRunner* runner = nullptr;
  // The compiler flag strings: preprocessor, compiler and linker flags.
  std::function<std::string()> allFlags;
  // The open editor windows, in the main window's child order.
  std::function<std::vector<EditorWindow*>()> editorWindows;
  TEditorOption* options = nullptr;
  // The printer shared with File > Printer Setup.
  QPrinter* printer = nullptr;
  // The IDE's current directory, for relative names.
  std::function<std::string()> currentDirectory;
};

class TEditForm : public QWidget, public EditorWindow, public EditorFrame {
  Q_OBJECT
 public:
  explicit TEditForm(const EditorServices& services, QWidget* parent = nullptr);

  EditorTextControl* TextEditor() { return TextEditor_; }
  EditorLogic& Logic() { return logic_; }

  // EditorWindow
  QWidget* Widget() override { return this; }
  std::string EditorFileName() const override { return logic_.EditorFileName(); }
  bool EditorModified() const override { return logic_.EditorModified(); }
  void MakeUntitled() override { logic_.MakeUntitled(); }
  void LoadEditorFile(const std::string& name) override { logic_.LoadEditorFile(name); }
  void GotoEditorLine(int line) override { logic_.GotoEditorLine(line); }
  MsgAnswer AskSaveEditor(bool withCancel) override;
  void SaveEditor() override { logic_.SaveEditor(); }
  void SaveEditorAs() override { logic_.SaveEditorAs(); }
  void PrintEditor() override;
  void RevertEditor() override { logic_.Revert(); }
  void Undo() override { TextEditor_->undo(); }
  void Redo() override { TextEditor_->redo(); }
  void Cut() override { TextEditor_->cut(); }
  void Copy() override { TextEditor_->copy(); }
  void Paste() override { TextEditor_->paste(); }
  void SelectAll() override { TextEditor_->selectAll(); }
  void ClearAll() override { logic_.ClearAll(); }
  void Find() override;
  void FindNext() override;
  void Replace() override;
  void GotoLineDialog() override;
  void SetEditorMark(int n) override { logic_.SetEditorMark(n); }
  bool EditorMarkSet(int n) const override { return logic_.EditorMarkSet(n); }
  void GotoEditorMark(int n) override { logic_.GotoEditorMark(n); }
  void CompileEditorFile(const std::string& option) override { logic_.CompileEditorFile(option); }
  bool CanUndo() const override;
  bool CanRedo() const override;
  int SelectionSize() const override { return TextEditor_->SelectionSize(); }
  bool CanFindAgain() const override { return haveFind_; }

  // EditorFrame
  void SetCaption(const std::string& caption) override;
  std::string Caption() const override;
  void BringToFront() override;
  Rgb SystemHighlight() const override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  // A window that appears takes the keyboard: typing goes into its text.
  void showEvent(QShowEvent* event) override;

 private:
  EditorLinks Links();
  void FindAgain();
  bool FindFrom(const FindRequest& request);
  // One press of the replace dialog.
  void ReplaceOnce(const ReplaceRequest& request);

  EditorServices services_;
  EditorTextControl* TextEditor_;
  EditorLogic logic_;
  FindRequest lastFind_;
  ReplaceRequest lastReplace_;
  bool haveFind_ = false;
};

// Makes TEditForms for the main window; nullptr when one can not be made.
EditorWindowFactory MakeEditorWindowFactory(EditorServices services);

}  // namespace kvo
