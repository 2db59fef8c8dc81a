"""The quality tools: the chrF scorer and the evaluation's word counts."""

import unittest

from tools import chrf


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


class EvaluateTest(unittest.TestCase):
    def test_first_sense(self):
        from tools import evaluate

        cases = [
            ("кот;кошка", "кот"),
            ("наDдвижение дальше", "на"),
            ("Dпри со значением", ""),
            ("есть", "есть"),
            ("", ""),
            ("WNбаза данных;база", "база данных"),
        ]
        for tran, expected in cases:
            with self.subTest(tran=tran):
                self.assertEqual(evaluate.first_sense(tran), expected)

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

    def test_names_and_identifiers(self):
        from tools import evaluate

        for token, expected in (("USB", True), ("FFmpeg", True), ("MP3", True), ("Datei", False),
                                ("file", False), ("Écran", False), ("dB", True)):
            with self.subTest(token=token):
                self.assertEqual(evaluate.is_name(token), expected)

    def test_paths_addresses_and_file_names_are_no_words(self):
        from tools import evaluate

        for token, expected in (("/etc", False), (".netrc", False), ("img.xz", False), ("Text.txt", False),
                                ("http://example.com", False), ("user@host", False), ("Datei", True),
                                ("bzw.", True), ("peut-être", True), ("%", False), ("x", True)):
            with self.subTest(token=token):
                self.assertEqual(evaluate.is_word(token), expected)
        # An unfound single letter is a unit or a variable; a found one a word.
        self.assertTrue(evaluate.is_identifier("s", False))
        self.assertFalse(evaluate.is_identifier("a", True))
        self.assertFalse(evaluate.is_identifier("Datei", False))

    def test_the_words_of_an_option_name_are_code(self):
        from tools import evaluate

        self.assertEqual(evaluate.option_words("--no-clobber und -nv; --restore-disk-image=FILE, no"),
                         {"no": 1, "clobber": 1, "nv": 1, "restore": 1, "disk": 1, "image": 1})
        # A hyphen inside a word or a dash between words opens no option.
        self.assertEqual(evaluate.option_words("E-Mail - Datei, peut-être"), {})

    def test_a_piece_the_analysis_cut_from_a_found_word_is_no_word(self):
        from tools import evaluate

        # auszuwählen: the analysis cuts zu out and settles it without an
        # entry; a guessed word keeps counting as unknown.
        dump = "\n".join(
            [
                "-- analysis",
                '1 N "Text" -> "текст" entry=N state=3',
                '2 b "zu" old=b state=3',
                '3 V "auswählen" -> "выбрать" entry=V old=V state=3',
                '4 N "Adressgruppe" entry=N state=1',
                '5 ? "fehl" entry=? old=?',
            ]
        )
        self.assertEqual([(t, found) for t, _, found in evaluate.analysis_words(dump)],
                         [("Text", True), ("auswählen", True), ("Adressgruppe", False), ("fehl", False)])

    def test_german_and_french_guesses_are_unknown(self):
        from tools import evaluate

        # The German lookup gives an unknown capitalised word the class N
        # and the French one its flexion class: an entry letter without a
        # translation or a found state is no dictionary entry.
        dump = "\n".join(
            [
                "-- analysis",
                '1 T "Die" entry=T state=3',
                '2 N "Festplattenbelegung" entry=N state=1 agr2=3',
                '3 V "onglet" entry=V agr2=3',
                '4 N "Datei" -> "файл" entry=N state=3',
            ]
        )
        self.assertEqual([found for _, _, found in evaluate.analysis_words(dump)], [True, False, False, True])
