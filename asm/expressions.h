// Expressions: a 32-bit value with its relocation base (none, an area, or an
// external symbol).
#pragma once

#include <cstdint>

struct AreaRecord;
struct SymbolRecord;

struct ExprValue {
  // 1 after a name, dot or character-constant term; numbers leave it as is.
  // The operand parser stores its operand mode here.
  std::uint8_t type = 0;
  bool external = false;   // relative to the external symbol `symbol`
  std::uint32_t value = 0; // all arithmetic wraps in 32 bits
  AreaRecord* area = nullptr;     // base of a relocatable value
  SymbolRecord* symbol = nullptr; // base of an external value

  bool has_base() const { return area != nullptr || symbol != nullptr; }
  bool is_absolute() const { return !external && !has_base(); }
  std::int32_t signed_value() const { return static_cast<std::int32_t>(value); }
  void clear() { *this = ExprValue{}; }
};

// Evaluates at the scan position; stops in front of the first character that
// is not a binary operator of higher precedence than minimum_precedence
// (callers pass 0 for a whole expression).
void eval_expression(ExprValue& result, int minimum_precedence);
// The same (minimum precedence 0) for an expression whose first character
// the caller has just read, past the blanks and the one '#' that
// eval_expression would skip: an operand's.
void eval_expression_from(ExprValue& result, int first);
// A whole expression that must be absolute (.if, .org).
std::uint32_t eval_absolute();
// "absolute expression expected" for a relocatable or external value, which
// is then made absolute (its value kept).
void require_absolute(ExprValue& value);
// 0 for a character that is no binary operator.
int operator_precedence(int c);
