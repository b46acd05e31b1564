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
};

// Makes a new editor window as an MDI child's widget, or nullptr on failure.
using EditorWindowFactory = std::function<EditorWindow*(QWidget* parent)>;

}  // namespace kvo
