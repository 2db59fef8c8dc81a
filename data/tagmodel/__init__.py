"""The part-of-speech model of a source language, counted from the training
part of the parallel corpus.

Many dictionary entries hold readings of more than one part of speech
(license: разрешать ... Nлицензия). The lookup gives such a word the class of
its entry's first reading; the analysis tables change it where a rule knows
better, and are silent elsewhere. The model says, for those silent places,
which reading the neighbours make likely.

What it is counted from:
- the words as the lookup left them and as the analysis settled them, which
  the translating program lists with --dump-words (the "lookup" and
  "analysis" stages) over the training text;
- for a word of one reading, the class the analysis gave it;
- for a word of several readings, the reading whose Russian words stand in
  the Russian side of the pair (лицензия in the sentence: the noun), taken
  only when exactly one reading's words do. The analysis' own class is not
  used there: where the tables were silent it is only the entry's first
  reading, and the model would learn the very misreads it is to mend.

What it holds (a text file, written in the source language's code page):
for each tag (N noun, V verb, A adjective) the classes the lookup gives the
two words before and after it, for each lookup class the readings its
ambiguous words turned out to have, and for each ambiguous word seen with a
label, how often each reading was found.
"""

import collections
import difflib
import re

TAGS = "NVA"
# The lookup's classes that count as each tag (n: a plural noun, v: a verb
# in the third person).
COARSE = {"N": "N", "n": "N", "V": "V", "v": "V", "A": "A"}
# Context features: positions relative to the word.
OFFSETS = (-2, -1, 1, 2)
FORMAT = "ketrel-tags 2"
MARKER = "zqlinemark"

_ENTRY = re.compile(r'^(\d+) (.) "(.*?)"(?: -> "(.*)")?(?: [a-z][a-z0-9]*=.*)?$')
_RUSSIAN_WORD = re.compile(r"[а-яё]+")


def context_letter(cls):
    """The letter a neighbour's class counts as: a printable ASCII class
    itself, anything else (Cyrillic class letters of the rule passes) one
    letter for all."""
    return cls if " " < cls < "\x7f" else "~"


def readings(cls, tran):
    """The tags a word can take with the Russian words of each: that of its
    own class (the translation's first part) and those that begin a later
    part of its translation (a Latin capital after a Russian letter, before
    a Russian one)."""
    own = COARSE.get(cls)
    found = {}
    for letter, words in split_parts(tran):
        tag = own if letter is None else (COARSE.get(letter) if letter.isupper() else None)
        if tag is not None:
            found.setdefault(tag, []).extend(words)
    if own is not None:
        found.setdefault(own, [])
    return found


def split_parts(tran):
    """The parts of a translation text: (class letter or None for the first
    part, [its alternatives])."""
    if not tran:
        return []
    parts, start, letter = [], 0, None
    for i, ch in enumerate(tran):
        if ch.isascii() and ch.isalpha() and (i == 0 or not tran[i - 1].isascii()) and \
                i + 1 < len(tran) and not tran[i + 1].isascii():
            parts.append((letter, tran[start:i]))
            letter, start = ch, i + 1
    parts.append((letter, tran[start:]))
    return [(l, [a.strip() for a in text.split(";") if a.strip()]) for l, text in parts if text or l is not None]


# The longest stem compared.
STEM_MAX = 12


def stem(word):
    """The part of a Russian word that its forms share, near enough: the
    word less a three-letter ending (at least three letters are kept: левый
    and левая share лев), a short word whole."""
    word = word.lower().replace("ё", "е")
    return word[:min(STEM_MAX, max(3, len(word) - 3))] if len(word) >= 5 else word


def reading_stems(found):
    """For each tag, the stems of its Russian words, less those that another
    reading's stem begins or that begin one of its (использование and
    использовать tell nothing). A verb or adjective is known by the first
    word of each alternative (давать in давать право is its head); a noun by
    each (предварительный просмотр: просмотр is the head, and also
    просмотреть's stem, so the adjective tells)."""
    stems = {}
    for tag, alternatives in found.items():
        s = set()
        for a in alternatives:
            words = _RUSSIAN_WORD.findall(a.lower())
            if words and len(words[0]) >= 3:
                s.add(stem(words[0]))
            # Short words beside the head (или, право) are in too many lines.
            if tag == "N":
                s.update(stem(w) for w in words[1:] if len(w) >= 6)
        stems[tag] = s

    def clash(s, tag):
        return any(s.startswith(t) or t.startswith(s) for other in stems if other != tag for t in stems[other])

    return {tag: {s for s in ss if not clash(s, tag)} for tag, ss in stems.items()}


# Endings of Russian verb forms (infinitive, present and future, imperative,
# past); a deverbal noun (управление, формат) has none of them.
_VERB_FORM = re.compile(r"(ть|ться|тись|ет|ит|ют|ется|ится|ются|ятся|атся|утся|ете|ите|йте|ьте|ешь|ишь|"
                        r"[аеиоя]л|[аеиоя]л[аои]|[аеиоя]лся|[аеиоя]л[аои]сь)$")


def russian_words(line):
    """The words of a Russian line, in small letters, е for ё."""
    return _RUSSIAN_WORD.findall(line.lower().replace("ё", "е"))


def reading_hits(stems, words):
    """The tags whose stems begin a word of the line: a verb's only a word
    in a verb form, a noun's only one in none."""
    hits = []
    for tag, ss in stems.items():
        for w in words:
            if tag in "NV" and (_VERB_FORM.search(w) is not None) != (tag == "V"):
                continue
            if any(w.startswith(s) for s in ss):
                hits.append(tag)
                break
    return hits


def parse_dump(lines):
    """Sentences of a --dump-words listing: yields (lookup, analysis), each a
    list of (class, text, translation)."""
    stage, lookup, analysis = None, [], []
    for line in lines:
        line = line.rstrip("\n")
        if line.startswith("-- "):
            if line == "-- lookup":
                if lookup:
                    yield lookup, analysis
                lookup, analysis = [], []
            stage = line[3:]
            continue
        if stage not in ("lookup", "analysis") or line.startswith(" "):
            continue
        m = _ENTRY.match(line)
        if m is None:
            continue
        entry = (m.group(2), m.group(3), m.group(4) or "")
        (lookup if stage == "lookup" else analysis).append(entry)
    if lookup:
        yield lookup, analysis


class Counts:
    def __init__(self):
        # context[(offset, tag)][letter]
        self.context = collections.defaultdict(collections.Counter)
        # prior[lookup tag][tag]
        self.prior = collections.defaultdict(collections.Counter)
        # words[text][tag]
        self.words = collections.defaultdict(collections.Counter)
        self.sentences = 0
        self.tokens = 0
        self.ambiguous = 0
        self.labelled = 0

    def merge(self, other):
        for k, c in other.context.items():
            self.context[k].update(c)
        for k, c in other.prior.items():
            self.prior[k].update(c)
        for k, c in other.words.items():
            self.words[k].update(c)
        self.sentences += other.sentences
        self.tokens += other.tokens
        self.ambiguous += other.ambiguous
        self.labelled += other.labelled

    def add_sentence(self, lookup, analysis, russian):
        """Counts one sentence: its lookup and analysis listings and the
        words of its Russian side (None: no Russian side)."""
        self.sentences += 1
        classes = [cls for cls, _, _ in lookup]
        settled = {}
        matcher = difflib.SequenceMatcher(a=[t for _, t, _ in lookup], b=[t for _, t, _ in analysis], autojunk=False)
        for block in matcher.get_matching_blocks():
            for j in range(block.size):
                settled[block.a + j] = analysis[block.b + j][0]
        for k, (cls, text, tran) in enumerate(lookup):
            own = COARSE.get(cls)
            if own is None:
                continue
            self.tokens += 1
            found = readings(cls, tran)
            tag = None
            if len(found) < 2:
                tag = COARSE.get(settled.get(k, ""))
            else:
                self.ambiguous += 1
                if russian is not None:
                    hits = reading_hits(reading_stems(found), russian)
                    if len(hits) == 1:
                        tag = hits[0]
                        self.labelled += 1
                        self.prior[own][tag] += 1
                        self.words[text.lower()][tag] += 1
            if tag is None:
                continue
            for off in OFFSETS:
                i = k + off
                letter = context_letter(classes[i]) if 0 <= i < len(classes) else "*"
                self.context[(off, tag)][letter] += 1


def count_stream(lines, russian_lines):
    """Counts a listing of the source text with MARKER lines between its
    lines; russian_lines are the Russian sides in the same order."""
    counts = Counts()
    russian_iter = iter(russian_lines)
    current = russian_words(next(russian_iter, ""))
    for lookup, analysis in parse_dump(lines):
        if len(lookup) == 3 and lookup[1][1].lower() == MARKER:
            current = russian_words(next(russian_iter, ""))
            continue
        counts.add_sentence(lookup, analysis, current)
    return counts


def write_model(counts, out, language, encoding, min_word_count=1):
    """Writes the model file; returns (words written, context entries)."""
    lines = [f"{FORMAT} {language}", f"tags {TAGS}"]
    for own in TAGS:
        c = counts.prior.get(own, collections.Counter())
        lines.append("prior " + own + " " + " ".join(str(c[t]) for t in TAGS))
    entries = 0
    for off in OFFSETS:
        for tag in TAGS:
            for letter, n in sorted(counts.context.get((off, tag), {}).items()):
                lines.append(f"context {off} {tag} {letter} {n}")
                entries += 1
    words = []
    for text, c in counts.words.items():
        if sum(c.values()) < min_word_count or not text or any(ch.isspace() for ch in text):
            continue
        try:
            key = text.encode(encoding)
        except UnicodeEncodeError:
            continue
        words.append((key, c))
    words.sort()
    body = [("\n".join(lines) + "\n").encode("ascii")]
    for key, c in words:
        body.append(b"word " + key + b" " + " ".join(str(c[t]) for t in TAGS).encode("ascii") + b"\n")
    data = b"".join(body)
    with open(out, "wb") as f:
        f.write(data + end_line(data, len(words)))
    return len(words), entries


def model_sum(data):
    """The sum a model's end line records over the bytes before it: 64-bit
    FNV-1a, which the engine works out again to find a changed digit."""
    h = 14695981039346656037
    for b in data:
        h = ((h ^ b) * 1099511628211) & 0xFFFFFFFFFFFFFFFF
    return h


def end_line(data, words):
    """The end line of a model whose other lines are `data`."""
    return f"end {words} {model_sum(data):016x}\n".encode("ascii")
