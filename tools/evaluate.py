#!/usr/bin/env python3
"""Translation quality on message pairs, into Russian and out of it.

Usage: evaluate.py --ketrel PROGRAM --dictionaries FOLDER --pairs PREFIX
                   [--direction enru|deru|frru|ruen|rude|rufr] [--count N] [--jobs 4] [--out FOLDER]

Translates each message of PREFIX.en (.de, .fr by the direction; the
development part of the parallel corpus that the set-up script makes,
e.g. DATA/corpus/dev-enru, whose first lines are a fair sample) with the
command-line program, one message at a time, and scores the output against
PREFIX.ru with chrF2. The same run's word dump gives a word-by-word baseline (each
word's first dictionary translation in its dictionary form, an unknown
word as it stands), scored the same way, and the unknown-word rate (the
share of words the lookup found no dictionary entry for: a word with no
entry, or whose entry is only the class the analysis guessed for it, with
no translation and no grammar read from a dictionary; a function word whose
entry gives no translation, like an article, is known; the unknown words,
most frequent first, go to DIRECTION-unknown.txt in the output folder). A
second rate leaves out names and identifiers: tokens with a digit or with a
capital after their first letter (USB, FFmpeg, MP3), which a translation
keeps as they stand, and single letters the lookup did not find (units,
variables). Paths, addresses and file names (/etc, http://..., img.xz) and
the pieces the analysis cuts from a word it found (the zu of auszuwählen)
are no words and count in neither rate, nor are the words of a
command-line option's name (--no-clobber). In a Russian text a token
without a Cyrillic letter (GNOME, URI, true) is no Russian word either:
it is a name or code in another script, which the translation keeps as it
stands and the Russian lookup cannot know; such tokens count in neither
rate and are reported apart (foreign-script tokens, with how many the
lookup did not find). Out of Russian (ruen, rude, rufr) the same pairs are
read the other way: each Russian message of PREFIX.ru is translated and
scored against PREFIX.en, .de or .fr. Typographic
apostrophes and Unicode hyphens are written as ASCII ones, as a user's
text would have them (the 8-bit codings have none of those hyphens).
"""

import argparse
import collections
import concurrent.futures
import os
import re
import subprocess
import sys
import tempfile

from tools import chrf

_ENTRY = re.compile(
    r'^(\d+) (\S+) "(.*?)"(?: -> "(.*?)")?(?=$| entry=| old=| grp=| mark=| feat=| form=| state=| agr\d| head=| pre=| from=)'
)
_FOUND = re.compile(r" entry=([^?\s])")
_STATE = re.compile(r" state=(\d+)")
# Word states from a dictionary entry: found, read from the entry, settled.
_FOUND_STATES = ("2", "3", "4", "5")
# Direction: (source language, target language); the file suffix of each
# side of the pairs is its language.
_DIRECTIONS = {
    "enru": ("en", "ru"), "deru": ("de", "ru"), "frru": ("fr", "ru"),
    "ruen": ("ru", "en"), "rude": ("ru", "de"), "rufr": ("ru", "fr"),
}
_LETTER = re.compile(r"[^\W\d_]")
_NAME = re.compile(r"\d|^.+[A-ZÀ-ÞŒ]")


def is_name(token):
    """Whether a token is a name or identifier rather than a word: it holds
    a digit or a capital after its first letter (USB, FFmpeg, MP3)."""
    return _NAME.search(token) is not None


# Tokens that are no words at all, whatever the lookup made of them: paths
# (/etc, ~/.config, .png), addresses (http://..., user@host) and file names
# (fstab.conf, img.xz). They count neither as words nor as unknown ones.
_NOT_WORD = re.compile(r"^(?:[/~]|\.\w)|://|@|^www\.|^\w[\w-]*\.[A-Za-z0-9]{1,4}$")


# Command-line options (--no-clobber, -nv, --restore-disk-image=FILE): the
# words of their names are code, whatever language the message is in.
_OPTION = re.compile(r"(?<![\w-])--?([A-Za-z][A-Za-z0-9]*(?:-[A-Za-z0-9]+)*)")


def option_words(text):
    """The words of the command-line options a message names, each as often
    as it stands there."""
    return collections.Counter(part for m in _OPTION.finditer(text) for part in m.group(1).split("-"))


def is_word(token):
    """Whether a token of the word dump is a word: it has a letter and is no
    path, address or file name."""
    return _LETTER.search(token) is not None and _NOT_WORD.search(token) is None


_CYRILLIC = re.compile("[\u0400-\u04ff]")


def is_foreign(token, language):
    """Whether a word of a text in `language` is written in another script:
    a Russian text's word without a Cyrillic letter."""
    return language == "ru" and _CYRILLIC.search(token) is None


def is_identifier(token, found):
    """Whether a token counts with the names and identifiers: a name (see
    is_name), or a single letter the lookup did not find (a unit, a
    variable: 5 s, x and y); the one-letter words (a, I, à, y) have entries."""
    return is_name(token) or (len(token) == 1 and not found)
_FIRST_SENSE_END = re.compile(r"[;A-Za-z]")
# Out of Russian the translation itself is Latin: a part letter is a capital.
_FIRST_SENSE_END_LATIN = re.compile(r"[;A-Z#]")


def first_sense(translation, pattern=_FIRST_SENSE_END):
    """A translation's first meaning: up to its first ';' or part letter (a
    word combination, "WNбаза данных", without its marks)."""
    if translation[:1] == "W" and translation[1:2].isascii() and translation[1:2].isalpha():
        translation = translation[2:]
    m = pattern.search(translation)
    return (translation[: m.start()] if m else translation).strip()


def analysis_words(dump):
    """(text, translation or None, whether the lookup found an entry) of
    every record of the first pass's dump of each sentence, the sentence
    bounds left out: the "lookup" dump where the direction writes one (its
    analysis inserts and moves words), else the "analysis" one."""
    words, in_analysis, had_lookup = [], False, False
    for line in dump.splitlines():
        if line.startswith("-- "):
            if line == "-- lookup":
                in_analysis, had_lookup = True, True
            elif line == "-- analysis":
                in_analysis, had_lookup = not had_lookup, False
            else:
                in_analysis = False
            continue
        if not in_analysis:
            continue
        m = _ENTRY.match(line)
        if m is None or m.group(2) == "*":
            continue
        found = _FOUND.search(line, m.end()) is not None
        state = _STATE.search(line, m.end())
        settled = state is not None and state.group(1) in _FOUND_STATES
        if not found and not m.group(4) and settled:
            # A piece the analysis cut from a word it found and settled
            # itself (the zu of auszuwählen): no word of the text.
            continue
        if found and not m.group(4):
            found = settled
        words.append((m.group(3), m.group(4), found))
    return words


def baseline(words, pattern=_FIRST_SENSE_END):
    out = []
    for text, tran, _ in words:
        sense = first_sense(tran, pattern) if tran else ""
        out.append(sense if sense else text)
    return " ".join(out)


# The source languages the set-up counts a part-of-speech model for, from
# the training part of the corpus, after their dictionary.
_TAG_MODELS = ("en",)


def tag_model_problem(dictionaries, source):
    """Why the dictionaries folder cannot be measured as set-up leaves it,
    or None: a part-of-speech model set-up counts for the source language
    is missing although the corpus it is counted from is there, or it is
    older than the dictionary it serves. The engine then reads without it,
    silently, so a measurement taken while set-up is still counting it (it
    comes last) or after an interrupted set-up would score another system
    than the one set-up builds."""
    if source not in _TAG_MODELS:
        return None
    model = os.path.join(dictionaries, f"tags{source}.tgm")
    dictionary = os.path.join(dictionaries, f"base{source}ru.dic")
    corpus = os.path.join(dictionaries, "corpus", f"train-{source}ru.{source}")
    if not os.path.exists(model):
        if os.path.exists(corpus) and os.path.exists(dictionary):
            return (f"the part-of-speech model {model} is missing though the corpus it is counted from is there: "
                    "set-up may still be counting it (it comes last) or was interrupted; run ./setup.sh to the end")
        return None
    if os.path.exists(dictionary) and os.path.getmtime(model) < os.path.getmtime(dictionary):
        return (f"the part-of-speech model {model} is older than {dictionary}, so the engine leaves it unused: "
                "set-up may still be counting it or was interrupted; run ./setup.sh to the end")
    return None


def translate(program, dictionaries, text, direction="enru"):
    source, target = _DIRECTIONS[direction]
    text = text.replace("\u2019", "'").replace("\u2010", "-").replace("\u2011", "-")
    with tempfile.NamedTemporaryFile("wb", suffix=".txt", delete=False) as f:
        f.write(text.encode("utf-8") + b"\n")
        path = f.name
    try:
        env = dict(os.environ, ZQLIB=dictionaries)
        # Source and translation in UTF-8, as a user's terminal gives and
        # gets them: an arrow or a menu sign the 8-bit coding lacks then
        # reaches the translation as written instead of as "?" (and a
        # Russian word a German or French sentence keeps stays in Cyrillic).
        options = ["--from", source, "--to", target, "-FI:utf8", "-FO:utf8"]
        run = subprocess.run([program, *options, "--dump-words", path], capture_output=True, env=env, timeout=60)
    finally:
        os.unlink(path)
    return (run.stdout.decode("utf-8", errors="replace"),
            run.stderr.decode("utf-8", errors="replace"), run.returncode)


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--ketrel", required=True)
    parser.add_argument("--dictionaries", required=True)
    parser.add_argument("--pairs", required=True)
    parser.add_argument("--direction", choices=sorted(_DIRECTIONS), default="enru")
    parser.add_argument("--count", type=int, default=0, help="the first N messages only (0: all)")
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--out", default=".")
    parser.add_argument("--without-tag-model", action="store_true",
                        help="measure even where the part-of-speech model is missing or stale")
    args = parser.parse_args(argv)
    source, target = _DIRECTIONS[args.direction]
    problem = tag_model_problem(args.dictionaries, source)
    if problem and not args.without_tag_model:
        print(f"evaluate: {problem} (--without-tag-model measures all the same)", file=sys.stderr)
        return 2
    if problem:
        print(f"evaluate: warning: {problem}; measuring without it", file=sys.stderr)
    os.makedirs(args.out, exist_ok=True)
    with open(args.pairs + "." + source, encoding="utf-8") as e, open(args.pairs + "." + target, encoding="utf-8") as r:
        texts = e.read().splitlines()
        references = r.read().splitlines()
    sense_end = _FIRST_SENSE_END_LATIN if source == "ru" else _FIRST_SENSE_END
    if args.count:
        texts, references = texts[: args.count], references[: args.count]
    with concurrent.futures.ThreadPoolExecutor(max(1, args.jobs)) as pool:
        runs = list(pool.map(lambda t: translate(args.ketrel, args.dictionaries, t, args.direction), texts))
    system, base = [], []
    words = unknown = failures = names = unknown_names = foreign = unknown_foreign = 0
    missing = collections.Counter()
    for text, (out, dump, rc) in zip(texts, runs):
        if rc != 0:
            failures += 1
        recs = analysis_words(dump)
        options = option_words(text)
        lexical = []
        for t, _, found in recs:
            if options[t] > 0:
                options[t] -= 1
            elif is_word(t) and is_foreign(t, source):
                foreign += 1
                unknown_foreign += not found
            elif is_word(t):
                lexical.append((t, found))
        words += len(lexical)
        unknown += sum(1 for _, found in lexical if not found)
        missing.update(t for t, found in lexical if not found)
        names += sum(1 for t, found in lexical if is_identifier(t, found))
        unknown_names += sum(1 for t, found in lexical if not found and is_identifier(t, found))
        system.append(" ".join(out.split()))
        base.append(baseline(recs, sense_end))
    for name, lines in (("system." + target, system), ("baseline." + target, base)):
        with open(os.path.join(args.out, f"{args.direction}-{name}"), "w", encoding="utf-8") as f:
            f.write("\n".join(lines) + "\n")
    with open(os.path.join(args.out, f"{args.direction}-unknown.txt"), "w", encoding="utf-8") as f:
        f.writelines(f"{n}\t{t}\n" for t, n in missing.most_common())
    rate = 100.0 * unknown / words if words else 0.0
    print(f"{args.direction}: messages: {len(texts)}, failed runs: {failures}, words: {words}")
    print(f"unknown-word rate: {rate:.1f}%")
    plain_words = words - names
    plain_rate = 100.0 * (unknown - unknown_names) / plain_words if plain_words else 0.0
    print(f"unknown-word rate without names and identifiers: {plain_rate:.1f}% ({names} left out)")
    if foreign:
        print(f"foreign-script tokens left out of both rates: {foreign} ({unknown_foreign} not found)")
    print(f"chrF2 system:   {chrf.score(zip(system, references)):.2f}")
    print(f"chrF2 baseline: {chrf.score(zip(base, references)):.2f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
