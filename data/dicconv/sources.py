"""Readers of the open bilingual sources: dictd databases (the Mueller
English-Russian dictionary and the FreeDict dictionaries).

Each reader yields (headword, [(class letter, [translation, ...]), ...],
grammar by class, reason) tuples: the translations of each part in sense
order, or a reason when the article cannot be converted."""

import gzip
import re

from . import textdic

_B64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"


def _b64(text):
    """The number a dictd index writes in its base-64 digits, or None."""
    value = 0
    for ch in text:
        digit = _B64.find(ch)
        if digit < 0:
            return None
        value = value * 64 + digit
    return value if text else None


def read_dictd(index_path, dict_path, bad_lines=None):
    """The articles of a dictd database in index order, as (headword, text);
    the database's own 00-database entries are left out. Articles that
    several index lines share are read once. Index lines that are not
    headword, offset and size, or that point outside the data, are skipped
    and appended to `bad_lines` when it is given."""
    opener = gzip.open if dict_path.endswith(".dz") else open
    with opener(dict_path, "rb") as f:
        data = f.read()
    seen = set()
    with open(index_path, encoding="utf-8", errors="replace") as index:
        for line in index:
            fields = line.rstrip("\n").split("\t")
            if fields[0].startswith(("00-database", "00database")):
                continue
            offset = _b64(fields[1]) if len(fields) >= 3 else None
            size = _b64(fields[2]) if len(fields) >= 3 else None
            if offset is None or size is None or offset + size > len(data):
                if bad_lines is not None:
                    bad_lines.append(fields[0])
                continue
            if (offset, size) in seen:
                continue
            seen.add((offset, size))
            yield fields[0], data[offset : offset + size].decode("utf-8", "replace")


# Parts of speech of the Mueller dictionary and their class letters (the
# letters the morphology kernel gives the same Russian parts of speech:
# M pronoun, C conjunction, J interjection, Q numeral, f particle).
MUELLER_POS = {
    "n": "N",
    "v": "V",
    "a": "A",
    "adv": "D",
    "prep": "P",
    "cj": "C",
    "conj": "C",
    "pron": "M",
    "num": "Q",
    "n-card": "Q",
    "n-ord": "O",
    "int": "J",
    "interj": "J",
    "pl": "n",
    # a pronoun used as a noun, an adjective, an adverb
    "как сущ.": "M",
    "как прил.": "A",
    "как нареч.": "D",
}

_HOMONYM = re.compile(r"(?:^|\s)_(?:I|II|III|IV|V|VI|VII|VIII|IX|X|XI|XII)(?=\s)")
# A numbered block of a part of speech: "1. _n.", or for a pronoun the use
# it is put to ("1. как сущ.", "2. как прил.").
_POS_BLOCK = re.compile(
    r"(?:^|\s)\d{1,2}\.\s+(?:_([a-z][a-z-]*)\.|(как (?:сущ|прил|нареч)\.)|(sj|cj|conj)\.?(?=\s))")
# Labels written without their underscore ("2. sj однако", "_a. predic,
# испуганный"): they name a part of speech or a use, not an example.
_BARE_LABEL = re.compile(r"^\s*(?:predic|attr)\b\.?,?\s*")
# The labels that open a homonym or an article, up to its first sense: style
# and subject labels may stand before the part of speech (_рус. _n.).
_LEAD_LABELS = re.compile(r"^[\s,;]*(?:\([^)]*\)[\s,;]*)?(?:_[^\s.]+\.[\s,;]*)+")
_LABEL_NAME = re.compile(r"_([^\s.]+)\.")
_SENSE = re.compile(r"(?:^|(?<=\s))\d{1,2}\)")
_SUBSENSE = re.compile(r"(?:^|(?<=\s))[а-я]\)")
_LABEL = re.compile(r"_[^\s.]+\.?")
# An article that only sends the reader to another headword: "= colour",
# "_ам. = colour 1", "_см. colour".
_REFERENCE = re.compile(r"^\s*(?:\([^)]*\)\s*)?(?:_[^\s.]+\.\s*)*(?:_см\.|=)\s*([A-Za-z][A-Za-z' -]*?)\s*(?:\b[IVX]+\b|\d|[,;.(]|$)")

# Usage notes written as abbreviations inside a sense ("тж.", "обыкн.").
_USAGE_NOTE = re.compile(r"(?<![\w-])(?:тж|обыкн|особ|часто|редк|употр|мн|ед|чаще|сокр|преим|распр|римск|греч|миф)\.")
# A sense that describes its word rather than translating it (тот, кто
# принимает; то, что вызывает отвращение): cut at its comma it would give
# тот as the translation.
_DESCRIPTION = re.compile(r"^(?:тот|та|то|те)\s*,\s*(?:кто|что|котор\w+)(?![\w-])")
_GRAMMAR_NOTE = re.compile(r"^как (?:глагол-связка|словозаместитель)(?: в составном именном сказуемом)?\s*-?\s*")
_FORM_OF = re.compile(r"_(?:p|p-p|pres-p|pl|sing|comp|superl)\.\s.*\bот\b")


_SPELLINGS = re.compile(
    r"^\s*\[[^\]]*\](?:\s*(?:_[^\s.]+\.\s*)*(?:,|=)\s*[A-Za-z][A-Za-z'-]*(?:\s*\[[^\]]*\]|(?=\s+_(?:n|v|a|adv)\.)))+")


def _mueller_text(article):
    lines = article.split("\n")
    headword = lines[0].strip()
    body = ""
    for line in lines[1:]:
        line = line.strip()
        if not line:
            continue
        if body.endswith("-") and not body.endswith(" -"):
            body += line  # a word broken over two lines
        else:
            body += " " + line
    # Other spellings named with their own transcription before the part of
    # speech ("[...], synthetical [...] _a.", "[...] = advertize [...] _v.")
    # and a spelling the part of speech follows at once ("_ам. = defence
    # _n."): the article's senses are the headword's own.
    head = _SPELLINGS.match(body)
    if head:
        body = body[head.end() :]
    # Transcriptions, cross-references and notes in braces.
    body = re.sub(r"\[[^\]]*\]", " ", body)
    body = re.sub(r"\{[^}]*\}", " ", body)
    return headword, body


# Notes that tell how the word is used instead of translating it
# ("указывает на движение", "служит для усиления", "передаётся приставкой").
_EXPLANATION = re.compile(
    r"(?<![\w-])(?:указывает|подч[её]ркивает|выражает|прида[её]т|переда[ёе]тся|о?означает|служит|употребляется"
    r"|сочетании|сочетаниях|дополнением|значении|значением|не переводится)(?![\w-])"
)
# A stray doubled first letter ("бблизлежащий", "ккратчайший"); вв, сс and
# жж begin real words (ввод, ссора, жжение).
_DOUBLED_START = re.compile(r"(?<![\w-])([абгдезийклмнопртуфхцчшщыэюя])\1(?=\w)")
# Endings of the nominative adjective by gender and number.
_ADJECTIVE_ENDINGS = (("ый", "ий", "ой"), ("ая", "яя"), ("ое", "ее"), ("ые", "ие"))


def _adjective_group(word):
    for group, endings in enumerate(_ADJECTIVE_ENDINGS):
        if word.endswith(endings) and len(word) > 3:
            return group
    return None


# Active participles govern an object ("имеющий значение"), so a phrase
# they begin is no adjective and noun.
_PARTICIPLE = re.compile(r"(?:щ|вш)(?:ий|ая|ее|ие|ийся|аяся|ееся|иеся)$")
# A noun in the nominative: not in -у/-ю (силу), nor an adjective.
_NOMINATIVE = re.compile(r"[бвгджзклмнпрстфхцчшщаяоеьй]$")


def _drop_modifiers(synonyms):
    """Leaves out an adjective that only qualifies the noun of the
    adjective-and-noun phrase after it: in "большой, старинный город" both
    adjectives go with "город", so "большой" alone translates nothing."""
    out = []
    for i, word in enumerate(synonyms):
        following = synonyms[i + 1].split(" ") if i + 1 < len(synonyms) else []
        if " " not in word and len(following) == 2:
            adjective, noun = following
            group = _adjective_group(word)
            if (
                group is not None
                and _adjective_group(adjective) == group
                and not _PARTICIPLE.search(adjective)
                and _adjective_group(noun) is None
                and _NOMINATIVE.search(noun)
            ):
                continue
        out.append(word)
    return out


def _outside_parentheses(text):
    return re.sub(r"\([^()]*\)", "", text)


def _ends_with_phrase(text):
    """Whether a sense ends with a source phrase left without its
    translation ("C. editor", "every time"): the lettered senses after it
    translate that phrase, not the headword."""
    chunks = [c for c in _outside_parentheses(text).split(";") if c.strip()]
    if not chunks:
        return False
    last = _LABEL.sub(" ", chunks[-1])
    return bool(textdic.LATIN.search(last)) and not textdic.CYRILLIC.search(last)


def _mueller_sense(text, indicated=False):
    """The translations of one sense: synonyms before the first example.
    With `indicated`, the sense names what a preposition indicates and only
    the prepositions it ends with translate it."""
    text = re.sub(r"^(\s*_[^\s.]+\.)+", " ", text)  # subject and style labels
    text = _BARE_LABEL.sub(" ", text)
    text = re.split(r"\bнапр\.", text)[0]  # examples follow
    text = _USAGE_NOTE.sub(" ", text)
    out = []
    # A note in parentheses may hold a ';' of its own ("(to, after; тж. с _inf.)").
    for chunk in re.split(r";(?![^(]*\))", text):
        chunk = chunk.strip()
        if not chunk:
            continue
        if "_" in chunk:
            chunk = _LABEL.sub(" ", chunk).strip()
        if textdic.LATIN.search(_outside_parentheses(chunk)) or chunk.startswith("="):
            break  # examples and references follow
        if _EXPLANATION.search(_outside_parentheses(chunk)) and not indicated:
            continue
        chunk = _DOUBLED_START.sub(r"\1", chunk)
        # "как глагол-связка делаться": the note says how the sense is
        # used; the word after it translates.
        chunk = _GRAMMAR_NOTE.sub("", chunk)
        if _DESCRIPTION.match(chunk):
            continue  # "тот, кто принимает" would split into тот and кто принимает
        synonyms = []
        for synonym in re.split(r",(?![^(]*\))", chunk):
            clean = textdic.clean_translation(synonym, "RU")
            if clean and indicated:
                # "указывает на" itself ends with a preposition.
                clean = None if _EXPLANATION.search(clean) else clean.split(" ")[-1]
                clean = clean if clean in textdic.RU_PREPOSITIONS else None
            if clean:
                synonyms.append(clean)
        out += _drop_modifiers(synonyms)
    return out


# The endings of a Russian infinitive: a verb's translation holds one.
_INFINITIVE = re.compile(r"(?:ть|ться|ти|тись|чь|чься)$")


def _attributive(text):
    """Whether a sense gives the attributive use of a noun (_attr. before its
    first translation): its translations are adjectives."""
    m = textdic.CYRILLIC.search(text)
    return "_attr." in (text[: m.start()] if m else text)


def _mueller_block(text, cls=None):
    """Translations of one part-of-speech block, in sense order."""
    pieces = _SENSE.split(text)
    if len(pieces) == 1:
        pieces = [text]
    # A preposition whose senses name what it indicates ("указывает на 1)
    # противоположное направление или положение против", "2) во временном
    # значении указывает на приблизительность, около"): each sense ends with
    # the Russian prepositions that translate it.
    explains = lambda piece: cls == "P" and bool(_EXPLANATION.search(_outside_parentheses(_SUBSENSE.split(piece)[0])))
    whole = explains(pieces[0])
    out = []
    for piece in pieces:
        if cls == "N" and _attributive(piece):
            continue
        indicated = whole or explains(piece)
        for sub in _SUBSENSE.split(piece):
            for t in _mueller_sense(sub, indicated):
                if cls == "V" and not any(_INFINITIVE.search(w) for w in t.split(" ")):
                    continue  # the tail of a split verb phrase ("покрывать бронёй, щитком")
                if t not in out:
                    out.append(t)
            if _ends_with_phrase(sub):
                break
    return out


def parse_mueller(article):
    """(headword, parts, grammar, reason) of one Mueller article."""
    headword, body = _mueller_text(article)
    homonyms = [h for h in _HOMONYM.split(body) if h.strip()] or [body]
    parts = []
    seen_pos = False
    for homonym in homonyms:
        blocks = list(_POS_BLOCK.finditer(homonym))
        spans = []
        if blocks:
            for i, m in enumerate(blocks):
                end = blocks[i + 1].start() if i + 1 < len(blocks) else len(homonym)
                spans.append((m.group(1) or m.group(2) or ("cj" if m.group(3) else None), homonym[m.end() : end]))
        else:
            m = _LEAD_LABELS.match(homonym)
            if m:
                # "_pl." may only note the plural's pronunciation before the
                # part of speech ("_pl. [...] _n.").
                named = [n for n in _LABEL_NAME.findall(m.group(0)) if n in MUELLER_POS]
                pos = next((n for n in named if n != "pl"), named[0] if named else None)
                if pos:
                    spans.append((pos, homonym[m.end() :]))
        for pos, text in spans:
            cls = MUELLER_POS.get(pos)
            if cls is None:
                continue
            seen_pos = True
            translations = _mueller_block(text, cls)
            if translations:
                parts.append((cls, translations))
    if not parts:
        ref = _REFERENCE.match(body)
        if ref:
            # The headword referred to, whose translations the caller copies.
            return headword, [], {"=": ref.group(1).strip()}, "reference to another headword"
        if _FORM_OF.search(body):
            return headword, [], {}, "form of another headword"
        if seen_pos:
            return headword, [], {}, "no translation left without examples and notes"
        return headword, [], {}, "no part of speech"
    return headword, parts, {}, None


# Parts of speech of the FreeDict databases and their class letters.
FREEDICT_POS = {
    "n": "N",
    "pn": "N",
    "v": "V",
    "vi": "V",
    "vt": "V",
    "adj": "A",
    "adv": "D",
    "Adverb": "D",
    "pronominalAdverb": "D",
    "numeral": "Q",
    "num": "Q",
    "preposition": "P",
    "prep": "P",
    "postposition": "P",
    "conj": "C",
    "conjunction": "C",
    "pron": "M",
    "indefinitePronoun": "M",
    "demonstrativePronoun": "M",
    "interjection": "J",
    "intj": "J",
    "particle": "f",
}
GENDER = {"masc": "M", "fem": "F", "neut": "N"}

_FD_HEAD = re.compile(r"^(?P<word>.*?)(?:\s+/[^/]*/)*(?:\s+<(?P<tags>[^>]*)>)?\s*$")
_FD_NUMBER = re.compile(r"^\s*\d{1,2}\.\s*|\s+\d{1,2}\.\s*$")


# The grammar key that marks an article whose classes were guessed from the
# endings of its translations.
GUESSED = "guessed"


def guess_russian_class(translation):
    """A class letter from the ending of a Russian translation, for sources
    that give no part of speech."""
    word = translation.split(" ")[0]
    # гибкость and скорость end in -ть as an infinitive does, and their
    # plurals (подробности) in -ти.
    if _INFINITIVE.search(word) and not word.endswith(("ость", "ости")):
        return "V"
    if re.search(r"(ый|ий|ой|ая|яя|ое|ее)$", word) and " " not in translation:
        return "A"
    return "N"


def parse_freedict(article, target="RU"):
    """(headword, parts, grammar, reason) of one FreeDict article: a head line
    with pronunciations and <part of speech, gender>, then sense lines whose
    translations are the lines in the target language; lines of glosses in
    the source language are left out."""
    lines = article.split("\n")
    m = _FD_HEAD.match(lines[0].strip())
    headword = m.group("word").strip() if m else lines[0].strip()
    tags = [t.strip() for t in (m.group("tags") or "").split(",")] if m else []
    cls = None
    gender = None
    for tag in tags:
        if tag in FREEDICT_POS and cls is None:
            cls = FREEDICT_POS[tag]
        elif tag in GENDER:
            gender = GENDER[tag]
    if any(t in ("suffix", "prefix", "abbreviation", "letter") for t in tags):
        return headword, [], {}, "affix, abbreviation or letter"
    if cls is None and gender is not None:
        cls = "N"
    translations = []
    for line in lines[1:]:
        line = _FD_NUMBER.sub("", line.strip()).strip()
        if not line:
            continue
        script = textdic.CYRILLIC if target == "RU" else textdic.LATIN
        other = textdic.LATIN if target == "RU" else textdic.CYRILLIC
        if not script.search(line) or other.search(line):
            continue  # a gloss in the source language
        chunks = re.split(r";(?![^(]*\))", line)
        for synonym in (s for c in chunks if not _DESCRIPTION.match(c.strip()) for s in re.split(r",(?![^(]*\))", c)):
            clean = textdic.clean_translation(synonym, target)
            if clean and clean not in translations:
                translations.append(clean)
    if not translations:
        return headword, [], {}, "no translation"
    if cls is None:
        if tags and tags != [""]:
            return headword, [], {}, "unknown part of speech <" + ", ".join(tags) + ">"
        # Without a part of speech each sense tells its own class by its
        # ending ("1. работать 2. работа": a verb and a noun).
        parts = {}
        for t in translations:
            parts.setdefault(guess_russian_class(t), []).append(t)
        return headword, list(parts.items()), {GUESSED: True}, None
    grammar = {cls: gender} if gender and cls == "N" else {}
    return headword, [(cls, translations)], grammar, None
