// The CPU against small programs with known results: arithmetic and its
// condition codes, branches, subroutines and the stack, indexed X and Y,
// bit operations, multiply and divide, DAA, interrupts by SWI, and the
// cycles a sequence takes.

#include <gtest/gtest.h>

#include <cctype>
#include <iterator>
#include <optional>
#include <sstream>
#include <vector>

#include "hc11_program.h"

namespace kvo {
namespace {

// The state a program should leave behind. A field left unset is not compared, so a case names
// just the results it is about. Designated initializers have to follow the order of declaration,
// so moving a field here means reordering the cases that use it.
struct Expect {
  std::optional<uint8_t> a{}, b{};
  std::optional<uint16_t> x{}, y{}, sp{};
  // A letter here counts only when flagsChecked has it too. A checked letter that is absent here
  // must read as clear.
  std::string flagsSet{};      // of "HNZVC"
  std::string flagsChecked{};  // the flags the case looks at
  std::vector<std::pair<uint16_t, uint8_t>> memory{};
};

struct ProgramCase {
  const char* name;
  const char* source;
  Expect want;
};

// Maps a flag letter to its mask in the condition code register. A letter outside the switch gives
// 0, a mask that reads as clear whatever the register holds.
uint8_t FlagBit(char f) {
  switch (f) {
    case 'H': return kCcH;
    case 'N': return kCcN;
    case 'Z': return kCcZ;
    case 'V': return kCcV;
    case 'C': return kCcC;
    case 'I': return kCcI;
    case 'X': return kCcX;
  }
  return 0;
}

// Programs close with a branch to itself, the sign RunProgram stops at, and keep tables and
// handlers where control does not fall into them. The wanted values can be worked out by hand: 200
// * 100 is 20000, or 0x4E20, so A is 0x4E, B is 0x20 and C copies bit 7 of B, here 0. FDIV of 1 by
// 3 gives 65536 / 3, which is 0x5555 remainder 1. In the SWI case the handler sits at 0x2200,
// where RunProgram points the vector, and after TSX offset 4 is the low byte of the stacked X, 3.
const ProgramCase kCases[] = {
    {"add overflow and half carry", "ldaa #0x7F\n adda #0x01\n done: bra done",
     {.a = 0x80, .flagsSet = "HNV", .flagsChecked = "HNZVC"}},
    {"add carry out to zero", "ldaa #0xF0\n adda #0x10\n done: bra done",
     {.a = 0x00, .flagsSet = "ZC", .flagsChecked = "HNZVC"}},
    {"adc takes the carry", "sec\n ldaa #0x01\n adca #0x01\n done: bra done",
     {.a = 0x03, .flagsSet = "", .flagsChecked = "NZVC"}},
    {"sub borrows", "ldaa #0x10\n suba #0x20\n done: bra done",
     {.a = 0xF0, .flagsSet = "NC", .flagsChecked = "NZVC"}},
    {"sub overflows negative to positive", "ldaa #0x80\n suba #0x01\n done: bra done",
     {.a = 0x7F, .flagsSet = "V", .flagsChecked = "NZVC"}},
    {"sbc with borrow in, cmp leaves A", "sec\n ldaa #0x00\n sbca #0x00\n cmpa #0xFF\n done: bra done",
     {.a = 0xFF, .flagsSet = "Z", .flagsChecked = "NZVC"}},
    {"16-bit subd overflow", "ldd #0x8000\n subd #1\n done: bra done",
     {.a = 0x7F, .b = 0xFF, .flagsSet = "V", .flagsChecked = "NZVC"}},
    {"16-bit addd carry", "ldd #0xFFFF\n addd #2\n done: bra done",
     {.a = 0x00, .b = 0x01, .flagsSet = "C", .flagsChecked = "NZVC"}},
    {"cpd behind 0x1A and cpy behind 0x18",
     "ldd #0x1234\n cpd #0x1234\n tpa\n tab\n ldy #5\n cpy #6\n done: bra done",
     {.b = 0xD4, .y = 5, .flagsSet = "NC", .flagsChecked = "NZVC"}},
    {"cpd and cpx indexed by Y behind 0xCD",
     "ldy #tbl\n ldd #0x0100\n cpd 0,y\n bne bad\n ldx #0x0200\n cpx 2,y\n bhs bad\n"
     " ldx 2,y\n sty 0x40\n clra\n bra done\n bad: ldaa #1\n done: bra done\n"
     " tbl: .word 0x0100, 0x0300",
     {.a = 0, .x = 0x0300, .memory = {{0x40, 0x20}}}},
    {"signed and unsigned branches",
     "clrb\n ldaa #0xFF\n cmpa #1\n bgt n1\n orab #1\n n1: cmpa #1\n bhi y2\n bra n2\n"
     " y2: orab #2\n n2: ldaa #5\n cmpa #5\n bge y3\n bra n3\n y3: orab #4\n"
     " n3: cmpa #5\n ble y4\n bra n4\n y4: orab #8\n n4: cmpa #6\n blt y5\n bra done\n"
     " y5: orab #16\n done: bra done",
     {.b = 0x1F}},
    {"loop sums 1 to 10", "clra\n ldab #10\n loop: aba\n decb\n bne loop\n done: bra done",
     {.a = 55, .b = 0, .flagsSet = "Z", .flagsChecked = "Z"}},
    {"subroutines and the stack",
     "ldx #0x1111\n ldy #0x2222\n pshx\n pshy\n ldaa #3\n bsr twice\n jsr twice\n"
     " puly\n pulx\n bra done\n twice: psha\n pula\n asla\n rts\n done: bra done",
     {.a = 12, .x = 0x1111, .y = 0x2222, .sp = 0x7FFF}},
    {"indexed copy with X and Y",
     "ldx #src\n ldy #0x2100\n ldab #4\n loop: ldaa 0,x\n staa 0,y\n inx\n iny\n decb\n"
     " bne loop\n bra done\n src: .byte 0xDE, 0xAD, 0xBE, 0xEF\n done: bra done",
     {.memory = {{0x2100, 0xDE}, {0x2101, 0xAD}, {0x2102, 0xBE}, {0x2103, 0xEF}}}},
    {"abx aby xgdx xgdy tsx txs",
     "ldx #0x1000\n ldab #0x10\n abx\n ldy #0x20\n aby\n ldd #0xABCD\n xgdx\n xgdy\n"
     " tsx\n txs\n done: bra done",
     {.a = 0x00, .b = 0x30, .x = 0x8000, .y = 0x1010, .sp = 0x7FFF}},
    {"bit operations direct and indexed",
     "clr 0x50\n bset *0x50,#0x81\n bclr *0x50,#0x01\n ldx #0x40\n bset 0x11,x,#0x06\n"
     " ldy #0x48\n bclr 0x09,y,#0x02\n clrb\n brset *0x50,#0x80,one\n orab #1\n"
     " one: brclr 0x10,x,#0x01,two\n orab #2\n two: brset 0x09,y,#0x04,done\n orab #4\n"
     " done: bra done",
     {.b = 0x00, .memory = {{0x50, 0x80}, {0x51, 0x04}}}},
    {"mul keeps bit 7 of B in C", "ldaa #200\n ldab #100\n mul\n done: bra done",
     {.a = 0x4E, .b = 0x20, .flagsSet = "", .flagsChecked = "C"}},
    {"mul rounding carry", "ldaa #0x80\n ldab #0x01\n mul\n done: bra done",
     {.a = 0x00, .b = 0x80, .flagsSet = "C", .flagsChecked = "C"}},
    {"idiv quotient and remainder", "ldd #1000\n ldx #7\n idiv\n done: bra done",
     {.a = 0, .b = 6, .x = 142, .flagsSet = "", .flagsChecked = "ZVC"}},
    {"idiv by zero", "ldd #5\n ldx #0\n idiv\n done: bra done",
     {.x = 0xFFFF, .flagsSet = "C", .flagsChecked = "ZVC"}},
    {"fdiv fraction", "ldd #1\n ldx #3\n fdiv\n done: bra done",
     {.a = 0, .b = 1, .x = 0x5555, .flagsSet = "", .flagsChecked = "ZVC"}},
    {"fdiv overflow", "ldd #4\n ldx #4\n fdiv\n done: bra done",
     {.x = 0xFFFF, .flagsSet = "V", .flagsChecked = "VC"}},
    {"daa after a BCD add", "ldaa #0x19\n adda #0x28\n daa\n done: bra done",
     {.a = 0x47, .flagsSet = "", .flagsChecked = "ZC"}},
    {"daa carries to a hundred", "ldaa #0x99\n adda #0x01\n daa\n done: bra done",
     {.a = 0x00, .flagsSet = "ZC", .flagsChecked = "ZC"}},
    {"neg of 0x80 overflows", "ldaa #0x80\n nega\n done: bra done",
     {.a = 0x80, .flagsSet = "NVC", .flagsChecked = "NZVC"}},
    {"com sets carry, inc overflows", "clrb\n comb\n ldaa #0x7F\n inca\n done: bra done",
     {.a = 0x80, .b = 0xFF, .flagsSet = "NVC", .flagsChecked = "NZVC"}},
    {"dec keeps carry", "sec\n ldaa #0x80\n deca\n done: bra done",
     {.a = 0x7F, .flagsSet = "VC", .flagsChecked = "NZVC"}},
    {"shifts and rotates through carry",
     "ldaa #0x81\n asra\n rora\n ldab #0x01\n lsrb\n rolb\n done: bra done",
     {.a = 0xE0, .b = 0x01, .flagsSet = "", .flagsChecked = "NZVC"}},
    {"asld and lsrd", "ldd #0xC001\n asld\n lsrd\n done: bra done",
     {.a = 0x40, .b = 0x01, .flagsSet = "", .flagsChecked = "NZVC"}},
    {"memory read-modify-write extended and indexed",
     "ldaa #0x7F\n staa 0x2100\n inc 0x2100\n ldx #0x2100\n neg 0,x\n asl 0,x\n"
     " ror 0,x\n tst 0,x\n done: bra done",
     {.flagsSet = "N", .flagsChecked = "NZVC", .memory = {{0x2100, 0x80}}}},
    {"tap cannot set X, tpa reads it",
     "ldaa #0x00\n tap\n ldaa #0xFF\n tap\n tpa\n done: bra done",
     {.a = 0xBF}},
    {"swi stacks everything, rti restores it",
     "ldaa #1\n ldab #2\n ldx #3\n ldy #4\n swi\n done: bra done\n"
     " .org 0x2200\n ldaa #0x55\n tsx\n ldab 4,x\n stab 0x60\n rti",
     {.a = 1, .b = 2, .x = 3, .y = 4, .sp = 0x7FFF, .memory = {{0x60, 0x03}}}},
};

class CpuPrograms : public ::testing::TestWithParam<ProgramCase> {};

// Runs one table row from source text to final registers. The comparisons use EXPECT, so one run
// reports every mismatch of the row, while the two ASSERTs stop it when there is no final state
// worth comparing.
TEST_P(CpuPrograms, EndWithTheKnownResult) {
  const ProgramCase& c = GetParam();
  std::map<uint16_t, uint8_t> bytes = Assemble(c.source);
  // Assemble returns an empty map when the object cannot be read, and there is then nothing to
  // run.
  ASSERT_FALSE(bytes.empty());
  ProgramRun run;
  RunProgram(run, bytes);
  // Not finished means the step limit ran out, so the registers would show some moment in the
  // middle of the program.
  ASSERT_TRUE(run.finished) << c.name;
  const Hc11Registers& r = run.board.chip.cpu.r;
  const Expect& w = c.want;
  // Generic because A and B are 8-bit optionals while X, Y and SP are 16-bit ones. An empty
  // optional skips the comparison.
  auto check = [&](const auto& want, auto got, const char* what) {
    if (want) {
      EXPECT_EQ(got, *want) << c.name << ": " << what;
    }
  };
  check(w.a, r.a, "A");
  check(w.b, r.b, "B");
  check(w.x, r.x, "X");
  check(w.y, r.y, "Y");
  check(w.sp, r.sp, "SP");
  for (char f : w.flagsChecked) {
    // After 0x10 - 0x20, for example, N and C are in flagsSet and must be 1, while Z and V are
    // only in flagsChecked and must be 0.
    bool want = w.flagsSet.find(f) != std::string::npos;
    EXPECT_EQ((r.ccr & FlagBit(f)) != 0, want) << c.name << ": flag " << f;
  }
  for (auto [address, value] : w.memory)
    EXPECT_EQ(run.board.MemoryAt(address), value) << c.name << " at " << address;
}

INSTANTIATE_TEST_SUITE_P(Table, CpuPrograms, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ProgramCase>& info) {
                           // GoogleTest takes only letters, digits and underscores in a parameter
                           // name, so "16-bit subd overflow" becomes 16_bit_subd_overflow. The
                           // results must also be unique: two case names that differ only in
                           // punctuation would clash.
                           std::string n;
                           // The cast in the loop matters because isalnum is undefined for
                           // negative values, which a plain char can hold.
                           for (const char* c = info.param.name; *c; ++c)
                             n += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                           return n;
                         });

TEST(CpuCycles, SequenceTakesTheManualsCycles) {
  // 2 + 4 + 4(ldy imm) + 7(cpd ind,y) + 7(brset ind,x) + 10 + 41 + 6 + 5 + 3 + 5(pshy) + 6(puly)
  std::map<uint16_t, uint8_t> bytes = Assemble(
      "ldaa #1\n ldab 0,x\n ldy #0x2100\n cpd 0,y\n brset 0,x,#0,next\n next: mul\n idiv\n"
      " jsr sub\n pshy\n puly\n bra done\n sub: rts\n done: bra done");
  ProgramRun run;
  RunProgram(run, bytes);
  ASSERT_TRUE(run.finished);
  // The terms add up to 100. The 3 is the BRA that jumps over the subroutine. The closing branch
  // to itself adds nothing, because RunProgram recognises it before executing it.
  EXPECT_EQ(run.cycles, 2 + 4 + 4 + 7 + 7 + 10 + 41 + 6 + 5 + 5 + 6 + 3);
}

// NOP sits at 0x2000 and the illegal 0x41 at 0x2001. The handler is itself a branch to itself, so
// the run also counts as finished there, and the PC tells that ending from the one at done.
TEST(CpuTraps, IllegalOpcodeStacksItsAddressAndVectors) {
  std::map<uint16_t, uint8_t> bytes =
      Assemble("nop\n .byte 0x41\n done: bra done\n .org 0x2200\n trap: bra trap");
  ProgramRun run;
  RunProgram(run, bytes);
  const Hc11Registers& r = run.board.chip.cpu.r;
  EXPECT_TRUE(run.finished);
  EXPECT_EQ(run.board.chip.cpu.illegalTraps, 1);
  EXPECT_EQ(r.pc, 0x2200);
  // The trap stacks nine bytes: PC, Y and X at two each, then A, B and the condition codes.
  EXPECT_EQ(r.sp, 0x7FFF - 9);
  // The PC goes first, low byte at 0x7FFF and high byte below it. Together they read 0x2001, the
  // illegal opcode itself and not the byte after it.
  EXPECT_EQ(run.board.external.bytes[0x7FFE], 0x20);  // the bad opcode's address
  EXPECT_EQ(run.board.external.bytes[0x7FFF], 0x01);
  EXPECT_TRUE(r.ccr & kCcI);
}

// Every instruction the assembler can encode, in every addressing mode it
// offers, decodes as an instruction of the same length.
TEST(CpuDecoder, KnowsEveryEncodingOfTheAssembler) {
  // Stems that still need their accumulator letter: "lda" becomes ldaa and ldab. With two
  // accumulators and five modes they make 100 lines.
  const char* gen[] = {"sub", "cmp", "sbc", "and", "bit", "lda", "eor", "adc", "ora", "add"};
  // These work on A, on B or on memory, and have no direct-page form.
  const char* rmw[] = {"neg", "com", "lsr", "ror", "asr", "asl", "rol", "dec", "inc", "tst", "clr"};
  const char* inh[] = {"aba", "abx", "asld", "cba", "clc", "cli", "clv", "daa", "des", "dex",
                       "idiv", "fdiv", "ins", "inx", "lsrd", "mul", "nop", "psha", "pshb", "pshx",
                       "pula", "pulb", "pulx", "rti", "rts", "sba", "sec", "sei", "sev", "stop",
                       "swi", "tab", "tap", "tba", "tpa", "tsx", "txs", "wai", "xgdx", "aby", "dey",
                       "iny", "pshy", "puly", "tsy", "tys", "xgdy"};
  const char* br[] = {"bra", "brn", "bhi", "bls", "bcc", "bcs", "bne", "beq", "bvc", "bvs",
                      "bpl", "bmi", "bge", "blt", "bgt", "ble", "bsr"};
  // Order matters, because from() drops modes off the front: immediate first, then direct, then
  // the indexed and extended ones.
  const char* modes[] = {" #0x12", " *0x34", " 0x12,x", " 0x12,y", " 0x1234"};
  // from(1) leaves out immediate, which a store or JSR cannot use. from(2) leaves out direct as
  // well, for the read-modify-write group.
  auto from = [&](size_t first) {
    return std::vector<const char*>(std::begin(modes) + first, std::end(modes));
  };
  std::ostringstream s;
  // Branches first, while the target is in reach.
  s << "here:\n";
  // A relative branch reaches 128 bytes back at most. The 17 two-byte branches and the six bit
  // branches below take 60 bytes together, so all of them still reach the label.
  for (const char* m : br) s << " " << m << " here\n";
  for (const char* w : {"brset", "brclr"})
    s << " " << w << " *0x12,#0x34,here\n " << w << " 0x12,x,#0x34,here\n " << w
      << " 0x12,y,#0x34,here\n";
  for (const char* m : gen)
    for (char acc : {'a', 'b'})
      for (const char* mode : modes) s << " " << m << acc << mode << "\n";
  for (const char* mode : from(1)) s << " staa" << mode << "\n stab" << mode << "\n";
  for (const char* m : rmw) {
    s << " " << m << "a\n " << m << "b\n";
    for (const char* mode : from(2)) s << " " << m << mode << "\n";
  }
  for (const char* m : inh) s << " " << m << "\n";
  // These registers are 16 bits wide, so the immediate operand is swapped for a two-byte one.
  // mode[0] is the blank, which is why the test looks at mode[1].
  for (const char* w : {"subd", "addd", "ldd", "lds", "ldx", "ldy", "cpx", "cpy", "cpd"})
    for (const char* mode : modes) s << " " << w << (mode[1] == '#' ? " #0x1234" : mode) << "\n";
  for (const char* w : {"std", "sts", "stx", "sty", "jsr"})
    for (const char* mode : from(1)) s << " " << w << mode << "\n";
  s << " jmp 0x12,x\n jmp 0x12,y\n jmp 0x1234\n";
  for (const char* w : {"bset", "bclr"})
    s << " " << w << " *0x12,#0x34\n " << w << " 0x12,x,#0x34\n " << w << " 0x12,y,#0x34\n";
  std::map<uint16_t, uint8_t> bytes = Assemble(s.str());
  ASSERT_FALSE(bytes.empty());
  // Walk the listing: each line's bytes are one instruction.
  std::istringstream lis(LastListing());
  std::string line;
  int instructions = 0;
  // An instruction's bytes are taken as one run of hex digits starting at column 6 and ending at
  // the next blank. Lines too short for that, or with something else in that column, such as a
  // lone label, are passed over.
  while (std::getline(lis, line)) {
    if (line.size() < 12 || line[0] != ' ' || !std::isxdigit(static_cast<unsigned char>(line[6])))
      continue;
    std::string hex = line.substr(6, line.find(' ', 6) - 6);
    // Whole bytes need an even number of digits, so other text that happens to start with a hex
    // digit is mostly dropped here.
    if (hex.size() < 2 || hex.size() % 2) continue;
    std::vector<uint8_t> code;
    for (size_t i = 0; i < hex.size(); i += 2) code.push_back(std::stoul(hex.substr(i, 2), nullptr, 16));
    int page = 0;
    size_t at = 0;
    // These three bytes are prefixes that select another opcode page, and the opcode follows them.
    // ABY is 18 3A: page becomes 0x18, at becomes 1 and the opcode looked up is 0x3A. Without a
    // prefix the page stays 0 and the first byte is the opcode.
    if (code[0] == 0x18 || code[0] == 0x1A || code[0] == 0xCD) page = code[at++];
    ASSERT_LT(at, code.size()) << line;
    EXPECT_TRUE(Hc11OpcodeExists(page, code[at])) << line;
    // The length counts the prefix too, so ABY must give 2.
    EXPECT_EQ(Hc11InstructionLength(page, code[at]), static_cast<int>(code.size())) << line;
    ++instructions;
  }
  // The loops above write 307 instructions. This floor keeps the test from passing when the
  // listing's layout changes and the filters skip nearly every line.
  EXPECT_GT(instructions, 250);
}

}  // namespace
}  // namespace kvo
