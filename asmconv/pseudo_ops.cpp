#include "pseudo_ops.h"

#include <sstream>

namespace yasconv {

namespace {

enum PseudoCode {
  // The codes up to code_fcc place bytes or reserve room.
  code_rmb = 0,
  code_fcb = 1,
  code_fdb = 2,
  code_fcc = 3,
  code_org = 4,
  code_equ = 5,
  code_zmb = 6,
  code_fill = 7,
  code_opt = 8,
  code_ignored = 9,
  code_page = 10,
  code_global = 12,
};

// Expressions separated by ','. Whatever character follows an expression
// is taken; anything but ',' ends the list, so a blank before a ',' ends it.
void emit_list(TranslationContext& context) {
  OperandCursor& cursor = context.cursor;
  for (;;) {
    cursor.skip_blanks();
    translate_expression(context);
    bool more = cursor.at(',');
    cursor.step();
    if (!more) return;
    context.out << ',';
  }
}

// The delimiter is the first character; the text runs to its next
// occurrence. Backslashes are doubled because the assembler's .ascii reads
// them as escapes.
void emit_delimited_text(TranslationContext& context) {
  std::string_view field = context.cursor.rest();
  if (field.empty()) return;
  context.out << "\t.ascii\t";
  char delimiter = field[0];
  std::size_t closing = field.find(delimiter, 1);
  std::size_t end = closing == std::string_view::npos ? field.size() : closing + 1;
  if (closing == std::string_view::npos) context.diagnostics.report_line_error("Missing Delimiter");
  for (char c : field.substr(0, end)) {
    if (c == '\\') context.out << '\\';
    context.out << c;
  }
  context.cursor.step(end);
}

// The first ORG opens the absolute area that .org needs. The label goes
// behind the .org so that the assembler gives it the new address. An
// address such as *+16 or HERE+2 is no absolute value to the assembler,
// which moves to it by an assignment to '.' instead; the absolute area
// starts at 0, so both reach the same place, unless statements before this
// first ORG placed bytes: those lie in another area, and '.' would count
// from 0 without them.
void emit_org(const PseudoOpLine& line, TranslationContext& context) {
  const bool first = !line.org_seen;
  if (first) {
    line.org_seen = true;
    context.diagnostics.report_warning("Dummy \".area memory(abs)\" added");
    context.out << "\t.area memory(abs)\n";
  }
  std::ostringstream target;
  TranslationContext target_context{context.cursor, target, context.diagnostics, context.address_names};
  bool address = translate_expression(target_context) == 1;
  if (address && first && line.placed_before_org)
    context.diagnostics.report_line_error("ORG to an address needs an ORG to a number before the code");
  context.out << (address ? "\t.\t=\t" : "\t.org\t") << target.str();
  if (!line.label.empty()) context.out << '\t' << line.label << ':';
}

void emit_global(TranslationContext& context) {
  if (context.cursor.at_end()) {
    context.diagnostics.report_line_error("Syntax");
    return;
  }
  context.out << "\t.globl\t";
  emit_list(context);
}

}  // namespace

bool translate_pseudo_op(int pseudo_code, const PseudoOpLine& line, TranslationContext& context) {
  if (pseudo_code <= code_fcc && !line.org_seen) line.placed_before_org = true;
  if (!line.label.empty() && pseudo_code != code_org) {
    context.out << line.label;
    if (pseudo_code != code_equ) context.out << ':';
  }
  switch (pseudo_code) {
    case code_rmb:
      context.out << "\t.blkb\t";
      translate_expression(context);
      break;
    case code_fcb:
      context.out << "\t.byte\t";
      emit_list(context);
      break;
    case code_fdb:
      context.out << "\t.word\t";
      emit_list(context);
      break;
    case code_fcc:
      emit_delimited_text(context);
      break;
    case code_org:
      emit_org(line, context);
      break;
    case code_equ:
      context.out << "\t=\t";
      if (line.label.empty()) {
        context.diagnostics.report_line_error("EQU requires label");
        return false;
      }
      return translate_expression(context) == 1;
    case code_zmb:
      context.diagnostics.report_line_error("ZMB not supported");
      break;
    case code_fill:
      context.diagnostics.report_line_error("FILL not supported");
      break;
    case code_opt:
      context.diagnostics.report_warning("assmbler option not supported");
      break;
    case code_ignored:
      break;
    case code_page:
      context.diagnostics.report_warning("PAGE not supported");
      break;
    case code_global:
      emit_global(context);
      break;
    default:
      context.diagnostics.fatal_error("Pseudo error");
  }
  return true;
}

}  // namespace yasconv
