// Areas and global names: .area, .text, .data, .globl and select_area.
#pragma once

struct AreaRecord;
struct KeywordRecord;

// Makes the area current: saves the location counter in the old area, takes
// the new one's, ends the pending object records.
void select_area(AreaRecord* area);
// .area name [(attr, ...)], .text [(...)], .data [(...)].
void area_directive(const KeywordRecord& keyword);
// .globl name {, name}
void globl_directive();
