// Operand syntax: #e, e, *e, e,x, e,y, ,x, ,y and register names.
#include "operands.h"

#include <stdexcept>

#include "errors.h"
#include "expressions.h"
#include "scanner.h"
#include "symbols.h"

namespace {

int char_at(std::size_t position) {
  if (position >= source_line.size()) return 0;
  return static_cast<unsigned char>(source_line[position]);
}

bool ends_word(int c) {
  return c == 0 || c == ' ' || c == '\t' || c == '\n' || c == ',' || c == ']' || c == ';';
}

// Register names by their letter (letter case folded): most operands are
// tried as a register first, and one read then finds the only candidate.
// Every register name is one letter, so a register is its letter with the
// end of a word behind it.
class RegisterIndex {
 public:
  RegisterIndex() {
    for (const RegisterName& reg : register_table) {
      if (reg.name[0] == 0 || reg.name[1] != 0) throw std::logic_error("a register name is not one letter");
      const RegisterName*& slot = by_first_[fold_case(reg.name[0])];
      if (slot) throw std::logic_error("register names share a letter");
      slot = &reg;
    }
  }
  const RegisterName* candidate(int first) const { return by_first_[first]; }

 private:
  const RegisterName* by_first_[256] = {};
};

// Built before main from the constant register table.
const RegisterIndex register_index;

// The register named at position p of the line (no blanks skipped): its
// code, the cursor behind it; else 0 and the cursor unmoved. (At the line's
// end this reads the line feed or NUL behind it, which ends a word.)
// Inline wherever a register may stand: a call costs as much as the test.
[[gnu::always_inline]] inline std::uint8_t register_at(std::size_t p) {
  const char* line = source_line.data();
  const RegisterName* reg = register_index.candidate(fold_case(line[p]));
  if (!reg || !ends_word(static_cast<unsigned char>(line[p + 1]))) return 0;
  scan_position = p + 1;
  return reg->code;
}

// Behind an address or offset and its comma: x or y makes the operand
// indexed; another register is an error; anything else is left for the
// caller that reads a further operand (the cursor goes back onto the comma)
// and keeps `otherwise`. For any other caller an address, a comma and no
// index register (5,z) is no addressing mode at all: the line ends there,
// with nothing emitted. A missing comma is reported, and what stands there
// is read again.
// Inline in both places: every indexed operand passes here.
[[gnu::always_inline]] inline std::uint8_t index_register_after_comma(std::uint8_t otherwise,
                                                                      bool operand_follows) {
  // The caller has moved onto the first non-blank.
  const std::size_t comma = scan_position;
  const bool has_comma = source_line[comma] == ',';
  if (has_comma) {
    scan_position = comma + 1;
  } else {
    expect_comma();  // reports it
  }
  const std::uint8_t reg = match_register();
  if (reg == reg_x) return mode_indexed_x;
  if (reg == reg_y) return mode_indexed_y;
  if (reg != 0) {
    note_error("absolute expression expected");
    return mode_none;
  }
  if (has_comma && !operand_follows) abort_line("illegal addressing mode");
  scan_position = comma;
  return otherwise;
}

// The first character of the expression behind '#' or '*', read: as the
// expression reader would, blanks and one more '#' are skipped.
int first_of_expression() {
  const int c = skip_space();
  return c == '#' ? skip_space() : c;
}

// Nothing but the value says whether an address is direct or extended.
std::uint8_t mode_by_value(const ExprValue& value) {
  if (!value.is_absolute()) return mode_extended;
  return value.value <= 0xFF ? mode_direct : mode_extended;
}

}  // namespace

bool match_word(const char* name) {
  std::size_t length = 0;
  for (; name[length] != 0; ++length) {
    if (fold_case(char_at(scan_position + length)) != fold_case(name[length]))
      return false;
  }
  if (!ends_word(char_at(scan_position + length))) return false;
  scan_position += length;
  return true;
}

std::uint8_t match_register() { return register_at(first_non_blank()); }

std::uint8_t parse_operand(ExprValue& value, bool operand_follows) {
  std::uint8_t mode = mode_none;
  const int c = skip_space();
  if (c == '#') {
    eval_expression_from(value, first_of_expression());
    mode = mode_immediate;
  } else if (c == ',') {
    value.value = 0;
    const std::uint8_t reg = match_register();
    if (reg == reg_x) {
      mode = mode_indexed_x;
    } else if (reg == reg_y) {
      mode = mode_indexed_y;
    } else {
      note_error("absolute expression expected");
    }
  } else if (c == '*') {
    eval_expression_from(value, first_of_expression());
    mode = more_on_line() ? index_register_after_comma(mode_direct, operand_follows) : std::uint8_t{mode_direct};
  } else {
    // Only what begins with a letter can be a register name.
    if (is_name_char(c)) {
      const std::uint8_t reg = register_at(scan_position - 1);
      if (reg != 0) {
        value.type = reg;
        return reg;
      }
    }
    eval_expression_from(value, c);
    if (!more_on_line()) {
      mode = mode_by_value(value);
    } else {
      // An address followed by a comma and a further operand (the mask of a
      // bit instruction, as converted Motorola source writes it) is taken by
      // its value like a lone address; a relocatable one needs the '*'.
      mode = index_register_after_comma(
          value.is_absolute() ? mode_by_value(value) : std::uint8_t{mode_none}, operand_follows);
    }
  }
  if ((mode == mode_direct || mode == mode_indexed_x || mode == mode_indexed_y) &&
      value.is_absolute() && value.value > 0xFF) {
    note_error("invalid direct page expression");
  }
  value.type = mode;
  return mode;
}
