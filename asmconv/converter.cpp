#include "converter.h"

#include <string>

#include "line_reader.h"
#include "line_splitter.h"
#include "mnemonic_table.h"
#include "operand_translator.h"
#include "pseudo_ops.h"

namespace yasconv {

void Converter::convert_line(std::string_view line) {
  statement_.str("");
  SplitLine split = split_line(line);
  if (split.comment_line) {
    write_line(*split.comment_line);
    return;
  }
  std::string comment;
  if (split.comment) {
    if (!split.label.empty() || !split.mnemonic.empty()) comment = "\t";
    comment += ';';
    comment += *split.comment;
  }
  try {
    translate_statement(split);
  } catch (const FatalError&) {
    out_ << statement_.view();
    throw;
  }
  write_line(comment);
}

void Converter::translate_statement(const SplitLine& split) {
  OperandCursor cursor(split.operands);
  TranslationContext context{cursor, statement_, diagnostics_};
  bool label_is_address = true;
  if (split.mnemonic.empty()) {
    if (!split.label.empty()) statement_ << split.label << ':';
  } else if (const MnemonicEntry* entry = find_mnemonic(split.mnemonic); entry == nullptr) {
    diagnostics_.report_line_error("Unrecognized Mnemonic: " + split.mnemonic);
    return;  // the label is not written either
  } else if (entry->operand_class == class_pseudo) {
    // Only ORG and EQU ask which names are addresses.
    context.address_names = &address_names_;
    label_is_address = translate_pseudo_op(entry->opcode, PseudoOpLine{split.label, org_seen_, placed_before_org_}, context);
  } else {
    if (!split.label.empty()) statement_ << split.label << ':';
    if (!org_seen_) placed_before_org_ = true;
    InstructionSpelling spelling = instruction_spelling(*entry, split.operands);
    cursor.step(spelling.register_length);
    statement_ << '\t' << spelling.name << '\t';
    emit_instruction_operand(*entry, context);
  }
  if (split.label.empty()) return;
  if (label_is_address) {
    address_names_.emplace(split.label);
  } else if (auto known = address_names_.find(split.label); known != address_names_.end()) {
    address_names_.erase(known);
  }
}

// The statement and its comment as one line. The assembler reads a longer
// line in pieces and takes the rest for statements, so a comment is cut to
// fit; code cannot be, and such a line is only reported.
void Converter::write_line(std::string_view comment) {
  std::string_view text = statement_.view();
  std::size_t line_start = text.rfind('\n');
  std::size_t length = text.size() - (line_start == std::string::npos ? 0 : line_start + 1);
  if (length > kMaxOutputLine) {
    diagnostics_.report_warning("Line longer than 510 characters: the assembler reads it in pieces");
  } else if (length + comment.size() > kMaxOutputLine) {
    std::size_t room = kMaxOutputLine - length;
    // Not inside a UTF-8 sequence.
    while (room > 0 && (static_cast<unsigned char>(comment[room]) & 0xC0) == 0x80) --room;
    comment = comment.substr(0, room);
    if (comment.find(';') == std::string_view::npos) comment = {};
    diagnostics_.report_warning("Comment cut to fit the assembler's line length");
  }
  out_ << text << comment << '\n';
}

void convert_stream(std::istream& in, std::ostream& out, Diagnostics& diagnostics) {
  Converter converter(out, diagnostics);
  LineReader reader(in);
  std::string line;
  long line_number = 0;
  while (reader.next(line)) {
    diagnostics.set_line_number(++line_number);
    if (reader.stray_eof_mark()) diagnostics.report_line_error("Ctrl-Z before the end of the file");
    converter.convert_line(line);
    // Stop at the first failed write rather than convert into nothing.
    if (!out) diagnostics.fatal_error("Can't write object file");
  }
}

}  // namespace yasconv
