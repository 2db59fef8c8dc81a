"""Russian verbs and participles that a reversed dictionary lacks, derived
from the verbs it holds.

A reversed dictionary holds a verb in the aspect its source happened to
translate: Russian-French has подключить (connecter) but not подключать,
расширить but not расширять. A Russian text uses both, and the tense, not
the verb's entry, chooses the aspect on the other side, so a verb the
dictionary lacks takes the translations of its aspect partner when the
partner is there. Only partners told apart by their last letters are
sought (подключить/подключать, перезагрузить/перезагружать): a partner by
prefix is too often a verb of its own (писать, переписать).

A participle (запрошенный, выпадающий) is read by the
morphology as a form of its verb, and the lookup finds it only as a
headword of its own. Each participle that the Russian side of the training
corpus uses gets an entry made from its verb's first translation: a passive
one the past participle (utilisé, verwendet, used), a present active one
the present participle (déroulant, verwendend, using).

might_be_aspect_pair tells by their letters alone whether two Russian verbs
may be the two aspects of one verb, which the ranking and the leaders ask
too.
"""

import re
import xml.etree.ElementTree as ET

from . import lemmas, textdic

_REFLEXIVE = ("ся", "сь")
# The endings of a perfective (x) and of the imperfective made from its stem.
_PERFECTIVE_TAILS = ("ать", "ить", "ять", "еть", "уть")
_IMPERFECTIVE_SUFFIXES = ("ывать", "ивать", "вать", "ать", "ять")
# Partners by their last letters need a stem long enough to carry a prefix:
# стоить and стоять are two verbs, подключить and подключать one.
LEAST_PARTNER_LETTERS = _LEAST_LETTERS = 7
# How many of the partner's translations the verb takes.
_TAKEN = 3


def partner_candidates(verb):
    """Verbs that may be `verb`'s aspect partner by their last letters, in
    a fixed order (the reflexive ending kept)."""
    base, reflexive = verb, ""
    if verb.endswith(_REFLEXIVE):
        base, reflexive = verb[:-2], verb[-2:]
    out = []
    for suffix in _IMPERFECTIVE_SUFFIXES:
        if base.endswith(suffix):
            out += [base[: -len(suffix)] + tail for tail in _PERFECTIVE_TAILS]
    for tail in _PERFECTIVE_TAILS:
        if base.endswith(tail):
            out += [base[: -len(tail)] + suffix for suffix in _IMPERFECTIVE_SUFFIXES]
    for tail, change in _IMPERFECTIVE_CHANGES:
        if base.endswith(change):
            out.append(base[: -len(change)] + tail)
        if base.endswith(tail):
            out.append(base[: -len(tail)] + change)
    seen = set()
    found = []
    for c in out:
        c += reflexive
        if c != verb and c not in seen and might_be_aspect_pair(verb, c):
            seen.add(c)
            found.append(c)
    return found


def fill_from_partners(out_of_ru, verbs):
    """Gives each Russian verb of `verbs` that `out_of_ru` lacks the
    translations of its aspect partner there; returns their number."""
    entries = out_of_ru.entries.entries
    filled = 0
    for verb in sorted(set(verbs)):
        if verb in entries or verb in out_of_ru.core_words or len(verb) < _LEAST_LETTERS:
            continue
        if textdic.headword_problem(verb, "RU") is not None:
            continue
        for partner in partner_candidates(verb):
            entry = entries.get(partner)
            if entry is None or entry.base is not None or not entry.parts.get("V"):
                continue
            for translation in entry.parts["V"][:_TAKEN]:
                out_of_ru.entries.add(verb, "V", translation)
            filled += 1
            break
    return filled


# A participle's nominative masculine singular by its ending: past passive
# ones, then present active ones. A present passive one (читаемый) is left
# alone: the lookup would read its short form as the verb's first person
# plural (Мы читаем: Wir sind gelesen). So are the reflexive and the past
# active ones, too rare in the text to be worth a guess.
_PASSIVE = re.compile(r"(?:нный|тый)$")
_ACTIVE = re.compile(r"(?:ющий|ящий|ущий|ащий)$")
# Oblique endings of a full adjective form, longest first, and the letters
# after which the nominative is -ий rather than -ый.
_OBLIQUE = ("ыми", "ими", "ого", "его", "ому", "ему", "ых", "их", "ым", "им", "ом", "ем", "ая", "яя", "ую", "юю",
            "ой", "ей", "ое", "ее", "ые", "ие", "ый", "ий")
_SOFT = ("щ", "ш", "ж", "ч", "г", "к", "х")


def nominative(form):
    """The nominative masculine singular a full adjectival form would have
    (используемого: используемый, выпадающая: выпадающий), or None."""
    for ending in _OBLIQUE:
        if form.endswith(ending) and len(form) > len(ending) + 3:
            stem = form[: -len(ending)]
            return stem + ("ий" if stem.endswith(_SOFT) else "ый")
    return None


def participles(readings):
    """{participle: (verb, 'passive' or 'active')} of the corpus's full
    participle forms, by the morphology's readings ({form: [Reading]}):
    the nominative of each form whose reading is a participle of a verb."""
    out = {}
    for form, found in readings.items():
        verbs = {r.lemma for r in found if r.cls == "E" and r.cases}
        # A form that is a noun too (данные) is read as the noun.
        if len(verbs) != 1 or any(r.cls == "N" for r in found):
            continue
        head = nominative(form)
        if head is None:
            continue
        kind = "passive" if _PASSIVE.search(head) else "active" if _ACTIVE.search(head) else None
        if kind is not None:
            out[head] = (next(iter(verbs)), kind)
    return out


def german_participle(verb, strong):
    """The past participle of a German infinitive: the stored one of a
    strong verb ({infinitive: participle}), else the weak verb's."""
    if verb in strong:
        return strong[verb]
    if not verb.endswith(("en", "ln", "rn")):
        return None
    stem = verb[:-2] if verb.endswith("en") else verb[:-1]
    ending = "et" if stem.endswith(("t", "d")) or re.search(r"[^aeiouäöül r][mn]$", stem) else "t"
    if verb.endswith("ieren") or verb.startswith(lemmas._WITHOUT_GE):
        return stem + ending
    for prefix in sorted(lemmas._SEPARABLE, key=len, reverse=True):
        rest = verb[len(prefix):]
        if verb.startswith(prefix) and len(rest) > 3:
            if rest in strong:
                return prefix + strong[rest]
            return prefix + "ge" + stem[len(prefix):] + ending
    return "ge" + stem + ending


def german_strong_participles(items):
    """{infinitive: past participle} of the stored forms of the German
    grammar items (grammar.german_forms: the strong verbs)."""
    out = {}
    for key, cls, _, body in items:
        m = re.search(r"5([a-zäöüß]+)$", body) if cls == "V" else None
        if m:
            out[key] = m.group(1)
    return out


def french_participles(verbs_xml, conjugation_xml):
    """{infinitive: (past participle, present participle)} of the verbs of
    the conjugation tables, masculine singular."""
    templates = {}
    for template in ET.parse(conjugation_xml).getroot():
        past = template.findtext("participle/past-participle/p/i")
        present = template.findtext("participle/present-participle/p/i")
        if past is not None and present is not None:
            templates[template.get("name")] = (past, present)
    out = {}
    for v in ET.parse(verbs_xml).getroot():
        infinitive, name = v.findtext("i"), v.findtext("t")
        endings = templates.get(name or "")
        if not infinitive or not endings or ":" not in name:
            continue
        radical = infinitive[: len(infinitive) - len(name.split(":")[1])]
        out[infinitive] = (radical + endings[0], radical + endings[1])
    return out


def target_participle(verb, kind, target, french=None, german_strong=None):
    """The participle of a target-language verb, or None where it cannot be
    made: French from the conjugation tables ({infinitive: (past,
    present)}), German from the stored strong forms. English is left
    out: too many of its past participles are irregular to guess."""
    if " " in verb:
        return None
    if target == "FR":
        forms = (french or {}).get(verb)
        if not forms:
            return None
        return forms[0] if kind == "passive" else forms[1]
    if target == "DE":
        if kind == "active":
            return verb + "d" if verb.endswith(("en", "ln", "rn")) else None
        return german_participle(verb, german_strong or {})
    return None


def add_participles(out_of_ru, found, french=None, german_strong=None):
    """Adds each participle of `found` ({participle: (verb, kind)}) that
    `out_of_ru` lacks, from its verb's first translation there, as an
    adjective; returns their number."""
    entries = out_of_ru.entries.entries
    added = 0
    for head, (verb, kind) in sorted(found.items()):
        if head in entries or textdic.headword_problem(head, "RU") is not None:
            continue
        entry = entries.get(verb)
        if entry is None or entry.base is not None or not entry.parts.get("V"):
            continue
        first = textdic.lower_word(entry.parts["V"][0], out_of_ru.target)
        form = target_participle(first, kind, out_of_ru.target, french, german_strong)
        if not form:
            continue
        translation = textdic.clean_translation(form, out_of_ru.target)
        if translation is None:
            continue
        out_of_ru.entries.add(head, "A", translation)
        added += 1
    return added


# Prefixes that make a perfective verb from an imperfective one.
_PERFECTIVE_PREFIXES = ("с", "по", "на", "за", "о", "об", "про", "вы", "у", "от", "при", "раз", "рас", "из", "ис", "в", "под", "пере",
                        "съ", "объ", "подъ", "отъ", "изъ", "разъ", "въ")


# Imperfectives that change the perfective's last letters: the perfective's
# ending, and what the imperfective puts in its place (выбрать/выбирать,
# закрыть/закрывать, принять/принимать, начать/начинать,
# добавить/добавлять, загрузить/загружать, очистить/очищать,
# пустить/пускать).
_IMPERFECTIVE_CHANGES = (("рать", "ирать"), ("ыть", "ывать"), ("ять", "имать"), ("ать", "имать"),
                         ("ать", "инать"), ("вить", "влять"), ("бить", "блять"), ("пить", "плять"),
                         ("мить", "млять"), ("зить", "жать"), ("стить", "щать"), ("стить", "скать"))


def might_be_aspect_pair(a, b):
    """Whether two verbs may form an aspect pair: one is the other with a
    perfective prefix, or the imperfective is built from the perfective's
    stem with -ыва-, -ива-, -ва- or -а- (переписать/переписывать,
    дать/давать, решить/решать) or with one of the changes of its last
    letters above. The kernel decides which is which."""
    for x, y in ((a, b), (b, a)):
        if any(y == prefix + x for prefix in _PERFECTIVE_PREFIXES):
            return True
        for tail in ("ать", "ить", "ять", "еть", "уть"):
            if x.endswith(tail) and len(x) > 4:
                stem = x[: -len(tail)]
                if y in (stem + "ывать", stem + "ивать", stem + "вать", stem + "ать", stem + "ять"):
                    return True
        for tail, change in _IMPERFECTIVE_CHANGES:
            if x.endswith(tail) and len(x) > len(tail) + 1 and y == x[: -len(tail)] + change:
                return True
        reflexive = ("ся", "сь")
        if x.endswith(reflexive) and y.endswith(reflexive) and might_be_aspect_pair(x[:-2], y[:-2]):
            return True
    return False
