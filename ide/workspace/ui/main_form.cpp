#include "main_form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QStatusTipEvent>

#include "close_query.h"
#include "paths.h"
#include "window_geometry.h"

namespace {

// Qt takes a filter's patterns from inside its parentheses.
constexpr const char* kOpenFilter =
    "Source (*.c *.s *.h);;Output (*.o *.s19 *.ihx *.mp *.lis *.lst);;"
    "Project (*.mak *.ypj *.lnk);;All (*)";

// "&" in a file name would show as a mnemonic.
QString MenuText(const std::string& caption, int k) {
  std::string name = kvo::StripMenuNumber(caption);
  return QString("&%1 ").arg(k) + QString::fromStdString(name).replace("&", "&&");
}

}  // namespace

TMainForm::TMainForm(kvo::AppContext& app, kvo::FileDialogs& fileDialogs,
                     const std::string& settingsDir, QWidget* parent)
    : QMainWindow(parent), app_(app), fileDialogs_(fileDialogs) {
  setObjectName("MainForm");
  // Hints reach ShowPanelText through event().
  setWindowTitle(kvo::kApplicationTitle);
  app_.OpenIniFiles(settingsDir);
  app_.AddSettingsStore("MainForm", [this] { SaveMainSettings(); });

  mdiArea_ = new QMdiArea(this);
  mdiArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  mdiArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setCentralWidget(mdiArea_);
  resize(640, 448);
  CreateMenus();
  CreatePanels();
  SpecialDL->setText("&Bootstrap Download Mode");
  LoadMainSettings();
}

TMainForm::~TMainForm() = default;

// ---------------------------------------------------------------- menus

QAction* TMainForm::Item(QMenu* menu, const char* caption, const char* hint,
                         const QKeySequence& key) {
  QAction* a = menu->addAction(QString::fromUtf8(caption));
  if (hint) a->setStatusTip(QString::fromUtf8(hint));
  if (!key.isEmpty()) a->setShortcut(key);
  return a;
}

void TMainForm::CreateMenus() {
  CreateFileMenu();
  CreateEditMenu();
  CreateSearchMenu();
  CreateCompileMenu();
  CreateProjectMenu();
  CreateTargetMenu();
  CreateOptionsMenu();
  Tools1 = menuBar()->addMenu("T&ools");
  CreateWindowMenu();
  CreateHelpMenu();
}

void TMainForm::CreateFileMenu() {
  FileMenu = menuBar()->addMenu("&File");
  FileNewItem = Item(FileMenu, "&New", "Create a new file", QKeySequence("Ctrl+N"));
  FileOpenItem = Item(FileMenu, "&Open...", "Open an existing file", QKeySequence("Ctrl+O"));
  N1 = FileMenu->addSeparator();
  Save2 = Item(FileMenu, "&Save", "Save the file", QKeySequence("Ctrl+S"));
  SaveAs2 = Item(FileMenu, "Save &As", "Save the file to a new name");
  Revert1 = Item(FileMenu, "&Revert / Reload", "Revert to Last Saved File");
  Print1 = Item(FileMenu, "&Print", "Print this file", QKeySequence("Ctrl+P"));
  PrinterSetup1 = Item(FileMenu, "P&rinter Setup", "Setup printer");
  N13 = FileMenu->addSeparator();
  FileExitItem = Item(FileMenu, "E&xit", "Exit this application");
  N2 = FileMenu->addSeparator();
  QAction** recent[] = {&N11, &N21, &N31, &N41, &N51};
  for (int k = 1; k <= kvo::kRecentFiles; ++k) {
    QAction* a = Item(FileMenu, "", "Open file");
    a->setText(QString("&%1").arg(k));
    a->setVisible(false);
    connect(a, &QAction::triggered, this,
            Guard([this, k] { OpenEditorWindow(settings_.files.Name(k), k); }));
    *recent[k - 1] = a;
  }
  N2->setVisible(false);
  for (QAction* a : {Save2, SaveAs2, Revert1, Print1}) a->setEnabled(false);

  connect(FileNewItem, &QAction::triggered, this, Guard([this] { FileNew(); }));
  connect(FileOpenItem, &QAction::triggered, this, Guard([this] { FileOpen(); }));
  connect(FileExitItem, &QAction::triggered, this, Guard([this] { close(); }));
}

void TMainForm::CreateEditMenu() {
  Edit1 = menuBar()->addMenu("&Edit");
  Undo1 = Item(Edit1, "&Undo", "Undo last operation", QKeySequence("Ctrl+Z"));
  Redo1 = Item(Edit1, "&Redo", "Redo last operation (redo undo'ed)", QKeySequence("Ctrl+Y"));
  N10 = Edit1->addSeparator();
  Cut1 = Item(Edit1, "Cu&t", "Cut selection to Clipboard", QKeySequence("Ctrl+X"));
  Copy1 = Item(Edit1, "&Copy", "Copy selection to Clipboard", QKeySequence("Ctrl+C"));
  Paste1 = Item(Edit1, "&Paste", "Paste content of Clipboard", QKeySequence("Ctrl+V"));
  N6 = Edit1->addSeparator();
  SelectAll1 = Item(Edit1, "&Select All");
  ClearAllnoundo1 = Item(Edit1, "C&lear All (no undo)", "Clear content of editor");
}

void TMainForm::CreateSearchMenu() {
  Search1 = menuBar()->addMenu("&Search");
  Find1 = Item(Search1, "&Find", "Search", QKeySequence("Ctrl+F"));
  FindNext1 = Item(Search1, "Find &Next", "Search again", QKeySequence("F3"));
  FindNext1->setEnabled(false);
  Replace1 = Item(Search1, "&Replace", "Replace text", QKeySequence("Ctrl+R"));
  N8 = Search1->addSeparator();
  Mark1 = Search1->addMenu("&Mark");
  QAction** marks[] = {&M1, &M2, &M3, &M4, &M5};
  for (int n = 1; n <= 5; ++n)
    *marks[n - 1] = Item(Mark1, "", nullptr, QKeySequence(QString("Shift+Ctrl+%1").arg(n)));
  GotoMark1 = Search1->addMenu("&Goto Mark");
  QAction** gotos[] = {&G1, &G2, &G3, &G4, &G5};
  for (int n = 1; n <= 5; ++n)
    *gotos[n - 1] = Item(GotoMark1, "", nullptr, QKeySequence(QString("Ctrl+%1").arg(n)));
  for (int n = 1; n <= 5; ++n) {
    (*marks[n - 1])->setText(QString("&%1").arg(n));
    (*gotos[n - 1])->setText(QString("&%1").arg(n));
  }
  N9 = Search1->addSeparator();
  GotoLine1 = Item(Search1, "Goto &Line", "Goto line number", QKeySequence("Ctrl+G"));
}

void TMainForm::CreateCompileMenu() {
  Compile1 = menuBar()->addMenu("&Compile");
  ToExecutable1 = Item(Compile1, "Compile To &Executable", "Compile file to executable",
                       QKeySequence("Shift+Ctrl+E"));
  ToObject1 = Item(Compile1, "Compile To &Object", "Compile file to object",
                   QKeySequence("Shift+Ctrl+O"));
  ToAssembly1 = Item(Compile1, "Compile To &Assembly", "Compile file to assembly",
                     QKeySequence("Shift+Ctrl+A"));
  N7 = Compile1->addSeparator();
  InterruptCompilation1 = Item(Compile1, "&Interrupt Compilation");
  InterruptCompilation1->setEnabled(false);
}

void TMainForm::CreateProjectMenu() {
  Project1 = menuBar()->addMenu("&Project");
  BuildProject1 = Item(Project1, "&Build", "Build the project", QKeySequence("Ctrl+B"));
  RebuildAll1 = Item(Project1, "&Rebuild All", "Rebuild All Files (slow...)");
  New1 = Item(Project1, "&New", "Create a new project");
  Open1 = Item(Project1, "&Open", "Open an existing project");
  Save1 = Item(Project1, "&Save", "Save project");
  SaveAs1 = Item(Project1, "Save &As", "Save project with a new name");
  Save1->setEnabled(false);
  SaveAs1->setEnabled(false);
  N4 = Project1->addSeparator();
  QAction** recent[] = {&N12, &N22};
  for (int k = 1; k <= kvo::kRecentProjects; ++k) {
    QAction* a = Item(Project1, "", "Open project");
    a->setText(QString("&%1").arg(k));
    a->setVisible(false);
    connect(a, &QAction::triggered, this, [this, k] {
      emit RecentProjectChosen(QString::fromStdString(settings_.projects.Name(k)));
    });
    *recent[k - 1] = a;
  }
  N4->setVisible(false);
}

void TMainForm::CreateTargetMenu() {
  Target1 = menuBar()->addMenu("&Target");
  Terminal3 = Item(Target1, "&Terminal", "Terminal Emulator", QKeySequence("Ctrl+T"));
  SpecialDL = Item(Target1, "");
  SpecialDL->setCheckable(true);
}

void TMainForm::CreateOptionsMenu() {
  Options1 = menuBar()->addMenu("&Options");
  OptionCompilerItem = Item(Options1, "&Compiler", "Set compiler options");
  Terminal1 = Item(Options1, "&Terminal", "Set target options");
  Editor1 = Item(Options1, "&Editor", "set editor options");
  EditToolMenu1 = Item(Options1, "Edit &Tool Menu");
}

void TMainForm::CreateWindowMenu() {
  WindowMenu = menuBar()->addMenu("&Window");
  WindowTileItem = new QAction("&Tile", this);
  WindowTileItem->setStatusTip("Tile all windows");
  WindowCascadeItem = new QAction("&Cascade", this);
  WindowCascadeItem->setStatusTip("Cascade all windows");
  WindowArrangeItem = new QAction("&Arrange Icons", this);
  WindowArrangeItem->setStatusTip("Arrange minimized windows");
  connect(WindowTileItem, &QAction::triggered, mdiArea_, &QMdiArea::tileSubWindows);
  connect(WindowCascadeItem, &QAction::triggered, mdiArea_, &QMdiArea::cascadeSubWindows);
  connect(WindowArrangeItem, &QAction::triggered, this, Guard([this] { ArrangeIcons(); }));
  connect(WindowMenu, &QMenu::aboutToShow, this, Guard([this] { UpdateWindowMenu(); }));
  UpdateWindowMenu();
}

// The three commands, then the list of child windows, as the MDI frame of
// the window system shows it.
void TMainForm::UpdateWindowMenu() {
  WindowMenu->clear();
  WindowMenu->addAction(WindowTileItem);
  WindowMenu->addAction(WindowCascadeItem);
  WindowMenu->addAction(WindowArrangeItem);
  QList<QMdiSubWindow*> windows = mdiArea_->subWindowList(QMdiArea::CreationOrder);
  if (!windows.isEmpty()) WindowMenu->addSeparator();
  int n = 0;
  for (QMdiSubWindow* sub : windows) {
    if (!sub->isVisible() && !sub->isMinimized()) continue;
    QString title = sub->windowTitle();
    title.replace("&", "&&");
    ++n;
    QAction* a = WindowMenu->addAction(n < 10 ? QString("&%1 %2").arg(n).arg(title)
                                              : QString("%1 %2").arg(n).arg(title));
    a->setCheckable(true);
    a->setChecked(sub == mdiArea_->currentSubWindow());
    connect(a, &QAction::triggered, this, [this, sub = QPointer<QMdiSubWindow>(sub)] {
      if (sub) mdiArea_->setActiveSubWindow(sub);
    });
  }
}

// Lines the minimized children up along the bottom edge of the MDI area.
void TMainForm::ArrangeIcons() {
  int x = 0;
  int bottom = mdiArea_->viewport()->height();
  for (QMdiSubWindow* sub : mdiArea_->subWindowList(QMdiArea::CreationOrder)) {
    if (!sub->isMinimized()) continue;
    sub->move(x, bottom - sub->height());
    x += sub->width();
  }
}

void TMainForm::CreateHelpMenu() {
  Help1 = menuBar()->addMenu("&Help");
  HelpContentsItem = Item(Help1, "&Contents", "Display the help contents screen");
  HelpSearchItem = Item(Help1, "&Search for Help On...", "Search help file for a topic");
  N3 = Help1->addSeparator();
  EditorKeyHelp1 = Item(Help1, "Editor &Key Help");
  N5 = Help1->addSeparator();
  HelpAboutItem = Item(Help1, "&About...", "Show program information");
}

void TMainForm::CreatePanels() {
  Panel1 = new QLabel(this);
  Panel1->setObjectName("Panel1");
  Panel1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  Panel2 = new QLabel(this);
  Panel2->setObjectName("Panel2");
  Panel2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Panel2->setFixedWidth(196);
  Panel2->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  statusBar()->setFixedHeight(31);
  statusBar()->addWidget(Panel1, 1);
  statusBar()->addPermanentWidget(Panel2);
}

// --------------------------------------------------------------- panels

void TMainForm::ShowPanelText(const std::string& text) {
  Panel1->setText(QString::fromStdString(text));
}

void TMainForm::ShowEditorStatusText(const std::string& text) {
  Panel2->setText(QString::fromStdString(text));
}

bool TMainForm::event(QEvent* e) {
  // Menu and toolbar hints go to the left panel instead of replacing the
  // panels with a status-bar message.
  if (e->type() == QEvent::StatusTip) {
    ShowPanelText(static_cast<QStatusTipEvent*>(e)->tip().toStdString());
    return true;
  }
  return QMainWindow::event(e);
}

bool TMainForm::BootstrapModeOn() const { return SpecialDL->isChecked(); }

// --------------------------------------------------------------- settings

void TMainForm::LoadMainSettings() {
  QScreen* screen = QGuiApplication::primaryScreen();
  QRect s = screen ? screen->geometry() : QRect(0, 0, 640, 480);
  kvo::LoadMainSettings(app_.MainIni(), s.width(), s.height(), settings_);
  kvo::ApplyPlacement(this, settings_.placement);
  SpecialDL->setChecked(settings_.bootstrapMode);
  UpdateRecentMenus();
}

void TMainForm::SaveMainSettings() {
  settings_.placement = kvo::PlacementOf(this);
  settings_.bootstrapMode = SpecialDL->isChecked();
  kvo::IniFile& ini = app_.MainIni();
  kvo::SaveMainSettings(ini, settings_);
  for (kvo::EditorWindow* w : EditorWindows()) {
    int k = FileMenuIndex(w->EditorFileName());
    if (k > 0) kvo::StoreWindowState(w->Widget(), ini, "File" + std::to_string(k));
  }
}

// ----------------------------------------------------------- recent lists

void TMainForm::UpdateRecentMenus() {
  QAction* files[] = {N11, N21, N31, N41, N51};
  for (int k = 1; k <= kvo::kRecentFiles; ++k) {
    files[k - 1]->setVisible(settings_.files.InUse(k));
    if (settings_.files.InUse(k)) files[k - 1]->setText(MenuText(settings_.files.Caption(k), k));
  }
  N2->setVisible(settings_.files.SeparatorVisible());
  QAction* projects[] = {N12, N22};
  for (int k = 1; k <= kvo::kRecentProjects; ++k) {
    projects[k - 1]->setVisible(settings_.projects.InUse(k));
    if (settings_.projects.InUse(k))
      projects[k - 1]->setText(MenuText(settings_.projects.Caption(k), k));
  }
  N4->setVisible(settings_.projects.SeparatorVisible());
}

void TMainForm::AddFileToMenu(const std::string& name) {
  settings_.files.Add(name);
  UpdateRecentMenus();
}

void TMainForm::AddProjectToMenu(const std::string& name) {
  settings_.projects.Add(name);
  UpdateRecentMenus();
}

// --------------------------------------------------------- editor windows

std::vector<kvo::EditorWindow*> TMainForm::EditorWindows() const {
  std::vector<kvo::EditorWindow*> out;
  for (QMdiSubWindow* sub : mdiArea_->subWindowList(QMdiArea::CreationOrder))
    if (auto* w = dynamic_cast<kvo::EditorWindow*>(sub->widget())) out.push_back(w);
  return out;
}

kvo::EditorWindow* TMainForm::ActiveEditor() const {
  QMdiSubWindow* sub = mdiArea_->currentSubWindow();
  return sub ? dynamic_cast<kvo::EditorWindow*>(sub->widget()) : nullptr;
}

kvo::EditorWindow* TMainForm::FindEditorWindow(const std::string& name) {
  if (name.empty()) return nullptr;
  std::string wanted = kvo::CleanPath(name);
  kvo::EditorWindow* found = nullptr;
  for (kvo::EditorWindow* w : EditorWindows()) {
    std::string shown = w->EditorFileName();
    if (shown.empty() || kvo::CleanPath(shown) != wanted) continue;
    if (found) {
      app_.dialogs().Warning("More than one file opened with name \"" + name + "\"");
      return nullptr;
    }
    found = w;
  }
  return found;
}

kvo::EditorWindow* TMainForm::NewEditorWindow(QMdiSubWindow** sub) {
  kvo::EditorWindow* w = nullptr;
  try {
    if (editorFactory_) w = editorFactory_(mdiArea_);
  } catch (const std::exception&) {
    w = nullptr;
  }
  if (!w) {
    app_.dialogs().Error("Cannot create editor window");
    return nullptr;
  }
  QWidget* widget = w->Widget();
  *sub = qobject_cast<QMdiSubWindow*>(widget->parentWidget());
  if (!*sub) *sub = mdiArea_->addSubWindow(widget);
  (*sub)->setAttribute(Qt::WA_DeleteOnClose);
  return w;
}

kvo::EditorWindow* TMainForm::OpenEditorWindow(const std::string& name, int slot) {
  if (kvo::EditorWindow* w = FindEditorWindow(name)) {
    QWidget* placed = kvo::PlacedWindow(w->Widget());
    placed->show();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(placed)) mdiArea_->setActiveSubWindow(sub);
    w->Widget()->setFocus();
    return w;
  }
  QMdiSubWindow* sub = nullptr;
  kvo::EditorWindow* w = NewEditorWindow(&sub);
  if (!w) return nullptr;
  if (slot > 0) kvo::RestoreWindowState(sub, app_.MainIni(), "File" + std::to_string(slot));
  sub->show();
  w->LoadEditorFile(name);
  return w;
}

void TMainForm::OpenFileInEditor(const std::string& name) {
  OpenEditorWindow(name, FileMenuIndex(name));
}

void TMainForm::ShowFileLine(const std::string& name, int line) {
  kvo::EditorWindow* w = FindEditorWindow(name);
  if (!w) w = OpenEditorWindow(name, FileMenuIndex(name));
  if (w) w->GotoEditorLine(line);
}

void TMainForm::FileNew() {
  QMdiSubWindow* sub = nullptr;
  kvo::EditorWindow* w = NewEditorWindow(&sub);
  if (!w) return;
  w->MakeUntitled();
  sub->show();
}

void TMainForm::FileOpen() {
  std::string projectDir = projectDirectory_ && ProjectForm() ? projectDirectory_() : "";
  if (!projectDir.empty())
    openDialogDir_ = projectDir;
  else if (!LastOpenedFile.empty())
    openDialogDir_ = kvo::DirectoryPart(LastOpenedFile);
  kvo::FileDialogRequest request;
  request.title = "Open";
  request.filter = kOpenFilter;
  request.initialDir = openDialogDir_.empty() ? app_.currentDirectory() : openDialogDir_;
  request.mustExist = true;
  std::optional<std::string> chosen = fileDialogs_.OpenFile(request);
  if (!chosen) return;
  LastOpenedFile = app_.Absolute(*chosen);
  OpenFileInEditor(LastOpenedFile);
}

// --------------------------------------------------------- project window

QWidget* TMainForm::ProjectForm() const { return projectForm_ ? projectForm_->widget() : nullptr; }

bool TMainForm::ReplaceProjectWindow() {
  if (projectForm_) {
    // Its close handler may ask to save the project and may refuse.
    if (!projectForm_->close()) return false;
    projectForm_ = nullptr;
  }
  QWidget* widget = nullptr;
  try {
    if (projectFactory_) widget = projectFactory_(mdiArea_);
  } catch (const std::exception&) {
    widget = nullptr;
  }
  if (!widget) {
    app_.dialogs().Error("Cannot create project window");
    return false;
  }
  QMdiSubWindow* sub = qobject_cast<QMdiSubWindow*>(widget->parentWidget());
  if (!sub) sub = mdiArea_->addSubWindow(widget);
  sub->setAttribute(Qt::WA_DeleteOnClose);
  projectForm_ = sub;
  kvo::RestoreWindowState(sub, app_.MainIni(), "Project");
  sub->show();
  return true;
}

void TMainForm::DropProjectWindow(bool ok) {
  if (ok || !projectForm_) return;
  delete projectForm_.data();
  projectForm_ = nullptr;
}

// ---------------------------------------------------------------- closing

bool TMainForm::ChildrenAgreeToClose() {
  for (QMdiSubWindow* sub : mdiArea_->subWindowList(QMdiArea::CreationOrder)) {
    if (auto* editor = dynamic_cast<kvo::EditorWindow*>(sub->widget())) {
      if (editor->AskSaveEditor(true) == kvo::MsgAnswer::Cancel) return false;
    } else if (auto* query = dynamic_cast<kvo::CloseQuery*>(sub->widget())) {
      if (!query->CanClose()) return false;
    }
  }
  return true;
}

void TMainForm::closeEvent(QCloseEvent* e) {
  bool agreed = false;
  kvo::Guarded(app_.dialogs(), [&] { agreed = ChildrenAgreeToClose(); });
  if (!agreed) {
    e->ignore();
    return;
  }
  // The window stays alive: its settings are stored by the shutdown step
  // after the event loop has ended.
  app_.SetTerminating();
  e->accept();
  QCoreApplication::quit();
}
