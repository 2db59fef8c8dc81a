"""Two-word terms of the source languages learnt from the aligned corpus.

A pair of source words (passive socket, privater Schlüssel, clé privée)
that the pairs render again and again by the same Russian words becomes a
noun entry of the dictionary into Russian, under the forms the lookup finds
it by. The Russian side must read, by the morphology, as a noun phrase in
its dictionary form (well_formed_term, dictionary_form): adjectives that
agree with the noun, words after the noun in the genitive. The terms are
listed with their evidence in text/terms-XXru.txt.
"""

import collections
import re

from . import bilingual, link_evidence, ru_readings, textdic, word_alignment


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
    if not all(ru_readings._is_russian(w) for w in forms) or any(_INFINITIVE.search(w) for w in forms + lemmas):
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
            return [ru_readings.Reading(form, "A", gender + ("" if gender == "p" else "s"), "N")]
    return [ru_readings.Reading(form, "N", g + "s", "NG") for g in "mfn"]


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
    if not all(found) or any(ru_readings.function_word(w, readings) or any(r.cls in ru_readings._FUNCTION_CLASSES for r in rs)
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
                if match is None or match.lemma in ru_readings._PRONOMINAL or match.lemma[-2:] not in ("ый", "ий", "ой"):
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
    lemma = word_alignment.Lemmatiser(direction)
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
    sense_lemmas = bilingual.russian_lemmas(direction)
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
            if len(set(words)) < 3 or any(not ru_readings._is_word(w) or _function_word(w, core) for w in words):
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
                if words[0] == words[1] or any(not ru_readings._is_word(w) or _function_word(w, core) for w in words):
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
                own.update(link_evidence.sense_words(first[0])[:1] if first else ())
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
        translation = textdic.combination(russian, "N", direction.source)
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
