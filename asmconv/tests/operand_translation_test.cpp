// Instruction operands: numbers, addressing modes, the class rules,
// character constants and the forms the assembler needs spelt its own way.
#include <gtest/gtest.h>

#include "conversion.h"

namespace yasconv::testing {
namespace {

// The messages are compared as whole strings, so these texts must match the converter's letter for
// letter. This one comes when the closing quote is absent; the operand is the same either way, as
// 'A and 'A' both give 'A.
constexpr const char* kCharWarning = "Warning --- character literal does not end with '";
// Comes when more than one character follows the opening quote. In 'A+'B the second quote closes
// the text, which leaves "A+ and loses the B.
constexpr const char* kStringWarning = "Warning --- string literal should be used with .ascii directive";
// Comes when the character in the index place is neither X nor Y; that character is still written.
constexpr const char* kIndexWarning = "Warning --- Indexed Addressing Assumed";
// The low 16 bits are kept: 70000 - 65536 gives 4464, and $12345 gives 0x2345. 65535 still fits
// and gives no warning.
constexpr const char* kTruncatedWarning = "Warning --- Value truncated to 16 bits";
// The '>' is dropped and the address written without it. An immediate such as #>LABEL keeps the
// character and gives no warning.
constexpr const char* kForcedWarning = "Warning --- Forced extended addressing not supported";
// The expression is written unchanged, though its value may differ. With LABEL = 1, LABEL+2*3 is 9
// from left to right but 7 when * binds tighter. Operators of one precedence, as in A-B+C-1, or a
// sum in parentheses, as in (A+B)*C/2, give no warning.
constexpr const char* kMixedWarning = "Warning --- Expression mixes operators of different precedence";

// Every group below feeds the one test body of this fixture, so a new group needs a prefix of its
// own. Messages are compared in order and in full, which makes an unexpected warning fail a row
// too.
class OperandTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(OperandTest, ConvertsOperand) {
  const LineCase& row = GetParam();
  Conversion result = convert(row.input + "\n");
  EXPECT_EQ(result.output, row.output + "\n");
  EXPECT_EQ(result.messages, row.messages);
}

// Hexadecimal and binary both come out as 0x, octal with a leading 0, and a hexadecimal zero as
// plain 0. Reading stops at the first character that is no digit of the base: %102 gives the value
// of %10, 0x2, without a message. A blank ends the operand, so VALUE + 1 loses its + 1. A
// parenthesis left open is reported, but the operand is still written.
INSTANTIATE_TEST_SUITE_P(
    Numbers, OperandTest,
    ::testing::Values(
        LineCase{" LDAA #$FF", "\tldaa\t#0xff"},
        LineCase{" LDAA #%1010", "\tldaa\t#0xa"},
        LineCase{" LDAA #@17", "\tldaa\t#017"},
        LineCase{" LDAA #@0", "\tldaa\t#00"},
        LineCase{" LDAA #0", "\tldaa\t#0"},
        LineCase{" LDAA #$0", "\tldaa\t#0"},
        LineCase{" LDAA #$", "\tldaa\t#0"},
        LineCase{" LDAA #0X1f", "\tldaa\t#0x1f"},
        LineCase{" LDAA #%102", "\tldaa\t#0x2"},
        // A leading zero is decimal in Motorola sources, octal to the assembler.
        LineCase{" LDAA 010", "\tldaa\t10"},
        LineCase{" LDX #32768", "\tldx\t#32768"},
        LineCase{" LDX #65535", "\tldx\t#65535"},
        LineCase{" LDD #-32768", "\tldd\t#-32768"},
        LineCase{" LDX #65536", "\tldx\t#0", {kTruncatedWarning}},
        LineCase{" LDX #70000", "\tldx\t#4464", {kTruncatedWarning}},
        LineCase{" LDX #$12345", "\tldx\t#0x2345", {kTruncatedWarning}},
        LineCase{" LDX #*", "\tldx\t#."},
        // yas6811 binds * tighter than +; Motorola goes from left to right.
        LineCase{" LDD #LABEL+2*3", "\tldd\t#LABEL+2*3", {kMixedWarning}},
        LineCase{" LDD #A.B$_1&$F0|@7^%1", "\tldd\t#A.B$_1&0xf0|07^0x1", {kMixedWarning}},
        LineCase{" LDD #A-B+C-1", "\tldd\t#A-B+C-1"},
        LineCase{" LDD #(A+B)*C/2", "\tldd\t#(A+B)*C/2"},
        LineCase{" LDAA VALUE + 1", "\tldaa\tVALUE"},
        LineCase{" LDD #(2+3)*4", "\tldd\t#(2+3)*4"},
        LineCase{" LDAA (TAB+$10),X", "\tldaa\t(TAB+0x10),x"},
        LineCase{" LDD #(2+3", "\tldd\t#(2+3", {"Syntax"}}));

// What follows an immediate value or a branch target is dropped, so #5,X gives #5 and LOOP,X gives
// LOOP. Blanks count: in "5 ,X" the blank ends the operand before the index, and in "5, X" the
// blank itself is taken as the index character. An index without an offset, as in ,X, is valid.
INSTANTIATE_TEST_SUITE_P(
    Modes, OperandTest,
    ::testing::Values(
        LineCase{" LDAA 5,Y", "\tldaa\t5,y"},
        LineCase{" LDAA ,X", "\tldaa\t,x"},
        LineCase{" LDAA 5,X+1", "\tldaa\t5,x"},
        LineCase{" LDAA 5,Z", "\tldaa\t5,z", {kIndexWarning}},
        LineCase{" LDAA 5, X", "\tldaa\t5, ", {kIndexWarning}},
        LineCase{" LDAA #5,X", "\tldaa\t#5"},
        LineCase{" LDAA 5 ,X", "\tldaa\t5"},
        LineCase{" LDAA $1G,X", "\tldaa\t0x1,,", {"Syntax", kIndexWarning}},
        LineCase{" LDAA 5,", "\tldaa\t5,", {"Syntax"}},
        LineCase{" STAA #5", "\tstaa\t", {"Immediate Addressing Illegal"}},
        LineCase{" STX #5", "\tstx\t", {"Immediate Addressing Illegal"}},
        LineCase{" JSR #5", "\tjsr\t", {"Immediate Addressing Illegal"}},
        LineCase{" STAA 0,X", "\tstaa\t0,x"},
        LineCase{" INC #5", "\tinc\t#5"},
        LineCase{" JMP 0,Y", "\tjmp\t0,y"},
        LineCase{" BRA LOOP,X", "\tbra\tLOOP"},
        LineCase{" BNE *-2", "\tbne\t.-2"},
        LineCase{" ABA #1", "\taba\t"}));

// '<' forces direct addressing, which the assembler writes as '*'; '>' has
// no counterpart. Immediate values and branch targets keep the characters,
// which the assembler reads as the low and high byte.
INSTANTIATE_TEST_SUITE_P(
    ForcePrefixes, OperandTest,
    ::testing::Values(
        LineCase{" LDAA <$10", "\tldaa\t*0x10"},
        LineCase{" STAB <ZP+1", "\tstab\t*ZP+1"},
        LineCase{" LDAA <5,X", "\tldaa\t*5,x"},
        LineCase{" INC <$10", "\tinc\t*0x10"},
        LineCase{" LDAA >$1234", "\tldaa\t0x1234", {kForcedWarning}},
        LineCase{" LDAA #<LABEL", "\tldaa\t#<LABEL"},
        LineCase{" LDAA #>LABEL", "\tldaa\t#>LABEL"}));

INSTANTIATE_TEST_SUITE_P(
    BitInstructions, OperandTest,
    ::testing::Values(
        LineCase{" BSET 0,X $80", "\tbset\t0,x,#0x80"},
        LineCase{" BRCLR 0,X,#$80,LOOP", "\tbrclr\t0,x,#0x80,LOOP"},
        LineCase{" BCLR 0,Y #$01", "\tbclr\t0,y,#0x1"},
        LineCase{" BRSET 3,X , #$80 , NEXT", "\tbrset\t3,x,#0x80,NEXT"},
        LineCase{" BRSET $10 #$01 NEXT", "\tbrset\t*0x10,#0x1,NEXT"},
        LineCase{" BCLR ZP $01", "\tbclr\t*ZP,#0x1"},
        LineCase{" BSET <$10 #1", "\tbset\t*0x10,#1"},
        LineCase{" BSET >$10 #1", "\tbset\t*0x10,#1", {kForcedWarning}},
        // A ',' before the first blank makes the address indexed.
        LineCase{" BSET $10,$80", "\tbset\t0x10,$,#80", {kIndexWarning}},
        // No index register begins with '#': that ',' separates the mask.
        LineCase{" BSET $10,#$80", "\tbset\t*0x10,#0x80"},
        LineCase{" BCLR $10, #$80", "\tbclr\t*0x10,#0x80"},
        LineCase{" BRSET $10,#$01,LOOP", "\tbrset\t*0x10,#0x1,LOOP"},
        LineCase{" BRCLR <ZP,#1 LOOP", "\tbrclr\t*ZP,#1,LOOP"},
        LineCase{" BSET 0,", "\tbset\t0,,", {"Syntax"}},
        LineCase{" BRSET 0,X", "\tbrset\t0,x,,"}));

// An apostrophe and one character are a character constant, closed or
// not ('A and 'A' are the assembler's 'A); quoted text of two characters
// is the assembler's "AB. A backslash would start an escape there.
INSTANTIATE_TEST_SUITE_P(
    CharacterConstants, OperandTest,
    ::testing::Values(
        LineCase{" LDAA #'A", "\tldaa\t#'A", {kCharWarning}},
        LineCase{" LDAA #'A'", "\tldaa\t#'A"},
        LineCase{" LDAA #' ", "\tldaa\t#' ", {kCharWarning}},
        LineCase{" LDD #'AB'", "\tldd\t#\"AB", {kStringWarning}},
        LineCase{" CMPA #'A+'B", "\tcmpa\t#'A+'B", {kCharWarning, kCharWarning}},
        LineCase{" LDAA #'A'+1", "\tldaa\t#'A+1"},
        LineCase{" LDAA #''", "\tldaa\t#''", {kCharWarning}},
        LineCase{" LDAA #'''", "\tldaa\t#''"},
        LineCase{" LDD #'AB'+1", "\tldd\t#\"AB+1", {kStringWarning}},
        LineCase{" LDAA #'ABC'", "\tldaa\t#\"ABC\"", {kStringWarning}},
        LineCase{" LDAA #'\\", "\tldaa\t#'\\\\", {kCharWarning}},
        LineCase{" LDAA #'\\'", "\tldaa\t#'\\\\"},
        LineCase{" LDAA #'", "\tldaa\t#'", {kCharWarning, "Syntax"}},
        LineCase{" LDAA ',X", "\tldaa\t',,", {kCharWarning, "Syntax", "Syntax"}}));

// Spellings the assembler lacks are written as the names it knows.
INSTANTIATE_TEST_SUITE_P(
    Spellings, OperandTest,
    ::testing::Values(
        LineCase{" LDAD #1", "\tldd\t#1"},
        LineCase{" LDB 5,X", "\tldab\t5,x"},
        LineCase{" ORB #1", "\torab\t#1"},
        LineCase{" STAD 0,X", "\tstd\t0,x"},
        LineCase{" STB $10", "\tstab\t0x10"},
        LineCase{" LDA #1", "\tldaa\t#1"},
        LineCase{" ORA 0,Y", "\toraa\t0,y"},
        LineCase{" STA 0,X", "\tstaa\t0,x"},
        LineCase{" LDA A #5", "\tldaa\t#5"},
        LineCase{" LDA B 5,X", "\tldab\t5,x"},
        LineCase{" ORA b\t$10", "\torab\t0x10"},
        LineCase{" STA B #5", "\tstab\t", {"Immediate Addressing Illegal"}},
        LineCase{" STA ALPHA", "\tstaa\tALPHA"},
        LineCase{" CPD #1", "\tcpd\t#1"}));

}  // namespace
}  // namespace yasconv::testing
