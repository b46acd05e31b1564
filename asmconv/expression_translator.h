#pragma once
// Rewrites one Motorola expression into the assembler's syntax, textually:
// numbers change notation, '*' (the location counter) becomes '.', names
// and operators are copied in source order. Nothing is evaluated.

#include <ostream>

#include "diagnostics.h"
#include "operand_cursor.h"

namespace yasconv {

// What a leading '<' or '>' means where the expression stands.
enum class ForcePrefix {
  // An address of an instruction: '<' forces direct addressing and is
  // written as the assembler's '*'; '>' (forced extended) has no
  // counterpart and is dropped with a warning, since the assembler itself
  // chooses extended for labels and for values above 255.
  address,
  // Anywhere else the characters are copied.
  copy,
};

struct TranslationContext {
  OperandCursor& cursor;
  std::ostream& out;
  Diagnostics& diagnostics;
};

// Writes the expression at the cursor and leaves the cursor behind it. The
// expression ends at the first character that is neither part of a term
// nor an operator, a blank included.
void translate_expression(TranslationContext& context, ForcePrefix prefix = ForcePrefix::copy);

// Writes one term (an optional '-', any '#', then a number, '*', a
// character constant, a parenthesised group or a name).
void translate_term(TranslationContext& context);

// One of the operators "+-*/&%|^".
bool is_operator(char c);

}  // namespace yasconv
