"""The clear leader among the corpus's renderings of a Russian word.

A common verb is rendered by many words across the corpus: получить is
erhalten in most packages, but also abrufen, bekommen, empfangen, holen;
сделать is machen, but also erstellen and durchführen. No one of them has
the share of all the links that a sense learnt from the corpus alone must
have, so the reversed entry kept whatever the reversal put first (a rare
literal word: davontragen, verfertigen). What tells the word's usual
rendering from the field's many others is its lead: a rendering the corpus
links far more often than the next one, in many packages, is the word's
own, where a rendering one package alone uses often (its trade's word) is
not. Such a leader goes first, unless the entry's first translation is
attested well enough to keep its place; where the first is all but unused
(davontragen), the most-linked rendering of many packages beats it even
without a clear lead.

Into Russian the same evidence mends nouns and adjectives whose entry
lacks the field's word (Ebene: слой, local: локальный), orders the
interface lexicon's own senses of a noun (volume: громкость before том),
and gives an adjective that is a participle the participle the corpus
says (loaded: загруженный, not пьяный).
"""

import collections
import os

from . import alignment, bilingual, derived, messages, textdic

# Links the leader needs, how many times the runner-up's links it must
# have, and the packages its links must come from.
_LEAST = 10
_LEAD = 2.0
_PACKAGES = 3
# The first translation keeps its place while it has one in _FIRST_HOLDS of
# the leader's links: the corpus attests it as one of the word's usual
# renderings.
_FIRST_HOLDS = 4
# A first translation with fewer than one in _UNATTESTED of the leader's
# links is all but unused by the corpus.
_UNATTESTED = 10
# The links a leader needs where the corpus links none of the entry's
# translations of its class, and the share of all the word's links (one in
# _UNUSED_SHARE) they must make.
_LEAST_UNUSED = 5
_UNUSED_SHARE = 3


def _runner_up(counter, leader):
    """The links of the best rendering other than the leader and its
    forms (octets of octet count with it)."""
    return max((n for w, n in counter.items() if w != leader and not _form_of(w, leader)), default=0)


def _aspect_partners(word, cls, linked, entries):
    """The aspect partners of a verb (told apart by their last letters:
    сохранять, сохранить) that the corpus links and the reversed dictionary
    holds as verbs. The tense, not the verb, chooses the aspect, so both
    render alike, and the corpus says most of the aspect its text prefers:
    help text saves with сохранить (save, 711 links), settings keep
    "Сохранять ..." (84), whose entry had only preserve and its kind."""
    if cls != "V" or len(word) < derived.LEAST_PARTNER_LETTERS:
        return ()
    found = []
    for partner in derived.partner_candidates(word):
        entry = entries.get(partner)
        if partner in linked and entry is not None and entry.base is None and "V" in entry.parts:
            found.append(partner)
    return tuple(found)


def _link_packages(aligned, words, leader, target):
    """How many packages link any of the Russian words to the leader (None
    without a package list)."""
    found = None
    for word in words:
        n = aligned.link_packages(word, leader, target)
        if n is not None:
            found = max(found or 0, n)
    return found


def _form_of(word, other):
    shorter, longer = sorted((word, other), key=len)
    return longer.startswith(shorter) and len(longer) - len(shorter) <= 2


def _own_reading(source_entry, cls, russian, core):
    """Whether the forward dictionary reads the source word as something the
    Russian word's class can take: the class itself, an English or French
    noun for an adjective (child process), or, for a function word of the
    core lexicon (haben, avoir, have), a reading that is the Russian word
    itself."""
    if source_entry is None:
        return False
    if core:
        return any(textdic.lower_word(messages.plain(t), "RU") == russian
                   for ts in source_entry.parts.values() for t in ts)
    return cls in source_entry.parts


# The endings of a Russian infinitive.
_INFINITIVE = ("ть", "ти", "чь", "ться", "тись", "чься")

# The endings of a Russian noun that names its verb's action (создание,
# открытие), and those of the nouns in -ка, -на after a consonant (вставка,
# очистка) or in -ена (отмена, замена, смена), whose action the German
# generator also says with the verb's infinitive, kept apart from the noun
# before or after it (Einfügen des Textes, Leeren des Papierkorbs).
_ACTION_ENDINGS = ("ние", "тие")
_SHORT_ACTION_ENDINGS = ("ка", "на")
_VOWEL_ACTION_ENDINGS = ("ена",)
_RUSSIAN_VOWELS = frozenset("аеёиоуыэюяйь")
# The endings of a German infinitive, which as a noun names the action
# (das Erstellen, das Hinzufügen).
_GERMAN_INFINITIVE = ("en", "ern", "eln")
# How far among a verb's senses the noun's verb may stand.
_ACTION_SENSES = 4


def _action_of(noun, verb):
    """Whether a Russian noun names the action of a verb: its stem is the
    verb's (создание: создать, перемещение: переместить, закрытие:
    закрыть, вставка: вставить), whose reflexive particle it drops."""
    if not verb.endswith(_INFINITIVE):
        return False
    if not noun.endswith(_ACTION_ENDINGS) and not (
            len(noun) >= 5 and noun.endswith(_SHORT_ACTION_ENDINGS)
            and (noun[-3] not in _RUSSIAN_VOWELS or noun.endswith(_VOWEL_ACTION_ENDINGS))):
        return False
    if verb.endswith(("ся", "сь")):
        verb = verb[:-2]
    stem = len(os.path.commonprefix((noun, verb)))
    return stem >= 4 and stem >= len(verb) - 5 and stem >= len(noun) - 6


def _action_reading(source_entry, russian, target):
    """Whether a German source word is a verb whose infinitive, as a noun,
    names the action the Russian noun names: the forward dictionary renders
    the verb by the noun's own verb (erstellen: создать, for создание).
    Interface text says "Erstellen der Datei" where the dictionaries know
    only a literary noun (Erschaffung)."""
    if target != "DE" or source_entry is None or "V" not in source_entry.parts:
        return False
    return any(_action_of(russian, textdic.lower_word(messages.plain(t), "RU"))
               for t in source_entry.parts["V"][:_ACTION_SENSES])


def _explained_elsewhere(russian, source_entry, linked_from, n, verb=False, phrases=True):
    """Whether the source word's links to the Russian word are another
    word's: the forward dictionary renders the source word only with a
    phrase that holds the Russian word (screensaver: хранитель экрана), or
    with another word of its stem that the corpus links to the source word
    at least as often (save: сохранить, whose forms the lemmatiser may take
    for сохранный's). An aspect partner (получать for получить) or the
    reflexive partner, or that partner's aspect partner (удалить for
    удаляться), is the same word's. Without `phrases` a phrase explains
    them only where its other words are short function words."""
    renderings = [textdic.lower_word(messages.plain(t), "RU") for ts in source_entry.parts.values() for t in ts]
    if russian in renderings:
        return False
    for t in renderings:
        for w in t.split(" "):
            if w == russian:
                # (что of потому что is no word the company check sees)
                if phrases or not any(len(o) > 3 for o in t.split(" ") if o != russian):
                    return True
                continue
            if len(w) < 3 or len(os.path.commonprefix((w, russian))) < min(4, len(w) - 1):
                continue
            # The verb whose action the noun names (очистить for очистка)
            # shares its rendering (löschen, das Löschen) rather than
            # taking the noun's links.
            if _action_of(russian, w):
                continue
            # No form of a verb reads as an adjective of its stem (открывается,
            # открытый): the adjective's links are its own.
            if verb and not w.endswith(_INFINITIVE):
                continue
            if russian in (w + "ся", w + "сь") or w in (russian + "ся", russian + "сь"):
                continue
            if bilingual.might_be_aspect_pair(w, russian):
                continue
            # The aspect partner of a reflexive verb's own verb is the same
            # word (удалить for удаляться, открыть for открываться).
            if russian.endswith(("ся", "сь")) and bilingual.might_be_aspect_pair(w, russian[:-2]):
                continue
            if linked_from.get(w, 0) >= n:
                return True
    return False


def _pooled(counter, russian, forward, kept=()):
    """The links of a Russian word by the source word's lemma: a form the
    forward dictionary leads to its base (gemacht: machen) counts with it,
    and so does a function word of the core whose reading is a form of the
    Russian word (hat: имеет, with haben: иметь, when haben is linked
    too); another function word (als, une) linked beside a content word is
    the aligner's noise and counts for none, but for those in `kept`
    (the words the reversed core renders a Russian word of the class by:
    dieser, for данный as for этот)."""
    entries = forward.entries.entries
    core = forward.core_words
    own_core = None
    for w in counter:
        entry = entries.get(w)
        if w in core and entry is not None and _core_reading(entry, russian, exact=True):
            own_core = w if own_core is None or counter[w] > counter[own_core] else own_core
    out = collections.Counter()
    for w, n in counter.items():
        entry = entries.get(w)
        if w in core:
            if w in kept or (entry is not None and _core_reading(entry, russian, exact=True)):
                out[w] += n
            elif own_core is not None and entry is not None and _core_reading(entry, russian, exact=False):
                out[own_core] += n
            continue
        base = entry.base if entry is not None and entry.base is not None else w
        if entry is None:
            base = _declined_base(w, forward)
        out[base] += n
    return out


# The separable particles a German participle takes its ge- after
# (angezeigt: anzeigen, festgelegt: festlegen).
_GERMAN_PARTICLES = ("ab", "an", "auf", "aus", "ein", "fest", "her", "hin", "mit", "nach", "vor", "weg", "zu",
                     "zurück", "zusammen")
# French past participles by their endings, with the infinitive endings
# they come from (chiffré: chiffrer, survenue: survenir, produit: produire).
_FRENCH_PARTICIPLES = (("ées", ("er",)), ("és", ("er",)), ("ée", ("er",)), ("é", ("er",)),
                       ("ies", ("ir",)), ("is", ("ir",)), ("ie", ("ir",)), ("i", ("ir",)),
                       ("ues", ("ir", "re", "oir")), ("us", ("ir", "re", "oir")), ("ue", ("ir", "re", "oir")),
                       ("u", ("ir", "re", "oir")), ("ites", ("ire",)), ("its", ("ire",)), ("ite", ("ire",)),
                       ("it", ("ire",)))


def _participle_bases(word, language):
    """The infinitives a source word may be the past participle of, by its
    letters alone (verschlüsselt: verschlüsseln, angezeigt: anzeigen,
    corrompu: corrompre, occurred: occur)."""
    if language == "EN":
        return alignment._english_stems(word) if word.endswith("ed") else ()
    if language == "FR":
        return tuple(word[: -len(end)] + inf for end, infs in _FRENCH_PARTICIPLES if word.endswith(end)
                     and len(word) - len(end) >= 3 for inf in infs)
    if language != "DE" or not word.endswith("t") or len(word) < 5:
        return ()
    stems = [word[:-1]]
    if word.startswith("ge"):
        stems.append(word[2:-1])
    for particle in _GERMAN_PARTICLES:
        if word.startswith(particle + "ge"):
            stems.append(particle + word[len(particle) + 2:-1])
    return tuple(stem + end for stem in stems for end in ("en", "n") if len(stem) >= 3)


def _participles_pooled(counter, forward, pooled=None):
    """The links of a Russian verb with those of a past participle counted
    for its verb, where the forward dictionary holds the verb and the
    participle as no verb or noun of its own (an adjective at most:
    beschädigt): the passive and the perfect say most of what a verb does
    in interface text (wurde verschlüsselt, a été chiffré, occurred), and
    the aligner leaves such forms as they stand. `pooled`, when given, gets
    {verb: [its participles counted]}."""
    entries = forward.entries.entries
    out = collections.Counter()
    for w, n in counter.items():
        own = entries.get(w)
        if own is not None and (own.base is not None or "V" in own.parts or "N" in own.parts):
            out[w] += n
            continue
        verb = next((b for b in _participle_bases(w, forward.source)
                     if b in entries and entries[b].base is None and "V" in entries[b].parts), None)
        out[verb or w] += n
        if verb is not None and pooled is not None:
            pooled.setdefault(verb, []).append(w)
    return out


def _linked_participles(aligned, out_of_ru, forward):
    """{Russian adjective: {verb: Counter(adjective)}} of the links by which
    the corpus gives a Russian adjective of the reversed dictionary a verb's
    participle that the forward dictionary holds as an adjective of its
    own (известный: connus, which the aligner reads as connaître, is connu;
    закрытый: geschlossene, of schließen, is geschlossen)."""
    entries = forward.entries.entries
    wanted = {w for w, e in out_of_ru.entries.entries.items() if e.parts and e.classes()[0] == "A"}
    adjective = {}
    out = collections.defaultdict(lambda: collections.defaultdict(collections.Counter))
    for source, russian, forms, links in zip(aligned.source, aligned.russian, aligned.forms, aligned.links):
        for i, j in links:
            if russian[j] not in wanted or source[i] == forms[i]:
                continue
            form = forms[i]
            found = adjective.get(form)
            if found is None:
                found = adjective[form] = _adjective_of(form, entries, forward.source) or ""
            if found and found != source[i]:
                out[russian[j]][source[i]][found] += 1
    return out


# The endings a participle takes as an adjective, by language.
_ADJECTIVE_ENDINGS = {"DE": ("e", "er", "es", "en", "em"), "FR": ("s", "e", "es")}


def _adjective_of(form, entries, language):
    """The adjective headword a source form is, or is a declined form of,
    where that headword reads first as an adjective; else None."""
    for stem in (form,) + tuple(form[: -len(e)] for e in _ADJECTIVE_ENDINGS.get(language, ()) if form.endswith(e)):
        entry = entries.get(stem)
        if entry is not None and entry.base is None and entry.parts and entry.classes()[0] == "A":
            return stem
    return None


def _as_adjectives(counter, participles):
    """The links of a Russian adjective with those its participles give a
    verb counted for the participle's adjective instead."""
    if not participles:
        return counter
    counter = collections.Counter(counter)
    for verb, adjectives in participles.items():
        for adjective, n in adjectives.items():
            moved = min(n, counter.get(verb, 0))
            if moved:
                counter[verb] -= moved
                counter[adjective] += moved
    return +counter


# The endings of a declined German adjective (temporäre, virtueller).
_DECLINED_ENDINGS = {"DE": ("e", "er", "es", "en", "em")}


def _declined_base(word, forward):
    """The adjective a declined form that no entry holds is of (temporäre:
    temporär, regulärer: regulär), else the word itself: the aligner links
    the form as it stands, and its links are the adjective's."""
    entries = forward.entries.entries
    for ending in _DECLINED_ENDINGS.get(forward.source, ()):
        if word.endswith(ending) and len(word) > len(ending) + 3:
            stem = entries.get(word[: -len(ending)])
            if stem is not None and stem.base is None and "A" in stem.parts:
                return word[: -len(ending)]
    return word


def _core_reading(entry, russian, exact):
    """Whether a core entry reads as the Russian word (exact) or as a form
    of it."""
    for ts in entry.parts.values():
        for t in ts:
            t = textdic.lower_word(messages.plain(t), "RU")
            if t == russian or (not exact and " " not in t and _same_stem(t, russian)):
                return True
    return False


# The languages whose generator sets an adjective before its noun.
_ADJECTIVE_FIRST = frozenset(("EN", "DE"))


def _core_renderings(out_of_ru):
    """{class: the first translations the reversed dictionary's core gives
    its words of that class} (этот: dieser, ce, this). A content word the
    corpus renders by one of them (данный: dieser) is rendered by it as the
    core word is, though the forward dictionary reads it only as that core
    word."""
    out = collections.defaultdict(set)
    for head, classes in out_of_ru.core_words.items():
        entry = out_of_ru.entries.entries.get(head)
        if entry is None:
            continue
        for cls in classes:
            ts = entry.parts.get(cls)
            if ts and " " not in ts[0]:
                out[cls].add(textdic.lower_word(ts[0], out_of_ru.target))
    return out


def _action_leader(leader, cls, russian, forward, target):
    """Whether a German infinitive leads a noun of action as the noun it
    makes (удаление: Löschen, вставка: Einfügen); its links are the noun's
    own, not its verb's."""
    return (cls == "N" and leader not in forward.core_words and leader.endswith(_GERMAN_INFINITIVE)
            and _action_reading(forward.entries.entries.get(leader), russian, target))


def _reads_as(leader, cls, russian, forward, target, kept):
    """Whether a source word may render a Russian word of the class: its
    forward entry reads it so (a noun for an English or French adjective:
    child process), it is a German action infinitive, or a core word the
    reversed core renders a Russian word of the class by. A reading the
    lexicon marks one-way (associée: >связанный) lets no corpus link make
    the word the Russian one's leader."""
    if forward.is_one_way(leader, cls, russian):
        return False  # the lexicon keeps this reading out of the way back
    core = leader in forward.core_words
    if core and leader in kept:
        return True
    if _action_leader(leader, cls, russian, forward, target):
        return True
    source_entry = forward.entries.entries.get(leader)
    return _own_reading(source_entry, cls, russian, core) or (
        cls == "A" and target in ("EN", "FR") and source_entry is not None and "N" in source_entry.parts)


def _modifier_moves(aligned):
    """{Russian lemma: Counter((compound, its modifier))} of the pairs in
    which a German compound is linked whole to a Russian word that the
    split alignment links to its modifier too: Umgebungsvariablen to
    среда, where the modifier (Umgebung) is what says среда, and the head
    the noun beside it (переменная)."""
    out = collections.defaultdict(collections.Counter)
    for source, russian, pair_links, parts in zip(aligned.source, aligned.russian, aligned.links, aligned.part_links):
        if not parts:
            continue
        whole = set(pair_links)
        for modifier, i, j in parts:
            if (i, j) in whole and modifier != source[i]:
                out[russian[j]][(source[i], modifier)] += 1
    return out


def _to_modifiers(counter, moves):
    """The links of a Russian word with those its compounds owe their
    modifier counted for the modifier."""
    counter = collections.Counter(counter)
    for (compound, modifier), n in moves.items():
        moved = min(n, counter.get(compound, 0))
        if moved:
            counter[compound] -= moved
            counter[modifier] += moved
    return +counter


def _learnt_only(forward, word):
    """Whether a source word is a headword the forward dictionary took from
    the corpus's links alone, every sense of its entry a glossary's, and
    that the bilingual lists beside it (English words of German or French
    ones) do not know either: a word they know is a word of the language
    (résoudre for решить), where the corpus may have taught a piece of
    another one (with) or of a phrase."""
    if word not in forward.glossary or word in forward.english_of:
        return False
    entry = forward.entries.entries.get(word)
    return entry is not None and all((word, cls, t) in forward.glossary_senses
                                     for cls, ts in entry.parts.items() for t in ts)


def lead_reversed(out_of_ru, aligned, forward):
    """Puts first, in each entry of a reversed dictionary, the rendering the
    aligned corpus leads with (see the module's note), of the entry's first
    class: a rendering with twice the links of the next, or, where the
    entry's first translation is all but unattested, the one with the most
    links (получить: empfangen and erhalten both beat davontragen). Returns
    the number of entries changed."""
    if aligned is None:
        return 0
    target = out_of_ru.target
    linked = alignment.links_by_russian(aligned, target)
    source_entries = forward.entries.entries
    by_source = collections.defaultdict(collections.Counter)
    for russian, links in linked.items():
        for source, k in links.items():
            by_source[source][russian] += k
    forms = phrases = participles = None
    changed = 0
    candidates = {}
    core_renderings = _core_renderings(out_of_ru)
    modifiers = _modifier_moves(aligned) if target == "DE" else {}
    for word, entry in out_of_ru.entries.entries.items():
        counter = linked.get(word)
        if not counter or word in out_of_ru.core_words or entry.base is not None or not entry.parts:
            continue
        if word in messages.AUXILIARIES or alignment.function_word(word, aligned.readings):
            continue
        cls = entry.classes()[0]
        if cls == "A":
            if participles is None:
                participles = _linked_participles(aligned, out_of_ru, forward)
            counter = _as_adjectives(counter, participles.get(word))
        # (Only for a pronoun's adjective: a core word may be a homonym,
        # sein the possessive and the verb. And only where adjectives stand
        # before their noun: French would set ce after it, as an adjective.)
        kept = core_renderings.get(cls, ()) if word in alignment._PRONOMINAL and target in _ADJECTIVE_FIRST else ()
        if cls == "N" and word in modifiers:
            counter = _to_modifiers(counter, modifiers[word])
        counter = _pooled(counter, word, forward, kept)
        partners = _aspect_partners(word, cls, linked, out_of_ru.entries.entries)
        for partner in partners:
            counter = counter + _pooled(linked[partner], partner, forward, kept)
        participle_forms = {}
        if cls == "V":
            counter = _participles_pooled(counter, forward, participle_forms)
        if not counter:
            continue
        # The leader is the most-linked rendering that can stand in the
        # entry's class: one the forward dictionary only reads otherwise
        # (output, a noun there, for выводить) yields to the next (print),
        # though its links still count against that one's lead.
        readable = [(w, k) for w, k in counter.items()
                    if _reads_as(w, cls, word, forward, target, kept)]
        if not readable:
            continue
        leader, n = max(readable, key=lambda item: (item[1], item[0]))
        ts = entry.parts[cls]
        # An entry none of whose words the corpus ever links (очистка:
        # Defäkation, Stuhlgang) holds another field's words: fewer links
        # make the field's word (löschen) its first, where they are a fair
        # share of all its links: a word most links render by a word of
        # another class (отсутствовать: missing) keeps its own.
        least = _LEAST
        if n * _UNUSED_SHARE >= sum(counter.values()) and \
                not any(counter.get(textdic.lower_word(t, target), 0) for t in ts):
            least = _LEAST_UNUSED
        # A hyphen joins the parts of one word (E-Mail, pop-up).
        if n < least or len(leader) < 2 or not all(part.isalpha() for part in leader.split("-")):
            continue
        first = textdic.lower_word(ts[0], target)
        # A first translation the forward dictionary learnt from these very
        # links alone (with, an English word the German text kept, for
        # выравнивание) has no attestation of its own to hold its place by.
        first_links = 0 if _learnt_only(forward, first) else counter.get(first, 0)
        if first == leader or _form_of(first, leader) or first_links * _FIRST_HOLDS >= n:
            continue
        # A better-linked word left out may be a form of the first
        # translation that the pooling missed (suche of suchen, sicher of
        # sichern): the first then holds.
        if any(k > n and (_form_of(w, first) or _same_stem(w, first)) for w, k in counter.items()):
            continue
        # The links of a participle's adjective are its verb's.
        linked_as = next((v for v, adjectives in ((participles or {}).get(word) or {}).items()
                          if leader in adjectives), leader) if cls == "A" else leader
        packages = _link_packages(aligned, (word,) + partners, linked_as, target)
        for form in participle_forms.get(leader, ()):
            more = _link_packages(aligned, (word,) + partners, form, target)
            packages = more if packages is None else max(packages, more or 0)
        if (packages if packages is not None else _PACKAGES) < _PACKAGES:
            continue
        # A leader is one of the word's usual renderings: the links of
        # должен are must and should, core words that the lookup gives the
        # modal, and need's few do not make должный an adjective of needing
        # (Должное внимание: due attention, not need).
        if n * _UNATTESTED < sum(linked[word].values()):
            continue
        second = _runner_up(counter, leader)
        if n < _LEAD * second:
            # Short of a clear lead, a leader only replaces a first
            # translation the corpus all but never uses.
            if n == second or first_links * _UNATTESTED >= n:
                continue
        core = leader in forward.core_words
        source_entry = source_entries.get(leader)
        action = _action_leader(leader, cls, word, forward, target)
        # A phrase of the source word's entry that holds the Russian one
        # (корзина для бумаг, for Papierkorb) explains the links only where
        # its other words stand beside it, which the company check below
        # finds; the corpus's Корзина alone is Papierkorb. A verb's company
        # is not checked, so there the phrase still explains them.
        if not core and not action and _explained_elsewhere(word, source_entry, by_source.get(leader, {}), n,
                                                            verb=cls == "V", phrases=cls == "V"):
            continue
        if n < _LEAD * second and cls != "V":
            # Two renderings close in links may be two words of one term (mise
            # à jour: обновление): a later word of it is no leader.
            if phrases is None:
                phrases = _phrase_renderings(source_entries, later_words=True)
            # A German infinitive that leads a noun of action is the verb of
            # its phrases (Verlauf löschen: очистить историю), not a piece of
            # a term: the noun (очистка) names that verb's act.
            infinitive = target == "DE" and source_entry is not None and "V" in source_entry.parts and \
                leader.endswith(_GERMAN_INFINITIVE)
            if any(_same_stem(word, w) and not (infinitive and _action_of(word, w)) for w in phrases.get(leader, ())):
                continue
        if forms is None:
            forms = alignment.linked_forms(aligned, out_of_ru.entries.entries) if aligned.readings else {}
        if alignment.oblique_only(word, forms.get((word, linked_as)), aligned.readings):
            continue
        translation = textdic.clean_translation(leader, target)
        if translation is None or (cls == "V" and not textdic.reads_as_infinitive(translation, target)):
            continue
        candidates[(word, leader)] = (cls, translation)
    # (German verbs hang on sicher as on their particles: stellen Sie
    # sicher is убедиться, stellen alone is not.)
    bound = _bound_to_company(aligned, {key: cls for key, (cls, _) in candidates.items()}, forward.core_words,
                              _PARTICLES_OF["DE"] if target == "DE" else _PARTICLES)
    for (word, leader), (cls, translation) in candidates.items():
        if (word, leader) in bound:
            continue
        ts = out_of_ru.entries.entries[word].parts[cls]
        held = next((t for t in ts if textdic.lower_word(t, target) == leader), None)
        if held is not None:
            ts.remove(held)
            translation = held
        ts.insert(0, translation)
        changed += 1
    return changed


# The links a verb itself needs to its partner's word before it takes it.
_OWN_LEAST = 3


def partners_agree(out_of_ru, aligned, forward):
    """Gives a verb whose first translation the corpus all but never uses
    its aspect partner's first one where the corpus uses that one for the
    pair (выделять: excréter, a physician's word, while выделить is
    sélectionner, 50 links between them; подключиться: einschalten beside
    verbinden). The tense, not the verb, picks the aspect, so both render
    alike; the sources translated each aspect on its own, and a rare
    literal sense of one hides the field's word that its partner gives.
    Each verb is weighed against its partner's first translation as the
    reversal left it, so no change passes on to a third verb. The verb's
    own links must give the partner's word too: letters alone pair verbs of
    their own (начинять and начинать, вливать and влиять), whose senses
    must never mix. Returns the number of verbs changed."""
    if aligned is None:
        return 0
    target = out_of_ru.target
    entries = out_of_ru.entries.entries
    linked = alignment.links_by_russian(aligned, target)
    pooled = {}

    def links_of(verb):
        found = pooled.get(verb)
        if found is None:
            found = pooled[verb] = _pooled(linked.get(verb, {}), verb, forward)
        return found

    def verb_translations(verb):
        entry = entries.get(verb)
        if entry is None or entry.base is not None or verb in out_of_ru.core_words:
            return None
        return entry.parts.get("V") or None

    taken = {}
    for word in sorted(entries):
        ts = verb_translations(word)
        if ts is None or len(word) < derived.LEAST_PARTNER_LETTERS:
            continue
        first = textdic.lower_word(ts[0], target)
        for partner in derived.partner_candidates(word):
            theirs = verb_translations(partner)
            if theirs is None:
                continue
            other = textdic.lower_word(theirs[0], target)
            if other == first or _form_of(first, other):
                continue
            if links_of(word).get(other, 0) < _OWN_LEAST:
                continue
            counter = links_of(word) + links_of(partner)
            n = counter.get(other, 0)
            if n < _LEAST or counter.get(first, 0) * _UNATTESTED >= n:
                continue
            packages = _link_packages(aligned, (word, partner), other, target)
            if (packages if packages is not None else _PACKAGES) < _PACKAGES:
                continue
            taken[word] = theirs[0]
            break
    for word, translation in taken.items():
        ts = entries[word].parts["V"]
        held = next((t for t in ts if textdic.lower_word(t, target) == textdic.lower_word(translation, target)), None)
        if held is not None:
            ts.remove(held)
            translation = held
        ts.insert(0, translation)
    return len(taken)


# The endings of a Russian reflexive verb.
_REFLEXIVE = ("ся", "сь")


def reflexive_passives(out_of_ru, aligned, forward):
    """Gives a reflexive verb the first translation of its verb without the
    particle where the corpus renders it by that word (удаляться: löschen,
    was abziehen, Die Dateien werden gelöscht; применяться: apply, was
    obtain; устанавливаться: set, was jell): interface text says with the
    reflexive what is done to a thing, where the dictionaries give the
    reflexive's sense of its own (to withdraw, to set hard). The
    reflexive's links, its participles' counted for their verb, must give
    the word _OWN_LEAST times from _PACKAGES packages and _FIRST_HOLDS
    times as often as its own first translation. Returns the number of
    verbs changed."""
    if aligned is None:
        return 0
    target = out_of_ru.target
    entries = out_of_ru.entries.entries
    linked = alignment.links_by_russian(aligned, target)
    taken = {}
    for word, counter in sorted(linked.items()):
        entry = entries.get(word)
        base = entries.get(word[:-2]) if word.endswith(_REFLEXIVE) else None
        if entry is None or base is None or entry.base is not None or base.base is not None or \
                not entry.parts.get("V") or not base.parts.get("V") or word in out_of_ru.core_words:
            continue
        first = textdic.lower_word(entry.parts["V"][0], target)
        theirs = textdic.lower_word(base.parts["V"][0], target)
        if first == theirs or _form_of(first, theirs):
            continue
        participles = {}
        counter = _participles_pooled(_pooled(counter, word, forward), forward, participles)
        n = counter.get(theirs, 0)
        if n < _OWN_LEAST or counter.get(first, 0) * _FIRST_HOLDS >= n:
            continue
        packages = [aligned.link_packages(word, w, target) for w in (theirs, *participles.get(theirs, ()))]
        if None not in packages and max(packages) < _PACKAGES:
            continue
        taken[word] = base.parts["V"][0]
    for word, translation in taken.items():
        ts = entries[word].parts["V"]
        held = next((t for t in ts if textdic.lower_word(t, target) == textdic.lower_word(translation, target)), None)
        if held is not None:
            ts.remove(held)
            translation = held
        ts.insert(0, translation)
    return len(taken)


# The share of a leader's links in whose pairs one other word stands too,
# beyond which the links are that company's: a term (адресная книга:
# carnet d'adresses, горячая клавиша: hotkey) or a German verb's particle
# (legt ... fest: определять).
_COMPANY = 0.5


# German verb particles that stand apart from their verb (legt ... fest).
_PARTICLES = frozenset(("ab", "an", "auf", "aus", "bei", "ein", "fest", "fort", "her", "hin", "hinzu", "los", "mit",
                        "nach", "vor", "weg", "zu", "zurück", "zusammen", "dar", "bereit", "frei", "heraus", "um"))


# The particles a verb's sense hangs on: German ones, and those that make
# a verb of a word (sicherstellen), and English phrasal verbs' (turn off).
_PARTICLES_OF = {"DE": _PARTICLES | {"sicher", "statt", "teil"},
                 "EN": frozenset(("on", "off", "up", "down", "out", "back", "over", "away"))}


# The conjunctions that open a clause a verb governs (note that).
_CLAUSE_WORDS = {"DE": frozenset(("dass",)), "EN": frozenset(("that",)), "FR": frozenset(("que",))}


def _bound_to_company(aligned, candidates, core_words, particles=_PARTICLES, verb_words=False):
    """The (Russian lemma, source lemma) links of `candidates` ({link:
    class}) whose pairs mostly hold one other content word on either side
    (for a verb: one of `particles`, and with `verb_words` another source
    word too: mettre à jour, prendre en charge)."""
    company = collections.defaultdict(collections.Counter)
    seen = collections.Counter()
    for source, russian, pair_links in zip(aligned.source, aligned.russian, aligned.links):
        rendered = None
        for i, j in pair_links:
            key = (russian[j], source[i])
            if key not in candidates:
                continue
            seen[key] += 1
            if candidates[key] == "V":
                # A verb's company is its object or the verb it depends on
                # (не удалось получить), no term; only a particle binds it.
                # A word linked to a Russian word of its own (window of
                # Maximize window: окно) is the verb's object, not a word of
                # its phrase (jour of mettre à jour).
                if verb_words and rendered is None:
                    rendered = collections.defaultdict(set)
                    for k, m in pair_links:
                        rendered[k].add(m)
                others = {("s", w) for k, w in enumerate(source) if w in particles or (
                    verb_words and w != source[i] and w not in core_words and len(w) > 2
                    and not rendered[k] - {j})}
            else:
                others = {("s", w) for w in source if w != source[i] and w not in core_words and len(w) > 2}
                others |= {("r", w) for w in russian if w != russian[j] and len(w) > 2
                           and w not in messages.AUXILIARIES and not alignment.function_word(w, aligned.readings)}
            company[key].update(others)
    return {key for key, counter in company.items()
            if counter and counter.most_common(1)[0][1] > _COMPANY * seen[key]}


# The entry classes a Russian reading's class may stand for: an ordinal
# reads as an adjective, and so does a participle.
_READING_PARTS = {"A": ("A", "O"), "E": ("A",), "N": ("N",), "D": ("D",)}
_CONTENT_PARTS = frozenset("NVAOD")


class OwnWords:
    """The word of a source entry's senses that a link of the aligned corpus
    stands for, where the Russian lemma the link carries is none of them:
    - another reading of the linked form is (политики, read as политик,
      for policy: политика);
    - the lemma is the aspect partner of a verb sense (links to отказать
      count for deny: отказывать);
    - the form itself, read as the sense's class, is that sense word by
      its letters: the morphology takes лучший, лучшее for forms of
      хороший, but best's links are лучший's.
    Otherwise the lemma stands. The entries are read when asked, so that a
    ranking after a later step sees the senses that step added."""

    def __init__(self, entries, readings):
        self.entries, self.readings = entries, readings or {}
        self._senses = {}
        self._orders = {}
        self._seen = {}

    def senses(self, head):
        found = self._senses.get(head)
        if found is None:
            found = self._senses[head] = alignment.linkable_senses(self.entries.get(head))
        return found

    def _order(self, head):
        found = self._orders.get(head)
        if found is None:
            found = self._orders[head] = {w: k for k, w in enumerate(self.senses(head))}
        return found

    def _aspects(self, head, lemma, senses):
        """The verb senses a linked verb stands for: itself, or else its
        aspect partner by the suffix (отказать: отказывать), the same verb
        to the tense, which chooses the aspect; a verb is no aspect of the
        sense it makes with a prefix (падать is not выпадать)."""
        verbs = {w for w, (cls, sense) in senses.items() if cls == "V" and " " not in sense}
        if not verbs:
            return []
        if lemma in verbs:
            return [lemma]
        pairs = [w for w in verbs if bilingual.might_be_aspect_pair(lemma, w)]
        by_prefix = [w for w in pairs if lemma.endswith(w)]
        by_suffix = [w for w in pairs if not lemma.endswith(w) and not w.endswith(lemma)]
        # записать is записывать's partner, but also писать with a prefix:
        # where the entry holds both, the link says neither. A verb with a
        # prefix alone is often a word of its own (пометить is no aspect of
        # метить).
        if by_suffix and not by_prefix:
            return by_suffix
        return []

    def __call__(self, head, lemma, form):
        key = (head, lemma, form)
        found = self._seen.get(key)
        if found is None:
            found = self._seen[key] = self._own(head, lemma, form)
        return found

    def _own(self, head, lemma, form):
        senses = self.senses(head)
        if not senses:
            return lemma
        if lemma.endswith(_INFINITIVE):
            partners = self._aspects(head, lemma, senses)
            if partners:
                order = self._order(head)
                return min(partners, key=lambda w: order[w])
        cls, sense = senses.get(form, ("", " "))
        if cls in _CONTENT_PARTS and " " not in sense:
            return form  # (ничего, a sense of its own, not ничто's form)
        found = self.readings.get(form, ())
        # A form two senses share (основные: основной, основный) is the
        # earlier one's, the entry's more usual word. (A pronoun's forms
        # read as many words: ничего of anything is no vote for ничто.)
        readings = [r.lemma for r in found if senses.get(r.lemma, ("",))[0] in _CONTENT_PARTS]
        if lemma in senses:
            readings.append(lemma)
        if readings:
            order = self._order(head)
            return min(readings, key=lambda w: order[w])
        # A sense of several words is not told by the letters of its first
        # (фактически существующий is no reading of фактический).
        parts = {p for r in found for p in _READING_PARTS.get(r.cls, ())}
        for word, (cls, sense) in senses.items():
            if cls in parts and " " not in sense and _same_letters(form, word):
                return word
        return lemma


def _same_letters(form, word):
    """Whether a Russian form is a form of a word by its letters alone: both
    are one stem of four letters or more and an ending of three at most
    (лучшими, лучший; not справа, справедливость)."""
    stem = len(os.path.commonprefix((form, word)))
    return stem >= 4 and stem >= max(len(form), len(word)) - 3


def entry_links(direction, aligned, parts=True):
    """Counter((source lemma, Russian word)) of the aligned corpus's links,
    the Russian word read for the source word's entry (OwnWords); with
    `parts`, the links of compounds' modifiers too."""
    own = OwnWords(direction.entries.entries, aligned.readings)
    out = collections.Counter()
    for source, russian, forms, pair_links in zip(aligned.source, aligned.russian, aligned.russian_forms,
                                                  aligned.links):
        for i, j in pair_links:
            out[(source[i], own(source[i], russian[j], forms[j]))] += 1
    # The parts of compounds (Druck of Druckauftrag), which the lookup
    # translates by their own entries.
    for russian, forms, pair_links in zip(aligned.russian, aligned.russian_forms,
                                          aligned.part_links if parts else ()):
        for part, _, j in pair_links:
            out[(part, own(part, russian[j], forms[j]))] += 1
    return out


# The classes whose first sense a leader the entry lacks may take into
# Russian. A verb's links part between its aspect partners and, in German,
# between the verb and the verbs its particle makes (geben Sie ... ein:
# ввести), so a verb's leader there says less of the verb alone.
_FORWARD_CLASSES = ("N", "A")


def _russian_classes(readings):
    """{Russian lemma: the classes the morphology gives it as a lemma}."""
    out = collections.defaultdict(set)
    for found in (readings or {}).values():
        for r in found:
            out[r.lemma].add(r.cls)
    return out


def _phrase_renderings(entries, later_words=False):
    """{first word of a phrase headword (with `later_words`, each of its
    other words): the Russian words its translations hold}: the links of a
    word inside a phrase (mise or jour of mise à jour: обновление) are the
    phrase's. A phrase's first word is often its head (création de
    fichier), whose links are its own."""
    out = collections.defaultdict(set)
    for head, entry in entries.items():
        if " " not in head or entry.base is not None:
            continue
        russian = {w for ts in entry.parts.values() for t in ts
                   for w in textdic.lower_word(messages.plain(t), "RU").split(" ") if len(w) > 2}
        for w in head.split(" ")[1:] if later_words else head.split(" ", 1)[:1]:
            out[w] |= russian
    return out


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
    fixed = messages.fixed_words(direction)
    links = collections.defaultdict(collections.Counter)
    # A modifier's links order the senses it has but bring it no new one:
    # inside its compounds it takes the compound's sense (Stichwort: метка,
    # Kopfzeile: заголовок), which alone it seldom has.
    for (source, russian), n in entry_links(direction, aligned, parts=False).items():
        links[source][russian] += n
    classes = _russian_classes(aligned.readings)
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
        if all(messages.plain(t)[:1].isupper() for part in entry.parts.values() for t in part):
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
    bound = _bound_to_company(aligned, {(leader, head): cls for head, (leader, _, cls) in candidates.items()},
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
    bound = _bound_to_company(aligned, {(leader, head): "V" for head, (leader, _) in verb_candidates.items()},
                              direction.core_words, _PARTICLES_OF.get(direction.source, frozenset())
                              | _CLAUSE_WORDS.get(direction.source, frozenset()), verb_words=True)
    led = _led(direction, "verbs")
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
               if "N" in classes.get(w, ()) and "V" not in classes.get(w, ()) and not _action_of(w, verb))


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
    verbs = {w: k for w, k in counter.items() if "V" in classes.get(w, ()) and w.endswith(_INFINITIVE)
             and w not in messages.AUXILIARIES and w not in _SUPPORT_VERBS and alignment._is_russian(w)}
    if not verbs:
        return None

    def one_verb(a, b):
        return (a == b or bilingual.might_be_aspect_pair(a, b) or b in derived.partner_candidates(a)
                or any(x.endswith(p) and y == x[:-len(p)] + i for x, y in ((a, b), (b, a)) for p, i in _ALTERNATIONS))

    def pooled(word):
        return sum(k for v, k in verbs.items() if one_verb(v, word))

    leader = max(verbs, key=lambda w: (pooled(w), verbs[w], w))
    n = pooled(leader)
    first = alignment.sense_words(ts[0])
    if n < _LEAST_UNSAID or not first or one_verb(first[0], leader) or _same_stem(first[0], leader):
        return None
    # (the first sense's partner said where the first is not: превратить)
    first_links = pooled(first[0]) + (0 if first[0] in verbs else counter.get(first[0], 0))
    if first_links * _FIRST_HOLDS >= n or (n < _LEAST and first_links):
        return None
    second = max((pooled(w) for w in verbs if not one_verb(w, leader)), default=0)
    if n < _LEAD * second and (n == second or first_links * _UNATTESTED >= n):
        return None
    content = [(k, w) for w, k in counter.items() if classes.get(w, set()) & _CONTENT_PARTS]
    top = max(content)[1] if content else leader
    if not (one_verb(top, leader) or _kin(top, leader)):
        return None
    kin = [w for w in verbs if one_verb(w, leader)]
    if max((_link_packages(aligned, kin, word, direction.source) or 0 for word in (head,) + tuple(also)),
           default=0) < _PACKAGES and aligned.packages is not None:
        return None
    if not textdic.encodable(leader, "RU"):
        return None
    held = next((t for t in ts if textdic.lower_word(messages.plain(t), "RU") == leader), None)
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
    for (source, russian), n in entry_links(direction, aligned).items():
        if source in heads:
            links[source][russian] += n
    classes = _russian_classes(aligned.readings)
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
    bound = _bound_to_company(aligned, {(word, head): cls for head, (word, _, cls) in candidates.items()},
                              direction.core_words)
    changed = 0
    led = _led(direction, "lexicon")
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


def _led(direction, kind):
    """{headword: (class, senses before)} of the entries a leading step of
    `kind` changed in the direction."""
    led = getattr(direction, "led_senses", None)
    if led is None:
        led = direction.led_senses = {}
    return led.setdefault(kind, {})


def restore_order(direction, kind):
    """Gives the entries a leading step of `kind` ("lexicon", "participles",
    "verbs", "modifiers": that one's readings are taken off) changed their
    senses' order back, once the dictionary into
    Russian no longer needs it. The order interface text leads with is that
    text's (space: пробел, received: полученный; jump: перейти), not the
    one a German or French word reached through the English one should
    take (Lagerraum through space, verbreitet through received:
    общепринятый); the lexicon's order serves the reversal too."""
    for head, (cls, ts) in _led(direction, kind).items():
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
        return max((_kin_links(counter, w, cls, classes) for w in alignment.sense_words(t)), default=0)

    leader = max(own, key=lambda t: (attested(t) if " " not in textdic.lower_word(t, "RU") else -1, t))
    n, seen = attested(leader), attested(ts[0])
    word = textdic.lower_word(leader, "RU")
    if leader == ts[0] or " " in word or n < _LEAST or n < _LEXICON_LEAD * seen or seen < _LEXICON_SEEN:
        return None
    if cls not in classes.get(word, ()):
        return None
    # The field's word is used across the packages; one trade's word (key:
    # ключ, the packages of encryption) may outnumber it in links but not
    # in the packages that use it.
    packages = aligned.link_packages(word, head, direction.source)
    first = alignment.sense_words(ts[0])
    if packages is not None and first:
        used = max(aligned.link_packages(w, head, direction.source) for w in first)
        if packages < _PACKAGES or packages < used or used >= _LEXICON_WIDE:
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
    fixed = messages.fixed_words(direction)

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
    classes = _russian_classes(aligned.readings)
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
        if (head, leader) not in verbs or n < _LEAST or n < _LEAD * _runner_up(counter, leader):
            continue
        if packages is not None and len(givers[(head, leader)]) < _PACKAGES:
            continue
        first = alignment.sense_words(ts[0]) if ts else []
        if first and _kin_links(counter, first[0], "A", classes) * _FIRST_HOLDS >= n:
            continue
        if any(_same_stem(leader, textdic.lower_word(t, "RU")) for t in ts[:1]) or not textdic.encodable(leader, "RU"):
            continue
        candidates[head] = leader
    # A participle said mostly beside one other word is that phrase's
    # (turned off: отключенный, passé en paramètre: переданный).
    bound = _bound_to_company(aligned, {(verbs[(head, leader)], source): "A" for head, leader in candidates.items()
                                        for source in (head, *lemmas_of.get(head, ()))}, direction.core_words)
    changed = 0
    led = _led(direction, "participles")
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
    fixed = messages.fixed_words(direction)
    classes = _russian_classes(aligned.readings)
    participles = None
    links = None
    changed = 0
    led = _led(direction, "participles")
    for head in sorted(entries):
        entry = entries[head]
        if entry.base is not None or not entry.parts or head in fixed or " " in head or head in led:
            continue
        if entry.classes()[0] != "A" or not entry.parts["A"]:
            continue
        verb = next((b for b in _participle_bases(head, direction.source)
                     if b in entries and entries[b].base is None and entries[b].parts.get("V")), None)
        if verb is None:
            continue
        first = alignment.sense_words(entries[verb].parts["V"][0])
        if len(first) != 1 or not first[0].endswith(_INFINITIVE):
            continue
        ts = entry.parts["A"]
        own = [w for t in ts for w in textdic.lower_word(messages.plain(t), "RU").split(" ")]
        verb_words = [w for t in entries[verb].parts["V"] for w in alignment.sense_words(t)]
        if any(_kin(w, v) or _same_stem(w, v) for w in own for v in verb_words):
            continue
        if participles is None:
            participles = _passive_participles(aligned)
            links = collections.defaultdict(collections.Counter)
            for (source, russian), n in entry_links(direction, aligned, parts=False).items():
                links[source][russian] += n
        # The verb's first sense must be the corpus's own rendering of it:
        # one a pivot left first (verstauben: собрать) makes no participle.
        verb_links = links.get(verb, {})
        if sum(verb_links.get(v, 0) for v in (first[0], *derived.partner_candidates(first[0]))) < _PARTICIPLE_SEEN:
            continue
        word, n = _verb_participle(first[0], participles)
        if word is None or n < _PARTICIPLE_SEEN or not textdic.encodable(word, "RU"):
            continue
        if any(_same_stem(w, word) for w in own):
            continue
        said = alignment.sense_words(ts[0])
        if said and _kin_links(links.get(head, {}), said[0], "A", classes) >= _PARTICIPLE_ATTESTED:
            continue
        led[head] = ("A", list(ts))
        ts.insert(0, word)
        changed += 1
    return changed


# The prefixes that make a verb of doing again (relancer, redémarrer,
# rouvrir, reopen), and the Russian prefix that says it (перезапустить).
_AGAIN_PREFIXES = {"EN": ("re",), "FR": ("re", "ré", "r")}
_AGAIN_RUSSIAN = "пере"
_VOWELS = frozenset("aeiouéèê")
# The links to the verb made with it a verb of doing again needs: fewer than
# a leader's, as its letters vouch for it.
_AGAIN_LINKED = 3


def again_verbs(direction, aligned):
    """Gives a verb of doing again (relancer: lancer again) the Russian verb
    that says it with пере- on its base verb's first sense or that sense's
    aspect partner (lancer: запустить; relancer: перезапустить), first,
    where the corpus links the two at least _AGAIN_LINKED times and more
    often than the entry's first sense, which says another thing
    (relancer: возбуждать). Such verbs are rare in the text, each below the
    links a leader needs, and their dictionaries give the figurative sense
    first. Returns the number of entries changed."""
    if aligned is None or not aligned.readings:
        return 0
    prefixes = _AGAIN_PREFIXES.get(direction.source)
    if not prefixes:
        return 0
    entries = direction.entries.entries
    fixed = messages.fixed_words(direction)
    candidates = {}
    for head, entry in entries.items():
        if entry.base is not None or not entry.parts.get("V") or head in fixed or " " in head:
            continue
        if entry.classes()[0] != "V" or "&" in entry.grammar.get("V", ""):
            continue
        first = alignment.sense_words(entry.parts["V"][0])
        if first and first[0].startswith(_AGAIN_RUSSIAN):
            continue
        for prefix in prefixes:
            rest = head[len(prefix):]
            # (r- before a vowel alone: rouvrir, not rapporter)
            if not head.startswith(prefix) or len(rest) < 4 or (len(prefix) == 1 and rest[0] not in _VOWELS):
                continue
            base = entries.get(rest)
            if base is None or base.base is not None or not base.parts.get("V"):
                continue
            said = alignment.sense_words(base.parts["V"][0])
            if len(said) != 1 or not said[0].endswith(_INFINITIVE):
                continue
            candidates[head] = [_AGAIN_RUSSIAN + v for v in (said[0], *derived.partner_candidates(said[0]))]
            break
    if not candidates:
        return 0
    links = collections.defaultdict(collections.Counter)
    for (source, russian), n in entry_links(direction, aligned, parts=False).items():
        if source in candidates:
            links[source][russian] += n
    classes = _russian_classes(aligned.readings)
    changed = 0
    led = _led(direction, "verbs")
    for head, verbs in sorted(candidates.items()):
        if head in led:
            continue  # (a leader the corpus gave it stands)
        counter = links.get(head, {})
        found = [(counter.get(v, 0), v) for v in verbs if "V" in classes.get(v, ())]
        n, leader = max(found, default=(0, None))
        ts = direction.entries.entries[head].parts["V"]
        first = alignment.sense_words(ts[0])
        first_links = counter.get(first[0], 0) if first else 0
        if leader is None or n < _AGAIN_LINKED or n <= first_links or not textdic.encodable(leader, "RU"):
            continue
        led[head] = ("V", list(ts))
        held = next((t for t in ts if textdic.lower_word(t, "RU") == leader), None)
        if held is not None:
            ts.remove(held)
        ts.insert(0, held or leader)
        changed += 1
    return changed


# The German particle that says again before its verb (neu starten, neu
# laden), where Russian says it with пере- (перезапустить, перезагрузить).
_AGAIN_PARTICLE = {"DE": "neu"}


def again_particle_verbs(out_of_ru, aligned, forward):
    """Gives a Russian verb of doing again (перезагрузить) the German verb
    the corpus says it with, the particle neu joined to the verb of its
    base (laden for загрузить: neuladen, was starten), first. The aligner
    links the particle and the verb apart, so neither holds a leader's
    share of the links: the particle needs _LEAST_UNUSED links from
    _PACKAGES packages and half those of the best-linked verb whose entry
    renders the verb without пере- (or that verb's aspect partner). The
    engine parts the particle from a finite verb as it does ein, aus
    (Laden Sie die Seite neu). Returns the number of entries changed."""
    particle = _AGAIN_PARTICLE.get(out_of_ru.target)
    if aligned is None or particle is None:
        return 0
    target = out_of_ru.target
    source_entries = forward.entries.entries
    changed = 0
    for word, counter in sorted(alignment.links_by_russian(aligned, target).items()):
        entry = out_of_ru.entries.entries.get(word)
        if not word.startswith(_AGAIN_RUSSIAN) or not word.endswith(_INFINITIVE) or entry is None \
                or entry.base is not None or "V" not in entry.parts:
            continue
        n = counter.get(particle, 0)
        if n < _LEAST_UNUSED:
            continue
        base = word[len(_AGAIN_RUSSIAN):]
        verbs = []
        for source, k in counter.items():
            source_entry = source_entries.get(source)
            if source.startswith(particle) or not source.endswith(_GERMAN_INFINITIVE) or source_entry is None \
                    or source in forward.core_words:
                continue
            said = [textdic.lower_word(messages.plain(t), "RU") for t in source_entry.parts.get("V", ())]
            if any(r == base or bilingual.might_be_aspect_pair(r, base) for r in said[:_ACTION_SENSES]):
                verbs.append((k, source))
        if not verbs:
            continue
        k, verb = max(verbs)
        packages = aligned.link_packages(word, particle, target)
        if n * 2 < k or (packages is not None and packages < _PACKAGES):
            continue
        translation = textdic.clean_translation(particle + verb, target)
        if translation is None:
            continue
        ts = entry.parts["V"]
        held = next((t for t in ts if textdic.lower_word(t, target) == translation), None)
        if held is not None and ts[0] == held:
            continue
        if held is not None:
            ts.remove(held)
        ts.insert(0, held or translation)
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
    if n < _LEAST or leader in messages.AUXILIARIES:
        return None
    second = _runner_up(counter, leader)
    if not alignment._is_russian(leader) or cls not in classes.get(leader, ()):
        return None
    # A word of the entry's senses in another form (ввода of устройство
    # ввода, кавычки) is the entry's own: a phrase's links, or the
    # ranking's to order. A phrase the word begins (gestion des ressources
    # humaines: управление людскими ресурсами) takes its links only where
    # the corpus says it with the word (mise à jour): _bound_to_company
    # tells.
    held = [w for part in held_parts for t in part for w in textdic.lower_word(messages.plain(t), "RU").split(" ")]
    if any(_same_stem(leader, w) for w in held):
        return None
    # An entry whose first sense opens with a preposition (durant: в
    # течение) reads as one, whatever its class: its links go to the words
    # beside it (во время), and no noun renders it.
    if ts and textdic.lower_word(messages.plain(ts[0]), "RU").split(" ")[0] in textdic.RU_PREPOSITIONS:
        return None
    first = alignment.sense_words(ts[0]) if ts else []
    first_links = _kin_links(counter, first[0], cls, classes) if first else 0
    if first_links * _FIRST_HOLDS >= n:
        return None
    if n < _LEAD * second:
        # Short of a clear lead (kind: вид 14, тип 8), the most-linked word
        # still beats a first sense the corpus all but never uses (сорт),
        # as any of the field's words renders the word better than it. A
        # verb's noun reading is no such case: its noun links are mostly
        # the verb's own uses said as a noun (Measure: Измерение).
        if not close or n == second or first_links * _UNATTESTED >= n:
            return None
    if (aligned.link_packages(leader, head, direction.source) or _PACKAGES) < _PACKAGES:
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
               if w == word or (cls in classes.get(w, ()) and (_kin(w, word) or _same_stem(w, word))))


def _kin(a, b):
    stem = len(os.path.commonprefix((a, b)))
    return stem >= 5 and stem >= min(len(a), len(b)) - 4


def _same_stem(a, b):
    """Whether two Russian words are forms of one word by their letters (a
    common beginning all but the last two letters of the shorter)."""
    least = max(3, min(len(a), len(b)) - 2)
    return len(os.path.commonprefix((a, b))) >= least and min(len(a), len(b)) >= 3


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

    classes = _russian_classes(aligned.readings)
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
        _led(direction, "modifiers")[word] = ("A", None)
        if direction.source == "FR":
            # A French plural that spells an adjective's form too gets no
            # entry of its own later (clés, of clé): the noun's terms need
            # it (Les clés privées: Закрытые ключи).
            plural = word + ("x" if word.endswith(("eau", "au", "eu")) else "" if word.endswith(("s", "x", "z")) else "s")
            if plural != word and plural not in entries:
                direction.entries.add_inflected(plural, "n", word)
        given += 1
    return given
