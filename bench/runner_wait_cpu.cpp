// How much CPU the IDE spends while a command runs: one run of a stand-in
// tool that sleeps, through the build runner with the GUI's own event pump,
// and a 10 ms timer that stands for the repaints the GUI keeps doing.
//   runner_wait_cpu [fakebin-dir] [sleep-ms]
#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app_context.h"
#include "build_runner.h"
#include "posix_process_runner.h"
#include "qt_event_pump.h"
#include "qt_interval_timer.h"
#include "status_log.h"
#include "testing/fake_dialogs.h"

namespace {

// User plus system time of this process with all its threads. RUSAGE_SELF leaves out child
// processes, so the tool's own CPU use isn't charged to the IDE.
double CpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication qapp(argc, argv);
  namespace fs = std::filesystem;
  // Without an argument the directory is found from the executable: build/bench/runner_wait_cpu
  // leads to build/tests/fakebin.
  std::string fakebin = argc > 1 ? argv[1]
                                 : (fs::canonical("/proc/self/exe").parent_path().parent_path() /
                                    "tests" / "fakebin")
                                       .string();
  std::string sleepMs = argc > 2 ? argv[2] : "3000";
  // Putting the directory first makes a kvo11 there win over an installed one. Both variables must
  // be set before the command starts, as a child gets its environment at launch.
  setenv("PATH", (fakebin + ":" + std::getenv("PATH")).c_str(), 1);
  setenv("FAKE_KVO11_SLEEP_MS", sleepMs.c_str(), 1);
  fs::path dir = fs::temp_directory_path() / ("runner_wait_cpu_" + std::to_string(getpid()));
  fs::create_directories(dir);

  kvo::FakeDialogs dialogs;
  kvo::AppContext app(dialogs, dir.string());
  kvo::QtEventPump pump(app);
  kvo::StatusLog status;
  kvo::PosixProcessRunner process;
  kvo::QtIntervalTimer timer;
  // The callback changes directory through app and returns where app then is. It holds app by
  // reference, so app must outlive the runner.
  kvo::BuildRunner runner(status, process, pump, timer, dialogs, [&app](std::string& d) {
    app.ChangeToDirectory(d);
    return app.currentDirectory();
  });

  int ticks = 0;
  QTimer repaint;
  // The timer fires only while events are being handled, so the count shows whether the pump kept
  // the GUI alive during the run.
  QObject::connect(&repaint, &QTimer::timeout, [&] { ++ticks; });
  repaint.start(10);

  double cpu0 = CpuSeconds();
  auto t0 = std::chrono::steady_clock::now();
  // The call has to last as long as the command for the figures to mean anything; the wall time
  // printed beside the requested sleep lets a reader check that.
  runner.RunCommand(dir.string(), "kvo11 -c a.c");
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  double cpu = CpuSeconds() - cpu0;

  // For example, 0.03 s of CPU over a 3 s run prints as 1.00 %.
  std::printf("run of %s ms: wall %.3f s, IDE CPU %.3f s (%.2f %% of one core)\n",
              sleepMs.c_str(), wall, cpu, 100.0 * cpu / wall);
  // A 10 ms timer can tick 100 times a second, so a 3 s run should come near 300.
  std::printf("10 ms timer ticks handled during the run: %d (of ~%d)\n", ticks,
              static_cast<int>(wall * 100));
  std::printf("status lines: %zu, first \"%s\", second \"%s\"\n", status.Lines().size(),
              status.Line(0).c_str(), status.Line(1).c_str());
  fs::remove_all(dir);
  return 0;
}
