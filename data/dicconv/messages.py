"""Senses and glossary entries learnt from translated messages.

The training part of the message pairs (tools/mo_pairs.py: interface text of
Debian packages, each source message beside its Russian one) tells which
sense of a word real software text uses: "file" is translated by файл there,
never by напильник. Two steps use them:

- rank_by_messages: each message votes, for each of its words, for the sense
  of the word's entry whose Russian words it holds (compared by their
  longest shared beginning, so that файлы and файла count for файл); an
  entry's senses are then ordered by their votes, and a part of speech
  that wins clearly goes first.
- add_glossary: a short message (one to three words on both sides) that is
  translated the same way again and again is a glossary entry: it is added
  where the dictionary lacks it, after the dictionary's own senses.

Entries of the core and interface lexicons keep their hand-made order.
"""

import collections
import re

from . import bilingual, corpus_pairs, derived, link_evidence, ru_readings, sources, textdic

# The least share of a Russian word that another must begin with to count
# as its form (файл, файлы: 4 of 4; открыть, открытый: 5 of 7, too little).
_FORM_SHARE = 0.75
# The parts of speech whose order the messages may change: a noun and a
# verb of one spelling (the word's place in a sentence tells them apart
# less often than an adjective's after "is": the door is open).
_CONTENT_CLASSES = frozenset("NV")
# An adjective or adverb reading changes places with a noun or verb (or
# with each other) only on stronger evidence: a French noun the source
# files first as an adjective (la miniature: миниатюрный, le joueur:
# игривый), a German adverb read as its adjective (wirklich: действительный).
# English keeps the source's order there: its part-of-speech model reads the
# class from the context (the original file, the original).
_MODIFIER_CLASSES = frozenset("AD")
_MODIFIER_LEAST = 10
_MODIFIER_LEAD = 3.0
# Short Russian words are compared whole.
_SHORT = 3


def _prefixes(russian_words):
    """{beginning: length of the shortest word of the message with it}, for
    every beginning of at least _SHORT letters, for the
    longest-shared-beginning test."""
    out = {}
    for w in russian_words:
        for n in range(_SHORT, len(w) + 1):
            if out.get(w[:n], 99) > len(w):
                out[w[:n]] = len(w)
    return out


# How many letters a word of the message may have past the translation's
# word it stands for: an ending (файл, файлами), not a derived word (миг,
# мигающий).
_ENDING = 3
# Translations shorter than this vote for nothing: they begin too many
# unrelated words (миг, сад), and folded ё makes всё of все.
_VOTING = 4


def _match(translation, prefixes, lemmas=None, readings=None):
    """How well a message's Russian words hold a translation: for each of
    its words of more than two letters, the share of it that begins some
    word of the message no more than an ending longer than it; the least of
    them (0 when one is missing). With the message's `lemmas` (its words and
    their lemmas by the morphology's `readings`) a word counts whole where
    it or its lemma is among them, and the beginnings (`prefixes`) are only
    those of the words the morphology does not know: версии is a form of
    версия, not of вера."""
    share = None
    for w in textdic.lower_word(translation, "RU").split(" "):
        if len(w) < _SHORT:
            continue
        if lemmas is not None and (w in lemmas or any(r.lemma in lemmas for r in readings.get(w, ()) if r.cls != "E")):
            share = 1.0 if share is None else share
            continue
        n = len(w)
        while n >= _SHORT and (w[:n] not in prefixes or prefixes[w[:n]] > len(w) + _ENDING):
            n -= 1
        s = n / len(w) if n >= _SHORT else 0.0
        share = s if share is None else min(share, s)
    return share or 0.0


def votes_of(direction, pairs, fixed=None, readings=None):
    """{headword: Counter((class, translation))}: the sense each message
    holds best, for each word of its source text that has an entry and is
    not in `fixed` (by default the words of the core and interface
    lexicons, whose order is hand-made). With the morphology's `readings`
    ({Russian form: [Reading]}) a sense is held by a form of its own word,
    not by another word of its first letters (see _match)."""
    entries = direction.entries.entries
    fixed = bilingual.fixed_words(direction) if fixed is None else fixed
    votes = {}
    candidates = {}
    for source, russian in pairs:
        prefixes = None
        for word in set(corpus_pairs.words(source, direction.source)):
            if word in fixed:
                continue
            senses = candidates.get(word)
            if senses is None:
                entry = entries.get(word)
                senses = []
                if entry is not None and entry.base is None:
                    senses = [(c, t) for c, ts in entry.parts.items() for t in ts[:8]
                              if len(t) >= _VOTING and t not in link_evidence.AUXILIARIES]
                candidates[word] = senses
            if not senses:
                continue
            if prefixes is None:
                russian_words = corpus_pairs.words(russian, "RU")
                lemmas = None
                if readings:
                    # A participle reads as its verb (выбранные: выбрать): it
                    # is held by the shared beginning with its adjective's
                    # form (выбранный), as a word the morphology does not know.
                    lemmas = set(russian_words) | {r.lemma for w in russian_words for r in readings.get(w, ())
                                                   if r.cls != "E"}
                    russian_words = [w for w in russian_words
                                     if w not in readings or any(r.cls == "E" for r in readings[w])]
                prefixes = _prefixes(russian_words)
            best, share = None, _FORM_SHARE
            for sense in senses:
                s = _match(sense[1], prefixes, lemmas, readings)
                if s > share or (best is not None and s == share and " " in sense[1] and " " not in best[1]):
                    best, share = sense, s
            if best is not None:
                votes.setdefault(word, collections.Counter())[best] += 1
    return votes


# Votes a sense needs before it moves up, and how clearly a part of speech
# must win to go before the entry's first one.
_LEAST_VOTES = 2
_CLASS_LEAD = 2.0
# The dictionary's first sense keeps its place while it has at least this
# share (one in _FIRST_HOLDS) of the winning sense's votes. A verb's votes
# part between its aspects and constructions; a noun's or adjective's go
# to the word the text says, so the field's word beats a general first
# sense at a smaller lead (heure: время 355 votes, час 100).
_FIRST_HOLDS = 4
_FIRST_HOLDS_NOUN = 3
# How many times a noun's first sense's votes and links the leader must have
# to go first all the same.
_NOUN_LEAD = 2


# What a link of the aligned corpus weighs against a plain vote: it says
# which word of the pair the sense translates, not only that the sense is
# somewhere in it.
_LINK_WEIGHT = 2


def _with_links(plain_votes, link_votes):
    out = {head: collections.Counter(c) for head, c in plain_votes.items()}
    for head, counter in link_votes.items():
        target = out.setdefault(head, collections.Counter())
        for sense, n in counter.items():
            target[sense] += _LINK_WEIGHT * n
    return out


def rank_by_messages(direction, pairs, aligned=None):
    """Orders each entry's senses by the votes of the training pairs, and
    by the links of the aligned corpus (word_alignment.Aligned) when there is
    one; returns the number of entries changed."""
    entries = direction.entries.entries
    changed = 0
    # How often each word is translated by each of its senses, the interface
    # lexicon's words too: the reversed dictionary reads it (печать: print,
    # not press, in interface text).
    core = set(direction.core_words)
    links = link_evidence.votes(direction, aligned, core) if aligned is not None else {}
    # The reversal weighs each source word's senses against the others' by
    # the links as they stand: an aspect partner counted for one word's
    # sense (paste: вставлять's links for вставить) and not for another's
    # that holds both (insert) would tip it.
    exact = link_evidence.votes(direction, aligned, core, own=False) if aligned is not None else {}
    # The reversal counts a message for a sense only where it holds a form
    # of the sense's own word (вера is no word of "версии").
    readings = getattr(aligned, "readings", None) if aligned is not None else None
    direction.votes = _with_links(votes_of(direction, pairs, core, readings), exact)
    fixed = bilingual.fixed_words(direction)
    ranked = _with_links(votes_of(direction, pairs), {h: c for h, c in links.items() if h not in fixed})
    for head, counter in ranked.items():
        changed += _rank_entry(direction, head, entries[head], counter, linked=links.get(head))
    return changed


def sense_counts(direction):
    """{headword: number of senses} of a direction's entries, to tell
    afterwards which entries a later step made or gave senses."""
    return {h: sum(len(ts) for ts in e.parts.values()) for h, e in direction.entries.entries.items()}


def grown_since(direction, counts):
    """The headwords whose entries were made or gained senses since
    sense_counts gave `counts`."""
    return {h for h, e in direction.entries.entries.items()
            if sum(len(ts) for ts in e.parts.values()) != counts.get(h, 0)}


def rank_words(direction, pairs, aligned, heads, reclass=True):
    """Orders the senses of the entries `heads` (those a step after the
    ranking made or extended: the pivot entries through English) by the
    votes of the training pairs and the links of the aligned corpus, as
    rank_by_messages does the others (verwalten through manage: управлять,
    not плохо управлять). Without `reclass` each part keeps its place: the
    senses a glossary added (Write: запись) say what a message's one word
    is called, not which part of speech the word reads as first. Returns
    the number of entries changed."""
    entries = direction.entries.entries
    heads = {h for h in heads if h in entries and entries[h].base is None and entries[h].parts}
    heads -= bilingual.fixed_words(direction)
    if not heads or not pairs:
        return 0
    plain = votes_of(direction, pairs, fixed=frozenset(w for w in entries if w not in heads))
    links = link_evidence.votes(direction, aligned) if aligned is not None else {}
    counters = _with_links(plain, {h: c for h, c in links.items() if h in heads})
    changed = 0
    for head in sorted(heads & counters.keys()):
        if counters[head]:
            changed += _rank_entry(direction, head, entries[head], counters[head], reclass)
    return changed


def rank_declined(direction, pairs, aligned=None):
    """Orders the senses of the German declined forms that took a copy of
    their adjective's reading by the training pairs' evidence for the
    forms themselves, all forms of one adjective together: the forms
    speak of other things than the bare word (recht: подходящий; die
    rechte Maustaste: правый). The aligned corpus (word_alignment.Aligned)
    links a form to the Russian adjective's lemma whatever its ending
    (правой, правая); the plain votes of the pairs count beside it.
    Returns the number of forms changed."""
    copies = direction.declined_copies
    if not copies or not pairs:
        return 0
    entries = direction.entries.entries
    plain = votes_of(direction, pairs, fixed=frozenset(w for w in entries if w not in copies))
    links = collections.defaultdict(collections.Counter)
    if aligned is not None:
        senses_of = {}
        for forms, russian, pair_links in zip(aligned.forms, aligned.russian, aligned.links):
            for i, j in pair_links:
                form = forms[i]
                if form not in copies or form not in entries:
                    continue
                senses = senses_of.get(form)
                if senses is None:
                    senses = senses_of[form] = link_evidence.linkable_senses(entries[form])
                sense = senses.get(russian[j])
                if sense is not None:
                    links[form][sense] += 1
    pooled = collections.defaultdict(collections.Counter)
    for form, counter in _with_links(plain, links).items():
        pooled[copies[form]].update(counter)
    changed = 0
    for form, adjective in sorted(copies.items()):
        if pooled.get(adjective) and form in entries:
            changed += _rank_entry(direction, form, entries[form], pooled[adjective])
    return changed


def _outweighed_noun(first, top, score, links):
    """Whether a noun's first sense, though the corpus attests it, has under
    half of the leading sense's votes and under half of its links, the
    leader being one word and no form or part of the first (chain: цепочка,
    not цепь; hue: оттенок, not цвет; thumb keeps большой палец before
    палец)."""
    if " " in top or set(first.split(" ")) & {top} or first[:4] == top[:4]:
        return False
    return score[top] >= _NOUN_LEAD * score[first] and links.get(top, 0) >= _NOUN_LEAD * links.get(first, 0)


def _rank_entry(direction, head, entry, counter, reclass=True, linked=None):
    """Orders one entry's senses and parts by its votes (`linked`, those of
    them the aligned corpus's links gave); whether it changed."""
    before = [(c, list(ts)) for c, ts in entry.parts.items()]
    direction.source_order.setdefault(head, dict(before))
    # A link votes for the first part that holds its sense; a later part
    # holding the same sense orders by it too (sehr: очень both as a noun
    # and, after правильно, as an adverb).
    by_sense = collections.Counter()
    for (_, t), n in counter.items():
        by_sense[t] += n
    link_votes = collections.Counter()
    for (_, t), n in (linked or {}).items():
        link_votes[t] += n
    for cls, ts in entry.parts.items():
        score = {t: by_sense.get(t, 0) for t in ts}
        first = ts[0]
        ts.sort(key=lambda t: -score[t] if score[t] >= _LEAST_VOTES else 0)
        # The dictionary's first sense stays first while the corpus
        # attests it too (see: видеть, though help text says "see the
        # manual", смотрите), and so does a verb against its perfective
        # made with a prefix (есть, not съесть: the tense chooses the
        # aspect); the plain verb may go before its prefixed partner. A
        # noun's general sense yields to the field's where both the votes
        # and the links put it at under half of the leader (chain: цепь,
        # цепочка).
        holds = _FIRST_HOLDS_NOUN if cls in "NA" else _FIRST_HOLDS
        if ts[0] != first and (score[first] * holds >= score[ts[0]] or
                               (cls == "V" and len(ts[0]) > len(first)
                                and derived.might_be_aspect_pair(ts[0], first))) and not (
                cls == "N" and linked is not None and _outweighed_noun(first, ts[0], score, link_votes)):
            ts.remove(first)
            ts.insert(0, first)
    if not reclass:
        return [(c, ts) for c, ts in entry.parts.items()] != before
    by_class = collections.Counter()
    for (cls, _), n in counter.items():
        by_class[cls] += n
    classes = entry.classes()
    top, n = by_class.most_common(1)[0]
    first = classes[0]
    either = _CONTENT_CLASSES | _MODIFIER_CLASSES
    if {top, first} <= _CONTENT_CLASSES:
        least, lead = 3, _CLASS_LEAD
    elif top in either and first in either and direction.source != "EN":
        least, lead = _MODIFIER_LEAST, _MODIFIER_LEAD
    else:
        least = None
    if (top != first and least is not None and n >= least
            and n >= lead * by_class.get(first, 0) and top not in entry.late):
        entry.parts = {top: entry.parts[top], **{c: ts for c, ts in entry.parts.items() if c != top}}
        # Only the first part carries the grammar the finder reads.
    return [(c, ts) for c, ts in entry.parts.items()] != before


# Evidence that the software text keeps a word as it is written (GNOME,
# GIMP, SSL): its occurrences, the share of them in which the Russian text
# writes it alike, and the packages that do.
_NAME_LEAST = 5
_NAME_SHARE = 0.9
_NAME_PACKAGES = 2


def names_kept_as_written(pairs, language, packages=None):
    """{lower-cased word: (occurrences, kept)} of the words the training
    pairs write as names (all capitals or a capital inside: GNOME, GIMP,
    OpenPGP) and the Russian text keeps letter for letter, nearly every
    time they occur. Their dictionary senses (gnome: афоризм, gimp:
    канитель) are no translation there: the word is better left as it
    stands. A word with only its first letter capital (Python, Evolution)
    may as well be a common word at the start of a label, or a German noun:
    its occurrences count against it, never for it."""
    seen = collections.Counter()
    kept = collections.Counter()
    givers = collections.defaultdict(set)
    for k, (source, russian) in enumerate(pairs):
        written = None
        for n, word in enumerate(corpus_pairs._WORD.findall(source)):
            strong = (len(word) > 1 and word.isupper()) or any(c.isupper() for c in word[1:])
            if n == 0 and not strong:
                continue
            low = word.lower()
            seen[low] += 1
            if not strong:
                continue
            if written is None:
                written = set(corpus_pairs._WORD.findall(russian))
            if word in written:
                kept[low] += 1
                if packages is not None:
                    givers[low].update(packages[k])
    out = {}
    for word, n in kept.items():
        if n < _NAME_LEAST or n < _NAME_SHARE * seen[word]:
            continue
        if packages is not None and len(givers[word]) < _NAME_PACKAGES:
            continue
        out[word] = (seen[word], n)
    return out


# A name or identifier as the lookup takes it: Latin letters and digits,
# joined by hyphens (GNOME, Firefox, MP3, Wi-Fi), beginning with a letter.
_NAME_TOKEN = re.compile(r"(?<![\w.+/@-])[A-Za-z][A-Za-z0-9]*(?:-[A-Za-z0-9]+)*(?![\w+/@]|-\w|\.\w)")
# The Latin tokens of a Russian text: a translator keeps a source word in
# them only as a name or code.
_LATIN_TOKEN = re.compile(r"[A-Za-z][A-Za-z0-9]*(?:-[A-Za-z0-9]+)*")
# A name learnt from the text alone, beside the dictionary's words, needs
# more evidence than one the dictionary misreads (gnome: афоризм): a few
# packages' worth of messages. English text needs fewer, of two programs
# (sftp, fontconfig, kerberos): its dictionary holds the English words that
# German and French text keep as code (DELETE, mount), which are no names.
_NEW_NAME_LEAST = 6
_NEW_NAME_PACKAGES = 3
_NEW_NAME_EVIDENCE = {"EN": (4, 2)}
# A token the text writes as a name, in capitals or with a capital inside
# (RGBA, IPsec, MyPaint), is no word of the language whatever its number of
# packages: kept so every time in a few messages, even of one program, it is
# that program's name or code.
_WRITTEN_NAME_LEAST = 4


def names_to_keep(pairs, language, packages=None, known=frozenset(), always=frozenset()):
    """{lower-cased word: the spelling the Russian text keeps most} of the
    words the training pairs keep unchanged in Latin letters on the Russian
    side, nearly every time they occur (Firefox, Linux, USB, MyPaint,
    inotify), and that the dictionary (`known`, its lower-cased headwords)
    does not hold: an ordinary word a translator sometimes leaves as it
    stands (Enter, Web, Shift) keeps its senses. Tokens with characters the
    lookup cuts words at (file.txt, --help, C++) are no names here. The
    words of `always`, whose evidence was weighed elsewhere, pass with their
    spelling wherever the Russian text keeps them at all. A word only ever
    written as a name (RGBA, IPsec) needs fewer messages, of any package."""
    seen = collections.Counter()
    kept = collections.Counter()
    spelling = collections.defaultdict(collections.Counter)
    givers = collections.defaultdict(set)
    plain = set()
    for k, (source, russian) in enumerate(pairs):
        written = None
        for word in _NAME_TOKEN.findall(source):
            low = word.lower()
            if len(low) < 2 or (low in known and low not in always):
                continue
            seen[low] += 1
            if not _abbreviation_like(word):
                plain.add(low)
            if written is None:
                written = {w.lower() for w in _LATIN_TOKEN.findall(russian)}
            # Kept in other capitals (Alt: alt) is kept all the same.
            if low in written:
                kept[low] += 1
                spelling[low][word] += 1
                if packages is not None:
                    givers[low].update(packages[k])
    out = {}
    for word, n in kept.items():
        if word not in always:
            if n < _NAME_SHARE * seen[word]:
                continue
            least, programs = _NEW_NAME_EVIDENCE.get(language, (_NEW_NAME_LEAST, _NEW_NAME_PACKAGES))
            if word in plain and (n < least or (packages is not None and len(givers[word]) < programs)):
                continue
            if word not in plain and n < _WRITTEN_NAME_LEAST:
                continue
        # The most frequent spelling; of equals, the first in code order.
        out[word] = min(spelling[word].items(), key=lambda item: (-item[1], item[0]))[0]
    return out


# Keys German text names by the word on the cap, a word no dictionary
# holds, with the labels Russian text gives them. Unknown, Enter read as a
# form of Ente (Drücken Sie Enter: Нажмите утки).
_KEY_LABELS = {"DE": {"enter": "Enter", "esc": "Esc", "einfg": "Insert"}}


def key_labels(language, known=frozenset()):
    """{lower-cased key name: the label Russian text writes} of the key
    names of a language that the dictionary (`known`) does not hold as
    words."""
    return {w: label for w, label in _KEY_LABELS.get(language, {}).items() if w not in known}


# An abbreviation the dictionary lacks (URL, API, FTP) that translators
# keep as written in a clear majority of its uses, though some spell it out
# (адрес for URL), is a name all the same; one they mostly render by a
# Russian abbreviation (CPU: ЦП, TV: ТВ) takes that one as its translation.
# Only tokens written in capitals, or with a capital inside (IPv6, OAuth2),
# count for it: an ordinary word is never weighed here, since the dictionary
# holds it.
_ABBREVIATION_LEAST = 8
_ABBREVIATION_SHARE = 0.65
_ABBREVIATION_PACKAGES = 3
_ABBREVIATION_RENDERED = 0.6
# A Russian abbreviation: two to five letters standing alone, in capitals
# or with a capital after the first (ЦП, ОЗУ, дБ, кГц).
_RUSSIAN_ABBREVIATION = re.compile(r"(?<![\w-])(?:[А-ЯЁ]{2,5}|[а-яё][А-ЯЁ][А-ЯЁа-яё]{0,3})(?![\w-])")
# An English plural of an abbreviation (URLs, CPUs): the Russian text keeps
# or renders the singular, which the lookup reaches through the plural.
_ABBREVIATION_PLURAL = re.compile(r"^[A-Z][A-Z0-9]*[A-Z]s$")


def _abbreviation_like(word):
    """Whether a token is written as an abbreviation: in capitals (URL, MP3)
    or with a capital after its first letter (IPv6, OAuth2)."""
    return (len(word) > 1 and word.isupper()) or any(c.isupper() for c in word[1:])


def abbreviations(pairs, language, packages=None, known=frozenset()):
    """{lower-cased word: what the Russian text writes for it} of the
    abbreviations the dictionary (`known`) does not hold that the training
    pairs keep as written in most of their uses (url: URL) or render by one
    Russian abbreviation in most of them (cpu: ЦП), in messages of several
    packages. An English plural (URLs) counts as its singular."""
    seen = collections.Counter()
    strong = collections.Counter()
    kept = collections.Counter()
    spelling = collections.defaultdict(collections.Counter)
    rendered = collections.defaultdict(collections.Counter)
    keepers = collections.defaultdict(set)
    renderers = collections.defaultdict(lambda: collections.defaultdict(set))
    for k, (source, russian) in enumerate(pairs):
        latin = cyrillic = None
        for word in _NAME_TOKEN.findall(source):
            if language == "EN" and _ABBREVIATION_PLURAL.match(word):
                word = word[:-1]
            low = word.lower()
            if len(low) < 2 or low in known:
                continue
            seen[low] += 1
            if latin is None:
                latin = set(_LATIN_TOKEN.findall(russian))
                cyrillic = set(_RUSSIAN_ABBREVIATION.findall(russian))
            # Kept in another spelling (Unix beside UNIX), it is kept all
            # the same; only the abbreviation's spelling is written.
            if word in latin:
                kept[low] += 1
                if packages is not None:
                    keepers[low].update(packages[k])
            if not _abbreviation_like(word):
                continue
            strong[low] += 1
            if word in latin:
                spelling[low][word] += 1
            for abbreviation in cyrillic:
                rendered[low][abbreviation] += 1
                if packages is not None:
                    renderers[low][abbreviation].update(packages[k])
    out = {}
    for word, n in strong.items():
        if n < _ABBREVIATION_LEAST or 2 * n < seen[word]:
            continue
        if spelling[word] and kept[word] >= _ABBREVIATION_SHARE * seen[word] and (
                packages is None or len(keepers[word]) >= _ABBREVIATION_PACKAGES):
            out[word] = min(spelling[word].items(), key=lambda item: (-item[1], item[0]))[0]
            continue
        if not rendered[word]:
            continue
        # The most frequent; of equals, the first in code order.
        russian, m = min(rendered[word].items(), key=lambda item: (-item[1], item[0]))
        if (m >= _ABBREVIATION_LEAST and m >= _ABBREVIATION_RENDERED * seen[word] and m > kept[word]
                and (packages is None or len(renderers[word][russian]) >= _ABBREVIATION_PACKAGES)):
            out[word] = russian
    return out


# How a Russian letter sounds in Latin ones, to tell a name the dictionary
# only spells in Cyrillic (Linux: Линукс) from a word it translates.
_CYRILLIC_SOUNDS = dict(zip(
    "абвгдеёжзийклмнопрстуфхцчшщъыьэюя",
    ["a", "b", "v", "g", "d", "e", "e", "zh", "z", "i", "i", "k", "l", "m", "n", "o", "p", "r", "s", "t", "u",
     "f", "kh", "ts", "ch", "sh", "shch", "", "y", "", "e", "yu", "ya"]))


def _latin_sound(word):
    word = word.lower().replace("ph", "f").replace("x", "ks").replace("w", "v").replace("ck", "k").replace("q", "k")
    return re.sub(r"c(?=[aou]|$)", "k", word)


def spelt_in_cyrillic(word, translation):
    """Whether a translation merely spells the Latin word in Cyrillic
    letters (linux: Линукс, debian: Дебиан), letter by letter."""
    sound = [_CYRILLIC_SOUNDS.get(c) for c in translation.lower()]
    return bool(sound) and None not in sound and "".join(sound) == _latin_sound(word)


def spelt_only(direction):
    """The headwords whose every translation only spells them in Cyrillic:
    the dictionary gives no sense a name in the text could lose."""
    out = set()
    for word, entry in direction.entries.entries.items():
        senses = [t for ts in entry.parts.values() for t in ts]
        if senses and all(spelt_in_cyrillic(word, t) for t in senses):
            out.add(word)
    return out


def names_borrowed(names, pairs, known=frozenset()):
    """The names another direction learnt ({word: spelling}) that this one
    may take: its dictionary (`known`) does not hold them (dom, ma: words of
    the language) and its own pairs, where they hold the word at all, keep
    it as written in a clear majority of its uses (the other corpus already
    vouches for the name: GIMP, kept in five of six German messages). The software is the same whatever
    language its messages were translated from; the largest corpus sees
    most of its names. An abbreviation rendered by a Russian one (db: дБ)
    passes where the pairs render it alike."""
    wanted = {w for w in names if w not in known}
    seen = collections.Counter()
    kept = collections.Counter()
    for source, russian in pairs:
        written = None
        for word in _NAME_TOKEN.findall(source):
            low = word.lower()
            if low not in wanted:
                continue
            seen[low] += 1
            if written is None:
                written = set(_LATIN_TOKEN.findall(russian)) | set(_RUSSIAN_ABBREVIATION.findall(russian))
            kept[low] += (word if names[low].isascii() else names[low]) in written
    return {w: names[w] for w in sorted(wanted) if kept[w] >= _ABBREVIATION_SHARE * seen[w]}


def abbreviations_through(entries, pairs, packages=None, known=frozenset()):
    """{lower-cased word: Russian translation} of the abbreviations another
    direction's dictionary translates (`entries`, English: id:
    идентификатор) that this one (`known`) lacks, where the training pairs
    render the abbreviation by that word or keep it as written in most of
    its uses, rendering it so in several packages' messages (German and
    French text write ID as English does; their Russian says
    идентификатор or keeps ID)."""
    seen = collections.Counter()
    agreed = collections.Counter()
    rendered = collections.Counter()
    renderers = collections.defaultdict(set)
    wanted = {}
    for k, (source, russian) in enumerate(pairs):
        lowered = None
        for word in _NAME_TOKEN.findall(source):
            low = word.lower()
            if not _abbreviation_like(word) or len(low) < 2 or low in known:
                continue
            translation = wanted.get(low)
            if translation is None:
                entry = entries.get(low)
                first = [textdic.plain(ts[0]) for ts in entry.parts.values() if ts][:1] if entry is not None else []
                translation = wanted[low] = first[0] if first and " " not in first[0] and \
                    _RUSSIAN_WORD.match(first[0]) else ""
            if not translation:
                continue
            seen[low] += 1
            if lowered is None:
                lowered = russian.lower()
            if translation[:max(3, len(translation) - 2)] in lowered:
                rendered[low] += 1
                agreed[low] += 1
                if packages is not None:
                    renderers[low].update(packages[k])
            elif word in set(_LATIN_TOKEN.findall(russian)):
                agreed[low] += 1
    return {w: wanted[w] for w in sorted(rendered)
            if rendered[w] >= _ABBREVIATION_LEAST and agreed[w] >= _ABBREVIATION_SHARE * seen[w]
            and (packages is None or len(renderers[w]) >= _ABBREVIATION_PACKAGES)}


# A Russian word in small letters: a translation an abbreviation may borrow.
_RUSSIAN_WORD = re.compile(r"^[а-яё]+$")


# How often a short message must be translated the same way, and what share
# of its translations that way must have, to make a glossary entry.
_GLOSSARY_LEAST = 2
_GLOSSARY_SHARE = 0.5
_GLOSSARY_WORDS = 3


def glossary(pairs, language, lemmas, function_words=frozenset(), readings=None):
    """[(headword, class, translation)] of the short messages translated
    the same way again and again, whose Russian begins with a dictionary
    form (a plural or an imperative is no translation to store). A
    translation of one word takes the class the morphology (`readings`,
    {word: [Reading]}) gives it as a lemma (Contents: содержимое, a noun
    for all its adjective's ending); its ending tells the class of the
    others. A word the morphology reads only as a form of another lemma
    (Details: подробности, the plural of подробность) makes no entry: the
    source word's own lemma (detail) translates it in its number."""
    seen = {}
    for source, russian in pairs:
        src, ru = corpus_pairs.words(source, language), corpus_pairs.words(russian, "RU")
        if not (1 <= len(src) <= _GLOSSARY_WORDS and 1 <= len(ru) <= _GLOSSARY_WORDS):
            continue
        # Nothing but the words and closing punctuation ("Open…", "Tabs:").
        rest = corpus_pairs._WORD.sub("", source.replace("’", "'")).strip(" .…:!?")
        if rest:
            continue
        seen.setdefault(" ".join(src), collections.Counter())[" ".join(ru)] += 1
    out = []
    for head, counter in sorted(seen.items()):
        translation, n = counter.most_common(1)[0]
        if n < _GLOSSARY_LEAST or n < _GLOSSARY_SHARE * sum(counter.values()):
            continue
        if translation.split(" ")[0] not in lemmas or textdic.headword_problem(head, language):
            continue
        if " " in head and any(w in function_words for w in head.split(" ")):
            continue  # "go to": the function word's own entry translates it
        if not textdic.encodable(head, language) or not textdic.encodable(translation, "RU"):
            continue
        cls = ru_readings.russian_class(translation, readings) if " " not in translation else None
        if cls is None and " " not in translation and ru_readings.form_class(translation, readings):
            continue  # a form of another lemma (Details: подробности, подробность's plural)
        out.append((head, cls or sources.guess_russian_class(translation), translation))
    return out


def add_glossary(direction, items):
    """Adds glossary items: a new headword takes them as its entry; a
    headword the dictionary holds gets the translation after its own senses
    of that class (a new part after its others). Returns the number of
    translations added."""
    entries = direction.entries.entries
    fixed = bilingual.fixed_words(direction)
    added = 0
    for head, cls, translation in items:
        entry = entries.get(head)
        if head in fixed or (entry is not None and entry.base is not None):
            continue
        if entry is not None and translation in map(textdic.plain, entry.parts.get(cls, ())):
            continue
        if entry is not None and len(entry.parts.get(cls, ())) >= direction.entries.max_per_part:
            continue
        first = entry is None or not entry.parts.get(cls)
        direction.entries.add(head, cls, textdic.combination(translation, cls, direction.source) if first else translation)
        direction.glossary.add(head)
        direction.glossary_senses.add((head, cls, translation))
        added += 1
    return added
