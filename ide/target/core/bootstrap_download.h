#pragma once
// The bootstrap download of an S-record file into a 68HC11 board: phase 0
// sends the bootloader at the bootload rate, paced by the fast timer, and
// checks its echo; phase 1 wakes the bootloader at 9600 baud (and has the
// EEPROM bulk-erased); phase 2 sends each record and checks every byte's
// read-back and the board's '>' prompt.

#include <array>
#include <cstdint>
#include <exception>
#include <string>

#include "dialogs.h"
#include "download_status_window.h"
#include "event_pump.h"
#include "fast_timer.h"
#include "hc11_options.h"
#include "main_window_ops.h"
#include "monotonic_clock.h"
#include "s_record_file.h"
#include "serial_port.h"
#include "status_sink.h"
#include "terminal_display.h"

namespace kvo {

struct BootstrapServices {
  SerialPort& port;
  MonotonicClock& clock;
  EventPump& pump;
  FastTimer& timer;
  StatusSink& status;
  Dialogs& dialogs;
  MainWindowOps& mainWindow;
  TerminalDisplay& display;
  DownloadStatusWindow& statusWindow;
};

enum class DownloadOutcome { Done, Failed, Cancelled };

// Runs one download: none while another runs (Failed at once), running set
// until it ends, and an error shown in an error box as Failed.
template <typename Fn>
DownloadOutcome RunOneDownload(bool& running, Dialogs& dialogs, Fn&& download) {
  if (running) return DownloadOutcome::Failed;
  running = true;
  struct Clear {
    bool& b;
    ~Clear() { b = false; }
  } clear{running};
  try {
    return download();
  } catch (const std::exception& e) {
    dialogs.Error(e.what());
    return DownloadOutcome::Failed;
  }
}

class BootstrapDownload {
 public:
  static constexpr size_t kImageSize = 1026;     // 0xFF and up to 1025 bootloader bytes
  static constexpr size_t kMaxRecordData = 130;  // data bytes of one record
  static constexpr int kByteTimeoutTicks = 30;
  static constexpr int kSyncWaitTicks = 10;
  static constexpr int kSyncAttempts = 15;
  static constexpr int kInputSliceMs = 2;

  // Takes the fast timer's tick handler.
  explicit BootstrapDownload(BootstrapServices services);
  BootstrapDownload(const BootstrapDownload&) = delete;
  BootstrapDownload& operator=(const BootstrapDownload&) = delete;

  // The whole download of fileName. Every outcome is reported in the status
  // window and message boxes; the terminal's rate, flow control and display
  // are restored and the status window closed on every way out.
  DownloadOutcome Run(const std::string& fileName, const Hc11Options& options);
  bool Running() const { return running_; }

  // The bootloader feeder: one image byte per fast-timer tick, 258 in all.
  void FeederTick();
  bool SendNextBootByte();

  // The image as sent in phase 0; bytes past the loaded ones keep what an
  // earlier, longer bootloader left there.
  const std::array<uint8_t, kImageSize>& BootImage() const { return bootImage_; }

 private:
  DownloadOutcome Download(const std::string& fileName, const Hc11Options& options);
  // False when the download ends here, with *ended saying how.
  bool SendBootloader(const Hc11Options& options, int32_t rate, DownloadOutcome* ended);
  void LoadImage(const SRecordFile& boot);
  void FeedBootloader(int32_t rate);
  DownloadOutcome SendRecords(const std::string& fileName, const SRecordFile& user,
                              const Hc11Options& options);
  void SynchronizeBoard();
  void BulkErase();
  void SendRecord(const SRecord& record, bool ram);

  void SendByte(uint8_t byte);
  void SendWithSender(uint8_t byte);
  uint8_t ReadBoardByte();
  void VerifyBoardByte(uint8_t wanted, uint8_t addressHigh, unsigned addressLowPlusK);
  void WaitTicks(int ticks);
  void WaitOutputPlain();
  void WaitOutputPumping();
  [[noreturn]] void ThrowTimeout() const;
  int OutputBoundMs();

  BootstrapServices s_;
  std::array<uint8_t, kImageSize> bootImage_{};
  int bootImageIndex_ = 0;
  int phase_ = 0;
  bool hardwareEcho_ = false;
  uint32_t transferred_ = 0;
  bool running_ = false;
  bool timerBusy_ = false;
  std::exception_ptr feederError_;
};

}  // namespace kvo
