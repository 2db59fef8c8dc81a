"""Coverage of a dictionary over the most frequent words of a text.

    python3 -m dicconv.coverage --language EN --dictionary text/baseenru.txt \\
        [--grammar text/baseen.txt] [--rugram ketrel-rugram --ru-morph DIR] \\
        [--pivot text/basederu.pivot] [--top 10000] FILE_OR_FOLDER...

The text is read from plain or gzip-compressed files (manual pages: their
roff requests and font escapes are dropped). Of the `top` most frequent word
forms it counts those whose form has an entry, and those whose lemma has one:
for Russian the lemmas of the morphology kernel's readings (ketrel-rugram
--lemmas), for the other languages the stored irregular forms of the grammar
dictionary and a crude strip of inflectional endings. With --pivot (the list
the converter writes beside a German or French dictionary), the words found
only through an entry filled through another language are counted apart.
"""

import argparse
import collections
import gzip
import os
import re
import subprocess
import sys

from . import textdic

_WORD = {
    "EN": re.compile(r"[a-z]+(?:['-][a-z]+)*"),
    "DE": re.compile(r"[a-zäöüß]+(?:-[a-zäöüß]+)*"),
    "FR": re.compile(r"[a-zàâäçèéêëîïôöœùûüÿ]+(?:-[a-zàâäçèéêëîïôöœùûüÿ]+)*"),
    "RU": re.compile(r"[а-яё]+(?:-[а-яё]+)*"),
}

# Endings stripped to find a lemma, with what replaces them.
_ENDINGS = {
    "EN": [("ies", "y"), ("ied", "y"), ("ier", "y"), ("iest", "y"), ("es", ""), ("s", ""), ("ed", ""),
           ("ed", "e"), ("ing", ""), ("ing", "e"), ("er", ""), ("est", ""), ("'s", ""), ("ly", "")],
    "DE": [("en", ""), ("e", ""), ("n", ""), ("s", ""), ("es", ""), ("er", ""), ("em", ""), ("ern", ""),
           ("st", "en"), ("t", "en"), ("et", "en"), ("te", "en"), ("ten", "en"), ("test", "en"),
           ("tet", "en"), ("e", "en"), ("", "en"), ("", "n")],
    "FR": [("s", ""), ("x", ""), ("e", ""), ("es", ""), ("é", "er"), ("ée", "er"), ("és", "er"),
           ("ées", "er"), ("e", "er"), ("es", "er"), ("ent", "er"), ("ons", "er"), ("ez", "er"),
           ("ait", "er"), ("ais", "er"), ("aient", "er"), ("ions", "er"), ("iez", "er"), ("a", "er"),
           ("ai", "er"), ("era", "er"), ("it", "ir"), ("is", "ir"), ("issent", "ir"), ("i", "ir"),
           ("aux", "al"), ("ve", "f"), ("euse", "eur"), ("rice", "eur"), ("le", "l"), ("ne", "n")],
}


def read_text(paths):
    for path in paths:
        files = [path]
        if os.path.isdir(path):
            files = sorted(os.path.join(d, f) for d, _, fs in os.walk(path) for f in fs)
        for name in files:
            opener = gzip.open if name.endswith(".gz") else open
            try:
                with opener(name, "rt", encoding="utf-8", errors="replace") as f:
                    for line in f:
                        if line.startswith((".", "'")):
                            line = line.split(None, 1)[1] if len(line.split(None, 1)) > 1 else ""
                        yield re.sub(r"\\f.|\\\(..|\\[-&|e]|\\s[-+]?\d", " ", line)
            except OSError:
                continue


def top_words(paths, language, top):
    counts = collections.Counter()
    pattern = _WORD[language]
    for line in read_text(paths):
        for word in pattern.findall(textdic.lower_word(line, language).lower()):
            counts[word.replace("ё", "е") if language == "RU" else word] += 1
    return counts.most_common(top)


def headwords(path, codepage):
    with open(path, "rb") as f:
        return {line.rsplit(b"*", 1)[0].decode(codepage) for line in f.read().split(b"\r\n") if b"*" in line}


def stored_forms(path, codepage):
    """form -> lemma from a grammar dictionary's stored forms."""
    out = {}
    if not path:
        return out
    with open(path, "rb") as f:
        for line in f.read().split(b"\r\n"):
            if b"]" not in line:
                continue
            head = line.rsplit(b"*", 1)[0].decode(codepage)
            forms = line.split(b"]", 1)[1].decode(codepage)
            for form in re.split(r"\d+", forms):
                if form:
                    out.setdefault(form, head)
    return out


def russian_lemmas(words, rugram, morph):
    data = "\n".join(words).encode("cp1251", "replace") + b"\n"
    run = subprocess.run([rugram, "--lemmas", morph], input=data, capture_output=True, check=True)
    out = {}
    for line in run.stdout.decode("cp1251").splitlines():
        form, _, lemmas = line.partition("\t")
        out[form] = [l.replace("ё", "е") for l in lemmas.split(",") if l]
    return out


def pivot_headwords(path, language):
    """The folded headwords of a pivot list (headword, tab, classes)."""
    if not path:
        return set()
    with open(path, encoding="utf-8") as f:
        return {textdic.search_key(line.split("\t")[0], language) for line in f if line.strip()}


def _keys(word, known, lemma_of):
    """The keys a word is found under: itself, or the lemmas that are."""
    return [word] if known(word) else [lemma for lemma in lemma_of(word) if known(lemma)]


def coverage(words, entries, lemma_of, language=None):
    """Counts of the words (and their occurrences) that have an entry, the
    German and French ones looked up by their folded key as the finder
    looks them up."""
    exact = found = tokens_found = 0
    total_tokens = sum(n for _, n in words)

    def known(word):
        return textdic.search_key(word, language) in entries

    for word, n in words:
        keys = _keys(word, known, lemma_of)
        if keys:
            exact += keys[0] == word
            found += 1
            tokens_found += n
    return exact, found, tokens_found, total_tokens


def pivot_only(words, entries, lemma_of, language, pivot):
    """How many of the words are found only through pivot entries (every key
    they are found under is a headword of `pivot`)."""

    def known(word):
        return textdic.search_key(word, language) in entries

    count = 0
    for word, _ in words:
        keys = _keys(word, known, lemma_of)
        if keys and all(textdic.search_key(k, language) in pivot for k in keys):
            count += 1
    return count


def main(argv=None):
    parser = argparse.ArgumentParser(prog="dicconv.coverage")
    parser.add_argument("--language", required=True, choices=sorted(_WORD))
    parser.add_argument("--dictionary", required=True)
    parser.add_argument("--grammar")
    parser.add_argument("--rugram")
    parser.add_argument("--ru-morph")
    parser.add_argument("--pivot", help="pivot list of a German or French dictionary (text/base*.pivot)")
    parser.add_argument("--top", type=int, default=10000)
    parser.add_argument("text", nargs="+")
    args = parser.parse_args(argv)
    cp = textdic.CODEPAGE[args.language]
    entries = headwords(args.dictionary, cp)
    words = top_words(args.text, args.language, args.top)
    if args.language == "RU":
        table = russian_lemmas([w for w, _ in words], args.rugram, args.ru_morph)

        def lemma_of(word):
            return table.get(word, [])

    else:
        forms = stored_forms(args.grammar, cp)
        endings = _ENDINGS[args.language]

        def lemma_of(word):
            candidates = [forms[word]] if word in forms else []
            if args.language == "FR" and re.match(r"^[ldjmnstc]'|^qu'", word):
                candidates.append(word.split("'", 1)[1])
            for end, repl in endings:
                if word.endswith(end) and len(word) - len(end) >= 2:
                    stem = word[: len(word) - len(end)] if end else word
                    candidates.append(stem + repl)
                    if args.language == "EN" and len(stem) > 2 and stem[-1] == stem[-2]:
                        candidates.append(stem[:-1])  # stopped, running
            if args.language == "DE" and word.startswith("ge") and word.endswith("t"):
                candidates.append(word[2:-1] + "en")  # gemacht
            return candidates

    exact, found, tokens, total = coverage(words, entries, lemma_of, args.language)
    pivot = pivot_headwords(args.pivot, args.language)
    through_pivot = pivot_only(words, entries, lemma_of, args.language, pivot) if args.pivot else 0
    n = len(words)
    print(
        f"{args.language}: of the {n} most frequent forms {exact} ({100 * exact / n:.1f}%) have an entry, "
        f"{found} ({100 * found / n:.1f}%) counting their lemmas; "
        f"{100 * tokens / total:.1f}% of their {total} occurrences"
        + (f"; {through_pivot} found only through pivot entries" if args.pivot else "")
    )
    return 0


if __name__ == "__main__":
    sys.exit(main())
