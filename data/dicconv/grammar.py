"""Grammar dictionaries of the three target languages other than Russian:
stored irregular forms that the generators read after the grammar text of an
entry, each form behind the digit of the slot it fills.

- English (baseen.dig), from the WordNet exception lists: verbs
  `go*V[]1went2gone`, with 1 the simple past, 2 the past participle (12 when
  one form serves both), 3 the third person, 4 the -ing form; nouns
  `child*N[]3children`, 3 being the plural.
- German (basede.dig), from the verb forms and plurals of the German-English
  word list: strong verbs `fahren*V[&1]fahre1fährt2fuhr5gefahren` (first
  person present, 1 third person, 2 past, 5 past participle); nouns with a
  plural that no ending rule gives `haus*N[N&1]häuser`; every other noun
  with its gender `tisch*N[M]`.
- French (basefr.dig), from the conjugation tables: verbs outside the two
  regular groups `prendre*V[&1]pren1prend2prenait3prendr4pris` (present
  plural stem, 1 present third person, 2 imperfect third person, 3 future
  stem, 4 past participle);
  irregular class 1 when the present plural is built from the third person
  less its last letter, 3 when it needs the stored stem; nouns with the
  gender the FreeDict French dictionaries give them `maison*N[F]`.
"""

import os
import re
import xml.etree.ElementTree as ET

from . import sources, textdic

_VOWELS = set("aeiou")


# Present forms of "be" and archaic forms that the exception list gives
# beside the past.
_NOT_PAST = {"am", "are", "art", "wast", "wert", "hast", "hath", "dost", "doth"}


def _english_slot(lemma, form):
    if form in _NOT_PAST:
        return None
    if form.endswith("ing"):
        return "4"
    if form in ("is", "has", "does") or form in (lemma + "s", lemma + "es", lemma[:-1] + "ies"):
        return "3"
    if re.search(r"(en|ne|wn|rn|un|ain)$", form) and not lemma.endswith(form[-2:]):
        return "2"
    return "1"


def english_forms(verb_exc, noun_exc, rejects):
    """Entry lines (as text) of the English grammar dictionary."""
    verbs = {}
    with open(verb_exc, encoding="utf-8") as f:
        for line in f:
            fields = line.split()
            if len(fields) < 2:
                continue
            form = fields[0].replace("_", " ")
            for lemma in fields[1:]:
                lemma = lemma.replace("_", " ")
                if " " in form or " " in lemma:
                    rejects.add("verb.exc", form, "phrasal form")
                    continue
                verbs.setdefault(lemma, []).append(form)
    entries = {}
    for lemma, forms in verbs.items():
        slots = {}
        for form in forms:
            slot = _english_slot(lemma, form)
            if slot is not None:
                slots.setdefault(slot, form)
        if "1" in slots and "2" not in slots and lemma.endswith(("come", "run")):
            # come, run and their compounds: the participle is the base form.
            body = "1" + slots.pop("1") + "2" + lemma
        elif "1" in slots and "2" not in slots:
            # Most verbs listed with one form use it for both (taught, made).
            body = "12" + slots.pop("1")
        elif "2" in slots and "1" not in slots:
            body = "12" + slots.pop("2")
        else:
            body = ""
        for slot in "1234":
            if slot in slots:
                body += slot + slots[slot]
        entries[(lemma, "V")] = body
    with open(noun_exc, encoding="utf-8") as f:
        for line in f:
            fields = line.split()
            if len(fields) < 2 or "_" in fields[0]:
                continue
            plural, lemma = fields[0], fields[1]
            if "_" in lemma or (lemma, "N") in entries:
                continue
            entries[(lemma, "N")] = "3" + plural
    lines = []
    for (lemma, cls), body in entries.items():
        head = textdic.lower_word(lemma, "EN")
        problem = textdic.headword_problem(head, "EN") or (
            None if textdic.encodable(head + body, "EN") else "outside the code page"
        )
        if problem:
            rejects.add("wordnet", lemma, problem)
            continue
        lines.append((head, cls, "", body))
    return lines


# The class letter that an English inflected form takes in the bilingual
# dictionary, by the slot digits of its grammar entry (and the base's class):
# a simple past alone is read as a past verb, a participle alone as an -ed
# form that is no past tense, a form serving both as the -ed form.
_ENGLISH_FORM_CLASS = {("V", "1"): "h", ("V", "2"): "F", ("V", "12"): "E", ("V", "3"): "v", ("V", "4"): "G",
                       ("N", "3"): "n"}


def english_inflected(items):
    """The stored forms of English grammar entries as (form, class letter,
    base headword), in the order of the entries and their slots."""
    out = []
    for head, cls, _, body in items:
        for slots, form in re.findall(r"(\d+)([^\d]+)", body):
            letter = _ENGLISH_FORM_CLASS.get((cls, slots))
            if letter is not None and form != head:
                out.append((form, letter, head))
    return out


# WordNet verb frames that take a direct object ("Somebody ----s
# something", "Somebody ----s somebody something", ...).
_TRANSITIVE_FRAMES = {8, 9, 10, 11, 14, 15, 16, 17, 18, 19, 20, 21, 24, 25, 30, 31}
# "Something ----s": the verb is also used without an object for what
# happens to the thing (the door opens, the book sells).
_ERGATIVE_FRAME = 1


def verb_senses(index_verb, data_verb):
    """Each WordNet verb's senses, most frequent first, as {lemma: [(the
    sense's lexicographer file, the frame numbers it has for this word)]}."""
    synsets = {}  # synset offset -> (lexicographer file, {word: frame numbers})
    with open(data_verb, encoding="latin-1") as f:
        for line in f:
            if line.startswith("  "):
                continue  # the licence header
            fields = line.split("|")[0].split()
            count = int(fields[3], 16)
            words = [fields[4 + 2 * i].lower() for i in range(count)]
            i = 4 + 2 * count
            i += 1 + 4 * int(fields[i])
            by_word = {}
            synsets[fields[0]] = (int(fields[1]), by_word)
            if i >= len(fields):
                continue
            for k in range(int(fields[i])):
                frame, which = int(fields[i + 2 + 3 * k]), int(fields[i + 3 + 3 * k], 16)
                for j, w in enumerate(words):
                    if which in (0, j + 1):
                        by_word.setdefault(w, set()).add(frame)
    out = {}
    with open(index_verb, encoding="latin-1") as f:
        for line in f:
            if line.startswith("  "):
                continue
            fields = line.split()
            lemma = fields[0]
            senses = out[lemma.replace("_", " ")] = []
            for offset in fields[6 + int(fields[3]):]:
                lexfile, by_word = synsets.get(offset, (None, {}))
                senses.append((lexfile, by_word.get(lemma, set())))
    return out


def english_transitive(index_verb, data_verb, senses=None):
    """The English verbs to mark transitive: those whose most frequent sense
    takes a direct object and whose first two senses have no "Something
    ----s" frame. The transfer reads a verb without the mark, used without
    an object, as one whose Russian verb takes the reflexive ending, which
    is right for the door opens and wrong for I write."""
    senses = senses if senses is not None else verb_senses(index_verb, data_verb)
    return {lemma for lemma, s in senses.items()
            if s and s[0][1] & _TRANSITIVE_FRAMES and not any(_ERGATIVE_FRAME in frames for _, frames in s[:2])}


# WordNet's lexicographer file of the verbs of motion (verb.motion).
_MOTION_FILE = 38


def english_motion(index_verb, data_verb, senses=None):
    """The English verbs of motion: those whose most frequent sense WordNet
    files among the verbs of motion (go, come, travel, return)."""
    senses = senses if senses is not None else verb_senses(index_verb, data_verb)
    return {lemma for lemma, s in senses.items() if s and s[0][0] == _MOTION_FILE}


# "Somebody ----s somebody something": a second, indirect object.
_DOUBLE_OBJECT_FRAME = 14


def english_double_object(index_verb, data_verb, senses=None):
    """The English verbs that take an indirect object before the direct one
    in their most frequent sense (give the boy an apple: мальчику)."""
    senses = senses if senses is not None else verb_senses(index_verb, data_verb)
    return {lemma for lemma, s in senses.items() if s and _DOUBLE_OBJECT_FRAME in s[0][1]}

_DE_GENDER = {"m": "M", "f": "F", "n": "N"}


# The object and reflexive placeholders before a verb ("(jdm.) etw. geben",
# "sich etw. merken").
_DE_OBJECTS = re.compile(r"^(?:(?:etw|jdm|jdn|jds)\.\s*|sich\s+)+")


def _first_item(segment):
    """The first item of a segment, without its bracketed labels and the
    placeholders of its objects."""
    item = segment.split(";")[0]
    item = re.sub(r"\s*(\[[^\]]*\]|\([^)]*\))", "", item).strip()
    return _DE_OBJECTS.sub("", item)


_DE_WORD = re.compile(r"^[A-Za-zÄÖÜäöüß]+$")
# "er/sie sieht", "er/sie/es kommt"; "ich/er/sie sah", "ich/er/sie/es kam".
_DE_THIRD = re.compile(r"^er/sie(?:/es)? ([A-Za-zÄÖÜäöüß]+)$")
_DE_PAST = re.compile(r"^ich/er/sie(?:/es)? ([A-Za-zÄÖÜäöüß]+)$")
# An impersonal verb says its forms with "es" alone, the present before the
# past: "es gelingt | es gelang".
_DE_IMPERSONAL = re.compile(r"^es ([A-Za-zÄÖÜäöüß]+)$")


def _german_head(segment):
    """The headword and its part-of-speech tag of an article's first
    segment ("kommen {vi}", "lesen {vt} {vi}", "sehen; blicken {vi} (auf)",
    "Hund {m}"), or (None, None). Several verb tags count as one."""
    item = _first_item(segment)
    # A list of synonyms carries its tag after the last one.
    tags = re.findall(r"\{([a-z]+)\}", item) or re.findall(r"\{([a-z]+)\}", re.sub(r"\([^)]*\)", "", segment))
    word = re.sub(r"\s*\{[^}]*\}", "", item).strip()
    if not tags or not _DE_WORD.match(word):
        return None, None
    if all(re.fullmatch(r"v[itr]*", t) for t in tags):
        return word, "v"
    return (word, tags[0]) if len(tags) == 1 and tags[0] in _DE_GENDER else (None, None)


def _german_verb_forms(segments):
    """(third person singular, past, past participle) of a verb article:
    the forms stand labelled ("er/sie sieht", "ich/er/sie sah") or, in the
    short articles, unlabelled in the order participle I, participle II,
    third person, past ("sehend | gesehen | sieht | sah")."""
    items = [_first_item(s) for s in segments[1:12]]
    third = next((m.group(1) for m in map(_DE_THIRD.match, items) if m), None)
    past = next((m.group(1) for m in map(_DE_PAST.match, items) if m), None)
    impersonal = [m.group(1) for m in map(_DE_IMPERSONAL.match, items) if m]
    if third is None and past is None and len(impersonal) >= 2:
        third, past = impersonal[0], impersonal[1]
    if third is None and past is None and len(items) >= 4 and all(_DE_WORD.match(i) for i in items[:4]):
        third, past = items[2], items[3]
    participle = items[1] if len(items) > 1 and _DE_WORD.match(items[1]) else None
    return third, past, participle


def _weak_participle(stem, participle):
    """Whether the ending rules give `participle` from the verb's stem
    (gespielt, geöffnet, verändert)."""
    return participle in (f"ge{stem}t", f"ge{stem}et", f"{stem}t", f"{stem}et")


def german_forms(trans_path, rejects):
    """Entry lines (as text) of the German grammar dictionary. The articles
    of one verb are read together: an article that gives only the
    participle (schließen {vi} | schließend | geschlossen | er/sie ist/war
    geschlossen) still gives that, and a later one may add the rest."""
    lines = {}
    verbs = {}
    with open(trans_path, encoding="utf-8") as f:
        for raw in f:
            if raw.startswith("#") or "::" not in raw:
                continue
            german = raw.split("::")[0]
            segments = [s.strip() for s in german.split("|")]
            word, tag = _german_head(segments[0])
            if word is None:
                continue
            key = textdic.lower_word(word, "DE")
            if tag == "v":
                if not key.endswith("n") or len(segments) < 3:
                    continue
                forms = verbs.setdefault(key, [None, None, None])
                for i, x in enumerate(_german_verb_forms(segments)):
                    if forms[i] is None and x:
                        forms[i] = textdic.lower_word(x, "DE")
            else:
                if len(segments) < 2:
                    continue
                plural_item = _first_item(segments[1])
                pm = re.match(r"^([A-Za-zÄÖÜäöüß]+) \{pl\}$", plural_item)
                if not pm:
                    continue
                plural = pm.group(1)
                if plural in (word, word + "e", word + "en", word + "n", word + "s", word + "nen", word + "se"):
                    continue
                gram = "[" + _DE_GENDER[tag] + "&1]"
                lines.setdefault((key, "N"), (gram, textdic.lower_word(plural, "DE")))
    for key, (third, past, participle) in verbs.items():
        stem = key[:-2] if key.endswith("en") else key[:-1]
        if participle is None or not participle.endswith(("en", "t")) or past in (stem + "te", stem + "ete"):
            continue  # a weak verb: the ending rules build it
        if past is None and _weak_participle(stem, participle):
            continue
        # A form the articles do not give stays out; the generator builds
        # that one by the ending rules.
        body = f"{stem}e" + (f"1{third}" if third else "") + (f"2{past}" if past else "") + f"5{participle}"
        lines[(key, "V")] = ("[&1]", body)
    out = []
    for (key, cls), (gram, body) in lines.items():
        problem = textdic.headword_problem(key, "DE") or (
            None if textdic.encodable(key + body, "DE") else "outside the code page"
        )
        if problem:
            rejects.add("trans-de-en", key, problem)
            continue
        out.append((key, cls, gram[1:-1], body))
    return out


_REGULAR_TEMPLATES = {"aim:er", "fin:ir"}


def french_forms(verbs_xml, conjugation_xml, rejects):
    """Entry lines (as text) of the French grammar dictionary."""
    templates = {}
    for template in ET.parse(conjugation_xml).getroot():
        name = template.get("name")

        def persons(path, template=template):
            node = template.find(path)
            return [(p.findtext("i") or "") for p in node.findall("p")] if node is not None else []

        templates[name] = {
            "present": persons("indicative/present"),
            "imperfect": persons("indicative/imperfect"),
            "future": persons("indicative/future"),
            "participle": persons("participle/past-participle"),
        }
    out = []
    for v in ET.parse(verbs_xml).getroot():
        infinitive, tname = v.findtext("i"), v.findtext("t")
        if not infinitive or not tname or tname in _REGULAR_TEMPLATES or tname not in templates:
            continue
        radical = infinitive[: len(infinitive) - len(tname.split(":")[1])]
        t = templates[tname]
        if len(t["present"]) < 6 or len(t["imperfect"]) < 3 or not t["future"]:
            rejects.add("verbiste", infinitive, "incomplete conjugation table")
            continue
        first_plural = radical + t["present"][3]
        third = radical + t["present"][2]
        imperfect = radical + t["imperfect"][2]
        future = radical + t["future"][0]
        if not first_plural.endswith("ons") or not future.endswith("ai"):
            rejects.add("verbiste", infinitive, "conjugation outside the stored-form scheme")
            continue
        plural_stem, future_stem = first_plural[:-3], future[:-2]
        cls = 1 if plural_stem == third[:-1] else 3
        head = textdic.lower_word(infinitive, "FR")
        body = f"{plural_stem}1{third}2{imperfect}3{future_stem}"
        if t["participle"] and t["participle"][0]:
            body += f"4{radical + t['participle'][0]}"
        problem = textdic.headword_problem(head, "FR") or (
            None if textdic.encodable(head + body, "FR") else "outside the code page"
        )
        if problem:
            rejects.add("verbiste", infinitive, problem)
            continue
        out.append((head, "V", f"&{cls}", body))
    return out


# The determiners that show the gender of the noun right after them (le
# livre, la méthode); the elided l' shows none.
_FR_MASCULINE = frozenset(("le", "un", "du", "au", "ce", "cet"))
_FR_FEMININE = frozenset(("la", "une", "cette"))


def french_article_counts(texts, nouns):
    """{noun: [masculine, feminine]}: how often each of `nouns` follows a
    masculine or a feminine determiner in the French `texts`."""
    counts = {n: [0, 0] for n in nouns}
    if not counts:
        return counts
    for text in texts:
        words = re.findall(r"\w+", text.lower())
        for before, word in zip(words, words[1:]):
            c = counts.get(word)
            if c is None:
                continue
            if before in _FR_MASCULINE:
                c[0] += 1
            elif before in _FR_FEMININE:
                c[1] += 1
    return counts


def french_genders(dictionaries, rejects, taken, texts=()):
    """Items that give a French noun its gender (`maison*N[F]`), for the
    one-word nouns that `taken` does not hold: the French word forms agree
    articles, determiners and adjectives with the French gender, which the
    Russian word's often is not (livre, книга). `dictionaries` are the
    FreeDict French dictionaries as (index, data, target language), the
    French-Russian one first: a noun it holds takes its gender, and one it
    lacks (fichier) the gender the others agree on. A noun listed with both
    genders (le livre, la livre; le poste, la poste) is a homograph: the
    determiners before it in the French `texts` choose the gender its use
    there has, and without clear evidence it gets none."""
    found = []
    names = []
    for index_path, dict_path, target in dictionaries:
        if not (index_path and dict_path and os.path.exists(index_path) and os.path.exists(dict_path)):
            continue
        genders = {}
        for _, article in sources.read_dictd(index_path, dict_path):
            headword, _, gram, _ = sources.parse_freedict(article, target)
            gender = gram.get("N") if gram else None
            if gender not in ("M", "F") or " " in headword.strip():
                continue
            key = textdic.lower_word(headword.strip(), "FR")
            if (key, "N") not in taken:
                genders.setdefault(key, set()).add(gender)
        found.append(genders)
        names.append(os.path.basename(index_path).rsplit(".", 1)[0])
    chosen = {}
    for i, genders in enumerate(found):
        for key in genders:
            if key in chosen:
                continue
            if i == 0:
                chosen[key] = set(genders[key])
            else:
                chosen[key] = set().union(*(g.get(key, set()) for g in found[1:]))
    both = [key for key, g in chosen.items() if len(g) > 1]
    for key, (masculine, feminine) in french_article_counts(texts, both).items():
        many, few = max(masculine, feminine), min(masculine, feminine)
        chosen[key] = {"M" if masculine > feminine else "F"} if many >= 2 and many >= 3 * few else set()
    out = []
    for key, gender in chosen.items():
        if len(gender) != 1:
            continue
        problem = textdic.headword_problem(key, "FR") or (None if textdic.encodable(key, "FR") else "outside the code page")
        if problem:
            rejects.add(next(n for n, g in zip(names, found) if key in g), key, problem)
            continue
        out.append((key, "N", next(iter(gender)), ""))
    return out


def french_items(verbs_xml, conjugation_xml, dictionaries, rejects, texts=()):
    """The French grammar dictionary: the stored forms of the verbs, then
    noun genders from the FreeDict French `dictionaries` ((index, data,
    target language), the French-Russian one first) that are at hand, the
    French `texts` settling the homographs."""
    forms = french_forms(verbs_xml, conjugation_xml, rejects)
    return forms + french_genders(dictionaries, rejects, {(h, c) for h, c, _, _ in forms}, texts)


# The person and number of each form of the present, in the order of the
# conjugation tables: je, tu, il, nous, vous, ils.
_FR_PRESENT_GRAMMAR = ("S1^", "S2^", "S3^", "P1^", "P2^", "P3^")


def french_present_forms(verbs_xml, conjugation_xml):
    """{infinitive: [(form, grammar), ...]}: the present of every verb of the
    conjugation tables, a form once (the third person first: je joue and il
    joue share it, and the subject's own person settles the Russian)."""
    templates = {}
    for template in ET.parse(conjugation_xml).getroot():
        node = template.find("indicative/present")
        if node is not None:
            templates[template.get("name")] = [(p.findtext("i") or "") for p in node.findall("p")]
    out = {}
    for v in ET.parse(verbs_xml).getroot():
        infinitive, tname = v.findtext("i"), v.findtext("t")
        present = templates.get(tname or "")
        if not infinitive or not present or len(present) < 6 or ":" not in tname:
            continue
        radical = infinitive[: len(infinitive) - len(tname.split(":")[1])]
        forms, seen = [], set()
        for i in (2, 0, 1, 3, 4, 5):
            form = textdic.lower_word(radical + present[i], "FR")
            if present[i] and form not in seen and textdic.headword_problem(form, "FR") is None:
                seen.add(form)
                forms.append((form, _FR_PRESENT_GRAMMAR[i]))
        out[textdic.lower_word(infinitive, "FR")] = forms
    return out


def stored_form_counts(items):
    """What a grammar dictionary's items hold, for the set-up report:
    "217 verbs, 7084 irregular plurals, 61000 noun genders"."""
    kinds = [("V", True, "verb", "verbs"), ("N", True, "irregular plural", "irregular plurals"),
             ("N", False, "noun gender", "noun genders")]
    counts = [0] * len(kinds)
    for _, cls, _, body in items:
        for i, (kc, stored, _, _) in enumerate(kinds):
            if cls == kc and bool(body) == stored:
                counts[i] += 1
                break
    return ", ".join(f"{n} {one if n == 1 else many}" for n, (_, _, one, many) in zip(counts, kinds) if n)


def german_genders(trans_path, rejects, taken, lexicon=()):
    """Entry lines (as items) that give a German noun its gender
    (`tisch*N[M]`), for the nouns of the German-English word list that
    `taken` (the (headword, class) pairs already given) does not hold: the
    German word forms decline articles, adjectives and plurals by the
    German gender, which the Russian word's often is not. The interface
    lexicon's genders (`lexicon`: entries as bilingual.read_core gives them)
    go first: the list lacks words of program text (Datei) and gives some
    a gender of another sense."""
    genders = {}
    for head, _, grammar in lexicon:
        gender = grammar.get("N", "")
        if gender in _DE_GENDER.values() and (head, "N") not in taken and " " not in head:
            genders.setdefault(head, gender)
    with open(trans_path, encoding="utf-8") as f:
        for raw in f:
            if raw.startswith("#") or "::" not in raw:
                continue
            word, tag = _german_head(raw.split("::")[0].split("|")[0].strip())
            if word is None or tag not in _DE_GENDER:
                continue
            key = textdic.lower_word(word, "DE")
            if (key, "N") not in taken:
                genders.setdefault(key, _DE_GENDER[tag])
    out = []
    for key, gender in genders.items():
        problem = textdic.headword_problem(key, "DE") or (None if textdic.encodable(key, "DE") else "outside the code page")
        if problem:
            rejects.add("trans-de-en", key, problem)
            continue
        out.append((key, "N", gender, ""))
    return out


def german_items(trans_path, rejects, lexicon=()):
    """The German grammar dictionary: stored forms, then noun genders."""
    forms = german_forms(trans_path, rejects)
    return forms + german_genders(trans_path, rejects, {(h, c) for h, c, _, _ in forms}, lexicon)


def grammar_lines(items, language):
    """Sorted entry lines (bytes) of a grammar dictionary from
    (headword, class, grammar, forms) items."""
    cp = textdic.CODEPAGE[language]
    lines = []
    for head, cls, gram, body in items:
        lines.append(
            head.encode(cp) + b"*" + cls.encode("cp1251") + b"[" + gram.encode("cp1251") + b"]" + body.encode(cp)
        )
    from functools import cmp_to_key

    lines.sort(key=cmp_to_key(lambda a, b: textdic.compare_entries(a, b, language, "G")))
    return lines
