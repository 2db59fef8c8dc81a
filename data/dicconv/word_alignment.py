"""Word alignment of the training corpus.

Both sides of every training pair are cut into words and read as lemmas:
the source words through the direction's own entries (a stored form reads
as its base; a regular ending is taken off when what is left is a headword),
the Russian ones through the morphology kernel (ru_readings). The aligner
(ketrel-align, IBM Model 1 trained both ways) then links each source word
of a pair to the Russian word that translates it there, if any; a German
compound the dictionary lacks is aligned as its two parts in a second run,
and a link between a negated word and one that is not is dropped.
"""

import collections
import os
import re
import subprocess
import tempfile

from . import bilingual, corpus_pairs, lemmas, ru_readings, textdic


# Regular endings taken off a word that is no headword, by language: what
# the ending is replaced with (German verbs and nouns, French plurals and
# verb endings, English plurals and verb forms).
_ENDINGS = {
    # The plain -s before -es (nodes is node before it is nod); -ed and
    # -ing go by _english_stems.
    "EN": (("ies", "y"), ("s", ""), ("es", ""), ("ied", "y")),
    # The shorter plural ending first: Ebenen and Seiten are the plurals of
    # Ebene and Seite before they are forms of eben and seit.
    "DE": (("n", ""), ("en", ""), ("e", ""), ("es", ""), ("s", ""), ("er", ""), ("em", ""), ("et", "en"),
           ("t", "en"), ("te", "en"), ("ten", "en"), ("st", "en"), ("e", "en"), ("", "en"), ("", "n")),
    "FR": (("s", ""), ("x", ""), ("es", ""), ("e", ""), ("ée", "er"), ("ées", "er"), ("és", "er"), ("é", "er"),
           ("ez", "er"), ("ent", "er"), ("e", "er"), ("es", "er"), ("ons", "er"), ("it", "ir"), ("ie", "ir")),
}


# The separable prefixes before a German participle's ge-.
_SEPARABLE_SET = frozenset(("ab", "an", "auf", "aus", "bei", "dar", "ein", "fest", "fort", "her", "heraus", "herein",
                            "herunter", "hin", "hinaus", "hinein", "hinzu", "los", "mit", "nach", "vor", "voran",
                            "voraus", "vorbei", "weg", "weiter", "wieder", "zu", "zurück", "zusammen", "frei",
                            "offen", "statt", "teil", "hoch", "durch", "um", "über", "unter"))

_ELIDED = re.compile(r"^(?:[cdjlmnst]|qu|jusqu|lorsqu|puisqu)'")
_EN_VOWELS = frozenset("aeiouy")


def _english_stems(word):
    """The bases an English -ed or -ing form may have, likeliest first: a
    doubled consonant is the stem's own (installing, added); else the
    stem's silent e comes back first (coding is code before it is cod).
    The lookup undoes the doubling of a short stem's past and of an l
    (stopped, cancelled), which then read as their verb; any other doubled
    form (programming, transferred, getting) is left alone: programme is
    another word, and the form is learnt as a word of its own with the
    readings the corpus gives it, which the lookup needs."""
    if word.endswith("ed") and len(word) >= 6 and word[-3] == word[-4] and word[-3] not in _EN_VOWELS and (
            word[-3] == "l" or len(word) <= 8):
        return (word[:-2], word[:-3])
    for ending in ("ing", "ed"):
        if word.endswith(ending):
            stem = word[: -len(ending)]
            break
    else:
        return ()
    # A stem of two letters still takes its e back (using: use).
    if len(stem) < 2:
        return ()
    if stem[-1] == stem[-2] and stem[-1] not in _EN_VOWELS:
        return (stem,)
    return (stem + "e", stem) if len(stem) >= 3 else (stem + "e",)


class Lemmatiser:
    """Source words read as the headwords of a direction's entries."""

    def __init__(self, direction, tables=True):
        self.entries = direction.entries.entries
        self.endings = _ENDINGS.get(direction.source, ())
        self.language = direction.source
        # {form: {lemma}} of the irregular forms the conjugation tables give
        # (peut: pouvoir, ging: gehen, went: go), which no ending reaches.
        self.verb_forms = (getattr(direction, "verb_forms", None) or {}) if tables else {}
        self.tables = tables
        self.cache = {}

    def __call__(self, word):
        lemma = self.cache.get(word)
        if lemma is None:
            lemma = self._lemma(word)
            self.cache[word] = lemma
        return lemma

    def _lemma(self, word):
        # French writes an elided article or pronoun onto its word
        # (l'installation, d'installation): the word is what aligns.
        if self.language == "FR":
            m = _ELIDED.match(word)
            if m and len(word) - m.end() >= 2:
                word = word[m.end():]
        entry = self.entries.get(word)
        if entry is not None:
            if entry.base is not None:
                return entry.base
            # A verb's form the dictionary keeps as a headword of its own
            # (hat, cliquez, voulez) is still that verb's form: read apart,
            # its links would say nothing of the verb's senses, and the
            # reversed dictionary would learn the form as the verb's
            # translation. A noun or adjective of the same letters (fait:
            # a fact, ouvert: open) keeps its entry.
            if not ("N" in entry.parts or "A" in entry.parts) and self.verb_forms.get(word):
                verb = self._by_table(word)
                if verb is not None and verb != word:
                    return verb
            return word
        # A French noun's plural spells a regular verb's form all too often
        # (options: opter, pages: pager), so there the endings come first;
        # the German and English tables hold strong forms, which come first
        # (muss is müssen, not Mus). A German participle's ge- comes off
        # last: Gebieten is a plural of Gebiet before a form of bieten.
        if self.language == "FR":
            return self._by_ending(word) or self._by_table(word) or word
        return self._by_table(word) or self._by_ending(word) or self._participle(word) or word

    def _headword(self, base):
        found = self.entries.get(base)
        if found is None:
            return None
        return found.base if found.base is not None else base

    def _by_table(self, word):
        bases = self.verb_forms.get(word)
        if not bases:
            return None
        # A form of two verbs the dictionary holds (suis: être, suivre)
        # says nothing about either.
        known = {h for h in map(self._headword, bases) if h is not None}
        return known.pop() if len(known) == 1 else None

    def _participle(self, word):
        # A German weak participle's ge- stands at its start or after a
        # separable prefix (gespeichert, hinzugefügt, abgebrochen), where
        # no ending rule looks; so does the zu of an infinitive
        # (anzuzeigen, auszuwählen).
        if self.language != "DE" or len(word) < 6 or not self.tables:
            return None
        at = word.find("zu", 2, 10)
        if at >= 0 and word[:at] in _SEPARABLE_SET and word.endswith("n"):
            found = self._headword(word[:at] + word[at + 2:])
            if found is not None:
                return found
        at = word.find("ge", 0, 10)
        while at >= 0:
            prefix = word[:at]
            if not prefix or prefix in _SEPARABLE_SET:
                stem = prefix + word[at + 2:]
                for ending, replacement in (("t", "en"), ("et", "en"), ("t", "n"), ("en", "en")):
                    if stem.endswith(ending) and len(stem) - len(ending) >= 3:
                        found = self._headword(stem[: len(stem) - len(ending)] + replacement)
                        if found is not None:
                            return found
            at = word.find("ge", at + 1, 10)
        return None

    def _by_ending(self, word):
        # The umlaut or accent of a form may be missing from its headword
        # (enthält, of enthalten; fällt, of fallen).
        for stem in dict.fromkeys((word, textdic.fold_word(word, self.language))):
            for ending, replacement in self.endings:
                if stem.endswith(ending) and len(stem) - len(ending) >= 3:
                    found = self._headword(stem[: len(stem) - len(ending)] + replacement)
                    if found is not None:
                        return found
            if self.language == "EN":
                for base in _english_stems(stem):
                    found = self._headword(base)
                    if found is not None:
                        return found
        return None


class Aligned:
    """The training pairs as lemmas, and the links the aligner found in
    each: source[k], russian[k] are lists of lemmas, links[k] a list of
    (source position, Russian position), forms[k] the source words as they
    stand (lower-cased)."""

    def __init__(self, source, russian, links, forms=None, russian_forms=None, readings=None):
        self.source, self.russian, self.links = source, russian, links
        self.forms = forms if forms is not None else source
        # The Russian words as they stand (lower-cased).
        self.russian_forms = russian_forms if russian_forms is not None else russian
        # {Russian form: [Reading]}, or None when the morphology was not read.
        self.readings = readings
        # [(package, ...)] of each pair, or None when the corpus keeps none:
        # evidence is then counted by pairs.
        self.packages = None
        self._part_links = None

    @property
    def part_links(self):
        """[(headword, source position, Russian position)] of each pair: the
        links of the parts of its compounds (Druck of Druckauftrag)."""
        return self._part_links if self._part_links is not None else [[] for _ in self.links]

    @part_links.setter
    def part_links(self, value):
        self._part_links = value

    def link_packages(self, russian, source, language=None):
        """How many packages link a Russian lemma to a source word (a German
        or French plural of it counted with it), or None when the corpus
        keeps no package list."""
        if self.packages is None:
            return None
        by_link = getattr(self, "_by_link", None)
        if by_link is None:
            by_link = self._by_link = collections.defaultdict(set)
            for s, r, links, parts, names in zip(self.source, self.russian, self.links, self.part_links,
                                                 self.packages):
                for i, j in links:
                    by_link[(r[j], s[i])].update(names)
                for part, _, j in parts:
                    by_link[(r[j], part)].update(names)
        found = set(by_link.get((russian, source), ()))
        for ending in _PLURALS.get(language, ()):
            found |= by_link.get((russian, source + ending), set())
        return len(found)

    def linked(self):
        """Each (source lemma, Russian lemma) link of the corpus, once per
        link."""
        for s, r, links in zip(self.source, self.russian, self.links):
            for i, j in links:
                yield s[i], r[j]


def align(pairs, direction, aligner, rugram, morphology, threads=4):
    """The pairs of a direction aligned; None when no aligner or morphology
    kernel is given (the ranking then keeps to the messages' plain test);
    AlignmentError when a given one fails."""
    if not aligner or not pairs:
        return None
    lemma = Lemmatiser(direction)
    forms = [corpus_pairs.words(s, direction.source) for s, _ in pairs]
    source = [[lemma(w) for w in ws] for ws in forms]
    parts = compound_splitter(direction, lemma)
    # What the aligner reads: a compound as its two parts, each with where
    # it stands in the pair and whether it is the modifier.
    placed = [[(lemma_of, i, k == 0 and len(split) == 2) for i, (w, l) in enumerate(zip(ws, ls))
               for split in [parts(w) or (l,)] for k, lemma_of in enumerate(split)]
              for ws, ls in zip(forms, source)]
    unread = unread_share(forms, lemma), unread_share(forms, Lemmatiser(direction, tables=False))
    unread_words = collections.Counter(w for ws in forms for w in ws if w.isalpha() and lemma(w) not in lemma.entries)
    russian_forms = [corpus_pairs.words(r, "RU") for _, r in pairs]
    readings = ru_readings.russian_readings({w for ws in russian_forms for w in ws}, rugram, morphology)
    if not readings:
        return None
    support = ru_readings.lemma_support(readings, collections.Counter(w for ws in russian_forms for w in ws))
    headwords = bilingual.russian_lemmas(direction)
    ru_lemma = {form: ru_readings.preferred_lemma(form, found, support, headwords) for form, found in readings.items()}
    russian = [[ru_lemma.get(w, w) for w in ws] for ws in russian_forms]
    links = _run_aligner(aligner, threads, source, russian)
    # The compounds' parts come from an alignment of their own, so that
    # every other word keeps the links the whole words give (split, they
    # would shift the whole model: gibt would lean to существует).
    split = [[w for w, _, _ in ps] for ps in placed]
    part_links = _modifier_links(placed, _run_aligner(aligner, threads, split, russian)) if split != source else \
        [[] for _ in pairs]
    lemmas = {w for ws in russian for w in ws}
    links = [[(i, j) for i, j in ls if not negation_differs(f, r, rl, i, j, direction.source, lemmas)]
             for f, r, rl, ls in zip(forms, russian_forms, russian, links)]
    part_links = [[(p, i, j) for p, i, j in ls if not negation_differs(f, r, rl, i, j, direction.source, lemmas)]
                  for f, r, rl, ls in zip(forms, russian_forms, russian, part_links)]
    aligned = Aligned(source, russian, links, forms, russian_forms, readings)
    aligned.part_links = part_links
    aligned.unread = unread
    aligned.unread_words = unread_words
    return aligned


def _run_aligner(aligner, threads, source, russian):
    """The aligner's links of each pair of the two sides (lists of words)."""
    with tempfile.TemporaryDirectory() as work:
        paths = [os.path.join(work, n) for n in ("source", "russian", "table", "links")]
        for path, side in zip(paths, (source, russian)):
            with open(path, "w", encoding="utf-8") as f:
                f.writelines(" ".join(ws) + "\n" for ws in side)
        try:
            subprocess.run([aligner, "--threads", str(threads), "--links", paths[3], *paths[:3]], check=True,
                           stdout=subprocess.DEVNULL)
        except (OSError, subprocess.CalledProcessError) as e:
            raise ru_readings.AlignmentError(f"the aligner failed ({e})") from e
        with open(paths[3], encoding="utf-8") as f:
            links = [[tuple(map(int, link.split("-"))) for link in line.split()] for line in f.read().splitlines()]
    if len(links) != len(source):
        raise ru_readings.AlignmentError(f"the aligner gave links for {len(links)} of {len(source)} pairs")
    return links


def compound_splitter(direction, lemma):
    """A function giving the (modifier, head) headwords of a German source
    word that reads as no headword but is a compound of two (Druckauftrag:
    druck, auftrag), None for any other word. The lookup translates such a
    word part by part, each by its entry's senses, so each part must have
    the links that rank them: whole, the word would link to печать or
    задание and give neither to Druck nor to Auftrag."""
    if direction.source != "DE":
        return lambda word: None
    entries = direction.entries.entries
    cache = {}

    def parts(word):
        if word not in cache:
            found = None
            if len(word) >= 2 * lemmas._PART + 2 and word.isalpha() and lemma(word) not in entries:
                found = lemmas.compound_parts(word, entries, head=lemma)
                if found is not None:
                    found = (lemma(found[0]), found[1])
            cache[word] = found
        return cache[word]

    return parts


def _modifier_links(placed, links):
    """The links of the compounds' modifiers in an alignment of the split
    pairs, as (modifier's headword, compound's place, Russian place). The
    head's link says little of the head alone (Überlauf, Stummschaltung
    and Werkzeugkasten would give Lauf, Schaltung and Kasten переполнение,
    звук and панель), and the compound keeps the link it has whole."""
    return [[(ps[p][0], ps[p][1], j) for p, j in ls if ps[p][2]] for ps, ls in zip(placed, links)]


def unread_share(forms, lemma):
    """The share of the word tokens (letters only) that `lemma` reads as no
    headword of the dictionary: what the alignment cannot give to an entry."""
    words = [w for ws in forms for w in ws if w.isalpha()]
    if not words:
        return 0.0
    return sum(lemma(w) not in lemma.entries for w in words) / len(words)


# Words that negate what follows them, by language, and the prefixes that
# negate a word from inside it.
_NEGATIONS = {
    "EN": frozenset(("not", "no", "never", "cannot", "can't", "don't", "doesn't", "didn't", "won't", "isn't",
                     "aren't", "wasn't", "couldn't", "shouldn't", "unable", "nothing", "none", "neither", "nor",
                     "without")),
    "DE": frozenset(("nicht", "kein", "keine", "keinen", "keinem", "keiner", "keines", "nie", "niemals", "nichts",
                     "weder", "ohne")),
    "FR": frozenset(("ne", "pas", "non", "jamais", "aucun", "aucune", "rien", "ni", "sans", "impossible")),
}
_NEGATING_PREFIXES = {"EN": ("un", "in", "im", "il", "ir", "non", "dis"), "DE": ("un", "nicht"),
                      "FR": ("in", "im", "il", "ir", "non", "dé", "dés", "mal")}
_RU_NEGATIONS = frozenset(("не", "ни", "нет", "нельзя", "невозможно", "без"))
# How far before a source word a negation still reaches it.
_NEGATION_REACH = 2


def _negated_before(forms, i, language):
    negations = _NEGATIONS.get(language, frozenset())
    return any(w in negations or (language == "FR" and w.startswith("n'"))
               for w in forms[max(0, i - _NEGATION_REACH):i])


def negation_differs(forms, russian_forms, russian, i, j, language, lemmas):
    """Whether a link joins a word to one whose negation it does not share:
    nicht verfügbar rendered недоступно links verfügbar to недоступный, and
    optional rendered не обязательно links optional to обязательно. Such a
    link says the opposite of a translation, so it counts for none. A
    Russian word negates itself when it is не and a word the corpus uses
    (недоступный, доступный); a source word when it has a negating prefix
    (unavailable): that pair keeps its link, unless the Russian says its
    negation as a word of its own (undefined rendered не определено links
    undefined to определить, whose reversal would then read "undefined")."""
    word = forms[i]
    own = word.startswith(_NEGATING_PREFIXES.get(language, ()))
    if own:
        return j > 0 and russian_forms[j - 1] in _RU_NEGATIONS and not _negated_before(forms, i, language)
    lemma = russian[j]
    if lemma.startswith("не") and len(lemma) > 5 and lemma[2:] in lemmas:
        return _negated_before(forms, i, language)
    if j > 0 and russian_forms[j - 1] in _RU_NEGATIONS:
        return not _negated_before(forms, i, language)
    return False


# Plural endings a form may carry over its singular headword, by language.
_PLURALS = {"DE": ("e", "en", "n", "s", "er"), "FR": ("s", "x")}


# How many of the words read as no headword the conversion lists.
_UNREAD_LISTED = 300


def write_unread(aligned, path):
    """The source words of the corpus read as no headword, most frequent
    first with their count: what the lemmas or the dictionary still miss."""
    with open(path, "w", encoding="utf-8") as f:
        f.write("# Words of the corpus read as no headword: word, tokens\n")
        for word, n in sorted(aligned.unread_words.items(), key=lambda x: (-x[1], x[0]))[:_UNREAD_LISTED]:
            f.write(f"{word}\t{n}\n")
