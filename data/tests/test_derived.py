"""Verbs and participles a reversed dictionary lacks, derived from the verbs
it holds; the verbal nouns and the lemmas the aligned corpus gives."""

import unittest

from dicconv import derived, learned_senses, ru_readings, word_alignment
from tests.test_messages import direction


class AspectPartnerTest(unittest.TestCase):
    def test_a_missing_verb_takes_its_partners_translations(self):
        ru_fr = direction("RU", [("подключить", [("V", ["connecter", "brancher"])]),
                                 ("расширить", [("V", ["étendre"])]),
                                 ("перезагрузить", [("V", ["redémarrer"])]),
                                 ("выявлять", [("V", ["détecter"])]),
                                 ("стоить", [("V", ["coûter"])]),
                                 ("переписать", [("V", ["réécrire"])]),
                                 ("открыться", [("V", ["s'ouvrir"])]),
                                 ("сохранять", [("N", ["sauvegarde"])])], target="FR")
        ru_fr.entries.add("обеспечивать", "V", "assurer")
        verbs = ["подключать", "расширять", "перезагружать", "выявить", "стоять", "писать", "открываться",
                 "обеспечить", "сохранить", "обеспечивать"]
        self.assertEqual(derived.fill_from_partners(ru_fr, verbs), 6)
        cases = [
            ("подключать", {"V": ["connecter", "brancher"]}),
            ("расширять", {"V": ["étendre"]}),
            ("перезагружать", {"V": ["redémarrer"]}),  # -зить: -жать
            ("выявить", {"V": ["détecter"]}),  # the perfective from the imperfective
            ("открываться", {"V": ["s'ouvrir"]}),  # reflexive with reflexive
            ("обеспечить", {"V": ["assurer"]}),
            ("стоять", None),  # стоить is another verb: too short to tell
            ("писать", None),  # a partner by prefix is too often a verb of its own
            ("сохранить", None),  # the partner has no verb part
        ]
        for verb, parts in cases:
            with self.subTest(verb=verb):
                entry = ru_fr.entries.entries.get(verb)
                self.assertEqual(entry.parts if entry else None, parts)

    def test_a_verb_the_dictionary_holds_keeps_its_own_translations(self):
        ru_de = direction("RU", [("подключать", [("V", ["anschließen"])]),
                                 ("подключить", [("V", ["verbinden"])])], target="DE")
        self.assertEqual(derived.fill_from_partners(ru_de, ["подключать"]), 0)
        self.assertEqual(ru_de.entries.entries["подключать"].parts, {"V": ["anschließen"]})


def _readings(*lines):
    return {form: ru_readings.parse_readings(text) for form, text in lines}


class ParticipleTest(unittest.TestCase):
    def test_the_corpus_participles_by_their_nominative(self):
        readings = _readings(
            # present passive: its short form would read as the verb (Мы читаем)
            ("используемого", "использовать E ms G,использовать E ms A"),
            ("запрошенному", "запросить E ms D"),
            ("выпадающая", "выпадать E fs N"),
            ("закрытые", "закрыть E p N"),
            ("вышедших", "выйти E p G"),  # past active: left alone
            ("выключен", "выключить E ms -"),  # a short form
            ("дочернего", "дочерний A ms G"),  # an adjective of its own
            ("данные", "данные N p N,дать E p N"),  # read as the noun
        )
        self.assertEqual(derived.participles(readings), {
            "запрошенный": ("запросить", "passive"),
            "выпадающий": ("выпадать", "active"),
            "закрытый": ("закрыть", "passive"),
        })

    def test_french_and_german_participles_from_the_verbs_first_translation(self):
        found = {"использованный": ("использовать", "passive"), "выпадающий": ("выпадать", "active"),
                 "запрошенный": ("запросить", "passive"), "загруженный": ("загрузить", "passive"),
                 "настроенный": ("настроить", "passive"), "выделенный": ("выделить", "passive"),
                 "установленный": ("установить", "passive")}
        verbs = [("использовать", [("V", ["utiliser", "employer"])]), ("выпадать", [("V", ["dérouler"])]),
                 ("запросить", [("V", ["demander"])]), ("загрузить", [("V", ["charger"])]),
                 ("настроить", [("V", ["prendre en charge"])]), ("выделить", [("V", ["sélectionner"])]),
                 ("выделенный", [("A", ["surligné"])])]
        ru_fr = direction("RU", verbs, target="FR")
        french = {"utiliser": ("utilisé", "utilisant"), "dérouler": ("déroulé", "déroulant"),
                  "demander": ("demandé", "demandant"), "charger": ("chargé", "chargeant"),
                  "sélectionner": ("sélectionné", "sélectionnant")}
        derived.add_participles(ru_fr, found, french=french)
        ru_de = direction("RU", [("использовать", [("V", ["verwenden"])]), ("выпадать", [("V", ["herunterfallen"])]),
                                 ("запросить", [("V", ["anfordern"])]), ("загрузить", [("V", ["herunterladen"])]),
                                 ("настроить", [("V", ["einstellen"])]), ("установить", [("V", ["installieren"])])],
                          target="DE")
        derived.add_participles(ru_de, found, german_strong={"laden": "geladen", "fallen": "gefallen"})
        cases = [
            (ru_fr, "использованный", ["utilisé"]),
            (ru_fr, "выпадающий", ["déroulant"]),
            (ru_fr, "запрошенный", ["demandé"]),
            (ru_fr, "настроенный", None),  # a phrase has no one participle
            (ru_fr, "выделенный", ["surligné"]),  # its own entry stays
            (ru_de, "использованный", ["verwendet"]),  # -et after a d
            (ru_de, "выпадающий", ["herunterfallend"]),
            (ru_de, "запрошенный", ["angefordert"]),  # ge- after the separable prefix
            (ru_de, "загруженный", ["heruntergeladen"]),  # the stored strong participle
            (ru_de, "настроенный", ["eingestellt"]),
            (ru_de, "установленный", ["installiert"]),  # -ieren takes no ge-
        ]
        for out_of_ru, head, translations in cases:
            with self.subTest(target=out_of_ru.target, head=head):
                entry = out_of_ru.entries.entries.get(head)
                self.assertEqual(entry.parts["A"] if entry else None, translations)


class CorpusLemmaTest(unittest.TestCase):
    def test_a_form_that_is_its_own_nominative_reads_as_itself(self):
        cases = [
            ("корневой", "корнев N fs G,корневой A ms N", "корневой"),
            ("данные", "данный A p N,данные N p N", "данные"),
            ("есть", "есть J - -,быть V s -,есть V - -", "есть"),
            ("стали", "сталь N fs G,стать V p -", "сталь"),
            ("было", "было f - -,быть V ns -", "было"),
        ]
        for form, text, lemma in cases:
            with self.subTest(form=form):
                self.assertEqual(ru_readings.preferred_lemma(form, ru_readings.parse_readings(text)), lemma)

    def test_the_text_overrules_the_order_of_a_noun_and_a_verb_reading(self):
        readings = {
            "слоя": "слоить G - -,слой N ms G", "слои": "слоить V s -,слой N mp N",
            "слоев": "слой N mp G", "были": "быль N fs G,быть V p -", "был": "быть V ms -",
            # an adjective's lemma against the participle's verb: no reading of a verb proper
            "данных": "данные N p G,дать E p G,данный A p G", "данной": "данный A fs G",
        }
        found = {form: ru_readings.parse_readings(text) for form, text in readings.items()}
        cases = [
            ({"слоев": 5}, "слоя", "слой"),
            ({"слоев": 5}, "слои", "слой"),
            ({"слоев": 2}, "слоя", "слоить"),  # too little to go by
            ({"был": 9}, "были", "быть"),
            ({"данной": 50}, "данных", "данные"),
        ]
        for counts, form, lemma in cases:
            with self.subTest(form=form, counts=counts):
                support = ru_readings.lemma_support(found, counts)
                self.assertEqual(ru_readings.preferred_lemma(form, found[form], support), lemma)

    def test_the_dictionary_s_own_words_choose_among_nominal_readings(self):
        readings = {
            "политики": "политик N mp N,политика N fs G,политика N fp N",
            "содержимого": "содержимый A ms G,содержимое N ns G,содержимый E ms G",
            "удаленный": "удалить E ms N,удалённый A ms N",
            "открытые": "открыть E p N,открытый A p N",
            "главного": "главный A ms G,главное N ns G",
            "стали": "сталь N fs G,стать V p -",
            "политиков": "политик N mp G", "политику": "политика N fs A",
        }
        found = {form: ru_readings.parse_readings(text) for form, text in readings.items()}
        cases = [
            # a noun of the dictionary before a noun of another gender it lacks
            ({"политика", "файл"}, {}, "политики", "политика"),
            # both nouns known: the text decides, given enough of it
            ({"политика", "политик"}, {"политику": 9, "политиков": 1}, "политики", "политика"),
            ({"политика", "политик"}, {"политику": 2}, "политики", "политик"),
            # a substantivised adjective the dictionary holds only as a noun
            ({"содержимое"}, {}, "содержимого", "содержимое"),
            # ... but an adjective the dictionary holds stays one
            ({"главный", "главное"}, {}, "главного", "главный"),
            # a participle whose adjective is a headword (the lemma's ё folded)
            ({"удаленный", "удалить"}, {}, "удаленный", "удаленный"),
            # no adjective headword: the participle stays its verb's
            ({"открыть"}, {}, "открытые", "открыть"),
            # a verb's reading is no nominal one to choose among
            ({"сталь", "стать"}, {}, "стали", "сталь"),
        ]
        for headwords, counts, form, lemma in cases:
            with self.subTest(form=form, headwords=headwords, counts=counts):
                support = ru_readings.lemma_support(found, counts)
                self.assertEqual(ru_readings.preferred_lemma(form, found[form], support, headwords), lemma)

    def test_a_verbal_noun_is_learnt_though_the_corpus_links_it_to_the_verb_too(self):
        forward = direction("FR", [("copier", [("V", ["копировать"])]), ("copie", [("N", ["копия"])]),
                                   ("fermer", [("V", ["закрыть"])])])
        words = ([("copie", "копирование")] * 5 + [("copier", "копирование")] * 4
                 + [("fermeture", "закрытие")] * 4 + [("fermer", "закрытие")] * 2 + [("porte", "закрытие")] * 3)
        readings = _readings(("копирование", "копирование N ns N"), ("закрытие", "закрытие N ns N"))
        aligned = word_alignment.Aligned([[s] for s, _ in words], [[r] for _, r in words], [[(0, 0)]] * len(words),
                                    readings=readings)
        ru_fr = direction("RU", [], target="FR")
        learned_senses.learned_reversed(ru_fr, aligned, forward)
        self.assertEqual(ru_fr.entries.entries["копирование"].parts, {"N": ["copie"]})
        # fermeture has four of the seven links that are no verb's: no clear lead
        self.assertNotIn("закрытие", ru_fr.entries.entries)

    def test_a_word_that_only_looks_like_a_noun_keeps_its_link_to_a_verb(self):
        # пожалуйста ends as a noun does, but the morphology knows it as no
        # noun: its one source word, please, is a verb only in the dictionary
        # and must not be filtered away as a verbal noun's verb would be.
        forward = direction("EN", [("please", [("V", ["нравиться"])])])
        words = [("please", "пожалуйста")] * 5
        readings = _readings(("пожалуйста", "пожалуйста D - -"))
        aligned = word_alignment.Aligned([[s] for s, _ in words], [[r] for _, r in words], [[(0, 0)]] * len(words),
                                    readings=readings)
        ru_en = direction("RU", [], target="EN")
        learned_senses.learned_reversed(ru_en, aligned, forward)
        entry = ru_en.entries.entries.get("пожалуйста")
        self.assertIsNotNone(entry)
        self.assertIn("please", [w for senses in entry.parts.values() for w in senses])

    def test_french_takes_the_noun_the_corpus_always_gives_an_adjective(self):
        # répertoire racine: French sets the noun after its noun as it sets
        # an adjective; German would have to inflect it.
        # The corpus has учетная and учетной, never учетный itself.
        words = [("racine", "корневой")] * 6 + [("compte", "учетный")] * 6
        readings = _readings(("корневой", "корневой A ms N,корневой A ms A"), ("учетная", "учетный A fs N"),
                             ("учетной", "учетный A fs G,учетный A fs D"))
        for target, parts in (("FR", {"A": ["racine"]}), ("DE", None)):
            with self.subTest(target=target):
                forward = direction(target, [("racine", [("N", ["корень"])]), ("compte", [("N", ["счёт"])])])
                aligned = word_alignment.Aligned([[s] for s, _ in words], [[r] for _, r in words], [[(0, 0)]] * 12,
                                            readings=readings)
                out_of_ru = direction("RU", [], target=target)
                learned_senses.learned_reversed(out_of_ru, aligned, forward)
                for russian, source in (("корневой", "racine"), ("учетный", "compte")):
                    entry = out_of_ru.entries.entries.get(russian)
                    self.assertEqual(entry.parts if entry else None, parts and {"A": [source]})


if __name__ == "__main__":
    unittest.main()
