"""Word alignment of the training corpus, and the evidence it gives each
sense of a dictionary entry.

Both sides of every training pair are cut into words and read as lemmas:
the source words through the direction's own entries (a stored form reads
as its base; a regular ending is taken off when what is left is a headword),
the Russian ones through the morphology kernel (ketrel-rugram --lemmas).
The aligner (ketrel-align, IBM Model 1 trained both ways) then links each
source word of a pair to the Russian word that translates it there, if any.

A link is a vote for the sense of the source word's entry that holds the
linked Russian lemma: "file" linked to файлы votes for файл, "socket" linked
to сокета for сокет, not for носок. The votes rank the entry's senses
(messages.rank_by_votes), where the messages' plain test (a Russian word of
the pair begins like the sense) could only say that a sense was somewhere
in the pair.
"""

import collections
import difflib
import os
import re
import subprocess
import tempfile

from . import messages, sources, textdic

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


class AlignmentError(RuntimeError):
    """The aligner or the morphology kernel was given but failed. The
    conversion stops rather than go on without the corpus: dictionaries
    built without it quietly rank their senses otherwise, and two builds of
    the same sources would differ by whether a program ran out of memory."""


def _morphology_lines(words, rugram, morphology, mode, what):
    """(form, text after the tab) of each line `ketrel-rugram MODE` writes
    for the Russian word forms; [] when no kernel is given; AlignmentError
    when the given one fails."""
    if not rugram or not morphology:
        return []
    forms = sorted(w for w in words if textdic.encodable(w, "RU"))
    data = "".join(w + "\n" for w in forms).encode("cp1251")
    try:
        run = subprocess.run([rugram, mode, morphology], input=data, capture_output=True, check=True)
    except (OSError, subprocess.CalledProcessError) as e:
        detail = getattr(e, "stderr", None)
        detail = f": {detail.decode(errors='replace').strip()}" if detail else ""
        raise AlignmentError(f"the Russian {what} could not be read ({e}){detail}") from e
    return [line.partition("\t")[::2] for line in run.stdout.decode("cp1251").splitlines()]


def russian_lemmas(words, rugram, morphology, every=False):
    """{form: lemma} of Russian word forms, by the morphology kernel (the
    first of a form's readings; with `every`, the list of them all); a form
    it does not know stays out. {} when no kernel is given; AlignmentError
    when the given one fails."""
    out = {}
    for form, lemmas in _morphology_lines(words, rugram, morphology, "--lemmas", "lemmas"):
        if lemmas:
            found = [textdic.lower_word(lemma, "RU") for lemma in lemmas.split(",")]
            out[form] = found if every else found[0]
    return out


class Reading:
    """One reading of a Russian word form by the morphology: its lemma,
    class letter, features (m, f, n, s, p) and cases (N G D A I P)."""

    __slots__ = ("lemma", "cls", "features", "cases")

    def __init__(self, lemma, cls, features="", cases=""):
        self.lemma, self.cls = lemma, cls
        self.features, self.cases = features.strip("-"), cases.strip("-")

    def gender_number(self):
        """'p' for a plural form, else its gender letter (or '')."""
        if "p" in self.features:
            return "p"
        return next((g for g in "mfn" if g in self.features), "")


def parse_readings(text):
    """The readings of a line of `ketrel-rugram --readings` after its tab.
    A name's reading (Поль, Поля) gives way to a common word's of the same
    form (поле: поля ввода is поле ввода, not a name's)."""
    items = [parts for parts in (item.split(" ") for item in text.split(",")) if len(parts) == 4]
    common = any(not parts[0][:1].isupper() for parts in items)
    return [Reading(textdic.lower_word(parts[0], "RU"), parts[1], parts[2], parts[3])
            for parts in items if not (common and parts[0][:1].isupper())]


def russian_readings(words, rugram, morphology):
    """{form: [Reading]} of Russian word forms, by the morphology kernel; a
    form it does not know stays out. {} when no kernel is given;
    AlignmentError when the given one fails."""
    out = {}
    for form, text in _morphology_lines(words, rugram, morphology, "--readings", "readings"):
        found = parse_readings(text) if text else []
        if found:
            out[form] = found
    return out


# How much more the text must attest one reading's lemma than the first's
# before a form of both reads as it.
_SUPPORT_LEAST = 3
_SUPPORT_FACTOR = 2
# The readings that may give way to each other: a noun's or adjective's, a
# verb's or its gerund's (a participle is an adjective of its verb's own).
_NOMINAL, _VERBAL = frozenset("NA"), frozenset("VG")


def _headword_reading(found, support, headwords):
    """The lemma of the reading the dictionary's own words choose, or None:
    a participle whose adjective is a headword reads as that adjective
    (удалённый: remote, not a form of удалить); an adjective or participle
    form that is only a noun's headword as a noun (содержимого: содержимое,
    not содержимый); and of two nouns (политики: политик, политика) the
    one that is a headword, or when both are, the one the text attests far
    more."""
    def known(lemma):
        # A dictionary may write ё as е (удаленный).
        return lemma in headwords or lemma.replace("ё", "е") in headwords

    first = found[0]
    if first.cls == "E":
        adjective = next((r.lemma for r in found if r.cls == "A" and known(r.lemma)), None)
        if adjective is not None:
            return adjective
    if first.cls not in ("N", "A", "E"):
        return None
    nouns = list(dict.fromkeys(r.lemma for r in found if r.cls == "N" and known(r.lemma)))
    if not nouns or first.cls in ("A", "E") and known(first.lemma):
        return None
    if first.cls == "N" and known(first.lemma):
        support = support or {}
        own = support.get(first.lemma, 0)
        best = max(nouns, key=lambda l: support.get(l, 0))
        if best != first.lemma and support.get(best, 0) >= max(_SUPPORT_LEAST, _SUPPORT_FACTOR * own + 1):
            return best
        return None
    return nouns[0]


def preferred_lemma(form, found, support=None, headwords=None):
    """The lemma a Russian form is read as: its own where it is a noun's or
    an adjective's nominative (корневой is the adjective before it is an
    oblique case of the name Корнев; данные the noun before данный's
    plural), else the morphology's first. A verb form keeps its verb
    (может: мочь, есть: быть). Where the morphology reads the form as a
    noun and as a verb, `support` ({lemma: how often the text holds forms
    that only it can have}) may overrule its order: the lemma the text
    attests far more wins (слоя and слои are слой, whose слоев and слоем
    stand all over a text of layers, not the gerund and imperative of a
    rare слоить; были is быть, not быль). `headwords`, the Russian words
    the dictionary translates with, choose among a form's nominal readings
    (_headword_reading)."""
    first = found[0].lemma
    if first != form and any(r.lemma == form and r.cls in ("N", "A") for r in found):
        return form
    if headwords:
        chosen = _headword_reading(found, support, headwords)
        if chosen is not None:
            return chosen
    if support:
        group = _NOMINAL if found[0].cls in _NOMINAL else _VERBAL if found[0].cls in _VERBAL else None
        other = _VERBAL if group is _NOMINAL else _NOMINAL if group is _VERBAL else frozenset()
        own = support.get(first, 0)
        best = max((r.lemma for r in found if r.cls in other and r.cls != "G"), key=lambda l: support.get(l, 0),
                   default=None)
        if best is not None and support.get(best, 0) >= max(_SUPPORT_LEAST, _SUPPORT_FACTOR * own + 1):
            return best
    return first


def lemma_support(readings, counts):
    """{lemma: tokens} of the forms whose readings all name that one lemma,
    `counts` giving how often each form stands in the text."""
    support = collections.Counter()
    for form, found in readings.items():
        lemmas = {r.lemma for r in found}
        if len(lemmas) == 1:
            support[found[0].lemma] += counts.get(form, 0)
    return support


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
    forms = [messages.words(s, direction.source) for s, _ in pairs]
    source = [[lemma(w) for w in ws] for ws in forms]
    parts = compound_splitter(direction, lemma)
    # What the aligner reads: a compound as its two parts, each with where
    # it stands in the pair and whether it is the modifier.
    placed = [[(lemma_of, i, k == 0 and len(split) == 2) for i, (w, l) in enumerate(zip(ws, ls))
               for split in [parts(w) or (l,)] for k, lemma_of in enumerate(split)]
              for ws, ls in zip(forms, source)]
    unread = unread_share(forms, lemma), unread_share(forms, Lemmatiser(direction, tables=False))
    unread_words = collections.Counter(w for ws in forms for w in ws if w.isalpha() and lemma(w) not in lemma.entries)
    russian_forms = [messages.words(r, "RU") for _, r in pairs]
    readings = russian_readings({w for ws in russian_forms for w in ws}, rugram, morphology)
    if not readings:
        return None
    support = lemma_support(readings, collections.Counter(w for ws in russian_forms for w in ws))
    headwords = messages.russian_lemmas(direction)
    ru_lemma = {form: preferred_lemma(form, found, support, headwords) for form, found in readings.items()}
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
            raise AlignmentError(f"the aligner failed ({e})") from e
        with open(paths[3], encoding="utf-8") as f:
            links = [[tuple(map(int, link.split("-"))) for link in line.split()] for line in f.read().splitlines()]
    if len(links) != len(source):
        raise AlignmentError(f"the aligner gave links for {len(links)} of {len(source)} pairs")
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
    from . import lemmas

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


def sense_words(translation, ru_lemma=None):
    """The Russian words of a sense that can be linked to (three letters or
    more), as lemmas: панель инструментов gives панель and инструмент."""
    out = []
    for w in textdic.lower_word(messages.plain(translation), "RU").split(" "):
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
    of the entry's senses the link stands for: leaders.OwnWords)."""
    from . import leaders

    entries = direction.entries.entries
    by_lemma = {}
    out = {}
    link_counts = leaders.entry_links(direction, aligned) if own else collections.Counter(aligned.linked())
    shadowed = {head: found for head in {h for h, _ in link_counts} if head not in fixed
                for found in [shadowing_phrases(entries.get(head))] if found}
    whole = phrase_links(aligned, shadowed)
    for (head, russian), n in link_counts.items():
        if head in fixed or russian in messages.AUXILIARIES:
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
            plain = messages.plain(t)
            # A capitalised word is a name (Часы, the magazine), no plain
            # sense of the word.
            if len(words) != 1 or " " in plain or plain[:1].isupper() or words[0] in found:
                continue
            phrase = first.get(words[0])
            if phrase is not None and " " in messages.plain(phrase[1]):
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
    phrases = {}
    for source, russian, forms, pair_links in zip(aligned.source, aligned.russian, aligned.russian_forms,
                                                  aligned.links):
        present = None
        for i, j in pair_links:
            found = shadowed.get(source[i])
            if not found or russian[j] not in found:
                continue
            key = (source[i], russian[j])
            rest = phrases.get(key)
            if rest is None:
                senses = linkable_senses(aligned_entry(found, russian[j]))
                rest = phrases[key] = senses
            if present is None:
                present = set(forms) | set(russian)
            if all(any(w.startswith(stem) for w in present) for stem in rest):
                out[key] += 1
    return out


# Evidence a word the dictionary lacks needs before the corpus gives it an
# entry: links to one Russian lemma, and the share of the word's links that
# lemma must have.
_NEW_LEAST = 4
_NEW_SHARE = 0.6
# The packages the links of a Russian word's translation must come from
# before it goes before the others: one alone may use a word of its own
# trade. (A word the dictionary lacks takes even one package's word: it is
# better than none.)
_NEW_PACKAGES = 2
# Plural endings a form may carry over its singular headword, by language.
_PLURALS = {"DE": ("e", "en", "n", "s", "er"), "FR": ("s", "x")}


# An international word (Zertifikat: сертификат, profanation: профанация)
# needs less evidence: links to the Russian word its letters spell, at least
# _LIKE_LEAST of them and the most of any Russian word, and a likeness of
# the two spellings (read in one alphabet) of at least _LIKE_RATIO.
_LIKE_LEAST = 2
_LIKE_RATIO = 0.75
# The shortest word whose likeness counts: short words look alike by chance.
_LIKE_LENGTH = 5
_RU_LATIN = dict(zip("абвгдеёжзийклмнопрстуфхцчшщъыьэюя",
                     ["a", "b", "v", "g", "d", "e", "e", "j", "z", "i", "i", "k", "l", "m", "n", "o", "p", "r", "s",
                      "t", "u", "f", "h", "c", "ch", "sh", "sh", "", "i", "", "e", "iu", "ia"]))
# Spellings of the source languages read as the Russian letters they give
# (the longest first): -tion is -ция, z ц, ph ф, c before a back vowel к.
_SOURCE_SOUNDS = (("tion", "cia"), ("sch", "sh"), ("ph", "f"), ("th", "t"), ("ck", "k"), ("qu", "kv"),
                  ("ou", "u"), ("ei", "ai"), ("ie", "i"), ("ch", "h"), ("ca", "ka"), ("co", "ko"), ("cu", "ku"),
                  ("z", "c"), ("w", "v"), ("y", "i"), ("x", "ks"), ("j", "j"), ("ß", "s"), ("ä", "e"), ("ö", "e"),
                  ("ü", "iu"), ("é", "e"), ("è", "e"), ("ê", "e"), ("ë", "e"), ("à", "a"), ("â", "a"), ("î", "i"),
                  ("ï", "i"), ("ô", "o"), ("û", "u"), ("ù", "u"), ("ç", "s"), ("c", "c"))
_SOURCE_SOUND = re.compile("|".join(re.escape(a) for a, _ in _SOURCE_SOUNDS))
_SOURCE_SOUND_OF = dict(_SOURCE_SOUNDS)


def likeness(word, russian):
    """How alike a source word and a Russian one are spelt, from 0 to 1,
    both read in one rough alphabet (Zertifikat and сертификат: 0.9;
    Aktion and акция, Profil and профиль alike too; Datei and файл not)."""
    source = _SOURCE_SOUND.sub(lambda m: _SOURCE_SOUND_OF[m.group(0)], word.lower())
    other = "".join(_RU_LATIN.get(c, c) for c in russian)
    # The endings differ by language (-ung: -ия, -ie: -ия); the stems tell.
    return difflib.SequenceMatcher(None, source, other, autojunk=False).ratio()


# English endings that tell a word's class (diagonally is no диагональ).
_ENGLISH_CLASS_ENDINGS = (("ly", "D"), ("ize", "V"), ("ise", "V"))
# Letters that begin alike-sounding words in either alphabet (Zertifikat:
# сертификат; unregistration is no регистрация).
_FIRST_SOUND = {"z": "s", "c": "s", "ç": "s", "y": "i", "ä": "e", "é": "e"}


def _alike_reading(word, russian, cls, language):
    """Whether a word the links join to a Russian one it resembles may take
    it as its entry: the morphology knows the Russian word as a lemma of
    class `cls` (not a form of a name it lacks: вилкоксона), the two begin
    with the same sound, and an English word is no plural (programmers)
    and has no ending of another class."""
    if cls is None or not _same_first_sound(word, russian):
        return False
    if language == "EN":
        if word.endswith("s"):
            return False
        if any(word.endswith(ending) and cls != c for ending, c in _ENGLISH_CLASS_ENDINGS):
            return False
    return True


def _same_first_sound(word, russian):
    first = _SOURCE_SOUND.match(word)
    source = _SOURCE_SOUND_OF[first.group(0)] if first else word[:1]
    other = _RU_LATIN.get(russian[:1], russian[:1])
    return _FIRST_SOUND.get(source[:1], source[:1]) == _FIRST_SOUND.get(other[:1], other[:1])


_CYRILLIC = re.compile(r"^[а-яё-]+$")
_ADJECTIVE_ENDING = re.compile(r"(?:ый|ий|ой|ая|яя|ое|ее|ые|ие)$")


def _is_word(word):
    return len(word) >= 3 and word.isalpha()


def _is_russian(word):
    """A Russian word of three letters or more (the Russian side of a pair
    also holds names and identifiers in Latin letters)."""
    return len(word) >= 3 and _CYRILLIC.match(word) is not None


def links_by_russian(aligned, language):
    """{Russian lemma: Counter(source word)} of an aligned corpus, a German
    or French plural that the lemmatiser left as it stands (ressources,
    beside ressource) counted with its singular when that is linked too, so
    that one word's evidence is not split in two."""
    linked = collections.defaultdict(collections.Counter)
    for source, russian in aligned.linked():
        linked[russian][source] += 1
    endings = _PLURALS.get(language, ())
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


def learned_entries(direction, aligned, ru_classes=None):
    """What the aligned corpus adds to a direction's entries, as
    ([(headword, class, Russian lemma, links)], [(plural form, 'n', base)]):
    - a word no entry holds, which the corpus links to one Russian lemma
      again and again (Socket: сокет), gets that lemma as its entry, its
      class read from the lemma's ending (ru_classes, {lemma: class}, where
      the morphology gave one);
    - a plural the lookup would not take to its singular (Pakete), which the
      corpus links to a sense of that singular, leads to it."""
    entries = direction.entries.entries
    # Without the tables of verb forms: a form they take to its verb that
    # the lookup's own endings do not reach (trouverez, requiert) is still
    # learnt as a word of its own, but only as a verb (contenait, linked
    # to содержимое, would give the reversal a noun's translation).
    lemma = Lemmatiser(direction, tables=False)
    by_table = Lemmatiser(direction)
    links = collections.defaultdict(collections.Counter)
    for forms, russian, pair_links in zip(aligned.forms, aligned.russian, aligned.links):
        for i, j in pair_links:
            links[forms[i]][russian[j]] += 1
    ru_classes = ru_classes or {}
    new, plurals = [], []
    # The words learnt by their likeness to the Russian word alone.
    direction.learnt_alike = set()
    endings = _PLURALS.get(direction.source, ())
    for form, counter in sorted(links.items()):
        if not _is_word(form) or form in direction.core_words:
            continue
        russian, n = counter.most_common(1)[0]
        total = sum(counter.values())
        # A word whose letters without accents spell a headword (fällt, of
        # fallt; Fälle, of Falle) would stand beside it in its line.
        known = form in entries or textdic.fold_word(form, direction.source) in entries
        if not known and lemma(form) == form:
            clear = n >= _NEW_LEAST and n >= _NEW_SHARE * total
            alike = (not clear and n >= _LIKE_LEAST and len(form) >= _LIKE_LENGTH
                     and sum(1 for c in counter.values() if c == n) == 1 and likeness(form, russian) >= _LIKE_RATIO
                     and _alike_reading(form, russian, russian_class(russian, aligned.readings), direction.source))
            if (clear or alike) and _is_russian(russian):
                cls = ru_classes.get(russian) or russian_class(russian, aligned.readings) or \
                    sources.guess_russian_class(russian)
                if cls != "V" and by_table(form) != form:
                    continue
                if cls in ("N", "V", "A", "D") and textdic.headword_problem(form, direction.source) is None \
                        and textdic.encodable(form, direction.source) and textdic.encodable(russian, "RU"):
                    new.append((form, cls, russian, n))
                    if alike:
                        direction.learnt_alike.add(form)
            continue
        base = lemma(form)
        entry = entries.get(base)
        if known or base == form or entry is None or not entry.parts.get("N"):
            continue
        if not any(form == base + e for e in endings):
            continue
        nouns = {sense_words(t)[0] for t in entry.parts["N"] if sense_words(t)}
        if sum(c for r, c in counter.items() if r in nouns) >= 2:
            plurals.append((form, "n", base))
    return new, plurals


# The classes whose pivot senses the corpus may lead: a verb's first sense
# is a choice of aspect, which the ranking makes.
_LED_CLASSES = frozenset("NA")


def led_by_corpus(direction, aligned):
    """[(headword, class, Russian lemma, links)] of the nouns and adjectives
    that only a pivot gave (Profil through English: раздел, часть, секция),
    which the corpus links clearly to a Russian word of that class that is
    not their first sense (профиль): the word no dictionary held is learnt
    from the corpus all the same, and its pivot senses follow. A compound
    keeps its head's senses: its links go as often to the words of its
    first part (Suchfilter: фильтр поиска)."""
    entries = direction.entries.entries
    made = set(direction.pivot)
    links = collections.defaultdict(collections.Counter)
    # A pivot noun spelt as a form of a verb (bascule, of basculer) was read
    # as the verb when the corpus was aligned, before the pivot made it: the
    # links of its spelling to words of the noun's class are the noun's
    # (la bascule: переключение), those to verbs the verb's.
    homographs = collections.defaultdict(list)
    core = getattr(direction, "core_words", {})
    # By lemma: a French word stands mostly with its article elided onto it
    # (l'ouverture), and its bare form is a few odd messages'.
    for forms, source, russian, pair_links in zip(aligned.forms, aligned.source, aligned.russian, aligned.links):
        for i, j in pair_links:
            if source[i] in made:
                links[source[i]][russian[j]] += 1
            else:
                form = _bare_form(forms[i])
                # (Only a verb's: an adjective's form, beste of gut, links to
                # the lemma the morphology reads its Russian word as, хороший
                # for лучший.)
                if form != source[i] and form in made and "V" in getattr(entries.get(source[i]), "parts", {}):
                    # The words that may make a term with it: those linked
                    # to no other Russian word (mot of mot de passe: пароль).
                    company = {w for k, w in enumerate(source) if k != i and w not in core and len(w) > 2
                               and all(jj == j for ii, jj in pair_links if ii == k)}
                    homographs[form].append((russian[j], company))
    for head, found in homographs.items():
        if head in links:
            continue
        # Only a word that reads first as a noun or adjective: the noun an
        # infinitive makes (greifen: das Greifen) is no reason to read the
        # verb as a noun.
        entry = entries.get(head)
        classes = {entry.classes()[0]} & _LED_CLASSES if entry is not None and entry.parts else set()
        found = [(w, company) for w, company in found if russian_class(w, aligned.readings) in classes]
        # A word the verb's form makes a term with in most of them (mot de
        # passe, pièce jointe) owns the links: they are the term's, not the
        # noun's.
        together = collections.Counter(w for _, company in found for w in company)
        if not found or (together and together.most_common(1)[0][1] * 2 > len(found)):
            continue
        links[head] = collections.Counter(w for w, _ in found)
    out = []
    for head, counter in sorted(links.items()):
        entry = entries.get(head)
        if entry is None or entry.base is not None or head in direction.core_words or head in direction.lexicon_words:
            continue
        russian, n = max(counter.items(), key=lambda item: (item[1], item[0]))
        if n < _NEW_LEAST or not _is_russian(russian):
            continue
        cls = russian_class(russian, aligned.readings)
        if cls not in _LED_CLASSES or cls not in entry.parts or cls not in direction.pivot[head] \
                or not textdic.encodable(russian, "RU"):
            continue
        if n < _NEW_SHARE * sum(counter.values()) and (
                cls != entry.classes()[0] or _of_a_part(entries, head, russian)
                or not _beats_unused_first(aligned, head, entry.parts[cls], counter, russian, direction.source)):
            continue
        if entry.parts[cls] and messages.plain(entry.parts[cls][0]) == russian:
            continue
        # The aligner links a word to one word of a rendering it gives whole
        # (Werkzeugkasten: панель of панель инструментов): the word alone
        # would lose the rest.
        if any(russian in messages.plain(t).split(" ") for t in entry.parts[cls] if " " in messages.plain(t)):
            continue
        out.append((head, cls, russian, n))
    return out


# Short of that share (déplacement: перемещение 75 links, смещение 41),
# the most-linked word still beats a pivot sense the corpus all but never
# says (направление, 3): with this many links, this many times the next
# word's, from this many packages, and this many times the first sense's.
# It leads only the class the entry reads first (a verb's links to a noun,
# füllen: заливка, are its infinitive's as a noun, not the verb's).
_UNUSED_FIRST_LEAST = 10
_UNUSED_FIRST_LEAD = 1.5
_UNUSED_FIRST_PACKAGES = 3
_UNUSED_FIRST_RATIO = 10
# The shortest part of a compound whose sense may be the compound's links'.
_PART_LEAST = 4


def _of_a_part(entries, head, russian):
    """Whether a Russian word is the first sense of a headword the source
    word begins or ends with (Konfigurationsdatei: конфигурация, of
    Konfiguration): the compound's links go to its parts' words too."""
    for k in range(_PART_LEAST, len(head) - _PART_LEAST + 1):
        for part in (head[:k], head[k:]):
            entry = entries.get(part)
            if entry is not None and entry.parts and any(
                    ts and messages.plain(ts[0]) == russian for ts in entry.parts.values()):
                return True
    return False


def _beats_unused_first(aligned, head, senses, counter, russian, language):
    """Whether `russian`, the word the links of a pivot entry's part lead
    with, goes before the part's first sense (`senses`), which the corpus
    all but never says: see _UNUSED_FIRST_LEAST."""
    n = counter[russian]
    if n < _UNUSED_FIRST_LEAST or any(k * _UNUSED_FIRST_LEAD > n for w, k in counter.items() if w != russian):
        return False
    first = sense_words(senses[0]) if senses else []
    said = sum(k for w, k in counter.items() if first and w.startswith(first[0][:max(3, len(first[0]) - 2)]))
    if said * _UNUSED_FIRST_RATIO >= n:
        return False
    found = aligned.link_packages(russian, head, language)
    return found is None or found >= _UNUSED_FIRST_PACKAGES


def _bare_form(form):
    """A source form without the elided word before it (l'ouverture)."""
    m = _ELIDED.match(form)
    return form[m.end():] if m and m.end() < len(form) else form


def add_led(direction, led):
    """Puts each of led_by_corpus's Russian words first in its part, and
    that part first; returns their number."""
    entries = direction.entries.entries
    for head, cls, russian, _ in led:
        entry = entries[head]
        rest = [t for t in entry.parts[cls] if messages.plain(t) != russian]
        # Only the first sense may be written as a word combination.
        entry.parts[cls] = [russian] + [messages.plain(t) for t in rest]
        entry.parts = {cls: entry.parts[cls], **{c: ts for c, ts in entry.parts.items() if c != cls}}
        entry.late.discard(cls)
        direction.glossary_senses.add((head, cls, russian))
    return len(led)


def add_learned(direction, new):
    """Adds the learned entries of new headwords; returns their number."""
    for head, cls, russian, _ in new:
        direction.entries.add(head, cls, russian)
        direction.glossary.add(head)
        direction.glossary_senses.add((head, cls, russian))
    return len(new)


def drop_inflected_heads(out_of_ru, rugram, morphology):
    """Takes out of a reversed dictionary the Russian headwords that are only
    inflected forms of another of its headwords (вопросы, of вопрос: a
    source sense written in the plural, "talk shop", made it a headword;
    любим, a form of любить, which a French plant name made a noun), so
    that the lookup reads such a form through its lemma's entry; returns
    their number. A person's name of the same letters (Цвета) leaves the
    form a form; a place's (Германия, not германий's genitive) keeps it a
    word, as the lookup reads a place through its headword."""
    entries = out_of_ru.entries.entries
    heads = [h for h in entries if " " not in h and h not in out_of_ru.core_words]
    dropped = 0
    for head, text in _morphology_lines(heads, rugram, morphology, "--readings", "readings"):
        if head not in entries or set(entries[head].parts) != {"N"}:
            continue
        own = place = False
        other = set()
        for item in text.split(",") if text else ():
            fields = item.split(" ")
            if len(fields) != 4:
                continue
            written, cls, features = fields[0], fields[1], fields[2]
            lemma = textdic.lower_word(written, "RU")
            if lemma == head:
                if not written[:1].isupper():
                    own = True
                elif "a" not in features:
                    place = True
                continue
            # Only a form of a word with a noun's entry (маленькое, of
            # маленький, the little one) or a verb's finite form: a
            # participle or a short adjective that the morphology files
            # under its verb (открытый, of открыть) is a word of its own in
            # the dictionaries.
            parts = getattr(entries.get(lemma), "parts", {}) if not written[:1].isupper() else {}
            if "N" in parts:
                other.add("N")
            if cls == "V" and "V" in parts:
                other.add("V")
        # A verb's form outweighs a place of its letters (Любим, a town).
        if own or not other or (place and "V" not in other):
            continue
        del entries[head]
        dropped += 1
    return dropped


# The reading's case letter of each case a Russian preposition governs.
_READING_CASE = {"Р": "G", "Д": "D", "В": "A", "Т": "I", "П": "P"}
# How often a word must stand in the corpus before its use there orders its
# adverb and preposition.
_PREPOSITION_LEAST = 5


def prepositions_first(out_of_ru, aligned):
    """Puts the preposition's part of a reversed entry before its adverb's
    where the corpus's Russian text uses the word mostly before a word in
    the case the preposition governs (относительно текущего каталога:
    bezüglich, not relativ; вблизи), as the lookup reads an entry by its
    first part. Returns the number of entries changed."""
    if aligned is None or not aligned.readings:
        return 0
    entries = out_of_ru.entries.entries
    heads = {h: _READING_CASE.get(textdic.preposition_case(h)) for h, e in entries.items()
             if "P" in e.parts and "D" in e.parts and e.classes()[0] == "D"}
    heads = {h: case for h, case in heads.items() if case}
    if not heads:
        return 0
    before = collections.Counter()
    seen = collections.Counter()
    for forms in aligned.russian_forms:
        for k, form in enumerate(forms):
            case = heads.get(form)
            if case is None:
                continue
            seen[form] += 1
            after = aligned.readings.get(forms[k + 1], ()) if k + 1 < len(forms) else ()
            if any(case in r.cases and r.cls in "NAMRE" for r in after):
                before[form] += 1
    changed = 0
    for head in heads:
        if seen[head] < _PREPOSITION_LEAST or 2 * before[head] <= seen[head]:
            continue
        entry = entries[head]
        entry.parts = {"P": entry.parts["P"], **{c: ts for c, ts in entry.parts.items() if c != "P"}}
        entry.late.discard("P")
        changed += 1
    return changed


# How many links a Russian word needs to one source word, and what share of
# its links to the entry's translations, before that word goes first.
_REVERSE_LEAST = 5
_REVERSE_SHARE = 0.5
# The first translation keeps its place while it has at least one in
# _FIRST_HOLDS of the leading word's links: a general word keeps its general
# translation where interface text uses another one far more (работать:
# arbeiten, though programs funktionieren).
_FIRST_HOLDS = 8
# A leading word of the first translation's class that many packages
# attest (_SENSE_PACKAGES) is the field's own word, not one program's
# habit: against it the first translation holds only with one in
# _FIRST_HOLDS_FIELD of its links
# (название: name, not title; создать: erstellen, not anlegen; следующий:
# suivant, not prochain).
_FIRST_HOLDS_FIELD = 3


def rank_reversed(out_of_ru, aligned):
    """Orders the translations of each entry of a reversed dictionary by the
    Russian side of the corpus: the source word that the aligned pairs link
    to the Russian word most, clearly, goes first, and its part of speech
    with it (очень: sehr, not verdammt; вопрос: question). Returns the
    number of entries changed."""
    if aligned is None:
        return 0
    linked = collections.defaultdict(collections.Counter)
    for source, russian in aligned.linked():
        linked[russian][source] += 1
    forms = linked_forms(aligned, out_of_ru.entries.entries) if aligned.readings else {}
    changed = 0
    for word, entry in out_of_ru.entries.entries.items():
        counter = linked.get(word)
        if not counter or word in out_of_ru.core_words:
            continue
        heads = {}
        for cls, ts in entry.parts.items():
            for t in ts:
                heads.setdefault(textdic.lower_word(t, out_of_ru.target), (cls, t))
        counts = sorted(((n, h) for h, n in counter.items() if h in heads), reverse=True)
        if not counts:
            continue
        n, best = counts[0]
        total = sum(c for c, _ in counts)
        if n < _REVERSE_LEAST or n < _REVERSE_SHARE * total or (len(counts) > 1 and counts[1][0] == n):
            continue
        if (aligned.link_packages(word, best, out_of_ru.target) or _NEW_PACKAGES) < _NEW_PACKAGES:
            continue
        # The first translation stays while the corpus attests it too (найти:
        # find, though "found", the past of find, reads as its own verb).
        first = textdic.lower_word(entry.parts[entry.classes()[0]][0], out_of_ru.target)
        holds = _FIRST_HOLDS
        # Not across classes: a quantifier's noun (много: a lot) does not
        # give way to an adjective (many) that the generator cannot set
        # before a genitive.
        if (aligned.link_packages(word, best, out_of_ru.target) or 0) >= _SENSE_PACKAGES and \
                not _form_of(best, first) and heads[best][0] == entry.classes()[0]:
            holds = _FIRST_HOLDS_FIELD
        if first != best and counter.get(first, 0) * holds >= n:
            continue
        if oblique_only(word, forms.get((word, best)), aligned.readings):
            continue
        cls, t = heads[best]
        before = [(c, list(ts)) for c, ts in entry.parts.items()]
        entry.parts[cls].remove(t)
        entry.parts[cls].insert(0, t)
        if entry.classes()[0] != cls and cls not in entry.late:
            entry.parts = {cls: entry.parts[cls], **{c: ts for c, ts in entry.parts.items() if c != cls}}
        changed += [(c, ts) for c, ts in entry.parts.items()] != before
    return changed


def _form_of(word, first):
    """Whether a translation is an inflected form of the first one (octets of
    octet, minimale of minimal): it says the same, and the first's form is
    the one the generator inflects."""
    return word != first and word.startswith(first) and len(word) - len(first) <= 2


# Links a Russian headword needs to one source word its entry lacks, and
# the share of all its links, before that word becomes its first
# translation: far more than a reordering needs, as the word comes from
# the corpus alone.
_SENSE_LEAST = 12
# The packages those links must come from.
_SENSE_PACKAGES = 3
_SENSE_SHARE = 0.6
# Links that attest a headword's first translation.
_SENSE_ATTESTED = 2


def linked_senses(out_of_ru, aligned, forward):
    """Gives a headword of a reversed dictionary, as its first translation,
    the source word that the corpus links it to far more than to anything
    else when its entry lacks that word (дочерний: child, not daughterly;
    корневой: root, not radical), of the class the entry reads first, which
    the source word must have in the forward dictionary (English takes a
    noun for an adjective: child process). Returns the number of headwords
    given one."""
    if aligned is None:
        return 0
    linked = links_by_russian(aligned, out_of_ru.target)
    source_entries = forward.entries.entries
    forms = linked_forms(aligned, out_of_ru.entries.entries) if aligned.readings else {}
    by_source = collections.defaultdict(collections.Counter)
    for russian, counter in linked.items():
        for source, n in counter.items():
            by_source[source][russian] += n
    added = 0
    for word, entry in out_of_ru.entries.entries.items():
        counter = linked.get(word)
        if not counter or word in out_of_ru.core_words or entry.base is not None or not entry.parts:
            continue
        source, n = counter.most_common(1)[0]
        if n < _SENSE_LEAST or n < _SENSE_SHARE * sum(counter.values()) or not _is_word(source):
            continue
        # Many links from one or two packages are how those packages speak
        # (пир: peer in a file-sharing client), not what the word means.
        if (aligned.link_packages(word, source, out_of_ru.target) or _SENSE_PACKAGES) < _SENSE_PACKAGES:
            continue
        if source in forward.core_words or word in messages.AUXILIARIES or function_word(word, aligned.readings):
            continue
        have = {textdic.lower_word(t, out_of_ru.target) for ts in entry.parts.values() for t in ts}
        if source in have:
            continue
        cls = entry.classes()[0]
        # The dictionary's first translation keeps its place while the
        # corpus attests it at all (книга: livre, though the address book's
        # carnet has ten times its links).
        if counter.get(textdic.lower_word(entry.parts[cls][0], out_of_ru.target), 0) >= _SENSE_ATTESTED:
            continue
        source_entry = source_entries.get(source)
        if source_entry is None or (cls not in source_entry.parts
                                    and not (cls == "A" and out_of_ru.target == "EN" and "N" in source_entry.parts)):
            continue
        if _other_rendering(word, source_entry, by_source.get(source)) or \
                oblique_only(word, forms.get((word, source)), aligned.readings):
            continue
        translation = textdic.clean_translation(source, out_of_ru.target)
        if translation is None or (cls == "V" and not textdic.reads_as_infinitive(translation, out_of_ru.target)):
            continue
        entry.parts[cls].insert(0, translation)
        added += 1
    return added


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


def _other_rendering(russian, source_entry, linked_from=None):
    """Whether the forward dictionary renders the source word otherwise
    with the Russian word's letters: the Russian word as one word of a
    phrase (screensaver: хранитель экрана, software: программное
    обеспечение), or another word of its stem, whose forms the lemmatiser
    may have taken for the Russian word's (field: поле, not полый; save:
    сохранить, not сохранный). Such links say nothing of the Russian word
    alone. A reflexive verb's non-reflexive partner is its own word (open:
    открывать for открываться). With `linked_from` (Counter of the Russian
    lemmas the corpus links the source word to), a word of the stem
    explains the links only where the corpus uses it too: child has дочь
    among its senses, but the corpus never links the two, so its links to
    дочерний are дочерний's own."""
    renderings = [textdic.lower_word(messages.plain(t), "RU") for ts in source_entry.parts.values() for t in ts]
    if russian in renderings:
        return False
    # A short word shares less of its stem with its derivatives (поле:
    # полый, бит: битый).
    return any(len(w) >= 3 and len(os.path.commonprefix((w, russian))) >= min(4, len(w) - 1)
               and russian not in (w + "ся", w + "сь")
               and (linked_from is None or w == russian or linked_from.get(w, 0) >= _SENSE_ATTESTED)
               for t in renderings for w in t.split(" "))


# The classes of the morphology that make a Russian word a function word:
# conjunction, particle, preposition, interjection, pronoun.
_FUNCTION_CLASSES = frozenset("CfPJM")


def function_word(russian, readings):
    """Whether the morphology reads a Russian word as a function word in
    its own right (же, лишь, при, что). The aligner links such a word to
    whatever content word stands beside it (the same: тот же), so its links
    cannot give it a new first translation; they may still order the ones
    its entry has (вдоль: along) and give a word no entry holds its one
    (спасибо: thank)."""
    found = readings.get(russian) if readings else None
    return bool(found) and any(r.cls in _FUNCTION_CLASSES and r.lemma == russian for r in found)


# The classes a single-word translation may be moved between.
_SETTLED_CLASSES = frozenset("NAVD")
# Where a translation found under a part goes when the morphology reads it
# as another class: an adjective's noun (политика under politique's
# adjective, содержимое under contents) to the nouns, an adverb under an
# adjective or a noun (успешно under successfully, по-английски under in
# English) to the adverbs, and what a verb's part holds that is no verb
# (tree: дерево, home: домой) to the entry's part of its own class. Nouns and adjectives stay:
# a noun's part may name a language or a people by its adjective
# (грузинский).
_MOVED_TO = {"A": ("N", "D"), "N": ("D",), "V": ("N", "A", "D")}
# German uses an adjective's bare form as its adverb: the adjective's part
# keeps the adverb (leicht: лёгкий, легко), and its declined forms, copied
# from that part, read both.
_MOVED_TO_BY_SOURCE = {"DE": {"A": ("N",), "N": ("D",), "V": ("N", "A", "D")}}


def russian_class(word, readings):
    """The class the morphology gives a Russian word as a lemma of its own
    ('N', 'A', 'V' or 'D'), when that is its only such reading: успешно is
    an adverb though it is also успешный's short form, содержимое a noun
    though also содержимый's neuter. None when the morphology does not know
    the word or reads it as a lemma of more than one class (русский; the
    adverb and numeral несколько)."""
    found = readings.get(word) if readings else None
    own = {r.cls for r in found or () if r.lemma == word}
    return next(iter(own)) if len(own) == 1 and own <= _SETTLED_CLASSES else None


def form_class(word, readings):
    """The class of a Russian word by the morphology: its class as a lemma
    of its own (russian_class), else the class of the lemmas it is a form
    of, when they all share it (подробности: подробность's plural, N). None
    when the morphology does not know it or its readings disagree
    (стали: сталь or стать)."""
    own = russian_class(word, readings)
    if own is not None:
        return own
    found = readings.get(word) if readings else None
    classes = {r.cls for r in found or ()}
    return next(iter(classes)) if len(classes) == 1 and classes <= _SETTLED_CLASSES else None


def _adjective_form(word, readings):
    """Whether the morphology reads a word as a form of an adjective of
    its own (беременная, гостиная: an adjective's part may list its
    feminine), not only of a participle (содержимое is содержимый's, the
    participle of содержать: the noun is meant)."""
    found = readings.get(word) if readings else ()
    participles = {r.lemma for r in found if r.cls == "E"}
    return any(r.cls == "A" and r.lemma != word and r.lemma not in participles for r in found)


def oblique_form(word, readings):
    """Whether the morphology reads a word only as an oblique case of
    another lemma's noun or as a form of another lemma's verb (времени:
    время's genitive and временить's imperative), never as a dictionary
    form: a translation split at its comma ("времени, эпохи Георгов") left
    it standing alone, and as a headword of the reversal it would send
    времени to Georgian."""
    found = readings.get(word) if readings else None
    return bool(found) and all(r.lemma != word and (r.cls == "V" or r.cls == "N" and "N" not in r.cases)
                               for r in found)


def settle_classes(direction, readings):
    """Puts each single-word translation of a noun's or adjective's part
    where the morphology (`readings`, {word: [Reading]}) says it belongs
    (see _MOVED_TO) and drops the oblique forms (oblique_form) beside
    other translations. The core
    and interface lexicons' words keep their hand-made parts. Returns
    (moved, dropped)."""
    fixed = messages.fixed_words(direction)
    moves = _MOVED_TO_BY_SOURCE.get(direction.source, _MOVED_TO)
    moved = dropped = 0
    for head, entry in direction.entries.entries.items():
        if head in fixed or entry.base is not None:
            continue
        for cls in [c for c in entry.parts if c in moves]:
            ts = entry.parts[cls]
            for t in list(ts):
                if " " in t or not _is_russian(t):
                    continue
                # A loanword the morphology lacks may spell another word's
                # case (авиатехника, энзим): the last translation of a part stays.
                if cls != "V" and oblique_form(t, readings) and len(ts) > 1:
                    ts.remove(t)
                    dropped += 1
                    continue
                other = russian_class(t, readings)
                if other in moves[cls] and not (other == "N" and _adjective_form(t, readings)):
                    if cls == "V" and other not in entry.parts:
                        # A verb with no reading of that class (depress:
                        # стоимость, torn from "снижать стоимость") gains
                        # none: the stray word goes where the verb has others.
                        if len(ts) > 1:
                            ts.remove(t)
                            dropped += 1
                        continue
                    ts.remove(t)
                    entry.add(other, t)
                    moved += 1
            if not ts:
                del entry.parts[cls]
                entry.grammar.pop(cls, None)
                entry.late.discard(cls)
    return moved, dropped


def translation_readings(direction, known, rugram, morphology):
    """{word: [Reading]} of the single-word translations of a direction's
    entries: those `known` holds (the corpus's own) and the others read
    with the morphology kernel."""
    words = {t for e in direction.entries.entries.values() for ts in e.parts.values() for t in ts
             if " " not in t and _is_russian(t)}
    out = dict(known or {})
    out.update(russian_readings(words - out.keys(), rugram, morphology))
    return out


def _lemma_class(russian, readings):
    """The class a Russian word has as a lemma by the morphology: 'N', 'A'
    or 'V' when it reads as its own noun, adjective or infinitive and as no
    form of a verb (читаемый is читать's participle); None otherwise."""
    found = readings.get(russian) if readings else None
    if not found or any(r.cls == "E" for r in found):
        return None
    own = {r.cls for r in found if r.lemma == russian}
    for cls in ("V", "A", "N"):
        if cls in own and own <= {cls, "N"}:
            return cls
    return None


def _verb_only(entry):
    return entry is not None and entry.base is None and "V" in entry.parts and "N" not in entry.parts


def _participles_as_verbs(counter, source_entries):
    """The links of a Counter with those of each past participle (a form
    entry of the forward dictionary's, abgelaufen: ablaufen) counted for
    its verb."""
    out = collections.Counter()
    for word, n in counter.items():
        entry = source_entries.get(word)
        verb = entry.base if entry is not None and entry.base is not None and "E" in entry.parts else None
        verb_entry = source_entries.get(verb) if verb else None
        out[verb if verb_entry is not None and "V" in verb_entry.parts else word] += n
    return out


def learned_reversed(out_of_ru, aligned, forward=None):
    """Russian words that a reversed dictionary lacks and the corpus links to
    one source word again and again (интерфейс: interface, сбой: failure)
    get that word as their entry; returns their number. Nouns are told by
    their ending; where the morphology was read, adjectives (локальный:
    local) and verbs (выключить: disable) too, when they read as their own
    lemma and the source word has the same class in the forward
    dictionary."""
    if aligned is None:
        return 0
    linked = links_by_russian(aligned, out_of_ru.target)
    entries = out_of_ru.entries.entries
    source_entries = forward.entries.entries if forward is not None else {}
    # A lemma the corpus uses only in its other forms (учетная, учетной: no
    # учетный) is read through the readings of those forms.
    by_lemma = collections.defaultdict(list)
    for found in (aligned.readings or {}).values():
        for r in found:
            by_lemma[r.lemma].append(r)
    added = 0
    for russian, counter in sorted(linked.items()):
        if russian in entries or not _is_russian(russian) or textdic.headword_problem(russian, "RU") is not None:
            continue
        cls = sources.guess_russian_class(russian)
        own = {r.cls for r in (aligned.readings or {}).get(russian, ()) if r.lemma == russian}
        if cls == "N" and "D" in own and "N" not in own:
            cls = "D"  # обязательно ends as окно does, but is an adverb
        morph = _lemma_class(russian, aligned.readings)
        if morph is None and aligned.readings and russian not in aligned.readings:
            # The forms of a verb the corpus never says in the infinitive
            # (истёк, истекло: истечь) read its participles (истекший) as
            # its own: they make it no participle.
            found = [r for r in by_lemma.get(russian, ()) if not (r.cls == "E" and r.lemma == russian)]
            morph = _lemma_class(russian, {russian: found})
        # (German writes a verb as a noun only for its act: a word the
        # morphology does not know, тэг, is no auswirken either.)
        if cls == "N" and (morph == "N" or (morph is None and out_of_ru.target == "DE")) and source_entries:
            # A verbal noun's links part between the source noun and its verb
            # (копирование: copie, copier); the verb's say nothing against
            # the noun. Only where the morphology knows it as a noun: a word
            # that merely looks like one (пожалуйста: please) keeps its links.
            counter = collections.Counter({w: c for w, c in counter.items()
                                           if not _verb_only(source_entries.get(w))})
            if not counter:
                continue
        if cls == "V" and source_entries:
            # A verb's past participle counts for its verb: the text says a
            # thing has run out (abgelaufen, expiré) more often than it runs
            # out (истечь: ablaufen, expirer).
            counter = _participles_as_verbs(counter, source_entries)
        source, n = counter.most_common(1)[0]
        if n < _NEW_LEAST or n < _NEW_SHARE * sum(counter.values()) or not _is_word(source):
            continue
        translation = textdic.clean_translation(source, out_of_ru.target)
        if translation is None or (cls == "V" and not textdic.reads_as_infinitive(translation, out_of_ru.target)):
            continue
        # A noun in -ие (копирование) looks like an adjective's plural; the
        # morphology tells them apart.
        if cls == "N" and (morph == "N" or (morph is None and not _ADJECTIVE_ENDING.search(russian))):
            pass
        elif cls == "D":
            pass
        elif morph in ("A", "V") and morph == cls:
            # A learnt verb or adjective needs its source word of the same
            # class; English and French take a noun for an adjective
            # (сетевой: network settings, корневой: répertoire racine), where
            # German would have to inflect it.
            entry = source_entries.get(source)
            if entry is None or (cls not in entry.parts and not (cls == "A" and out_of_ru.target in ("EN", "FR")
                                                                   and "N" in entry.parts)):
                continue
        else:
            continue
        out_of_ru.entries.add(russian, cls, translation)
        added += 1
    return added


# Evidence a two-word term needs before the corpus gives it an entry: the
# pairs that render it the same way, the share of its renderings that way
# must have, and the most Russian words a rendering may take.
_PHRASE_LEAST = 3
_PHRASE_SHARE = 0.6
# A rendering short of that share is still the term's when it has this many
# times the pairs of the next, from this many packages and more than the
# next has, and the pairs render the term as a noun phrase of its own at
# least this often.
_PHRASE_LEAD = 1.5
_PHRASE_LEAD_PACKAGES = 3
_PHRASE_UNIT = 0.8
_PHRASE_RUSSIAN_WORDS = 3
# The share a term's rendering must have of every pair that links its
# words, those that render them in no term of their own with them.
_PHRASE_ATTEMPTS = 0.4
# The word that may join the two words of a term (table of contents).
_PHRASE_JOINERS = {"EN": ("of",), "FR": ("de", "du", "des", "en")}


def _function_word(word, core):
    """Whether a word of the core lexicon is a function word that makes no
    term's or fixed phrase's content: an ordinal (premier plan, au premier
    plan) is none, though the core lexicon holds it for its number."""
    classes = core.get(word)
    return classes is not None and set(classes) != {"O"}
_NOMINATIVE_ADJECTIVE = re.compile(r"(?:ый|ий|ой|ая|яя|ое|ее)$")
_INFINITIVE = re.compile(r"(?:ть|ти|чь|ться|тись|чься)$")


def _with_yo(rendering, spelled):
    """A rendering as the translators wrote it, often with е for ё
    (удаленный рабочий стол), with each word the dictionary's senses spell
    with ё so spelled (удалённый рабочий стол); `spelled` maps the words of
    the senses written with ё from their letters with е (_yo_spellings)."""
    return " ".join(spelled.get(w, w) for w in rendering.split(" "))


def _yo_spellings(words):
    """{word with е: the word with ё} of the single-word senses `words`
    that write ё, but for those whose letters with е are a sense of their
    own (все, всё)."""
    out = {}
    for w in words:
        if "ё" in w:
            plain = w.replace("ё", "е")
            if plain not in words:
                out[plain] = w
    return out


def _span_rendering(forms, lemmas, readings):
    """(rendering, noun's place) of a span of Russian words as a dictionary
    writes the noun phrase, or None: read through the morphology in any
    case (dictionary_form), else, for words it does not know, as they
    stand where they are in the nominative (_nominative_rendering)."""
    if readings is not None:
        found = dictionary_form(forms, readings)
        if found is not None:
            return found
    found = _nominative_rendering(list(forms), list(lemmas))
    if found is not None and readings is not None and not well_formed_term(tuple(forms), readings):
        return None
    return found


def _nominative_rendering(forms, lemmas):
    """The Russian words of a span as a dictionary writes a noun phrase and
    the place of its noun, or None: adjectives in the nominative (пассивный, общая), then a noun in
    its dictionary form (сокет, ключ), then the words it governs as they
    stand (доступа). A span whose noun is inflected (на панели) says
    nothing of how the term reads on its own, and one with a verb or a
    verb's form is no term (открыть файл, сообщение содержит)."""
    if not all(_is_russian(w) for w in forms) or any(_INFINITIVE.search(w) for w in forms + lemmas):
        return None
    k = 0
    while k + 1 < len(forms) and _NOMINATIVE_ADJECTIVE.search(forms[k]):
        k += 1
    if forms[k] != lemmas[k] or _NOMINATIVE_ADJECTIVE.search(forms[k]):
        return None
    return " ".join(forms), k


_ADJECTIVE_GENDER = (("ый", "m"), ("ий", "m"), ("ой", "m"), ("ая", "f"), ("яя", "f"), ("ое", "n"), ("ее", "n"),
                     ("ые", "p"), ("ие", "p"))


def _guessed_readings(form):
    """Readings of a word the morphology does not know, by its ending."""
    for ending, gender in _ADJECTIVE_GENDER:
        if form.endswith(ending):
            return [Reading(form, "A", gender + ("" if gender == "p" else "s"), "N")]
    return [Reading(form, "N", g + "s", "NG") for g in "mfn"]


def well_formed_term(forms, readings):
    """Whether Russian words read as a term in its dictionary form, by the
    morphology's readings ({form: [Reading]}): adjectives in the nominative
    that agree with their noun (пассивный сокет, цветовая модель), the noun
    in the nominative, then only words in the genitive that end in a noun
    (ключ доступа, список удалённых файлов). Words set side by side
    (рисунок параметры, фильтр размывание), an adjective that does not
    agree (среднее дисперсия) or a span cut after an adjective (файл
    резервной) are no term. A word the morphology does not know reads by
    its ending: an adjective (фрактальный) of the gender the ending says, or
    else a noun of any gender and case (видеоплеер, прокси)."""
    found = [readings.get(w) or _guessed_readings(w) for w in forms]

    def of(k, cls, case):
        return [r for r in found[k] if r.cls == cls and case in r.cases]

    last = len(forms) - 1
    # Any word may be the noun (рабочий and главное read as nouns too): the
    # span is a term when one reading of it is.
    for k in range(len(forms)):
        nouns = [r for r in of(k, "N", "N") if r.lemma == forms[k]]
        governed = all(of(j, "N", "G") or of(j, "A", "G") for j in range(k + 1, last)) and \
            (k == last or of(last, "N", "G"))
        if not nouns or not governed:
            continue
        agreeing = {r.gender_number() for r in nouns}
        if all({r.gender_number() for r in of(a, "A", "N")} & agreeing for a in range(k)):
            return True
    return False


def _adjective_as(lemma, gender_number):
    """An adjective's dictionary form (закрытый, рабочий, основной, синий)
    in the nominative of a gender ('m', 'f', 'n') or of the plural ('p')."""
    if len(lemma) < 4 or lemma[-2:] not in ("ый", "ий", "ой"):
        return lemma
    stem, soft = lemma[:-2], lemma.endswith("ий") and lemma[-3] not in "гкхжшчщ"
    hushing = lemma[-3] in "жшчщ"
    if gender_number == "f":
        return stem + ("яя" if soft else "ая")
    if gender_number == "n":
        return stem + ("ее" if soft or (hushing and lemma.endswith("ий")) else "ое")
    if gender_number == "p":
        return stem + ("ие" if soft or lemma[-3] in "гкхжшчщ" else "ые")
    return lemma


# Pronouns the morphology reads as adjectives (все слои, каждый файл, ваш
# выбор): a term with one is none, its words translate on their own.
_PRONOMINAL = frozenset(("весь", "каждый", "всякий", "любой", "свой", "мой", "твой", "ваш", "наш", "этот", "тот",
                         "такой", "какой", "который", "сам", "самый", "некоторый", "никакой", "один", "другой",
                         "иной", "многий", "данный"))


def dictionary_form(forms, readings):
    """(rendering, noun's place) of Russian words that read as a noun phrase
    in any case or number, the rendering in its dictionary form, or None:
    adjectives that agree with their noun (адресную книгу, закрытых ключей)
    become the nominative of the noun's gender, the noun its nominative
    singular (адресная книга, закрытый ключ), the genitive words after it
    stay (ключей доступа: ключ доступа). A noun used only in the plural
    (учётные данные) keeps it. Words set side by side, an adjective that
    does not agree, a word the morphology does not know, a pronoun and a
    span cut after an adjective are no term, as in well_formed_term."""
    found = [readings.get(w) for w in forms]
    # A pronoun among them (все слои, каждый файл): the words translate on
    # their own.
    if not all(found) or any(function_word(w, readings) or any(r.cls in _FUNCTION_CLASSES for r in rs)
                             for w, rs in zip(forms, found)):
        return None
    last = len(forms) - 1
    for k in range(len(forms)):
        governed = all(any(r.cls in "NA" and "G" in r.cases for r in found[j]) for j in range(k + 1, last)) and \
            (k == last or any(r.cls == "N" and "G" in r.cases for r in found[last]))
        if not governed:
            continue
        # An adjective read as a noun (старое, входящая) before a noun it
        # agrees with is that noun's adjective (старые сообщения: старое
        # сообщение, not старое of сообщения).
        if k < last and any(a.cls == "A" and n.cls == "N" and set(a.cases) & set(n.cases)
                            and a.gender_number() == n.gender_number() for a in found[k] for n in found[k + 1]):
            continue
        # A form that is its own nominative reads as that noun first (поле,
        # not the dative of пола).
        for noun in sorted((r for r in found[k] if r.cls == "N"),
                           key=lambda r: (r.lemma != forms[k], "N" not in r.cases)):
            agreeing = []
            for a in range(k):
                match = next((r for r in found[a] if r.cls == "A" and set(r.cases) & set(noun.cases)
                              and r.gender_number() == noun.gender_number()), None)
                # An ordinal reads as its number's adjective (второй: два):
                # the words translate on their own.
                if match is None or match.lemma in _PRONOMINAL or match.lemma[-2:] not in ("ый", "ий", "ой"):
                    break
                agreeing.append(match.lemma)
            if len(agreeing) < k:
                continue
            gender = next((g for g in "mfn" if g in noun.features), "p")
            words = [_adjective_as(a, gender) for a in agreeing] + [noun.lemma] + list(forms[k + 1:])
            return " ".join(words), k
    return None


_GERMAN_ADJECTIVE_ENDINGS = ("en", "em", "er", "es", "e")


def _german_adjective(word, lemma, entries):
    """The dictionary form of a German adjective as it stands declined
    (privaten, privater: privat), or the word when it reads as no adjective."""
    # The stem first: a declined form of an adjective in -t is an entry of
    # its own (privaten), a copy of the adjective.
    candidates = [word[:-len(e)] for e in _GERMAN_ADJECTIVE_ENDINGS
                  if word.endswith(e) and len(word) - len(e) >= 3] + [lemma(word)]
    for candidate in candidates:
        entry = entries.get(candidate)
        if entry is not None and entry.base is None and "A" in entry.parts:
            return candidate
    return word


# The endings of a declined German adjective, each of which a term is
# entered with.
_GERMAN_DECLENSION = ("e", "en", "er", "es", "em")


def _german_declined(word, lemma, entries):
    """(stem, its declined forms) of a German adjective as it stands
    declined (privaten: privat, [private, privaten, privater, privates,
    privatem]), or None for a word that reads as no declined adjective."""
    ending = next((e for e in _GERMAN_ADJECTIVE_ENDINGS if word.endswith(e) and len(word) - len(e) >= 3), None)
    if ending is None:
        return None
    if _german_adjective(word, lemma, entries) == word:
        # An adjective the lists lack in its own form (privat) reads as
        # one unless its entry says it is something else (Alter).
        entry = entries.get(word) or entries.get(lemma(word))
        if entry is not None and entry.parts and entry.classes()[0] not in "ADE":
            return None
    stem = word[:-len(ending)]
    return stem, [stem + e for e in _GERMAN_DECLENSION]



def _french_singular(word, entries, plural=False):
    """The singular of a French noun or adjective written in the plural
    (clés, privées, parentaux), or the word when it reads as singular
    (mauvais, fois: headwords of their own). With `plural`, the word is
    known to be plural (the adjective of a plural noun), and a plural
    headword (complémentaires) loses its ending too."""
    entry = entries.get(word)
    own = entry is not None and entry.base is None and bool(entry.parts)
    if own and not plural:
        return word
    if word.endswith("eaux"):
        candidates = [word[:-1]]
    elif word.endswith("aux"):
        candidates = [word[:-3] + "al", word[:-1]]
    elif word.endswith("s") and not word.endswith(("ss", "us")) and len(word) > 3:
        candidates = [word[:-1]]
    else:
        return word
    found = next((candidate for candidate in candidates if candidate in entries), None)
    return found if found is not None else word if own else candidates[0]


def _french_plural(word):
    """The plural of a French noun or adjective in the singular."""
    if word.endswith(("s", "x", "z")):
        return word
    if word.endswith("al"):
        return word[:-2] + "aux"
    if word.endswith(("eau", "au", "eu")):
        return word + "x"
    return word + "s"


def learned_phrases(direction, aligned, evidence=None, surfaces=None):
    """[(headword, Russian, pairs)] of the two-word terms (passive socket,
    table of contents) that the corpus renders the same way again and again
    and the dictionary holds no entry for: both words are content words
    with no function word between them (but of, de), each is linked, and
    their links take a span of Russian words no other word of the pair
    links into, which reads as a noun phrase in its dictionary form. A term
    whose rendering holds just the first senses of its words is left to
    them: the lookup translates it word by word as well. The Russian words
    count in any case and number, in their dictionary form (закрытого
    ключа: закрытый ключ). A term counts in all its forms (term_key),
    under its noun in the singular. With `evidence` ({}), each term's share
    of its renderings and the packages it came from go into it by (term,
    rendering); with `surfaces` ({}), the headwords each term is to be
    entered under (term_forms)."""
    entries = direction.entries.entries
    core = direction.core_words
    joiners = _PHRASE_JOINERS.get(direction.source, ())
    lemma = Lemmatiser(direction)
    # The classes the qualifying word may read as first (an adverb is a
    # German adjective's reading: groß).
    qualifying = "ANE" + ("D" if direction.source == "DE" else "")

    def first_class(word):
        entry = entries.get(lemma(word))
        return entry.classes()[0] if entry is not None and entry.parts else None

    def is_noun(word):
        entry = entries.get(word)
        return entry is None or "N" in entry.parts

    def qualifies(word):
        cls = first_class(word)
        return cls is None or cls in qualifying

    def french_complement(word):
        # Any word but an infinitive (possibilité de modifier is no term).
        entry = entries.get(word)
        return entry is not None and "N" in entry.parts or not word.endswith(("er", "ir", "re"))

    def singular_noun(word):
        """The singular of a German or French noun the text may write in
        the plural (Schlüsseln, clés), or the word."""
        found = lemma(word)
        if found == word and direction.source == "FR":
            # A headword that is no noun (barres, a form of barrer) is the
            # plural of the noun it stands for.
            entry = entries.get(word)
            found = _french_singular(word, entries, plural=entry is not None and "N" not in entry.parts)
        entry = entries.get(found)
        return found if found != word and entry is not None and "N" in entry.parts else word

    def french_noun_place(words, gap):
        """Where the noun of a French term stands: first (clé privée,
        barre de titre) but after an adjective that goes before it
        (mauvais format)."""
        return len(words) - 1 if not gap and first_class(words[0]) == "A" else 0

    def agrees(word):
        """Whether a French word takes its noun's number: an adjective
        or a participle (privée), not a noun (appel système)."""
        entry = entries.get(word)
        return first_class(word) in ("A", "E") or entry is not None and bool(set(entry.parts) & set("AE"))

    keys = {}

    def term_key(words, gap):
        """The term the words make, as its entry is counted: the noun in
        the singular and a German adjective by its stem (privaten
        Schlüsseln: privat schlüssel), so that every form of a term the
        text writes counts for it."""
        words = tuple(words)
        found = keys.get(words)
        if found is None:
            found = keys[words] = _term_key(list(words), gap)
        return found

    def _term_key(words, gap):
        if direction.source == "EN":
            if not gap and lemma(words[-1]) != words[-1]:
                words[-1] = lemma(words[-1])
        elif direction.source == "DE":
            declined = _german_declined(words[0], lemma, entries)
            if declined is not None:
                words[0] = declined[0]
            words[-1] = singular_noun(words[-1])
        else:
            noun = french_noun_place(words, gap)
            singular = singular_noun(words[noun])
            if singular != words[noun] and not gap:
                other = len(words) - 1 - noun
                words[other] = _french_singular(words[other], entries, plural=True)
            words[noun] = singular
        return " ".join(words)

    def term_forms(head, seen):
        """The headwords a term is entered under. The lookup finds an
        English noun in any number through its singular, a German or French
        first word only as it stands: a German adjective in each of its
        declined forms before the noun as the text wrote it and in the
        singular (der private, den privaten, die privaten Schlüssel), a
        French term in both numbers (clé privée, clés privées)."""
        found = set(seen)
        words = head.split(" ")
        if direction.source == "DE":
            for surface in seen:
                written = surface.split(" ")
                declined = _german_declined(written[0], lemma, entries)
                for first in (declined[1] if declined is not None else (written[0],)):
                    found.update(" ".join([first] + written[1:-1] + [noun]) for noun in (written[-1], words[-1]))
        elif direction.source == "FR":
            gap = len(words) > 2 or words[-1].startswith("d'")
            noun = french_noun_place(words, gap)
            plural = list(words)
            plural[noun] = _french_plural(words[noun])
            if not gap and agrees(words[len(words) - 1 - noun]):
                plural[len(words) - 1 - noun] = _french_plural(words[len(words) - 1 - noun])
            found.update((head, " ".join(plural)))
        else:
            found = {head}
        return sorted(found)

    renderings = collections.defaultdict(collections.Counter)
    sense_lemmas = messages.russian_lemmas(direction)
    spelled = _yo_spellings(sense_lemmas)
    seen = collections.defaultdict(set)  # term -> the forms the text wrote it in, rendered
    pooled = set()  # (term, rendering) that French plurals gave
    lemmas_of = {}
    checked = {}
    packages = getattr(aligned, "packages", None)
    givers = collections.defaultdict(set)
    borrowed = set()  # (term, rendering) said with a noun no word of the term links to
    definite = set()  # (term, rendering) whose complement took its article
    # The words that may join a term's noun to its complement: a French
    # term joins it by à as well (boîte à outils), or by de and the
    # article (gestion de la mémoire, which the lookup finds as written).
    joined_by = {(w,) for w in joiners}
    if direction.source == "FR":
        joined_by |= {("à",), ("de", "la")}
    gaps = sorted({0} | {len(w) for w in joined_by})

    def three_word_terms(forms, ru_forms, ru_lemmas, linked, pair):
        """Counts the English terms of three words in a row (certificate
        revocation list, undo history dialog) as the two-word ones are:
        the noun last, the two before it qualifying it, every word linked
        into a span of Russian words no other word links into, that reads
        as a noun phrase whose noun the last word gives."""
        for i in range(len(forms) - 2):
            words = forms[i:i + 3]
            if len(set(words)) < 3 or any(not _is_word(w) or _function_word(w, core) for w in words):
                continue
            if not all(linked.get(k) for k in range(i, i + 3)):
                continue
            span = [j for k in range(i, i + 3) for j in linked[k]]
            lo, hi = min(span), max(span)
            if hi - lo > _PHRASE_RUSSIAN_WORDS:
                continue
            if any(lo <= j <= hi for k, js in linked.items() if not i <= k < i + 3 for j in js):
                continue
            singular = lemma(words[2])
            key = " ".join(words[:2] + [singular])
            span_forms = tuple(ru_forms[lo:hi + 1])
            found = checked.get(span_forms, False)
            if found is False:
                found = checked[span_forms] = _span_rendering(span_forms, ru_lemmas[lo:hi + 1], aligned.readings)
            rendering = None
            # One Russian word for three says how a translator shortened
            # the term (индикатор for multi progress bar), not what it is.
            if found is not None and " " in found[0] and lo + found[1] in linked[i + 2] and is_noun(singular) \
                    and qualifies(words[0]) and qualifies(words[1]):
                # A plural's complement is plural with it (списки отзыва
                # сертификатов): such a pair counts neither way.
                if singular != words[2] and found[1] < hi - lo:
                    continue
                rendering = found[0]
                lemmas_of[rendering] = ru_lemmas[lo:hi + 1]
                seen[key].add(" ".join(words))
                if packages is not None:
                    givers[(key, rendering)].update(packages[pair])
            renderings[key][rendering] += 1

    for pair, (forms, ru_forms, ru_lemmas, pair_links) in enumerate(zip(
            aligned.forms, aligned.russian_forms, aligned.russian, aligned.links)):
        linked = collections.defaultdict(list)
        for i, j in pair_links:
            linked[i].append(j)
        for i in range(len(forms) - 1):
            for gap in gaps:
                last = i + 1 + gap
                if last >= len(forms) or (gap and tuple(forms[i + 1:last]) not in joined_by):
                    continue
                # French elides its joiner onto the word after it (carnet
                # d'adresses), or the article after de (gestion de
                # l'énergie): a joined term all the same.
                elided = direction.source == "FR" and (
                    not gap and forms[last].startswith("d'")
                    or gap == 1 and forms[i + 1] == "de" and forms[last].startswith("l'"))
                joined = bool(gap) or elided
                words = (forms[i], forms[last][2:] if elided else forms[last])
                if words[0] == words[1] or any(not _is_word(w) or _function_word(w, core) for w in words):
                    continue
                # After an article the complement is a noun the dictionary
                # knows as one first (de la nouvelle says a noun of its own
                # left out, not the term's).
                article = direction.source == "FR" and (gap == 2 or gap == 1 and elided)
                if article and first_class(singular_noun(words[1])) != "N":
                    continue
                if not linked[i] or not linked[last]:
                    continue
                span = linked[i] + linked[last]
                lo, hi = min(span), max(span)
                if hi - lo >= _PHRASE_RUSSIAN_WORDS:
                    continue
                inside = range(i, last + 1)
                if any(lo <= j <= hi for k, js in linked.items() if k not in inside for j in js):
                    continue
                # A span after a noun no word links to, that may be its
                # genitive (сочетание клавиш for raccourci clavier), is that
                # noun's complement, not the term.
                # But where both words link to that one genitive (autorité
                # and certification to сертификации, in центр сертификации),
                # the translators said the term with a noun of their own
                # that the aligner gave to neither: the noun and its
                # genitive are the rendering, which must then recur as any
                # term's does.
                before = lo - 1
                governed = False
                if before >= 0 and not any(before in js for js in linked.values()) and aligned.readings and \
                        any(r.cls == "N" for r in aligned.readings.get(ru_forms[before], ())) and \
                        any("G" in r.cases for r in aligned.readings.get(ru_forms[lo], ())):
                    if hi != lo or hi - before >= _PHRASE_RUSSIAN_WORDS:
                        renderings[term_key(forms[i:last + 1], joined)][None] += 1
                        continue
                    governed = True
                    lo = before
                span_forms = tuple(ru_forms[lo:hi + 1])
                found = checked.get(span_forms, False)
                if found is False:
                    found = checked[span_forms] = _span_rendering(span_forms, ru_lemmas[lo:hi + 1],
                                                                  aligned.readings)
                if governed and (found is None or found[1] != 0):
                    renderings[term_key(forms[i:last + 1], joined)][None] += 1
                    continue
                rendering = None
                if found is not None:
                    # The source word the Russian noun translates is the
                    # term's noun, in the singular as the rendering is; the
                    # other word qualifies it. The noun no word links to
                    # stands for the term's own noun.
                    if governed:
                        noun = i if gap or direction.source == "FR" else last
                    else:
                        noun = i if lo + found[1] in linked[i] else last
                    other = last if noun == i else i
                    # English and German put the noun last (passive socket),
                    # a joined term first (table of contents).
                    placed = noun == (i if gap else last) or direction.source == "FR"
                    # An English or French plural (address books, clés
                    # privées) counts with its singular: the term is found
                    # in either number. A German one says nothing: the
                    # morphology reads its adjective's plural as another
                    # word's (große Bilder: большие, of больший).
                    if direction.source == "EN":
                        singular = lemma(forms[noun])
                        plural = singular != forms[noun] and noun == last and not gap
                    else:
                        singular = singular_noun(forms[noun])
                        plural = singular != forms[noun] and direction.source == "FR"
                    # A plural noun's complement is often plural with it
                    # (номера строк for line numbers): its words say nothing
                    # of the term's own, and the pair counts neither way.
                    if plural and found[1] < hi - lo:
                        continue
                    # A French participle qualifies as its own form (privée,
                    # of priver).
                    # The complement of a joined term is a noun, whatever
                    # its word reads as first (phrase de passe: passe, a
                    # form of passer before the noun), unless it is a verb's
                    # infinitive.
                    if placed and (singular == forms[noun] or plural) and is_noun(singular) \
                            and (not elided or noun == i) \
                            and (qualifies(forms[other]) or direction.source == "FR" and agrees(forms[other])
                                 or joined and direction.source == "FR" and french_complement(forms[other])):
                        rendering = found[0]
                        lemmas_of[rendering] = ru_lemmas[lo:hi + 1]
                    # One word that is also an oblique case of a noun the
                    # senses use (клавиш, of клавиша, in сочетание клавиш)
                    # is that noun's form, the complement of a noun left
                    # unlinked, and no term's rendering.
                    if rendering is not None and hi == lo and aligned.readings and any(
                            r.cls == "N" and r.lemma != rendering.replace("ё", "е") and r.lemma in sense_lemmas
                            and "N" not in r.cases
                            for r in aligned.readings.get(ru_forms[lo], ())):
                        rendering = None
                key = term_key(forms[i:last + 1], joined)
                if rendering is not None:
                    if governed:
                        borrowed.add((key, rendering))
                    if article:
                        definite.add((key, rendering))
                    seen[key].add(" ".join(forms[i:last + 1]))
                    if plural and direction.source == "FR":
                        pooled.add((key, rendering))
                    if packages is not None:
                        givers[(key, rendering)].update(packages[pair])
                renderings[key][rendering] += 1
        if direction.source == "EN":
            three_word_terms(forms, ru_forms, ru_lemmas, linked, pair)
    out = []
    for head, counter in sorted(renderings.items()):
        if head in entries or any(surface in entries for surface in seen[head]) \
                or not textdic.encodable(head, direction.source):
            continue
        # The pairs whose words rendered the term in no noun phrase of its
        # own (настройки по умолчанию for default settings) speak against
        # any one rendering: a term one package alone renders so must hold
        # most of them, any other a good part.
        attempts = sum(counter.values())
        counter.pop(None, None)
        if not counter:
            continue
        ranked = counter.most_common(2)
        rendering, n = ranked[0]
        rendered = sum(counter.values())
        share = n / rendered
        have = len(givers[(head, rendering)])
        if n < _PHRASE_LEAST or not textdic.encodable(rendering, "RU"):
            continue
        if share < _PHRASE_SHARE:
            # Translators who split a term between synonyms (закрытый,
            # секретный, личный ключ for private key) still render it as a
            # unit of its own: the rendering that leads the others clearly,
            # in more packages than any other, is the term's.
            if packages is None or len(ranked) < 2 or rendered < _PHRASE_UNIT * attempts \
                    or n < _PHRASE_LEAD * ranked[1][1] or have < _PHRASE_LEAD_PACKAGES \
                    or have <= len(givers[(head, ranked[1][0])]):
                continue
        if packages is not None and n < (_PHRASE_SHARE if have < 2 else _PHRASE_ATTEMPTS) * attempts:
            continue
        # The morphology may read a plural's noun as another word's
        # (клавишам, of клавиш, for touches de raccourci): a rendering
        # plurals gave needs more than one package.
        if packages is not None and have < 2 and (head, rendering) in pooled:
            continue
        # So may one package's wording take a noun of its own phrase before
        # the term's genitive (высокое значение глубины for high bit depth):
        # a rendering with a noun no word of the term links to needs two.
        if packages is not None and have < 2 and (head, rendering) in borrowed:
            continue
        # A complement with its article is most often a thing of the
        # message's own (appel de la commande): one package is no term.
        if packages is not None and have < 2 and (head, rendering) in definite:
            continue
        # A package names its own things in three words (notes address
        # book, left right color) more often than the language does.
        if packages is not None and have < 2 and head.count(" ") == 2 and (head.split(" ")[1],) not in joined_by:
            continue
        words = head.split(" ")
        own = set()
        for w in (words[0], words[-1]) if len(words) == 2 or (words[1],) in joined_by else words:
            entry = entries.get(w[2:] if direction.source == "FR" and w.startswith("l'") else w)
            if entry is not None and entry.base is not None:
                entry = entries.get(entry.base)
            if entry is not None and entry.parts:
                first = entry.parts[entry.classes()[0]]
                own.update(sense_words(first[0])[:1] if first else ())
        if own and {w for w in lemmas_of[rendering] if len(w) >= 3} <= own:
            continue
        written = _with_yo(rendering, spelled)
        out.append((head, written, n))
        if evidence is not None:
            evidence[(head, written)] = (share, have)
        if surfaces is not None:
            surfaces[head] = [s for s in term_forms(head, seen[head])
                              if s not in entries and textdic.encodable(s, direction.source)]
    return out


# Evidence a German compound's own rendering needs before it goes first:
# the pairs that say it, its share of the pairs that link the compound, and
# the packages they come from.
_COMPOUND_LEAST = 3
_COMPOUND_SHARE = 0.5
_COMPOUND_PACKAGES = 2


def compound_renderings(direction, aligned):
    """{headword: rendering} of the German compounds of the dictionary whose
    pairs say them in two Russian words (Startdatum: дата начала,
    Systemaufruf: системный вызов) that the entry does not give first. The
    aligner links the compound to its head's Russian noun alone; the word
    beside that noun that no other word links to, an adjective agreeing
    with it or a genitive after it, is what the translators made of the
    modifier. The noun must be a sense of the compound's head (Vordergrund|
    farbe is no передний план), and the rendering must lead the pairs that
    link the compound, from more than one package. A plural's complement is
    often plural with it (номера строк): such a pair counts neither way.
    Where the aligner links the compound to its modifier's word instead
    (Symbolansicht to значков), the noun beside it that no word links to is
    the translators' head (представление значков). A compound the
    dictionary lacks (Werkzeugeigenschaften, which the lookup would split)
    counts under its head's headword and gets an entry of its own."""
    from . import lemmas

    if direction.source != "DE" or aligned is None or not aligned.readings:
        return {}
    entries = direction.entries.entries
    lemma = Lemmatiser(direction)
    heads = {}
    lent = {}  # a compound the dictionary lacks: its head's entry

    def words_of(entry, classes):
        return {w.replace("ё", "е") for c in classes for t in entry.parts.get(c, ()) for w in sense_words(t)}

    def head_senses(key):
        """(the compound's headword, the Russian words of its head's senses,
        those of its modifier's), or None for no compound to rank."""
        if key not in heads:
            entry = entries.get(key)
            found = None
            held = entry is not None and entry.base is None and bool(entry.parts.get("N"))
            if (held or entry is None) and key not in direction.lexicon_words \
                    and len(key) >= 2 * lemmas._PART + 2 and key.isalpha():
                parts = lemmas.compound_parts(key, entries, head=lemma)
                head = entries.get(parts[1]) if parts is not None else None
                modifier = entries.get(parts[0]) if parts is not None else None
                compound = None
                # A head written in the plural (Einstellungen, of
                # Einstellung) would have its rendering read in the singular.
                plural_head = parts is not None and (
                    parts[1].endswith("en") and parts[1][:-2] in entries
                    or parts[1].endswith("en") and parts[1][:-1] in entries)
                if head is not None and modifier is not None and not plural_head:
                    compound = key if held else next(
                        (key[:k] + parts[1] for k in range(len(key) - 1, 0, -1) if lemma(key[k:]) == parts[1]), None)
                if compound is not None and (held or compound not in entries) \
                        and textdic.encodable(compound, "DE") and textdic.headword_problem(compound, "DE") is None:
                    found = compound, words_of(head, "N"), words_of(modifier, "NA")
                    if not held:
                        lent[compound] = head
            heads[key] = found
        return heads[key]

    renderings = collections.defaultdict(collections.Counter)
    givers = collections.defaultdict(set)
    checked = {}
    for pair, (source, forms, ru_lemmas, ru_forms, pair_links) in enumerate(zip(
            aligned.source, aligned.forms, aligned.russian, aligned.russian_forms, aligned.links)):
        linked = collections.defaultdict(list)
        for i, j in pair_links:
            linked[i].append(j)
        taken = {j for _, j in pair_links}
        for i, word in enumerate(source):
            found = head_senses(word)
            if found is None:
                continue
            key, senses, modifier_senses = found
            if len(linked[i]) != 1:
                renderings[key][None] += 1
                continue
            j = linked[i][0]
            linked_word = ru_lemmas[j].replace("ё", "е")
            by_head = linked_word in senses
            if not by_head and linked_word not in modifier_senses:
                renderings[key][None] += 1
                continue
            found = None
            for lo, hi in ((j - 1, j), (j, j + 1)):
                other = lo if hi == j else hi
                if lo < 0 or hi >= len(ru_forms) or other in taken:
                    continue
                span = tuple(ru_forms[lo:hi + 1])
                if span not in checked:
                    checked[span] = _span_rendering(span, ru_lemmas[lo:hi + 1], aligned.readings)
                # The noun is the head's word: the linked one, or the one
                # before the modifier's genitive (an adjective before a noun
                # is as often another word's: средней кнопкой for Mittelklick).
                if checked[span] is not None and lo + checked[span][1] == (j if by_head else other) \
                        and (by_head or other < j):
                    found = checked[span][0], lo + checked[span][1] < hi, checked[span][0].split(" ")[checked[span][1]]
                    break
            if found is not None and found[1] and forms[i] != key:
                continue
            # The noun as the rendering writes it, not only as the aligner
            # read it (клавиш, a noun of its own, for клавиш выбора).
            rendering = found[0] if found is not None and (not by_head or found[2].replace("ё", "е") in senses) \
                else None
            renderings[key][rendering] += 1
            if rendering is not None and aligned.packages is not None:
                givers[(key, rendering)].update(aligned.packages[pair])
    out = {}
    for key, counter in sorted(renderings.items()):
        attempts = sum(counter.values())
        counter.pop(None, None)
        if not counter:
            continue
        rendering, n = counter.most_common(1)[0]
        have = len(givers[(key, rendering)]) if aligned.packages is not None else _COMPOUND_PACKAGES
        # An entry that gives a phrase first (Dokumenteigenschaften:
        # свойства документа) was translated for itself.
        first = entries[key].parts["N"][0] if key in entries else ""
        if " " in messages.plain(first) or n < _COMPOUND_LEAST or n < _COMPOUND_SHARE * attempts or have < _COMPOUND_PACKAGES \
                or messages.plain(first).replace("ё", "е") == rendering.replace("ё", "е") \
                or not textdic.encodable(rendering, "RU"):
            continue
        out[key] = rendering
    direction.compound_heads = {key: lent[key] for key in out if key in lent}
    return out


def add_compound_renderings(direction, found):
    """Puts each compound's rendering (compound_renderings) first among its
    noun senses, where the lookup takes it for the compound's own
    translation, no longer assembling it from the head and the modifier; a
    compound the dictionary lacks gets an entry with its head's gender.
    Returns their number."""
    entries = direction.entries.entries
    direction.compound_senses = dict(found)
    lent = getattr(direction, "compound_heads", {})
    for key, rendering in found.items():
        if key not in entries:
            direction.entries.add(key, "N", rendering, lent[key].grammar.get("N"))
            continue
        senses = entries[key].parts["N"]
        translation = messages.combination(rendering, "N", direction.source)
        entries[key].parts["N"] = [translation] + [t for t in senses if messages.plain(t) != rendering]
        direction.glossary_senses.add((key, "N", rendering))
    return len(found)


# Evidence a German modifier's adjective needs: the compounds the pairs
# render with it (each by the rendering most of its own pairs give), their
# share of the modifier's compounds so rendered either way, and the
# packages they come from.
_MODIFIER_COMPOUNDS = 3
_MODIFIER_SHARE = 0.5
_MODIFIER_PACKAGES = 2


def compound_modifier_adjectives(direction, aligned):
    """{modifier: adjective} of the German nouns that the pairs render, as
    the first part of compounds, by one Russian adjective before the head's
    noun (Haupt|fenster: главное окно, Haupt|menü: главное меню): the
    lookup would put the noun's genitive after the head (окно главы). Each
    compound votes once, by what most of its pairs put beside its head's
    link: an unlinked adjective that agrees with it, or an unlinked
    genitive noun after it (Benutzer|konto: учётная запись пользователя,
    which speaks against any adjective)."""
    from . import lemmas

    if direction.source != "DE" or aligned is None or not aligned.readings:
        return {}
    entries = direction.entries.entries
    lemma = Lemmatiser(direction)
    parts_of = {}

    def parts(key):
        """(modifier, the head's Russian nouns) of a compound whose
        modifier is a noun of the dictionary, or None."""
        if key not in parts_of:
            found = None
            if len(key) >= 2 * lemmas._PART + 2 and key.isalpha():
                split = lemmas.compound_parts(key, entries, head=lemma)
                modifier = entries.get(split[0]) if split is not None else None
                head = entries.get(split[1]) if split is not None else None
                if modifier is not None and head is not None and modifier.parts.get("N") \
                        and modifier.classes()[0] == "N":
                    found = split[0], {w.replace("ё", "е") for t in head.parts.get("N", ()) for w in sense_words(t)}
            parts_of[key] = found
        return parts_of[key]

    used = {w.replace("ё", "е") for w in messages.russian_lemmas(direction)}
    votes = collections.defaultdict(collections.Counter)  # (modifier, compound) -> rendering
    givers = collections.defaultdict(set)
    for pair, (source, ru_lemmas, ru_forms, pair_links) in enumerate(zip(
            aligned.source, aligned.russian, aligned.russian_forms, aligned.links)):
        linked = collections.defaultdict(list)
        for i, j in pair_links:
            linked[i].append(j)
        links_to = collections.Counter(j for _, j in pair_links)

        def taken(j, i):
            """Whether a word other than the compound's links to Russian j."""
            return links_to[j] > (j in linked[i])

        for i, key in enumerate(source):
            found = parts(key)
            if found is None or not linked[i]:
                continue
            # The compound links to its head's noun, and may link to the
            # modifier's word beside it as well (главное окно for
            # Hauptfenster): no other word may.
            heads = [j for j in linked[i] if ru_lemmas[j].replace("ё", "е") in found[1]]
            if len(heads) != 1 or any(abs(j - heads[0]) > 1 for j in linked[i]):
                continue
            j = heads[0]
            nouns = [r for r in aligned.readings.get(ru_forms[j], ()) if r.cls == "N"]
            rendering = None
            if j > 0 and not taken(j - 1, i):
                # A form of two adjectives (основного: основный, основной)
                # is the one the senses use.
                rendering = min((("A", a.lemma) for a in aligned.readings.get(ru_forms[j - 1], ())
                                 for n in nouns if a.cls == "A" and a.lemma not in _PRONOMINAL
                                 and set(a.cases) & set(n.cases) and a.gender_number() == n.gender_number()),
                                key=lambda r: r[1] not in used, default=None)
            if rendering is None and j + 1 < len(ru_forms) and not taken(j + 1, i):
                rendering = next((("N", r.lemma) for r in aligned.readings.get(ru_forms[j + 1], ())
                                  if r.cls == "N" and "G" in r.cases), None)
            votes[(found[0], key)][rendering] += 1
            if rendering is not None and aligned.packages is not None:
                givers[(found[0], rendering)].update(aligned.packages[pair])
    by_modifier = collections.defaultdict(collections.Counter)
    said = collections.Counter()  # (modifier, rendering) -> pairs of the compounds it won
    for (modifier, _), counter in votes.items():
        rendering, n = counter.most_common(1)[0]
        if rendering is not None:
            by_modifier[modifier][rendering] += 1
            said[(modifier, rendering)] += n
    out = {}
    for modifier, counter in sorted(by_modifier.items()):
        # Translators split a modifier between synonyms (главное окно,
        # основной пароль): the adjectives together must hold the
        # compounds, and the one that leads them, by compounds and then by
        # pairs, is the modifier's, where it says two compounds at least.
        adjectives = sorted(((n, said[(modifier, r)], r[1]) for r, n in counter.items() if r[0] == "A"), reverse=True)
        if not adjectives:
            continue
        n, pairs, adjective = adjectives[0]
        have = len(givers[(modifier, ("A", adjective))]) if aligned.packages is not None else _MODIFIER_PACKAGES
        together = sum(k for k, _, _ in adjectives)
        if n < 2 or together < _MODIFIER_COMPOUNDS or together < _MODIFIER_SHARE * sum(counter.values()) \
                or len(adjectives) > 1 and adjectives[1][:2] == (n, pairs) \
                or have < _MODIFIER_PACKAGES or not textdic.encodable(adjective, "RU"):
            continue
        out[modifier] = adjective
    return out


def add_modifier_adjectives(direction, found, readings):
    """Gives each compound that the dictionary holds with no more than its
    head's first sense (Hauptspeicher: память), after a modifier of `found`
    (compound_modifier_adjectives), its modifier's adjective before that sense,
    agreeing with it (главная память), where the lookup would put the
    modifier's noun after it in the genitive (память главы). A head's noun
    whose gender the morphology does not give is left as it is. Returns the
    number of compounds."""
    from . import lemmas

    if not found:
        return 0
    entries = direction.entries.entries
    lemma = Lemmatiser(direction)
    senses = getattr(direction, "compound_senses", None)
    if senses is None:
        senses = direction.compound_senses = {}
    added = 0
    for key in sorted(direction.compounds if hasattr(direction, "compounds") else ()):
        entry = entries.get(key)
        if entry is None or entry.base is not None or not entry.parts.get("N") or key in senses \
                or key in direction.lexicon_words:
            continue
        split = lemmas.compound_parts(key, entries, head=lemma)
        if split is None or split[0] not in found:
            continue
        head = entries.get(split[1])
        first = messages.plain(entry.parts["N"][0])
        if head is None or not head.parts.get("N") or " " in first or first != messages.plain(head.parts["N"][0]):
            continue
        noun = textdic.lower_word(first, "RU")
        plain = noun.replace("ё", "е")
        gender = next((g for r in (readings or {}).get(noun) or (readings or {}).get(plain, ())
                       if r.cls == "N" and r.lemma.replace("ё", "е") == plain and "N" in r.cases
                       for g in (r.gender_number(),) if g), None)
        if gender is None:
            continue
        rendering = _adjective_as(found[split[0]], gender) + " " + first
        entry.parts["N"] = [messages.combination(rendering, "N", direction.source)] + entry.parts["N"]
        senses[key] = rendering
        direction.glossary_senses.add((key, "N", rendering))
        added += 1
    return added


def add_phrases(direction, phrases, surfaces=None):
    """Adds the learned terms as noun entries, each under the headwords
    `surfaces` ({term: [headword]}, of learned_phrases) gives it; a German
    one takes the gender of its last word. Returns the number of terms."""
    entries = direction.entries.entries
    for head, russian, _ in phrases:
        grammar = None
        if direction.source == "DE":
            last = entries.get(head.split(" ")[-1])
            grammar = last.grammar.get("N") if last is not None else None
        translation = messages.combination(russian, "N", direction.source)
        for surface in (surfaces or {}).get(head, [head]):
            direction.entries.add(surface, "N", translation, grammar)
            direction.glossary.add(surface)
            direction.glossary_senses.add((surface, "N", russian))
    return len(phrases)


def write_phrases(phrases, path, evidence=None):
    """The learned terms for a reader: term, rendering, the pairs that gave
    it, and with `evidence` (of learned_phrases) its share of the term's
    renderings and the packages those pairs came from, one a line."""
    evidence = evidence or {}
    with open(path, "w", encoding="utf-8") as f:
        f.write("# Terms learnt from the aligned corpus: term, rendering, pairs, share, packages\n")
        for head, russian, n in phrases:
            share, have = evidence.get((head, russian), (None, None))
            more = f"\t{share:.2f}\t{have}" if share is not None else ""
            f.write(f"{head}\t{russian}\t{n}{more}\n")


# Evidence a Russian term needs before it becomes a headword of a reversed
# dictionary: the pairs that render it one way, the share of its renderings
# that way must have, and the packages those pairs come from (a term one
# package uses says how that package speaks, not how the language does).
_TERM_LEAST = 3
_TERM_SHARE = 0.5
_TERM_PACKAGES = 2
# The longest Russian term and the longest source rendering, in words.
_TERM_WORDS = 3
# The words that may stand inside a source rendering unlinked (table of
# contents, table des matières).
_TERM_JOINERS = {"EN": ("of",), "FR": ("de", "du", "des", "d'", "en")}
# The most words of a rendering by language: German writes most terms as
# one compound (Zwischenablage), else as an adjective and its noun (privater
# Schlüssel), which the entry holds in the nominative for the generator to
# decline by the gender of its last word. A language listed here keeps
# fewer words in the dictionaries than the evidence counts.
_TERM_RENDERING_WORDS = {"DE": 2}
GENERATED_RENDERING_WORDS = {}
# The strong nominative ending of a German adjective before a noun of each
# gender.
_GERMAN_NOMINATIVE = {"M": "er", "F": "e", "N": "es"}


def german_term(words, lemma, entries):
    """A German adjective and noun as the text declined them (privaten
    Schlüsseln) in their nominative singular (privater schlüssel), the
    adjective's ending by the noun's gender; None for words of another
    shape or a noun without its gender."""
    if len(words) != 2:
        return None
    stem = german_adjective_stem(words[0], lemma, entries)
    if stem is None:
        return None
    noun = lemma(words[1])
    entry = entries.get(noun)
    if entry is None or entry.base is not None or not entry.parts or entry.classes()[0] != "N":
        return None
    gender = next((g for g in "MFN" if g in (entry.grammar.get("N") or "")), None)
    if gender is None:
        return None
    return [stem + _GERMAN_NOMINATIVE[gender], noun]


def german_adjective_stem(word, lemma, entries):
    """The stem a German adjective declines from (privaten, privater:
    privat; erste: erst), or None for a word that reads as no adjective.
    A declined form that is a headword of its own (interner, a copy of
    intern's reading) and a headword in -e (erste) decline from what is
    left before their ending (erster)."""
    found = _german_adjective(word, lemma, entries)
    entry = entries.get(found)
    if entry is None or entry.base is not None or "A" not in entry.parts:
        return None
    endings = _GERMAN_ADJECTIVE_ENDINGS if found == word else ("e",)
    for ending in endings:
        if found.endswith(ending) and len(found) - len(ending) >= 3:
            return found[: -len(ending)]
    return found


def _genitive_noun(word, readings):
    """Whether the morphology reads a word as a noun in the genitive
    (файла, пользователя)."""
    return any(r.cls == "N" and "G" in r.cases for r in readings.get(word, ()))


def learned_reversed_terms(out_of_ru, aligned, forward, longest=None):
    """[(Russian term, [(rendering, pairs, packages)])] of the Russian noun
    phrases (буфер обмена, закрытый ключ, дочерний процесс) that the corpus
    renders one way again and again, and that the reversed dictionary lacks
    as a headword: word by word its lookup would translate each word on its
    own (Puffer des Tausches, closed key). A term counts where it stands in
    its dictionary form (its adjectives and noun in the nominative, the noun
    singular, well_formed_term), every source word its words link to lies
    in one short span that links nowhere else, and either each of its words
    is linked or the forward dictionary gives the span's word the term as a
    sense (clipboard: буфер обмена, linked to буфер alone); the span holds
    a noun and no more words than the term. A term with a pronoun or a word
    the morphology does not know, a rendering that only the words' own first
    translations make, and one with a function word are left to the words."""
    if aligned is None or aligned.readings is None:
        return []
    source_entries = forward.entries.entries
    heads = out_of_ru.entries.entries
    joiners = _TERM_JOINERS.get(out_of_ru.target, ())
    core = forward.core_words
    packages = getattr(aligned, "packages", None)
    lemma = Lemmatiser(forward)
    if longest is None:
        longest = _TERM_RENDERING_WORDS.get(out_of_ru.target, _TERM_WORDS)
    renderings = collections.defaultdict(collections.Counter)
    givers = collections.defaultdict(set)
    checked = {}
    oblique_forms = {}
    own_sense = {}

    def is_noun(word):
        entry = source_entries.get(lemma(word))
        return entry is None or not entry.parts or entry.classes()[0] == "N"

    def has_gender(word, plural=False):
        """Whether a German noun has the gender its article needs; a noun
        used only in the plural (Anmeldedaten) needs none, where the
        Russian is one too (учётные данные)."""
        entry = source_entries.get(lemma(word))
        return entry is not None and any(g in (entry.grammar.get("N") or "") for g in "MFN" + ("P" if plural else ""))

    def plural_only(form):
        """Whether a Russian word reads as a noun only in the plural."""
        nouns = [r for r in aligned.readings.get(form, ()) if r.cls == "N"]
        return bool(nouns) and all(r.gender_number() == "p" for r in nouns)

    def head_of(words):
        """The noun of a rendering: the word before its joiner (table of
        contents), else the last one, in French the first (clé privée)."""
        for k, w in enumerate(words):
            if w in joiners:
                return words[k - 1]
        return words[0] if out_of_ru.target == "FR" else words[-1]

    # The renderings the pairs gave a compound beside its head's link
    # (compound_renderings) are no sense the dictionary gave the word: the
    # compound is often missing from the grammar dictionary the generator
    # reads its gender from (ein Dateiliste for список файлов).
    read_beside = getattr(forward, "compound_senses", {})

    def holds_sense(word, term):
        key = (word, term)
        found = own_sense.get(key)
        if found is None:
            entry = source_entries.get(lemma(word))
            found = own_sense[key] = entry is not None and entry.base is None and any(
                textdic.lower_word(messages.plain(t), "RU") == term for ts in entry.parts.values() for t in ts) \
                and read_beside.get(lemma(word)) != term
        return found

    for k, (forms, ru_forms, ru_lemmas, pair_links) in enumerate(
            zip(aligned.forms, aligned.russian_forms, aligned.russian, aligned.links)):
        if len(ru_forms) < 2:
            continue
        by_russian = collections.defaultdict(list)
        by_source = collections.defaultdict(list)
        for i, j in pair_links:
            by_russian[j].append(i)
            by_source[i].append(j)
        for lo in range(len(ru_forms) - 1):
            for hi in range(lo + 1, min(lo + _TERM_WORDS, len(ru_forms))):
                span = ru_forms[lo:hi + 1]
                linked = sorted({i for j in range(lo, hi + 1) for i in by_russian.get(j, ())})
                if not linked or linked[-1] - linked[0] >= _TERM_WORDS:
                    continue
                if any(not lo <= j <= hi for i in linked for j in by_source[i]):
                    continue
                if any(i not in by_source and forms[i] not in joiners for i in range(linked[0], linked[-1] + 1)):
                    continue
                # A term stands in any case (создать резервную копию): the
                # morphology gives its dictionary form, and the source words
                # are read through their lemmas below.
                oblique = _nominative_rendering(span, ru_lemmas[lo:hi + 1]) is None
                if oblique:
                    key = tuple(span)
                    if key not in oblique_forms:
                        found = dictionary_form(span, aligned.readings)
                        # An action with its object in the genitive
                        # (сохранения файлов) is rendered as a verb's phrase
                        # (saving files, save files), not as a term.
                        if found is None or found[0] == " ".join(span) or (
                                found[1] == 0 and len(span) > 1 and span[0].endswith(("ния", "нию", "нием", "нии",
                                                                                        "тия", "тию", "тием", "тии"))):
                            oblique_forms[key] = None
                        else:
                            # Whether the noun may stand in the plural of a
                            # noun that has a singular (копии, пространства):
                            # the source words then may be plural too.
                            oblique_forms[key] = (found[0], any(
                                r.cls == "N" and "p" in r.features and any(g in r.features for g in "mfn")
                                for r in aligned.readings[span[found[1]]]))
                    if oblique_forms[key] is None:
                        continue
                # A genitive after the span that links to nothing else goes
                # with it (неверное имя файла: ungültiger Dateiname, whose
                # Datei the aligner left on имя): the span is a term cut short.
                if hi + 1 < len(ru_forms) and _genitive_noun(ru_forms[hi + 1], aligned.readings) \
                        and all(i in linked for i in by_russian.get(hi + 1, ())):
                    continue
                term = oblique_forms[tuple(span)][0] if oblique else " ".join(span)
                formed = True if oblique else checked.get(term)
                if formed is None:
                    # Every word known to the morphology (вкл выкл is no
                    # term) and none a pronoun (каждый файл, ваш выбор, этот
                    # пароль: the words translate on their own, and a
                    # rendering without the pronoun's word would drop it).
                    formed = checked[term] = all(
                        w in aligned.readings and not function_word(w, aligned.readings)
                        and not any(r.cls in _FUNCTION_CLASSES for r in aligned.readings[w])
                        and not all(r.lemma in _PRONOMINAL for r in aligned.readings[w]) for w in span) \
                        and well_formed_term(tuple(span), aligned.readings)
                if not formed:
                    continue
                words = forms[linked[0]:linked[-1] + 1]
                # No more words than the term has (interactive python
                # console is more than интерактивная консоль), no joiner at
                # either end (invalid number of), and a noun at the head
                # (в данный момент is now, but данный момент no adverb).
                if sum(w not in joiners for w in words) > min(len(span), longest) or words[0] in joiners \
                        or words[-1] in joiners or not is_noun(head_of(words)):
                    continue
                # A German noun needs its gender for its article (die
                # Zwischenablage; a compound the lists lack would take das);
                # two words are an adjective and its noun, counted in the
                # nominative whatever case the text put them in. A pronoun
                # (dieser, Ihr, andere) declines by rules of its own.
                if out_of_ru.target == "DE":
                    if len(words) == 2:
                        if words[0] in core or any(
                                r.lemma in _PRONOMINAL for w in span for r in aligned.readings.get(w, ())):
                            continue
                        words = german_term(words, lemma, source_entries)
                        if words is None:
                            continue
                    elif not has_gender(words[0], plural_only(span[-1])):
                        continue
                if oblique and oblique_forms[tuple(span)][1]:
                    words = _singular_rendering(words, lemma, joiners, out_of_ru.target, source_entries)
                    if words is None:
                        continue
                if any(j not in by_russian for j in range(lo, hi + 1)) and not (
                        len(words) == 1 and holds_sense(words[0], term)):
                    continue
                if out_of_ru.target == "FR":
                    # The article elided onto the first word is the
                    # sentence's, not the term's (l'entrée standard).
                    m = _ELIDED.match(words[0])
                    if m and len(words[0]) - m.end() >= 2:
                        words = [words[0][m.end():]] + words[1:]
                rendering = " ".join(words)
                renderings[term][rendering] += 1
                if packages is not None:
                    givers[(term, rendering)].update(packages[k])
    out = []
    for term, counter in sorted(renderings.items()):
        if term in heads or textdic.headword_problem(term, "RU") is not None:
            continue
        total = sum(counter.values())
        found = []
        for rendering, n in counter.most_common():
            have = len(givers[(term, rendering)]) if packages is not None else _TERM_PACKAGES
            if n < _TERM_LEAST or n < _TERM_SHARE * total or have < _TERM_PACKAGES:
                continue
            if any(w in core for w in rendering.split(" ") if w not in joiners):
                continue  # your choice, list too long: function words translate on their own
            if textdic.clean_translation(rendering, out_of_ru.target) is None:
                continue
            found.append((rendering, n, have))
        if not found:
            continue
        # What the lookup gives word by word: the first translation of each
        # Russian word's entry. A rendering that leaves one of them out is
        # the term's own (предварительный просмотр: aperçu, where the words
        # give aperçu préalable).
        by_word = set()
        for w in term.split(" "):
            entry = heads.get(w)
            if entry is None:
                for r in aligned.readings.get(w, ()):
                    entry = heads.get(r.lemma)
                    if entry is not None:
                        break
            if entry is not None and entry.parts:
                by_word.add(lemma(textdic.lower_word(entry.parts[entry.classes()[0]][0], out_of_ru.target)))
        # But an adjective whose first translation is a noun joined after
        # the head (контрольная сумма: somme de contrôle) comes out without
        # its joiner word by word (somme contrôle): the term keeps it, where
        # its head is in the singular as the Russian noun is (informations
        # de débogage would take the singular's article: l'informations).
        rendered = found[0][0].split(" ")
        joined_adjective = any(w in joiners for w in rendered) and any(
            r.cls == "A" for r in aligned.readings.get(term.split(" ")[0], ())) and \
            lemma(head_of(rendered)) == head_of(rendered)
        if {lemma(w) for w in found[0][0].split(" ") if w not in joiners} == by_word and not joined_adjective:
            continue
        # A German adjective stands declined in the rendering (neue datei).
        if out_of_ru.target == "DE" and len(found[0][0].split(" ")) == 2:
            first, noun = found[0][0].split(" ")
            stem = german_adjective_stem(first, lemma, source_entries)
            if noun in by_word and any(b == stem or b.startswith(stem) and len(b) - len(stem) <= 2 for b in by_word):
                continue
        out.append((term, found))
    return out


def _singular_rendering(words, lemma, joiners, target, entries):
    """The source words of a term the text had in the plural (резервных
    копий: Sicherungskopien, backups) in the singular: a one-word rendering
    its noun's lemma, an English one its head noun's (backup copies: backup
    copy); None where the singular cannot be told (a plural no entry leads
    back, French adjectives that agree with their noun: copies privées). A
    German adjective and noun come in already in the nominative singular
    (german_term)."""
    def singular(word):
        base = lemma(word)
        entry = entries.get(base)
        if entry is None or entry.base is not None or not entry.parts or entry.classes()[0] != "N":
            return None
        return base

    if len(words) == 1:
        base = singular(words[0])
        return None if base is None else [base]
    if target == "DE":
        return words
    if target == "EN" and not any(w in joiners for w in words):
        base = singular(words[-1])
        return None if base is None else words[:-1] + [base]
    return None


def lemma_headword(term, readings):
    """The headword a Russian term is found by where its adjectives are
    declined (адресную книгу, в адресной книге): the Russian lookup tries
    the combinations of a word's lemma, and the words after the first match
    through theirs, so the adjectives before the noun stand as their lemmas
    (адресный книга). None when the term begins so already (закрытый ключ)
    or with its noun (буфер обмена)."""
    words = term.split(" ")
    changed = False
    for k, word in enumerate(words[:-1]):
        adjective = next((r for r in readings.get(word, ()) if r.cls == "A"), None)
        if adjective is None:
            break
        if adjective.lemma != word:
            words[k], changed = adjective.lemma, True
    return " ".join(words) if changed else None


def add_reversed_terms(out_of_ru, terms, readings=None):
    """Adds the learnt Russian terms as noun entries, with `readings` (the
    morphology's, {form: [Reading]}) under their lemma_headword too;
    returns their number."""
    entries = out_of_ru.entries.entries
    # The pivot through this dictionary leaves them to the other corpus.
    learnt = getattr(out_of_ru, "learnt_terms", None)
    if learnt is None:
        learnt = out_of_ru.learnt_terms = set()
    for term, found in terms:
        heads = [term]
        other = lemma_headword(term, readings or {})
        if other is not None and other not in entries and textdic.headword_problem(other, "RU") is None:
            heads.append(other)
        learnt.update(heads)
        for head in heads:
            for rendering, _, _ in found:
                out_of_ru.entries.add(head, "N", textdic.clean_translation(rendering, out_of_ru.target))
    return len(terms)


def write_reversed_terms(terms, path):
    """The learnt Russian terms for a reader: term, rendering, pairs and
    packages, one rendering a line."""
    with open(path, "w", encoding="utf-8") as f:
        f.write("# Russian terms learnt from the aligned corpus: term, rendering, pairs, packages\n")
        for term, found in terms:
            for rendering, n, have in found:
                f.write(f"{term}\t{rendering}\t{n}\t{have}\n")


# Evidence a fixed phrase (à partir de, zur Verfügung, в виде) needs before it
# becomes an entry of its own: the pairs that render it one way, the share
# of the pairs the phrase stands in that they make, and the packages they
# come from. A phrase is a preposition and one or two words; its rendering
# the words its content words link to, with the prepositions beside them.
_FIXED_LEAST = 8
_FIXED_SHARE = 0.5
_FIXED_PACKAGES = 5
_FIXED_WORDS = 3
# The pairs that do when each comes from a package of its own.
_FIXED_SPREAD = 5


class FixedPhrase:
    """A phrase of one language and what the other renders it by."""

    __slots__ = ("phrase", "rendering", "pairs", "share", "packages", "governs", "after")

    def __init__(self, phrase, rendering, pairs, share, packages, governs, after=None):
        self.phrase, self.rendering, self.pairs = phrase, rendering, pairs
        self.share, self.packages = share, packages
        # Whether the phrase governs the noun after it (à partir de, в
        # виде): a preposition of its own; else it stands as an adverb (par
        # défaut).
        self.governs = governs
        # {word: pairs} of the words the rendering stood before: the case
        # they stand in is the one a preposition of several cases governs
        # there (начиная с версии: the genitive).
        self.after = after or collections.Counter()

    def __repr__(self):
        return f"FixedPhrase({self.phrase!r}, {self.rendering!r}, {self.pairs})"


def learned_fixed_phrases(phrase_side, other_side, links, packages, language, sides):
    """[FixedPhrase] of the function phrases (en fonction de: в зависимости
    от, в виде: als) that the corpus renders one way again and again,
    where the lookup would go word by word. `phrase_side` and `other_side`
    are the pairs' words on the phrase's side and the other, `links` the
    pairs' (phrase side position, other side position) links, `packages`
    each pair's packages or None. `sides` gives, by side ("phrase",
    "other"), callables: preposition(word), function(word) for a word that
    makes no phrase's content, lemma(word), invariable(words) for a
    rendering that stands as written wherever it goes, and first(word) for
    the first translations of a phrase word. A phrase begins with a
    preposition and holds a content word, whose links take one or two
    words together that no other word links into; the prepositions beside
    them on the other side go with them (в зависимости от)."""
    here, there = sides["phrase"], sides["other"]
    pooled = here.get("pooled", lambda words: words)
    pool_of = there.get("pool", lambda rendering: rendering)
    renderings = collections.defaultdict(collections.Counter)
    givers = collections.defaultdict(set)
    after = collections.defaultdict(collections.Counter)
    for k, (words, others, pair_links) in enumerate(zip(phrase_side, other_side, links)):
        by_word = collections.defaultdict(set)
        for i, j in pair_links:
            by_word[i].add(j)
        for i, word in enumerate(words):
            if not here["preposition"](word):
                continue
            for n in (2, 3):
                phrase = pooled(words[i:i + n])
                if len(phrase) < n or not all(w.isalpha() for w in phrase) or here["preposition"](phrase[1]):
                    continue
                determined = n == 3 and here["function"](phrase[1])
                content = [i + m for m, w in enumerate(phrase) if not here["preposition"](w)]
                # The content ends in a known noun (в виде, par défaut): a
                # preposition before a verb (pour ajouter) or a name (pour
                # gnome) is syntax, and one before an adjective (в
                # настоящее) a phrase cut short.
                if all(here["function"](words[p]) for p in content):
                    continue
                # ... but a verb in a compound preposition (à partir de)
                # stands there when prepositions alone render it, or
                # a gerund (начиная с).
                verbal = not here["noun"](words[content[-1]])
                if verbal and (n < 3 or not here["preposition"](phrase[-1])):
                    continue
                key = " ".join(phrase)
                span = sorted({j for p in content for j in by_word.get(p, ())})
                # Content the aligner left unlinked says nothing of how the
                # phrase is rendered, and is no attempt.
                if not span:
                    continue
                span = _nearest_of_same(span, others, i / len(words))
                if span[-1] - span[0] >= 2 or any(
                        span[0] <= j <= span[-1] for p, js in by_word.items()
                        if not i <= p < i + n and not here["preposition"](words[p]) for j in js):
                    renderings[key][None] += 1
                    continue
                lo, hi = span[0], span[-1]
                # The prepositions beside the linked words are the
                # rendering's (в виде, в зависимости от, начиная с).
                while lo > 0 and there["preposition"](others[lo - 1]) and hi - lo + 1 < _FIXED_WORDS:
                    lo -= 1
                if phrase[-1] != words[content[-1]] or here["preposition"](phrase[-1]):
                    while hi + 1 < len(others) and there["preposition"](others[hi + 1]) \
                            and hi - lo + 1 < _FIXED_WORDS:
                        hi += 1
                rendering = tuple(others[lo:hi + 1])
                # A determiner inside (in this folder, для всех
                # пользователей) makes a noun phrase, which no single word
                # renders; one that is (в том числе: including) is fixed.
                if determined and len(rendering) > 1 or verbal and not there.get("linking", bool)(rendering):
                    renderings[key][None] += 1
                    continue
                if not there["invariable"](rendering):
                    renderings[key][None] += 1
                    continue
                renderings[key][" ".join(rendering)] += 1
                after[(key, " ".join(rendering))][others[hi + 1] if hi + 1 < len(others) else None] += 1
                if packages is not None:
                    givers[(key, " ".join(rendering))].update(packages[k])
    out = []
    for key, counter in sorted(renderings.items()):
        attempts = sum(counter.values())
        counter.pop(None, None)
        if not counter:
            continue
        # Translators render a compound preposition many ways that govern
        # alike (à partir de: с, начиная с, со): those of one governing
        # preposition are one rendering, which its likeliest wording
        # writes; one package's odd wording still loses.
        pools = collections.defaultdict(list)
        for r in sorted(counter):
            pools[pool_of(r)].append(r)
        members = max(pools.values(), key=lambda rs: (sum(counter[r] for r in rs), rs))
        rendering = max(members, key=lambda r: (counter[r], r))
        n = sum(counter[r] for r in members)
        have = len(set().union(*(givers[(key, r)] for r in members))) if packages is not None else _FIXED_PACKAGES
        # Fewer pairs do when each comes from a package of its own (в том
        # числе): so many translators agreeing is no one package's habit.
        spread = packages is not None and n >= _FIXED_SPREAD and have >= n
        if n < _FIXED_LEAST and not spread or n < _FIXED_SHARE * attempts or have < _FIXED_PACKAGES:
            continue
        # What the lookup says word by word needs no entry (в файле, in
        # the file); a rendering of prepositions alone (à partir de: с) is
        # judged by those prepositions.
        words = key.split(" ")
        own = set()
        for w in words:
            own.update(there["lemma"](t) for t in here["first"](w))
        content = {there["lemma"](w) for w in rendering.split(" ") if not there["preposition"](w)}
        if (content or set(rendering.split(" "))) <= own:
            continue
        followers = collections.Counter()
        for r in members:
            followers.update(after[(key, r)])
        followers.pop(None, None)
        out.append(FixedPhrase(key, rendering, n, n / attempts, have, here["preposition"](words[-1]), followers))
    # A phrase the same rendering makes longer with its preposition (sous
    # forme, sous forme de) stands only so.
    longer = {(f.phrase.rsplit(" ", 1)[0], f.rendering) for f in out if len(f.phrase.split(" ")) == 3}
    return [f for f in out if (f.phrase, f.rendering) not in longer]


def _nearest_of_same(span, others, place):
    """The linked positions of a phrase with a word the other side repeats
    (als ... als, comme ... comme) kept to the one nearest to where the
    phrase stands: the aligner links a word to every copy of its
    translation in the pair."""
    if len(span) < 2 or len({others[j] for j in span}) > 1:
        return span
    return [min(span, key=lambda j: (abs(j / len(others) - place), j))]


# A French phrase's last preposition as the text contracts or elides it
# onto the next word (à partir du, en fonction des, sous forme d'image).
_FR_CONTRACTED = {"du": "de", "des": "de", "au": "à", "aux": "à"}


def _french_pooled(words):
    """The words of a French phrase with a contracted or elided last
    preposition written out, so that every form of the phrase counts for
    it."""
    if len(words) < 3:
        return words
    last = words[-1]
    if last in _FR_CONTRACTED:
        return words[:-1] + [_FR_CONTRACTED[last]]
    if last.startswith("d'") and len(last) > 3:
        return words[:-1] + ["de"]
    return words


def _source_side(direction):
    """The callables of learned_fixed_phrases for a side in the direction's
    source language."""
    entries = direction.entries.entries
    core = direction.core_words
    lemma = Lemmatiser(direction)

    def preposition(word):
        return "P" in core.get(word, ())

    def classes(word):
        entry = entries.get(lemma(word))
        return set(entry.parts) if entry is not None else set()

    def first(word):
        entry = entries.get(lemma(word))
        if entry is None or not entry.parts:
            return []
        return [w for t in entry.parts[entry.classes()[0]][:1] for w in messages.plain(t).split(" ")]

    def first_class(word):
        entry = entries.get(lemma(word))
        return entry.classes()[0] if entry is not None and entry.parts else None

    def noun(word):
        return first_class(word) == "N"

    def invariable(words):
        # A preposition and a noun phrase (by default, sous forme de), or a
        # word that does not inflect (als, otherwise); no verb (для
        # добавления is no to add) and no adjective last (на стандартный).
        if len(words) == 1:
            return bool(classes(words[0]) & set("PDC"))
        return preposition(words[0]) and not any(first_class(w) == "V" for w in words[1:]) \
            and first_class(words[-1]) != "A"

    return {"preposition": preposition, "function": lambda w: _function_word(w, core) or len(w) < 3, "lemma": lemma,
            "noun": noun,
            "invariable": invariable, "first": first, "classes": classes,
            "pooled": _french_pooled if direction.source == "FR" else (lambda words: words)}


# The forms a Russian preposition takes before some consonant clusters.
_RU_FULL_PREPOSITION = {"со": "с", "во": "в", "ко": "к", "обо": "о", "ото": "от", "изо": "из", "подо": "под",
                        "надо": "над", "передо": "перед"}
# The case letters of the morphology's readings, as a preposition's entry
# writes them.
_ENTRY_CASE = {"G": "Р", "D": "Д", "A": "В", "I": "Т", "P": "П"}
# The cases of the prepositions that govern more than one.
_SEVERAL_CASES = {"в": "ВП", "на": "ВП", "с": "РТВ", "за": "ВТ", "под": "ВТ"}
# The share of the words after a rendering that must stand in one case
# before a preposition of several cases governs that one.
_FIXED_CASE_SHARE = 0.75


def _russian_side(readings, out_of_ru):
    """The callables of learned_fixed_phrases for the Russian side, by the
    morphology's readings and the dictionary out of Russian."""
    entries = out_of_ru.entries.entries if out_of_ru is not None else {}

    def preposition(word):
        # со, во, обо read as с, в, о.
        full = _RU_FULL_PREPOSITION.get(word, word)
        return any(r.cls == "P" and r.lemma == full for r in readings.get(word, ()))

    def lemma(word):
        found = readings.get(word)
        return found[0].lemma if found else word

    def first(word):
        entry = entries.get(word) or entries.get(lemma(word))
        if entry is None or not entry.parts:
            return []
        return [w for t in entry.parts[entry.classes()[0]][:1] for w in t.split(" ")]

    def invariable(words):
        # A preposition and what it governs, or words that never decline
        # (начиная с, относительно); no adjective last (на стандартный).
        if not all(_CYRILLIC.match(w) for w in words) or all(r.cls == "A" for r in readings.get(words[-1], ())):
            return False
        return preposition(words[0]) or all(
            any(r.cls in "DPCG" for r in readings.get(w, ())) for w in words)

    def noun(word):
        found = readings.get(word)
        return bool(found) and found[0].cls == "N" and (entries.get(found[0].lemma) is not None or not entries)

    def function(word):
        # A pronoun's form may read first as a rarer noun (котором: котор).
        return function_word(word, readings) or len(word) < 3 or lemma(word) in _PRONOMINAL or any(
            r.lemma in _PRONOMINAL for r in readings.get(word, ()))

    def linking(words):
        # A preposition that the words before it only lead up to (с,
        # начиная с, вплоть до): a gerund, an adverb, a preposition.
        return preposition(words[-1]) and all(
            preposition(w) or any(r.cls in "GD" for r in readings.get(w, ())) for w in words[:-1])

    def pool(rendering):
        # The preposition that governs a linking rendering (начиная с, с,
        # со: с); any other rendering is its own.
        words = rendering.split(" ")
        return _RU_FULL_PREPOSITION.get(words[-1], words[-1]) if linking(words) else rendering

    return {"preposition": preposition, "function": function,
            "lemma": lemma, "invariable": invariable, "first": first, "noun": noun, "pool": pool, "linking": linking}


def learned_fixed_into_russian(direction, aligned, out_of_ru=None):
    """The fixed phrases of the direction's source language (à partir de,
    zur Verfügung) and their Russian renderings."""
    if aligned is None or not aligned.readings:
        return []
    return learned_fixed_phrases(aligned.forms, aligned.russian_forms, aligned.links,
                                 getattr(aligned, "packages", None), direction.source,
                                 {"phrase": _source_side(direction),
                                  "other": _russian_side(aligned.readings, out_of_ru)})


def learned_fixed_out_of_russian(out_of_ru, aligned, forward):
    """The Russian fixed phrases (в виде, в том числе) and their renderings
    in the language of `forward`."""
    if aligned is None or not aligned.readings:
        return []
    links = [[(j, i) for i, j in pair_links] for pair_links in aligned.links]
    return learned_fixed_phrases(aligned.russian_forms, aligned.forms, links, getattr(aligned, "packages", None),
                                 "RU", {"phrase": _russian_side(aligned.readings, out_of_ru),
                                        "other": _source_side(forward)})


def _governed_case(rendering, preposition, after=None, readings=None):
    """The case letter a Russian compound preposition governs: that of its
    last word when that is a preposition of one case (в зависимости от), the
    genitive after a noun (в виде); for a preposition of several cases
    (начиная с, с), the case nearly all the words the corpus puts after it
    stand in (`after`, {word: pairs}, read by `readings`); else None (в
    связи с: the case is the preposition's choice)."""
    last = rendering.split(" ")[-1]
    if not preposition(last):
        return "Р"
    last = _RU_FULL_PREPOSITION.get(last, last)
    case = textdic.governed_case("P", [last], "RU")
    if case is not None or not after or not readings or last not in _SEVERAL_CASES:
        return case
    # A word whose readings allow two of the cases (стороны: genitive,
    # accusative) counts for each of them.
    votes, total = collections.Counter(), 0
    for word, n in after.items():
        cases = {_ENTRY_CASE[c] for r in readings.get(word, ()) if r.cls in "NAE" for c in r.cases
                 if _ENTRY_CASE.get(c, "-") in _SEVERAL_CASES[last]}
        if cases:
            total += n
            votes.update({c: n for c in cases})
    if not votes:
        return None
    (best, n), *rest = votes.most_common()
    if n < _FIXED_CASE_SHARE * total or rest and rest[0][1] == n:
        return None
    return best


def add_fixed_into_russian(direction, fixed, readings):
    """Enters the fixed phrases of learned_fixed_into_russian that the
    dictionary lacks: one that ends in a preposition as a preposition with
    the case its rendering governs, any other as an adverb. Returns the
    phrases entered."""
    entries = direction.entries.entries
    russian = _russian_side(readings or {}, None)
    out = []
    for f in fixed:
        if f.phrase in entries or textdic.fold_word(f.phrase, direction.source) in entries:
            continue
        if f.governs:
            case = _governed_case(f.rendering, russian["preposition"], f.after, readings)
            if case is None:
                continue
            direction.entries.add(f.phrase, "P", case + f.rendering)
        else:
            direction.entries.add(f.phrase, "D", f.rendering)
        out.append(f)
    return out


def add_fixed_out_of_russian(out_of_ru, fixed, readings, forward):
    """Enters the Russian fixed phrases of learned_fixed_out_of_russian that
    the reversed dictionary lacks: one whose rendering is a preposition or
    a conjunction (в виде: als, за исключением: except), or that ends in a
    Russian preposition, as a preposition with the case it governs; any
    other as an adverb (по часовой стрелке: clockwise). Returns the phrases
    entered."""
    entries = out_of_ru.entries.entries
    russian = _russian_side(readings or {}, None)
    source = _source_side(forward)
    out = []
    for f in fixed:
        if f.phrase in entries:
            continue
        words = f.rendering.split(" ")
        translation = textdic.clean_translation(f.rendering, out_of_ru.target)
        if translation is None:
            continue
        if len(words) == 1 and source["classes"](words[0]) & set("PC") or russian["preposition"](f.phrase.split(" ")[-1]):
            case = _governed_case(f.phrase, russian["preposition"])
            if case is None:
                continue
            out_of_ru.entries.add(f.phrase, "P", translation, case)
        else:
            out_of_ru.entries.add(f.phrase, "D", translation)
        out.append(f)
    return out


# How many of the words read as no headword the conversion lists.
_UNREAD_LISTED = 300


def write_unread(aligned, path):
    """The source words of the corpus read as no headword, most frequent
    first with their count: what the lemmas or the dictionary still miss."""
    with open(path, "w", encoding="utf-8") as f:
        f.write("# Words of the corpus read as no headword: word, tokens\n")
        for word, n in sorted(aligned.unread_words.items(), key=lambda x: (-x[1], x[0]))[:_UNREAD_LISTED]:
            f.write(f"{word}\t{n}\n")


def write_fixed_phrases(fixed, path):
    """The fixed phrases for a reader: phrase, rendering, pairs, share of
    the pairs the phrase stands in, packages, one a line."""
    with open(path, "w", encoding="utf-8") as f:
        f.write("# Fixed phrases learnt from the aligned corpus: phrase, rendering, pairs, share, packages\n")
        for item in fixed:
            f.write(f"{item.phrase}\t{item.rendering}\t{item.pairs}\t{item.share:.2f}\t{item.packages}\n")
