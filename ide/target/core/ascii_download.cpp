#include "ascii_download.h"

#include <algorithm>
#include <memory>

#include "cancel_flag.h"
#include "text_line_reader.h"

namespace kvo {

namespace {

// A queue held off for good (flow control, a dead line) must not hang the
// program: twice its line time, and two seconds more.
int64_t DrainBoundMs(SerialPort& port) {
  int32_t baud = std::max<int32_t>(port.Baud(), 1);
  return static_cast<int64_t>(port.PendingOutput()) * 10 * 1000 / baud * 2 + 2000;
}

}  // namespace

DownloadOutcome AsciiDownload::Run(const std::string& fileName) {
  return RunOneDownload(running_, s_.dialogs, [&] { return Send(fileName); });
}

DownloadOutcome AsciiDownload::Send(const std::string& fileName) {
  std::unique_ptr<TextLineReader> reader;
  try {
    reader = std::make_unique<TextLineReader>(fileName);
  } catch (const RunTimeIoError&) {
    s_.dialogs.Error("File Not Found");
    return DownloadOutcome::Failed;
  }
  struct Restore {
    AsciiServices& s;
    ~Restore() {
      if (s.statusWindow.IsOpen()) s.statusWindow.Close();
      s.display.SetActive(true);
    }
  } restore{s_};
  s_.display.SetActive(false);
  SetCancelFlag(false);
  uint64_t count = 0;
  const uint32_t lines = CountLines(fileName);
  s_.status.AddStatusLine("Downloading " + fileName);
  s_.statusWindow.Open();
  bool timedOut = false;
  for (uint32_t line = 0; !reader->AtEnd() && !CancelRequested(); ++line) {
    if (line % 10 == 0 && s_.statusWindow.IsOpen())
      s_.statusWindow.SetProgress(static_cast<int>(uint64_t{line} * 100 / std::max(lines, 1u)));
    std::string text = reader->ReadLine();
    count += text.size();
    text.push_back('\r');
    s_.port.PutBlock(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    if (!WaitQueue(&timedOut)) break;
  }
  reader.reset();
  if (timedOut) {
    s_.status.AddStatusLine("Timed-out");
    return DownloadOutcome::Failed;
  }
  if (CancelRequested() || s_.pump.Terminating()) {
    s_.status.AddStatusLine("Cancelled");
    return DownloadOutcome::Cancelled;
  }
  s_.status.AddStatusLine("Waiting for all data to be written");
  if (!s_.port.WaitOutputEmpty(static_cast<int>(DrainBoundMs(s_.port)))) {
    s_.status.AddStatusLine("Timed-out");
    return DownloadOutcome::Failed;
  }
  s_.status.AddStatusLine("Done! " + std::to_string(count) + " Transferred");
  s_.mainWindow.ShowPanelText("");
  return DownloadOutcome::Done;
}

bool AsciiDownload::WaitQueue(bool* timedOut) {
  const int64_t deadline = s_.clock.NowMs() + DrainBoundMs(s_.port);
  // A fast line has taken the whole line already; the events are handled
  // all the same, or the window freezes and Cancel is not seen.
  s_.pump.ProcessEvents(0);
  while (s_.port.PendingOutput() > 0) {
    if (CancelRequested() || s_.pump.Terminating()) return false;
    if (s_.clock.NowMs() >= deadline) {
      *timedOut = true;
      return false;
    }
    s_.pump.ProcessEvents(10);
  }
  return true;
}

}  // namespace kvo
