"""The converter's use of the aligned corpus: lemmas of the source words,
votes from the links, the ranking they give, the whole road through the
aligner, and the Russian words filled through English."""

import collections
import os
import shutil
import unittest

from dicconv import (compounds, fixed_phrases, learned_senses, lemmas, link_evidence, messages, pivot, ru_readings,
                     russian_terms, selection, source_terms, word_alignment)
from tests.test_messages import direction


class LemmatiserTest(unittest.TestCase):
    def test_endings_come_off_only_onto_a_headword(self):
        d = direction("DE", [("paket", [("N", ["пакет"])]), ("öffnen", [("V", ["раскрывать"])]),
                             ("ebene", [("N", ["слой"])]), ("eben", [("A", ["ровный"])]),
                             ("seite", [("N", ["страница"])]), ("seit", [("P", ["с"])])])
        lemma = word_alignment.Lemmatiser(d)
        cases = [("pakete", "paket"), ("paketen", "paket"), ("öffnet", "öffnen"), ("paket", "paket"),
                 ("unbekannt", "unbekannt"),
                 # a plural in -n of a noun in -e, though a shorter word has the letters
                 ("ebenen", "ebene"), ("seiten", "seite")]
        for word, expected in cases:
            with self.subTest(word=word):
                self.assertEqual(lemma(word), expected)

    def test_english_endings_reach_the_word_the_form_is_of(self):
        d = direction("EN", [("node", [("N", ["узел"])]), ("nod", [("V", ["кивать"])]),
                             ("program", [("N", ["программа"])]), ("programme", [("N", ["программа"])]),
                             ("code", [("N", ["код"])]), ("cod", [("N", ["треска"])]),
                             ("install", [("V", ["устанавливать"])]), ("instal", [("V", ["устанавливать"])]),
                             ("box", [("N", ["коробка"])]), ("set", [("V", ["задавать"])]),
                             ("use", [("V", ["использовать"])]), ("stop", [("V", ["остановить"])]),
                             ("cancel", [("V", ["отменить"])]), ("transfer", [("V", ["передать"])])])
        lemma = word_alignment.Lemmatiser(d)
        cases = [("nodes", "node"), ("boxes", "box"), ("coding", "code"), ("coded", "code"), ("using", "use"),
                 ("used", "use"),
                 ("installing", "install"), ("installed", "install"),
                 # a doubled consonant is no British -e form: the word is
                 # left to be learnt as it stands
                 ("programming", "programming"), ("programmed", "programmed"), ("setting", "setting"),
                 ("transferred", "transferred"),
                 # ... but for the short pasts and the l the lookup reads
                 ("stopped", "stop"), ("cancelled", "cancel")]
        for word, expected in cases:
            with self.subTest(word=word):
                self.assertEqual(lemma(word), expected)


    def test_irregular_forms_read_through_the_tables_of_verb_forms(self):
        german = direction("DE", [("können", [("V", ["мочь"])]), ("müssen", [("V", ["долженствовать"])]),
                                  ("mus", [("N", ["пюре"])]), ("speichern", [("V", ["сохранять"])]),
                                  ("hinzufügen", [("V", ["добавлять"])]), ("gebiet", [("N", ["область"])]),
                                  ("bieten", [("V", ["предлагать"])]), ("finden", [("V", ["находить"])]),
                                  ("drängen", [("V", ["теснить"])]), ("dringen", [("V", ["проникать"])])])
        german.entries.add("haben", "V", "иметь")
        german.entries.add("hat", "X", "имеет")
        german.verb_forms = {"kann": {"können"}, "muss": {"müssen"}, "gefunden": {"finden"}, "hat": {"haben"},
                             "gedrängt": {"drängen", "dringen"}}
        french = direction("FR", [("pouvoir", [("V", ["мочь"])]), ("option", [("N", ["параметр"])]),
                                  ("opter", [("V", ["выбирать"])]), ("être", [("V", ["быть"])]),
                                  ("suivre", [("V", ["следовать"])])])
        for head, cls, sense in (("cliquer", "V", "щёлкнуть"), ("cliquez", "D", "щёлкните"), ("faire", "V", "делать"),
                                 ("fait", "N", "факт"), ("ouvrir", "V", "открыть"), ("ouvert", "A", "открытый")):
            french.entries.add(head, cls, sense)
        french.verb_forms = {"peut": {"pouvoir"}, "options": {"opter"}, "suis": {"être", "suivre"},
                             "cliquez": {"cliquer"}, "fait": {"faire"}, "ouvert": {"ouvrir"},
                             "sont": {"être"}}
        cases = [(german, "kann", "können"),
                 # the strong form before an ending that would reach a noun
                 (german, "muss", "müssen"),
                 (german, "gefunden", "finden"),
                 # a weak participle's ge- at its start or after a separable prefix
                 (german, "gespeichert", "speichern"), (german, "hinzugefügt", "hinzufügen"),
                 (german, "hinzuzufügen", "hinzufügen"),
                 # a noun's plural before a participle's stem
                 (german, "gebieten", "gebiet"),
                 # a form of two known verbs says nothing: the participle's
                 # ge- decides
                 (german, "gedrängt", "drängen"),
                 (french, "peut", "pouvoir"), (french, "sont", "être"), (french, "d'options", "option"),
                 # a plural is a plural before it is a verb's form
                 (french, "options", "option"), (french, "suis", "suis"),
                 # a form the dictionary holds as a word of its own is still
                 # its verb's, unless it is a noun or an adjective too
                 (german, "hat", "haben"), (french, "cliquez", "cliquer"), (french, "fait", "fait"),
                 (french, "ouvert", "ouvert")]
        for d, word, expected in cases:
            with self.subTest(word=word):
                self.assertEqual(word_alignment.Lemmatiser(d)(word), expected)
        # Without the tables, the same words are left as they stand.
        self.assertEqual(word_alignment.Lemmatiser(german, tables=False)("kann"), "kann")
        self.assertEqual(word_alignment.unread_share([["kann", "muss", "xyz", "42"]], word_alignment.Lemmatiser(german)), 1 / 3)


class VerbFormTableTest(unittest.TestCase):
    DATA = os.path.join(os.path.dirname(__file__), "testdata")

    def test_ding_articles_give_their_forms_to_their_infinitive(self):
        forms = lemmas.german_verb_forms(os.path.join(self.DATA, "trans-de-en"))
        cases = [("ging", "gehen"), ("gegangen", "gehen"), ("kam", "kommen"), ("kommst", "kommen"),
                 ("gelesen", "lesen"), ("las", "lesen"),
                 # each synonym takes the form in its own place of the list
                 ("geblickt", "blicken"), ("schaut", "schauen"),
                 # the short article's unlabelled third person and past
                 ("schläft", "schlafen"), ("pennte", "pennen")]
        for form, infinitive in cases:
            with self.subTest(form=form):
                self.assertEqual(forms.get(form), {infinitive})
        # The infinitive itself, the phrases of the examples and the nouns'
        # plurals are no forms.
        for word in ("gehen", "aufs", "hause", "bücher", "gehe", "gehend", "lesend"):
            with self.subTest(word=word):
                self.assertNotIn(word, forms)

    def test_conjugation_tables_give_every_form(self):
        forms = lemmas.french_verb_forms(os.path.join(self.DATA, "verbs-fr.xml"),
                                         os.path.join(self.DATA, "conjugation-fr.xml"))
        for form, infinitive in (("font", "faire"), ("prend", "prendre"), ("apprend", "apprendre"),
                                 ("vont", "aller"), ("vient", "venir"), ("finissons", "finir")):
            with self.subTest(form=form):
                self.assertEqual(forms.get(form), {infinitive})
        self.assertNotIn("faire", forms)
        self.assertNotIn("prenant", forms)


class LinkVoteTest(unittest.TestCase):
    def test_the_linked_word_chooses_the_sense_where_both_are_in_the_pair(self):
        # Both сокет and носок stand in the second pair; the link says which
        # one "socket" is.
        d = direction("EN", [("socket", [("N", ["носок", "сокет"])]), ("sock", [("N", ["носок"])])])
        aligned = word_alignment.Aligned(
            source=[["passive", "socket"], ["socket", "and", "sock"], ["socket"]],
            russian=[["пассивный", "сокет"], ["сокет", "и", "носок"], ["сокет"]],
            links=[[(1, 1)], [(0, 0), (2, 2)], [(0, 0)]],
        )
        votes = link_evidence.votes(d, aligned)
        self.assertEqual(votes["socket"], {("N", "сокет"): 3})
        self.assertEqual(votes["sock"], {("N", "носок"): 1})
        pairs = [("Passive socket", "Пассивный сокет"), ("Socket and sock", "Сокет и носок"), ("Socket", "Сокет")]
        messages.rank_by_messages(d, pairs, aligned)
        self.assertEqual(d.entries.entries["socket"].parts["N"][0], "сокет")

    def test_a_first_sense_the_corpus_attests_too_and_an_aspect_partner_keep_their_place(self):
        d = direction("EN", [("see", [("V", ["видеть", "смотреть"])]), ("eat", [("V", ["есть", "съесть"])]),
                             ("child", [("N", ["ребёнок", "потомок"])])])
        aligned = word_alignment.Aligned([["see"]] * 10 + [["eat"]] * 6 + [["child"]] * 6,
                                    [["смотреть"]] * 7 + [["видеть"]] * 3 + [["съесть"]] * 6 + [["потомок"]] * 6,
                                    [[(0, 0)]] * 22)
        messages.rank_by_messages(d, [], aligned)
        parts = {h: e.parts for h, e in d.entries.entries.items()}
        self.assertEqual(parts["see"]["V"][0], "видеть")  # 3 of 7: attested
        self.assertEqual(parts["eat"]["V"][0], "есть")  # the aspect partner
        self.assertEqual(parts["child"]["N"][0], "потомок")  # never met: the corpus decides
        # The plain verb may go before its prefixed partner.
        d = direction("FR", [("voir", [("V", ["увидеть", "видеть"])])])
        aligned = word_alignment.Aligned([["voir"]] * 5, [["видеть"]] * 5, [[(0, 0)]] * 5)
        messages.rank_by_messages(d, [], aligned)
        self.assertEqual(d.entries.entries["voir"].parts["V"], ["видеть", "увидеть"])

    def test_a_nouns_field_sense_with_twice_the_votes_and_links_goes_before_an_attested_first(self):
        cases = [
            # (entry, links to each sense, first sense after)
            (("chain", "N", ["цепь", "цепочка"]), {"цепь": 4, "цепочка": 9}, "цепочка"),
            (("chain", "N", ["цепь", "цепочка"]), {"цепь": 5, "цепочка": 9}, "цепь"),  # under twice
            # A verb keeps its attested first sense (see: видеть).
            (("see", "V", ["видеть", "смотреть"]), {"видеть": 3, "смотреть": 9}, "видеть"),
            # The leader a part or form of the first: big toe and toe.
            (("thumb", "N", ["большой палец", "палец"]), {"большой": 3, "палец": 9}, "большой палец"),
            (("fold", "N", ["сгиб", "сгибание"]), {"сгиб": 3, "сгибание": 9}, "сгиб"),
        ]
        for (head, cls, senses), counts, after in cases:
            with self.subTest(head=head, counts=counts):
                d = direction("EN", [(head, [(cls, list(senses))])])
                russian = [[w] for w, n in counts.items() for _ in range(n)]
                aligned = word_alignment.Aligned([[head]] * len(russian), russian, [[(0, 0)]] * len(russian))
                messages.rank_by_messages(d, [], aligned)
                self.assertEqual(d.entries.entries[head].parts[cls][0], after)

    def test_a_glossary_sense_the_links_attest_goes_before_the_source_s_senses(self):
        # The source knows échec as chess's check; the glossary adds the
        # message's ошибка last, and the links then rank it.
        d = direction("FR", [("échec", [("N", ["шах", "поражение", "провал"])]),
                             ("tâche", [("N", ["задача", "задание"])]), ("écrire", [("V", ["писать"])])])
        pairs = [("Échec", "Ошибка")] * 4 + [("Échec de la tâche", "Ошибка задачи")] * 6 + [("Tâche", "Задание")] * 2
        pairs += [("Écrire", "Запись")] * 5
        aligned = word_alignment.Aligned([["échec"]] * 4 + [["échec", "de", "la", "tâche"]] * 6 + [["tâche"]] * 2
                                    + [["écrire"]] * 5,
                                    [["ошибка"]] * 4 + [["ошибка", "задача"]] * 6 + [["задание"]] * 2 + [["запись"]] * 5,
                                    [[(0, 0)]] * 4 + [[(0, 0), (3, 1)]] * 6 + [[(0, 0)]] * 7)
        messages.rank_by_messages(d, pairs, aligned)
        before = messages.sense_counts(d)
        lemma_set = {"ошибка", "задание", "задача", "запись"}
        self.assertEqual(messages.add_glossary(d, messages.glossary(pairs, "FR", lemma_set)), 2)
        messages.rank_words(d, pairs, aligned, messages.grown_since(d, before), reclass=False)
        self.assertEqual(d.entries.entries["échec"].parts["N"][0], "ошибка")
        # an entry the glossary did not touch keeps its ranking
        self.assertEqual(d.entries.entries["tâche"].parts["N"], ["задача", "задание"])
        # what a message's one word is called makes no noun of the verb
        self.assertEqual(d.entries.entries["écrire"].classes(), ["V", "N"])

    def test_a_link_to_a_phrases_first_word_is_the_phrases_only_where_the_pair_says_the_rest(self):
        # The sources put the phrase before the plain verb; help text says
        # the verb alone, and now and then the whole phrase.
        d = direction("EN", [("represent", [("V", ["представлять в определённом свете", "представлять",
                                                   "изображать"])]),
                             ("lend", [("V", ["давать взаймы", "давать"])]),
                             ("amharic", [("N", ["амхарский язык", "Амхарский"])])])
        rows = [(["represent"], ["представлять"], ["представляет"])] * 10
        rows += [(["represent"], ["представлять", "в", "определённый", "свет"], ["представляет", "в", "определённом",
                                                                                 "свете"])]
        rows += [(["lend"], ["давать", "взаймы"], ["даёт", "взаймы"])] * 5 + [(["lend"], ["давать"], ["давать"])]
        rows += [(["amharic"], ["амхарский"], ["амхарский"])] * 3
        aligned = word_alignment.Aligned([s for s, _, _ in rows], [r for _, r, _ in rows], [[(0, 0)]] * len(rows),
                                    [s for s, _, _ in rows], [f for *_, f in rows])
        votes = link_evidence.votes(d, aligned)
        self.assertEqual(votes["represent"], {("V", "представлять"): 10,
                                              ("V", "представлять в определённом свете"): 1})
        self.assertEqual(votes["lend"], {("V", "давать взаймы"): 5, ("V", "давать"): 1})
        # A capitalised word is a name, no plain sense the phrase hides.
        self.assertEqual(votes["amharic"], {("N", "амхарский язык"): 3})
        messages.rank_by_messages(d, [], aligned)
        self.assertEqual(d.entries.entries["represent"].parts["V"][0], "представлять")
        self.assertEqual(d.entries.entries["lend"].parts["V"][0], "давать взаймы")

    def test_a_sense_two_parts_hold_orders_both(self):
        d = direction("DE", [("sehr", [("N", ["очень"]), ("D", ["правильно", "очень"])])])
        aligned = word_alignment.Aligned([["sehr"]] * 5, [["очень"]] * 5, [[(0, 0)]] * 5)
        messages.rank_by_messages(d, [], aligned)
        self.assertEqual(d.entries.entries["sehr"].parts, {"N": ["очень"], "D": ["очень", "правильно"]})

    def test_fixed_words_and_phrases_vote_by_their_first_word(self):
        d = direction("EN", [("toolbar", [("N", ["WNпанель инструментов", "линейка"])]), ("the", [("T", ["A"])])])
        aligned = word_alignment.Aligned([["the", "toolbar"]], [["панель", "инструмент"]], [[(1, 0), (0, 1)]])
        self.assertEqual(link_evidence.votes(d, aligned, fixed={"the"}),
                         {"toolbar": {("N", "WNпанель инструментов"): 1}})


@unittest.skipUnless(os.environ.get("KETREL_ALIGN") and os.environ.get("KETREL_RUGRAM")
                     and os.path.exists(os.path.join(os.environ.get("ZQ_RU_MORPH_DIR", "/nonexistent"), "words.dawg")),
                     "ketrel-align, ketrel-rugram or the Russian morphology data not there")
class AlignerRoadTest(unittest.TestCase):
    def test_the_morphology_lets_in_only_terms_that_read_as_a_noun_phrase(self):
        # The fixture's renderings, read by the morphology itself: the
        # rejected ones are what the corpus gave for real terms.
        path = os.path.join(os.path.dirname(__file__), "testdata", "terms.txt")
        with open(path, encoding="utf-8") as f:
            cases = [line.rstrip("\n").split("\t") for line in f if line.strip() and not line.startswith("#")]
        readings = ru_readings.russian_readings({w for c in cases for w in c[2].split(" ")},
                                              os.environ["KETREL_RUGRAM"], os.environ["ZQ_RU_MORPH_DIR"])
        self.assertTrue(readings)
        for verdict, term, rendering, why in cases:
            with self.subTest(term=term, rendering=rendering, why=why):
                self.assertEqual(source_terms.well_formed_term(rendering.split(" "), readings), verdict == "accept")


    def test_pairs_are_aligned_through_the_lemmas_of_both_sides(self):
        d = direction("EN", [("file", [("N", ["напильник", "файл"])]), ("open", [("V", ["открыть"])]),
                             ("close", [("V", ["закрыть"])]), ("window", [("N", ["окно"])])])
        pairs = [("Open the file", "Откройте файл"), ("Close files", "Закрыть файлы"),
                 ("Open the window", "Откройте окно"), ("Close windows", "Закрыть окна"), ("File", "Файл")] * 3
        aligned = word_alignment.align(pairs, d, os.environ["KETREL_ALIGN"], os.environ["KETREL_RUGRAM"],
                                  os.environ["ZQ_RU_MORPH_DIR"], threads=2)
        self.assertIsNotNone(aligned)
        self.assertEqual(aligned.russian[1], ["закрыть", "файл"])
        linked = set(aligned.linked())
        self.assertIn(("file", "файл"), linked)
        self.assertIn(("window", "окно"), linked)
        self.assertNotIn(("file", "окно"), linked)
        self.assertEqual(link_evidence.votes(d, aligned)["file"], {("N", "файл"): 9})

    def test_the_parts_of_a_compound_the_dictionary_lacks_take_the_links_and_rank_their_senses(self):
        # Druck is нажим first; the corpus says it inside compounds alone
        # (Druckauftrag, Druckvorgang), which no entry holds.
        d = direction("DE", [("druck", [("N", ["нажим", "печать"])]), ("auftrag", [("N", ["заказ", "задание"])]),
                             ("vorgang", [("N", ["операция"])]), ("abbrechen", [("V", ["отменить"])]),
                             ("starten", [("V", ["запустить"])]), ("datei", [("N", ["файл"])]),
                             ("öffnen", [("V", ["открыть"])])])
        pairs = [("Druckauftrag abbrechen", "Отменить задание печати"),
                 ("Druckaufträge abbrechen", "Отменить задания печати"),
                 ("Druckvorgang starten", "Запустить операцию печати"),
                 ("Auftrag abbrechen", "Отменить задание"), ("Vorgang starten", "Запустить операцию"),
                 ("Datei öffnen", "Открыть файл"), ("Datei abbrechen", "Отменить файл")] * 3
        aligned = word_alignment.align(pairs, d, os.environ["KETREL_ALIGN"], os.environ["KETREL_RUGRAM"],
                                  os.environ["ZQ_RU_MORPH_DIR"], threads=2)
        # The words keep their places and the links they have whole.
        self.assertEqual(aligned.source[1], ["druckaufträge", "abbrechen"])
        self.assertIn((1, 0), aligned.links[0])
        self.assertEqual(aligned.part_links[1], [("druck", 0, 2)])
        self.assertEqual(link_evidence.votes(d, aligned)["druck"], {("N", "печать"): 9})
        messages.rank_by_messages(d, pairs, aligned)
        self.assertEqual(d.entries.entries["druck"].parts["N"], ["печать", "нажим"])
        self.assertEqual(d.entries.entries["auftrag"].parts["N"], ["задание", "заказ"])
        # English writes its compounds apart: nothing there is split.
        english = direction("EN", [("print", [("N", ["печать"])]), ("job", [("N", ["задание"])])])
        self.assertIsNone(word_alignment.compound_splitter(english, word_alignment.Lemmatiser(english))("printjob"))

    def test_a_form_that_is_a_headword_of_its_own_reads_through_its_lemma(self):
        ru_en = direction("RU", [("вопрос", [("N", ["question"])]), ("вопросы", [("N", ["shop"])]),
                                 ("стали", [("N", ["steels"])]), ("сталь", [("N", ["steel"])]),
                                 ("открыть", [("V", ["open"])]), ("открытый", [("A", ["open"])]),
                                 ("цвет", [("N", ["colour"])]), ("цвета", [("N", ["particoloured"])]),
                                 ("любить", [("V", ["love"])]), ("любим", [("N", ["lovage"])]),
                                 ("германий", [("N", ["germanium"])]), ("германия", [("N", ["germany"])]),
                                 ("следовать", [("V", ["follow"])]), ("следующее", [("N", ["the following"])]),
                                 ("маленький", [("A", ["small"]), ("N", ["little one"])]),
                                 ("маленькое", [("N", ["little thing"])])],
                          target="EN")
        # стали is a form of сталь and of стать; стать is no headword here,
        # but сталь is, so the form goes too; вопросы is a form of вопрос;
        # the participle открытый, filed under открыть, stays a word, and
        # so does следующее, a participle of следовать. цвета is a form of
        # цвет, though Цвета is a woman's name; любим is one of любить. A
        # place keeps its word: германия is no genitive of германий. The
        # neuter маленькое is a form of маленький, whose entry has a noun.
        self.assertEqual(learned_senses.drop_inflected_heads(ru_en, os.environ["KETREL_RUGRAM"], os.environ["ZQ_RU_MORPH_DIR"]), 5)
        self.assertEqual(sorted(ru_en.entries.entries),
                         ["вопрос", "германий", "германия", "любить", "маленький", "открытый", "открыть", "следовать",
                          "следующее", "сталь", "цвет"])

    def test_no_aligner_no_alignment(self):
        d = direction("EN", [("file", [("N", ["файл"])])])
        self.assertIsNone(word_alignment.align([("File", "Файл")], d, None, os.environ["KETREL_RUGRAM"], "x"))

    def test_a_given_program_that_fails_stops_the_conversion(self):
        # Going on without the corpus would build other dictionaries from the
        # same sources, so a failure must not pass for "no aligner".
        d = direction("EN", [("file", [("N", ["файл"])])])
        pairs = [("File", "Файл")]
        cases = {
            "aligner exits with an error": (shutil.which("false"), os.environ["KETREL_RUGRAM"],
                                            os.environ["ZQ_RU_MORPH_DIR"]),
            "aligner missing": ("/nonexistent/ketrel-align", os.environ["KETREL_RUGRAM"],
                                os.environ["ZQ_RU_MORPH_DIR"]),
            "morphology data missing": (os.environ["KETREL_ALIGN"], os.environ["KETREL_RUGRAM"], "/nonexistent"),
        }
        for name, (aligner, rugram, morphology) in cases.items():
            with self.subTest(name):
                with self.assertRaises(ru_readings.AlignmentError):
                    word_alignment.align(pairs, d, aligner, rugram, morphology)


class PrepositionFirstTest(unittest.TestCase):
    READINGS = {form: ru_readings.parse_readings(text) for form, text in (
        ("корня", "корень N ms G"), ("текущего", "текущий A ms G,текущий A ms A"),
        ("маленький", "маленький A ms N,маленький A ms A"), ("папки", "папка N fs G,папка N fp N"),
        ("далеко", "далеко D - -"))}

    def ru_de(self):
        return direction("RU", [("относительно", [("D", ["relativ"]), ("P", ["bezüglich"])]),
                                ("вблизи", [("D", ["herum"]), ("P", ["in der nähe von"])])], target="DE")

    def aligned(self, russian):
        forms = [r.split() for r in russian]
        return word_alignment.Aligned([[] for _ in forms], forms, [[] for _ in forms], [[] for _ in forms], forms,
                                 self.READINGS)

    def test_a_word_the_corpus_puts_before_its_governed_case_reads_as_the_preposition(self):
        d = self.ru_de()
        russian = (["путь относительно корня"] * 3 + ["позиция относительно текущего окна"] * 2
                   + ["относительно маленький файл"] * 2 + ["вблизи папки"] + ["вблизи далеко"] * 4)
        self.assertEqual(learned_senses.prepositions_first(d, self.aligned(russian)), 1)
        self.assertEqual(d.entries.entries["относительно"].classes(), ["P", "D"])
        # вблизи mostly stands alone in these messages: the adverb stays first.
        self.assertEqual(d.entries.entries["вблизи"].classes(), ["D", "P"])

    def test_a_few_uses_decide_nothing(self):
        d = self.ru_de()
        self.assertEqual(learned_senses.prepositions_first(d, self.aligned(["путь относительно корня"] * 4)), 0)
        self.assertEqual(d.entries.entries["относительно"].classes(), ["D", "P"])


class NegationLinkTest(unittest.TestCase):
    LEMMAS = {"доступный", "недоступный", "обязательно", "не", "открыть", "удаться", "файл", "найти", "верный",
              "неверный", "немного", "много"}

    def test_a_link_across_a_negation_only_one_side_has_counts_for_none(self):
        cases = [
            # (source, Russian forms, Russian lemmas, link, language, differs)
            ("nicht verfügbar", "недоступно", "недоступный", (1, 0), "DE", True),
            ("not available", "недоступно", "недоступный", (1, 0), "EN", True),
            ("unavailable", "недоступно", "недоступный", (0, 0), "EN", False),
            # the source word negates itself, the Russian one by не before it
            ("undefined", "не определено", "не определить", (0, 1), "EN", True),
            ("unverfügbar", "не доступно", "не доступный", (0, 1), "DE", True),
            ("available", "доступно", "доступный", (0, 0), "EN", False),
            ("optional", "не обязательно", "не обязательно", (0, 1), "EN", True),
            ("failed to open", "не удалось открыть", "не удаться открыть", (0, 1), "EN", True),
            # the negation reaches the verb on both sides, two words before it
            ("could not open", "не удалось открыть", "не удаться открыть", (2, 2), "EN", False),
            ("ne pas afficher", "не показывать", "не показывать", (2, 1), "FR", False),
            ("n'est pas valide", "неверно", "неверный", (2, 0), "FR", True),
            ("file not found", "файл не найден", "файл не найти", (0, 0), "EN", False),
            ("file not found", "файл не найден", "файл не найти", (2, 2), "EN", False),
            # a word that only looks negated needs a negation on the source side
            ("a little", "немного", "немного", (1, 0), "EN", False),
        ]
        for source, forms, lemmas, (i, j), language, differs in cases:
            self.assertEqual(word_alignment.negation_differs(source.split(), forms.split(), lemmas.split(), i, j, language,
                                                        self.LEMMAS), differs, (source, forms))


class LearnedEntryTest(unittest.TestCase):
    def test_words_the_dictionary_lacks_and_plurals_it_misses_come_from_the_links(self):
        d = direction("DE", [("paket", [("N", ["пакет", "посылка"])]), ("der", [("T", ["A"])])])
        d.core_words = {"der": {"T"}}
        forms = ([["socket", "öffnen"]] * 4 + [["socket"]] + [["pakete"]] * 2 + [["der"]] * 5
                 + [["gerät"], ["gerät"], ["gerät"], ["gerät"]])
        russian = ([["сокет", "открыть"]] * 4 + [["разъём"]] + [["пакет"]] * 2 + [["этот"]] * 5
                   + [["устройство"], ["устройство"], ["аппарат"], ["прибор"]])
        aligned = word_alignment.Aligned(forms, russian, [[(0, 0)] for _ in forms], forms)
        new, plurals = learned_senses.learned_entries(d, aligned)
        # socket: 4 of 5 links; gerät: 2 of 4, no clear translation; der: a
        # function word.
        self.assertEqual(new, [("socket", "N", "сокет", 4)])
        self.assertEqual(plurals, [("pakete", "n", "paket")])
        self.assertEqual(learned_senses.add_learned(d, new), 1)
        self.assertEqual(d.entries.entries["socket"].parts, {"N": ["сокет"]})

    def test_a_learnt_word_takes_the_class_the_morphology_gives_its_lemma(self):
        d = direction("EN", [("file", [("N", ["файл"])])])
        forms = [["contents"]] * 4 + [["remote"]] * 4
        russian = [["содержимое"]] * 4 + [["удалённый"]] * 4
        readings = {form: ru_readings.parse_readings(text) for form, text in (
            # an adjective's ending, but as itself only a noun
            ("содержимое", "содержимый A ns N,содержимое N ns N,содержимый E ns N"),
            ("удалённый", "удалить E ms N,удалённый A ms N"))}
        aligned = word_alignment.Aligned(forms, russian, [[(0, 0)] for _ in forms], forms, russian, readings)
        new, _ = learned_senses.learned_entries(d, aligned)
        self.assertEqual(new, [("contents", "N", "содержимое", 4), ("remote", "A", "удалённый", 4)])

    def test_an_international_word_needs_fewer_links_to_the_word_its_letters_spell(self):
        d = direction("DE", [("datei", [("N", ["файл"])])])
        forms = ([["zertifikat"]] * 2 + [["zertifikate"]] + [["aktion"]] * 2 + [["aktion"]] * 2
                 + [["gerät"]] * 3 + [["profil"]] + [["kanal"]] * 2 + [["kanal"]] * 2)
        russian = ([["сертификат"]] * 2 + [["подпись"]] + [["акция"]] * 2 + [["действие"]] * 2
                   + [["устройство"]] * 3 + [["профиль"]] + [["канал"]] * 2 + [["кнопка"]] * 2)
        readings = {w: ru_readings.parse_readings(f"{w} N ms N") for w in (
            "сертификат", "акция", "действие", "устройство", "профиль", "канал", "кнопка")}
        aligned = word_alignment.Aligned(forms, russian, [[(0, 0)] for _ in forms], forms, russian, readings)
        new, _ = learned_senses.learned_entries(d, aligned)
        # zertifikat: 2 of 2; aktion: a tie between its two words; gerät:
        # 3 links to a word of other letters; profil: one link alone; kanal:
        # a tie again.
        self.assertEqual(new, [("zertifikat", "N", "сертификат", 2)])
        self.assertEqual(d.learnt_alike, {"zertifikat"})

    def test_an_alike_word_must_agree_with_the_russian_one_in_more_than_letters(self):
        readings = {w: ru_readings.parse_readings(t) for w, t in (
            ("диагональ", "диагональ N fs N"), ("регистрация", "регистрация N fs N"),
            ("программист", "программист N ms N"), ("итеративно", "итеративно D - -"))}
        cases = [("diagonally", "диагональ", False),  # an English adverb, a Russian noun
                 ("iteratively", "итеративно", True),
                 ("unregistration", "регистрация", False),  # not the same first sound
                 ("programmers", "программист", False),  # an English plural
                 ("wilcoxon", "вилкоксона", False)]  # a name's case the morphology lacks
        for word, russian, learnt in cases:
            with self.subTest(word=word):
                d = direction("EN", [("file", [("N", ["файл"])])])
                aligned = word_alignment.Aligned([[word]] * 2, [[russian]] * 2, [[(0, 0)]] * 2, [[word]] * 2,
                                            [[russian]] * 2, readings)
                new, _ = learned_senses.learned_entries(d, aligned)
                self.assertEqual(bool(new), learnt, new)

    def test_short_of_a_share_the_corpus_leads_a_pivot_sense_it_never_says(self):
        def led(first_links, packages=None):
            french = direction("FR", [("déplacement", [("N", ["направление", "тенденция"])])])
            french.pivot = {"déplacement": {"N"}}
            russian = [["перемещение"]] * 12 + [["смещение"]] * 8 + [["направление"]] * first_links
            forms = [["déplacement"]] * len(russian)
            readings = {w: ru_readings.parse_readings(f"{w} N ns N") for w in ("перемещение", "смещение", "направление")}
            aligned = word_alignment.Aligned(forms, russian, [[(0, 0)]] * len(russian), forms, russian, readings)
            aligned.part_links = [[] for _ in russian]
            aligned.packages = packages and [(packages[k % len(packages)],) for k in range(len(russian))]
            return learned_senses.led_by_corpus(french, aligned)

        # перемещение has 12 of 21 links, under the share a clear leader
        # needs, but направление, the pivot's first sense, all but none.
        self.assertEqual(led(1), [("déplacement", "N", "перемещение", 12)])
        self.assertEqual(led(1, ["a", "b", "c"]), [("déplacement", "N", "перемещение", 12)])
        # Said twice, the first sense is the corpus's too; one program's
        # word is its trade's.
        self.assertEqual(led(2), [])
        self.assertEqual(led(1, ["gimp"]), [])

    def test_short_of_a_share_no_class_changes_places_nor_does_a_compounds_part_lead(self):
        def led(head, entries, russian, pivot="N"):
            german = direction("DE", entries)
            german.pivot = {head: {pivot}}
            words = [w for w, n in russian for _ in range(n)]
            forms = [[head]] * len(words)
            readings = {w: ru_readings.parse_readings(f"{w} N ns N") for w, _ in russian}
            aligned = word_alignment.Aligned(forms, [[w] for w in words], [[(0, 0)]] * len(words), forms,
                                        [[w] for w in words], readings)
            return learned_senses.led_by_corpus(german, aligned)

        split = [("заливка", 12), ("заполнение", 7), ("наполнение", 3)]
        # A verb's links to nouns are its infinitive's, said as a noun.
        self.assertEqual(led("füllen", [("füllen", [("V", ["заполнять"]), ("N", ["жеребёнок"])])], split), [])
        self.assertEqual(led("füllung", [("füllung", [("N", ["жеребёнок"])])], split),
                         [("füllung", "N", "заливка", 12)])
        # Konfigurationsdatei's links go to its first part's word too.
        parts = [("konfigurationsdatei", [("N", ["список"])]), ("konfiguration", [("N", ["конфигурация"])])]
        links = [("конфигурация", 12), ("параметр", 7), ("настройка", 3)]
        self.assertEqual(led("konfigurationsdatei", parts, links), [])
        self.assertEqual(led("konfigurationsdatei", parts[:1], links),
                         [("konfigurationsdatei", "N", "конфигурация", 12)])

    def test_the_corpus_leads_an_entry_only_a_pivot_or_a_compound_gave(self):
        d = direction("DE", [("profil", [("N", ["раздел", "часть"])]), ("fenster", [("N", ["окно"])]),
                             ("seite", [("N", ["сторона", "страница"])]), ("kürzel", [("N", ["ключ"])]),
                             ("suchfilter", [("N", ["фильтр"])]), ("leiste", [("N", ["планка"])]),
                             ("werkzeugkasten", [("N", ["ящик", "панель инструментов"])])])
        d.entries.add("leiste", "A", "узкий")
        d.pivot = {"profil": {"N"}, "fenster": {"N"}, "kürzel": {"N"}, "leiste": {"A"}, "werkzeugkasten": {"N"}}
        d.compounds = {"suchfilter"}
        forms = ([["profil"]] * 5 + [["fenster"]] * 5 + [["seite"]] * 5 + [["kürzel"]] * 6 + [["suchfilter"]] * 5
                 + [["leiste"]] * 5 + [["werkzeugkasten"]] * 5)
        russian = ([["профиль"]] * 4 + [["раздел"]] + [["окно"]] * 5 + [["страница"]] * 5
                   + [["комбинация"]] * 3 + [["клавиша"]] * 3 + [["поиск"]] * 5 + [["панель"]] * 5
                   + [["панель"]] * 5)
        readings = {w: ru_readings.parse_readings(f"{w} N ms N") for w in (
            "профиль", "раздел", "окно", "страница", "комбинация", "клавиша", "поиск", "панель")}
        aligned = word_alignment.Aligned(forms, russian, [[(0, 0)] for _ in forms], forms, russian, readings)
        led = learned_senses.led_by_corpus(d, aligned)
        # fenster has окно first already; seite has a source article of its
        # own; kürzel's links are split; a compound keeps its head's senses;
        # leiste's noun came from a source article, only its adjective
        # through the pivot; werkzeugkasten's links go to one word of a
        # rendering it holds whole.
        self.assertEqual(led, [("profil", "N", "профиль", 4)])
        # The links count by the word's lemma, not by its form.
        elided = word_alignment.Aligned([["ouverture"]] * 5, [["открытие"]] * 5, [[(0, 0)]] * 5,
                                   [["l'ouverture"]] * 5, [["открытие"]] * 5,
                                   {"открытие": ru_readings.parse_readings("открытие N ns N")})
        french = direction("FR", [("ouverture", [("N", ["апертура"])])])
        french.pivot = {"ouverture": {"N"}}
        self.assertEqual(learned_senses.led_by_corpus(french, elided), [("ouverture", "N", "открытие", 5)])
        self.assertEqual(learned_senses.add_led(d, led), 1)
        self.assertEqual(d.entries.entries["profil"].parts, {"N": ["профиль", "раздел", "часть"]})

    def test_a_pivot_noun_spelt_as_a_verbs_form_takes_the_nouns_its_spelling_is_linked_to(self):
        # bascule was read as basculer's form when the corpus was aligned:
        # its links to nouns are the pivot noun's (переключение), those to
        # verbs stay the verb's; a noun the aligner read as itself keeps its
        # own links.
        readings = {w: ru_readings.parse_readings(f"{w} {c} ms N") for w, c in (
            ("переключение", "N"), ("переключить", "V"), ("весы", "N"))}
        french = direction("FR", [("bascule", [("N", ["весы"])]), ("basculer", [("V", ["переключить"])])])
        french.pivot = {"bascule": {"N"}}
        rows = ([(["basculer"], ["bascule"], ["переключение"])] * 5 + [(["basculer"], ["bascule"], ["переключить"])] * 8
                + [(["basculer"], ["basculer"], ["переключение"])] * 3)
        aligned = word_alignment.Aligned([s for s, _, _ in rows], [r for *_, r in rows], [[(0, 0)]] * len(rows),
                                    forms=[f for _, f, _ in rows], readings=readings)
        self.assertEqual(learned_senses.led_by_corpus(french, aligned), [("bascule", "N", "переключение", 5)])
        # Neither a verb the pivot gave a noun reading (greifen: das Greifen)
        # nor an adjective's form (beste, read as gut) takes the links.
        readings["доступ"] = ru_readings.parse_readings("доступ N ms N")
        readings["хороший"] = ru_readings.parse_readings("хороший A ms N")
        german = direction("DE", [("greifen", [("V", ["хватать"]), ("N", ["хватание"])]),
                                  ("zugreifen", [("V", ["обращаться"])]), ("gut", [("A", ["хороший"])]),
                                  ("beste", [("A", ["лучший"])])])
        german.pivot = {"greifen": {"N"}, "beste": {"A"}}
        rows = [(["zugreifen"], ["greifen"], ["доступ"])] * 5 + [(["gut"], ["beste"], ["хороший"])] * 5
        aligned = word_alignment.Aligned([s for s, _, _ in rows], [r for *_, r in rows], [[(0, 0)]] * len(rows),
                                    forms=[f for _, f, _ in rows], readings=readings)
        self.assertEqual(learned_senses.led_by_corpus(german, aligned), [])
        aligned.source = [["bascule"]] * 4 + [s for s, _, _ in rows[4:]]
        aligned.russian = [["весы"]] * 4 + [r for *_, r in rows[4:]]
        self.assertEqual(learned_senses.led_by_corpus(french, aligned), [])
        # mot de passe: пароль is the term's, mot standing unlinked beside
        # passe; a word linked to a Russian word of its own (bascule
        # l'affichage: переключение отображения) makes no term.
        readings["пароль"] = ru_readings.parse_readings("пароль N ms N")
        readings["отображение"] = ru_readings.parse_readings("отображение N ns N")
        french = direction("FR", [("passe", [("N", ["налог"])]), ("bascule", [("N", ["весы"])]),
                                  ("passer", [("V", ["проходить"])]), ("basculer", [("V", ["переключить"])])])
        french.pivot = {"passe": {"N"}, "bascule": {"N"}}
        rows = [(["mot", "de", "passer"], ["mot", "de", "passe"], ["пароль"], [(2, 0)])] * 5 \
            + [(["basculer", "affichage"], ["bascule", "l'affichage"], ["переключение", "отображение"],
                [(0, 0), (1, 1)])] * 5
        aligned = word_alignment.Aligned([s for s, *_ in rows], [r for _, _, r, _ in rows], [l for *_, l in rows],
                                    forms=[f for _, f, *_ in rows], readings=readings)
        self.assertEqual(learned_senses.led_by_corpus(french, aligned), [("bascule", "N", "переключение", 5)])
        # Neither a verb the pivot gave a noun reading (greifen: das Greifen)
        # nor an adjective's form (beste, read as gut) takes the links.
        readings["доступ"] = ru_readings.parse_readings("доступ N ms N")
        readings["хороший"] = ru_readings.parse_readings("хороший A ms N")
        german = direction("DE", [("greifen", [("V", ["хватать"]), ("N", ["хватание"])]),
                                  ("zugreifen", [("V", ["обращаться"])]), ("gut", [("A", ["хороший"])]),
                                  ("beste", [("A", ["лучший"])])])
        german.pivot = {"greifen": {"N"}, "beste": {"A"}}
        rows = [(["zugreifen"], ["greifen"], ["доступ"])] * 5 + [(["gut"], ["beste"], ["хороший"])] * 5
        aligned = word_alignment.Aligned([s for s, _, _ in rows], [r for *_, r in rows], [[(0, 0)]] * len(rows),
                                    forms=[f for _, f, _ in rows], readings=readings)
        self.assertEqual(learned_senses.led_by_corpus(german, aligned), [])

    def test_likeness_reads_both_spellings_in_one_alphabet(self):
        for word, russian, alike in (("zertifikat", "сертификат", True), ("aktion", "акция", True),
                                     ("chronik", "хроника", True), ("profanation", "профанация", True),
                                     ("interface", "интерфейс", True), ("datei", "файл", False),
                                     ("website", "сайт", False), ("installer", "установить", False)):
            with self.subTest(word=word):
                self.assertEqual(learned_senses.likeness(word, russian) >= learned_senses._LIKE_RATIO, alike)

    def test_a_form_only_the_tables_of_verb_forms_reach_is_learnt_as_a_word(self):
        # The lookup's endings do not take trouverez to trouver: the corpus
        # gives it a reading of its own all the same...
        d = direction("FR", [("trouver", [("V", ["находить"])]), ("contenir", [("V", ["содержать"])])])
        d.verb_forms = {"trouverez": {"trouver"}, "contenait": {"contenir"}}
        aligned = word_alignment.Aligned([["trouverez"]] * 4 + [["contenait"]] * 4, [["найти"]] * 4 + [["содержимое"]] * 4,
                                    [[(0, 0)]] * 8)
        # ... but only as a verb: содержимое is no reading of a verb's form.
        self.assertEqual(learned_senses.learned_entries(d, aligned, {"найти": "V", "содержимое": "N"})[0],
                         [("trouverez", "V", "найти", 4)])


class SettleClassesTest(unittest.TestCase):
    READINGS = {form: ru_readings.parse_readings(text) for form, text in (
        ("успешно", "успешно D - -,успешный A ns -"),
        ("по-английски", "по-английски D - -"),
        ("содержимое", "содержимый A ns N,содержимый A ns A,содержимое N ns N,содержимый E ns N"),
        ("политика", "политик N ms G,политика N fs N"),
        ("политический", "политический A ms N"),
        ("времени", "временить V s -,время N ns G,время N ns D,время N ns P"),
        ("эпохи", "эпоха N fs G,эпоха N fp N"),
        ("грузинский", "грузинский A ms N"),
        ("русский", "русский A ms N,русский N ms N"),
        ("запыхавшийся", "запыхаться E ms N"),
        ("беременная", "беременный A fs N,беременная N fs N"),
        ("несколько", "несколько D - -,несколько Q - N"),
        ("дерево", "дерево N ns N,дерево N ns A"),
        ("сажать", "сажать V - -"),
        ("печь", "печь V - -,печь N fs N,печь N fs A"),
        ("домой", "домой D - -"),
        ("нажмите", "нажать V p -"))}

    def test_translations_go_to_the_class_the_morphology_reads(self):
        d = direction("EN", [("successfully", [("N", ["успешно"])]),
                             ("in english", [("N", ["по-английски"])]),
                             ("contents", [("A", ["содержимое"])]),
                             ("politique", [("A", ["политический", "политика"]), ("N", ["политика"])]),
                             ("georgian", [("A", ["грузинский", "времени"]), ("N", ["грузинский", "эпохи"])]),
                             ("russian", [("N", ["русский"])]),
                             ("blown", [("A", ["запыхавшийся"])]),
                             ("pregnant", [("A", ["беременная"])]),
                             ("few", [("A", ["несколько"])]),
                             ("then", [("N", ["успешно"])]),
                             ("tree", [("N", ["дерево"]), ("V", ["дерево", "сажать"])]),
                             ("bake", [("V", ["печь", "нажмите"])]),
                             ("home", [("D", ["дома"]), ("V", ["домой"])]),
                             ("depress", [("V", ["дерево", "сажать"])]),
                             ("fell", [("V", ["дерево"])])])
        d.core_words = {"then": {"N"}}
        self.assertEqual(learned_senses.settle_classes(d, self.READINGS), (6, 2))
        cases = [("successfully", {"D": ["успешно"]}),
                 ("in english", {"D": ["по-английски"]}),
                 ("contents", {"N": ["содержимое"]}),
                 # a sense the noun already has is not written twice
                 ("politique", {"A": ["политический"], "N": ["политика"]}),
                 # an oblique case goes; a noun's part keeps the language's
                 # adjective, and a plural nominative stays
                 ("georgian", {"A": ["грузинский"], "N": ["грузинский", "эпохи"]}),
                 ("russian", {"N": ["русский"]}),
                 ("blown", {"A": ["запыхавшийся"]}),
                 # an adjective's feminine, though also a noun, and a
                 # numeral that is also an adverb stay
                 ("pregnant", {"A": ["беременная"]}),
                 ("few", {"A": ["несколько"]}),
                 # the core lexicon's parts are its own
                 ("then", {"N": ["успешно"]}),
                 # a verb's part keeps only verbs; a verb that is also a
                 # noun stays, and a verb's form is left to the verb
                 ("tree", {"N": ["дерево"], "V": ["сажать"]}),
                 ("bake", {"V": ["печь", "нажмите"]}),
                 ("home", {"D": ["дома", "домой"]}),
                 # a verb without a noun's part gains none: the stray noun
                 # goes beside a verb, and stays where it is alone
                 ("depress", {"V": ["сажать"]}),
                 ("fell", {"V": ["дерево"]})]
        for head, parts in cases:
            with self.subTest(head=head):
                self.assertEqual(d.entries.entries[head].parts, parts)

    def test_a_german_adjective_keeps_its_adverb(self):
        d = direction("DE", [("erfolgreich", [("A", ["успешный", "успешно"])]), ("inhalt", [("A", ["содержимое"])])])
        learned_senses.settle_classes(d, dict(self.READINGS, успешный=ru_readings.parse_readings("успешный A ms N")))
        self.assertEqual(d.entries.entries["erfolgreich"].parts, {"A": ["успешный", "успешно"]})
        self.assertEqual(d.entries.entries["inhalt"].parts, {"N": ["содержимое"]})

    def test_a_part_left_empty_goes_with_its_grammar(self):
        d = direction("DE", [])
        d.entries.add("inhalt", "A", "содержимое", "M")
        d.entries.add("zeitlich", "A", "времени")
        learned_senses.settle_classes(d, self.READINGS)
        self.assertEqual((d.entries.entries["inhalt"].parts, d.entries.entries["inhalt"].grammar),
                         ({"N": ["содержимое"]}, {}))
        # an oblique form alone in its part may be a word the morphology lacks
        self.assertEqual(d.entries.entries["zeitlich"].parts, {"A": ["времени"]})


class LearnedPhraseTest(unittest.TestCase):
    def test_terms_the_corpus_renders_one_way_become_entries(self):
        d = direction("DE", [("passiver", [("A", ["пассивный"])]), ("socket", [("N", ["носок"])]),
                             ("zugriff", [("N", ["доступ"])]), ("schlüssel", [("N", ["ключ"])]),
                             ("datei", [("N", ["файл"])]), ("öffnen", [("V", ["раскрывать"])]),
                             ("leiste", [("N", ["панель"])]), ("entfernter", [("A", ["удалённый"])]),
                             ("rechner", [("N", ["компьютер"])]), ("gespeicherte", [("A", ["сохранённый"])]),
                             ("sitzung", [("N", ["сессия"])])])
        d.entries.add("gespeicherte sitzung", "N", "сохранённый сеанс")
        d.entries.add("socket", "N", None, "M")
        d.core_words = {"der": {"T"}}
        cases = [
            # (source, Russian forms, Russian lemmas, links, times)
            # A new term: its rendering as the pair writes it.
            ("passiver socket", "пассивный сокет", "пассивный сокет", [(0, 0), (1, 1)], 3),
            # In a longer pair, with its noun in the dictionary form.
            ("passiver socket der datei", "пассивный сокет файла", "пассивный сокет файл",
             [(0, 0), (1, 1), (3, 2)], 1),
            # The first senses of its words say it already: ключ доступа.
            ("zugriff schlüssel", "ключ доступа", "ключ доступ", [(0, 1), (1, 0)], 4),
            # A verb and its object are no term.
            ("datei öffnen", "открыть файл", "открыть файл", [(0, 1), (1, 0)], 4),
            # The noun inflected (на панели) says nothing of the term alone.
            ("socket leiste", "на панели сокетов", "на панель сокет", [(0, 2), (1, 1)], 4),
            # Two renderings half and half.
            ("entfernter rechner", "удалённый узел", "удалённый узел", [(0, 0), (1, 1)], 3),
            ("entfernter rechner", "удалённый хост", "удалённый хост", [(0, 0), (1, 1)], 3),
            # A word outside the term links into its span.
            ("der socket leiste", "сокет панель", "сокет панель", [(0, 1), (1, 0), (2, 1)], 4),
            # The dictionary holds the term.
            ("gespeicherte sitzung", "сохранённая сессия", "сохранённый сессия", [(0, 0), (1, 1)], 4),
        ]
        forms, russian, lemmas, links = [], [], [], []
        for source, ru_forms, ru_lemmas, pair_links, times in cases:
            for _ in range(times):
                forms.append(source.split(" "))
                russian.append(ru_forms.split(" "))
                lemmas.append(ru_lemmas.split(" "))
                links.append(pair_links)
        aligned = word_alignment.Aligned(forms, lemmas, links, forms, russian)
        surfaces = {}
        phrases = source_terms.learned_phrases(d, aligned, surfaces=surfaces)
        self.assertEqual(phrases, [("passiv socket", "пассивный сокет", 4)])
        self.assertEqual(source_terms.add_phrases(d, phrases, surfaces), 1)
        # A German term takes the gender of its last word, under each
        # declined form of its adjective, those the text never wrote too.
        for head in ("passiver socket", "passiven socket", "passivem socket"):
            entry = d.entries.entries[head]
            self.assertEqual((entry.parts, entry.grammar), ({"N": ["пассивный сокет"]}, {"N": "M"}))

    def test_a_german_term_counts_its_declined_adjectives_together_and_takes_them_all(self):
        d = direction("DE", [("privat", [("A", ["частный"])]), ("schlüssel", [("N", ["ключ"])]),
                             ("alt", [("A", ["старый"])]), ("alter", [("N", ["возраст"])]),
                             ("name", [("N", ["имя"])])])
        # A declined form of an adjective in -t is an entry of its own.
        d.entries.add("privater", "A", "частный")
        cases = [
            # (source, Russian forms, Russian lemmas, times): two pairs of
            # each declined form, three of the term as a whole.
            ("privater schlüssel", "закрытый ключ", "закрытый ключ", 2),
            ("private schlüssel", "закрытый ключ", "закрытый ключ", 1),
            # The declined form whose rendering is no nominative is left out.
            ("privaten schlüssel", "закрытого ключа", "закрытый ключ", 2),
            # An adjective that spells a noun too (Alter) counts with its
            # other forms.
            ("alter name", "прежнее имя", "прежний имя", 2),
            ("alte name", "прежнее имя", "прежний имя", 1),
        ]
        forms, russian, lemmas, links = [], [], [], []
        for source, ru_forms, ru_lemmas, times in cases:
            forms += [source.split(" ")] * times
            russian += [ru_forms.split(" ")] * times
            lemmas += [ru_lemmas.split(" ")] * times
            links += [[(0, 0), (1, 1)]] * times
        aligned = word_alignment.Aligned(forms, lemmas, links, forms, russian)
        surfaces = {}
        self.assertEqual(source_terms.learned_phrases(d, aligned, surfaces=surfaces),
                         [("alt name", "прежнее имя", 3), ("privat schlüssel", "закрытый ключ", 3)])
        # The lookup finds a German adjective only as the text writes it:
        # the term is entered under each of its declined forms.
        self.assertEqual(surfaces["privat schlüssel"], [f"privat{e} schlüssel" for e in ("e", "em", "en", "er", "es")])
        self.assertEqual(surfaces["alt name"], [f"alt{e} name" for e in ("e", "em", "en", "er", "es")])

    def test_a_french_term_counts_in_both_numbers_and_is_entered_in_both(self):
        d = direction("FR", [("clé", [("N", ["клавиша"])]), ("privée", [("A", ["частный"])]),
                             ("barre", [("N", ["брусок"])]), ("barres", [("V", ["загораживать"])]),
                             ("titre", [("N", ["название"])]), ("mauvais", [("A", ["плохой"])]),
                             ("format", [("N", ["формат"])]), ("appel", [("N", ["обращение"])]),
                             ("système", [("N", ["система"])]), ("carnet", [("N", ["тетрадь"])]),
                             ("adresse", [("N", ["адрес"])]), ("phrase", [("N", ["фраза"])]),
                             ("passe", [("V", ["забегать"])]), ("possibilité", [("N", ["возможность"])]),
                             ("modifier", [("V", ["изменять"])])])
        d.entries.add_inflected("clés", "n", "clé")
        d.entries.add_inflected("carnets", "n", "carnet")
        d.entries.add_inflected("adresses", "n", "adresse")
        d.entries.add_inflected("privées", "E", "privée")
        cases = [
            # (source, Russian, links, times): two pairs of each number
            # make a term neither makes alone.
            ("clé privée", "закрытый ключ", [(0, 1), (1, 0)], 2),
            ("clés privées", "закрытый ключ", [(0, 1), (1, 0)], 2),
            # A plural's complement may be plural with it (панели
            # заголовков): those pairs count neither way, but the term is
            # entered in the plural too, though its noun in the plural is
            # a headword that is no noun (a form of barrer).
            ("barre de titre", "панель заголовка", [(0, 0), (2, 1)], 3),
            ("barres de titre", "панель заголовка", [(0, 0), (2, 1)], 2),
            # An adjective before its noun, a headword of its own in -s.
            ("mauvais formats", "неверный формат", [(0, 0), (1, 1)], 3),
            # A noun after the noun keeps its number.
            ("appel système", "системный вызов", [(0, 1), (1, 0)], 3),
            # The joiner elided onto the word after it.
            ("carnet d'adresses", "адресная книга", [(0, 1), (1, 0)], 2),
            ("carnets d'adresses", "адресная книга", [(0, 1), (1, 0)], 2),
            # A joined complement that the dictionary knows only as a
            # verb's form is a noun all the same; an infinitive is none.
            ("phrase de passe", "парольная фраза", [(0, 1), (2, 0)], 3),
            ("possibilité de modifier", "возможность изменения", [(0, 0), (2, 1)], 3),
        ]
        forms, russian, links = [], [], []
        for source, ru, pair_links, times in cases:
            forms += [source.split(" ")] * times
            russian += [ru.split(" ")] * times
            links += [pair_links] * times
        lemmas = [[{"заголовка": "заголовок"}.get(w, w) for w in ru] for ru in russian]
        surfaces = {}
        phrases = source_terms.learned_phrases(d, word_alignment.Aligned(forms, lemmas, links, forms, russian),
                                            surfaces=surfaces)
        self.assertEqual(phrases, [("appel système", "системный вызов", 3), ("barre de titre", "панель заголовка", 3),
                                   ("carnet d'adresses", "адресная книга", 4), ("clé privée", "закрытый ключ", 4),
                                   ("mauvais format", "неверный формат", 3),
                                   ("phrase de passe", "парольная фраза", 3)])
        self.assertEqual(surfaces, {"appel système": ["appel système", "appels système"],
                                    "phrase de passe": ["phrase de passe", "phrases de passe"],
                                    "barre de titre": ["barre de titre", "barres de titre"],
                                    "carnet d'adresses": ["carnet d'adresses", "carnets d'adresses"],
                                    "clé privée": ["clé privée", "clés privées"],
                                    "mauvais format": ["mauvais format", "mauvais formats"]})

    def test_a_noun_s_oblique_form_is_no_term_s_rendering(self):
        d = direction("FR", [("raccourci", [("N", ["ярлык"])]), ("clavier", [("N", ["клавиатура"])]),
                             ("touche", [("N", ["клавиша"])]), ("appel", [("N", ["обращение"])]),
                             ("système", [("N", ["система"])])])
        readings = {form: ru_readings.parse_readings(text) for form, text in (
            # клавиш, a rare noun of its own, is клавиша's genitive plural
            # (сочетание клавиш) here
            ("клавиш", "клавиш N ms N,клавиша N fp G"), ("системный", "системный A ms N"),
            ("вызов", "вызов N ms N"))}
        cases = [("raccourci clavier", "клавиш", [(0, 0), (1, 0)]), ("appel système", "системный вызов", [(0, 1), (1, 0)])]
        forms, russian, links = [], [], []
        for source, ru, pair_links in cases:
            forms += [source.split(" ")] * 3
            russian += [ru.split(" ")] * 3
            links += [pair_links] * 3
        aligned = word_alignment.Aligned(forms, russian, links, forms, russian, readings)
        self.assertEqual(source_terms.learned_phrases(d, aligned), [("appel système", "системный вызов", 3)])

    def test_a_rendering_that_leads_its_synonyms_clearly_in_many_packages_is_the_term_s(self):
        d = direction("EN", [("private", [("A", ["частный"])]), ("key", [("N", ["клавиша"])])])

        def learn(renderings):
            forms, russian, packages = [], [], []
            for rendering, given_by in renderings:
                for package in given_by:
                    forms.append(["private", "key"])
                    russian.append(rendering.split(" "))
                    packages.append((package,))
            aligned = word_alignment.Aligned(forms, russian, [[(0, 0), (1, 1)]] * len(forms), forms, russian)
            aligned.packages = packages
            return source_terms.learned_phrases(d, aligned)

        cases = [
            # (renderings with the package of each pair, learnt): half of
            # them, twice the next, from four packages against two.
            ([("закрытый ключ", "abcdabcd"), ("секретный ключ", "efef"), ("личный ключ", "ghgh")],
             [("private key", "закрытый ключ", 8)]),
            # One package's own wording leads nothing.
            ([("закрытый ключ", "aaaaaaaa"), ("секретный ключ", "efef"), ("личный ключ", "ghgh")], []),
            # The next rendering from as many packages.
            ([("закрытый ключ", "abcdabcd"), ("секретный ключ", "efgh"), ("личный ключ", "ijij")], []),
            # A lead too narrow.
            ([("закрытый ключ", "abcde"), ("секретный ключ", "fghi"), ("личный ключ", "jk")], []),
        ]
        for renderings, want in cases:
            with self.subTest(renderings=renderings):
                self.assertEqual(learn(renderings), want)

    def test_a_joining_word_and_a_rendering_of_one_word(self):
        d = direction("EN", [("table", [("N", ["таблица"])]), ("contents", [("N", ["содержимое"])]),
                             ("list", [("N", ["список"])]), ("files", [("N", ["файл"])]),
                             ("already", [("D", ["уже"])]), ("exists", [("V", ["существовать"])]),
                             ("more", [("D", ["более"])]), ("key", [("N", ["клавиша"])]),
                             ("error", [("N", ["ошибка"])]),
                             ("remote", [("A", ["дистанционный"])])])
        d.entries.add_inflected("keys", "n", "key")
        d.core_words = {"of": {"P"}}
        cases = [
            ("table of contents", "оглавление", "оглавление", [(0, 0), (2, 0)]),
            ("list of files", "список файлов", "список файл", [(0, 0), (2, 1)]),
            # A verb's form and an adverb make no term.
            ("already exists", "уже существует", "уже существовать", [(0, 0), (1, 1)]),
            ("more key", "более ключ", "более ключ", [(0, 0), (1, 1)]),
            # An English plural counts for its singular.
            ("remote keys", "дистанционный ключ", "дистанционный ключ", [(0, 0), (1, 1)]),
            # Words the pair's punctuation parted (Error: remote host ...).
            ("error remote", "ошибка удалённая", "ошибка удалённый", [(0, 0), (1, 1)]),
        ]
        forms, russian, lemmas, links = [], [], [], []
        for source, ru_forms, ru_lemmas, pair_links in cases:
            forms += [source.split(" ")] * 3
            russian += [ru_forms.split(" ")] * 3
            lemmas += [ru_lemmas.split(" ")] * 3
            links += [pair_links] * 3
        phrases = source_terms.learned_phrases(d, word_alignment.Aligned(forms, lemmas, links, forms, russian))
        self.assertEqual(phrases, [("remote key", "дистанционный ключ", 3), ("table of contents", "оглавление", 3)])
        source_terms.add_phrases(d, [("list of files", "список файлов", 3)])
        # A noun that governs the words after it is a word combination.
        self.assertEqual(d.entries.entries["list of files"].parts, {"N": ["WNсписок файлов"]})

    def test_french_en_joins_a_term(self):
        d = direction("FR", [("mise", [("N", ["ставка"])]), ("page", [("N", ["страница"])]),
                             ("fichier", [("N", ["файл"])])])
        d.core_words = {"en": {"P"}, "de": {"P"}}
        cases = [("mise en page", "вёрстка", [(0, 0), (2, 0)]),
                 # a preposition of its own between the words makes no term
                 ("fichier sur page", "файл на странице", [(0, 0), (2, 2)])]
        forms, russian, links = [], [], []
        for source, ru, pair_links in cases:
            forms += [source.split(" ")] * 3
            russian += [ru.split(" ")] * 3
            links += [pair_links] * 3
        phrases = source_terms.learned_phrases(d, word_alignment.Aligned(forms, russian, links, forms, russian))
        self.assertEqual(phrases, [("mise en page", "вёрстка", 3)])

    def test_french_a_and_de_with_its_article_join_a_term(self):
        d = direction("FR", [("boîte", [("N", ["коробка"])]), ("outil", [("N", ["орудие"])]),
                             ("gestion", [("N", ["ведение"])]), ("énergie", [("N", ["энергия"])]),
                             ("barre", [("N", ["брусок"])]), ("tâche", [("N", ["задача"])]),
                             ("faire", [("V", ["делать"])]), ("liste", [("N", ["перечень"])]),
                             ("lecture", [("N", ["чтение"])]), ("accès", [("N", ["доступ"])]),
                             ("page", [("N", ["страница"])]), ("construction", [("N", ["стройка"])]),
                             ("nouvelle", [("A", ["новый"]), ("N", ["новость"])]),
                             ("bureau", [("N", ["бюро"])]), ("distance", [("N", ["расстояние"])]),
                             ("distant", [("A", ["удалённый"])])])
        d.entries.add_inflected("outils", "n", "outil")
        d.entries.add_inflected("boîtes", "n", "boîte")
        d.core_words = {"à": {"P"}, "de": {"P"}, "la": {"R"}, "pour": {"P"}}
        cases = [
            # (source, Russian, Russian lemmas, links)
            ("boîte à outils", "панель инструментов", "панель инструмент", [(0, 0), (2, 1)]),
            ("boîtes à outils", "панель инструментов", "панель инструмент", [(0, 0), (2, 1)]),
            ("gestion de l'énergie", "управление питанием", "управление питание", [(0, 0), (2, 1)]),
            ("barre de la tâche", "панель задач", "панель задача", [(0, 0), (3, 1)]),
            # The translators' е for ё is written as the senses write it.
            ("bureau à distance", "удаленный рабочий стол", "удаленный рабочий стол", [(0, 1), (0, 2), (2, 0)]),
            # An infinitive after à says what is to be done with the noun.
            ("tâche à faire", "задача дел", "задача дело", [(0, 0), (2, 1)]),
            # A preposition of its own makes no term, nor does a word
            # outside the term that links into its span.
            ("liste pour lecture", "список чтения", "список чтение", [(0, 0), (2, 1)]),
            ("accès à la page", "доступ страница", "доступ страница", [(0, 0), (1, 1), (3, 1)]),
            # After an article, an adjective stands for a noun left out.
            ("construction de la nouvelle", "построение нового", "построение новый", [(0, 0), (3, 1)]),
        ]
        forms, russian, lemmas, links = [], [], [], []
        for source, ru, ru_lemmas, pair_links in cases:
            forms += [source.split(" ")] * 3
            russian += [ru.split(" ")] * 3
            lemmas += [ru_lemmas.split(" ")] * 3
            links += [pair_links] * 3
        surfaces = {}
        aligned = word_alignment.Aligned(forms, lemmas, links, forms, russian)
        phrases = source_terms.learned_phrases(d, aligned, surfaces=surfaces)
        self.assertEqual(phrases, [("barre de la tâche", "панель задач", 3), ("boîte à outils", "панель инструментов", 3),
                                   ("bureau à distance", "удалённый рабочий стол", 3),
                                   ("gestion de l'énergie", "управление питанием", 3)])
        # The lookup finds the term as the text writes it, in either number.
        self.assertEqual(surfaces["gestion de l'énergie"], ["gestion de l'énergie", "gestions de l'énergie"])
        self.assertEqual(surfaces["boîte à outils"], ["boîte à outils", "boîtes à outils"])
        # A word the senses write both ways is left as written.
        self.assertEqual(source_terms._yo_spellings({"удалённый", "все", "всё"}), {"удаленный": "удалённый"})
        # A complement with its article needs two packages; à, as de, one.
        aligned.packages = [("a",)] * len(forms)
        self.assertEqual([p[0] for p in source_terms.learned_phrases(d, aligned)], ["boîte à outils", "bureau à distance"])
        aligned.packages = [(p,) for p in ("ab" * len(forms))[:len(forms)]]
        self.assertEqual([p[0] for p in source_terms.learned_phrases(d, aligned)],
                         ["barre de la tâche", "boîte à outils", "bureau à distance", "gestion de l'énergie"])


class ReversedTermTest(unittest.TestCase):
    READINGS = {form: ru_readings.parse_readings(text) for form, text in (
        ("буфер", "буфер N ms N,буфер N ms A"), ("обмена", "обмен N ms G"),
        ("закрытый", "закрытый A ms N,закрытый A ms A,закрыть E ms N"), ("ключ", "ключ N ms N,ключ N ms A"),
        ("закрытого", "закрытый A ms G"), ("ключа", "ключ N ms G"), ("файл", "файл N ms N,файл N ms A"),
        ("дочерний", "дочерний A ms N,дочерний A ms A"), ("процесс", "процесс N ms N,процесс N ms A"),
        ("новый", "новый A ms N,новый A ms A"), ("копировать", "копировать V - -"), ("в", "в P - -"))}

    def _learn(self, cases, packages=True, language="EN", genders=None, adjectives=(), reversed_senses=None,
               read_beside=None):
        """The terms learnt from (source, Russian forms, Russian lemmas,
        links, packages) pairs; `genders` gives source nouns an entry with
        their gender, `adjectives` source words an adjective entry."""
        forward = direction(language, [("clipboard", [("N", ["буфер обмена"])]), ("private", [("A", ["частный"])]),
                                   ("key", [("N", ["ключ"])]), ("child", [("N", ["ребёнок"])]),
                                   ("process", [("N", ["процесс"])]), ("new", [("A", ["новый"])]),
                                   ("file", [("N", ["файл"])]), ("copy", [("V", ["копировать"])]),
                                   ("now", [("D", ["сейчас"])])])
        forward.core_words = {"to": {"P"}}
        if read_beside is not None:
            forward.compound_senses = read_beside
        for noun, gender in (genders or {}).items():
            forward.entries.add(noun, "N", "слово", gender)
        for adjective in adjectives:
            forward.entries.add(adjective, "A", "такой")
        out_of_ru = direction("RU", [("буфер", [("N", ["buffer"])]), ("обмен", [("N", ["exchange"])]),
                                     ("закрытый", [("A", ["closed"])]), ("ключ", [("N", ["key"])]),
                                     ("дочерний", [("A", ["daughterly"])]), ("процесс", [("N", ["process"])]),
                                     ("новый", [("A", ["new"])]), ("файл", [("N", ["file"])])]
                              if reversed_senses is None else reversed_senses, target=language)
        forms, russian, lemmas, links, names = [], [], [], [], []
        for source, ru_forms, ru_lemmas, pair_links, givers in cases:
            forms.append(source.split(" "))
            russian.append(ru_forms.split(" "))
            lemmas.append(ru_lemmas.split(" "))
            links.append(pair_links)
            names.append(tuple(givers))
        aligned = word_alignment.Aligned(forms, lemmas, links, forms, russian, self.READINGS)
        aligned.packages = names if packages else None
        terms = russian_terms.learned_reversed_terms(out_of_ru, aligned, forward)
        russian_terms.add_reversed_terms(out_of_ru, terms)
        return terms, out_of_ru

    def test_a_russian_term_the_corpus_renders_one_way_becomes_a_headword(self):
        cases = [
            # One source word for the term, linked to one of its words: the
            # forward dictionary gives the word the term as a sense.
            ("copy to clipboard", "копировать в буфер обмена", "копировать в буфер обмен", [(0, 0), (2, 2)], "a"),
            ("copy to clipboard", "копировать в буфер обмена", "копировать в буфер обмен", [(0, 0), (2, 2)], "b"),
            ("clipboard", "буфер обмена", "буфер обмен", [(0, 0)], "c"),
            # Two words for two: each linked.
            ("private key", "закрытый ключ", "закрытый ключ", [(0, 0), (1, 1)], "ab"),
            ("private key", "закрытый ключ", "закрытый ключ", [(0, 0), (1, 1)], "a"),
            # An oblique case counts for the term's dictionary form.
            ("private key", "закрытого ключа", "закрытый ключ", [(0, 0), (1, 1)], "c"),
            # The words' own first translations say it: new file.
            ("new file", "новый файл", "новый файл", [(0, 0), (1, 1)], "abc"),
            ("new file", "новый файл", "новый файл", [(0, 0), (1, 1)], "abc"),
            ("new file", "новый файл", "новый файл", [(0, 0), (1, 1)], "abc"),
            # One word unlinked, and "file" knows no "новый файл": no term.
            ("file", "новый файл", "новый файл", [(0, 1)], "a"),
            ("file", "новый файл", "новый файл", [(0, 1)], "b"),
            ("file", "новый файл", "новый файл", [(0, 1)], "c"),
        ]
        # Three pairs are needed: the oblique one is the private key's third.
        terms, out_of_ru = self._learn([c for c in cases if c[1] != "закрытого ключа"])
        self.assertEqual([t for t, _ in terms], ["буфер обмена"])
        terms, out_of_ru = self._learn(cases)
        self.assertEqual(terms, [("буфер обмена", [("clipboard", 3, 3)]),
                                 ("закрытый ключ", [("private key", 3, 3)])])
        self.assertEqual(out_of_ru.entries.entries["закрытый ключ"].parts, {"N": ["private key"]})
        self.assertEqual(out_of_ru.entries.entries["буфер обмена"].parts, {"N": ["clipboard"]})

    def test_a_demonstrative_makes_no_term(self):
        # Этот пароль rendered as mot de passe again and again (the aligner
        # tying этот to mot, ce to nothing) would make этот vanish from every
        # translation of the two words.
        readings = dict(self.READINGS)
        readings.update({form: ru_readings.parse_readings(text) for form, text in (
            ("этот", "этот A ms N,этот A ms A"), ("пароль", "пароль N ms N,пароль N ms A"),
            ("новый", "новый A ms N,новый A ms A"))})
        senses = [("этот", [("A", ["ce"])]), ("пароль", [("N", ["mot de passe"])]), ("новый", [("A", ["nouveau"])])]
        cases = [("mot de passe", "этот пароль", "этот пароль", [(0, 0), (2, 1)], "abc"),
                 ("nouveau mot", "новый пароль", "новый пароль", [(0, 0), (1, 1)], "abc")]
        self.READINGS, saved = readings, self.READINGS
        try:
            terms, _ = self._learn(cases * 3, language="FR", reversed_senses=senses,
                                   genders={"mot": "M", "passe": "M"})
        finally:
            self.READINGS = saved
        self.assertNotIn("этот пароль", [t for t, _ in terms])
        self.assertIn("новый пароль", [t for t, _ in terms])

    def test_a_german_noun_used_only_in_the_plural_renders_a_plural_term(self):
        # Anmeldedaten has no gender, but takes the plural's article as
        # учётные данные does; a singular Russian term needs the gender.
        readings = dict(self.READINGS)
        readings.update({form: ru_readings.parse_readings(text) for form, text in (
            ("учётные", "учётный A p N,учётный A p A"), ("учётных", "учётный A p G"),
            ("данные", "данные N p N,данные N p A,дать E p N,данный A p N,данный A p A"),
            ("данных", "данные N p G,данный A p G"), ("учётная", "учётный A fs N"),
            ("запись", "запись N fs N,запись N fs A"))})
        senses = [("учётный", [("A", ["Buchungs"])]), ("данные", [("N", ["Daten"])]),
                  ("данный", [("A", ["gegeben"])]), ("запись", [("N", ["Eintrag"])])]
        cases = [("anmeldedaten", "учётные данные", "учётный данные", [(0, 0), (0, 1)], "ab"),
                 ("anmeldedaten", "учётных данных", "учётный данные", [(0, 0), (0, 1)], "cd"),
                 ("anmeldekonto", "учётная запись", "учётный запись", [(0, 0), (0, 1)], "abcd")]
        self.READINGS, saved = readings, self.READINGS
        try:
            terms, out_of_ru = self._learn(cases * 2, language="DE", reversed_senses=senses,
                                           genders={"anmeldedaten": "P", "anmeldekonto": "P"})
        finally:
            self.READINGS = saved
        self.assertEqual(terms, [("учетные данные", [("anmeldedaten", 4, 4)])])

    def test_an_adjective_rendered_by_a_joined_noun_makes_a_term_though_its_words_say_it(self):
        # контрольный is contrôle, сумма somme: word by word the adjective's
        # noun would stand without its de (somme contrôle).
        readings = dict(self.READINGS)
        readings.update({form: ru_readings.parse_readings(text) for form, text in (
            ("контрольная", "контрольный A fs N"), ("сумма", "сумма N fs N"), ("файл", "файл N ms N"),
            ("настроек", "настройка N fp G"), ("отладочная", "отладочный A fs N"),
            ("информация", "информация N fs N"))})
        senses = [("контрольный", [("A", ["contrôle"])]), ("сумма", [("N", ["somme"])]),
                  ("файл", [("N", ["fichier"])]), ("настройка", [("N", ["paramètre"])]),
                  ("отладочный", [("A", ["débogage"])]), ("информация", [("N", ["information"])])]
        cases = [
            ("somme de contrôle", "контрольная сумма", "контрольный сумма", [(0, 1), (2, 0)], "abc"),
            # a noun's genitive the generator joins itself (fichier de paramètres)
            ("fichier de paramètres", "файл настроек", "файл настройка", [(0, 0), (2, 1)], "abc"),
            # a plural head for the Russian singular would take the
            # singular's article (l'informations)
            ("informations de débogage", "отладочная информация", "отладочный информация", [(0, 1), (2, 0)], "abc"),
        ]
        self.READINGS, saved = readings, self.READINGS
        try:
            terms, out_of_ru = self._learn(cases * 3, language="FR", reversed_senses=senses,
                                           genders={"somme": "F", "fichier": "M", "paramètre": "M",
                                                    "information": "F"})
        finally:
            self.READINGS = saved
        self.assertEqual(terms, [("контрольная сумма", [("somme de contrôle", 3, 3)])])

    def test_a_term_met_only_in_oblique_cases_is_learnt_in_its_dictionary_form(self):
        # Создать резервную копию, из резервных копий: the term is never in
        # the nominative, and the source says it in the plural too.
        readings = dict(self.READINGS)
        readings.update({form: ru_readings.parse_readings(text) for form, text in (
            ("резервную", "резервный A fs A"), ("копию", "копия N fs A"),
            ("резервных", "резервный A p G"), ("копий", "копия N fp G"), ("из", "из P - -"),
            ("создать", "создать V - -"))})
        senses = [("резервный", [("A", ["spare"])]), ("копия", [("N", ["copy"])])]
        cases = {
            "EN": ([("create backup", "создать резервную копию", "создать резервный копия", [(0, 0), (1, 1), (1, 2)]),
                    ("from backups", "из резервных копий", "из резервный копия", [(1, 1), (1, 2)]),
                    # copy is no noun here: its plural is left out
                    ("from backup copies", "из резервных копий", "из резервный копия", [(1, 1), (2, 2)])],
                   {"backup": "N"}, "backup"),
            "DE": ([("sicherungskopie erstellen", "создать резервную копию", "создать резервный копия",
                     [(1, 0), (0, 1), (0, 2)]),
                    ("aus sicherungskopien", "из резервных копий", "из резервный копия", [(1, 1), (1, 2)]),
                    ("aus sicherungskopien", "из резервных копий", "из резервный копия", [(1, 1), (1, 2)])],
                   {"sicherungskopie": "F"}, "sicherungskopie"),
        }
        for language, (pairs, genders, rendering) in cases.items():
            with self.subTest(language=language):
                self.READINGS, saved = readings, self.READINGS
                try:
                    # One pair in the singular: the plural ones make the three.
                    terms, out_of_ru = self._learn([pairs[0] + ("abc",)] + [p + ("abc",) for p in pairs[1:]] * 2,
                                                   language=language, genders=genders, reversed_senses=senses)
                finally:
                    self.READINGS = saved
                self.assertEqual([(t, f[0][0]) for t, f in terms], [("резервная копия", rendering)])
                self.assertEqual(out_of_ru.entries.entries["резервная копия"].parts["N"][0], rendering)
        # сообщения may be a genitive singular too: the adjective says it is
        # the plural, which the source says as well.
        readings.update({form: ru_readings.parse_readings(text) for form, text in (
            ("старые", "старое N np N,старый A p N"),
            ("сообщения", "сообщение N ns G,сообщение N np N"))})
        pairs = [("old messages", "старые сообщения", "старый сообщение", [(0, 0), (1, 1)], "abc")] * 3
        self.READINGS, saved = readings, self.READINGS
        try:
            terms, _ = self._learn(pairs, genders={"message": "N"},
                                   reversed_senses=[("старый", [("A", ["ancient"])]), ("сообщение", [("N", ["note"])])])
        finally:
            self.READINGS = saved
        self.assertEqual(terms, [("старое сообщение", [("old message", 3, 3)])])
        # An action and its object in the genitive is a verb's phrase in the
        # source (save files), however often it comes.
        readings.update({form: ru_readings.parse_readings(text) for form, text in (
            ("сохранения", "сохранение N ns G,сохранение N np N"), ("файлов", "файл N mp G"))})
        pairs = [("save files", "сохранения файлов", "сохранение файл", [(0, 0), (1, 1)], "abc")] * 3
        self.READINGS, saved = readings, self.READINGS
        try:
            self.assertEqual(self._learn(pairs, genders={"file": "N"})[0], [])
        finally:
            self.READINGS = saved
        # French adjectives agree with a plural noun: the singular cannot be told.
        pairs = [("des copies privées", "из резервных копий", "из резервный копия", [(1, 2), (2, 1)], "abc")] * 3
        self.READINGS, saved = readings, self.READINGS
        try:
            self.assertEqual(self._learn(pairs, language="FR", reversed_senses=senses)[0], [])
        finally:
            self.READINGS = saved

    def test_a_sense_read_beside_a_compound_s_head_makes_no_term(self):
        cases = [("clipboard", "буфер обмена", "буфер обмен", [(0, 0)], p) for p in "abc"]
        self.assertEqual([t for t, _ in self._learn(cases)[0]], ["буфер обмена"])
        self.assertEqual(self._learn(cases, read_beside={"clipboard": "буфер обмена"})[0], [])

    def test_a_term_rendered_by_fewer_words_than_its_own_is_learnt(self):
        # Word by word the lookup says preliminary preview: the corpus's
        # preview is просмотр's first translation alone, yet the term's.
        readings = dict(self.READINGS)
        readings.update({form: ru_readings.parse_readings(text) for form, text in (
            ("предварительный", "предварительный A ms N,предварительный A ms A"),
            ("просмотр", "просмотр N ms N,просмотр N ms A"))})
        senses = [("предварительный", [("A", ["preliminary"])]), ("просмотр", [("N", ["preview", "view"])]),
                  ("новый", [("A", ["new"])]), ("файл", [("N", ["file"])])]
        cases = [("preview", "предварительный просмотр", "предварительный просмотр", [(0, 0), (0, 1)], "abc")] * 3
        # The words' own first translations, all of them, make no term.
        cases += [("new file", "новый файл", "новый файл", [(0, 0), (1, 1)], "abc")] * 3
        self.READINGS, saved = readings, self.READINGS
        try:
            terms, _ = self._learn(cases, reversed_senses=senses)
        finally:
            self.READINGS = saved
        self.assertEqual(terms, [("предварительный просмотр", [("preview", 3, 3)])])

    def test_terms_the_words_translate_alone_or_no_noun_renders_are_left_out(self):
        readings = dict(self.READINGS)
        readings.update({form: ru_readings.parse_readings(text) for form, text in (
            ("ваш", "ваш M ms N"), ("выбор", "выбор N ms N"), ("данный", "данный A ms N"),
            ("момент", "момент N ms N,момент N ms A"), ("интерактивная", "интерактивный A fs N"),
            ("консоль", "консоль N fs N"), ("неверное", "неверный A ns N"), ("количество", "количество N ns N"))})
        cases = [
            # (source, Russian, links): a pronoun, a word the morphology does
            # not know, no noun in the rendering, more source words than Russian.
            ("your choice", "ваш выбор", [(0, 0), (1, 1)]),
            ("mute unmute", "вкл выкл", [(0, 0), (1, 1)]),
            ("now", "данный момент", [(0, 0), (0, 1)]),
            ("interactive python console", "интерактивная консоль", [(0, 0), (1, 1), (2, 1)]),
            # A rendering that ends on its joiner (invalid number of files).
            ("invalid number of", "неверное количество", [(0, 0), (1, 1), (2, 1)]),
        ]
        for source, russian, links in cases:
            with self.subTest(russian=russian):
                self.READINGS, saved = readings, self.READINGS
                try:
                    terms, _ = self._learn([(source, russian, russian, links, "abc")] * 4)
                finally:
                    self.READINGS = saved
                self.assertEqual(terms, [])

    def test_a_span_a_genitive_of_the_same_words_continues_is_no_term(self):
        # The aligner left файла unlinked beside закрытый ключ: the source's
        # words render the longer phrase, not the span.
        readings = dict(self.READINGS)
        readings["файла"] = ru_readings.parse_readings("файл N ms G")
        cut = [("private keyfile", "закрытый ключ файла", "закрытый ключ файл", [(0, 0), (1, 1)], "abc")] * 3
        linked_elsewhere = [("private key of file", "закрытый ключ файла", "закрытый ключ файл",
                             [(0, 0), (1, 1), (3, 2)], "abc")] * 3
        self.READINGS, saved = readings, self.READINGS
        try:
            self.assertEqual(self._learn(cut)[0], [])
            self.assertEqual(self._learn(linked_elsewhere)[0], [("закрытый ключ", [("private key", 3, 3)])])
        finally:
            self.READINGS = saved

    def test_german_takes_a_compound_or_an_adjective_and_its_noun_in_the_nominative(self):
        cases = [("zwischenablage", "буфер обмена", "буфер обмен", [(0, 0), (0, 1)], "abc")] * 3 + \
            [("privater schlüssel", "закрытый ключ", "закрытый ключ", [(0, 0), (1, 1)], "abc")] * 3 + \
            [("dateiprozess", "дочерний процесс", "дочерний процесс", [(0, 0), (0, 1)], "abc")] * 3
        # dateiprozess has no gender: its article would be wrong; nor has
        # schlüssel here, nor is privater known as an adjective.
        self.assertEqual(self._learn(cases, language="DE", genders={"zwischenablage": "F"})[0],
                         [("буфер обмена", [("zwischenablage", 3, 3)])])
        # The adjective as the text declined it counts in the nominative of
        # its noun's gender, which the entry holds for the generator.
        declined = [("privaten schlüssel", "закрытый ключ", "закрытый ключ", [(0, 0), (1, 1)], "a"),
                 ("privater schlüssel", "закрытый ключ", "закрытый ключ", [(0, 0), (1, 1)], "b"),
                 ("privatem schlüssel", "закрытый ключ", "закрытый ключ", [(0, 0), (1, 1)], "c"),
                 ("neue datei", "новый файл", "новый файл", [(0, 0), (1, 1)], "abc")] + \
            [("neue datei", "новый файл", "новый файл", [(0, 0), (1, 1)], "abc")] * 2
        terms, out_of_ru = self._learn(declined, language="DE", genders={"schlüssel": "M", "datei": "F"},
                                       adjectives=("privat", "neu"))
        self.assertEqual(terms, [("закрытый ключ", [("privater schlüssel", 3, 3)]),
                                 ("новый файл", [("neue datei", 3, 3)])])
        self.assertEqual(out_of_ru.entries.entries["закрытый ключ"].parts, {"N": ["privater schlüssel"]})
        # What the words give one by one (neu, datei) needs no entry, though
        # the declined adjective is a headword of its own (neue), nor
        # does a headword in -e decline from itself (erste: erster).
        readings = dict(self.READINGS)
        readings.update((form, ru_readings.parse_readings(text)) for form, text in (
            ("первый", "первый A ms N"), ("параметр", "параметр N ms N")))
        self.READINGS, saved = readings, self.READINGS
        try:
            terms, _ = self._learn(declined + [("ersten parameter", "первый параметр", "первый параметр",
                                                [(0, 0), (1, 1)], "abc")] * 3,
                                   language="DE", genders={"schlüssel": "M", "datei": "F", "parameter": "M"},
                                   adjectives=("privat", "neu", "neue", "erste"),
                                   reversed_senses=[("новый", [("A", ["neu"])]), ("файл", [("N", ["datei"])]),
                                                    ("первый", [("A", ["erstrangig"])])])
        finally:
            self.READINGS = saved
        self.assertEqual([(t, f[0][0]) for t, f in terms],
                         [("закрытый ключ", "privater schlüssel"), ("первый параметр", "erster parameter")])
        self.assertEqual([t for t, _ in self._learn(cases, language="FR")[0]],
                         ["буфер обмена", "дочерний процесс", "закрытый ключ"])
        # A French article elided onto the term's first word is left out.
        cases = [("l'entrée standard", "стандартный ввод", "стандартный ввод", [(0, 1), (1, 0)], "ab")] * 3
        self.READINGS, saved = dict(self.READINGS), self.READINGS
        try:
            self.READINGS.update({"стандартный": ru_readings.parse_readings("стандартный A ms N"),
                                  "ввод": ru_readings.parse_readings("ввод N ms N")})
            self.assertEqual(self._learn(cases, language="FR")[0], [("стандартный ввод", [("entrée standard", 3, 2)])])
        finally:
            self.READINGS = saved

    def test_a_term_one_package_alone_uses_is_no_evidence(self):
        cases = [("child process", "дочерний процесс", "дочерний процесс", [(0, 0), (1, 1)], "a")] * 5
        self.assertEqual(self._learn(cases)[0], [])
        cases[-1] = cases[-1][:4] + ("b",)
        self.assertEqual(self._learn(cases)[0], [("дочерний процесс", [("child process", 5, 2)])])
        # Without a package list the pairs alone count.
        cases = cases[:3]
        self.assertEqual(self._learn(cases, packages=False)[0], [("дочерний процесс", [("child process", 3, 2)])])

    def test_a_source_word_linked_outside_the_term_or_a_split_rendering_gives_none(self):
        cases = [
            # "process" links both into the term and out of it.
            ("child process", "дочерний процесс процесс", "дочерний процесс процесс", [(0, 0), (1, 1), (1, 2)], "ab"),
            # Source words far apart are no rendering.
            ("child new file process", "дочерний процесс", "дочерний процесс", [(0, 0), (3, 1)], "ab"),
        ] * 3
        self.assertEqual(self._learn(cases)[0], [])
        cases = [("child process", "дочерний процесс", "дочерний процесс", [(0, 0), (1, 1)], "ab")] * 3 + \
            [("subprocess", "дочерний процесс", "дочерний процесс", [(0, 0), (0, 1)], "ab")] * 4
        self.assertEqual(self._learn(cases)[0], [("дочерний процесс", [("subprocess", 4, 2)])])


class ReversedTermHeadwordTest(unittest.TestCase):
    READINGS = {form: ru_readings.parse_readings(text) for form, text in (
        ("адресная", "адресный A fs N"), ("книга", "книга N fs N"), ("учетные", "учетный A p N"),
        ("данные", "данные N p N,данный A p N"), ("закрытый", "закрытый A ms N,закрыть E ms N"),
        ("ключ", "ключ N ms N"), ("буфер", "буфер N ms N"), ("обмена", "обмен N ms G"),
        ("рабочая", "рабочий A fs N,рабочая N fs N"), ("область", "область N fs N"))}

    def test_a_term_s_declined_adjectives_give_it_a_headword_of_their_lemmas(self):
        cases = [
            # The Russian lookup finds адресную книгу through адресный.
            ("адресная книга", "адресный книга"),
            ("учетные данные", "учетный данные"),
            ("рабочая область", "рабочий область"),
            # Its first word is its lemma already, or the noun.
            ("закрытый ключ", None),
            ("буфер обмена", None),
        ]
        for term, want in cases:
            with self.subTest(term=term):
                self.assertEqual(russian_terms.lemma_headword(term, self.READINGS), want)
        out_of_ru = direction("RU", [("адресный", [("A", ["address"])])], target="DE")
        russian_terms.add_reversed_terms(out_of_ru, [("адресная книга", [("adressbuch", 12, 4)])], self.READINGS)
        for head in ("адресная книга", "адресный книга"):
            self.assertEqual(out_of_ru.entries.entries[head].parts, {"N": ["adressbuch"]})


class FixedPhraseTest(unittest.TestCase):
    READINGS = {form: ru_readings.parse_readings(text) for form, text in (
        ("в", "в P - -"), ("виде", "вид N ms P"), ("списка", "список N ms G"), ("по", "по P - -"),
        ("умолчанию", "умолчание N ns D"), ("для", "для P - -"), ("добавления", "добавление N ns G"),
        ("файла", "файл N ms G"), ("файле", "файл N ms P"), ("используется", "использоваться V - -"))}

    def _aligned(self, cases):
        forms, russian, links, packages = [], [], [], []
        for source, ru, pair_links, given_by in cases:
            for package in given_by:
                forms.append(source.split(" "))
                russian.append(ru.split(" "))
                links.append(pair_links)
                packages.append((package,))
        aligned = word_alignment.Aligned(forms, russian, links, forms, russian, self.READINGS)
        aligned.packages = packages
        return aligned

    def test_a_phrase_the_corpus_renders_as_a_unit_becomes_a_preposition_or_an_adverb(self):
        d = direction("FR", [("sous", [("P", ["под"])]), ("forme", [("N", ["форма"])]), ("de", [("P", ["из"])]),
                             ("liste", [("N", ["список"])]), ("par", [("P", ["через"])]),
                             ("défaut", [("N", ["недостаток"])]), ("pour", [("P", ["для"])]),
                             ("ajouter", [("V", ["добавить"])]), ("fichier", [("N", ["файл"])]),
                             ("dans", [("P", ["в"])]), ("le", [("T", [])]), ("utilisé", [("E", ["используемый"])])])
        d.core_words = {"sous": {"P"}, "de": {"P"}, "par": {"P"}, "pour": {"P"}, "dans": {"P"}, "le": {"T"}}
        cases = [
            # (French, Russian, links, the package of each pair)
            # The noun links to виде; the preposition before it goes with
            # it, and the phrase ends in one: a preposition of the genitive.
            ("sous forme de liste", "в виде списка", [(1, 1), (3, 2)], "abcdefgh"),
            # An adverb: what par and défaut say word by word is no help.
            ("utilisé par défaut", "используется по умолчанию", [(0, 0), (2, 2)], "abcdefgh"),
            # A preposition before a verb is syntax.
            ("pour ajouter le fichier", "для добавления файла", [(1, 1), (3, 2)], "abcdefgh"),
            # What the words say one by one: в файле.
            ("dans le fichier", "в файле", [(0, 0), (2, 1)], "abcdefgh"),
        ]
        aligned = self._aligned(cases)
        fixed = fixed_phrases.learned_fixed_into_russian(d, aligned)
        self.assertEqual([(f.phrase, f.rendering, f.pairs, f.governs) for f in fixed],
                         [("par défaut", "по умолчанию", 8, False), ("sous forme de", "в виде", 8, True)])
        fixed_phrases.add_fixed_into_russian(d, fixed, self.READINGS)
        self.assertEqual(d.entries.entries["sous forme de"].parts, {"P": ["Рв виде"]})
        self.assertEqual(d.entries.entries["par défaut"].parts, {"D": ["по умолчанию"]})
        # One package's wording, or too few pairs, make no phrase; fewer
        # pairs do when each comes from a package of its own.
        for given_by, found in (("aaaaaaaa", 0), ("abcdeab", 0), ("abcd", 0), ("abcdef", 1)):
            with self.subTest(given_by=given_by):
                cases = [("utilisé par défaut", "используется по умолчанию", [(0, 0), (2, 2)], given_by)]
                self.assertEqual(len(fixed_phrases.learned_fixed_into_russian(d, self._aligned(cases))), found)

    def test_renderings_that_one_preposition_governs_pool_and_the_corpus_gives_its_case(self):
        d = direction("FR", [("à", [("P", ["в"])]), ("partir", [("V", ["уходить"])]), ("de", [("P", ["из"])]),
                             ("version", [("N", ["версия"])]), ("fichier", [("N", ["файл"])]),
                             ("pour", [("P", ["для"])]), ("ajouter", [("V", ["добавить"])]),
                             ("plan", [("N", ["план"])]), ("premier", [("O", ["первый"])]), ("au", [("P", ["в"])]),
                             ("menu", [("N", ["меню"])])])
        d.core_words = {"à": {"P"}, "de": {"P"}, "du": {"P"}, "pour": {"P"}, "au": {"P"}, "premier": {"O"},
                        "la": {"T"}}
        readings = dict(self.READINGS)
        readings.update((form, ru_readings.parse_readings(text)) for form, text in (
            ("начиная", "начинать G - -"), ("с", "с P - -"), ("со", "с P - -"), ("из", "из P - -"),
            ("на", "на P - -"), ("версии", "версия N fs G,версия N fs D,версия N fs P,версия N fp N"),
            ("меню", "меню N ns N,меню N ns G"), ("файлов", "файл N mp G"),
            ("переднем", "передний A ms P"), ("плане", "план N ms P")))
        cases = [
            # partir links to the gerund, whose preposition goes with it
            ("à partir de la version", "начиная с версии", [(1, 0), (4, 2)], "abcd"),
            ("à partir du fichier", "с файла", [(1, 0), (3, 1)], "efg"),
            ("à partir du fichier", "со файла", [(1, 0), (3, 1)], "h"),
            # one package's odd rendering loses
            ("à partir du menu", "из меню", [(1, 0), (3, 1)], "ij"),
            # a verb that a noun renders is no compound preposition
            ("pour ajouter des fichiers", "для добавления файлов", [(1, 1), (3, 2)], "abcdefgh"),
            # an ordinal makes the phrase's content
            ("au premier plan", "на переднем плане", [(1, 1), (2, 2)], "abcdef"),
        ]
        aligned = self._aligned(cases)
        aligned.readings = readings
        readings["файла"] = ru_readings.parse_readings("файл N ms G")
        fixed = fixed_phrases.learned_fixed_into_russian(d, aligned)
        self.assertEqual([(f.phrase, f.rendering, f.pairs, f.packages) for f in fixed],
                         [("au premier plan", "на переднем плане", 6, 6), ("à partir de", "начиная с", 8, 8)])
        fixed_phrases.add_fixed_into_russian(d, fixed, readings)
        # версии may be a dative or prepositional too, but of the cases of
        # с only the genitive
        self.assertEqual(d.entries.entries["à partir de"].parts, {"P": ["Рначиная с"]})
        self.assertEqual(d.entries.entries["au premier plan"].parts, {"D": ["на переднем плане"]})
        # Where the words after it stand in two of its cases, the
        # preposition's case stays its own choice.
        preposition = lambda w: w in ("с", "со")
        self.assertIsNone(fixed_phrases._governed_case("с", preposition, {"версии": 3, "файлом": 3}, dict(
            readings, файлом=ru_readings.parse_readings("файл N ms I"))))

    def test_every_form_of_a_phrase_counts_and_a_missing_link_is_no_attempt(self):
        d = direction("FR", [("sous", [("P", ["под"])]), ("forme", [("N", ["форма"])]), ("de", [("P", ["из"])]),
                             ("liste", [("N", ["список"])]), ("texte", [("N", ["текст"])]),
                             ("image", [("N", ["образ"])]), ("comme", [("C", ["как"])])])
        d.core_words = {"sous": {"P"}, "de": {"P"}, "du": {"P"}}
        readings = dict(self.READINGS)
        readings.update((form, ru_readings.parse_readings(text)) for form, text in (
            ("текста", "текст N ms G"), ("изображения", "изображение N ns G"), ("или", "или C - -"),
            ("как", "как C - -")))
        cases = [
            ("sous forme de liste", "в виде списка", [(1, 1), (3, 2)], "abc"),
            # the preposition contracted with the article, or elided
            ("sous forme du texte", "в виде текста", [(1, 1), (3, 2)], "de"),
            ("sous forme d'image", "в виде изображения", [(1, 1), (2, 2)], "fgh"),
            # the aligner linked forme nowhere: no evidence either way
            ("sous forme de liste", "как список", [(3, 1)], "ijklmnopqrst"),
        ]
        fixed = fixed_phrases.learned_fixed_into_russian(d, self._aligned(cases))
        self.assertEqual([(f.phrase, f.rendering, f.pairs, f.governs) for f in fixed],
                         [("sous forme de", "в виде", 8, True)])

    def test_a_repeated_rendering_counts_once_and_a_pronoun_makes_no_phrase(self):
        forward = direction("EN", [("as", [("C", ["как"])]), ("list", [("N", ["список"])]),
                                   ("or", [("C", ["или"])]), ("in", [("P", ["в"])]), ("which", [("F", ["который"])])])
        forward.core_words = {"as": {"C"}, "or": {"C"}, "in": {"P"}, "which": {"F"}}
        out_of_ru = direction("RU", [("вид", [("N", ["view"])]), ("список", [("N", ["list"])]),
                                     ("котор", [("N", ["kotor"])])], target="EN")
        readings = dict(self.READINGS)
        readings.update((form, ru_readings.parse_readings(text)) for form, text in (
            ("котором", "котор N ms I,который A ms P"), ("или", "или C - -")))
        cases = [
            # виде links to both copies of "as"
            ("as list or as list", "в виде списка или списка", [(0, 1), (3, 1), (1, 2), (4, 4)], "abcdefgh"),
            # котором reads first as a noun, but is a pronoun's form
            ("in which", "в котором", [(0, 0), (1, 1)], "abcdefgh"),
        ]
        aligned = self._aligned(cases)
        aligned.readings = readings
        fixed = fixed_phrases.learned_fixed_out_of_russian(out_of_ru, aligned, forward)
        self.assertEqual([(f.phrase, f.rendering, f.pairs) for f in fixed], [("в виде", "as", 8)])

    def test_a_determiner_inside_makes_a_phrase_only_one_word_renders(self):
        forward = direction("EN", [("including", [("P", ["включая"])]), ("in", [("P", ["в"])]),
                                   ("all", [("A", ["весь"])]), ("users", [("N", ["пользователь"])]),
                                   ("for", [("P", ["для"])])])
        forward.core_words = {"including": {"P"}, "in": {"P"}, "for": {"P"}, "all": {"A"}}
        out_of_ru = direction("RU", [("число", [("N", ["number"])]), ("пользователь", [("N", ["user"])])],
                              target="EN")
        readings = dict(self.READINGS)
        readings.update((form, ru_readings.parse_readings(text)) for form, text in (
            ("том", "тот A ms P,том N ms N"), ("числе", "число N ns P"), ("всех", "весь A p G"),
            ("пользователей", "пользователь N mp G")))
        cases = [
            ("в том числе", "including", [(1, 0), (2, 0)], "abcdef"),
            ("для всех пользователей", "for all users", [(1, 1), (2, 2)], "abcdefgh"),
        ]
        aligned = self._aligned([(en, ru, [(j, i) for i, j in links], by) for ru, en, links, by in cases])
        aligned.readings = readings
        fixed = fixed_phrases.learned_fixed_out_of_russian(out_of_ru, aligned, forward)
        self.assertEqual([(f.phrase, f.rendering, f.pairs) for f in fixed], [("в том числе", "including", 6)])

    def test_a_russian_phrase_rendered_by_a_conjunction_governs_the_genitive(self):
        forward = direction("EN", [("as", [("C", ["как"])]), ("list", [("N", ["список"])]),
                                   ("by", [("P", ["через"])]), ("default", [("N", ["невыполнение"])]),
                                   ("used", [("E", ["используемый"])])])
        forward.core_words = {"as": {"C"}, "by": {"P"}}
        out_of_ru = direction("RU", [("вид", [("N", ["view"])]), ("умолчание", [("N", ["silence"])]),
                                     ("список", [("N", ["list"])])], target="EN")
        cases = [
            ("as list", "в виде списка", [(0, 1), (1, 2)], "abcdefgh"),
            ("used by default", "используется по умолчанию", [(0, 0), (2, 2)], "abcdefgh"),
        ]
        aligned = self._aligned(cases)
        fixed = fixed_phrases.learned_fixed_out_of_russian(out_of_ru, aligned, forward)
        self.assertEqual([(f.phrase, f.rendering) for f in fixed], [("в виде", "as"), ("по умолчанию", "by default")])
        fixed_phrases.add_fixed_out_of_russian(out_of_ru, fixed, self.READINGS, forward)
        entry = out_of_ru.entries.entries["в виде"]
        self.assertEqual((entry.parts, entry.grammar), ({"P": ["as"]}, {"P": "Р"}))
        self.assertEqual(out_of_ru.entries.entries["по умолчанию"].parts, {"D": ["by default"]})


class TermReadingTest(unittest.TestCase):
    def test_a_rendering_the_morphology_rejects_gives_no_term(self):
        # Both renderings pass the ending test; only the readings tell that
        # параметры is no genitive.
        d = direction("EN", [("figure", [("N", ["рисунок"])]), ("options", [("N", ["опция", "параметр"])]),
                             ("socket", [("N", ["носок"])]), ("passive", [("A", ["пассивный"])])])
        readings = {form: ru_readings.parse_readings(text) for form, text in (
            ("рисунок", "рисунок N ms NA"), ("параметры", "параметр N mp N,параметр N mp A"),
            ("пассивный", "пассивный A ms N,пассивный A ms A"), ("сокет", "сокет N ms NA"))}
        forms = [["figure", "options"]] * 3 + [["passive", "socket"]] * 3
        russian = [["рисунок", "параметры"]] * 3 + [["пассивный", "сокет"]] * 3
        lemmas = [["рисунок", "параметр"]] * 3 + [["пассивный", "сокет"]] * 3
        # The aligner's links cross as for a genitive (options: рисунок).
        links = [[(0, 1), (1, 0)]] * 3 + [[(0, 0), (1, 1)]] * 3
        aligned = word_alignment.Aligned(forms, lemmas, links, forms, russian, readings)
        self.assertEqual(source_terms.learned_phrases(d, aligned), [("passive socket", "пассивный сокет", 3)])
        # Without the morphology the ending test alone lets both in.
        aligned.readings = None
        self.assertEqual([p[0] for p in source_terms.learned_phrases(d, aligned)], ["figure options", "passive socket"])


class DictionaryFormTest(unittest.TestCase):
    READINGS = {form: ru_readings.parse_readings(text) for form, text in (
        ("адресную", "адресный A fs A"), ("книгу", "книга N fs A"),
        ("адресные", "адресный A p N,адресный A p A"), ("книги", "книга N fs G,книга N fp N,книга N fp A"),
        ("закрытых", "закрытый A p G,закрытый A p A,закрыть E p G"), ("ключей", "ключ N mp G"),
        ("закрытого", "закрытый A ms G,закрытый A ns G,закрыть E ms G"), ("ключа", "ключ N ms G"),
        ("доступа", "доступ N ms G"), ("рабочей", "рабочий A fs G,рабочий A fs D,рабочий A fs P"),
        ("области", "область N fs G,область N fs D,область N fs P,область N fp N"),
        ("общего", "общий A ms G,общий A ns G"), ("доступа", "доступ N ms G"),
        ("учётных", "учётный A p G,учётный A p P"), ("данных", "данные N p G,данный A p G"),
        ("главном", "главный A ms P,главный A ns P"), ("окне", "окно N ns P"),
        ("синей", "синий A fs G,синий A fs P"), ("кнопке", "кнопка N fs D,кнопка N fs P"),
        ("на", "на P - -"), ("файлы", "файл N mp N,файл N mp A"), ("новый", "новый A ms N"),
        ("всех", "весь A p G,весь A p A,весь A p P"), ("слоев", "слой N mp G"),
        ("старые", "старое N np N,старое N np A,старый A p N,старый A p A"),
        ("сообщения", "сообщение N ns G,сообщение N np N,сообщение N np A"),
        ("данные", "данные N p N,данные N p A,данный A p N,данный A p A"), ("пользователя", "пользователь N ms G"),
        # the morphology's line as it gives it, a name's readings first
        ("поля", "Поль N msa G,Поль N msa A,Поля N fsa N,поле N ns G,поле N np N,поле N np A,полоть G - -"),
        ("ввода", "ввод N ms G"), ("Москвы", "Москва N fs G"), ("реки", "река N fs G,река N fp N"),
        ("второй", "втора N fs I,два A ms N,два A ms A,два A fs G"), ("слой", "слой N ms N,слой N ms A"),
        ("поле", "Пол N msa P,пола N fs D,пола N fs P,Поль N msa P,пол N ms P,Поля N fsa D,Поля N fsa P,"
                 "поле N ns N,поле N ns A,поле N ns P"))}

    def test_a_noun_phrase_in_any_case_reads_as_its_dictionary_form(self):
        cases = [
            ("адресную книгу", ("адресная книга", 1)),
            ("адресные книги", ("адресная книга", 1)),
            ("закрытых ключей", ("закрытый ключ", 1)),
            ("закрытого ключа доступа", ("закрытый ключ доступа", 1)),
            ("рабочей области", ("рабочая область", 1)),
            ("главном окне", ("главное окно", 1)),
            ("синей кнопке", ("синяя кнопка", 1)),
            ("общего доступа", ("общий доступ", 1)),
            # A noun used only in the plural keeps it.
            ("учётных данных", ("учетные данные", 1)),
            # A noun and its genitive.
            ("ключа доступа", ("ключ доступа", 0)),
            ("данные пользователя", ("данные пользователя", 0)),
            # A name's reading gives way to the common word's; a name
            # alone keeps its own.
            ("поля ввода", ("поле ввода", 0)),
            # A form that is its own nominative is that noun.
            ("поле ввода", ("поле ввода", 0)),
            ("реки Москвы", ("река Москвы", 0)),
            # An adjective that reads as a noun too is the adjective of a
            # noun it agrees with, not a noun with a genitive.
            ("старые сообщения", ("старое сообщение", 1)),
            # An adjective that does not agree, a preposition, words side by
            # side, a span cut after an adjective: no term.
            ("новый книгу", None),
            ("на кнопке", None),
            ("файлы кнопке", None),
            ("ключа закрытого", None),
            # A pronoun the morphology reads as an adjective, an ordinal
            # that it reads as its number's.
            ("всех слоев", None),
            ("второй слой", None),
        ]
        for span, want in cases:
            with self.subTest(span=span):
                self.assertEqual(source_terms.dictionary_form(tuple(span.split(" ")), self.READINGS), want)

    def test_the_oblique_renderings_of_a_term_count_for_it(self):
        d = direction("EN", [("address", [("N", ["адрес"])]), ("book", [("N", ["книга"])]),
                             ("private", [("A", ["частный"])]), ("key", [("N", ["клавиша"])])])
        cases = [
            (["address", "book"], ["адресную", "книгу"]),
            (["address", "books"], ["адресные", "книги"]),
            (["private", "key"], ["закрытого", "ключа"]),
            (["private", "keys"], ["закрытых", "ключей"]),
        ]
        forms, russian = [], []
        for source, ru in cases * 2:
            forms.append(source)
            russian.append(ru)
        aligned = word_alignment.Aligned(forms, russian, [[(0, 0), (1, 1)]] * len(forms), forms, russian, self.READINGS)
        aligned.packages = [("a",), ("b",)] * 4
        evidence = {}
        self.assertEqual(source_terms.learned_phrases(d, aligned, evidence),
                         [("address book", "адресная книга", 4), ("private key", "закрытый ключ", 4)])
        self.assertEqual(evidence[("private key", "закрытый ключ")], (1.0, 2))

    def test_renderings_that_make_no_term_speak_against_one_package_s_term(self):
        d = direction("EN", [("default", [("N", ["умолчание"])]), ("setting", [("N", ["установка"])])])
        readings = dict(self.READINGS)
        readings.update({form: ru_readings.parse_readings(text) for form, text in (
            ("исходная", "исходный A fs N"), ("настройка", "настройка N fs N"),
            ("настройки", "настройка N fs G,настройка N fp N"), ("по", "по P - -"),
            ("умолчанию", "умолчание N ns D"))})
        one = (["default", "setting"], ["исходная", "настройка"], [(0, 0), (1, 1)])
        other = (["default", "settings"], ["настройки", "по", "умолчанию"], [(0, 2), (1, 0)])

        def learn(cases):
            aligned = word_alignment.Aligned([c[0] for c in cases], [c[1] for c in cases], [c[2] for c in cases],
                                        [c[0] for c in cases], [c[1] for c in cases], readings)
            aligned.packages = [("gimp",)] * len(cases)
            return source_terms.learned_phrases(d, aligned)

        self.assertEqual(learn([one] * 3), [("default setting", "исходная настройка", 3)])
        self.assertEqual(learn([one] * 3 + [other] * 5), [])

    def test_the_genitive_of_a_noun_nothing_links_is_no_term_alone(self):
        d = direction("FR", [("raccourci", [("N", ["сокращение"])]), ("clavier", [("N", ["клавиатура"])]),
                             ("autorité", [("N", ["авторитет"])]), ("de", [("P", ["из"])]),
                             ("certification", [("N", ["сертификация"])])])
        d.core_words = {"de": ["P"]}
        readings = {form: ru_readings.parse_readings(text) for form, text in (
            ("сочетание", "сочетание N ns N"), ("клавиш", "клавиш N ms N,клавиша N fp G"),
            ("центр", "центр N ms N"), ("центром", "центр N ms I"), ("центра", "центр N ms G"),
            ("сертификации", "сертификация N fs G,сертификация N fs D,сертификация N fs P"),
            ("список", "список N ms N"), ("адрес", "адрес N ms N"))}

        def learn(cases, packages="abcdefgh"):
            forms = [c[0].split(" ") for c in cases]
            russian = [c[1].split(" ") for c in cases]
            aligned = word_alignment.Aligned(forms, russian, [c[2] for c in cases], forms, russian, readings)
            aligned.packages = [(p,) for p, _ in zip(packages, cases)]
            return source_terms.learned_phrases(d, aligned)

        both_to_genitive = ("raccourci clavier", "сочетание клавиш", [(0, 1), (1, 1)])
        each_own = ("raccourci clavier", "сочетание клавиш", [(0, 0), (1, 1)])
        joined = [("autorité de certification", ru, [(0, 1), (2, 1)])
                  for ru in ("центром сертификации", "центра сертификации", "центр сертификации")]
        cases = [
            # Both words linked to the genitive: the unlinked noun before it
            # is said with them, and the term is the two (not клавиша).
            ([both_to_genitive] * 4, [("raccourci clavier", "сочетание клавиш", 4)]),
            ([each_own] * 4, [("raccourci clavier", "сочетание клавиш", 4)]),
            # In any case of the noun, through a joiner.
            (joined, [("autorité de certification", "центр сертификации", 3)]),
            # A noun that differs from pair to pair is the sentence's, and
            # the genitive alone no rendering either.
            ([("raccourci clavier", ru + " клавиш", [(0, 1), (1, 1)]) for ru in ("сочетание", "список", "адрес")]
             * 2, []),
        ]
        for pairs, want in cases:
            with self.subTest(pairs=pairs[0]):
                self.assertEqual(learn(pairs), want)
        # The noun of one package's own wording makes no term; a term whose
        # words each link on their own may come from one.
        self.assertEqual(learn([both_to_genitive] * 4, packages="aaaa"), [])
        self.assertEqual(learn([each_own] * 4, packages="aaaa"), [("raccourci clavier", "сочетание клавиш", 4)])

    def test_english_terms_of_three_words_are_learnt_as_the_two_word_ones(self):
        d = direction("EN", [("certificate", [("N", ["сертификат"])]), ("revocation", [("N", ["отмена"])]),
                             ("list", [("N", ["список"]), ("V", ["перечислить"])]),
                             ("file", [("N", ["файл"])]), ("transfer", [("N", ["передача"])]),
                             ("protocol", [("N", ["протокол"])]), ("the", [("S", ["-"])])])
        d.core_words = {"the": ["S"]}
        readings = {form: ru_readings.parse_readings(text) for form, text in (
            ("список", "список N ms N"), ("списка", "список N ms G"), ("списки", "список N mp N"),
            ("отзыва", "отзыв N ms G"), ("сертификатов", "сертификат N mp G"),
            ("протокол", "протокол N ms N"), ("передачи", "передача N fs G"), ("файлов", "файл N mp G"),
            ("проверить", "проверить V - -"))}
        crl = ("certificate revocation list", "список отзыва сертификатов", [(0, 2), (1, 1), (2, 0)])
        ftp = ("file transfer protocol", "протокол передачи файлов", [(0, 2), (1, 1), (2, 0)])

        def learn(cases, packages="abcdefghijk"):
            forms = [c[0].split(" ") for c in cases]
            russian = [c[1].split(" ") for c in cases]
            lemmas = [[readings[w][0].lemma if w in readings else w for w in ws] for ws in russian]
            aligned = word_alignment.Aligned(forms, lemmas, [c[2] for c in cases], forms, russian, readings)
            aligned.packages = [(p,) for p, _ in zip(packages, cases)]
            return [p for p in source_terms.learned_phrases(d, aligned) if len(p[0].split(" ")) == 3]

        cases = [
            ([crl] * 3, [("certificate revocation list", "список отзыва сертификатов", 3)]),
            # A plural's complement, plural with it, says nothing of the
            # term's: such pairs count neither way.
            ([crl] * 3 + [("certificate revocation lists", "списки отзыва сертификатов", [(0, 2), (1, 1), (2, 0)])]
             * 4, [("certificate revocation list", "список отзыва сертификатов", 3)]),
            ([crl] * 2 + [("certificate revocation lists", "списки отзыва сертификатов", [(0, 2), (1, 1), (2, 0)])]
             * 4, []),
            # The first senses of its words say it word by word already.
            ([ftp] * 3, []),
            # Another word linked inside the span breaks it up.
            ([("certificate revocation list the", "список отзыва сертификатов", [(0, 2), (1, 1), (2, 0), (3, 1)])]
             * 3, []),
            # A span with a verb is no noun phrase.
            ([("certificate revocation list", "проверить список сертификатов", [(0, 2), (1, 0), (2, 1)])] * 3, []),
            # Rendered so in too few pairs.
            ([crl] * 2, []),
        ]
        for pairs, want in cases:
            with self.subTest(pairs=pairs[-1]):
                self.assertEqual(learn(pairs), want)
        # One package's own name for a thing is no term of the language.
        self.assertEqual(learn([crl] * 3, packages="aaa"), [])

    def test_a_plural_noun_s_complement_neither_gives_nor_takes_a_term(self):
        d = direction("EN", [("line", [("N", ["линия"])]), ("number", [("N", ["число"])])])
        readings = {form: ru_readings.parse_readings(text) for form, text in (
            ("номер", "номер N ms N"), ("строки", "строка N fs G,строка N fp N"),
            ("номера", "номер N ms G,номер N mp N"), ("строк", "строка N fp G"))}
        one = (["line", "number"], ["номер", "строки"])
        many = (["line", "numbers"], ["номера", "строк"])
        cases = [one] * 3 + [many] * 8
        aligned = word_alignment.Aligned([c[0] for c in cases], [c[1] for c in cases], [[(0, 1), (1, 0)]] * len(cases),
                                    [c[0] for c in cases], [c[1] for c in cases], readings)
        self.assertEqual(source_terms.learned_phrases(d, aligned), [("line number", "номер строки", 3)])


class CompoundRenderingTest(unittest.TestCase):
    READINGS = {form: ru_readings.parse_readings(text) for form, text in (
        ("дата", "дата N fs N"), ("дату", "дата N fs A"), ("даты", "дата N fs G,дата N fp N"),
        ("начала", "начало N ns G,начало N np N"), ("срок", "срок N ms N"), ("новая", "новый A fs N"),
        ("системный", "системный A ms N"), ("вызов", "вызов N ms N"), ("выполнить", "выполнить V - -"))}

    def _direction(self, startdatum=("дата", "число")):
        return direction("DE", [("start", [("N", ["начало"])]), ("datum", [("N", ["дата", "срок"])]),
                                ("startdatum", [("N", list(startdatum))]), ("system", [("N", ["система"])]),
                                ("aufruf", [("N", ["вызов", "призыв"])]), ("systemaufruf", [("N", ["вызов"])]),
                                ("neu", [("A", ["новый"])]), ("neudatum", [("N", ["дата"])])])

    def _learn(self, d, cases, packages="abcdefgh"):
        forms = [c[0].split(" ") for c in cases]
        russian = [c[1].split(" ") for c in cases]
        lemmas = [[self.READINGS[w][0].lemma if w in self.READINGS else w for w in ws] for ws in russian]
        aligned = word_alignment.Aligned([[word_alignment.Lemmatiser(d)(w) for w in ws] for ws in forms], lemmas,
                                    [c[2] for c in cases], forms, russian, self.READINGS)
        aligned.packages = [(p,) for p, _ in zip(packages, cases)]
        return compounds.compound_renderings(d, aligned)

    def test_the_word_beside_the_head_s_noun_is_the_modifier_s_rendering(self):
        start = ("startdatum", "дата начала", [(0, 0)])
        cases = [
            ([start] * 3, {"startdatum": "дата начала"}),
            # An adjective before the noun, in any case.
            ([("systemaufruf", "системный вызов", [(0, 1)])] * 3, {"systemaufruf": "системный вызов"}),
            # Pairs that link the compound and say it otherwise outweigh it.
            ([start] * 3 + [("startdatum", "дату", [(0, 0)])] * 4, {}),
            # A word another word links to is that word's.
            ([("startdatum neu", "дата начала", [(0, 0), (1, 1)])] * 3, {}),
            # The noun must be a sense of the head: срок is one of Datum,
            # вызов none; a verb makes no noun phrase.
            ([("startdatum", "срок начала", [(0, 0)])] * 3, {"startdatum": "срок начала"}),
            ([("startdatum", "вызов начала", [(0, 0)])] * 3, {}),
            # Linked to the modifier's word, the noun before its genitive is
            # the head's; an adjective's noun after it may be another word's
            # (средней кнопкой for Mittelklick), unless the link says so.
            ([("startdatum", "дата начала", [(0, 1)])] * 3, {"startdatum": "дата начала"}),
            ([("neudatum", "новая дата", [(0, 0)])] * 3, {}),
            ([("neudatum", "новая дата", [(0, 1)])] * 3, {"neudatum": "новая дата"}),
            ([("startdatum", "выполнить дату", [(0, 1)])] * 3, {}),
        ]
        for pairs, want in cases:
            with self.subTest(pairs=pairs[0]):
                self.assertEqual(self._learn(self._direction(), pairs), want)
        # From one package, or where the entry gives a phrase first, nothing.
        self.assertEqual(self._learn(self._direction(), [start] * 3, packages="aaa"), {})
        self.assertEqual(self._learn(self._direction(("дата старта", "дата")), [start] * 3), {})

    def test_the_rendering_goes_first_and_its_old_place_empties(self):
        d = self._direction(("дата", "дата начала", "число"))
        self.assertEqual(compounds.add_compound_renderings(d, {"startdatum": "дата начала"}), 1)
        self.assertEqual(d.entries.entries["startdatum"].parts["N"], ["дата начала", "дата", "число"])


class ModifierAdjectiveTest(unittest.TestCase):
    READINGS = {form: ru_readings.parse_readings(text) for form, text in (
        ("окно", "окно N ns N,окно N ns A"), ("меню", "меню N ns N"), ("папка", "папка N fs N"),
        ("папку", "папка N fs A"), ("память", "память N fs N"), ("главное", "главный A ns N"),
        ("главная", "главный A fs N"), ("главную", "главный A fs A"), ("главы", "глава N fs G"),
        ("учётная", "учётный A fs N"), ("запись", "запись N fs N"), ("пользователя", "пользователь N ms G"),
        ("счёт", "счёт N ms N"), ("этот", "этот A ms N"), ("вид", "вид N ms N"),
        ("основная", "основный A fs N,основной A fs N"), ("основной", "основный A ms N,основной A ms N"),
        ("страница", "страница N fs N"))}

    def _direction(self):
        d = direction("DE", [("haupt", [("N", ["глава", "голова"])]), ("fenster", [("N", ["окно"])]),
                             ("menü", [("N", ["меню"])]), ("ordner", [("N", ["папка"])]),
                             ("speicher", [("N", ["память"])]), ("hauptspeicher", [("N", ["память"])]),
                             ("ansicht", [("N", ["вид"])]), ("hauptansicht", [("N", ["вид", "мнение"])]),
                             ("benutzer", [("N", ["пользователь"])]), ("konto", [("N", ["счёт", "запись"])]),
                             ("benutzerkonto", [("N", ["счёт"])]), ("hauptmenü", [("N", ["главное меню"])]),
                             ("seite", [("N", ["страница"])]), ("grund", [("A", ["основной"])])])
        d.compounds = {"hauptspeicher", "hauptansicht", "benutzerkonto", "hauptmenü"}
        return d

    def _learn(self, d, cases, packages="abcdefghijkl"):
        forms = [c[0].split(" ") for c in cases]
        russian = [c[1].split(" ") for c in cases]
        lemmas = [[self.READINGS[w][0].lemma if w in self.READINGS else w for w in ws] for ws in russian]
        aligned = word_alignment.Aligned(forms, lemmas, [c[2] for c in cases], forms, russian, self.READINGS)
        aligned.packages = [(p,) for p, _ in zip(packages, cases)]
        return compounds.compound_modifier_adjectives(d, aligned)

    def test_a_modifier_said_by_one_adjective_across_its_compounds_takes_it(self):
        fenster = ("hauptfenster", "главное окно", [(0, 1)])
        menu = ("hauptmenü", "главное меню", [(0, 1)])
        ordner = ("hauptordner", "главную папку", [(0, 1)])
        konto = ("benutzerkonto", "учётная запись пользователя", [(0, 1)])
        cases = [
            ([fenster, menu, ordner], {"haupt": "главный"}),
            # The compound may link to the adjective beside its noun too.
            ([fenster, ("hauptmenü", "главное меню", [(0, 0), (0, 1)]),
              ("hauptordner", "главную папку", [(0, 1), (0, 0)])], {"haupt": "главный"}),
            # But not to a word further off.
            ([fenster, ("hauptmenü", "главное меню x окно", [(0, 1), (0, 3)]),
              ("hauptordner", "главную папку x окно", [(0, 1), (0, 3)])], {}),
            # Synonyms split the compounds: the adjective that leads them.
            ([fenster, menu, ordner, ("hauptspeicher", "основная память", [(0, 1)]),
              ("hauptansicht", "основной вид", [(0, 1)]), ("hauptkonto", "счёт главы", [(0, 0)]),
              ("hauptseite", "страница главы", [(0, 0)])], {"haupt": "главный"}),
            # Even, the adjective of more pairs; even in those too, none.
            ([fenster, menu, ("hauptspeicher", "основная память", [(0, 1)]),
              ("hauptansicht", "основной вид", [(0, 1)])], {}),
            ([fenster, menu, ("hauptspeicher", "основная память", [(0, 1)]),
              ("hauptansicht", "основной вид", [(0, 1)]), ("hauptansicht", "основной вид", [(0, 1)])],
             {"haupt": "основной"}),
            # One compound is no modifier's rendering, however many pairs.
            ([fenster, fenster, ("hauptspeicher", "основная память", [(0, 1)]),
              ("hauptansicht", "основной вид", [(0, 1)])], {"haupt": "основной"}),
            ([fenster] * 4 + [menu], {}),
            # Each compound votes once, however many pairs say it.
            ([fenster] * 5, {}),
            # One package's wording is no modifier's.
            (([fenster, menu, ordner], "aaa"), {}),
            # A genitive beside the head speaks against the adjective; a
            # pronoun is none, nor a word another word links to.
            ([konto, ("benutzerfenster", "окно пользователя", [(0, 0)]),
              ("benutzerordner", "папка пользователя", [(0, 0)])], {}),
            ([("hauptfenster", "этот вид", [(0, 1)]), ("hauptansicht", "этот вид", [(0, 1)]),
              ("hauptspeicher", "этот вид", [(0, 1)])], {}),
            ([("hauptfenster x", "главное окно", [(0, 1), (1, 0)]), ("hauptmenü x", "главное меню", [(0, 1), (1, 0)]),
              ("hauptordner x", "главную папку", [(0, 1), (1, 0)])], {}),
            # The head's link must be one of its senses.
            ([("hauptfenster", "главная память", [(0, 1)]), ("hauptmenü", "главная память", [(0, 1)]),
              ("hauptordner", "главная память", [(0, 1)])], {}),
        ]
        for pairs, want in cases:
            with self.subTest(pairs=pairs):
                if isinstance(pairs, tuple):
                    self.assertEqual(self._learn(self._direction(), pairs[0], pairs[1]), want)
                else:
                    self.assertEqual(self._learn(self._direction(), pairs), want)

    def test_compounds_held_with_their_head_s_sense_alone_take_it_agreeing(self):
        d = self._direction()
        self.assertEqual(compounds.add_modifier_adjectives(d, {"haupt": "главный"}, self.READINGS), 2)
        entries = d.entries.entries
        self.assertEqual(entries["hauptspeicher"].parts["N"], ["главная память", "память"])
        self.assertEqual(entries["hauptansicht"].parts["N"], ["главный вид", "вид", "мнение"])
        # A compound with a sense of its own, or of another modifier, keeps it.
        self.assertEqual(entries["hauptmenü"].parts["N"], ["главное меню"])
        self.assertEqual(entries["benutzerkonto"].parts["N"], ["счёт"])
        # The reversal learns no term from these senses.
        self.assertEqual(d.compound_senses, {"hauptspeicher": "главная память", "hauptansicht": "главный вид"})


class ReversedRankingTest(unittest.TestCase):
    def test_the_word_the_corpus_links_clearly_goes_first_with_its_class(self):
        ru_de = direction("RU", [("очень", [("A", ["verdammt", "mächtig"]), ("N", ["sehr"])]),
                                 ("вопрос", [("N", ["frage", "problem"])]),
                                 ("дело", [("N", ["sache", "fall"])])], target="DE")
        aligned = word_alignment.Aligned(
            [["sehr"]] * 9 + [["verdammt"]] + [["problem"]] * 5 + [["frage"]] * 5 + [["fall"]] * 3,
            [["очень"]] * 10 + [["вопрос"]] * 10 + [["дело"]] * 3, [[(0, 0)]] * 23)
        self.assertEqual(learned_senses.rank_reversed(ru_de, aligned), 1)
        self.assertEqual(ru_de.entries.entries["очень"].parts, {"N": ["sehr"], "A": ["verdammt", "mächtig"]})
        # The first word keeps its place where the corpus attests it too.
        ru_en = direction("RU", [("найти", [("V", ["find", "found"])])], target="EN")
        aligned = word_alignment.Aligned([["found"]] * 8 + [["find"]] * 3, [["найти"]] * 11, [[(0, 0)]] * 11)
        self.assertEqual(learned_senses.rank_reversed(ru_en, aligned), 0)
        # a tie is no clear lead; three links are too few
        self.assertEqual(ru_de.entries.entries["вопрос"].parts["N"], ["frage", "problem"])
        self.assertEqual(ru_de.entries.entries["дело"].parts["N"], ["sache", "fall"])


    def test_the_field_s_word_that_many_packages_attest_needs_less_of_a_lead(self):
        def ranked(entry, links, packages):
            out_of_ru = direction("RU", [entry], target="FR")
            pairs = [(w, n) for w, n in links.items() for _ in range(n)]
            aligned = word_alignment.Aligned([[w] for w, _ in pairs], [[entry[0]]] * len(pairs), [[(0, 0)]] * len(pairs))
            names = iter(range(len(pairs)))
            aligned.packages = [(f"p{next(names) % packages}",) for _ in pairs]
            learned_senses.rank_reversed(out_of_ru, aligned)
            parts = out_of_ru.entries.entries[entry[0]].parts
            return parts[next(iter(parts))][0]

        cases = [
            # five times the first's links, from three packages: the field's word
            (("название", [("N", ["titre", "nom"])]), {"titre": 10, "nom": 50}, 3, "nom"),
            # over three times: interface text names things far more than it titles them
            (("название", [("N", ["titre", "nom"])]), {"titre": 48, "nom": 164}, 3, "nom"),
            # under three times the first is one of the usual words (Zahl, Anzahl)
            (("название", [("N", ["titre", "nom"])]), {"titre": 68, "nom": 165}, 3, "titre"),
            # from two, one program's habit may be it: the first holds
            (("название", [("N", ["titre", "nom"])]), {"titre": 10, "nom": 50}, 2, "titre"),
            (("название", [("N", ["titre", "nom"])]), {"titre": 10, "nom": 90}, 2, "nom"),
            # a form of the first says the same
            (("байт", [("N", ["octet", "octets"])]), {"octet": 10, "octets": 50}, 3, "octet"),
            # nor does it change the class the entry reads first
            (("много", [("N", ["foule"]), ("A", ["nombreux"])]), {"foule": 10, "nombreux": 50}, 3, "foule"),
        ]
        for entry, links, packages, first in cases:
            with self.subTest(links=links, packages=packages):
                self.assertEqual(ranked(entry, links, packages), first)


class LearnedReversedTest(unittest.TestCase):
    def test_russian_words_the_reversal_lacks_come_from_the_links(self):
        ru_en = direction("RU", [("файл", [("N", ["file"])])], target="EN")
        aligned = word_alignment.Aligned(
            [["interface"]] * 5 + [["fail"]] * 2 + [["failure"]] * 2 + [["file"]] * 6 + [["gimp"]] * 5
            + [["readable"]] * 5,
            [["интерфейс"]] * 5 + [["сбой"]] * 4 + [["файл"]] * 6 + [["gimp"]] * 5 + [["читаемый"]] * 5,
            [[(0, 0)]] * 25)
        self.assertEqual(learned_senses.learned_reversed(ru_en, aligned), 1)
        self.assertEqual(ru_en.entries.entries["интерфейс"].parts, {"N": ["interface"]})
        self.assertNotIn("сбой", ru_en.entries.entries)  # two words, two links each: no clear one
        self.assertNotIn("читаемый", ru_en.entries.entries)  # no noun: the lookup would read читаем by it
        self.assertEqual(ru_en.entries.entries["файл"].parts, {"N": ["file"]})

    def test_a_french_plural_and_an_elided_article_count_with_their_word(self):
        # ressources 3 and ressource 2 of 7 links: apart neither has three in
        # five, together they have.
        aligned = word_alignment.Aligned([["ressources"]] * 3 + [["ressource"]] * 2 + [["partage"]] * 2,
                                    [["ресурс"]] * 7, [[(0, 0)]] * 7)
        out_of_ru = direction("RU", [], target="FR")
        self.assertEqual(learned_senses.learned_reversed(out_of_ru, aligned), 1)
        self.assertEqual(out_of_ru.entries.entries["ресурс"].parts, {"N": ["ressource"]})
        french = direction("FR", [("installation", [("N", ["установка"])])])
        lemma = word_alignment.Lemmatiser(french)
        self.assertEqual([lemma(w) for w in ("l'installation", "d'installation", "installations", "l'x")],
                         ["installation", "installation", "installation", "l'x"])
        self.assertEqual(word_alignment.Lemmatiser(direction("EN", [("installation", [("N", ["установка"])])]))(
            "l'installation"), "l'installation")

    def test_a_german_plural_with_an_umlaut_counts_with_its_singular(self):
        cases = [
            # (the source words linked, the counts after)
            (["einträge", "einträge", "eintrag"], {"eintrag": 3}),
            (["wörter", "wort"], {"wort": 2}),
            # the singular must be linked too: the umlaut alone is no plural
            (["einträge"], {"einträge": 1}),
            # a word spelt with an umlaut and no plural ending is its own
            (["schön", "schon"], {"schön": 1, "schon": 1}),
        ]
        for words, after in cases:
            with self.subTest(words=words):
                aligned = word_alignment.Aligned([[w] for w in words], [["запись"]] * len(words), [[(0, 0)]] * len(words))
                self.assertEqual(dict(link_evidence.links_by_russian(aligned, "DE")["запись"]), after)
        # French has no such plurals
        aligned = word_alignment.Aligned([["wörter"], ["wort"]], [["слово"]] * 2, [[(0, 0)]] * 2)
        self.assertEqual(dict(link_evidence.links_by_russian(aligned, "FR")["слово"]), {"wörter": 1, "wort": 1})

    def test_adjectives_and_verbs_come_where_the_morphology_reads_them_as_lemmas(self):
        forward = direction("EN", [("local", [("A", ["местный"])]), ("disable", [("V", ["отключать"])]),
                                   ("readable", [("A", ["удобочитаемый"])]), ("copy", [("N", ["копия"])]),
                                   ("network", [("N", ["сеть"])]), ("mandatory", [("A", ["обязательный"])]),
                                   ("window", [("N", ["окно"])])])
        readings = {form: ru_readings.parse_readings(text) for form, text in (
            ("локальный", "локальный A ms N,локальный A ms A"), ("выключить", "выключить V - -"),
            ("читаемый", "читаемый A ms N,читать E ms N"), ("скопировать", "скопировать V - -"),
            ("сетевой", "сетевой A ms N,сетевой A fs G"), ("обязательно", "обязательно D - -,обязательный A ns -"),
            ("окно", "окно N ns N"))}
        words = [("local", "локальный"), ("disable", "выключить"), ("readable", "читаемый"),
                 ("copy", "скопировать"), ("network", "сетевой"), ("mandatory", "обязательно"), ("window", "окно")]
        aligned = word_alignment.Aligned([[e] for e, _ in words] * 5, [[r] for _, r in words] * 5,
                                    [[(0, 0)]] * 35, readings=readings)
        cases = [
            # (target, Russian, its entry or None)
            ("EN", "локальный", {"A": ["local"]}),
            ("EN", "выключить", {"V": ["disable"]}),
            ("EN", "читаемый", None),  # a participle: the lookup would read читаем by it
            ("EN", "скопировать", None),  # the source word is no verb
            ("EN", "сетевой", {"A": ["network"]}),  # English takes the noun for the adjective
            ("DE", "сетевой", None),  # German would have to inflect it
            # an adverb ends as a neuter noun does; the morphology tells them apart
            ("EN", "обязательно", {"D": ["mandatory"]}),
            ("EN", "окно", {"N": ["window"]}),
        ]
        for target, russian, parts in cases:
            with self.subTest(target=target, russian=russian):
                out_of_ru = direction("RU", [], target=target)
                learned_senses.learned_reversed(out_of_ru, aligned, forward)
                entry = out_of_ru.entries.entries.get(russian)
                self.assertEqual(entry.parts if entry is not None else None, parts)


    def test_a_german_verb_is_no_noun_for_a_word_the_morphology_does_not_know(self):
        # тэг, unknown to the morphology, linked to auswirken (a verb the
        # aligner took from "Влияет ли этот тэг"): German would write das
        # Auswirken. English keeps such a word's links (пожалуйста: please).
        readings = {"окно": ru_readings.parse_readings("окно N ns N")}
        cases = [
            ("DE", direction("DE", [("auswirken", [("V", ["влиять"])])]), "auswirken", "тэг", None),
            ("DE", direction("DE", [("tag", [("N", ["тег"])])]), "tag", "тэг", {"N": ["tag"]}),
            ("EN", direction("EN", [("please", [("V", ["угождать"])])]), "please", "пожалуйста",
             {"N": ["please"]}),
        ]
        for target, forward, source, russian, parts in cases:
            with self.subTest(target=target, source=source):
                aligned = word_alignment.Aligned([[source]] * 10, [[russian]] * 10, [[(0, 0)]] * 10, readings=readings)
                out_of_ru = direction("RU", [], target=target)
                learned_senses.learned_reversed(out_of_ru, aligned, forward)
                entry = out_of_ru.entries.entries.get(russian)
                self.assertEqual(entry.parts if entry is not None else None, parts)

    def test_a_verb_said_only_in_its_forms_is_learnt_through_its_participles(self):
        # истечь: the text says истёк, истекло and истекший, never the
        # infinitive; its own participle makes it no participle, and the
        # source's past participle (abgelaufen) counts for its verb.
        readings = {form: ru_readings.parse_readings(text) for form, text in (
            ("истёк", "истечь V ms -"), ("истекший", "истекший A ms N,истечь E ms N"),
            ("читаемый", "читаемый A ms N,читать E ms N"))}
        german = direction("DE", [("ablaufen", [("V", ["истекать"])]), ("lesbar", [("A", ["удобочитаемый"])])])
        german.entries.add_inflected("abgelaufen", "E", "ablaufen")
        english = direction("EN", [("expire", [("V", ["истекать"])])])
        cases = [
            # (forward, source word, Russian lemma, its entry or None)
            (english, "expire", "истечь", {"V": ["expire"]}),
            (german, "abgelaufen", "истечь", {"V": ["ablaufen"]}),
            # a participle the corpus says as its own lemma stays out
            (german, "lesbar", "читаемый", None),
        ]
        for forward, source, russian, parts in cases:
            with self.subTest(source=source):
                aligned = word_alignment.Aligned([[source]] * 6, [[russian]] * 6, [[(0, 0)]] * 6, readings=readings)
                out_of_ru = direction("RU", [], target=forward.source)
                learned_senses.learned_reversed(out_of_ru, aligned, forward)
                entry = out_of_ru.entries.entries.get(russian)
                self.assertEqual(entry.parts if entry is not None else None, parts)


class LinkedSensesTest(unittest.TestCase):
    def test_a_word_the_corpus_links_far_more_than_anything_becomes_the_first_sense(self):
        forward = direction("EN", [("child", [("N", ["ребёнок"])]), ("root", [("N", ["корень"])]),
                                   ("radical", [("A", ["коренной"])]), ("run", [("V", ["бежать"])]),
                                   ("launch", [("V", ["запускать"])])])
        words = ([("child", "дочерний")] * 12 + [("root", "корневой")] * 9 + [("radical", "корневой")] * 3
                 + [("run", "запустить")] * 12 + [("launch", "запустить")] * 10 + [("root", "рут")] * 20)
        aligned = word_alignment.Aligned([[e] for e, _ in words], [[r] for _, r in words], [[(0, 0)]] * len(words))
        cases = [
            # (target, Russian, its parts before, after)
            ("EN", "дочерний", {"A": ["daughterly", "filial"]}, {"A": ["child", "daughterly", "filial"]}),
            # nine links: too few for a word the dictionary never gave
            ("EN", "корневой", {"A": ["radical"]}, {"A": ["radical"]}),
            # 12 of 22: no clear lead
            ("EN", "запустить", {"V": ["start"]}, {"V": ["start"]}),
            # German would have to inflect a noun as the adjective
            ("DE", "дочерний", {"A": ["töchterlich"]}, {"A": ["töchterlich"]}),
            # the class the entry reads first must be the source word's
            ("EN", "рут", {"V": ["shell"]}, {"V": ["shell"]}),
        ]
        for target, russian, before, after in cases:
            with self.subTest(target=target, russian=russian):
                out_of_ru = direction("RU", [(russian, list(before.items()))], target=target)
                learned_senses.linked_senses(out_of_ru, aligned, forward)
                self.assertEqual(out_of_ru.entries.entries[russian].parts, after)
        # Links that another rendering of the source word explains teach
        # nothing: a phrase holding the Russian word, another word of its stem.
        # A word of the stem explains them only where the corpus uses it:
        # child's дочь is never linked, field's поле is.
        forward = direction("EN", [("screensaver", [("N", ["хранитель экрана"])]), ("field", [("N", ["поле", "полоса"])]),
                                   ("open", [("V", ["открывать"])]), ("stack", [("N", ["стек", "стопка"])]),
                                   ("child", [("N", ["ребёнок", "дочь"])])])
        words = ([("screensaver", "хранитель")] * 12 + [("field", "полый")] * 12 + [("open", "открываться")] * 12
                 + [("stack", "стек")] * 12 + [("field", "поле")] * 2 + [("child", "дочерний")] * 12)
        aligned = word_alignment.Aligned([[e] for e, _ in words], [[r] for _, r in words], [[(0, 0)]] * len(words))
        out_of_ru = direction("RU", [("хранитель", [("N", ["keeper"])]), ("полый", [("N", ["hollow"])]),
                                     ("открываться", [("V", ["greet"])]), ("стек", [("N", ["stick"])]),
                                     ("дочерний", [("A", ["daughterly"])])], target="EN")
        self.assertEqual(learned_senses.linked_senses(out_of_ru, aligned, forward), 3)
        self.assertEqual({w: e.parts for w, e in out_of_ru.entries.entries.items()},
                         {"хранитель": {"N": ["keeper"]}, "полый": {"N": ["hollow"]},
                          "открываться": {"V": ["open", "greet"]}, "стек": {"N": ["stack", "stick"]},
                          "дочерний": {"A": ["child", "daughterly"]}})
        # A first translation the corpus attests keeps its place.
        words = [("address", "книга")] * 20 + [("book", "книга")] * 2
        aligned = word_alignment.Aligned([[e] for e, _ in words], [[r] for _, r in words], [[(0, 0)]] * len(words))
        forward = direction("EN", [("address", [("N", ["адрес"])]), ("book", [("N", ["книга"])])])
        out_of_ru = direction("RU", [("книга", [("N", ["book", "volume"])])], target="EN")
        self.assertEqual(learned_senses.linked_senses(out_of_ru, aligned, forward), 0)
        out_of_ru = direction("RU", [("книга", [("N", ["volume"])])], target="EN")
        self.assertEqual(learned_senses.linked_senses(out_of_ru, aligned, forward), 1)
        # The word already there is left to the ranking.
        out_of_ru = direction("RU", [("дочерний", [("A", ["filial", "child"])])], target="EN")
        self.assertEqual(learned_senses.linked_senses(out_of_ru, aligned, forward), 0)
        self.assertEqual(learned_senses.linked_senses(out_of_ru, None, forward), 0)


class PackageEvidenceTest(unittest.TestCase):
    def test_links_from_too_few_packages_give_a_russian_word_no_sense(self):
        # A file-sharing client writes пир for peer forty times; the word
        # still means a feast.
        forward = direction("EN", [("peer", [("N", ["ровня"])]), ("child", [("N", ["ребёнок"])]),
                                   ("socket", [("N", ["носок"])])])
        words = [("peer", "пир")] * 40 + [("child", "дочерний")] * 12 + [("socket", "сокет")] * 6
        names = [("transmission",)] * 39 + [("glib",)] + [(f"p{n}",) for n in range(12)] + [("one",)] * 6
        # A word the dictionary lacks takes even one package's word (сокет).
        cases = [
            # (package list, senses given, words learnt)
            (names, {"пир": ["feast"], "дочерний": ["child", "daughterly"]}, 1),
            (None, {"пир": ["peer", "feast"], "дочерний": ["child", "daughterly"]}, 1),
        ]
        for packages, after, learnt in cases:
            with self.subTest(packages=packages is not None):
                aligned = word_alignment.Aligned([[e] for e, _ in words], [[r] for _, r in words], [[(0, 0)]] * len(words))
                aligned.packages = packages
                out_of_ru = direction("RU", [("пир", [("N", ["feast"])]), ("дочерний", [("N", ["daughterly"])])],
                                      target="EN")
                learned_senses.linked_senses(out_of_ru, aligned, forward)
                self.assertEqual({w: e.parts["N"] for w, e in out_of_ru.entries.entries.items()}, after)
                self.assertEqual(learned_senses.learned_reversed(out_of_ru, aligned, forward), learnt)


class FunctionWordLinksTest(unittest.TestCase):
    def test_links_of_a_russian_function_word_give_it_no_new_first_translation(self):
        # "the same" is тот же, "at least" по крайней мере: же and при are
        # linked to the content word beside them.
        readings = {form: ru_readings.parse_readings(text) for form, text in (
            ("же", "же C - -,же f - -"), ("при", "при P - -,переть V s -,пря N fs G"),
            ("дочерний", "дочерний A ms N,дочерний A ms A"))}
        words = [("same", "же")] * 20 + [("at", "при")] * 20 + [("child", "дочерний")] * 20
        aligned = word_alignment.Aligned([[e] for e, _ in words], [[r] for _, r in words], [[(0, 0)]] * len(words),
                                    readings=readings)
        forward = direction("EN", [("same", [("A", ["тот же"])]), ("at", [("P", ["в"])]),
                                   ("child", [("N", ["ребёнок"])]), ("just", [("A", ["же"])])])
        out_of_ru = direction("RU", [("же", [("A", ["just"])]), ("при", [("N", ["with"])]),
                                     ("дочерний", [("A", ["daughterly"])])], target="EN")
        learned_senses.linked_senses(out_of_ru, aligned, forward)
        self.assertEqual({w: e.parts for w, e in out_of_ru.entries.entries.items()},
                         {"же": {"A": ["just"]}, "при": {"N": ["with"]},
                          "дочерний": {"A": ["child", "daughterly"]}})
        # Without the morphology's readings a word is no function word.
        self.assertFalse(ru_readings.function_word("же", None))


    def test_a_word_linked_only_in_an_oblique_case_stands_in_a_set_phrase(self):
        readings = {form: ru_readings.parse_readings(text) for form, text in (
            ("мере", "мера N fs D,мера N fs P"), ("мера", "мера N fs N"),
            ("дочернего", "дочерний A ms G,дочерний A ns G"), ("дочерний", "дочерний A ms N,дочерний A ms A"))}
        forward = direction("EN", [("least", [("N", ["минимум"])]), ("child", [("N", ["ребёнок"])])])
        cases = [
            # (Russian forms linked to the source word, entry before, after)
            (["мере"] * 20, "мера", {"N": ["measure"]}, {"N": ["measure"]}),
            (["мере"] * 10 + ["мера"] * 10, "мера", {"N": ["measure"]}, {"N": ["least", "measure"]}),
            (["дочернего"] * 20, "дочерний", {"A": ["daughterly"]}, {"A": ["daughterly"]}),
            (["дочернего"] * 10 + ["дочерний"] * 10, "дочерний", {"A": ["daughterly"]},
             {"A": ["child", "daughterly"]}),
        ]
        for forms, russian, before, after in cases:
            with self.subTest(forms=sorted(set(forms)), russian=russian):
                source = "least" if russian == "мера" else "child"
                aligned = word_alignment.Aligned([[source]] * len(forms), [[russian]] * len(forms), [[(0, 0)]] * len(forms),
                                            russian_forms=[[f] for f in forms], readings=readings)
                out_of_ru = direction("RU", [(russian, list(before.items()))], target="EN")
                learned_senses.linked_senses(out_of_ru, aligned, forward)
                self.assertEqual(out_of_ru.entries.entries[russian].parts, after)
                # nor does the ranking put the phrase's word first
                out_of_ru = direction("RU", [(russian, [(c, ts + [source]) for c, ts in before.items()])], target="EN")
                learned_senses.rank_reversed(out_of_ru, aligned)
                self.assertEqual(out_of_ru.entries.entries[russian].parts[next(iter(before))][0],
                                 after[next(iter(before))][0])


class SelectionRuleTest(unittest.TestCase):
    def _aligned(self, pairs):
        """Aligned pairs of (source words, Russian words), each source word
        linked to the Russian word at its place."""
        source = [s.split() for s, _ in pairs]
        russian = [r.split() for _, r in pairs]
        return word_alignment.Aligned(source, russian, [[(i, i) for i in range(min(len(s), len(r)))]
                                                   for s, r in zip(source, russian)])

    def test_a_sense_the_next_word_nearly_always_brings_is_a_rule(self):
        d = direction("EN", [("table", [("N", ["таблица", "оглавление", "стол"])]), ("of", [("P", ["из"])])])
        pairs = ([("table contents", "оглавление содержимое")] * 4 + [("table contents", "таблица содержимое")]
                 + [("table data", "таблица данные")] * 6 + [("table top", "стол верх")] * 2)
        rules = selection.learn(d, self._aligned(pairs))
        # contents: 4 of 5; top: 2, too few; data: the first sense anyway.
        self.assertEqual([r.readable() for r in rules],
                         ["table `contents` => оглавление (4 of 5; first sense таблица)"])
        line = selection.entry_lines(rules, "EN")[0]
        self.assertEqual(line.decode("cp1251"), "table `contents`*$?оглавление")
        merged = selection.merge([b"table*N" + "таблица".encode("cp1251"), b"tab*Nx"], [line], "EN")
        self.assertEqual(merged[-1], line)

    def test_no_rule_for_a_split_context_a_fixed_word_or_another_class(self):
        d = direction("EN", [("open", [("V", ["открыть"]), ("A", ["открытый"])]), ("file", [("N", ["файл", "дело"])])])
        pairs = ([("file menu", "дело меню")] * 3 + [("file menu", "файл меню")] * 2
                 + [("open now", "открытый сейчас")] * 5)
        self.assertEqual(selection.learn(d, self._aligned(pairs)), [])
        pairs = [("file case", "дело случай")] * 5
        self.assertEqual(selection.learn(d, self._aligned(pairs), fixed={"file"}), [])
        self.assertEqual(len(selection.learn(d, self._aligned(pairs))), 1)

    def test_a_rule_needs_its_evidence_from_more_than_one_package(self):
        d = direction("EN", [("file", [("N", ["файл", "дело"])])])
        aligned = self._aligned([("file case", "дело случай")] * 5)
        for packages, rules in (([("law",)] * 5, 0), ([("law",)] * 4 + [("court",)], 1), (None, 1)):
            with self.subTest(packages=packages):
                aligned.packages = packages
                self.assertEqual(len(selection.learn(d, aligned)), rules)


    def test_the_forms_of_a_context_word_pool_their_evidence(self):
        # Two links through "file" and two through "files" are one context
        # of four: a rule for each form, as the engine matches the form.
        d = direction("EN", [("delete", [("V", ["удалить", "стереть"])])])
        rows = [(["delete", "file"], ["delete", "file"], ["стереть", "файл"])] * 2 \
            + [(["delete", "file"], ["delete", "files"], ["стереть", "файл"])] * 2
        aligned = word_alignment.Aligned([s for s, _, _ in rows], [r for *_, r in rows], [[(0, 0)]] * 4,
                                    forms=[f for _, f, _ in rows])
        rules = selection.learn(d, aligned)
        self.assertEqual([r.readable() for r in rules],
                         ["delete `file` => стереть (4 of 4; first sense удалить)",
                          "delete `files` => стереть (4 of 4; first sense удалить)"])
        # Split by lemma, neither context has enough.
        aligned.source = [["delete", "file"]] * 2 + [["delete", "folder"]] * 2
        self.assertEqual(selection.learn(d, aligned), [])

    def _with_core(self, d):
        d.core_words.update({"the": {"T"}, "a": {"T"}, "my": {"A"}, "this": {"S", "O"}, "on": {"P"},
                             "it": {"R"}, "that": {"A", "C"}})
        return d

    def test_a_sense_the_word_before_brings_is_a_rule_past_articles_and_determiners(self):
        d = self._with_core(direction("EN", [("table", [("N", ["таблица", "стол"])]),
                                             ("letter", [("N", ["буква", "письмо"])])]))
        # Each Russian word stands at its source word's place.
        pairs = ([("put on the table", "положить на - стол")] * 2 + [("on this table", "на - стол")]
                 + [("on table", "на стол")] + [("sort the table", "сортировать - таблица")] * 3
                 + [("write a letter", "написать - письмо")] * 3 + [("the letter", "- буква")] * 4
                 # A determiner the core calls an adjective is a word of its
                 # own (my: no context), as the engine cannot pass over it.
                 + [("on my table", "на - таблица")] * 2)
        rules = selection.learn(d, self._aligned(pairs))
        self.assertEqual([r.readable() for r in rules],
                         ["`write` letter => письмо (3 of 3; first sense буква)",
                          "`on` table => стол (4 of 4; first sense таблица)"])
        self.assertEqual([line.decode("cp1251") for line in selection.entry_lines(rules, "EN")],
                         ["letter ^<TOS>`write`*$?письмо", "table ^<TOS>`on`*$?стол"])

    def test_the_context_after_a_word_passes_over_articles_to_its_object(self):
        # set the value, set a value, set value: one context, written with a
        # gap the engine passes over articles and determiners by.
        d = self._with_core(direction("EN", [("set", [("V", ["задать", "установить"])])]))
        pairs = ([("set the value", "установить - значение")] * 2 + [("set a value", "установить - значение")]
                 + [("set value", "установить значение")] + [("set the", "задать -")] * 3)
        rules = selection.learn(d, self._aligned(pairs))
        self.assertEqual([r.readable() for r in rules],
                         ["set <TOS>`value` => установить (4 of 4; first sense задать)"])
        self.assertEqual(selection.entry_lines(rules, "EN")[0].decode("cp1251"), "set <TOS>`value`*$?установить")
        # Met only right after the word, the context is written as before.
        rules = selection.learn(d, self._aligned([("set value", "установить значение")] * 4))
        self.assertEqual(selection.entry_lines(rules, "EN")[0].decode("cp1251"), "set `value`*$?установить")

    def test_no_context_before_from_a_function_word_or_the_sentence_start(self):
        d = self._with_core(direction("EN", [("table", [("N", ["таблица", "стол"]), ("V", ["сортировать"])])]))
        d.core_words["to"] = {"P"}
        for pairs in ([("it table", "- стол")] * 5, [("the table", "- стол")] * 5, [("table", "стол")] * 5,
                      [("that the table", "- - стол")] * 5,
                      # "to" before a word that may be a verb marks the infinitive.
                      [("to table", "для стол")] * 5):
            with self.subTest(pairs=pairs[0]):
                self.assertEqual(selection.learn(d, self._aligned(pairs)), [])

    def test_the_contexts_after_a_word_stay_and_the_weakest_before_it_go(self):
        d = self._with_core(direction("EN", [("table", [("N", ["таблица", "стол"])])]))
        after = [f"table w{chr(97 + k)}" for k in range(10)]
        before = [f"w{chr(97 + k)} table" for k in range(10)]
        pairs = [(t, "стол x") for t in after for _ in range(3)]
        pairs += [(t, "x стол") for k, t in enumerate(before) for _ in range(3 + k)]
        rules = selection.learn(d, self._aligned(pairs))
        self.assertEqual(len(rules), 15)
        self.assertEqual([r.context for r in rules if r.side == selection.BEFORE],
                         ["wf", "wg", "wh", "wi", "wj"])
        # The rules file keeps the order of the lookup: after, then before.
        self.assertEqual([r.side for r in rules], [selection.AFTER] * 10 + [selection.BEFORE] * 5)


class ReversedSelectionRuleTest(unittest.TestCase):
    """Rules read from the Russian side: the Russian lemma's neighbours are
    the contexts, its linked source word the sense."""

    def _aligned(self, pairs, packages=None):
        source = [s.split() for s, _ in pairs]
        russian = [r.split() for _, r in pairs]
        aligned = word_alignment.Aligned(source, russian, [[(i, i) for i in range(min(len(s), len(r)))]
                                                      for s, r in zip(source, russian)])
        aligned.packages = packages
        return aligned

    def test_contexts_on_either_side_make_rules_with_their_evidence(self):
        d = direction("RU", [("строка", [("N", ["line", "string", "row"])]), ("слой", [("N", ["layer"])])],
                      target="EN")
        pairs = ([("string character", "строка символ")] * 4 + [("line character", "строка символ")]
                 + [("line number", "строка номер")] * 6
                 + [("in string", "в строка")] * 3 + [("in line", "в строка")] * 2
                 + [("new row", "новый строка")] * 3)
        rules = selection.learn_reversed(d, self._aligned(pairs))
        # в строке: 3 of 5, split; номер: the first sense anyway.
        self.assertEqual([r.readable() for r in rules],
                         ["строка `символ` => string (4 of 5; first sense line)",
                          "`новый` строка => row (3 of 3; first sense line)"])
        # No articles to pass over; the sense in the target's code page.
        self.assertEqual([line.decode("cp1251") for line in selection.entry_lines(rules, "RU", "EN")],
                         ["строка `символ`*$?string", "строка ^`новый`*$?row"])

    def test_german_and_french_senses_in_their_code_page(self):
        d = direction("RU", [("слой", [("N", ["schicht", "ebene"])])], target="DE")
        rules = selection.learn_reversed(d, self._aligned([("ebene öffnen", "слой открыть")] * 3))
        self.assertEqual(selection.entry_lines(rules, "RU", "DE"), ["слой `открыть`*$?".encode("cp1251") + b"ebene"])
        d = direction("RU", [("слой", [("N", ["couche", "calque"])])], target="FR")
        rules = selection.learn_reversed(d, self._aligned([("calque fusionné", "слой объединённый")] * 3))
        self.assertEqual(rules[0].context, "объединенный", "ё folded as the headwords fold it")

    def test_a_form_the_aligner_left_as_it_stands_is_no_other_sense(self):
        d = direction("RU", [("новый", [("A", ["nouveau", "nouvelle", "neuf"])])], target="FR")
        pairs = [("nouvelle fenêtre", "новый окно")] * 5 + [("neuf fenêtre", "новый дом")] * 5
        self.assertEqual([r.sense for r in selection.learn_reversed(d, self._aligned(pairs))], ["neuf"])

    def test_no_rule_for_a_core_word_a_form_entry_or_one_package(self):
        pairs = [("string character", "строка символ")] * 5
        d = direction("RU", [("строка", [("N", ["line", "string"])])], target="EN")
        d.core_words["строка"] = {"N"}
        self.assertEqual(selection.learn_reversed(d, self._aligned(pairs)), [])
        d = direction("RU", [("строка", [("N", ["line", "string"])])], target="EN")
        self.assertEqual(selection.learn_reversed(d, self._aligned(pairs, [("a",)] * 5)), [])
        self.assertEqual(len(selection.learn_reversed(d, self._aligned(pairs, [("a",)] * 4 + [("b",)]))), 1)


    def test_a_function_word_after_a_noun_needs_broader_evidence(self):
        # A preposition after a noun begins the next phrase as often as not:
        # мышь по (5 links, the aligner's noise) makes no rule where a
        # content word would; вход в, eight links in three packages, does. A
        # verb's preposition is its construction (нажать на).
        d = direction("RU", [("мышь", [("N", ["souris", "clic"])]), ("нажать", [("V", ["appuyer", "cliquer"])]),
                             ("вход", [("N", ["entrée", "connexion"])])], target="FR")
        cases = [
            ([("clic par", "мышь по")] * 5, ["a", "b", "c", "d", "e"], []),
            ([("clic icône", "мышь значок")] * 5, ["a", "b", "c", "d", "e"],
             ["мышь `значок` => clic (5 of 5; first sense souris)"]),
            ([("cliquer sur", "нажать на")] * 3, ["a", "b", "c"], ["нажать `на` => cliquer (3 of 3; first sense appuyer)"]),
            ([("connexion à", "вход в")] * 8 + [("entrée à", "вход в")], ["a", "b", "c"] * 3,
             ["вход `в` => connexion (8 of 9; first sense entrée)"]),
            # two packages are one program's habit and its translator's
            ([("connexion à", "вход в")] * 8 + [("entrée à", "вход в")], ["a", "b"] * 4 + ["a"], []),
        ]
        for pairs, packages, rules in cases:
            with self.subTest(pairs=pairs[0], n=len(pairs)):
                aligned = self._aligned(pairs, [(p,) for p in packages])
                aligned.readings = {w: [ru_readings.Reading(w, "P")] for w in ("по", "на", "в")}
                self.assertEqual([r.readable() for r in selection.learn_reversed(d, aligned)], rules)


class PivotThroughEnglishTest(unittest.TestCase):
    def test_russian_words_the_reversal_lacks_come_through_english(self):
        german = direction("DE", [("korrigieren", [("V", ["исправлять"])]), ("berichtigen", [("V", ["исправлять"])]),
                                  ("richtig", [("A", ["правильный"])]), ("grenze", [("N", ["граница"])])])
        german.english_of = {"korrigieren": {"correct"}, "berichtigen": {"correct"}, "richtig": {"correct", "right"},
                             "grenze": {"limit", "border"}}
        ru_en = direction("RU", [("исправить", [("V", ["correct", "fix"])]), ("предел", [("N", ["limit"])]),
                                 ("граница", [("N", ["border"])]), ("облако", [("N", ["cloud"])])], target="EN")
        ru_de = direction("RU", [("граница", [("N", ["grenze"])])], target="DE")
        counts = pivot.corpus_counts([("Bitte korrigieren Sie das", "x"), ("korrigieren", "y")], "DE")
        self.assertEqual(pivot.fill_through_english(ru_de, ru_en, german, counts), 2)
        entries = ru_de.entries.entries
        # The verb only (richtig is an adjective), the word the corpus uses first.
        self.assertEqual(entries["исправить"].parts, {"V": ["korrigieren", "berichtigen"]})
        self.assertEqual(entries["предел"].parts, {"N": ["grenze"]})
        self.assertEqual(entries["граница"].parts, {"N": ["grenze"]})  # direct: untouched
        self.assertNotIn("облако", entries)  # no German word for cloud
        self.assertEqual(ru_de.pivot, {"исправить": {"V"}, "предел": {"N"}})

    def test_a_term_of_an_action_the_english_corpus_taught_does_not_pass_to_german(self):
        # Нажатие клавиши Enter: the German words translate on their own
        # (das Drücken der Enter-Taste), not as the English corpus's keystroke.
        german = direction("DE", [("tastenanschlag", [("N", ["нажатие клавиши"])]),
                                  ("lesezeichen", [("N", ["закладка"])])])
        german.english_of = {"tastenanschlag": {"keystroke"}, "lesezeichen": {"bookmark"}}
        ru_en = direction("RU", [("закладка", [("N", ["bookmark"])])], target="EN")
        german.entries.add("konfigurationsdatei", "N", "файл настроек")
        german.english_of["konfigurationsdatei"] = {"configuration file"}
        russian_terms.add_reversed_terms(ru_en, [("нажатие клавиши", [("keystroke", 3, 2)]),
                                             ("файл настроек", [("configuration file", 3, 2)])])
        ru_de = direction("RU", [], target="DE")
        self.assertEqual(pivot.fill_through_english(ru_de, ru_en, german, {}), 2)
        # a thing's term passes
        self.assertEqual(set(ru_de.entries.entries), {"закладка", "файл настроек"})

    def test_a_word_the_reversal_reads_only_as_a_preposition_takes_its_other_readings(self):
        german = direction("DE", [("relativ", [("D", ["сравнительно"])]), ("bezüglich", [("P", ["относительно"])]),
                                  ("hinsichtlich", [("P", ["в отношении"])]), ("vorbei", [("D", ["мимо"])]),
                                  ("knapp", [("D", ["едва"])])])
        german.english_of = {"relativ": {"relatively"}, "hinsichtlich": {"regarding"}, "vorbei": {"past"},
                             "knapp": {"barely"}}
        ru_en = direction("RU", [("относительно", [("D", ["relatively"]), ("P", ["regarding"])]),
                                 ("мимо", [("P", ["past"]), ("D", ["past"])]), ("едва", [("D", ["barely"])])],
                       target="EN")
        ru_de = direction("RU", [("относительно", [("P", ["bezüglich"])]), ("мимо", [("P", ["vorbei"])]),
                                 ("едва", [("D", ["kaum"])])], target="DE")
        self.assertEqual(pivot.fill_through_english(ru_de, ru_en, german, {}), 2)
        entries = ru_de.entries.entries
        # The adverb joins the preposition's headword, first where English
        # reads the word first as an adverb; the preposition's own word
        # stays first in its part, and only the part that came through
        # English is listed as pivot.
        self.assertEqual(entries["относительно"].parts, {"D": ["relativ"], "P": ["bezüglich", "hinsichtlich"]})
        self.assertEqual(list(entries["относительно"].parts), ["D", "P"])
        self.assertEqual(list(entries["мимо"].parts), ["P", "D"])
        self.assertEqual(entries["мимо"].parts, {"P": ["vorbei"], "D": ["vorbei"]})
        self.assertEqual(entries["едва"].parts, {"D": ["kaum"]})  # not a preposition alone: untouched
        self.assertEqual(ru_de.pivot, {"относительно": {"D"}, "мимо": {"D"}})

    def test_what_english_leaves_out_comes_through_german_in_one_hop(self):
        french = direction("FR", [("limite", [("N", ["граница"])]), ("nuage", [("N", ["туча"])]),
                                  ("corriger", [("V", ["исправлять"])])])
        french.german_of = {"limite": {"Grenze"}, "nuage": {"Wolke"}, "corriger": {"korrigieren"}}
        ru_de = direction("RU", [("предел", [("N", ["Grenze"])]), ("облако", [("N", ["Wolke"])]),
                                 ("исправить", [("V", ["korrigieren"])])], target="DE")
        # облако's German came through English itself: no second hop.
        ru_de.pivot = {"облако": {"N"}}
        ru_fr = direction("RU", [("исправить", [("V", ["rectifier"])])], target="FR")
        self.assertEqual(pivot.fill_through_german(ru_fr, ru_de, french, {}), 1)
        self.assertEqual({w: e.parts for w, e in ru_fr.entries.entries.items()},
                         {"исправить": {"V": ["rectifier"]}, "предел": {"N": ["limite"]}})
        self.assertEqual(ru_fr.pivot, {"предел": {"N"}})

    def test_links_of_the_direct_pairs_order_the_pivot_words(self):
        german = direction("DE", [("beheben", [("V", ["устранять"])]), ("reparieren", [("V", ["чинить"])]),
                                  ("korrigieren", [("V", ["исправлять"])])])
        german.english_of = {"beheben": {"fix"}, "reparieren": {"fix", "repair"}, "korrigieren": {"correct"}}
        ru_en = direction("RU", [("исправить", [("V", ["correct", "fix"])]), ("починить", [("V", ["fix"])])],
                          target="EN")
        counts = pivot.corpus_counts([("reparieren reparieren korrigieren", "x")], "DE")
        # исправить: beheben has links enough to lead, before the first
        # English word's korrigieren; починить: one link is noise, the
        # corpus count decides (reparieren).
        links = {"исправить": collections.Counter({"beheben": 3, "korrigieren": 1}),
                 "починить": collections.Counter({"beheben": 1})}
        ru_de = direction("RU", [], target="DE")
        self.assertEqual(pivot.fill_through_english(ru_de, ru_en, german, counts, links), 2)
        self.assertEqual(ru_de.entries.entries["исправить"].parts, {"V": ["beheben", "korrigieren"]})
        self.assertEqual(ru_de.entries.entries["починить"].parts, {"V": ["reparieren", "beheben"]})

    def test_a_far_sense_of_the_english_word_brings_none_of_its_usual_words(self):
        # заболеть is one of take's last senses (take ill): nehmen and
        # dauern say take's usual things. A German word that comes back to
        # the Russian one, or one the pairs link to it, still may.
        english = direction("EN", [("take", [("V", ["брать", "взять", "принимать", "нести", "везти", "вести",
                                                    "ловить", "хватать", "терпеть", "требовать", "понимать",
                                                    "считать", "пить", "садиться", "снимать", "красть",
                                                    "заболеть", "занимать", "овладеть"])])])
        german = direction("DE", [("nehmen", [("V", ["брать", "взять"])]), ("dauern", [("V", ["длиться"])]),
                                  ("erobern", [("V", ["завоевать", "овладеть"])])])
        german.english_of = {"nehmen": {"take"}, "dauern": {"take", "last"}, "erobern": {"take", "conquer"}}
        ru_en = direction("RU", [("взять", [("V", ["take"])]), ("заболеть", [("V", ["take"])]),
                                 ("овладеть", [("V", ["take"])]), ("занимать", [("V", ["take"])])], target="EN")
        links = {"занимать": collections.Counter({"dauern": 3})}
        ru_de = direction("RU", [], target="DE")
        self.assertEqual(pivot.fill_through_english(ru_de, ru_en, german, {"nehmen": 9}, links, english), 3)
        entries = ru_de.entries.entries
        self.assertNotIn("заболеть", entries)
        self.assertEqual(entries["взять"].parts["V"][0], "nehmen")
        self.assertEqual(entries["овладеть"].parts, {"V": ["erobern"]})
        self.assertEqual(entries["занимать"].parts, {"V": ["dauern"]})

    def test_a_linked_word_spelt_as_the_english_one_fills_where_the_lists_give_none(self):
        french = direction("FR", [("ressource", [("N", ["средство"])]), ("accès", [("N", ["доступ"])]),
                                  ("installation", [("N", ["базировка"])]), ("installer", [("V", ["ставить"])])])
        french.english_of = {"installer": {"install"}}
        ru_en = direction("RU", [("ресурс", [("N", ["resource"])]), ("активация", [("N", ["activation"])]),
                                 ("установка", [("N", ["installation", "setup"])])], target="EN")
        links = {"ресурс": collections.Counter({"ressource": 5, "partage": 2}),
                 "активация": collections.Counter({"accès": 9, "activation": 1}),
                 "установка": collections.Counter({"installation": 4, "installer": 6})}
        ru_fr = direction("RU", [], target="FR")
        self.assertEqual(pivot.fill_through_english(ru_fr, ru_en, french, {}, links), 2)
        entries = ru_fr.entries.entries
        self.assertEqual(entries["ресурс"].parts, {"N": ["ressource"]})
        # the noun, not the verb of the same start
        self.assertEqual(entries["установка"].parts, {"N": ["installation"]})
        # accès is spelt otherwise, activation has one link only
        self.assertNotIn("активация", entries)


if __name__ == "__main__":
    unittest.main()
