#pragma once
// Rewrites a Motorola pseudo-operation line into the assembler's
// directive, or reports that there is none.

#include <string_view>

#include "expression_translator.h"

namespace yasconv {

// What a pseudo-operation line needs besides the operand cursor.
struct PseudoOpLine {
  std::string_view label;
  // Set by the first ORG of the run, which opens the absolute area.
  bool& org_seen;
  // Set by a statement that places bytes or reserves room before that ORG:
  // they lie in the relocatable area, not at the start of the absolute one.
  bool& placed_before_org;
};

// Writes the label and the directive for the pseudo code; the driver adds
// the comment and the line end. Returns true when the label stands for an
// address (every label but that of an EQU of a number).
bool translate_pseudo_op(int pseudo_code, const PseudoOpLine& line, TranslationContext& context);

}  // namespace yasconv
