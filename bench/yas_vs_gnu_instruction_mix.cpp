// Times yas6811 against GNU m68hc11-as on the same program: a realistic
// instruction mix (every addressing mode, branches, labels, externals and
// .globl), at 100 000 and 200 000 lines. Prints the times, yas6811's
// speed-up over GNU and how its time grows with the size of the source.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// One block of the program in both syntaxes; n makes its labels unique.
struct Line {
  const char* yas;
  const char* gnu;
};
constexpr Line kBlock[] = {
    {"  ldaa #0x12", "  ldaa #0x12"},
    {"  ldab 0x5A", "  ldab *0x5A"},
    {"  staa 0x1234", "  staa 0x1234"},
    {"  ldx #0x1000", "  ldx #0x1000"},
    {"  ldd 4,x", "  ldd 4,x"},
    {"  std 6,y", "  std 6,y"},
    {"  addd #0x100", "  addd #0x100"},
    {"  cpd 2,x", "  cpd 2,x"},
    {"  ldy 0x20", "  ldy *0x20"},
    {"  sub a *0x30", "  suba *0x30"},
    {"  bset 3,x,#0x80", "  bset 3,x #0x80"},
    {"  bclr 0x41,#0x02", "  bclr *0x41 #0x02"},
    {"  inx", "  inx"},
    {"  lsr d", "  lsrd"},
    {"  neg 0x1234", "  neg 0x1234"},
    {"  psh x", "  pshx"},
    {"  pul x", "  pulx"},
    {"  tst 5,y", "  tst 5,y"},
    {"  ; a comment line", "  ; a comment line"},
};

std::string label(const char* prefix, int n) { return prefix + std::to_string(n); }

void write_sources(int lines, const fs::path& yas, const fs::path& gnu) {
  std::ofstream y(yas), g(gnu);
  int written = 0;
  for (int n = 0; written < lines; ++n) {
    // An area holds at most 64 KB: start a new one every 500 blocks.
    if (n % 500 == 0) {
      y << ".area seg" << n / 500 << "\n";
      g << ".section .text.seg" << n / 500 << ",\"ax\"\n";
      ++written;
    }
    const std::string f = label("f", n), ext = label("ext", n % 50);
    y << ".globl " << f << "\n" << f << ":\n";
    g << ".globl " << f << "\n" << f << ":\n";
    for (const Line& line : kBlock) {
      y << line.yas << "\n";
      g << line.gnu << "\n";
    }
    y << "  brclr *0x40,#1," << f << "\n  beq " << f << "\n  jsr " << ext << "\n  jmp " << f
      << "\n  rts\n";
    g << "  brclr *0x40 #1 " << f << "\n  beq " << f << "\n  jsr " << ext << "\n  jmp " << f
      << "\n  rts\n";
    written += 2 + static_cast<int>(std::size(kBlock)) + 5;
  }
}

// Wall time of one run of the command (best of seven, against the noise of a busy machine), in seconds.
double best_time(const std::string& command) {
  double best = 1e9;
  for (int i = 0; i < 7; ++i) {
    const auto start = std::chrono::steady_clock::now();
    if (std::system(command.c_str()) != 0) {
      std::fprintf(stderr, "failed: %s\n", command.c_str());
      std::exit(1);
    }
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  return best;
}

}  // namespace

int main() {
  const fs::path self = fs::read_symlink("/proc/self/exe");
  const fs::path yas6811 = self.parent_path().parent_path() / "asm" / "yas6811";
  const fs::path dir = fs::temp_directory_path() / ("yas_bench_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const bool have_gnu = std::system("m68hc11-as --version >/dev/null 2>&1") == 0;
  double yas_time[2] = {0, 0};
  const int sizes[2] = {100000, 200000};
  for (int k = 0; k < 2; ++k) {
    const std::string base = "mix" + std::to_string(sizes[k]);
    write_sources(sizes[k], dir / (base + ".s"), dir / (base + "_gnu.s"));
    const std::string cd = "cd '" + dir.string() + "' && ";
    yas_time[k] = best_time(cd + "'" + yas6811.string() + "' " + base + ".s 2>/dev/null");
    std::printf("%d lines: yas6811 %.3f s (object and listing)\n", sizes[k], yas_time[k]);
    if (have_gnu) {
      const std::string gnu = cd + "m68hc11-as -S --strict-direct-mode -o " + base + "_gnu.o ";
      const double plain = best_time(gnu + base + "_gnu.s");
      const double listed = best_time(gnu + "-a " + base + "_gnu.s > " + base + "_gnu.lst");
      std::printf("%d lines: m68hc11-as %.3f s without listing, %.3f s with listing\n", sizes[k], plain,
                  listed);
      std::printf("%d lines: yas6811 is %.1f times as fast (%.1f against GNU with listing)\n", sizes[k],
                  plain / yas_time[k], listed / yas_time[k]);
    }
  }
  std::printf("200000 lines take %.2f times as long as 100000\n", yas_time[1] / yas_time[0]);
  if (!std::getenv("KEEP")) fs::remove_all(dir); else std::printf("kept %s\n", dir.c_str());
}
