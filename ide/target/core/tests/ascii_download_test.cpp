/*
 * Runs the ASCII download against a board in text mode on the fake clock and checks the text that
 * arrives, the status lines and the state of the windows afterwards. AsciiRig clears the cancel
 * flag and opens the port, then a test writes a file and calls Run. Board callbacks and posted
 * events act as the user in the middle of a run. The last test swaps the simulated world for a
 * line that never queues.
 */
#include <gtest/gtest.h>

#include "ascii_download.h"
#include "cancel_flag.h"
#include "fake_dialogs.h"
#include "fake_serial_world.h"
#include "target_fakes.h"
#include "test_dir.h"

namespace kvo {
namespace {

// Member order matters: world is built on board, and download takes references to the fakes, so it
// comes last.
struct AsciiRig {
  AsciiRig() : board(TextBoard()), world(board) {
    // The flag lives outside the rig, so a cancel from an earlier test would otherwise carry over.
    SetCancelFlag(false);
    PortConfig p;
    p.baud = 9600;
    world.port().Open(p);
  }
  static BoardSimConfig TextBoard() {
    BoardSimConfig c;
    c.textMode = true;
    c.recordRate = 9600;
    return c;
  }
  std::string Write(const std::string& text) { return WriteTemp("text.txt", text); }

  BoardSim board;
  FakeSerialWorld world;
  FakeStatus status;
  FakeDialogs dialogs;
  FakeMainWindow mainWindow;
  FakeDisplay display;
  FakeStatusWindow statusWindow;
  AsciiDownload download{{world.port(), world, world, status, dialogs, mainWindow, display,
                          statusWindow}};
};

std::string Lines(int n, const std::string& eol) {
  std::string t;
  for (int i = 1; i <= n; ++i) t += "line " + std::to_string(i) + eol;
  return t;
}

TEST(AsciiDownload, SendsEachLineWithOneCarriageReturn) {
  for (const std::string eol : {"\r\n", "\n"}) {
    AsciiRig r;
    // The 0x1A ends the text, and what follows must not reach the board. The literal is split
    // because the a and f of "after" would be read as more hex digits of the escape.
    std::string file = r.Write(Lines(25, eol) + "\x1a" "after the end\n");
    ASSERT_EQ(r.download.Run(file), DownloadOutcome::Done);
    EXPECT_EQ(r.board.Text(), Lines(25, "\r"));
    // The count leaves out line ends: nine lines of 6 characters and sixteen of 7 make 54 + 112 =
    // 166.
    size_t chars = Lines(25, "").size();
    EXPECT_EQ(r.status.lines, (std::vector<std::string>{"Downloading " + file,
                                                        "Waiting for all data to be written",
                                                        "Done! " + std::to_string(chars) + " Transferred"}));
    EXPECT_EQ(r.statusWindow.progress, (std::vector<int>{0, 40, 80}));
    EXPECT_EQ(r.mainWindow.panel, (std::vector<std::string>{""}));
    EXPECT_FALSE(r.statusWindow.open);
    EXPECT_TRUE(r.display.active);
  }
}

TEST(AsciiDownload, EmptyFileAndLongLine) {
  AsciiRig r;
  std::string empty = r.Write("");
  ASSERT_EQ(r.download.Run(empty), DownloadOutcome::Done);
  EXPECT_EQ(r.status.lines.back(), "Done! 0 Transferred");
  EXPECT_TRUE(r.statusWindow.progress.empty());

  std::string longLine = r.Write(std::string(300, 'x') + "\n");
  ASSERT_EQ(r.download.Run(longLine), DownloadOutcome::Done);
  // A line of 300 characters is cut to 255; the other 45 are neither sent nor counted.
  EXPECT_EQ(r.board.Text(), std::string(255, 'x') + "\r");
  EXPECT_EQ(r.status.lines.back(), "Done! 255 Transferred");
}

TEST(AsciiDownload, CancelEndsAfterTheLineInProgress) {
  AsciiRig r;
  std::string file = r.Write(Lines(25, "\n"));
  r.mainWindow.panel.clear();
  // The click comes once three lines have reached the board.
  int crs = 0;
  r.board.onByte = [&](uint8_t b) {
    // Posting makes the click wait until the download handles events, as a real one would. Calling
    // UserCancel here would raise the flag while the board is still receiving.
    if (b == '\r' && ++crs == 3) r.world.Post([&] { r.statusWindow.UserCancel(); });
  };
  ASSERT_EQ(r.download.Run(file), DownloadOutcome::Cancelled);
  EXPECT_EQ(r.status.lines.back(), "Cancelled");
  EXPECT_TRUE(r.mainWindow.panel.empty());
  // Three lines of 6 characters and a carriage return make 21. The size check below is loose,
  // because lines already queued may still go out.
  EXPECT_EQ(r.board.Text().substr(0, 21), "line 1\rline 2\rline 3\r");
  EXPECT_LT(r.board.Text().size(), Lines(25, "\r").size());
  EXPECT_FALSE(r.statusWindow.open);
  EXPECT_TRUE(r.display.active);
}

TEST(AsciiDownload, MissingFileAndAStuckQueue) {
  AsciiRig r;
  // Preset to false, so that a download which restored the display after a missing file would show
  // up as true.
  r.display.active = false;
  EXPECT_EQ(r.download.Run(TestDir() + "/none.txt"), DownloadOutcome::Failed);
  EXPECT_EQ(r.dialogs.Texts(), std::vector<std::string>{"File Not Found"});
  EXPECT_FALSE(r.display.active);  // nothing else happened
  EXPECT_TRUE(r.status.lines.empty());

  AsciiRig held;
  // With the sender held, out_ never empties and the wait runs to its end on the fake clock,
  // taking no real time.
  held.world.holdTransmit = true;
  std::string file = held.Write(Lines(3, "\n"));
  EXPECT_EQ(held.download.Run(file), DownloadOutcome::Failed);
  EXPECT_EQ(held.status.lines.back(), "Timed-out");
  EXPECT_TRUE(held.display.active);
  EXPECT_FALSE(held.statusWindow.open);
}

// A line that takes every byte at once (a pty, an adapter with a deep
// buffer): the queue is empty after each line, and the window must still
// be kept alive so that a click on Cancel is seen.
class InstantLine : public SerialPort, public EventPump, public MonotonicClock {
 public:
  bool Open(const PortConfig&) override { return true; }
  void Close() override {}
  bool IsOpen() const override { return true; }
  int32_t Baud() const override { return 9600; }
  void SetBaud(int32_t) override {}
  FlowControl Flow() const override { return FlowControl::None; }
  void SetFlow(FlowControl) override {}
  void PutChar(uint8_t byte) override { PutBlock(&byte, 1); }
  void PutBlock(const uint8_t* data, size_t size) override { sent.append(data, data + size); }
  bool CharReady() override { return false; }
  uint8_t GetChar() override { return 0; }
  bool WaitForInput(int) override { return false; }
  void FlushIn() override {}
  size_t PendingOutput() override { return 0; }
  bool WaitOutputEmpty(int) override { return true; }
  // The only place where the click can happen; a download that skipped event handling when the
  // queue is empty would send all 25 lines.
  void ProcessEvents(int) override {
    if (onEvents) onEvents();
  }
  bool Terminating() const override { return false; }
  int64_t NowMs() override { return 0; }

  std::string sent;
  std::function<void()> onEvents;
};

TEST(AsciiDownload, CancelIsSeenOnALineThatNeverQueues) {
  SetCancelFlag(false);
  InstantLine line;
  FakeStatus status;
  FakeDialogs dialogs;
  FakeMainWindow mainWindow;
  FakeDisplay display;
  FakeStatusWindow statusWindow;
  AsciiDownload download{{line, line, line, status, dialogs, mainWindow, display, statusWindow}};
  std::string file = WriteTemp("text.txt", Lines(25, "\n"));
  // The user's click waits in the window system until events are handled.
  line.onEvents = [&] {
    if (line.sent.size() >= Lines(3, "\r").size()) statusWindow.UserCancel();
  };
  ASSERT_EQ(download.Run(file), DownloadOutcome::Cancelled);
  EXPECT_EQ(status.lines.back(), "Cancelled");
  // Exactly three lines: the click comes when events are first handled with 21 bytes sent, and no
  // fourth line may follow.
  EXPECT_EQ(line.sent, Lines(3, "\r"));
}

}  // namespace
}  // namespace kvo
