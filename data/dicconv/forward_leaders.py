"""The clear leader among the corpus's renderings of a source word, into
Russian.

The lead that leaders.py measures also mends the dictionaries into
Russian: a noun or adjective whose entry lacks the field's word takes it
first (Ebene: слой, local: локальный); the interface lexicon's own senses
of a noun are ordered by it (volume: громкость before том); an adjective
that is a participle takes the participle the corpus says (loaded:
загруженный, not пьяный), and a German or French past participle the
participle of its verb's first sense (verzerrt: искажённый); a noun takes
the Russian adjective the corpus renders it by before another noun (child
process: дочерний процесс).
"""

import collections
import os

from . import bilingual, derived, leaders, link_evidence, ru_readings, textdic


# The conjunctions that open a clause a verb governs (note that).
_CLAUSE_WORDS = {"DE": frozenset(("dass",)), "EN": frozenset(("that",)), "FR": frozenset(("que",))}


# The classes whose first sense a leader the entry lacks may take into
# Russian. A verb's links part between its aspect partners and, in German,
# between the verb and the verbs its particle makes (geben Sie ... ein:
# ввести), so a verb's leader there says less of the verb alone.
_FORWARD_CLASSES = ("N", "A")


def lead_forward(direction, aligned):
    """Gives a noun or adjective entry of a dictionary into Russian, as its
    first sense, the Russian word the aligned corpus clearly leads with
    when the entry lacks it (Abbildung: рисунок, Ebene: слой, local:
    локальный), of the entry's class by the Russian morphology; the words
    of the core and interface lexicons keep their hand-made senses. A verb
    leads as the verb's leader does (transform: преобразовать), and an
    English noun entry's verb goes first with its leader where the corpus
    says that verb at least twice as often as all nouns together (flip:
    отразить, not щелчок). Returns the number of entries changed."""
    if aligned is None or not aligned.readings:
        return 0
    entries = direction.entries.entries
    fixed = bilingual.fixed_words(direction)
    links = collections.defaultdict(collections.Counter)
    # A modifier's links order the senses it has but bring it no new one:
    # inside its compounds it takes the compound's sense (Stichwort: метка,
    # Kopfzeile: заголовок), which alone it seldom has.
    for (source, russian), n in link_evidence.entry_links(direction, aligned, parts=False).items():
        links[source][russian] += n
    classes = leaders._russian_classes(aligned.readings)
    lexicon = getattr(direction, "lexicon_senses", set())
    participles = _present_participles(direction, links, classes)
    candidates = {}
    verb_candidates = {}
    crossed = set()
    for head, counter in links.items():
        entry = entries.get(head)
        if entry is None or entry.base is not None or not entry.parts or head in direction.core_words or " " in head:
            continue
        # A name (Aller, the river) has no sense a common word could lead.
        if all(textdic.plain(t)[:1].isupper() for part in entry.parts.values() for t in part):
            continue
        cls = entry.classes()[0]
        if cls in _FORWARD_CLASSES:
            if head in fixed:
                continue
            # A noun that is a verb too (run, play) is linked to the verb's
            # words wherever it is the verb: they say nothing of the noun's
            # sense, and would hide its leader (запуск behind запустить).
            said = counter if "V" not in entry.parts else collections.Counter(
                {w: k for w, k in counter.items() if cls in classes.get(w, ()) or "V" not in classes.get(w, ())})
            found = _forward_leader(direction, aligned, head, entry, cls, said, classes, entry.parts.values(),
                                    close=True)
        elif cls == "V" and entry.parts.get("N") and \
                (head, "N", textdic.lower_word(entry.parts["N"][0], "RU")) not in lexicon:
            # A verb's noun reading (beim Laden, the fix) is led by the
            # nouns its links give (загрузка, исправление), apart from the
            # verb's senses, which share the noun's stem; an interface
            # verb's noun the lexicon gives no reading of takes one too.
            nouns = collections.Counter({w: k for w, k in counter.items() if "N" in classes.get(w, ())})
            found = _forward_leader(direction, aligned, head, entry, "N", nouns, classes, [entry.parts["N"]])
        else:
            found = None
        if cls == "V" and head not in fixed:
            forms = participles.get(head)
            verb = _verb_leader(direction, aligned, head, entry, counter + forms[1] if forms else counter, classes,
                                also=forms[0] if forms else ())
            if verb is not None:
                verb_candidates[head] = verb
        elif cls == "N" and entry.parts.get("V") and direction.source in _CROSSING and head not in fixed:
            verb = _verb_leader(direction, aligned, head, entry, counter, classes)
            if verb is not None and counter.get(verb[0], 0) >= _CROSS_LEAD * _noun_links(counter, classes, verb[0]):
                verb_candidates[head] = verb
                crossed.add(head)
        if found is not None:
            candidates[head] = found
    # The links must come through the word itself or its plural: the
    # lemmatiser reads some other words as a headword by their ending
    # (nodes: nod, programming: programme), and their links are not its.
    own = collections.Counter()
    for forms, source, russian, pair_links in zip(aligned.forms, aligned.source, aligned.russian, aligned.links):
        for i, j in pair_links:
            found = candidates.get(source[i])
            if found is not None and found[0] == russian[j] and _plain_form(forms[i], source[i], direction.source):
                own[source[i]] += 1
    bound = leaders._bound_to_company(aligned, {(leader, head): cls for head, (leader, _, cls) in candidates.items()},
                              direction.core_words)
    changed = 0
    for head, (leader, n, cls) in sorted(candidates.items()):
        if own[head] * 2 < n or (leader, head) in bound:
            continue
        entries[head].parts[cls].insert(0, leader)
        changed += 1
    # A verb's links to its leader mostly beside a particle (turn ... off,
    # stellen Sie ... sicher) or one other word (mettre à jour: обновить)
    # are that phrase's, not the verb's; mostly before a clause (Beachten
    # Sie, dass: Заметьте, что) they are that construction's.
    bound = leaders._bound_to_company(aligned, {(leader, head): "V" for head, (leader, _) in verb_candidates.items()},
                              direction.core_words, leaders._PARTICLES_OF.get(direction.source, frozenset())
                              | _CLAUSE_WORDS.get(direction.source, frozenset()), verb_words=True)
    led = leaders._led(direction, "verbs")
    for head, (leader, held) in sorted(verb_candidates.items()):
        if (leader, head) in bound:
            continue
        ts = entries[head].parts["V"]
        led[head] = ("V", list(ts))
        if held is not None:
            ts.remove(held)
        ts.insert(0, held or leader)
        if head in crossed:
            parts = entries[head].parts
            entries[head].parts = {"V": parts["V"], **{c: t for c, t in parts.items() if c != "V"}}
        changed += 1
    return changed


# The sources where a noun entry's verb may go first by the corpus: English
# writes both with one spelling (flip, a flip), and its part-of-speech
# model still reads the class from the sentence; German and French tell
# them apart by their letters.
_CROSSING = frozenset(("EN",))
# How many times the links of all the Russian nouns but the verb's action
# nouns the verb leader must have.
_CROSS_LEAD = 2


def _noun_links(counter, classes, verb):
    """The links of a source word to Russian words that read as nouns and
    never as verbs, but for the nouns that name the verb's action (flip:
    отражение for отразить, the act the verb does)."""
    return sum(n for w, n in counter.items()
               if "N" in classes.get(w, ()) and "V" not in classes.get(w, ()) and not leaders._action_of(w, verb))


# Aspect partners whose stem alternates (защитить, защищать; ответить,
# отвечать; прервать, прерывать): a first sense and its partner are one
# verb to the tense.
_ALTERNATIONS = (("тить", "щать"), ("тить", "чать"), ("дить", "ждать"), ("мнить", "минать"), ("рвать", "рывать"))
# Verbs that render a construction more often than a verb (rendre visible:
# сделать видимым): they lead no verb.
_SUPPORT_VERBS = frozenset(("делать", "сделать"))


# The present participle's ending, by source language, and the infinitive
# endings of its verb (représentant: représenter, contenant: contenir).
_PRESENT_PARTICIPLES = {"FR": ("ant", ("er", "ir", "re"))}


def _present_participles(direction, links, classes):
    """{verb: ((participle,), Counter(Russian verb))} of the present
    participles the dictionary holds as words of their own (représentant,
    a representative; contenant, a container): the aligner reads them as
    those words, but their links to a Russian verb (представляющий:
    представлять) are the verb's, and say its sense where the verb's own
    forms are few."""
    found = _PRESENT_PARTICIPLES.get(direction.source)
    if found is None:
        return {}
    ending, infinitives = found
    entries = direction.entries.entries
    out = {}
    for form, counter in links.items():
        if not form.endswith(ending) or len(form) - len(ending) < 3:
            continue
        verbs = collections.Counter({w: n for w, n in counter.items() if "V" in classes.get(w, ())})
        if not verbs:
            continue
        for infinitive in infinitives:
            verb = form[: -len(ending)] + infinitive
            entry = entries.get(verb)
            if entry is not None and entry.base is None and "V" in entry.parts:
                forms, pooled = out.setdefault(verb, ((), collections.Counter()))
                out[verb] = (forms + (form,), pooled + verbs)
                break
    return out


# The links a verb's leader needs where the corpus never says the entry's
# first sense (eject: изгонять, извлечь 9 links; allocate: размещать,
# выделить): fewer will do than against a sense it says.
_LEAST_UNSAID = 8


def _verb_leader(direction, aligned, head, entry, counter, classes, also=()):
    """(leader, the sense of the entry that is it or None) when the links
    of a verb lead with a Russian verb other than the entry's first sense
    and its aspect partner, and that first sense is all but unused
    (transform: преобразовать, not превращать; retrieve: получить, not
    найти; remember: запомнить, not помнить); else None. Short of a clear
    lead the leader must beat a first sense the corpus never says, as a
    noun's must. The verbs count with their aspect partners, as the tense
    picks the aspect. The word the verb is linked to most, of whatever
    class, must be the leader or a word of its stem (write: запись beside
    записать): where it is another (please: пожалуйста), the verb links are
    the sentence's other verb (Please enter: Введите). A verb whose grammar
    builds a construction on its first sense ([&...]) keeps it. The
    packages may link `also`, the verb's present participles, instead."""
    ts = entry.parts.get("V")
    if not ts or "&" in entry.grammar.get("V", ""):
        return None
    verbs = {w: k for w, k in counter.items() if "V" in classes.get(w, ()) and w.endswith(link_evidence._INFINITIVE)
             and w not in link_evidence.AUXILIARIES and w not in _SUPPORT_VERBS and ru_readings._is_russian(w)}
    if not verbs:
        return None

    def one_verb(a, b):
        return (a == b or derived.might_be_aspect_pair(a, b) or b in derived.partner_candidates(a)
                or any(x.endswith(p) and y == x[:-len(p)] + i for x, y in ((a, b), (b, a)) for p, i in _ALTERNATIONS))

    def pooled(word):
        return sum(k for v, k in verbs.items() if one_verb(v, word))

    leader = max(verbs, key=lambda w: (pooled(w), verbs[w], w))
    n = pooled(leader)
    first = link_evidence.sense_words(ts[0])
    if n < _LEAST_UNSAID or not first or one_verb(first[0], leader) or leaders._same_stem(first[0], leader):
        return None
    # (the first sense's partner said where the first is not: превратить)
    first_links = pooled(first[0]) + (0 if first[0] in verbs else counter.get(first[0], 0))
    if first_links * leaders._FIRST_HOLDS >= n or (n < leaders._LEAST and first_links):
        return None
    second = max((pooled(w) for w in verbs if not one_verb(w, leader)), default=0)
    if n < leaders._LEAD * second and (n == second or first_links * leaders._UNATTESTED >= n):
        return None
    content = [(k, w) for w, k in counter.items() if classes.get(w, set()) & link_evidence._CONTENT_PARTS]
    top = max(content)[1] if content else leader
    if not (one_verb(top, leader) or _kin(top, leader)):
        return None
    kin = [w for w in verbs if one_verb(w, leader)]
    if max((leaders._link_packages(aligned, kin, word, direction.source) or 0 for word in (head,) + tuple(also)),
           default=0) < leaders._PACKAGES and aligned.packages is not None:
        return None
    if not textdic.encodable(leader, "RU"):
        return None
    held = next((t for t in ts if textdic.lower_word(textdic.plain(t), "RU") == leader), None)
    return leader, held


# How many times the links of the interface lexicon's first sense the
# lexicon's most-linked sense must have to go before it. The lexicon's own
# senses are all the field's words, so a smaller lead than a leader from
# outside them needs will do.
_LEXICON_LEAD = 1.5
# The links the lexicon's first sense must have for the comparison to say
# anything: a sense the corpus never uses lives in other text (child:
# ребёнок), the corpus's leader (потомок) is no better for it.
_LEXICON_SEEN = 5
# The packages in which a first sense is a field's word in its own right:
# the lexicon chose between two such words (setting: параметр beside
# настройка, display: дисплей beside отображение), and its choice stands.
_LEXICON_WIDE = 19


def lead_lexicon(direction, aligned):
    """Puts first, among the interface lexicon's own senses of a noun, the
    one the aligned corpus clearly leads with (volume: громкость 103 links,
    том 58; space: пробел before пространство). The lexicon chose the
    senses interface text means, but not which of them its text means
    most, and the field's word it put second lost to its order. A sense of
    the sources the lexicon left out does not lead (paragraph keeps абзац
    before параграф), nor does one whose links are a term's (e-mail:
    электронная почта keeps its place beside письмо: почта's links are its
    own). A verb's senses keep the lexicon's order: its links part
    between the aspects and the constructions the lexicon chose; so do an
    adjective's, among which stand the possessives (ses: свой, его).
    Returns the number of entries changed."""
    if aligned is None or not aligned.readings:
        return 0
    entries = direction.entries.entries
    lexicon = getattr(direction, "lexicon_senses", set())
    heads = {h for h in direction.lexicon_words if h not in direction.core_words and " " not in h}
    if not heads:
        return 0
    links = collections.defaultdict(collections.Counter)
    for (source, russian), n in link_evidence.entry_links(direction, aligned).items():
        if source in heads:
            links[source][russian] += n
    classes = leaders._russian_classes(aligned.readings)
    candidates = {}
    for head in sorted(heads):
        entry, counter = entries.get(head), links.get(head)
        if entry is None or entry.base is not None or not entry.parts or not counter:
            continue
        cls = entry.classes()[0]
        if cls != "N":
            continue
        ts = entry.parts[cls]
        own = [t for t in ts if (head, cls, textdic.lower_word(t, "RU")) in lexicon]
        if ts[0] not in own:
            continue
        found = _lexicon_leader(direction, aligned, head, cls, ts, own, counter, classes)
        if found is not None:
            candidates[head] = found + (cls,)
    bound = leaders._bound_to_company(aligned, {(word, head): cls for head, (word, _, cls) in candidates.items()},
                              direction.core_words)
    changed = 0
    led = leaders._led(direction, "lexicon")
    for head, (word, leader, cls) in sorted(candidates.items()):
        if (word, head) in bound:
            continue
        ts = entries[head].parts[cls]
        led[head] = (cls, list(ts))
        if leader in ts:
            ts.remove(leader)
        ts.insert(0, leader)
        changed += 1
    return changed


def restore_order(direction, kind):
    """Gives the entries a leading step of `kind` ("lexicon", "participles",
    "verbs", "modifiers": that one's readings are taken off) changed their
    senses' order back, once the dictionary into
    Russian no longer needs it. The order interface text leads with is that
    text's (space: пробел, received: полученный; jump: перейти), not the
    one a German or French word reached through the English one should
    take (Lagerraum through space, verbreitet through received:
    общепринятый); the lexicon's order serves the reversal too."""
    for head, (cls, ts) in leaders._led(direction, kind).items():
        if ts is None:
            direction.entries.entries[head].parts.pop(cls, None)
        else:
            direction.entries.entries[head].parts[cls] = ts


def _lexicon_leader(direction, aligned, head, cls, ts, own, counter, classes):
    """(lemma, sense) of the lexicon's sense of `own` the links lead with
    over the entry's first (see lead_lexicon), or None."""
    if len(own) < 2:
        return None

    def attested(t):
        return max((_kin_links(counter, w, cls, classes) for w in link_evidence.sense_words(t)), default=0)

    leader = max(own, key=lambda t: (attested(t) if " " not in textdic.lower_word(t, "RU") else -1, t))
    n, seen = attested(leader), attested(ts[0])
    word = textdic.lower_word(leader, "RU")
    if leader == ts[0] or " " in word or n < leaders._LEAST or n < _LEXICON_LEAD * seen or seen < _LEXICON_SEEN:
        return None
    if cls not in classes.get(word, ()):
        return None
    # The field's word is used across the packages; one trade's word (key:
    # ключ, the packages of encryption) may outnumber it in links but not
    # in the packages that use it.
    packages = aligned.link_packages(word, head, direction.source)
    first = link_evidence.sense_words(ts[0])
    if packages is not None and first:
        used = max(aligned.link_packages(w, head, direction.source) for w in first)
        if packages < leaders._PACKAGES or packages < used or used >= _LEXICON_WIDE:
            return None
    return word, leader


# The endings of a Russian adjective's or participle's full forms, the
# longest first, and the consonants after which the nominative ends in -ий.
_FULL_ENDINGS = ("ыми", "ими", "ого", "его", "ому", "ему", "ых", "их", "ым", "им", "ая", "яя", "ое", "ее", "ые", "ие",
                 "ую", "юю", "ой", "ей", "ый", "ий")
_SOFT_STEMS = ("ж", "ш", "щ", "ч", "г", "к", "х")


def participle_adjective(form):
    """The masculine nominative of a Russian participle form, full or short
    (загруженных, загружены, загружен: загруженный; сжата: сжатый), or None
    when the form has no participle's ending."""
    for ending in _FULL_ENDINGS:
        if form.endswith(ending) and len(form) - len(ending) >= 3:
            stem = form[:-len(ending)]
            return stem + ("ий" if stem.endswith(_SOFT_STEMS) else "ый")
    stem = form[:-1] if form.endswith(("а", "о", "ы")) else form
    if len(stem) < 4:
        return None
    if stem.endswith("н"):
        return stem + "ный"
    if stem.endswith("т"):
        return stem + "ый"
    return None


def lead_participles(direction, aligned):
    """Gives an adjective entry that is a verb's participle in the source
    (loaded, geladen, chargé) the Russian participle the aligned corpus
    renders it with, first, when the entry's own senses are the idiom's
    (loaded: пьяный, geladen: сдерживаемый) and all but unattested. The
    Russian text says the participle of its verb (загружен, загруженные),
    which the morphology reads as загрузить: those links are counted as the
    participle's adjective (загруженный), beside the adjectives linked as
    such; the verb's other forms (не удалось загрузить) are the verb's
    uses, no sense of the adjective. The links are the word's as it stands
    (geladen, though the lemmatiser reads it as laden). Returns the number
    of entries changed."""
    if aligned is None or not aligned.readings:
        return 0
    entries = direction.entries.entries
    fixed = bilingual.fixed_words(direction)

    def adjective_head(word):
        entry = entries.get(word)
        if entry is None or entry.base is not None or not entry.parts or word in fixed or " " in word:
            return False
        return entry.classes()[0] == "A"

    heads = {}
    counters = collections.defaultdict(collections.Counter)
    givers = collections.defaultdict(set)
    verbs = {}  # (head, participle) -> its verb
    lemmas_of = collections.defaultdict(set)  # head -> the lemmas its forms were read as (geladen: laden)
    packages = getattr(aligned, "packages", None)
    classes = leaders._russian_classes(aligned.readings)
    for k, (forms, source, russian, russian_forms, pair_links) in enumerate(zip(
            aligned.forms, aligned.source, aligned.russian, aligned.russian_forms, aligned.links)):
        for i, j in pair_links:
            head = heads.get(forms[i])
            if head is None:
                head = heads[forms[i]] = (forms[i] if adjective_head(forms[i]) else
                                          source[i] if adjective_head(source[i]) else "")
            if not head:
                continue
            if source[i] != head:
                lemmas_of[head].add(source[i])
            lemma, form = russian[j], russian_forms[j].lower()
            found = aligned.readings.get(form, ())
            if any(r.cls == "E" and r.lemma == lemma for r in found):
                word = participle_adjective(form)
                if word is not None:
                    verbs[(head, word)] = lemma
            elif "A" in classes.get(lemma, ()):
                word = lemma  # (an adjective competes; lead_forward leads with it)
            else:
                continue
            if word is None:
                continue
            counters[head][word] += 1
            if packages is not None:
                givers[(head, word)].update(packages[k])
    candidates = {}
    for head, counter in sorted(counters.items()):
        ts = entries[head].parts["A"]
        leader, n = max(counter.items(), key=lambda item: (item[1], item[0]))
        if (head, leader) not in verbs or n < leaders._LEAST or n < leaders._LEAD * leaders._runner_up(counter, leader):
            continue
        if packages is not None and len(givers[(head, leader)]) < leaders._PACKAGES:
            continue
        first = link_evidence.sense_words(ts[0]) if ts else []
        if first and _kin_links(counter, first[0], "A", classes) * leaders._FIRST_HOLDS >= n:
            continue
        if any(leaders._same_stem(leader, textdic.lower_word(t, "RU")) for t in ts[:1]) or not textdic.encodable(leader, "RU"):
            continue
        candidates[head] = leader
    # A participle said mostly beside one other word is that phrase's
    # (turned off: отключенный, passé en paramètre: переданный).
    bound = leaders._bound_to_company(aligned, {(verbs[(head, leader)], source): "A" for head, leader in candidates.items()
                                        for source in (head, *lemmas_of.get(head, ()))}, direction.core_words)
    changed = 0
    led = leaders._led(direction, "participles")
    for head, leader in sorted(candidates.items()):
        if any(key[0] == verbs[(head, leader)] and key[1] in (head, *lemmas_of.get(head, ())) for key in bound):
            continue
        ts = entries[head].parts["A"]
        led[head] = ("A", list(ts))
        held = next((t for t in ts if textdic.lower_word(t, "RU") == leader), None)
        if held is not None:
            ts.remove(held)
        ts.insert(0, held or leader)
        changed += 1
    return changed


# How often the corpus's Russian text must say a verb's passive participle
# before it renders a source participle whose own senses are another
# word's; how many links of its first sense leave the adjective as it is.
_PARTICIPLE_SEEN = 3
_PARTICIPLE_ATTESTED = 2


# The endings of a Russian passive participle, past (искажённый, сжатый) or
# present (рекомендуемый, видимый).
_PASSIVE_ENDINGS = ("нный", "тый", "емый", "имый")


def _passive_participles(aligned):
    """{Russian verb: Counter(its passive participle, masculine nominative)}
    of the corpus's Russian text (искажено, искажённые: искажённый, for
    исказить; рекомендуемые: рекомендуемый, for рекомендовать); a spelling
    with ё counts with the one without."""
    out = collections.defaultdict(collections.Counter)
    read = {}
    for russian, forms in zip(aligned.russian, aligned.russian_forms):
        for lemma, form in zip(russian, forms):
            key = (lemma, form)
            word = read.get(key)
            if word is None:
                low = form.lower()
                word = ""
                if any(r.cls == "E" and r.lemma == lemma for r in aligned.readings.get(low, ())):
                    word = participle_adjective(low) or ""
                    if not word.endswith(_PASSIVE_ENDINGS):
                        word = ""
                read[key] = word
            if word:
                out[lemma][word] += 1
    return out


def _verb_participle(verb, participles):
    """The passive participle the corpus says most of a Russian verb or of
    its aspect partners (исказить for искажать), with its count; (None, 0)
    for none."""
    found = collections.Counter()
    for lemma in (verb, *derived.partner_candidates(verb)):
        for word, n in participles.get(lemma, {}).items():
            found[word.replace("ё", "е")] += n
    if not found:
        return None, 0
    plain, n = max(found.items(), key=lambda item: (item[1], item[0]))
    spelt = [w for lemma in (verb, *derived.partner_candidates(verb)) for w in participles.get(lemma, {})
             if w.replace("ё", "е") == plain]
    return max(spelt, key=lambda w: ("ё" in w, w)), n


def participles_follow_verbs(direction, aligned):
    """Gives a German or French adjective entry that is a verb's past
    participle (verzerrt of verzerren, déformé of déformer) the Russian
    participle of that verb's first sense, first, when none of its senses
    is a word of the verb's (verzerrt: пристрастный, while verzerren is
    искажать), the corpus all but never links its first sense, links the
    verb to its first sense, and its Russian text says the participle
    (искажённый, of исказить).
    Interface text uses such a word as the state its verb leaves (Das Bild
    ist verzerrt: Изображение искажено), seldom in the figurative sense a
    general dictionary gives first. Returns the number of entries changed."""
    if aligned is None or not aligned.readings:
        return 0
    entries = direction.entries.entries
    fixed = bilingual.fixed_words(direction)
    classes = leaders._russian_classes(aligned.readings)
    participles = None
    links = None
    changed = 0
    led = leaders._led(direction, "participles")
    for head in sorted(entries):
        entry = entries[head]
        if entry.base is not None or not entry.parts or head in fixed or " " in head or head in led:
            continue
        if entry.classes()[0] != "A" or not entry.parts["A"]:
            continue
        verb = next((b for b in leaders._participle_bases(head, direction.source)
                     if b in entries and entries[b].base is None and entries[b].parts.get("V")), None)
        if verb is None:
            continue
        first = link_evidence.sense_words(entries[verb].parts["V"][0])
        if len(first) != 1 or not first[0].endswith(link_evidence._INFINITIVE):
            continue
        ts = entry.parts["A"]
        own = [w for t in ts for w in textdic.lower_word(textdic.plain(t), "RU").split(" ")]
        verb_words = [w for t in entries[verb].parts["V"] for w in link_evidence.sense_words(t)]
        if any(_kin(w, v) or leaders._same_stem(w, v) for w in own for v in verb_words):
            continue
        if participles is None:
            participles = _passive_participles(aligned)
            links = collections.defaultdict(collections.Counter)
            for (source, russian), n in link_evidence.entry_links(direction, aligned, parts=False).items():
                links[source][russian] += n
        # The verb's first sense must be the corpus's own rendering of it:
        # one a pivot left first (verstauben: собрать) makes no participle.
        verb_links = links.get(verb, {})
        if sum(verb_links.get(v, 0) for v in (first[0], *derived.partner_candidates(first[0]))) < _PARTICIPLE_SEEN:
            continue
        word, n = _verb_participle(first[0], participles)
        if word is None or n < _PARTICIPLE_SEEN or not textdic.encodable(word, "RU"):
            continue
        if any(leaders._same_stem(w, word) for w in own):
            continue
        said = link_evidence.sense_words(ts[0])
        if said and _kin_links(links.get(head, {}), said[0], "A", classes) >= _PARTICIPLE_ATTESTED:
            continue
        led[head] = ("A", list(ts))
        ts.insert(0, word)
        changed += 1
    return changed


def _forward_leader(direction, aligned, head, entry, cls, counter, classes, held_parts, close=False):
    """(leader, links, class) when the links of `counter` clearly lead with
    a Russian word of the class that the senses of `held_parts` lack and
    the part's first sense is all but unattested (with `close`, a leader
    short of a clear lead will do when the first sense is all but unused);
    else None."""
    if not counter:
        return None
    ts = entry.parts[cls]
    leader, n = max(counter.items(), key=lambda item: (item[1], item[0]))
    if n < leaders._LEAST or leader in link_evidence.AUXILIARIES:
        return None
    second = leaders._runner_up(counter, leader)
    if not ru_readings._is_russian(leader) or cls not in classes.get(leader, ()):
        return None
    # A word of the entry's senses in another form (ввода of устройство
    # ввода, кавычки) is the entry's own: a phrase's links, or the
    # ranking's to order. A phrase the word begins (gestion des ressources
    # humaines: управление людскими ресурсами) takes its links only where
    # the corpus says it with the word (mise à jour): _bound_to_company
    # tells.
    held = [w for part in held_parts for t in part for w in textdic.lower_word(textdic.plain(t), "RU").split(" ")]
    if any(leaders._same_stem(leader, w) for w in held):
        return None
    # An entry whose first sense opens with a preposition (durant: в
    # течение) reads as one, whatever its class: its links go to the words
    # beside it (во время), and no noun renders it.
    if ts and textdic.lower_word(textdic.plain(ts[0]), "RU").split(" ")[0] in textdic.RU_PREPOSITIONS:
        return None
    first = link_evidence.sense_words(ts[0]) if ts else []
    first_links = _kin_links(counter, first[0], cls, classes) if first else 0
    if first_links * leaders._FIRST_HOLDS >= n:
        return None
    if n < leaders._LEAD * second:
        # Short of a clear lead (kind: вид 14, тип 8), the most-linked word
        # still beats a first sense the corpus all but never uses (сорт),
        # as any of the field's words renders the word better than it. A
        # verb's noun reading is no such case: its noun links are mostly
        # the verb's own uses said as a noun (Measure: Измерение).
        if not close or n == second or first_links * leaders._UNATTESTED >= n:
            return None
    if (aligned.link_packages(leader, head, direction.source) or leaders._PACKAGES) < leaders._PACKAGES:
        return None
    if not textdic.encodable(leader, "RU"):
        return None
    return leader, n, cls


def _kin_links(counter, word, cls, classes):
    """The links of a Russian word and of the words of its class that share
    its root but for a suffix (специфичный for специфический) or are the
    word the sense writes in one of its forms (какой for the sense какая):
    the corpus attests the sense when it uses a kin word of it."""
    return sum(n for w, n in counter.items()
               if w == word or (cls in classes.get(w, ()) and (_kin(w, word) or leaders._same_stem(w, word))))


def _kin(a, b):
    stem = len(os.path.commonprefix((a, b)))
    return stem >= 5 and stem >= min(len(a), len(b)) - 4


# Endings of a noun's plural, by language (English's from its plural rule).
_PLURAL_ENDINGS = {"DE": ("e", "en", "n", "s", "er", "nen"), "FR": ("s", "x")}


# The French words that lose their vowel before the next (d'impression).
_ELIDED = ("l'", "d'", "j'", "n'", "s'", "qu'", "c'", "m'", "t'", "jusqu'", "lorsqu'", "puisqu'")


def _plain_form(form, head, language):
    """Whether a source word as it stands is the headword or its plural (in
    French also after an elided article or preposition: d'impression)."""
    if language == "FR" and "'" in form and not head.startswith(form[:form.index("'") + 1]):
        elided = form[:form.index("'") + 1]
        if elided in _ELIDED:
            form = form[len(elided):]
    if form == head:
        return True
    if language == "EN":
        return form == bilingual.plural_form(head)
    return any(form == head + e for e in _PLURAL_ENDINGS.get(language, ()))


# How a noun standing before another noun (after it, in French) must be
# rendered by one Russian adjective to take that adjective as its reading as
# a modifier: links, the share of the noun's links in that place, and the
# packages. The adjective must stay rare where the noun stands alone (less
# than _MODIFIER_ALONE of those links): account is учётная запись alone too,
# so учётный is part of its own rendering, no modifier of another noun's.
_MODIFIER_LEAST = 5
_MODIFIER_SHARE = 0.4
_MODIFIER_PACKAGES = 3
_MODIFIER_ALONE = 0.5
# The side of the noun a modifying noun stands on, by source language:
# before it in English (child process), after it in French (processus
# fils); German writes its compounds as one word.
_MODIFIER_SIDE = {"EN": 1, "FR": -1}


def modifier_adjectives(direction, aligned):
    """Gives a noun entry without an adjective reading the Russian adjective
    the aligned corpus renders it by where it modifies another noun (child
    process: дочерний процесс, root folder: корневая папка, dossier cible:
    целевая папка), so that the engine says дочерний before any noun, not only
    before those the learnt terms hold, where it would otherwise put the
    noun in the genitive (окно ребёнка). Returns the number of entries
    given one."""
    side = _MODIFIER_SIDE.get(direction.source)
    if aligned is None or not aligned.readings or side is None:
        return 0
    entries = direction.entries.entries
    core = direction.core_words

    def noun(word):
        entry = entries.get(word)
        return entry is not None and entry.base is None and bool(entry.parts) and entry.classes()[0] == "N"

    def candidate(word):
        return word not in core and noun(word) and "A" not in entries[word].parts

    classes = leaders._russian_classes(aligned.readings)
    placed = collections.defaultdict(collections.Counter)
    alone = collections.defaultdict(collections.Counter)
    packages = collections.defaultdict(set)
    names = aligned.packages or [()] * len(aligned.links)
    for source, russian, pair_links, named in zip(aligned.source, aligned.russian, aligned.links, names):
        for i, j in pair_links:
            word = source[i]
            if not candidate(word):
                continue
            k = i + side
            if 0 <= k < len(source) and noun(source[k]):
                placed[word][russian[j]] += 1
                packages[(word, russian[j])].update(named)
            else:
                alone[word][russian[j]] += 1
    given = 0
    for word, counter in sorted(placed.items()):
        adjectives = [(n, w) for w, n in counter.items() if "A" in classes.get(w, ()) and "N" not in classes[w]]
        if not adjectives:
            continue
        n, adjective = max(adjectives)
        seen_alone = sum(alone[word].values())
        if n < _MODIFIER_LEAST or n < _MODIFIER_SHARE * sum(counter.values()) or \
                alone[word][adjective] >= _MODIFIER_ALONE * seen_alone:
            continue
        if aligned.packages is not None and len(packages[(word, adjective)]) < _MODIFIER_PACKAGES:
            continue
        entries[word].parts["A"] = [adjective]
        # The reversal keeps the adjective's own words (отладочный: debug,
        # not debugging): restore_order takes the reading off again.
        leaders._led(direction, "modifiers")[word] = ("A", None)
        if direction.source == "FR":
            # A French plural that spells an adjective's form too gets no
            # entry of its own later (clés, of clé): the noun's terms need
            # it (Les clés privées: Закрытые ключи).
            plural = word + ("x" if word.endswith(("eau", "au", "eu")) else "" if word.endswith(("s", "x", "z")) else "s")
            if plural != word and plural not in entries:
                direction.entries.add_inflected(plural, "n", word)
        given += 1
    return given
