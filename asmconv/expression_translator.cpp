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

// True where a closing apostrophe really ends a quoted text: behind it the
// term is over. In 'A+'B the second apostrophe begins the constant 'B.
bool ends_term(char c) {
  return c == '\0' || c == ' ' || c == '\t' || c == ',' || c == ')' || is_operator(c);
}

// Two or more characters up to an apostrophe that ends the term, with no
// ',' or blank between: 'AB'. A ',' or blank inside means a list of
// character constants such as 'A,'B or ' ,'X.
bool is_quoted_text(std::string_view rest, std::size_t closing) {
  return closing != std::string_view::npos && closing >= 2 &&
         rest.substr(0, closing).find_first_of(", \t") == std::string_view::npos &&
         ends_term(closing + 1 < rest.size() ? rest[closing + 1] : '\0');
}

// The cursor stands on an apostrophe. In Motorola sources an apostrophe and
// the one character behind it are a character constant, optionally closed
// by a second apostrophe ('A or 'A'), which the assembler writes 'A. Only
// quoted text of two or more characters is taken as such.
void translate_apostrophe(TranslationContext& context) {
  OperandCursor& cursor = context.cursor;
  cursor.step();
  std::string_view rest = cursor.rest();
  std::size_t closing = rest.find('\'');
  if (is_quoted_text(rest, closing)) {
    std::string_view text = rest.substr(0, closing);
    cursor.step(closing + 1);
    if (text.size() == 2) {
      // 'AB' is the 16-bit constant the assembler writes as "AB, with no
      // closing quote.
      context.out << '"';
      write_constant_char(context.out, text[0]);
      write_constant_char(context.out, text[1]);
    } else {
      context.out << '"' << text << '"';
    }
    context.diagnostics.report_warning(kStringLiteralWarning);
    return;
  }
  context.out << '\'';
  if (cursor.at_end()) {
    context.diagnostics.report_warning(kCharacterLiteralWarning);
    context.diagnostics.report_line_error("Syntax");
    return;
  }
  write_constant_char(context.out, cursor.peek());
  cursor.step();
  if (cursor.at('\'')) {
    cursor.step();
  } else {
    context.diagnostics.report_warning(kCharacterLiteralWarning);
  }
}

// Returns 1 for an address name, else 0.
int translate_name(TranslationContext& context) {
  OperandCursor& cursor = context.cursor;
  std::string_view rest = cursor.rest();
  std::size_t length = 0;
  while (length < rest.size() && is_name_char(rest[length])) ++length;
  std::string_view name = rest.substr(0, length);
  context.out << name;
  cursor.step(length);
  return context.address_names != nullptr && context.address_names->contains(name) ? 1 : 0;
}

// A parenthesised group is copied with its inner expression translated;
// the assembler evaluates it the same way.
int translate_group(TranslationContext& context) {
  context.out << '(';
  context.cursor.step();
  int addresses = translate_expression(context);
  if (context.cursor.at(')')) {
    context.out << ')';
    context.cursor.step();
  } else {
    context.diagnostics.report_line_error("Syntax");
  }
  return addresses;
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

int translate_term(TranslationContext& context) {
  OperandCursor& cursor = context.cursor;
  int sign = 1;
  if (cursor.at('-')) {
    context.out << '-';
    cursor.step();
    sign = -1;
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
    return sign;
  } else if (c == '\'') {
    translate_apostrophe(context);
  } else if (c == '(') {
    return sign * translate_group(context);
  } else if (is_name_start(c)) {
    return sign * translate_name(context);
  }
  return 0;
}

int translate_expression(TranslationContext& context, ForcePrefix prefix) {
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
  int addresses = translate_term(context);
  int first_precedence = 0;
  bool mixed = false;
  while (is_operator(cursor.peek())) {
    char op = cursor.peek();
    if (first_precedence == 0) first_precedence = precedence(op);
    mixed = mixed || precedence(op) != first_precedence;
    context.out << op;
    cursor.step();
    int term = translate_term(context);
    addresses += op == '-' ? -term : term;
  }
  if (mixed) context.diagnostics.report_warning("Expression mixes operators of different precedence");
  return addresses;
}

}  // namespace yasconv
