#!/usr/bin/env python3
"""Common words a translation leaves untranslated or makes up.

Usage: untranslated.py --ketrel PROGRAM --dictionaries FOLDER [--rugram PROGRAM]
                       [--directions enru,deru,...] [--forms 20000] [--jobs 3] [--out FOLDER]

For each source language, the most frequent word forms of the training
part of the corpus (DATA/corpus/train-<pair>.<lang>; for Russian the
Russian sides of all three pairs) are translated in each direction out of
that language, each alone and in a short frame sentence of the language
("We saw {} there."). A form is listed when either output holds

- the form unchanged: the same letters (Cyrillic left in a Latin output,
  or Latin in a Cyrillic one, is always this);
- the form transliterated: a word in the target's script whose letters
  map back onto the form's;
- an invented form: a word of the target's script that the target
  language does not know: a Russian word the morphology the engine reads
  (ketrel-rugram --lemmas) has no lemma for; an English, German or French
  word the lookup of that language finds in no dictionary nor form.

A form that is a name, a number or a code (capitalised in most of its
occurrences, an abbreviation in capitals, a word with a digit, a word in
another script than its text's, one the translators of the corpus kept as
written in their own texts: cgroup, rsync) is reported apart. A form
whose output in the frame is right but whose output alone is not (an
article alone is written as it stands) is counted apart too. The listing goes to
FOLDER/<direction>-untranslated.tsv (count, form, class, the output alone,
the output in the frame), most frequent first, with a summary per direction
on standard output.
"""

import argparse
import collections
import difflib
import os
import re
import subprocess
import sys
import tempfile

from tools import evaluate

_DIRECTIONS = {
    "enru": ("en", "ru", ["enru"]), "deru": ("de", "ru", ["deru"]), "frru": ("fr", "ru", ["frru"]),
    "ruen": ("ru", "en", ["enru", "deru", "frru"]), "rude": ("ru", "de", ["enru", "deru", "frru"]),
    "rufr": ("ru", "fr", ["enru", "deru", "frru"]),
}
# A frame puts the form where a content word stands, among words every
# dictionary knows.
FRAMES = {"en": "We saw {} there.", "de": "Wir sahen {} dort.", "fr": "Nous avons vu {} là.", "ru": "Мы видели {} там."}

_CYR = "а-яёА-ЯЁ"
_CYRILLIC = re.compile(f"[{_CYR}]")
_LATIN = re.compile("[A-Za-zÀ-ÖØ-öø-ÿŒœ]")
# A word: letters, with an inner apostrophe (o'clock, don't) or hyphen.
_WORD = re.compile(r"[^\W\d_]+(?:['’][^\W\d_]+)*")
_DIGIT = re.compile(r"\d")

# Russian letters as the engine spells them in Latin, loosely: only the
# comparison of a word with its source needs it.
_TRANSLIT = {
    "а": "a", "б": "b", "в": "v", "г": "g", "д": "d", "е": "e", "ё": "e", "ж": "zh", "з": "z", "и": "i",
    "й": "y", "к": "k", "л": "l", "м": "m", "н": "n", "о": "o", "п": "p", "р": "r", "с": "s", "т": "t",
    "у": "u", "ф": "f", "х": "kh", "ц": "ts", "ч": "ch", "ш": "sh", "щ": "shch", "ъ": "", "ы": "y", "ь": "",
    "э": "e", "ю": "yu", "я": "ya",
}


def translit(word):
    """A Cyrillic word in Latin letters (other letters as they are)."""
    return "".join(_TRANSLIT.get(c, c) for c in word.lower())


def _skeleton(word):
    # Letters that the schemes of transliteration spell alike.
    w = word.lower()
    for a, b in (("kh", "h"), ("ks", "x"), ("ts", "c"), ("zh", "j"), ("yu", "u"), ("ya", "a"), ("y", "i"),
                 ("w", "v"), ("ph", "f"), ("th", "t"), ("ou", "u"), ("ck", "k"), ("q", "k")):
        w = w.replace(a, b)
    w = re.sub(r"[^a-z]", "", w)
    return re.sub(r"(.)\1+", r"\1", w)


def is_transliteration(source, word):
    """Whether `word`, in the other script than `source`, spells `source`'s
    letters (Ulybnites for Улыбнитесь, файл for file is none)."""
    a, b = (translit(source), translit(word)) if _CYRILLIC.search(source) else (source, translit(word))
    a, b = _skeleton(a), _skeleton(b)
    if len(a) < 3 or len(b) < 3:
        return a == b and a != ""
    return difflib.SequenceMatcher(None, a, b).ratio() >= 0.8


def is_script(word, language):
    return bool(_CYRILLIC.search(word)) if language == "ru" else bool(_LATIN.search(word)) and not _CYRILLIC.search(word)


def frequent_forms(texts, count, language):
    """The `count` most frequent word forms of the texts (case folded; each
    in its most frequent spelling) and, for each, whether it is a name or
    code: capitalised in most occurrences, in capitals, or in another script."""
    counts = collections.Counter()
    spellings = collections.defaultdict(collections.Counter)
    for text in texts:
        with open(text, encoding="utf-8", errors="replace") as f:
            for line in f:
                for token in _WORD.findall(line.replace("’", "'")):
                    key = token.lower()
                    counts[key] += 1
                    spellings[key][token] += 1
    forms = []
    for key, n in counts.most_common(count):
        spelling = spellings[key].most_common(1)[0][0]
        capitalised = sum(c for s, c in spellings[key].items() if s[:1].isupper())
        name = (capitalised >= 0.8 * n and language != "de") or (len(spelling) > 1 and spelling.isupper())
        name = name or not is_script(spelling, language) or len(spelling) == 1
        forms.append((key if not name else spelling, n, name))
    return forms


def run_lines(ketrel, data, src, tgt, lines, jobs, folder, tag, dump=False):
    """The program's output of each line (and with `dump`, its word dump)."""
    path_in = os.path.join(folder, f"{tag}.in")
    with open(path_in, "w", encoding="utf-8") as f:
        f.write("".join(line + "\n" for line in lines))
    args = [ketrel, "--from", src, "--to", tgt, "--lines", "-FI:utf8", "-FO:utf8", "-j", str(1 if dump else jobs)]
    if dump:
        args.append("--dump-words")
    env = dict(os.environ, ZQLIB=data)
    with open(path_in, "rb") as fin:
        run = subprocess.run(args, stdin=fin, capture_output=True, env=env)
    if run.returncode != 0:
        sys.stderr.write(run.stderr.decode("utf-8", "replace")[-2000:])
        raise SystemExit(f"untranslated: {src}-{tgt} failed with status {run.returncode}")
    out = run.stdout.decode("utf-8", "replace").split("\n")
    return out, run.stderr.decode("utf-8", "replace")


def known_latin_words(ketrel, data, language, words, folder):
    """The words of `language` (en, de, fr) its lookup finds in a dictionary
    or through their forms."""
    words = sorted(words)
    if not words:
        return set()
    _, dump = run_lines(ketrel, data, language, "ru", words, 1, folder, f"known-{language}", dump=True)
    return {text for text, _, found in evaluate.analysis_words(dump) if found}


def known_russian_words(rugram, data, words):
    """The Russian words the morphology the engine reads has a lemma for."""
    words = sorted(w for w in words if all(c in _TRANSLIT or c == "-" for c in w.lower()))
    if not words:
        return set()
    run = subprocess.run([rugram, "--lemmas", data], input="\n".join(words).encode("cp1251", "replace") + b"\n",
                         capture_output=True)
    if run.returncode != 0:
        raise SystemExit(f"untranslated: {rugram} failed: {run.stderr.decode('utf-8', 'replace')[-500:]}")
    known = set()
    for line in run.stdout.decode("cp1251", "replace").split("\n"):
        word, _, lemmas = line.partition("\t")
        if lemmas.strip():
            known.add(word)
    return known


def _target_words(output, frame_words):
    return [w for w in _WORD.findall(output.replace("’", "'")) if w.lower() not in frame_words]


def classify_output(form, output, target, known, frame_words):
    """The class of one output of a form: unchanged, transliterated,
    invented, or None when every word of it is a word of the target."""
    classes = set()
    for word in _target_words(output, frame_words):
        low = word.lower()
        if low == form.lower() or (target == "ru") != bool(_CYRILLIC.search(word)):
            # The translators keep it too (cgroup, rsync, stdout): a code.
            classes.add("kept" if low in known else "unchanged")
        elif not all(part in known for part in low.split("-") if part):
            classes.add("transliterated" if is_transliteration(form, word) else "invented")
    for c in ("unchanged", "transliterated", "invented", "kept"):
        if c in classes:
            return c
    return None


def classify(form, alone, framed, target, known, frame_words):
    """The class of a form: that of its output in the frame, else that of
    its output alone, marked so (an article alone is written as it stands,
    and drops out of a sentence as it should)."""
    c = classify_output(form, framed, target, known, frame_words)
    if c is not None:
        return c
    c = classify_output(form, alone, target, known, frame_words)
    return f"{c} alone" if c is not None else None


def corpus_words(texts):
    """The words of texts, in small letters: a word the translators wrote is
    a word of the language, whatever the morphology's dictionary lacks
    (виджеты, кадрировать)."""
    words = set()
    for text in texts:
        with open(text, encoding="utf-8", errors="replace") as f:
            for line in f:
                words.update(w.lower() for w in _WORD.findall(line.replace("’", "'")))
    return words


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--ketrel", required=True)
    parser.add_argument("--dictionaries", required=True)
    parser.add_argument("--rugram", help="ketrel-rugram (default: beside the program's build folder)")
    parser.add_argument("--directions", default=",".join(_DIRECTIONS))
    parser.add_argument("--forms", type=int, default=20000)
    parser.add_argument("--jobs", type=int, default=3)
    parser.add_argument("--out", default=".")
    args = parser.parse_args(argv)
    rugram = args.rugram or os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(args.ketrel))), "data",
                                         "ketrel-rugram")
    os.makedirs(args.out, exist_ok=True)
    summary = []
    with tempfile.TemporaryDirectory() as scratch:
        for direction in args.directions.split(","):
            src, tgt, pairs = _DIRECTIONS[direction]
            texts = [os.path.join(args.dictionaries, "corpus", f"train-{p}.{src}") for p in pairs]
            missing = [t for t in texts if not os.path.exists(t)]
            if missing:
                raise SystemExit(f"untranslated: no training part {missing[0]}")
            forms = frequent_forms(texts, args.forms, src)
            words = [f for f, _, _ in forms]
            alone, _ = run_lines(args.ketrel, args.dictionaries, src, tgt, words, args.jobs, scratch, "alone")
            framed, _ = run_lines(args.ketrel, args.dictionaries, src, tgt, [FRAMES[src].format(w) for w in words],
                                  args.jobs, scratch, "framed")
            frame_out, _ = run_lines(args.ketrel, args.dictionaries, src, tgt, [FRAMES[src].format("")], 1, scratch,
                                     "frame")
            frame_words = {w.lower() for w in _WORD.findall(frame_out[0])}
            candidates = set()
            for n in range(len(words)):
                for output in (alone[n], framed[n]):
                    candidates.update(w for w in _target_words(output, frame_words) if is_script(w, tgt))
            parts = {part for w in candidates for part in w.split("-") if part}
            if tgt == "ru":
                known = known_russian_words(rugram, args.dictionaries, {w.lower() for w in parts})
                attested = [os.path.join(args.dictionaries, "corpus", f"train-{p}.ru") for p in ("enru", "deru", "frru")]
            else:
                known = known_latin_words(args.ketrel, args.dictionaries, tgt, parts, scratch)
                attested = [os.path.join(args.dictionaries, "corpus", f"train-{tgt}ru.{tgt}")]
            known = {w.lower() for w in known} | corpus_words(attested)
            counts = collections.Counter()
            rows = []
            for n, (form, freq, name) in enumerate(forms):
                c = classify(form, alone[n], framed[n], tgt, known, frame_words)
                if c is None:
                    continue
                kept = name or _DIGIT.search(form) or c.startswith("kept")
                key = f"{c} (names and codes)" if kept else c
                counts[key] += 1
                rows.append((freq, form, key, alone[n], framed[n]))
            with open(os.path.join(args.out, f"{direction}-untranslated.tsv"), "w", encoding="utf-8") as f:
                for row in rows:
                    f.write("\t".join(str(x) for x in row) + "\n")
            plain = sum(v for k, v in counts.items() if "names" not in k and "alone" not in k)
            alone_only = sum(v for k, v in counts.items() if "names" not in k and "alone" in k)
            summary.append(f"{direction}: {plain} of {len(forms)} forms untranslated or made up in the frame "
                           f"(unchanged {counts['unchanged']}, transliterated {counts['transliterated']}, "
                           f"invented {counts['invented']}), {alone_only} more alone only; names and codes apart: "
                           f"{sum(v for k, v in counts.items() if 'names' in k)}")
            print(summary[-1], flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
