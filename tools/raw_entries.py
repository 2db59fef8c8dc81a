#!/usr/bin/env python3
"""Dictionary entries written whole into a translation.

Usage: raw_entries.py --ketrel PROGRAM --dictionaries FOLDER
                      [--directions enru,ruen,...] [--words 100000] [--jobs N] [--keep FOLDER]
       raw_entries.py --scan SOURCE OUTPUT --to LANGUAGE

A translation is one chosen sense of an entry, in its form; the text of an
entry (`хорошо;как следует;...NродникVхлынуть`, `go down;get off;descend`,
`h\\arise`, `V[T]пускать`) is never one. This translates, in every
direction, the first lines of the training part of the corpus
(DATA/corpus/train-<pair>.<lang>) up to the given number of words, one
segment a line, and lists every output line that holds the marks of an
entry's text:

- a `;` or `/` between two letters, more often than the source line has it
  (a source's "и/или" may come out as "and/or");
- a class letter glued inside a word: a capital Latin letter with a letter
  on each side, of which one is Cyrillic (`полностьюNродник`), or, in a
  Latin output, between small letters (`descendVrun`), where the source
  line does not hold the same word (a name such as JavaScript is copied);
- a reference to another headword (`h\\arise`, `n\\abacus`), grammar in
  brackets after a class letter (`V[T]`), or the marks of a context
  variant (a headword's `*`, a backquoted context word).

It prints the lines it found and a count per direction, and exits 1 when
there is any. With --scan it reads a source and an output file of the same
lines instead of translating. Without the training part (the data folder
set-up made has none), it says so and exits 77, which CTest counts as a
skipped test.
"""

import argparse
import os
import re
import subprocess
import sys
import tempfile

_DIRECTIONS = {
    "enru": ("en", "ru", "enru"), "deru": ("de", "ru", "deru"), "frru": ("fr", "ru", "frru"),
    "ruen": ("ru", "en", "enru"), "rude": ("ru", "de", "deru"), "rufr": ("ru", "fr", "frru"),
}
SKIPPED = 77

_CYR = "а-яёА-ЯЁ"
_LAT_SMALL = "a-zß-öø-ÿœ"
_LETTER = f"[{_CYR}A-Za-zÀ-ÖØ-öø-ÿŒœ]"
# A sense or meaning separator between two letters.
_SEPARATOR = re.compile(f"(?<={_LETTER})[;/](?={_LETTER})")
# A class letter glued inside a word, with a Cyrillic letter beside it.
_CLASS_CYRILLIC = re.compile(f"[{_CYR}][A-Z](?={_LETTER})|{_LETTER}[A-Z](?=[{_CYR}])")
# The letters that open a class's readings in an entry.
_CLASS_LETTERS = "ACDEFGHIJKMNOPQRSTUVXY"
# A class letter between small Latin letters (descendVrun); a Latin output
# only, and only where the source has fewer capitals inside its words: a
# name written in Latin letters keeps those of its Cyrillic spelling
# (МакГрат, Буэнос-Айрес).
_CLASS_LATIN = re.compile(f"[{_LAT_SMALL}][{_CLASS_LETTERS}](?=[{_LAT_SMALL}])")
_INNER_CAPITAL = re.compile(f"(?<={_LETTER})-?[A-ZА-ЯЁÀ-ÖØ-Þ]")
# A reference to another headword, grammar after a class letter, the marks
# of a context variant.
_ENTRY_MARKS = re.compile(f"(?:^|(?<=[\\s{_CYR}A-Za-z]))[a-z]\\\\{_LETTER}|[A-Z]\\[[0-9A-Z]{{1,4}}\\]|(?<={_LETTER})\\*[A-Z$]|`")

_WORD = re.compile(r"\S+")


def _separators(text):
    return len(_SEPARATOR.findall(text))


def _in_source(word, source):
    """Whether the word, or each piece of it between hyphens and slashes,
    stands in the source as written (a name or code copied)."""
    word = word.strip(".,:;!?()[]\"'«»")
    return word in source or all(piece in source for piece in re.split(r"[-/]", word) if piece)


def raw_marks(source, output, target):
    """The pieces of `output` that are an entry's text rather than a
    translation of `source`; `target` is the output's language."""
    marks = []
    if _separators(output) > _separators(source):
        marks += [w for w in _WORD.findall(output) if _SEPARATOR.search(w) and w not in source]
        if not marks:
            marks.append("(separator)")
    source_words = set(_WORD.findall(source))
    inner = len(_INNER_CAPITAL.findall(source))
    latin = [] if target == "ru" else [w for w in _WORD.findall(output)
                                       if _CLASS_LATIN.search(w) and not _in_source(w, source)]
    if sum(len(_CLASS_LATIN.findall(w)) for w in latin) > inner:
        marks += latin
    for word in _WORD.findall(output):
        if word in source_words or _in_source(word, source):
            continue
        if _CLASS_CYRILLIC.search(word):
            marks.append(word)
        elif _ENTRY_MARKS.search(word) and not _ENTRY_MARKS.search(source):
            marks.append(word)
    return list(dict.fromkeys(marks))


def scan(sources, outputs, target):
    """(line number, source, output, marks) of each output line holding an
    entry's text."""
    found = []
    for n, (source, output) in enumerate(zip(sources, outputs), 1):
        marks = raw_marks(source, output, target)
        if marks:
            found.append((n, source, output, marks))
    return found


def _training_lines(data, pair, lang, words):
    path = os.path.join(data, "corpus", f"train-{pair}.{lang}")
    lines, count = [], 0
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            line = line.rstrip("\n")
            lines.append(line)
            count += len(line.split())
            if count >= words:
                break
    return lines


def translate(ketrel, data, src, tgt, lines, jobs, folder):
    """The translations of `lines`, one a line, by the command-line program."""
    path_in = os.path.join(folder, f"{src}{tgt}.in")
    path_out = os.path.join(folder, f"{src}{tgt}.out")
    with open(path_in, "w", encoding="utf-8") as f:
        f.write("".join(line.replace("\u2019", "'").replace("\u2010", "-").replace("\u2011", "-") + "\n"
                        for line in lines))
    env = dict(os.environ, ZQLIB=data)
    with open(path_in, "rb") as fin, open(path_out, "wb") as fout:
        run = subprocess.run([ketrel, "--from", src, "--to", tgt, "--lines", "-FI:utf8", "-FO:utf8", "-j", str(jobs)],
                             stdin=fin, stdout=fout, stderr=subprocess.PIPE, env=env)
    if run.returncode != 0:
        sys.stderr.write(run.stderr.decode("utf-8", "replace"))
        raise SystemExit(f"raw_entries: {src}-{tgt} failed with status {run.returncode}")
    with open(path_out, encoding="utf-8", errors="replace") as f:
        return f.read().split("\n")


def _report(direction, found, lines):
    for n, source, output, marks in found:
        print(f"{direction} line {n}: {' '.join(marks)}\n  source: {source}\n  output: {output}")
    print(f"{direction}: {len(found)} of {lines} lines hold an entry's text")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--ketrel")
    parser.add_argument("--dictionaries")
    parser.add_argument("--directions", default=",".join(_DIRECTIONS))
    parser.add_argument("--words", type=int, default=100000)
    parser.add_argument("--jobs", type=int, default=3)
    parser.add_argument("--keep", help="a folder for the texts and their translations")
    parser.add_argument("--scan", nargs=2, metavar=("SOURCE", "OUTPUT"))
    parser.add_argument("--to", help="the output's language, with --scan")
    args = parser.parse_args()

    if args.scan:
        with open(args.scan[0], encoding="utf-8", errors="replace") as f:
            sources = f.read().split("\n")
        with open(args.scan[1], encoding="utf-8", errors="replace") as f:
            outputs = f.read().split("\n")
        found = scan(sources, outputs, args.to or "ru")
        _report(os.path.basename(args.scan[1]), found, len(sources))
        return 1 if found else 0

    if not args.ketrel or not args.dictionaries:
        parser.error("--ketrel and --dictionaries are needed, or --scan")
    directions = args.directions.split(",")
    missing = [d for d in directions
               if not os.path.exists(os.path.join(args.dictionaries, "corpus",
                                                  f"train-{_DIRECTIONS[d][2]}.{_DIRECTIONS[d][0]}"))]
    if missing:
        print(f"raw_entries: skipped: {args.dictionaries} has no training part of the corpus for "
              f"{', '.join(missing)} (set-up makes it when the network is there)")
        return SKIPPED
    total = 0
    with tempfile.TemporaryDirectory() as scratch:
        folder = args.keep or scratch
        os.makedirs(folder, exist_ok=True)
        for direction in directions:
            src, tgt, pair = _DIRECTIONS[direction]
            lines = _training_lines(args.dictionaries, pair, src, args.words)
            outputs = translate(args.ketrel, args.dictionaries, src, tgt, lines, args.jobs, folder)
            found = scan(lines, outputs, tgt)
            _report(direction, found, len(lines))
            total += len(found)
    return 1 if total else 0


if __name__ == "__main__":
    sys.exit(main())
