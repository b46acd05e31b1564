/*
 * Builds the main window, an MDI area with menus, toolbar and two status panels, and routes
 * commands to whichever child window is current. The constructor creates the actions, connects
 * them and then loads the stored settings into them, so later code can take every action as
 * existing. Facts() gathers the state of the current child, the clipboard and the compiler, and
 * ComputeMenuState turns it into the rules that both enable the items and are tested again when an
 * editor command fires. Editor, project and key help windows are children of the MDI area that are
 * deleted when closed. Settings are written back through a store registered with the application
 * context.
 */
#include "main_form.h"

#include <algorithm>

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QFontDatabase>
#include <QMimeData>
#include <QPageSetupDialog>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QToolBar>
#include <QToolButton>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyle>

#include "about_box.h"
#include "close_query.h"
#include "desktop_look.h"
#include "editor_paths.h"
#include "help_topics.h"
#include "help_window.h"
#include "key_form.h"
#include "paths.h"
#include "window_geometry.h"

namespace {

// Qt takes a filter's patterns from inside its parentheses.
constexpr const char* kOpenFilter =
    "Source (*.c *.s *.h);;Output (*.o *.s19 *.ihx *.mp *.lis *.lst);;"
    "Project (*.mak *.ypj *.lnk);;All (*)";

// "&" in a file name would show as a mnemonic.
QString MenuText(const std::string& caption, int k) {
  // The stored caption may carry an old number, so it is stripped and the current slot is put in
  // front: slot 2 with the name "a&b.c" gives "&2 a&&b.c". The name is appended after arg() has
  // run, so a "%1" inside a file name is not taken for a placeholder.
  std::string name = kvo::StripMenuNumber(caption);
  return QString("&%1 ").arg(k) + QString::fromStdString(name).replace("&", "&&");
}

}  // namespace

// The order matters. The settings files are opened before LoadMainSettings reads them, the MDI
// area exists before CreateMenus because the Window menu lists its children, and the actions exist
// before the connect steps and the first UpdateMenuState use them.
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
  // The starting size; LoadMainSettings applies the stored placement afterwards.
  resize(640, 448);
  CreateMenus();
  CreateToolbar();
  CreatePanels();
  ConnectEditorCommands();
  ConnectHelpCommands();
  SetHelpContexts();
  SpecialDL->setText("&Bootstrap Download Mode");
  LoadMainSettings();

  // Switching between children changes which editor the rules look at, so the items are computed
  // again on each switch, including when no child is left active.
  connect(mdiArea_, &QMdiArea::subWindowActivated, this, [this] { UpdateMenuState(); });
  // The clipboard's state is kept in a flag that changes only on dataChanged, so Facts() can run
  // on every shortcut key without asking the clipboard again.
  if (QClipboard* clipboard = QGuiApplication::clipboard()) {
    auto update = [this, clipboard] {
      const QMimeData* data = clipboard->mimeData();
      clipboardHasText_ = data && data->hasText();
      UpdateMenuState();
    };
    connect(clipboard, &QClipboard::dataChanged, this, update);
    // dataChanged reports later changes only, so text already on the clipboard at startup is
    // picked up by this direct call.
    update();
  }
  // Installed on the application, not on this window, so that F1 and shortcut keys are seen
  // whichever widget they go to, including menus and other windows.
  qApp->installEventFilter(this);
}

// The filter is taken off before the members it uses are destroyed. qApp is null when the
// application object has gone first.
TMainForm::~TMainForm() {
  if (qApp) qApp->removeEventFilter(this);
}

// ---------------------------------------------------------------- menus

QAction* TMainForm::Item(QMenu* menu, const char* caption, const char* hint,
                         const QKeySequence& key) {
  // The status tip set here comes back as a StatusTip event when the item is highlighted, and
  // event() shows it in the left panel. A null hint or an empty key leaves that part unset.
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
  // "&Options" has the O, so the Tools menu takes the L.
  Tools1 = menuBar()->addMenu("Too&ls");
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
  // "&Revert / Reload" has the R.
  PrinterSetup1 = Item(FileMenu, "Printer Set&up", "Setup printer");
  N13 = FileMenu->addSeparator();
  FileExitItem = Item(FileMenu, "E&xit", "Exit this application");
  N2 = FileMenu->addSeparator();
  // Pointers to the members, so the loop can fill them by slot number. The array must have at
  // least kRecentFiles entries, and UpdateRecentMenus keeps the same order.
  QAction** recent[] = {&N11, &N21, &N31, &N41, &N51};
  for (int k = 1; k <= kvo::kRecentFiles; ++k) {
    QAction* a = Item(FileMenu, "", "Open file");
    a->setText(QString("&%1").arg(k));
    a->setVisible(false);
    // Only the slot number is captured. The name is looked up at the click, so the item opens
    // whatever file holds the slot by then, and the slot also selects the stored window placement.
    connect(a, &QAction::triggered, this,
            Guard([this, k] { OpenEditorWindow(settings_.files.Name(k), k); }));
    *recent[k - 1] = a;
  }
  // Hidden until UpdateRecentMenus finds something to separate; otherwise the menu would end in a
  // bare line.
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
  // With Shift held, many layouts deliver the digit keys as the signs
  // above them, so both forms are bound.
  const Qt::Key shifted[] = {Qt::Key_Exclam, Qt::Key_At, Qt::Key_NumberSign, Qt::Key_Dollar,
                             Qt::Key_Percent};
  // Each mark gets two shortcuts; mark 2, for example, answers to Shift+Ctrl+2 and to Ctrl+Shift
  // with the "@" key.
  for (int n = 1; n <= 5; ++n) {
    *marks[n - 1] = Item(Mark1, "");
    (*marks[n - 1])->setShortcuts({QKeySequence(QString("Shift+Ctrl+%1").arg(n)),
                                   QKeySequence(Qt::CTRL | Qt::SHIFT | shifted[n - 1])});
  }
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
  // UpdateMenuState does not touch this item, so it stays disabled until other code enables it.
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
  // Works like the recent files, except that a click only emits RecentProjectChosen; opening the
  // project is left to the receiver of the signal. The name is again looked up at the click.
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
  // "&Terminal" has the T.
  EditToolMenu1 = Item(Options1, "Edit T&ool Menu");
}

void TMainForm::CreateWindowMenu() {
  WindowMenu = menuBar()->addMenu("&Window");
  // Alt+T and Alt+C open the Target and Compile menus, so Tile and
  // Cascade take the keys the window system's MDI frames use.
  WindowTileItem = new QAction("&Tile", this);
  WindowTileItem->setStatusTip("Tile all windows");
  WindowTileItem->setShortcut(QKeySequence("Shift+F4"));
  WindowCascadeItem = new QAction("&Cascade", this);
  WindowCascadeItem->setStatusTip("Cascade all windows");
  WindowCascadeItem->setShortcut(QKeySequence("Shift+F5"));
  WindowArrangeItem = new QAction("&Arrange Icons", this);
  WindowArrangeItem->setStatusTip("Arrange minimized windows");
  connect(WindowTileItem, &QAction::triggered, this, [this] { kvo::TileInArea(mdiArea_); });
  // The area's cascade lets a window larger than its room reach past the
  // edge; every window is brought back inside.
  connect(WindowCascadeItem, &QAction::triggered, this, [this] {
    mdiArea_->cascadeSubWindows();
    KeepChildrenInArea();
  });
  connect(WindowArrangeItem, &QAction::triggered, this, Guard([this] { ArrangeIcons(); }));
  connect(WindowMenu, &QMenu::aboutToShow, this, Guard([this] { UpdateWindowMenu(); }));
  addAction(WindowTileItem);  // their shortcuts work with the menu closed
  addAction(WindowCascadeItem);
  // Filled once now, so the menu has its commands before the first aboutToShow rebuilds it.
  UpdateWindowMenu();
}

// The three commands, then the list of child windows, as the MDI frame of
// the window system shows it.
void TMainForm::UpdateWindowMenu() {
  // clear() deletes the actions the menu owns, which are the window entries of the last build. The
  // three commands belong to the form, so they survive and can be added again.
  WindowMenu->clear();
  WindowMenu->addAction(WindowTileItem);
  WindowMenu->addAction(WindowCascadeItem);
  WindowMenu->addAction(WindowArrangeItem);
  QList<QMdiSubWindow*> windows = mdiArea_->subWindowList(QMdiArea::CreationOrder);
  if (!windows.isEmpty()) WindowMenu->addSeparator();
  int n = 0;
  for (QMdiSubWindow* sub : windows) {
    // Closed or hidden children are skipped before the count goes up, so the numbers shown have no
    // gaps. A minimized child stays in the list.
    if (!sub->isVisible() && !sub->isMinimized()) continue;
    QString title = sub->windowTitle();
    title.replace("&", "&&");
    ++n;
    // Only the first nine entries get a mnemonic: the third window reads "&3 name", the tenth "10
    // name". The title is filled in last, so a "%1" or "%2" within it is left as it is.
    QAction* a = WindowMenu->addAction(n < 10 ? QString("&%1 %2").arg(n).arg(title)
                                              : QString("%1 %2").arg(n).arg(title));
    a->setCheckable(true);
    a->setChecked(sub == mdiArea_->currentSubWindow());
    // The window can be deleted while its entry is still in the menu; the QPointer is then null
    // and the click does nothing.
    connect(a, &QAction::triggered, this, [this, sub = QPointer<QMdiSubWindow>(sub)] {
      if (sub) mdiArea_->setActiveSubWindow(sub);
    });
  }
}

// Shown children are moved or shrunk into the area by FitIntoArea; hidden ones are left alone.
void TMainForm::KeepChildrenInArea() {
  for (QMdiSubWindow* sub : mdiArea_->subWindowList())
    if (sub->isVisible()) kvo::FitIntoArea(sub, mdiArea_);
}

// Lines the minimized children up along the bottom edge of the MDI area.
void TMainForm::ArrangeIcons() {
  // The children are placed left to right in creation order, each starting where the one before
  // ended. With a viewport 400 high and two minimized windows of 160 by 30, they land at (0, 370)
  // and (160, 370).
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
  // The stretch of 1 lets the left panel take all the room that the fixed-width right panel
  // leaves.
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
    // Qt sends an empty tip when the highlight leaves an item, and that clears the panel.
    // Returning true keeps QMainWindow from also showing the tip in the status bar.
    ShowPanelText(static_cast<QStatusTipEvent*>(e)->tip().toStdString());
    return true;
  }
  return QMainWindow::event(e);
}

bool TMainForm::BootstrapModeOn() const { return SpecialDL->isChecked(); }

// --------------------------------------------------------------- settings

void TMainForm::LoadMainSettings() {
  QScreen* screen = QGuiApplication::primaryScreen();
  // With no screen reported, a size of 640 by 480 stands in, so the loader still gets usable
  // dimensions.
  QRect s = screen ? screen->geometry() : QRect(0, 0, 640, 480);
  // The kvo:: prefix is needed: inside the class, the plain name means this method, which takes no
  // arguments.
  kvo::LoadMainSettings(app_.MainIni(), s.width(), s.height(), settings_);
  kvo::ApplyPlacement(this, settings_.placement);
  SpecialDL->setChecked(settings_.bootstrapMode);
  UpdateRecentMenus();
}

// Runs as the settings store registered in the constructor. The live placement and the check mark
// are copied into settings_ first, because they are not tracked there while the program runs.
void TMainForm::SaveMainSettings() {
  settings_.placement = kvo::PlacementOf(this);
  settings_.bootstrapMode = SpecialDL->isChecked();
  kvo::IniFile& ini = app_.MainIni();
  kvo::SaveMainSettings(ini, settings_);
  for (kvo::EditorWindow* w : EditorWindows()) {
    // The slot is worked out afresh because a file's place in the recent list shifts as others are
    // added. A window in slot 3 is stored under "File3", the name OpenEditorWindow reads for slot
    // 3; windows of files not in the list store nothing.
    int k = FileMenuIndex(w->EditorFileName());
    if (k > 0) kvo::StoreWindowState(w->Widget(), ini, "File" + std::to_string(k));
  }
}

// ----------------------------------------------------------- recent lists

void TMainForm::UpdateRecentMenus() {
  QAction* files[] = {N11, N21, N31, N41, N51};
  for (int k = 1; k <= kvo::kRecentFiles; ++k) {
    // A slot not in use is only hidden and keeps its old text, which is replaced when the slot is
    // filled again.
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

// Adding a name can move the other entries to new slots, so all the items are rebuilt, not just
// one.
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
  // The list holds plain pointers that it does not own, and each is valid only until its window is
  // deleted. Children that are not editors, such as the key help, fail the cast and are left out.
  std::vector<kvo::EditorWindow*> out;
  for (QMdiSubWindow* sub : mdiArea_->subWindowList(QMdiArea::CreationOrder))
    if (auto* w = dynamic_cast<kvo::EditorWindow*>(sub->widget())) out.push_back(w);
  return out;
}

kvo::EditorWindow* TMainForm::ActiveEditor() const {
  // currentSubWindow() still names the child when the focus has gone outside the MDI area, where
  // activeSubWindow() would give null; commands from a menu or the toolbar rely on that.
  QMdiSubWindow* sub = mdiArea_->currentSubWindow();
  return sub ? dynamic_cast<kvo::EditorWindow*>(sub->widget()) : nullptr;
}

kvo::EditorWindow* TMainForm::FindEditorWindow(const std::string& name) {
  // An empty name matches nothing. Null is also returned when two windows hold the same file,
  // after a warning, because neither can be preferred.
  if (name.empty()) return nullptr;
  kvo::EditorWindow* found = nullptr;
  for (kvo::EditorWindow* w : EditorWindows()) {
    // The same file, whatever the spelling of its path; letter case counts.
    if (!kvo::SameFile(w->EditorFileName(), name)) continue;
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
  // An unset factory, a factory that throws a standard exception and one that returns null all end
  // in the same error message. The caller's sub pointer is written only on success, so the result
  // must be checked before sub is used.
  try {
    if (editorFactory_) w = editorFactory_(mdiArea_);
  } catch (const std::exception&) {
    w = nullptr;
  }
  if (!w) {
    app_.dialogs().Error("Cannot create editor window");
    return nullptr;
  }
  *sub = ChildWindow(w->Widget());
  (*sub)->setProperty("helpContext", kvo::kEditorWindowHelpContext);
  return w;
}

void TMainForm::GiveEditorDefaultSize(QMdiSubWindow* sub) {
  // The area sizes a new child by its size hint, a few columns wide. The
  // text's font is known once the editor options have been applied.
  QWidget* text = sub->widget()->focusProxy() ? sub->widget()->focusProxy() : sub->widget();
  // The wider of the text's own font and the system's fixed font is used, so a narrow text font
  // cannot make the window too small.
  QFontMetrics own(text->font());
  QFontMetrics fixed(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  const int column = std::max(own.horizontalAdvance('M'), fixed.horizontalAdvance('M'));
  const QStyle* style = sub->style();
  const int frame = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, sub);
  const int scrollBar = style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, sub);
  // 80 columns, the scroll bar, both frames and the text's own margins.
  const int width = 80 * column + scrollBar + 2 * frame + 2 * column;
  // With a column of 8 pixels, a scroll bar of 16 and a frame of 4, the width is 640 + 16 + 8 + 16
  // = 680, cut to the area's width if that is less. The height is four fifths of the area: 500
  // gives 400.
  const QSize view = mdiArea_->viewport()->size();
  sub->resize(std::min(width, view.width()), view.height() * 4 / 5);
  kvo::FitIntoArea(sub, mdiArea_);
}

QMdiSubWindow* TMainForm::ChildWindow(QWidget* widget) {
  // A factory may have placed its widget in a child window already; that one is reused, and only a
  // bare widget is added to the area.
  auto* sub = qobject_cast<QMdiSubWindow*>(widget->parentWidget());
  if (!sub) sub = mdiArea_->addSubWindow(widget);
  // Closing such a window deletes it together with its widget, so pointers to either must not be
  // kept past the close.
  sub->setAttribute(Qt::WA_DeleteOnClose);
  return sub;
}

kvo::EditorWindow* TMainForm::OpenEditorWindow(const std::string& name, int slot) {
  // A file that is already open is brought forward, not loaded a second time, so its unsaved
  // changes stay; the slot's stored placement is not applied again.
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
  // A stored placement wins over the default size.
  bool placed = false;
  // Slot 0 means the file is not in the recent list and has no stored placement.
  if (slot > 0) {
    // The current placement serves as the default, so values absent from the settings file leave
    // the window as it is.
    kvo::WindowPlacement p = kvo::PlacementOf(sub);
    kvo::RestoreWindowState(app_.MainIni(), "File" + std::to_string(slot), p);
    // A state other than normal counts as placed even without a stored size; GiveEditorDefaultSize
    // would otherwise resize a window restored as, say, maximized.
    placed = p.sizeRead || p.state != kvo::kStateNormal;
    kvo::ApplyPlacement(sub, p);
  }
  sub->show();
  w->LoadEditorFile(name);
  // Comes after the load because the default width is measured from the font the text is then
  // using.
  if (!placed) GiveEditorDefaultSize(sub);
  return w;
}

void TMainForm::OpenFileInEditor(const std::string& name) {
  OpenEditorWindow(name, FileMenuIndex(name));
}

void TMainForm::ShowFileLine(const std::string& name, int line) {
  kvo::EditorWindow* w = FindEditorWindow(name);
  // A null result has already been reported by NewEditorWindow, so the line is simply not shown.
  if (!w) w = OpenEditorWindow(name, FileMenuIndex(name));
  if (w) w->GotoEditorLine(line);
}

void TMainForm::FileNew() {
  QMdiSubWindow* sub = nullptr;
  kvo::EditorWindow* w = NewEditorWindow(&sub);
  if (!w) return;
  // The untitled state is set and the size computed before the window is shown, so it first
  // appears at its final size.
  w->MakeUntitled();
  GiveEditorDefaultSize(sub);
  sub->show();
}

void TMainForm::FileOpen() {
  // The start directory is chosen in steps: the open project's, else that of the last file opened
  // here, else the one used by the previous dialog, else the application's current directory.
  // Because openDialogDir_ is kept, a project's directory is still offered after the project is
  // closed if no file has been opened through this dialog.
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
  // Stored as an absolute path, so a later change of the current directory does not alter which
  // file it names. Cancelling the dialog leaves the old value.
  LastOpenedFile = app_.Absolute(*chosen);
  OpenFileInEditor(LastOpenedFile);
}

// --------------------------------------------------------- project window

QWidget* TMainForm::ProjectForm() const { return projectForm_ ? projectForm_->widget() : nullptr; }

// False means either that the user kept the old project or that no new window could be made; in
// the second case the old window is already closed.
bool TMainForm::ReplaceProjectWindow() {
  if (projectForm_) {
    // Its close handler may ask to save the project and may refuse.
    if (!projectForm_->close()) return false;
    // The closed window is deleted only when the event loop gets to it, so the pointer is cleared
    // now and ProjectForm() stops reporting it at once.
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
  QMdiSubWindow* sub = ChildWindow(widget);
  projectForm_ = sub;
  // The stored state goes on before show(), so the window does not appear in one place and then
  // jump to another.
  kvo::RestoreWindowState(sub, app_.MainIni(), "Project");
  sub->show();
  // Placed beside the windows there, it may reach past the area's edge.
  kvo::FitIntoArea(sub, mdiArea_);
  return true;
}

void TMainForm::DropProjectWindow(bool ok) {
  // With ok true the window stays. Otherwise it is deleted outright, without close(), so its close
  // handler does not ask about saving.
  if (ok || !projectForm_) return;
  delete projectForm_.data();
  projectForm_ = nullptr;
}

// ---------------------------------------------------------------- closing

bool TMainForm::ChildrenAgreeToClose() {
  // Nothing is closed here; each child is only asked, in creation order, and the first refusal
  // ends the round. Files saved before that refusal stay saved. Children that are neither editors
  // nor a CloseQuery have no say.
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
  // Starts as false, so an exception during the questions counts as a refusal and the window stays
  // open.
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

// --------------------------------------------------------------- toolbar

void TMainForm::CreateToolbar() {
  VisualToolbar1 = addToolBar("Toolbar");
  VisualToolbar1->setObjectName("VisualToolbar1");
  VisualToolbar1->setMovable(false);
  VisualToolbar1->setFloatable(false);
  VisualToolbar1->setIconSize(QSize(20, 20));
  // Buttons count from 1 while the array counts from 0. The separators come before buttons 5, 8, 9
  // and 11, which gives the groups 1-4, 5-7, 8, 9-10 and 11 onward.
  for (int n = 1; n <= kvo::kToolbarButtons; ++n) {
    // Gaps between the groups: files, clipboard, find, build and target, help.
    if (n == 5 || n == 8 || n == 9 || n == 11) VisualToolbar1->addSeparator();
    QAction* a = VisualToolbar1->addAction(kvo::ToolbarPicture(n), "");
    a->setToolTip(QString::fromStdString(kvo::ToolbarTip(n)));
    connect(a, &QAction::triggered, this, Guard([this, n] { VisualToolbar1ButtonPress(n); }));
    if (QWidget* button = VisualToolbar1->widgetForAction(a)) button->setFixedSize(25, 25);
    ToolbarButtons[n - 1] = a;
  }
}

void TMainForm::VisualToolbar1ButtonPress(int button) {
  // The decision rests on the facts at the moment of the press. A status line in the answer means
  // the press is refused with that text, and no command runs.
  kvo::ToolbarAction a = kvo::ToolbarButtonPress(button, Facts());
  if (!a.statusLine.empty()) {
    AddStatusLine(a.statusLine);
    return;
  }
  // The editor commands below use this pointer without a test, so ToolbarButtonPress must return
  // them only when the facts say an editor is active.
  kvo::EditorWindow* editor = ActiveEditor();
  switch (a.command) {
    case kvo::ToolbarCommand::None: break;
    case kvo::ToolbarCommand::FileNew: FileNew(); break;
    case kvo::ToolbarCommand::FileOpen: FileOpen(); break;
    case kvo::ToolbarCommand::Save: editor->SaveEditor(); break;
    case kvo::ToolbarCommand::Print: editor->PrintEditor(); break;
    case kvo::ToolbarCommand::Cut: editor->Cut(); break;
    case kvo::ToolbarCommand::Copy: editor->Copy(); break;
    case kvo::ToolbarCommand::Paste: editor->Paste(); break;
    case kvo::ToolbarCommand::Find: editor->Find(); break;
    case kvo::ToolbarCommand::Build:
      // Build is disabled only while a build runs; the toolbar still
      // reaches it, and it refuses.
      if (BuildProject1->isEnabled())
        BuildProject1->trigger();
      else
        AddStatusLine("Compiler in use");
      break;
    // Triggering the menu item runs whatever is connected to it, so the button and the menu cannot
    // drift apart.
    case kvo::ToolbarCommand::Terminal: Terminal3->trigger(); break;
    case kvo::ToolbarCommand::HelpSearch: HelpSearchItem->trigger(); break;
  }
}

void TMainForm::AddStatusLine(const std::string& text) {
  // Without a status window the text is dropped.
  if (statusSink_) statusSink_->AddStatusLine(text);
}

void TMainForm::SetStatusWindow(QWidget* form, QPlainTextEdit* text, kvo::StatusSink* sink) {
  // The form keeps plain pointers and does not own them. They are used by Facts(), CopyCommand and
  // AddStatusLine.
  statusForm_ = form;
  statusText_ = text;
  statusSink_ = sink;
  if (text)
    connect(text, &QPlainTextEdit::selectionChanged, this, [this] { UpdateMenuState(); });
}

// -------------------------------------------------------------- enabling

kvo::UiFacts TMainForm::Facts() const {
  kvo::UiFacts f;
  QMdiSubWindow* sub = mdiArea_->currentSubWindow();
  // With no editor current, the editor facts keep the defaults of UiFacts. Marks are numbered 1 to
  // 5 for the editor but stored at 0 to 4.
  if (kvo::EditorWindow* e = ActiveEditor()) {
    f.editorActive = true;
    f.editorModified = e->EditorModified();
    f.canUndo = e->CanUndo();
    f.canRedo = e->CanRedo();
    f.selectionSize = e->SelectionSize();
    f.canFindAgain = e->CanFindAgain();
    for (int n = 1; n <= 5; ++n) f.marks[n - 1] = e->EditorMarkSet(n);
  }
  f.clipboardHasText = clipboardHasText_;
  // True only while the status window is the current child; Copy depends on this when no editor is
  // active.
  f.statusActive = sub && statusForm_ && sub->widget() == statusForm_;
  f.statusHasSelection = statusText_ && statusText_->textCursor().hasSelection();
  f.projectOpen = ProjectForm() != nullptr;
  f.compiling = compiling_ && compiling_();
  return f;
}

void TMainForm::UpdateMenuState() {
  // Build, Rebuild All and Interrupt are deliberately absent from the items set below: the toolbar
  // reads BuildProject1's enabled state as the sign that no build is running, so setting it here
  // from other facts would break that test.
  kvo::MenuState m = kvo::ComputeMenuState(Facts());
  Save2->setEnabled(m.save);
  SaveAs2->setEnabled(m.saveAs);
  Revert1->setEnabled(m.revert);
  Print1->setEnabled(m.print);
  Undo1->setEnabled(m.undo);
  Redo1->setEnabled(m.redo);
  Cut1->setEnabled(m.cut);
  Copy1->setEnabled(m.copy);
  Paste1->setEnabled(m.paste);
  SelectAll1->setEnabled(m.selectAll);
  ClearAllnoundo1->setEnabled(m.clearAll);
  Find1->setEnabled(m.find);
  FindNext1->setEnabled(m.findNext);
  Replace1->setEnabled(m.replace);
  GotoLine1->setEnabled(m.gotoLine);
  Mark1->menuAction()->setEnabled(m.marks);
  for (QAction* a : {M1, M2, M3, M4, M5}) a->setEnabled(m.marks);
  GotoMark1->menuAction()->setEnabled(m.gotoMarks);
  QAction* gotos[] = {G1, G2, G3, G4, G5};
  // Each goto item follows its own mark: with only mark 3 set, G3 is the one whose rule can differ
  // from the others.
  for (int n = 0; n < 5; ++n) gotos[n]->setEnabled(m.gotoMark[n]);
  for (QAction* a : {ToExecutable1, ToObject1, ToAssembly1}) a->setEnabled(m.compileTo);
  Save1->setEnabled(m.saveProject);
  SaveAs1->setEnabled(m.saveProject);
}

// Typing can change what Undo or Save should allow without any menu being opened. Refreshing at
// ShortcutOverride matters because a disabled action ignores its shortcut: without it, Ctrl+Z
// after the first typed letter could find Undo still disabled.
bool TMainForm::eventFilter(QObject* watched, QEvent* e) {
  // Comes before a key is matched against the shortcuts.
  if (e->type() == QEvent::ShortcutOverride) UpdateMenuState();
  if (ContextHelpKey(watched, e)) return true;
  return QMainWindow::eventFilter(watched, e);
}

// ------------------------------------------------------- editor commands

void TMainForm::OnEditor(QAction* action, bool kvo::MenuState::*rule,
                         std::function<void(kvo::EditorWindow&)> op) {
  // The rule is a pointer to one flag of MenuState, computed again when the action fires, since
  // the enabled state was set earlier and may be out of date. The editor is also looked up at that
  // moment, so the command reaches the current one.
  connect(action, &QAction::triggered, this, Guard([this, rule, op] {
            kvo::EditorWindow* e = ActiveEditor();
            if (e && kvo::ComputeMenuState(Facts()).*rule) op(*e);
          }));
}

void TMainForm::ConnectEditorCommands() {
  using M = kvo::MenuState;
  using E = kvo::EditorWindow;
  OnEditor(Save2, &M::save, [](E& e) { e.SaveEditor(); });
  OnEditor(SaveAs2, &M::saveAs, [](E& e) { e.SaveEditorAs(); });
  // Connected apart from the others because it asks for confirmation first.
  connect(Revert1, &QAction::triggered, this, Guard([this] { RevertEditor(); }));
  OnEditor(Print1, &M::print, [](E& e) { e.PrintEditor(); });
  connect(PrinterSetup1, &QAction::triggered, this, Guard([this] {
            QPageSetupDialog dialog(Printer(), this);
            dialog.exec();
          }));
  OnEditor(Undo1, &M::undo, [](E& e) { e.Undo(); });
  OnEditor(Redo1, &M::redo, [](E& e) { e.Redo(); });
  OnEditor(Cut1, &M::cut, [](E& e) { e.Cut(); });
  // Copy can also act on the status window, which OnEditor cannot do because it requires an active
  // editor.
  connect(Copy1, &QAction::triggered, this, Guard([this] { CopyCommand(); }));
  OnEditor(Paste1, &M::paste, [](E& e) { e.Paste(); });
  OnEditor(SelectAll1, &M::selectAll, [](E& e) { e.SelectAll(); });
  OnEditor(ClearAllnoundo1, &M::clearAll, [](E& e) { e.ClearAll(); });
  OnEditor(Find1, &M::find, [](E& e) { e.Find(); });
  OnEditor(FindNext1, &M::findNext, [](E& e) { e.FindNext(); });
  OnEditor(Replace1, &M::replace, [](E& e) { e.Replace(); });
  OnEditor(GotoLine1, &M::gotoLine, [](E& e) { e.GotoLineDialog(); });
  QAction* marks[] = {M1, M2, M3, M4, M5};
  QAction* gotos[] = {G1, G2, G3, G4, G5};
  for (int n = 1; n <= 5; ++n) {
    OnEditor(marks[n - 1], &M::marks, [n](E& e) { e.SetEditorMark(n); });
    // The goto rules are an array with one flag per mark, which a pointer to a single bool member
    // cannot name, so the same test is written out here.
    connect(gotos[n - 1], &QAction::triggered, this, Guard([this, n] {
              kvo::EditorWindow* e = ActiveEditor();
              if (e && kvo::ComputeMenuState(Facts()).gotoMark[n - 1]) e->GotoEditorMark(n);
            }));
  }
  // The opening handlers of the menus.
  for (QMenu* menu : {FileMenu, Edit1, Search1, Compile1, Project1, GotoMark1})
    connect(menu, &QMenu::aboutToShow, this, Guard([this] { UpdateMenuState(); }));
}

void TMainForm::RevertEditor() {
  kvo::EditorWindow* e = ActiveEditor();
  if (!e) return;
  // Only Yes discards the changes; No and Cancel both leave the text alone.
  if (app_.dialogs().MessageBox(kvo::MsgKind::Confirmation, "Do you want to discard all changes?",
                                kvo::MsgButtons::YesNoCancel) == kvo::MsgAnswer::Yes)
    e->RevertEditor();
}

void TMainForm::CopyCommand() {
  // One snapshot serves both the rule and the choice of target, so the two cannot disagree. An
  // active editor comes first, then the status text.
  kvo::UiFacts f = Facts();
  if (!kvo::ComputeMenuState(f).copy) return;
  if (kvo::EditorWindow* e = ActiveEditor())
    e->Copy();
  else if (f.statusActive && statusText_)
    statusText_->copy();
}

QPrinter* TMainForm::Printer() {
  // Created at first use and kept, so choices made in the page setup dialog last as long as the
  // form. The form owns the printer; callers only borrow the pointer.
  if (!printer_) printer_ = std::make_unique<QPrinter>();
  return printer_.get();
}

// ------------------------------------------------------------------ help

void TMainForm::ConnectHelpCommands() {
  // Without a help window set, the command does nothing.
  connect(HelpContentsItem, &QAction::triggered, this, Guard([this] {
            if (help_) help_->Contents();
          }));
  connect(HelpSearchItem, &QAction::triggered, this, Guard([this] {
            if (help_) help_->Search();
          }));
  connect(EditorKeyHelp1, &QAction::triggered, this, Guard([this] { KeyHelp1Click(); }));
  connect(HelpAboutItem, &QAction::triggered, this, Guard([this] { HelpAboutItemClick(); }));
}

// The help topics of the menus and of the option items: F1 on an open
// menu shows the topic of its highlighted item, else the menu's own.
void TMainForm::SetHelpContexts() {
  // The form's own topic, for F1 in a part of the window that has none nearer to it.
  setProperty("helpContext", 1004);
  const std::pair<QMenu*, int> menus[] = {
      {FileMenu, 1006}, {Edit1, 1005},    {Search1, 1018},    {Compile1, 1002}, {Project1, 1016},
      {Target1, 1019},  {Options1, 1014}, {Tools1, 2005},     {WindowMenu, 1020}, {Help1, 1008}};
  // A menu's topic is kept on its menuAction(), which is where MenuHelpContext looks for it.
  for (const auto& [menu, context] : menus) menu->menuAction()->setProperty("helpContext", context);
  const std::pair<QAction*, int> items[] = {
      {OptionCompilerItem, 2001}, {Terminal1, 2002}, {Editor1, 2003}, {EditToolMenu1, 2004}};
  for (const auto& [item, context] : items) item->setProperty("helpContext", context);
}

int TMainForm::MenuHelpContext(QMenu* menu) {
  // The highlighted item is tried first, then the menu itself. On the Options menu, a highlighted
  // Compiler item gives 2001; an item without a topic gives the menu's 1014. A missing property
  // leaves ok false, so it is never taken for a topic.
  for (QAction* a : {menu->activeAction(), menu->menuAction()}) {
    bool ok = false;
    int context = a ? a->property("helpContext").toInt(&ok) : 0;
    if (ok && context > 0) return context;
  }
  // A submenu's items take the topic of the menu above it.
  for (QWidget* w = menu->parentWidget(); w; w = w->parentWidget())
    if (auto* parent = qobject_cast<QMenu*>(w)) return MenuHelpContext(parent);
  // No menu in the chain has a topic. An item of the Mark submenu does not get this far: neither
  // it nor Mark1 has one, so the search moves up to Search1 and returns 1018.
  return 0;
}

// F1 anywhere in the program: the topic of the menu item, or of the
// window part that has the focus, or of the nearest window around it
// that has one.
bool TMainForm::ContextHelpKey(QObject* watched, QEvent* e) {
  // The application-wide filter sees the same key press on the native window object before it
  // reaches a widget; only the widget's event counts, so one press brings up help once.
  if (e->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
  auto* key = static_cast<QKeyEvent*>(e);
  if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier) return false;
  int context = 0;
  if (auto* menu = qobject_cast<QMenu*>(watched)) {
    // Read before the menus are closed, because closing them loses the highlighted item.
    context = MenuHelpContext(menu);
    // The help comes up with no menu left open and the bar's title no
    // longer highlighted.
    while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    menuBar()->setActiveAction(nullptr);
  } else {
    // The key goes to the part that has the focus.
    context = HelpContextOf(static_cast<QWidget*>(watched));
  }
  // Guard() returns a callable, which is run at once by the trailing parentheses. The key is
  // consumed even with no help window set, so F1 goes no further.
  if (help_) Guard([this, context] { help_->Topic(context); })();
  return true;
}

QWidget* TMainForm::KeyForm() const {
  // A closed key window is hidden first and deleted later; while it waits for that it counts as
  // not open.
  return keyForm_ && !keyForm_->isHidden() ? keyForm_->widget() : nullptr;
}

void TMainForm::KeyHelp1Click() {
  // A closed one is already on its way out.
  if (keyForm_ && keyForm_->isHidden()) keyForm_ = nullptr;
  if (!keyForm_) {
    // The child window takes ownership of the new form, and deleting the child on close deletes
    // both.
    keyForm_ = mdiArea_->addSubWindow(new TKeyForm);
    keyForm_->setAttribute(Qt::WA_DeleteOnClose);
    // Gives the child window the size the form was designed with, in place of the one the area
    // picks.
    keyForm_->resize(keyForm_->widget()->size());
    keyForm_->show();
    // Placed beside the windows there, it may reach past the area's edge.
    kvo::FitIntoArea(keyForm_, mdiArea_);
  }
  // Also brings back a window that was already open, which is reused so that there is one key help
  // at a time.
  keyForm_->show();
  mdiArea_->setActiveSubWindow(keyForm_);
  keyForm_->widget()->setFocus();
}

void TMainForm::HelpAboutItemClick() {
  TAboutBox box(this);
  box.exec();
}
