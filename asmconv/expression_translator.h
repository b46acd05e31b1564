#pragma once
// Rewrites one Motorola expression into the assembler's syntax, textually:
// numbers change notation, '*' (the location counter) becomes '.', names
// and operators are copied in source order. Nothing is evaluated.

#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <unordered_set>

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

// Names whose value is an address in an area (labels, and equates of
// addresses), as opposed to plain numbers. The assembler keeps the two
// apart where it needs an absolute value.
struct NameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};
using AddressNames = std::unordered_set<std::string, NameHash, std::equal_to<>>;

struct TranslationContext {
  OperandCursor& cursor;
  std::ostream& out;
  Diagnostics& diagnostics;
  // The address names of the lines before; none where nobody asks.
  const AddressNames* address_names = nullptr;
};

// Writes the expression at the cursor and leaves the cursor behind it. The
// expression ends at the first character that is neither part of a term
// nor an operator, a blank included. Returns the number of address terms
// ('*' and address names) it adds less the number it subtracts: 1 for an
// address moved by numbers, 0 for a number or the distance of two
// addresses.
int translate_expression(TranslationContext& context, ForcePrefix prefix = ForcePrefix::copy);

// Writes one term (an optional '-', any '#', then a number, '*', a
// character constant, a parenthesised group or a name). Returns its
// address count as translate_expression does.
int translate_term(TranslationContext& context);

// One of the operators "+-*/&%|^".
bool is_operator(char c);

}  // namespace yasconv
