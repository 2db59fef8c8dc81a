"""Fixed phrases of a preposition and a noun learnt from the aligned corpus.

A phrase that the corpus renders as a unit from enough packages (par
exemple: например, в качестве: als, за пределами: outside) becomes an entry
of its own: a preposition with the case it governs where the phrase ends
in one, else an adverb. Both directions are learnt from the same pairs;
the phrases are listed with their evidence in text/fixed-XXru.txt.
"""

import collections

from . import ru_readings, source_terms, textdic, word_alignment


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
    lemma = word_alignment.Lemmatiser(direction)

    def preposition(word):
        return "P" in core.get(word, ())

    def classes(word):
        entry = entries.get(lemma(word))
        return set(entry.parts) if entry is not None else set()

    def first(word):
        entry = entries.get(lemma(word))
        if entry is None or not entry.parts:
            return []
        return [w for t in entry.parts[entry.classes()[0]][:1] for w in textdic.plain(t).split(" ")]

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

    return {"preposition": preposition, "function": lambda w: source_terms._function_word(w, core) or len(w) < 3, "lemma": lemma,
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
        if not all(ru_readings._CYRILLIC.match(w) for w in words) or all(r.cls == "A" for r in readings.get(words[-1], ())):
            return False
        return preposition(words[0]) or all(
            any(r.cls in "DPCG" for r in readings.get(w, ())) for w in words)

    def noun(word):
        found = readings.get(word)
        return bool(found) and found[0].cls == "N" and (entries.get(found[0].lemma) is not None or not entries)

    def function(word):
        # A pronoun's form may read first as a rarer noun (котором: котор).
        return ru_readings.function_word(word, readings) or len(word) < 3 or lemma(word) in ru_readings._PRONOMINAL or any(
            r.lemma in ru_readings._PRONOMINAL for r in readings.get(word, ()))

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


def write_fixed_phrases(fixed, path):
    """The fixed phrases for a reader: phrase, rendering, pairs, share of
    the pairs the phrase stands in, packages, one a line."""
    with open(path, "w", encoding="utf-8") as f:
        f.write("# Fixed phrases learnt from the aligned corpus: phrase, rendering, pairs, share, packages\n")
        for item in fixed:
            f.write(f"{item.phrase}\t{item.rendering}\t{item.pairs}\t{item.share:.2f}\t{item.packages}\n")
