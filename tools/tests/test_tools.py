"""The quality tools: the chrF scorer and the catalogue pair reader."""

import os
import struct
import tempfile
import unittest

from tools import chrf, mo_pairs


class ChrfTest(unittest.TestCase):
    def test_scores(self):
        cases = [
            # hypothesis, reference, expected score
            ("кот сидит", "кот сидит", 100.0),
            ("abc", "xyz", 0.0),
            ("", "кот", 0.0),
            # blanks are not part of the n-grams: only the joining differs
            ("кот сидит", "котсидит", 100.0),
        ]
        for hyp, ref, expected in cases:
            with self.subTest(hyp=hyp, ref=ref):
                self.assertAlmostEqual(chrf.score([(hyp, ref)]), expected, places=6)

    def test_recall_weighs_more_than_precision(self):
        # The same characters missing from a hypothesis cost more than the
        # same number of extra characters added to it.
        short = chrf.score([("abcd", "abcdefgh")])
        long = chrf.score([("abcdefghijkl", "abcdefgh")])
        self.assertLess(short, long)

    def test_known_value(self):
        # One order only: 2 of 3 hypothesis unigrams match 2 of 4 reference
        # ones: P = 2/3, R = 1/2, F2 = 5 P R / (4 P + R).
        p, r = 2 / 3, 1 / 2
        self.assertAlmostEqual(chrf.score([("abx", "abyz")], order=1), 100 * 5 * p * r / (4 * p + r))

    def test_corpus_sums_statistics(self):
        pairs = [("ab", "ab"), ("cd", "xy")]
        self.assertAlmostEqual(chrf.score(pairs, order=1), 50.0)


def write_mo(path, messages):
    """A little-endian compiled catalogue of (msgid, msgstr) byte pairs."""
    messages = sorted(messages)
    ids = b"".join(m + b"\0" for m, _ in messages)
    strs = b"".join(s + b"\0" for _, s in messages)
    n = len(messages)
    header = 28
    id_table, str_table = header, header + 8 * n
    data_start = str_table + 8 * n
    out = bytearray(struct.pack("<7I", 0x950412DE, 0, n, id_table, str_table, 0, 0))
    offset = data_start
    for m, _ in messages:
        out += struct.pack("<2I", len(m), offset)
        offset += len(m) + 1
    str_offset = offset
    for _, s in messages:
        out += struct.pack("<2I", len(s), str_offset)
        str_offset += len(s) + 1
    out += ids + strs
    with open(path, "wb") as f:
        f.write(bytes(out))


class MoPairsTest(unittest.TestCase):
    def test_keeps_plain_messages_only(self):
        with tempfile.TemporaryDirectory() as d:
            write_mo(
                os.path.join(d, "a.mo"),
                [
                    (b"", b"Content-Type: text/plain; charset=UTF-8\n"),
                    ("Open the file".encode(), "Открыть файл".encode()),
                    ("Cannot read %s".encode(), "Не удается прочитать %s".encode()),
                    (b"one file\x00%d files", "один файл\x00файлы".encode()),
                    (b"menu\x04Quit now", "Выйти сейчас".encode()),
                    ("Save".encode(), "Сохранить".encode()),
                    ("Not translated here".encode(), b"Not translated here"),
                ],
            )
            with open(os.path.join(d, "b.mo"), "wb") as f:
                f.write(b"not a catalogue at all, just text")
            self.assertEqual(list(mo_pairs.pairs_of(d)), [("Open the file", "Открыть файл")])

    def test_german_messages_pair_through_the_english_ones(self):
        with tempfile.TemporaryDirectory() as d:
            ru, de = os.path.join(d, "ru", "LC_MESSAGES"), os.path.join(d, "de", "LC_MESSAGES")
            os.makedirs(ru)
            os.makedirs(de)
            write_mo(
                os.path.join(ru, "a.mo"),
                [
                    ("Open the file".encode(), "Открыть файл".encode()),
                    ("Save the file".encode(), "Сохранить файл".encode()),
                    ("Close the file".encode(), "Закрыть файл".encode()),
                ],
            )
            write_mo(
                os.path.join(de, "a.mo"),
                [
                    ("Open the file".encode(), "Die Datei öffnen".encode()),
                    ("Close the file".encode(), "Schließen".encode()),
                ],
            )
            write_mo(os.path.join(ru, "b.mo"), [("Quit the program".encode(), "Выйти из программы".encode())])
            self.assertEqual(list(mo_pairs.pairs_through_english(de, ru)), [("Die Datei öffnen", "Открыть файл")])
            prefix = os.path.join(d, "out")
            self.assertEqual(mo_pairs.main([prefix, "--dir", ru, "--source", "de"]), 0)
            with open(prefix + ".de", encoding="utf-8") as f:
                self.assertEqual(f.read(), "Die Datei öffnen\n")

    def test_truncated_catalogue_is_not_read_past_its_end(self):
        with tempfile.TemporaryDirectory() as d:
            path = os.path.join(d, "c.mo")
            write_mo(path, [("Open the file".encode(), "Открыть файл".encode())])
            with open(path, "r+b") as f:
                f.truncate(40)
            self.assertEqual(mo_pairs.read_mo(path), [])


if __name__ == "__main__":
    unittest.main()


class EvaluateTest(unittest.TestCase):
    def test_first_sense(self):
        from tools import evaluate

        cases = [
            ("кот;кошка", "кот"),
            ("наDдвижение дальше", "на"),
            ("Dпри со значением", ""),
            ("есть", "есть"),
            ("", ""),
        ]
        for tran, expected in cases:
            with self.subTest(tran=tran):
                self.assertEqual(evaluate.first_sense(tran), expected)

    def test_first_sense_of_an_english_translation(self):
        from tools import evaluate

        # Out of Russian a part letter is a capital; lower-case letters
        # belong to the text.
        cases = [("boy;lad", "boy"), ("homeNat home", "home"), ("in the house", "in the house"), ("Vgo", "")]
        for tran, expected in cases:
            with self.subTest(tran=tran):
                self.assertEqual(evaluate.first_sense(tran, evaluate._FIRST_SENSE_END_LATIN), expected)

    def test_reads_the_first_pass_of_each_sentence(self):
        from tools import evaluate

        dump = "\n".join(
            [
                "-- analysis",
                '0 * "*"',
                '1 N "cat" -> "кот;кошка" entry=N state=3',
                '2 ? "frob" agr2=3',
                '3 , ","',
                '4 * "*"',
                "-- relations",
                '1 N "cat" -> "кошка" entry=N',
                "-- analysis",
                '1 X "is" -> "есть" state=3',
                '2 T "the" entry=T state=3',
                '3 # "xyzzy" entry=? agr2=3',
            ]
        )
        words = evaluate.analysis_words(dump)
        self.assertEqual(
            words,
            [
                ("cat", "кот;кошка", True),
                ("frob", None, False),
                (",", None, False),
                ("is", "есть", False),
                ("the", None, True),
                ("xyzzy", None, False),
            ],
        )
        self.assertEqual(evaluate.baseline(words), "кот frob , есть the xyzzy")

    def test_a_lookup_dump_stands_for_its_sentence_before_the_analysis(self):
        from tools import evaluate

        dump = "\n".join(
            [
                "-- lookup",
                '0 * "*"',
                '1 N "книга" -> "book" entry=N state=3',
                '2 N "брата" -> "brother" entry=N state=3',
                "-- analysis table 1",
                '1 N "книга" -> "book" entry=N state=3',
                '2 P "" -> "of" state=3',
                "-- analysis",
                '1 N "книга" -> "book" entry=N state=3',
                '2 P "" -> "of" state=3',
                '3 N "брата" -> "brother" entry=N state=3',
                "-- analysis",
                '1 N "дом" -> "house" entry=N state=3',
            ]
        )
        words = evaluate.analysis_words(dump)
        self.assertEqual([(t, tran) for t, tran, _ in words], [("книга", "book"), ("брата", "brother"), ("дом", "house")])

    def test_german_words_are_found_by_their_lookup_state(self):
        from tools import evaluate

        dump = "\n".join(
            [
                "-- analysis",
                '1 N "Frobnitz" entry=N agr2=3',
                '2 z "gesehen" entry=z old=z state=1 agr2=3',
                '3 T "Der" entry=T state=3',
                '4 V "schläft" -> "спать" entry=V state=3 agr2=3',
            ]
        )
        found = [f for _, _, f in evaluate.analysis_words(dump, by_state=True)]
        self.assertEqual(found, [False, False, True, True])
