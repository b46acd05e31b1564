// The chip's SCI, EEPROM programming rules and bootstrap ROM, and the
// board's parallel EEPROM, each against the timing the parts give.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "board_memory.h"
#include "hc11_chip.h"
#include "hc11_eeprom.h"
#include "hc11_sci.h"

namespace kvo {
namespace {

constexpr int64_t kE = Hc11Chip::kEClockHz;

TEST(Hc11Sci, RatesFromTheEClock) {
  struct {
    uint8_t baud;
    double rate;
  } cases[] = {{0x30, 9615.4}, {0x33, 1201.9}, {0x22, 7812.5}, {0x00, 125000}, {0x31, 4807.7}};
  for (auto c : cases) {
    Hc11Sci sci(kE);
    sci.Write(Hc11Sci::kBaud, c.baud, 0);
    EXPECT_NEAR(sci.Baud(), c.rate, 0.1) << int{c.baud};
  }
}

TEST(Hc11Sci, TransmitterDoubleBuffersFramesOfTenBits) {
  Hc11Sci sci(kE);
  sci.Write(Hc11Sci::kBaud, 0x30, 0);
  sci.Write(Hc11Sci::kSccr2, Hc11Sci::kTe, 0);
  sci.Write(Hc11Sci::kScdr, 'a', 100);
  // The first byte goes straight to the shift register: TDRE again, TC not.
  EXPECT_EQ(sci.Read(Hc11Sci::kScsr) & (Hc11Sci::kTdre | Hc11Sci::kTc), Hc11Sci::kTdre);
  sci.Write(Hc11Sci::kScdr, 'b', 110);
  EXPECT_EQ(sci.Read(Hc11Sci::kScsr) & Hc11Sci::kTdre, 0);
  const int64_t frame = 10 * 16 * 13;
  sci.Advance(100 + frame - 1);
  EXPECT_TRUE(sci.sent.empty());
  sci.Advance(100 + frame);
  ASSERT_EQ(sci.sent.size(), 1u);
  EXPECT_EQ(sci.sent[0].byte, 'a');
  EXPECT_EQ(sci.Read(Hc11Sci::kScsr) & (Hc11Sci::kTdre | Hc11Sci::kTc), Hc11Sci::kTdre);
  sci.Advance(100 + 2 * frame);
  ASSERT_EQ(sci.sent.size(), 2u);
  EXPECT_EQ(sci.sent[1].cycle, 100 + 2 * frame);
  EXPECT_EQ(sci.Read(Hc11Sci::kScsr) & Hc11Sci::kTc, Hc11Sci::kTc);
}

TEST(Hc11Sci, ReceiverFlagsOverrunAndWrongRate) {
  Hc11Sci sci(kE);
  sci.Write(Hc11Sci::kBaud, 0x30, 0);
  sci.Write(Hc11Sci::kSccr2, Hc11Sci::kRe, 0);
  sci.Receive('x', 9600, 10);
  sci.Receive('y', 9600, 20);  // RDR not read yet: lost
  uint8_t status = sci.Read(Hc11Sci::kScsr);
  EXPECT_EQ(status & (Hc11Sci::kRdrf | Hc11Sci::kOr), Hc11Sci::kRdrf | Hc11Sci::kOr);
  EXPECT_EQ(sci.Read(Hc11Sci::kScdr), 'x');
  EXPECT_EQ(sci.Read(Hc11Sci::kScsr) & (Hc11Sci::kRdrf | Hc11Sci::kOr), 0);
  // RDRF clears only by the SCSR-then-SCDR sequence.
  sci.Receive('z', 9600, 30);
  sci.Read(Hc11Sci::kScdr);
  EXPECT_TRUE(sci.Read(Hc11Sci::kScsr) & Hc11Sci::kRdrf);
  sci.Read(Hc11Sci::kScdr);
  sci.Receive('s', 1200, 40);
  EXPECT_TRUE(sci.Read(Hc11Sci::kScsr) & Hc11Sci::kFe);
  EXPECT_NE(sci.Read(Hc11Sci::kScdr), 's');
}

// One step of a PPROG sequence: a PPROG write at a cycle, or an array write.
struct Step {
  enum { Pprog, Cell } what;
  uint16_t address;
  uint8_t value;
  int64_t cycle = 0;
};

Step P(uint8_t v, int64_t cycle = 0) { return {Step::Pprog, 0, v, cycle}; }
Step W(uint16_t a, uint8_t v) { return {Step::Cell, a, v}; }

TEST(Hc11Eeprom, ProgrammingRules) {
  const int64_t t = kE / 100;  // 10 ms
  struct Case {
    const char* name;
    uint8_t initial;
    std::vector<Step> steps;
    uint16_t at;
    uint8_t want;
    uint8_t neighbour;  // the byte 16 further on, where that matters
  } cases[] = {
      {"program", 0xFF, {P(0x02), W(0xB600, 0x5A), P(0x03), P(0x00, t)}, 0xB600, 0x5A, 0xFF},
      {"pulse too short", 0xFF, {P(0x02), W(0xB600, 0x5A), P(0x03), P(0x00, t - 1)}, 0xB600, 0xFF, 0xFF},
      {"EPGM with EELAT in one write", 0xFF, {P(0x03), W(0xB600, 0x5A), P(0x00, t)}, 0xB600, 0xFF, 0xFF},
      {"write without EELAT", 0xFF, {W(0xB600, 0x5A), P(0x01), P(0x00, t)}, 0xB600, 0xFF, 0xFF},
      {"programming only clears bits", 0x0F, {P(0x02), W(0xB600, 0xF0), P(0x03), P(0x00, t)}, 0xB600, 0x00, 0x0F},
      {"byte erase", 0x00, {P(0x16), W(0xB601, 0), P(0x17), P(0x00, t)}, 0xB601, 0xFF, 0x00},
      {"row erase", 0x00, {P(0x0E), W(0xB613, 0), P(0x0F), P(0x00, t)}, 0xB610, 0xFF, 0x00},
      {"bulk erase", 0x00, {P(0x06), W(0xB7FF, 0), P(0x07), P(0x00, t)}, 0xB600, 0xFF, 0xFF},
      {"no changes while EPGM is on", 0xFF,
       {P(0x02), W(0xB600, 0x5A), P(0x03), P(0x17), W(0xB600, 0x00), P(0x00, t)}, 0xB600, 0x5A, 0xFF},
  };
  for (const Case& c : cases) {
    Hc11Eeprom e(kE);
    e.cells.fill(c.initial);
    for (const Step& s : c.steps) {
      if (s.what == Step::Pprog) e.WritePprog(s.value, s.cycle);
      else e.WriteCell(s.address, s.value);
    }
    EXPECT_EQ(e.ReadCell(c.at), c.want) << c.name;
    EXPECT_EQ(e.ReadCell(static_cast<uint16_t>(c.at + 16)), c.neighbour) << c.name;
    EXPECT_EQ(e.config, 0x0D) << c.name;
  }
}

TEST(Hc11Eeprom, ArrayGivesNoValidDataWhileLatched) {
  Hc11Eeprom e(kE);
  e.cells[0] = 0x5A;
  e.WritePprog(Hc11Eeprom::kEelat, 0);
  EXPECT_NE(e.ReadCell(0xB600), 0x5A);
  e.WritePprog(0, 0);
  EXPECT_EQ(e.ReadCell(0xB600), 0x5A);
}

TEST(Hc11Eeprom, ConfigIsProgrammedLikeTheArrayAndReadAtReset) {
  const int64_t t = kE / 100;
  BoardMemory ext(kE);
  ext.bytes[0xB600] = 0x77;
  Hc11Chip chip(&ext);
  chip.eeprom.cells[0] = 0x11;
  chip.ResetTest(0x2000);
  EXPECT_EQ(chip.Read(0xB600), 0x11);  // EEON set: the internal array
  // Bulk erase with the CONFIG address erases the array and CONFIG.
  chip.eeprom.WritePprog(0x06, 0);
  chip.Write(Hc11Eeprom::kConfig, 0);
  chip.eeprom.WritePprog(0x07, 0);
  chip.eeprom.WritePprog(0x00, t);
  EXPECT_EQ(chip.Read(Hc11Eeprom::kConfig), 0xFF);
  // Program EEON off: it counts from the next reset on.
  chip.eeprom.WritePprog(0x02, t);
  chip.Write(Hc11Eeprom::kConfig, 0x0C);
  chip.eeprom.WritePprog(0x03, t);
  chip.eeprom.WritePprog(0x00, 2 * t);
  EXPECT_EQ(chip.Read(0xB600), 0xFF);  // the erased array, still there
  chip.ResetTest(0x2000);
  EXPECT_EQ(chip.Read(0xB600), 0x77);  // now the external memory behind it
}

// Feeds bytes to the chip at rate, one frame time apart, and collects what
// it sends back.
std::vector<uint8_t> Feed(Hc11Chip& chip, const std::vector<uint8_t>& bytes, double rate) {
  std::vector<uint8_t> out;
  const int64_t frame = static_cast<int64_t>(10 * kE / rate) + 1;
  for (uint8_t b : bytes) {
    chip.sci.Receive(b, rate, chip.Cycle());
    int64_t until = chip.Cycle() + frame;
    while (auto f = chip.RunUntil(until)) out.push_back(f->byte);
  }
  while (auto f = chip.RunUntil(chip.Cycle() + 4 * frame)) out.push_back(f->byte);
  return out;
}

TEST(Hc11Chip, BootstrapRomLoadsEchoesAndJumps) {
  for (double rate : {1200.0, 7812.5}) {
    BoardMemory ext(kE);
    Hc11Chip chip(&ext);
    chip.ResetBootstrap();
    std::vector<uint8_t> load(256);
    for (int i = 0; i < 256; ++i) load[i] = static_cast<uint8_t>(i * 5 + 1);
    load[0] = 0x20;  // bra .
    load[1] = 0xFE;
    std::vector<uint8_t> sent;
    sent.push_back(0xFF);
    for (uint8_t b : load) sent.push_back(b);
    std::vector<uint8_t> echoed = Feed(chip, sent, rate);
    EXPECT_EQ(echoed, load) << rate;  // every loaded byte, not the 0xFF
    EXPECT_FALSE(chip.InBootstrapRom()) << rate;
    EXPECT_EQ(chip.cpu.r.pc, 0) << rate;
    for (int i = 0; i < 256; ++i) ASSERT_EQ(chip.ram[i], load[i]) << rate << " at " << i;
  }
}

TEST(BoardMemory, EepromDataPollingAndWriteCycle) {
  BoardMemory m(kE);
  const int64_t cycle = kE / 200;  // 5 ms
  m.Write(0x8000, 0x12, 0);
  EXPECT_EQ(m.Read(0x8000, 1), 0x92);  // bit 7 inverted while busy
  m.Write(0x8001, 0x34, 2);            // lost: the part is busy
  EXPECT_EQ(m.lostWrites, 1);
  EXPECT_EQ(m.Read(0x8000, cycle), 0x12);
  EXPECT_EQ(m.Read(0x8001, cycle), 0xFF);
  m.Write(0x1234, 0x56, cycle);        // RAM: at once
  EXPECT_EQ(m.Read(0x1234, cycle), 0x56);
}

}  // namespace
}  // namespace kvo
