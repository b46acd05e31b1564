// bootdl: the bootstrap download from the command line, for trying it by
// hand against a board or boardsim. Status lines and message boxes go to
// standard output; the exit status is 0 only when the download succeeded.

#include <QCoreApplication>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bootstrap_download.h"
#include "open_com_port.h"
#include "paths.h"
#include "qt_fast_timer.h"
#include "qt_serial_port.h"
#include "standalone_event_pump.h"
#include "steady_clock.h"

namespace kvo {
namespace {

// Set by the signal handler and polled through ConsolePump::Terminating; the handler itself
// touches nothing else.
volatile std::sig_atomic_t g_interrupted = 0;
void OnSignal(int) { g_interrupted = 1; }

// Turns Ctrl+C into the answer that the program is closing, so code that polls the pump during a
// wait gives up by itself. The base class is still asked, so its own reasons to end keep counting.
class ConsolePump : public StandaloneEventPump {
 public:
  bool Terminating() const override {
    return g_interrupted || StandaloneEventPump::Terminating();
  }
};

// Prints each status line without its newline, so that progress dots land on the same line. open_
// remembers that a line is unfinished, and the next line, a message box or the destructor ends it.
// "Erasing" followed by three dots shows as "Erasing...".
class ConsoleStatus : public StatusSink {
 public:
  ~ConsoleStatus() override { EndLine(); }
  void EnableStatusOutput() override {}
  void DisableStatusOutput() override {}
  void ClearStatus() override {}
  void AddStatusLine(const std::string& text) override {
    EndLine();
    std::printf("%s", text.c_str());
    open_ = true;
    std::fflush(stdout);
  }
  void AddProgressDot() override {
    // Dots come without a newline, so a line-buffered terminal would hold them back if they were
    // not flushed.
    std::printf(".");
    std::fflush(stdout);
  }
  void AppendFileToStatus(const std::string&) override {}
  // Ends the line only when one is open, so calling it twice prints no blank line.
  void EndLine() {
    if (open_) std::printf("\n");
    open_ = false;
  }

 private:
  bool open_ = false;
};

class ConsoleDialogs : public Dialogs {
 public:
  explicit ConsoleDialogs(ConsoleStatus& status) : status_(status) {}
  // Ends a pending status line first, so the box text starts on a line of its own. Nobody is
  // asked: the answer is Ok at once, whatever buttons were wanted.
  MsgAnswer MessageBox(MsgKind kind, const std::string& text, MsgButtons) override {
    status_.EndLine();
    std::string shown = text;
    // A bare carriage return would send the terminal back to the start of the line and let the
    // next words overwrite the last ones.
    for (char& c : shown)
      if (c == '\r') c = '\n';
    const char* label = kind == MsgKind::Error ? "Error" : kind == MsgKind::Information ? "Information" : "Message";
    std::printf("[%s] %s\n", label, shown.c_str());
    std::fflush(stdout);
    return MsgAnswer::Ok;
  }

 private:
  // Not owned; main declares the status object before the dialogs, so it is destroyed after them.
  ConsoleStatus& status_;
};

class ConsoleMainWindow : public MainWindowOps {
 public:
  void ShowPanelText(const std::string&) override {}
  void ShowEditorStatusText(const std::string&) override {}
  // There is no menu to switch the mode here, so it counts as on for the whole run.
  bool BootstrapModeOn() const override { return true; }
  void AddFileToMenu(const std::string&) override {}
  void AddProjectToMenu(const std::string&) override {}
  void OpenFileInEditor(const std::string&) override {}
  void ShowFileLine(const std::string&, int) override {}
};

class NoDisplay : public TerminalDisplay {
 public:
  void SetActive(bool) override {}
};

// Cancel comes as Ctrl+C, which ends the download as a quit.
class ConsoleStatusWindow : public DownloadStatusWindow {
 public:
  void Open() override { open_ = true; }
  bool IsOpen() const override { return open_; }
  void SetProgress(int) override {}
  void Close() override { open_ = false; }

 private:
  bool open_ = false;
};

[[noreturn]] void Usage() {
  std::fprintf(stderr,
               "usage: bootdl --port PATH --bootloader FILE [--mode internal|external|ram]\n"
               "              [--echo miniboard|normal] [--bulk-erase] [--boot-rate N]\n"
               "              [--terminal-rate N] FILE.s19\n");
  std::exit(2);
}

}  // namespace
}  // namespace kvo

int main(int argc, char** argv) {
  using namespace kvo;
  QCoreApplication app(argc, argv);
  std::string portPath, bootloader, image;
  int32_t terminalRate = 9600;
  Hc11Options options;
  options.miniboardEcho = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) Usage();
      return argv[++i];
    };
    if (a == "--port") portPath = value();
    else if (a == "--bootloader") bootloader = value();
    else if (a == "--mode") {
      std::string m = value();
      if (m == "internal") options.mode = BootloadMode::InternalEeprom;
      else if (m == "external") options.mode = BootloadMode::ExternalEeprom;
      else if (m == "ram") options.mode = BootloadMode::ExternalRam;
      else Usage();
    } else if (a == "--echo") {
      std::string e = value();
      if (e != "miniboard" && e != "normal") Usage();
      options.miniboardEcho = e == "miniboard";
    } else if (a == "--bulk-erase") options.bulkErase = true;
    else if (a == "--boot-rate") {
      options.customBaud = true;
      options.customBaudText = value();
    } else if (a == "--terminal-rate") terminalRate = std::atoi(value().c_str());
    else if (!a.empty() && a[0] == '-') Usage();
    else image = a;
  }
  if (portPath.empty() || bootloader.empty() || image.empty()) Usage();
  // The bootloader is found by name in its directory, as in the IDE; a
  // bare name means the current directory, not the root.
  std::filesystem::path boot = std::filesystem::absolute(bootloader);
  options.programDirectory = boot.parent_path().string() + "/";
  if (options.BootloaderFile() != options.programDirectory + boot.filename().string()) {
    std::fprintf(stderr, "bootdl: the bootloader for this mode must be named %s\n",
                 std::filesystem::path(options.BootloaderFile()).filename().c_str());
    return 2;
  }
  std::signal(SIGINT, OnSignal);

  ConsoleStatus status;
  ConsoleDialogs dialogs(status);
  QtSerialPort port;
  OpenComPort(port, dialogs, portPath, terminalRate, 0, ProcessWorkingDirectory());
  if (!port.IsOpen()) return 1;
  SteadyClock clock;
  ConsolePump pump;
  QtTimerLib timers;
  FastTimer timer(timers);
  timer.SetInterval(7);
  timer.SetResolution(1);
  ConsoleMainWindow mainWindow;
  NoDisplay display;
  ConsoleStatusWindow statusWindow;
  BootstrapDownload download({port, clock, pump, timer, status, dialogs, mainWindow, display,
                              statusWindow});
  DownloadOutcome outcome = download.Run(image, options);
  status.EndLine();
  return outcome == DownloadOutcome::Done ? 0 : 1;
}
