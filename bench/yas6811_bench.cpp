// Times yas6811 on generated sources of 100 000 and 200 000 lines (a mix of
// every instruction class, labels, branches, data and comments) and on a
// symbol-heavy source, and prints the best CPU time (user + system) and the
// median wall time of seven runs, lines per second and peak memory.
//   yas6811_bench [path to yas6811]
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// A fixed linear congruential generator keeps the sources identical run to run.
struct Random {
  unsigned long state = 12345;
  unsigned next(unsigned n) {
    state = state * 6364136223846793005ul + 1442695040888963407ul;
    return static_cast<unsigned>(state >> 33) % n;
  }
};

std::string mixed_source(int lines) {
  static const char* const kStatements[] = {
      "\tldaa\t#0x12", "\tldab\t*0x40", "\tstaa\t0x1000", "\tldx\t#table", "\tldy\t5,x",
      "\tldd\t0,y", "\tstd\tbuffer", "\tpshx", "\tpuly", "\tinca", "\tlsrd",
      "\tbset\t*0x20,#0x80", "\tbrclr\t2,x,#1,.", "\taddd\t#1", "\tcpd\t#0x1234",
      "\tjsr\tputc", "\tlda a\t3,x", "\tneg\t0x2000", "\t.byte\t1, 2, 3, 0x44",
      "\t.word\ttable, 0x1234", "; a comment line\twith a tab", "\tnop\t\t; trailing comment",
  };
  Random random;
  std::string text = "\t.globl\tputc\ntable:\t.blkb\t16\nbuffer:\t.blkw\t4\n";
  int label = 0;
  int label_line = -1000;  // branches go back to a label close enough
  for (int i = 3; i < lines; ++i) {
    unsigned pick = random.next(100);
    // An area holds at most 64 KB; start a new one now and then.
    if (i % 5000 == 0) {
      text += "\t.area\tcode" + std::to_string(i / 5000) + "\n";
      label_line = -1000;
    } else if (pick < 10) {
      text += "L" + std::to_string(label++) + ":\n";
      label_line = i;
    } else if (pick < 20 && i - label_line < 25) {
      text += "\tbne\tL" + std::to_string(label - 1) + "\n";
    } else {
      text += kStatements[random.next(sizeof kStatements / sizeof *kStatements)];
      text += '\n';
    }
  }
  return text;
}

// 50 000 names L00000..L49999, each defined once and used once: the worst
// case for a byte-sum hash.
std::string symbol_source(int names) {
  std::string text;
  char name[16];
  for (int i = 0; i < names; ++i) {
    if (i % 10000 == 0) text += "\t.area\twords" + std::to_string(i / 10000) + "\n";
    std::snprintf(name, sizeof name, "L%05d", i);
    text += name;
    text += ":\t.word\t";
    std::snprintf(name, sizeof name, "L%05d", names - 1 - i);
    text += name;
    text += '\n';
  }
  return text;
}

struct Measure {
  double seconds;
  double cpu_seconds;
  long peak_kb;
  int status;
};

Measure run_once(const std::string& program, const std::string& source) {
  // Truncating the last run's megabytes of output would be charged to this
  // run; remove them first.
  namespace fs = std::filesystem;
  for (const char* extension : {".o", ".lis"})
    fs::remove(fs::path(source).replace_extension(extension));
  auto start = std::chrono::steady_clock::now();
  pid_t pid = ::fork();
  if (pid == 0) {
    std::freopen("/dev/null", "w", stderr);
    ::execl(program.c_str(), "yas6811", source.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  struct rusage usage {};
  ::wait4(pid, &status, 0, &usage);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  double cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
               static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  return {seconds, cpu, usage.ru_maxrss, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

double report(const std::string& program, const std::string& label, const std::string& path,
              int lines) {
  std::vector<double> times;
  double best_cpu = 1e9;
  long peak = 0;
  int status = 0;
  for (int i = 0; i < 7; ++i) {
    Measure m = run_once(program, path);
    times.push_back(m.seconds);
    best_cpu = std::min(best_cpu, m.cpu_seconds);
    peak = std::max(peak, m.peak_kb);
    status = m.status;
  }
  std::sort(times.begin(), times.end());
  double median = times[times.size() / 2];
  std::printf("%-26s %7d lines  cpu %.4f s  wall %.4f s  %9.0f lines/s  peak %6.1f MB  exit %d\n",
              label.c_str(), lines, best_cpu, median, lines / best_cpu, peak / 1024.0, status);
  return best_cpu;
}

}  // namespace

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  std::string program = argc > 1 ? argv[1]
                                 : (fs::canonical("/proc/self/exe").parent_path().parent_path() /
                                    "asm" / "yas6811").string();
  fs::path dir = fs::temp_directory_path() / ("yas6811-bench-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  auto write = [&](const std::string& name, const std::string& text) {
    std::ofstream((dir / name).string(), std::ios::binary) << text;
    return (dir / name).string();
  };
  std::string mixed100 = write("mixed100k.s", mixed_source(100000));
  std::string mixed200 = write("mixed200k.s", mixed_source(200000));
  std::string symbols = write("symbols50k.s", symbol_source(50000));

  std::printf("yas6811 benchmark (%s)\n", program.c_str());
  double t100 = report(program, "mixed", mixed100, 100000);
  double t200 = report(program, "mixed", mixed200, 200000);
  report(program, "symbol-heavy (50k names)", symbols, 50000);
  std::printf("200k/100k CPU time ratio: %.2f\n", t200 / t100);
  if (!std::getenv("YAS_BENCH_KEEP")) fs::remove_all(dir);
  return 0;
}
