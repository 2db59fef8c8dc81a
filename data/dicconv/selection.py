"""Lexical-selection rules learnt from the aligned corpus.

The ranked senses give each word one translation for every sentence; some
words take another one beside a particular word: "table" is таблица, but
before "contents" the corpus links it to оглавление. For each word of an
entry the aligner linked to one of the entry's senses, the word after it in
the sentence is the context; where a context word comes back often enough
(_LEAST times, in _PACKAGES packages or more) and nearly always (_SHARE)
with one sense that is not the entry's first, that is a rule:

    table `contents` => оглавление (4 of 4; first sense таблица)

The rules are kept readable, with their evidence, in text/rules-XXru.txt,
and enter the text dictionary as context variants of the headword
("table `contents`*$?оглавление"): the lexical-choice pass of the
translation engine gives the word that translation when the next word of
the sentence is the context word ('?' keeps the word's class).
"""

import collections
import functools

from . import alignment, bilingual, textdic

# How often a context must be met with a sense, and what share of the
# context's links that sense must have, to make a rule.
_LEAST = 3
_SHARE = 0.75
# The packages that evidence must come from, when the corpus names them.
_PACKAGES = 2


class Rule:
    def __init__(self, head, context, cls, sense, count, total, first):
        self.head, self.context, self.cls, self.sense = head, context, cls, sense
        self.count, self.total, self.first = count, total, first

    def readable(self):
        return (f"{self.head} `{self.context}` => {self.sense} ({self.count} of {self.total};"
                f" first sense {self.first})")


def learn(direction, aligned, fixed=frozenset()):
    """The rules the aligned corpus gives for the direction's entries (not
    for the words in `fixed`), sorted by headword and context."""
    entries = direction.entries.entries
    senses_of = {}
    seen = collections.defaultdict(collections.Counter)  # (head, next form) -> Counter((cls, sense))
    packages = getattr(aligned, "packages", None)
    givers = collections.defaultdict(set)  # (head, next form, (cls, sense)) -> packages
    for k, (forms, source, russian, links) in enumerate(zip(aligned.forms, aligned.source, aligned.russian,
                                                           aligned.links)):
        for i, j in links:
            head = source[i]
            if head in fixed or i + 1 >= len(forms):
                continue
            senses = senses_of.get(head)
            if senses is None:
                senses = senses_of[head] = alignment.linkable_senses(entries.get(head), single_words=True)
            sense = senses.get(russian[j])
            if sense is not None:
                seen[(head, forms[i + 1])][sense] += 1
                if packages is not None:
                    givers[(head, forms[i + 1], sense)].update(packages[k])
    rules = []
    for (head, context), counter in seen.items():
        (cls, sense), n = counter.most_common(1)[0]
        total = sum(counter.values())
        entry = entries[head]
        first = entry.parts.get(cls, [""])[0]
        if n < _LEAST or n < _SHARE * total or sense == first or cls != entry.classes()[0]:
            continue
        # One package's way with a word is no rule of the language.
        if packages is not None and len(givers[(head, context, (cls, sense))]) < _PACKAGES:
            continue
        if cls == "V" and bilingual.might_be_aspect_pair(sense, first):
            continue  # the tense chooses the aspect (voir: видеть, not увидеть)
        if not textdic.encodable(head + context, direction.source) or "`" in context:
            continue
        rules.append(Rule(head, context, cls, sense, n, total, first))
    rules.sort(key=lambda r: (r.head, r.context))
    return rules


def entry_lines(rules, source):
    """The rules as context-variant entry lines of the text dictionary."""
    lines = []
    for r in rules:
        lines.append((r.head + " `" + r.context + "`*$?").encode(textdic.CODEPAGE[source]) + r.sense.encode("cp1251"))
    return lines


def merge(lines, extra, source):
    """The entry lines with the rule lines among them, in dictionary order."""
    return sorted(lines + extra, key=functools.cmp_to_key(lambda a, b: textdic.compare_entries(a, b, source)))


def write_readable(rules, path):
    with open(path, "w", encoding="utf-8") as f:
        f.write("# Lexical-selection rules learnt from the aligned corpus: headword, the next word\n"
                "# of the sentence, the sense it takes there, and the evidence.\n")
        for r in rules:
            f.write(r.readable() + "\n")
