#include "expression_translator.h"

#include <string_view>

#include "numbers.h"

namespace yasconv {

namespace {

constexpr std::string_view kStringLiteralWarning = "string literal should be used with .ascii directive";
constexpr std::string_view kCharacterLiteralWarning = "character literal does not end with '";

bool is_name_start(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == '.';
}

bool is_name_char(char c) {
  return is_name_start(c) || (c >= '0' && c <= '9') || c == '$';
}

// A backslash starts an escape sequence in the assembler's character
// constants and texts, so it is doubled to stand for itself.
void write_constant_char(std::ostream& out, char c) {
  if (c == '\\') out << '\\';
  out << c;
}

// Digits of the radix at the cursor, written in the assembler's notation.
void translate_digits(TranslationContext& context, int radix, int written_radix) {
  ScannedNumber number = scan_digits(context.cursor.rest(), radix);
  context.cursor.step(number.length);
  if (number.truncated) context.diagnostics.report_warning("Value truncated to 16 bits");
  context.out << format_number(number.value, written_radix);
}

// The cursor stands on an apostrophe. A closing apostrophe later in the
// field makes a quoted constant; without one it is the Motorola character
// form 'c, which the assembler reads the same way.
void translate_apostrophe(TranslationContext& context) {
  OperandCursor& cursor = context.cursor;
  cursor.step();
  std::string_view rest = cursor.rest();
  std::size_t closing = rest.find('\'');
  if (closing == std::string_view::npos) {
    context.out << '\'';
    if (cursor.at_end()) {
      context.diagnostics.report_warning(kCharacterLiteralWarning);
      context.diagnostics.report_line_error("Syntax");
      return;
    }
    write_constant_char(context.out, cursor.peek());
    cursor.step();
    context.diagnostics.report_warning(kCharacterLiteralWarning);
    return;
  }
  std::string_view text = rest.substr(0, closing);
  cursor.step(closing + 1);
  if (text.size() == 1) {
    // 'A' is one character: the assembler's 'A.
    context.out << '\'';
    write_constant_char(context.out, text[0]);
    return;
  }
  if (text.size() == 2) {
    // 'AB' is the 16-bit constant the assembler writes as "AB, with no
    // closing quote. The warning stays: in FCB 'A,'B the second apostrophe
    // closes the first, and the list is not what it seems.
    context.out << '"';
    write_constant_char(context.out, text[0]);
    write_constant_char(context.out, text[1]);
  } else {
    context.out << '"' << text << '"';
  }
  context.diagnostics.report_warning(kStringLiteralWarning);
}

void translate_name(TranslationContext& context) {
  OperandCursor& cursor = context.cursor;
  while (is_name_char(cursor.peek())) {
    context.out << cursor.peek();
    cursor.step();
  }
}

// A parenthesised group is copied with its inner expression translated;
// the assembler evaluates it the same way.
void translate_group(TranslationContext& context) {
  context.out << '(';
  context.cursor.step();
  translate_expression(context);
  if (context.cursor.at(')')) {
    context.out << ')';
    context.cursor.step();
  } else {
    context.diagnostics.report_line_error("Syntax");
  }
}

// The binding strength yas6811 gives an operator. Motorola sources are
// evaluated from left to right, so only an expression whose operators all
// bind alike means the same to both.
int precedence(char op) {
  switch (op) {
    case '|': return 1;
    case '&': return 3;
    case '^': return 4;
    case '+':
    case '-': return 7;
    default: return 10;  // * / %
  }
}

}  // namespace

bool is_operator(char c) {
  return c != '\0' && std::string_view("+-*/&%|^").find(c) != std::string_view::npos;
}

void translate_term(TranslationContext& context) {
  OperandCursor& cursor = context.cursor;
  if (cursor.at('-')) {
    context.out << '-';
    cursor.step();
  }
  while (cursor.at('#')) {
    context.out << '#';
    cursor.step();
  }
  char c = cursor.peek();
  if (c == '%') {
    cursor.step();
    translate_digits(context, 2, 16);
  } else if (c == '@') {
    cursor.step();
    translate_digits(context, 8, 8);
  } else if (c == '$') {
    cursor.step();
    translate_digits(context, 16, 16);
  } else if (c == '0' && (cursor.peek(1) == 'x' || cursor.peek(1) == 'X')) {
    cursor.step(2);
    translate_digits(context, 16, 16);
  } else if (c >= '0' && c <= '9') {
    translate_digits(context, 10, 10);
  } else if (c == '*') {
    context.out << '.';
    cursor.step();
  } else if (c == '\'') {
    translate_apostrophe(context);
  } else if (c == '(') {
    translate_group(context);
  } else if (is_name_start(c)) {
    translate_name(context);
  }
}

void translate_expression(TranslationContext& context, ForcePrefix prefix) {
  OperandCursor& cursor = context.cursor;
  if (cursor.at('<')) {
    context.out << (prefix == ForcePrefix::address ? '*' : '<');
    cursor.step();
  } else if (cursor.at('>')) {
    if (prefix == ForcePrefix::address) {
      context.diagnostics.report_warning("Forced extended addressing not supported");
    } else {
      context.out << '>';
    }
    cursor.step();
  }
  translate_term(context);
  int first_precedence = 0;
  bool mixed = false;
  while (is_operator(cursor.peek())) {
    char op = cursor.peek();
    if (first_precedence == 0) first_precedence = precedence(op);
    mixed = mixed || precedence(op) != first_precedence;
    context.out << op;
    cursor.step();
    translate_term(context);
  }
  if (mixed) context.diagnostics.report_warning("Expression mixes operators of different precedence");
}

}  // namespace yasconv
