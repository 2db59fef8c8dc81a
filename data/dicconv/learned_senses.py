"""Senses and headwords the aligned corpus adds or moves up.

Into Russian: a word the dictionary lacks, or a noun or adjective whose
senses lack the field's word, takes the Russian word the corpus links it to
most, from enough pairs and packages (learned_entries, led_by_corpus); an
international word needs less evidence when the two spellings are alike.
The morphology settles the class of each single-word translation
(settle_classes). Out of Russian: the translations of each reversed entry
are ordered by the links (rank_reversed), a headword the corpus links to
one source word far more than to any other gets that word first
(linked_senses), Russian words the reversal lacks are learnt from the links
(learned_reversed), and headwords that are only inflected forms go.
"""

import collections
import difflib
import os
import re

from . import bilingual, link_evidence, ru_readings, sources, textdic, word_alignment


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


_ADJECTIVE_ENDING = re.compile(r"(?:ый|ий|ой|ая|яя|ое|ее|ые|ие)$")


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
    lemma = word_alignment.Lemmatiser(direction, tables=False)
    by_table = word_alignment.Lemmatiser(direction)
    links = collections.defaultdict(collections.Counter)
    for forms, russian, pair_links in zip(aligned.forms, aligned.russian, aligned.links):
        for i, j in pair_links:
            links[forms[i]][russian[j]] += 1
    ru_classes = ru_classes or {}
    new, plurals = [], []
    # The words learnt by their likeness to the Russian word alone.
    direction.learnt_alike = set()
    endings = word_alignment._PLURALS.get(direction.source, ())
    for form, counter in sorted(links.items()):
        if not ru_readings._is_word(form) or form in direction.core_words:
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
                     and _alike_reading(form, russian, ru_readings.russian_class(russian, aligned.readings), direction.source))
            if (clear or alike) and ru_readings._is_russian(russian):
                cls = ru_classes.get(russian) or ru_readings.russian_class(russian, aligned.readings) or \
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
        nouns = {link_evidence.sense_words(t)[0] for t in entry.parts["N"] if link_evidence.sense_words(t)}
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
        found = [(w, company) for w, company in found if ru_readings.russian_class(w, aligned.readings) in classes]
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
        if n < _NEW_LEAST or not ru_readings._is_russian(russian):
            continue
        cls = ru_readings.russian_class(russian, aligned.readings)
        if cls not in _LED_CLASSES or cls not in entry.parts or cls not in direction.pivot[head] \
                or not textdic.encodable(russian, "RU"):
            continue
        if n < _NEW_SHARE * sum(counter.values()) and (
                cls != entry.classes()[0] or _of_a_part(entries, head, russian)
                or not _beats_unused_first(aligned, head, entry.parts[cls], counter, russian, direction.source)):
            continue
        if entry.parts[cls] and textdic.plain(entry.parts[cls][0]) == russian:
            continue
        # The aligner links a word to one word of a rendering it gives whole
        # (Werkzeugkasten: панель of панель инструментов): the word alone
        # would lose the rest.
        if any(russian in textdic.plain(t).split(" ") for t in entry.parts[cls] if " " in textdic.plain(t)):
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
                    ts and textdic.plain(ts[0]) == russian for ts in entry.parts.values()):
                return True
    return False


def _beats_unused_first(aligned, head, senses, counter, russian, language):
    """Whether `russian`, the word the links of a pivot entry's part lead
    with, goes before the part's first sense (`senses`), which the corpus
    all but never says: see _UNUSED_FIRST_LEAST."""
    n = counter[russian]
    if n < _UNUSED_FIRST_LEAST or any(k * _UNUSED_FIRST_LEAD > n for w, k in counter.items() if w != russian):
        return False
    first = link_evidence.sense_words(senses[0]) if senses else []
    said = sum(k for w, k in counter.items() if first and w.startswith(first[0][:max(3, len(first[0]) - 2)]))
    if said * _UNUSED_FIRST_RATIO >= n:
        return False
    found = aligned.link_packages(russian, head, language)
    return found is None or found >= _UNUSED_FIRST_PACKAGES


def _bare_form(form):
    """A source form without the elided word before it (l'ouverture)."""
    m = word_alignment._ELIDED.match(form)
    return form[m.end():] if m and m.end() < len(form) else form


def add_led(direction, led):
    """Puts each of led_by_corpus's Russian words first in its part, and
    that part first; returns their number."""
    entries = direction.entries.entries
    for head, cls, russian, _ in led:
        entry = entries[head]
        rest = [t for t in entry.parts[cls] if textdic.plain(t) != russian]
        # Only the first sense may be written as a word combination.
        entry.parts[cls] = [russian] + [textdic.plain(t) for t in rest]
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
    for head, text in ru_readings._morphology_lines(heads, rugram, morphology, "--readings", "readings"):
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
    forms = link_evidence.linked_forms(aligned, out_of_ru.entries.entries) if aligned.readings else {}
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
        if link_evidence.oblique_only(word, forms.get((word, best)), aligned.readings):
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
    linked = link_evidence.links_by_russian(aligned, out_of_ru.target)
    source_entries = forward.entries.entries
    forms = link_evidence.linked_forms(aligned, out_of_ru.entries.entries) if aligned.readings else {}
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
        if n < _SENSE_LEAST or n < _SENSE_SHARE * sum(counter.values()) or not ru_readings._is_word(source):
            continue
        # Many links from one or two packages are how those packages speak
        # (пир: peer in a file-sharing client), not what the word means.
        if (aligned.link_packages(word, source, out_of_ru.target) or _SENSE_PACKAGES) < _SENSE_PACKAGES:
            continue
        if source in forward.core_words or word in link_evidence.AUXILIARIES or ru_readings.function_word(word, aligned.readings):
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
                link_evidence.oblique_only(word, forms.get((word, source)), aligned.readings):
            continue
        translation = textdic.clean_translation(source, out_of_ru.target)
        if translation is None or (cls == "V" and not textdic.reads_as_infinitive(translation, out_of_ru.target)):
            continue
        entry.parts[cls].insert(0, translation)
        added += 1
    return added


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
    renderings = [textdic.lower_word(textdic.plain(t), "RU") for ts in source_entry.parts.values() for t in ts]
    if russian in renderings:
        return False
    # A short word shares less of its stem with its derivatives (поле:
    # полый, бит: битый).
    return any(len(w) >= 3 and len(os.path.commonprefix((w, russian))) >= min(4, len(w) - 1)
               and russian not in (w + "ся", w + "сь")
               and (linked_from is None or w == russian or linked_from.get(w, 0) >= _SENSE_ATTESTED)
               for t in renderings for w in t.split(" "))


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


def _adjective_form(word, readings):
    """Whether the morphology reads a word as a form of an adjective of
    its own (беременная, гостиная: an adjective's part may list its
    feminine), not only of a participle (содержимое is содержимый's, the
    participle of содержать: the noun is meant)."""
    found = readings.get(word) if readings else ()
    participles = {r.lemma for r in found if r.cls == "E"}
    return any(r.cls == "A" and r.lemma != word and r.lemma not in participles for r in found)


def settle_classes(direction, readings):
    """Puts each single-word translation of a noun's or adjective's part
    where the morphology (`readings`, {word: [Reading]}) says it belongs
    (see _MOVED_TO) and drops the oblique forms (oblique_form) beside
    other translations. The core
    and interface lexicons' words keep their hand-made parts. Returns
    (moved, dropped)."""
    fixed = bilingual.fixed_words(direction)
    moves = _MOVED_TO_BY_SOURCE.get(direction.source, _MOVED_TO)
    moved = dropped = 0
    for head, entry in direction.entries.entries.items():
        if head in fixed or entry.base is not None:
            continue
        for cls in [c for c in entry.parts if c in moves]:
            ts = entry.parts[cls]
            for t in list(ts):
                if " " in t or not ru_readings._is_russian(t):
                    continue
                # A loanword the morphology lacks may spell another word's
                # case (авиатехника, энзим): the last translation of a part stays.
                if cls != "V" and ru_readings.oblique_form(t, readings) and len(ts) > 1:
                    ts.remove(t)
                    dropped += 1
                    continue
                other = ru_readings.russian_class(t, readings)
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
    linked = link_evidence.links_by_russian(aligned, out_of_ru.target)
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
        if russian in entries or not ru_readings._is_russian(russian) or textdic.headword_problem(russian, "RU") is not None:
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
        if n < _NEW_LEAST or n < _NEW_SHARE * sum(counter.values()) or not ru_readings._is_word(source):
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
