"""Russian noun phrases learnt from the aligned corpus as headwords of the
reversed dictionaries.

A Russian term (буфер обмена, закрытый ключ) that the pairs render one way
from several packages becomes a phrase headword out of Russian: clipboard,
Zwischenablage, presse-papiers; word by word the lookup would translate
each word on its own. German takes only a one-word rendering whose gender
it knows, as it would not decline the words of a phrase. A term that begins
with adjectives is entered under their lemmas too (lemma_headword), which
the Russian lookup finds it by. The terms are listed with their pairs and
packages in text/terms-ruXX.txt.
"""

import collections

from . import ru_readings, source_terms, textdic, word_alignment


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
    found = source_terms._german_adjective(word, lemma, entries)
    entry = entries.get(found)
    if entry is None or entry.base is not None or "A" not in entry.parts:
        return None
    endings = source_terms._GERMAN_ADJECTIVE_ENDINGS if found == word else ("e",)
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
    lemma = word_alignment.Lemmatiser(forward)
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
                textdic.lower_word(textdic.plain(t), "RU") == term for ts in entry.parts.values() for t in ts) \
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
                oblique = source_terms._nominative_rendering(span, ru_lemmas[lo:hi + 1]) is None
                if oblique:
                    key = tuple(span)
                    if key not in oblique_forms:
                        found = source_terms.dictionary_form(span, aligned.readings)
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
                        w in aligned.readings and not ru_readings.function_word(w, aligned.readings)
                        and not any(r.cls in ru_readings._FUNCTION_CLASSES for r in aligned.readings[w])
                        and not all(r.lemma in ru_readings._PRONOMINAL for r in aligned.readings[w]) for w in span) \
                        and source_terms.well_formed_term(tuple(span), aligned.readings)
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
                                r.lemma in ru_readings._PRONOMINAL for w in span for r in aligned.readings.get(w, ())):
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
                    m = word_alignment._ELIDED.match(words[0])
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
