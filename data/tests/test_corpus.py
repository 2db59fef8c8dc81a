"""The parallel corpus: each source's reader on a small fixture, the split
into training and development parts, and the packages' files taken out of
a .deb."""

import gzip
import io
import os
import struct
import tarfile
import tempfile
import unittest
import zipfile

from corpus import __main__ as corpus_main
from corpus import catalogues, debs, gimp, manpages, mozilla, text


def write_mo(path, messages):
    """A little-endian compiled catalogue of (msgid, msgstr) byte pairs."""
    messages = sorted(messages)
    n = len(messages)
    id_table, str_table = 28, 28 + 8 * n
    out = bytearray(struct.pack("<7I", 0x950412DE, 0, n, id_table, str_table, 0, 0))
    offset = str_table + 8 * n
    for m, _ in messages:
        out += struct.pack("<2I", len(m), offset)
        offset += len(m) + 1
    for _, s in messages:
        out += struct.pack("<2I", len(s), offset)
        offset += len(s) + 1
    out += b"".join(m + b"\0" for m, _ in messages) + b"".join(s + b"\0" for _, s in messages)
    with open(path, "wb") as f:
        f.write(bytes(out))


class CatalogueTest(unittest.TestCase):
    def _package(self, root, name, catalogues_by_language):
        for lang, messages in catalogues_by_language.items():
            folder = os.path.join(root, name, "usr", "share", "locale", lang, "LC_MESSAGES")
            os.makedirs(folder)
            write_mo(os.path.join(folder, name + ".mo"), [(a.encode(), b.encode()) for a, b in messages])

    def test_pairs_through_the_english_id_singular_messages_only(self):
        with tempfile.TemporaryDirectory() as d:
            self._package(d, "alpha", {
                "ru": [("_Open file", "_Открыть файл"), ("Save", "Сохранить"), ("&New", "&Новый")],
                "de": [("_Open file", "Datei _öffnen"), ("Save", "Save")],
            })
            folder = os.path.join(d, "alpha", "usr", "share", "locale", "ru", "LC_MESSAGES")
            write_mo(os.path.join(folder, "plural.mo"), [
                (b"", "Content-Type: text/plain; charset=UTF-8\n".encode()),
                (b"one file\x00%d files", "один файл\x00файлы".encode()),
                (b"menu\x04Quit now", "Выйти сейчас".encode()),
            ])
            units = dict(catalogues.units(os.path.join(d, "alpha")))
            self.assertEqual(units, {"Open file": {"ru": "Открыть файл", "de": "Datei öffnen"},
                                     "Save": {"ru": "Сохранить", "de": "Save"}, "New": {"ru": "Новый"}})

    def test_damaged_catalogues_are_read_no_further_than_they_hold(self):
        with tempfile.TemporaryDirectory() as d:
            path = os.path.join(d, "c.mo")
            write_mo(path, [("Open the file".encode(), "Открыть файл".encode())])
            with open(path, "r+b") as f:
                f.truncate(40)
            self.assertEqual(catalogues.read_mo(path), [])
            with open(path, "wb") as f:
                f.write(b"not a catalogue at all, just text")
            self.assertEqual(catalogues.read_mo(path), [])

    def test_bad_package_lists_are_refused(self):
        with tempfile.TemporaryDirectory() as d:
            listing = os.path.join(d, "packages.txt")
            for content in ["alpha train\n", "alpha\nalpha\n", "../x\n"]:
                with self.subTest(content=content):
                    with open(listing, "w", encoding="utf-8") as f:
                        f.write(content)
                    with self.assertRaises(ValueError):
                        catalogues.read_package_list(listing)
            with open(listing, "w", encoding="utf-8") as f:
                f.write("# comment\nalpha\nbeta  # kept\n")
            self.assertEqual(catalogues.read_package_list(listing), ["alpha", "beta"])


class SplitTest(unittest.TestCase):
    def test_split_is_fixed_by_name_and_keeps_a_tenth_for_development(self):
        names = [f"package-{n}" for n in range(2000)]
        parts = [text.part_of(n) for n in names]
        self.assertEqual(parts, [text.part_of(n) for n in names])
        self.assertTrue(150 < parts.count("dev") < 250, parts.count("dev"))

    def test_a_document_goes_whole_into_one_part_and_no_text_serves_both(self):
        dev = next(f"doc-{n}" for n in range(100) if text.part_of(f"doc-{n}") == "dev")
        train = next(f"doc-{n}" for n in range(100) if text.part_of(f"doc-{n}") == "train")
        units = [
            ("s", train, "Open the file", {"ru": "Открыть файл", "de": "Datei öffnen"}),
            ("s", dev, "Open the file", {"ru": "Открыть файл"}),  # in training: not measured
            ("s", dev, "Close the window", {"ru": "Закрыть окно", "de": "Close the window"}),  # German untranslated
            ("s", dev, "Quit", {"ru": "Выход"}),  # one word: too short to measure
            ("s", train, "Quit", {"ru": "Выход"}),
            ("s", train, "Print %s", {"ru": "Печать %s"}),  # a format directive
        ]
        kept, counts = corpus_main.collect(units)
        self.assertEqual(kept[("train", "en")], {"Open the file": "Открыть файл", "Quit": "Выход"})
        self.assertEqual(kept[("dev", "en")], {"Close the window": "Закрыть окно"})
        self.assertEqual(kept[("train", "de")], {"Datei öffnen": "Открыть файл"})
        self.assertEqual(kept[("dev", "de")], {})
        self.assertEqual(counts[("s", "train", "en")], 2)

    def test_each_pair_names_every_package_that_translates_it_alike(self):
        train = [f"pkg{n}" for n in range(200) if text.part_of(f"pkg{n}") == "train"][:3]
        units = [
            ("catalogues", train[0], "Peer", {"ru": "Пир"}),
            ("catalogues", train[1], "Peer", {"ru": "Узел"}),  # another translation: no evidence for Пир
            ("catalogues", train[2], "Peer", {"ru": "Пир"}),
            ("catalogues", train[2], "Peer", {"ru": "Пир"}),  # a package counts once
            ("manual", "gimp-help/" + train[0], "Open", {"ru": "Открыть"}),
        ]
        packages = {}
        kept, _ = corpus_main.collect(units, packages)
        self.assertEqual(kept[("train", "en")]["Peer"], "Пир")
        self.assertEqual(packages[("train", "en", "Peer")], [train[0], train[2]])
        self.assertEqual(packages[("train", "en", "Open")], ["gimp-help"])
        with tempfile.TemporaryDirectory() as d:
            corpus_main.write(kept, d, packages)
            with open(os.path.join(d, "train-enru.en"), encoding="utf-8") as f:
                sources = f.read().splitlines()
            with open(os.path.join(d, "train-enru.pkg"), encoding="utf-8") as f:
                names = f.read().splitlines()
            self.assertEqual(dict(zip(sources, names)), {"Peer": f"{train[0]},{train[2]}", "Open": "gimp-help"})

    def test_sentences_pair_one_for_one_only_when_they_agree(self):
        cases = [
            ("Open it. Close it.", "Откройте его. Закройте его.", [("Open it.", "Откройте его."),
                                                                 ("Close it.", "Закройте его.")]),
            # one sentence against two: the paragraphs whole
            ("Open it and close it.", "Откройте. Закройте.", [("Open it and close it.", "Откройте. Закройте.")]),
            # as many sentences, but one pair far apart in length: whole
            ("Hi. Open the file that the list shows and close it again.", "Вот файл, который показывает список. Да.",
             [("Hi. Open the file that the list shows and close it again.", "Вот файл, который показывает список. Да.")]),
            ("See e.g. the list. Done.", "См. например список. Готово.", [("See e.g. the list.", "См. например список."),
                                                                          ("Done.", "Готово.")]),
        ]
        for source, target, expected in cases:
            with self.subTest(source=source):
                self.assertEqual(text.sentence_pairs(source, target), expected)


def zip_with(path, files):
    with zipfile.ZipFile(path, "w") as z:
        for name, content in files.items():
            z.writestr(name, content)


class MozillaTest(unittest.TestCase):
    def test_fluent_messages_attributes_and_continued_values(self):
        ftl = ("# comment\nsave-button = Save\n    .tooltiptext = Save the page\n"
               "long = First line\n    second line\nbrand = { -brand-name } Help\n-term = Term\n")
        self.assertEqual(mozilla.read_ftl(ftl), {"save-button": "Save", "save-button.tooltiptext": "Save the page",
                                                 "long": "First line second line", "-term": "Term"})

    def test_strings_pair_by_file_and_key_across_the_archives(self):
        with tempfile.TemporaryDirectory() as d:
            zip_with(os.path.join(d, "firefox-esr", "omni.ja") if os.makedirs(os.path.join(d, "firefox-esr")) is None
                     else None, {
                         "localization/en-US/browser/menu.ftl": "open = Open File\nopen.accesskey = O\n",
                         "chrome/en-US/locale/en-US/global/dialog.properties": "button-accept=Accept\n",
                     })
            os.makedirs(os.path.join(d, "firefox-esr-l10n-ru"))
            zip_with(os.path.join(d, "firefox-esr-l10n-ru", "langpack-ru@firefox-esr.mozilla.org.xpi"), {
                "localization/ru/browser/menu.ftl": "open = Открыть файл\nopen.accesskey = О\n",
                "chrome/ru/locale/ru/global/dialog.properties": "button-accept=Принять\n",
            })
            units = mozilla.units(d, "firefox-esr")
        self.assertEqual(sorted((doc, en, t["ru"]) for doc, en, t in units), [
            ("firefox-esr/browser/menu.ftl", "Open File", "Открыть файл"),
            ("firefox-esr/global/dialog.properties", "Accept", "Принять"),
        ])


_PAGE = """<html><body><div><h2 class="title"><a id="intro"></a>{title}</h2>
{extra}<p>{first}</p><ul><li><p>{item}</p></li></ul><pre>code here</pre></div></body></html>"""


class ManualTest(unittest.TestCase):
    def test_blocks_pair_by_element_and_anchor_and_a_missing_one_pairs_nothing_wrongly(self):
        with tempfile.TemporaryDirectory() as d:
            roots = {}
            for lang, values in {
                "en": dict(title="Layers", extra="<p>A note.</p>", first="Open it. Close it.", item="The list"),
                "ru": dict(title="Слои", extra="", first="Откройте его. Закройте его.", item="Список"),
            }.items():
                folder = os.path.join(d, lang, "usr", "share", "gimp", "2.0", "help", lang)
                os.makedirs(folder)
                with open(os.path.join(folder, "layers.html"), "w", encoding="utf-8") as f:
                    f.write(_PAGE.format(**values))
                roots[lang] = os.path.join(d, lang)
            self.assertEqual(gimp.pages(roots), ["layers.html"])
            units = dict((en, t["ru"]) for en, t in gimp.page_units(roots, "layers.html"))
        # The note the translation lacks would pair with the next paragraph:
        # their lengths tell them apart, so neither is kept.
        self.assertEqual(units, {"Layers": "Слои", "The list": "Список"})


_EN_PAGE = """.TH LS 1
.SH NAME
ls \\- list directory contents
.SH SYNOPSIS
.B ls
[\\fIOPTION\\fR]
.SH DESCRIPTION
List information about the
.BR FILE s.
.PP
Sort entries alphabetically.
.nf
ls \\-l
.fi
.TP
.B \\-a
do not ignore entries
"""
_RU_PAGE = """.TH LS 1
.SH ИМЯ
ls \\- вывод содержимого каталогов
.SH ОБЗОР
\\fBls\\fP [\\fIПАРАМЕТР\\fP]
.SH ОПИСАНИЕ
Выдаёт информацию о \\fBФАЙЛАХ\\fP.
.PP
Упорядочивает записи по алфавиту.
.TP
\\fB\\-a\\fP
не пропускать записи
"""


class ManualPageTest(unittest.TestCase):
    def test_paragraphs_pair_by_section_and_macro_prose_only(self):
        with tempfile.TemporaryDirectory() as d:
            en = os.path.join(d, "manpages", "usr", "share", "man", "man1")
            ru = os.path.join(d, "manpages-ru", "usr", "share", "man", "ru", "man1")
            for folder, page in ((en, _EN_PAGE), (ru, _RU_PAGE)):
                os.makedirs(folder)
                with gzip.open(os.path.join(folder, "ls.1.gz"), "wt", encoding="utf-8") as f:
                    f.write(page)
            found = manpages.pages([os.path.join(d, "manpages")], {"ru": os.path.join(d, "manpages-ru")})
            self.assertEqual([p for p, _, _ in found], ["man1/ls.1.gz"])
            units = dict((e, t["ru"]) for e, t in manpages.page_units(found[0][1], found[0][2]))
        self.assertEqual(units, {"List information about the FILEs.": "Выдаёт информацию о ФАЙЛАХ.",
                                 "Sort entries alphabetically.": "Упорядочивает записи по алфавиту.",
                                 "-a do not ignore entries": "-a не пропускать записи"})


def write_deb(path, members):
    """A .deb (ar archive) whose data.tar.xz holds `members` {name: bytes}."""
    buffer = io.BytesIO()
    with tarfile.open(fileobj=buffer, mode="w:xz") as tar:
        for name, content in members.items():
            info = tarfile.TarInfo(name)
            info.size = len(content)
            tar.addfile(info, io.BytesIO(content))
    data = buffer.getvalue()

    def member(name, content):
        header = f"{name:<16}{0:<12}{0:<6}{0:<6}{'100644':<8}{len(content):<10}`\n".encode()
        return header + content + (b"\n" if len(content) % 2 else b"")

    with open(path, "wb") as f:
        f.write(b"!<arch>\n" + member("debian-binary", b"2.0\n") + member("control.tar.xz", b"") +
                member("data.tar.xz", data))


class DebTest(unittest.TestCase):
    def test_only_the_files_read_are_taken_and_none_leaves_the_folder(self):
        with tempfile.TemporaryDirectory() as d:
            deb = os.path.join(d, "p_1_all.deb")
            write_deb(deb, {
                "./usr/share/locale/ru/LC_MESSAGES/p.mo": b"mo",
                "./usr/share/locale/es/LC_MESSAGES/p.mo": b"other language",
                "./usr/share/man/de/man1/p.1.gz": b"page",
                "./usr/bin/p": b"program",
                "./usr/share/locale/ru/LC_MESSAGES/../../../../../../escape.mo": b"outside",
            })
            out = os.path.join(d, "out")
            self.assertEqual(debs.unpack(deb, out), 2)
            found = sorted(os.path.relpath(os.path.join(r, f), out) for r, _, fs in os.walk(out) for f in fs)
            self.assertEqual(found, ["usr/share/locale/ru/LC_MESSAGES/p.mo", "usr/share/man/de/man1/p.1.gz"])
            self.assertFalse(os.path.exists(os.path.join(d, "escape.mo")))
            with open(deb, "wb") as f:
                f.write(b"not a package")
            self.assertEqual(debs.unpack(deb, out), 0)


if __name__ == "__main__":
    unittest.main()
