"""The part-of-speech model: the readings of a translation text, the
Russian side's vote between them, and the whole count from a listing of a
tiny corpus to the model file."""

import os
import shutil
import tempfile
import unittest

import tagmodel
from tagmodel import __main__ as builder

HERE = os.path.dirname(os.path.abspath(__file__))
FAKE_KETREL = os.path.join(HERE, "testdata", "fake-ketrel-tags.py")


class ReadingsTest(unittest.TestCase):
    def test_the_parts_of_a_translation_are_its_readings(self):
        cases = [
            # own class, translation, readings found
            ("V", "разрешать;давать правоNлицензия", {"V": ["разрешать", "давать право"], "N": ["лицензия"]}),
            ("n", "файлVподшивать", {"N": ["файл"], "V": ["подшивать"]}),
            # A Latin word inside a translation starts no part.
            ("N", "окно Windows;рамаVзастеклить", {"N": ["окно Windows", "рама"], "V": ["застеклить"]}),
            # A small letter marks a form, not a reading; D is no tag of the model.
            ("R", "вы;тыrу вас", {}),
            ("N", "сдвигDсдвинуто", {"N": ["сдвиг"]}),
        ]
        for cls, tran, expected in cases:
            with self.subTest(tran=tran):
                self.assertEqual(tagmodel.readings(cls, tran), expected)

    def test_stems_two_readings_share_tell_nothing(self):
        found = {"N": ["использование", "предварительный просмотр"], "V": ["использовать", "просмотреть"]}
        stems = tagmodel.reading_stems(found)
        self.assertEqual(stems["V"], set())
        self.assertEqual(stems["N"], {"предваритель"})

    def test_a_verb_is_found_only_in_a_verb_form_and_a_noun_only_outside_one(self):
        stems = tagmodel.reading_stems({"N": ["команда"], "V": ["управлять"]})
        cases = [
            ("Откройте меню управления", []),      # управления is a noun: no vote for the verb
            ("Управляйте окнами", ["V"]),          # an imperative is a verb form
            ("Программа управляет окнами", ["V"]),
            ("Введите команду", ["N"]),
        ]
        for line, hits in cases:
            with self.subTest(line=line):
                self.assertEqual(tagmodel.reading_hits(stems, tagmodel.russian_words(line)), hits)


class BuildTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.dir)

    def write(self, name, lines):
        path = os.path.join(self.dir, name)
        with open(path, "w", encoding="utf-8") as f:
            f.write("\n".join(lines) + "\n")
        return path

    def build(self, jobs):
        source = self.write("train.en", ["Read the license.", "The license is valid.", "Open the files.",
                                         "License the file."])
        russian = self.write("train.ru", ["Прочитайте лицензию.", "Лицензия действительна.", "Откройте файлы.",
                                          "Разрешите файл."])
        out = os.path.join(self.dir, "tagsen.tgm")
        with open(out, "w") as f:
            f.write("an older model, set aside before the count\n")
        status = builder.main(["--ketrel", FAKE_KETREL, "--dictionaries", self.dir, "--language", "en",
                               "--source", source, "--russian", russian, "--out", out, "--jobs", str(jobs)])
        self.assertEqual(status, 0)
        with open(out, "rb") as f:
            return f.read().decode("cp1252").split("\n")

    def test_a_tiny_corpus_gives_its_known_model(self):
        lines = self.build(jobs=1)
        self.assertEqual(lines[:2], ["ketrel-tags 2 en", "tags NVA"])
        # The word counts come from the Russian side of each line: лицензию
        # and Лицензия vote for the noun, Разрешите (a verb form) for the verb.
        self.assertEqual([l for l in lines if l.startswith("word ")],
                         ["word file 1 0 0", "word files 1 0 0", "word license 2 1 0"])
        self.assertIn("prior V 2 1 0", lines)  # license, looked up as a verb
        self.assertIn("prior N 2 0 0", lines)  # file and files, as nouns
        # Every noun followed an article; every verb opened its line.
        self.assertIn("context -1 N T 4", lines)
        self.assertIn("context -1 V * 3", lines)
        # The end line records the sum of every byte before it, which the
        # engine checks (64-bit FNV-1a, as its standard vectors give it).
        self.assertEqual(lines[-1], "")
        body = ("\n".join(lines[:-2]) + "\n").encode("cp1252")
        self.assertEqual(lines[-2], f"end 3 {tagmodel.model_sum(body):016x}")
        self.assertEqual(tagmodel.model_sum(b""), 0xcbf29ce484222325)
        self.assertEqual(tagmodel.model_sum(b"a"), 0xaf63dc4c8601ec8c)

    def test_pieces_counted_apart_add_up_to_the_same_model(self):
        self.assertEqual(self.build(jobs=1), self.build(jobs=3))

    def test_sides_of_unequal_length_are_refused(self):
        source = self.write("a.en", ["Open the file."])
        russian = self.write("a.ru", ["Откройте файл.", "Лишняя строка."])
        out = os.path.join(self.dir, "tagsen.tgm")
        status = builder.main(["--ketrel", FAKE_KETREL, "--dictionaries", self.dir, "--language", "en",
                               "--source", source, "--russian", russian, "--out", out])
        self.assertEqual(status, 1)
        self.assertFalse(os.path.exists(out))


if __name__ == "__main__":
    unittest.main()
