#pragma once
// The ASCII download: a text file sent line by line, each line followed
// by one carriage return and sent only once the one before has left the
// output queue, so that a slow board takes the text at its own pace.

#include <string>

#include "bootstrap_download.h"

namespace kvo {

struct AsciiServices {
  SerialPort& port;
  MonotonicClock& clock;
  EventPump& pump;
  StatusSink& status;
  Dialogs& dialogs;
  MainWindowOps& mainWindow;
  TerminalDisplay& display;
  DownloadStatusWindow& statusWindow;
};

class AsciiDownload {
 public:
  explicit AsciiDownload(AsciiServices services) : s_(services) {}

  // Reports in the status window; the display comes back on and the status
  // window closes on every way out.
  DownloadOutcome Run(const std::string& fileName);
  bool Running() const { return running_; }

 private:
  DownloadOutcome Send(const std::string& fileName);
  // Until the queue is empty; false on a cancel, a quit or a queue that
  // does not drain in time.
  bool WaitQueue(bool* timedOut);

  AsciiServices s_;
  bool running_ = false;
};

}  // namespace kvo
