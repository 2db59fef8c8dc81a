"""Russian words as the morphology reads them.

The morphology kernel (ketrel-rugram --lemmas, --readings) gives each
Russian word form its lemmas, or its readings: lemma, class letter,
gender and number, cases. From them this module decides which lemma a form
stands for in the corpus (preferred_lemma: the text's own support and the
dictionary's headwords may overrule the kernel's order), whether a word is
a function word, which class a word has as a lemma of its own, and whether
it is only an oblique form of another word.
"""

import collections
import re
import subprocess

from . import textdic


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


_CYRILLIC = re.compile(r"^[а-яё-]+$")


def _is_word(word):
    return len(word) >= 3 and word.isalpha()


def _is_russian(word):
    """A Russian word of three letters or more (the Russian side of a pair
    also holds names and identifiers in Latin letters)."""
    return len(word) >= 3 and _CYRILLIC.match(word) is not None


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


def translation_readings(direction, known, rugram, morphology):
    """{word: [Reading]} of the single-word translations of a direction's
    entries: those `known` holds (the corpus's own) and the others read
    with the morphology kernel."""
    words = {t for e in direction.entries.entries.values() for ts in e.parts.values() for t in ts
             if " " not in t and _is_russian(t)}
    out = dict(known or {})
    out.update(russian_readings(words - out.keys(), rugram, morphology))
    return out


# Pronouns the morphology reads as adjectives (все слои, каждый файл, ваш
# выбор): a term with one is none, its words translate on their own.
_PRONOMINAL = frozenset(("весь", "каждый", "всякий", "любой", "свой", "мой", "твой", "ваш", "наш", "этот", "тот",
                         "такой", "какой", "который", "сам", "самый", "некоторый", "никакой", "один", "другой",
                         "иной", "многий", "данный"))
