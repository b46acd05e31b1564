/*
 * Looks up lower-cased mnemonics by binary search and picks the spelling the assembler is given.
 * find_mnemonic hands out pointers into two constant tables; instruction_spelling then combines
 * such an entry with the operand text, because lda, ora and sta can carry their accumulator there.
 * The register_length it returns tells how much of the operand field to pass over before the
 * operand itself is read. Nothing here changes at run time, so the returned pointers and views
 * stay valid for the whole run.
 */
#include "mnemonic_table.h"

#include <algorithm>
#include <array>

namespace yasconv {

namespace {

// Rows must stay in ascending order of name, since search() bisects them; a misplaced row can make
// itself or its neighbours unfindable. The array size has to follow the row count: too many rows
// do not compile, while too few leave empty-named entries at the end, which breaks the order.
constexpr std::array<MnemonicEntry, 155> kInstructions = {{
    {"aba", 0, 0x1B, "aba"},
    {"abx", 0, 0x3A, "abx"},
    {"aby", 13, 0x3A, "aby"},
    {"adca", 1, 0x89, "adca"},
    {"adcb", 1, 0xC9, "adcb"},
    {"adda", 1, 0x8B, "adda"},
    {"addb", 1, 0xCB, "addb"},
    {"addd", 16, 0xC3, "addd"},
    {"anda", 1, 0x84, "anda"},
    {"andb", 1, 0xC4, "andb"},
    {"asl", 15, 0x48, "asl"},
    {"asla", 0, 0x48, "asla"},
    {"aslb", 0, 0x58, "aslb"},
    {"asld", 0, 0x05, "asld"},
    {"asr", 15, 0x47, "asr"},
    {"asra", 0, 0x47, "asra"},
    {"asrb", 0, 0x57, "asrb"},
    {"bcc", 3, 0x24, "bcc"},
    {"bclr", 18, 0x15, "bclr"},
    {"bcs", 3, 0x25, "bcs"},
    {"beq", 3, 0x27, "beq"},
    {"bge", 3, 0x2C, "bge"},
    {"bgt", 3, 0x2E, "bgt"},
    {"bhi", 3, 0x22, "bhi"},
    {"bhs", 3, 0x24, "bhs"},
    {"bita", 1, 0x85, "bita"},
    {"bitb", 1, 0xC5, "bitb"},
    {"ble", 3, 0x2F, "ble"},
    {"blo", 3, 0x25, "blo"},
    {"bls", 3, 0x23, "bls"},
    {"blt", 3, 0x2D, "blt"},
    {"bmi", 3, 0x2B, "bmi"},
    {"bne", 3, 0x26, "bne"},
    {"bpl", 3, 0x2A, "bpl"},
    {"bra", 3, 0x20, "bra"},
    {"brclr", 17, 0x13, "brclr"},
    {"brn", 3, 0x21, "brn"},
    {"brset", 17, 0x12, "brset"},
    {"bset", 18, 0x14, "bset"},
    {"bsr", 3, 0x8D, "bsr"},
    {"bvc", 3, 0x28, "bvc"},
    {"bvs", 3, 0x29, "bvs"},
    {"cba", 0, 0x11, "cba"},
    {"clc", 0, 0x0C, "clc"},
    {"cli", 0, 0x0E, "cli"},
    {"clr", 15, 0x4F, "clr"},
    {"clra", 0, 0x4F, "clra"},
    {"clrb", 0, 0x5F, "clrb"},
    {"clv", 0, 0x0A, "clv"},
    {"cmpa", 1, 0x81, "cmpa"},
    {"cmpb", 1, 0xC1, "cmpb"},
    {"cmpd", 19, 0x83, "cmpd"},
    {"cmpx", 20, 0x8C, "cmpx"},
    {"cmpy", 22, 0x8C, "cmpy"},
    {"com", 15, 0x43, "com"},
    {"coma", 0, 0x43, "coma"},
    {"comb", 0, 0x53, "comb"},
    {"cpd", 19, 0x83, "cpd"},
    {"cpx", 20, 0x8C, "cpx"},
    {"cpy", 22, 0x8C, "cpy"},
    {"daa", 0, 0x19, "daa"},
    {"dec", 15, 0x4A, "dec"},
    {"deca", 0, 0x4A, "deca"},
    {"decb", 0, 0x5A, "decb"},
    {"des", 0, 0x34, "des"},
    {"dex", 0, 0x09, "dex"},
    {"dey", 13, 0x09, "dey"},
    {"eora", 1, 0x88, "eora"},
    {"eorb", 1, 0xC8, "eorb"},
    {"fdiv", 0, 0x03, "fdiv"},
    {"idiv", 0, 0x02, "idiv"},
    {"inc", 15, 0x4C, "inc"},
    {"inca", 0, 0x4C, "inca"},
    {"incb", 0, 0x5C, "incb"},
    {"ins", 0, 0x31, "ins"},
    {"inx", 0, 0x08, "inx"},
    {"iny", 13, 0x08, "iny"},
    {"jmp", 15, 0x6E, "jmp"},
    {"jsr", 6, 0x8D, "jsr"},
    {"lda", 1, 0x86, "ldaa"},
    {"ldaa", 1, 0x86, "ldaa"},
    {"ldab", 1, 0xC6, "ldab"},
    {"ldad", 16, 0xCC, "ldd"},
    {"ldb", 1, 0xC6, "ldab"},
    {"ldd", 16, 0xCC, "ldd"},
    {"lds", 16, 0x8E, "lds"},
    {"ldx", 20, 0xCE, "ldx"},
    {"ldy", 22, 0xCE, "ldy"},
    {"lsl", 15, 0x48, "lsl"},
    {"lsla", 0, 0x48, "lsla"},
    {"lslb", 0, 0x58, "lslb"},
    {"lsld", 0, 0x05, "lsld"},
    {"lsr", 15, 0x44, "lsr"},
    {"lsra", 0, 0x44, "lsra"},
    {"lsrb", 0, 0x54, "lsrb"},
    {"lsrd", 0, 0x04, "lsrd"},
    {"mul", 0, 0x3D, "mul"},
    {"neg", 15, 0x40, "neg"},
    {"nega", 0, 0x40, "nega"},
    {"negb", 0, 0x50, "negb"},
    {"nop", 0, 0x01, "nop"},
    {"ora", 1, 0x8A, "oraa"},
    {"oraa", 1, 0x8A, "oraa"},
    {"orab", 1, 0xCA, "orab"},
    {"orb", 1, 0xCA, "orab"},
    {"psha", 0, 0x36, "psha"},
    {"pshb", 0, 0x37, "pshb"},
    {"pshx", 0, 0x3C, "pshx"},
    {"pshy", 13, 0x3C, "pshy"},
    {"pula", 0, 0x32, "pula"},
    {"pulb", 0, 0x33, "pulb"},
    {"pulx", 0, 0x38, "pulx"},
    {"puly", 13, 0x38, "puly"},
    {"rol", 15, 0x49, "rol"},
    {"rola", 0, 0x49, "rola"},
    {"rolb", 0, 0x59, "rolb"},
    {"ror", 15, 0x46, "ror"},
    {"rora", 0, 0x46, "rora"},
    {"rorb", 0, 0x56, "rorb"},
    {"rti", 0, 0x3B, "rti"},
    {"rts", 0, 0x39, "rts"},
    {"sba", 0, 0x10, "sba"},
    {"sbca", 1, 0x82, "sbca"},
    {"sbcb", 1, 0xC2, "sbcb"},
    {"sec", 0, 0x0D, "sec"},
    {"sei", 0, 0x0F, "sei"},
    {"sev", 0, 0x0B, "sev"},
    {"sta", 6, 0x87, "staa"},
    {"staa", 6, 0x87, "staa"},
    {"stab", 6, 0xC7, "stab"},
    {"stad", 6, 0xCD, "std"},
    {"stb", 6, 0xC7, "stab"},
    {"std", 6, 0xCD, "std"},
    {"stop", 0, 0xCF, "stop"},
    {"sts", 6, 0x8F, "sts"},
    {"stx", 21, 0xCF, "stx"},
    {"sty", 23, 0xCF, "sty"},
    {"suba", 1, 0x80, "suba"},
    {"subb", 1, 0xC0, "subb"},
    {"subd", 16, 0x83, "subd"},
    {"swi", 0, 0x3F, "swi"},
    {"tab", 0, 0x16, "tab"},
    {"tap", 0, 0x06, "tap"},
    {"tba", 0, 0x17, "tba"},
    {"tpa", 0, 0x07, "tpa"},
    {"tst", 15, 0x4D, "tst"},
    {"tsta", 0, 0x4D, "tsta"},
    {"tstb", 0, 0x5D, "tstb"},
    {"tsx", 0, 0x30, "tsx"},
    {"tsy", 13, 0x30, "tsy"},
    {"txs", 0, 0x35, "txs"},
    {"tys", 13, 0x35, "tys"},
    {"wai", 0, 0x3E, "wai"},
    {"xgdx", 0, 0x8F, "xgdx"},
    {"xgdy", 13, 0x8F, "xgdy"},
}};

// The opcode field holds the pseudo code that translate_pseudo_op
// dispatches on.
constexpr std::array<MnemonicEntry, 18> kPseudoOps = {{
    {"bsz", class_pseudo, 6, "bsz"},
    {"end", class_pseudo, 9, "end"},
    {"equ", class_pseudo, 5, "equ"},
    {"fcb", class_pseudo, 1, "fcb"},
    {"fcc", class_pseudo, 3, "fcc"},
    {"fdb", class_pseudo, 2, "fdb"},
    {"fill", class_pseudo, 7, "fill"},
    {"global", class_pseudo, 12, "global"},
    {"nam", class_pseudo, 9, "nam"},
    {"name", class_pseudo, 9, "name"},
    {"opt", class_pseudo, 8, "opt"},
    {"org", class_pseudo, 4, "org"},
    {"pag", class_pseudo, 10, "pag"},
    {"page", class_pseudo, 10, "page"},
    {"rmb", class_pseudo, 0, "rmb"},
    {"spc", class_pseudo, 9, "spc"},
    {"ttl", class_pseudo, 9, "ttl"},
    {"zmb", class_pseudo, 6, "zmb"},
}};

// lower_bound gives the first entry whose name is not less than the one sought, so a miss lands on
// a neighbour and the names must still be compared. "bad", for instance, stops at "bcc" and gives
// nullptr. A name behind the last row gives end(), which is tested before it is dereferenced.
const MnemonicEntry* search(std::span<const MnemonicEntry> table, std::string_view name) {
  auto it = std::ranges::lower_bound(table, name, {}, &MnemonicEntry::name);
  return it != table.end() && it->name == name ? &*it : nullptr;
}

}  // namespace

std::span<const MnemonicEntry> mnemonic_table() { return kInstructions; }
std::span<const MnemonicEntry> pseudo_op_table() { return kPseudoOps; }

// Names are compared exactly, so "NOP" finds nothing; split_line delivers the lower-case form
// needed here.
const MnemonicEntry* find_mnemonic(std::string_view name) {
  if (const MnemonicEntry* entry = search(kInstructions, name)) return entry;
  return search(kPseudoOps, name);
}

InstructionSpelling instruction_spelling(const MnemonicEntry& entry, std::string_view operands) {
  // Each row holds the name as it stands in the table, then the spelling for accumulator A, then
  // the one for B.
  static constexpr std::array<std::array<std::string_view, 3>, 3> kAccumulatorForms = {{
      {"lda", "ldaa", "ldab"},
      {"ora", "oraa", "orab"},
      {"sta", "staa", "stab"},
  }};
  for (const auto& form : kAccumulatorForms) {
    // The match is on the source name, not on written_name, so "ldaa", which already names its
    // register, never gives up part of its operand here.
    if (entry.name != form[0] || operands.empty()) continue;
    char reg = operands[0];
    // The letter counts as a register only when a blank or the end of the field follows it. "B
    // 5,X" therefore names accumulator B, while "BUF" and "B,X" remain operands.
    bool alone = operands.size() == 1 || operands[1] == ' ' || operands[1] == '\t';
    // Leaving the loop is enough, since no other row can match the same name; the default spelling
    // below then applies.
    if (!alone) break;
    if (reg != 'a' && reg != 'A' && reg != 'b' && reg != 'B') break;
    // The blanks behind the register are taken along with it: "B 5,X" gives length 2, so the rest
    // begins at "5,X". When nothing but blanks follows, the search finds no character and the
    // whole field is taken.
    std::size_t length = operands.find_first_not_of(" \t", 1);
    if (length == std::string_view::npos) length = operands.size();
    return {reg == 'a' || reg == 'A' ? form[1] : form[2], length};
  }
  // Without a register, lda, ora and sta become the accumulator A forms through written_name, and
  // further spellings are replaced, such as ldad by ldd. Length 0 leaves the operand field whole.
  return {entry.written_name, 0};
}

}  // namespace yasconv
