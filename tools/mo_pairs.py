#!/usr/bin/env python3
"""English-Russian message pairs from the gettext catalogues of a system.

Usage: mo_pairs.py OUT_PREFIX [--count 1000] [--dir /usr/share/locale/ru/LC_MESSAGES] [--source en|de|fr]
Reads every compiled catalogue (*.mo) of the folder in name order and keeps
singular messages that read as plain text: no context, no plural, no format
directives or markup, two to twelve words, letters in both. Writes
OUT_PREFIX.en and OUT_PREFIX.ru (UTF-8, one message per line, same order).
With --source de the German messages of the catalogue of the same name
(the folder's de sibling) are paired with the Russian ones through their
shared English message, and OUT_PREFIX.de is written instead of .en.
"""

import argparse
import os
import re
import struct
import sys

_FORMAT = re.compile(r"%|\$\{|\{[0-9a-z_]*\}|<[a-z/]|&[a-z]+;|\\|_[A-Za-z]|\t")
_LATIN = re.compile(r"[A-Za-z]")
_CYRILLIC = re.compile(r"[\u0400-\u04ff]")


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


def plain(text):
    if "\n" in text or _FORMAT.search(text):
        return False
    words = text.split()
    return 2 <= len(words) <= 12


def pairs_of(folder):
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".mo"):
            continue
        for msgid, msgstr in read_mo(os.path.join(folder, name)):
            if not msgid or b"\x00" in msgid or b"\x00" in msgstr or b"\x04" in msgid:
                continue  # header, plural or context
            try:
                en, ru = msgid.decode("utf-8").strip(), msgstr.decode("utf-8").strip()
            except UnicodeDecodeError:
                continue
            if plain(en) and plain(ru) and _LATIN.search(en) and _CYRILLIC.search(ru) and not _CYRILLIC.search(en):
                yield en, ru


def pairs_through_english(source_dir, folder):
    """(source, Russian) messages of the catalogues that both folders hold,
    paired through their shared English message."""
    for name in sorted(os.listdir(folder)):
        other = os.path.join(source_dir, name)
        if not name.endswith(".mo") or not os.path.isfile(other):
            continue
        source = dict(read_mo(other))
        for msgid, msgstr in read_mo(os.path.join(folder, name)):
            src = source.get(msgid)
            if not msgid or not src or b"\x00" in msgstr or b"\x00" in src or b"\x04" in msgid:
                continue
            try:
                de, ru = src.decode("utf-8").strip(), msgstr.decode("utf-8").strip()
            except UnicodeDecodeError:
                continue
            if plain(de) and plain(ru) and _LATIN.search(de) and _CYRILLIC.search(ru) and not _CYRILLIC.search(de):
                yield de, ru


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("out_prefix")
    parser.add_argument("--count", type=int, default=1000)
    parser.add_argument("--dir", default="/usr/share/locale/ru/LC_MESSAGES")
    parser.add_argument("--source", default="en", choices=["en", "de", "fr"])
    args = parser.parse_args(argv)
    seen, kept = set(), []
    if args.source == "en":
        pairs = pairs_of(args.dir)
    else:
        sibling = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(args.dir))), args.source, "LC_MESSAGES")
        pairs = pairs_through_english(sibling, args.dir)
    for en, ru in pairs:
        if en in seen:
            continue
        seen.add(en)
        kept.append((en, ru))
        if len(kept) == args.count:
            break
    with open(args.out_prefix + "." + args.source, "w", encoding="utf-8") as e, open(args.out_prefix + ".ru", "w", encoding="utf-8") as r:
        for en, ru in kept:
            e.write(en + "\n")
            r.write(ru + "\n")
    print(f"{len(kept)} pairs", file=sys.stderr)
    return 0 if kept else 1


if __name__ == "__main__":
    sys.exit(main())
