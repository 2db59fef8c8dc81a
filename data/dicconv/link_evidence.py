"""What the links of the aligned corpus say about the senses of an entry.

A link is a vote for the sense of the source word's entry that holds the
linked Russian lemma: "file" linked to файлы votes for файл, "socket" linked
to сокета for сокет, not for носок. The votes rank the entry's senses
(messages.rank_by_messages), where the messages' plain test (a Russian word
of the pair begins like the sense) could only say that a sense was somewhere
in the pair. A link to a lemma that none of the senses is may still stand
for one of them (OwnWords: another reading of the linked form, for one).
The other way round, links_by_russian counts the source words each Russian
lemma is linked to: the evidence the reversed dictionaries learn from.
"""

import collections
import os

from . import derived, textdic, word_alignment


def sense_words(translation, ru_lemma=None):
    """The Russian words of a sense that can be linked to (three letters or
    more), as lemmas: панель инструментов gives панель and инструмент."""
    out = []
    for w in textdic.lower_word(textdic.plain(translation), "RU").split(" "):
        if len(w) >= 3 and w not in textdic.RU_PREPOSITIONS:
            out.append(ru_lemma.get(w, w) if ru_lemma else w)
    return out


def linkable_senses(entry, single_words=False):
    """{Russian lemma: (class, sense)} of an entry's senses by their first
    linkable word (the first sense of each lemma), every sense, not only
    those the dictionary line keeps: a linked one moves up from far behind
    (figure: рисунок). With `single_words`, senses of one word only. {} for
    no entry or a form's entry."""
    senses = {}
    if entry is not None and entry.base is None:
        for cls, ts in entry.parts.items():
            for t in ts:
                words = sense_words(t)
                if words and not (single_words and " " in t):
                    senses.setdefault(words[0], (cls, t))
    return senses


def votes(direction, aligned, fixed=frozenset(), own=True):
    """{headword: Counter((class, translation))}: for each link of a source
    word that has an entry (not in `fixed`), a vote for the sense whose
    first linkable word is the linked Russian lemma (with `own`, the word
    of the entry's senses the link stands for: OwnWords)."""
    entries = direction.entries.entries
    by_lemma = {}
    out = {}
    link_counts = entry_links(direction, aligned) if own else collections.Counter(aligned.linked())
    shadowed = {head: found for head in {h for h, _ in link_counts} if head not in fixed
                for found in [shadowing_phrases(entries.get(head))] if found}
    whole = phrase_links(aligned, shadowed)
    for (head, russian), n in link_counts.items():
        if head in fixed or russian in AUXILIARIES:
            continue
        senses = by_lemma.get(head)
        if senses is None:
            senses = by_lemma[head] = linkable_senses(entries.get(head))
        sense = senses.get(russian)
        if sense is None:
            continue
        counter = out.setdefault(head, collections.Counter())
        shadow = shadowed.get(head, {}).get(russian)
        if shadow is not None:
            # Only a link whose pair also says the phrase's other words is
            # the phrase's; the others are the word's alone.
            kept = min(n, whole[(head, russian)])
            if kept:
                counter[sense] += kept
            if n > kept:
                counter[shadow[0]] += n - kept
        else:
            counter[sense] += n
    return out


# The letters of a phrase's other word that a pair's word must begin with
# to hold it (в определённом свете: свет of светом).
_PHRASE_STEM = 4


def shadowing_phrases(entry):
    """{Russian lemma: ((class, one-word sense), stems of the phrase's other
    words)} of the entry's senses of one word that a phrase sense before
    them begins with (represent: представлять в определённом свете before
    представлять): by its first word alone the phrase would take all the
    word's links."""
    found = {}
    if entry is None or entry.base is not None:
        return found
    first = linkable_senses(entry)
    for cls, ts in entry.parts.items():
        for t in ts:
            words = sense_words(t)
            plain = textdic.plain(t)
            # A capitalised word is a name (Часы, the magazine), no plain
            # sense of the word.
            if len(words) != 1 or " " in plain or plain[:1].isupper() or words[0] in found:
                continue
            phrase = first.get(words[0])
            if phrase is not None and " " in textdic.plain(phrase[1]):
                rest = sense_words(phrase[1])[1:]
                found[words[0]] = ((cls, t), tuple(w[:_PHRASE_STEM] for w in rest))
    return found


def phrase_links(aligned, shadowed):
    """Counter((source lemma, Russian lemma)) of the links to a phrase's
    first word (of the entries `shadowed`: shadowing_phrases) whose pair
    holds the phrase's other words too, by their beginnings."""
    out = collections.Counter()
    if not shadowed:
        return out
    for source, russian, forms, pair_links in zip(aligned.source, aligned.russian, aligned.russian_forms,
                                                  aligned.links):
        present = None
        for i, j in pair_links:
            found = shadowed.get(source[i])
            shadow = found.get(russian[j]) if found else None
            if shadow is None:
                continue
            if present is None:
                present = set(forms) | set(russian)
            if all(any(w.startswith(stem) for w in present) for stem in shadow[1]):
                out[(source[i], russian[j])] += 1
    return out


def links_by_russian(aligned, language):
    """{Russian lemma: Counter(source word)} of an aligned corpus, a German
    or French plural that the lemmatiser left as it stands (ressources,
    beside ressource) counted with its singular when that is linked too, so
    that one word's evidence is not split in two."""
    linked = collections.defaultdict(collections.Counter)
    for source, russian in aligned.linked():
        linked[russian][source] += 1
    endings = word_alignment._PLURALS.get(language, ())
    for counter in linked.values():
        for word in [w for w in counter if len(w) > 4]:
            for ending in endings:
                base = word[: -len(ending)]
                if word.endswith(ending) and base in counter and base != word:
                    counter[base] += counter.pop(word)
                    break
            else:
                base = _umlaut_singular(word, counter) if language == "DE" else None
                if base is not None:
                    counter[base] += counter.pop(word)
    return linked


# The endings of a German plural that puts an umlaut on its stem
# (Einträge, Wörter).
_UMLAUT_ENDINGS = ("e", "er")
_UMLAUTS = {"ä": "a", "ö": "o", "ü": "u"}


def _umlaut_singular(word, counter):
    """The singular in `counter` of a German plural with an umlaut on its
    last stem vowel (einträge: eintrag, wörter: wort), else None."""
    for ending in _UMLAUT_ENDINGS:
        if not word.endswith(ending):
            continue
        stem = word[: -len(ending)]
        k = max(stem.rfind(u) for u in _UMLAUTS)
        if k < 0:
            continue
        base = stem[:k] + _UMLAUTS[stem[k]] + stem[k + 1:]
        if base in counter:
            return base
    return None


def linked_forms(aligned, words):
    """{(Russian lemma, source lemma): {Russian form}} of the links of the
    given Russian lemmas: the forms the corpus links each pair through."""
    out = collections.defaultdict(set)
    for source, russian, forms, links in zip(aligned.source, aligned.russian, aligned.russian_forms, aligned.links):
        for i, j in links:
            if russian[j] in words:
                out[(russian[j], source[i])].add(forms[j])
    return out


def oblique_only(russian, forms, readings):
    """Whether every form through which the corpus links a Russian word is
    an oblique case of it, never its nominative nor a verb's form: the word
    then stands inside a set phrase (по крайней мере: at least, по мере:
    as), and its links are the phrase's. False without readings."""
    if not readings or not forms:
        return False
    for form in forms:
        found = [r for r in readings.get(form, ()) if r.lemma == russian]
        if not found or any(not r.cases or "N" in r.cases for r in found):
            return False
    return True


# The endings of a Russian infinitive.
_INFINITIVE = ("ть", "ти", "чь", "ться", "тись", "чься")


# The entry classes a Russian reading's class may stand for: an ordinal
# reads as an adjective, and so does a participle.
_READING_PARTS = {"A": ("A", "O"), "E": ("A",), "N": ("N",), "D": ("D",)}
_CONTENT_PARTS = frozenset("NVAOD")


class OwnWords:
    """The word of a source entry's senses that a link of the aligned corpus
    stands for, where the Russian lemma the link carries is none of them:
    - another reading of the linked form is (политики, read as политик,
      for policy: политика);
    - the lemma is the aspect partner of a verb sense (links to отказать
      count for deny: отказывать);
    - the form itself, read as the sense's class, is that sense word by
      its letters: the morphology takes лучший, лучшее for forms of
      хороший, but best's links are лучший's.
    Otherwise the lemma stands. The entries are read when asked, so that a
    ranking after a later step sees the senses that step added."""

    def __init__(self, entries, readings):
        self.entries, self.readings = entries, readings or {}
        self._senses = {}
        self._orders = {}
        self._seen = {}

    def senses(self, head):
        found = self._senses.get(head)
        if found is None:
            found = self._senses[head] = linkable_senses(self.entries.get(head))
        return found

    def _order(self, head):
        found = self._orders.get(head)
        if found is None:
            found = self._orders[head] = {w: k for k, w in enumerate(self.senses(head))}
        return found

    def _aspects(self, head, lemma, senses):
        """The verb senses a linked verb stands for: itself, or else its
        aspect partner by the suffix (отказать: отказывать), the same verb
        to the tense, which chooses the aspect; a verb is no aspect of the
        sense it makes with a prefix (падать is not выпадать)."""
        verbs = {w for w, (cls, sense) in senses.items() if cls == "V" and " " not in sense}
        if not verbs:
            return []
        if lemma in verbs:
            return [lemma]
        pairs = [w for w in verbs if derived.might_be_aspect_pair(lemma, w)]
        by_prefix = [w for w in pairs if lemma.endswith(w)]
        by_suffix = [w for w in pairs if not lemma.endswith(w) and not w.endswith(lemma)]
        # записать is записывать's partner, but also писать with a prefix:
        # where the entry holds both, the link says neither. A verb with a
        # prefix alone is often a word of its own (пометить is no aspect of
        # метить).
        if by_suffix and not by_prefix:
            return by_suffix
        return []

    def __call__(self, head, lemma, form):
        key = (head, lemma, form)
        found = self._seen.get(key)
        if found is None:
            found = self._seen[key] = self._own(head, lemma, form)
        return found

    def _own(self, head, lemma, form):
        senses = self.senses(head)
        if not senses:
            return lemma
        if lemma.endswith(_INFINITIVE):
            partners = self._aspects(head, lemma, senses)
            if partners:
                order = self._order(head)
                return min(partners, key=lambda w: order[w])
        cls, sense = senses.get(form, ("", " "))
        if cls in _CONTENT_PARTS and " " not in sense:
            return form  # (ничего, a sense of its own, not ничто's form)
        found = self.readings.get(form, ())
        # A form two senses share (основные: основной, основный) is the
        # earlier one's, the entry's more usual word. (A pronoun's forms
        # read as many words: ничего of anything is no vote for ничто.)
        readings = [r.lemma for r in found if senses.get(r.lemma, ("",))[0] in _CONTENT_PARTS]
        if lemma in senses:
            readings.append(lemma)
        if readings:
            order = self._order(head)
            return min(readings, key=lambda w: order[w])
        # A sense of several words is not told by the letters of its first
        # (фактически существующий is no reading of фактический).
        parts = {p for r in found for p in _READING_PARTS.get(r.cls, ())}
        for word, (cls, sense) in senses.items():
            if cls in parts and " " not in sense and _same_letters(form, word):
                return word
        return lemma


def _same_letters(form, word):
    """Whether a Russian form is a form of a word by its letters alone: both
    are one stem of four letters or more and an ending of three at most
    (лучшими, лучший; not справа, справедливость)."""
    stem = len(os.path.commonprefix((form, word)))
    return stem >= 4 and stem >= max(len(form), len(word)) - 3


def entry_links(direction, aligned, parts=True):
    """Counter((source lemma, Russian word)) of the aligned corpus's links,
    the Russian word read for the source word's entry (OwnWords); with
    `parts`, the links of compounds' modifiers too."""
    own = OwnWords(direction.entries.entries, aligned.readings)
    out = collections.Counter()
    for source, russian, forms, pair_links in zip(aligned.source, aligned.russian, aligned.russian_forms,
                                                  aligned.links):
        for i, j in pair_links:
            out[(source[i], own(source[i], russian[j], forms[j]))] += 1
    # The parts of compounds (Druck of Druckauftrag), which the lookup
    # translates by their own entries.
    for russian, forms, pair_links in zip(aligned.russian, aligned.russian_forms,
                                          aligned.part_links if parts else ()):
        for part, _, j in pair_links:
            out[(part, own(part, russian[j], forms[j]))] += 1
    return out


# Russian verbs that stand for a construction more often than for a word
# (es gibt: есть, read as быть; it is: является; must be: должен быть):
# they vote for no sense.
AUXILIARIES = frozenset(("быть", "являться", "иметься", "стать", "мочь"))
