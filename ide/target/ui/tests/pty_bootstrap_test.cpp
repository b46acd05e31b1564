// The bootstrap download over a real serial port: QSerialPort on the slave
// side of a pseudo-terminal, the simulated board on the master side.

#include <QCoreApplication>
#include <QMetaObject>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <cstdio>
#include <fstream>

#include <gtest/gtest.h>

#include "bootstrap_download.h"
#include "cancel_flag.h"
#include "open_com_port.h"
#include "pty_board.h"
#include "qt_fast_timer.h"
#include "qt_serial_port.h"
#include "resetting_dialogs.h"
#include "s19_maker.h"
#include "standalone_event_pump.h"
#include "steady_clock.h"
#include "target_fakes.h"
#include "test_dir.h"

namespace kvo {
namespace {

// One board and one host port joined by a pty, plus the parts a download needs. The members' order
// matters: dialogs is built on the board, and download comes after the objects it is given. The
// port is opened at 19200 with flow mode 2, the state ExpectRestored() looks for after a download.
struct PtyRig {
  PtyRig(BoardSimConfig config, PtyBoardOptions options)
      : board(config, options), dialogs(board) {
    SetCancelFlag(false);
    dir = TestDir();
    // Set before the port is opened, so that COM1 leads to this board's end of the pty.
    setenv("KVO11_COM1", board.SlavePath().c_str(), 1);
    board.Start();
    OpenComPort(port, dialogs, "COM1", 19200, 2, "/");
  }
  ~PtyRig() { board.Stop(); }

  DownloadOutcome Run(Hc11Options options, const std::string& s19, size_t bootBytes = 64) {
    // BootloaderFile() is built on the program directory, so the directory is set before the file
    // is written.
    options.programDirectory = dir + "/";
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before the download reads it.
    std::ofstream(options.BootloaderFile(), std::ios::binary) << S19Text(0, PatternBytes(bootBytes), 32);
    file = dir + "/user.s19";
    std::ofstream(file, std::ios::binary) << s19;
    return download.Run(file, options);
  }

  PtyBoard board;
  ResettingDialogs<PtyBoard> dialogs;
  QtSerialPort port;
  SteadyClock clock;
  StandaloneEventPump pump;
  QtTimerLib timers;
  FastTimer timer{timers};
  FakeStatus status;
  FakeMainWindow mainWindow;
  FakeDisplay display;
  FakeStatusWindow statusWindow;
  BootstrapDownload download{{port, clock, pump, timer, status, dialogs, mainWindow, display,
                              statusWindow}};
  std::string dir;
  std::string file;
};

// Five data bytes in all: 1, 2, 3 at 0x2000 to 0x2002 and 4, 5 at 0x2003 and 0x2004. In the first
// record the count 06 covers two address bytes, three data bytes and the checksum;
// 06+20+00+01+02+03 is 2C, whose complement is D3.
const std::string kTwoRecords = "S1062000010203D3\n" + S1Record(0x2003, {4, 5}) + "\nS9030000FC\n";

// A pty cannot tell when the host wrote a byte, only when the board read
// it: a load byte still in the pty when the host has checked its n + 1
// echoes and moved on is read with the later rate. Such a tail is the
// harness's, not the host's; every other fault counts.
void ExpectNoFaults(const BoardSim& b, size_t bootBytes) {
  for (const std::string& f : b.faults()) {
    size_t index = 0;
    // With 64 boot bytes, faults at load bytes 66 and up are passed over, while 0 to 65 still
    // count.
    if (std::sscanf(f.c_str(), "load byte %zu at", &index) == 1 && index > bootBytes + 1) continue;
    ADD_FAILURE() << f;
  }
}

// The load at the bootload rate (its tail aside, as above), the
// bootloader's traffic at 9600.
void ExpectRates(const BoardSim& b, int32_t bootRate, size_t bootBytes) {
  const auto& got = b.received();
  // An assertion, since the loop below indexes the list and must not run past a short one.
  ASSERT_GT(got.size(), 258u);
  for (size_t i = 0; i <= bootBytes + 1; ++i) EXPECT_EQ(got[i].rate, bootRate) << i;
  for (const SimByte& s : got)
    if (s.phase == 1) EXPECT_EQ(s.rate, 9600);
}

// What a download must leave behind, however it ended: the terminal's rate and flow control, a
// display that reads again, no status window and a stopped timer.
void ExpectRestored(PtyRig& r) {
  EXPECT_EQ(r.board.HostRate(), 19200);
  EXPECT_EQ(r.port.Flow(), FlowControl::Software);
  EXPECT_EQ(r.port.device().flowControl(), QSerialPort::SoftwareControl);
  EXPECT_TRUE(r.display.active);
  EXPECT_FALSE(r.statusWindow.open);
  EXPECT_FALSE(r.timer.Enabled());
}

TEST(PtyBootstrap, EepromInLockstepWithPacedLoad) {
  PtyRig r({}, {.modelLineTime = true, .lockstepCheckMs = 20});
  ASSERT_EQ(r.Run({}, kTwoRecords), DownloadOutcome::Done);
  EXPECT_EQ(r.status.lines.back(), "Done! 5 Transferred");
  EXPECT_EQ(r.dialogs.Texts().size(), 1u);
  r.board.Stop();
  r.board.WithBoard([](BoardSim& b) {
    ExpectRates(b, 1200, 64);
    ExpectNoFaults(b, 64);
    EXPECT_EQ(b.memory()[0x2004], 5);
    return 0;
  });
  EXPECT_TRUE(r.board.Violations().empty());
  // The 258 load bytes come one per 7 ms tick.
  auto t = r.board.ArrivalTimes();
  ASSERT_GE(t.size(), 258u);
  // 258 bytes have 257 gaps, 1,799,000 microseconds at 7 ms each. The span may be a tenth shorter,
  // and up to three times as long on a busy machine.
  EXPECT_GE(t[257] - t[0], static_cast<int64_t>(0.9 * 257 * 7000));
  EXPECT_LE(t[257] - t[0], 257 * 7000 * 3);
  ExpectRestored(r);
}

TEST(PtyBootstrap, RamAtACustomBootloadRate) {
  BoardSimConfig c;
  c.bootRate = 7200;
  PtyRig r(c, {});
  Hc11Options o;
  o.mode = BootloadMode::ExternalRam;
  // No rate text is given here, and the load is still expected at 7200, the rate the board is set
  // to.
  o.customBaud = true;
  ASSERT_EQ(r.Run(o, kTwoRecords), DownloadOutcome::Done);
  r.board.Stop();
  r.board.WithBoard([](BoardSim& b) {
    ExpectRates(b, 7200, 64);
    ExpectNoFaults(b, 64);
    EXPECT_EQ(b.memory()[0x2002], 3);
    return 0;
  });
  ExpectRestored(r);
}

TEST(PtyBootstrap, HardwareEcho) {
  BoardSimConfig c;
  c.hardwareEcho = true;
  PtyRig r(c, {});
  Hc11Options o;
  o.mode = BootloadMode::InternalEeprom;
  ASSERT_EQ(r.Run(o, kTwoRecords), DownloadOutcome::Done);
  EXPECT_EQ(r.status.lines.back(), "Done! 5 Transferred");
  ExpectRestored(r);
}

TEST(PtyBootstrap, MissingReadBackTimesOutAfterThirtyTicks) {
  BoardSimConfig c;
  c.noReadbackAt = 0x2001;
  PtyRig r(c, {});
  int64_t sentAt = 0;
  r.board.onRecordByte = [&](int, int k) {
    // Byte 1 of the first record goes to 0x2001, the address whose read-back is withheld, so the
    // wait is measured from there.
    if (k == 1) sentAt = SteadyClock().NowMs();
  };
  ASSERT_EQ(r.Run({}, kTwoRecords), DownloadOutcome::Failed);
  int64_t waited = SteadyClock().NowMs() - sentAt;
  EXPECT_EQ(r.status.lines.back(), "Board Not Responding - Timed-out");
  // Thirty ticks of 55 ms make 1650 ms. The lower limit, 1590, gives up one tick and 5 ms; the
  // upper, 2650, leaves a second for scheduling.
  EXPECT_GE(waited, 29 * 55 - 5);
  EXPECT_LE(waited, 30 * 55 + 1000);
  ExpectRestored(r);
}

TEST(PtyBootstrap, CancelCountsTheCompletedRecords) {
  PtyRig r({}, {.modelLineTime = true, .lockstepCheckMs = 50});
  r.board.onRecordByte = [&](int record, int k) {
    // Queued to the application object, so the cancel runs when the download next handles events
    // and not inside the board's callback. Records count from 0: the first, with three bytes, is
    // complete by then.
    if (record == 1 && k == 0)
      QMetaObject::invokeMethod(qApp, [&] { r.statusWindow.UserCancel(); }, Qt::QueuedConnection);
  };
  ASSERT_EQ(r.Run({}, kTwoRecords), DownloadOutcome::Cancelled);
  EXPECT_EQ(r.status.lines.back(), "Aborted! 3 Transferred");
  EXPECT_EQ(r.dialogs.Texts().size(), 1u);
  ExpectRestored(r);
}

TEST(PtyBootstrap, WrongReadBackStopsTheLine) {
  BoardSimConfig c;
  c.badReadbackAt = 0x2001;
  PtyRig r(c, {});
  ASSERT_EQ(r.Run({}, kTwoRecords), DownloadOutcome::Failed);
  EXPECT_EQ(r.status.lines[r.status.lines.size() - 2], "Board memory error: want 0x02 got 0xFF at 0x2001");
  EXPECT_EQ(r.status.lines.back(), "Board Not Responding - bad memory");
  EXPECT_EQ(r.dialogs.Texts().back(), "Bootload Programming Error!");
  r.board.Stop();
  r.board.WithBoard([](BoardSim& b) {
    // The byte 2 that read back wrongly is the last one the board got; the 3 after it was not
    // sent.
    EXPECT_EQ(b.received().back().byte, 2);
    return 0;
  });
  ExpectRestored(r);
}

TEST(PtyBootstrap, DtrOnALineWithoutOneIsNoError) {
  PtyRig r({}, {});
  // The same port is opened again for each flow mode, 3 being "Keep DTR Active" in the options
  // dialog.
  for (int mode : {3, 1, 0}) {
    OpenComPort(r.port, r.dialogs, "COM1", 9600, mode, "/");
    EXPECT_TRUE(r.port.IsOpen()) << mode;
  }
  EXPECT_TRUE(r.dialogs.shown.empty());
  OpenComPort(r.port, r.dialogs, "/dev/nonexistent-tty", 9600, 0, "/");
  EXPECT_FALSE(r.port.IsOpen());
  EXPECT_EQ(r.dialogs.Texts(), std::vector<std::string>{"Cannot open COM port, check com port options"});
}

TEST(PtyBootstrap, PulledCableEndsTheDownload) {
  PtyRig r({}, {});
  r.board.onRecordByte = [&](int record, int) {
    if (record == 1) QMetaObject::invokeMethod(qApp, [&] { r.board.Unplug(); }, Qt::QueuedConnection);
  };
  EXPECT_EQ(r.Run({}, kTwoRecords), DownloadOutcome::Failed);
  EXPECT_GE(r.dialogs.Texts().size(), 2u);
  // Only the display and the status window are checked, as there is no line left whose rate could
  // be restored.
  EXPECT_TRUE(r.display.active);
  EXPECT_FALSE(r.statusWindow.open);
}

}  // namespace
}  // namespace kvo
