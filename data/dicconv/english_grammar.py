"""The English grammar dictionary (baseen.dig) as the English generator
reads it: every stored form that its form builder looks up, behind the
digit of its slot (1 simple past, 2 past participle, 3 third person or
plural, 4 -ing form), and the paradigm 3 of the verbs that never double
their final consonant.

The forms come from WordNet's exception lists (grammar.english_forms).
WordNet lists only forms that its rules cannot find, so this module adds
what the generator's own ending rules would get wrong:

- verbs whose simple past and participle are the base form itself (put,
  cut, read), which WordNet never lists;
- a participle listed alone (shown, proven, beaten): its simple past is not
  that participle but the regular one, or, for the verbs above, the base;
- the verbs that WordNet knows (index.verb) and whose doubled forms it does
  not list, while the generator's rule would double their last consonant
  (open, visit, offer): WordNet lists every doubled form, so these take
  paradigm 3, no doubling;
- and it leaves out the few literary forms that WordNet lists where the
  regular form is the one in use (wrought beside worked).
"""

import re

from . import grammar

# Verbs whose simple past (and, but for beat, participle) is the base form.
UNCHANGED_PAST = (
    "beat", "broadcast", "burst", "cast", "cost", "cut", "forecast", "hit", "hurt", "let", "put", "read",
    "set", "shed", "shut", "slit", "split", "spread", "thrust", "upset",
)

# Literary forms that WordNet lists beside a regular form in common use
# (worked, thrived): the regular rule gives the form instead.
LITERARY_FORMS = {("work", "wrought"), ("thrive", "throve"), ("thrive", "thriven")}

# The grammar text of a verb that never doubles its final consonant.
NO_DOUBLING = "#3"

_DIPHTHONGS = {"ai", "ei", "ie", "oi", "ee", "ea", "ou", "oe", "oa", "oo", "ue", "ui", "eu", "au"}


def doubles_final_consonant(word):
    """Whether the generator's ending rule doubles the last letter of the
    word before -ing and -ed (its DoubleFinalConsonant)."""
    n = len(word)
    if n < 2 or word.endswith(("ll", "ider", "imit", "iver")):
        return False
    last = word[-1]
    if last not in "lrntpmgb" or word[-2].lower() not in "aeiouy":
        return False
    if last != "l" and n <= 2:
        return False
    return n < 3 or word[-3:-1].lower() not in _DIPHTHONGS


def _slots(body):
    return re.findall(r"(\d+)([^\d]+)", body)


def _participle_alone(lemma, body):
    """The participle of a body "12X" made from a participle listed alone."""
    slots = _slots(body)
    if slots and slots[0][0] == "12" and grammar._english_slot(lemma, slots[0][1]) == "2":
        return slots[0][1]
    return None


def _verb_lemmas(index_verb):
    lemmas = []
    with open(index_verb, encoding="latin-1") as f:
        for line in f:
            if line.startswith("  "):
                continue
            lemma = line.split(" ", 1)[0]
            if lemma.isalpha() and lemma.islower() and lemma.isascii():
                lemmas.append(lemma)
    return lemmas


def english_grammar(verb_exc, noun_exc, index_verb, rejects, counts=None):
    """Items (headword, class, grammar, forms) of the English grammar
    dictionary; `counts`, when given, receives how many of each kind."""
    items = {(head, cls): [gram, body] for head, cls, gram, body in grammar.english_forms(verb_exc, noun_exc, rejects)}
    unchanged = no_doubling = 0
    for (lemma, cls), item in items.items():
        if cls == "V" and any((lemma, f) in LITERARY_FORMS for _, f in _slots(item[1])):
            item[1] = "".join(s + f for s, f in _slots(item[1]) if (lemma, f) not in LITERARY_FORMS)
    for (lemma, cls), item in items.items():
        participle = _participle_alone(lemma, item[1]) if cls == "V" else None
        if participle is not None:
            rest = "".join(s + f for s, f in _slots(item[1])[1:])
            item[1] = ("1" + lemma if lemma in UNCHANGED_PAST else "") + "2" + participle + rest
    for lemma in UNCHANGED_PAST:
        item = items.setdefault((lemma, "V"), ["", ""])
        slots = dict(_slots(item[1]))
        if not any("1" in s for s in slots):
            both = not any("2" in s for s in slots)
            item[1] = ("12" if both else "1") + lemma + item[1]
            unchanged += 1
    if index_verb is not None:
        for lemma in _verb_lemmas(index_verb):
            if not doubles_final_consonant(lemma):
                continue
            item = items.get((lemma, "V"))
            if item is None:
                items[(lemma, "V")] = [NO_DOUBLING, ""]
                no_doubling += 1
            elif not any("4" in s for s, _ in _slots(item[1])) and not item[0]:
                item[0] = NO_DOUBLING
                no_doubling += 1
    if counts is not None:
        counts["verbs with stored forms"] = sum(1 for (_, c), (_, b) in items.items() if c == "V" and b)
        counts["nouns with a stored plural"] = sum(1 for (_, c), (_, b) in items.items() if c == "N" and b)
        counts["stored forms"] = sum(len(_slots(b)) for _, b in items.values())
        counts["verbs whose past is the base form"] = unchanged
        counts["verbs that never double their consonant"] = no_doubling
    return [(head, cls, gram, body) for (head, cls), (gram, body) in items.items()]
