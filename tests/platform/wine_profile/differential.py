#!/usr/bin/env python3
"""Compares our private-profile service with the system's own under Wine.

Generates settings files the way other tools and editors leave them, asks both services the same
reads, and also lets Wine read the files that our writes produced. Every answer must agree, except
for the kinds below, where our settings-file rules decide otherwise than the system does.

Not generated, because the two sides are known to differ there and our program never meets it:
characters outside Windows-1251 and broken sequences in a Unicode file (the system maps them to
look-alikes, "\u263a" to "O", we to "?"), and names asked with blanks at their ends (the system
takes them off the name asked; our program asks for fixed names only).

usage: differential.py WORK_DIR PROFILE_ANSWERS WINE_PROBE_EXE
"""

import os
import random
import shutil
import subprocess
import sys
from collections import Counter

SEED = 20261216
FILE_COUNT = 3000
BLANKS = b"\t\v\f\x1a "
QUOTES = b"\"'"

# Kinds of disagreement that our rules fix differently, with the reason, for the closing note.
DOCUMENTED = {
    "quotes": "a value in quotes keeps them with us; the system takes one pair of quotes off",
    "comment": 'a line starting with ";" is a comment with us; the system reads it as a key line',
    "no-equals": 'a line without "=" is no key with us; the system takes it as a key without '
    "value, which hides a later line of the same key",
}

SECTIONS = [b"Param", b"win", b"PARAM", b"Win", b"a b", b"x] [y", b"\xcf\xe0\xf0\xe0\xec", b"\xc0"]
KEYS = [b"Dmax", b"Dmin", b"Dmat", b"win_left", b"win_top", b"DMAX", b"dMin", b"k y",
        b"\xea\xeb\xfe\xf7", b"\xe0", b"x=y"]
VALUES = [b"12,5", b"-5000", b"0x64", b"1E400", b"", b"b=c", b"\"12,5\"", b"'7'", b"\"q",
          b"\"a\" b", b"\" \"", b"\xc0\xff\x80\x98", b"a;b", b"[x]", b"12,5\x1a", b"\xa0" b"1"]

# What our writes put in: mostly what the program writes, some that the rules refuse.
WRITTEN_VALUES = [b"7", b"-12,5", b"\"3\"", b"\xc6\xb9", b"\x98", b" 1", b"1\x1a"]
WRITTEN_WEIGHTS = [8, 6, 2, 2, 1, 1, 1]


def cp1251_chars(rng, count):
    """Bytes 0x80-0xFF that Windows-1251 assigns (all but 0x98)."""
    return bytes(rng.choice([b for b in range(0x80, 0x100) if b != 0x98]) for _ in range(count))


def blanks(rng, most=3):
    return bytes(rng.choice(BLANKS) for _ in range(rng.randint(0, most)))


def value(rng):
    roll = rng.random()
    if roll < 0.08:
        return b"7" * rng.randint(2040, 2056)
    if roll < 0.15:
        return cp1251_chars(rng, rng.randint(1, 6))
    if roll < 0.18:
        return b"1\x00z"
    return rng.choice(VALUES)


def vary_case(rng, name):
    if rng.random() < 0.5:
        return name
    return bytes(c ^ 0x20 if chr(c).isalpha() and c < 0x80 else c for c in name)


class File:
    """One generated file: its lines, what to ask of it, its encoding and line ends."""

    def __init__(self, rng):
        self.encoding = rng.choices(["ansi", "utf-8", "utf-16-le", "utf-16-be"], [14, 3, 2, 1])[0]
        self.eol = rng.choice([b"\n", b"\r\n", b"\r", None])  # None: mixed, with runs
        self.rng = rng
        self.lines = []
        self.queries = {}  # (section, key) -> None, in the order made

    def ask(self, pair):
        self.queries[pair] = None

    def line_end(self):
        if self.eol:
            return self.eol
        return self.rng.choice([b"\n", b"\r\n", b"\r", b"\r\r\n", b"\n\n", b"\n\r"])

    def header(self, name):
        rng = self.rng
        inner = blanks(rng) + name + blanks(rng)
        close = b"" if rng.random() < 0.08 else b"]"
        tail = rng.choice([b"", b"", b" ; note", b" [old]", b"]"]) if close else b""
        self.lines.append(blanks(rng) + b"[" + inner + close + tail + blanks(rng))

    def key(self, name):
        rng = self.rng
        self.lines.append(blanks(rng) + name + blanks(rng) + b"=" + blanks(rng) + value(rng)
                          + blanks(rng))

    def odd_line(self, name):
        rng = self.rng
        self.lines.append(rng.choice([b";" + name + b"=1", b"; " + name + b"=2", b"#" + name + b"=3",
                                      name, b"", b"=5", b"[" + name + b"=6"]))
        if self.lines[-1].startswith((b";", b"[")):
            self.ask((None, self.lines[-1].split(b"=")[0]))

    def build(self):
        rng = self.rng
        if rng.random() < 0.1:
            self.key(rng.choice(KEYS))  # before the first header
            self.ask((b"", rng.choice(KEYS)))
        for _ in range(rng.randint(0, 4)):
            section = rng.choice(SECTIONS)
            self.header(section)
            self.ask((section, None))
            for _ in range(rng.randint(0, 5)):
                name = rng.choice(KEYS)
                (self.odd_line if rng.random() < 0.2 else self.key)(name)
                self.ask((section, name))
        if rng.random() < 0.05:
            self.lines.append(b"x" * 2045 + b"=" + b"y" * 5)
            self.ask((self.last_section(), b"x" * 2045))
        text = b"".join(line + self.line_end() for line in self.lines)
        if rng.random() < 0.3:
            text = text.rstrip(b"\r\n")
        return self.encode(text)

    def last_section(self):
        return next((s for s, _ in reversed(self.queries) if s), b"Param")

    def encode(self, text):
        if self.encoding == "ansi":
            return text
        # Unicode files hold characters, so the code page's bytes become what they stand for.
        decoded = text.replace(b"\x98", b"?").decode("cp1251")
        mark = {"utf-8": b"\xef\xbb\xbf", "utf-16-le": b"\xff\xfe", "utf-16-be": b"\xfe\xff"}
        return mark[self.encoding] + decoded.encode(self.encoding)

    def reads(self):
        """The (section, key) pairs asked of this file, names in varying letter case."""
        rng = self.rng
        pairs = set()
        sections = [s for s, _ in self.queries if s is not None] or [b"Param"]
        for section, key in self.queries:
            section = rng.choice(sections) if section is None else section
            for k in [key] if key else rng.sample(KEYS, 2):
                pairs.add((vary_case(rng, section), vary_case(rng, k)))
        pairs.add((b"Param", b"Dmax"))
        pairs.add((b"nowhere", b"Dmax"))
        return sorted(pairs)


def special_files():
    """Files no generator line makes: empty, only a mark, missing."""
    return [b"", b"\xef\xbb\xbf", b"\xff\xfe", b"\xfe\xff[Param]", None]


def windows_path(path):
    return "Z:" + path.replace("/", "\\")


def run_ours(answers, mode, lines, work):
    inp, out = os.path.join(work, mode + "-in.txt"), os.path.join(work, mode + "-out.txt")
    with open(inp, "w") as f:
        f.write("".join(line + "\n" for line in lines))
    subprocess.run([answers, mode, inp, out], check=True)
    with open(out) as f:
        return f.read().split("\n")[: len(lines)]


def run_wine(probe, queries, work):
    inp, out = os.path.join(work, "wine-in.txt"), os.path.join(work, "wine-out.txt")
    with open(inp, "w") as f:
        f.write("".join(f"{windows_path(p)}\t{s.hex()}\t{k.hex()}\n" for p, s, k in queries))
    subprocess.run(["wine", probe, windows_path(inp), windows_path(out)], check=True)
    with open(out) as f:
        lines = f.read().split("\n")
    if lines[0] != "acp 1251":
        sys.exit(f"the system's code page under Wine is not 1251 but {lines[0]!r}")
    return lines[1: 1 + len(queries)]


def unquoted(ours):
    v = bytes.fromhex(ours)
    return len(v) >= 2 and v[0] == v[-1] and v[0] in QUOTES and v[1:-1].hex()


def explain(query, ours, wine, lines_without_equals):
    """The documented kind that accounts for the disagreement, or None."""
    _, section, key = query
    if key.lstrip(BLANKS).startswith(b";") and ours == "-":
        return "comment"
    if ours != "-" and wine != "-" and unquoted(ours) == wine:
        return "quotes"
    if wine == "-" and ours != "-" and key.lower() in lines_without_equals:
        return "no-equals"
    return None


def file_bytes(path):
    if not os.path.exists(path):
        return b""
    with open(path, "rb") as f:
        return f.read()


def names_without_equals(text):
    for mark, codec in [(b"\xef\xbb\xbf", "utf-8"), (b"\xff\xfe", "utf-16-le"),
                        (b"\xfe\xff", "utf-16-be")]:
        if text.startswith(mark):
            text = text[len(mark):].decode(codec, "replace").encode("cp1251", "replace")
    lines = text.replace(b"\r", b"\n").split(b"\n")
    return {line.strip(BLANKS).lower() for line in lines if b"=" not in line}


def refused_by_our_rules(section, key, value, unicode):
    """Our entry rules, stated once more: the writes that cannot read back as written."""
    def bad_ends(name):
        return name[:1] in [bytes([b]) for b in BLANKS] or name[-1:] in [bytes([b]) for b in BLANKS]
    several_lines = any(c in name for name in (section, key, value) for c in b"\r\n\0")
    return (not section or not key or b"]" in section or b"=" in key or key[:1] in (b";", b"[")
            or bad_ends(section) or bad_ends(key) or bad_ends(value) or several_lines
            or (unicode and b"\x98" in section + key + value))


def writes_changed_other_reads(queries, ours, written_paths, results):
    """Our writes: every entry not written reads as before, a written one as written."""
    before = {(p, s.lower(), k.lower()): a for (p, s, k), a in zip(queries, ours)}
    write_results = iter(results)
    last_written = {}
    for copy, (_, entries) in written_paths.items():
        for s, k, v in entries:
            if next(write_results) == "ok":
                last_written[(copy, s.lower(), k.lower())] = v.hex()
    failures = []
    for (p, s, k), answer in zip(queries, ours):
        if p not in written_paths:
            continue
        original = (written_paths[p][0], s.lower(), k.lower())
        expected = last_written.get((p, s.lower(), k.lower()), before.get(original))
        if expected is not None and answer != expected:
            failures.append(f"our write changed a read: {p} [{s!r}] {k!r}: {expected} -> {answer}")
    return failures


def main():
    work, answers, probe = sys.argv[1:4]
    files_dir = os.path.join(work, "files")
    shutil.rmtree(files_dir, ignore_errors=True)
    os.makedirs(files_dir)
    rng = random.Random(SEED)

    contents = {}  # path -> bytes (None: missing)
    asked = {}  # path -> [(section, key)]
    for i in range(FILE_COUNT):
        f = File(rng)
        data = f.build()
        path = os.path.join(files_dir, f"f{i}.ini")
        contents[path], asked[path] = data, f.reads()
    for i, data in enumerate(special_files()):
        path = os.path.join(files_dir, f"special{i}.ini")
        contents[path], asked[path] = data, [(b"Param", b"Dmax"), (b"win", b"win_left")]
    for path, data in contents.items():
        if data is not None:
            with open(path, "wb") as out:
                out.write(data)

    # Our writes, each into a fresh copy so that the system has never seen the file before.
    writes, written_paths = [], {}
    for path in list(contents)[::2]:
        copy = path.replace(".ini", "-w.ini")
        if contents[path] is not None:
            shutil.copyfile(path, copy)
        entries = []
        for _ in range(rng.randint(1, 3)):
            section, key = rng.choice(asked[path]) if rng.random() < 0.7 else (
                rng.choice(SECTIONS), rng.choice(KEYS))
            entries.append((section, key, rng.choices(WRITTEN_VALUES, WRITTEN_WEIGHTS)[0]))
        writes += [(copy, s, k, v) for s, k, v in entries]
        written_paths[copy] = (path, entries)
    results = run_ours(answers, "write", [f"{p}\t{s.hex()}\t{k.hex()}\t{v.hex()}"
                                          for p, s, k, v in writes], work)
    accepted = Counter()
    failures = []
    for (p, s, k, v), result in zip(writes, results):
        accepted[result] += 1
        data = contents[written_paths[p][0]] or b""
        unicode = data.startswith((b"\xef\xbb\xbf", b"\xff\xfe", b"\xfe\xff"))
        if (result == "refused") != refused_by_our_rules(s, k, v, unicode):
            failures.append(f"our write {result}: {p} [{s!r}] {k!r}={v!r}")

    queries = [(p, s, k) for p in contents for s, k in asked[p]]
    queries += [(copy, s, k) for copy, (path, entries) in written_paths.items()
                for s, k in sorted(set(asked[path]) | {(s, k) for s, k, _ in entries})]
    ours = run_ours(answers, "read", [f"{p}\t{s.hex()}\t{k.hex()}" for p, s, k in queries], work)
    wine = run_wine(probe, queries, work)

    failures += writes_changed_other_reads(queries, ours, written_paths, results)

    kinds = Counter()
    for query, o, w in zip(queries, ours, wine):
        if o == w:
            continue
        kind = explain(query, o, w, names_without_equals(file_bytes(query[0])))
        if kind:
            kinds[kind] += 1
        else:
            failures.append(f"{query[0]} [{query[1]!r}] {query[2]!r}: ours {o}, Wine {w}")

    print(f"profile comparison with Wine: {len(contents)} generated files, {len(written_paths)} "
          f"files written by us ({accepted['ok']} writes made, {accepted['refused']} refused), "
          f"{len(queries)} reads compared")
    print(f"  refused writes ({accepted['refused']}): entries that would not read back as written"
          " (blanks at the ends of a value, ']' in a section name, '=' in a key, ...) or code"
          " 0x98 into a Unicode file; the file stays as it was, and both sides read it so")
    for kind, reason in DOCUMENTED.items():
        print(f"  documented difference '{kind}' ({kinds[kind]} reads): {reason}")
    for line in failures[:40]:
        print("DIFFERENCE " + line)
    print(f"wine profile comparison: {len(queries)} reads, {len(failures)} unexplained differences")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
