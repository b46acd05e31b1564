// Placeholder until the instruction encoder lands.
#include "encoder.h"

#include "errors.h"

void encode_instruction(const KeywordRecord&) {
  note_error("instruction encoder not available");
}
