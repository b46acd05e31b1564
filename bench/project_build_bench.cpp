// How long the IDE's own part of a project build takes: writing the
// makefile and the link file, and deciding (or making) every dependency
// file. The outside programs are not run: the runner only counts them.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "command_runner.h"
#include "project_builder.h"
#include "status_sink.h"

namespace {

namespace fs = std::filesystem;

// Returns at once and produces nothing, so no object file appears between the two builds. The
// count runs on over both.
class CountingRunner : public kvo::CommandRunner {
 public:
  void RunCommand(const std::string&, const std::string&) override { ++runs; }
  bool Compiling() const override { return false; }
  int runs = 0;
};

// Discards all status output, so that showing it adds next to nothing to the times.
class NoStatus : public kvo::StatusSink {
 public:
  void EnableStatusOutput() override {}
  void DisableStatusOutput() override {}
  void ClearStatus() override {}
  void AddStatusLine(const std::string&) override {}
  void AddProgressDot() override {}
  void AppendFileToStatus(const std::string&) override {}
};

double Ms(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

}  // namespace

int main() {
  constexpr int kSources = 1000;
  constexpr int kShared = 20;
  fs::path dir = fs::temp_directory_path() / ("project_build_bench_" + std::to_string(getpid()));
  fs::create_directories(dir);
  // Assembly sources that each include a chain of shared files.
  for (int i = 0; i < kShared; ++i) {
    std::ofstream f(dir / ("inc" + std::to_string(i) + ".inc"));
    // Each file includes the next: inc0 includes inc1, and so on to inc19, where 20 < 20 is false
    // and the chain ends.
    if (i + 1 < kShared) f << "\t.include \"inc" << i + 1 << ".inc\"\n";
    for (int k = 0; k < 50; ++k) f << "\tnop\n";
  }
  kvo::BuildSnapshot build;
  // The project file itself isn't written here; only its path is given, and bench.mak is looked
  // for beside it at the end.
  build.names = kvo::ProjectNames((dir / "bench.ypj").string());
  build.makeFlagLines = "CFLAGS = -c \r\nLFLAGS = \r\n.SUFFIXES:\t.c .o .s .s19\r\n";
  for (int i = 0; i < kSources; ++i) {
    // Starting at 10000 gives every name the same length, src10000.s to src10999.s.
    std::string name = "src" + std::to_string(10000 + i) + ".s";
    std::ofstream f(dir / name);
    // Naming only inc0.inc is enough to reach all 20 shared files, so finding one source's
    // dependencies means following the whole chain.
    f << "\t.include \"inc0.inc\"\n";
    for (int k = 0; k < 200; ++k) f << "\tldaa #" << k << "\n";
    // Entries are bare file names; the directory appears only in the project's path above.
    build.entries.push_back(name);
  }

  CountingRunner runner;
  NoStatus status;
  kvo::ProjectBuilder builder(runner, status);
  auto t0 = std::chrono::steady_clock::now();
  builder.MakeAndBuildProject(build, false);
  auto t1 = std::chrono::steady_clock::now();
  // The same snapshot again, with no source touched in between, so this run measures deciding that
  // the dependency files are current rather than making them.
  builder.MakeAndBuildProject(build, false);
  auto t2 = std::chrono::steady_clock::now();

  std::printf("%d assembly sources, each including a chain of %d files\n", kSources, kShared);
  std::printf("first build (every dependency file made):   %8.1f ms\n", Ms(t1 - t0));
  std::printf("second build (nothing changed, none made):  %8.1f ms\n", Ms(t2 - t1));
  // file_size throws if there is no makefile, so a build that wrote none can't pass unnoticed. %ju
  // needs exactly uintmax_t, hence the conversion.
  std::printf("makefile size: %ju bytes; commands run: %d\n",
              std::uintmax_t(fs::file_size(dir / "bench.mak")), runner.runs);
  fs::remove_all(dir);
}
