"""Message pairs from the gettext catalogues of Debian packages.

A package's Russian, German and French catalogues translate the same English
message ids: the id and its Russian text are an English-Russian pair, the
German and the French texts of an id beside its Russian one a German-Russian
and a French-Russian pair. Only singular messages are read (no context, no
plural); a mnemonic underscore or ampersand is dropped ("_Open file" is
"Open file").
"""

import os
import re
import struct

_MNEMONIC = re.compile(r"_(?=\w)")
_AMPERSAND = re.compile(r"&(?=\w)")


def read_mo(path):
    """The (msgid, msgstr) byte pairs of a compiled catalogue; [] when the
    file is not one, and no more than its intact part when it is cut short."""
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


def units(root):
    """[(English, {language: text})] of one unpacked package: every message
    that has a Russian translation, with its German and French ones."""
    locale = os.path.join(root, "usr", "share", "locale")
    russian = messages_of(os.path.join(locale, "ru", "LC_MESSAGES"))
    others = {lang: messages_of(os.path.join(locale, lang, "LC_MESSAGES")) for lang in ("de", "fr")}
    out = []
    for key, ru in sorted(russian.items()):
        texts = {"ru": ru}
        for lang, messages in others.items():
            if key in messages:
                texts[lang] = messages[key]
        out.append((key[1], texts))
    return out


def read_package_list(path):
    """The package names of a list, one a line ('#' starts a comment); a
    bad or repeated name raises ValueError."""
    packages, seen = [], set()
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            fields = line.split("#", 1)[0].split()
            if not fields:
                continue
            if len(fields) != 1 or not re.fullmatch(r"[a-z0-9][a-z0-9.+-]*", fields[0]):
                raise ValueError(f"{path}:{number}: expected a package name")
            if fields[0] in seen:
                raise ValueError(f"{path}:{number}: {fields[0]} is listed twice")
            seen.add(fields[0])
            packages.append(fields[0])
    return packages
