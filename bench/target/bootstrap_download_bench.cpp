// The bootstrap download of a 2 KiB image in 16-byte records against the
// simulated board on the fake clock, whose line takes 10 bits per byte at
// the port's rate: the download's time on that clock next to the line
// limit, and the real time the engine needs to run it. Then the same on
// the simulated 68HC11 running the built bootloaders, where the board's
// own write time (the EEPROMs' programming cycles) comes on top.

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "fake_bootstrap_rig.h"
#include "hc11_bootstrap_rig.h"
#include "line_limit.h"
#include "s19_maker.h"

using namespace kvo;

namespace {

void RunOnce(const char* name, BootloadMode mode) {
  std::string dir = (std::filesystem::temp_directory_path() / "bootstrap_bench").string();
  FakeBootstrapRig rig({}, dir);
  Hc11Options options;
  options.mode = mode;
  options.miniboardEcho = false;
  options.programDirectory = dir + "/";
  rig.Write(std::filesystem::path(options.BootloaderFile()).filename().string(),
            S19Text(0, PatternBytes(200), 32));
  std::string file = rig.Write("image.s19", S19Text(0xB600, PatternBytes(2048), 16));
  int64_t start = rig.world.NowUs();
  auto wall0 = std::chrono::steady_clock::now();
  DownloadOutcome outcome = rig.download.Run(file, options);
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
  double simulated = (rig.world.NowUs() - start) / 1e6;
  if (outcome != DownloadOutcome::Done || rig.status.lines.back() != "Done! 2048 Transferred") {
    std::printf("%s: download failed: %s\n", name, rig.status.lines.back().c_str());
    return;
  }
  PrintLimit(name, simulated, BootstrapLineLimit(2048, 16, 1200, 7, mode == BootloadMode::ExternalRam));
  std::printf("%-28s engine ran it in %.1f ms of real time\n", "", wall * 1000);
}

// The built bootloaders on the simulated chip (E = 2 MHz); simulated time.
// writeMs: the board's time per byte that the line does not account for.
void RunOnChip(const char* name, BootloadMode mode, unsigned address, int bytes, double writeMs) {
  std::string dir = (std::filesystem::temp_directory_path() / "bootstrap_bench_hc11").string();
  Hc11BootstrapRig rig(dir);
  Hc11Options options;
  options.mode = mode;
  options.miniboardEcho = false;
  options.programDirectory = KVO_BINARY_DIR "/ide/";
  std::string file = rig.Write("image.s19", S19Text(address, PatternBytes(bytes), 16));
  int64_t start = rig.world.NowUs();
  auto wall0 = std::chrono::steady_clock::now();
  DownloadOutcome outcome = rig.download.Run(file, options);
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
  double simulated = (rig.world.NowUs() - start) / 1e6;
  std::string done = "Done! " + std::to_string(bytes) + " Transferred";
  if (outcome != DownloadOutcome::Done || rig.status.lines.back() != done) {
    std::printf("%s: download failed: %s\n", name, rig.status.lines.back().c_str());
    return;
  }
  LineLimit limit = BootstrapLineLimit(bytes, 16, 1200, 7, mode == BootloadMode::ExternalRam);
  PrintLimit(name, simulated, limit);
  if (writeMs > 0) {
    LineLimit withWrites = limit;
    withWrites.prescribedS += bytes * writeMs / 1000;
    std::printf("%-28s with the board's write time (%.1f ms a byte): limit %.3f s, overhead %+.2f %%\n",
                "", writeMs, withWrites.Total(),
                (simulated - withWrites.Total()) / withWrites.Total() * 100);
  }
  std::printf("%-28s simulator ran it in %.1f ms of real time\n", "", wall * 1000);
}

}  // namespace

int main() {
  std::printf("2 KiB in 16-byte records, loader of 200 bytes at 1200 baud, records at 9600 (fake clock)\n");
  RunOnce("EEPROM (external)", BootloadMode::ExternalEeprom);
  RunOnce("RAM (external)", BootloadMode::ExternalRam);
  std::printf("\nThe built bootloaders on the simulated 68HC11 (simulated time)\n");
  // The internal EEPROM: erased bytes are only programmed, 10.2 ms each.
  RunOnChip("EEPROM (internal, 512 B)", BootloadMode::InternalEeprom, 0xB600, 512, 10.2);
  // The parallel EEPROM's write cycle is 5 ms.
  RunOnChip("EEPROM (external)", BootloadMode::ExternalEeprom, 0x8000, 2048, 5.0);
  RunOnChip("RAM (external)", BootloadMode::ExternalRam, 0x2000, 2048, 0);
  return 0;
}
