// Converted Motorola sources assembled by yas6811 give the bytes GNU
// m68hc11-as gives for the same programs. The GNU bytes are committed as
// S-records made from each fixture's GNU twin; a second test re-makes them
// when the GNU tools are installed. Skipped while yas6811 is not built.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "test_files.h"
#include "yasconv_run.h"

namespace yasconv {
namespace {

namespace fs = std::filesystem;
using Image = std::map<unsigned, unsigned>;  // address -> byte

const std::string kFixtures = KVO_SOURCE_DIR "/tests/fixtures/yasconv/";
const std::string kAssembler = KVO_BINARY_DIR "/asm/yas6811";

using testing::read_file;

int run_in(const fs::path& dir, const std::string& command, const std::string& log) {
  std::string line = "cd '" + dir.string() + "' && { " + command + "; } >" + log + " 2>&1";
  int raw = std::system(line.c_str());
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

std::vector<unsigned> hex_bytes(std::istringstream& words) {
  std::vector<unsigned> bytes;
  for (std::string word; words >> word;) bytes.push_back(std::stoul(word, nullptr, 16));
  return bytes;
}

// The bytes of an object file whose text lies wholly in absolute areas.
// A relocated byte field is carried as two bytes of which the low one is
// the byte. Returns "" or what makes the file unfit for the comparison.
std::string read_object(const std::string& object, Image& image) {
  std::istringstream lines(object);
  std::vector<unsigned> area_flags;
  std::vector<unsigned> text;
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string kind;
    words >> kind;
    if (kind == "A") {
      std::string name, size_word, size, flags_word, flags;
      words >> name >> size_word >> size >> flags_word >> flags;
      area_flags.push_back(std::stoul(flags, nullptr, 16));
    } else if (kind == "S" && line.find(" Ref") != std::string::npos) {
      return "undefined name: " + line;
    } else if (kind == "T") {
      text = hex_bytes(words);
    } else if (kind == "R") {
      std::vector<unsigned> reloc = hex_bytes(words);
      if (text.size() < 2 || reloc.size() < 4) return "bad text record";
      unsigned area = reloc[2] << 8 | reloc[3];
      if (area >= area_flags.size() || !(area_flags[area] & 0x08)) return "text outside an absolute area";
      std::map<unsigned, unsigned> modes;  // offset in the T line -> mode
      for (std::size_t k = 4; k + 3 < reloc.size(); k += 4) {
        if (reloc[k] & 0x06) return "symbol or pc-relative relocation: " + line;
        modes[reloc[k + 1]] = reloc[k];
      }
      unsigned address = text[0] << 8 | text[1];
      for (std::size_t k = 2; k < text.size(); ++k) {
        auto mode = modes.find(static_cast<unsigned>(k));
        if (mode != modes.end() && (mode->second & 0x01)) ++k;  // one-byte field
        if (k >= text.size()) return "relocated field beyond its text record";
        if (image.contains(address)) return "two writes to one address";
        image[address++] = text[k];
      }
    }
  }
  return "";
}

// S1 records into an image.
Image read_s_records(const std::string& text) {
  Image image;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (!line.starts_with("S1")) continue;
    unsigned count = std::stoul(line.substr(2, 2), nullptr, 16);
    unsigned address = std::stoul(line.substr(4, 4), nullptr, 16);
    for (unsigned i = 0; i + 3 < count; ++i) {
      unsigned byte = std::stoul(line.substr(8 + 2 * i, 2), nullptr, 16);
      if (byte != 0) image[address + i] = byte;
    }
  }
  return image;
}

// Missing addresses of the reference are zero: GNU fills reserved space
// and gaps, yas6811 leaves them out.
void expect_same_bytes(const Image& subject, const Image& reference) {
  for (const auto& [address, byte] : subject) {
    auto it = reference.find(address);
    unsigned expected = it == reference.end() ? 0 : it->second;
    EXPECT_EQ(byte, expected) << "at address 0x" << std::hex << address;
  }
  for (const auto& [address, byte] : reference) {
    EXPECT_TRUE(subject.contains(address)) << "GNU only at address 0x" << std::hex << address;
  }
}

class EndToEndTest : public ::testing::TestWithParam<std::string> {
 protected:
  // True when the built yas6811 assembles a one-line program.
  bool assembler_works() {
    if (!fs::exists(kAssembler)) return false;
    std::ofstream(dir_ / "probe.s") << "\tnop\n";
    return run_in(dir_, "'" + kAssembler + "' probe.s", "probe.log") == 0 &&
           read_file(dir_ / "probe.o").starts_with("XH");
  }

  testing::ScratchDir scratch_{"yasconv_e2e_"};
  const fs::path& dir_ = scratch_.path();
};

TEST_P(EndToEndTest, ConvertedSourceAssemblesToTheGnuBytes) {
  if (!assembler_works()) GTEST_SKIP() << "yas6811 is not built";
  const std::string name = GetParam();
  fs::copy_file(kFixtures + name + ".asm", dir_ / (name + ".asm"));
  std::ostringstream out, err;
  ASSERT_EQ(run_yasconv({"yasconv", (dir_ / (name + ".asm")).string()}, out, err), 0) << out.str() << err.str();

  int status = run_in(dir_, "'" + kAssembler + "' " + name + ".s", "yas.log");
  std::string log = read_file(dir_ / "yas.log");
  ASSERT_EQ(status, 0) << log;
  EXPECT_EQ(log.find("!E"), std::string::npos) << log;

  Image subject;
  ASSERT_EQ(read_object(read_file(dir_ / (name + ".o")), subject), "");
  EXPECT_GT(subject.size(), 100u);
  expect_same_bytes(subject, read_s_records(read_file(kFixtures + name + ".ref.s19")));
}

// The committed reference is what GNU gives for the twin.
TEST_P(EndToEndTest, ReferenceIsWhatGnuGivesForTheTwin) {
  if (run_in(dir_, "command -v m68hc11-as && command -v m68hc11-ld && command -v m68hc11-objcopy",
             "which.log") != 0) {
    if (std::getenv("CI") != nullptr) FAIL() << "GNU m68hc11 tools missing (binutils-m68hc1x)";
    GTEST_SKIP() << "GNU m68hc11 tools not installed";
  }
  const std::string name = GetParam();
  fs::copy_file(kFixtures + name + ".gas.asm", dir_ / "twin.asm");
  std::ofstream(dir_ / "flat.ld") << "SECTIONS { .text 0 : { *(.text) } }\n";
  ASSERT_EQ(run_in(dir_,
                   "m68hc11-as --mri -S -o twin.o twin.asm && m68hc11-ld -T flat.ld -o twin.elf twin.o && "
                   "m68hc11-objcopy -O srec twin.elf twin.srec",
                   "gnu.log"),
            0)
      << read_file(dir_ / "gnu.log");
  EXPECT_EQ(read_s_records(read_file(dir_ / "twin.srec")),
            read_s_records(read_file(kFixtures + name + ".ref.s19")));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, EndToEndTest, ::testing::Values("sample", "e2e", "forms"));

}  // namespace
}  // namespace yasconv
