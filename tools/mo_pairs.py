#!/usr/bin/env python3
"""English-Russian message pairs from the gettext catalogues of a system.

Usage: mo_pairs.py OUT_PREFIX [--count 1000] [--dir /usr/share/locale/ru/LC_MESSAGES]
Reads every compiled catalogue (*.mo) of the folder in name order and keeps
singular messages that read as plain text: no context, no plural, no format
directives or markup, two to twelve words, letters in both. Writes
OUT_PREFIX.en and OUT_PREFIX.ru (UTF-8, one message per line, same order).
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


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("out_prefix")
    parser.add_argument("--count", type=int, default=1000)
    parser.add_argument("--dir", default="/usr/share/locale/ru/LC_MESSAGES")
    args = parser.parse_args(argv)
    seen, kept = set(), []
    for en, ru in pairs_of(args.dir):
        if en in seen:
            continue
        seen.add(en)
        kept.append((en, ru))
        if len(kept) == args.count:
            break
    with open(args.out_prefix + ".en", "w", encoding="utf-8") as e, open(args.out_prefix + ".ru", "w", encoding="utf-8") as r:
        for en, ru in kept:
            e.write(en + "\n")
            r.write(ru + "\n")
    print(f"{len(kept)} pairs", file=sys.stderr)
    return 0 if kept else 1


if __name__ == "__main__":
    sys.exit(main())
