/*
 * Runs the terminal window: the view shows what the serial port receives, typed keys go out
 * through the same port, and Button1 starts an ASCII or bootstrap download over it. OpenOrRaise is
 * the way in: it raises the open window, or makes, places and shows a new one and then lets
 * FormCreate apply the stored options. While a download holds the port, typing is dropped, and a
 * close or new options set the cancel flag and wait in pendingClose_ or pendingApply_ until
 * AfterDownload carries them out.
 */
#include "term_form.h"

#include <algorithm>

#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "cancel_flag.h"
#include "guarded_slot.h"
#include "help_topics.h"
#include "open_com_port.h"
#include "paths.h"
#include "window_geometry.h"

namespace kvo {

namespace {

// Does not own the window, which deletes itself on close. Set at the end of the constructor and
// cleared by closeEvent or the destructor.
TTermForm* g_termForm = nullptr;
constexpr const char* kPlacement = "TermWin";

}  // namespace

TTermForm* TermForm() { return g_termForm; }

// Members are initialized in the order of their declaration, and ApdTerminal1 is created inside
// the initializer of boot_. ascii_ uses the pointer too, so boot_ must stay declared before
// ascii_, and port_, clock_, FastTimer1 and statusWindow_ before both.
TTermForm::TTermForm(TermServices services, QWidget* parent)
    : QWidget(parent),
      s_(services),
      statusWindow_(services.mdiArea),
      boot_({port_, clock_, s_.pump, FastTimer1, s_.status, s_.dialogs, s_.mainWindow,
             *(ApdTerminal1 = new TerminalView(this)), statusWindow_}),
      ascii_({port_, clock_, s_.pump, s_.status, s_.dialogs, s_.mainWindow, *ApdTerminal1,
              statusWindow_}) {
  setWindowTitle("Terminal");
  setProperty("helpContext", kvo::kTerminalWindowHelpContext);
  setToolTip("Terminal Window");
  setAttribute(Qt::WA_DeleteOnClose);
  // 132 columns and 36 rows visible.
  QFontMetrics m(ApdTerminal1->font());
  ApdTerminal1->setMinimumSize(m.horizontalAdvance('M') * 40, m.height() * 10);
  resize(m.horizontalAdvance('M') * TerminalView::kColumns + 40, m.height() * 36 + 140);
  ApdTerminal1->SetSource(&port_.device());

  Button2 = new QPushButton("&Browse", this);
  Button2->setToolTip("Browse a .s19 file");
  Button1 = new QPushButton("ASCII &Download", this);
  Button1->setToolTip("Download a file with ASCII Mode");
  Button5 = new QPushButton("Bootstrap Options", this);
  Button5->setVisible(false);
  Button5->setEnabled(false);
  Button4 = new QPushButton("Comm Options", this);
  Button4->setToolTip("Terminal Options");
  Edit1 = new QLineEdit(this);
  Edit1->setToolTip("File to download");
  Button3 = new QPushButton("&Capture On", this);
  Button3->setToolTip("Display capture On/Off");

  // Each button as narrow as its longest caption allows, rather than the
  // style's wider minimum, so that the window fits a tiled half of the
  // first-start main window.
  const QFontMetrics bm(Button1->font());
  // Measures captions without the & that marks the shortcut key, as it is not drawn. A button
  // whose caption changes must list both texts, or the longer one may not fit.
  auto narrowest = [&bm](std::initializer_list<const char*> captions) {
    int w = 0;
    for (const char* c : captions) w = std::max(w, bm.horizontalAdvance(QString(c).remove('&')));
    return w + 8;
  };
  Button2->setMinimumWidth(narrowest({"&Browse"}));
  Button1->setMinimumWidth(narrowest({"ASCII &Download", "Bootstrap &Download"}));
  Button5->setMinimumWidth(narrowest({"Bootstrap Options"}));
  Button4->setMinimumWidth(narrowest({"Comm Options"}));
  Button3->setMinimumWidth(narrowest({"&Capture On", "&Capture Off"}));

  auto* panel = new QWidget(this);
  panel->setFixedHeight(108);
  auto* grid = new QGridLayout(panel);
  grid->setContentsMargins(3, 6, 3, 6);
  grid->setHorizontalSpacing(2);
  grid->addWidget(Button2, 0, 0);
  grid->addWidget(Button1, 0, 1);
  grid->addWidget(Button5, 0, 2);
  grid->addWidget(Button4, 0, 3);
  grid->addWidget(Edit1, 1, 0, 1, 2);
  grid->addWidget(Button3, 1, 3);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(ApdTerminal1, 1);
  layout->addWidget(panel);

  Dialogs& d = s_.dialogs;
  connect(Button1, &QPushButton::clicked, this, GuardedSlot(d, [this] { Button1Click(); }));
  connect(Button2, &QPushButton::clicked, this, GuardedSlot(d, [this] { Button2Click(); }));
  connect(Button3, &QPushButton::clicked, this, GuardedSlot(d, [this] { Button3Click(); }));
  connect(Button4, &QPushButton::clicked, this, GuardedSlot(d, [this] { Button4Click(); }));
  connect(Button5, &QPushButton::clicked, this, GuardedSlot(d, [this] { Button5Click(); }));
  connect(ApdTerminal1, &TerminalView::Typed, this,
          [this](const QByteArray& b) { Guarded(s_.dialogs, [this, b] { Typed(b); }); });
  FastTimer1.onError = [this](const std::exception& e) { ShowGuardedError(s_.dialogs, e.what()); };
  // Covers the child widgets that exist now, so this must stay after the last one is made; a later
  // child would miss Alt+C.
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
  // The stored callback captures this, so it must be removed before the window goes; closeEvent
  // and the destructor see to that.
  if (s_.app)
    storeId_ = s_.app->AddSettingsStore(
        "TermForm", [this] { StoreWindowState(PlacedWindow(this), s_.ini, kPlacement); });
  // Last, so that a window that failed to be made is never taken for open.
  g_termForm = this;
}

// After a normal close both steps are already done; they matter when the window is destroyed
// without one. The comparison protects a newer window, which may have registered itself before
// this one is deleted.
TTermForm::~TTermForm() {
  if (s_.app && storeId_) s_.app->RemoveSettingsStore(storeId_);
  if (g_termForm == this) g_termForm = nullptr;
}

TTermForm* TTermForm::OpenOrRaise(TermServices services) {
  if (TTermForm* open = TermForm()) {
    QWidget* placed = PlacedWindow(open);
    if (services.mdiArea)
      if (auto* sub = qobject_cast<QMdiSubWindow*>(placed)) services.mdiArea->setActiveSubWindow(sub);
    // Also brings a minimized window back.
    placed->showNormal();
    placed->raise();
    return open;
  }
  auto* form = new TTermForm(services);
  if (services.mdiArea) {
    QMdiSubWindow* sub = services.mdiArea->addSubWindow(form);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // 132 by 36 characters where the area has room, else what it has.
    sub->resize(form->size().boundedTo(services.mdiArea->viewport()->size()));
  }
  // Comes after the default size, so a stored placement wins; the result is then fitted into the
  // area.
  RestoreWindowState(PlacedWindow(form), services.ini, kPlacement);
  PlacedWindow(form)->show();
  if (auto* sub = qobject_cast<QMdiSubWindow*>(PlacedWindow(form))) FitIntoArea(sub, services.mdiArea);
  form->FormCreate();
  return form;
}

// Each step runs even when one before it failed (a bad stored rate, say),
// so the window always opens complete.
void TTermForm::FormCreate() {
  Guarded(s_.dialogs, [this] { s_.terminalOption.ApplyToTerminal(*this); });
  Button5->setVisible(true);
  // Button5, made visible above, is enabled just in bootstrap mode, which is asked from the main
  // window here.
  Guarded(s_.dialogs, [this] { SetBootstrapMode(s_.mainWindow.BootstrapModeOn()); });
  Guarded(s_.dialogs, [this] {
    FastTimer1.SetInterval(7);
    FastTimer1.SetResolution(1);
  });
  // Appends to the present text, giving "Download a file with ASCII Mode or Bootstrap Mode", so
  // FormCreate must run once per window.
  Button1->setToolTip(Button1->toolTip() + " or Bootstrap Mode");
}

// Changes the caption and Button5 alone. Which download runs is decided in Button1Click, which
// asks the main window again.
void TTermForm::SetBootstrapMode(bool on) {
  Button1->setText(on ? "Bootstrap &Download" : "ASCII &Download");
  Button5->setEnabled(on);
}

void TTermForm::SetTerminalFont(const QFont& font) {
  QFont f = font;
  // A font without a family leaves the present one in place.
  if (f.family().isEmpty()) return;
  f.setStyleHint(QFont::Monospace);
  ApdTerminal1->setFont(f);
}

void TTermForm::OpenTerminalPort(const std::string& port, int32_t baud, int flowMode) {
  if (DownloadRunning()) {
    // The download ends at its next byte; the new options come after it.
    SetCancelFlag(true);
    // The arguments are dropped here, because AfterDownload applies the terminal options afresh.
    pendingApply_ = true;
    return;
  }
  // The directory serves to resolve a relative device path.
  OpenComPort(port_, s_.dialogs, port, baud, flowMode,
              s_.app ? s_.app->currentDirectory() : ProcessWorkingDirectory());
}

void TTermForm::Typed(const QByteArray& bytes) {
  // Keys typed during a download are discarded, not queued, since they would mix with the bytes
  // being sent.
  if (DownloadRunning() || !ApdTerminal1->Active()) return;
  port_.PutBlock(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<size_t>(bytes.size()));
}

void TTermForm::Button1Click() {
  // Events are still handled during a download, so the button is disabled to keep a second one
  // from starting inside the first.
  Button1->setEnabled(false);
  struct Enable {
    TTermForm* f;
    // A destructor, so that the button comes back and waiting requests are served after an early
    // return or an exception as well.
    ~Enable() {
      f->Button1->setEnabled(true);
      f->AfterDownload();
    }
  } enable{this};
  // With no file named, browsing comes first; if that is cancelled the name is still empty and
  // nothing is sent.
  if (Edit1->text().isEmpty()) Button2Click();
  std::string file = Edit1->text().toStdString();
  if (file.empty()) return;
  if (s_.mainWindow.BootstrapModeOn())
    boot_.Run(file, s_.targetOption.Options());
  else
    ascii_.Run(file);
}

// A close or new options that came during the download.
void TTermForm::AfterDownload() {
  // Each flag is cleared before its action. By now DownloadRunning() is false, so OpenTerminalPort
  // no longer defers.
  if (pendingApply_) {
    pendingApply_ = false;
    Guarded(s_.dialogs, [this] { s_.terminalOption.ApplyToTerminal(*this); });
  }
  if (pendingClose_) {
    pendingClose_ = false;
    // Posted to the event loop, so the window closes after Button1Click has returned and not while
    // it is still using the form.
    QTimer::singleShot(0, PlacedWindow(this), &QWidget::close);
  }
}

void TTermForm::Button2Click() {
  FileDialogRequest r;
  r.title = "Open";
  r.filter = "S19 Files (*.s19);;All Files (*)";
  r.mustExist = true;
  std::string current = Edit1->text().toStdString();
  // The dialog starts in the folder of the present file: "/work/a.s19" gives "/work/", the
  // separator kept. A bare file name leaves initialDir unset.
  size_t slash = current.find_last_of("/:");
  if (slash != std::string::npos) r.initialDir = current.substr(0, slash + 1);
  if (auto chosen = s_.fileDialogs.OpenFile(r)) Edit1->setText(QString::fromStdString(*chosen));
}

void TTermForm::Button3Click() {
  if (ApdTerminal1->Capturing()) {
    Button3->setText("&Capture On");
    ApdTerminal1->StopCapture();
    return;
  }
  FileDialogRequest r;
  r.title = "Save As";
  r.filter = "All (*)";
  auto chosen = s_.fileDialogs.SaveFile(r);
  if (!chosen) return;
  // The file is named before capture starts, so no default file appears.
  ApdTerminal1->StartCapture(QString::fromStdString(*chosen));
  // Set after StartCapture, so an exception there leaves the caption at "Capture On".
  Button3->setText("&Capture Off");
}

void TTermForm::Button4Click() { s_.terminalOption.exec(); }

void TTermForm::Button5Click() { s_.targetOption.exec(); }

bool TTermForm::eventFilter(QObject* watched, QEvent* event) {
  // Qt sends ShortcutOverride before the key press; accepting it makes the key arrive as a
  // KeyPress instead of triggering the menu shortcut.
  if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
    return QWidget::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  if (key->keyCombination() != QKeyCombination(Qt::AltModifier, Qt::Key_C))
    return QWidget::eventFilter(watched, event);
  // Taken here, so that neither the menu bar nor the board gets it.
  event->accept();
  // Acting on the KeyPress alone keeps one stroke from toggling twice, and ignoring repeats keeps
  // a held key from switching capture on and off.
  if (event->type() == QEvent::KeyPress && !key->isAutoRepeat())
    Guarded(s_.dialogs, [this] { Button3Click(); });
  return true;
}

void TTermForm::closeEvent(QCloseEvent* event) {
  // The close is refused for now and repeated by AfterDownload, since the download still uses the
  // port and this window.
  if (DownloadRunning()) {
    SetCancelFlag(true);
    pendingClose_ = true;
    event->ignore();
    return;
  }
  Guarded(s_.dialogs, [this] { StoreWindowState(PlacedWindow(this), s_.ini, kPlacement); });
  if (s_.app && storeId_) s_.app->RemoveSettingsStore(storeId_);
  // Zeroed so that the destructor does not remove the store a second time.
  storeId_ = 0;
  ApdTerminal1->StopCapture();
  port_.Close();
  // Deletion follows later, so the pointer is cleared now; otherwise OpenOrRaise could raise a
  // window that is already closed.
  if (g_termForm == this) g_termForm = nullptr;
  event->accept();
}

}  // namespace kvo
