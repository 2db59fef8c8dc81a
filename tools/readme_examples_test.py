#!/usr/bin/python3
"""The translations the README shows are the program's.

Every ```sh block of the README whose lines translate an example
(./translate.sh, which translates examples/english.txt into Russian, or
`ketrel [options] < examples/NAME.txt`) is followed by a ```text block: what
those lines print, one after the other. This runs each such line with the
built program over the base dictionaries and compares, line by line.
Without the dictionaries it skips (status 77)."""

import argparse
import os
import shlex
import subprocess
import sys
import tempfile

SKIPPED = 77


def blocks(readme):
    """The fenced blocks in order: (info string, lines)."""
    found, kind, lines = [], None, []
    with open(readme, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if kind is None and line.startswith("```"):
                kind, lines = line[3:].strip(), []
            elif kind is not None and line.startswith("```"):
                found.append((kind, lines))
                kind = None
            elif kind is not None:
                lines.append(line)
    return found


def translation(line):
    """The program's arguments and the file it reads for a line that
    translates an example, else None."""
    words = shlex.split(line)
    if words == ["./translate.sh"]:
        return ["-Q", "--from", "en", "--to", "ru"], "examples/english.txt"
    if not words or os.path.basename(words[0]) != "ketrel" or "<" not in words:
        return None
    at = words.index("<")
    if at + 2 != len(words) or not words[at + 1].startswith("examples/"):
        return None
    return words[1:at], words[at + 1]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--ketrel", required=True)
    parser.add_argument("--base", required=True)
    parser.add_argument("--source", required=True)
    args = parser.parse_args()
    readme = os.path.join(args.source, "README.md")

    all_blocks = blocks(readme)
    examples = []  # (commands, shown lines)
    for i, (kind, lines) in enumerate(all_blocks):
        if kind != "sh":
            continue
        joined, held = [], ""
        for line in lines:  # a line ending in a backslash goes on on the next
            if line.endswith("\\"):
                held += line[:-1]
                continue
            joined.append(held + line)
            held = ""
        commands = [c for c in (translation(line) for line in joined) if c]
        if not commands:
            continue
        after = all_blocks[i + 1] if i + 1 < len(all_blocks) else None
        if after is None or after[0] != "text":
            print("FAILED: the README shows no output (a ```text block) after %s" % lines)
            return 1
        examples.append((commands, after[1]))
    if not examples:
        print("FAILED: the README translates no example")
        return 1
    if not os.path.exists(os.path.join(args.base, "baseenru.dic")):
        print("SKIPPED: the base dictionaries are not built in %s" % args.base)
        return SKIPPED

    failed = 0
    with tempfile.TemporaryDirectory() as work:
        env = dict(os.environ, ZQLIB=args.base, ZQTMP=work, TMPDIR=work, XDG_CONFIG_HOME=work, LC_ALL="C.UTF-8")
        for commands, shown in examples:
            printed = []
            for options, example in commands:
                with open(os.path.join(args.source, example), "rb") as text:
                    run = subprocess.run([args.ketrel] + options, stdin=text, stdout=subprocess.PIPE,
                                         stderr=subprocess.PIPE, env=env, timeout=300)
                if run.returncode != 0:
                    print("FAILED: ketrel %s < %s: status %d, %s" % (" ".join(options), example, run.returncode,
                                                                     run.stderr.decode(errors="replace")))
                    failed += 1
                printed += run.stdout.decode("utf-8", errors="replace").splitlines()
            if printed != shown:
                failed += 1
                print("FAILED: the README shows for %s:" % ", ".join(e for _, e in commands))
                for a, b in zip(shown + [""] * len(printed), printed + [""] * len(shown)):
                    if a or b:
                        print("  %s %s\n    program: %s" % ("  " if a == b else "!=", a, b))
    if failed:
        return 1
    print("the README's %d example outputs are what the program prints" % len(examples))
    return 0


if __name__ == "__main__":
    sys.exit(main())
