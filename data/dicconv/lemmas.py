"""German and French coverage beyond the direct dictionaries.

- Inflected forms: the plural and past participle columns of Ding
  (trans-de-en) and the participles of the French conjugation tables (verbiste) become
  entries that lead to their base form, so that "Seiten", "abgespeichert"
  and "enregistré" are found where no ending rule reaches them.
- Compounds: a German noun of the wngerman word list, the training messages
  or the German manual pages (manpages-de) that splits into known parts
  takes its head noun's senses (Projektdatei: файл).
- Pivot entries: a German word the German-Russian list lacks takes the
  Russian senses of its English translation in Ding (after the English
  senses have been ranked by the messages); a French one those of its
  English translation in FreeDict French-English, or of its German one in
  FreeDict French-German. Pivot senses go after the direct ones (a new
  headword, or a part of speech the direct entry lacks) and are recorded in
  direction.pivot, which write_pivot_list turns into the list the coverage
  report counts.
"""

import collections
import os
import re
import xml.etree.ElementTree as ET

from . import bilingual, corpus_pairs, coverage, sources, textdic

_DE_GENDER = {"m": "M", "f": "F", "n": "N"}
_DE_CLASS = {"adj": "A", "adv": "D"}
_DE_TOKEN = re.compile(r"^[A-Za-zÄÖÜäöüß]+$")
# Object and reflexive placeholders of a German verb item ("etw. anklicken",
# "sich etw. merken", "auf etw. klicken") and of an English one.
_DE_PLACEHOLDER = re.compile(r"\b(?:etw|jdn|jdm|jds|sth|sb|so|sb's)\.|\bsich\b|\.\.\.|…")
_BRACKETS = re.compile(r"\s*(?:\[[^\]]*\]|\([^)]*\)|/[^/]*/)")
_INSEPARABLE = ("be", "er", "ver", "zer", "ent", "emp", "miss")
# Prefixes that stay on a participle without ge- (überschrieben,
# unterbrochen, wiederholt) beside the inseparable ones.
_WITHOUT_GE = _INSEPARABLE + ("über", "unter", "hinter", "wider", "wieder", "durch", "um", "voll")
# Separable prefixes before the ge- of a participle (wiedergegeben,
# zurückgesetzt, hinzugefügt).
_SEPARABLE = ("ab", "an", "auf", "aus", "bei", "da", "dar", "ein", "fest", "fort", "her", "heraus", "herein",
              "herunter", "hin", "hinaus", "hinein", "hinzu", "los", "mit", "nach", "vor", "voran", "voraus",
              "vorbei", "weg", "weiter", "wieder", "zu", "zurück", "zusammen", "durch", "um", "über", "unter",
              "frei", "offen", "statt", "teil", "kennen", "herauf", "hoch")


def is_participle(form):
    """Whether the participle column's word is a past participle: ge- at its
    start or after a separable prefix (gespeichert, abgespeichert,
    wiedergegeben), a prefix that takes no ge- (bearbeitet, überschrieben)
    or a verb in -ieren (installiert, einkompiliert); a third person
    standing in the column (spielt) is none."""
    if form.startswith("ge") or form.startswith(_WITHOUT_GE) or form.endswith("iert"):
        return True
    return any(form.startswith(p + "ge") for p in _SEPARABLE)
_EN_PHRASE = re.compile(r"^[a-z]+(?:[ -][a-z]+){0,2}$")
# How many Russian senses a pivot entry takes from each of its English words.
_PIVOT_SENSES = 3


def _item(text):
    """(word, tags) of one Ding item without its labels: "Datei {f} [comp.]"
    is ("Datei", ["f"])."""
    tags = re.findall(r"\{([a-z]+)\}", text)
    word = re.sub(r"\{[^}]*\}", "", _BRACKETS.sub("", text)).strip()
    return word, tags


def _english(text):
    """The English headword of a Ding item: "to click on sth." is "click on",
    "computer file [comp.]" is "computer file"."""
    text = _DE_PLACEHOLDER.sub(" ", _BRACKETS.sub("", text)).strip().lower()
    text = re.sub(r"\s+", " ", text)
    if text.startswith("to "):
        text = text[3:]
    return text if _EN_PHRASE.match(text) else None


def _german_word(word, cls):
    """The single German word of an item: a verb's last word after its
    placeholders ("auf etw. klicken": klicken), a noun or adjective whole."""
    if cls == "V":
        tokens = _DE_PLACEHOLDER.sub(" ", word).split()
        word = tokens[-1] if tokens else ""
    return word if _DE_TOKEN.match(word) else None


def _class_of(tags):
    if tags and all(re.fullmatch(r"v[itr]*", t) for t in tags):
        return "V", None
    if len(tags) == 1 and tags[0] in _DE_GENDER:
        return "N", _DE_GENDER[tags[0]]
    if len(tags) == 1 and tags[0] in _DE_CLASS:
        return _DE_CLASS[tags[0]], None
    return None, None


def ding_items(path):
    """Yields (German word, class, gender, English headword or None, forms)
    of every tagged item of the Ding German-English list: forms are
    [(form, class)] of its plural ('n') or past participle ('E')."""
    with open(path, encoding="utf-8") as f:
        for raw in f:
            if raw.startswith("#") or " :: " not in raw:
                continue
            german, english = raw.rstrip("\n").split(" :: ", 1)
            gsegs, esegs = german.split(" | "), english.split(" | ")
            if len(gsegs) != len(esegs):
                esegs = esegs[:1] + [""] * (len(gsegs) - 1)
            for i, seg in enumerate(gsegs):
                items = [_item(x) for x in seg.split(";")]
                if not items or all(tags == ["pl"] for _, tags in items):
                    continue
                # A list of synonyms carries its tag after the last one.
                last_tags = items[-1][1]
                eitems = [x for x in esegs[i].split(";") if x.strip()]
                for j, (word, tags) in enumerate(items):
                    cls, gender = _class_of(tags or last_tags)
                    if cls is None:
                        continue
                    word = _german_word(word, cls)
                    if word is None:
                        continue
                    etext = eitems[j] if len(eitems) == len(items) else (eitems[0] if eitems else "")
                    forms = []
                    if i == 0 and cls == "N" and len(gsegs) > 1:
                        plurals = [_item(x) for x in gsegs[1].split(";")]
                        # Only the plurals in -n of the nouns in -e (Seite,
                        # Seiten) and in -nen of those in -in: the ending
                        # rules reach the others (Dateien, Hunde) with their
                        # number, and the grammar dictionary stores the
                        # irregular ones (Männer).
                        plural = plurals[j][0] if len(plurals) == len(items) and plurals[j][1] == ["pl"] else ""
                        if plural in (word + "n", word + "nen") and word.endswith(("e", "in")):
                            forms.append((plural, "n"))
                        # The dative plural in -n of a plural in -er or -el
                        # (Kindern, Abbildern, Äpfeln), which no ending rule
                        # brings back.
                        elif _DE_TOKEN.match(plural) and plural != word and plural.endswith(("er", "el")):
                            forms.append((plural + "n", "n"))
                    if i == 0 and cls == "V" and len(gsegs) > 2:
                        participles = [x.strip() for x in gsegs[2].split(";")]
                        if len(participles) == len(items):
                            p = _DE_PLACEHOLDER.sub(" ", _BRACKETS.sub("", participles[j])).split()
                            # A participle has its ge- (gespeichert, abgespeichert)
                            # or an inseparable prefix (bearbeitet); a third person
                            # (spielt) standing in the column is no participle.
                            if p and _DE_TOKEN.match(p[-1]) and is_participle(p[-1]):
                                forms.append((p[-1], "E"))
                    yield word, cls, gender, _english(etext) if etext else None, forms


def _english_senses(english_entries, key, cls):
    entry = english_entries.get(key)
    if entry is not None and entry.base is None and entry.parts.get(cls):
        return entry.parts[cls][:_PIVOT_SENSES]
    return []


# The prepositions after which an English noun phrase says its head's
# complement (date of departure, notice of absence).
_EN_COMPLEMENT = frozenset(("of", "for", "to", "in", "on", "with", "from", "by", "at", "without"))


def _english_head(words, cls):
    """The head of an English phrase of a class: a verb's first word, a
    noun's last before any complement (computer file: file; date of
    departure: date)."""
    if cls == "V":
        return words[0]
    if cls == "N":
        for i, w in enumerate(words):
            if i and w in _EN_COMPLEMENT:
                return words[i - 1]
        return words[-1]
    return " ".join(words)


def _pivot_senses(english_entries, english, cls):
    """The Russian senses of an English headword's part of a class; when
    the phrase has no entry, those of its head (_english_head)."""
    head = _english_head(english.split(" "), cls)
    return _english_senses(english_entries, english, cls) or _english_senses(english_entries, head, cls)


# Endings of German adjectives and French plural and feminine forms: a
# lower-cased noun that spells a form of an adjective or verb the dictionary
# holds (die Kleine: kleine, of klein) would hide that form's reading.
_FORM_ENDINGS = {"DE": ("e", "en", "er", "es", "em", "n"), "FR": ("e", "s", "es")}


def _inflects_other(entries, head, language):
    for ending in _FORM_ENDINGS.get(language, ()):
        if head.endswith(ending) and len(head) > len(ending) + 2:
            entry = entries.get(head[: -len(ending)])
            if entry is not None and ("A" in entry.parts or "V" in entry.parts):
                return True
    return False


def add_pivot(direction, items, english_entries, label, avoid=frozenset()):
    """Adds pivot senses (German or French word, class, gender, English
    headword): a headword the direction lacks, or lacks that class of, takes
    the English word's Russian senses of the class. Returns the number of
    headwords that gained a reading."""
    entries = direction.entries.entries
    added = 0
    for word, cls, gender, english in items:
        if english is None:
            continue
        head = textdic.lower_word(word, direction.source)
        entry = entries.get(head)
        own = direction.pivot.get(head, set())
        if entry is not None and (entry.base is not None or (entry.parts.get(cls) and cls not in own)):
            continue
        if head in direction.core_words or head in avoid or not textdic.encodable(head, direction.source):
            continue
        if textdic.headword_problem(head, direction.source):
            continue
        if cls == "N" and _inflects_other(entries, head, direction.source):
            continue
        senses = _pivot_senses(english_entries, english, cls)
        if not senses:
            continue
        # A German compound whose English phrase only its last word found
        # (Druckauftrag: print job, job) would render the head alone, and
        # by the English word's senses (задание;Иов): it is marked to take
        # its German head's, which the lookup tells from a translation of
        # its own and gives the modifier back (задание печати).
        if direction.source == "DE" and cls == "N":
            if _english_senses(english_entries, english, cls):
                direction.head_only_pivots.pop(head, None)
            elif not (entry is not None and entry.parts.get(cls)) and compound_parts(head, entries) is not None:
                direction.head_only_pivots[head] = {textdic.plain(t) for t in senses}
        # German writes its nouns with a capital: a verb or adjective of the
        # same letters reads first (klicken before das Klicken).
        late = direction.source == "DE" and cls == "N"
        grammar = gender if cls == "N" else None
        first = not (entry is not None and entry.parts.get(cls))
        for i, t in enumerate(senses):
            # The word-combination form stands only first in its part.
            t = textdic.combination(textdic.plain(t), cls, direction.source) if first and i == 0 else textdic.plain(t)
            if textdic.encodable(t, "RU"):
                direction.entries.add(head, cls, t, grammar, late)
        if cls not in own:
            direction.pivot.setdefault(head, set()).add(cls)
            added += 1
    return added


def add_forms(direction, forms):
    """Adds inflected forms (form, class letter, base headword) that have no
    entry of their own: the form leads to its base where the base's first
    reading is of the form's kind (a plural 'n' of a noun, a participle 'E'
    of a verb); otherwise it gets a copy of the base's reading of that kind.
    Returns the number of forms added."""
    entries = direction.entries.entries
    added = 0
    for form, cls, base in forms:
        form = textdic.lower_word(form, direction.source)
        base = textdic.lower_word(base, direction.source)
        entry = entries.get(base)
        if form == base or form in entries or entry is None or entry.base is not None or not entry.parts:
            continue
        if textdic.headword_problem(form, direction.source) or not textdic.encodable(form, direction.source):
            continue
        # Lower-cased, a plural may spell a form of an adjective or verb
        # (Kleinen: kleinen, of klein), which it must not hide.
        if cls == "n" and _inflects_other(entries, form, direction.source):
            continue
        # Nor a verb's umlauted form (Schläfen, of Schläfe: schlafen).
        folded = textdic.fold_word(form, direction.source)
        if cls == "n" and folded != form and "V" in getattr(entries.get(folded), "parts", {}):
            continue
        want = "N" if cls == "n" else "V"
        if entry.classes()[0] == want:
            direction.entries.add_inflected(form, cls, base)
        elif entry.parts.get(want):
            for t in entry.parts[want]:
                direction.entries.add(form, cls, t, entry.grammar.get(want))
        else:
            continue
        direction.forms.add(form)
        added += 1
    return added


def german_coverage(direction, ding_path, english_entries, plurals=()):
    """Pivot entries and inflected forms of German from Ding: returns
    (pivot headwords added, forms added). `plurals`, the plurals the grammar
    dictionary stores (Männer), keep a pivot noun off the stems their
    ending analysis reaches (Männe)."""
    items = list(ding_items(ding_path))
    add_english_words(direction, ((w, e) for w, _, _, e, _ in items))
    avoid = {p[:-n] for p in plurals for n in (1, 2) if len(p) > n + 2} | set(plurals)
    pivots = add_pivot(direction, ((w, c, g, e) for w, c, g, e, _ in items), english_entries, "trans-de-en", avoid)
    forms = [(form, fcls, w) for w, _, _, _, fs in items for form, fcls in fs]
    return pivots, add_forms(direction, forms)


# The joints that may stand between the parts of a German compound
# (Projekt|datei, Arbeit|s|platz, Seite|n|leiste).
_JOINTS = ("", "s", "es", "n", "en", "e", "er")
# The shortest part of a compound that counts.
_PART = 3


def _noun_head(entry):
    return entry is not None and entry.base is None and entry.classes()[:1] == ["N"] and bool(entry.parts["N"])


def compound_parts(key, entries, head=None, skip=()):
    """(modifier, head) of a lower-case German word that splits into a
    known word with its joint and a known noun after it, the longest head
    first, down to a head of _PART letters (Text|spur, Datei|typ); None for
    no such word. `head` reads the rest as a headword (an inflected head:
    Druck|aufträge), or None when it reads as no word; without it the rest
    must be a headword as written. A head in `skip` (a compound itself)
    does not count."""
    for i in range(_PART, len(key) - _PART + 1):
        rest = key[i:]
        found = head(rest) if head is not None else rest
        if found is None or found in skip or not _noun_head(entries.get(found)):
            continue
        left = key[:i]
        for j in _JOINTS:
            if left.endswith(j) and len(left) - len(j) >= _PART and left[: len(left) - len(j)] in entries:
                return left[: len(left) - len(j)], found
    return None


def german_compounds(direction, words, plurals=None):
    """Entries for the German nouns of a word list (wngerman, the training
    messages) that no entry
    holds but that split into two known parts: the longest known noun at
    the end (the compound's head) after a known word with its joint. The
    compound takes its head's gender and senses (Projektdatei: файл), which
    name what it is though not what kind. A word of the list that is an
    inflected form (Audiobereiche, Textspuren) gives the compound of its
    stem, which the ending rules bring the form back to. Returns the number
    added; the compounds are recorded in direction.compounds. A head
    whose plural the grammar items store (`plurals`, {noun: plural}: Feld,
    Felder) gives the compound its plural and the plural's dative
    (Textfelder, Textfeldern), which no ending rule brings back to it."""
    entries = direction.entries.entries
    plurals = plurals or {}

    def head_of(key):
        found = compound_parts(key, entries, skip=direction.compounds)
        return entries[found[1]] if found else None

    added = 0
    for word in words:
        if not word[:1].isupper() or not _DE_TOKEN.match(word) or len(word) < 2 * _PART + 2:
            continue
        key = textdic.lower_word(word, "DE")
        if key in entries or not textdic.encodable(key, "DE") or textdic.headword_problem(key, "DE"):
            continue
        # A form of a known word (Abbildern) is no compound of a head that
        # spells its ending (Abbild|ern): the ending rules bring it back.
        if any(key.endswith(e) and key[: -len(e)] in entries for e in _ANY_FORM_ENDINGS):
            continue
        head = head_of(key)
        if head is None:
            for ending in _NOUN_ENDINGS:
                stem = key[: -len(ending)]
                if key.endswith(ending) and len(stem) >= 2 * _PART + 1 and stem not in entries:
                    head = head_of(stem)
                    if head is not None:
                        key = stem
                        break
        if head is None:
            continue
        grammar = head.grammar.get("N")
        for t in head.parts["N"][:_PIVOT_SENSES]:
            direction.entries.add(key, "N", textdic.plain(t), grammar)
        direction.compounds.add(key)
        added += 1
        plural = plurals.get(head.headword)
        if plural:
            left = key[: len(key) - len(head.headword)]
            for form in [left + plural] + ([left + plural + "n"] if not plural.endswith(("n", "s")) else []):
                if form not in entries and textdic.encodable(form, "DE"):
                    direction.entries.add_inflected(form, "n", key)
                    direction.forms.add(form)
    return added


def pivot_compounds_to_heads(direction, led=()):
    """Gives each compound of direction.head_only_pivots that the corpus
    did not lead to a word of its own (`led`, headwords) its German head's
    first senses, as german_compounds does, and counts it among the
    compounds: the lookup then renders the modifier too (Druckauftrag:
    задание печати, where the English phrase's last word gave задание;Иов).
    Only where the head's first sense is one the English word gave: where
    they differ, either may name the thing (Fortschrittsbalken: bar,
    полоса, where Balken is балка), and only where the modifier is a noun or
    adjective the lookup renders (Überblendung is no Blendung of über).
    Returns their number."""
    entries = direction.entries.entries
    changed = 0
    led = set(led)
    for key, english in sorted(direction.head_only_pivots.items()):
        entry = entries.get(key)
        found = compound_parts(key, entries, skip=direction.compounds)
        if key in led or entry is None or entry.base is not None or not entry.parts.get("N") or found is None:
            continue
        head, modifier = entries[found[1]], entries[found[0]]
        modifier = entries.get(modifier.base, modifier) if modifier.base is not None else modifier
        if textdic.plain(head.parts["N"][0]) not in english or not ({"N", "A"} & set(modifier.parts)):
            continue
        entry.parts["N"] = [textdic.plain(t) for t in head.parts["N"][:_PIVOT_SENSES]]
        direction.compounds.add(key)
        changed += 1
    return changed


# The endings of the German noun forms the ending rules bring back to their
# noun (Bereiche, Spuren, Dateien, Abbilds), longest first.
_NOUN_ENDINGS = ("en", "es", "er", "e", "n", "s")
# The endings of any German noun, adjective or verb form.
_ANY_FORM_ENDINGS = ("ern", "em", "st", "et", "t") + _NOUN_ENDINGS
_DE_WORD = re.compile(r"[A-Za-zÄÖÜäöüß]+")


def _declined_adjective(entries, form):
    """The entry of the adjective whose declined form (-en) `form` is, when
    it spells that and no verb's form; else None."""
    entry = entries.get(form[:-2]) if form.endswith("en") else None
    if entry is None or entry.base is not None or not entry.parts.get("A") or "V" in entry.parts:
        return None
    for ending in _FORM_ENDINGS["DE"]:
        other = entries.get(form[: -len(ending)]) if form.endswith(ending) else None
        if other is not None and other is not entry and "V" in other.parts:
            return None
    return entry


def _capitalised_forms(pairs):
    """{lower-cased German word: its uses with a capital inside a sentence
    less its uses without one}, for the words in -en the messages use."""
    score = collections.Counter()
    for source, _ in pairs:
        for i, w in enumerate(_DE_WORD.findall(source)):
            if not w.endswith("en"):
                continue
            if w[0].isupper():
                if i > 0:
                    score[w.lower()] += 1
            else:
                score[w] -= 1
    return score


# The uses with a capital inside a sentence a German word in -en needs, and
# how many times its uses without one, before it reads first as its noun.
_NOUN_USES = 5
_NOUN_SHARE = 4


def _noun_plural_of(entries, head):
    """The noun of the entries whose plural a German word in -en spells: one
    in -e (Kanten: Kante, Quellen: Quelle), or a feminine one (Zahlen:
    Zahl); None for none. A masculine noun's plural mostly takes -e (Rausch:
    Räusche), so Rauschen stays the word of its own."""
    for stem, feminine in ((head[:-1], False), (head[:-2], True)):
        other = entries.get(stem)
        if other is None or other.base is not None or other.classes()[:1] != ["N"]:
            continue
        if stem.endswith("e") if not feminine else "F" in (other.grammar.get("N") or ""):
            return stem
    return None


# The senses of a part the Russian side of a capitalised use is tested for,
# and the share of those uses (one in _PLURAL_SAID) whose Russian side must
# say one of them for the word to read as another noun's plural: Schärfen
# spells Schärfe's plural, but the text means the filter (Резкость), no
# sense of Schärfe's (определение, ясность).
_NOUN_SENSES = 3
_PLURAL_SAID = 3


def _sense_stems(ts):
    """The beginnings a Russian text's word shares with one of the first
    senses of a part when it says that sense in any case (край: края,
    краях)."""
    stems = set()
    for t in ts[:_NOUN_SENSES]:
        word = textdic.lower_word(textdic.plain(t), "RU").split(" ")[0]
        if len(word) >= 3:
            stems.add(word[:max(3, len(word) - 2)])
    return stems


def _said(uses, ts):
    """How many of the Russian sides of `uses` (each a list of its words)
    say one of the first senses of a part."""
    stems = _sense_stems(ts)
    return sum(1 for russian in uses if any(w.startswith(s) for w in russian for s in stems))


def german_nouns_first(direction, pairs):
    """Puts the noun first in the German entries whose verb goes before a
    noun of the same letters (knoten: завязывать, then узел) where the
    training messages (`pairs`, (German, Russian)) write the word with its
    capital inside a sentence and all but never without it (Wählen Sie
    einen Knoten: узел, not завязывать; Rauschen: шум; Treffen: встреча).
    The finder judges an entry by its first class and looks German words
    up lower-cased, so the verb's reading held the noun's uses too. A word
    that spells another noun's plural (Kanten, Zahlen, Quellen) is mostly
    that noun: it takes the noun's senses as a plural of its own, first,
    unless the Russian text of its uses says its own noun's senses more
    often (Streifen: полосы, the masculine noun's plural, not Streife's
    дозоры), or says none of them in most uses. Returns the number of
    entries changed."""
    uses, bare = collections.Counter(), collections.Counter()
    said = collections.defaultdict(list)
    for source, russian in pairs:
        for i, w in enumerate(_DE_WORD.findall(source)):
            if not w.endswith("en"):
                continue
            if w[0].isupper():
                if i > 0:
                    uses[w.lower()] += 1
                    said[w.lower()].append(russian)
            else:
                bare[w] += 1
    entries = direction.entries.entries
    fixed = bilingual.fixed_words(direction)
    changed = 0
    for head, n in sorted(uses.items()):
        entry = entries.get(head)
        if n < _NOUN_USES or bare[head] * _NOUN_SHARE > n or entry is None or entry.base is not None:
            continue
        if entry.classes()[:1] != ["V"] or head in fixed:
            continue
        singular = _noun_plural_of(entries, head)
        if singular is not None:
            noun = entries[singular]
            words = [corpus_pairs.words(r, "RU") for r in said[head]]
            plural = _said(words, noun.parts["N"])
            own = _said(words, entry.parts["N"]) if entry.parts.get("N") else 0
            if plural * _PLURAL_SAID >= len(words) and plural >= own:
                # The plural's own part: a pointer at the noun would leave
                # the verb's part unread. The verb's own noun (das Quellen:
                # раскрытие) goes: the finder would read a capitalised
                # plural as it.
                parts = {c: ts for c, ts in entry.parts.items() if c != "N"}
                entry.parts = {"n": [textdic.plain(t) for t in noun.parts["N"]], **parts}
                if noun.grammar.get("N"):
                    entry.grammar["n"] = noun.grammar["N"]
                direction.forms.add(head)
                changed += 1
                continue
            # Its own noun only where the text says that one (Streifen:
            # полосы), not where it says neither (Kanten: края; Kante gives
            # сторона, kanten's noun корка).
            if own * _PLURAL_SAID < len(words) or own <= plural:
                continue
        if not entry.parts.get("N"):
            continue
        entry.late.discard("N")
        entry.parts = {"N": entry.parts["N"], **entry.parts}
        changed += 1
    return changed


def german_e_plurals(direction, pairs=None):
    """The plurals in -n of the German nouns in -e that no list gave a plural
    (Abtastrate: Abtastraten, the compounds and glossary nouns), which the
    ending rules do not bring back: each leads to its noun, unless it spells
    a form of an adjective or verb. One that spells a declined adjective
    (Ebenen, ebenen of eben; kleinen of klein) is the noun's where the
    training messages (`pairs`, (German, Russian)) write it inside a sentence
    with its capital more often than without (Ebenen, not kleinen): it takes
    the noun's senses as a plural and the adjective's after them, where the ending rules
    would read it as neither (Ebenen: Eber). Returns the number added."""
    entries = direction.entries.entries
    added = 0
    nouns = _capitalised_forms(pairs or ())
    for head, entry in list(entries.items()):
        if not head.endswith("e") or entry.base is not None or " " in head or head in direction.core_words:
            continue
        if entry.classes()[:1] != ["N"] or not entry.parts["N"] or not _DE_TOKEN.match(head):
            continue
        plural = head + "n"
        if plural in entries:
            continue
        if _inflects_other(entries, plural, "DE"):
            adjective = _declined_adjective(entries, plural)
            if adjective is None or not textdic.encodable(plural, "DE") or nouns.get(plural, 0) <= 0:
                continue
            # The plural's own part: a pointer at the noun would leave the
            # adjective's part unread.
            for t in entry.parts["N"]:
                direction.entries.add(plural, "n", textdic.plain(t), entry.grammar.get("N"))
            for t in adjective.parts["A"]:
                direction.entries.add(plural, "A", t, adjective.grammar.get("A"))
            direction.forms.add(plural)
            added += 1
            continue
        # Nor a verb's umlauted form (Schläfen, of Schläfe: schlafen).
        folded = textdic.fold_word(plural, "DE")
        if folded != plural and "V" in getattr(entries.get(folded), "parts", {}):
            continue
        direction.entries.add_inflected(plural, "n", head)
        direction.forms.add(plural)
        added += 1
    return added


# British endings the older dictionary writes and their American spellings,
# with the least length of a headword that takes the change (hour and tour
# are no -or words).
_SPELLINGS = (("our", "or", 6), ("ourite", "orite", 0), ("ourable", "orable", 0), ("yse", "yze", 5),
              ("ise", "ize", 6), ("isation", "ization", 0), ("tre", "ter", 5), ("bre", "ber", 5),
              ("ogue", "og", 7))
# Words in -ise that are no -ize verbs (advertise, exercise, otherwise).
_NOT_IZE = frozenset(("advertise", "advise", "arise", "chastise", "circumcise", "comprise", "compromise",
                      "concise", "demise", "despise", "devise", "disguise", "enterprise", "excise", "exercise",
                      "expertise", "franchise", "improvise", "incise", "merchandise", "otherwise", "precise",
                      "premise", "promise", "revise", "supervise", "surmise", "surprise", "televise", "treatise",
                      "bruise", "cruise", "praise", "mortise", "paradise", "porpoise", "tortoise", "turquoise",
                      "valise", "reprise", "chemise", "likewise", "clockwise", "sunrise", "uprise", "noise"))


def english_spellings(direction):
    """The American spelling of English headwords the dictionary writes the
    British way (analyse: analyze, behaviour: behavior, centre: center,
    dialogue: dialog): a spelling without an entry of its own gets the
    entry's readings. Returns the number added."""
    entries = direction.entries.entries
    added = 0
    for head, entry in list(entries.items()):
        if entry.base is not None or " " in head or head in direction.core_words or not entry.parts:
            continue
        if not re.fullmatch(r"[a-z]+", head) or head in _NOT_IZE:
            continue
        for british, american, shortest in _SPELLINGS:
            if not head.endswith(british) or len(head) < max(shortest, len(british) + 2):
                continue
            variant = head[: -len(british)] + american
            if variant in entries:
                continue
            for cls, translations in entry.parts.items():
                for t in translations:
                    direction.entries.add(variant, cls, t, entry.grammar.get(cls))
            direction.forms.add(variant)
            added += 1
    return added


# The endings of a declined German adjective.
_DE_DECLINED = ("e", "en", "er", "es", "em")


def _copy_adjective(direction, form, entry, language):
    """Gives `form`, a declined form that no entry holds, a copy of the
    adjective reading of `entry`; whether it was added."""
    if form in direction.entries.entries or not textdic.encodable(form, language):
        return False
    for t in entry.parts["A"]:
        direction.entries.add(form, "A", t, entry.grammar.get("A"))
    direction.forms.add(form)
    return True


def german_t_adjectives(direction):
    """The declined forms of the German adjectives in -t (alte, gesamte,
    letzten), which the ending rules read as a weak past (alte: of alten):
    each becomes an entry with the adjective's reading, unless the form is a
    headword of its own; and those of the stored participles (enthaltenen,
    angeforderte, eingebetteter), which lead to the participle's verb as the
    participle does. Returns the number added."""
    entries = direction.entries.entries
    added = 0
    for head, entry in list(entries.items()):
        if " " in head or head in direction.core_words or not _DE_TOKEN.match(head):
            continue
        if entry.base is not None and list(entry.parts) == ["E"]:
            for ending in _DE_DECLINED:
                form = head + ending
                if form not in entries and textdic.encodable(form, "DE"):
                    direction.entries.add_inflected(form, "E", entry.base, entry.grammar.get("E"))
                    direction.forms.add(form)
                    added += 1
            continue
        if not head.endswith("t") or entry.base is not None:
            continue
        if entry.classes()[:1] != ["A"] or not entry.parts["A"] or not _DE_TOKEN.match(head):
            continue
        for ending in _DE_DECLINED:
            if _copy_adjective(direction, head + ending, entry, "DE"):
                direction.declined_copies[head + ending] = head
                added += 1
    return added


def french_plurals(direction):
    """The plurals in -x of the French nouns and adjectives in -eau, -au and
    -eu (réseaux, nouveaux) and in -aux of those in -al (canaux, locaux),
    which no ending rule brings back: each leads to its singular or copies
    its reading. Returns the number added."""
    entries = direction.entries.entries
    forms = []
    for head, entry in list(entries.items()):
        if entry.base is not None or " " in head or not entry.parts or head in direction.core_words:
            continue
        cls = entry.classes()[0]
        if cls not in "NA":
            continue
        if head.endswith(("eau", "au", "eu")):
            plural = head + "x"
        elif head.endswith("al") and len(head) > 3:
            plural = head[:-2] + "aux"
        else:
            continue
        if plural in entries or not textdic.encodable(plural, "FR"):
            continue
        if cls == "N":
            direction.entries.add_inflected(plural, "n", head)
        else:
            for t in entry.parts["A"]:
                direction.entries.add(plural, "A", t, entry.grammar.get("A"))
        direction.forms.add(plural)
        forms.append(plural)
    return len(forms)


# French masculine adjective endings and their feminine, which no ending
# rule reaches (récursif: récursive, dangereux: dangereuse, protecteur:
# protectrice).
_FR_FEMININE = (("if", "ive"), ("eux", "euse"), ("el", "elle"), ("er", "ère"), ("on", "onne"), ("ien", "ienne"),
                ("et", "ette"), ("teur", "trice"))


def french_feminines(direction):
    """The feminine forms, singular and plural, of the French adjectives in
    -if, -eux, -el, -er, -on, -ien and -et: each takes the adjective's
    reading, unless it is a headword of its own. Returns the number added."""
    entries = direction.entries.entries
    added = 0
    for head, entry in list(entries.items()):
        if entry.base is not None or " " in head or head in direction.core_words or not entry.parts.get("A"):
            continue
        for masculine, feminine in _FR_FEMININE:
            if not head.endswith(masculine) or len(head) < len(masculine) + 2:
                continue
            singular = head[: -len(masculine)] + feminine
            for form in (singular, singular + "s"):
                added += _copy_adjective(direction, form, entry, "FR")
            break
    return added


def manual_nouns(folder):
    """The capitalised words of the manual pages under a folder (German:
    its nouns), longer than a compound's two shortest parts, sorted."""
    if not os.path.isdir(folder):
        return []
    words = set()
    for line in coverage.read_text([folder]):
        words.update(re.findall(r"\b[A-ZÄÖÜ][a-zäöüß]{7,}\b", line))
    return sorted(words)


def read_word_list(path):
    """The words of a plain word list (one a line, UTF-8)."""
    with open(path, encoding="utf-8", errors="replace") as f:
        return [line.strip() for line in f if line.strip()]


def french_participles(verbs_xml, conjugation_xml):
    """[(form, 'E', infinitive)]: the four past participle forms of every
    verb of the conjugation tables (enregistré, enregistrée, ...)."""
    templates = {}
    for template in ET.parse(conjugation_xml).getroot():
        node = template.find("participle/past-participle")
        if node is not None:
            templates[template.get("name")] = [(p.findtext("i") or "") for p in node.findall("p")]
    out = []
    for v in ET.parse(verbs_xml).getroot():
        infinitive, tname = v.findtext("i"), v.findtext("t")
        endings = templates.get(tname or "")
        if not infinitive or not endings or ":" not in tname:
            continue
        radical = infinitive[: len(infinitive) - len(tname.split(":")[1])]
        for ending in endings:
            if ending:
                out.append((radical + ending, "E", infinitive))
    return out


def freedict_items(index, data, target):
    """(French word, class, gender, translation) of a FreeDict French-English
    or French-German database, the translation lower-cased for English."""
    for headword, article in sources.read_dictd(index, data):
        head, parts, grammar, reason = sources.parse_freedict(article, target)
        if reason or " " in head.strip():
            continue
        for cls, translations in parts:
            for t in translations[:2]:
                t = t.strip()
                if target == "EN":
                    t = _english(t)
                    if t is None:
                        continue
                yield head.strip(), cls, grammar.get(cls), t


def add_english_words(direction, items):
    """Records the English words a bilingual list gives each German or French
    word ((word, English) pairs) in direction.english_of, which tells the
    reversed dictionary which of a Russian word's translations the English
    one agrees with."""
    for word, english in items:
        if english:
            direction.english_of.setdefault(textdic.lower_word(word, direction.source), set()).add(english)


def add_german_words(direction, items):
    """Records the German words the French-German list gives each French
    word ((word, German) pairs) in direction.german_of, through which the
    Russian-French dictionary fills what English leaves out."""
    for word, german in items:
        if german:
            direction.german_of.setdefault(textdic.lower_word(word, direction.source), set()).add(german)


def write_pivot_list(direction, path):
    """The headwords with pivot readings, one a line with their classes
    (UTF-8): the coverage report counts the words found through them."""
    with open(path, "w", encoding="utf-8") as f:
        for head in sorted(direction.pivot):
            f.write(head + "\t" + "".join(sorted(direction.pivot[head])) + "\n")


# The pronouns and auxiliaries that label a form in a Ding verb article
# ("er/sie/es kann", "ich/er/sie ging", "er/sie ist/war gegangen").
_DE_FORM_LABEL = re.compile(r"^(?:(?:ich|du|er|sie|es|wir|ihr)(?:/(?:ich|du|er|sie|es|wir|ihr))*\s+)"
                            r"(?:(?:hat|hatte|ist|war|hat/hatte|ist/war)\s+)?")
_DE_FORM = re.compile(r"^[a-zäöüß]+$")
_ROUND_SQUARE = re.compile(r"\s*(?:\[[^\]]*\]|\([^)]*\))")


def german_verb_forms(ding_path):
    """{form: {infinitive}} of the German verb forms the Ding articles give
    (kann, muss, ging, gefunden, geschrieben, konnte): the participles,
    third persons and pasts of a short article, which stand unlabelled in
    that order after the infinitive, and the forms a pronoun labels. A list
    of synonyms gives each its own forms in the same place of each
    segment. A separable verb's finite form (gibt ... aus) is two words and
    stays out; its first word belongs to the plain verb's article."""
    out = {}
    with open(ding_path, encoding="utf-8") as f:
        for raw in f:
            if raw.startswith("#") or " :: " not in raw:
                continue
            segments = raw.split(" :: ", 1)[0].split("|")
            # A bracket may hold a list of its own: sehen; blicken {vi} (auf; nach).
            heads = [_item(x) for x in _ROUND_SQUARE.sub("", segments[0]).split(";")]
            tags = heads[-1][1]
            if not tags or not all(re.fullmatch(r"v[itr]*", t) for t in tags):
                continue
            infinitives = [_single_form(w) for w, _ in heads]
            for position, segment in enumerate(segments[1:12], 1):
                items = _ROUND_SQUARE.sub("", segment).split(";")
                if len(items) != len(infinitives):
                    continue
                for infinitive, item in zip(infinitives, items):
                    # The slashes here part pronouns (ich/er/sie), no labels.
                    item = _DE_PLACEHOLDER.sub(" ", item).strip()
                    labelled = _DE_FORM_LABEL.match(item)
                    form = item[labelled.end():] if labelled else item
                    # Unlabelled, only the four forms of a short article
                    # stand in their places; a later bare word is a phrase
                    # of the article's examples.
                    # A present participle (aufsteigend) is an adjective
                    # with a sense of its own (возрастание), which the
                    # corpus ranks under it.
                    if infinitive is None or not _DE_FORM.match(form) or form == infinitive or (
                            not labelled and position > 4) or form.endswith("end"):
                        continue
                    out.setdefault(form, set()).add(infinitive)
    return out


def _single_form(text):
    """The one lower-case German word of a verb item without its
    placeholders (sich befinden: befinden), else None."""
    words = _DE_PLACEHOLDER.sub(" ", text).split()
    return words[0] if len(words) == 1 and _DE_FORM.match(words[0]) and words[0].endswith("n") else None


def french_verb_forms(verbs_xml, conjugation_xml):
    """{form: {infinitive}} of every conjugated form of the French verbs of
    the conjugation tables (peut, permet, doit, sont, fait, prises), which
    no ending rule brings back to the infinitive."""
    templates = {}
    for template in ET.parse(conjugation_xml).getroot():
        endings = {i.text for i in template.iter("i") if i.text}
        templates[template.get("name")] = endings
    out = {}
    for v in ET.parse(verbs_xml).getroot():
        infinitive, tname = v.findtext("i"), v.findtext("t")
        if not infinitive or not tname or ":" not in tname or tname not in templates:
            continue
        radical = infinitive[: len(infinitive) - len(tname.split(":")[1])]
        for ending in templates[tname]:
            form = radical + ending
            # A present participle (suivant, correspondant) is an adjective
            # or a preposition with a sense of its own.
            if form != infinitive and not form.endswith("ant"):
                out.setdefault(form, set()).add(infinitive)
    return out
