"""Entry lines of the system's text dictionaries, built from parsed sources.

An entry line is `headword*C[grammar]body`: the headword in the source
language's 8-bit code page, the class letter, an optional grammar text and a
body whose parts are class-tagged translations with ';' between meanings.
Headword, class letter and grammar use the source language's bytes; the body
is written in the target language's code page (Windows-1251 for Russian and
English, Windows-1252 for German and French), so one line may mix the two.
"""

import functools
import re
import unicodedata

# Code page of each language's text.
CODEPAGE = {"RU": "cp1251", "EN": "cp1251", "DE": "cp1252", "FR": "cp1252"}

# Characters that carry markup in an entry body: a translation holding one
# would change how the line is read, so it is not written.
BODY_MARKUP = set(";/|~&#{}[]()\\*=:")

# A headword may hold, after its first letter, lower-case letters and these.
WORD_PUNCTUATION = set(" \"#$%&'()+,-./:;<=>@[]~") | set("0123456789")

# Windows-1251 lower-case letters as the dictionary's Russian index knows them
# (а to я, ё folded to е in headwords).
RU_LOWER = set("абвгдежзийклмнопрстуфхцчшщъыьэюя")
# Latin letters of each source language, lower case.
EN_LOWER = set("abcdefghijklmnopqrstuvwxyz")
# German and French headwords take the letters of the dictionaries' Latin
# index alphabet (43 letters, accented ones included); a letter outside it
# (á, å, ñ) has no index cell, so such a headword could not be found.
LATIN_INDEX_LOWER = set("aàâäbcçdeèéêëfghiîïjklmnoôöœpqrsßtuùûüvwxyz")
DE_LOWER = LATIN_INDEX_LOWER
FR_LOWER = LATIN_INDEX_LOWER
LOWER_LETTERS = {"RU": RU_LOWER, "EN": EN_LOWER, "DE": DE_LOWER, "FR": FR_LOWER}

CYRILLIC = re.compile("[\u0400-\u04ff]")
LATIN = re.compile("[A-Za-z\u00c0-\u00ff\u0152\u0153]")

# Stress and other combining marks that sources put into words.
_COMBINING = re.compile("[\u0300-\u036f]")


def strip_marks(text):
    """Removes stress marks: combining accents, and the precomposed stressed
    Cyrillic vowels that some sources use."""
    decomposed = unicodedata.normalize("NFD", text)
    # Keep й and ё, whose marks are letters of their own.
    out = []
    for ch in decomposed:
        if _COMBINING.match(ch) and out:
            base = out[-1]
            if (base in "иИ" and ch == "\u0306") or (base in "еЕ" and ch == "\u0308"):
                out.append(ch)
            elif base in "аАоОуУэЭыЫяЯюЮеЕиИ":
                continue  # a stress mark on a Russian vowel
            else:
                out.append(ch)
        else:
            out.append(ch)
    return unicodedata.normalize("NFC", "".join(out))


def normalize(text):
    """Typographic variants the code pages lack or the markup reads
    differently: the right single quotation mark as an apostrophe, the
    Unicode hyphens as the ASCII one, no soft hyphen."""
    return (
        text.replace("\u2019", "'")
        .replace("\u2010", "-")
        .replace("\u2011", "-")
        .replace("\u00ad", "")
    )


def lower_word(word, language):
    """Lower-cases a headword by the system's rules: Windows-1251 letters for
    Russian (with ё folded to е) and English, all of Windows-1252 for German
    and French (Python's mapping of those code points agrees with the
    code pages' upper and lower halves)."""
    lowered = []
    for ch in word:
        if language in ("RU", "EN"):
            low = ch.lower() if ("A" <= ch <= "Z" or "\u0410" <= ch <= "\u042f" or ch == "\u0401") else ch
        else:
            low = ch.lower() if len(ch.lower()) == 1 else ch
        lowered.append(low)
    text = "".join(lowered)
    if language == "RU":
        text = text.replace("ё", "е")
    return text


# Accented letters that the German and French word search folds before it
# looks a word up: the dictionaries of those source languages are keyed the
# same way, or an accented word would never be found.
_DE_FOLDS = {"ä": "a", "ö": "o", "ü": "u", "ß": "ss"}
_FR_FOLDS = {"ê": "e", "è": "e", "â": "a", "û": "u", "ù": "u", "ç": "c", "î": "i", "ô": "o"}
# French words folded whole ("été" is the past participle of "être", which
# the finder also marks by its class).
_FR_WHOLE = {"à": "a", "là": "la", "été": "ete"}


def fold_word(word, language):
    """One lower-cased word folded as the finder of its language folds it for
    the search: German umlauts to their vowel and ß to "ss"; French ê è â û ù
    ç î ô to their base letter and é to 'e' only with at least two more
    characters after it (so that the participle endings -é, -ée, -és stay).
    Other languages and other letters are left alone."""
    if language == "DE":
        return "".join(_DE_FOLDS.get(ch, ch) for ch in word)
    if language != "FR":
        return word
    if word in _FR_WHOLE:
        return _FR_WHOLE[word]
    out = []
    for i, ch in enumerate(word):
        if ch == "é":
            out.append("e" if len(word) - i > 2 else ch)
        else:
            out.append(_FR_FOLDS.get(ch, ch))
    return "".join(out)


def search_key(headword, language):
    """The key under which the finder searches a headword: each blank-separated
    word folded (the words of a combination after the first are compared
    without regard to accents anyway)."""
    return " ".join(fold_word(w, language) for w in headword.split(" "))


# The endings of a German and a French infinitive.
_INFINITIVE_ENDINGS = {"DE": ("n",), "FR": ("er", "ir", "ïr", "re", "oir")}


def reads_as_infinitive(word, language):
    """Whether a German or French word (or verb phrase) can stand for a
    verb's dictionary form: its verb (last in German, first in French)
    ends as an infinitive does. A finite form the corpus alone made a
    headword (sert, of servir) translates a Russian infinitive no better
    than "serves" would. English and other languages always can."""
    endings = _INFINITIVE_ENDINGS.get(language)
    if endings is None or not word:
        return True
    words = word.split(" ")
    verb = words[-1] if language == "DE" else words[1] if words[0] in ("se", "s'") and len(words) > 1 else words[0]
    if language == "FR" and verb.startswith("s'"):
        verb = verb[2:]
    return verb.endswith(endings)


def headword_problem(word, language):
    """Why a lower-cased headword cannot be written, or None when it can."""
    if not word:
        return "empty headword"
    if len(word) >= 80:
        return "headword of 80 characters or more"
    letters = LOWER_LETTERS[language]
    if not (word[0] in letters or word[0].isdigit() and word[0] in "0123456789"):
        return "headword does not begin with a letter of the language"
    for ch in word[1:]:
        if ch not in letters and ch not in WORD_PUNCTUATION:
            return "headword holds a character the dictionary does not take"
    if "*" in word or "\\" in word:
        return "headword holds a markup character"
    return None


def encodable(text, language):
    try:
        text.encode(CODEPAGE[language])
        return True
    except UnicodeEncodeError:
        return False


_SPACES = re.compile(r"\s+")
_AND_THE_LIKE_TAIL = re.compile(r"\s*,?\s+и\s+(?:пр|др|проч|т\.\s?[пд]|тому подобное|так далее)\.?\s*$")
_AND_THE_LIKE = re.compile(r"(?<![\w-])и\s+(?:пр|др|проч)\.")


def clean_translation(text, target):
    """A translation fit for a body of the target language, or None.

    Glosses in parentheses and stress marks go; what is left must be a plain
    word or phrase of the target language's letters: no markup character, no
    digit (a digit starts a numbered meaning), for a Russian target no Latin
    letter (it would start a new part) and for the others no Cyrillic letter
    and no capital (a capital starts the next part there)."""
    text = strip_marks(text)
    # Parenthesised glosses, nested once at most.
    for _ in range(2):
        text = re.sub(r"\([^()]*\)", " ", text)
    text = normalize(text)
    # Placeholders of a governed object ("кого-л.", "что-л.") and "etc.".
    text = re.sub(r"\b\w+-л\b\.?|\bи т\. ?[пд]\.", " ", text)
    # "and the like" ends a sense the reader reads as a class of things
    # (острота и пр.): the sense is the word before it. In the middle of a
    # sense it makes a description (аллигатора и др. крупных животных).
    text = _AND_THE_LIKE_TAIL.sub("", text)
    if _AND_THE_LIKE.search(text):
        return None
    text = re.sub("[\"\u00ab\u00bb\u201c\u201d\u201e]", "", text)  # quotation marks
    text = _SPACES.sub(" ", text).strip(" .,-\u2013\u2014!?'")
    if not text or len(text) > 60:
        return None
    if any(ch in BODY_MARKUP for ch in text) or any(ch.isdigit() for ch in text):
        return None
    if target == "RU":
        if LATIN.search(text) or not CYRILLIC.search(text):
            return None
    else:
        if CYRILLIC.search(text) or not LATIN.search(text):
            return None
        text = lower_word(text, target)
    if len(text.split(" ")) > 8:
        return None  # an example sentence rather than a translation
    if not encodable(text, target):
        return None
    return text


class Entry:
    """One headword with its class-tagged translations, in sense order."""

    __slots__ = ("headword", "parts", "grammar", "late", "base")

    def __init__(self, headword):
        self.headword = headword
        self.parts = {}  # class letter -> list of translations, in order
        self.grammar = {}  # class letter -> grammar text
        self.late = set()  # classes that only a capitalised German headword gave
        # The headword of the base form (written after '\') when the entry is
        # an inflected form that takes its translation from there.
        self.base = None

    def add(self, cls, translation, grammar=None, late=False):
        if cls not in self.parts and late:
            self.late.add(cls)
        elif not late:
            self.late.discard(cls)
        items = self.parts.setdefault(cls, [])
        if translation is not None and translation not in items:
            items.append(translation)
        if grammar and cls not in self.grammar:
            self.grammar[cls] = grammar

    def classes(self):
        """The classes in the order they are written. The finder judges an
        entry by its first class, and it searches German words lower-cased:
        the reading of a lower-case source headword (trinken, alt) goes before
        that of the capitalised noun it shares its letters with (das Trinken,
        der Alt), which the text writes with a capital."""
        return [c for c in self.parts if c not in self.late] + [c for c in self.parts if c in self.late]


# The case that a Russian preposition governs, as the letter an entry of a
# preposition writes before its translation (Р genitive, Д dative, В
# accusative, Т instrumental, П prepositional). Prepositions that govern
# two or three cases (в, на, с, за, под) are left out: their case comes
# from the core lexicon or the rule passes.
_PREPOSITION_CASE = {
    "Р": "у около возле близ подле для без из от до после кроме среди посреди вокруг мимо вдоль против "
    "вместо внутри вне позади сзади впереди напротив ради помимо поверх относительно касательно вблизи "
    "из-за из-под",
    "Д": "к ко по благодаря согласно навстречу вопреки",
    "В": "через сквозь про спустя",
    "Т": "над надо перед между",
    "П": "при о об обо",
}
_CASE_OF = {word: case for case, words in _PREPOSITION_CASE.items() for word in words.split()}
# Russian prepositions: those of one case and those of more.
RU_PREPOSITIONS = set(_CASE_OF) | set("в во на с со за под подо из изо от ото".split())


def preposition_case(word):
    """The case letter a Russian preposition of one case governs, or None."""
    return _CASE_OF.get(word)


def governed_case(cls, translations, target):
    """The case letter an entry's first part of class P begins with: the
    case its first translation governs when that is a bare Russian
    preposition of one case, else None (a case letter already written, as
    the core lexicon does, is left alone). The lookup reads the letter only
    right after the entry's first class letter, and only in an entry
    without grammar text."""
    if cls != "P" or target != "RU" or not translations:
        return None
    return _CASE_OF.get(translations[0])


# The case letters a preposition's translation may begin with, as a core
# lexicon or a learnt phrase writes them (Рдля, ВПв), in the order an entry
# out of Russian lists several (в*P[ВП]).
_CASE_LETTERS = "РДВТП"
_WRITTEN_CASE = re.compile("^([" + _CASE_LETTERS + "]{1,3})(?=[а-яё])")


def written_case(cls, translation):
    """(case letters, the translation without them) of a translation of
    class P that begins with the case its Russian preposition governs
    (Ротносительно: Р, относительно); (None, translation) otherwise. The
    finder reads those capitals before the first lower-case letter as the
    case, never as the word, so a reversal must not make them part of a
    Russian headword (ротносительно)."""
    if cls != "P":
        return None, translation
    m = _WRITTEN_CASE.match(translation)
    return (m.group(1), translation[m.end():]) if m else (None, translation)


def case_grammar(cases):
    """The grammar text of a Russian preposition's entry for a set of case
    letters (ВП for в), or None for none."""
    return "".join(c for c in _CASE_LETTERS if c in cases) or None


# The mark that opens a translation written as a word combination (WN).
_WORD_COMBINATION = re.compile(r"^W[A-Z]")


class EntrySet:
    """The entries of one dictionary, keyed by lower-cased headword."""

    def __init__(self, source_language, target_language, max_per_part=8):
        self.source = source_language
        self.target = target_language
        self.max_per_part = max_per_part
        self.entries = {}

    def add(self, headword, cls, translation, grammar=None, late=False):
        """Adds a translation of a class to a headword; a translation of None
        only makes the class known (a function word written without one).
        `late` marks a class that a capitalised German source headword gave."""
        if translation is not None and self.target == "RU" and LATIN.search(_WORD_COMBINATION.sub("", translation)):
            # The lookup reads a Latin letter in a Russian translation as the
            # start of the next part: «сертификат CA» would end at «сертификат»
            # and give the rest as a part of its own.
            return
        entry = self.entries.get(headword)
        if entry is None:
            entry = self.entries[headword] = Entry(headword)
        entry.add(cls, translation, grammar, late)

    def add_inflected(self, form, cls, base, grammar=None):
        """Adds an inflected form without a translation of its own: the
        finder reads the class letter (its tense or number) and `grammar`
        from this entry and the translation from the base form's entry."""
        entry = self.entries.setdefault(form, Entry(form))
        entry.parts.setdefault(cls, [])
        entry.base = base
        if grammar:
            entry.grammar[cls] = grammar

    def __len__(self):
        return len(self.entries)

    def own_accent(self, entry, cls):
        """Whether a part of a German headword written with umlauts or ß
        takes the grammar letter "$": the German finder reads a word whose
        accents its entry does not claim as an umlaut form of the plain
        spelling (Bäume of Baum: plural; gäbe of gab: subjunctive), which
        would make Größe a plural and löschen a subjunctive. A preposition
        reads no such form and keeps its governed case instead. An entry of
        several words takes the letter whatever its class: the finder
        matches its later words with their accents folded and tells them
        from the plain spelling by that letter (in der Nähe von, not "in
        der Nahe von")."""
        return (self.source == "DE" and (cls not in "PQfp" or " " in entry.headword)
                and any(c in entry.headword for c in "äöüßÄÖÜ"))

    def class_part(self, entry, max_per_part=None):
        """What follows the '*' of an entry line, as bytes.

        The first part's class letter comes first; each further part
        begins with its own letter, which the body's target language must read
        as a part letter: a Latin letter for a Russian target, an upper-case
        Latin letter otherwise. Parts whose letter is no part letter there
        ('?' and the like) can only stand first."""
        dst_cp = CODEPAGE[self.target]
        per_part = self.max_per_part if max_per_part is None else max_per_part
        if not entry.parts:
            return None
        first, *others = entry.classes()
        rest = [c for c in others if entry.parts[c] and is_part_letter(c, self.target)]
        out = first.encode(CODEPAGE[self.source])
        grammar = entry.grammar.get(first)
        case = None if grammar else governed_case(first, entry.parts[first], self.target)
        if not case and self.own_accent(entry, first) and "$" not in (grammar or ""):
            grammar = (grammar or "") + "$"
        if grammar:
            out += b"[" + grammar.encode(CODEPAGE["RU"]) + b"]"
        own = ";".join(entry.parts[first][:per_part]).encode(dst_cp)
        if case:
            own = case.encode(dst_cp) + own
        # A first part without a translation (an article, a particle) ends
        # at once: else the next part's letter would open the text and the
        # word would take that part's translation as its own.
        if not own and rest:
            own = b";"
        out += own
        for cls in rest:
            out += cls.encode("ascii") + (b"[$]" if self.own_accent(entry, cls) else b"")
            out += ";".join(entry.parts[cls][:per_part]).encode(dst_cp)
        if entry.base is not None:
            out += b"\\" + entry.base.encode(CODEPAGE[self.source])
        return out

    def line(self, entry, key=None, accented=None):
        """The entry line as bytes: the headword (or the search key it is
        filed under), '*' and the class part. With `accented`, the entry of
        an accented word that folds onto this one, its class part follows
        behind "|^": the finder reads it for a word written with accents and
        ignores it otherwise. Such a line is kept short enough for the
        finder's entry buffer, so that the accent part is never cut off."""
        head = (entry.headword if key is None else key).encode(CODEPAGE[self.source]) + b"*"
        if accented is None:
            body = self.class_part(entry)
            return None if body is None else head + body
        for per_part in range(self.max_per_part, 0, -1):
            plain, other = self.class_part(entry, per_part), self.class_part(accented, per_part)
            if plain is None or other is None:
                return None
            line = head + plain + ACCENT_PART + other
            if len(line) <= MAX_ACCENTED_LINE:
                return line
        return line

    def sorted_lines(self, rejects=None):
        """The entry lines in the dictionary's order, each headword filed under
        the key the finder searches (German and French accents folded). A
        plain headword and an accented one with the same key share a line, the
        accented one in the accent part; an accented headword alone takes the
        key as its headword. Further accented headwords of a key cannot be
        told apart by the finder: they go to `rejects` when it is given."""
        groups = {}
        for entry in self.entries.values():
            groups.setdefault(search_key(entry.headword, self.source), []).append(entry)
        lines = []
        for key, entries in groups.items():
            plain = next((e for e in entries if e.headword == key and e.parts), None)
            accented = [e for e in entries if e.headword != key and e.parts]
            if plain is None:
                line = self.line(accented[0], key) if accented else None
            else:
                line = self.line(plain, key, accented[0] if accented else None)
            dropped = accented[1:]
            if line is None:
                continue
            lines.append(line)
            for e in dropped if rejects is not None else ():
                rejects.add("fold", e.headword, "accented headword whose search key another accented one holds")
        lines.sort(key=functools.cmp_to_key(lambda a, b: compare_entries(a, b, self.source)))
        return lines


# The separator of an entry's accent part, and the longest line that keeps
# one whole in the finder's entry buffer (336 bytes with the ending NUL).
ACCENT_PART = b"|^"
MAX_ACCENTED_LINE = 335


def is_part_letter(cls, target):
    if len(cls) != 1 or not ("A" <= cls <= "Z" or "a" <= cls <= "z"):
        return False
    if target == "RU":
        return True
    return "A" <= cls <= "Z"


# Letters of the accent-folding order of the Latin dictionaries, and the
# accented letters of each language that fold (both in Windows-1252).
_LATIN_ORDER = bytes.fromhex(
    "61 E0 E2 E4 62 63 E7 64 65 E8 E9 EA EB 66 67 68 69 EE EF 6A 6B 6C"
    " 6D 6E 6F F4 F6 9C 70 71 72 73 DF 74 75 F9 FB FC 76 77 78 79 7A"
)
_LATIN_POS = {b: i for i, b in enumerate(_LATIN_ORDER)}
_ACCENTED = {
    "DE": set("äÄöÖüÜß".encode("cp1252")),
    "FR": set("àÀâÂçÇèÈéÉêÊëËîÎïÏôÔùÙûÛ".encode("cp1252")),
}


def _key(line, kind):
    star = line.find(b"*")
    key = line if star < 0 else line[:star]
    key = key[:81]
    if kind in ("G", "T") and star >= 0:
        return key + line[star : star + 2]
    return key + b"*"


def compare_entries(a, b, language, kind="C"):
    """The maintenance engine's order of two entry lines: their keys (headword
    and '*', with the class letter for grammar dictionaries) compared position
    by position, byte values for Russian and English, the accent-folding
    order of the Latin dictionaries for German and French."""
    ka, kb = _key(a, kind), _key(b, kind)
    accented = _ACCENTED.get(language[:2])
    for i in range(max(len(ka), len(kb))):
        if i >= len(ka) and i >= len(kb):
            return 0
        if i >= len(kb):
            return 1
        if i >= len(ka):
            return -1
        p, q = ka[i], kb[i]
        if p == q:
            continue
        if p == 0x2A:
            return -1
        if q == 0x2A:
            return 1
        if accented is None:
            return p - q
        sp, sq = p in accented, q in accented
        if sp and sq and p in _LATIN_POS and q in _LATIN_POS:
            d = _LATIN_POS[p] - _LATIN_POS[q]
            if d:
                return d
            continue
        if sp and not sq:
            return p
        if sq and not sp:
            return -q
        return p - q
    return 0


def write_dictionary(path, lines):
    with open(path, "wb") as out:
        for line in lines:
            out.write(line + b"\r\n")


class Rejects:
    """Lines that could not be converted, with the reason, and their counts."""

    def __init__(self):
        self.items = []
        self.counts = {}

    def add(self, source, headword, reason):
        self.items.append((source, headword, reason))
        self.counts[reason] = self.counts.get(reason, 0) + 1

    def write(self, path):
        with open(path, "w", encoding="utf-8") as out:
            for source, headword, reason in self.items:
                out.write(f"{source}\t{headword}\t{reason}\n")

    def summary(self):
        return ", ".join(f"{n} {r}" for r, n in sorted(self.counts.items(), key=lambda x: -x[1]))


_ADJECTIVE = re.compile(r"(?:ый|ий|ой|ая|яя|ое|ее|ые|ие)$")


def combination(translation, cls, source="EN"):
    """A noun phrase whose first word is its head (панель инструментов, имя
    файла) written as a word combination: the head inflects, the words after
    it stay as they are ("WNпанель инструментов": с панелью инструментов,
    where the plain text would give панель инструментова). Other phrases and
    single words are returned as they are. Only the first translation of a
    part may take this form. German gets none: its nouns' capitals would
    pass to every word of the combination (База Данных)."""
    words = translation.split(" ")
    if source == "DE" or cls != "N" or len(words) < 2 or _ADJECTIVE.search(words[0]) or words[0] in RU_PREPOSITIONS:
        return translation
    return "WN" + translation


def plain(translation):
    """A translation without the word-combination form of combination()."""
    return translation[2:] if translation.startswith("WN") else translation
