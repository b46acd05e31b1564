#pragma once
// The main window's editor commands: the File, Edit and Search items that
// act on the active editor window, their enabling each time a menu opens,
// File > Printer Setup and Options > Editor. Connects itself to the main
// window's actions.

#include <QObject>

class QAction;
class QPrinter;
class TMainForm;

namespace kvo {

class EditorDialogs;
class EditorWindow;
class TEditorOption;

class EditorCommands : public QObject {
  Q_OBJECT
 public:
  EditorCommands(TMainForm& main, TEditorOption& options, EditorDialogs& dialogs,
                 QPrinter& printer);

  // The opening handlers: enable each item by its rule.
  void FileMenuClick();
  void Edit1Click();
  void Search1Click();
  void GotoMark1Click();

 private:
  // Connects item to fn, run on the active editor window only.
  template <typename Fn>
  void OnEditor(QAction* item, Fn fn);
  EditorWindow* Active() const;
  void Revert(EditorWindow& w);

  TMainForm& main_;
  TEditorOption& options_;
  EditorDialogs& dialogs_;
  QPrinter& printer_;
};

}  // namespace kvo
