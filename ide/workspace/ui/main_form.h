#pragma once
// The MDI main window: menus, the two bottom panels, the recent-file and
// recent-project lists, and the opening of editor windows. Every menu item
// is a public QAction named as in the menus' design, so that the forms
// built later connect their commands to them.

#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <memory>
#include <string>

#include "app_context.h"
#include "editor_window.h"
#include "file_dialogs.h"
#include "guarded_slot.h"
#include "help_file.h"
#include "main_settings.h"
#include "main_window_ops.h"
#include "menu_state.h"
#include "status_sink.h"

class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QPlainTextEdit;
class QPrinter;
class QToolBar;

// Makes the project window's widget (an MDI child's), or nullptr.
using ProjectWindowFactory = std::function<QWidget*(QWidget* parent)>;

class TMainForm : public QMainWindow, public kvo::MainWindowOps {
  Q_OBJECT

 public:
  // Opens the settings files of settingsDir and loads the main settings;
  // registers the main settings' store with app first, so that it is
  // stored last at shutdown.
  TMainForm(kvo::AppContext& app, kvo::FileDialogs& fileDialogs, const std::string& settingsDir,
            QWidget* parent = nullptr);
  ~TMainForm() override;

  kvo::AppContext& app() { return app_; }
  QMdiArea* mdiArea() const { return mdiArea_; }

  // Runs fn as a slot body: an exception becomes an error box.
  template <typename Fn>
  auto Guard(Fn fn) {
    return kvo::GuardedSlot(app_.dialogs(), std::move(fn));
  }

  // kvo::MainWindowOps
  void ShowPanelText(const std::string& text) override;
  void ShowEditorStatusText(const std::string& text) override;
  bool BootstrapModeOn() const override;
  void AddFileToMenu(const std::string& name) override;
  void AddProjectToMenu(const std::string& name) override;
  void OpenFileInEditor(const std::string& name) override;
  void ShowFileLine(const std::string& name, int line) override;

  const kvo::RecentList& RecentFiles() const { return settings_.files; }
  const kvo::RecentList& RecentProjects() const { return settings_.projects; }
  bool InFileMenu(const std::string& name) const { return settings_.files.InFileMenu(name); }
  int FileMenuIndex(const std::string& name) const {
    return settings_.files.FileMenuIndex(name);
  }

  // Editor windows.
  void SetEditorWindowFactory(kvo::EditorWindowFactory factory) { editorFactory_ = factory; }
  // The one editor window that shows name, else nullptr; two windows on
  // the same file give a warning and nullptr.
  kvo::EditorWindow* FindEditorWindow(const std::string& name);
  // Brings up the window on name, or opens a new one whose placement is
  // that stored for recent file slot (when slot > 0) and loads the file.
  kvo::EditorWindow* OpenEditorWindow(const std::string& name, int slot);
  // Every editor window, in the order of creation.
  std::vector<kvo::EditorWindow*> EditorWindows() const;
  // The editor window of the current MDI child, or nullptr.
  kvo::EditorWindow* ActiveEditor() const;
  void FileNew();
  void FileOpen();
  // The file last chosen through File > Open; empty at start.
  std::string LastOpenedFile;

  // The project window.
  void SetProjectWindowFactory(ProjectWindowFactory factory) { projectFactory_ = factory; }
  // The open project's directory, for File > Open; "" without a project.
  void SetProjectDirectory(std::function<std::string()> f) { projectDirectory_ = f; }
  // The project window's widget, or nullptr when no project is open.
  QWidget* ProjectForm() const;
  // Closes the open project window (which may refuse) and opens a new
  // one; false when the old one stayed.
  bool ReplaceProjectWindow();
  // A new project window whose project failed to open goes at once,
  // without its close handler.
  void DropProjectWindow(bool ok);

  void LoadMainSettings();
  void SaveMainSettings();

  // The status window: where the toolbar's refusals go, and what Edit >
  // Copy copies from while it is the active window.
  void SetStatusWindow(QWidget* form, QPlainTextEdit* text, kvo::StatusSink* sink);
  // Whether an outside command runs (the build runner's Compiling).
  void SetCompilingQuery(std::function<bool()> compiling) { compiling_ = std::move(compiling); }
  void SetHelpFile(kvo::HelpFile* help) { help_ = help; }
  // The printer that File > Printer Setup sets up and the editors print on.
  QPrinter* Printer();

  // What the enabling of the commands depends on, now.
  kvo::UiFacts Facts() const;
  // Applies the enabling rules to every command. Runs when a menu opens,
  // when the active window or the clipboard changes, and before each
  // shortcut is matched, so a shortcut follows the same rule as its item.
  void UpdateMenuState();
  void VisualToolbar1ButtonPress(int button);
  // The key help window: brought up when open, else made.
  void KeyHelp1Click();
  QWidget* KeyForm() const;
  // Help > About: a box made for the showing and destroyed after it.
  void HelpAboutItemClick();

  // Menus and their items.
  QMenu* FileMenu;
  QAction *FileNewItem, *FileOpenItem, *N1, *Save2, *SaveAs2, *Revert1, *Print1, *PrinterSetup1,
      *N13, *FileExitItem, *N2, *N11, *N21, *N31, *N41, *N51;
  QMenu* Edit1;
  QAction *Undo1, *Redo1, *N10, *Cut1, *Copy1, *Paste1, *N6, *SelectAll1, *ClearAllnoundo1;
  QMenu* Search1;
  QAction *Find1, *FindNext1, *Replace1, *N8, *N9, *GotoLine1;
  QMenu *Mark1, *GotoMark1;
  QAction *M1, *M2, *M3, *M4, *M5, *G1, *G2, *G3, *G4, *G5;
  QMenu* Compile1;
  QAction *ToExecutable1, *ToObject1, *ToAssembly1, *N7, *InterruptCompilation1;
  QMenu* Project1;
  QAction *BuildProject1, *RebuildAll1, *New1, *Open1, *Save1, *SaveAs1, *N4, *N12, *N22;
  QMenu* Target1;
  QAction *Terminal3, *SpecialDL;
  QMenu* Options1;
  QAction *OptionCompilerItem, *Terminal1, *Editor1, *EditToolMenu1;
  QMenu* Tools1;
  QMenu* WindowMenu;
  QAction *WindowTileItem, *WindowCascadeItem, *WindowArrangeItem;
  QMenu* Help1;
  QAction *HelpContentsItem, *HelpSearchItem, *N3, *EditorKeyHelp1, *N5, *HelpAboutItem;

  QToolBar* VisualToolbar1;
  QAction* ToolbarButtons[kvo::kToolbarButtons];

  QLabel* Panel1;
  QLabel* Panel2;

 signals:
  // A recent project was chosen (its file name); the project work opens it.
  void RecentProjectChosen(const QString& name);

 protected:
  bool event(QEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void CreateMenus();
  void CreateFileMenu();
  void CreateEditMenu();
  void CreateSearchMenu();
  void CreateCompileMenu();
  void CreateProjectMenu();
  void CreateTargetMenu();
  void CreateOptionsMenu();
  void CreateWindowMenu();
  void CreateHelpMenu();
  void CreatePanels();
  void CreateToolbar();
  void ConnectEditorCommands();
  void ConnectHelpCommands();
  void SetHelpContexts();
  static int MenuHelpContext(QMenu* menu);
  bool ContextHelpKey(QObject* watched, QEvent* e);
  // Runs op on the active editor window when rule allows it now: a command
  // checks its own condition again, since a shortcut or a stale item can
  // reach it.
  void OnEditor(QAction* action, bool kvo::MenuState::*rule,
                std::function<void(kvo::EditorWindow&)> op);
  void RevertEditor();
  void CopyCommand();
  void AddStatusLine(const std::string& text);
  void UpdateWindowMenu();
  void ArrangeIcons();
  void KeepChildrenInArea();
  void UpdateRecentMenus();
  // Asks every MDI child whether it may close; false at the first refusal.
  bool ChildrenAgreeToClose();
  kvo::EditorWindow* NewEditorWindow(QMdiSubWindow** sub);
  // At least 80 columns of the editor's font and most of the area's
  // height, all of it inside the area.
  void GiveEditorDefaultSize(QMdiSubWindow* sub);
  // The MDI child that shows widget (a factory may have made it one
  // already); closing it deletes it.
  QMdiSubWindow* ChildWindow(QWidget* widget);
  QAction* Item(QMenu* menu, const char* caption, const char* hint = nullptr,
                const QKeySequence& key = QKeySequence());

  kvo::AppContext& app_;
  kvo::FileDialogs& fileDialogs_;
  QMdiArea* mdiArea_;
  kvo::MainSettings settings_;
  kvo::EditorWindowFactory editorFactory_;
  ProjectWindowFactory projectFactory_;
  std::function<std::string()> projectDirectory_;
  QPointer<QMdiSubWindow> projectForm_;
  QPointer<QMdiSubWindow> keyForm_;
  std::string openDialogDir_;
  QPointer<QWidget> statusForm_;
  QPointer<QPlainTextEdit> statusText_;
  kvo::StatusSink* statusSink_ = nullptr;
  std::function<bool()> compiling_;
  kvo::HelpFile* help_ = nullptr;
  std::unique_ptr<QPrinter> printer_;
  bool clipboardHasText_ = false;
};
