// The yas6811 program from outside: naming, options, usage, response files,
// start-up failures, write failures and exit statuses.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <set>

#include "command_line.h"
#include "program_runner.h"

namespace {

// Compared whole with standard output. A usage error is expected to print there and to leave the
// error stream empty, so a change of wording or of stream breaks several tests at once.
const char kUsage[] =
    "Usage: [-o ofile] [@file] file\n"
    "  o    name output file <ofile>\n"
    " -l option obsoleted\n"
    "\n";

// Eight bytes of code: ldaa #5 is 86 05 at offset 0, jmp start is 7E 00 00 at 2 and jsr putc is BD
// 00 00 at 5. putc has no definition here, so it ends up as an external and the object counts two
// global symbols.
const char kModule[] = "start:: ldaa #5\n\tjmp start\n\tjsr putc\n";

TEST(CommandLine, AssemblesTheExampleModule) {
  ScratchDir dir;
  dir.write("prog.s", kModule);
  ProgramRun r = dir.run({"prog.s"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "");
  // The offsets in the R line count from the start of the T line, whose first two bytes are the
  // address. The operand of jmp is therefore at 5, not 3, and that of jsr at 8, not 6. The first
  // entry (00) relocates against the area, the second (02) against symbol 0, putc.
  EXPECT_EQ(dir.read("prog.o"),
            "XH\nH 1 areas 2 global symbols\nM prog.s\nS putc Ref0000\nA text size 8 flags 0\n"
            "S start Def0000\nT 00 00 86 05 7E 00 00 BD 00 00\nR 00 00 00 00 00 05 00 00 02 08 00 00\n");
  EXPECT_TRUE(dir.exists("prog.lis"));
}

TEST(CommandLine, DebugOptionAddsLineRecords) {
  ScratchDir dir;
  dir.write("g.s", "start::\tldaa\t#5\n\tjmp\tstart\n");
  ProgramRun r = dir.run({"-g", "-g", "g.s"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(dir.read("g.o"),
            "XH\nH 1 areas 1 global symbols\nM g.s\nA text size 5 flags 0\n"
            "dbfile g.s\ndbline 1 0\ndbline 2 2\nS start Def0000\n"
            "T 00 00 86 05 7E 00 00\nR 00 00 00 00 00 05 00 00\n");
}

struct NamingCase {
  std::vector<std::string> args;
  std::string source;   // file to create
  std::string object;   // expected object name
  std::string listing;  // expected listing name
};

TEST(CommandLine, OutputNames) {
  // Only the last extension is replaced, and -o moves the object but not the listing. A repeated
  // -o overrides the earlier one, -lg is read as the two options -l and -g, and after "--" a name
  // such as -odd.s is a file instead of -o with the argument dd.s.
  const NamingCase cases[] = {
      {{"prog"}, "prog", "prog.o", "prog.lis"},
      {{"prog.new.s"}, "prog.new.s", "prog.new.o", "prog.new.lis"},
      {{"prog."}, "prog.", "prog.o", "prog.lis"},
      {{"-o", "out.obj", "prog.s"}, "prog.s", "out.obj", "prog.lis"},
      {{"-oout.obj", "prog.s"}, "prog.s", "out.obj", "prog.lis"},
      {{"-o", "a.o", "-o", "b.o", "prog.s"}, "prog.s", "b.o", "prog.lis"},
      {{"-lg", "-g", "prog.s"}, "prog.s", "prog.o", "prog.lis"},
      {{"--", "-odd.s"}, "-odd.s", "-odd.o", "-odd.lis"},
      {{"sub.d/prog"}, "sub.d/prog", "sub.d/prog.o", "sub.d/prog.lis"},
  };
  for (const NamingCase& c : cases) {
    ScratchDir dir;
    std::filesystem::create_directory(dir.path("sub.d"));
    dir.write(c.source, "x == 1\n");
    ProgramRun r = dir.run(c.args);
    EXPECT_EQ(r.status, 0) << c.source << r.err << r.out;
    EXPECT_TRUE(dir.exists(c.object)) << c.source;
    EXPECT_TRUE(dir.exists(c.listing)) << c.source;
    // sub.o would appear if the extension were cut at the dot of the directory name sub.d.
    EXPECT_FALSE(dir.exists("sub.o")) << c.source;
  }
}

// Dots in "..", "." or a directory name must not count as the start of an extension. A name that
// ends in a dot gets the extension without a second dot.
TEST(CommandLine, NameWithExtensionLooksOnlyAtTheLastComponent) {
  EXPECT_EQ(name_with_extension("../src/prog", "o"), "../src/prog.o");
  EXPECT_EQ(name_with_extension("./prog", "lis"), "./prog.lis");
  EXPECT_EQ(name_with_extension("a.b/c.s", "o"), "a.b/c.o");
  EXPECT_EQ(name_with_extension("prog.", "o"), "prog.o");
}

TEST(CommandLine, UsageErrors) {
  struct Case {
    std::vector<std::string> args;
    std::string out;
  };
  // An option behind the source name counts as one more file, so "prog.s -l" gets the same bare
  // usage text as two sources. In "-l:" the -l is accepted and the colon is then taken as an
  // option letter of its own.
  const Case cases[] = {
      {{}, kUsage},
      {{"prog.s", "-l"}, kUsage},
      {{"prog.s", "other.s"}, kUsage},
      {{"-x", "prog.s"}, std::string("yas6811: unrecognized option - x\n") + kUsage},
      {{"-l:", "prog.s"}, std::string("yas6811: unrecognized option - :\n") + kUsage},
      {{"-o"}, std::string("yas6811: option requires an argument - o\n") + kUsage},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    // The source exists, so a failure can only come from the arguments.
    dir.write("prog.s", "");
    ProgramRun r = dir.run(c.args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, "");
    EXPECT_FALSE(dir.exists("prog.o"));
  }
}

TEST(CommandLine, SourcesThatCannotBeRead) {
  ScratchDir dir;
  std::filesystem::create_directory(dir.path("somedir"));
  // A plain open of a FIFO for reading blocks until a writer comes, and none does here. A run that
  // did so would hang instead of reporting an error.
  ASSERT_EQ(::mkfifo(dir.path("pipe.s").c_str(), 0600), 0);
  for (const char* name : {"missing.s", "somedir", "pipe.s"}) {
    ProgramRun r = dir.run({name});
    EXPECT_EQ(r.status, 1) << name;
    EXPECT_EQ(r.err, std::string(name) + ": cannot open.\n");
  }
  EXPECT_FALSE(dir.exists("somedir.o"));
  EXPECT_FALSE(dir.exists("pipe.o"));
}

TEST(CommandLine, OutputsNeverOverwriteTheSourceOrEachOther) {
  struct Case {
    std::vector<std::string> args;
    std::string source;
    std::string err;
  };
  // File names alone do not settle these cases. link.s is a hard link to the source, so it has to
  // be recognised as the same file under another name. The listing does not exist yet when
  // ./prog.lis and sub/../prog.lis are given, so those must be matched by path.
  const Case cases[] = {
      {{"x.o"}, "x.o", "x.o: cannot create: it is the source file.\n"},
      {{"x.lis"}, "x.lis", "x.lis: cannot create: it is the source file.\n"},
      {{"-o", "prog.s", "prog.s"}, "prog.s", "prog.s: cannot create: it is the source file.\n"},
      {{"-o", "link.s", "prog.s"}, "prog.s", "link.s: cannot create: it is the source file.\n"},
      {{"-o", "prog.lis", "prog.s"}, "prog.s", "prog.lis: cannot create: it is also the listing file.\n"},
      {{"-o", "./prog.lis", "prog.s"}, "prog.s", "./prog.lis: cannot create: it is also the listing file.\n"},
      {{"-o", "sub/../prog.lis", "prog.s"}, "prog.s",
       "sub/../prog.lis: cannot create: it is also the listing file.\n"},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    // The hard link below needs prog.s to exist. In the x.o and x.lis cases there is no such file,
    // so no link is made, and those cases do not use it.
    dir.write(c.source, kModule);
    ::link(dir.path("prog.s").c_str(), dir.path("link.s").c_str());
    // Without this directory the path sub/../prog.lis would not resolve.
    std::filesystem::create_directory(dir.path("sub"));
    ProgramRun r = dir.run(c.args);
    EXPECT_EQ(r.status, 1) << c.source;
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(dir.read(c.source), kModule);
    EXPECT_FALSE(dir.exists("prog.lis")) << c.args[1];
  }
}

TEST(CommandLine, FailedWritesAndCreatesExitWithOne) {
  ScratchDir dir;
  dir.write("prog.s", kModule);
  // On Linux /dev/full can be opened but each write to it fails for lack of space. This reaches
  // the write error, where the missing directory below already fails at creation.
  ProgramRun full = dir.run({"-o", "/dev/full", "prog.s"});
  EXPECT_EQ(full.status, 1);
  EXPECT_EQ(full.err, "/dev/full: cannot write.\n");
  ProgramRun missing_dir = dir.run({"-o", "nodir/x.o", "prog.s"});
  EXPECT_EQ(missing_dir.status, 1);
  EXPECT_EQ(missing_dir.err, "cannot create output file nodir/x.o\n");
  std::filesystem::create_directory(dir.path("sub"));
  dir.write("sub/p.s", "");
  // A directory under the listing's name makes its creation fail, even for a user whose rights
  // override file permissions.
  std::filesystem::create_directory(dir.path("sub/p.lis"));
  ProgramRun listing = dir.run({"sub/p.s"});
  EXPECT_EQ(listing.status, 1);
  EXPECT_EQ(listing.err, "sub/p.lis: cannot create.\n");
  EXPECT_FALSE(dir.exists("sub/p.o"));  // dropped when the listing failed
}

TEST(CommandLine, ErrorsWriteNoObjectAndKeepTheListing) {
  ScratchDir dir;
  // The first line is valid, so the (2) in the message also shows that the error is reported at
  // the line of the "*".
  dir.write("bad.s", "x == 1\n*\n");
  ProgramRun r = dir.run({"bad.s"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "!E bad.s(2): letter expected but got *\n");
  EXPECT_FALSE(dir.exists("bad.o"));
  EXPECT_TRUE(dir.exists("bad.lis"));
  // An object that was there is left as it was.
  dir.write("bad.o", "old object\n");
  r = dir.run({"bad.s"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(dir.read("bad.o"), "old object\n");
}

// What a directory holds, by name.
std::set<std::string> names_in(const ScratchDir& dir) {
  // A set, because directory_iterator gives its entries in no fixed order. Comparing the whole set
  // also reveals a temporary file that a run left behind, which checks for single names would
  // miss.
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path("")))
    names.insert(entry.path().filename().string());
  return names;
}

// The outputs are written beside their names and put there at the end:
// a failed run leaves nothing new and changes no file that was there. A
// symbolic link under the object's name is replaced, its target untouched.
TEST(CommandLine, OutputsAppearOnlyWhenComplete) {
  ScratchDir dir;
  dir.write("good.s", kModule);
  dir.write("bad.s", "*\n");
  dir.write("target.o", "old\n");
  ASSERT_EQ(::symlink("target.o", dir.path("link.o").c_str()), 0);
  // The failed run still produces its listing, bad.lis, but link.o must remain a symbolic link to
  // the unchanged target.
  ProgramRun r = dir.run({"-o", "link.o", "bad.s"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(dir.read("target.o"), "old\n");
  EXPECT_EQ(std::filesystem::read_symlink(dir.path("link.o")), "target.o");
  EXPECT_EQ(names_in(dir), (std::set<std::string>{"good.s", "bad.s", "bad.lis", "target.o", "link.o"}));

  r = dir.run({"-o", "link.o", "good.s"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_FALSE(std::filesystem::is_symlink(dir.path("link.o")));
  // The new object belongs in link.o itself. Had it been written through the link, target.o would
  // hold it and the next check would fail.
  EXPECT_EQ(dir.read("link.o").substr(0, 3), "XH\n");
  EXPECT_EQ(dir.read("target.o"), "old\n");

  // A file there keeps its permissions.
  ASSERT_EQ(::chmod(dir.path("link.o").c_str(), 0640), 0);
  r = dir.run({"-o", "link.o", "good.s"});
  struct stat st;
  ASSERT_EQ(::stat(dir.path("link.o").c_str(), &st), 0);
  // With the common umask of 022 a newly created file would get 0644, so 0640 shows that the mode
  // was taken over from the replaced file.
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(names_in(dir),
            (std::set<std::string>{"good.s", "bad.s", "bad.lis", "target.o", "link.o", "good.lis"}));
}

// A file that the run reads as an include is never an output: it would be
// replaced by what was assembled from it.
TEST(CommandLine, AnIncludeIsNeverAnOutput) {
  // The second name is a symbolic link to the include, so the check must see through links. A link
  // to a file the run does not read is simply replaced, as the test above shows.
  for (const char* output : {"defs.inc", "link.inc"}) {
    ScratchDir dir;
    dir.write("main.s", "\t.include \"defs.inc\"\n\tnop\n");
    dir.write("defs.inc", "\tldaa #1\n");
    ASSERT_EQ(::symlink("defs.inc", dir.path("link.inc").c_str()), 0);
    ProgramRun r = dir.run({"-o", output, "main.s"});
    EXPECT_EQ(r.status, 1) << output;
    EXPECT_EQ(r.err, std::string(output) + ": cannot create: it is an include file.\n");
    EXPECT_EQ(dir.read("defs.inc"), "\tldaa #1\n");
    // main.lis is missing from the set on purpose: a refused output leaves no listing either.
    EXPECT_EQ(names_in(dir), (std::set<std::string>{"main.s", "defs.inc", "link.inc"})) << output;
  }
}

// Sources whose object would disagree with itself or with its area, or
// whose text is not all read: never a module and status 0.
TEST(CommandLine, FaultySourcesEndWithAnErrorLine) {
  struct Case {
    std::string source;
    std::string err;     // the whole error output
    std::string object;  // a piece of the object file; "" when none may stay
  };
  // Sizes in the object are hexadecimal. A nop at 0x10 ends at 0x11, so area v has size 11
  // although .org 0 moves back afterwards. Likewise .blkb 0x10000 just fits and prints as 10000,
  // while one byte more is an error. A negative .blkb is accepted as long as the location stays at
  // or above zero: -2 from 3 gives 1, but -1 from 0 fails. In the last two cases only the nop
  // inside the .if stands before the label, so the label moves when the condition changes between
  // passes.
  const Case cases[] = {
      // One name with two values in one module.
      {"\tldd #v1\nv1 = v2\nv2 = v3\nv3 = 300\n\t.word v1\n",
       "!E p.s(5): address changed between phase!\n", ""},
      // A move back leaves the bytes above in the area.
      {"\tnop\n\tnop\n\tnop\n. = . - 2\n", "", "A text size 3 flags 0\nT 00 00 01 01 01\n"},
      {"\tnop\n\tnop\n\tnop\n\t.blkb -2\n", "", "A text size 3 flags 0\nT 00 00 01 01 01\n"},
      {"\t.area v (abs)\n\t.org 0x10\n\tnop\n\t.org 0\n", "", "A v size 11 flags C\n"},
      // An area holds 64 KiB at most.
      {"\t.blkb 0x10000\n", "", "A text size 10000 flags 0\n"},
      {"\t.blkb 0x10001\n", "!E p.s(1): address out of range\n", ""},
      {"\t.blkb 0xFFFFFFFF\n", "!E p.s(1): address out of range\n", ""},
      {"\t.blkb -1\n", "!E p.s(1): address out of range\n", ""},
      {"\t.blkw 0x8000\n. = . + 1\n", "!E p.s(2): address out of range\n", ""},
      {"\t.area v (abs)\n\t.org 0x10001\n", "!E p.s(2): address out of range\n", ""},
      // No index register but x and y.
      {"\tldab\t5,z\n\tstab 5,z\n\tldab 0,\n\tldaa *5,z\n",
       "!E p.s(1): illegal addressing mode\n!E p.s(2): illegal addressing mode\n"
       "!E p.s(3): illegal addressing mode\n!E p.s(4): illegal addressing mode\n",
       ""},
      // The text behind a NUL is lost.
      {std::string("\tnop\0\tbogus\n\tnop\n", 13),
       "!E p.s(1): text after a NUL character ignored\n", ""},
      // No raw CR in an error line.
      {"\tnop\r\tbogus\r", "!E p.s(1): letter expected but got \\r\n", ""},
      // A label on the last line that moved is reported once.
      {".if v1\n\tnop\n.endif\nv1 = v2\nv2 = 1\nlast:", "!E p.s(6): address changed between phase!\n",
       ""},
      // A label that moved has said so; the end of the pass adds nothing.
      {".if v1\n\tnop\n.endif\nv1 = v2\nv2 = 1\nmoved: nop\n\t.word moved\n",
       "!E p.s(6): address changed between phase!\n", ""},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    dir.write("p.s", c.source);
    ProgramRun r = dir.run({"p.s"});
    EXPECT_EQ(r.err, c.err) << c.source;
    // The expected status follows from the error text: a case with no message must succeed, and
    // one with a message must fail.
    EXPECT_EQ(r.status, c.err.empty() ? 0 : 1) << c.source;
    if (c.object.empty()) {
      EXPECT_FALSE(dir.exists("p.o")) << c.source;
    } else {
      EXPECT_NE(dir.read("p.o").find(c.object), std::string::npos) << c.source << dir.read("p.o");
    }
  }
}

TEST(CommandLine, CrLfSourceGivesIdenticalFiles) {
  const std::string clean = "; demo\nstart:: ldaa #5\n\tjmp start\n\t.area d\n\tjsr putc\n.byte 1\n";
  const std::string faulty = clean + "*\n.if 1\n";
  // Puts a CR before each LF and leaves the other characters alone, so both directories hold the
  // same lines with different endings.
  auto dos = [](const std::string& text) {
    std::string out;
    for (char c : text) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return out;
  };
  ScratchDir unix_dir, dos_dir;
  unix_dir.write("p.s", clean);
  unix_dir.write("q.s", faulty);
  dos_dir.write("p.s", dos(clean));
  dos_dir.write("q.s", dos(faulty));
  for (const char* name : {"p.s", "q.s"}) {
    ProgramRun a = unix_dir.run({name});
    ProgramRun b = dos_dir.run({name});
    EXPECT_EQ(a.status, b.status);
    EXPECT_EQ(a.err, b.err);
    EXPECT_EQ(unix_dir.read("p.o"), dos_dir.read("p.o"));
    EXPECT_EQ(unix_dir.read("p.lis"), dos_dir.read("p.lis"));
    EXPECT_EQ(unix_dir.read("q.lis"), dos_dir.read("q.lis"));
  }
  // Equality alone would also hold if both runs had produced nothing, so the real code bytes are
  // looked for once.
  EXPECT_NE(unix_dir.read("p.o").find("T 00 00 86 05"), std::string::npos);
  EXPECT_EQ(unix_dir.run({"q.s"}).err,
            "!E q.s(7): letter expected but got *\n!E q.s(8): .if/.else/.endif mismatched\n");
}

TEST(CommandLine, BufferingSettingLeavesTheTextAlone) {
  ScratchDir dir;
  std::string source;
  // One error for each line makes the error output long enough to pass the size check below; a few
  // short messages would say little about buffering.
  for (int i = 0; i < 40; ++i) source += "*\n";
  dir.write("e.s", source);
  ProgramRun plain = dir.run({"e.s"});
  EXPECT_EQ(plain.status, 1);
  EXPECT_GT(plain.err.size(), 256u);
  // A number, zero, a word and an empty value are all tried. None may change, drop or reorder a
  // character of the messages.
  for (const char* value : {"1", "12", "0", "yes", ""}) {
    ProgramRun r = dir.run({"e.s"}, {std::string("KVO_BUFFERING=") + value});
    EXPECT_EQ(r.err, plain.err) << value;
    EXPECT_EQ(r.status, 1);
  }
  // Usage text goes to standard output, not to the error stream checked above, so it needs a run
  // of its own.
  ProgramRun usage = dir.run({}, {"KVO_BUFFERING=1"});
  EXPECT_EQ(usage.out, kUsage);
}

TEST(ResponseFiles, FormsAndDeletion) {
  struct Case {
    std::vector<std::string> args;
    bool deleted;
  };
  // The file name may be joined to "@" or "@-" or follow as the next word; only the forms with "-"
  // ask for deletion. In the nested case opts is reached through another response file and stays.
  const Case cases[] = {
      {{"@opts"}, false},
      {{"@", "opts"}, false},
      {{"@-opts"}, true},
      {{"@-", "opts"}, true},
      {{"@nested"}, false},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    dir.write("prog.s", kModule);
    // The name out.obj occurs only in this file, so an object of that name proves that its words
    // were used.
    dir.write("opts", "-o out.obj\nprog.s\n");
    dir.write("nested", "@opts\n");
    ProgramRun r = dir.run(c.args);
    EXPECT_EQ(r.status, 0) << c.args[0] << r.out << r.err;
    EXPECT_TRUE(dir.exists("out.obj")) << c.args[0];
    EXPECT_EQ(dir.exists("opts"), !c.deleted) << c.args[0];
  }
}

TEST(ResponseFiles, DeletedAlsoAfterAUsageErrorButNeverASymlink) {
  ScratchDir dir;
  // The words are read before they are judged, so the unknown option still ends in usage text and
  // the file is gone all the same.
  dir.write("opts", "-x\n");
  ProgramRun r = dir.run({"@-opts"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, std::string("yas6811: unrecognized option - x\n") + kUsage);
  EXPECT_FALSE(dir.exists("opts"));

  dir.write("target", "prog.s\n");
  dir.write("prog.s", "");
  // Neither the link nor the file behind it may be removed, although the run itself succeeds with
  // the words read through the link.
  ASSERT_EQ(::symlink("target", dir.path("link").c_str()), 0);
  r = dir.run({"@-link"});
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(dir.exists("link"));
  EXPECT_TRUE(dir.exists("target"));
}

// "@-" never deletes a file that the run also reads or writes, nor one
// named like a source; such a run deletes nothing and assembles nothing.
TEST(ResponseFiles, NeverDeletesAFileInUse) {
  struct Case {
    std::vector<std::string> args;
    std::string err;
    std::string kept;  // the file that must still be there
  };
  // The first case is a forgotten name: "@-" takes the next word, which is the source. In the opts
  // case the file contains its own name and so becomes the source. That inc is an include is known
  // only once main.s has been read, so deletion has to wait until then.
  const Case cases[] = {
      {{"-o", "x.o", "@-", "victim.s"}, "cannot delete response file victim.s: it is named like a source file\n",
       "victim.s"},
      {{"@-defs.inc"}, "cannot delete response file defs.inc: it is named like a source file\n", "defs.inc"},
      {{"@-opts"}, "cannot delete response file opts: it is the source file\n", "opts"},
      {{"-o", "out", "@-out"}, "cannot delete response file out: it is an output file\n", "out"},
      {{"@-inc"}, "cannot delete response file inc: it is an include file\n", "inc"},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    dir.write("victim.s", "\tnop\n");
    dir.write("defs.inc", "prog.s\n");
    dir.write("opts", "opts\n");
    dir.write("out", "prog.s\n");
    dir.write("inc", "main.s\n");
    dir.write("main.s", "\t.include \"inc\"\n");
    dir.write("prog.s", kModule);
    ProgramRun r = dir.run(c.args);
    EXPECT_EQ(r.status, 1) << c.kept;
    // Other messages may come first, for instance from assembling a file that holds only a name,
    // so the comparison starts at the refusal. If that is absent, find gives npos and substr
    // throws, which also fails the test.
    EXPECT_EQ(r.err.substr(r.err.find("cannot delete")), c.err) << c.kept;
    EXPECT_TRUE(dir.exists(c.kept)) << c.kept;
    EXPECT_FALSE(dir.exists("x.o") || dir.exists("prog.o") || dir.exists("opts.o") || dir.exists("main.o"));
  }
}

// Only a whole word of a response file deletes: not one after a ';' on its
// line, nor the piece of one cut by the 2047-character lines.
TEST(ResponseFiles, OnlyWholeWordsDelete) {
  ScratchDir dir;
  dir.write("prog.s", kModule);
  dir.write("notes.txt", "-g\n");
  // This line splits into the words prog.s, ";", see and @-notes.txt. The command line asks for
  // the deletion of remark itself, so that file goes while notes.txt stays.
  dir.write("remark", "prog.s ; see @-notes.txt\n");
  ProgramRun r = dir.run({"@-remark"});
  EXPECT_EQ(r.status, 1);  // ';' and "see" are arguments
  EXPECT_FALSE(dir.exists("remark"));
  EXPECT_TRUE(dir.exists("notes.txt"));
  // Cut after its "@-", the word is "@-" and names the next word, notes.txt.
  dir.write("cut", std::string(2045, ' ') + "@-notes.txt prog.s\n");
  // The 2045 blanks and the two characters "@-" fill the first piece exactly, so notes.txt starts
  // the second. It is still read, and its -g is harmless, but it is not deleted.
  r = dir.run({"@cut"});
  EXPECT_EQ(r.status, 0) << r.err << r.out;
  EXPECT_TRUE(dir.exists("notes.txt"));
  // The same words without the blanks lie in one piece, so here the deletion does take place. This
  // shows that the cut alone made the difference above.
  dir.write("whole", "@-notes.txt prog.s\n");
  r = dir.run({"@whole"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_FALSE(dir.exists("notes.txt"));
}

TEST(ResponseFiles, EmptyFileStaysAsAnArgument) {
  ScratchDir dir;
  // Blanks, a tab and line ends yield no word. The argument then remains as typed and is taken for
  // the source name, which is why the message shows it with its "@-".
  dir.write("empty", "  \n\t\n");
  ProgramRun r = dir.run({"@-empty"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "@-empty: cannot open.\n");
  EXPECT_TRUE(dir.exists("empty"));
}

TEST(ResponseFiles, Failures) {
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  // One word over the limit: the last test below passes exactly 100 words and succeeds.
  std::string hundred_one;
  for (int i = 0; i < 101; ++i) hundred_one += "w ";
  // A missing name is treated as an empty one, hence the blank at the end of the message. In the
  // loop of ping and pong the file reported is the one met a second time. In the chain d0 to d31
  // are 32 open levels, and d32 is refused.
  const Case cases[] = {
      {{"@missing"}, "can't open file missing\n"},
      {{"prog.s", "@"}, "can't open file \n"},
      {{"@-"}, "can't open file \n"},
      {{"@self"}, "response file self names itself\n"},
      {{"@ping"}, "response file ping names itself\n"},
      {{"@many"}, "argument table overflow\n"},
      {{"@d0"}, "response files nested too deeply at d32\n"},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    dir.write("prog.s", "");
    dir.write("self", "-g @self\n");
    dir.write("ping", "@pong\n");
    dir.write("pong", "@ping\n");
    dir.write("many", hundred_one);
    // The chain runs well past the limit, so the nesting error comes before the missing file d41
    // could be noticed.
    for (int i = 0; i <= 40; ++i) dir.write("d" + std::to_string(i), "@d" + std::to_string(i + 1) + "\n");
    ProgramRun r = dir.run(c.args);
    EXPECT_EQ(r.status, 1) << c.args[0];
    EXPECT_EQ(r.err, c.err) << c.args[0];
    EXPECT_EQ(r.out, "");
  }
}

TEST(ResponseFiles, LinesArePiecesOf2047AndCrSeparatesWords) {
  ScratchDir dir;
  dir.write("prog.s", kModule);
  // Read whole, "-lprog.s" would be an option word; cut at character 2047 it
  // is "-l" and "prog.s".
  dir.write("long", std::string(2045, ' ') + "-lprog.s\n");
  // The blanks and "-l" make up 2047 characters, so prog.s starts the next piece. Success depends
  // on the cut, since without it the run would have no source.
  ProgramRun r = dir.run({"@long"});
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  // If the CR stayed part of a word, the object's name would end in a CR and dos.obj would not be
  // found.
  dir.write("dos", "-o\r\ndos.obj\r\nprog.s\r\n");
  r = dir.run({"@dos"});
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_TRUE(dir.exists("dos.obj"));
  std::string hundred;
  // 99 options and the source make exactly 100 words, the largest number accepted here.
  for (int i = 0; i < 99; ++i) hundred += "-g ";
  dir.write("hundred", hundred + "prog.s\n");
  r = dir.run({"@hundred"});
  EXPECT_EQ(r.status, 0) << r.out << r.err;
}

}  // namespace
