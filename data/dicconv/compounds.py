"""German compounds as the aligned corpus renders them.

The lookup translates a compound the dictionary lacks part by part; a
compound the dictionary holds has its own senses. Where the pairs say a
compound in two Russian words (Startdatum: дата начала, Systemaufruf:
системный вызов) that its entry does not give first, that rendering goes
first (compound_renderings); where they render a modifier, as the first
part of compounds, by one Russian adjective before the head's noun
(Haupt|fenster: главное окно), the compounds of that modifier take the
adjective instead of the genitive the lookup would put after the head
(compound_modifier_adjectives).
"""

import collections

from . import bilingual, lemmas, link_evidence, ru_readings, source_terms, textdic, word_alignment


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
    if direction.source != "DE" or aligned is None or not aligned.readings:
        return {}
    entries = direction.entries.entries
    lemma = word_alignment.Lemmatiser(direction)
    heads = {}
    lent = {}  # a compound the dictionary lacks: its head's entry

    def words_of(entry, classes):
        return {w.replace("ё", "е") for c in classes for t in entry.parts.get(c, ()) for w in link_evidence.sense_words(t)}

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
                    checked[span] = source_terms._span_rendering(span, ru_lemmas[lo:hi + 1], aligned.readings)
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
        if " " in textdic.plain(first) or n < _COMPOUND_LEAST or n < _COMPOUND_SHARE * attempts or have < _COMPOUND_PACKAGES \
                or textdic.plain(first).replace("ё", "е") == rendering.replace("ё", "е") \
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
        translation = textdic.combination(rendering, "N", direction.source)
        entries[key].parts["N"] = [translation] + [t for t in senses if textdic.plain(t) != rendering]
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
    if direction.source != "DE" or aligned is None or not aligned.readings:
        return {}
    entries = direction.entries.entries
    lemma = word_alignment.Lemmatiser(direction)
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
                    found = split[0], {w.replace("ё", "е") for t in head.parts.get("N", ()) for w in link_evidence.sense_words(t)}
            parts_of[key] = found
        return parts_of[key]

    used = {w.replace("ё", "е") for w in bilingual.russian_lemmas(direction)}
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
                                 for n in nouns if a.cls == "A" and a.lemma not in ru_readings._PRONOMINAL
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
    if not found:
        return 0
    entries = direction.entries.entries
    lemma = word_alignment.Lemmatiser(direction)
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
        first = textdic.plain(entry.parts["N"][0])
        if head is None or not head.parts.get("N") or " " in first or first != textdic.plain(head.parts["N"][0]):
            continue
        noun = textdic.lower_word(first, "RU")
        plain = noun.replace("ё", "е")
        gender = next((g for r in (readings or {}).get(noun) or (readings or {}).get(plain, ())
                       if r.cls == "N" and r.lemma.replace("ё", "е") == plain and "N" in r.cases
                       for g in (r.gender_number(),) if g), None)
        if gender is None:
            continue
        rendering = source_terms._adjective_as(found[split[0]], gender) + " " + first
        entry.parts["N"] = [textdic.combination(rendering, "N", direction.source)] + entry.parts["N"]
        senses[key] = rendering
        direction.glossary_senses.add((key, "N", rendering))
        added += 1
    return added
