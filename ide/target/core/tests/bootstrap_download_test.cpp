// The bootstrap download end to end against the simulated board on the
// fake clock: options, board faults and file in; bytes on the wire, rates,
// status lines, boxes and the restored terminal out.

#include <functional>

// The table leaves the fields a case does not need at their defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

#include <gtest/gtest.h>

#include "cancel_flag.h"
#include "fake_bootstrap_rig.h"
#include "s19_maker.h"
#include "test_dir.h"

namespace kvo {
namespace {

// The \r sits inside the one box text and is compared literally. The rate is part of the text, so
// a case with another bootload rate has to spell out its own box, as the 7200 baud one does.
const char* kInfo = "Bootloading at 1200 baud.\rRemember to reset your board to Special BootStrap mode.";
// Count 06 covers two address bytes, three data bytes and the checksum, so this puts 1, 2, 3 at
// 0x2000 to 0x2002. The sum 06+20+00+01+02+03 is 0x2C, and its complement is the D3 at the end.
const std::string kRecord = "S1062000010203D3";

// Within one test this gives the same directory on every call and empties it on the first call
// alone, so rigs built one after another in a test see each other's files.
std::string Dir() { return TestDir(); }

std::vector<uint8_t> Bytes(const std::string& text) {
  std::vector<uint8_t> v;
  for (char c : text) v.push_back(static_cast<uint8_t>(c));
  return v;
}

// What the host sent after the load: synchronisation, then records.
std::vector<uint8_t> AfterLoad(const BoardSim& b) {
  std::vector<uint8_t> v;
  for (const SimByte& s : b.received())
    if (s.phase == 1) v.push_back(s.byte);
  return v;
}

// Two line ends and then ten s. Further attempts add one s and one dot in the status line each,
// which is what ties the dot counts in the prompt cases to the number of s sent.
std::vector<uint8_t> SyncBytes() { return Bytes("\r\n\r\nssssssssss"); }

std::vector<uint8_t> Concat(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// One row of the table. The defaults describe a download that succeeds, so a row names just what
// differs. Designated initialisers must follow the order of declaration, so moving a field here
// breaks rows that name it.
struct Case {
  const char* name;
  std::function<void(Hc11Options&)> options = [](Hc11Options&) {};
  std::function<void(BoardSimConfig&)> board = [](BoardSimConfig&) {};
  std::string s19 = kRecord + "\nS9030000FC\n";
  size_t bootBytes = 200;
  std::vector<std::string> lines;  // {boot} and {file} stand for the paths
  std::vector<std::string> boxes;
  DownloadOutcome outcome = DownloadOutcome::Done;
  // Runs after the files are written and before Run, so it can only set faults, post events or
  // install hooks that act later, while the download is going on.
  std::function<void(FakeBootstrapRig&)> during = [](FakeBootstrapRig&) {};
  // Runs last, after the checks common to all rows.
  std::function<void(FakeBootstrapRig&)> check = [](FakeBootstrapRig&) {};
};

// Replaces the first occurrence of each placeholder and leaves text without one as it is, so an
// expected text may hold {boot} and {file} once each.
std::string Fill(std::string s, const std::string& boot, const std::string& file) {
  // The first pair is spelled out to give the list its element type; the second can then be plain
  // braces.
  for (auto [key, value] : {std::pair{std::string("{boot}"), boot}, {"{file}", file}}) {
    size_t at = s.find(key);
    if (at != std::string::npos) s.replace(at, key.size(), value);
  }
  return s;
}

std::vector<Case> Cases() {
  const std::string loading = "loading {boot} to internal RAM";
  const std::string sync = "Attempting to Synchronize";
  const std::string downloading = "Downloading {file} at 9600 Baud";
  // The two lines of advice that close the status output of a failed load; the rows below append
  // them to the line that tells the cause.
  const std::vector<std::string> bootFail2 = {"Check all connections and switches",
                                              "Please retry (may need to disable background tasks)."};
  // Internal EEPROM with miniboardEcho off, for boards that have no echo in hardware. The row on
  // hardware echo sets the mode by itself and leaves miniboardEcho at its default.
  auto internal = [](Hc11Options& o) { o.mode = BootloadMode::InternalEeprom; o.miniboardEcho = false; };
  std::vector<Case> cases;

  cases.push_back({.name = "external EEPROM", .lines = {loading, sync, downloading, "Done! 3 Transferred"},
                   .boxes = {kInfo},
                   .check = [](FakeBootstrapRig& r) {
                     // A record goes out as a command letter, the address high byte first, the
                     // length in two bytes and the data: P, 20 00, 00 03, then 1 2 3.
                     EXPECT_EQ(AfterLoad(r.board), Concat(SyncBytes(), {'P', 0x20, 0, 0, 3, 1, 2, 3}));
                     EXPECT_EQ(r.board.memory()[0x2001], 2);
                     // The load runs at 1200 baud and everything after it at 9600, so a board sees
                     // exactly one change of rate.
                     EXPECT_EQ(r.board.RatesSeen(), (std::vector<int32_t>{1200, 9600}));
                     // Progress is records sent against lines in the file, in percent: one record
                     // of two lines gives 50, because the S9 line counts as a line too.
                     EXPECT_EQ(r.statusWindow.progress, (std::vector<int>{50}));
                     EXPECT_EQ(r.mainWindow.panel, (std::vector<std::string>{"Bootloading"}));
                   }});
  // External RAM differs on the wire by its command letter alone: W in place of P.
  cases.push_back({.name = "external RAM", .options = [](Hc11Options& o) { o.mode = BootloadMode::ExternalRam; },
                   .lines = {loading, sync, downloading, "Done! 3 Transferred"}, .boxes = {kInfo},
                   .check = [](FakeBootstrapRig& r) {
                     EXPECT_EQ(AfterLoad(r.board), Concat(SyncBytes(), {'W', 0x20, 0, 0, 3, 1, 2, 3}));
                   }});
  // The board does not echo the load, yet the download must go through, because in this mode the
  // option takes the load echo out of the check. The file also has no S9 line, so the end of the
  // file has to end the download as well.
  cases.push_back({.name = "hardware echo skips the load check",
                   .options = [](Hc11Options& o) { o.mode = BootloadMode::InternalEeprom; },
                   .board = [](BoardSimConfig& b) { b.hardwareEcho = true; b.echoLoad = false; },
                   .s19 = "S1030000FC\n" + kRecord + "\n",
                   .lines = {loading, sync, downloading, "Done! 3 Transferred"}, .boxes = {kInfo},
                   .check = [](FakeBootstrapRig& r) {
                     // S1030000FC holds an address and no data. It is still sent, as a P with
                     // address 0 and length 0, and adds nothing to the 3 transferred.
                     EXPECT_EQ(AfterLoad(r.board),
                               Concat(SyncBytes(), {'P', 0, 0, 0, 0, 'P', 0x20, 0, 0, 3, 1, 2, 3}));
                     EXPECT_TRUE(r.board.faults().empty());
                   }});
  // The erase command goes out once, after synchronisation and before the first record, in the
  // same five byte frame that a record starts with.
  cases.push_back({.name = "bulk erase", .options = [=](Hc11Options& o) { internal(o); o.bulkErase = true; },
                   .lines = {loading, sync, "Bulk Erasing", downloading, "Done! 3 Transferred"},
                   .boxes = {kInfo}, .check = [](FakeBootstrapRig& r) {
                     EXPECT_TRUE(r.board.erased());
                     EXPECT_EQ(AfterLoad(r.board),
                               Concat(SyncBytes(), {'B', 0, 0, 0, 0xF5, 'P', 0x20, 0, 0, 3, 1, 2, 3}));
                   }});
  cases.push_back({.name = "bulk erase unanswered", .options = [=](Hc11Options& o) { internal(o); o.bulkErase = true; },
                   .board = [](BoardSimConfig& b) { b.bulkEraseAnswers = false; },
                   .lines = {loading, sync, "Bulk Erasing", "Cannot Synchronize with Board!"},
                   .boxes = {kInfo, "Bootload Programming Error!"}, .outcome = DownloadOutcome::Failed});
  // A wrong answer gets a status line of its own, unlike no answer, which reads as lost
  // synchronisation. The status window has not been opened by then: it belongs to the record
  // stage.
  cases.push_back({.name = "bulk erase answers x", .options = [=](Hc11Options& o) { internal(o); o.bulkErase = true; },
                   .board = [](BoardSimConfig& b) { b.bulkEraseReply = 'x'; },
                   .lines = {loading, sync, "Bulk Erasing", "Board synchronization error during Bulk Erase"},
                   .boxes = {kInfo, "Bootload Programming Error!"}, .outcome = DownloadOutcome::Failed,
                   .check = [](FakeBootstrapRig& r) { EXPECT_EQ(r.statusWindow.opens, 0); }});
  // Shared by three rows below: a board that does not echo, a bootloader that is too long and a
  // transmitter that is held off all look the same to the user.
  std::vector<std::string> noEcho = {loading, "bootloader echo timed-out"};
  noEcho.insert(noEcho.end(), bootFail2.begin(), bootFail2.end());
  cases.push_back({.name = "no load echo", .board = [](BoardSimConfig& b) { b.echoLoad = false; },
                   .lines = noEcho, .boxes = {kInfo, "Error in Bootloading!"}, .outcome = DownloadOutcome::Failed,
                   .check = [](FakeBootstrapRig& r) {
                     // The whole load is sent before the missing echo ends the download: 258
                     // bytes, of which the first is 0xFF and the next 256 fill the RAM. The rate
                     // stays at 1200, as the switch to 9600 comes after a good load.
                     EXPECT_EQ(r.board.received().size(), 258u);
                     EXPECT_EQ(r.board.RatesSeen(), (std::vector<int32_t>{1200}));
                   }});
  // Positions in this message count from 1 at the first image byte. The pattern starts at 0x11 and
  // rises by 7, so byte 5 should be 0x11 + 4 * 7 = 0x2D.
  std::vector<std::string> wrongEcho = {loading, "bootload failed. Wanted 0x2D got 0x78 at byte 0x05"};
  wrongEcho.insert(wrongEcho.end(), bootFail2.begin(), bootFail2.end());
  cases.push_back({.name = "wrong echo", .board = [](BoardSimConfig& b) { b.wrongEchoAt = 5; },
                   .lines = wrongEcho, .boxes = {kInfo, "Error in Bootloading!"}, .outcome = DownloadOutcome::Failed});
  // The leading 0xFF is not expected back. A board that echoes it puts every later echo one place
  // out, so the mismatch shows at byte 1, where 0x11 was due.
  std::vector<std::string> echoFf = {loading, "bootload failed. Wanted 0x11 got 0xFF at byte 0x01"};
  echoFf.insert(echoFf.end(), bootFail2.begin(), bootFail2.end());
  cases.push_back({.name = "0xFF echoed", .board = [](BoardSimConfig& b) { b.echoFf = true; },
                   .lines = echoFf, .boxes = {kInfo, "Error in Bootloading!"}, .outcome = DownloadOutcome::Failed});
  // The first echo matches. The second comparison finds 0x11 again where 0x18 was due, so surplus
  // bytes from the board are caught as a mismatch and not skipped.
  std::vector<std::string> babble = {loading, "bootload failed. Wanted 0x18 got 0x11 at byte 0x02"};
  babble.insert(babble.end(), bootFail2.begin(), bootFail2.end());
  cases.push_back({.name = "babbling board", .board = [](BoardSimConfig& b) { b.babble = true; },
                   .lines = babble, .boxes = {kInfo, "Error in Bootloading!"}, .outcome = DownloadOutcome::Failed});
  // The RAM takes 256 bytes, so an image of 300 cannot fit. The host still sends no more than the
  // usual 258 and the load fails on the echo timeout.
  cases.push_back({.name = "bootloader of 300 bytes", .bootBytes = 300, .lines = noEcho,
                   .boxes = {kInfo, "Error in Bootloading!"}, .outcome = DownloadOutcome::Failed,
                   .check = [](FakeBootstrapRig& r) { EXPECT_EQ(r.board.received().size(), 258u); }});
  // Ten s go out at first and one more with each dot, so 14 dots bring the 24th s, the last one
  // whose prompt is accepted.
  cases.push_back({.name = "prompt from the 24th s", .board = [](BoardSimConfig& b) { b.promptFrom = 24; },
                   .lines = {loading, sync + std::string(14, '.'), downloading, "Done! 3 Transferred"},
                   .boxes = {kInfo}});
  // The 15th dot sends the 25th s, but a prompt that starts there comes too late. This row and the
  // one before pin the limit from both sides.
  cases.push_back({.name = "prompt from the 25th s", .board = [](BoardSimConfig& b) { b.promptFrom = 25; },
                   .lines = {loading, sync + std::string(15, '.'), "Cannot Synchronize with Board!"},
                   .boxes = {kInfo, "Bootload Programming Error!"}, .outcome = DownloadOutcome::Failed,
                   .check = [](FakeBootstrapRig& r) {
                     EXPECT_EQ(AfterLoad(r.board), Concat(Bytes("\r\n\r\n"), Bytes(std::string(25, 's'))));
                   }});
  cases.push_back({.name = "prompt never", .board = [](BoardSimConfig& b) { b.promptFrom = 0; },
                   .lines = {loading, sync + std::string(15, '.'), "Cannot Synchronize with Board!"},
                   .boxes = {kInfo, "Bootload Programming Error!"}, .outcome = DownloadOutcome::Failed});
  cases.push_back({.name = "wrong read-back", .board = [](BoardSimConfig& b) { b.badReadbackAt = 0x2001; },
                   .lines = {loading, sync, downloading, "Board memory error: want 0x02 got 0xFF at 0x2001",
                             "Board Not Responding - bad memory"},
                   .boxes = {kInfo, "Bootload Programming Error!"}, .outcome = DownloadOutcome::Failed,
                   .check = [](FakeBootstrapRig& r) {
                     // Nothing after the byte whose read-back was wrong.
                     EXPECT_EQ(AfterLoad(r.board), Concat(SyncBytes(), {'P', 0x20, 0, 0, 3, 1, 2}));
                   }});
  // The two bytes lie at 0x20FF and 0x2100. Adding to the low address byte alone would report
  // 0x2000, so the text checks the carry into the high byte.
  cases.push_back({.name = "read-back address carries into the next page",
                   .board = [](BoardSimConfig& b) { b.badReadbackAt = 0x2100; },
                   .s19 = S1Record(0x20FF, {1, 2}) + "\n",
                   .lines = {loading, sync, downloading, "Board memory error: want 0x02 got 0xFF at 0x2100",
                             "Board Not Responding - bad memory"},
                   .boxes = {kInfo, "Bootload Programming Error!"}, .outcome = DownloadOutcome::Failed});
  cases.push_back({.name = "read-back missing", .board = [](BoardSimConfig& b) { b.noReadbackAt = 0x2001; },
                   .lines = {loading, sync, downloading, "Board Not Responding - Timed-out"},
                   .boxes = {kInfo, "Bootload Programming Error!"}, .outcome = DownloadOutcome::Failed});
  // Records are numbered from 0 here, so the wrong prompt follows the first one. The second record
  // is valid and must stay unsent, hence one record done at the end.
  cases.push_back({.name = "x after a record ends the download",
                   .board = [](BoardSimConfig& b) { b.badPromptAfterRecord = 0; },
                   .s19 = kRecord + "\n" + S1Record(0x2003, {4}) + "\nS9030000FC\n",
                   .lines = {loading, sync, downloading, "Board synchronization error"},
                   .boxes = {kInfo, "Bootload Programming Error!"}, .outcome = DownloadOutcome::Failed,
                   .check = [](FakeBootstrapRig& r) { EXPECT_EQ(r.board.recordsDone(), 1); }});
  // Six lines, of which two are sent. The S5 and S0 lines are passed over, the S9 line ends the
  // download and the good record behind it is left alone, so the total is 3 and not 6.
  cases.push_back({.name = "record of count 3, S0 header and S5 count skipped",
                   .s19 = "S00600004844521B\nS1032000DC\nS5030002FA\n" + kRecord + "\nS9030000FC\n" +
                          kRecord + "\n",
                   .lines = {loading, sync, downloading, "Done! 3 Transferred"}, .boxes = {kInfo},
                   .check = [](FakeBootstrapRig& r) {
                     EXPECT_EQ(AfterLoad(r.board),
                               Concat(SyncBytes(), {'P', 0x20, 0, 0, 0, 'P', 0x20, 0, 0, 3, 1, 2, 3}));
                     EXPECT_EQ(r.board.memory()[0], 0xFF);  // no header bytes where the loader runs
                     // One and two records sent out of six lines: 100 / 6 and 200 / 6, rounded
                     // down.
                     EXPECT_EQ(r.statusWindow.progress, (std::vector<int>{16, 33}));
                   }});
  cases.push_back({.name = "S2 records refused before anything is sent",
                   .s19 = kRecord + "\nS20600B600010240\nS804000000FB\n",
                   .boxes = {"Bad S-record in {file} at line 2: S2 record, but a 68HC11 address has 16 bits"},
                   .outcome = DownloadOutcome::Failed});
  // The flag is raised by a posted event, so it goes up once the download is running; set directly
  // here, it would be up before Run starts.
  cases.push_back({.name = "cancel during the load (the terminal closed)",
                   .lines = {loading, "Aborted! 0 Transferred"}, .boxes = {kInfo},
                   .outcome = DownloadOutcome::Cancelled, .during = [](FakeBootstrapRig& r) {
                     r.world.Post([] { SetCancelFlag(true); });
                   },
                   .check = [](FakeBootstrapRig& r) { EXPECT_TRUE(AfterLoad(r.board).empty()); }});
  // Cancelling between two bytes of the second record. Its first byte 4 has gone out, 5 has not,
  // and a record cut short does not count, so the total stays at the 3 of the first record.
  cases.push_back({.name = "cancel inside a record",
                   .s19 = kRecord + "\n" + S1Record(0x2003, {4, 5}) + "\n",
                   .lines = {loading, sync, downloading, "Aborted! 3 Transferred"}, .boxes = {kInfo},
                   .outcome = DownloadOutcome::Cancelled, .during = [](FakeBootstrapRig& r) {
                     r.board.onRecordByte = [&r](int record, int k) {
                       if (record == 1 && k == 0) r.world.Post([&r] { r.statusWindow.UserCancel(); });
                     };
                   },
                   .check = [](FakeBootstrapRig& r) {
                     EXPECT_EQ(AfterLoad(r.board).back(), 4);  // the byte in progress finished
                   }});
  // The same moment one byte later: the record is complete when the cancel is seen, so its 2 bytes
  // count and 3 + 2 = 5. It also uses closing the window in place of the cancel button, which must
  // act alike.
  cases.push_back({.name = "cancel at a record's last byte counts it",
                   .s19 = kRecord + "\n" + S1Record(0x2003, {4, 5}) + "\n",
                   .lines = {loading, sync, downloading, "Aborted! 5 Transferred"}, .boxes = {kInfo},
                   .outcome = DownloadOutcome::Cancelled, .during = [](FakeBootstrapRig& r) {
                     r.board.onRecordByte = [&r](int record, int k) {
                       if (record == 1 && k == 1) r.world.Post([&r] { r.statusWindow.UserClose(); });
                     };
                   }});
  // Quitting the program stops the records as a cancel does, with the same line and the same
  // count, though no cancel was requested.
  cases.push_back({.name = "quit during the records",
                   .s19 = kRecord + "\n" + S1Record(0x2003, {4, 5}) + "\n",
                   .lines = {loading, sync, downloading, "Aborted! 3 Transferred"}, .boxes = {kInfo},
                   .outcome = DownloadOutcome::Cancelled, .during = [](FakeBootstrapRig& r) {
                     r.board.onRecordByte = [&r](int record, int) {
                       if (record == 1) r.world.terminating = true;
                     };
                   }});
  // Unlike a cancel at this stage, quitting leaves no Aborted line behind; the outcome is still
  // Cancelled.
  cases.push_back({.name = "quit during the load",
                   .lines = {loading}, .boxes = {kInfo},
                   .outcome = DownloadOutcome::Cancelled, .during = [](FakeBootstrapRig& r) {
                     r.world.Post([&r] { r.world.terminating = true; });
                   },
                   .check = [](FakeBootstrapRig& r) { EXPECT_TRUE(AfterLoad(r.board).empty()); }});
  // A read-back is waited for during 30 ticks of 55 ms, at least 1.595 s, so answers that take 1.5
  // s must still be accepted.
  cases.push_back({.name = "answers 1.5 s late",
                   .lines = {loading, sync, downloading, "Done! 3 Transferred"}, .boxes = {kInfo},
                   .during = [](FakeBootstrapRig& r) { r.world.answerDelayUs = 1'500'000; }});
  cases.push_back({.name = "custom rate 7200",
                   .options = [](Hc11Options& o) { o.customBaud = true; o.customBaudText = "7200"; },
                   .board = [](BoardSimConfig& b) { b.bootRate = 7200; },
                   .lines = {loading, sync, downloading, "Done! 3 Transferred"},
                   .boxes = {"Bootloading at 7200 baud.\rRemember to reset your board to Special BootStrap mode."},
                   .check = [](FakeBootstrapRig& r) {
                     EXPECT_EQ(r.board.RatesSeen(), (std::vector<int32_t>{7200, 9600}));
                     // A byte of ten bits takes about 1.4 ms at 7200 baud, so the feeder needs a 1
                     // ms timer to keep up with the line.
                     EXPECT_EQ(r.timer.Interval(), 1);
                   }});
  // Zero is a number, so it passes the conversion and is refused as a rate, with another text than
  // the row below, where the conversion itself fails. Both stop before the reset box.
  cases.push_back({.name = "bootload rate 0 rejected",
                   .options = [](Hc11Options& o) { o.customBaud = true; o.customBaudText = "0"; },
                   .boxes = {"'0' is not a valid bootload baud rate"}, .outcome = DownloadOutcome::Failed});
  cases.push_back({.name = "bootload rate not a number",
                   .options = [](Hc11Options& o) { o.customBaud = true; o.customBaudText = "fast"; },
                   .boxes = {"'fast' is not a valid integer value"}, .outcome = DownloadOutcome::Failed});
  // The checksum should be D3. As with the S2 row, the good record before the bad line must not
  // reach the board.
  cases.push_back({.name = "malformed file sends nothing", .s19 = kRecord + "\nS1062000010203D4\n",
                   .boxes = {"Bad S-record in {file} at line 2: bad checksum"}, .outcome = DownloadOutcome::Failed});
  // The line fails while a record is under way. The user gets the box, and no closing line is
  // added to the status output.
  cases.push_back({.name = "cable pulled", .lines = {loading, sync, downloading},
                   .boxes = {kInfo, "The serial line failed"}, .outcome = DownloadOutcome::Failed,
                   .during = [](FakeBootstrapRig& r) {
                     r.board.onRecordByte = [&r](int, int) { r.world.port().lineFailed = true; };
                   }});
  // Here the line fails during the load, while the timer feeds the bytes, so the error has to get
  // out of the feeder and end the download.
  cases.push_back({.name = "port fails under the feeder", .lines = {loading},
                   .boxes = {kInfo, "The serial line failed"}, .outcome = DownloadOutcome::Failed,
                   .during = [](FakeBootstrapRig& r) { r.world.Post([&r] { r.world.port().lineFailed = true; }); },
                   .check = [](FakeBootstrapRig& r) {
                     // The next download is not held up by the one that failed.
                     r.world.port().lineFailed = false;
                     // The board has to be back in its bootstrap for a second load. The files of
                     // this row are still in the directory, so the same paths serve again.
                     r.board.ResetToBootstrap();
                     Hc11Options o;
                     o.programDirectory = r.dir + "/";
                     EXPECT_EQ(r.download.Run(r.dir + "/user.s19", o), DownloadOutcome::Done);
                   }});
  // The timer is started after the loading line is written but before the first byte leaves, so
  // the board must have received nothing.
  cases.push_back({.name = "no timer available", .lines = {loading}, .boxes = {kInfo, "No FastTimers available."},
                   .outcome = DownloadOutcome::Failed,
                   .during = [](FakeBootstrapRig& r) { r.world.failTimerStart = true; },
                   .check = [](FakeBootstrapRig& r) { EXPECT_TRUE(r.board.received().empty()); }});
  cases.push_back({.name = "transmitter held off", .lines = noEcho, .boxes = {kInfo, "Error in Bootloading!"},
                   .outcome = DownloadOutcome::Failed,
                   .during = [](FakeBootstrapRig& r) { r.world.holdTransmit = true; }});
  return cases;
}

class BootstrapDownloadTest : public testing::Test {
 protected:
  // The cancel flag outlives a rig, so one left set by an earlier test would stop the next. This
  // runs once for a test, not once for each row of the table.
  void SetUp() override { SetCancelFlag(false); }
};

// Runs each row on a fresh rig, with board and download object of its own; the directory is
// shared, so the files are written anew for each row. The trace names the row in a failure.
TEST_F(BootstrapDownloadTest, Table) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    BoardSimConfig bc;
    c.board(bc);
    FakeBootstrapRig rig(bc, Dir());
    Hc11Options options;
    options.programDirectory = rig.dir + "/";
    // The row's changes come after the program directory, so they can override it, and before the
    // bootloader file is named, because that name depends on the mode.
    c.options(options);
    // Write takes a name relative to the rig's directory, so the directory and the slash are cut
    // off the full path. The path it returns is what {boot} stands for.
    std::string boot = rig.Write(options.BootloaderFile().substr(rig.dir.size() + 1),
                                 S19Text(0, PatternBytes(c.bootBytes), 32));
    std::string file = rig.Write("user.s19", c.s19);
    c.during(rig);

    DownloadOutcome outcome = rig.download.Run(file, options);

    EXPECT_EQ(outcome, c.outcome);
    std::vector<std::string> lines, boxes;
    for (const auto& l : c.lines) lines.push_back(Fill(l, boot, file));
    for (const auto& b : c.boxes) boxes.push_back(Fill(b, boot, file));
    EXPECT_EQ(rig.status.lines, lines);
    EXPECT_EQ(rig.dialogs.Texts(), boxes);
    // With more than one box the first is the reset reminder, so the last is the one that tells
    // the failure and must look like an error.
    if (boxes.size() > 1) {
      EXPECT_EQ(rig.dialogs.shown.back().kind, MsgKind::Error);
    }
    // The terminal is back as it was, whatever happened.
    EXPECT_EQ(rig.world.port().Baud(), 19200);
    EXPECT_EQ(rig.world.port().Flow(), FlowControl::Software);
    EXPECT_TRUE(rig.display.active);
    EXPECT_FALSE(rig.statusWindow.open);
    EXPECT_FALSE(rig.timer.Enabled());
    EXPECT_FALSE(rig.download.Running());
    // A row that expects no status lines was refused before the load, so not one byte may have
    // reached the board.
    if (lines.empty()) {
      EXPECT_TRUE(rig.board.received().empty());
    }
    // Where the download was meant to go well or was cancelled, the board must not have noted any
    // fault either; rows that fail on purpose are not held to this.
    if (!c.lines.empty() && c.outcome != DownloadOutcome::Failed) {
      EXPECT_TRUE(rig.board.faults().empty());
    }
    // Has to come last: one row starts a second download here, which would add lines and boxes to
    // those compared above.
    c.check(rig);
  }
}

// Loads two bootloaders of different length one after the other with the same download object and
// compares the whole 256 byte RAM each time.
TEST_F(BootstrapDownloadTest, LoadSendsTheImageAndKeepsStaleBytes) {
  FakeBootstrapRig rig({}, Dir());
  Hc11Options options;
  options.programDirectory = rig.dir + "/";
  std::string file = rig.Write("user.s19", kRecord + "\n");
  auto first = PatternBytes(200, 0x21);
  rig.Write("bootext.s19", S19Text(0, first, 32));
  ASSERT_EQ(rig.download.Run(file, options), DownloadOutcome::Done);
  EXPECT_EQ(rig.board.received()[0].byte, 0xFF);
  for (size_t i = 0; i < 256; ++i)
    ASSERT_EQ(rig.board.ram()[i], i < 200 ? first[i] : 0) << i;

  auto second = PatternBytes(100, 0x05);
  // Shorter records and CR LF line ends, so the reader is tried on another layout of the file as
  // well.
  rig.Write("bootext.s19", S19Text(0, second, 16, "\r\n"));
  ASSERT_EQ(rig.download.Run(file, options), DownloadOutcome::Done);
  // The second image covers 0 to 99. From 100 to 199 the bytes of the first image are still there,
  // and from 200 on there are zeros as before.
  for (size_t i = 0; i < 256; ++i)
    ASSERT_EQ(rig.board.ram()[i], i < 100 ? second[i] : i < 200 ? first[i] : 0) << i;
}

// The header has three data bytes at address 0, where the loader starts too, so taking them for
// code would overwrite its beginning.
TEST_F(BootstrapDownloadTest, HeaderAndCountLinesOfTheBootloaderAreLeftOut) {
  FakeBootstrapRig rig({}, Dir());
  Hc11Options options;
  options.programDirectory = rig.dir + "/";
  std::string file = rig.Write("user.s19", kRecord + "\n");
  auto loader = PatternBytes(64);
  std::string text = S19Text(0, loader, 32);
  // Goes in just before the end record. It states two records, which is right for 64 bytes in
  // records of 32.
  text.insert(text.find("S9"), "S5030002FA\n");
  rig.Write("bootext.s19", "S00600004844521B\n" + text);
  ASSERT_EQ(rig.download.Run(file, options), DownloadOutcome::Done);
  for (size_t i = 0; i < 256; ++i)
    ASSERT_EQ(rig.board.ram()[i], i < loader.size() ? loader[i] : 0) << i;
}

TEST_F(BootstrapDownloadTest, TimeoutsCountTicksOnTheClock) {
  // A read-back that never comes: 30 ticks, so 29 to 30 times 55 ms.
  BoardSimConfig bc;
  bc.noReadbackAt = 0x2000;
  FakeBootstrapRig rig(bc, Dir());
  Hc11Options options;
  options.programDirectory = rig.dir + "/";
  rig.Write("bootext.s19", S19Text(0, PatternBytes(10), 32));
  std::string file = rig.Write("user.s19", kRecord + "\n");
  int64_t sentAt = 0;
  // The first data byte has no read-back and the next is not sent without one, so this keeps the
  // time at which the wait began.
  rig.board.onRecordByte = [&](int, int) { sentAt = rig.world.NowUs(); };
  rig.download.Run(file, options);
  int64_t waited = rig.world.NowUs() - sentAt;
  // The wait starts somewhere between two ticks, so the first tick may come at once or after 55
  // ms: 30 ticks last from 1.595 to 1.65 s. The 2 ms more allow for what happens around the wait.
  EXPECT_GE(waited, 29 * 55'000);
  EXPECT_LE(waited, 30 * 55'000 + 2'000);

  // No prompt: 15 attempts of 10 ticks after the first bytes.
  BoardSimConfig never;
  never.promptFrom = 0;
  FakeBootstrapRig quiet(never, Dir());
  quiet.Write("bootext.s19", S19Text(0, PatternBytes(10), 32));
  int64_t start = quiet.world.NowUs();
  // The paths come from the first rig and still hold, since both rigs use the directory of this
  // test and it is not emptied in between.
  quiet.download.Run(file, options);
  int64_t total = quiet.world.NowUs() - start;
  // The load at 1200 baud: 258 bytes paced at 7 ms but bound by the line.
  int64_t load = int64_t{258} * 10'000'000 / 1200;
  // The load takes 258 * 10 / 1200 = 2.15 s. Each of the 15 waits may lose up to one tick, so the
  // rest lies between 7.425 s and 8.25 s, with 0.3 s allowed for the other bytes.
  EXPECT_GE(total - load, 15 * 9 * 55'000);
  EXPECT_LE(total - load, 15 * 10 * 55'000 + 300'000);
}

// Both downloads use one download object, so whatever the failed start leaves in it would show in
// the second. The table row on the timer checks the first half alone.
TEST_F(BootstrapDownloadTest, ATimerThatFailedToStartDoesNotHangTheNextDownload) {
  FakeBootstrapRig rig({}, Dir());
  Hc11Options options;
  options.programDirectory = rig.dir + "/";
  rig.Write("bootext.s19", S19Text(0, PatternBytes(10), 32));
  std::string file = rig.Write("user.s19", kRecord + "\n");
  rig.world.failTimerStart = true;
  EXPECT_EQ(rig.download.Run(file, options), DownloadOutcome::Failed);
  rig.world.failTimerStart = false;
  rig.board.ResetToBootstrap();
  EXPECT_EQ(rig.download.Run(file, options), DownloadOutcome::Done);
}

TEST_F(BootstrapDownloadTest, MissingFilesSendNothing) {
  FakeBootstrapRig rig({}, Dir());
  Hc11Options options;
  // This directory is not created, so the bootloader is missing while the user's file exists.
  options.programDirectory = rig.dir + "/none/";
  std::string file = rig.Write("user.s19", kRecord + "\n");
  EXPECT_EQ(rig.download.Run(file, options), DownloadOutcome::Failed);
  EXPECT_EQ(rig.dialogs.Texts(), (std::vector<std::string>{
                                     kInfo, "Cannot open bootloader file " + rig.dir + "/none/bootext.s19"}));
  // Now both files are missing, and the box names the user's file: it is opened first, and the
  // bootloader only after the reset box.
  EXPECT_EQ(rig.download.Run(rig.dir + "/missing.s19", options), DownloadOutcome::Failed);
  EXPECT_EQ(rig.dialogs.Texts().back(), "Cannot open file " + rig.dir + "/missing.s19");
  EXPECT_TRUE(rig.board.received().empty());
  EXPECT_EQ(rig.world.port().Baud(), 19200);
}

}  // namespace
}  // namespace kvo
