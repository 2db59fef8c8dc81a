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
links, the one the corpus's German text uses most. Where the lists give no
German or French word for the English one (the French-English list is
small), a word the pairs link to the Russian one and spelt as its English
word begins is taken (ресурс: resource, ressource). These entries come
after every direct one and are listed as pivot entries (the base*.pivot
list), never counted as evidence elsewhere.
"""

import collections
import difflib
import os
import unicodedata

from . import corpus_pairs, derived, link_evidence, textdic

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
        counts.update(corpus_pairs.words(source, language))
    return counts


# How alike a linked word and an English translation must be spelt
# (difflib's ratio, accents left out, the same first two letters) before
# the linked word counts as the English word's cognate: ressource and
# resource are, installation and install not.
_COGNATE_LIKE = 0.8


def _unaccented(word):
    return unicodedata.normalize("NFKD", word).encode("ascii", "ignore").decode("ascii")


def _linked_cognates(linked, translations, cls, into_ru, target):
    """{word: key} of the words of `into_ru` (the German- or French-Russian
    dictionary) of class `cls` that the direct pairs link to a Russian word
    (_LINKS_LEAST times or more) and that are spelt nearly as one of its
    English translations is (ressource: resource, installation,
    activation): where the bilingual lists give no German or French word
    for the English one, a linked word spelt like it is one, and a linked
    word spelt otherwise (accès, which a program's French uses for
    activation) is left alone."""
    english = [_unaccented(textdic.lower_word(textdic.plain(t), "EN")) for t in translations]
    out = {}
    for head, n in linked.items():
        if n < _LINKS_LEAST:
            continue
        plain = _unaccented(head)
        if not any(e[:2] == plain[:2] and difflib.SequenceMatcher(None, e, plain).ratio() >= _COGNATE_LIKE
                   for e in english):
            continue
        entry = into_ru.entries.entries.get(head)
        if entry is None or entry.base is not None or cls not in entry.parts:
            continue
        if cls == "V" and not head.endswith(_INFINITIVE[target]):
            continue
        out[head] = (-n, len(head), head)
    return out


def fill_through_english(out_of_ru, ru_en, into_ru, word_counts, links=None, english=None, aligned=None):
    """Adds, for every Russian headword of `ru_en` (Russian-English) that
    `out_of_ru` (Russian-German or Russian-French) lacks, the German or
    French words of `into_ru` whose English words (into_ru.english_of)
    translate it, part by part; `links` ({Russian lemma: Counter(source
    lemma)}, from the direct pairs) orders them before the English rank
    does; `english` (the English-Russian direction) tells how far among an
    English word's senses the Russian word stands (see _far_sense). Where
    neither the lists nor a cognate give a word, the direct pairs
    (`aligned`, word_alignment.Aligned) may: see _linked_words. Returns the
    number of headwords filled."""
    alone = _links_alone(aligned) if aligned is not None else {}
    return _fill_through(out_of_ru, ru_en, into_ru, into_ru.english_of, "EN", word_counts, links, english, alone,
                         aligned)


# The links a word the pairs link alone to a Russian word needs before it
# translates the Russian word that no list reaches, and the share of the
# best one's links a second one needs to be taken too.
_ALONE_LEAST = 5
_ALONE_SECOND = 0.5


def _links_alone(aligned):
    """{Russian lemma: Counter(source lemma)} of the links in which the
    Russian word is linked to that one source word alone: a word linked
    beside another to it is a piece of a phrase (faire défiler:
    прокрутить)."""
    out = collections.defaultdict(collections.Counter)
    for source, russian, pair_links in zip(aligned.source, aligned.russian, aligned.links):
        linked_to = collections.Counter(j for _, j in pair_links)
        for i, j in pair_links:
            if linked_to[j] == 1:
                out[russian[j]][source[i]] += 1
    return out


# How many times the links of the best pivot word a word the pairs link
# alone to the Russian one needs before it goes first, the share of the
# Russian word's links alone it needs, and the packages they come from.
_ATTESTED_LEAD = 3
_ATTESTED_SHARE = 0.5
_ATTESTED_PACKAGES = 3


def _attested_words(alone, cls, into_ru, target, word, out_of_ru, aligned, forms):
    """The words of _linked_words that the corpus attests as the Russian
    word's own: most of its links alone, from many packages (one program's
    compound, Filteraufruf for активация, is no word of the language), not
    only through oblique forms of it (рядом с: à côté de, not ряд)."""
    total = sum(alone.values())
    found = _linked_words(alone, cls, into_ru, target, word, out_of_ru)
    return {head: key for head, key in found.items()
            if -key[0] >= _ATTESTED_SHARE * total
            and (aligned.link_packages(word, head, target) or _ATTESTED_PACKAGES) >= _ATTESTED_PACKAGES
            and not link_evidence.oblique_only(word, forms.get((word, head)), aligned.readings)}


def _prefix_partners(word, entries):
    """The verbs of a dictionary that are the Russian verb with a perfective
    prefix or the verb without one (помнить for запомнить)."""
    found = [prefix + word for prefix in derived._PERFECTIVE_PREFIXES]
    found += [word[len(prefix):] for prefix in derived._PERFECTIVE_PREFIXES if word.startswith(prefix)]
    return [v for v in found if v in entries and entries[v].parts.get("V")]


def _linked_words(alone, cls, into_ru, target, word=None, out_of_ru=None):
    """{word: key} of the words of `into_ru` that the direct pairs link
    alone to a Russian word often (_ALONE_LEAST times or more), that read
    first as the part's class and are no function word of the core: the
    French-English list is small (извлечь is extract, which it lacks; the
    pairs say extraire), and a word the pairs give is better than the
    Russian word left in Cyrillic. The best one, and a second close to
    it."""
    found = {}
    for head, n in (alone or {}).items():
        if n < _ALONE_LEAST or head in into_ru.core_words or head in into_ru.forms or head in into_ru.declined_copies:
            continue
        entry = into_ru.entries.entries.get(head)
        if entry is None or entry.base is not None or not entry.parts or entry.classes()[0] != cls:
            continue
        if cls == "V" and not head.endswith(_INFINITIVE[target]):
            continue
        found[head] = (-n, len(head), head)
    if cls == "V" and found and out_of_ru is not None:
        # A translation the verb would share with a verb of its letters with
        # or without a prefix (souvenir: помнить, for запомнить) makes the
        # two one verb's aspects to the Russian grammar, which pairs
        # prefixed verbs by their translations; the pairs give no evidence
        # of that.
        entries = out_of_ru.entries.entries
        for partner in _prefix_partners(word, entries):
            for t in entries[partner].parts["V"]:
                found.pop(textdic.lower_word(t, target), None)
    if not found:
        return {}
    best = -min(found.values())[0]
    return {head: key for head, key in found.items() if -key[0] >= _ALONE_SECOND * best}


def fill_through_german(out_of_ru, ru_de, into_ru, word_counts, links=None, german=None):
    """The same through German, for the Russian words that Russian-French
    still lacks after English: the French words whose German words (the
    French-German list, into_ru.german_of) translate the Russian word's
    German ones in `ru_de` (Russian-German). The French-English list is
    small, and the German one reaches words it misses."""
    return _fill_through(out_of_ru, ru_de, into_ru, into_ru.german_of, "DE", word_counts, links, german)


# How many of a pivot word's own senses (in its dictionary into Russian)
# make its usual meanings: a Russian word that only a later sense gives
# (заболеть, one of take's many: take ill) shares nothing with the words
# the pivot word's usual meanings lead to (nehmen, dauern).
_NEAR_SENSES = 6
# A sense this far among the pivot word's (заболеть, take's fiftieth) is an
# idiom's, and the pivot word's best word says nothing of it even where
# nothing else translates the Russian word.
_FAR_BEYOND_USE = 16


def _stem_position(word, translations):
    """The position of the first translation that gives a Russian word or a
    word of its stem (дорогой for дорого), None when none does."""
    least = min(len(word), max(4, len(word) - 3))
    for position, t in enumerate(translations):
        t = textdic.lower_word(textdic.plain(t), "RU")
        if any(len(os.path.commonprefix((w, word))) >= least for w in t.split(" ")):
            return position
    return None


def _far_sense(word, cls, pivot_word, pivot_direction):
    """The position of the Russian word among the pivot word's senses of
    that class when it is only a far sense of it (_NEAR_SENSES or later;
    заболеть is take's fiftieth), else None. A pivot word whose entry never
    gives the Russian word came from the corpus's links and is no far
    sense. A candidate then needs links to the Russian word or senses of
    its own that come back to it."""
    if pivot_direction is None:
        return None
    entry = pivot_direction.entries.entries.get(pivot_word)
    if entry is None or entry.base is not None:
        return None
    position = _stem_position(word, entry.parts.get(cls, ()))
    return position if position is not None and position >= _NEAR_SENSES else None


def _comes_back(word, cls, source_entry):
    """Whether a candidate's own Russian senses of the class give the
    Russian word or a word of its stem (erobern: завоевать, овладеть)."""
    return _stem_position(word, source_entry.parts.get(cls, ())) is not None


def _fill_through(out_of_ru, ru_pivot, into_ru, pivot_of, language, word_counts, links, pivot_direction=None,
                  alone=None, aligned=None):
    links = links or {}
    alone = alone or {}
    forms = None
    target = out_of_ru.target
    ru_en = ru_pivot
    by_english = {}
    for head, english_words in pivot_of.items():
        entry = into_ru.entries.entries.get(head)
        if entry is None or head in into_ru.forms or " " in head:
            continue
        for e in english_words:
            by_english.setdefault(textdic.lower_word(e, language), []).append((head, entry))
    have = out_of_ru.entries.entries
    filled = 0
    for word, entry in ru_en.entries.entries.items():
        own = have.get(word)
        # A word that the reversal reads only as a preposition (относительно,
        # from the lexicon's bezüglich) still lacks its other readings (the
        # adverb: relativ) and the preposition's commoner words.
        if own is not None and (not own.parts or set(own.parts) != {"P"}):
            continue
        if word in out_of_ru.core_words or word in ru_en.core_words:
            continue
        # A term of an action the pivot's corpus taught (нажатие клавиши:
        # keystroke) is that language's one word for it, where this one
        # says the act and its object (das Drücken der Taste): its words
        # translate alone. A thing's term (файл настроек) passes.
        if word in getattr(ru_en, "learnt_terms", ()) and word.split(" ")[0].endswith(("ние", "тие")):
            continue
        had = set(own.parts) if own is not None else set()
        if textdic.headword_problem(word, "RU") is not None:
            continue
        added = False
        for cls, translations in entry.parts.items():
            # A German part that came through English would make two hops.
            if not textdic.is_part_letter(cls, target) or cls in ru_pivot.pivot.get(word, ()):
                continue
            candidates = {}
            far_ones = {}
            linked = links.get(word, {})
            for rank, english in enumerate(translations[:_ENGLISH_TRIED]):
                english = textdic.lower_word(textdic.plain(english), language)
                far = _far_sense(word, cls, english, pivot_direction)
                for head, source_entry in by_english.get(english, ()):
                    if cls not in source_entry.parts or (cls == "V" and not head.endswith(_INFINITIVE[target])):
                        continue
                    evidence = linked.get(textdic.lower_word(head, target), 0)
                    key = (-evidence if evidence >= _LINKS_LEAST else 0, rank, -word_counts.get(head, 0), len(head),
                           head)
                    if far is not None and evidence < _LINKS_LEAST and not _comes_back(word, cls, source_entry):
                        if far < _FAR_BEYOND_USE:
                            far_ones[head] = min(far_ones.get(head, key), key)
                        continue
                    candidates[head] = min(candidates.get(head, key), key)
            if not candidates and language == "EN":
                candidates = _linked_cognates(linked, translations[:_ENGLISH_TRIED], cls, into_ru, target)
            if not candidates and not far_ones and language == "EN":
                candidates = _linked_words(alone.get(word), cls, into_ru, target, word, out_of_ru)
            taken = _TAKEN
            if not candidates and far_ones:
                # Every pivot word reaches the Russian one only by a far
                # sense (подобрать: auswählen, whose usual words are
                # выбрать's): its best word still says more than the Russian
                # word left untranslated.
                candidates, taken = far_ones, 1
            ordered = sorted(candidates, key=candidates.get)
            if candidates and aligned is not None and alone.get(word):
                # A word the direct pairs link alone to the Russian one, in
                # many packages, with most of its links and far more often
                # than any pivot word, goes before the pivot words: the
                # English entry's first senses may be a rare meaning
                # (выводить: deduce, déduire), where the French text says
                # afficher.
                if forms is None:
                    forms = link_evidence.linked_forms(aligned, set(ru_pivot.entries.entries)) if aligned.readings else {}
                attested = _attested_words(alone[word], cls, into_ru, target, word, out_of_ru, aligned, forms)
                best = max((-key[0] for key in candidates.values()), default=0)
                if attested and -min(attested.values())[0] > _ATTESTED_LEAD * best:
                    ordered = sorted(attested, key=attested.get) + [h for h in ordered if h not in attested]
            for head in ordered[:taken]:
                translation = textdic.clean_translation(head, target)
                if translation is None:
                    continue
                out_of_ru.entries.add(word, cls, translation)
                if cls not in had:
                    out_of_ru.pivot.setdefault(word, set()).add(cls)
                added = True
        if added and own is not None:
            # The lookup reads a word by its first part: the English entry
            # tells which reading leads (относительно: relatively before
            # regarding, so "относительно просто" stays an adverb).
            order = [c for c in entry.parts if c in own.parts]
            own.parts = {c: own.parts[c] for c in order + [c for c in own.parts if c not in order]}
        filled += added
    return filled
