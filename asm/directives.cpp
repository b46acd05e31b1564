// Placeholder until the directives land.
#include "directives.h"

#include "errors.h"
#include "symbols.h"

void process_directive(const KeywordRecord& keyword) {
  note_error("directive %s not available", keyword.name);
}
