"""The Russian grammar the morphology kernel gives the converter's nouns."""
import os
import subprocess
import unittest

MORPH = os.environ.get("ZQ_RU_MORPH_DIR", "/nonexistent")


def grammar_of(words):
    """{word: the grammar text of its entry} for nouns."""
    text = "".join(f"{w}\tN\n" for w in words).encode("cp1251")
    out = subprocess.run([os.environ["KETREL_RUGRAM"], MORPH], input=text, capture_output=True, check=True).stdout
    entries = {}
    for line in out.decode("cp1251").splitlines():
        head, _, rest = line.partition("*N[")
        entries[head] = rest.split("#")[0]
    return entries


@unittest.skipUnless(os.environ.get("KETREL_RUGRAM") and os.path.exists(os.path.join(MORPH, "words.dawg")),
                     "ketrel-rugram or the Russian morphology data not there")
class CommonNounOverNameTest(unittest.TestCase):
    def test_a_common_noun_spelt_like_a_name_keeps_its_own_animacy(self):
        # (word, animate, why): the name's lexeme would make "Увеличить том"
        # take a person's accusative (тома).
        cases = [
            ("том", False, "volume, not the name"),
            ("вера", False, "faith, not the name"),
            ("надежда", False, "hope, not the name"),
            ("лев", True, "the lion is animate like the name, the currency is not"),
            ("мама", True, "a person that is no name stays animate"),
            ("стол", False, "a plain noun is untouched"),
        ]
        grammar = grammar_of(w for w, _, _ in cases)
        for word, animate, why in cases:
            with self.subTest(word=word, why=why):
                self.assertIn(word, grammar)
                self.assertEqual("@" in grammar[word], animate)
                self.assertNotIn("O", grammar[word])  # no proper noun's mark on a lower-case word
                self.assertTrue(grammar[word][:1] in ("M", "F", "N"), grammar[word])


@unittest.skipUnless(os.environ.get("KETREL_RUGRAM") and os.path.exists(os.path.join(MORPH, "words.dawg")),
                     "ketrel-rugram or the Russian morphology data not there")
class DeclinesAsModelTest(unittest.TestCase):
    def run_lines(self, lines):
        text = "".join(line + "\n" for line in lines).encode("cp1251")
        run = subprocess.run([os.environ["KETREL_RUGRAM"], MORPH], input=text, capture_output=True, check=True)
        return dict(line.split("*", 1) for line in run.stdout.decode("cp1251").splitlines()), run.stderr

    def test_an_unknown_loan_takes_its_models_paradigm(self):
        entries, _ = self.run_lines(["пальто\tN", "эмодзи\tN\tпальто", "подменю\tN\tменю", "меню\tN"])
        # Without the model the morphology gives эмодзи nothing (and the
        # generator would decline it as a plural: эмодзь).
        self.assertEqual(entries["эмодзи"], entries["пальто"])
        self.assertEqual(entries["подменю"], entries["меню"])

    def test_an_unknown_model_leaves_the_word_out_and_says_so(self):
        entries, err = self.run_lines(["эмодзи\tN\tквиквик", "файл\tN"])
        self.assertNotIn("эмодзи", entries)
        self.assertIn("файл", entries)
        self.assertIn(b"declines as", err)


if __name__ == "__main__":
    unittest.main()
