// Debug lines of the object file: the compiler's directives and -g.
#include <gtest/gtest.h>

#include "encoder_test_support.h"

namespace {

using namespace enctest;

// The object lines between the first A line and the T lines.
std::string area_part(const Assembled& run) {
  std::string text;
  bool started = false;
  for (const std::string& line : run.object) {
    if (line.rfind("A ", 0) == 0) started = true;
    if (line.rfind("T ", 0) == 0) break;
    if (started) text += line + "\n";
  }
  return text;
}

struct Case {
  const char* source;
  const char* area_lines;
};

TEST(DebugRecords, CompilerDirectives) {
  const Case cases[] = {
      // a repeated file adds nothing; functions come before lines
      {".dbfile a.c\n.dbline 3\nnop\n.dbfile a.c\n.dbfunc main\n.blkb 0x3F\n.dbline 12\n",
       "A text size 40 flags 0\ndbfile a.c\ndbfunc main 1\ndbline 3 0\ndbline C 40\n"},
      {".dbfile a.c\n.dbfile b.c\n.dbfile a.c\n.dbsfunc f\n",
       "A text size 0 flags 0\ndbfile a.c\ndbfile b.c\ndbfile a.c\ndbfunc f 0\n"},
      // each area keeps its own current file; without one the line is dropped
      {".dbfile a.c\n.area data\n.dbline 5\n.dbfunc g\n.dbfile d.c\n.dbline 6\n.text\n.dbline 7\n",
       "A text size 0 flags 0\ndbfile a.c\ndbline 7 0\nA data size 0 flags 0\ndbfile d.c\ndbline 6 0\n"},
      // the word is read like atoi reads it
      {".dbfile x.c\n.dbline 12abc\n.dbline junk\n.dbline -1\n.dbline 4294967297\n",
       "A text size 0 flags 0\ndbfile x.c\ndbline C 0\ndbline 0 0\ndbline FFFFFFFF 0\ndbline 1 0\n"},
  };
  for (const Case& c : cases) {
    const Assembled run = assemble_text(c.source);
    EXPECT_EQ(area_part(run), c.area_lines) << c.source;
    EXPECT_EQ(run.result.error_text, "") << c.source;
    expect_valid_object(run);
  }
}

TEST(DebugRecords, NoDebugLinesWithoutDirectivesOrOption) {
  const Assembled run = assemble_text("nop\n.include \"i.s\"\n", {{"i.s", "nop\n"}});
  EXPECT_EQ(area_part(run), "A text size 2 flags 0\n");
}

TEST(DebugRecords, SourceLinesOfInstructions) {
  // Only instructions get lines; each include switch starts a record, and
  // the records are written newest first.
  const Assembled run = assemble_text("nop\nlbl: .byte 1\n\tldaa #1\n.include \"i.s\"\nnop\n",
                                      {{"i.s", "inx\n"}}, 1);
  EXPECT_EQ(area_part(run),
            "A text size 6 flags 0\n"
            "dbfile prog.s\ndbline 5 5\n"
            "dbfile i.s\ndbline 1 4\n"
            "dbfile prog.s\ndbline 1 0\ndbline 3 2\n");
}

TEST(DebugRecords, LinesAfterAnIncludeThatSwitchedAreasKeepTheirFile) {
  const Assembled run = assemble_text("nop\n.include \"inc.s\"\n.area text\nnop\n",
                                      {{"inc.s", ".area data\nnop\n"}}, 1);
  EXPECT_EQ(area_part(run),
            "A text size 2 flags 0\n"
            "dbfile prog.s\ndbline 4 1\n"
            "dbfile inc.s\n"
            "dbfile prog.s\ndbline 1 0\n"
            "A data size 1 flags 0\n"
            "dbfile prog.s\n"
            "dbfile inc.s\ndbline 2 0\n");
}

}  // namespace
