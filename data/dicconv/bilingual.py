"""The six bilingual text dictionaries: the three into Russian from their
sources, each with the hand-made core lexicon in front, as the converter
holds them (Direction), their senses ranked by usage and their English
verbs marked; the three out of Russian are made from them by reversal."""

import re

from . import sources, textdic

# A core lexicon line: headword '*' class letter, optional [grammar], body.
_CORE_LINE = re.compile(r"^(?P<head>[^*]+)\*(?P<cls>.)(?:\[(?P<gram>[^\]]*)\])?(?P<body>.*)$")

# The mark of a reading that holds into Russian only: before a translation it
# keeps that sense out of the reversed dictionary, before the headword the
# whole entry. A sense that is right for the source word can still be the
# wrong word to give back for the Russian one (lisible: читаемый, while
# "читаем" is a form of читать, and Мы читаем must stay Nous lisons).
ONE_WAY_MARK = ">"
# The key of a read entry's grammar under which its one-way senses go, as
# (class, translation) pairs: no class letter, so no reader of a class's
# grammar meets it.
ONE_WAY = "one way"


# A Russian noun that keeps one form in every case, marked as a Russian
# dictionary marks it after the translation (эмодзи (нескл.)), with the
# gender after it where it is not neuter (нескл., м.). The morphology lacks
# such loans, and the generator would decline them by their ending (эмодзи
# as a plural: эмодзь); each gender's mark names a noun of the morphology
# that declines so, whose paradigm the word is given.
_INDECLINABLE = re.compile(r" \(нескл\.(?:, (?P<gender>м|ж|ср)\.)?\)$")
INDECLINABLE_MODELS = {None: "пальто", "ср": "пальто", "м": "хинди", "ж": "авеню"}
# The key of a read entry's grammar under which its indeclinable nouns go,
# as {translation: the noun it declines as}.
INDECLINABLE = "indeclinable"


def read_core(path, source, target):
    """The entries of a core lexicon text (UTF-8, one entry line a line,
    '*' at the start of a line for comments) as (headword, parts, grammar);
    the senses marked one-way (ONE_WAY_MARK) are listed in the grammar under
    ONE_WAY, their translations without the mark."""
    entries = []
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.rstrip("\r\n")
            if not line.strip() or line.startswith("*"):
                continue
            whole = line.startswith(ONE_WAY_MARK)
            m = _CORE_LINE.match(line[len(ONE_WAY_MARK):] if whole else line)
            if m is None:
                raise ValueError(f"{path}:{number}: not an entry line: {line!r}")
            head = textdic.lower_word(m.group("head"), source)
            problem = textdic.headword_problem(head, source)
            if problem:
                raise ValueError(f"{path}:{number}: {problem}: {line!r}")
            parts, one_way, indeclinable = [], set(), {}
            for cls, translations in split_body(m.group("body"), m.group("cls"), target):
                plain = []
                for t in translations:
                    marked = t.startswith(ONE_WAY_MARK)
                    t = t[len(ONE_WAY_MARK):] if marked else t
                    fixed = _INDECLINABLE.search(t) if target == "RU" else None
                    if fixed is not None:
                        t = t[:fixed.start()]
                        if cls not in "Nn" or " " in t:
                            raise ValueError(f"{path}:{number}: only a noun of one word is indeclinable: {line!r}")
                        indeclinable[t] = INDECLINABLE_MODELS[fixed.group("gender")]
                    if not t or ONE_WAY_MARK in t:
                        raise ValueError(f"{path}:{number}: a one-way mark not before a translation: {line!r}")
                    if marked or whole:
                        one_way.add((cls, t))
                    plain.append(t)
                parts.append((cls, plain))
            grammar = {m.group("cls"): m.group("gram")} if m.group("gram") else {}
            if one_way:
                grammar[ONE_WAY] = frozenset(one_way)
            if indeclinable:
                grammar[INDECLINABLE] = indeclinable
            entries.append((head, parts, grammar))
    return entries


def split_body(body, first_cls, target):
    """Splits a body into class-tagged parts as the target's part letters cut
    it (a Latin letter for Russian, an upper-case Latin letter otherwise,
    outside parentheses, braces and brackets)."""
    parts = []
    cls, start, depth = first_cls, 0, 0
    for i, ch in enumerate(body):
        if ch in "([{":
            depth += 1
        elif ch in ")]}":
            depth = max(0, depth - 1)
        elif depth == 0 and textdic.is_part_letter(ch, target) and (target != "RU" or ch.isascii()):
            if target == "RU" and i + 1 < len(body) and body[i + 1].isdigit():
                continue
            parts.append((cls, [t for t in body[start:i].split(";") if t]))
            cls, start = ch, i + 1
    parts.append((cls, [t for t in body[start:].split(";") if t]))
    # The first part stands even without a translation: articles have none.
    return [(c, ts) for i, (c, ts) in enumerate(parts) if ts or i == 0]


# The classes of personal pronouns: subject (R) and object (M).
_PRONOUN_CLASSES = frozenset("RM")


class Direction:
    """One bilingual dictionary being built."""

    def __init__(self, source, target, max_per_part=8):
        self.entries = textdic.EntrySet(source, target, max_per_part)
        self.rejects = textdic.Rejects()
        self.source, self.target = source, target
        self.core_words = {}  # headword -> the classes the core lexicon gives it
        self.references = []  # (source, headword, the headword it refers to)
        # headword -> the translations a basic-vocabulary source gives it,
        # most common first; they rank the senses of the full dictionary.
        self.common = {}
        self.forms = set()  # headwords added as inflected forms of another
        # (headword, class) of the verb-form readings given to a headword
        # that has readings of its own (reading: G читать before N чтение)
        self.form_parts = set()
        # Headwords of the interface lexicon: their readings come first and
        # keep their hand-made order; the sources' senses follow them.
        self.lexicon_words = set()
        # (headword, class, Russian word) of the lexicon's own readings: a
        # source's other sense of a lexicon word (skip: бадья) is no
        # interface sense.
        self.lexicon_senses = set()
        # Headwords or readings filled through another language (pivot),
        # with the class: {headword: set of classes}.
        self.pivot = {}
        self.glossary = set()  # headwords that got a glossary sense
        # (headword, class, translation) of the senses only a glossary gave.
        self.glossary_senses = set()
        # {headword: {class: translations}}: the order of an entry's senses
        # before the training messages reordered them, which the reversed
        # dictionary still reads (the messages tell which sense of "key"
        # interface text uses, not which word translates ключ).
        self.source_order = {}
        # {declined form: adjective} of the German forms given a copy of
        # their adjective's reading.
        self.declined_copies = {}
        # {(headword, class, translation): position}: where a source article
        # put a sense of an interface lexicon word, whose lexicon readings
        # stand before the source's own.
        self.article_rank = {}
        # {(headword, class): how many senses the source articles gave it so far}
        self._article_senses = {}
        self.compounds = set()  # German compounds given their head's senses
        # {German compound: the senses a pivot gave it}, those that only the
        # last word of an English phrase gave (Druckauftrag: print job, job)
        self.head_only_pivots = {}
        # {headword: Counter((class, translation))}: how many training
        # messages translate the word by each sense (messages.votes_of).
        self.votes = {}
        # headword -> the English words a German or French to English list
        # translates it with.
        self.english_of = {}
        # French words with their German ones (the French-German list).
        self.german_of = {}
        # (headword, class, lower-case translation) of the senses the
        # lexicons mark as holding into the target only: the reversal
        # leaves them out.
        self.one_way = set()
        # {Russian noun: the noun of the morphology it declines as} of the
        # indeclinable nouns the lexicons mark.
        self.indeclinable = {}

    def _note_marks(self, head, grammar):
        for cls, t in grammar.get(ONE_WAY, ()):
            self.one_way.add((head, cls, textdic.lower_word(textdic.written_case(cls, t)[1], self.target)))
        for t, model in grammar.get(INDECLINABLE, {}).items():
            self.indeclinable[textdic.lower_word(t, self.target)] = model

    def is_one_way(self, head, cls, said):
        """Whether the lexicons mark this translation of the headword's class
        as holding into the target only."""
        return bool(self.one_way) and (
            head, cls, textdic.lower_word(textdic.written_case(cls, said)[1], self.target)) in self.one_way

    def add_core(self, core_entries):
        for head, parts, grammar in core_entries:
            self._note_marks(head, grammar)
            self.core_words.setdefault(head, set()).update(cls for cls, _ in parts)
            for cls, translations in parts:
                self.entries.add(head, cls, None, grammar.get(cls))
                for t in translations:
                    self.entries.add(head, cls, t, grammar.get(cls))

    def add_lexicon(self, lexicon_entries):
        """Adds the interface lexicon (entries as read_core gives them): its
        readings go first, and the sources' readings of the same headword
        are added after them (add_article skips none of them)."""
        for head, parts, grammar in lexicon_entries:
            if head in self.core_words:
                continue  # a function word's reading stands
            self._note_marks(head, grammar)
            self.lexicon_words.add(head)
            for cls, translations in parts:
                self.entries.add(head, cls, None, grammar.get(cls))
                for i, t in enumerate(translations):
                    self.lexicon_senses.add((head, cls, textdic.lower_word(t, "RU")))
                    # A noun phrase led by its head inflects as one word.
                    t = textdic.combination(t, cls, self.source) if i == 0 else t
                    self.entries.add(head, cls, t, grammar.get(cls))

    def claim_lexicon_plurals(self):
        """Gives the regular plural of each English lexicon noun the noun's
        reading, where a source holds the plural as a headword of its own
        (files: архив, beside file: файл); returns how many were claimed. The
        plural then leads to the lexicon word, or copies its noun reading
        when that is not its first."""
        entries = self.entries.entries
        claimed = 0
        for head in sorted(self.lexicon_words):
            entry = entries.get(head)
            if entry is None or not entry.parts.get("N") or " " in head or not head.isalpha():
                continue
            plural = plural_form(head)
            own = entries.get(plural)
            if own is None or plural in self.lexicon_words or plural in self.core_words:
                continue
            del entries[plural]
            if entry.classes()[0] == "N":
                self.entries.add_inflected(plural, "n", head)
            else:
                for t in entry.parts["N"]:
                    self.entries.add(plural, "n", t)
            self.forms.add(plural)
            claimed += 1
        return claimed

    def add_article(self, source_name, headword, parts, grammar, reason):
        """Adds one parsed source article; returns the lower-cased headword
        when it was taken, else None (and the reason is recorded)."""
        if reason and "=" in grammar:
            self.references.append((source_name, headword, grammar["="]))
            return None
        if reason:
            self.rejects.add(source_name, headword, reason)
            return None
        head = self._head(source_name, headword)
        if head is None:
            return None
        core_classes = self.core_words.get(head, set())
        if core_classes and grammar.get(sources.GUESSED):
            # A function word whose article names no part of speech: its
            # translations read as nouns (de: из) would stand beside the
            # core lexicon's reading and be taken for it.
            return head
        # German writes its nouns with a capital. A class read from the
        # translation's ending, where the article named none (schon: же),
        # goes after the classes articles name (schon: уже, an adverb).
        late = (self.source == "DE" and headword.strip()[:1].isupper()) or bool(grammar.get(sources.GUESSED))
        # A pronoun of the core lexicon has its subject (R) and object (M)
        # readings there, with the case and person the passes test; a
        # source's pronoun reading of it would be taken for its object form
        # ("Is she ...": о некоторых предметах).
        pronoun = bool(core_classes & _PRONOUN_CLASSES)
        for cls, translations in parts:
            if cls in core_classes or (pronoun and cls in _PRONOUN_CLASSES):
                continue  # the core lexicon's reading of a function word stands
            # A second article of the same headword (skip: прыжок, then skip:
            # бадья) continues the senses of the first: its first sense is no
            # first sense of the word.
            before = self._article_senses.get((head, cls), 0)
            for i, t in enumerate(translations):
                self.entries.add(head, cls, t, grammar.get(cls), late)
                if head in self.lexicon_words:
                    key = (head, cls, t)
                    self.article_rank[key] = min(before + i, self.article_rank.get(key, before + i))
            self._article_senses[(head, cls)] = before + len(translations)
        return head

    def _head(self, source_name, headword):
        """The lower-cased headword, or None when it cannot be written (and
        the reason is recorded)."""
        head = textdic.lower_word(textdic.normalize(textdic.strip_marks(headword.strip())), self.source)
        problem = textdic.headword_problem(head, self.source)
        if problem is None and not textdic.encodable(head, self.source):
            problem = "headword outside the code page"
        if problem:
            self.rejects.add(source_name, headword, problem)
            return None
        return head

    def add_common(self, source_name, headword, parts, grammar, reason):
        """Adds an article of a basic-vocabulary source, which gives a word's
        most common translations without a dependable part of speech: a
        headword the full dictionary already holds keeps its parts, and the
        translations only rank its senses (rank_senses); another headword
        takes the article as it stands."""
        head = None if reason else self._head(source_name, headword)
        if head is None or head not in self.entries.entries:
            return self.add_article(source_name, headword, parts, grammar, reason)
        common = self.common.setdefault(head, [])
        for _, translations in parts:
            common += [t for t in translations if t not in common]
        return head

    def add_inflected(self, forms, transitive=frozenset()):
        """Adds inflected forms (form, class letter, base headword) that have
        no entry of their own, so that an irregular form (wrote, children)
        is found with the base's translation. The form points at its base
        when the base's first reading is of the form's kind; otherwise (run
        is first a noun) the finder would take that first reading, so the
        form gets a copy of the base's reading of its kind instead, with the
        transitive mark of a verb in `transitive`. A form that is a headword
        of its own, or that a regular ending leads to a headword, keeps that
        reading. Returns the bases that got a stored past or participle."""
        entries = self.entries.entries
        with_past = set()
        for form, cls, base in forms:
            entry = entries.get(base)
            if form in entries or entry is None or not entry.parts:
                continue
            if any(b in entries for b in regular_bases(form)):
                continue  # lives: the finder's ending analysis reads it as live + -s
            want = "N" if cls == "n" else "V"
            if entry.classes()[0] == want:
                self.entries.add_inflected(form, cls, base)
            elif entry.parts.get(want):
                grammar = entry.grammar.get(want) or ("T" if want == "V" and base in transitive else None)
                for t in entry.parts[want]:
                    self.entries.add(form, cls, t, grammar)
            else:
                continue
            self.forms.add(form)
            if cls in "hEF":
                with_past.add(base)
        return with_past

    def add_german_strong_forms(self, verbs):
        """The present and past forms of the German strong verbs that no
        ending leads back to their infinitive (sieht, kam, schlief), from the
        grammar items (infinitive, "V", grammar, "stem e 1 third 2 past 5
        participle"): each form gets the infinitive's verb reading with its
        number, person and tense (^ present, < past). The Russian past has
        no person; the third is named, as the English past forms do. A form
        that is a headword of its own keeps its entry, unless only a
        capitalised noun gave it (Kamen, a town, and kamen): the verb
        reading then goes first."""
        entries = self.entries.entries
        for head, cls, _, body in verbs:
            entry = entries.get(head)
            m = re.match(r"^[^1]*1([^2]+)2([^5]+)5", body)
            if cls != "V" or m is None or entry is None or not entry.parts.get("V"):
                continue
            third, past = m.group(1), m.group(2)
            second = third if third.endswith(("st", "ßt", "zt", "xt")) else third[:-1] + "st"
            plural = past + ("n" if past.endswith("e") else "en")
            forms = [(third, "S3^"), (second, "S2^"), (past, "S3<"), (past + "st", "S2<"), (plural, "P3<"),
                     (past + "t", "P2<")]
            for form, grammar in forms:
                held = entries.get(form)
                if held is not None and set(held.parts) - held.late:
                    continue
                # A word found under the spelling with its umlaut folded is read
                # as the umlauted mood of that spelling (käme, schliefe); the
                # ending analysis brings schläft and fällt back on its own.
                if form == head or any(c in form for c in "äöü") or not textdic.encodable(form, self.source):
                    continue
                # "$": the ß of saß marks no other mood, as an umlaut would.
                if "ß" in form:
                    grammar += "$"
                for t in entry.parts["V"]:
                    self.entries.add(form, "V", t, grammar)
                # The form names its infinitive, so that the finder gives it
                # the infinitive as its lemma: a separable particle at the
                # clause's end joins that (gibt ... an: angeben).
                if held is None:
                    entries[form].base = head
                self.forms.add(form)

    def add_french_present_forms(self, present):
        """The forms of the French present ({infinitive: [(form, grammar)]})
        as entries with the infinitive's verb reading and their person,
        number and tense: the finder brings some back through their ending
        (jouons, jouent) but leaves the forms in -e and -es open between verb
        and noun, and reaches no irregular one (dort, voit, lit). A form that
        is a headword of its own keeps its entry (the core lexicon settles a
        common one such as joue).

        Nor is a form written whose search key is a noun's (boite of boiter
        is boîte as the finder folds it): the two would share one entry, the
        verb's reading first, and "la boîte" would limp. A form that is a
        noun's plural (boites, fermes) is written: the finder reads it as
        the plural unless tu or nous stands before it."""
        entries = self.entries.entries
        nouns = {textdic.fold_word(head, self.source) for head, entry in entries.items()
                 if " " not in head and entry.parts.get("N") and head not in self.forms}
        for infinitive, forms in present.items():
            entry = entries.get(infinitive)
            if entry is None or not entry.parts.get("V"):
                continue
            for form, grammar in forms:
                if form in entries or form == infinitive or not textdic.encodable(form, self.source):
                    continue
                if textdic.fold_word(form, self.source) in nouns:
                    continue
                # A noun that a later source gives the form's letters (cours,
                # through English) goes before it: "en cours" speaks of the
                # noun, not of courir.
                for t in entry.parts["V"]:
                    self.entries.add(form, "V", t, grammar, late=True)
                self.forms.add(form)

    def add_regular_verb_forms(self, transitive, irregular):
        """The -ing and -ed forms of the verbs whose entry reads first as
        something else (play and work are first nouns, open an adjective):
        the finder strips the ending of such a form but
        then takes the entry's first reading and leaves the word unsettled,
        so each form gets an entry with the base's verb reading (pointing
        at the base would bring its first reading back), with the
        transitive mark of a verb in `transitive`. A verb whose irregular
        past the dictionary holds (in `irregular`) gets its -ing form only.""" 
        entries = self.entries.entries
        for head, entry in list(entries.items()):
            if entry.base is not None or entry.classes()[:1] == ["V"] or not entry.parts.get("V") or " " in head:
                continue
            if head in self.core_words:
                continue
            if not head.isalpha() or not head.isascii():
                continue
            grammar = "T" if head in transitive else None
            forms = [(ing_form(head), "G")] + ([] if head in irregular else [(ed_form(head), "E")])
            for form, cls in forms:
                if form in entries:
                    continue
                for t in entry.parts["V"]:
                    self.entries.add(form, cls, t, grammar)
                self.forms.add(form)


    def add_ing_readings(self, transitive):
        """Gives the -ing form that the source holds as a headword of its own
        (reading, writing, meeting: a noun there) the base verb's reading
        first, as an -ing form (G). The finder takes the exact form before
        any ending analysis, so without it "is reading" never reaches the
        verb; the analysis settles the noun reading from the context ("the
        reading"), which the entry keeps after it. Only a base that reads
        first as a verb counts: evening is no form of the adverb even, nor
        building of the noun build. Of two bases that spell the same form
        the one the form adds -ing to goes first (sing before singe)."""
        entries = self.entries.entries
        done = set()
        verbs = sorted((head for head, entry in entries.items()
                        if entry.base is None and entry.classes()[:1] == ["V"] and " " not in head
                        and head.isalpha() and head.isascii()),
                       key=lambda head: ing_form(head) != head + "ing")
        for head in verbs:
            form = ing_form(head)
            own = entries.get(form)
            if own is None or form in done or form in self.core_words or own.base is not None:
                continue
            done.add(form)
            if any(c in own.parts for c in "VGE"):
                continue  # the source already reads it as a verb form
            old = own.parts
            own.parts = {"G": list(entries[head].parts["V"])}
            own.parts.update(old)
            if head in transitive and "G" not in own.grammar:
                own.grammar["G"] = "T"
            self.form_parts.add((form, "G"))


_VOWELS = set("aeiou")
# The governed accusative and the number of в among its prepositions, as
# the pre-transfer's table of governed prepositions numbers them (на, в, за).
_ACCUSATIVE_WITH_V = "В2"
# The governed dative without a preposition (number 0).
_DATIVE_ALONE = "Д"


# WordNet's synset types and the class letters they stand for (a satellite
# adjective is an adjective).
_WORDNET_CLASS = {"1": "N", "2": "V", "3": "A", "4": "D", "5": "A"}


def read_usage_counts(path):
    """How often each word was met in each class in WordNet's sense-tagged
    texts (cntlist.rev: sense key, sense number, count a line), as
    {word: {class letter: count}}; empty when the file is missing."""
    counts = {}
    try:
        f = open(path, encoding="utf-8", errors="replace")
    except FileNotFoundError:
        return counts
    with f:
        for line in f:
            fields = line.split()
            if len(fields) != 3 or "%" not in fields[0] or not fields[2].isdigit():
                continue
            lemma, rest = fields[0].split("%", 1)
            cls = _WORDNET_CLASS.get(rest[:1])
            if cls is None:
                continue
            by_class = counts.setdefault(lemma.replace("_", " "), {})
            by_class[cls] = by_class.get(cls, 0) + int(fields[2])
    return counts


# How much more often an adverb must be met to go before the source's first
# reading.
_CLEARLY_MORE = 1.5
# How often a word must be met in a class to go before a first reading of a
# class that WordNet never met it in ("remove" as a noun).
_WELL_MET = 10
_WORDNET_CLASSES = set(_WORDNET_CLASS.values())


def rank_senses(direction, counts):
    """Puts each entry's most common reading first where the source's order
    misleads: the lookup takes an entry's first part as the word's class
    and the generator a part's first sense as its translation.

    - A function word's reading first: an adverb part goes first when the
      word is clearly met more often as an adverb (counts, from
      read_usage_counts: "very", "just", "only"); a part of a class without
      counts (a preposition, a pronoun) goes first when the basic-vocabulary
      source (direction.common) backs it with more senses than any other
      part ("near" is у, около). Nouns, verbs and adjectives keep the
      source's order, which serves technical text better than counts from
      literary text, unless the first is of a class the word was never met
      in and another was met often ("remove": a verb, not the noun).
    - A single word before a phrase: when a part begins with a phrase, the
      first single word the basic source gives that the part holds or that
      is a word of that phrase goes first ("city": город before старинный
      город); other basic words no part holds join the end of the first
      part when their ending fits its class.
    The core lexicon's entries keep their order."""
    for head, entry in direction.entries.entries.items():
        core = direction.core_words.get(head, ())
        if core or not entry.parts or head in direction.lexicon_words:
            continue
        given = direction.common.get(head, [])
        common = set(given)
        usage = counts.get(head, {})
        classes = list(entry.parts)
        counted = [c for c in classes if c in usage]
        backed = {c: sum(t in common for t in entry.parts[c]) for c in classes}
        best = max(classes, key=lambda c: backed[c])
        if backed[best] and best not in usage:
            classes.remove(best)
            classes.insert(0, best)
        else:
            rival = max((usage[c] for c in counted if c != "D"), default=None)
            top = max(counted, key=lambda c: usage[c], default=None)
            if "D" in counted and rival is not None and usage["D"] >= _CLEARLY_MORE * rival:
                top = "D"
            elif not (classes[0] in _WORDNET_CLASSES and classes[0] not in usage and usage.get(top, 0) >= _WELL_MET):
                top = None
            if top is not None:
                classes.remove(top)
                classes.insert(0, top)
        entry.parts = {c: entry.parts[c] for c in classes}
        for ts in entry.parts.values():
            if ts and " " in ts[0]:
                # A word the part holds, or the head of its first phrase
                # (город of старинный город), not another reading.
                heads = ts[0].split(" ")
                word = next((t for t in given if " " not in t and (t in ts[1:] or t in heads)), None)
                if word is not None:
                    if word in ts:
                        ts.remove(word)
                    ts.insert(0, word)
        held = {t for ts in entry.parts.values() for t in ts}
        for t in given:
            if t not in held and sources.guess_russian_class(t) == classes[0]:
                entry.parts[classes[0]].append(t)
                held.add(t)


def _doubles(verb):
    """Whether a verb doubles its last consonant before -ing and -ed: one
    syllable ending in a single vowel and a consonant other than w, x, y
    (stop, plan); longer verbs are left undoubled, their stress unknown."""
    if len(verb) < 3 or verb[-1] in _VOWELS or verb[-1] in "wxy":
        return False
    groups = sum(1 for i, c in enumerate(verb) if c in _VOWELS and (i == 0 or verb[i - 1] not in _VOWELS))
    return groups == 1 and verb[-2] in _VOWELS and verb[-3] not in _VOWELS


def plural_form(noun):
    """The regular English plural of a noun."""
    if noun.endswith(("s", "x", "z", "ch", "sh")):
        return noun + "es"
    if noun.endswith("y") and len(noun) > 2 and noun[-2] not in _VOWELS:
        return noun[:-1] + "ies"
    return noun + "s"


def ing_form(verb):
    if verb.endswith("ie"):
        return verb[:-2] + "ying"
    if verb.endswith("e") and not verb.endswith(("ee", "ye", "oe")) and len(verb) > 2:
        return verb[:-1] + "ing"
    return verb + verb[-1] + "ing" if _doubles(verb) else verb + "ing"


def ed_form(verb):
    if verb.endswith("e"):
        return verb + "d"
    if verb.endswith("y") and len(verb) > 2 and verb[-2] not in _VOWELS:
        return verb[:-1] + "ied"
    return verb + verb[-1] + "ed" if _doubles(verb) else verb + "ed"


def mark_transitive(direction, verbs):
    """Gives the verb reading of each listed headword the grammar "T"
    (transitive), where the entry's first reading is the verb (only the
    first reading carries grammar) and no grammar is set yet."""
    for head, entry in direction.entries.entries.items():
        if head in verbs and entry.parts and entry.classes()[0] == "V" and "V" not in entry.grammar:
            entry.grammar["V"] = "T"


def mark_motion(direction, verbs, transitive):
    """Gives the verb reading of each listed verb of motion that takes no
    direct object the grammar of "to" as в with the accusative (go to the
    city: в город), where the entry's first reading is the verb. The
    preposition's letter comes from the core lexicon's "to" ([&letter]),
    which the pre-transfer matches against the verb's; a lexicon without it
    marks nothing. A transitive verb (send it to her) keeps к: its "to"
    names a person more often than a place."""
    letter = _preposition_letter(direction, "to")
    if letter is None:
        return
    for head, entry in direction.entries.entries.items():
        if head in verbs and head not in transitive and entry.parts and entry.classes()[0] == "V":
            entry.grammar["V"] = entry.grammar.get("V", "") + "&" + letter + _ACCUSATIVE_WITH_V


def _preposition_letter(direction, preposition):
    """The letter that the core lexicon's entry of a preposition names
    itself with in its grammar ([&letter]), or None."""
    if preposition not in direction.core_words:
        return None
    core = direction.entries.entries.get(preposition)
    match = re.search(r"&(.)", core.grammar.get("P", "")) if core is not None else None
    return match.group(1) if match else None


def mark_double_object(direction, verbs, transitive):
    """Gives the verb reading of each listed verb the mark of an indirect
    object ("d"), with the transitive mark where the verb has it: the
    relations put the first of two objects after it in the dative (gave
    the boy an apple: мальчику). Its "to" becomes the plain dative too
    (gave the book to the girl: девочке), by the core lexicon's letter of
    "to" with the dative and no preposition. The reading keeps the marks
    even where the entry reads first as something else (give is first a
    noun there), so that the inflected forms that copy it (gave) take them."""
    letter = _preposition_letter(direction, "to")
    for head, entry in direction.entries.entries.items():
        if head in verbs and entry.parts.get("V") is not None:
            own = entry.grammar.get("V") or ("T" if head in transitive else "")
            if "d" not in own:
                own += "d"
            if letter is not None and "&" not in own:
                own += "&" + letter + _DATIVE_ALONE
            entry.grammar["V"] = own


def regular_bases(form):
    """The headwords that the English ending analysis may reach from a form
    by a regular ending (-s, -es, -ies, -ed, -ied, -ing, a doubled last
    letter), so that an irregular form entry would hide a regular reading."""
    bases = []
    for ending, tails in (("ies", ("y",)), ("ied", ("y",)), ("es", ("", "e")), ("s", ("",)), ("ed", ("", "e")),
                          ("ing", ("", "e"))):
        if form.endswith(ending) and len(form) > len(ending) + 1:
            stem = form[: -len(ending)]
            bases += [stem + t for t in tails]
            if len(stem) > 2 and stem[-1] == stem[-2]:
                bases.append(stem[:-1])
    return bases


_CAPITAL = re.compile(r"^[А-ЯЁ]")


def names_after_words(direction):
    """Puts the names a German source gives as a common noun's senses
    (Vogel: Фогель, the surname, before птица) after the word's own senses
    in each part; a part of names alone (Berlin: Берлин) keeps its order.
    German writes every noun with a capital, so a name cannot be told from
    the headword; an English or French headword that a source reads as a
    name first is one (Christ: Христос). Returns the number of parts
    changed."""
    changed = 0
    if direction.source != "DE":
        return changed
    for head, entry in direction.entries.entries.items():
        if head in direction.core_words or head in direction.lexicon_words:
            continue
        for cls, ts in entry.parts.items():
            names = [t for t in ts if _CAPITAL.match(textdic.plain(t))]
            if names and len(names) < len(ts) and _CAPITAL.match(textdic.plain(ts[0])):
                entry.parts[cls] = [t for t in ts if t not in names] + names
                changed += 1
    return changed


def resolve_references(direction):
    """Gives each article that only refers to another headword (a spelling
    variant, a synonym) the translations of that headword, when it has an
    entry and the referring headword has none of its own."""
    entries = direction.entries.entries
    for source_name, headword, target in direction.references:
        key = textdic.lower_word(textdic.normalize(target), direction.source)
        entry = entries.get(key)
        if entry is None:
            direction.rejects.add(source_name, headword, "reference to a headword without an entry")
            continue
        parts = [(cls, list(ts)) for cls, ts in entry.parts.items() if ts]
        grammar = dict(entry.grammar)
        if direction.add_article(source_name, headword, parts, grammar, None) is None:
            continue
    direction.references = []


def fixed_words(direction):
    """The words whose senses keep their hand-made order: those of the core
    and interface lexicons."""
    return set(direction.core_words) | direction.lexicon_words


def russian_lemmas(*directions):
    """The single Russian words that the directions' entries give as
    translations: the dictionary forms a glossary translation may use."""
    out = set()
    for d in directions:
        for entry in d.entries.entries.values():
            for ts in entry.parts.values():
                out.update(t for t in ts if " " not in t)
    return out
