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

The same evidence settles the verbs out of Russian whose first translation
the corpus all but never uses (partners_agree, reflexive_passives), and the
verbs of doing again both ways (again_verbs: relancer, again_particle_verbs:
перезагрузить). forward_leaders applies the lead to the dictionaries into
Russian.
"""

import collections
import os

from . import bilingual, derived, link_evidence, ru_readings, textdic, word_alignment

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
        return any(textdic.lower_word(textdic.plain(t), "RU") == russian
                   for ts in source_entry.parts.values() for t in ts)
    return cls in source_entry.parts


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
    if not verb.endswith(link_evidence._INFINITIVE):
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
    return any(_action_of(russian, textdic.lower_word(textdic.plain(t), "RU"))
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
    renderings = [textdic.lower_word(textdic.plain(t), "RU") for ts in source_entry.parts.values() for t in ts]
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
            if verb and not w.endswith(link_evidence._INFINITIVE):
                continue
            if russian in (w + "ся", w + "сь") or w in (russian + "ся", russian + "сь"):
                continue
            if derived.might_be_aspect_pair(w, russian):
                continue
            # The aspect partner of a reflexive verb's own verb is the same
            # word (удалить for удаляться, открыть for открываться).
            if russian.endswith(("ся", "сь")) and derived.might_be_aspect_pair(w, russian[:-2]):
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
        return word_alignment._english_stems(word) if word.endswith("ed") else ()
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
            t = textdic.lower_word(textdic.plain(t), "RU")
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
    linked = link_evidence.links_by_russian(aligned, target)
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
        if word in link_evidence.AUXILIARIES or ru_readings.function_word(word, aligned.readings):
            continue
        cls = entry.classes()[0]
        if cls == "A":
            if participles is None:
                participles = _linked_participles(aligned, out_of_ru, forward)
            counter = _as_adjectives(counter, participles.get(word))
        # (Only for a pronoun's adjective: a core word may be a homonym,
        # sein the possessive and the verb. And only where adjectives stand
        # before their noun: French would set ce after it, as an adjective.)
        kept = core_renderings.get(cls, ()) if word in ru_readings._PRONOMINAL and target in _ADJECTIVE_FIRST else ()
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
            forms = link_evidence.linked_forms(aligned, out_of_ru.entries.entries) if aligned.readings else {}
        if link_evidence.oblique_only(word, forms.get((word, linked_as)), aligned.readings):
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
    linked = link_evidence.links_by_russian(aligned, target)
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
    linked = link_evidence.links_by_russian(aligned, target)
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
                           and w not in link_evidence.AUXILIARIES and not ru_readings.function_word(w, aligned.readings)}
            company[key].update(others)
    return {key for key, counter in company.items()
            if counter and counter.most_common(1)[0][1] > _COMPANY * seen[key]}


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
                   for w in textdic.lower_word(textdic.plain(t), "RU").split(" ") if len(w) > 2}
        for w in head.split(" ")[1:] if later_words else head.split(" ", 1)[:1]:
            out[w] |= russian
    return out


def _led(direction, kind):
    """{headword: (class, senses before)} of the entries a leading step of
    `kind` changed in the direction."""
    led = getattr(direction, "led_senses", None)
    if led is None:
        led = direction.led_senses = {}
    return led.setdefault(kind, {})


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
    fixed = bilingual.fixed_words(direction)
    candidates = {}
    for head, entry in entries.items():
        if entry.base is not None or not entry.parts.get("V") or head in fixed or " " in head:
            continue
        if entry.classes()[0] != "V" or "&" in entry.grammar.get("V", ""):
            continue
        first = link_evidence.sense_words(entry.parts["V"][0])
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
            said = link_evidence.sense_words(base.parts["V"][0])
            if len(said) != 1 or not said[0].endswith(link_evidence._INFINITIVE):
                continue
            candidates[head] = [_AGAIN_RUSSIAN + v for v in (said[0], *derived.partner_candidates(said[0]))]
            break
    if not candidates:
        return 0
    links = collections.defaultdict(collections.Counter)
    for (source, russian), n in link_evidence.entry_links(direction, aligned, parts=False).items():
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
        first = link_evidence.sense_words(ts[0])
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
    for word, counter in sorted(link_evidence.links_by_russian(aligned, target).items()):
        entry = out_of_ru.entries.entries.get(word)
        if not word.startswith(_AGAIN_RUSSIAN) or not word.endswith(link_evidence._INFINITIVE) or entry is None \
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
            said = [textdic.lower_word(textdic.plain(t), "RU") for t in source_entry.parts.get("V", ())]
            if any(r == base or derived.might_be_aspect_pair(r, base) for r in said[:_ACTION_SENSES]):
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


def _same_stem(a, b):
    """Whether two Russian words are forms of one word by their letters (a
    common beginning all but the last two letters of the shorter)."""
    least = max(3, min(len(a), len(b)) - 2)
    return len(os.path.commonprefix((a, b))) >= least and min(len(a), len(b)) >= 3
