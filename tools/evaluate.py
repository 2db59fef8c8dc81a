#!/usr/bin/env python3
"""Translation quality on English-Russian message pairs.

Usage: evaluate.py --ketrel PROGRAM --dictionaries FOLDER [--pairs PREFIX] [--count 1000] [--out FOLDER]
                   [--from ru [--to en|de|fr] | --source en|de]

Translates each English message of PREFIX.en (made by mo_pairs.py from the
system's gettext catalogues when --pairs is not given) with the command-line
program, one message at a time, and scores the output against PREFIX.ru
with chrF2. The same run's word dump gives a word-by-word baseline (each
word's first dictionary translation in its dictionary form, an unknown
word as it stands), scored the same way, and the unknown-word rate (the
share of words the lookup found no dictionary entry for; a function word
whose entry gives no translation, like an article, is known).

With --from ru the same pairs are scored the other way: each Russian
message is translated into English (--from ru --to en) and scored against
its English original; with --to de or --to fr the Russian messages are
translated into German or French and scored against the German or French
messages of the catalogues of the same name. With --source de the German messages of PREFIX.de
are translated (--from de); a German word counts as found only when its
lookup settled it (a lookup state of 2 or more in the dump), since the
German lookup gives an unfound word a class of its own.
"""

import argparse
import os
import re
import subprocess
import sys
import tempfile

from tools import chrf, mo_pairs

_ENTRY = re.compile(
    r'^(\d+) (\S+) "(.*?)"(?: -> "(.*?)")?(?=$| entry=| old=| grp=| mark=| feat=| form=| state=| agr\d| head=| pre=)'
)
_FOUND = re.compile(r" entry=([^?\s])")
_LETTER = re.compile(r"[A-Za-z]")
_RUSSIAN_LETTER = re.compile(r"[\u0400-\u04ff]")
_FIRST_SENSE_END = re.compile(r"[;A-Za-z]")
# Out of Russian the text itself is Latin: a part letter is a capital.
_FIRST_SENSE_END_LATIN = re.compile(r"[;A-Z#]")


def first_sense(translation, pattern=_FIRST_SENSE_END):
    """A translation's first meaning: up to its first ';' or part letter."""
    m = pattern.search(translation)
    return (translation[: m.start()] if m else translation).strip()


_STATE = re.compile(r" state=(\d+)")


def analysis_words(dump, by_state=False):
    """(text, translation or None, whether the lookup found an entry) of
    every record of the first pass's dump of each sentence, the sentence
    bounds left out. by_state: found means a lookup state of 2 or more."""
    words, in_analysis = [], False
    for line in dump.splitlines():
        if line.startswith("-- "):
            in_analysis = line == "-- analysis"
            continue
        if not in_analysis:
            continue
        m = _ENTRY.match(line)
        if m is None or m.group(2) == "*":
            continue
        if by_state:
            state = _STATE.search(line, m.end())
            found = state is not None and int(state.group(1)) >= 2
        else:
            found = _FOUND.search(line, m.end()) is not None
        words.append((m.group(3), m.group(4), found))
    return words


def baseline(words, pattern=_FIRST_SENSE_END):
    out = []
    for text, tran, _ in words:
        sense = first_sense(tran, pattern) if tran else ""
        out.append(sense if sense else text)
    return " ".join(out)


def translate(program, dictionaries, text, from_russian=False, options=(), target="en"):
    with tempfile.NamedTemporaryFile("wb", suffix=".txt", delete=False) as f:
        f.write(text.encode("cp1251" if from_russian else "cp1252", errors="replace") + b"\n")
        path = f.name
    try:
        env = dict(os.environ, ZQLIB=dictionaries)
        direction = ["--from", "ru", "--to", target] if from_russian else []
        run = subprocess.run([program, *options, "--dump-words"] + direction + [path], capture_output=True, env=env, timeout=60)
    finally:
        os.unlink(path)
    # German and French come out in UTF-8, the program's own coding.
    out_coding = "utf-8" if target in ("de", "fr") else "cp1251"
    return run.stdout.decode(out_coding, errors="replace"), run.stderr.decode("utf-8", errors="replace"), run.returncode


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--ketrel", required=True)
    parser.add_argument("--dictionaries", required=True)
    parser.add_argument("--pairs")
    parser.add_argument("--count", type=int, default=1000)
    parser.add_argument("--out", default=".")
    parser.add_argument("--from", "--source", dest="source", choices=("en", "de", "ru"), default="en")
    parser.add_argument("--to", dest="target", choices=("en", "de", "fr"), default="en")
    args = parser.parse_args(argv)
    from_russian = args.source == "ru"
    # Out of Russian into German or French: the references are the German
    # or French messages of the same catalogues.
    other = args.target if from_russian and args.target in ("de", "fr") else args.source
    if other == "ru":
        other = "en"
    options = ("--from", args.source) if args.source == "de" else ()
    os.makedirs(args.out, exist_ok=True)
    prefix = args.pairs
    if prefix is None:
        prefix = os.path.join(args.out, "messages")
        source = ["--source", other] if other != "en" else []
        if mo_pairs.main([prefix, "--count", str(args.count)] + source) != 0:
            return 1
    with open(prefix + "." + other, encoding="utf-8") as e, open(prefix + ".ru", encoding="utf-8") as r:
        english = e.read().splitlines()
        russian = r.read().splitlines()
    sources, references = (russian, english) if from_russian else (english, russian)
    sense_end = _FIRST_SENSE_END_LATIN if from_russian else _FIRST_SENSE_END
    letter = _RUSSIAN_LETTER if from_russian else _LETTER
    system, base = [], []
    words = unknown = failures = 0
    for text in sources:
        out, dump, rc = translate(args.ketrel, args.dictionaries, text, from_russian, options, args.target)
        if rc != 0:
            failures += 1
        recs = analysis_words(dump, by_state=args.source == "de")
        lexical = [found for t, _, found in recs if letter.search(t)]
        words += len(lexical)
        unknown += lexical.count(False)
        system.append(" ".join(out.split()))
        base.append(baseline(recs, sense_end))
    target = args.target if from_russian else "ru"
    for name, lines in (("system." + target, system), ("baseline." + target, base)):
        with open(os.path.join(args.out, name), "w", encoding="utf-8") as f:
            f.write("\n".join(lines) + "\n")
    rate = 100.0 * unknown / words if words else 0.0
    print(f"messages: {len(sources)}, failed runs: {failures}, words: {words}")
    print(f"unknown-word rate: {rate:.1f}%")
    print(f"chrF2 system:   {chrf.score(zip(system, references)):.2f}")
    print(f"chrF2 baseline: {chrf.score(zip(base, references)):.2f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
