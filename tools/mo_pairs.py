#!/usr/bin/env python3
"""Message pairs into Russian from the gettext catalogues of Debian packages.

Usage: mo_pairs.py --packages LIST --root ROOT --out DIR

LIST names the packages, one a line: the package name and its part,
"train" (messages the dictionary converter learns senses and glossary
entries from) or "dev" (messages kept for measurement alone); '#' starts a
comment. A package serves one part only, so no message of a development
package ever reaches the dictionaries. ROOT holds each package unpacked in
a folder of its own name (ROOT/NAME/usr/share/locale/...).

The English, German and French messages are paired with the Russian ones
through their shared English message id, within one catalogue (a package's
domain): EN-RU is the id and its Russian text, DE-RU and FR-RU the German
and French texts of the same id beside its Russian one. Only singular
messages that read as plain text are kept: no context, no plural, no format
directives or markup, letters in both, one to twelve words (two to twelve in
the development part, where a message is a sentence to translate); a
mnemonic underscore or ampersand is dropped ("_Open file" is "Open file"). A source text
is kept once in each part.

Writes DIR/PART-DIRECTION.SOURCE and DIR/PART-DIRECTION.ru (UTF-8, one
message a line, same order), e.g. dev-deru.de and dev-deru.ru, and prints
what each part gave.
"""

import argparse
import os
import re
import struct
import sys

_FORMAT = re.compile(r"%|\$\{|\{[0-9a-z_]*\}|<[a-z/]|&[a-z]+;|\\|_[A-Za-z]|\t|https?:|[|@#=]")
_MNEMONIC = re.compile(r"_(?=\w)")
_AMPERSAND = re.compile(r"&(?=\w)")
_LATIN = re.compile(r"[A-Za-z]")
_CYRILLIC = re.compile(r"[\u0400-\u04ff]")

SOURCES = ("en", "de", "fr")
PARTS = ("train", "dev")


def read_mo(path):
    """The (msgid, msgstr) byte pairs of a compiled catalogue; [] when the
    file is not one."""
    with open(path, "rb") as f:
        data = f.read()
    if len(data) < 28:
        return []
    magic = struct.unpack_from("<I", data)[0]
    endian = "<" if magic == 0x950412DE else ">" if magic == 0xDE120495 else None
    if endian is None:
        return []
    _, count, ids, strs = struct.unpack_from(endian + "4I", data, 4)
    pairs = []
    for i in range(count):
        try:
            il, io = struct.unpack_from(endian + "2I", data, ids + 8 * i)
            sl, so = struct.unpack_from(endian + "2I", data, strs + 8 * i)
        except struct.error:
            return pairs
        if io + il > len(data) or so + sl > len(data):
            continue
        pairs.append((data[io : io + il], data[so : so + sl]))
    return pairs


def clean(text):
    """The message without its mnemonic underscore or ampersand ("_Open",
    "&New"; one only: more are a name, not a mnemonic)."""
    text = text.strip()
    if text.count("_") == 1:
        text = _MNEMONIC.sub("", text)
    if text.count("&") == 1 and not re.search(r"&[a-z]+;", text):
        text = _AMPERSAND.sub("", text)
    return text


def plain(text, least=2):
    if "\n" in text or _FORMAT.search(text):
        return False
    return least <= len(text.split()) <= 12


def messages_of(folder):
    """{(catalogue, English id): translation} of the compiled catalogues of
    a folder, singular messages only, both texts cleaned."""
    out = {}
    if not os.path.isdir(folder):
        return out
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".mo"):
            continue
        for msgid, msgstr in read_mo(os.path.join(folder, name)):
            if not msgid or b"\x00" in msgid or b"\x00" in msgstr or b"\x04" in msgid:
                continue  # header, plural or context
            try:
                en, tr = clean(msgid.decode("utf-8")), clean(msgstr.decode("utf-8"))
            except UnicodeDecodeError:
                continue
            if en and tr:
                out[(name, en)] = tr
    return out


def pairs_of(folder, least=2):
    """The English-Russian pairs of one folder of Russian catalogues."""
    for (_, en), ru in sorted(messages_of(folder).items()):
        if _plain_pair(en, ru, least) and not _CYRILLIC.search(en):
            yield en, ru


def _plain_pair(src, ru, least):
    return plain(src, least) and plain(ru, least) and _LATIN.search(src) and _CYRILLIC.search(ru)


def package_pairs(root, least=2):
    """{source language: [(text, Russian)]} of one unpacked package."""
    locale = os.path.join(root, "usr", "share", "locale")
    russian = messages_of(os.path.join(locale, "ru", "LC_MESSAGES"))
    out = {lang: [] for lang in SOURCES}
    others = {lang: messages_of(os.path.join(locale, lang, "LC_MESSAGES")) for lang in SOURCES[1:]}
    for key, ru in sorted(russian.items()):
        en = key[1]
        if _CYRILLIC.search(en):
            continue
        if _plain_pair(en, ru, least):
            out["en"].append((en, ru))
        for lang, texts in others.items():
            text = texts.get(key)
            # An untranslated German or French message repeats its id.
            if text and text != en and not _CYRILLIC.search(text) and _plain_pair(text, ru, least):
                out[lang].append((text, ru))
    return out


def read_package_list(path):
    """[(package, part)] of a package list; a bad line raises ValueError."""
    packages, seen = [], set()
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            fields = line.split("#", 1)[0].split()
            if not fields:
                continue
            if len(fields) != 2 or fields[1] not in PARTS or not re.fullmatch(r"[a-z0-9][a-z0-9.+-]*", fields[0]):
                raise ValueError(f"{path}:{number}: expected 'package train|dev'")
            if fields[0] in seen:
                raise ValueError(f"{path}:{number}: {fields[0]} is listed twice")
            seen.add(fields[0])
            packages.append((fields[0], fields[1]))
    return packages


def build(packages, root, out_dir):
    """Writes the pair files of every part and direction; returns
    {(part, language): count}."""
    kept = {(part, lang): {} for part in PARTS for lang in SOURCES}
    for name, part in packages:
        folder = os.path.join(root, name)
        if not os.path.isdir(folder):
            print(f"  messages: {name} is not unpacked under {root}", file=sys.stderr)
            continue
        least = 2 if part == "dev" else 1
        for lang, pairs in package_pairs(folder, least).items():
            for text, ru in pairs:
                kept[(part, lang)].setdefault(text, ru)
    os.makedirs(out_dir, exist_ok=True)
    counts = {}
    for (part, lang), pairs in kept.items():
        stem = os.path.join(out_dir, f"{part}-{lang}ru")
        for suffix, column in (("." + lang, 0), (".ru", 1)):
            with open(stem + suffix + ".tmp", "w", encoding="utf-8") as f:
                for pair in pairs.items():
                    f.write(pair[column] + "\n")
            os.replace(stem + suffix + ".tmp", stem + suffix)
        counts[(part, lang)] = len(pairs)
    return counts


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--packages", required=True)
    parser.add_argument("--root", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args(argv)
    try:
        packages = read_package_list(args.packages)
    except (OSError, ValueError) as e:
        print(f"mo_pairs: {e}", file=sys.stderr)
        return 1
    counts = build(packages, args.root, args.out)
    for part in PARTS:
        listed = sum(1 for _, p in packages if p == part)
        text = ", ".join(f"{lang.upper()}-RU {counts[(part, lang)]}" for lang in SOURCES)
        print(f"  messages, {part} part ({listed} packages): {text}")
    return 0 if all(counts[("dev", lang)] for lang in SOURCES) else 1


if __name__ == "__main__":
    sys.exit(main())
