"""The dictionaries out of Russian, made by reversing the ones into Russian.

Every single-word Russian translation of an entry into Russian becomes a
headword whose translations are the source headwords that give it, ranked
by the evidence reverse() lists: a rare sense after the central ones, what
the training messages attest before the rest, the Russian word's place
among the source word's senses (reverse_rank), how often the source word is
met. Once the corpus has ranked the Russian-English entries,
settle_english_leaders moves from their head what only a construction or a
verb's form attests (installing, unable).
"""

import re

from . import bilingual, textdic


def reverse_rank(into_ru, head, cls, russian, rank):
    """What orders a source word among the translations of a Russian word,
    given the Russian word's position `rank` among the word's senses: (the
    better of that position and the one the dictionaries gave before the
    training messages reordered the senses, that earlier one, whether only
    the interface lexicon gives the sense). The messages lift a
    sense that interface text uses (letter: письмо) but lower none as a
    translation (key: клавиша before ключ keeps ключ's key); a word of the
    interface lexicon counts where a source article puts the sense too, and
    a sense only the lexicon gives (classeur: книга of a spreadsheet) goes
    after the words that the sources translate so at the same rank."""
    order = into_ru.source_order.get(head, {}).get(cls)
    if order is not None and into_ru.one_way:
        order = [said for said in order if not into_ru.is_one_way(head, cls, said)]
    source = order.index(russian) if order is not None and russian in order else rank
    lexicon_only = False
    if head in into_ru.lexicon_words:
        article = into_ru.article_rank.get((head, cls, russian))
        lexicon_only = article is None
        source = source if article is None else min(source, article)
    return min(rank, source), source, lexicon_only


def first_translations(out_of_ru):
    """{(Russian headword, class): its first translation} of an
    out-of-Russian dictionary."""
    return {(head, cls): ts[0] for head, entry in out_of_ru.entries.entries.items()
            for cls, ts in entry.parts.items() if ts}


# The endings of a Russian imperative plural (сохраните, нажмите, откройте,
# будьте), which no adverb has.
_IMPERATIVE_ENDINGS = ("ите", "йте", "ьте")

# The classes of the morphology's readings that an adjective's part may
# hold: an adjective (pronouns such as ваш and их among them), a participle,
# and an adverb, which a German adjective's part lists beside the adjective
# (schnell: быстрый, быстро).
_ADJECTIVE_READINGS = frozenset("AED")


def reads_as_adjective(word, readings):
    """Whether a Russian word may head an adjective's entry: the morphology
    reads it as an adjective, a participle or an adverb. A sense split at its
    comma ("полный смысла, значения") leaves a noun's plural standing in an
    adjective's part (pregnant: значения), which as a headword would
    translate every "значения" as pregnant. A word the morphology does not
    know (a loan such as офлайн) is given the benefit of the doubt."""
    found = readings.get(word) if readings else None
    return not found or any(r.cls in _ADJECTIVE_READINGS for r in found)


# The least number of training messages that count as evidence of a
# translation in the reversed dictionary: fewer are chance (Écriture des
# signes: Жестовое письмо twice does not make письмо écriture).
_REVERSE_VOTES = 3

# A source word the training messages never give for the Russian one is
# rare beside another when its use (how often the messages say it, or,
# where they say neither often, WordNet's counts) is under one
# _RARE_RATIO-th of the other's, and the other is used _RARE_LEAST times or
# more and says the Russian word centrally:
# among the first _RARE_NEAR senses of the class its entry reads first.
# Misplace (used twice) gives положить as its first sense, but put (used
# 275 times) says it too; hard, whose noun lists брод, is no reason to
# leave ford.
_RARE_RATIO = 10
_RARE_LEAST = 10
_RARE_NEAR = 2


def _rare_senses(items):
    """The indexes of `items` ((votes, use, corpus use, rank, whether the
    class is the one the source entry reads first, whether the Russian word
    is the only sense of its class) a sense) that are rare beside a central
    one (see _RARE_RATIO). A word in use that means the Russian one alone is
    never rare: newspaper, which the messages never say, is still газета's
    word beside paper (but packing-case is no word for ящик)."""
    central = [item for item in items if item[3] < _RARE_NEAR and item[4]]
    most_use = max((n[1] for n in central), default=0)
    most_corpus = max((n[2] for n in central), default=0)
    rare = set()
    for k, (votes, use, corpus, _, _, alone) in enumerate(items):
        if votes or (alone and use >= _RARE_LEAST):
            continue
        # The messages' own use decides where they use the central words
        # (external, which they say 136 times, is no rarer than surface for
        # внешность); general use only where they do not.
        if most_corpus >= _RARE_LEAST:
            if corpus * _RARE_RATIO < most_corpus:
                rare.add(k)
        elif most_use >= _RARE_LEAST and use * _RARE_RATIO < most_use:
            rare.add(k)
    return rare


def reverse(into_ru, core_entries, max_per_part=8, counts=None, english_first=None, corpus_counts=None):
    """The out-of-Russian dictionary made by reversing an into-Russian one:
    every single-word Russian translation becomes a headword whose
    translations are the source headwords, ranked by
    - a source word rare beside one of the other central senses after them
      (_rare_senses: положить is put, not misplace; ящик is box, not chest);
    - a sense the training messages attest (messages.votes_of, at least
      _REVERSE_VOTES times: просмотр is view, though viewer gives it
      first) before the others, unless it waits (below);
    - the position of the Russian word among their translations (the sense
      order, see reverse_rank);
    - a sense only the interface lexicon gives waits after the other words
      of its rank, unless the training messages translate the word by the
      Russian one (файл is file, fichier, Datei) or the German or French
      word translates the first English word of the Russian one
      (english_first, from first_translations of the Russian-English
      dictionary): установить is install, so installer before établir, but
      книга is book, so livre before classeur;
    - how many training messages translate the source word by the Russian
      one (печать is print before press);
    - how often the source word is met (counts, from read_usage_counts:
      газета is newspaper before gazette; for a language without such
      counts, corpus_counts, how often the training messages use it:
      известный is connu before célèbre, both giving it first);
    - a word of the interface lexicon that gives the Russian word itself
      first (пароль: Passwort before Parole; skip, whose lexicon reading is
      пропустить, does not go before the other words of бадья), then the
      source order.
    A sense that only a glossary of short messages gave goes after every
    other; a sense reached through another language (pivot), an inflected
    form and a compound's borrowed senses are no evidence of a translation
    and are left out."""
    target = into_ru.source
    out = bilingual.Direction("RU", target, max_per_part)
    out.add_core(core_entries)
    counts = counts or {}
    corpus_counts = corpus_counts or {}
    english_first = english_first or {}
    readings = getattr(into_ru, "translation_readings", None)
    # (russian word, class) -> list of (glossary, rank, lexicon alone and not
    # agreeing with English, -votes, -use, not lexicon, rank before the
    # messages, order, source word)
    ranked = {}
    cases = {}  # (russian word, class) -> the case letters its translations wrote
    order = 0
    for head, entry in into_ru.entries.entries.items():
        if head in into_ru.core_words:
            continue  # function words come from the core lexicon of each side
        if head in into_ru.forms:
            continue  # an inflected form is no translation of a Russian word
        if head in into_ru.compounds:
            continue  # a sense reached through another word is no evidence of one
        translation = textdic.clean_translation(head, target)
        if translation is None:
            out.rejects.add("reverse", head, "source headword not usable as a translation")
            continue
        pivot = into_ru.pivot.get(head, ())
        first_cls = entry.classes()[0] if entry.parts else None
        for cls, russians in entry.parts.items():
            if not textdic.is_part_letter(cls, target) and cls != "?":
                continue
            if cls in pivot:
                continue  # only this part came through another language: gut keeps хороший
            if (head, cls) in into_ru.form_parts:
                continue  # the verb's reading of a form: no translation of читать
            if cls == "V" and not textdic.reads_as_infinitive(translation, target):
                continue  # sert: использоваться would read "sert" for every use
            # A sense that holds into Russian only is out of the reversal
            # altogether: the senses after it keep the rank they would have
            # without it (définir: >установить;задать stays задать's first
            # French word).
            russians = [said for said in russians if not into_ru.is_one_way(head, cls, said)]
            for rank, said in enumerate(russians):
                # The case a preposition's translation begins with is the
                # case of the Russian headword, not its first letter.
                case, russian = textdic.written_case(cls, said)
                word = textdic.lower_word(russian, "RU")
                if " " in word:
                    continue  # a phrase is no headword of its own
                if cls == "D" and word.endswith(_IMPERATIVE_ENDINGS):
                    # A command the source side says as one unit (speichern
                    # Sie: сохраните) is no adverb of сохраните: out of
                    # Russian the verb's own entry makes the command.
                    continue
                if cls == "A" and not reads_as_adjective(russian if readings and russian in readings else word, readings):
                    out.rejects.add("reverse", word, "adjective headword that reads as no adjective")
                    continue
                order += 1
                use = sum(counts.get(head, {}).values()) if counts else corpus_counts.get(head, 0)
                glossary = (head, cls, said) in into_ru.glossary_senses
                lexicon = (head, cls, textdic.lower_word(said, "RU")) in into_ru.lexicon_senses
                best, source, lexicon_only = reverse_rank(into_ru, head, cls, said, rank)
                votes = into_ru.votes.get(head, {}).get((cls, said), 0)
                votes = votes if votes >= _REVERSE_VOTES else 0
                agrees = english_first.get((word, cls)) in into_ru.english_of.get(head, ())
                late = lexicon_only and not agrees
                # (the rest of the key, whether the sense would wait, whether
                # the messages attest it, whether a source word agrees)
                key = (glossary, None, best, None, -votes, -use, not lexicon, source, order)
                ranked.setdefault((word, cls), []).append(
                    (key, late, votes > 0, agrees and not lexicon_only, translation,
                     (votes, use, corpus_counts.get(head, 0) if counts else 0, best, cls == first_cls,
                      len(russians) == 1)))
                if case:
                    cases.setdefault((word, cls), set()).update(case)
    for (word, cls), items in ranked.items():
        problem = textdic.headword_problem(word, "RU")
        if problem:
            out.rejects.add("reverse", word, problem)
            continue
        if word in out.core_words:
            continue
        # A sense only the lexicon gives keeps its rank where the training
        # messages translate the word by it (файл is file, not file cabinet;
        # enregistrer for сохранить), unless a word the sources give agrees
        # with the Russian word's English one (книга is book: livre, though
        # the spreadsheet's messages say classeur).
        agreed = any(a for *_, a, _, _ in items)
        rare = _rare_senses([item[-1] for item in items])
        keyed = []
        for k, (key, late, attested, _, translation, _) in enumerate(items):
            late = late and not (attested and not agreed)
            # A sense the messages attest goes before the sense order, but
            # not one that waits (book's livre keeps книга from classeur);
            # among the attested ones the order still decides (нажать:
            # press before click, установить: install before set).
            keyed.append(((key[0], k in rare, late or not key[4], key[2], late) + key[4:], translation))
        grammar = textdic.case_grammar(cases.get((word, cls), ()))
        if cls == "P" and grammar is None:
            # Without its case the analysis takes no object for the
            # preposition (относительно корня: bezüglich die Wurzel).
            grammar = textdic.preposition_case(word)
        for _, translation in sorted(keyed):
            out.entries.add(word, cls, translation, grammar)
    return out


# How often the English messages must use an adjective, and what share of
# those uses must put "to" after it, for it to name what a doer can do
# (unable to open, able to read) rather than a quality of a thing.
_DOER_LEAST = 5
_DOER_SHARE = 0.8
_ENGLISH_WORD = re.compile(r"[A-Za-z]+(?:'[a-z]+)?")


def _before_to(pairs, words):
    """{word: (uses, uses with "to" after it)} of the given lower-case
    English words in the messages (`pairs`, (English, Russian))."""
    found = {}
    for source, _ in pairs:
        tokens = _ENGLISH_WORD.findall(source)
        for i, w in enumerate(tokens):
            w = w.lower()
            if w in words:
                uses, with_to = found.get(w, (0, 0))
                found[w] = (uses + 1, with_to + (i + 1 < len(tokens) and tokens[i + 1].lower() == "to"))
    return found


def settle_english_leaders(out_of_ru, into_ru, counts, pairs):
    """Moves what only a construction or a verb's form attests from the head
    of a Russian-English entry, once the corpus has ranked it:
    - an -ing form of a verb that WordNet's texts (`counts`) never met as a
      noun (installing, of install) gives way to the first noun of the part
      made from the same verb (установка: installation, закрытие: closure; a
      label "Installing..." translated by установка made the gerund lead);
      warning, met as a noun, and encoding, with no such noun beside it
      (кодировка: not charset), stay;
    - an adjective that the messages (`pairs`) nearly always follow by "to"
      (unable: "Unable to open the file", Невозможно открыть файл) gives way
      to the first adjective of the part that stands on its own (невозможный:
      impossible, as in "The recovery will be impossible").
    Returns the number of entries changed."""
    if not counts:
        return 0
    # -ing form -> the stem its verb's nouns begin with (install, clos).
    gerunds = {bilingual.ing_form(head): head[:-1] if head.endswith("e") else head
               for head, entry in into_ru.entries.entries.items()
               if entry.base is None and "V" in entry.parts and " " not in head}

    def verb_form(word):
        return word in gerunds and not counts.get(word, {}).get("N")

    entries = out_of_ru.entries.entries
    adjectives = {t for entry in entries.values() if len(entry.parts.get("A", ())) > 1 for t in entry.parts["A"]}
    uses = _before_to(pairs or (), adjectives)

    def doer(word):
        n, with_to = uses.get(word, (0, 0))
        return n >= _DOER_LEAST and with_to >= _DOER_SHARE * n

    def instead(cls, first, t):
        if " " in t:
            return False
        if cls == "A":
            return not doer(t)
        stem = gerunds[first]
        # Not the doer's noun (installer, of установка the act).
        return t.startswith(stem) and len(t) > len(stem) + 1 and not t.endswith(("ing", "er", "or"))

    changed = 0
    for entry in entries.values():
        for cls, after in (("N", verb_form), ("A", doer)):
            ts = entry.parts.get(cls)
            if not ts or len(ts) < 2 or not after(ts[0]):
                continue
            lead = next((t for t in ts[1:] if instead(cls, ts[0], t)), None)
            if lead is not None:
                ts.remove(lead)
                ts.insert(0, lead)
                changed += 1
    return changed
