"""Russian words that the reversed German and French dictionaries lack,
filled through English.

The German- and French-Russian sources are far smaller than the
English-Russian one, so reversing them leaves many common Russian words
without a German or French translation (исправить, отрисовка, предел) that
Russian-English knows. Such a word is translated through its English words:
исправить is correct, and the German words whose English word (Ding, or the
French-English dictionary) is correct, of the same part of speech, are
berichtigen and korrigieren. The one the German-Russian pairs link to
the Russian word goes first (those pairs translate the same English
message, so a link is direct evidence that the word renders it); without
links, the one the corpus's German text uses most. These entries come after every direct one and are listed as
pivot entries (the base*.pivot list), never counted as evidence elsewhere.
"""

import collections

from . import messages, textdic

# How many of a Russian word's English translations of a part are tried,
# and how many pivot words a part takes.
_ENGLISH_TRIED = 2
_TAKEN = 2
# Links a candidate needs before they outrank the order of the English
# words (one link may be the aligner's noise).
_LINKS_LEAST = 2
# The endings of an infinitive: a verb part of a pivot entry may have come to
# a noun or a participle (Behebung, behoben) through its English word.
_INFINITIVE = {"DE": ("en", "rn", "ln"), "FR": ("er", "ir", "re", "oir")}


def corpus_counts(pairs, language):
    """How often each (lower-cased) word stands in the source side of the
    training pairs."""
    counts = collections.Counter()
    for source, _ in pairs:
        counts.update(messages.words(source, language))
    return counts


def russian_links(aligned):
    """{Russian lemma: Counter(source lemma)} of the links of an aligned
    corpus ({} without one)."""
    linked = collections.defaultdict(collections.Counter)
    if aligned is not None:
        for source, russian in aligned.linked():
            linked[russian][source] += 1
    return linked


def fill_through_english(out_of_ru, ru_en, into_ru, word_counts, links=None):
    """Adds, for every Russian headword of `ru_en` (Russian-English) that
    `out_of_ru` (Russian-German or Russian-French) lacks, the German or
    French words of `into_ru` whose English words (into_ru.english_of)
    translate it, part by part; `links` ({Russian lemma: Counter(source
    lemma)}, from the direct pairs) orders them before the English rank
    does; returns the number of headwords filled."""
    links = links or {}
    target = out_of_ru.target
    by_english = {}
    for head, english_words in into_ru.english_of.items():
        entry = into_ru.entries.entries.get(head)
        if entry is None or head in into_ru.forms or " " in head:
            continue
        for e in english_words:
            by_english.setdefault(e, []).append((head, entry))
    have = out_of_ru.entries.entries
    filled = 0
    for word, entry in ru_en.entries.entries.items():
        if word in have or word in out_of_ru.core_words or word in ru_en.core_words:
            continue
        if textdic.headword_problem(word, "RU") is not None:
            continue
        added = False
        for cls, translations in entry.parts.items():
            if not textdic.is_part_letter(cls, target):
                continue
            candidates = {}
            linked = links.get(word, {})
            for rank, english in enumerate(translations[:_ENGLISH_TRIED]):
                english = textdic.lower_word(messages.plain(english), "EN")
                for head, source_entry in by_english.get(english, ()):
                    if cls not in source_entry.parts or (cls == "V" and not head.endswith(_INFINITIVE[target])):
                        continue
                    evidence = linked.get(textdic.lower_word(head, target), 0)
                    key = (-evidence if evidence >= _LINKS_LEAST else 0, rank, -word_counts.get(head, 0), len(head),
                           head)
                    candidates[head] = min(candidates.get(head, key), key)
            for head in sorted(candidates, key=candidates.get)[:_TAKEN]:
                translation = textdic.clean_translation(head, target)
                if translation is None:
                    continue
                out_of_ru.entries.add(word, cls, translation)
                out_of_ru.pivot.setdefault(word, set()).add(cls)
                added = True
        filled += added
    return filled
