// The fixed keyword tables: directives, the 68HC11 mnemonics with their class
// and base opcode, and the register names.
#include "symbols.h"

// Synonyms are separate rows with the same kind and value, as .db and .byte or .dw and .word, so a
// change to one must be repeated in its twin. The three kind_block rows differ only in the third
// field: .ds and .blkb carry 1, .blkw carries 2, which is all that separates the byte form from
// the word form. The rows are not in alphabetical order, so a binary search over them would miss
// names. The bound equals the number of rows: an extra row fails to compile, but a removed row
// with the bound left alone leaves a zeroed record with a null name at the end.
const KeywordRecord directive_table[26] = {
    {"abs", kind_area_attribute, 12}, {".db", kind_byte, 0},
    {".dw", kind_word, 0},            {".ds", kind_block, 1},
    {".byte", kind_byte, 0},          {".word", kind_word, 0},
    {".ascii", kind_ascii, 0},        {".asciz", kind_asciz, 0},
    {".blkb", kind_block, 1},         {".blkw", kind_block, 2},
    {".globl", kind_globl, 0},        {".area", kind_area, 0},
    {".text", kind_text, 0},          {".data", kind_data, 0},
    {".even", kind_even, 0},          {".odd", kind_odd, 0},
    {".if", kind_if, 0},              {".else", kind_else, 0},
    {".endif", kind_endif, 0},        {".include", kind_include, 0},
    {".org", kind_org, 0},            {".module", kind_module, 0},
    {".dbfile", kind_dbfile, 0},      {".dbline", kind_dbline, 0},
    {".dbfunc", kind_dbfunc, 0},      {".dbsfunc", kind_dbsfunc, 0},
};

// Expands to a plain brace initializer, so its arguments must stay in the field order of
// KeywordRecord, the same order the directive rows spell out by hand. It is undefined right after
// the table, because a macro with so short a name would rewrite any later use of that identifier.
#define I(name, cls, op) {name, cls, op}
// A base opcode is neither unique nor always an instruction of its own; the class decides how it
// is read. The 68HC11 places the immediate, direct, indexed and extended forms 0x10 apart, so ldaa
// at 0x86 also has 0x96, 0xA6 and 0xB6. Stores and jsr have no immediate form, so their base may
// collide with another instruction: 0x8D for jsr is also bsr, and 0xCF for stx is also stop. cpx
// and cpy share 0x8C because the Y form differs by a prebyte. Synonyms such as bcc and bhs repeat
// one opcode on purpose. The bound must follow the row count.
const KeywordRecord instruction_table[160] = {
    // inherent
    I("aba", class_inherent, 0x1B), I("abx", class_inherent, 0x3A),
    I("asla", class_inherent, 0x48), I("aslb", class_inherent, 0x58),
    I("asld", class_inherent, 0x05), I("asra", class_inherent, 0x47),
    I("asrb", class_inherent, 0x57), I("cba", class_inherent, 0x11),
    I("clc", class_inherent, 0x0C), I("cli", class_inherent, 0x0E),
    I("clra", class_inherent, 0x4F), I("clrb", class_inherent, 0x5F),
    I("clv", class_inherent, 0x0A), I("coma", class_inherent, 0x43),
    I("comb", class_inherent, 0x53), I("daa", class_inherent, 0x19),
    I("deca", class_inherent, 0x4A), I("decb", class_inherent, 0x5A),
    I("des", class_inherent, 0x34), I("dex", class_inherent, 0x09),
    I("idiv", class_inherent, 0x02), I("fdiv", class_inherent, 0x03),
    I("inca", class_inherent, 0x4C), I("incb", class_inherent, 0x5C),
    I("ins", class_inherent, 0x31), I("inx", class_inherent, 0x08),
    I("lsla", class_inherent, 0x48), I("lslb", class_inherent, 0x58),
    I("lsld", class_inherent, 0x05), I("lsra", class_inherent, 0x44),
    I("lsrb", class_inherent, 0x54), I("lsrd", class_inherent, 0x04),
    I("mul", class_inherent, 0x3D), I("nega", class_inherent, 0x40),
    I("negb", class_inherent, 0x50), I("nop", class_inherent, 0x01),
    I("psha", class_inherent, 0x36), I("pshb", class_inherent, 0x37),
    I("pshx", class_inherent, 0x3C), I("pula", class_inherent, 0x32),
    I("pulb", class_inherent, 0x33), I("pulx", class_inherent, 0x38),
    I("rola", class_inherent, 0x49), I("rolb", class_inherent, 0x59),
    I("rora", class_inherent, 0x46), I("rorb", class_inherent, 0x56),
    I("rti", class_inherent, 0x3B), I("rts", class_inherent, 0x39),
    I("sba", class_inherent, 0x10), I("sec", class_inherent, 0x0D),
    I("sei", class_inherent, 0x0F), I("sev", class_inherent, 0x0B),
    I("stop", class_inherent, 0xCF), I("swi", class_inherent, 0x3F),
    I("tab", class_inherent, 0x16), I("tap", class_inherent, 0x06),
    I("tba", class_inherent, 0x17), I("tpa", class_inherent, 0x07),
    I("tsta", class_inherent, 0x4D), I("tstb", class_inherent, 0x5D),
    I("tsx", class_inherent, 0x30), I("txs", class_inherent, 0x35),
    I("wai", class_inherent, 0x3E), I("xgdx", class_inherent, 0x8F),
    // inherent with the Y prebyte
    I("aby", class_inherent_y, 0x3A), I("dey", class_inherent_y, 0x09),
    I("iny", class_inherent_y, 0x08), I("pshy", class_inherent_y, 0x3C),
    I("puly", class_inherent_y, 0x38), I("tsy", class_inherent_y, 0x30),
    I("tys", class_inherent_y, 0x35), I("xgdy", class_inherent_y, 0x8F),
    // stack
    I("pul", class_stack, 0x32), I("psh", class_stack, 0x36),
    // branches
    I("bra", class_branch, 0x20), I("brn", class_branch, 0x21),
    I("bhi", class_branch, 0x22), I("bls", class_branch, 0x23),
    I("bcc", class_branch, 0x24), I("bhs", class_branch, 0x24),
    I("bcs", class_branch, 0x25), I("blo", class_branch, 0x25),
    I("bne", class_branch, 0x26), I("beq", class_branch, 0x27),
    I("bvc", class_branch, 0x28), I("bvs", class_branch, 0x29),
    I("bpl", class_branch, 0x2A), I("bmi", class_branch, 0x2B),
    I("bge", class_branch, 0x2C), I("blt", class_branch, 0x2D),
    I("bgt", class_branch, 0x2E), I("ble", class_branch, 0x2F),
    I("bsr", class_branch, 0x8D),
    // read-modify-write
    I("neg", class_read_modify_write, 0x40), I("com", class_read_modify_write, 0x43),
    I("lsr", class_read_modify_write, 0x44), I("ror", class_read_modify_write, 0x46),
    I("asr", class_read_modify_write, 0x47), I("asl", class_read_modify_write, 0x48),
    I("lsl", class_read_modify_write, 0x48), I("rol", class_read_modify_write, 0x49),
    I("dec", class_read_modify_write, 0x4A), I("inc", class_read_modify_write, 0x4C),
    I("tst", class_read_modify_write, 0x4D), I("clr", class_read_modify_write, 0x4F),
    // general (register named as an operand)
    I("sub", class_general, 0x80), I("cmp", class_general, 0x81),
    I("sbc", class_general, 0x82), I("and", class_general, 0x84),
    I("bit", class_general, 0x85), I("lda", class_general, 0x86),
    I("sta", class_general, 0x87), I("eor", class_general, 0x88),
    I("adc", class_general, 0x89), I("ora", class_general, 0x8A),
    I("add", class_general, 0x8B),
    // accumulator
    I("suba", class_accumulator, 0x80), I("subb", class_accumulator, 0xC0),
    I("cmpa", class_accumulator, 0x81), I("cmpb", class_accumulator, 0xC1),
    I("sbca", class_accumulator, 0x82), I("sbcb", class_accumulator, 0xC2),
    I("subd", class_accumulator, 0x83), I("addd", class_accumulator, 0xC3),
    I("anda", class_accumulator, 0x84), I("andb", class_accumulator, 0xC4),
    I("bita", class_accumulator, 0x85), I("bitb", class_accumulator, 0xC5),
    I("ldaa", class_accumulator, 0x86), I("ldab", class_accumulator, 0xC6),
    I("staa", class_accumulator, 0x87), I("stab", class_accumulator, 0xC7),
    I("eora", class_accumulator, 0x88), I("eorb", class_accumulator, 0xC8),
    I("adca", class_accumulator, 0x89), I("adcb", class_accumulator, 0xC9),
    I("oraa", class_accumulator, 0x8A), I("orab", class_accumulator, 0xCA),
    I("adda", class_accumulator, 0x8B), I("addb", class_accumulator, 0xCB),
    // 16-bit
    I("jsr", class_word, 0x8D), I("lds", class_word, 0x8E),
    I("sts", class_word, 0x8F), I("ldd", class_word, 0xCC),
    I("std", class_word, 0xCD),
    I("jmp", class_jump, 0x6E),
    I("cpx", class_index_x, 0x8C), I("cmpx", class_index_x, 0x8C),
    I("ldx", class_index_x, 0xCE), I("stx", class_index_x, 0xCF),
    I("cpy", class_index_y, 0x8C), I("cmpy", class_index_y, 0x8C),
    I("ldy", class_index_y, 0xCE), I("sty", class_index_y, 0xCF),
    I("cpd", class_compare_d, 0x83), I("cmpd", class_compare_d, 0x83),
    // bit manipulation
    I("bset", class_bit, 0x14), I("bclr", class_bit, 0x15),
    I("brset", class_bit_branch, 0x12), I("brclr", class_bit_branch, 0x13),
};
#undef I

// These names matter where the mnemonic leaves the register open. The class_general rows hold the
// opcode of the A form: lda has 0x86 like ldaa, and the B form lies 0x40 higher, at 0xC6 like
// ldab. The class_stack rows follow another pattern: pul has 0x32 like pula, while pulb is 0x33
// and pulx 0x38, so one fixed offset per register would not serve both classes. The stack pointer
// has no row, since lds, sts, tsx and txs already name it in the mnemonic.
const RegisterName register_table[5] = {
    {"a", reg_a}, {"b", reg_b}, {"d", reg_d}, {"x", reg_x}, {"y", reg_y},
};
