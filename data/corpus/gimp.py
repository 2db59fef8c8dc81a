"""Paragraph pairs from the image editor's user manual (gimp-help-*).

Every language of the manual is made from one DocBook source, so a page has
the same file name in each language and its blocks (titles, paragraphs,
list items, table cells, terms) come in the same order under the same
anchors. A page's blocks are paired with the English ones where the two
sequences of (element, anchor) agree, and then sentence by sentence where
the block holds as many sentences in both. The document of a block, for
the split, is its page.
"""

import difflib
import html.parser
import os

from . import text

_BLOCKS = frozenset(("p", "h1", "h2", "h3", "h4", "h5", "h6", "li", "td", "th", "dt", "title", "caption"))
_SKIP = frozenset(("script", "style", "pre"))


class _Blocks(html.parser.HTMLParser):
    """The text blocks of a page as (signature, text): the signature is the
    element, the block it stands in and the last anchor before it."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.blocks, self.buffer, self.tags, self.anchor, self.skip = [], [], [], "", 0

    def _flush(self):
        content = text.normalise("".join(self.buffer))
        if content and self.tags:
            outer = self.tags[-2] if len(self.tags) > 1 else ""
            self.blocks.append(((self.tags[-1], outer, self.anchor), content))
        self.buffer = []

    def handle_starttag(self, tag, attrs):
        if tag in _SKIP:
            self.skip += 1
        elif tag in _BLOCKS:
            self._flush()
            self.tags.append(tag)
        elif tag == "a":
            anchor = dict(attrs).get("id")
            if anchor and not anchor.startswith("idm"):
                self.anchor = anchor
        elif tag == "br":
            self.buffer.append(" ")

    def handle_endtag(self, tag):
        if tag in _SKIP:
            self.skip = max(0, self.skip - 1)
        elif tag in _BLOCKS and tag in self.tags:
            self._flush()
            while self.tags and self.tags.pop() != tag:
                pass

    def handle_data(self, data):
        if not self.skip and self.tags:
            self.buffer.append(data)


def blocks(path):
    parser = _Blocks()
    try:
        with open(path, encoding="utf-8") as f:
            parser.feed(f.read())
        parser.close()
    except (OSError, UnicodeDecodeError, AssertionError):
        return []
    return parser.blocks


def _help_folder(root, lang):
    return os.path.join(root, "usr", "share", "gimp", "2.0", "help", lang)


def page_units(roots, page):
    """[(English, {language: text})] of one page, roots being the unpacked
    manual of each language ({language: folder})."""
    english = blocks(os.path.join(_help_folder(roots["en"], "en"), page))
    found = {}
    for lang in ("ru", "de", "fr"):
        if lang not in roots:
            continue
        other = blocks(os.path.join(_help_folder(roots[lang], lang), page))
        matcher = difflib.SequenceMatcher(None, [s for s, _ in english], [s for s, _ in other], autojunk=False)
        for a, b, n in matcher.get_matching_blocks():
            for k in range(n):
                en, tr = english[a + k][1], other[b + k][1]
                if en == tr or not text.may_translate(en, tr):
                    continue  # untranslated, or another block
                for s, t in text.sentence_pairs(en, tr):
                    found.setdefault(s, {})[lang] = t
    return [(en, texts) for en, texts in found.items() if "ru" in texts]


def pages(roots):
    folder = _help_folder(roots.get("en", ""), "en")
    if not os.path.isdir(folder):
        return []
    return sorted(f for f in os.listdir(folder) if f.endswith(".html"))
