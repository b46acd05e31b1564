// Directives other than .area, .text, .data and .globl (area_selection.h):
// data, texts, reservation, alignment, .org, .module, .include, conditional
// assembly and the debug directives.
#pragma once

struct KeywordRecord;

// Called by the statement processor with the directive's keyword, the scan
// position behind the keyword. kind_if, kind_else and kind_endif are passed
// also while statements are being skipped; the others only when not.
void process_directive(const KeywordRecord& keyword);
