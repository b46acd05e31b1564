// Times yas6811 against GNU m68hc11-as on the same program: a realistic
// instruction mix (every addressing mode, branches forward and back, labels,
// externals, .globl, data), at 100 000 and 200 000 lines. Prints, for each
// size, yas6811's time and peak memory, GNU's time without and with a listing
// (yas6811 always writes its listing), yas6811's speed-up over each, how
// yas6811's time grows from 100 000 to 200 000 lines, and the floor no
// assembler writing yas6811's output can go below on this machine (starting
// the program and handing the kernel its bytes).
//
// Both assemblers run from this program, interleaved, round after round,
// writing their object (and listing) files into the same directory. The
// machine may be busy with other work, so each figure is the best of the
// rounds, and the time is the child's CPU time (user + system, from wait4),
// which a busy machine disturbs far less than the wall clock.
//   yas_vs_gnu_instruction_mix [rounds [path of yas6811]]
#include <fcntl.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// One block of the program in both syntaxes.
struct Line {
  const char* yas;
  const char* gnu;
};
constexpr Line kBlock[] = {
    {"  ldaa #0x12", "  ldaa #0x12"},           // immediate
    {"  ldab 0x5A", "  ldab *0x5A"},            // direct
    {"  staa 0x1234", "  staa 0x1234"},         // extended
    {"  ldx #0x1000", "  ldx #0x1000"},         // 16-bit immediate
    {"  ldd 4,x", "  ldd 4,x"},                 // indexed x
    {"  std 6,y", "  std 6,y"},                 // indexed y
    {"  addd #0x100", "  addd #0x100"},
    {"  cpd 2,x", "  cpd 2,x"},                 // prebyte 1A
    {"  ldy 0x20", "  ldy *0x20"},              // prebyte 18, direct
    {"  cpx 3,y", "  cpx 3,y"},                 // prebyte CD
    {"  sub a *0x30", "  suba *0x30"},
    {"  bset 3,x,#0x80", "  bset 3,x #0x80"},   // bit, indexed
    {"  bclr 0x41,#0x02", "  bclr *0x41 #0x02"},  // bit, direct
    {"  inx", "  inx"},                         // inherent
    {"  iny", "  iny"},                         // inherent with prebyte
    {"  lsr d", "  lsrd"},
    {"  neg 0x1234", "  neg 0x1234"},           // read-modify-write, extended
    {"  inc 7,x", "  inc 7,x"},
    {"  psh x", "  pshx"},
    {"  pul x", "  pulx"},
    {"  tst 5,y", "  tst 5,y"},
    {"  ; a comment line", "  ; a comment line"},
    {"  .byte 1, 2, 0x33", "  .byte 1, 2, 0x33"},
    {"  .word 0x1234", "  .word 0x1234"},
};

std::string label(const char* prefix, int n) { return prefix + std::to_string(n); }

// Writes the program in both syntaxes; returns the number of lines.
int write_sources(int lines, const fs::path& yas, const fs::path& gnu) {
  std::ofstream y(yas), g(gnu);
  int written = 0;
  int n = 0;
  for (; written < lines; ++n) {
    // An area holds at most 64 KB: start a new one every 500 blocks.
    if (n % 500 == 0) {
      y << ".area seg" << n / 500 << "\n";
      g << ".section .text.seg" << n / 500 << ",\"ax\"\n";
      ++written;
    }
    const std::string f = label("f", n), ext = label("ext", n % 50);
    // GNU cannot branch into another section: the last block of an area
    // branches back instead.
    const std::string next = (n + 1) % 500 == 0 ? f : label("f", n + 1);
    y << ".globl " << f << "\n" << f << ":\n";
    g << ".globl " << f << "\n" << f << ":\n";
    for (const Line& line : kBlock) {
      y << line.yas << "\n";
      g << line.gnu << "\n";
    }
    // Back to this block's label, out to an external, on to the next block;
    // a temporary label (a local label for GNU).
    y << "  brclr *0x40,#1," << f << "\n  beq " << f << "\n  bsr " << f << "\n1$:\n  jsr " << ext
      << "\n  ldx " << ext << "\n  jmp " << f << "\n  bne " << next << "\n  rts\n";
    g << "  brclr *0x40 #1 " << f << "\n  beq " << f << "\n  bsr " << f << "\n1:\n  jsr " << ext
      << "\n  ldx " << ext << "\n  jmp " << f << "\n  bne " << next << "\n  rts\n";
    written += 2 + static_cast<int>(std::size(kBlock)) + 9;
  }
  // The label the last block branches to.
  y << label("f", n) << ":\n";
  g << label("f", n) << ":\n";
  return written + 1;
}

struct Run {
  double cpu_seconds;
  double wall_seconds;
  long peak_kb;
};

// Runs the program in dir, its standard output to stdout_name (or
// /dev/null), its error output to /dev/null, on the given CPU. The output
// files of the last run are removed first: truncating megabytes of a file
// costs the kernel time, charged to whoever truncates, and that is no part of
// assembling.
Run run(const fs::path& dir, const std::vector<std::string>& command, const std::string& stdout_name,
        const std::vector<std::string>& outputs, int on_cpu) {
  for (const std::string& name : outputs) fs::remove(dir / name);
  if (!stdout_name.empty()) fs::remove(dir / stdout_name);
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (on_cpu >= 0) {
      cpu_set_t set;
      CPU_ZERO(&set);
      CPU_SET(on_cpu, &set);
      ::sched_setaffinity(0, sizeof set, &set);
    }
    if (::chdir(dir.c_str()) != 0) ::_exit(126);
    const int out = ::open(stdout_name.empty() ? "/dev/null" : stdout_name.c_str(),
                           O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = ::open("/dev/null", O_WRONLY);
    ::dup2(out, 1);
    ::dup2(err, 2);
    std::vector<char*> argv;
    for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  struct rusage usage {};
  ::wait4(pid, &status, 0, &usage);
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "failed (status %d): %s\n", status, command[0].c_str());
    std::exit(1);
  }
  const double cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                     static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  return {cpu, wall, usage.ru_maxrss};
}

struct Best {
  double cpu = 1e9;
  double wall = 1e9;
  long peak_kb = 0;
  void add(const Run& r) {
    cpu = std::min(cpu, r.cpu_seconds);
    wall = std::min(wall, r.wall_seconds);
    peak_kb = std::max(peak_kb, r.peak_kb);
  }
};

// Child mode: writes `bytes` bytes to `file` in 64 KB pieces, as yas6811
// writes its listing and object, and nothing else.
int write_only(long bytes, const char* file) {
  static char piece[64 * 1024];
  std::memset(piece, 'x', sizeof piece);
  const int fd = ::open(file, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return 1;
  for (long done = 0; done < bytes;) {
    const long n = std::min<long>(bytes - done, sizeof piece);
    if (::write(fd, piece, static_cast<std::size_t>(n)) != n) return 1;
    done += n;
  }
  return ::close(fd) == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--write-only") return write_only(std::atol(argv[2]), argv[3]);
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
  const fs::path self = fs::read_symlink("/proc/self/exe");
  const std::string yas6811 = argc > 2 ? fs::absolute(argv[2]).string()
                                       : (self.parent_path().parent_path() / "asm" / "yas6811").string();
  const fs::path dir = fs::temp_directory_path() / ("yas_bench_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const bool have_gnu = std::system("m68hc11-as --version >/dev/null 2>&1") == 0;
  if (!have_gnu) std::printf("m68hc11-as not found: timing yas6811 alone\n");
  std::printf("best of %d rounds; time = CPU time (user + system) of the child\n", rounds);

  // Every command of both sizes runs once per round, so that a change in the
  // machine's load touches all of them alike; all of them on one CPU, so
  // that they run at the same clock speed.
  const int cpu = ::sched_getcpu();
  struct Size {
    int lines;
    std::vector<std::string> yas, gnu, gnu_listing, yas_outputs, gnu_outputs;
    std::string listing_name;
    Best y, g, gl;
  };
  std::vector<Size> sizes;
  for (const int wanted : {100000, 200000}) {
    const std::string base = "mix" + std::to_string(wanted);
    Size size;
    size.lines = write_sources(wanted, dir / (base + ".s"), dir / (base + "_gnu.s"));
    size.yas = {yas6811, base + ".s"};
    size.gnu = {"m68hc11-as", "-S", "--strict-direct-mode", "-o", base + "_gnu.o", base + "_gnu.s"};
    size.gnu_listing = size.gnu;
    size.gnu_listing.insert(size.gnu_listing.begin() + 1, "-a");
    size.listing_name = base + "_gnu.lst";
    size.yas_outputs = {base + ".o", base + ".lis"};
    size.gnu_outputs = {base + "_gnu.o"};
    sizes.push_back(size);
  }
  for (int round = 0; round < rounds; ++round) {
    for (Size& size : sizes) {
      size.y.add(run(dir, size.yas, "", size.yas_outputs, cpu));
      if (!have_gnu) continue;
      size.g.add(run(dir, size.gnu, "", size.gnu_outputs, cpu));
      size.gl.add(run(dir, size.gnu_listing, size.listing_name, size.gnu_outputs, cpu));
    }
  }
  // What no assembler writing this output can go below here: starting the
  // program (yas6811 on an empty source) and the kernel taking the bytes
  // of its listing and object (written by a child that does nothing else,
  // less the same child writing nothing).
  std::ofstream(dir / "empty.s") << "";
  const long output_bytes = static_cast<long>(fs::file_size(dir / "mix100000.lis") +
                                              fs::file_size(dir / "mix100000.o"));
  Best empty, writing, not_writing;
  for (int round = 0; round < rounds; ++round) {
    empty.add(run(dir, {yas6811, "empty.s"}, "", {"empty.o", "empty.lis"}, cpu));
    writing.add(run(dir, {self.string(), "--write-only", std::to_string(output_bytes), "written"}, "",
                    {"written"}, cpu));
    not_writing.add(run(dir, {self.string(), "--write-only", "0", "written"}, "", {"written"}, cpu));
  }
  const double floor = empty.cpu + (writing.cpu - not_writing.cpu);
  for (const Size& size : sizes) {
    std::printf("%d lines: yas6811 %.4f s (wall %.4f s), peak %.1f MB, object and listing\n", size.lines,
                size.y.cpu, size.y.wall, size.y.peak_kb / 1024.0);
    if (!have_gnu) continue;
    std::printf("%d lines: m68hc11-as %.4f s without listing (wall %.4f s), %.4f s with listing (wall %.4f s)\n",
                size.lines, size.g.cpu, size.g.wall, size.gl.cpu, size.gl.wall);
    std::printf("%d lines: yas6811 is %.2f times as fast as GNU without listing, %.2f times with listing\n",
                size.lines, size.g.cpu / size.y.cpu, size.gl.cpu / size.y.cpu);
  }
  std::printf("%d lines take %.2f times as long as %d\n", sizes[1].lines, sizes[1].y.cpu / sizes[0].y.cpu,
              sizes[0].lines);
  std::printf("floor for %d lines: starting yas6811 %.4f s + writing its %.1f MB of output %.4f s = %.4f s",
              sizes[0].lines, empty.cpu, output_bytes / 1e6, writing.cpu - not_writing.cpu, floor);
  if (have_gnu)
    std::printf("; GNU without listing is %.2f times that floor", sizes[0].g.cpu / floor);
  std::printf("\n");
  if (!std::getenv("KEEP")) fs::remove_all(dir);
  else std::printf("kept %s\n", dir.c_str());
}
