"""What the corpus keeps of a text: plain sentences, split and filtered the
same way for every source, and the part of the corpus each document goes
to."""

import hashlib
import re

# Share of documents (packages, pages, files) kept for measurement: the
# development part. A document goes whole into one part, by a hash of its
# name, so the split never changes with the order or the set of sources.
DEV_SHARE = 10


def part_of(name):
    """'dev' or 'train' for a document name (a package, a page, a file)."""
    digest = hashlib.sha256(name.encode("utf-8")).digest()
    return "dev" if int.from_bytes(digest[:4], "big") % 100 < DEV_SHARE else "train"


def order_key(text):
    """A stable order that mixes the documents: the development part written
    in it gives a fair sample in its first lines."""
    return hashlib.sha256(text.encode("utf-8")).hexdigest()


_SPACE = re.compile(r"\s+")
# Markup, format directives and addresses: a text holding them is code as
# much as language.
_CODE = re.compile(r"%|\$\{|\{[0-9a-z_]*\}|<[a-z/]|&[a-z]+;|\\|_[A-Za-z]|\t|https?:|[|@#=]")
_LATIN = re.compile(r"[A-Za-z]")
_CYRILLIC = re.compile(r"[\u0400-\u04ff]")
_LETTERS = {"en": _LATIN, "de": _LATIN, "fr": _LATIN, "ru": _CYRILLIC}


def normalise(text):
    """The text on one line with single blanks, typographic quotes and
    hyphens as a user's keyboard writes them."""
    text = text.replace("\u00a0", " ").replace("\u2019", "'").replace("\u2010", "-").replace("\u2011", "-")
    return _SPACE.sub(" ", text).strip()


def plain(text, language, least=1, most=40):
    """Whether a text reads as plain language of its script: letters of it,
    no code, between `least` and `most` words. Russian must not be Latin
    only, and the other languages hold no Cyrillic (an untranslated text
    repeats its English)."""
    if not text or _CODE.search(text) or not _LETTERS[language].search(text):
        return False
    if language != "ru" and _CYRILLIC.search(text):
        return False
    return least <= len(text.split()) <= most


# A sentence ends at . ! ? followed by a blank and a capital or digit; not
# after a single letter or a usual abbreviation (e.g., z.B., d.h., i.e.).
_END = re.compile(r"(?<=[.!?])\s+(?=[A-ZÀ-ÞА-ЯЁ0-9\"«(])")
_ABBREVIATION = re.compile(r"(?:\b\w|e\.g|i\.e|z\.B|d\.h|u\.a|bzw|etc|vgl|ca|Nr|Abb|см|т\.е|т\.д|т\.п|напр|рис|cf|p\.ex|c\.-à-d|resp|ggf|usw)\.$",
                           re.IGNORECASE)


def sentences(text):
    """The sentences of a paragraph."""
    out, start = [], 0
    for m in _END.finditer(text):
        if _ABBREVIATION.search(text[start : m.start()]):
            continue
        out.append(text[start : m.start()].strip())
        start = m.end()
    out.append(text[start:].strip())
    return [s for s in out if s]


_DIGITS = re.compile(r"\d+")


def may_translate(source, target):
    """Whether two blocks paired by their place may translate each other:
    of like lengths and with the same numbers. A block one language lacks
    shifts the blocks after it by one, and this catches most such pairs."""
    if not source or not target or not 0.4 <= len(target) / len(source) <= 2.5:
        return False
    return sorted(_DIGITS.findall(source)) == sorted(_DIGITS.findall(target))


def sentence_pairs(source, target):
    """The sentence pairs of two paragraphs that translate each other: one
    for one when both have as many sentences of like lengths, else the
    paragraphs whole (a sentence that one language split in two would pair
    the rest wrongly)."""
    a, b = sentences(source), sentences(target)
    if len(a) == len(b) and all(0.5 <= len(t) / len(s) <= 2.0 for s, t in zip(a, b)):
        return list(zip(a, b))
    return [(source, target)]
