#pragma once
// What the main window, the status window and the builds need of an editor
// window. The editor window's form implements it; the main window finds
// its MDI children that are editor windows through dynamic_cast to it and
// creates new ones through the factory it is given.

#include <functional>
#include <string>

#include "dialogs.h"

class QWidget;

namespace kvo {

class EditorWindow {
 public:
  virtual ~EditorWindow() = default;
  virtual QWidget* Widget() = 0;
  // The file's name, or "" for an untitled text.
  virtual std::string EditorFileName() const = 0;
  virtual bool EditorModified() const = 0;
  virtual void MakeUntitled() = 0;
  virtual void LoadEditorFile(const std::string& name) = 0;
  // Caret at column 0 of the line; the window comes to the front.
  virtual void GotoEditorLine(int line) = 0;
  // Asks to save a modified text: Yes (saved), No, or Cancel when allowed.
  // An unmodified text answers Yes without asking.
  virtual MsgAnswer AskSaveEditor(bool withCancel) = 0;

  // The operations of the File, Edit, Search and Compile menus. Each one
  // checks its own condition again when it runs, since a shortcut can
  // reach it while its menu's enabled state is stale.
  virtual void SaveEditor() = 0;
  virtual void SaveEditorAs() = 0;
  virtual void PrintEditor() = 0;
  virtual void RevertEditor() = 0;
  virtual void Undo() = 0;
  virtual void Redo() = 0;
  virtual void Cut() = 0;
  virtual void Copy() = 0;
  virtual void Paste() = 0;
  virtual void SelectAll() = 0;
  // Asks first; the text is emptied without undo.
  virtual void ClearAll() = 0;
  virtual void Find() = 0;
  virtual void FindNext() = 0;
  virtual void Replace() = 0;
  virtual void GotoLineDialog() = 0;
  // n from 1 to 5.
  virtual void SetEditorMark(int n) = 0;
  virtual bool EditorMarkSet(int n) const = 0;
  virtual void GotoEditorMark(int n) = 0;
  // option is " -c ", " " or " -S ".
  virtual void CompileEditorFile(const std::string& option) = 0;
  // What the menus are enabled by.
  virtual bool CanUndo() const = 0;
  virtual bool CanRedo() const = 0;
  virtual int SelectionSize() const = 0;
  virtual bool CanFindAgain() const = 0;
};

// Makes a new editor window as an MDI child's widget, or nullptr on failure.
using EditorWindowFactory = std::function<EditorWindow*(QWidget* parent)>;

}  // namespace kvo
