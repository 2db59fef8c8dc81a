#!/usr/bin/env python3
"""Whole-output snapshots: a change that must not alter any translation.

Usage: snapshot.py --ketrel PROGRAM --dictionaries FOLDER --out FOLDER
                   [--compare FOLDER] [--directions enru,ruen,...] [--words 100000] [--jobs N]

Translates, in each direction, three texts one segment a line
(`ketrel --lines`): the source side of the direction's golden files
(cli/testdata/<dir>_golden.txt and <dir>_interface_golden.txt), the whole
development part of the corpus (DATA/corpus/dev-<pair>.<lang>) and the
first lines of the training part up to the given number of words
(DATA/corpus/train-<pair>.<lang>). Out of Russian the Russian side of the
same pairs is the source. The outputs go to FOLDER/<dir>.<text>.out, with
the inputs beside them (.in).

With --compare, the new outputs are compared line by line with those of
an earlier snapshot, and each differing line is printed with its source,
the old and the new translation; the exit status is 1 when any differs.
The first 1000 lines of the development part are the block that
tools/evaluate.py measures: a difference there is only counted, never
shown, since nothing may be chosen by reading that block.
"""

import argparse
import os
import subprocess
import sys

_DIRECTIONS = {
    "enru": ("en", "ru", "enru"), "deru": ("de", "ru", "deru"), "frru": ("fr", "ru", "frru"),
    "ruen": ("ru", "en", "enru"), "rude": ("ru", "de", "deru"), "rufr": ("ru", "fr", "frru"),
}
_MEASURED = 1000


def _golden_sources(root, direction):
    lines = []
    for name in (f"{direction}_golden.txt", f"{direction}_interface_golden.txt"):
        path = os.path.join(root, "cli", "testdata", name)
        if not os.path.exists(path):
            continue
        with open(path, encoding="utf-8") as f:
            for line in f:
                line = line.rstrip("\n")
                if line and not line.startswith("#") and "\t" in line:
                    lines.append(line.split("\t", 1)[0])
    return lines


def _corpus_lines(data, pair, lang, part, words):
    path = os.path.join(data, "corpus", f"{part}-{pair}.{lang}")
    lines, count = [], 0
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            line = line.rstrip("\n")
            lines.append(line)
            count += len(line.split())
            if words and count >= words:
                break
    return lines


def _translate(ketrel, data, src, tgt, lines, jobs, path_in, path_out):
    # A line holding only blanks would shift nothing, but an empty file would
    # make no output at all: keep the count of lines exact.
    with open(path_in, "w", encoding="utf-8") as f:
        f.write("".join(line.replace("\u2019", "'").replace("\u2010", "-").replace("\u2011", "-") + "\n"
                        for line in lines))
    env = dict(os.environ)
    env["ZQLIB"] = data
    with open(path_in, "rb") as fin, open(path_out, "wb") as fout:
        run = subprocess.run([ketrel, "--from", src, "--to", tgt, "--lines", "-FI:utf8", "-FO:utf8", "-j", str(jobs)],
                             stdin=fin, stdout=fout, stderr=subprocess.PIPE, env=env)
    if run.returncode != 0:
        sys.stderr.write(run.stderr.decode("utf-8", "replace"))
        raise SystemExit(f"snapshot: {src}-{tgt} failed with status {run.returncode}")


def _read(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return f.read().split("\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--ketrel", required=True)
    parser.add_argument("--dictionaries", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--compare")
    parser.add_argument("--directions", default=",".join(_DIRECTIONS))
    parser.add_argument("--words", type=int, default=100000)
    parser.add_argument("--jobs", type=int, default=4)
    args = parser.parse_args()
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    os.makedirs(args.out, exist_ok=True)
    differing = 0
    for direction in args.directions.split(","):
        src, tgt, pair = _DIRECTIONS[direction]
        texts = {
            "golden": _golden_sources(root, direction),
            "dev": _corpus_lines(args.dictionaries, pair, src, "dev", 0),
            "train": _corpus_lines(args.dictionaries, pair, src, "train", args.words),
        }
        for text, lines in texts.items():
            stem = os.path.join(args.out, f"{direction}.{text}")
            _translate(args.ketrel, args.dictionaries, src, tgt, lines, args.jobs, stem + ".in", stem + ".out")
            if not args.compare:
                print(f"{direction} {text}: {len(lines)} lines")
                continue
            old = _read(os.path.join(args.compare, f"{direction}.{text}.out"))
            new = _read(stem + ".out")
            hidden = shown = 0
            for n in range(max(len(old), len(new))):
                a = old[n] if n < len(old) else "<none>"
                b = new[n] if n < len(new) else "<none>"
                if a == b:
                    continue
                if text == "dev" and n < _MEASURED:
                    hidden += 1
                    continue
                shown += 1
                print(f"{direction} {text} line {n + 1}\n  source: {lines[n] if n < len(lines) else ''}\n"
                      f"  before: {a}\n  after:  {b}")
            differing += hidden + shown
            note = f" ({hidden} in the measured block, not shown)" if hidden else ""
            print(f"{direction} {text}: {len(lines)} lines, {hidden + shown} differ{note}")
    return 1 if differing else 0


if __name__ == "__main__":
    sys.exit(main())
