// boardsim: a simulated 68HC11 board in bootstrap mode behind a pty.
// Prints the pty's path, serves downloads until interrupted, then prints
// what it saw. A 0xFF after a second of silence counts as a board reset.

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "pty_board.h"

namespace {

// The handler does nothing but set this flag, because printing or stopping the board is not
// allowed inside a signal handler. The loop in main polls it and then does the orderly shutdown
// and the summary.
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }

void Usage() {
  std::fprintf(stderr,
               "usage: boardsim [--boot-rate N] [--hw-echo] [--no-load-echo] [--wrong-echo-at J]\n"
               "                [--echo-ff] [--prompt-from N] [--prompt-char C] [--no-erase-answer]\n"
               "                [--bad-readback-at ADDR] [--no-readback-at ADDR]\n"
               "                [--bad-prompt-after R] [--no-prompt-after R] [--babble]\n"
               "                [--no-line-time] [--lockstep-ms N] [--text] [--banner TEXT]\n");
  std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
  kvo::BoardSimConfig c;
  kvo::PtyBoardOptions o;
  std::string banner;
  o.resetOnIdle = true;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the next argument and moves i past it, so the loop does not read it again as an
    // option. Base 0 lets the number be written in C style: 0x1F gives 31 and 010 gives 8. Text
    // that is no number gives 0.
    auto value = [&]() -> long {
      if (i + 1 >= argc) Usage();
      return std::strtol(argv[++i], nullptr, 0);
    };
    if (a == "--boot-rate") c.bootRate = static_cast<int32_t>(value());
    else if (a == "--hw-echo") c.hardwareEcho = true;
    else if (a == "--no-load-echo") c.echoLoad = false;
    else if (a == "--wrong-echo-at") c.wrongEchoAt = static_cast<int>(value());
    else if (a == "--echo-ff") c.echoFf = true;
    else if (a == "--prompt-from") c.promptFrom = static_cast<int>(value());
    else if (a == "--prompt-char") c.promptChar = static_cast<uint8_t>(value());
    else if (a == "--no-erase-answer") c.bulkEraseAnswers = false;
    else if (a == "--bad-readback-at") c.badReadbackAt = static_cast<int>(value());
    else if (a == "--no-readback-at") c.noReadbackAt = static_cast<int>(value());
    else if (a == "--bad-prompt-after") c.badPromptAfterRecord = static_cast<int>(value());
    else if (a == "--no-prompt-after") c.noPromptAfterRecord = static_cast<int>(value());
    else if (a == "--babble") c.babble = true;
    else if (a == "--no-line-time") o.modelLineTime = false;
    else if (a == "--text") c.textMode = c.echoText = true;
    else if (a == "--banner") {
      // The banner is kept as text, so it cannot go through value(), which returns a number.
      if (i + 1 >= argc) Usage();
      banner = argv[++i];
    }
    else if (a == "--lockstep-ms") o.lockstepCheckMs = static_cast<int>(value());
    else Usage();
  }
  // Installed before the board starts, so that an interrupt during start-up also ends in the
  // summary.
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  kvo::PtyBoard board(c, o);
  board.Start();
  std::printf("%s\n", board.SlavePath().c_str());
  // When standard output is a pipe it is buffered in blocks; without the flush a script waiting
  // for the path would get it only at exit.
  std::fflush(stdout);
  // A monitor's greeting, once the terminal has opened the port.
  bool greeted = banner.empty();
  // Each turn sleeps 50 ms, so a signal is noticed at the next test of the flag. The greeting adds
  // one longer turn.
  while (!g_stop) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (!greeted && board.HostRate() != 38400) {  // 38400: the pty's rate before anyone set one
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      board.Write(banner + "\r\n");
      greeted = true;
    }
  }
  // Stopped before the results are read, so the figures below describe a finished session.
  board.Stop();
  board.WithBoard([](kvo::BoardSim& b) {
    std::printf("received %zu bytes, %d records\n", b.received().size(), b.recordsDone());
    std::printf("rates:");
    for (int32_t r : b.RatesSeen()) std::printf(" %d", r);
    std::printf("\n");
    for (const std::string& f : b.faults()) std::printf("fault: %s\n", f.c_str());
    return 0;
  });
  for (const std::string& v : board.Violations()) std::printf("violation: %s\n", v.c_str());
  return 0;
}
