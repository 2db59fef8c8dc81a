"""The tools: the chrF scorer, the evaluation's word counts, the include layers."""

import os
import tempfile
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

    def test_latin_tokens_of_a_russian_text_are_foreign(self):
        from tools import evaluate

        for token, language, expected in (("GNOME", "ru", True), ("true", "ru", True), ("файл", "ru", False),
                                          ("USB-порт", "ru", False), ("Linux", "en", False),
                                          ("Datei", "de", False)):
            with self.subTest(token=token, language=language):
                self.assertEqual(evaluate.is_foreign(token, language), expected)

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


class TranslateInputTest(unittest.TestCase):
    """The measured text reaches the program as a user's terminal gives it:
    a sign no 8-bit coding holds (an arrow between menu items) is no "?"."""

    def test_the_source_goes_in_utf8_as_written(self):
        import stat

        from tools import evaluate

        tmp = tempfile.TemporaryDirectory()
        self.addCleanup(tmp.cleanup)
        # A stand-in program that answers with its coding options and the
        # bytes of the file it was given.
        program = os.path.join(tmp.name, "echo-program")
        with open(program, "w", encoding="utf-8") as f:
            f.write("#!/usr/bin/env python3\nimport sys\n"
                    "print(' '.join(a for a in sys.argv if a.startswith('-F')))\n"
                    "sys.stdout.buffer.write(open(sys.argv[-1], 'rb').read())\n")
        os.chmod(program, os.stat(program).st_mode | stat.S_IEXEC)
        for direction, text in [("enru", "Open Select → Toggle ☰"), ("deru", "Menü Farben → Information"),
                                ("ruen", "Выделение → Сохранить")]:
            with self.subTest(direction=direction):
                out, _, status = evaluate.translate(program, tmp.name, text, direction)
                self.assertEqual(status, 0)
                options, source = out.split("\n", 1)
                self.assertEqual(options, "-FI:utf8 -FO:utf8")
                self.assertEqual(source, text + "\n")


class TagModelCheckTest(unittest.TestCase):
    """A measurement refuses a folder whose part-of-speech model the engine
    would leave unused, before it translates anything."""

    def folder(self, corpus=True, model=None):
        # model: None (absent), "old" (older than the dictionary) or "new".
        tmp = tempfile.TemporaryDirectory()
        self.addCleanup(tmp.cleanup)
        d = tmp.name
        os.makedirs(os.path.join(d, "corpus"))
        for name in ["baseenru.dic", "corpus/dev-enru.en", "corpus/dev-enru.ru"] + (
                ["corpus/train-enru.en"] if corpus else []):
            with open(os.path.join(d, name), "w", encoding="utf-8") as f:
                f.write("Open\n" if name.startswith("corpus/dev-enru.en") else "Открыть\n")
        os.utime(os.path.join(d, "baseenru.dic"), (2000, 2000))
        if model is not None:
            path = os.path.join(d, "tagsen.tgm")
            open(path, "wb").close()
            os.utime(path, (1000, 1000) if model == "old" else (3000, 3000))
        return d

    def test_a_missing_or_stale_model_stops_the_measurement(self):
        import contextlib
        import io

        from tools import evaluate

        cases = [
            # corpus present, model: status, words in the message
            (True, None, 2, "missing"),
            (True, "old", 2, "older than"),
            # no corpus: set-up counts no model, and none is missing
            (False, None, None, ""),
            (True, "new", None, ""),
        ]
        for corpus, model, status, words in cases:
            with self.subTest(corpus=corpus, model=model):
                d = self.folder(corpus, model)
                problem = evaluate.tag_model_problem(d, "en")
                self.assertEqual(problem is not None, status is not None)
                if status is None:
                    continue
                self.assertIn(words, problem)
                err = io.StringIO()
                with contextlib.redirect_stderr(err):
                    got = evaluate.main(["--ketrel", "/nonexistent", "--dictionaries", d, "--pairs",
                                         os.path.join(d, "corpus", "dev-enru"), "--out", os.path.join(d, "out")])
                self.assertEqual(got, status)
                self.assertIn("setup.sh", err.getvalue())
                self.assertFalse(os.path.exists(os.path.join(d, "out")))
        # Out of Russian no model is read, so none is asked for.
        self.assertIsNone(evaluate.tag_model_problem(self.folder(True, None), "ru"))


class IncludeLayersTest(unittest.TestCase):
    """The arrows and circles of a small tree: low < mid < high."""

    TREE = {
        "src/low/a.h": '#include "src/low/b.h"\n',
        "src/low/b.h": "",
        # b.cpp reaches back to a unit that reaches b: a circle inside one folder
        "src/low/b.cpp": '#include "src/low/b.h"\n#include "src/low/c.h"\n',
        "src/low/c.h": "",
        "src/low/c.cpp": '#include "src/low/b.h"\n',
        # the one arrow that runs up, from a header of the lowest folder
        "src/low/d.h": '  #  include "src/high/e.h"\n#include "common/outside.h"\n',
        "src/mid/m.h": '#include "src/low/a.h"\n',
        "src/mid/tables/rows.inc": "",
        "src/mid/m_test.cpp": '#include "src/high/e.h"\n#include "src/mid/tables/rows.inc"\n',
        "src/high/e.h": '#include "src/mid/m.h"\n',
        "src/high/e.cpp": '#include "src/low/d.h"\n',
    }

    def run_tool(self, *extra):
        import contextlib
        import io

        from tools import include_layers

        with tempfile.TemporaryDirectory() as repo:
            for path, text in self.TREE.items():
                os.makedirs(os.path.join(repo, os.path.dirname(path)), exist_ok=True)
                with open(os.path.join(repo, path), "w", encoding="utf-8") as f:
                    f.write(text)
            out, err = io.StringIO(), io.StringIO()
            with contextlib.redirect_stdout(out), contextlib.redirect_stderr(err):
                status = include_layers.main(["--repo", repo, "--root", "src", *extra])
        return status, out.getvalue(), err.getvalue()

    def test_arrows_and_circles(self):
        status, out, _ = self.run_tool("--layers", "low mid high")
        self.assertEqual(status, 0)
        self.assertIn("arrows that run back up: 2 (1 of them from tests)", out)
        self.assertIn("src/low/d.h:1 -> src/high/e.h", out)
        self.assertIn("src/mid/m_test.cpp:1 -> src/high/e.h  [test]", out)
        # b and c in one circle; d -> e -> m -> a -> b does not come back to d,
        # but e.cpp -> d.h -> e.h closes d and e into another one.
        self.assertIn("include circles: 2 (4 units in them)", out)
        self.assertIn("    src/low/b\n    src/low/c\n", out)
        self.assertIn("    src/high/e\n    src/low/d\n", out)

    def test_check_fails_on_an_arrow_up(self):
        self.assertEqual(self.run_tool("--layers", "low mid high", "--check")[0], 1)

    def test_folders_of_one_rank_are_sideways(self):
        status, out, _ = self.run_tool("--layers", "low mid,high")
        self.assertEqual(status, 0)
        self.assertIn("arrows that run back up: 1 (0 of them from tests)", out)
        self.assertIn("arrows between folders of one rank: 2", out)

    def test_a_folder_without_a_place_is_an_error(self):
        status, _, err = self.run_tool("--layers", "low mid")
        self.assertEqual(status, 2)
        self.assertIn("high", err)

    def test_the_engine_keeps_its_order(self):
        """The engine itself: no arrow up and no circle in the folders as
        they are, each folder with its place in the order."""
        import contextlib
        import io

        from tools import include_layers

        repo = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
        out = io.StringIO()
        with contextlib.redirect_stdout(out), contextlib.redirect_stderr(io.StringIO()):
            status = include_layers.main(["--repo", repo, "--check"])
        self.assertEqual(status, 0, out.getvalue())
        self.assertIn("arrows that run back up: 0 (0 of them from tests)", out.getvalue())
        self.assertNotIn("arrows between folders of one rank", out.getvalue())


class DamageMatrixTest(unittest.TestCase):
    def test_each_run_is_classed_against_the_clean_one(self):
        from tools import damage_matrix

        clean = (0, b"translation\n", b"")
        cases = [
            # status, output, standard error: class
            ((3, b"", b"ketrel: damaged\n"), "refused"),
            ((0, b"translation\n", b""), "same"),
            ((0, b"translation\n", b"ketrel: model not used\n"), "same"),
            ((0, b"other\n", b"ketrel: model not used\n"), "reported"),
            ((0, b"other\n", b""), "SILENT"),
            ((1, b"", b""), "mute"),
        ]
        for run, cls in cases:
            self.assertEqual(damage_matrix.classify(run, clean), cls, run)
        # A message the clean run gives too is no report of the damage.
        noted = (0, b"translation\n", b"ketrel: a note\n")
        self.assertEqual(damage_matrix.classify((0, b"other\n", b"ketrel: a note\n"), noted), "SILENT")

    def test_every_damage_changes_a_copy_and_keeps_its_times_where_it_keeps_the_file(self):
        from tools import damage_matrix

        with tempfile.TemporaryDirectory() as d:
            for name, head in (("basexxxx.dic", b"KETREL DICTIONARY FILE, FORMAT 3".ljust(48)),
                               ("tagsen.tgm", b"ketrel-tags 2 en\ntags NVA\n"), ("prefenru.pre", b"* sum 0\r\n")):
                good = head + bytes(range(256)) * 40
                for label, damage in damage_matrix.damages(name, len(good)):
                    path = os.path.join(d, name)
                    with open(path, "wb") as f:
                        f.write(good)
                    os.utime(path, (1000, 1000))
                    damage(path)
                    if label == "missing":
                        self.assertFalse(os.path.exists(path))
                        continue
                    with open(path, "rb") as f:
                        self.assertNotEqual(f.read(), good, (name, label))
                    if label != "truncated":
                        self.assertEqual(os.path.getsize(path), len(good), (name, label))
                        self.assertEqual(os.path.getmtime(path), 1000, (name, label))
