#include "expressions.h"

#include "errors.h"
#include "line_memo.h"
#include "scanner.h"
#include "symbols.h"

namespace {

// Recursion stays bounded whatever the line holds; deeper nesting is no
// expression anyone writes.
constexpr int kMaxNesting = 256;
// The expressions being read inside the outermost one: only those count
// here (the outermost, most expressions, is read with no count), so at
// most kMaxNesting - 1 of them.
int nesting = 0;

struct NestingGuard {
  NestingGuard() {
    if (++nesting > kMaxNesting - 1) {
      --nesting;
      abort_line("illegal operand");
    }
  }
  ~NestingGuard() { --nesting; }
  NestingGuard(const NestingGuard&) = delete;
  NestingGuard& operator=(const NestingGuard&) = delete;
};

// Bases are equal when both name the same area or the same external symbol.
bool same_base(const ExprValue& a, const ExprValue& b) {
  return a.area == b.area && a.symbol == b.symbol && a.external == b.external;
}

void take_base(ExprValue& to, const ExprValue& from) {
  to.area = from.area;
  to.symbol = from.symbol;
  to.external = from.external;
}

void make_absolute(ExprValue& v) {
  v.area = nullptr;
  v.symbol = nullptr;
  v.external = false;
}

void add(ExprValue& left, const ExprValue& right) {
  if (!left.has_base()) {
    take_base(left, right);
  } else if (right.has_base()) {
    note_error("cannot add two relocatable items");
  }
  left.value += right.value;
}

void subtract(ExprValue& left, const ExprValue& right) {
  if (right.has_base()) {
    if (same_base(left, right)) {
      make_absolute(left);
      if (right.external) note_error("cannot perform subtract relocation");
    } else {
      note_error("cannot subtract two relocatable items in different areas");
      if (left.external || right.external) note_error("cannot perform subtract relocation");
    }
  }
  left.value -= right.value;
}

std::uint32_t divide(std::uint32_t a, std::uint32_t b, bool remainder) {
  if (b == 0) {
    // A divisor defined further down is still 0 in the first pass.
    note_error("division by zero");
    return 0;
  }
  return remainder ? a % b : a / b;
}

void combine(int op, ExprValue& left, ExprValue& right) {
  if (op == '+') return add(left, right);
  if (op == '-') return subtract(left, right);
  require_absolute(left);
  require_absolute(right);
  std::uint32_t a = left.value, b = right.value;
  switch (op) {
    case '|': left.value = a | b; break;
    case '&': left.value = a & b; break;
    case '^': left.value = a ^ b; break;
    case '<': left.value = a << (b & 31); break;
    case '>': left.value = a >> (b & 31); break;
    case '*': left.value = a * b; break;
    case '/': left.value = divide(a, b, false); break;
    case '%': left.value = divide(a, b, true); break;
  }
}

void name_term(ExprValue& result, int first) {
  result.type = 1;
  make_absolute(result);
  result.value = 0;
  SymbolRecord* sym = find_or_add_symbol(scan_name(first));
  if (memo_recording) memo_read_state();  // its value may change between passes
  if (sym->type != sym_undefined) {
    result.type = sym->type;
    result.value = sym->value;
    result.area = sym->area;
  } else if (sym->flags & sym_global) {
    result.external = true;
    result.symbol = sym;
  } else {
    note_error("undefined symbol: %s", sym->name.c_str());
  }
}

// How tightly each binary operator binds; 0 for every other character. A
// table: it is looked up behind every term.
struct PrecedenceTable {
  std::uint8_t of[256] = {};
  constexpr PrecedenceTable() {
    of['|'] = 1;
    of['&'] = 3;
    of['^'] = 4;
    of['<'] = of['>'] = 5;
    of['+'] = of['-'] = 7;
    of['*'] = of['/'] = of['%'] = 10;
  }
};
constexpr PrecedenceTable kPrecedence;

}  // namespace

int operator_precedence(int c) { return c >= 0 && c < 256 ? kPrecedence.of[c] : 0; }

void require_absolute(ExprValue& value) {
  if (value.is_absolute()) return;
  note_error("absolute expression expected");
  make_absolute(value);
}

namespace {

// An expression inside another: in parentheses, behind a unary operator or
// on the right of a binary one.
void nested_expression(ExprValue& result, int minimum_precedence);

// After blanks: how tightly the binary operator there binds (0: none). The
// operator is left unread.
int precedence_ahead() {
  scan_position = first_non_blank();
  return kPrecedence.of[peek_char()];
}

// The operators behind a term, while they bind tighter than
// minimum_precedence; p is the first one's. Most operands are a lone term,
// so this is kept out of eval_expression.
[[gnu::noinline]] void apply_operators(ExprValue& result, int minimum_precedence, int p) {
  do {
    const int c = read_next_char();
    if (c == '<' || c == '>') {
      if (read_next_char() != c) abort_line("unknown operator: %c", c);
    }
    ExprValue right;
    nested_expression(right, p);
    combine(c, result, right);
    p = precedence_ahead();
  } while (p > minimum_precedence);
}

}  // namespace

namespace {

// Every term that begins with neither a digit nor a name character other
// than '$': kept apart, so that term_from stays small enough for the
// compiler to inline its number reading.
[[gnu::noinline]] void other_term(ExprValue& result, int c) {
  switch (c) {
    case '(':
      nested_expression(result, 0);
      if (skip_space() != ')') abort_line("%c expected", ')');
      return;
    case '-':
    case '~':
    case '>':
    case '<': {
      nested_expression(result, 100);
      require_absolute(result);
      std::uint32_t v = result.value;
      if (c == '-') result.value = 0u - v;
      else if (c == '~') result.value = ~v;
      else if (c == '>') result.value = (v >> 8) & 0xFF;
      else result.value = v & 0xFF;
      return;
    }
    case '\'':
      result.type = 1;
      make_absolute(result);
      result.value = static_cast<std::uint32_t>(scan_char_constant());
      return;
    case '"': {
      result.type = 1;
      make_absolute(result);
      std::uint32_t high = static_cast<std::uint32_t>(scan_char_constant()) & 0xFF;
      std::uint32_t low = static_cast<std::uint32_t>(scan_char_constant()) & 0xFF;
      result.value = high * 256 + low;
      return;
    }
  }
  std::uint32_t number;
  if (scan_number(c, number)) {
    result.value = number;
    make_absolute(result);
    return;
  }
  if (is_name_char(c)) return name_term(result, c);
  abort_line("illegal operand");
}

// The term whose first character c (behind its blanks and a '#') was just
// read.
void term_from(ExprValue& result, int c) {
  // Most terms are a number or a name: they are told apart first.
  if (is_digit_char(c)) {
    std::uint32_t number;
    scan_number(c, number);
    result.value = number;
    make_absolute(result);
    return;
  }
  // '$' may begin a hexadecimal number instead.
  if (c != '$' && is_name_char(c)) return name_term(result, c);
  other_term(result, c);
}

// The operators behind the term just read, for eval_expression.
inline void operators_after_term(ExprValue& result, int minimum_precedence) {
  // An operator that binds no tighter is left unread, for the caller.
  const int p = precedence_ahead();
  if (p > minimum_precedence) apply_operators(result, minimum_precedence, p);
}

// One term with its unary operators.
void parse_term(ExprValue& result) {
  int c = skip_space();
  if (c == '#') c = skip_space();
  term_from(result, c);
}

void nested_expression(ExprValue& result, int minimum_precedence) {
  NestingGuard guard;
  parse_term(result);
  operators_after_term(result, minimum_precedence);
}

}  // namespace

void eval_expression(ExprValue& result, int minimum_precedence) {
  parse_term(result);
  operators_after_term(result, minimum_precedence);
}

void eval_expression_from(ExprValue& result, int first) {
  term_from(result, first);
  operators_after_term(result, 0);
}

std::uint32_t eval_absolute() {
  ExprValue v;
  eval_expression(v, 0);
  require_absolute(v);
  return v.value;
}
