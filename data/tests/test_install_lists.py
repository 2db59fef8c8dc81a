"""The install of the word lists and of the lexicons' line index: each
list file in the engine's code page line for line (a map's translations in
their own language's), with its sum; a character the code page lacks named
by its line; the headwords of the hand-written lexicons with their lines."""

import hashlib
import os
import tempfile
import unittest

import install_lists


class InstallListsTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.lists = os.path.join(self.tmp.name, "lists")
        self.core = os.path.join(self.tmp.name, "core")
        self.out = os.path.join(self.tmp.name, "out")
        for d in (self.lists, self.core, self.out):
            os.makedirs(d)

    def tearDown(self):
        self.tmp.cleanup()

    def write(self, folder, name, text):
        with open(os.path.join(folder, name), "w", encoding="utf-8") as f:
            f.write(text)

    def test_each_language_in_its_code_page_with_its_sum(self):
        self.write(self.lists, "lists-fr.txt",
                   "# French.\n# Elided.\n[de]\nde d' dès\n# Verbs of nouns.\n[verbs map ru]\naffiche  отображать\n")
        self.write(self.lists, "lists-ru.txt", "# Russian.\n# Phrase.\n[before text]\nпрежде чем\n")
        self.write(self.lists, "preffrru.pre.txt", "* not a lists file\n")
        self.assertEqual(install_lists.install_lists(self.lists, self.out), ["lists-fr.txt", "lists-ru.txt"])
        with open(os.path.join(self.out, "lists-fr.txt"), "rb") as f:
            french = f.read()
        self.assertEqual(french.split(b"\n")[3], "de d' dès".encode("cp1252"))
        self.assertEqual(french.split(b"\n")[6], b"affiche  " + "отображать".encode("cp1251"))
        with open(os.path.join(self.out, "lists-ru.txt"), "rb") as f:
            self.assertIn("прежде чем".encode("cp1251"), f.read())
        with open(os.path.join(self.out, "lists-fr.txt.sha256"), encoding="ascii") as f:
            self.assertEqual(f.read(), hashlib.sha256(french).hexdigest() + "  lists-fr.txt\n")
        self.assertFalse(os.path.exists(os.path.join(self.out, "preffrru.pre.txt")))

    def test_a_character_the_code_page_lacks_names_its_line(self):
        self.write(self.lists, "lists-fr.txt", "# French.\n# Words.\n[x]\nœuvre ≠\n")
        with self.assertRaisesRegex(ValueError, r"lists-fr\.txt:4: '≠'"):
            install_lists.install_lists(self.lists, self.out)

    def test_an_unchanged_file_is_not_written_again(self):
        self.write(self.lists, "lists-en.txt", "# English.\n# Words.\n[x]\nit\n")
        install_lists.install_lists(self.lists, self.out)
        path = os.path.join(self.out, "lists-en.txt")
        os.utime(path, (1, 1))
        install_lists.install_lists(self.lists, self.out)
        self.assertEqual(os.stat(path).st_mtime, 1)

    def test_lexicon_lines_by_headword(self):
        self.write(self.core, "frru.txt", "* comment\nle*T[M]\n>Fichier*Nфайл\n\nvous devez*Vнужно\n")
        self.write(self.core, "frru-interface.txt", "* c\nfichier*Nфайл\n")
        self.write(self.core, "notes.txt", "x*Ny\n")
        self.assertEqual(install_lists.install_origins(self.core, self.out), ["frru"])
        with open(os.path.join(self.out, "text", "basefrru.origin"), encoding="cp1252") as f:
            lines = f.read().splitlines()
        self.assertEqual(lines, ["fichier\tdata/core/frru-interface.txt:2", "le\tdata/core/frru.txt:2",
                                 "fichier\tdata/core/frru.txt:3", "vous devez\tdata/core/frru.txt:5"])


if __name__ == "__main__":
    unittest.main()
