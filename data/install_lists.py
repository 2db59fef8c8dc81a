#!/usr/bin/env python3
"""Installs the word lists and the lexicons' line index into a data folder.

    python3 install_lists.py --out DATA [--lists DIR] [--core DIR]

1. Each word-lists file of the repository (lists/lists-<language>.txt,
   UTF-8) is written into DATA in the code page the engine reads the
   language in (Windows-1252 for German and French, Windows-1251 for English
   and Russian), line for line, so that a line the engine names is the
   same line of the repository's file; its SHA-256 sum goes beside it
   (lists-fr.txt.sha256, as sha256sum writes it), which the engine compares
   before it reads the lists. A character the code page lacks stops the
   install, naming the file and line.
2. For each hand-written lexicon of core/ (frru.txt, frru-interface.txt,
   ruen.txt ...), the headword of each entry line and the line it stands on
   go into DATA/text/base<pair>.origin ("headword TAB data/core/frru.txt:12"
   in the dictionary's code page): the word dump (ketrel --dump-words) reads
   it to name the line an entry came from. The entries the set-up reverses
   out of a lexicon into Russian are not listed.

A file whose bytes are already those it would write is left as it is.
Python 3 with its standard library alone.
"""

import argparse
import hashlib
import os
import re
import sys

# The code page the engine reads each language's text in.
CODE_PAGES = {"en": "cp1251", "de": "cp1252", "fr": "cp1252", "ru": "cp1251"}
_LIST_FILE = re.compile(r"^lists-(?P<lang>[a-z]{2})\.txt$")
# A core lexicon: the direction's pair, then an optional -topic.
_CORE_FILE = re.compile(r"^(?P<pair>(?:en|de|fr)ru|ru(?:en|de|fr))(?:-[a-z]+)?\.txt$")
_ENTRY = re.compile(r"^>?(?P<head>[^*]+)\*")


def _write_if_changed(path, data):
    try:
        with open(path, "rb") as f:
            if f.read() == data:
                return False
    except OSError:
        pass
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)
    return True


_MAP_HEADER = re.compile(r"^\s*\[[^\]]*\bmap\s+(?P<lang>[a-z]{2})\b[^\]]*\]\s*$")


def encode_list_file(path, code_page):
    """The file's bytes in the code page, the translations of a map list
    ([name map ru]: a word, blanks, its translation) in the code page of the
    language the header names; ValueError naming the line of a character
    the code page lacks."""
    out = []
    value_page = None  # the code page of the current list's translations, in a map
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\r\n")
            stripped = line.strip()
            if stripped.startswith("["):
                m = _MAP_HEADER.match(line)
                value_page = CODE_PAGES.get(m.group("lang")) if m else None
            key, value, page = line, "", code_page
            if value_page and stripped and not stripped.startswith(("#", "[")):
                cut = re.match(r"^(\s*\S+)(.*)$", line)
                key, value = cut.group(1), cut.group(2)
            try:
                encoded = key.encode(code_page)
                page = value_page
                encoded += value.encode(value_page) if value else b""
            except UnicodeEncodeError as e:
                raise ValueError(f"{path}:{number}: {e.object[e.start]!r} is not in the code page {page}") from None
            out.append(encoded)
    return b"\n".join(out) + b"\n"


def install_lists(lists_dir, out_dir):
    written = []
    for name in sorted(os.listdir(lists_dir)):
        m = _LIST_FILE.match(name)
        if m is None:
            continue
        code_page = CODE_PAGES.get(m.group("lang"))
        if code_page is None:
            raise ValueError(f"{name}: no language of the engine")
        data = encode_list_file(os.path.join(lists_dir, name), code_page)
        _write_if_changed(os.path.join(out_dir, name), data)
        _write_if_changed(os.path.join(out_dir, name + ".sha256"),
                          f"{hashlib.sha256(data).hexdigest()}  {name}\n".encode("ascii"))
        written.append(name)
    return written


def lower_headword(head, language):
    """The headword as the dictionaries file it: in small letters (the
    converter's rule: ASCII and Cyrillic for English and Russian, every
    letter of the code page for German and French), ё as е."""
    out = []
    for ch in head:
        if language in ("en", "ru"):
            low = ch.lower() if ("A" <= ch <= "Z" or "\u0410" <= ch <= "\u042f" or ch == "\u0401") else ch
        else:
            low = ch.lower() if len(ch.lower()) == 1 else ch
        out.append(low)
    text = "".join(out)
    return text.replace("ё", "е") if language == "ru" else text


def install_origins(core_dir, out_dir, repository_prefix="data/core"):
    by_pair = {}
    for name in sorted(os.listdir(core_dir)):
        m = _CORE_FILE.match(name)
        if m is None:
            continue
        pair = m.group("pair")
        language = pair[:2]
        lines = by_pair.setdefault(pair, [])
        with open(os.path.join(core_dir, name), encoding="utf-8") as f:
            for number, line in enumerate(f, 1):
                if not line.strip() or line.startswith("*"):
                    continue
                e = _ENTRY.match(line)
                if e is None:
                    continue
                head = lower_headword(e.group("head"), language)
                lines.append(f"{head}\t{repository_prefix}/{name}:{number}")
    text_dir = os.path.join(out_dir, "text")
    os.makedirs(text_dir, exist_ok=True)
    for pair, lines in by_pair.items():
        code_page = CODE_PAGES[pair[:2]]
        data = "".join(line + "\n" for line in lines).encode(code_page, errors="replace")
        _write_if_changed(os.path.join(text_dir, f"base{pair}.origin"), data)
    return sorted(by_pair)


def main(argv=None):
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(prog="install_lists", description=__doc__.split("\n\n")[0])
    parser.add_argument("--out", required=True, help="the data folder")
    parser.add_argument("--lists", default=os.path.join(here, "lists"), help="folder of the word-lists files")
    parser.add_argument("--core", default=os.path.join(here, "core"), help="folder of the hand-written lexicons")
    args = parser.parse_args(argv)
    os.makedirs(args.out, exist_ok=True)
    try:
        lists = install_lists(args.lists, args.out)
        pairs = install_origins(args.core, args.out)
    except (OSError, ValueError) as e:
        print(f"install_lists: {e}", file=sys.stderr)
        return 1
    print(f"Word lists: {', '.join(lists)}; lexicon lines of {', '.join(pairs)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
