"""Lexical-selection rules learnt from the aligned corpus.

The ranked senses give each word one translation for every sentence; some
words take another one beside a particular word: "table" is таблица, but
before "contents" the corpus links it to оглавление. For each word of an
entry the aligner linked to one of the entry's senses, the word after it in
the sentence is the context; where a context word comes back often enough
(_LEAST times, in _PACKAGES packages or more) and nearly always (_SHARE)
with one sense that is not the entry's first, that is a rule:

    table `contents` => оглавление (4 of 4; first sense таблица)

Other senses hang on the word before: "table" after "on" is стол, "letter"
after "write" is письмо. That context is the nearest word before the
entry's word, passing over articles and demonstratives (on the table,
write a letter, on this table), when it is a preposition or a content
word; it makes rules by the same evidence:

    `on` table => стол (5 of 6; first sense таблица)

The rules are kept readable, with their evidence, in text/rules-XXru.txt,
and enter the text dictionary as context variants of the headword
("table `contents`*$?оглавление"): the lexical-choice pass of the
translation engine gives the word that translation when the next word of
the sentence is the context word ('?' keeps the word's class). A context
before the word reads leftwards ("table ^<TOS>`on`*$?стол"): the classes
in angle brackets are those the engine passes over on its way to the
context word (articles and demonstratives).
A context after the word is the narrower one and wins where both match.
The word past the articles and determiners after it is a context too
(set the value, set a value: "set <TOS>`value`", the gap possibly empty),
so that a verb's object tells its sense as well as the article does.
"""

import collections
import functools
import os

from . import derived, link_evidence, ru_readings, textdic

# How often a context must be met with a sense, and what share of the
# context's links that sense must have, to make a rule.
_LEAST = 3
_SHARE = 0.75
# A sense out of Russian that the entry lacks (a verb only the corpus
# links) needs one more link: three may be one message's wordings.
_LINKED_LEAST = 4
# The packages that evidence must come from, when the corpus names them.
_PACKAGES = 2
# A function word after a noun or adjective (a preposition, conjunction,
# particle or pronoun: мышь по, компьютер вы) begins the next phrase more
# often than it belongs to the word, so that a few links through it are the
# aligner's noise (мышь `по`: clic). It tells a sense only on broader
# evidence, from more packages (вход в: connexion). A verb's preposition
# (нажать на: klicken, знать как: savoir) and one before a noun (в буфер:
# Zwischenablage) are the word's own construction.
_FUNCTION_LEAST = 8
_FUNCTION_PACKAGES = 3
# The variants one word can carry in the engine; the weakest context before
# the word is left out beyond them.
_VARIANTS = 15
# The core lexicon's classes of the words passed over on the way to the
# context before a word (articles, demonstratives, ordinals), and the
# engine's classes for the same words once analysed. The determiners the
# core calls adjectives (my, dieser, ce) are not passed over: the engine
# could not tell them from an adjective, which is a context of its own
# (in a high degree is no `in` degree).
_PASSED_CORE = frozenset("TSO")
_PASSED_CLASSES = "TOS"
_PREPOSITION = "P"
# Prepositions that also mark an infinitive.
_INFINITIVE_MARKS = {"EN": ("to",), "DE": ("zu",)}


AFTER, BEFORE = "after", "before"


class Rule:
    def __init__(self, head, context, cls, sense, count, total, first, side=AFTER, passed=_PASSED_CLASSES, gap=False):
        self.head, self.context, self.cls, self.sense = head, context, cls, sense
        self.count, self.total, self.first = count, total, first
        self.side = side
        # The classes passed over on the way to a context before the word,
        # and, with `gap`, to one after it (set the value).
        self.passed = passed
        self.gap = gap

    def readable(self):
        words = f"`{self.context}` {self.head}" if self.side == BEFORE else f"{self.head} {self.pattern()}"
        return f"{words} => {self.sense} ({self.count} of {self.total}; first sense {self.first})"

    def pattern(self):
        if self.side == BEFORE:
            return f"^<{self.passed}>`{self.context}`" if self.passed else f"^`{self.context}`"
        return f"<{self.passed}>`{self.context}`" if self.gap and self.passed else f"`{self.context}`"


def _before_context(forms, source, i, core_words):
    """The position of the context before position i, or None: passing leftwards
    over articles and determiners, the first other word, when it is a
    preposition or a content word (not a function word of the core)."""
    k = i - 1
    while k >= 0:
        classes = core_words.get(forms[k]) or core_words.get(source[k])
        if not classes or not classes <= _PASSED_CORE:
            break
        k -= 1
    if k < 0:
        return None
    classes = core_words.get(forms[k]) or core_words.get(source[k])
    if classes and _PREPOSITION not in classes:
        return None
    return k if forms[k].isalpha() else None


def _after_context(forms, core_words, i):
    """(position, whether words were passed over) of the context after
    position i, or None: the next word, or, past articles and determiners
    (set the value), the first other word when it is a word."""
    k = i + 1
    while k < len(forms):
        classes = core_words.get(forms[k])
        if not classes or not classes <= _PASSED_CORE:
            break
        k += 1
    if k >= len(forms):
        return None
    if k == i + 1:
        return k, False
    return (k, True) if forms[k].isalpha() else None


def _with_construction(head, entries, core_words):
    """Whether the lexicon gives a verb a construction with a function word
    (klicken Sie: щёлкните), which another verb put in its place breaks."""
    return any(f"{head} {w}" in entries for w in core_words)


def learn(direction, aligned, fixed=frozenset(), fixed_verbs=frozenset()):
    """The rules the aligned corpus gives for the direction's entries (not
    for the words in `fixed`, nor for the verb readings of those in
    `fixed_verbs` that come with a construction of their own: klicken Sie:
    щёлкните, which another verb in its place would break), sorted by
    headword, those after it first, and context."""
    entries = direction.entries.entries
    core_words = getattr(direction, "core_words", {})
    senses_of = {}
    # (head, side, context lemma) -> Counter((cls, sense))
    seen = collections.defaultdict(collections.Counter)
    packages = getattr(aligned, "packages", None)
    givers = collections.defaultdict(set)  # (head, side, context lemma, (cls, sense)) -> packages
    met = collections.defaultdict(set)  # (head, side, context lemma) -> its forms met
    gapped = set()  # (head, AFTER, context lemma) met past an article
    own = link_evidence.OwnWords(entries, aligned.readings)
    for k, (forms, source, russian, russian_forms, links) in enumerate(zip(
            aligned.forms, aligned.source, aligned.russian, aligned.russian_forms, aligned.links)):
        for i, j in links:
            head = source[i]
            if head in fixed:
                continue
            senses = senses_of.get(head)
            if senses is None:
                senses = senses_of[head] = link_evidence.linkable_senses(entries.get(head), single_words=True)
            sense = senses.get(own(head, russian[j], russian_forms[j]))
            if sense is None:
                continue
            # The next word, article or not (afficher les: показать, a
            # verb with its object), and past the articles the word they
            # lead to.
            contexts = [(AFTER, i + 1, False)] if i + 1 < len(forms) else []
            after = _after_context(forms, core_words, i)
            if after is not None and after[1]:
                contexts.append((AFTER, after[0], True))
            before = _before_context(forms, source, i, core_words)
            if before is not None:
                contexts.append((BEFORE, before, False))
            for side, at, gap in contexts:
                # The forms of one context word are one context (delete a
                # file, delete files): the evidence counts by its lemma, and
                # the rule is written for each form met, as the engine
                # matches the word as it stands.
                key = (head, side, source[at] if source[at].isalpha() else forms[at])
                seen[key][sense] += 1
                met[key].add(forms[at])
                if gap:
                    gapped.add(key)
                if packages is not None:
                    givers[key + (sense,)].update(packages[k])
    rules = []
    for (head, side, lemma), counter in seen.items():
        (cls, sense), n = counter.most_common(1)[0]
        total = sum(counter.values())
        entry = entries[head]
        first = entry.parts.get(cls, [""])[0]
        if n < _LEAST or n < _SHARE * total or sense == first or cls != entry.classes()[0]:
            continue
        if cls == "V" and head in fixed_verbs and _with_construction(head, entries, core_words):
            continue
        # One package's way with a word is no rule of the language.
        if packages is not None and len(givers[(head, side, lemma, (cls, sense))]) < _PACKAGES:
            continue
        if cls == "V" and _aspects_of_one_verb(sense, first):
            continue  # the tense chooses the aspect (voir: видеть, not увидеть)
        for context in sorted(met[(head, side, lemma)]):
            if not textdic.encodable(head + context, direction.source) or "`" in context:
                continue
            # English "to" also makes an infinitive: a word that may be a verb
            # is not told by it (to test: проверить, not проверка).
            if side == BEFORE and context in _INFINITIVE_MARKS.get(direction.source, ()) and "V" in entry.parts:
                continue
            rules.append(Rule(head, context, cls, sense, n, total, first, side, gap=(head, side, lemma) in gapped))
    return _within_variants(rules)


def _aspects_of_one_verb(a, b):
    """Whether two Russian verbs are one verb's aspects, directly
    (видеть, увидеть) or through the partner of one of them (опубликовывать
    is опубликовать's, which is публиковать with a prefix)."""
    if derived.might_be_aspect_pair(a, b):
        return True
    return any(derived.might_be_aspect_pair(p, b) for p in derived.partner_candidates(a)) or \
        any(derived.might_be_aspect_pair(a, p) for p in derived.partner_candidates(b))


# The Russian side has no articles to pass over: the context before a
# Russian word is the word right before it.
_RUSSIAN_WORD = ru_readings._CYRILLIC


def learn_reversed(out_of_ru, aligned, forward=None):
    """The rules the aligned corpus gives a reversed dictionary's entries,
    read from the Russian side: for each Russian lemma the aligner linked to
    one of its entry's translations, the lemma after it and the one before
    it are the contexts (строка `символ` => string; `на` слой => layer),
    with the evidence the forward rules need. Contexts are lemmas, as the
    engine matches a context word by its lemma too: one rule serves every
    case of the word (строка символов, строки символа).

    With `forward` (the dictionary into Russian the reversal came from), a
    linked source word an entry lacks may be a context's sense too, when
    the forward dictionary holds it in the entry's first class: the
    reversal only knows the words whose articles give the Russian one, and
    the field's usual word may not be among them (установить значение:
    einen Wert setzen, though setzen's articles say сажать; число файлов:
    Anzahl der Dateien, though Anzahl's say количество)."""
    entries = out_of_ru.entries.entries
    core_words = out_of_ru.core_words
    target = out_of_ru.target
    senses_of = {}
    seen = collections.defaultdict(collections.Counter)
    packages = getattr(aligned, "packages", None)
    givers = collections.defaultdict(set)
    linked_words = {}
    readings = getattr(aligned, "readings", None) or {}
    function_contexts = {}  # context lemma -> whether a function word
    for k, (source, russian, forms, links) in enumerate(zip(aligned.source, aligned.russian, aligned.russian_forms,
                                                            aligned.links)):
        for i, j in links:
            head = russian[j].replace("ё", "е")
            senses = senses_of.get(head)
            if senses is None:
                senses = senses_of[head] = _reversed_senses(entries.get(head), head, core_words, target)
            sense = senses.get(source[i])
            linked = False
            if sense is None and senses and forward is not None and sum(1 for _, jj in links if jj == j) == 1:
                # (A word linked beside another to the one Russian word is a
                # piece of a phrase or of a verb split from its particle:
                # rückgängig machen, geben Sie ... ein.)
                key = (head, source[i])
                sense = linked_words.get(key, False)
                if sense is False:
                    sense = linked_words[key] = _linked_sense(entries[head], source[i], forward, target)
                linked = sense is not None and sense[0] != "V"
            if sense is None:
                continue
            contexts = []
            if j + 1 < len(russian) and _RUSSIAN_WORD.match(russian[j + 1]):
                contexts.append((AFTER, j + 1))
            if j > 0 and _RUSSIAN_WORD.match(russian[j - 1]):
                contexts.append((BEFORE, j - 1))
            for side, at in contexts:
                # A noun or adjective the entry lacks may be a compound or a
                # term that holds its neighbour too (жёсткий диск:
                # Festplatte, выделение памяти: Speicherzuweisung), which
                # would render the neighbour twice: it counts only where the
                # neighbour has a word of its own (число файлов: Anzahl der
                # Dateien).
                if linked and not _rendered_apart(links, i, at):
                    continue
                context = textdic.lower_word(russian[at], "RU")
                if not function_contexts.get(context, False):
                    function_contexts[context] = _function_context(context, forms[at].lower(), readings)
                seen[(head, side, context)][sense] += 1
                if packages is not None:
                    givers[(head, side, context, sense)].update(packages[k])
    rules = []
    for (head, side, context), counter in seen.items():
        (cls, sense), n = counter.most_common(1)[0]
        total = sum(counter.values())
        entry = entries[head]
        first = entry.parts.get(cls, [""])[0]
        if n < _LEAST or n < _SHARE * total or cls != entry.classes()[0]:
            continue
        if n < _LINKED_LEAST and sense not in entry.parts.get(cls, ()):
            continue
        if _same_word(textdic.lower_word(sense, target), textdic.lower_word(first, target)):
            continue
        if packages is not None and len(givers[(head, side, context, (cls, sense))]) < _PACKAGES:
            continue
        if side == AFTER and cls in ("N", "A") and function_contexts[context] and (n < _FUNCTION_LEAST or (
                packages is not None and len(givers[(head, side, context, (cls, sense))]) < _FUNCTION_PACKAGES)):
            continue
        if context == head or not textdic.encodable(head + context, "RU") or not textdic.encodable(sense, target):
            continue
        rules.append(Rule(head, context, cls, sense, n, total, first, side, passed=""))
    return _within_variants(rules)


def _function_context(lemma, form, readings):
    """Whether a Russian context word is a function word: an auxiliary, a
    pronoun's adjective (ваш, этот), or a word the morphology reads as a
    function word, by its lemma or by the form that stood in the sentence
    (из, whose lemma the lemmatiser may take for a rare noun's)."""
    if lemma in link_evidence.AUXILIARIES or lemma in ru_readings._PRONOMINAL:
        return True
    return ru_readings.function_word(lemma, readings) or ru_readings.function_word(form, readings)


def _same_word(sense, first):
    """Whether a sense is the first one or a form of it (nouvelle, nouvel
    of nouveau; octets of octet): the aligner left a form as it stands,
    but the generator inflects the first, and a form taken for the word
    would stand unagreed and out of its place."""
    if sense == first:
        return True
    stem = len(os.path.commonprefix((sense, first)))
    return stem >= max(4, min(len(sense), len(first)) - 3)


def _reversed_senses(entry, head, core_words, target):
    """{source lemma: (class, translation)} of a reversed entry's one-word
    translations; {} for no entry, a form's entry or a core word (whose
    senses the core settles)."""
    senses = {}
    if entry is None or entry.base is not None or head in core_words or head in link_evidence.AUXILIARIES:
        return senses
    for cls, ts in entry.parts.items():
        for t in ts:
            if " " not in t:
                senses.setdefault(textdic.lower_word(t, target), (cls, t))
    return senses


def _linked_sense(entry, word, forward, target):
    """(class, word) when a source word the aligner linked to a Russian
    entry may stand as its sense in a context: a headword of the forward
    dictionary, of the entry's first class, no function word of its core,
    and written as that class's translation must be; else None."""
    cls = entry.classes()[0]
    if cls not in ("V", "N", "A"):
        return None
    own = forward.entries.entries.get(word)
    if own is None or own.base is not None or not own.parts or own.classes()[0] != cls:
        return None
    if word in forward.core_words or word in getattr(forward, "forms", ()) or not word.isalpha():
        return None
    translation = textdic.clean_translation(word, target)
    if translation is None or (cls == "V" and not textdic.reads_as_infinitive(translation, target)):
        return None
    # The stem of a verb the entry gives with a particle (geben of eingeben,
    # hängen of abhängen) is that verb split in the sentence.
    if any(textdic.lower_word(t, target).endswith(translation.lower()) for ts in entry.parts.values() for t in ts):
        return None
    return cls, translation


def _rendered_apart(links, i, at):
    """Whether the Russian word at `at` is linked to a source word other
    than the one at i, and not to that one."""
    others = False
    for ii, jj in links:
        if jj == at:
            if ii == i:
                return False
            others = True
    return others


def _within_variants(rules):
    """A word carries only so many variants: its contexts after it all,
    then the best-attested before it; sorted by headword, those after it
    first, and context."""
    by_head = collections.defaultdict(list)
    for r in rules:
        by_head[r.head].append(r)
    kept = []
    for head, own in by_head.items():
        after = sorted((r for r in own if r.side == AFTER), key=lambda r: (-r.count, r.context))[:_VARIANTS]
        before = sorted((r for r in own if r.side == BEFORE), key=lambda r: (-r.count, r.context))
        kept += after + before[:max(0, _VARIANTS - len(after))]
    kept.sort(key=lambda r: (r.head, r.side != AFTER, r.context))
    return kept


def apart_from_constructions(rules, entries):
    """The rules but those of a verb whose grammar names the preposition it
    takes ([&letter]: go to, в with the accusative): the engine builds that
    construction on the headword's own verb, and another verb put in its
    place comes out malformed (go to: перейтисите)."""
    out = []
    for r in rules:
        entry = entries.get(r.head)
        if r.cls == "V" and entry is not None and "&" in entry.grammar.get("V", ""):
            continue
        out.append(r)
    return out


def entry_lines(rules, source, target="RU"):
    """The rules as context-variant entry lines of the text dictionary."""
    lines = []
    for r in rules:
        lines.append((r.head + " " + r.pattern() + "*$?").encode(textdic.CODEPAGE[source])
                     + r.sense.encode(textdic.CODEPAGE[target]))
    return lines


def merge(lines, extra, source):
    """The entry lines with the rule lines among them, in dictionary order."""
    return sorted(lines + extra, key=functools.cmp_to_key(lambda a, b: textdic.compare_entries(a, b, source)))


def write_readable(rules, path):
    with open(path, "w", encoding="utf-8") as f:
        f.write("# Lexical-selection rules learnt from the aligned corpus: headword and the next\n"
                "# word of the sentence (or `the word before` headword), the sense it takes there,\n"
                "# and the evidence.\n")
        for r in rules:
            f.write(r.readable() + "\n")
