#pragma once
// "Terminal": the serial terminal to the board, an MDI child of which at
// most one exists (TermForm while it is open). It shows what the board
// sends, passes typed keys on, captures the traffic to a file, and starts
// the ASCII or the bootstrap download as the main window's bootstrap mode
// says. Closing it or new terminal options during a download cancel the
// download first and take effect when it has ended.

#include <QWidget>
#include <memory>

#include "app_context.h"
#include "ascii_download.h"
#include "bootstrap_download.h"
#include "cancel_form.h"
#include "file_dialogs.h"
#include "qt_fast_timer.h"
#include "qt_serial_port.h"
#include "steady_clock.h"
#include "terminal_options_dialog.h"
#include "target_options_dialog.h"
#include "terminal_view.h"

class QLineEdit;
class QMdiArea;
class QPushButton;

namespace kvo {

struct TermServices {
  IniFile& ini;
  Dialogs& dialogs;
  FileDialogs& fileDialogs;
  StatusSink& status;
  MainWindowOps& mainWindow;
  EventPump& pump;
  TTerminalOption& terminalOption;
  TTargetHC11Option& targetOption;
  QMdiArea* mdiArea = nullptr;  // none: a window of its own
  // Stores "TermWin" at the end of the run while the window is open.
  AppContext* app = nullptr;
};

class TTermForm : public QWidget, public TerminalTarget {
  Q_OBJECT

 public:
  explicit TTermForm(TermServices services, QWidget* parent = nullptr);
  ~TTermForm() override;

  // Brings the open terminal window up, or makes it (placed as "TermWin"
  // says) and runs its creation steps.
  static TTermForm* OpenOrRaise(TermServices services);

  void SetBootstrapMode(bool on);
  void SetTerminalFont(const QFont& font) override;
  void OpenTerminalPort(const std::string& port, int32_t baud, int flowMode) override;
  bool DownloadRunning() const { return boot_.Running() || ascii_.Running(); }

  QtSerialPort& Port() { return port_; }
  FastTimer& Timer() { return FastTimer1; }

  TerminalView* ApdTerminal1;
  QPushButton* Button1;  // download
  QPushButton* Button2;  // browse
  QPushButton* Button3;  // capture
  QPushButton* Button4;  // comm options
  QPushButton* Button5;  // bootstrap options
  QLineEdit* Edit1;      // the file to download

 public slots:
  void Button1Click();
  void Button2Click();
  void Button3Click();
  void Button4Click();
  void Button5Click();

 protected:
  void closeEvent(QCloseEvent* event) override;
  // Alt+C, the capture button's key, for the window's own widgets: the
  // main window's Compile menu has the same key.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormCreate();
  void Typed(const QByteArray& bytes);
  void AfterDownload();

  TermServices s_;
  QtSerialPort port_;
  SteadyClock clock_;
  QtTimerLib timers_;
  FastTimer FastTimer1{timers_};
  QtDownloadStatusWindow statusWindow_;
  BootstrapDownload boot_;
  AsciiDownload ascii_;
  int storeId_ = 0;
  bool pendingClose_ = false;
  bool pendingApply_ = false;
};

// The open terminal window, or nullptr.
TTermForm* TermForm();

}  // namespace kvo
