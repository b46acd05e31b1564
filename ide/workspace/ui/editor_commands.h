#pragma once
// The main window's commands that need the editor's own parts: File >
// Printer Setup on the printer the editor windows print on, and Options >
// Editor. The File, Edit and Search items that act on the active editor
// window, and their enabling, are the main window's own. Connects itself
// to the main window's actions.

#include <QObject>

class QPrinter;
class TMainForm;

namespace kvo {

class EditorDialogs;
class TEditorOption;

class EditorCommands : public QObject {
  Q_OBJECT
 public:
  EditorCommands(TMainForm& main, TEditorOption& options, EditorDialogs& dialogs,
                 QPrinter& printer);

 private:
  TMainForm& main_;
  TEditorOption& options_;
  EditorDialogs& dialogs_;
  QPrinter& printer_;
};

}  // namespace kvo
