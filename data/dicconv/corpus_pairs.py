"""The training pairs of the parallel corpus as the converter reads them.

Each direction's training part is two line-aligned text files
(train-enru.en and train-enru.ru, ...) and, beside them, the packages that
translate each pair alike (train-enru.pkg); the words of a text are its
runs of letters, lower-cased by the language's own rules.
"""

import os
import re

from . import textdic


_WORD = re.compile(r"[^\W\d_]+(?:['’-][^\W\d_]+)*")


def read_pairs(folder, language):
    """[(source text, Russian text)] of the training part of a direction;
    [] when its files are missing."""
    if not folder:
        return []
    stem = os.path.join(folder, f"train-{language.lower()}ru")
    try:
        with open(stem + "." + language.lower(), encoding="utf-8") as s, open(stem + ".ru", encoding="utf-8") as r:
            return list(zip(s.read().splitlines(), r.read().splitlines()))
    except FileNotFoundError:
        return []


def read_packages(folder, language, count):
    """[(package, ...)] of each training pair of a direction, beside
    read_pairs: the packages that translate it alike. None when the corpus
    keeps no such list or it does not match the `count` pairs (evidence is
    then counted by pairs alone)."""
    if not folder:
        return None
    path = os.path.join(folder, f"train-{language.lower()}ru.pkg")
    try:
        with open(path, encoding="utf-8") as f:
            lines = f.read().splitlines()
    except FileNotFoundError:
        return None
    if len(lines) != count:
        return None
    return [tuple(line.split(",")) if line else () for line in lines]


def words(text, language):
    """The lower-cased words of a text."""
    return [textdic.lower_word(w.replace("’", "'"), language) for w in _WORD.findall(text)]
