// The bootstrap download of a 2 KiB image in 16-byte records over a real
// serial port (QSerialPort on a pty) against the simulated board, which
// takes the line time of every byte at the rate the host set: wall time
// next to the line limit.

#include <QCoreApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "bootstrap_download.h"
#include "line_limit.h"
#include "open_com_port.h"
#include "pty_board.h"
#include "qt_fast_timer.h"
#include "qt_serial_port.h"
#include "resetting_dialogs.h"
#include "s19_maker.h"
#include "standalone_event_pump.h"
#include "steady_clock.h"
#include "target_fakes.h"

using namespace kvo;

namespace {

// The real port, timing how long the engine takes from a byte it has
// seen to the byte it sends next.
class TimingPort : public SerialPort {
 public:
  explicit TimingPort(SerialPort& p) : p_(p) {}
  bool Open(const PortConfig& c) override { return p_.Open(c); }
  void Close() override { p_.Close(); }
  bool IsOpen() const override { return p_.IsOpen(); }
  int32_t Baud() const override { return p_.Baud(); }
  void SetBaud(int32_t b) override { p_.SetBaud(b); }
  FlowControl Flow() const override { return p_.Flow(); }
  void SetFlow(FlowControl f) override { p_.SetFlow(f); }
  void PutChar(uint8_t b) override {
    Sent();
    p_.PutChar(b);
  }
  void PutBlock(const uint8_t* d, size_t n) override {
    Sent();
    p_.PutBlock(d, n);
  }
  bool CharReady() override {
    bool r = p_.CharReady();
    if (r && seen_ == 0) seen_ = Now();
    return r;
  }
  uint8_t GetChar() override {
    lastSeen_ = seen_;
    seen_ = 0;
    return p_.GetChar();
  }
  bool WaitForInput(int ms) override { return p_.WaitForInput(ms); }
  void FlushIn() override { p_.FlushIn(); }
  size_t PendingOutput() override { return p_.PendingOutput(); }
  bool WaitOutputEmpty(int ms) override { return p_.WaitOutputEmpty(ms); }

  double engineS = 0;

 private:
  static double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  }
  // Only the answer to the byte taken last counts, and not the waits the
  // protocol prescribes (the pause after synchronisation).
  void Sent() {
    double gap = Now() - lastSeen_;
    if (lastSeen_ != 0 && gap < 0.020) engineS += gap;
    lastSeen_ = 0;
  }
  SerialPort& p_;
  double seen_ = 0;
  double lastSeen_ = 0;
};

void RunOnce(const char* name, BootloadMode mode) {
  std::string dir = (std::filesystem::temp_directory_path() / "bootstrap_pty_bench").string();
  std::filesystem::create_directories(dir);
  PtyBoard board({}, {.modelLineTime = true});
  setenv("KVO11_COM1", board.SlavePath().c_str(), 1);
  board.Start();
  ResettingDialogs<PtyBoard> dialogs(board);
  QtSerialPort qtPort;
  OpenComPort(qtPort, dialogs, "COM1", 9600, 0, "/");
  TimingPort port(qtPort);
  SteadyClock clock;
  StandaloneEventPump pump;
  QtTimerLib timers;
  FastTimer timer(timers);
  timer.SetInterval(7);
  timer.SetResolution(1);
  FakeStatus status;
  FakeMainWindow mainWindow;
  FakeDisplay display;
  FakeStatusWindow statusWindow;
  BootstrapDownload download({port, clock, pump, timer, status, dialogs, mainWindow, display, statusWindow});
  Hc11Options options;
  options.mode = mode;
  options.programDirectory = dir + "/";
  std::ofstream(options.BootloaderFile()) << S19Text(0, PatternBytes(200), 32);
  std::string file = dir + "/image.s19";
  std::ofstream(file) << S19Text(0xB600, PatternBytes(2048), 16);

  auto t0 = std::chrono::steady_clock::now();
  DownloadOutcome outcome = download.Run(file, options);
  double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  board.Stop();
  if (outcome != DownloadOutcome::Done) {
    std::printf("%s: download failed: %s\n", name, status.lines.back().c_str());
    return;
  }
  LineLimit limit = BootstrapLineLimit(2048, 16, 1200, 7, mode == BootloadMode::ExternalRam);
  PrintLimit(name, s, limit);
  // The pty run's excess splits into the simulated board's lateness (its
  // thread's sleeps), the engine's own time from a byte seen to the next
  // byte sent, and the rest: the pty and the threads' wake-ups.
  double late = board.LateUs() / 1e6;
  double rest = s - limit.Total() - late - port.engineS;
  std::printf("%-28s board late %.3f s; engine %.3f s (%+.2f %%); pty and wake-ups %.3f s\n", "", late,
              port.engineS, port.engineS / limit.Total() * 100, rest);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  std::printf("2 KiB in 16-byte records, loader of 200 bytes at 1200 baud, records at 9600 (pty, wall time)\n");
  for (int i = 0; i < 3; ++i) {
    RunOnce("EEPROM (external)", BootloadMode::ExternalEeprom);
    RunOnce("RAM (external)", BootloadMode::ExternalRam);
  }
  return 0;
}
