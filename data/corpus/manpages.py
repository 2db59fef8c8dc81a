"""Paragraph pairs from the translated manual pages (manpages-de,
manpages-fr, manpages-ru) and their English originals (manpages,
manpages-dev).

The translations are made paragraph by paragraph from the English page, so
a translated page keeps the English one's sections and paragraphs in order.
Each page is read as a list of (signature, text) blocks, the signature being
the macro that opened the block and the section's number; the blocks are
paired with the English ones where the two signature sequences agree, then
by sentence. Displays (.nf to .fi, .EX to .EE) are code and left out, and
so is the synopsis. The document, for the split, is the page.
"""

import difflib
import gzip
import os
import re

from . import text

_BREAKS = frozenset(("SH", "SS", "PP", "P", "LP", "IP", "TP", "TQ", "HP", "RS", "RE", "sp", "br", "in", "ti"))
_FONT_MACROS = frozenset(("B", "I", "R", "SM", "SB", "BI", "BR", "IB", "IR", "RB", "RI"))
_ESCAPES = (
    (re.compile(r"\\f(?:\[[^\]]*\]|\(..|.)"), ""),
    (re.compile(r"\\\((?:em|en)|\\\[(?:em|en)\]"), "—"),
    (re.compile(r"\\\(aq|\\\[aq\]"), "'"),
    (re.compile(r"\\\((?:lq|rq|dq)|\\\[(?:lq|rq|dq)\]"), '"'),
    (re.compile(r"\\\(bu|\\\[bu\]"), ""),
    (re.compile(r"\\[-]"), "-"),
    (re.compile(r"\\[&:c%]|\\\*\(..|\\\*\[[^\]]*\]|\\\*."), ""),
    (re.compile(r"\\[~ 0|^]"), " "),
    (re.compile(r"\\e"), "\\\\"),
)
_ARGUMENT = re.compile(r'"([^"]*)"|(\S+)')


def _unescape(line):
    for pattern, replacement in _ESCAPES:
        line = pattern.sub(replacement, line)
    return line


def blocks(path):
    """[(signature, text)] of a manual page (gzip-compressed roff)."""
    try:
        with gzip.open(path, "rt", encoding="utf-8", errors="replace") as f:
            lines = f.read().splitlines()
    except (OSError, EOFError):
        return []
    out, buffer, signature, section, display = [], [], ("", 0), 0, False

    def flush():
        content = text.normalise(" ".join(buffer))
        if content and section > 2:  # the name and synopsis sections are no prose
            out.append((signature, content))
        buffer.clear()

    for line in lines:
        if line.startswith(('.\\"', "'\\\"")) or line.startswith("\\\""):
            continue
        if line.startswith((".", "'")):
            name, _, rest = line[1:].strip().partition(" ")
            if name in ("nf", "EX"):
                flush()
                display = True
            elif name in ("fi", "EE"):
                display = False
            elif display:
                continue
            elif name in _BREAKS:
                flush()
                if name == "SH":
                    section += 1
                signature = (name, section)
                if name == "TP":
                    continue  # its tag (an option) comes on the next line
            elif name in _FONT_MACROS:
                words = [a or b for a, b in _ARGUMENT.findall(rest)]
                joined = "".join(words) if len(name) == 2 else " ".join(words)
                buffer.append(_unescape(joined))
            continue
        if not display:
            buffer.append(_unescape(line))
    flush()
    return out


def page_units(english_path, translations):
    """[(English, {language: text})] of one page; `translations` maps each
    language to the path of its page."""
    english = blocks(english_path)
    found = {}
    for lang, path in translations.items():
        other = blocks(path)
        matcher = difflib.SequenceMatcher(None, [s for s, _ in english], [s for s, _ in other], autojunk=False)
        for a, b, n in matcher.get_matching_blocks():
            for k in range(n):
                en, tr = english[a + k][1], other[b + k][1]
                if en != tr and text.may_translate(en, tr):
                    for s, t in text.sentence_pairs(en, tr):
                        found.setdefault(s, {})[lang] = t
    return [(en, texts) for en, texts in found.items() if "ru" in texts]


def pages(english_roots, translated_roots):
    """[(page, English path, {language: path})] of the pages that have an
    English original and a Russian, German or French translation."""
    english = {}
    for root in english_roots:
        folder = os.path.join(root, "usr", "share", "man")
        for sub in sorted(os.listdir(folder)) if os.path.isdir(folder) else []:
            if sub.startswith("man") and os.path.isdir(os.path.join(folder, sub)):
                for f in os.listdir(os.path.join(folder, sub)):
                    english.setdefault(f"{sub}/{f}", os.path.join(folder, sub, f))
    out = {}
    for lang, root in translated_roots.items():
        folder = os.path.join(root, "usr", "share", "man", lang)
        for sub in sorted(os.listdir(folder)) if os.path.isdir(folder) else []:
            for f in os.listdir(os.path.join(folder, sub)):
                page = f"{sub}/{f}"
                if page in english and os.path.isfile(os.path.join(folder, sub, f)):
                    out.setdefault(page, {})[lang] = os.path.join(folder, sub, f)
    return [(page, english[page], out[page]) for page in sorted(out)]
