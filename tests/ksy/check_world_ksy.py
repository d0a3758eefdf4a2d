#!/usr/bin/env python3
"""docs/world.ksy against zonedump: for a table of world files, the values
that the description parses, put into the report's lines, must be the bytes
that the tool writes, and a file the tool rejects must fail to parse.

Compiles the description to Python with the kaitai-struct-compiler package
on node (tools/compile_ksy.py), and parses with the kaitaistruct runtime.

  check_world_ksy.py --ksy docs/world.ksy --format-doc docs/world-format.md
                     --compiler DIR --zonedump TOOL --make-world MAKE_WORLD
                     --sample SAMPLE --work DIR

First, every field must be named, typed and placed as the tables of
docs/world-format.md say (checked in whole worlds, with the positions that a
parser compiled in debug mode records), and its doc must say the same place.

Where node, the compiler package or the runtime is missing, the check is
skipped (status 77); where ZONEDUMP_KSC_REQUIRED=1, as CI sets it once it
has installed them, it fails instead.
"""

import argparse
import importlib
import os
import re
import runpy
import shutil
import subprocess
import sys

SKIP = 77
OTHER_LANGUAGES = ("javascript", "java", "cpp_stl", "csharp", "ruby", "php", "perl", "lua",
                   "nim", "rust")

# The layout, as docs/world-format.md gives it.
HEADER = 29
OBJECT = 31
ENTITY = 22
FIXED = 461
TAIL = 20


def unavailable(why):
    if os.environ.get("ZONEDUMP_KSC_REQUIRED", "") == "1":
        print("world.ksy: FAILED: required, but cannot run: " + why)
        sys.exit(1)
    print("world.ksy: skipped: " + why)
    sys.exit(SKIP)


def compile_ksy(args):
    """Compiles the description to Python in the work directory; returns its module."""
    # The generated module needs the runtime; tools/compile_ksy.py reads the .ksy with yaml.
    for module, package in (("kaitaistruct", "python3-kaitaistruct"), ("yaml", "python3-yaml")):
        try:
            importlib.import_module(module)
        except ImportError:
            unavailable("%s lacks the module %s (%s)" % (sys.executable, module, package))
    node = shutil.which("node") or shutil.which("nodejs")
    if node is None:
        unavailable("no node")
    if not os.path.isfile(os.path.join(args.compiler, "package.json")):
        unavailable("no kaitai-struct-compiler package in " + args.compiler)
    out = os.path.join(args.work, "python")
    shutil.rmtree(out, ignore_errors=True)
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    run = subprocess.run([sys.executable, os.path.join(root, "tools", "compile_ksy.py"),
                          "--compiler", args.compiler, "python", out, args.ksy],
                         stdout=subprocess.PIPE, stderr=subprocess.STDOUT, check=False)
    if run.returncode != 0:
        print("world.ksy: FAILED: it does not compile:")
        print(run.stdout.decode(errors="replace"))
        sys.exit(1)
    version = run.stdout.decode().split(":")[0]
    # Format IDEs and hex editors run it in their own language: it must
    # compile for those too (the compiler's Go writer cannot take its texts).
    for language in OTHER_LANGUAGES:
        other = subprocess.run([sys.executable, os.path.join(root, "tools", "compile_ksy.py"),
                                "--compiler", args.compiler, language,
                                os.path.join(args.work, language), args.ksy],
                               stdout=subprocess.PIPE, stderr=subprocess.STDOUT, check=False)
        if other.returncode != 0:
            print("world.ksy: FAILED: it does not compile for %s:" % language)
            print(other.stdout.decode(errors="replace")[:2000])
            sys.exit(1)
    sys.path.insert(0, out)
    return importlib.import_module("world"), version


def layout_tables(format_doc):
    """The fields of docs/world-format.md's tables, by section: for each, its
    offset (an expression in N, M, B and T), size and type."""
    sections = {"## Object record": "object_record", "## Entity record": "entity_record",
                "## Fixed block": "world", "## Settings tail": "world"}
    type_sizes = {"int16": 2, "uint16": 2, "uint32": 4, "uint8": 1}
    fields = {"object_record": {}, "entity_record": {}, "world": {}}
    section = None
    with open(format_doc, encoding="utf-8") as f:
        for line in f:
            heading = next((k for k in sections if line.startswith(k)), None)
            if heading or line.startswith("#"):
                section = sections.get(heading)
                continue
            # The two counts, from the layout's code block.
            count = re.match(r"^(\S.*?)\s{2,}(\d+)\s{2,}(numobj|nument)\b", line)
            if count:
                fields["world"][count.group(3)] = (count.group(1), int(count.group(2)), "int16")
                continue
            if section is None or not line.startswith("|") or "`" not in line:
                continue
            cells = [c.strip() for c in line.strip().strip("|").split("|")]
            at = next(i for i, c in enumerate(cells) if c.startswith("`"))
            names = re.findall(r"`(\w+)`", cells[at])
            if ".." in cells[at]:  # `sval1` .. `sval4`
                stem = names[0].rstrip("0123456789")
                first, last = int(names[0][len(stem):]), int(names[1][len(stem):])
                names = ["%s%d" % (stem, i) for i in range(first, last + 1)]
            offsets = [o.strip() for o in cells[0].split(",")]
            kind = cells[at + 1]
            text = re.match(r"char\[(\d+)\]", kind)
            size = int(cells[1]) if at == 2 else (int(text.group(1)) if text else type_sizes[kind])
            for name, offset in zip(names, offsets if len(offsets) > 1 else offsets * len(names)):
                fields[section][name] = (offset, size, kind)
    return fields


def record_tables(format_doc):
    """The two record tables of docs/world-format.md's layout block, by the
    description's names: each one's offset and the size of a record."""
    tables = {}
    with open(format_doc, encoding="utf-8") as f:
        for line in f:
            table = re.match(r"^(\S.*?)\s{2,}(\d+) \u00d7 [NM]\s{2,}(object|entity) table\b", line)
            if table:
                name = {"object": "objects", "entity": "entities"}[table.group(3)]
                tables[name] = (table.group(1), int(table.group(2)))
    return tables


def doc_problems(ksy, tables, records):
    """Every field's doc: as the format's tables give the field, "At OFFSET,
    TYPE" (or "SIZE bytes" for bytes and "SIZE bytes a record" for a record
    table), so that a reader of either finds the same place."""
    problems = []

    def told(where, field, offset, what):
        doc = " ".join(field.get("doc", "").split())
        said = re.match(r"At (.+?), (\d+ bytes(?: a record)?|\w+(?:\[\d+\])?)(?=[.,;]|$)", doc)
        said = said.groups() if said else None
        if said != (" ".join(offset.split()), what):
            problems.append("%s %s: its doc says %s; the format says at %s, %s" % (
                where, field["id"], "at %s, %s" % said if said else repr(doc[:40]), offset, what))

    for type_name, table in tables.items():
        seq = ksy["seq"] if type_name == "world" else ksy["types"][type_name]["seq"]
        for field in seq:
            name = field.get("-orig-id", field["id"])
            if name in table:
                offset, size, kind = table[name]
                told(type_name, field, offset, "%d bytes" % size if kind == "bytes" else kind)
            elif name in records:
                offset, size = records[name]
                told(type_name, field, offset, "%d bytes a record" % size)
    if set(records) != {"objects", "entities"}:
        problems.append("the format's layout block gives record tables %s" % sorted(records))
    return problems


def check_layout(args, worlds):
    """Every field of the description, named and placed as the format's
    tables say: its start and size in whole worlds, and the type it reads."""
    import yaml
    with open(args.ksy, encoding="utf-8") as f:
        ksy = yaml.safe_load(f)
    tables = layout_tables(args.format_doc)
    stored = {"int16": "s2", "uint16": "u2", "uint32": "u4", "uint8": "u1"}
    problems = doc_problems(ksy, tables, record_tables(args.format_doc))

    def seq_of(type_name):
        return ksy["seq"] if type_name == "world" else ksy["types"][type_name]["seq"]

    for type_name, table in tables.items():
        named = [f.get("-orig-id", f["id"]) for f in seq_of(type_name)]
        extra = {"world": ["magic", "marks", "objects", "entities"]}.get(type_name, [])
        here = set(named) - set(extra)
        if here != set(table):
            problems.append("%s: fields the format's tables lack: %s; fields missing here: %s" % (
                type_name, sorted(here - set(table)), sorted(set(table) - here)))
        for field, name in zip(seq_of(type_name), named):
            if name not in table:
                continue
            kind = table[name][2]
            got = field.get("type")
            if got in ksy["types"]:
                got = ksy["types"][got]["seq"][0].get("type")
            want = "strz" if kind.startswith("char[") else stored.get(kind)
            if got != want:
                problems.append("%s %s reads %s; the format says %s" % (type_name, name, got, kind))

    debug_dir = os.path.join(args.work, "python-debug")
    shutil.rmtree(debug_dir, ignore_errors=True)
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    subprocess.run([sys.executable, os.path.join(root, "tools", "compile_ksy.py"), "--debug",
                    "--compiler", args.compiler, "python", debug_dir, args.ksy],
                   stdout=subprocess.DEVNULL, check=True)
    # Beside the module that parses the worlds, under no module name of its own.
    module = runpy.run_path(os.path.join(debug_dir, "world.py"))

    def place(offset, names):
        return eval(re.sub(r"(\d)([A-Z])", r"\1*\2", offset), {"__builtins__": {}}, names)

    def compare(where, debug, name, start, size):
        got = debug[name]
        if (got["start"], got["end"] - got["start"]) != (start, size):
            problems.append("%s: %s at %d, %d bytes; the format says at %d, %d bytes" % (
                where, name, got["start"], got["end"] - got["start"], start, size))

    for world_name, data in worlds:
        w = module["World"](module["KaitaiStream"](module["BytesIO"](data)))
        w._read()  # pylint: disable=protected-access
        n, m = counts(data)
        names = {"N": n, "M": m, "B": 33 + OBJECT * n + ENTITY * m}
        names["T"] = names["B"] + FIXED
        compare(world_name, w._debug, "magic", 0, 27)  # pylint: disable=protected-access
        compare(world_name, w._debug, "marks", 27, HEADER - 27)  # pylint: disable=protected-access
        for field in ksy["seq"]:
            name = field.get("-orig-id", field["id"])
            if name in tables["world"]:
                offset, size, _ = tables["world"][name]
                compare(world_name, w._debug, field["id"], place(offset, names), size)
        for table, records, start, size in (("object_record", w.objects, HEADER + 2, OBJECT),
                                            ("entity_record", w.entities,
                                             HEADER + 4 + OBJECT * n, ENTITY)):
            debug = w._debug["objects" if table == "object_record" else "entities"]
            for i, record in enumerate(records):
                compare(world_name, {"%s %d" % (table, i): debug["arr"][i]},
                        "%s %d" % (table, i), start + size * i, size)
                for field in ksy["types"][table]["seq"]:
                    if field["id"] not in tables[table]:
                        continue  # told above
                    offset, field_size, _ = tables[table][field["id"]]
                    compare("%s %s %d" % (world_name, table, i), record._debug, field["id"],
                            place(offset, names), field_size)
    return problems


def report_chunks(w):
    """The report's lines from the parsed values, each named by its field.
    Rows are named by their table and record number."""
    def text(s):
        return s.encode("latin-1")

    yield "magic", w.magic[:-1] + b"\n"
    yield "numobj", b"numobj %d\n" % w.numobj.value
    yield "useflr", b"useflr %d\n" % w.useflr
    yield "useclg", b"useclg %d\n" % w.useclg
    yield "nument", b"nument %d\n" % w.nument.value
    yield "Playrx", b"Playrx %d\n" % w.playrx.value
    yield "Playry", b"Playry %d\n" % w.playry.value
    yield "curlev", b"curlev %d\n" % w.curlev.value
    yield "world_tag", text(w.world_tag.value) + b"\n"
    for label in ("palpath", "libpath", "grdpath", "weppath", "curpal", "cur_db"):
        yield label, b"%s %s\n" % (label.encode(), text(getattr(w, label)))
    yield "memlft", b"memlft %d\n" % w.memlft.value
    # A field whose condition fails is not there at all.
    if getattr(w, "dntdrb", None) is not None:
        yield "dntdrb", b"dntdrb %d\n" % w.dntdrb.value
    if w.tail_reach == w.TailReach.complete:
        for label in ("dntfde", "dntdrf", "dntbmp", "ffrill"):
            yield label, b"%s %d\n" % (label.encode(), getattr(w, label).value)
        yield "frill", b"frill  %d\n" % w.frill
        yield "noradr", b"noradr %d\n" % w.noradr.value
        yield "osnap", b"osnap  %d\n" % w.osnap.value
        yield "gsnpst", b"gsnpst %d\n" % w.gsnpst.value
    yield "tamobj", b"tamobj %d\n" % w.numobj.value
    for i, o in enumerate(w.objects):
        yield "object %d" % i, b'%6d %6d %5u %5u "%12s" "%8s" %5u\n' % (
            o.kind.value, o.sval.value, o.uval1.value, o.uval2.value,
            text(o.long_name), text(o.short_name), o.bval.value)
    for i, e in enumerate(w.entities):
        yield "entity %d" % i, b"%1u %3u %6d %6d %6d %6d %04X %5u %5u %5u %5u\n" % (
            e.flag.value, e.code.value, e.sval1.value, e.sval2.value, e.sval3.value,
            e.sval4.value, e.bits.value, e.uval1.value, e.uval2.value, e.uval3.value,
            e.uval4.value)


def check(world, name, data, tool, work):
    """None when the description agrees with the tool on data, else what differs."""
    path = os.path.join(work, "case.wld")
    with open(path, "wb") as f:
        f.write(data)
    run = subprocess.run([tool, path], stdout=subprocess.PIPE, check=False)
    report = run.stdout
    try:
        w = world.World.from_bytes(data)
    except Exception as error:  # pylint: disable=broad-except
        if run.returncode == 1 and report == b"\nInvalid File Format\n":
            return None
        return "the description fails (%s: %s); the tool wrote status %d" % (
            type(error).__name__, error, run.returncode)
    if run.returncode != 0:
        return "the description parses it; the tool gave status %d" % run.returncode
    at = 0
    try:
        chunks = list(report_chunks(w))
    except Exception as error:  # pylint: disable=broad-except
        return "its values cannot be read (%s: %s)" % (type(error).__name__, error)
    for field, chunk in chunks:
        if report[at:at + len(chunk)] != chunk:
            line_end = report.find(b"\n", at)
            tool_line = report[at:line_end + 1 if line_end >= 0 else len(report)]
            return "%s at report byte %d: the tool wrote %r, the description gives %r" % (
                field, at, tool_line, chunk)
        at += len(chunk)
    if at != len(report):
        return "the tool wrote more after the last row: %r" % report[at:at + 80]
    return None


def counts(data):
    numobj = int.from_bytes(data[HEADER:HEADER + 2], "little", signed=True)
    at = HEADER + 2 + OBJECT * max(numobj, 0)
    nument = int.from_bytes(data[at:at + 2], "little", signed=True)
    return max(numobj, 0), max(nument, 0)


def cut_lengths(sample):
    """Where to cut the sample: in and at the edges of every section."""
    n, m = counts(sample)
    objects = HEADER + 2
    nument = objects + OBJECT * n
    entities = nument + 2
    b = entities + ENTITY * m
    t = b + FIXED
    at = {
        "header": [0, 26, 27, 28],
        "numobj": [HEADER, HEADER + 1],
        "object table": [objects, objects + 1, objects + 2, objects + 9, objects + 30,
                         objects + OBJECT, objects + OBJECT + 1, objects + OBJECT + 21,
                         objects + OBJECT + 25, nument - 1],
        "nument": [nument, nument + 1],
        "entity table": [entities, entities + 1, entities + 13, entities + ENTITY + 7, b - 1],
        "fixed block": [b, b + 1, b + 3, b + 5, b + 6, b + 8, b + 13, b + 14, b + 15, b + 100,
                        b + 271, b + 300, b + 315, b + 320, b + 344, b + 345, b + 404,
                        b + 435, b + 440, b + 448, b + 455, t - 1],
        "settings tail": [t, t + 1, t + 2, t + 3, t + 4, t + 5, t + 6, t + 7, t + 8, t + 13,
                          t + 14, t + 19, t + TAIL],
    }
    return [(section, length) for section, lengths in at.items() for length in lengths]


def two_objects(small):
    """A world of two objects, with every pair of kinds that sets the flags."""
    objects = HEADER + 2
    cases = []
    for k0, k1 in ((22, 22), (7, 22), (22, 7), (7, 7)):
        data = bytearray(small)
        data[objects:objects + 2] = k0.to_bytes(2, "little")
        data[objects + OBJECT:objects + OBJECT + 2] = k1.to_bytes(2, "little")
        cases.append(("two objects, kinds %d %d" % (k0, k1), bytes(data)))
    return cases


def patched(sample):
    """The sample with chosen values, for the derived values and the odd words."""
    n, m = counts(sample)
    objects = HEADER + 2
    b = objects + OBJECT * n + 2 + ENTITY * m
    t = b + FIXED

    def put(data, at, value):
        return data[:at] + value + data[at + len(value):]

    def word(value):
        return value.to_bytes(2, "little", signed=value < 0)

    cases = []
    for label, value in (("ffrill", -3), ("ffrill", 0), ("ffrill", 1), ("ffrill", -32768),
                         ("ffrill", -1), ("ffrill", 32767)):
        cases.append(("%s %d" % (label, value), put(sample, t + 12, word(value))))
    for k0, k1 in ((22, 22), (7, 22), (22, 7), (22 + 256, 22)):
        data = put(put(sample, objects, word(k0)), objects + OBJECT, word(k1))
        cases.append(("kinds %d %d" % (k0, k1), data))
    cases.append(("dntdrb FFFF", put(sample, t + 4, b"\xff\xff")))
    cases.append(("memlft FFFFFFFF", put(sample, t, b"\xff" * 4)))
    cases.append(("memlft cut after 00", put(sample, t, b"\x00")[:t + 1]))
    cases.append(("memlft cut after 00 00 00", put(sample, t, b"\x00" * 3)[:t + 3]))
    cases.append(("Playrx 8000", put(sample, b, b"\x00\x80")))
    cases.append(("world_tag without NUL", put(sample, b + 6, b"TAGTAGTAG")))
    cases.append(("world_tag NUL first", put(sample, b + 6, b"\x00XY")))
    cases.append(("world_tag cut after 2", put(sample, b + 6, b"AB")[:b + 8]))
    cases.append(("world_tag cut after 8", put(sample, b + 6, b"ABCDEFGH")[:b + 14]))
    cases.append(("palpath without NUL", put(sample, b + 315, b"P" * 30)))
    cases.append(("palpath with a line end", put(sample, b + 315, b"C:\\\n\x1a\r\x00")))
    cases.append(("kind cut after 16", put(sample, objects, b"\x16\x01")[:objects + 1]))
    cases.append(("numobj 0", put(sample, HEADER, word(0))))
    cases.append(("numobj 1", put(sample, HEADER, word(1))))
    cases.append(("numobj -1", put(sample, HEADER, word(-1))))
    cases.append(("numobj 5, ends 40 bytes after it", put(sample, HEADER, word(5))[:HEADER + 42]))
    cases.append(("numobj 32767, 200 bytes", put(sample, HEADER, word(32767))[:200]))
    cases.append(("nument -32768", put(sample, objects + OBJECT * n, word(-32768))))
    cases.append(("bytes after the tail", sample + b"\xff" * 40))
    cases.append(("long names without NUL", put(put(sample, objects + 8, b"L" * 13),
                                                 objects + 21, b"S" * 9)))
    return cases


def not_worlds(sample):
    return [("magic in lower case", sample[:6].lower() + sample[6:]),
            ("no NUL after the magic", sample[:26] + b"1" + sample[27:]),
            ("a text file", b"hello\n")]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    for option in ("ksy", "format_doc", "compiler", "zonedump", "make_world", "sample", "work"):
        parser.add_argument("--" + option.replace("_", "-"), required=True)
    args = parser.parse_args()
    os.makedirs(args.work, exist_ok=True)
    world, version = compile_ksy(args)

    with open(args.sample, "rb") as f:
        sample = f.read()
    made = {}
    for what in ("small", "largest", "random_largest"):
        path = os.path.join(args.work, what + ".wld")
        subprocess.run([args.make_world, what, path], check=True)
        with open(path, "rb") as f:
            made[what] = f.read()
    corpus_dir = os.path.join(args.work, "corpus")
    shutil.rmtree(corpus_dir, ignore_errors=True)
    os.makedirs(corpus_dir)
    subprocess.run([args.make_world, "corpus", corpus_dir], check=True)
    corpus = []
    for name in sorted(os.listdir(corpus_dir)):
        with open(os.path.join(corpus_dir, name), "rb") as f:
            corpus.append(("corpus " + name, f.read()))

    groups = [
        ("whole", [("sample", sample), ("largest", made["largest"]),
                   ("random_largest", made["random_largest"])]),
        ("cut", [("sample cut at %d (%s)" % (length, section), sample[:length])
                 for section, length in cut_lengths(sample)]),
        ("patched", patched(sample) + two_objects(made["small"])),
        ("not a world", not_worlds(sample)),
        ("corpus", corpus),
    ]
    layout_worlds = [("sample", sample), ("small", made["small"])] + [
        (name, data) for name, data in corpus
        if name in ("corpus empty_world.wld", "corpus many_records.wld")]
    problems = check_layout(args, layout_worlds)
    for problem in problems:
        print("FAIL layout: " + problem)
    if problems:
        print("world.ksy: FAILED: its fields are not where docs/world-format.md puts them")
        return 1
    print("layout: every field named, typed and placed as docs/world-format.md says, in " +
          ", ".join(name for name, _ in layout_worlds))

    failures = 0
    total = 0
    for group, cases in groups:
        for name, data in cases:
            total += 1
            problem = check(world, name, data, args.zonedump, args.work)
            if problem is not None:
                failures += 1
                print("FAIL %s (%d bytes): %s" % (name, len(data), problem))
        if group == "cut":
            print("cut lengths: " + " ".join("%d" % len(d) for _, d in cases))
    sizes = ", ".join("%d %s" % (len(cases), group) for group, cases in groups)
    if failures:
        print("world.ksy: FAILED: %d of %d files differ from zonedump's report (%s)" %
              (failures, total, sizes))
        return 1
    print("world.ksy: %d of %d files agree with zonedump's report, every value, and every "
          "field is where docs/world-format.md puts it (%s; %s, Python runtime %s)" % (total, total, sizes, version,
                                          sys.modules["kaitaistruct"].__version__))
    return 0


if __name__ == "__main__":
    sys.exit(main())
