#!/usr/bin/env python3
"""Runs two yas6811 binaries on the same sources and compares every output
byte: object file, listing, standard output and error output, exit status,
with and without -g. For speed work: a faster assembler must not change a
single byte.
  compare_binaries.py OLD NEW [count of generated sources, default 40]
Sources: the benchmark programs, asm/fuzz/seeds/*.s, the .s fixtures, the
raw-string sources of the assembler's tests, and generated ones (errors,
includes, conditionals, CR LF, NUL bytes, tabs, over-long lines, many areas,
values that change between passes)."""
import os, random, re, shutil, subprocess, sys, tempfile

root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

INSTR = ["ldaa #{v}", "ldab {v}", "staa {v}", "ldx #{v}", "ldd {s},x", "std {s},y", "addd #{v}",
         "cpd {s},x", "ldy {v}", "cpx {s},y", "sub a *{s}", "bset {s},x,#{s}", "bclr {s},#{s}",
         "inx", "iny", "lsr d", "neg {v}", "inc {s},x", "psh x", "pul y", "tst {s},y", "rts",
         "jsr {n}", "jmp {n}", "ldx {n}", "bra {n}", "beq {n}", "bne {t}", "brclr *{s},#1,{n}",
         "brset {s},x,#{s},{n}", "ldaa {n}", "ldaa {n},x", "stx {n}+1", "ldaa #<{n}", "ldd #>{n}",
         "ldaa .", "bra .", "jmp .+2", "ldaa {n}-{n}", "ldaa {v}/{z}", "lda a {v}", "psh d",
         "jmp 5", "staa #{s}", "ldaa {v},z", "ldaa", "inx inx", "nosuch {v}", "ldaa #'c",
         "bra {big}", "ldaa {n} ; comment", "\tldab\t{s}\t", "LDAA #{v}", "bset {n},#1"]
OTHER = [".byte {s}, {v}, {n}", ".word {n}, {v}", ".ascii \"ab\\tc\"", ".asciz /xy/", ".blkb {s}",
         ".blkw 2", ".even", ".odd", ".globl {n}", "{n} = {v}", "{n} == {n}+1", ". = .+{s}",
         "{n}:", "{n}::", "{d}$:", "{n}: ldaa #{s}", ".area {a}", ".area {a} (abs)", ".text",
         ".data", ".org {v}", ".module m{s}", ".dbfile f{s}.c", ".dbline {s}", ".dbfunc e f{s} _f",
         "1$: bra 1$", ".if {n}", ".if {s}-{s}", ".else", ".endif", ".include \"inc{s}.s\"",
         ".include \"missing.s\"", "= 3", "9", "{n}", "  ; only a comment", ""]
NAMES = ["a1", "b2", "loop", "fwd", "ext", "Label", "x1", "long_name_" + "z" * 30, "sym", "f0"]


def operand(rng, kind):
    if kind == "v":
        return rng.choice(["0x12", "0x1234", "$FF", "0b101", "017", "255", "256", "-1", "0x10000",
                           "fwd", "sym+2", "'a"])
    if kind == "s":
        return str(rng.choice([0, 1, 5, 0x20, 0x7F, 0xFF]))
    if kind == "z":
        return rng.choice(["0", "2", "fwd"])
    if kind == "big":
        return rng.choice(["0x400", ".+300", "fwd"])
    if kind == "d":
        return str(rng.choice([1, 2, 10, 300]))
    if kind == "a":
        return rng.choice(["text", "data", "seg1", "seg2", "abs1"])
    return rng.choice(NAMES)


def fill(rng, template):
    return re.sub(r"\{(\w+)\}", lambda m: operand(rng, m.group(1)), template)


def generate(rng, index, directory):
    lines = []
    clean = index % 2 == 0  # few errors: most lines are repeated from earlier passes
    for _ in range(rng.randint(20, 400)):
        pool = INSTR if rng.random() < 0.6 else OTHER
        if clean:
            pool = INSTR[:30] if rng.random() < 0.8 else OTHER[:24]
        line = fill(rng, rng.choice(pool))
        lead = rng.choice(["  ", "\t", "", " \t "])
        if not line.endswith(":") and not re.match(r"^\w+ =|^\d", line):
            line = lead + line
        if rng.random() < (0.005 if clean else 0.03):
            line += " ;" + "x" * rng.randint(500, 1200)
        if rng.random() < (0.002 if clean else 0.02):
            line = line[: len(line) // 2] + "\0" + line[len(line) // 2:]
        lines.append(line)
    if rng.random() < 0.3:
        lines.append("fwd = 0x10")
    elif rng.random() < 0.3:
        lines.append("fwd: .blkb 0x300")
    sep = "\r\n" if rng.random() < 0.3 else "\n"
    text = sep.join(lines) + (sep if rng.random() < 0.8 else "")
    name = f"gen{index}.s"
    with open(os.path.join(directory, name), "wb") as f:
        f.write(text.encode("latin-1"))
    return name


def write_includes(rng, directory):
    for s in [0, 1, 5, 32, 127, 255]:
        lines = [fill(rng, rng.choice(INSTR + OTHER[:12])) for _ in range(rng.randint(1, 12))]
        if s == 5:
            lines.append('.include "inc1.s"')  # nests, and recurses through inc1
        if s == 1:
            lines.append('.include "inc5.s"')
        with open(os.path.join(directory, f"inc{s}.s"), "w") as f:
            f.write("\n".join("  " + l for l in lines) + "\n")


def bench_sources(directory):
    # The benchmark's program: the same text its generator writes.
    names = []
    block = ["  ldaa #0x12", "  ldab 0x5A", "  staa 0x1234", "  ldx #0x1000", "  ldd 4,x", "  std 6,y",
             "  addd #0x100", "  cpd 2,x", "  ldy 0x20", "  cpx 3,y", "  sub a *0x30", "  bset 3,x,#0x80",
             "  bclr 0x41,#0x02", "  inx", "  iny", "  lsr d", "  neg 0x1234", "  inc 7,x", "  psh x",
             "  pul x", "  tst 5,y", "  ; a comment line", "  .byte 1, 2, 0x33", "  .word 0x1234"]
    for lines_wanted in (3000, 100000):
        out, written, n = [], 0, 0
        while written < lines_wanted:
            if n % 500 == 0:
                out.append(f".area seg{n // 500}")
                written += 1
            f, ext = f"f{n}", f"ext{n % 50}"
            nxt = f if (n + 1) % 500 == 0 else f"f{n + 1}"
            out += [f".globl {f}", f"{f}:"] + block
            out += [f"  brclr *0x40,#1,{f}", f"  beq {f}", f"  bsr {f}", "1$:", f"  jsr {ext}",
                    f"  ldx {ext}", f"  jmp {f}", f"  bne {nxt}", "  rts"]
            written += 2 + len(block) + 9
            n += 1
        out.append(f"f{n}:")
        name = f"mix{lines_wanted}.s"
        with open(os.path.join(directory, name), "w") as fh:
            fh.write("\n".join(out) + "\n")
        names.append(name)
    return names


def test_sources(directory):
    # The sources written into the assembler's tests: runs of adjacent C
    # string literals that hold a line feed.
    names = []
    literal_run = re.compile(r'(?:"(?:[^"\\\n]|\\.)*"\s*)+')
    literal = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
    for test in sorted(os.listdir(os.path.join(root, "asm", "tests"))):
        if not test.endswith(".cpp"):
            continue
        text = open(os.path.join(root, "asm", "tests", test), encoding="latin-1").read()
        for i, m in enumerate(literal_run.finditer(text)):
            body = "".join(literal.findall(m.group(0)))
            try:
                source = body.encode("latin-1").decode("unicode_escape").encode("latin-1")
            except (UnicodeDecodeError, UnicodeEncodeError):
                continue
            if b"\n" not in source or source.startswith((b"XH", b"!E")):
                continue
            name = f"t_{test[:-4]}_{i}.s"
            with open(os.path.join(directory, name), "wb") as f:
                f.write(source)
            names.append(name)
    return names


def run(binary, directory, name, options):
    out_name = name + ("g" if options else "")
    for ext in (".o", ".lis"):
        p = os.path.join(directory, os.path.splitext(name)[0] + ext)
        if os.path.exists(p):
            os.remove(p)
    r = subprocess.run([binary] + options + [name], cwd=directory, capture_output=True, timeout=60)
    outputs = [r.returncode, r.stdout, r.stderr]
    for ext in (".o", ".lis"):
        p = os.path.join(directory, os.path.splitext(name)[0] + ext)
        outputs.append(open(p, "rb").read() if os.path.exists(p) else None)
    return outputs


def main():
    old, new = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    count = int(sys.argv[3]) if len(sys.argv) > 3 else 40
    rng = random.Random(6811)
    directory = tempfile.mkdtemp(prefix="yas_compare_")
    names = bench_sources(directory)
    for src in sorted(os.listdir(os.path.join(root, "asm", "fuzz", "seeds"))):
        shutil.copy(os.path.join(root, "asm", "fuzz", "seeds", src), directory)
        names.append(src)
    shutil.copy(os.path.join(root, "tests", "fixtures", "yasconv", "sample.s"), os.path.join(directory, "yasconv_sample.s"))
    names.append("yasconv_sample.s")
    names += test_sources(directory)
    write_includes(rng, directory)
    names += [generate(rng, i, directory) for i in range(count)]
    differ = 0
    status = {}
    for name in names:
        for options in ([], ["-g"]):
            a, b = run(old, directory, name, options), run(new, directory, name, options)
            status[a[0]] = status.get(a[0], 0) + 1
            if a != b:
                differ += 1
                fields = ["status", "stdout", "stderr", "object", "listing"]
                bad = [fields[i] for i in range(5) if a[i] != b[i]]
                print(f"DIFFERS {name} {' '.join(options)}: {', '.join(bad)}")
    # Outputs that are no plain file of their own: a device, a link, the
    # error stream's file.
    special = 0
    for name in names[:3] + [n for n in names if n.startswith("gen")][:6]:
        base = os.path.splitext(name)[0]
        cases = [f"{{b}} -o /dev/stdout {name}",
                 f"ln -sf {base}.target {base}.link; {{b}} -o {base}.link {name}; cat {base}.target",
                 f"{{b}} {name} 2>{base}.lis; cat {base}.lis",
                 f"{{b}} -o {base}.lis {name} 2>&1"]
        for case in cases:
            results = []
            for binary in (old, new):
                for junk in (base + ".target", base + ".lis", base + ".o"):
                    if os.path.exists(os.path.join(directory, junk)):
                        os.remove(os.path.join(directory, junk))
                r = subprocess.run(case.format(b=binary), shell=True, cwd=directory, capture_output=True)
                results.append((r.returncode, r.stdout, r.stderr))
            special += 1
            if results[0] != results[1]:
                differ += 1
                print(f"DIFFERS {name}: {case}")
    print(f"{len(names)} sources x 2 option sets and {special} runs with special outputs compared; "
          f"exit statuses {status}; {differ} differ")
    print(f"sources kept in {directory}")
    sys.exit(1 if differ else 0)


if __name__ == "__main__":
    main()
