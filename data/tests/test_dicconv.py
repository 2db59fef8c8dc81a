"""Tests of the converter on fixtures cut from each source format."""

import gzip
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.dirname(HERE)
FIXTURES = os.path.join(HERE, "testdata")
sys.path.insert(0, DATA)

from dicconv import __main__ as cli  # noqa: E402
from dicconv import bilingual, derived, grammar, reversal, sources, textdic  # noqa: E402
from dicconv import coverage as dic_coverage  # noqa: E402


def fixture(name):
    return os.path.join(FIXTURES, name)


def convert(language, feeds, core=None):
    """Runs the into-Russian conversion of fixture dictd databases."""
    d = bilingual.Direction(language, "RU")
    if core:
        d.add_core(core)
    for name, parse in feeds:
        for _, article in sources.read_dictd(fixture(name + ".index"), fixture(name + ".dict")):
            d.add_article(name, *parse(article))
    return d


def lines_of(direction):
    """Entry lines decoded for reading: headword in the source code page,
    body in the target's."""
    out = {}
    src, dst = textdic.CODEPAGE[direction.source], textdic.CODEPAGE[direction.target]
    for line in direction.entries.sorted_lines():
        star = line.index(b"*")
        out[line[:star].decode(src)] = line[star:].decode(dst)
    return out


class MuellerTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.d = convert("EN", [("mueller7", sources.parse_mueller)])
        bilingual.resolve_references(cls.d)
        cls.lines = lines_of(cls.d)

    def test_senses_and_parts_of_speech_in_order(self):
        # Two numbered parts of speech, each with its senses; the reflexive
        # label and the governed "to" of the third sense are stripped.
        self.assertEqual(
            self.lines["abandon"], "*Vпокидать;оставлять;отказываться от;предаватьсяNразвязность;несдержанность"
        )

    def test_homonyms_merge_by_class(self):
        # back: homonym I is a noun, homonym II noun, adjective, adverb, verb.
        line = self.lines["back"]
        self.assertTrue(line.startswith("*Nбольшой чан;спина;"), line)
        for part in ("Aзадний", "Dназад", "Vподдерживать"):
            self.assertIn(part, line)

    def test_examples_and_glosses_stay_out(self):
        line = self.lines["table"]
        self.assertNotIn("(", line)
        self.assertNotIn("_", line)
        self.assertFalse(any("a" <= ch <= "z" for ch in line[2:]), line)

    def test_lines_it_cannot_convert_are_rejected_with_the_reason(self):
        reasons = {h: r for _, h, r in self.d.rejects.items}
        self.assertEqual(reasons.get("went"), "form of another headword")
        self.assertTrue(self.lines["gone"].startswith("*A"))  # its adjective stays
        self.assertIn("a", reasons)  # the prefix a- has no part of speech of ours

    def test_reference_takes_the_translations_of_the_headword_it_names(self):
        self.assertEqual(self.lines["tabu"], self.lines["taboo"])
        self.assertTrue(self.lines["tabu"].startswith("*Nтабу;запрещение;запрет"))
        reasons = {h: r for _, h, r in self.d.rejects.items}
        self.assertEqual(reasons["hoik"], "reference to a headword without an entry")  # hoick is not in the fixture

    def test_plural_pronunciation_before_the_part_of_speech(self):
        # "path [pa:θ], _pl. [pa:ðz] _n.": the plural note is no class.
        self.assertTrue(self.lines["path"].startswith("*Nтропинка;тропа;дорожка"), self.lines["path"])

    def test_other_spellings_before_the_part_of_speech(self):
        cases = (
            ("synthetic\n   [sɪn↗θɛtɪk], synthetical [sɪn↗θɛtɪkɜl] _a.\n   1) _хим. синтетический\n   2) искусственный\n",
             [("A", ["синтетический", "искусственный"])]),
            ("align\n   [ɜ↗laɪn] = aline [ɜ↗laɪn] _v.\n   1) выравнивать\n", [("V", ["выравнивать"])]),
            ("defense\n   [dɪ↗fɛns] _ам. = defence _n.\n   1) оборона; защита\n", [("N", ["оборона", "защита"])]),
        )
        for article, parts in cases:
            self.assertEqual(sources.parse_mueller(article)[1:], (parts, {}, None), article)
        # A list of spellings that only sends the reader on stays a reference.
        article = "honor\n   [↗ɘnɜ↘], honorable [↗ɘnɜrɜbl] _ам. = honour, honourable\n"
        self.assertEqual(sources.parse_mueller(article)[2], {"=": "honour"})
        self.assertEqual(sources.parse_mueller("tabu\n   [tɜ↗bu:] = taboo\n")[2], {"=": "taboo"})

    def test_interjection_and_label_before_translation(self):
        self.assertEqual(self.lines["begone"], "*Jубирайся;прочь")
        self.assertEqual(self.lines["zoo"], "*Nзоопарк")

    def test_headwords_lower_cased_and_sorted(self):
        heads = [line.split(b"*")[0] for line in self.d.entries.sorted_lines()]
        self.assertIn(b"abc", heads)
        self.assertEqual(heads, sorted(heads))

    def test_lettered_senses_after_a_phrase_translate_the_phrase(self):
        # "C. editor а) редактор ...; б) заведующий репортажем", "every time
        # а) всегда; б) когда бы ни", "near by а) рядом; б) вскоре", "to sail
        # near the wind а) идти в крутой бейдевинд".
        for head, leaked in (
            ("city", ("редактор", "заведующий")),
            ("every", ("всегда", "когда бы ни", "каждый раз")),
            ("near", ("рядом", "вскоре", "бейдевинд", "поступать")),
        ):
            for word in leaked:
                self.assertNotIn(word, self.lines[head], head)
        self.assertEqual(self.lines["every"], "*Mкаждый;всякий;все")

    def test_attributive_sense_and_a_qualifying_adjective_are_no_noun(self):
        # "1) большой, старинный город": большой qualifies город; "3) _attr.
        # городской, муниципальный" gives adjectives, not the noun's senses.
        self.assertEqual(self.lines["city"], "*Nстаринный город")

    def test_only_an_adjective_before_an_adjective_and_noun_is_dropped(self):
        for synonyms, kept in (
            (["большой", "старинный город"], ["старинный город"]),
            (["мягкий", "низкий голос"], ["низкий голос"]),
            # A participle with its object, a noun not in the nominative, a
            # longer phrase, or another gender: each adjective stands alone.
            (["действительный", "имеющий значение"], None),
            (["действительный", "имеющий силу"], None),
            (["изготовленный", "сделанный на заказ"], None),
            (["новый", "новая книга"], None),
            (["тихий", "спокойный"], None),
        ):
            self.assertEqual(sources._drop_modifiers(synonyms), kept or synonyms, synonyms)

    def test_usage_explanations_are_no_translation(self):
        # "как усиление подчёркивает тождественность, совпадение самый",
        # "служит для усиления", "часто в сочетании с _sup. прилагательного".
        self.assertEqual(self.lines["very"], "*Aистинный;настоящий;сущийDочень")

    def test_a_sense_that_describes_its_word_gives_no_translation(self):
        # Cut at its comma "тот, кто принимает" would make тот the noun.
        for parse, article, senses in [
            (sources.parse_mueller, "accepter\n  [ək'septə] _n.\n  1) тот, кто принимает; приёмщик\n  2) акцептант\n",
             ["приёмщик", "акцептант"]),
            (sources.parse_mueller, "abhorrence\n  [əb'hɔr(ə)ns] _n.\n  отвращение, ненависть; то, что вызывает "
                                    "отвращение или ненависть\n", ["отвращение", "ненависть"]),
            (sources.parse_freedict, "Abnehmer /x/ <n, masc>\n1. тот, кто принимает; покупатель\n", ["покупатель"]),
        ]:
            self.assertEqual(parse(article)[1], [("N", senses)], article)
        # A note of how a sense is used goes, its word stays.
        article = ("become\n  [bɪ'kʌm] _v.\n  1) становиться; как глагол-связка делаться\n"
                   "  2) как глагол-связка в составном именном сказуемом - выглядеть\n")
        self.assertEqual(sources.parse_mueller(article)[1], [("V", ["становиться", "делаться", "выглядеть"])])

    def test_pronoun_uses_as_parts_of_speech(self):
        # "1. как сущ." "2. как прил." "3. как нареч.": a pronoun's uses, with
        # the note "часто не переводится" left out.
        self.assertEqual(
            self.lines["some"],
            "*Mкое-кто;некоторые;одни;другиеAнекий;некоторый;какой-то;какой-нибудь;несколько"
            "Dнесколько;до некоторой степени;отчасти",
        )

    def test_a_preposition_sense_naming_what_it_indicates_keeps_its_prepositions(self):
        # "указывает на 1) противоположное направление или положение против":
        # the explanation's own "на" and its nouns are no translation.
        self.assertEqual(self.lines["against"], "*PРпротив;о;об;по;на;к;у")
        # Only the sense that explains: the first keeps its plain senses.
        self.assertEqual(self.lines["amid"], "*PРсреди;посреди;между")

    def test_labels_written_without_their_mark_are_left_out(self):
        self.assertEqual(self.lines["mail"], "*Nкольчуга;броня;щиток;скорлупа")  # "распр. броня"

    def test_a_verb_sense_holds_a_verb(self):
        # "давать разрешение, право, патент, привилегию": the objects after
        # the first are no verbs of their own.
        self.assertEqual(self.lines["license"], "*Vразрешать;давать разрешение")

    def test_stray_doubled_first_letter_is_mended(self):
        line = self.lines["near"]
        self.assertIn(";близлежащий;ближний;кратчайший;прямой", line)
        self.assertTrue(line.startswith("*Aблизкий;тесно связанный;"), line)
        self.assertIn("Pвозле;у;около;к;почти", line)


class FreedictTest(unittest.TestCase):
    def test_german_gender_numbered_senses_and_two_parts_of_speech(self):
        d = convert("DE", [("freedict-deu-rus", sources.parse_freedict)])
        lines = lines_of(d)
        self.assertEqual(lines["haus"], "*N[N]дом")
        self.assertEqual(lines["laufen"], "*Vбежать;идти;течь;работать;отпустить")
        # The adjective and preposition laut before the noun der Laut: the
        # finder searches the word lower-cased and judges it by the first class.
        self.assertEqual(lines["laut"], "*Aгромкий;шумныйPсогласноNзвук")
        self.assertEqual(lines["abtissin"][:4], "*N[F")  # filed under the folded key
        reasons = {h: r for _, h, r in d.rejects.items}
        self.assertEqual(reasons["heit"], "affix, abbreviation or letter")

    def test_german_headword_in_cp1252_body_in_cp1251(self):
        d = convert("DE", [("freedict-deu-rus", sources.parse_freedict)])
        line = next(l for l in d.entries.sorted_lines() if l.startswith(b"abtissin*"))
        self.assertIn("аббатиса".encode("cp1251"), line)
        line = next(l for l in d.entries.sorted_lines() if l.startswith(b"laut*"))
        self.assertIn("громкий".encode("cp1251"), line)

    def test_french_stress_marks_phrases_and_senses(self):
        d = convert("FR", [("freedict-fra-rus", sources.parse_freedict)])
        lines = lines_of(d)
        self.assertEqual(lines["alep"], "*NАлеппо")  # the stressed spelling folds into the plain one
        self.assertEqual(lines["afrique du sud"], "*NЮжно-Африканская Республика;Южная Африка")
        self.assertEqual(lines["aisne"], "*NЭна")  # sense numbers and French glosses go
        self.assertEqual(lines["abyssin"], "*N[M]абиссинец;эфиоп;абиссинский")
        self.assertEqual(lines["aller"], "*Vехать;идти;поехать;пойти;приходиться;ходить;собираться")
        self.assertIn("œdipe", lines)

    def test_english_freedict_without_part_of_speech_guesses_from_the_ending(self):
        d = convert("EN", [("freedict-eng-rus", sources.parse_freedict)])
        lines = lines_of(d)
        self.assertEqual(lines["run"], "*Vбегать;бежать")
        self.assertEqual(lines["beautiful"], "*Aкрасивый")
        self.assertEqual(lines["a"], "*Nв;на;кто-то")  # a figure dash becomes a hyphen
        # Senses of two classes: each goes to the class its ending shows.
        self.assertEqual(lines["walk"], "*VгулятьNпрогулка")

    def test_a_class_guessed_from_the_ending(self):
        for translation, cls in [("бегать", "V"), ("есть", "V"), ("сесть на мель", "V"), ("гибкость", "N"),
                                 ("скорость вращения", "N"), ("красивый", "A"), ("прогулка", "N")]:
            self.assertEqual(sources.guess_russian_class(translation), cls, translation)


class RankTest(unittest.TestCase):
    """The most common reading first: the basic-vocabulary list and WordNet's
    usage counts order the full dictionary's parts and senses."""

    @classmethod
    def setUpClass(cls):
        d = bilingual.Direction("EN", "RU")
        for name, parse, add in (
            ("mueller7", sources.parse_mueller, d.add_article),
            ("freedict-eng-rus", sources.parse_freedict, d.add_common),
        ):
            for _, article in sources.read_dictd(fixture(name + ".index"), fixture(name + ".dict")):
                add(name, *parse(article))
        bilingual.resolve_references(d)
        bilingual.rank_senses(d, bilingual.read_usage_counts(fixture("cntlist.rev")))
        cls.lines = lines_of(d)

    def test_parts_and_senses_in_order_of_use(self):
        for head, line in (
            # WordNet meets "very" as an adverb seven times as often.
            ("very", "*DоченьAистинный;настоящий;сущий"),
            # The basic list backs the preposition, which WordNet does not
            # count, with two senses (у, около), the adverb with one; the
            # case возле governs follows the class letter.
            ("near", "*PРвозле;у;около;к;почтиAблизкий;"),
            # A basic single word goes before a phrase when it is the
            # phrase's head; another reading no sense holds goes last.
            ("city", "*Nгород;старинный город"),
            ("magazine", "*Nсклад боеприпасов;вещевой склад;пороховой погреб;журнал;газета"),
            # The basic list's own order (рабочий, рука) is no ranking.
            ("hand", "*Nрука;рабочий;работникVпередавать;вручать"),
            ("every", "*Mкаждый;всякий;все"),
            # A word the full dictionary lacks takes the basic list's article.
            ("run", "*Vбегать;бежать"),
        ):
            self.assertTrue(self.lines[head].startswith(line), (head, self.lines[head]))
        self.assertIn("Dподле;близко", self.lines["near"])

    def test_only_a_clearly_commoner_adverb_overrides_the_source_order(self):
        d = bilingual.Direction("EN", "RU")
        d.add_core([("over", [("P", ["над"])], {"P": "Т"})])
        articles = {
            "over": [("D", ["снова"])],
            "well": [("N", ["колодец"]), ("D", ["хорошо"])],
            "fast": [("A", ["быстрый"]), ("D", ["быстро"])],
            "use": [("N", ["употребление"]), ("V", ["употреблять"])],
            "like": [("V", ["нравиться"]), ("D", ["подобно"])],
            "up": [("D", ["наверх в город", "кверху"])],
            "round": [("P", ["вокруг"]), ("D", ["кругом"])],
            "slow": [("A", ["медленный"])],
            "remove": [("N", ["ступень"]), ("V", ["удалять"])],
            "console": [("V", ["утешать"]), ("N", ["консоль"])],
        }
        for head, parts in articles.items():
            d.add_article("m", head, parts, {}, None)
        d.add_common("f", "over", [("D", ["снова"])], {}, None)
        # "как" would be a noun by its ending, and the first part is a verb.
        d.add_common("f", "like", [("N", ["как"])], {}, None)
        # A phrase stays first when the basic list backs no single word.
        d.add_common("f", "up", [("N", ["наверх в город"])], {}, None)
        counts = {
            "well": {"N": 9, "D": 139},
            "fast": {"A": 18, "D": 17},
            "use": {"N": 100, "V": 1000},  # nouns and verbs keep the source's order
            "over": {"D": 100},
            "like": {"V": 5},
            "round": {"D": 3},  # no counted rival: the preposition stays first
            "slow": {"A": 1, "D": 50},  # counted as an adverb, but no adverb part
            "remove": {"V": 102},  # never met as a noun
            "console": {"N": 1},  # met too seldom to tell
        }
        bilingual.rank_senses(d, counts)
        lines = lines_of(d)
        for head, line in (
            ("well", "*DхорошоNколодец"),
            ("fast", "*AбыстрыйDбыстро"),
            ("use", "*NупотреблениеVупотреблять"),
            ("over", "*P[Т]надDснова"),  # the core lexicon's entry stands
            ("like", "*VнравитьсяDподобно"),
            ("up", "*Dнаверх в город;кверху"),
            ("round", "*PРвокругDкругом"),
            ("slow", "*Aмедленный"),
            ("remove", "*VудалятьNступень"),
            ("console", "*VутешатьNконсоль"),
        ):
            self.assertEqual(lines[head], line, head)

    def test_usage_counts_by_class(self):
        counts = bilingual.read_usage_counts(fixture("cntlist.rev"))
        self.assertEqual(counts["very"], {"A": 37, "D": 271})  # satellites count as adjectives
        self.assertEqual(counts["hand"]["N"], 232)
        with tempfile.TemporaryDirectory() as tmp:
            path = os.path.join(tmp, "cntlist.rev")
            with open(path, "w") as f:
                f.write("broken line\nnew_york%1:15:00:: 1 x\nice_cream%1:13:00:: 1 3\n")
            self.assertEqual(bilingual.read_usage_counts(path), {"ice cream": {"N": 3}})
            self.assertEqual(bilingual.read_usage_counts(os.path.join(tmp, "missing")), {})


class GermanNounOrderTest(unittest.TestCase):
    def test_lower_case_reading_goes_before_the_capitalised_noun(self):
        # das Trinken and trinken share the lower-cased headword; the verb,
        # which the text writes in lower case, is the one the finder judges.
        for order in ((0, 1), (1, 0)):
            d = bilingual.Direction("DE", "RU")
            articles = [("Trinken", [("N", ["питьё"])], {"N": "N"}), ("trinken", [("V", ["пить"])], {})]
            for i in order:
                head, parts, grammar = articles[i]
                d.add_article("test", head, parts, grammar, None)
            self.assertEqual(lines_of(d)["trinken"], "*VпитьNпитьё", order)
        # French and the other languages keep the order of their sources.
        d = bilingual.Direction("FR", "RU")
        d.add_article("test", "Rose", [("N", ["роза"])], {}, None)
        d.add_article("test", "rose", [("A", ["розовый"])], {}, None)
        self.assertEqual(lines_of(d)["rose"], "*NрозаAрозовый")

    def test_guessed_class_goes_after_the_classes_articles_name(self):
        # schon: же, read as a noun from its ending, and another source's
        # adverb уже; in either order the adverb leads.
        guessed = sources.parse_freedict("schon\nже\n", "RU")
        named = ("schon", [("D", ["уже"])], {}, None)
        for articles in ((guessed, named), (named, guessed)):
            d = bilingual.Direction("DE", "RU")
            for head, parts, grammar, reason in articles:
                d.add_article("test", head, parts, grammar, reason)
            self.assertEqual(lines_of(d)["schon"], "*DужеNже")


class NamesAfterWordsTest(unittest.TestCase):
    def test_a_names_sense_goes_after_the_words_own_senses(self):
        d = bilingual.Direction("DE", "RU")
        d.add_article("test", "Vogel", [("N", ["Фогель", "птица", "Птицын"])], {"N": "F"}, None)
        d.add_article("test", "Berlin", [("N", ["Берлин", "Берлин-Митте"])], {}, None)
        d.add_article("test", "Haus", [("N", ["дом", "Дом"])], {}, None)
        self.assertEqual(bilingual.names_after_words(d), 1)
        self.assertEqual(d.entries.entries["vogel"].parts["N"], ["птица", "Фогель", "Птицын"])
        # A part of names alone, and one that leads with a word, keep their order.
        self.assertEqual(d.entries.entries["berlin"].parts["N"], ["Берлин", "Берлин-Митте"])
        self.assertEqual(d.entries.entries["haus"].parts["N"], ["дом", "Дом"])

    def test_other_sources_keep_their_order(self):
        d = bilingual.Direction("EN", "RU")
        d.add_article("test", "christ", [("N", ["Христос", "мессия"])], {}, None)
        self.assertEqual(bilingual.names_after_words(d), 0)
        self.assertEqual(d.entries.entries["christ"].parts["N"], ["Христос", "мессия"])


class DictdTest(unittest.TestCase):
    def test_index_lines_that_name_no_article_are_skipped(self):
        with tempfile.TemporaryDirectory() as tmp:
            data = os.path.join(tmp, "x.dict")
            with open(data, "wb") as f:
                f.write("cat\n кот\n".encode())
            index = os.path.join(tmp, "x.index")
            with open(index, "w", encoding="utf-8") as f:
                f.write("cat\tA\tM\nbad\tA\nfar\tZZZ\tM\nodd\t!\tM\nlong\tA\tZZ\n")
            bad = []
            self.assertEqual(list(sources.read_dictd(index, data, bad)), [("cat", "cat\n кот\n")])
            self.assertEqual(bad, ["bad", "far", "odd", "long"])


class ReverseTest(unittest.TestCase):
    def test_out_of_russian_keeps_sense_order_as_rank(self):
        into = convert("FR", [("freedict-fra-rus", sources.parse_freedict)])
        out = reversal.reverse(into, [])
        lines = lines_of(out)
        self.assertEqual(lines["идти"], "*Valler")
        self.assertEqual(lines["алеппо"], "*Nalep")
        self.assertNotIn("южная африка", lines)  # phrases are no headwords
        self.assertEqual(lines["ученик"], "*Nélève")

    def test_the_commoner_source_word_breaks_a_tie_of_sense_order(self):
        into = bilingual.Direction("EN", "RU")
        into.add_article("m", "gazette", [("N", ["газета"])], {}, None)
        into.add_article("m", "newspaper", [("N", ["газета"])], {}, None)
        into.add_article("m", "organ", [("N", ["орган", "газета"])], {}, None)
        counts = {"newspaper": {"N": 40}, "organ": {"N": 90}, "gazette": {"N": 10}}
        # The sense order still comes first: газета is organ's second sense.
        self.assertEqual(lines_of(reversal.reverse(into, [], counts=counts))["газета"], "*Nnewspaper;gazette;organ")
        self.assertEqual(lines_of(reversal.reverse(into, []))["газета"], "*Ngazette;newspaper;organ")

    def test_without_counts_of_a_language_its_messages_break_a_tie_of_sense_order(self):
        into = bilingual.Direction("FR", "RU")
        into.add_article("m", "célèbre", [("A", ["известный", "знаменитый"])], {}, None)
        into.add_article("m", "connu", [("A", ["известный"])], {}, None)
        into.add_article("m", "fameux", [("A", ["славный", "известный"])], {}, None)
        corpus = {"connu": 12, "fameux": 40, "célèbre": 5}
        back = lines_of(reversal.reverse(into, [], corpus_counts=corpus))
        # fameux is met most, but gives известный second.
        self.assertEqual(back["известный"], "*Aconnu;célèbre;fameux")
        self.assertEqual(lines_of(reversal.reverse(into, []))["известный"], "*Acélèbre;connu;fameux")
        # Where a language has counts of its own, they decide.
        counts = {"célèbre": {"A": 5}}
        self.assertEqual(lines_of(reversal.reverse(into, [], counts=counts, corpus_counts=corpus))["известный"],
                         "*Acélèbre;connu;fameux")

    def test_a_rare_word_goes_after_a_common_one_that_says_the_russian_word_centrally(self):
        into = bilingual.Direction("EN", "RU")
        into.add_article("m", "misplace", [("V", ["положить", "поставить не на место"])], {}, None)
        into.add_article("m", "put", [("V", ["класть", "положить"])], {}, None)
        into.add_article("m", "chest", [("N", ["ящик", "сундук"])], {}, None)
        into.add_article("m", "box", [("N", ["коробка", "ящик"])], {}, None)
        into.add_article("m", "ford", [("N", ["брод"])], {}, None)
        into.add_article("m", "hard", [("A", ["твёрдый"]), ("N", ["суша", "брод"])], {}, None)
        into.add_article("m", "newspaper", [("N", ["газета"])], {}, None)
        into.add_article("m", "paper", [("N", ["бумага", "газета"])], {}, None)
        into.add_article("m", "assignment", [("N", ["назначение", "задание"])], {}, None)
        into.add_article("m", "purpose", [("N", ["цель", "назначение"])], {}, None)
        into.add_article("m", "viewer", [("N", ["просмотр", "зритель"])], {}, None)
        into.add_article("m", "view", [("N", ["вид", "просмотр"])], {}, None)
        counts = {"misplace": {"V": 2}, "put": {"V": 275}, "chest": {"N": 35}, "box": {"N": 38},
                  "ford": {"N": 1}, "hard": {"A": 300, "N": 2}, "assignment": {"N": 3}, "purpose": {"N": 106},
                  "newspaper": {"N": 46}, "paper": {"N": 72}, "viewer": {"N": 1}, "view": {"N": 113}}
        # The messages use box far more than chest, though WordNet counts them alike.
        corpus = {"put": 42, "box": 180, "purpose": 23, "assignment": 1, "paper": 50, "viewer": 92, "view": 505}
        into.votes = {"assignment": {("N", "назначение"): 4}, "view": {("N", "просмотр"): 40}}
        back = lines_of(reversal.reverse(into, [], counts=counts, corpus_counts=corpus))
        for word, expected in (("положить", "*Vput;misplace"),
                               ("ящик", "*Nbox;chest"),
                               # hard gives брод only in a part it does not read first.
                               ("брод", "*Nford;hard"),
                               # A sense the messages attest is never rare,
                               ("назначение", "*Nassignment;purpose"),
                               # nor a word that says the Russian one alone.
                               ("газета", "*Nnewspaper;paper"),
                               # The messages' votes go before the sense order.
                               ("просмотр", "*Nview;viewer")):
            with self.subTest(word=word):
                self.assertEqual(back[word], expected)
        # Without any use counted, the sense order alone decides.
        self.assertEqual(lines_of(reversal.reverse(into, []))["положить"], "*Vmisplace;put")

    def test_a_bare_gerund_or_an_adjective_before_to_does_not_lead_a_russian_english_entry(self):
        into = bilingual.Direction("EN", "RU")
        into.add_article("m", "install", [("V", ["установить"])], {}, None)
        into.add_article("m", "warn", [("V", ["предупредить"])], {}, None)
        into.add_article("m", "close", [("V", ["закрыть"])], {}, None)
        into.add_article("m", "encode", [("V", ["закодировать"])], {}, None)
        into.add_article("m", "fade", [("V", ["затухать"])], {}, None)
        back = bilingual.Direction("RU", "EN")
        for head, cls, ts in (("установка", "N", ["installing", "installer", "installation"]),
                              ("закрытие", "N", ["closing", "closure"]),
                              # no noun of the verb's own beside the gerund
                              ("кодировка", "N", ["encoding", "charset"]),
                              ("затухание", "N", ["fading", "damping", "fade"]),
                              ("предупреждение", "N", ["warning", "caution", "warner"]),
                              ("невозможный", "A", ["unable", "impossible"]),
                              ("способный", "A", ["capable", "able"]),
                              ("неспособный", "A", ["unable", "able"])):
            for t in ts:
                back.entries.add(head, cls, t)
        # WordNet met warning as a noun, never installing.
        counts = {"warning": {"N": 22}, "installation": {"N": 7}, "impossible": {"A": 9}}
        pairs = [("Unable to open the file", "Невозможно открыть файл")] * 4 + [
            ("The drive is unable to read", "Диск не может читать"),
            ("Able to write", "Может писать"), ("able to read", "может читать"), ("Able to", "Может"),
            ("Capable of reading", "Способен читать"), ("It is able to run", "Может работать"),
            ("Is it able to boot?", "Может ли загрузиться?"),
            ("This is impossible", "Это невозможно"), ("Impossible to say", "Невозможно сказать")] + [
            ("Impossible", "Невозможно")] * 4
        self.assertEqual(reversal.settle_english_leaders(back, into, counts, pairs), 3)
        lines = lines_of(back)
        self.assertEqual(lines["установка"], "*Ninstallation;installing;installer")
        self.assertEqual(lines["закрытие"], "*Nclosure;closing")
        self.assertEqual(lines["кодировка"], "*Nencoding;charset")
        self.assertEqual(lines["затухание"], "*Nfading;damping;fade")
        self.assertEqual(lines["предупреждение"], "*Nwarning;caution;warner")
        self.assertEqual(lines["невозможный"], "*Aimpossible;unable")
        self.assertEqual(lines["способный"], "*Acapable;able")
        # No adjective of its own to lead instead: the part stays as it is.
        self.assertEqual(lines["неспособный"], "*Aunable;able")
        # Without WordNet's counts nothing tells a gerund from a noun.
        self.assertEqual(reversal.settle_english_leaders(back, into, {}, pairs), 0)

    def test_a_reversed_preposition_carries_the_case_it_governs(self):
        into = bilingual.Direction("DE", "RU")
        into.add_article("m", "bezüglich", [("P", ["относительно"])], {}, None)
        into.add_article("m", "relativ", [("D", ["относительно"])], {}, None)
        into.add_article("m", "mit", [("P", ["Тс"])], {}, None)
        back = lines_of(reversal.reverse(into, []))

        def case(letter):  # the Russian case letter as the German body reads it
            return letter.encode("cp1251").decode("cp1252")
        self.assertEqual(back["относительно"], f"*P[{case('Р')}]bezüglichDrelativ")
        # A case the translation wrote is kept.
        self.assertEqual(back["с"], f"*P[{case('Т')}]mit")

    def test_one_way_senses_stay_out_of_the_reversal(self):
        entries = bilingual.read_core(os.path.join(HERE, "testdata", "one-way-lexicon.txt"), "FR", "RU")
        into = bilingual.Direction("FR", "RU")
        into.add_lexicon(entries)
        # A source gives one of the marked senses too: the mark still keeps
        # lisible from translating читаемый (the form of Мы читаем).
        into.add_article("m", "lisible", [("A", ["читаемый", "разборчивый"])], {}, None)
        into.add_article("m", "montrer", [("V", ["показать"])], {}, None)
        into.add_article("m", "en dehors de", [("P", ["вне"])], {"P": "Р"}, None)
        into.add_article("m", "définir", [("V", ["задать", "определить"])], {}, None)
        into.add_article("m", "fixer", [("V", ["задать", "закрепить"])], {}, None)
        forward = lines_of(into)
        # Into Russian the marks are gone and every sense stands.
        self.assertEqual(forward["lisible"], "*Aчитаемый;разборчивый")
        self.assertEqual(forward["afficher"], "*Vотобразить;показать")
        self.assertEqual(forward["affiche"], "*Vотображать")
        self.assertEqual(forward["hors de"], "*PРвне")
        back = lines_of(reversal.reverse(into, []))
        self.assertNotIn("читаемый", back)
        self.assertEqual(back["разборчивый"], "*Alisible")
        self.assertEqual(back["отобразить"], "*Vafficher")
        self.assertEqual(back["показать"], "*Vmontrer")
        self.assertNotIn("отображать", back)  # the whole entry is one-way
        self.assertEqual(back["вне"][back["вне"].index("]"):], "]en dehors de")
        self.assertEqual(back["файл"], "*Nfichier")
        # The senses after a one-way one rank as if it were not there:
        # задать is définir's first word out of Russian, as before the
        # lexicon put установить in front of it.
        self.assertEqual(back["задать"], "*Vdéfinir;fixer")
        self.assertNotIn("установить", back)

    def test_a_one_way_mark_stands_before_a_whole_translation(self):
        # Misplaced, the mark would reach the dictionary inside the word.
        for body in ("lisible*Aчитаемый;>", "hors de*PР>вне", "lisible*Aчита>емый"):
            with self.subTest(body=body), tempfile.TemporaryDirectory() as tmp:
                path = os.path.join(tmp, "frru-x.txt")
                with open(path, "w", encoding="utf-8") as f:
                    f.write("* comment\n" + body + "\n")
                with self.assertRaisesRegex(ValueError, "frru-x.txt:2"):
                    bilingual.read_core(path, "FR", "RU")

    def test_an_indeclinable_noun_is_given_the_noun_it_declines_as(self):
        with tempfile.TemporaryDirectory() as tmp:
            path = os.path.join(tmp, "frru-x.txt")
            with open(path, "w", encoding="utf-8") as f:
                f.write("émoji*N[M]эмодзи (нескл.)\nkiwi*Nкиви (нескл., м.)\navenue*Nпроспект;авеню (нескл., ж.)\n"
                        "fichier*Nфайл\n")
            entries = bilingual.read_core(path, "FR", "RU")
            d = bilingual.Direction("FR", "RU")
            d.add_lexicon(entries)
        # The mark leaves the translation.
        self.assertEqual(lines_of(d)["avenue"], "*Nпроспект;авеню")
        lemmas = {(w, c): p for w, c, p in cli.russian_lemmas([d])}
        self.assertEqual(lemmas[("эмодзи", "N")], ["пальто"])
        self.assertEqual(lemmas[("киви", "N")], ["хинди"])
        self.assertEqual(lemmas[("авеню", "N")], ["авеню"])
        self.assertEqual(lemmas[("проспект", "N")], [])
        self.assertEqual(lemmas[("файл", "N")], [])

    def test_only_a_noun_of_one_word_is_marked_indeclinable(self):
        for body in ("rapide*Aбыстрый (нескл.)", "sous-menu*Nвложенное меню (нескл.)"):
            with self.subTest(body=body), tempfile.TemporaryDirectory() as tmp:
                path = os.path.join(tmp, "frru-x.txt")
                with open(path, "w", encoding="utf-8") as f:
                    f.write(body + "\n")
                with self.assertRaisesRegex(ValueError, "frru-x.txt:1: only a noun"):
                    bilingual.read_core(path, "FR", "RU")

    def test_a_lexicon_name_of_french_is_kept_as_written_and_still_reversed(self):
        def built(language):
            d = bilingual.Direction(language, "RU")
            d.add_lexicon([("python", [("#", [])], {}), ("fichier", [("N", ["файл"])], {})])
            d.add_article("m", "python", [("N", ["питон"])], {}, None)
            d.add_article("m", "gnome", [("N", ["гном"])], {}, None)
            d.kept_names, d.name_entries = set(), {}
            named = cli.lexicon_names(d)
            d.kept_names |= named
            d.name_entries.update({w: w for w in named})
            with tempfile.TemporaryDirectory() as tmp:
                lines = cli.write_direction(d, tmp, "base" + language.lower() + "ru")
            return d, {line.split(b"*")[0].decode("cp1252"): line for line in lines}

        d, lines = built("FR")
        # The French lookup reads the name, not the snake (was ";Nпитон").
        self.assertEqual(lines["python"], b"python*Npython")
        self.assertEqual(lines["fichier"], "fichier*Nфайл".encode("cp1251"))
        self.assertEqual(lines_of(reversal.reverse(d, []))["питон"], "*Npython")
        # The English analysis reads the class itself.
        _, lines = built("EN")
        self.assertEqual(lines["python"], "python*#;Nпитон".encode("cp1251"))

    def test_a_lexicon_word_goes_first_only_for_its_own_senses(self):
        into = bilingual.Direction("EN", "RU")
        into.add_article("m", "leave", [("V", ["покинуть"])], {}, None)
        into.add_lexicon([("skip", [("V", ["пропустить"])], {}), ("quit", [("V", ["выйти"])], {})])
        # Two articles of one headword: the bucket is skip's third noun sense.
        into.add_article("m", "skip", [("N", ["прыжок", "скачок"]), ("V", ["пропустить", "скакать"])], {}, None)
        into.add_article("m", "skip", [("N", ["бадья"])], {}, None)
        into.add_article("m", "bowk", [("N", ["бадья"])], {}, None)
        into.add_article("m", "jump", [("N", ["прыжок"])], {}, None)
        into.add_article("m", "miss", [("V", ["пропустить"])], {}, None)
        into.add_article("m", "quit", [("V", ["покинуть"])], {}, None)
        back = lines_of(reversal.reverse(into, []))
        self.assertEqual(back["бадья"], "*Nbowk;skip")
        # The lexicon's own sense still puts its word first.
        self.assertEqual(back["пропустить"], "*Vskip;miss")
        # A source's sense of a lexicon word ranks as any other word's: at
        # the same rank the word met first goes first.
        self.assertEqual(back["покинуть"], "*Vleave;quit")

    def test_a_finite_verb_form_is_no_translation_of_a_russian_infinitive(self):
        # The corpus made "sert" a headword; servir, a phrase led by its
        # infinitive and a German verb keep their senses.
        into = bilingual.Direction("FR", "RU")
        into.add_article("m", "sert", [("V", ["использоваться"])], {}, None)
        into.add_article("m", "servir", [("V", ["служить", "использоваться"])], {}, None)
        into.add_article("m", "avoir lieu", [("V", ["состояться"])], {}, None)
        back = lines_of(reversal.reverse(into, []))
        self.assertEqual(back["использоваться"], "*Vservir")
        self.assertEqual(back["состояться"], "*Vavoir lieu")
        into = bilingual.Direction("DE", "RU")
        into.add_article("m", "dient", [("V", ["служить"])], {}, None)
        into.add_article("m", "zur Verfügung stellen", [("V", ["предоставить"])], {}, None)
        back = lines_of(reversal.reverse(into, []))
        self.assertNotIn("служить", back)
        self.assertEqual(back["предоставить"], "*Vzur verfügung stellen")

    def test_a_command_said_as_one_unit_is_no_adverb_out_of_russian(self):
        into = bilingual.Direction("DE", "RU")
        into.add_lexicon([("speichern sie", [("D", ["сохраните"])], {}), ("speichern", [("V", ["сохранить"])], {}),
                          ("links", [("D", ["слева"])], {})])
        back = lines_of(reversal.reverse(into, []))
        self.assertNotIn("сохраните", back)
        self.assertEqual(back["сохранить"], "*Vspeichern")
        self.assertEqual(back["слева"], "*Dlinks")

    def test_an_adjective_headword_must_read_as_an_adjective_or_adverb(self):
        from dicconv.ru_readings import Reading
        into = bilingual.Direction("DE", "RU")
        # "полный смысла, значения" split at its comma: the noun's plural
        # stands in the adjective's part.
        into.add_article("m", "bedeutungsvoll", [("A", ["значительный", "значения"])], {}, None)
        into.add_article("m", "schnell", [("A", ["быстрый", "быстро"])], {}, None)
        into.add_article("m", "wiederkehrend", [("A", ["повторяющийся"])], {}, None)
        into.add_article("m", "euer", [("A", ["ваш"])], {}, None)
        into.add_article("m", "offline", [("A", ["офлайн"])], {}, None)
        into.add_article("m", "bedeutung", [("N", ["значение"])], {}, None)
        into.translation_readings = {
            "значительный": [Reading("значительный", "A", "ms", "N")],
            "значения": [Reading("значение", "N", "ns", "G"), Reading("значение", "N", "np", "N")],
            "быстрый": [Reading("быстрый", "A", "ms", "N")],
            "быстро": [Reading("быстро", "D"), Reading("быстрый", "A", "ns")],
            "повторяющийся": [Reading("повторяться", "E", "ms", "N")],
            "ваш": [Reading("ваш", "A", "ms", "N")],
            "значение": [Reading("значение", "N", "ns", "N")],
        }
        back = reversal.reverse(into, [])
        lines = lines_of(back)
        self.assertNotIn("значения", lines)
        self.assertEqual(lines["значительный"], "*Abedeutungsvoll")
        # The adverb a German adjective lists, a participle, a pronoun and a
        # word the morphology does not know keep their entries.
        self.assertEqual(lines["быстро"], "*Aschnell")
        self.assertEqual(lines["повторяющийся"], "*Awiederkehrend")
        self.assertEqual(lines["ваш"], "*Aeuer")
        self.assertEqual(lines["офлайн"], "*Aoffline")
        # Only an adjective's part is judged so: a noun keeps its noun.
        self.assertEqual(lines["значение"], "*Nbedeutung")
        self.assertIn(("reverse", "значения", "adjective headword that reads as no adjective"), back.rejects.items)

    def test_a_prepositions_written_case_is_its_case_not_part_of_the_russian_headword(self):
        into = bilingual.Direction("DE", "RU")
        into.add_lexicon([("bezüglich", [("P", ["Ротносительно"])], {}),
                          ("in der nähe von", [("P", ["Рвблизи", "рядом с"])], {}),
                          ("inklusive", [("P", ["Ввключая"])], {}),
                          ("pro", [("P", ["Вв", "на"])], {})])
        into.add_article("m", "relativ", [("D", ["относительно"]), ("A", ["относительный"])], {}, None)
        into.add_article("m", "einschließlich", [("P", ["включая"])], {}, None)
        into.add_article("m", "nahe", [("D", ["вблизи"])], {}, None)
        into.add_article("m", "vorbei", [("P", ["Вокруг"])], {}, None)
        core = [("в", [("P", ["in"])], {"P": "ВП"})]
        lines = lines_of(reversal.reverse(into, core))

        def case(letters):
            # The grammar is Windows-1251 text inside a Windows-1252 body.
            return "[" + letters.encode("cp1251").decode("cp1252") + "]"

        # The preposition and the adverb share one headword; the case goes
        # where the entry's first part can hold it.
        self.assertEqual(lines["относительно"], "*P" + case("Р") + "bezüglichDrelativ")
        self.assertEqual(lines["вблизи"], "*P" + case("Р") + "in der nähe vonDnahe")
        self.assertEqual(lines["включая"], "*P" + case("В") + "einschließlich;inklusive")
        # в is the core lexicon's own entry: pro adds neither a reading nor
        # a headword вв.
        self.assertEqual(lines["в"], "*P" + case("ВП") + "in")
        # Whatever capitals begin a preposition's word, the finder reads
        # them as its case: Вокруг is case В and округ.
        self.assertEqual(lines["округ"], "*P" + case("В") + "vorbei")
        for head in lines:
            self.assertNotRegex(head, "^(ротносит|рвблиз|ввключ|вв$|вокруг)", head)
        self.assertEqual(lines["на"], "*Ppro")

    def test_core_lexicon_goes_first_and_keeps_its_class(self):
        core = [("laut", [("P", ["Рсогласно"])], {})]
        into = convert("DE", [("freedict-deu-rus", sources.parse_freedict)], core)
        self.assertEqual(lines_of(into)["laut"], "*PРсогласноAгромкий;шумныйNзвук")


class AccentFoldTest(unittest.TestCase):
    """German and French headwords are filed under the key the finders search."""

    def test_fold_agrees_with_the_table_the_finders_are_checked_against(self):
        # engine/lookup/accent_fold_test.cpp checks the finders' folds against
        # the same table.
        with open(fixture("accent-folds.txt"), encoding="utf-8") as f:
            rows = [line.rstrip("\n").split("\t") for line in f if line.strip() and not line.startswith("#")]
        self.assertGreater(len(rows), 20)
        for language, word, key in rows:
            self.assertEqual(textdic.fold_word(word, language), key, (language, word))

    def test_other_languages_and_multiword_headwords(self):
        self.assertEqual(textdic.fold_word("ёлка", "RU"), "ёлка")
        self.assertEqual(textdic.fold_word("café", "EN"), "café")
        # Each word of a combination folds alone: "à" is a word of its own.
        self.assertEqual(textdic.search_key("tout à fait", "FR"), "tout a fait")
        self.assertEqual(textdic.search_key("schön und gut", "DE"), "schon und gut")

    @staticmethod
    def entries(language, items):
        e = textdic.EntrySet(language, "RU")
        for head, cls, translation in items:
            e.add(head, cls, translation)
        return e

    def test_plain_and_accented_headword_share_a_line_with_an_accent_part(self):
        e = self.entries("DE", [("schön", "A", "красивый"), ("schon", "D", "уже"), ("schon", "D", "ещё")])
        rejects = textdic.Rejects()
        lines = e.sorted_lines(rejects)
        self.assertEqual(lines, [b"schon*D" + "уже;ещё".encode("cp1251") + b"|^A[$]" + "красивый".encode("cp1251")])
        self.assertEqual(rejects.items, [])

    def test_german_headword_with_umlaut_or_sharp_s_claims_its_accents(self):
        # Without "$" the finder reads Größe as an umlaut plural and löschen
        # as a subjunctive; a preposition keeps its governed case instead.
        e = self.entries("DE", [("Größe", "N", "размер"), ("löschen", "V", "удалить"), ("löschen", "N", "тушение"),
                                ("für", "P", "для"), ("Haus", "N", "дом")])
        lines = dict(line.split(b"*", 1) for line in e.sorted_lines())
        self.assertEqual(lines[b"Grosse"], b"N[$]" + "размер".encode("cp1251"))
        self.assertEqual(lines[b"loschen"], b"V[$]" + "удалить".encode("cp1251") + b"N[$]" + "тушение".encode("cp1251"))
        self.assertNotIn(b"$", lines[b"fur"])
        self.assertEqual(lines[b"Haus"], b"N" + "дом".encode("cp1251"))

    def test_a_first_part_without_translation_ends_before_the_next_part(self):
        # An article with a second reading: its own part stays empty, so the
        # generator never takes the other part's translation for it.
        e = textdic.EntrySet("EN", "RU")
        e.add("the", "T", None)
        e.add("the", "D", "тем")
        e.add("cat", "N", "кот")
        lines = dict(line.split(b"*", 1) for line in e.sorted_lines())
        self.assertEqual(lines[b"the"], b"T;D" + "тем".encode("cp1251"))
        self.assertEqual(lines[b"cat"], b"N" + "кот".encode("cp1251"))

    def test_accented_headword_alone_takes_the_folded_key(self):
        e = self.entries("FR", [("très", "D", "очень"), ("élève", "N", "ученик"), ("café", "N", "кофе")])
        heads = [line.split(b"*")[0] for line in e.sorted_lines()]
        self.assertEqual(sorted(heads), sorted([b"tres", b"eleve", "café".encode("cp1252")]))
        self.assertFalse(any(b"|^" in line for line in e.sorted_lines()))

    def test_a_second_accented_headword_of_a_key_is_rejected(self):
        # pêcher (to fish) and pécher (to sin) both fold to pecher.
        for with_plain in (False, True):
            items = [("pêcher", "V", "удить"), ("pécher", "V", "грешить")]
            if with_plain:
                items.append(("pecher", "N", "персик"))
            rejects = textdic.Rejects()
            lines = self.entries("FR", items).sorted_lines(rejects)
            self.assertEqual(len(lines), 1)
            self.assertIn("удить".encode("cp1251"), lines[0])
            self.assertNotIn("грешить".encode("cp1251"), lines[0])
            self.assertEqual(lines[0].startswith(b"pecher*N"), with_plain)
            self.assertEqual([(s, h) for s, h, _ in rejects.items], [("fold", "pécher")])

    def test_a_long_line_keeps_its_accent_part_inside_the_finders_buffer(self):
        many = [("ou", "C", "или" + "а" * 30 + str(i)) for i in range(8)]
        many += [("où", "D", "где" + "б" * 30 + str(i)) for i in range(8)]
        line = self.entries("FR", many).sorted_lines()[0]
        self.assertLessEqual(len(line), textdic.MAX_ACCENTED_LINE)
        self.assertIn(b"|^D" + "где".encode("cp1251"), line)

    def test_coverage_looks_words_up_by_their_search_key(self):
        words = [("schön", 3), ("straße", 1), ("blorf", 1)]
        self.assertEqual(dic_coverage.coverage(words, {"schon", "strasse"}, lambda w: [], "DE"), (2, 2, 4, 5))
        # The crude lemma "häus" ("-er" stripped) is found under its folded key.
        self.assertEqual(dic_coverage.coverage([("häuser", 2)], {"haus"}, lambda w: [w[:-2]], "DE"), (0, 1, 2, 2))

    def test_reversed_dictionary_keeps_the_accented_spelling(self):
        into = self.entries("DE", [("schön", "A", "красивый"), ("schon", "D", "уже")])
        d = bilingual.Direction("DE", "RU")
        d.entries = into
        out = lines_of(reversal.reverse(d, []))
        self.assertEqual(out["красивый"], "*Aschön")
        self.assertEqual(out["уже"], "*Dschon")


def case_table(codepage, language):
    """The converter's lower-case map of one code page, byte by byte, in hex."""
    out = []
    for b in range(256):
        try:
            ch = bytes([b]).decode(codepage)
        except UnicodeDecodeError:
            out.append(b)  # a byte the code page leaves undefined stays
            continue
        low = textdic.lower_word(ch, language).encode(codepage)
        out.append(low[0] if len(low) == 1 else b)
    return bytes(out).hex()


class AspectPairTest(unittest.TestCase):
    def test_pairs_whose_imperfective_changes_the_last_letters(self):
        # Without the partner the generator cannot put a perfective
        # translation into the present (выберет for "wählt").
        cases = [("выбрать", "выбирать", True), ("закрыть", "закрывать", True), ("принять", "принимать", True),
                 ("начать", "начинать", True), ("добавить", "добавлять", True), ("загрузить", "загружать", True),
                 ("очистить", "очищать", True), ("запустить", "запускать", True), ("удалить", "удалять", True),
                 ("показать", "показывать", True), ("выбрать", "набирать", False), ("дать", "жать", False)]
        for a, b, pair in cases:
            self.assertEqual(derived.might_be_aspect_pair(a, b), pair, (a, b))
            self.assertEqual(derived.might_be_aspect_pair(b, a), pair, (b, a))


class CaseMapTest(unittest.TestCase):
    """The converter's case maps against the table that the C++ case maps of
    common/ are checked against too (data/tests/case_map_test.cpp)."""

    def test_converter_lower_cases_as_the_library(self):
        with open(fixture("case-maps.txt"), encoding="ascii") as f:
            russian, latin = (line.split(" ", 1)[1].strip() for line in f.read().splitlines()[:2])
        self.assertEqual(case_table("cp1251", "RU"), russian)
        self.assertEqual(case_table("cp1252", "DE"), latin)
        self.assertEqual(case_table("cp1252", "FR"), latin)


class CollationTest(unittest.TestCase):
    CASES = [
        # language, a, b, sign
        ("ENRU", b"table*N", b"tablet*N", -1),
        ("ENRU", b"table*Nx", b"table*Ay", 0),
        ("ENRU", b"a b*N", b"a*N", 1),
        ("RUEN", "ель*N".encode("cp1251"), "ёж*N".encode("cp1251"), 1),
        ("DERU", "bar*N".encode("cp1252"), "bär*N".encode("cp1252"), -1),
        ("DERU", "bär*N".encode("cp1252"), "bzr*N".encode("cp1252"), 1),
        ("FRRU", "é*N".encode("cp1252"), "è*N".encode("cp1252"), 1),
    ]

    def test_table(self):
        for language, a, b, sign in self.CASES:
            got = textdic.compare_entries(a, b, language)
            self.assertEqual((got > 0) - (got < 0), sign, (language, a, b))

    def test_grammar_dictionary_key_holds_the_class(self):
        self.assertLess(textdic.compare_entries(b"go*N", b"go*V", "EN", "G"), 0)
        self.assertEqual(textdic.compare_entries(b"go*N", b"go*V", "EN", "C"), 0)


class TextTest(unittest.TestCase):
    def test_lower_case_by_language(self):
        for word, language, expected in [
            ("ЁЛКА", "RU", "елка"),
            ("Straße", "DE", "straße"),
            ("ÄRGER", "DE", "ärger"),
            ("ÉLÈVE", "FR", "élève"),
            ("ŒUVRE", "FR", "œuvre"),
            ("ABC", "EN", "abc"),
        ]:
            self.assertEqual(textdic.lower_word(word, language), expected)

    def test_a_russian_translation_holds_no_latin_letter(self):
        # The lookup would read the C of «сертификат CA» as the next part's
        # class letter; a word combination's own mark is no such letter.
        entries = textdic.EntrySet("DE", "RU")
        entries.add("ca-zertifikat", "N", "сертификат CA")
        entries.add("zertifikatsdatei", "N", "WNфайл сертификата")
        entries.add("zertifikat", "N", "сертификат")
        self.assertNotIn("ca-zertifikat", entries.entries)
        self.assertEqual(entries.entries["zertifikatsdatei"].parts, {"N": ["WNфайл сертификата"]})
        # the other way the translation is Latin
        back = textdic.EntrySet("RU", "DE")
        back.add("сертификат", "N", "Zertifikat")
        self.assertEqual(back.entries["сертификат"].parts, {"N": ["Zertifikat"]})

    def test_headword_checks(self):
        self.assertIsNone(textdic.headword_problem("a priori", "EN"))
        self.assertIsNone(textdic.headword_problem("о'кей", "RU"))
        self.assertIsNotNone(textdic.headword_problem("'cause", "EN"))
        self.assertIsNotNone(textdic.headword_problem("x" * 80, "EN"))
        self.assertIsNotNone(textdic.headword_problem("naïve", "EN"))
        self.assertIsNone(textdic.headword_problem("abbé", "DE"))
        self.assertIsNotNone(textdic.headword_problem("cádiz", "DE"))  # no index cell for á

    def test_case_a_preposition_entry_governs(self):
        for cls, translations, case in (
            ("P", ["возле", "у"], "Р"),
            ("P", ["к", "около"], "Д"),
            ("P", ["через"], "В"),
            ("P", ["перед", "до"], "Т"),
            ("P", ["при"], "П"),
            ("P", ["в", "на"], None),  # more than one case
            ("P", ["рядом с"], None),  # no bare preposition
            ("P", ["Тс"], None),  # the core lexicon wrote it
            ("D", ["около"], None),
            ("P", [], None),
        ):
            self.assertEqual(textdic.governed_case(cls, translations, "RU"), case, translations)
        self.assertIsNone(textdic.governed_case("P", ["возле"], "EN"))
        entries = textdic.EntrySet("EN", "RU")
        entries.add("near", "P", "возле")
        entries.add("near", "A", "близкий")
        entries.add("beside", "A", "близкий")
        entries.add("beside", "P", "возле")
        entries.add("over", "P", "над", "Т")
        lines = {l.split(b"*")[0]: l.split(b"*")[1].decode("cp1251") for l in entries.sorted_lines()}
        # Only the first part takes the letter: the lookup reads it nowhere else.
        self.assertEqual(lines[b"near"], "PРвозлеAблизкий")
        self.assertEqual(lines[b"beside"], "AблизкийPвозле")
        self.assertEqual(lines[b"over"], "P[Т]над")

    def test_translation_cleaning(self):
        for text, target, expected in [
            ("Але́ппо", "RU", "Алеппо"),
            ("предаваться (страсти)", "RU", "предаваться"),
            ("делать что-л.", "RU", "делать"),
            ("A-класс", "RU", None),  # a Latin letter would start a part
            ("1-й класс", "RU", None),  # a digit would start a numbered meaning
            ("круг; цикл", "RU", None),
            ("Haus", "DE", "haus"),  # a capital would start a part
            ("дом", "DE", None),
            ("one two three four five six seven eight nine", "EN", None),
            ("кофеварка «экспресс»", "RU", "кофеварка экспресс"),
            # "and the like" after a sense is no part of it, inside one it
            # makes a description
            ("отсталость и пр.", "RU", "отсталость"),
            ("приём в члены и пр", "RU", "приём в члены"),
            ("кошки и т. п.", "RU", "кошки"),
            ("вещи и тому подобное", "RU", "вещи"),
            ("слона и др. крупных животных", "RU", None),
            ("и пр.", "RU", None),
            ("прочие", "RU", "прочие"),
        ]:
            self.assertEqual(textdic.clean_translation(text, target), expected, text)


class GrammarTest(unittest.TestCase):
    def test_english_irregular_forms(self):
        rejects = textdic.Rejects()
        items = {(h, c): b for h, c, _, b in grammar.english_forms(fixture("verb.exc"), fixture("noun.exc"), rejects)}
        self.assertEqual(items[("go", "V")], "1went2gone")
        self.assertEqual(items[("run", "V")], "1ran2run")
        self.assertEqual(items[("abide", "V")], "12abode")
        self.assertEqual(items[("be", "V")], "1was2been3is")
        self.assertEqual(items[("fall", "V")], "1fell2fallen")
        self.assertEqual(items[("lie", "V")], "1lay2lain4lying")
        self.assertEqual(items[("child", "N")], "3children")
        self.assertIn(("baby-sit", "V"), items)

    def test_english_inflected_forms_by_slot(self):
        forms = grammar.english_inflected(
            [("go", "V", "", "1went2gone"), ("buy", "V", "", "12bought"), ("lie", "V", "", "1lay2lain4lying"),
             ("be", "V", "", "1was2been3is"), ("child", "N", "", "3children"), ("run", "V", "", "1ran2run")]
        )
        self.assertEqual(
            forms,
            [("went", "h", "go"), ("gone", "F", "go"), ("bought", "E", "buy"), ("lay", "h", "lie"),
             ("lain", "F", "lie"), ("lying", "G", "lie"), ("was", "h", "be"), ("been", "F", "be"),
             ("is", "v", "be"), ("children", "n", "child"), ("ran", "h", "run")],
        )

    def test_inflected_forms_in_the_bilingual_dictionary(self):
        d = bilingual.Direction("EN", "RU")
        d.add_core([("was", [("X", ["был"])], {})])
        for head, cls, t in [("write", "V", "писать"), ("run", "N", "бег"), ("run", "V", "бежать"),
                             ("child", "N", "ребёнок"), ("saw", "N", "пила"), ("foot", "V", "идти"),
                             ("life", "N", "жизнь"), ("live", "V", "жить"), ("die", "V", "умирать")]:
            d.entries.add(head, cls, t)
        d.add_inflected([("wrote", "h", "write"), ("written", "F", "write"), ("ran", "h", "run"),
                         ("children", "n", "child"), ("saw", "h", "see"), ("was", "h", "be"),
                         ("feet", "n", "foot"), ("gone", "F", "go"), ("lives", "n", "life"),
                         ("dying", "G", "die")])
        lines = lines_of(d)
        # The base's first reading is a verb: the form points at it.
        self.assertEqual(lines["wrote"], "*h\\write")
        self.assertEqual(lines["written"], "*F\\write")
        self.assertEqual(lines["children"], "*n\\child")
        # The base is first a noun: the form carries its verb reading.
        self.assertEqual(lines["ran"], "*hбежать")
        # A headword of its own or of the core lexicon keeps its entry; a
        # form whose base is missing or has no reading of its kind is left out.
        self.assertEqual(lines["saw"], "*Nпила")
        self.assertEqual(lines["was"], "*Xбыл")
        self.assertNotIn("feet", lines)
        self.assertNotIn("gone", lines)
        # A form that a regular ending leads to a headword keeps that reading
        # (lives: live + -s); one whose regular stem is no headword is stored.
        self.assertNotIn("lives", lines)
        self.assertEqual(lines["dying"], "*G\\die")

    def test_transitive_verbs_by_their_first_senses(self):
        verbs = grammar.english_transitive(fixture("index.verb"), fixture("data.verb"))
        # write takes an object; give does through a frame of its own word
        # only; open also happens by itself in its second sense; sleep and
        # hand take none.
        self.assertEqual(verbs, {"write", "give", "send"})
        d = bilingual.Direction("EN", "RU")
        for head, cls, t in [("write", "V", "писать"), ("give", "N", "податливость"), ("give", "V", "давать")]:
            d.entries.add(head, cls, t)
        bilingual.mark_transitive(d, verbs)
        lines = lines_of(d)
        self.assertEqual(lines["write"], "*V[T]писать")
        self.assertEqual(lines["give"], "*NподатливостьVдавать")

    def test_verbs_of_motion_take_to_as_v_with_the_accusative(self):
        motion = grammar.english_motion(fixture("index.verb"), fixture("data.verb"))
        self.assertEqual(motion, {"go", "send"})
        d = bilingual.Direction("EN", "RU")
        d.add_core([("to", [("P", ["к", "в"])], {"P": "&в"})])
        for head, cls, t in [("go", "V", "идти"), ("go", "N", "ход"), ("send", "V", "посылать"),
                             ("write", "V", "писать")]:
            d.entries.add(head, cls, t)
        bilingual.mark_motion(d, motion, {"send", "write"})
        lines = lines_of(d)
        self.assertEqual(lines["go"], "*V[&вВ2]идтиNход")
        # A transitive verb of motion keeps к; a verb of another kind too.
        self.assertEqual(lines["send"], "*Vпосылать")
        self.assertEqual(lines["write"], "*Vписать")
        # Without the preposition's letter in the core lexicon nothing is marked.
        bare = bilingual.Direction("EN", "RU")
        bare.add_core([("to", [("P", ["к"])], {})])
        bare.entries.add("go", "V", "идти")
        bilingual.mark_motion(bare, motion, set())
        self.assertEqual(lines_of(bare)["go"], "*Vидти")

    def test_verbs_with_an_indirect_object_by_their_first_sense(self):
        # give has "Somebody ----s somebody something" for its own word;
        # hand shares the synset without it.
        self.assertEqual(grammar.english_double_object(fixture("index.verb"), fixture("data.verb")), {"give"})
        d = bilingual.Direction("EN", "RU")
        for head, cls, t in [("give", "N", "податливость"), ("give", "V", "давать"), ("hand", "V", "вручать"),
                             ("offer", "V", "предлагать"), ("bring", "V", "приносить")]:
            d.entries.add(head, cls, t)
        d.entries.entries["bring"].grammar["V"] = "T"
        bilingual.mark_double_object(d, {"give", "offer", "bring"}, {"give"})
        # Without a letter for "to" in the core lexicon only the mark is given;
        # it waits on a reading that is not first, for the forms that copy it.
        self.assertEqual(d.entries.entries["give"].grammar["V"], "Td")
        self.assertEqual(lines_of(d)["give"], "*NподатливостьVдавать")
        self.assertEqual(lines_of(d)["offer"], "*V[d]предлагать")
        self.assertEqual(lines_of(d)["bring"], "*V[Td]приносить")
        self.assertEqual(lines_of(d)["hand"], "*Vвручать")
        d.add_inflected([("gave", "h", "give")], {"give"})
        self.assertEqual(lines_of(d)["gave"], "*h[Td]давать")
        # With it, "to" after the verb is the plain dative; a verb that
        # already governs a preposition keeps it.
        d = bilingual.Direction("EN", "RU")
        d.add_core([("to", [("P", ["к"])], {"P": "Д&в"})])
        d.entries.add("give", "V", "давать")
        d.entries.add("pass", "V", "передавать", "&вВ2")
        bilingual.mark_double_object(d, {"give", "pass"}, {"give"})
        self.assertEqual(lines_of(d)["give"], "*V[Td&вД]давать")
        self.assertEqual(lines_of(d)["pass"], "*V[&вВ2d]передавать")

    def test_regular_verb_forms_spelling(self):
        for verb, ing, ed in [("play", "playing", "played"), ("bake", "baking", "baked"), ("stop", "stopping", "stopped"),
                              ("visit", "visiting", "visited"), ("lie", "lying", "lied"), ("see", "seeing", "seed"),
                              ("try", "trying", "tried"), ("fix", "fixing", "fixed"), ("show", "showing", "showed"),
                              ("rain", "raining", "rained"), ("dye", "dyeing", "dyed")]:
            self.assertEqual((bilingual.ing_form(verb), bilingual.ed_form(verb)), (ing, ed), verb)

    def test_regular_forms_of_a_verb_that_reads_first_as_a_noun(self):
        d = bilingual.Direction("EN", "RU")
        for head, cls, t in [("play", "N", "игра"), ("play", "V", "играть"), ("run", "N", "бег"), ("run", "V", "бежать"),
                             ("write", "V", "писать"), ("house", "N", "дом"), ("shop", "N", "магазин"),
                             ("shop", "V", "покупать"), ("shopping", "N", "покупки"), ("open", "A", "открытый"),
                             ("open", "V", "открывать")]:
            d.entries.add(head, cls, t)
        d.add_regular_verb_forms({"play"}, {"run"})
        lines = lines_of(d)
        self.assertEqual(lines["playing"], "*G[T]играть")
        self.assertEqual(lines["played"], "*E[T]играть")
        self.assertEqual(lines["shopped"], "*Eпокупать")
        self.assertEqual(lines["opened"], "*Eоткрывать")
        # running, but no -ed form for a verb with an irregular past; a
        # verb that reads first as a verb is left to the ending analysis;
        # a form with an entry of its own keeps it.
        self.assertEqual(lines["running"], "*Gбежать")
        self.assertNotIn("runned", lines)
        self.assertNotIn("writing", lines)
        self.assertNotIn("housing", lines)
        self.assertEqual(lines["shopping"], "*Nпокупки")
        # The forms are no translations of the Russian verbs.
        back = lines_of(reversal.reverse(d, []))
        self.assertEqual(back["играть"], "*Vplay")

    def test_an_ing_form_with_an_entry_of_its_own_reads_first_as_the_verb(self):
        d = bilingual.Direction("EN", "RU")
        for head, cls, t in [("read", "V", "читать"), ("reading", "N", "чтение"), ("sing", "V", "петь"),
                             ("singe", "V", "опалять"), ("singing", "N", "пение"), ("go", "V", "идти"),
                             ("going", "A", "работающий"), ("build", "N", "телосложение"), ("build", "V", "строить"),
                             ("building", "N", "здание"), ("even", "D", "ровно"), ("even", "V", "выравнивать"),
                             ("evening", "N", "вечер"), ("shopping", "V", "покупать"), ("shop", "V", "покупать"),
                             ("ring", "N", "кольцо")]:
            d.entries.add(head, cls, t)
        d.add_ing_readings({"read"})
        lines = lines_of(d)
        self.assertEqual(lines["reading"], "*G[T]читатьNчтение")
        # The base the form adds -ing to wins the form it shares.
        self.assertEqual(lines["singing"], "*GпетьNпение")
        self.assertEqual(lines["going"], "*GидтиAработающий")
        # A base that reads first as something else is taken for no verb.
        self.assertEqual(lines["building"], "*Nздание")
        self.assertEqual(lines["evening"], "*Nвечер")
        # A form the source reads as a verb, and a word that is no form, stay.
        self.assertEqual(lines["shopping"], "*Vпокупать")
        self.assertEqual(lines["ring"], "*Nкольцо")
        # The verb's reading given to the form is no translation of the verb.
        back = lines_of(reversal.reverse(d, []))
        self.assertEqual(back["читать"], "*Vread")
        self.assertEqual(back["чтение"], "*Nreading")

    def test_a_core_pronoun_takes_no_pronoun_reading_from_the_source(self):
        d = bilingual.Direction("EN", "RU")
        d.add_core([("she", [("R", ["она"])], {"R": "3SF"}), ("her", [("M", ["её"])], {"M": "3SFВ"}),
                    ("some", [("A", ["некоторый"])], {})])
        d.add_article("mueller7", "she", [("M", ["о предметах при персонификации"]), ("N", ["женщина"])], {}, None)
        d.add_article("mueller7", "her", [("R", ["она"]), ("M", ["ей"])], {}, None)
        d.add_article("mueller7", "some", [("M", ["кое-кто"]), ("A", ["какой-то"])], {}, None)
        lines = lines_of(d)
        self.assertEqual(lines["she"], "*R[3SF]онаNженщина")
        self.assertEqual(lines["her"], "*M[3SFВ]её")
        # A core word that is no personal pronoun keeps the source's pronoun use.
        self.assertEqual(lines["some"], "*AнекоторыйMкое-кто")

    def test_german_strong_verbs_and_plurals(self):
        rejects = textdic.Rejects()
        items = {(h, c): (g, b) for h, c, g, b in grammar.german_forms(fixture("trans-de-en"), rejects)}
        self.assertEqual(items[("gehen", "V")], ("&1", "gehe1geht2ging5gegangen"))
        self.assertEqual(items[("haus", "N")], ("N&1", "häuser"))
        self.assertEqual(items[("mutter", "N")], ("F&1", "mütter"))
        self.assertNotIn(("machen", "V"), items)  # weak: the ending rules build it
        self.assertNotIn(("hund", "N"), items)  # a plural in -e

    def test_german_strong_forms_carry_the_verb_reading_with_their_grammar(self):
        d = bilingual.Direction("DE", "RU")
        d.entries.add("kommen", "V", "приходить")
        d.entries.add("kamen", "N", "Камен", late=True)  # only the capitalised town
        d.entries.add("lesen", "V", "читать")
        d.entries.add("fallen", "V", "падать")
        d.entries.add("sitzen", "V", "сидеть")
        d.entries.add("las", "N", "лас")  # a headword of its own stays
        d.entries.add("spielen", "N", "игра")  # no verb reading: nothing to copy
        d.add_german_strong_forms([
            ("kommen", "V", "&1", "komme1kommt2kam5gekommen"),
            ("lesen", "V", "&1", "lese1liest2las5gelesen"),
            ("fallen", "V", "&1", "falle1fällt2fiel5gefallen"),
            ("sitzen", "V", "&1", "sitze1sitzt2saß5gesessen"),
            ("spielen", "V", "&1", "spiele1spielt2spielt5gespielt"),
        ])
        lines = lines_of(d)
        # A new form names its infinitive, which a separable particle joins.
        self.assertEqual(lines["kam"], "*V[S3<]приходить\\kommen")
        self.assertEqual(lines["kamst"], "*V[S2<]приходить\\kommen")
        # A form that was a headword of its own keeps that entry's lemma.
        self.assertEqual(lines["kamen"], "*V[P3<]приходитьNКамен")
        self.assertEqual(lines["kommt"], "*V[S3^]приходить\\kommen")
        self.assertEqual(lines["liest"], "*V[S3^]читать\\lesen")  # du liest: the same form
        self.assertEqual(lines["las"], "*Nлас")
        self.assertNotIn("spielt", lines)
        self.assertNotIn("fallt", lines)  # fällt: its umlaut would read as the subjunctive
        self.assertEqual(lines["sass"], "*V[S3<$]сидеть\\sitzen")

    def test_german_verb_articles_of_every_shape(self):
        # Several tags, a list of synonyms with a note, "er/sie/es" labels
        # and the short unlabelled articles all give their strong forms.
        items = {(h, c): (g, b) for h, c, g, b in grammar.german_forms(fixture("trans-de-en"), textdic.Rejects())}
        self.assertEqual(items[("kommen", "V")], ("&1", "komme1kommt2kam5gekommen"))
        self.assertEqual(items[("lesen", "V")], ("&1", "lese1liest2las5gelesen"))
        self.assertEqual(items[("sehen", "V")], ("&1", "sehe1sieht2sah5gesehen"))
        self.assertEqual(items[("schlafen", "V")], ("&1", "schlafe1schläft2schlief5geschlafen"))
        self.assertNotIn(("spielen", "V"), items)

    def test_german_impersonal_and_participle_only_articles(self):
        articles = [
            "gelingen; aufgehen {vi} (Sache) | gelingend; aufgehend | gelungen; aufgegangen | es gelingt; es geht auf"
            " | es gelang; es ging auf | Es gelang ihr, etw. zu tun :: to succeed | succeeding | succeeded",
            "schließen {vi} | schließend | geschlossen | er/sie ist/war geschlossen | Das Museum ist zu."
            " :: to close | closing | closed | he/she has/had closed | The museum is closed.",
            "schließen; dichtmachen [ugs.] {vt} | Die Firma wird die Abteilung schließen. :: to shutter",
            "öffnen {vt} | öffnend | geöffnet :: to open | opening | opened",
            "spielen {vi} | Spiel :: to play | game",
        ]
        with tempfile.TemporaryDirectory() as tmp:
            path = os.path.join(tmp, "de-en")
            with open(path, "w", encoding="utf-8") as f:
                f.write("\n".join(articles) + "\n")
            items = {(h, c): (g, b) for h, c, g, b in grammar.german_forms(path, textdic.Rejects())}
        # An impersonal verb names its present and past with "es".
        self.assertEqual(items[("gelingen", "V")], ("&1", "gelinge1gelingt2gelang5gelungen"))
        # An article that gives only the participle gives that much, a strong
        # one: the weak one and a noun in the participle's place give nothing.
        self.assertEqual(items[("schließen", "V")], ("&1", "schließe5geschlossen"))
        self.assertNotIn(("öffnen", "V"), items)
        self.assertNotIn(("spielen", "V"), items)

    def test_french_conjugation_tables(self):
        rejects = textdic.Rejects()
        items = {
            h: (g, b)
            for h, c, g, b in grammar.french_forms(fixture("verbs-fr.xml"), fixture("conjugation-fr.xml"), rejects)
        }
        self.assertEqual(items["prendre"], ("&1", "pren1prend2prenait3prendr4pris"))
        self.assertEqual(items["venir"], ("&3", "ven1vient2venait3viendr4venu"))
        self.assertNotIn("aimer", items)
        self.assertNotIn("finir", items)

    def test_french_nouns_get_their_gender_once(self):
        rejects = textdic.Rejects()
        items = grammar.french_genders(
            [(fixture("freedict-fra-rus.index"), fixture("freedict-fra-rus.dict"), "RU")], rejects, set()
        )
        genders = {h: g for h, c, g, b in items}
        self.assertEqual(genders["abyssin"], "M")
        self.assertNotIn("élève", genders)  # no gender given
        self.assertNotIn("afrique du sud", genders)  # a name of several words
        for h, c, g, b in items:
            self.assertEqual((c, b), ("N", ""))

    @staticmethod
    def write_dictd(folder, name, articles):
        """A dictd database of `articles` (their head line first) in `folder`:
        (index path, data path)."""
        def b64(n):
            digits = ""
            while True:
                digits = sources._B64[n % 64] + digits
                n //= 64
                if n == 0:
                    return digits
        data, index = b"", []
        for article in articles:
            body = article.encode("utf-8")
            index.append(f"{article.split(' /')[0]}\t{b64(len(data))}\t{b64(len(body))}\n")
            data += body
        index_path, dict_path = os.path.join(folder, name + ".index"), os.path.join(folder, name + ".dict")
        with open(index_path, "w", encoding="utf-8") as f:
            f.writelines(index)
        with open(dict_path, "wb") as f:
            f.write(data)
        return index_path, dict_path

    def test_french_genders_fill_gaps_from_the_other_dictionaries_and_texts(self):
        with tempfile.TemporaryDirectory() as tmp:
            russian = self.write_dictd(tmp, "freedict-fra-rus", [
                "livre /livʁ/ <n, fem>\nфунт\n",
                "livre /livʁ/ <n, masc>\nкнига\n",
                "poste /pɔst/ <n, fem>\nпочта\n",
                "poste /pɔst/ <n, masc>\nпост\n",
                "bulletin /byl.tɛ̃/ <n, masc>\nбюллетень\n",
            ])
            english = self.write_dictd(tmp, "freedict-fra-eng", [
                "fichier /fiʃje/ <n, masc>\nfile\n",
                "bulletin /byltɛ̃/ <n, fem>\nbulletin\n",
                "onglet /ɔ̃glɛ/ <n, masc>\ntab\n",
                "somme /sɔm/ <n, masc>\nnap\n",
            ])
            german = self.write_dictd(tmp, "freedict-fra-deu", [
                "onglet /ɔ̃.ɡlɛ/ <n, masc>\nReiter\n",
                "somme /sɔm/ <n, fem>\nSumme\n",
            ])
            texts = ["Ouvrir le livre", "Fermer un livre.", "Le livre de la poste", "la livre sterling", "Le livre"]
            items = grammar.french_genders(
                [russian + ("RU",), english + ("EN",), german + ("DE",)], textdic.Rejects(), set(), texts)
        genders = {h: g for h, c, g, b in items}
        # A noun the French-Russian dictionary lacks takes the others' gender.
        self.assertEqual(genders["fichier"], "M")
        self.assertEqual(genders["onglet"], "M")
        # The French-Russian dictionary's gender stands over another's.
        self.assertEqual(genders["bulletin"], "M")
        # A homograph takes the gender its use in the texts shows (four le or
        # un to one la), and none where they say too little or disagree.
        self.assertEqual(genders["livre"], "M")
        self.assertNotIn("poste", genders)
        self.assertNotIn("somme", genders)

    def test_french_article_counts_read_the_determiner_right_before_the_noun(self):
        counts = grammar.french_article_counts(
            ["Le livre, un livre, du livre, au livre, cet onglet", "la livre; une livre; l'onglet; livre de la poste"],
            ["livre", "onglet", "poste"])
        self.assertEqual(counts, {"livre": [4, 2], "onglet": [1, 0], "poste": [0, 1]})

    def test_french_present_forms_carry_the_verb_reading_with_their_person(self):
        present = grammar.french_present_forms(fixture("verbs-fr.xml"), fixture("conjugation-fr.xml"))
        # je fais and tu fais share a form: the first person named keeps it.
        self.assertEqual(present["faire"][:4], [("fait", "S3^"), ("fais", "S1^"), ("faisons", "P1^"), ("faites", "P2^")])
        d = bilingual.Direction("FR", "RU")
        d.entries.add("faire", "V", "делать")
        d.entries.add("aimer", "V", "любить")
        d.entries.add("aime", "V", "играть", "S3^")  # the core lexicon's own entry stands
        d.entries.add("fin", "N", "конец")
        d.entries.add("finir", "V", "кончать")
        d.entries.add("prendre", "N", "взятие")  # no verb reading to copy
        d.add_french_present_forms(present)
        lines = lines_of(d)
        self.assertEqual(lines["fait"], "*V[S3^]делать")
        self.assertEqual(lines["font"], "*V[P3^]делать")
        self.assertEqual(lines["aimes"], "*V[S2^]любить")
        self.assertEqual(lines["aime"], "*V[S3^]играть")
        self.assertEqual(lines["finit"], "*V[S3^]кончать")
        self.assertNotIn("prend", lines)

    def test_a_noun_given_later_goes_before_a_french_present_form(self):
        # cours is courir's form and, through English, a noun: "en cours"
        # speaks of the noun.
        d = bilingual.Direction("FR", "RU")
        d.entries.add("courir", "V", "бегать")
        d.add_french_present_forms({"courir": [("cours", "S1^")]})
        self.assertEqual(lines_of(d)["cours"], "*V[S1^]бегать")
        d.entries.add("cours", "N", "курс")
        self.assertEqual(lines_of(d)["cours"], "*NкурсVбегать")

    def test_french_present_forms_leave_a_nouns_spelling_to_the_noun(self):
        # boite (il boite, of boiter) is boîte as the finder folds it; the
        # plurals boites and prises stay forms: tu before them tells.
        present = {"boiter": [("boite", "S3^"), ("boites", "S2^"), ("boitons", "P1^")],
                   "priser": [("prise", "S3^"), ("prises", "S2^"), ("prisent", "P3^")],
                   "finir": [("finit", "S3^"), ("finis", "S1^")]}
        d = bilingual.Direction("FR", "RU")
        d.entries.add("boîte", "N", "коробка", "F")
        d.entries.add("boiter", "V", "хромать")
        d.entries.add("prise", "N", "розетка", "F")
        d.entries.add("priser", "V", "нюхать")
        d.entries.add("fin", "N", "конец")  # fins would be its plural, finis is not
        d.entries.add("finir", "V", "кончать")
        d.add_french_present_forms(present)
        lines = lines_of(d)
        # The line under the folded key holds the noun alone.
        self.assertEqual(lines["boite"], "*N[F]коробка")
        self.assertEqual(lines["prise"], "*N[F]розетка")
        self.assertEqual(lines["boites"], "*V[S2^]хромать")
        self.assertEqual(lines["boitons"], "*V[P1^]хромать")
        self.assertEqual(lines["prisent"], "*V[P3^]нюхать")
        self.assertEqual(lines["finis"], "*V[S1^]кончать")

    def test_stored_form_counts_name_verbs_plurals_and_genders(self):
        items = [("haus", "N", "N&1", "häuser"), ("gehen", "V", "&1", "gehe"), ("mann", "N", "M&1", "männer"),
                 ("hund", "N", "M", "")]
        self.assertEqual(grammar.stored_form_counts(items), "1 verb, 2 irregular plurals, 1 noun gender")
        self.assertEqual(grammar.stored_form_counts([]), "")

    def test_german_nouns_get_their_gender_once(self):
        rejects = textdic.Rejects()
        items = {(h, c): (g, b) for h, c, g, b in grammar.german_items(fixture("trans-de-en"), rejects)}
        self.assertEqual(items[("hund", "N")], ("M", ""))
        self.assertEqual(items[("auto", "N")], ("N", ""))
        self.assertEqual(items[("haus", "N")], ("N&1", "häuser"))  # the irregular plural's entry stands
        self.assertEqual(items[("mutter", "N")], ("F&1", "mütter"))
        self.assertNotIn(("gehen", "N"), items)

    def test_the_interface_lexicon_gives_genders_before_the_word_list(self):
        rejects = textdic.Rejects()
        lexicon = [("datei", [("N", ["файл"])], {"N": "F"}), ("hund", [("N", ["собака"])], {"N": "F"}),
                   ("speichern sie", [("D", ["сохраните"])], {}), ("auto", [("N", ["машина"])], {"N": "N"})]
        items = {(h, c): (g, b) for h, c, g, b in grammar.german_items(fixture("trans-de-en"), rejects, lexicon)}
        self.assertEqual(items[("datei", "N")], ("F", ""))  # the list lacks it
        self.assertEqual(items[("hund", "N")], ("F", ""))  # the lexicon's word goes first
        self.assertEqual(items[("haus", "N")], ("N&1", "häuser"))  # a stored plural still stands
        self.assertEqual(sum(1 for h, c in items if h == "auto"), 1)
        self.assertNotIn(("speichern sie", "N"), items)

    def test_grammar_lines_are_bytes_with_bracketed_grammar(self):
        lines = grammar.grammar_lines([("haus", "N", "N&1", "häuser"), ("gehen", "V", "&1", "gehe")], "DE")
        self.assertEqual(lines, [b"gehen*V[&1]gehe", "haus*N[N&1]häuser".encode("cp1252")])


class CoreAndListsTest(unittest.TestCase):
    def test_every_core_lexicon_reads_and_encodes(self):
        for name in ("enru", "ruen", "deru", "rude", "frru", "rufr"):
            source, target = name[:2].upper(), name[2:].upper()
            entries = bilingual.read_core(os.path.join(DATA, "core", name + ".txt"), source, target)
            self.assertGreater(len(entries), 40, name)
            d = bilingual.Direction(source, target)
            d.add_core(entries)
            for line in d.entries.sorted_lines():
                self.assertIn(b"*", line)

    def test_preposition_keeps_its_case_letter(self):
        entries = dict((h, p) for h, p, _ in bilingual.read_core(os.path.join(DATA, "core", "enru.txt"), "EN", "RU"))
        self.assertEqual(entries["with"], [("P", ["Тс"])])
        self.assertEqual(entries["that"], [("A", ["тот"]), ("C", ["что"])])
        self.assertEqual(entries["the"], [("T", [])])

    def test_cardinals_govern_the_noun_as_numerals(self):
        # Class I: the group agreement puts the noun after two to ten in the
        # genitive, singular after two to four and plural (P) from five on;
        # one agrees with its noun as a determiner (Q).
        core = bilingual.read_core(os.path.join(DATA, "core", "enru.txt"), "EN", "RU")
        classes = {h: (p[0][0], g.get(p[0][0])) for h, p, g in core}
        self.assertEqual(classes["one"], ("Q", None))
        self.assertEqual(classes["two"], ("I", None))
        self.assertEqual(classes["four"], ("I", None))
        self.assertEqual(classes["five"], ("I", "P"))
        self.assertEqual(classes["ten"], ("I", "P"))

    def test_split_body_by_target(self):
        self.assertEqual(bilingual.split_body("anAgood", "N", "EN"), [("N", ["an"]), ("A", ["good"])])
        self.assertEqual(bilingual.split_body("кот;кошкаAкошачий", "N", "RU"), [("N", ["кот", "кошка"]), ("A", ["кошачий"])])


class BuildTest(unittest.TestCase):
    """The whole conversion over a tree laid out like the unpacked packages."""

    def test_build_writes_every_dictionary_and_list(self):
        with tempfile.TemporaryDirectory() as tmp:
            share = os.path.join(tmp, "root", "usr", "share")
            os.makedirs(os.path.join(share, "dictd"))
            for name in ("mueller7", "freedict-eng-rus", "freedict-deu-rus", "freedict-fra-rus"):
                shutil.copy(fixture(name + ".index"), os.path.join(share, "dictd", name + ".index"))
                with open(fixture(name + ".dict"), "rb") as f, gzip.open(
                    os.path.join(share, "dictd", name + ".dict.dz"), "wb"
                ) as g:
                    g.write(f.read())
            os.makedirs(os.path.join(share, "wordnet"))
            for name in ("verb.exc", "noun.exc", "cntlist.rev", "index.verb", "data.verb"):
                shutil.copy(fixture(name), os.path.join(share, "wordnet", name))
            os.makedirs(os.path.join(share, "trans"))
            shutil.copy(fixture("trans-de-en"), os.path.join(share, "trans", "de-en"))
            os.makedirs(os.path.join(share, "verbiste-0.1"))
            for name in ("verbs-fr.xml", "conjugation-fr.xml"):
                shutil.copy(fixture(name), os.path.join(share, "verbiste-0.1", name))
            out = os.path.join(tmp, "out")
            with open(os.devnull, "w") as null:
                stdout = sys.stdout
                sys.stdout = null
                try:
                    self.assertEqual(cli.main(["--sources", os.path.join(tmp, "root"), "--out", out]), 0)
                finally:
                    sys.stdout = stdout
            text = os.path.join(out, "text")
            for name in ("enru", "ruen", "deru", "rude", "frru", "rufr", "en", "de", "fr"):
                with open(os.path.join(text, "base" + name + ".txt"), "rb") as f:
                    written = f.read()
                self.assertGreater(len(written.split(b"\r\n")), 3, name)
                # The whole text dictionary is the behaviour: it is kept as a
                # golden file, which the dictionary test also builds and searches.
                golden = fixture(os.path.join("golden", "base" + name + ".txt"))
                if os.environ.get("KETREL_UPDATE_GOLDEN"):
                    with open(golden, "wb") as f:
                        f.write(written)
                with open(golden, "rb") as f:
                    self.assertEqual(written, f.read(), name)
            for name in ("prefenru.pre", "prefruen.pre", "prefderu.pre", "prefrude.pre", "preffrru.pre",
                         "prefrufr.pre", "prefde.pre", "words.not"):
                self.assertTrue(os.path.getsize(os.path.join(out, name)) > 0, name)
                # A prefix list begins with the sum of the bytes after its
                # first line, which the engine checks before it loads it.
                with open(os.path.join(out, name), "rb") as f:
                    first, rest = f.read().split(b"\r\n", 1)
                if name.endswith(".pre"):
                    self.assertEqual(first + b"\r\n", cli.list_sum_line(rest), name)
                else:
                    self.assertFalse(first.startswith(b"* sum"), name)
            # 64-bit FNV-1a, as its standard vectors give it (the engine's too).
            self.assertEqual(cli.list_sum_line(b"a"), b"* sum af63dc4c8601ec8c\r\n")
            with open(os.path.join(out, "prefrude.pre"), "rb") as f:
                self.assertIn("сверх".encode("cp1251") + b" " + "über".encode("cp1252"), f.read())
            with open(os.path.join(text, "ru-lemmas.txt"), "rb") as f:
                lemmas = f.read().decode("cp1251").splitlines()
            self.assertIn("спина\tN", lemmas)
            self.assertIn("покидать\tV", lemmas)
            self.assertEqual(lemmas, sorted(lemmas))
            self.russian_grammar(os.path.join(text, "ru-lemmas.txt"))

    def test_intransitive_russian_verb_takes_no_reflexive_ending(self):
        tool, morph = os.environ.get("KETREL_RUGRAM"), os.environ.get("ZQ_RU_MORPH_DIR")
        if not tool or not morph or not os.path.exists(tool) or not os.path.isdir(morph):
            self.skipTest("no grammar tool or morphology data")
        words = "жить\tV\nписать\tV\nсмеяться\tV\n".encode("cp1251")
        run = subprocess.run([tool, morph], input=words, capture_output=True, check=True)
        grammar_of = {l.split("*")[0]: l.split("[")[1].split("]")[0] for l in run.stdout.decode("cp1251").split("\r\n") if "[" in l}
        # X: no reflexive form to build; жить is intransitive, писать takes
        # an object, смеяться is reflexive already.
        self.assertIn("X", grammar_of["жить"].split("#")[0])
        self.assertNotIn("X", grammar_of["писать"].split("#")[0])
        self.assertNotIn("X", grammar_of["смеяться"].split("#")[0])

    def test_verbs_get_their_aspect_partner(self):
        tool, morph = os.environ.get("KETREL_RUGRAM"), os.environ.get("ZQ_RU_MORPH_DIR")
        if not tool or not morph or not os.path.exists(tool) or not os.path.isdir(morph):
            self.skipTest("no grammar tool or morphology data")
        words = ("открывать\tV\tоткрыть\nговорить\tV\tзаговорить,поговорить\nсохранить\tV\tсохранять\n"
                 "копировать\tV\nтестировать\tV\n"
                 "действовать\tV\nждать\tV\nпечатать\tV\n"
                 "выключать\tV\nввести\tV\nвызвать\tV\tзвать\nнаписать\tV\tписать\nслать\tV\n").encode("cp1251")
        corpus = ("Скопируйте файл. Скопировать текст. Файл скопирован. Копировать файлы. "
                  "Копирует файл. Тестировать код. Протестируйте код. "
                  "Задействовать модуль. Задействуйте модуль. Действовать быстро. "
                  "Подождите. Подождать. Подождите минуту. Ждать ответа. "
                  "Выключите компьютер. Выключает свет. Введите имя. Вводит текст. "
                  "Вызовите справку. Вызывает функцию. Вызывать функции. Звать. "
                  "Пишет письмо. Писать код. Слить ветки.\n")
        senses = ("действовать*Vact;operate;use\r\nзадействовать*Vengage;involve;use\r\n"
                  "говорить*Vtalk;speak;say\r\nзаговорить*Vbewitch;talk\r\n"
                  "сохранять*Vkeep;save\r\nсохранить*Vstore;save\r\n"
                  "ждать*Vwait;expect\r\nподождать*Vwait;wait for\r\n").encode("cp1251")
        with tempfile.TemporaryDirectory() as tmp:
            text, dic = os.path.join(tmp, "train.ru"), os.path.join(tmp, "ruen.txt")
            with open(text, "w", encoding="utf-8") as f:
                f.write(corpus * 3)
            with open(dic, "wb") as f:
                f.write(senses)
            run = subprocess.run([tool, "--corpus", text, "--senses", dic, morph], input=words,
                                 capture_output=True, check=True)
            bare = subprocess.run([tool, morph], input=words, capture_output=True, check=True)
        def entries(out):
            return {l.split("*")[0]: (l.split("[")[1].split("]")[0], l.split("]")[1])
                    for l in out.decode("cp1251").split("\r\n") if "[" in l}
        got = entries(run.stdout)
        cases = {
            # the dictionaries pair them
            "открывать": "открыть",
            # ... but the perfective means otherwise (to start talking),
            # whatever side sense they share, or takes no object
            "говорить": "",
            # a perfective keeps the imperfective the present tense takes
            "сохранить": "сохранять",
            # the corpus's prefixed perfective of a verb in -овать
            "копировать": "скопировать",
            "тестировать": "протестировать",
            # the dictionary shares the first sense
            "ждать": "подождать",
            # a side sense alone (use) makes no partner
            "действовать": "",
            # a perfective the corpus does not use is none
            "печатать": "",
            # the verb of the other aspect made from the same stem
            "выключать": "выключить",
            "ввести": "вводить",
            # ... which a prefixed perfective takes over the plain verb
            # where the corpus uses it more, and not where it does not
            "вызвать": "вызывать",
            "написать": "писать",
            # a vowel alone does not pair a stem of two letters
            "слать": "",
        }
        for verb, partner in cases.items():
            with self.subTest(verb=verb):
                grammar, after = got[verb]
                self.assertEqual(after, partner)
        # Without the corpus only the dictionaries' pairs are made.
        self.assertEqual(entries(bare.stdout)["копировать"][1], "")
        self.assertEqual(entries(bare.stdout)["открывать"][1], "открыть")
        self.assertEqual(entries(bare.stdout)["говорить"][1], "заговорить")

    def test_grammar_tool_refuses_an_unreadable_corpus(self):
        tool, morph = os.environ.get("KETREL_RUGRAM"), os.environ.get("ZQ_RU_MORPH_DIR")
        if not tool or not morph or not os.path.exists(tool) or not os.path.isdir(morph):
            self.skipTest("no grammar tool or morphology data")
        run = subprocess.run([tool, "--corpus", "/nonexistent/train.ru", morph], input=b"", capture_output=True)
        self.assertEqual(run.returncode, 1)
        self.assertIn(b"cannot read the corpus", run.stderr)

    def russian_grammar(self, lemmas):
        tool, morph = os.environ.get("KETREL_RUGRAM"), os.environ.get("ZQ_RU_MORPH_DIR")
        if not tool or not morph or not os.path.exists(tool) or not os.path.isdir(morph):
            return
        with open(lemmas, "rb") as f:
            run = subprocess.run([tool, morph], stdin=f, capture_output=True, check=True)
        lines = run.stdout.decode("cp1251").split("\r\n")
        by_word = {l.split("*")[0] + "*" + l.split("*")[1][0]: l for l in lines if "*" in l}
        self.assertRegex(by_word["спина*N"], r"^спина\*N\[F.*#\d+")
        self.assertRegex(by_word["покидать*V"], r"^покидать\*V\[.*#\d+")


if __name__ == "__main__":
    unittest.main()
