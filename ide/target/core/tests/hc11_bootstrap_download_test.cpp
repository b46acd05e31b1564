// The bootstrap download with the bootloaders this build assembled, run on
// the simulated 68HC11 board: the bootstrap ROM takes the load, the
// bootloader's own code answers the protocol, and afterwards the board's
// memory holds the image at every address and nothing else changed.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "cancel_flag.h"
#include "hc11_bootstrap_rig.h"
#include "s19_maker.h"
#include "test_dir.h"

namespace kvo {
namespace {

const std::string kBuilt = KVO_BINARY_DIR "/ide/";

// The image as address to byte, and as S19 in records of perRecord.
struct Image {
  std::map<uint16_t, uint8_t> bytes;
  std::string s19;
};

Image MakeImage(std::initializer_list<std::pair<uint16_t, size_t>> blocks, size_t perRecord) {
  Image img;
  uint8_t seed = 0x21;
  for (auto [address, size] : blocks) {
    std::vector<uint8_t> data = PatternBytes(size, seed);
    seed += 0x35;
    for (size_t i = 0; i < size; ++i) img.bytes[static_cast<uint16_t>(address + i)] = data[i];
    std::string text = S19Text(address, data, perRecord);
    img.s19 += text.substr(0, text.rfind("S9"));
  }
  img.s19 += "S9030000FC\n";
  return img;
}

struct Outcome {
  DownloadOutcome outcome;
  std::vector<std::string> lines;
};

class Hc11BootstrapDownload : public testing::Test {
 protected:
  void SetUp() override { SetCancelFlag(false); }

  Outcome Download(Hc11BootstrapRig& rig, BootloadMode mode, bool bulkErase, const Image& image,
                   const char* bootRate = nullptr) {
    Hc11Options options;
    if (bootRate) {
      options.customBaud = true;
      options.customBaudText = bootRate;
    }
    options.programDirectory = kBuilt;
    options.mode = mode;
    options.miniboardEcho = false;
    options.bulkErase = bulkErase;
    std::string file = rig.Write("image.s19", image.s19);
    DownloadOutcome outcome = rig.download.Run(file, options);
    return {outcome, rig.status.lines};
  }
};

// Each address of the region: the image's byte where it has one, else what
// was there before.
template <size_t N>
void ExpectRegion(const std::array<uint8_t, N>& after, const std::array<uint8_t, N>& before,
                  uint16_t base, const std::map<uint16_t, uint8_t>& image, size_t from = 0) {
  int wrong = 0;
  for (size_t i = from; i < N; ++i) {
    auto it = image.find(static_cast<uint16_t>(base + i));
    uint8_t want = it != image.end() ? it->second : before[i];
    if (after[i] != want && ++wrong <= 5)
      ADD_FAILURE() << "at 0x" << std::hex << base + i << ": 0x" << int{after[i]} << " not 0x"
                    << int{want};
  }
  EXPECT_EQ(wrong, 0);
}

TEST_F(Hc11BootstrapDownload, BootloadersAreBuiltSmallEnoughForTheRom) {
  for (const char* name : {"bootint.s19", "bootext.s19"}) {
    std::ifstream in(kBuilt + name);
    ASSERT_TRUE(in) << name;
    std::string line;
    unsigned next = 0;
    while (std::getline(in, line) && line.rfind("S1", 0) == 0) {
      unsigned count = std::stoul(line.substr(2, 2), nullptr, 16);
      unsigned address = std::stoul(line.substr(4, 4), nullptr, 16);
      EXPECT_EQ(address, next) << name << ": the ROM loads from 0x0000 on, in order";
      next = address + count - 3;
    }
    EXPECT_EQ(line.substr(0, 2), "S9") << name;
    // Every byte up to n + 1 is echoed by the ROM itself, which takes 256.
    EXPECT_LE(next, 255u) << name;
    EXPECT_GT(next, 32u) << name;
  }
}

TEST_F(Hc11BootstrapDownload, InternalEepromByteEraseAndProgram) {
  Hc11BootstrapRig rig(TestDir());
  // Old content with bits that programming alone cannot set again.
  for (size_t i = 0; i < rig.board.chip.eeprom.cells.size(); ++i)
    rig.board.chip.eeprom.cells[i] = static_cast<uint8_t>(i * 13);
  auto before = rig.board.chip.eeprom.cells;
  Image image = MakeImage({{0xB600, 300}, {0xB7F0, 16}}, 16);
  Outcome r = Download(rig, BootloadMode::InternalEeprom, false, image);
  ASSERT_EQ(r.outcome, DownloadOutcome::Done) << r.lines[r.lines.size() - 2] << "; " << r.lines.back();
  EXPECT_EQ(r.lines.back(), "Done! 316 Transferred");
  ExpectRegion(rig.board.chip.eeprom.cells, before, Hc11Eeprom::kBase, image.bytes);
  EXPECT_EQ(rig.board.chip.eeprom.shortPulses, 0);
  EXPECT_EQ(rig.board.chip.sci.overruns, 0);
}

TEST_F(Hc11BootstrapDownload, InternalEepromBulkEraseFirst) {
  Hc11BootstrapRig rig(TestDir());
  rig.board.chip.eeprom.cells.fill(0x00);
  std::array<uint8_t, Hc11Eeprom::kSize> erased;
  erased.fill(0xFF);
  Image image = MakeImage({{0xB700, 64}}, 32);
  Outcome r = Download(rig, BootloadMode::InternalEeprom, true, image);
  ASSERT_EQ(r.outcome, DownloadOutcome::Done) << r.lines[r.lines.size() - 2] << "; " << r.lines.back();
  EXPECT_EQ(r.lines, (std::vector<std::string>{
                         "loading " + kBuilt + "bootint.s19 to internal RAM", "Attempting to Synchronize",
                         "Bulk Erasing", "Downloading " + rig.dir + "/image.s19 at 9600 Baud",
                         "Done! 64 Transferred"}));
  ExpectRegion(rig.board.chip.eeprom.cells, erased, Hc11Eeprom::kBase, image.bytes);
}

TEST_F(Hc11BootstrapDownload, ExternalEepromWrittenAndPolled) {
  Hc11BootstrapRig rig(TestDir());
  auto before = rig.board.external.bytes;
  Image image = MakeImage({{0x8000, 600}, {0xE000, 40}, {0xFFF0, 16}}, 16);
  Outcome r = Download(rig, BootloadMode::ExternalEeprom, false, image);
  ASSERT_EQ(r.outcome, DownloadOutcome::Done) << r.lines[r.lines.size() - 2] << "; " << r.lines.back();
  EXPECT_EQ(r.lines.back(), "Done! 656 Transferred");
  ExpectRegion(rig.board.external.bytes, before, 0, image.bytes);
  EXPECT_EQ(rig.board.external.lostWrites, 0);
}

TEST_F(Hc11BootstrapDownload, ExternalRamRecordsAsBlocks) {
  Hc11BootstrapRig rig(TestDir());
  auto before = rig.board.external.bytes;
  Image image = MakeImage({{0x2000, 1024}, {0x7F00, 100}}, 32);
  Outcome r = Download(rig, BootloadMode::ExternalRam, false, image);
  ASSERT_EQ(r.outcome, DownloadOutcome::Done) << r.lines[r.lines.size() - 2] << "; " << r.lines.back();
  EXPECT_EQ(r.lines.back(), "Done! 1124 Transferred");
  ExpectRegion(rig.board.external.bytes, before, 0, image.bytes);
  EXPECT_EQ(rig.board.chip.sci.overruns, 0);
}

// The ROM's own fast rate, E / 256, as a custom bootload rate; a rate the
// crystal cannot make garbles the load.
TEST_F(Hc11BootstrapDownload, CustomBootRates) {
  for (const char* rate : {"7812", "7200"}) {
    SCOPED_TRACE(rate);
    Hc11BootstrapRig rig(TestDir());
    auto before = rig.board.external.bytes;
    Image image = MakeImage({{0x4000, 48}}, 16);
    Outcome r = Download(rig, BootloadMode::ExternalRam, false, image, rate);
    if (std::string(rate) == "7812") {
      ASSERT_EQ(r.outcome, DownloadOutcome::Done) << r.lines.back();
      ExpectRegion(rig.board.external.bytes, before, 0, image.bytes);
    } else {
      EXPECT_EQ(r.outcome, DownloadOutcome::Failed);
      ASSERT_GE(r.lines.size(), 2u);
      EXPECT_EQ(r.lines[1].rfind("bootload failed. Wanted 0x", 0), 0u) << r.lines[1];
    }
  }
}

// The bootloader reads back what the memory holds, so an address with
// nothing behind it ends the download as a memory error.
TEST_F(Hc11BootstrapDownload, AddressWithoutMemoryIsABadReadBack) {
  Hc11BootstrapRig rig(TestDir());
  Image image = MakeImage({{0x3000, 4}}, 16);  // single-chip: no external bus
  Outcome r = Download(rig, BootloadMode::InternalEeprom, false, image);
  EXPECT_EQ(r.outcome, DownloadOutcome::Failed);
  ASSERT_GE(r.lines.size(), 2u);
  EXPECT_EQ(r.lines[r.lines.size() - 2], "Board memory error: want 0x21 got 0xFF at 0x3000");
  EXPECT_EQ(r.lines.back(), "Board Not Responding - bad memory");
}

}  // namespace
}  // namespace kvo
