/*
 * Run sends one S-record file to the board by way of Download, which checks the rate and reads the
 * file before it touches the port. SendBootloader then runs phase 0, and SendRecords runs phases 1
 * and 2. The byte and wait helpers below them report trouble by throwing AbortDownload, which
 * those two methods catch and turn into status lines, error boxes and an outcome. The shared
 * phase_ decides how SendByte waits and how a timeout is worded, so it must be set before the
 * helpers run.
 */
#include "bootstrap_download.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>

#include "cancel_flag.h"
#include "text_line_reader.h"

namespace kvo {

namespace {

constexpr uint8_t kPrompt = '>';
constexpr int32_t kBoardRate = 9600;

// How a download step ends early. Cancel and quit are the user's; a sync
// error has written its own status line already.
enum class AbortKind { Message, Cancel, Quit, SyncError };

// Not derived from std::exception, so the handler in RunOneDownload does not catch it. Code that
// can throw it must stay inside the try blocks of SendBootloader or SendRecords.
struct AbortDownload {
  AbortKind kind;
  std::string message;
};

// Puts the terminal back as the download found it, on every way out.
class TerminalRestore {
 public:
  // Rate and flow control are captured here, so the object must be built before the first SetBaud
  // or SetFlow of its scope.
  TerminalRestore(BootstrapServices& s, bool closeStatusWindow)
      : s_(s), baud_(s.port.Baud()), flow_(s.port.Flow()), closeWindow_(closeStatusWindow) {}
  ~TerminalRestore() {
    // The timer stops first, or a late tick could send a bootloader byte at the restored rate.
    if (s_.timer.Enabled()) s_.timer.SetEnabled(false);
    // Close sets the cancel flag. The outcome is already decided by then, and the next phase
    // clears the flag before it polls it.
    if (closeWindow_ && s_.statusWindow.IsOpen()) s_.statusWindow.Close();
    // Destructors are noexcept, so an exception leaving this one would end the program. The
    // display must come back on even when the port fails.
    try {
      s_.port.SetBaud(baud_);
      s_.port.SetFlow(flow_);
    } catch (const std::exception&) {
      // A port that failed mid-download reports itself on its next use.
    }
    s_.display.SetActive(true);
  }
  TerminalRestore(const TerminalRestore&) = delete;
  TerminalRestore& operator=(const TerminalRestore&) = delete;

 private:
  BootstrapServices& s_;
  int32_t baud_;
  FlowControl flow_;
  bool closeWindow_;
};

// Pads with zeros to at least the given digits but never cuts: Hex(10, 2) gives "0A", and image
// index 1025 gives "401".
std::string Hex(unsigned value, int digits) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%0*X", digits, value);
  return buf;
}

}  // namespace

BootstrapDownload::BootstrapDownload(BootstrapServices services) : s_(services) {
  // The handler captures this, so the object must outlive the timer's ticks.
  s_.timer.onTimer = [this] { FeederTick(); };
}

DownloadOutcome BootstrapDownload::Run(const std::string& fileName, const Hc11Options& options) {
  return RunOneDownload(running_, s_.dialogs, [&] { return Download(fileName, options); });
}

DownloadOutcome BootstrapDownload::Download(const std::string& fileName,
                                            const Hc11Options& options) {
  int32_t rate = options.BootloadBaudRate();
  if (rate <= 0) {
    s_.dialogs.Error("'" + options.customBaudText + "' is not a valid bootload baud rate");
    return DownloadOutcome::Failed;
  }
  // The whole file is read and checked first, so that a file that cannot
  // be sent never gets as far as erasing the board.
  SRecordFile user = ReadSRecordFile(fileName, kMaxRecordData, SIZE_MAX);
  // Covers both phases. The restorers inside them have put the port back by the time they return,
  // so each one captures the terminal's own settings, not the bootload rate.
  TerminalRestore restore(s_, true);
  // Failed is the default because SendBootloader returns false for a missing bootloader file
  // without writing to ended.
  DownloadOutcome ended = DownloadOutcome::Failed;
  if (!SendBootloader(options, rate, &ended)) return ended;
  return SendRecords(fileName, user, options);
}

bool BootstrapDownload::SendBootloader(const Hc11Options& options, int32_t rate,
                                       DownloadOutcome* ended) {
  const std::string boot = options.BootloaderFile();
  s_.mainWindow.ShowPanelText("Bootloading");
  s_.dialogs.Info("Bootloading at " + std::to_string(rate) +
                  " baud.\rRemember to reset your board to Special BootStrap mode.");
  if (!std::filesystem::is_regular_file(boot)) {
    s_.dialogs.Error("Cannot open bootloader file " + boot);
    return false;
  }
  // The limit of 1025 leaves index 0 of the image for the leading 0xFF.
  SRecordFile image = ReadSRecordFile(boot, 255, kImageSize - 1);
  hardwareEcho_ = options.HardwareEcho();
  TerminalRestore restore(s_, false);
  s_.display.SetActive(false);
  SetCancelFlag(false);
  try {
    LoadImage(image);
    s_.status.ClearStatus();
    s_.status.AddStatusLine("loading " + boot + " to internal RAM");
    FeedBootloader(rate);
    if (!hardwareEcho_) {
      // Echoes of image bytes 1 to n + 1; the image ends at index 1025.
      size_t last = std::min(image.DataBytes() + 1, kImageSize - 1);
      // The first byte received is compared with index 1, so no echo is expected for the leading
      // 0xFF. A bootloader of 256 bytes gives last = 257, which is also the last index the feeder
      // sends.
      for (size_t j = 1; j <= last; ++j) {
        uint8_t got = ReadBoardByte();
        if (got != bootImage_[j])
          throw AbortDownload{AbortKind::Message, "bootload failed. Wanted 0x" +
                                                      Hex(bootImage_[j], 2) + " got 0x" +
                                                      Hex(got, 2) + " at byte 0x" + Hex(j, 2)};
      }
    }
    return true;
  } catch (const AbortDownload& a) {
    if (a.kind == AbortKind::Quit || a.kind == AbortKind::Cancel) {
      // The user's own doing (the terminal closed, say): no fault to report.
      if (a.kind == AbortKind::Cancel) s_.status.AddStatusLine("Aborted! 0 Transferred");
      *ended = DownloadOutcome::Cancelled;
      return false;
    }
    *ended = DownloadOutcome::Failed;
    s_.status.AddStatusLine(a.message);
    s_.status.AddStatusLine("Check all connections and switches");
    s_.status.AddStatusLine("Please retry (may need to disable background tasks).");
    s_.dialogs.Error("Error in Bootloading!");
    return false;
  }
}

// Record addresses are ignored: the data is packed in file order from index 1. Two records of 32
// bytes fill indexes 1 to 64.
void BootstrapDownload::LoadImage(const SRecordFile& boot) {
  bootImage_[0] = 0xFF;
  size_t next = 1;
  for (const SRecord& r : boot.records)
    for (uint8_t b : r.data)
      if (next < kImageSize) bootImage_[next++] = b;
}

// The feeder's state is reset before the timer is enabled, because a tick may use it from then on.
// The wait ends when FeederTick disables the timer, and the bytes still queued are then drained.
void BootstrapDownload::FeedBootloader(int32_t rate) {
  phase_ = 0;
  s_.port.SetFlow(FlowControl::None);
  s_.port.SetBaud(rate);
  bootImageIndex_ = 0;
  feederError_ = nullptr;
  timerBusy_ = false;
  uint16_t interval = rate == 1200 ? 7 : 1;
  // A timer left enabled by a failed start would make the next enable a
  // no-op and this wait endless.
  if (s_.timer.Enabled()) s_.timer.SetEnabled(false);
  s_.timer.SetInterval(interval);
  s_.timer.SetEnabled(true);
  // Allows 258 ticks and two seconds more: 3806 ms at 1200 baud, 2258 ms at other rates.
  const int64_t deadline = s_.clock.NowMs() + 258 * interval + 2000;
  while (s_.timer.Enabled()) {
    if (feederError_) std::rethrow_exception(feederError_);
    if (s_.pump.Terminating()) throw AbortDownload{AbortKind::Quit, "quit"};
    int64_t left = deadline - s_.clock.NowMs();
    if (left <= 0) ThrowTimeout();
    s_.pump.ProcessEvents(static_cast<int>(std::min<int64_t>(left, 50)));
  }
  // FeederTick also disables the timer when it stores an error, so the loop can end with one
  // pending. Without this check a failed feed would pass for a complete one.
  if (feederError_) std::rethrow_exception(feederError_);
  WaitOutputPumping();
}

void BootstrapDownload::FeederTick() {
  // A tick that arrives while another is still sending is dropped, so no byte goes out twice or
  // out of order.
  if (timerBusy_) return;
  timerBusy_ = true;
  struct Clear {
    bool& b;
    ~Clear() { b = false; }
  } clear{timerBusy_};
  // Errors are kept here because FastTimer::Tick would hand a std::exception to onError, and the
  // download would not learn of it.
  try {
    s_.timer.SetEnabled(SendNextBootByte());
  } catch (...) {
    // The download's wait picks it up; the timer must not tick on.
    feederError_ = std::current_exception();
    s_.timer.SetEnabled(false);
  }
}

// The result tells the timer whether to go on. Indexes 0 to 257 are sent, and the 259th tick
// returns false and stops it.
bool BootstrapDownload::SendNextBootByte() {
  if (bootImageIndex_ > 257) return false;
  s_.port.PutChar(bootImage_[static_cast<size_t>(bootImageIndex_)]);
  ++bootImageIndex_;
  return true;
}

DownloadOutcome BootstrapDownload::SendRecords(const std::string& fileName,
                                               const SRecordFile& user,
                                               const Hc11Options& options) {
  hardwareEcho_ = options.HardwareEcho();
  TerminalRestore restore(s_, true);
  s_.display.SetActive(false);
  SetCancelFlag(false);
  const bool ram = !options.ProgramsEeprom();
  transferred_ = 0;
  try {
    s_.port.SetFlow(FlowControl::None);
    s_.port.SetBaud(kBoardRate);
    // Late bootloader echoes must not pass for the prompt.
    s_.port.FlushIn();
    s_.status.AddStatusLine("Attempting to Synchronize");
    phase_ = 1;
    SynchronizeBoard();
    // More prompts may still be on their way in answer to the repeated 's' bytes. They are waited
    // out and dropped, or a later read would take one for its reply.
    WaitTicks(kSyncWaitTicks);
    s_.port.FlushIn();
    // Still phase 1, so a timeout during the erase is reported as a failure to synchronize.
    if (options.BulkEraseWanted()) BulkErase();
    phase_ = 2;
    s_.status.AddStatusLine("Downloading " + fileName + " at " + std::to_string(kBoardRate) +
                            " Baud");
    s_.statusWindow.Open();
    uint32_t counter = 0;
    for (const SRecord& record : user.records) {
      SendRecord(record, ram);
      ++counter;
      // Widened to 64 bits so that the product cannot overflow. Record 50 of 200 lines shows 25.
      if (s_.statusWindow.IsOpen())
        s_.statusWindow.SetProgress(static_cast<int>(uint64_t{counter} * 100 / user.lineCount));
    }
    s_.status.AddStatusLine("Done! " + std::to_string(transferred_) + " Transferred");
    return DownloadOutcome::Done;
  } catch (const AbortDownload& a) {
    switch (a.kind) {
      case AbortKind::Cancel:
      case AbortKind::Quit:
        // A quit before phase 2 ends without a status line; a cancel always gets one.
        if (a.kind == AbortKind::Cancel || phase_ == 2)
          s_.status.AddStatusLine("Aborted! " + std::to_string(transferred_) + " Transferred");
        return DownloadOutcome::Cancelled;
      case AbortKind::SyncError:
        s_.dialogs.Error("Bootload Programming Error!");
        return DownloadOutcome::Failed;
      case AbortKind::Message:
        s_.dialogs.Error("Bootload Programming Error!");
        if (phase_ == 1)
          s_.status.AddStatusLine("Cannot Synchronize with Board!");
        else
          s_.status.AddStatusLine("Board Not Responding - " + a.message);
        return DownloadOutcome::Failed;
    }
    return DownloadOutcome::Failed;
  }
}

void BootstrapDownload::SynchronizeBoard() {
  for (uint8_t b : {uint8_t{13}, uint8_t{10}, uint8_t{13}, uint8_t{10}}) SendByte(b);
  for (int i = 0; i < 10; ++i) SendByte('s');
  // Each attempt empties the input and looks at the last byte only, so a prompt followed by
  // anything else does not count. A failed attempt sends one more 's' and waits about half a
  // second.
  for (int attempt = 1; attempt <= kSyncAttempts; ++attempt) {
    uint8_t last = ' ';
    while (s_.port.CharReady()) last = s_.port.GetChar();
    if (last == kPrompt) return;
    SendByte('s');
    s_.status.AddProgressDot();
    WaitTicks(kSyncWaitTicks);
  }
  throw AbortDownload{AbortKind::Message, "timeout"};
}

void BootstrapDownload::BulkErase() {
  s_.status.AddStatusLine("Bulk Erasing");
  // SendWithSender takes the hardware echoes off the line, or the echoed 'B' would be read as the
  // answer below.
  for (uint8_t b : {uint8_t{'B'}, uint8_t{0}, uint8_t{0}, uint8_t{0}, uint8_t{0xF5}}) SendWithSender(b);
  if (ReadBoardByte() != kPrompt) {
    s_.status.AddStatusLine("Board synchronization error during Bulk Erase");
    throw AbortDownload{AbortKind::SyncError, ""};
  }
}

void BootstrapDownload::SendRecord(const SRecord& record, bool ram) {
  // Fits in a byte, as Download reads the file with a limit of 130 data bytes per record.
  const auto n = static_cast<uint8_t>(record.data.size());
  for (uint8_t b : {uint8_t(ram ? 'W' : 'P'), record.addressHigh, record.addressLow, uint8_t{0}, n})
    SendWithSender(b);
  if (ram) {
    // PutBlock bypasses SendByte and its cancel check, so the flags are polled here.
    if (s_.pump.Terminating()) throw AbortDownload{AbortKind::Quit, "quit"};
    if (CancelRequested()) throw AbortDownload{AbortKind::Cancel, "cancel"};
    s_.port.PutBlock(record.data.data(), record.data.size());
    WaitOutputPlain();
    for (size_t k = 0; k < record.data.size(); ++k)
      VerifyBoardByte(record.data[k], record.addressHigh, record.addressLow + k);
  } else {
    // Here each byte must be read back correctly before the next one is sent.
    for (size_t k = 0; k < record.data.size(); ++k) {
      SendWithSender(record.data[k]);
      VerifyBoardByte(record.data[k], record.addressHigh, record.addressLow + k);
    }
  }
  transferred_ += n;
  if (ReadBoardByte() != kPrompt) {
    s_.status.AddStatusLine("Board synchronization error");
    throw AbortDownload{AbortKind::SyncError, ""};
  }
}

void BootstrapDownload::SendByte(uint8_t byte) {
  if (CancelRequested()) throw AbortDownload{AbortKind::Cancel, "cancel"};
  s_.port.PutChar(byte);
  // Before phase 2 each byte leaves the queue before the next is sent. In phase 2 the reads of the
  // board's replies set the pace.
  if (phase_ < 2) WaitOutputPlain();
}

void BootstrapDownload::SendWithSender(uint8_t byte) {
  SendByte(byte);
  // The echo's value is ignored, but a missing echo ends in a timeout.
  if (hardwareEcho_) ReadBoardByte();
}

uint8_t BootstrapDownload::ReadBoardByte() {
  if (CancelRequested()) throw AbortDownload{AbortKind::Cancel, "cancel"};
  const int64_t start = Ticks(s_.clock);
  for (;;) {
    // Input is checked before the quit flag and the time limit, so a byte that has already arrived
    // is still delivered.
    if (s_.port.CharReady()) return s_.port.GetChar();
    if (s_.pump.Terminating()) throw AbortDownload{AbortKind::Quit, "quit"};
    int64_t now = s_.clock.NowMs();
    // Whole ticks are compared, so the limit is between 1595 and 1650 ms. A wait begun at 100 ms
    // (tick 1) ends at tick 31, or 1705 ms.
    if (now / kTickMs - start >= kByteTimeoutTicks) ThrowTimeout();
    // Short waits on the line itself answer the board at once; the events
    // in between keep the window alive and let Cancel through.
    s_.port.WaitForInput(static_cast<int>(std::min<int64_t>(kInputSliceMs, kTickMs - now % kTickMs)));
    s_.pump.ProcessEvents(0);
  }
}

void BootstrapDownload::VerifyBoardByte(uint8_t wanted, uint8_t addressHigh,
                                        unsigned addressLowPlusK) {
  uint8_t got = ReadBoardByte();
  if (got == wanted) return;
  // The low part may exceed 255 and carries into the high byte: high 0x01, low 0xF0 and k 0x20
  // give 0x0210.
  unsigned address = (addressHigh * 256u + addressLowPlusK) & 0xFFFF;
  s_.status.AddStatusLine("Board memory error: want 0x" + Hex(wanted, 2) + " got 0x" +
                          Hex(got, 2) + " at 0x" + Hex(address, 4));
  throw AbortDownload{AbortKind::Message, "bad memory"};
}

void BootstrapDownload::WaitTicks(int ticks) {
  const int64_t start = Ticks(s_.clock);
  for (;;) {
    int64_t now = s_.clock.NowMs();
    if (now / kTickMs - start >= ticks) return;
    if (s_.pump.Terminating()) throw AbortDownload{AbortKind::Quit, "quit"};
    // Sleeps at most to the next tick border; the remainder is below 55, so the wait is at least 1
    // ms.
    s_.pump.ProcessEvents(static_cast<int>(kTickMs - now % kTickMs));
  }
}

// A queue that never empties (flow control held off, a dead line) ends the
// phase as a timeout instead of freezing the program.
int BootstrapDownload::OutputBoundMs() {
  // Keeps the division below from hitting zero. Counting 10 bits a byte, 130 queued bytes at 9600
  // baud take 135 ms, which gives a bound of 2270 ms.
  int32_t baud = std::max<int32_t>(s_.port.Baud(), 1);
  int64_t lineMs = static_cast<int64_t>(s_.port.PendingOutput()) * 10 * 1000 / baud;
  return static_cast<int>(std::min<int64_t>(lineMs * 2 + 2000, INT32_MAX));
}

void BootstrapDownload::WaitOutputPlain() {
  if (s_.port.PendingOutput() == 0) return;
  if (!s_.port.WaitOutputEmpty(OutputBoundMs())) ThrowTimeout();
}

void BootstrapDownload::WaitOutputPumping() {
  // The bound is taken once, from the queue length on entry. Events are handled while waiting,
  // unlike in WaitOutputPlain.
  const int64_t deadline = s_.clock.NowMs() + OutputBoundMs();
  while (s_.port.PendingOutput() > 0) {
    if (s_.pump.Terminating()) throw AbortDownload{AbortKind::Quit, "quit"};
    int64_t left = deadline - s_.clock.NowMs();
    if (left <= 0) ThrowTimeout();
    s_.pump.ProcessEvents(static_cast<int>(std::min<int64_t>(left, 10)));
  }
}

void BootstrapDownload::ThrowTimeout() const {
  throw AbortDownload{AbortKind::Message, phase_ == 0 ? "bootloader echo timed-out" : "Timed-out"};
}

}  // namespace kvo
