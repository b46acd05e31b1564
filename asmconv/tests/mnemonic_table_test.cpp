// Every mnemonic of the instruction set, by operand class: each is found
// and converts four operand shapes the way its class does. The shapes tell
// all seven rules apart, so a name in the wrong class or missing from the
// search shows up here.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>

#include "conversion.h"
#include "mnemonic_table.h"

namespace yasconv::testing {
namespace {

// The names are lower case and separated by blanks. The outputs are read with the same index as
// the shapes in the test, unchecked, so each row needs exactly four in that order.
struct ClassCase {
  const char* names;
  // What "#1", "5,Y", "#<5" and "$10" become; "E" for the
  // "Immediate Addressing Illegal" error and no operand.
  std::vector<std::string> outputs;
};

const std::vector<ClassCase>& class_cases() {
  // Some rows differ in a single shape, so none of the four can be dropped. Only "#<5" separates
  // adca ("#<5") from asl ("#"), and only "5,Y" separates asl ("5,y") from bcc ("5"). The bit
  // instructions also show their empty fields: one trailing comma for bclr, two for brclr.
  static const std::vector<ClassCase> cases = {
      {"aba abx asla aslb asld asra asrb cba clc cli clra clrb clv coma comb daa deca decb des dex "
       "fdiv idiv inca incb ins inx lsla lslb lsld lsra lsrb lsrd mul nega negb nop psha pshb pshx "
       "pula pulb pulx rola rolb rora rorb rti rts sba sec sei sev stop swi tab tap tba tpa tsta "
       "tstb tsx txs wai xgdx aby dey iny pshy puly tsy tys xgdy",
       {"", "", "", ""}},
      {"adca adcb adda addb anda andb bita bitb cmpa cmpb eora eorb lda ldaa ldab ldb ora oraa orab "
       "orb sbca sbcb suba subb addd ldad ldd lds subd cmpd cpd cmpx cpx ldx cmpy cpy ldy",
       {"#1", "5,y", "#<5", "0x10"}},
      {"jsr sta staa stab stad stb std sts stx sty", {"E", "5,y", "E", "0x10"}},
      {"bcc bcs beq bge bgt bhi bhs ble blo bls blt bmi bne bpl bra brn bsr bvc bvs",
       {"#1", "5", "#", "0x10"}},
      {"asl asr clr com dec inc jmp lsl lsr neg rol ror tst", {"#1", "5,y", "#", "0x10"}},
      {"bclr bset", {"#1,", "5,y,", "#,#<5", "*0x10,"}},
      {"brclr brset", {"#1,,", "5,y,,", "#,#<5,", "*0x10,,"}},
  };
  return cases;
}

// Lower-case input name to the name written for it. A name without an entry here must come out
// unchanged.
const std::map<std::string, std::string> kWrittenAs = {
    {"lda", "ldaa"}, {"ldb", "ldab"}, {"ldad", "ldd"}, {"ora", "oraa"},
    {"orb", "orab"}, {"sta", "staa"}, {"stb", "stab"}, {"stad", "std"},
};

TEST(MnemonicTable, EveryInstructionConvertsByItsClass) {
  const std::vector<std::string> shapes = {"#1", "5,Y", "#<5", "$10"};
  std::size_t count = 0;
  for (const ClassCase& group : class_cases()) {
    std::istringstream names(group.names);
    for (std::string name; names >> name; ++count) {
      std::string written = kWrittenAs.contains(name) ? kWrittenAs.at(name) : name;
      for (std::size_t i = 0; i < shapes.size(); ++i) {
        std::string upper = name;
        // This arithmetic holds only for the letters a to z; a mnemonic with a digit would need
        // another way to upper case.
        std::ranges::transform(upper, upper.begin(), [](char c) { return c - 'a' + 'A'; });
        Conversion result = convert(" " + upper + " " + shapes[i] + "\n");
        // A refused operand still leaves the mnemonic and its tab in the output, and counts as
        // exactly one error.
        bool refused = group.outputs[i] == "E";
        std::string operand = refused ? "" : group.outputs[i];
        EXPECT_EQ(result.output, "\t" + written + "\t" + operand + "\n") << name << " " << shapes[i];
        EXPECT_EQ(result.errors, refused ? 1 : 0) << name << " " << shapes[i];
      }
    }
  }
  // The first count covers the names listed here, the second the table itself. A mnemonic added to
  // the table alone breaks the second, so class_cases() and both numbers have to change together.
  EXPECT_EQ(count, 155u);
  EXPECT_EQ(mnemonic_table().size(), 155u);
}

// Only the names are compared. An entry put in out of order could be missed by a search that
// relies on the order.
TEST(MnemonicTable, TablesAreSortedForTheSearch) {
  EXPECT_TRUE(std::ranges::is_sorted(mnemonic_table(), {}, &MnemonicEntry::name));
  EXPECT_TRUE(std::ranges::is_sorted(pseudo_op_table(), {}, &MnemonicEntry::name));
}

TEST(MnemonicTable, PseudoOpsHaveTheirCodes) {
  const std::map<std::string, int> codes = {
      {"bsz", 6}, {"end", 9}, {"equ", 5},  {"fcb", 1}, {"fcc", 3},  {"fdb", 2},
      {"fill", 7}, {"global", 12}, {"nam", 9}, {"name", 9}, {"opt", 8}, {"org", 4},
      {"pag", 10}, {"page", 10}, {"rmb", 0}, {"spc", 9}, {"ttl", 9}, {"zmb", 6},
  };
  // The sizes catch an extra table entry and the loop catches a missing one. Names that share a
  // code, such as bsz and zmb with 6, are handled alike.
  EXPECT_EQ(pseudo_op_table().size(), codes.size());
  for (const auto& [name, code] : codes) {
    const MnemonicEntry* entry = find_mnemonic(name);
    // This has to be an ASSERT, since the next lines dereference entry.
    ASSERT_NE(entry, nullptr) << name;
    EXPECT_EQ(entry->operand_class, class_pseudo) << name;
    EXPECT_EQ(entry->opcode, code) << name;
  }
  // These names sort before the first entry, after the last one, and before everything, so the
  // search is tried at both ends.
  EXPECT_EQ(find_mnemonic("a"), nullptr);
  EXPECT_EQ(find_mnemonic("zzz"), nullptr);
  EXPECT_EQ(find_mnemonic(""), nullptr);
}

}  // namespace
}  // namespace yasconv::testing
