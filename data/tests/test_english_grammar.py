"""Tests of the English grammar dictionary that the English generator reads."""

import os
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))

from dicconv import english_grammar, textdic  # noqa: E402


def fixture(name):
    return os.path.join(HERE, "testdata", name)


class EnglishGrammarTest(unittest.TestCase):
    def setUp(self):
        self.counts = {}
        items = english_grammar.english_grammar(
            fixture("verb.exc"), fixture("noun.exc"), fixture("index.verb"), textdic.Rejects(), self.counts
        )
        self.items = {(h, c): (g, b) for h, c, g, b in items}

    def test_exception_lists_give_the_slots(self):
        self.assertEqual(self.items[("go", "V")], ("", "1went2gone"))
        self.assertEqual(self.items[("abide", "V")], ("", "12abode"))
        self.assertEqual(self.items[("child", "N")], ("", "3children"))

    def test_verbs_whose_past_is_their_base_form(self):
        self.assertEqual(self.items[("put", "V")], ("", "12put"))
        self.assertEqual(self.items[("read", "V")], ("", "12read"))
        self.assertEqual(self.counts["verbs whose past is the base form"], len(english_grammar.UNCHANGED_PAST))

    def test_a_participle_listed_alone_is_no_simple_past(self):
        items = {}
        with open(fixture("verb.exc"), encoding="utf-8") as f:
            exc = f.read()
        with tempfile.TemporaryDirectory() as tmp:
            path = os.path.join(tmp, "verb.exc")
            with open(path, "w", encoding="utf-8") as f:
                f.write(exc + "beaten beat\nshown show\nwrought work\n")
            for h, c, g, b in english_grammar.english_grammar(path, fixture("noun.exc"), None, textdic.Rejects()):
                items[(h, c)] = b
        self.assertEqual(items[("show", "V")], "2shown")
        self.assertEqual(items[("beat", "V")], "1beat2beaten")
        # A literary form is left to the regular rule.
        self.assertEqual(items[("work", "V")], "")

    def test_verbs_the_rule_would_double_wrongly_never_double(self):
        self.assertEqual(self.items[("open", "V")], ("#3", ""))
        # Regular verbs the rule leaves alone need no entry.
        self.assertNotIn(("send", "V"), self.items)
        self.assertEqual(self.counts["verbs that never double their consonant"], 2)  # open, kip

    def test_the_rule_mirrors_the_generator(self):
        cases = {"stop": True, "travel": True, "rain": False, "consider": False, "deliver": False, "limit": False,
                 "fill": False, "fail": False, "open": True, "go": False, "be": False}
        for word, doubles in cases.items():
            self.assertEqual(english_grammar.doubles_final_consonant(word), doubles, word)


if __name__ == "__main__":
    unittest.main()
