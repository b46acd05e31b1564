// The bootstrap download of a 2 KiB image in 16-byte records against the
// simulated board on the fake clock, whose line takes 10 bits per byte at
// the port's rate: the download's time on that clock next to the line
// limit, and the real time the engine needs to run it.

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "fake_bootstrap_rig.h"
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

}  // namespace

int main() {
  std::printf("2 KiB in 16-byte records, loader of 200 bytes at 1200 baud, records at 9600 (fake clock)\n");
  RunOnce("EEPROM (external)", BootloadMode::ExternalEeprom);
  RunOnce("RAM (external)", BootloadMode::ExternalRam);
  return 0;
}
