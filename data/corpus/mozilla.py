"""String pairs from the language packs of the browser and the mail client.

The programs keep their English strings in their omni.ja archives and each
language pack (an .xpi archive) its own strings under the same file names
and keys: Fluent files (.ftl: "id = text", attributes ".label = text"),
property files (.properties: "key=text") and entity files (.dtd:
<!ENTITY key "text">). A string is paired with the English one of the same
file and key; the document it belongs to, for the split into training and
development, is its file.
"""

import os
import re
import zipfile

_FTL_MESSAGE = re.compile(r"^(-?[A-Za-z][\w-]*)\s*=\s*(.*)$")
_FTL_ATTRIBUTE = re.compile(r"^\s+\.([A-Za-z][\w-]*)\s*=\s*(.*)$")
_PROPERTY = re.compile(r"^\s*([^#!=\s][^=]*?)\s*=\s*(.*)$")
# Keys of access keys and keyboard shortcuts.
_KEY = re.compile(r"accesskey|commandkey|shortcut|(?:^|[._-])key$", re.IGNORECASE)
_ENTITY = re.compile(r'<!ENTITY\s+([\w.-]+)\s+"([^"]*)"\s*>')


def read_ftl(text):
    """{key: text} of a Fluent file: messages and their attributes, a value
    that goes on over indented lines joined; values with placeables or
    selectors left out."""
    out, key, value = {}, None, []

    def flush():
        if key is not None and value:
            joined = " ".join(v.strip() for v in value if v.strip())
            if joined and "{" not in joined and "}" not in joined:
                out[key] = joined

    message = None
    for line in text.splitlines():
        if not line.strip() or line.lstrip().startswith("#"):
            continue
        m = _FTL_MESSAGE.match(line)
        a = _FTL_ATTRIBUTE.match(line) if m is None else None
        if m:
            flush()
            message = m.group(1)
            key, value = message, [m.group(2)]
        elif a and message is not None:
            flush()
            key, value = message + "." + a.group(1), [a.group(2)]
        elif line[:1].isspace() and key is not None:
            value.append(line)
    flush()
    return out


def read_properties(text):
    """{key: text} of a property file (no continued lines)."""
    out = {}
    for line in text.splitlines():
        m = _PROPERTY.match(line)
        if m and not line.rstrip().endswith("\\"):
            out[m.group(1)] = m.group(2).strip()
    return out


def read_dtd(text):
    return {m.group(1): m.group(2).strip() for m in _ENTITY.finditer(text)}


_READERS = {".ftl": read_ftl, ".properties": read_properties, ".dtd": read_dtd}


def _file_key(name, locale):
    """The name of a string file without the locale folders it stands in
    (localization/ru/browser/x.ftl and localization/en-US/browser/x.ftl are
    both browser/x.ftl)."""
    parts = name.split("/")
    if locale not in parts:
        return None
    last = len(parts) - 1 - parts[::-1].index(locale)
    return "/".join(parts[last + 1 :])


def strings(archive, locale):
    """{(file, key): text} of the string files of one archive."""
    out = {}
    try:
        z = zipfile.ZipFile(archive)
    except (OSError, zipfile.BadZipFile):
        return out
    with z:
        for name in z.namelist():
            reader = _READERS.get(os.path.splitext(name)[1])
            key = _file_key(name, locale) if reader else None
            if key is None:
                continue
            try:
                text = z.read(name).decode("utf-8")
            except (UnicodeDecodeError, zipfile.BadZipFile, OSError):
                continue
            for k, v in reader(text).items():
                out[(key, k)] = v
    return out


def archives(root, product, locale):
    """The archives of a product (firefox-esr, thunderbird) that hold a
    locale's strings, under an unpacked-packages folder: the omni.ja files
    for en-US, the language pack for the others."""
    found = []
    for folder, _, files in os.walk(root):
        for f in files:
            path = os.path.join(folder, f)
            if product not in path:
                continue
            if locale == "en-US" and f == "omni.ja":
                found.append(path)
            elif f == f"langpack-{locale}@{product}.mozilla.org.xpi":
                found.append(path)
    return sorted(found)


def units(root, product):
    """[(document, English, {language: text})] of a product's strings."""
    english = {}
    for archive in archives(root, product, "en-US"):
        english.update(strings(archive, "en-US"))
    translated = {}
    for lang in ("ru", "de", "fr"):
        translated[lang] = {}
        for archive in archives(root, product, lang):
            translated[lang].update(strings(archive, lang))
    out = []
    for key, en in sorted(english.items()):
        if _KEY.search(key[1]) or len(en) < 2:
            continue  # access keys and shortcuts: letters, not words
        texts = {lang: t[key] for lang, t in translated.items() if key in t}
        if "ru" in texts:
            out.append((f"{product}/{key[0]}", en, texts))
    return out
