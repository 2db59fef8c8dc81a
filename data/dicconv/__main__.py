"""Converts the open sources into the system's text dictionaries.

    python3 -m dicconv --sources ROOT --out DIR [--messages DIR] [--core DIR] [--lists DIR]

ROOT is a folder into which the source packages were unpacked (their
usr/share tree); DIR receives, in its text/ folder, the text dictionaries
(base*.txt, one entry line a line, CR LF), a rejects file beside each
(base*.rejects: source, headword and reason, UTF-8) and the Russian lemma
list (ru-lemmas.txt) from which the Russian grammar dictionary is made, and,
in DIR itself, the word lists the engine opens (pref*.pre, prefde.pre,
words.not). Counts are printed per dictionary. DIR of --messages holds the
training part of the message pairs (tools/mo_pairs.py), which ranks the
senses and gives glossary entries; the German and French dictionaries get
pivot entries through English, listed in text/base*.pivot.

The modules import one another in one direction only: each imports only
modules before it in this list, lowest first (tests/test_layering.py holds
them to it, and to at most 1,000 lines each):

    textdic, sources, coverage, grammar, english_grammar, corpus_pairs,
    bilingual, reversal, lemmas, derived, ru_readings, word_alignment,
    link_evidence, learned_senses, source_terms, compounds, russian_terms,
    fixed_phrases, messages, leaders, forward_leaders, pivot, selection
"""

import argparse
import os
import re
import sys

from .derived import might_be_aspect_pair
from . import (bilingual, compounds, corpus_pairs, derived, english_grammar, fixed_phrases, forward_leaders, grammar,
               leaders, learned_senses, lemmas, link_evidence, messages, pivot, reversal, ru_readings, russian_terms,
               selection, source_terms, sources, textdic, word_alignment)

DIRECTIONS = (("EN", "enru", "ruen"), ("DE", "deru", "rude"), ("FR", "frru", "rufr"))


def _share(root, *parts):
    return os.path.join(root, "usr", "share", *parts)


def _dictd(root, name):
    base = _share(root, "dictd", name)
    return base + ".index", base + ".dict.dz"


def _english_items(root, rejects):
    return grammar.english_forms(_share(root, "wordnet", "verb.exc"), _share(root, "wordnet", "noun.exc"), rejects)


def english_forms(direction, root):
    """The English inflected forms and the transitive marks, from WordNet
    when it is there."""
    transitive = set()
    if os.path.exists(_share(root, "wordnet", "data.verb")):
        senses = grammar.verb_senses(_share(root, "wordnet", "index.verb"), _share(root, "wordnet", "data.verb"))
        transitive = grammar.english_transitive(None, None, senses)
        bilingual.mark_transitive(direction, transitive)
        bilingual.mark_motion(direction, grammar.english_motion(None, None, senses), transitive)
        bilingual.mark_double_object(direction, grammar.english_double_object(None, None, senses), transitive)
    if os.path.exists(_share(root, "wordnet", "verb.exc")):
        items = _english_items(root, textdic.Rejects())
        irregular = direction.add_inflected(grammar.english_inflected(items), transitive)
        direction.add_regular_verb_forms(transitive, irregular)
    direction.add_ing_readings(transitive)


def verb_forms(language, root):
    """{form: {lemma}} of the irregular forms the alignment reads as their
    lemma: the Ding verb articles' (German), the conjugation tables'
    (French). English has none: its irregular and doubled forms (stopped,
    cropping) are learnt with the readings the corpus gives them, and the
    lookup reaches the others through its own forms."""
    if language == "DE" and os.path.exists(_share(root, "trans", "de-en")):
        return lemmas.german_verb_forms(_share(root, "trans", "de-en"))
    if language == "FR" and os.path.exists(_share(root, "verbiste-0.1", "verbs-fr.xml")):
        return lemmas.french_verb_forms(_share(root, "verbiste-0.1", "verbs-fr.xml"),
                                        _share(root, "verbiste-0.1", "conjugation-fr.xml"))
    return {}


def _lexicon_files(core_dir, language):
    """The interface lexicon files of an into-Russian direction
    (core/enru-*.txt beside the function words of core/enru.txt)."""
    prefix = f"{language.lower()}ru-"
    if not os.path.isdir(core_dir):
        return []
    return [os.path.join(core_dir, n) for n in sorted(os.listdir(core_dir)) if n.startswith(prefix) and n.endswith(".txt")]


def _settle_classes(direction, aligned):
    """Settles the classes of the direction's translations by the
    morphology, read once for each direction's words (learned_senses.settle_classes)."""
    if not ALIGNMENT["rugram"] or not ALIGNMENT["morphology"]:
        return 0, 0
    readings = getattr(direction, "translation_readings", None)
    known = dict(aligned.readings or {}) if aligned is not None else {}
    known.update(readings or {})
    direction.translation_readings = ru_readings.translation_readings(
        direction, known, ALIGNMENT["rugram"], ALIGNMENT["morphology"])
    return learned_senses.settle_classes(direction, direction.translation_readings)


# The programs and data the alignment runs on: ketrel-align, ketrel-rugram
# and the Russian morphology folder (set by main; without them the senses
# are ranked by the messages' plain test alone).
ALIGNMENT = {"aligner": None, "rugram": None, "morphology": None, "threads": 4}


def into_russian(language, root, core_dir, counts, pairs=(), english=None, german=None, packages=None):
    """The into-Russian dictionary of one source language; `counts`, how
    often WordNet meets each English word in each class, ranks the English
    senses; `pairs`, the training messages of the direction, rank them again
    and give glossary entries; `english`, the English-Russian direction
    already built, gives the German and French pivot entries, and `german`,
    the German-Russian one, the French pivot entries through German."""
    direction = bilingual.Direction(language, "RU")
    core = os.path.join(core_dir, f"{language.lower()}ru.txt")
    if os.path.exists(core):
        direction.add_core(bilingual.read_core(core, language, "RU"))
    for path in _lexicon_files(core_dir, language):
        direction.add_lexicon(bilingual.read_core(path, language, "RU"))
    report = [f"lexicon {len(direction.lexicon_words)}"]
    feeds = []
    if language == "EN":
        feeds.append(("mueller7", "mueller7", sources.parse_mueller, direction.add_article))
        # A short list of basic words: it ranks the senses of the full one.
        feeds.append(("freedict-eng-rus", "freedict-eng-rus", sources.parse_freedict, direction.add_common))
    else:
        name = {"DE": "freedict-deu-rus", "FR": "freedict-fra-rus"}[language]
        feeds.append((name, name, sources.parse_freedict, direction.add_article))
    for label, name, parse, add in feeds:
        index, data = _dictd(root, name)
        if not os.path.exists(index):
            print(f"  {label}: not found under {root}", file=sys.stderr)
            continue
        bad = []
        taken = 0
        # French writes only its names with a capital: a name that folds onto
        # a common word (Coupe, the constellation: Чаша; coupe: резка) goes
        # after it, so that the word's own senses come first.
        names = []
        for headword, article in sources.read_dictd(index, data, bad):
            if language == "FR" and article[:1].isupper():
                names.append(article)
                continue
            taken += add(label, *parse(article)) is not None
        for article in names:
            taken += add(label, *parse(article)) is not None
        report.append(f"{label} {taken}")
        for headword in bad:
            direction.rejects.add(label, headword, "index line that names no article")
    bilingual.resolve_references(direction)
    report.append(f"names after common senses {bilingual.names_after_words(direction)}")
    if language == "EN":
        bilingual.rank_senses(direction, counts)
    direction.verb_forms = verb_forms(language, root)
    if pairs:
        aligned = word_alignment.align(pairs, direction, **ALIGNMENT)
        if aligned is not None:
            aligned.packages = packages
            report.append(f"aligned pairs {len(aligned.links)}, links {sum(map(len, aligned.links))}")
            report.append("tokens read as no headword {:.1%} ({:.1%} without the tables of verb forms)".format(
                *aligned.unread))
        direction.aligned = aligned
        # Before the ranking: a link to политика must vote for
        # politique's noun, not for the adjective's part that listed it.
        report.append("classes settled by the morphology {} moved, {} oblique forms dropped".format(
            *_settle_classes(direction, aligned)))
        report.append(f"senses ranked {messages.rank_by_messages(direction, pairs, aligned)}")
        report.append(f"clear leaders {forward_leaders.lead_forward(direction, aligned)}")
        report.append(f"interface senses led by the corpus {forward_leaders.lead_lexicon(direction, aligned)}")
        report.append(f"nouns given their modifier's adjective {forward_leaders.modifier_adjectives(direction, aligned)}")
        if aligned is not None:
            # The interface lexicon's nouns and adjectives keep their
            # hand-made first sense, but take another one in a context as
            # any word does (key: клавиша, but key file: ключ); the core's
            # function words and the lexicon's verbs do not.
            direction.rules = selection.learn(direction, aligned, set(direction.core_words), direction.lexicon_words)
            report.append(f"selection rules {len(direction.rules)}")

        lemma_set = bilingual.russian_lemmas(direction, *([english] if english else []))
        before = messages.sense_counts(direction)
        readings = aligned.readings if aligned is not None else None
        report.append(f"glossary {messages.add_glossary(direction, messages.glossary(pairs, language, lemma_set, set(direction.core_words), readings))}")
        # A glossary sense joins its entry last; the links rank it as they
        # ranked the others (Échec: ошибка, not шах).
        ranked = messages.rank_words(direction, pairs, aligned, messages.grown_since(direction, before), reclass=False)
        report.append(f"glossary entries ranked {ranked}")
    if language == "EN":
        report.append(f"lexicon plurals {direction.claim_lexicon_plurals()}")
        report.append(f"other spellings {lemmas.english_spellings(direction)}")
        english_forms(direction, root)
    elif language == "FR" and os.path.exists(_share(root, "verbiste-0.1", "verbs-fr.xml")):
        verbs, conjugation = _share(root, "verbiste-0.1", "verbs-fr.xml"), _share(root, "verbiste-0.1", "conjugation-fr.xml")
        direction.add_french_present_forms(grammar.french_present_forms(verbs, conjugation))
    german_items = None
    if language == "DE" and os.path.exists(_share(root, "trans", "de-en")):
        german_items = grammar.german_forms(_share(root, "trans", "de-en"), textdic.Rejects())
        direction.add_german_strong_forms(german_items)
        if english is not None:
            plurals = {body for _, cls, _, body in german_items if cls == "N"}
            # The umlauted third person of a strong verb (fällt) must not
            # lead to a pivot verb of its letters (fällen).
            plurals |= {m.group(1)[:-1] + "en" for _, cls, _, body in german_items if cls == "V"
                        for m in [re.match(r"^[^1]*1([^2]+)2", body)] if m and any(c in m.group(1) for c in "äöü")}
            counts = messages.sense_counts(direction)
            pivots, forms = lemmas.german_coverage(direction, _share(root, "trans", "de-en"), english.entries.entries,
                                                   plurals)
            report.append(f"trans-de-en forms {forms}, pivot through English {pivots}")
            grown = messages.grown_since(direction, counts)
            ranked = messages.rank_words(direction, pairs, getattr(direction, "aligned", None), grown)
            report.append(f"pivot entries ranked {ranked}")
    # The participles once the pivots are in (aktiviert comes through
    # English), before the German declined forms copy their readings.
    if language != "FR" and getattr(direction, "aligned", None) is not None:
        report.append(f"participles led by the corpus {forward_leaders.lead_participles(direction, direction.aligned)}")
    if language == "DE" and getattr(direction, "aligned", None) is not None:
        report.append(f"participles after their verbs {forward_leaders.participles_follow_verbs(direction, direction.aligned)}")
    if language == "EN" and getattr(direction, "aligned", None) is not None:
        report.append(f"verbs of doing again {leaders.again_verbs(direction, direction.aligned)}")
    if language == "DE":
        # Once every source's noun is in (Rauschen: шум came through
        # English), before the compounds take their heads' readings.
        report.append(f"nouns before their verbs {lemmas.german_nouns_first(direction, pairs)}")
        # The nouns of the word list and of the training messages,
        words = lemmas.read_word_list(_share(root, "dict", "ngerman")) if os.path.exists(_share(root, "dict", "ngerman")) else []
        words += sorted({w for source, _ in pairs for w in re.findall(r"[A-ZÄÖÜ][a-zäöüß]+", source)})
        # and the nouns of the German manual pages.
        words += lemmas.manual_nouns(_share(root, "man", "de"))
        noun_plurals = {key: body for key, cls, _, body in german_items if cls == "N"} if german_items else {}
        report.append(f"compounds {lemmas.german_compounds(direction, words, noun_plurals)}")
        report.append(f"plurals in -n {lemmas.german_e_plurals(direction, pairs)}")
        report.append(f"declined adjectives in -t {lemmas.german_t_adjectives(direction)}")
        ranked = messages.rank_declined(direction, pairs, getattr(direction, "aligned", None))
        report.append(f"declined adjectives ranked {ranked}")
    if language == "FR" and english is not None:
        counts = messages.sense_counts(direction)
        for name, target, through in (("freedict-fra-eng", "EN", english.entries.entries),
                                      ("freedict-fra-deu", "DE", german.entries.entries if german else {})):
            index, data = _dictd(root, name)
            if not os.path.exists(index):
                continue
            items = list(lemmas.freedict_items(index, data, target))
            if target == "EN":
                lemmas.add_english_words(direction, ((w, e) for w, _, _, e in items))
            else:
                lemmas.add_german_words(direction, ((w, e) for w, _, _, e in items))
            report.append(f"{name} pivot {lemmas.add_pivot(direction, items, through, name)}")
        grown = messages.grown_since(direction, counts)
        ranked = messages.rank_words(direction, pairs, getattr(direction, "aligned", None), grown)
        report.append(f"pivot entries ranked {ranked}")
    if language == "FR" and getattr(direction, "aligned", None) is not None:
        report.append(f"participles led by the corpus {forward_leaders.lead_participles(direction, direction.aligned)}")
        report.append(f"participles after their verbs {forward_leaders.participles_follow_verbs(direction, direction.aligned)}")
        report.append(f"verbs of doing again {leaders.again_verbs(direction, direction.aligned)}")
    # The participles and plurals after the pivots, so that a verb or noun
    # that came through English or German has them too (morceau: morceaux);
    # the present forms stand before, as a pivot noun must not hide one.
    if language == "FR" and os.path.exists(_share(root, "verbiste-0.1", "verbs-fr.xml")):
        verbs, conjugation = _share(root, "verbiste-0.1", "verbs-fr.xml"), _share(root, "verbiste-0.1", "conjugation-fr.xml")
        report.append(f"verbiste participles {lemmas.add_forms(direction, lemmas.french_participles(verbs, conjugation))}")
        report.append(f"plurals in -x {lemmas.french_plurals(direction)}")
        report.append(f"feminine adjectives {lemmas.french_feminines(direction)}")
    # Last, when the stored forms of every source are in (enthält, of
    # enthalten, is no new word), what the corpus alone knows.
    aligned = getattr(direction, "aligned", None)
    led = []
    if aligned is not None:
        report.append("classes of the later entries settled {} moved, {} oblique forms dropped".format(
            *_settle_classes(direction, aligned)))
        new, plurals = learned_senses.learned_entries(direction, aligned)
        report.append(f"words learnt from the corpus {learned_senses.add_learned(direction, new)}"
                      f" ({len(direction.learnt_alike)} of them international words the links attest less often)")
        report.append(f"plurals learnt {lemmas.add_forms(direction, plurals)}")
        led = learned_senses.led_by_corpus(direction, aligned)
        report.append(f"pivot entries led by the corpus {learned_senses.add_led(direction, led)}")
        direction.phrase_evidence = {}
        surfaces = {}
        direction.phrases = source_terms.learned_phrases(direction, aligned, direction.phrase_evidence, surfaces)
        report.append(f"terms learnt from the corpus {source_terms.add_phrases(direction, direction.phrases, surfaces)}")
        direction.fixed = fixed_phrases.add_fixed_into_russian(
            direction, fixed_phrases.learned_fixed_into_russian(direction, aligned), aligned.readings)
        report.append(f"fixed phrases learnt from the corpus {len(direction.fixed)}")
    # After the corpus led the pivots, which may give such a compound a word
    # of its own.
    if language == "DE":
        report.append(f"pivot compounds given their head's senses "
                      f"{lemmas.pivot_compounds_to_heads(direction, {head for head, *_ in led})}")
        # Last, as the compounds' senses are all in: the corpus's own
        # rendering of one goes before those its head lent it.
        found = compounds.compound_renderings(direction, getattr(direction, "aligned", None))
        report.append(f"compounds given the corpus's rendering {compounds.add_compound_renderings(direction, found)}")
        # Then the modifiers the corpus says by an adjective (Haupt: главный)
        # give it to the compounds that hold their head's sense alone.
        aligned = getattr(direction, "aligned", None)
        adjectives = compounds.compound_modifier_adjectives(direction, aligned)
        report.append(f"compounds given their modifier's adjective "
                      f"{compounds.add_modifier_adjectives(direction, adjectives, getattr(aligned, 'readings', None))}"
                      f" ({', '.join(f'{m}: {a}' for m, a in sorted(adjectives.items()))})")
    # Names the software text keeps as they are written (GNOME, GIMP) leave
    # the written dictionary, so that the lookup keeps them too; the
    # reversal still reads their senses (афоризм: gnome).
    direction.kept_names = {w for w in messages.names_kept_as_written(pairs, language, packages)
                            if w in direction.entries.entries and w not in bilingual.fixed_words(direction)}
    report.append(f"names kept as written {len(direction.kept_names)}")
    # Those and the names the dictionary never held (Firefox, USB, Linux)
    # come back as entries of their own, which the lookup reads as a name
    # to keep: so found, they no longer pass for words it does not know.
    # The keys the finder searches too: an accented word (évolution) is
    # found under the name's spelling (Evolution).
    # A word the dictionary only spells in Cyrillic (linux: Линукс) may be
    # a name too, and then leaves the dictionary as those above do.
    spelt = messages.spelt_only(direction)
    known = set(direction.entries.entries) | {textdic.search_key(w, language) for w in direction.entries.entries}
    known -= spelt
    direction.name_entries = messages.names_to_keep(pairs, language, packages, known, always=direction.kept_names)
    # Abbreviations most translators keep (URL, API) or render by a Russian
    # one (TV: ТВ) come in too, below the share a name needs.
    direction.name_entries = {**messages.abbreviations(pairs, language, packages, known), **direction.name_entries}
    direction.name_entries = {**messages.key_labels(language, known), **direction.name_entries}
    if english is not None and getattr(english, "name_entries", None):
        borrowed = messages.names_borrowed(english.name_entries, pairs, known)
        direction.name_entries = {**borrowed, **direction.name_entries}
    if english is not None:
        # An abbreviation the English dictionary translates (ID:
        # идентификатор), where this corpus renders it alike.
        borrowed = messages.abbreviations_through(english.entries.entries, pairs, packages, known)
        direction.name_entries = {**borrowed, **direction.name_entries}
    direction.kept_names |= spelt & set(direction.name_entries)
    named = lexicon_names(direction)
    direction.kept_names |= named
    direction.name_entries = {**direction.name_entries, **{w: w for w in named}}
    report.append(f"name entries {len(direction.name_entries)}")
    print(f"  {language}-RU sources: " + ", ".join(report))
    return direction


def lexicon_names(direction):
    """The headwords the interface lexicon gives the class '#' (a program or
    a project that is also a word: python, gnome), where the source's
    analysis does not read that class itself. The English analysis makes a
    capitalised '#' word a name that keeps its spelling; the French one
    would write the entry's text as the translation (Python: ";Nпитон").
    Those become names kept as written, as the corpus's own names do: the
    lookup keeps them, and the reversal still reads their other senses
    (гном: gnome)."""
    if direction.source == "EN":
        return set()
    entries = direction.entries.entries
    return {h for h in direction.lexicon_words if h in entries and "#" in entries[h].parts}


def participle_forms(language, root):
    """The target-language forms the Russian participles are made from: the
    French conjugation tables' participles, the German strong verbs' stored
    ones."""
    if language == "FR" and os.path.exists(_share(root, "verbiste-0.1", "verbs-fr.xml")):
        return {"french": derived.french_participles(_share(root, "verbiste-0.1", "verbs-fr.xml"),
                                                     _share(root, "verbiste-0.1", "conjugation-fr.xml"))}
    if language == "DE" and os.path.exists(_share(root, "trans", "de-en")):
        items = grammar.german_forms(_share(root, "trans", "de-en"), textdic.Rejects())
        return {"german_strong": derived.german_strong_participles(items)}
    return {}


def name_lines(names, source, target):
    """The entry lines of names kept as written ({headword: spelling}): a
    noun whose one translation is the word itself, which the lookup reads as
    a name to keep as the text writes it."""
    return [(w + "*N").encode(textdic.CODEPAGE[source]) + names[w].encode(textdic.CODEPAGE[target])
            for w in sorted(names)]


def write_direction(direction, out_dir, name):
    entries = direction.entries.entries
    names = getattr(direction, "kept_names", set())
    saved = dict(entries)
    for w in [w for w, e in entries.items() if w in names or e.base in names]:
        del entries[w]
    lines = direction.entries.sorted_lines(direction.rejects)
    # The order the entries were added in still ranks the reversal's ties.
    entries.clear()
    entries.update(saved)
    if names:
        with open(os.path.join(out_dir, "names-" + name[len("base"):] + ".txt"), "w", encoding="utf-8") as f:
            f.write("# Words the corpus keeps as they are written, left out of the dictionary\n")
            f.writelines(w + "\n" for w in sorted(names))
    kept = getattr(direction, "name_entries", None)
    if kept:
        lines = selection.merge(lines, name_lines(kept, direction.source, direction.target), direction.source)
        with open(os.path.join(out_dir, "kept-" + name[len("base"):] + ".txt"), "w", encoding="utf-8") as f:
            f.write("# Names and identifiers the corpus keeps as written, entered as themselves,"
                    " and abbreviations it renders by Russian ones\n")
            f.writelines(f"{w}\t{kept[w]}\n" for w in sorted(kept))
    rules = selection.apart_from_constructions(
        [r for r in getattr(direction, "rules", None) or () if r.head not in names], entries)
    if rules:
        lines = selection.merge(lines, selection.entry_lines(rules, direction.source, direction.target), direction.source)
        selection.write_readable(rules, os.path.join(out_dir, "rules-" + name[len("base"):] + ".txt"))
    phrases = getattr(direction, "phrases", None)
    if phrases:
        source_terms.write_phrases(phrases, os.path.join(out_dir, "terms-" + name[len("base"):] + ".txt"),
                                getattr(direction, "phrase_evidence", None))
    fixed = getattr(direction, "fixed", None)
    if fixed:
        fixed_phrases.write_fixed_phrases(fixed, os.path.join(out_dir, "fixed-" + name[len("base"):] + ".txt"))
    aligned = getattr(direction, "aligned", None)
    if aligned is not None and getattr(aligned, "unread_words", None):
        word_alignment.write_unread(aligned, os.path.join(out_dir, "unread-" + name[len("base"):] + ".txt"))
    textdic.write_dictionary(os.path.join(out_dir, name + ".txt"), lines)
    direction.rejects.write(os.path.join(out_dir, name + ".rejects"))
    print(f"  {name}.txt: {len(lines)} entries, {len(direction.rejects.items)} rejected", end="")
    print(f" ({direction.rejects.summary()})" if direction.rejects.items else "")
    return lines


def russian_lemmas(directions):
    """Russian words to give grammar to, as (word, class, aspect partner
    candidates): the headwords of the out-of-Russian dictionaries with their
    classes, and the single-word translations of the into-Russian ones. The
    candidates of a verb are the verbs that translate the same source verb
    and look like its aspect pair; an indeclinable noun a lexicon marks has
    the noun it declines as in their place."""
    lemmas = {}
    models = {}
    for d in directions:
        models.update(getattr(d, "indeclinable", {}))
        for head, entry in d.entries.entries.items():
            if d.source == "RU":
                for cls in entry.parts:
                    lemmas.setdefault((head, cls), set())
                continue
            for cls, translations in entry.parts.items():
                words = []
                for t in translations:
                    word = textdic.lower_word(t, "RU")
                    if " " not in word and textdic.headword_problem(word, "RU") is None:
                        lemmas.setdefault((word, cls), set())
                        words.append(word)
                if cls != "V":
                    continue
                for a in words:
                    for b in words:
                        if a != b and might_be_aspect_pair(a, b):
                            lemmas[(a, cls)].add(b)
    for word, model in models.items():
        lemmas[(word, "N")] = {model}
    return [(word, cls, sorted(partners)) for (word, cls), partners in sorted(lemmas.items())]


def list_sum_line(body):
    """The first line of a prefix list set-up writes: the 64-bit FNV-1a sum
    of the bytes after it, which the engine checks before it loads the list
    (a changed letter would read as another prefix)."""
    h = 14695981039346656037
    for b in body:
        h = ((h ^ b) * 1099511628211) & 0xFFFFFFFFFFFFFFFF
    return f"* sum {h:016x}\r\n".encode("ascii")


def write_word_lists(lists_dir, out_dir):
    """The word lists the engine opens: each list source (UTF-8, '<name>.txt'
    with a first line '* coding: cp1251' or '* coding: cp1252 cp1251' giving
    the code page of the first and the second column) written in its 8-bit
    codings."""
    for name in sorted(os.listdir(lists_dir)):
        # The named lists of the rules are installed by install_lists.py.
        if not name.endswith(".txt") or name.startswith("lists-"):
            continue
        with open(os.path.join(lists_dir, name), encoding="utf-8") as f:
            text = f.read().splitlines()
        codings = text[0].split(":", 1)[1].split() if text and text[0].startswith("* coding:") else ["cp1251"]
        out = []
        for line in text:
            if line.startswith("* coding:"):
                continue
            fields = line.split(None, 1)
            if line.startswith("*") or not fields:
                continue  # comments stay in the source
            first = fields[0].encode(codings[0])
            second = fields[1].encode(codings[-1]) if len(fields) > 1 else b""
            out.append(first + (b" " + second if second else b""))
        target = os.path.join(out_dir, name[: -len(".txt")])
        body = b"\r\n".join(out) + b"\r\n"
        # The prefix lists carry their sum; words.not is read as a list of
        # words, where a sum line would be one more word.
        with open(target, "wb") as f:
            f.write((list_sum_line(body) if target.endswith(".pre") else b"") + body)
        print(f"  {os.path.basename(target)}: {sum(1 for l in out if l and not l.startswith(b'*'))} items")


def main(argv=None):
    parser = argparse.ArgumentParser(prog="dicconv", description=__doc__.split("\n\n")[0])
    here = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser.add_argument("--sources", required=True, help="folder holding the unpacked source packages")
    parser.add_argument("--out", required=True, help="data folder to write into")
    parser.add_argument("--core", default=os.path.join(here, "core"), help="folder of the core lexicons")
    parser.add_argument("--lists", default=os.path.join(here, "lists"), help="folder of the word-list sources")
    parser.add_argument("--messages", help="folder of the training pairs of the corpus (train-enru.en, ...)")
    parser.add_argument("--aligner", help="the word aligner (ketrel-align)")
    parser.add_argument("--rugram", help="the morphology kernel's helper (ketrel-rugram)")
    parser.add_argument("--morphology", help="the Russian morphology folder")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    args = parser.parse_args(argv)
    ALIGNMENT.update(aligner=args.aligner, rugram=args.rugram, morphology=args.morphology, threads=args.jobs)

    text_dir = os.path.join(args.out, "text")
    os.makedirs(text_dir, exist_ok=True)
    built = []
    english_counts = bilingual.read_usage_counts(_share(args.sources, "wordnet", "cntlist.rev"))
    english = german = english_backward = german_backward = None
    english_first = {}
    for language, into, out_of in DIRECTIONS:
        print(f"{language} -> RU and back")
        counts = english_counts if language == "EN" else {}
        pairs = corpus_pairs.read_pairs(args.messages, language)
        packages = corpus_pairs.read_packages(args.messages, language, len(pairs))
        forward = into_russian(language, args.sources, args.core, counts, pairs, english, german, packages)
        if language == "EN":
            english = forward
        elif language == "DE":
            german = forward
        write_direction(forward, text_dir, "base" + into)
        forward_leaders.restore_order(forward, "lexicon")
        # The verb the corpus leads with is its text's (jump: перейти), not
        # the one a German word reached through the English one should take
        # (abspringen), nor the reversal's.
        forward_leaders.restore_order(forward, "verbs")
        forward_leaders.restore_order(forward, "modifiers")
        if language != "EN":
            lemmas.write_pivot_list(forward, os.path.join(text_dir, "base" + into + ".pivot"))
        core = os.path.join(args.core, out_of + ".txt")
        core_entries = bilingual.read_core(core, "RU", language) if os.path.exists(core) else []
        aligned = getattr(forward, "aligned", None)
        backward = reversal.reverse(forward, core_entries, counts=counts, english_first=english_first,
                                     corpus_counts=pivot.corpus_counts(pairs, language))
        # The participles the corpus says (loaded: загруженный) the reversal
        # takes (загруженный: loaded), the next language's pivots not.
        forward_leaders.restore_order(forward, "participles")
        ranked = learned_senses.rank_reversed(backward, aligned)
        dropped = learned_senses.drop_inflected_heads(backward, ALIGNMENT["rugram"], ALIGNMENT["morphology"])
        learnt = learned_senses.learned_reversed(backward, aligned, forward)
        senses = learned_senses.linked_senses(backward, aligned, forward)
        led = leaders.lead_reversed(backward, aligned, forward)
        prepositions = learned_senses.prepositions_first(backward, aligned)
        if language == "EN":
            print(f"  RU-EN gerunds and adjectives before to moved from the head:"
                  f" {reversal.settle_english_leaders(backward, forward, counts, pairs)}")
        terms = russian_terms.learned_reversed_terms(
            backward, aligned, forward, longest=russian_terms.GENERATED_RENDERING_WORDS.get(backward.target))
        russian_terms.add_reversed_terms(backward, terms, aligned.readings if aligned is not None else None)
        if terms:
            russian_terms.write_reversed_terms(terms, os.path.join(text_dir, "terms-" + out_of + ".txt"))
        fixed = fixed_phrases.add_fixed_out_of_russian(backward, fixed_phrases.learned_fixed_out_of_russian(
            backward, aligned, forward), aligned.readings if aligned is not None else None, forward)
        if fixed:
            fixed_phrases.write_fixed_phrases(fixed, os.path.join(text_dir, "fixed-" + out_of + ".txt"))
        print(f"  RU-{language} ranked by the corpus: {ranked}; inflected forms read through their lemma: {dropped};"
              f" words learnt from the corpus: {learnt}; senses learnt from the corpus: {senses}; clear leaders: {led};"
              f" prepositions before their adverb: {prepositions};"
              f" terms learnt from the corpus: {len(terms)}; fixed phrases learnt from the corpus: {len(fixed)}"
              + ("" if aligned is None or getattr(aligned, "packages", None) else " (evidence by pairs: no package list)"))
        readings = aligned.readings if aligned is not None and aligned.readings else {}
        verbs = {r.lemma for found in readings.values() for r in found if r.cls in ("V", "E")}
        if english_backward is not None:
            verbs |= {h for h, e in english_backward.entries.entries.items() if "V" in e.parts and e.base is None}
        print(f"  RU-{language} verbs through their aspect partner: {derived.fill_from_partners(backward, verbs)}")
        print(f"  RU-{language} verbs given their aspect partner's attested sense:"
              f" {leaders.partners_agree(backward, aligned, forward)}")
        print(f"  RU-{language} reflexive verbs given their verb's attested sense:"
              f" {leaders.reflexive_passives(backward, aligned, forward)}")
        if language == "EN":
            english_first = reversal.first_translations(backward)
            english_backward = backward
        else:
            filled = pivot.fill_through_english(backward, english_backward, forward,
                                                pivot.corpus_counts(pairs, language),
                                                link_evidence.links_by_russian(aligned, language) if aligned else {},
                                                english, aligned)
            print(f"  RU-{language} pivot through English: {filled} Russian words")
            if language == "DE":
                german_backward = backward
            elif german_backward is not None:
                filled = pivot.fill_through_german(backward, german_backward, forward,
                                                   pivot.corpus_counts(pairs, language),
                                                   link_evidence.links_by_russian(aligned, language) if aligned else {},
                                                   german)
                print(f"  RU-{language} pivot through German: {filled} Russian words")
            print(f"  RU-{language} verbs of doing again with their particle:"
                  f" {leaders.again_particle_verbs(backward, aligned, forward)}")
            made = derived.add_participles(backward, derived.participles(readings),
                                           **participle_forms(language, args.sources))
            print(f"  RU-{language} participles from their verb: {made}")
            lemmas.write_pivot_list(backward, os.path.join(text_dir, "base" + out_of + ".pivot"))
        if aligned is not None:
            backward.rules = selection.learn_reversed(backward, aligned, forward)
            print(f"  RU-{language} selection rules: {len(backward.rules)}")
        write_direction(backward, text_dir, "base" + out_of)
        built += [forward, backward]

    print("Grammar dictionaries")
    english_counts_out = {}
    for name, language, make in (
        (
            "baseen",
            "EN",
            lambda r: english_grammar.english_grammar(
                _share(args.sources, "wordnet", "verb.exc"),
                _share(args.sources, "wordnet", "noun.exc"),
                _share(args.sources, "wordnet", "index.verb"),
                r,
                english_counts_out,
            ),
        ),
        (
            "basede",
            "DE",
            lambda r: grammar.german_items(
                _share(args.sources, "trans", "de-en"),
                r,
                [e for path in _lexicon_files(args.core, "DE") for e in bilingual.read_core(path, "DE", "RU")],
            ),
        ),
        (
            "basefr",
            "FR",
            lambda r: grammar.french_items(
                _share(args.sources, "verbiste-0.1", "verbs-fr.xml"),
                _share(args.sources, "verbiste-0.1", "conjugation-fr.xml"),
                [_dictd(args.sources, name) + (target,)
                 for name, target in (("freedict-fra-rus", "RU"), ("freedict-fra-eng", "EN"), ("freedict-fra-deu", "DE"))],
                r,
                [french for french, _ in corpus_pairs.read_pairs(args.messages, "FR")],
            ),
        ),
    ):
        rejects = textdic.Rejects()
        items = make(rejects)
        lines = grammar.grammar_lines(items, language)
        textdic.write_dictionary(os.path.join(text_dir, name + ".txt"), lines)
        rejects.write(os.path.join(text_dir, name + ".rejects"))
        if name == "baseen":
            print(f"  {name}.txt: {len(lines)} entries, {len(rejects.items)} rejected")
            print("    stored forms the English generator reads: "
                  + ", ".join(f"{v} {k}" for k, v in english_counts_out.items()))
        else:
            print(f"  {name}.txt: {len(lines)} entries ({grammar.stored_form_counts(items)}),"
                  f" {len(rejects.items)} rejected")

    ru_lemmas = russian_lemmas(built)
    with open(os.path.join(text_dir, "ru-lemmas.txt"), "wb") as f:
        for word, cls, partners in ru_lemmas:
            line = word + "\t" + cls + ("\t" + ",".join(partners) if partners else "")
            f.write(line.encode("cp1251") + b"\n")
    print(f"  ru-lemmas.txt: {len(ru_lemmas)} Russian words for the Russian grammar dictionary")

    print("Word lists")
    write_word_lists(args.lists, args.out)
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except ru_readings.AlignmentError as e:
        print(f"dicconv: {e}", file=sys.stderr)
        sys.exit(1)
