// hc11board: the simulated 68HC11 board (CPU, SCI, EEPROM, bootstrap ROM,
// external memory) behind a pty, in real time, for running the bootstrap
// download by hand with the built bootloaders. Prints the pty's path; a
// 0xFF after a second of silence is a reset into bootstrap mode. On
// SIGINT or SIGTERM it writes the internal EEPROM (512 bytes from 0xB600)
// to PREFIX.eeprom and the external memory (64 KiB) to PREFIX.external.
//   hc11board [--dump PREFIX]

#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <deque>
#include <fstream>
#include <string>

#include "hc11_board.h"
#include "tty_rate.h"

namespace {

volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }

int64_t NowUs() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

struct Arrival {
  int64_t dueUs;  // the end of its stop bit on the line
  uint8_t byte;
  int32_t rate;
};

template <size_t N>
void Dump(const std::string& path, const std::array<uint8_t, N>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), N);
}

}  // namespace

int main(int argc, char** argv) {
  std::string dump;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--dump" && i + 1 < argc) {
      dump = argv[++i];
    } else {
      std::fprintf(stderr, "usage: hc11board [--dump PREFIX]\n");
      return 2;
    }
  }
  int master = -1, slave = -1;
  char name[256] = {};
  if (openpty(&master, &slave, name, nullptr, nullptr) != 0) {
    std::perror("openpty");
    return 1;
  }
  termios t{};
  tcgetattr(slave, &t);
  cfmakeraw(&t);
  tcsetattr(slave, TCSANOW, &t);
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  std::printf("%s\n", name);
  std::fflush(stdout);

  kvo::Hc11Board board;
  board.ResetToBootstrap();
  std::deque<Arrival> line;
  int64_t lineFreeUs = 0, lastUs = 0;
  int resets = 1;
  while (!g_stop) {
    // The board runs up to each byte's arrival, then takes it, then on to now.
    int64_t now = NowUs();
    while (!line.empty() && line.front().dueUs <= now) {
      while (auto sent = board.RunUntil(line.front().dueUs)) (void)!write(master, &sent->byte, 1);
      board.Receive(line.front().byte, line.front().rate);
      line.pop_front();
    }
    while (auto sent = board.RunUntil(now)) (void)!write(master, &sent->byte, 1);

    pollfd p{master, POLLIN, 0};
    if (poll(&p, 1, 1) <= 0 || !(p.revents & POLLIN)) continue;
    uint8_t buf[256];
    ssize_t n = read(master, buf, sizeof buf);
    now = NowUs();
    int32_t rate = kvo::TtyOutputRate(slave);
    for (ssize_t i = 0; i < n; ++i) {
      if (buf[i] == 0xFF && now - lastUs > 1'000'000 && line.empty()) {
        board.ResetToBootstrap();
        ++resets;
      }
      lastUs = now;
      // Bytes written at once still follow each other on the line.
      lineFreeUs = std::max(lineFreeUs, now) + 10'000'000 / std::max(rate, 1);
      line.push_back({lineFreeUs, buf[i], rate});
    }
  }
  const kvo::Hc11Chip& chip = board.chip;
  std::printf("resets %d, overruns %d, framing errors %d, EEPROM operations %d, short pulses %d\n",
              resets, chip.sci.overruns, chip.sci.framingErrors, chip.eeprom.operations,
              chip.eeprom.shortPulses);
  if (!dump.empty()) {
    Dump(dump + ".eeprom", chip.eeprom.cells);
    Dump(dump + ".external", board.external.bytes);
  }
  return 0;
}
