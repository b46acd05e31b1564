/*
 * Turns source lines into output lines one at a time. convert_stream reads and numbers them, and
 * convert_line splits each into label, mnemonic, operands and comment, then lets the mnemonic's
 * table entry choose between pseudo-op and instruction. The cursor, output and diagnostics travel
 * together in one context, so each translator goes on where the last one stopped.
 */
#include "converter.h"

#include <string>

#include "expression_translator.h"
#include "line_reader.h"
#include "line_splitter.h"
#include "mnemonic_table.h"
#include "operand_translator.h"
#include "pseudo_ops.h"

namespace yasconv {

void Converter::convert_line(std::string_view line) {
  SplitLine split = split_line(line);
  if (split.comment_line) {
    out_ << *split.comment_line << '\n';
    return;
  }
  OperandCursor cursor(split.operands);
  TranslationContext context{cursor, out_, diagnostics_};
  if (split.mnemonic.empty()) {
    if (!split.label.empty()) out_ << split.label << ':';
  } else if (const MnemonicEntry* entry = find_mnemonic(split.mnemonic); entry == nullptr) {
    // The comment and the line end are still written below, so the output keeps its line.
    diagnostics_.report_line_error("Unrecognized Mnemonic: " + split.mnemonic);
  } else if (entry->operand_class == class_pseudo) {
    // The label is handed over, not written here as for instructions.
    translate_pseudo_op(entry->opcode, PseudoOpLine{split.label, org_seen_}, context);
  } else {
    if (!split.label.empty()) out_ << split.label << ':';
    InstructionSpelling spelling = instruction_spelling(*entry, split.operands);
    cursor.step(spelling.register_length);
    out_ << '\t' << spelling.name << '\t';
    emit_instruction_operand(*entry, context);
  }
  if (split.comment) {
    if (!split.label.empty() || !split.mnemonic.empty()) out_ << '\t';
    out_ << ';' << *split.comment;
  }
  out_ << '\n';
}

void convert_stream(std::istream& in, std::ostream& out, Diagnostics& diagnostics) {
  Converter converter(out, diagnostics);
  LineReader reader(in);
  std::string line;
  long line_number = 0;
  while (reader.next(line)) {
    // Set before converting, so that diagnostics name this line.
    diagnostics.set_line_number(++line_number);
    converter.convert_line(line);
    // Stop at the first failed write rather than convert into nothing.
    if (!out) diagnostics.fatal_error("Can't write object file");
  }
}

}  // namespace yasconv
