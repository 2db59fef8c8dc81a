"""Which sense leads: the corpus's clear leader in the dictionaries, the
class an entry reads first, and the pivot word a Russian word keeps when it
is reached only by far senses."""

import collections
import unittest

from dicconv import (bilingual, forward_leaders, leaders, learned_senses, link_evidence, messages, pivot, ru_readings,
                     selection, word_alignment)
from tests.test_messages import direction


def _aligned(links, packages=None):
    """An aligned corpus of one-word pairs: (source, Russian, times[, the
    packages they come from, spread over the times])."""
    source, russian, names = [], [], []
    for item in links:
        word, ru, times = item[:3]
        spread = item[3] if len(item) > 3 else [f"{word}-{ru}"]
        for k in range(times):
            source.append([word])
            russian.append([ru])
            names.append((spread[k % len(spread)],))
    aligned = word_alignment.Aligned(source, russian, [[(0, 0)]] * len(source))
    aligned.packages = names if packages is None else packages
    return aligned


_MANY = ["gimp", "gnome", "kde", "xfce", "gtk"]


class ClearLeaderTest(unittest.TestCase):
    def forward(self):
        german = direction("DE", [("erhalten", [("V", ["получать"])]), ("abrufen", [("V", ["вызывать"])]),
                                  ("bekommen", [("V", ["получать"])]), ("davontragen", [("V", ["унести"])]),
                                  ("erhaltend", [("A", ["сохраняющий"])]), ("haben", [("X", ["иметь"])]),
                                  ("sein", [("X", ["быть"])]), ("speichern", [("V", ["сохранить"])])])
        german.core_words = {"haben": {"X"}, "sein": {"X"}}
        return german

    def test_a_rendering_far_ahead_of_the_next_leads_without_a_share_of_all(self):
        # erhalten has 20 of 40 links: half, yet more than twice the next.
        cases = [
            # (links, the entry's verbs after)
            ([("erhalten", "получить", 20, _MANY), ("abrufen", "получить", 8, _MANY), ("bekommen", "получить", 7, _MANY),
              ("holen", "получить", 5, _MANY)], ["erhalten", "davontragen", "bekommen"]),
            # a rendering already held moves up rather than twice
            ([("bekommen", "получить", 16, _MANY), ("abrufen", "получить", 4, _MANY)], ["bekommen", "davontragen"]),
            # no clear lead, and the first translation is in use
            ([("erhalten", "получить", 12, _MANY), ("abrufen", "получить", 9, _MANY),
              ("davontragen", "получить", 2, _MANY)], ["davontragen", "bekommen"]),
            # one package's way of saying it
            ([("erhalten", "получить", 30, ["transmission"]), ("abrufen", "получить", 3, _MANY)],
             ["davontragen", "bekommen"]),
            # too few links to tell, though the corpus links neither
            # translation (see test_an_entry_the_corpus_never_links_yields_to_fewer_links)
            ([("erhalten", "получить", 4, _MANY)], ["davontragen", "bekommen"]),
            # and short of ten where it links one
            ([("erhalten", "получить", 8, _MANY), ("bekommen", "получить", 1, _MANY)], ["davontragen", "bekommen"]),
            # the first translation is attested as one of the usual renderings
            ([("erhalten", "получить", 20, _MANY), ("davontragen", "получить", 5, _MANY)], ["davontragen", "bekommen"]),
            # a clear lead among the words that may lead, yet a tenth of the
            # word's links: the rest are a core word's (haben), which the
            # lookup gives the word's other use
            ([("erhalten", "получить", 12, _MANY), ("haben", "получить", 300, _MANY)], ["davontragen", "bekommen"]),
            ([("erhalten", "получить", 12, _MANY), ("haben", "получить", 100, _MANY)],
             ["erhalten", "davontragen", "bekommen"]),
        ]
        for links, after in cases:
            with self.subTest(links=links):
                out_of_ru = direction("RU", [("получить", [("V", ["davontragen", "bekommen"])])], target="DE")
                changed = leaders.lead_reversed(out_of_ru, _aligned(links), self.forward())
                self.assertEqual(out_of_ru.entries.entries["получить"].parts, {"V": after})
                self.assertEqual(changed, int(after[0] != "davontragen"))

    def test_the_leader_must_read_as_the_entrys_class(self):
        forward = self.forward()
        links = [("erhaltend", "получить", 20, _MANY), ("haben", "иметь", 30, _MANY), ("sein", "стать", 30, _MANY),
                 ("erhalten", "приём", 20, _MANY)]
        out_of_ru = direction("RU", [("получить", [("V", ["davontragen"])]), ("иметь", [("V", ["besitzen"])]),
                                     ("стать", [("V", ["werden"])]), ("приём", [("N", ["annahme"])])],
                              target="DE")
        self.assertEqual(leaders.lead_reversed(out_of_ru, _aligned(links), forward), 1)
        parts = {w: e.parts for w, e in out_of_ru.entries.entries.items()}
        # erhaltend is an adjective; erhalten no noun, and приём names no
        # action of its verb; sein is a core word whose own reading is быть,
        # not стать; haben's is иметь.
        self.assertEqual(parts, {"получить": {"V": ["davontragen"]}, "иметь": {"V": ["haben", "besitzen"]},
                                 "стать": {"V": ["werden"]}, "приём": {"N": ["annahme"]}})

    def test_a_one_way_reading_lets_no_corpus_link_lead(self):
        # The corpus links associée to связанный, which the lexicon gives it
        # into Russian only: out of Russian apparenté keeps its place; an
        # adjective the lexicon does not mark still leads.
        forward = direction("FR", [("associée", [("A", ["связанный"])]), ("lié", [("A", ["связанный"])])])
        forward.add_lexicon([("associée", [("A", ["связанный"])], {bilingual.ONE_WAY: {("A", "связанный")}})])
        cases = [
            ([("associée", "связанный", 40, _MANY)], "apparenté"),
            ([("associée", "связанный", 40, _MANY), ("lié", "связанный", 15, _MANY)], "lié"),
        ]
        for links, first in cases:
            with self.subTest(links=links):
                out_of_ru = direction("RU", [("связанный", [("A", ["apparenté"])])], target="FR")
                leaders.lead_reversed(out_of_ru, _aligned(links), forward)
                self.assertEqual(out_of_ru.entries.entries["связанный"].parts["A"][0], first)

    def test_a_hyphenated_word_leads_as_one_word(self):
        forward = direction("DE", [("e-mail", [("N", ["почта", "электронное письмо"])]),
                                   ("mail", [("N", ["почта"])]), ("-mail", [("N", ["почта"])])])
        cases = [
            ([("e-mail", "почта", 73, _MANY), ("mail", "почта", 8, _MANY)], "e-mail"),
            # a piece cut off at its hyphen is no word
            ([("-mail", "почта", 73, _MANY), ("mail", "почта", 8, _MANY)], "mail"),
        ]
        for links, after in cases:
            with self.subTest(links=links):
                out_of_ru = direction("RU", [("почта", [("N", ["mail", "post"])])], target="DE")
                leaders.lead_reversed(out_of_ru, _aligned(links), forward)
                self.assertEqual(out_of_ru.entries.entries["почта"].parts["N"][0], after)

    def test_a_verbs_past_participles_count_for_it(self):
        # Wurde beschädigt, a été corrompu, was displayed: the passive says
        # most of what a verb does, and the aligner leaves the form as it stands.
        forward = direction("DE", [("beschädigen", [("V", ["повредить"])]), ("ramponieren", [("V", ["повредить"])]),
                                   ("anzeigen", [("V", ["показать"])]), ("zeigen", [("V", ["показать"])]),
                                   ("beschädigt", [("A", ["повреждённый"])]), ("melden", [("V", ["сообщить"])]),
                                   ("bericht", [("N", ["отчёт"])]), ("berichen", [("V", ["сообщить"])])])
        french = direction("FR", [("corrompre", [("V", ["повредить"])]), ("détériorer", [("V", ["повредить"])])])
        english = direction("EN", [("display", [("V", ["показать"])]), ("show", [("V", ["показать"])])])
        cases = [
            # ge- after a separable particle
            (forward, "показать", ["zeigen"], [("angezeigt", 40), ("zeigen", 6)], "anzeigen"),
            # an adjective of the participle's letters is still its verb's form
            (forward, "повредить", ["ramponieren"], [("beschädigt", 34), ("beschädigen", 12)], "beschädigen"),
            # a noun of a participle's letters (bericht, as if of a verb
            # berichen) is a word of its own
            (forward, "сообщить", ["melden"], [("bericht", 40)], "melden"),
            (french, "повредить", ["détériorer"], [("corrompu", 30), ("corrompus", 18)], "corrompre"),
            (english, "показать", ["show"], [("displayed", 40), ("show", 4)], "display"),
        ]
        for source, word, senses, links, after in cases:
            with self.subTest(word=word, links=links):
                out_of_ru = direction("RU", [(word, [("V", senses)])], target=source.source)
                leaders.lead_reversed(out_of_ru, _aligned([(w, word, n, _MANY) for w, n in links]), source)
                self.assertEqual(out_of_ru.entries.entries[word].parts["V"][0], after)

    def test_a_german_infinitive_leads_the_noun_of_its_verbs_action(self):
        # Interface text says "Erstellen der Datei" for создание файла, where
        # the dictionaries give a literary noun; the verb's own links to
        # создать do not make the noun's links another word's.
        forward = direction("DE", [("erstellen", [("V", ["создать", "создавать"])]),
                                   ("hinzufügen", [("V", ["добавить"])]), ("abbrechen", [("V", ["отменить"])]),
                                   ("schließen", [("V", ["закрыть"])]),
                                   ("laden", [("V", ["грузить", "нагружать", "заряжать", "заливать",
                                                     "приглашать"])]),
                                   ("verschieben", [("V", ["переместить"])]), ("öffnen", [("V", ["открыть"])])])
        links = [("erstellen", "создать", 400, _MANY), ("erstellen", "создание", 120, _MANY),
                 ("erzeugen", "создание", 30, _MANY), ("hinzufügen", "добавление", 60, _MANY),
                 ("abbrechen", "отмена", 34, _MANY), ("schließen", "закрытие", 40, _MANY),
                 ("laden", "приглашение", 40, _MANY),
                 ("verschieben", "перемещение", 80, _MANY), ("öffnen", "отверстие", 30, _MANY)]
        cases = [
            ("создание", "erschaffung", "erstellen"),
            ("добавление", "ergänzung", "hinzufügen"),
            ("закрытие", "schluss", "schließen"),
            ("перемещение", "übertragung", "verschieben"),
            # a noun in -ена names its verb's act too (Abbrechen des Downloads)
            ("отмена", "aufhebung", "abbrechen"),
            # приглашать is too far among laden's senses to be its verb
            ("приглашение", "einladung", "einladung"),
            # an opening is no action of opening
            ("отверстие", "loch", "loch"),
        ]
        for target in ("DE", "FR"):
            out_of_ru = direction("RU", [(noun, [("N", [first])]) for noun, first, _ in cases], target=target)
            leaders.lead_reversed(out_of_ru, _aligned(links), forward)
            for noun, first, after in cases:
                with self.subTest(target=target, noun=noun):
                    # A French verb is no noun: the action's noun is its own word.
                    self.assertEqual(out_of_ru.entries.entries[noun].parts["N"][0],
                                     after if target == "DE" else first)

    def test_links_another_word_of_the_stem_explains_teach_nothing(self):
        # feld is поле; the lemmatiser took some of its forms for полый. An
        # aspect partner (получать for получить) is the word's own.
        links = [("feld", "полый", 12, _MANY), ("feld", "поле", 40, _MANY),
                 ("erhalten", "получить", 20, _MANY), ("erhalten", "получать", 60, _MANY)]
        out_of_ru = direction("RU", [("полый", [("N", ["hohlraum"])]), ("получить", [("V", ["davontragen"])])],
                              target="DE")
        forward = self.forward()
        forward.entries.add("feld", "N", "поле")
        self.assertEqual(leaders.lead_reversed(out_of_ru, _aligned(links), forward), 1)
        self.assertEqual(out_of_ru.entries.entries["полый"].parts, {"N": ["hohlraum"]})
        self.assertEqual(out_of_ru.entries.entries["получить"].parts, {"V": ["erhalten", "davontragen"]})
        self.assertEqual(leaders.lead_reversed(out_of_ru, None, forward), 0)


    def test_declined_forms_of_a_german_adjective_count_with_it(self):
        forward = self.forward()
        forward.entries.add("temporär", "A", "временный")
        forward.entries.add("tee", "N", "чай")
        # temporär itself is never linked; no form alone has the links to lead.
        links = [("temporäre", "временный", 7, _MANY), ("temporärer", "временный", 4, _MANY),
                 ("temporären", "временный", 3, _MANY), ("vorübergehend", "временный", 2, _MANY),
                 # te is no adjective: tee stays a word of its own
                 ("tee", "чай", 12, _MANY)]
        out_of_ru = direction("RU", [("временный", [("A", ["vorübergehend"])]), ("чай", [("N", ["tee"])])],
                              target="DE")
        self.assertEqual(leaders.lead_reversed(out_of_ru, _aligned(links), forward), 1)
        self.assertEqual(out_of_ru.entries.entries["временный"].parts, {"A": ["temporär", "vorübergehend"]})
        self.assertEqual(out_of_ru.entries.entries["чай"].parts, {"N": ["tee"]})
        # French keeps its forms apart: no German ending is taken off them.
        french = direction("FR", [("temporaire", [("A", ["временный"])])])
        self.assertEqual(leaders._declined_base("temporairee", french), "temporairee")

    def test_a_participle_the_aligner_read_as_its_verb_leads_an_adjective_as_its_own_adjective(self):
        forward = direction("FR", [("connaître", [("V", ["знать"])]), ("connu", [("A", ["известный"])]),
                                   ("célèbre", [("A", ["знаменитый"])]), ("savoir", [("V", ["знать"])])])
        # connu, connus, connues: read by the aligner as connaître.
        source = [["connaître"]] * 12 + [["célèbre"]] * 2 + [["savoir"]] * 12
        russian = [["известный"]] * 14 + [["знать"]] * 12
        forms = [["connu"]] * 6 + [["connus"]] * 4 + [["connues"]] * 2 + [["célèbre"]] * 2 + [["sait"]] * 12
        aligned = word_alignment.Aligned(source, russian, [[(0, 0)]] * len(source), forms=forms)
        aligned.packages = [(p,) for p in _MANY * 6][:len(source)]
        out_of_ru = direction("RU", [("известный", [("A", ["célèbre"])]), ("знать", [("V", ["connaître"])])],
                              target="FR")
        leaders.lead_reversed(out_of_ru, aligned, forward)
        self.assertEqual(out_of_ru.entries.entries["известный"].parts, {"A": ["connu", "célèbre"]})
        # A verb's entry keeps the verb: sait is no adjective.
        self.assertEqual(out_of_ru.entries.entries["знать"].parts, {"V": ["savoir", "connaître"]})

    def test_forms_count_with_their_lemma_and_function_words_are_noise(self):
        forward = self.forward()
        forward.entries.add("machen", "V", "делать")
        forward.entries.add("gemacht", "E", "сделанный")
        forward.entries.entries["gemacht"].base = "machen"
        forward.entries.add("hat", "X", "имеет")
        forward.entries.add("als", "C", "чем")
        forward.core_words.update({"hat": {"X"}, "als": {"C"}})
        # machen alone has 8 links, als 13; hat is a form of haben.
        links = [("machen", "сделать", 8, _MANY), ("gemacht", "сделать", 6, _MANY), ("als", "сделать", 13, _MANY),
                 ("hat", "иметь", 48, _MANY), ("haben", "иметь", 26, _MANY), ("besitzen", "иметь", 5, _MANY)]
        out_of_ru = direction("RU", [("сделать", [("V", ["verfertigen"])]), ("иметь", [("V", ["besitzen"])])],
                              target="DE")
        self.assertEqual(leaders.lead_reversed(out_of_ru, _aligned(links), forward), 2)
        self.assertEqual({w: e.parts for w, e in out_of_ru.entries.entries.items()},
                         {"сделать": {"V": ["machen", "verfertigen"]}, "иметь": {"V": ["haben", "besitzen"]}})

    def test_an_aspect_partners_links_count_with_the_verbs_own(self):
        # сохранять alone links save 8 times and keep 6, no clear lead over
        # preserve's 3; with сохранить's 70 links to save it has one.
        english = direction("EN", [("save", [("V", ["сохранить"])]), ("keep", [("V", ["сохранять"])]),
                                   ("preserve", [("V", ["сохранять"])]), ("store", [("V", ["хранить"])])])
        own = [("save", "сохранять", 8, _MANY), ("keep", "сохранять", 6, _MANY), ("preserve", "сохранять", 3, _MANY)]
        cases = [
            # (the partner's links, the imperfective's first after)
            ([("save", "сохранить", 70, _MANY)], "save"),
            ([], "preserve"),
            # стоять is no partner of стоить, however the corpus renders it
            ([("save", "сохранятся", 70, _MANY)], "preserve"),
        ]
        for partner, after in cases:
            with self.subTest(partner=partner):
                out_of_ru = direction("RU", [("сохранять", [("V", ["preserve", "keep"])]),
                                             ("сохранить", [("V", ["save", "store"])]),
                                             ("сохранятся", [("V", ["survive"])])], target="EN")
                leaders.lead_reversed(out_of_ru, _aligned(own + partner), english)
                self.assertEqual(out_of_ru.entries.entries["сохранять"].parts["V"][0], after)
                # the perfective's own first stands
                self.assertEqual(out_of_ru.entries.entries["сохранить"].parts["V"][0], "save")

    def test_a_reflexive_verb_leads_with_the_word_its_partners_render(self):
        # remove renders удалить far more often than удаляться, but удалить
        # is удаляться's own verb in the other aspect, not another word; no
        # form of открываться reads as the adjective открытый.
        english = direction("EN", [("remove", [("V", ["удалить", "удалять"])]), ("retire", [("V", ["удаляться"])]),
                                   ("open", [("A", ["открытый"]), ("V", ["открыть", "открывать"])]),
                                   ("greet", [("V", ["открываться"])])])
        links = [("remove", "удаляться", 12, _MANY), ("remove", "удалить", 300, _MANY),
                 ("open", "открываться", 18, _MANY), ("open", "открыть", 400, _MANY),
                 ("open", "открытый", 300, _MANY)]
        out_of_ru = direction("RU", [("удаляться", [("V", ["retire", "recede"])]),
                                     ("открываться", [("V", ["greet"])])], target="EN")
        leaders.lead_reversed(out_of_ru, _aligned(links), english)
        self.assertEqual(out_of_ru.entries.entries["удаляться"].parts["V"], ["remove", "retire", "recede"])
        self.assertEqual(out_of_ru.entries.entries["открываться"].parts["V"], ["open", "greet"])

    def test_short_of_a_clear_lead_any_leader_replaces_an_unused_first(self):
        cases = [
            # (links of davontragen, the first after)
            (0, "erhalten"),
            (2, "davontragen"),  # the first is in use
        ]
        for first_links, after in cases:
            with self.subTest(first_links=first_links):
                links = [("erhalten", "получить", 12, _MANY), ("abrufen", "получить", 9, _MANY)]
                if first_links:
                    links.append(("davontragen", "получить", first_links, _MANY))
                out_of_ru = direction("RU", [("получить", [("V", ["davontragen"])])], target="DE")
                leaders.lead_reversed(out_of_ru, _aligned(links), self.forward())
                self.assertEqual(out_of_ru.entries.entries["получить"].parts["V"][0], after)
        # Two words of one term share its links: jour of mise à jour is no
        # leader of обновление.
        words = [("jour", [("N", ["день"])]), ("mise", [("N", ["ставка"])])]
        for term, changed in (([("mise à jour", [("N", ["обновление"])])], 0), ([], 1)):
            with self.subTest(term=term):
                links = [("jour", "обновление", 12, _MANY), ("mise", "обновление", 9, _MANY)]
                out_of_ru = direction("RU", [("обновление", [("N", ["remaniement"])])], target="FR")
                french = direction("FR", words + term)
                self.assertEqual(leaders.lead_reversed(out_of_ru, _aligned(links), french), changed)

    def test_links_a_term_or_a_particle_brings_stay_the_terms(self):
        # адресная книга is carnet d'adresses; legt ... fest is определяет.
        french = direction("FR", [("carnet", [("N", ["записная книжка"])]), ("adresse", [("N", ["адрес"])]),
                                  ("livre", [("N", ["книга"])])])
        source = [["carnet", "adresse"]] * 12 + [["livre"]] * 2
        russian = [["адресный", "книга"]] * 12 + [["книга"]] * 2
        aligned = word_alignment.Aligned(source, russian, [[(0, 1)]] * 12 + [[(0, 0)]] * 2)
        aligned.packages = [(p,) for p in _MANY * 3][:14]
        out_of_ru = direction("RU", [("книга", [("N", ["livre"])])], target="FR")
        self.assertEqual(leaders.lead_reversed(out_of_ru, aligned, french), 0)
        german = direction("DE", [("legen", [("V", ["класть"])])])
        source = [["legen", "größe", "fest"]] * 12
        aligned = word_alignment.Aligned(source, [["определять", "размер"]] * 12, [[(0, 0)]] * 12)
        aligned.packages = [(p,) for p in _MANY * 3][:12]
        out_of_ru = direction("RU", [("определять", [("V", ["bestimmen"])])], target="DE")
        self.assertEqual(leaders.lead_reversed(out_of_ru, aligned, german), 0)
        # Without the particle the verb's company binds nothing.
        aligned = word_alignment.Aligned([["legen", "größe"]] * 12, [["определять", "размер"]] * 12, [[(0, 0)]] * 12)
        aligned.packages = [(p,) for p in _MANY * 3][:12]
        self.assertEqual(leaders.lead_reversed(out_of_ru, aligned, german), 1)

    def test_a_phrase_of_the_entry_explains_the_links_only_where_its_words_stand(self):
        # Papierkorb is корзина для бумаг, Bildschirmfoto снимок экрана, da
        # (among others) потому что; the corpus's Корзина stands alone.
        german = direction("DE", [("papierkorb", [("N", ["корзина для бумаг"])]),
                                  ("bildschirmfoto", [("N", ["снимок экрана"])]),
                                  ("da", [("D", ["там", "потому что"])]), ("anmelden", [("V", ["войти в систему"])])])
        cases = [
            # (pairs: source words, Russian lemmas, Russian forms; the word and its first after)
            ([(["papierkorb"], ["корзина"], ["корзину"])] * 12, "корзина", {"N": ["papierkorb", "korb"]}),
            ([(["bildschirmfoto"], ["снимок", "экран"], ["снимок", "экрана"])] * 12, "снимок", {"N": ["bild"]}),
            # (что is too short a word for the company to tell)
            ([(["da"], ["потому", "что"], ["потому", "что"])] * 12, "потому", {"D": ["deshalb"]}),
            # a verb's company is never checked: its phrase still explains
            ([(["anmelden"], ["войти"], ["войдите"])] * 12, "войти", {"V": ["eintreten"]}),
        ]
        for pairs, word, after in cases:
            with self.subTest(word=word):
                aligned = word_alignment.Aligned([s for s, _, _ in pairs], [r for _, r, _ in pairs],
                                            [[(0, 0)]] * len(pairs), russian_forms=[f for *_, f in pairs])
                aligned.packages = [(p,) for p in _MANY * 3][:len(pairs)]
                aligned.readings = {"что": [ru_readings.Reading("что", "C")]}
                out_of_ru = direction("RU", [("корзина", [("N", ["korb"])]), ("снимок", [("N", ["bild"])]),
                                             ("потому", [("D", ["deshalb"])]), ("войти", [("V", ["eintreten"])])],
                                      target="DE")
                leaders.lead_reversed(out_of_ru, aligned, german)
                self.assertEqual(out_of_ru.entries.entries[word].parts, after)


class ReversedLeaderClassTest(unittest.TestCase):
    """The leader out of Russian is the best-linked word that can stand in
    the entry's class."""

    def test_a_word_only_read_in_another_class_yields_to_the_next(self):
        english = direction("EN", [("output", [("N", ["вывод"])]), ("print", [("V", ["печатать"])]),
                                   ("deduce", [("V", ["выводить"])])])
        german = direction("DE", [("suche", [("N", ["поиск"])]), ("durchsuchen", [("V", ["обыскать"])]),
                                  ("suchen", [("V", ["искать"])])])
        cases = [
            # output is a noun to the forward dictionary: print leads the verb
            (english, "выводить", ["deduce"], [("output", 39), ("print", 21), ("deduce", 1)], "print"),
            # suche, better linked than durchsuchen, is a form of the first
            # translation that the pooling missed: suchen holds
            (german, "искать", ["suchen"], [("suche", 74), ("durchsuchen", 30)], "suchen"),
        ]
        for forward, word, senses, links, first in cases:
            with self.subTest(word=word):
                out_of_ru = direction("RU", [(word, [("V", senses)])], target=forward.source)
                leaders.lead_reversed(out_of_ru, _aligned([(w, word, n, _MANY) for w, n in links]), forward)
                self.assertEqual(out_of_ru.entries.entries[word].parts["V"][0], first)

    def test_an_action_noun_in_ka_takes_its_verbs_german_infinitive(self):
        # вставка names вставить's action (Einfügen des Textes), отмена
        # отменить's (Abbrechen); a noun with another vowel before -на
        # names no act of the verb that shares its first letters.
        german = direction("DE", [("einfügen", [("V", ["вставить", "вставлять"])]),
                                  ("abbrechen", [("V", ["отменить", "прервать"])]),
                                  ("fahren", [("V", ["машинить"])])])
        for word, first, source, after in (("вставка", "einwurf", "einfügen", "einfügen"),
                                           ("отмена", "aufhebung", "abbrechen", "abbrechen"),
                                           ("машина", "maschine", "fahren", "maschine")):
            with self.subTest(word=word):
                out_of_ru = direction("RU", [(word, [("N", [first])])], target="DE")
                leaders.lead_reversed(out_of_ru, _aligned([(source, word, 40, _MANY)]), german)
                self.assertEqual(out_of_ru.entries.entries[word].parts["N"][0], after)

    def test_an_entry_the_corpus_never_links_yields_to_fewer_links(self):
        # (очистить, whose action очистка names, is among löschen's later
        # senses: its links to löschen are no other word's taking the noun's)
        german = direction("DE", [("löschen", [("V", ["удалить", "стереть", "гасить", "тушить", "очистить"]),
                                               ("N", ["удаление"])]),
                                  ("aufräumen", [("V", ["убрать"])]), ("reinigung", [("N", ["очистка"])]),
                                  ("present", [("V", ["представить"])]), ("missing", [("A", ["пропавший"])])])
        cleaning = [("löschen", 9), ("aufräumen", 7)]
        cases = [
            # none of Defäkation, Stuhlgang is linked: nine links lead
            ("очистка", "N", ["defäkation", "stuhlgang"], cleaning, "löschen"),
            # a translation the corpus links at all keeps the bar of ten
            ("очистка", "N", ["defäkation", "reinigung"], cleaning + [("reinigung", 1)], "defäkation"),
            # a verb most of whose links go to a word of another class keeps
            # its own: the few left are the negation's (not present)
            ("отсутствовать", "V", ["absent"], [("missing", 60), ("present", 9)], "absent"),
        ]
        for word, cls, senses, links, first in cases:
            with self.subTest(word=word, senses=senses):
                out_of_ru = direction("RU", [(word, [(cls, senses)])], target="DE")
                links = [(w, word, n, _MANY) for w, n in links] + [("löschen", "очистить", 40, _MANY)]
                leaders.lead_reversed(out_of_ru, _aligned(links), german)
                self.assertEqual(out_of_ru.entries.entries[word].parts[cls][0], first)

    def test_a_german_verb_in_a_phrase_of_the_nouns_verb_still_leads_its_act(self):
        # Verlauf löschen: очистить историю makes löschen no piece of a term
        # of очистка's stem, as mise of mise à jour is of обновление's: it is
        # the verb whose act очистка names. A phrase whose Russian word only
        # shares the noun's stem (чистка зубов) still holds the lead back.
        cleaning = [("löschen", 9), ("aufräumen", 7)]
        for phrase, senses, first in (("verlauf löschen", ["очистить историю"], "löschen"),
                                      ("zähne löschen", ["очистку зубов"], "defäkation")):
            with self.subTest(phrase=phrase):
                german = direction("DE", [("löschen", [("V", ["удалить", "стереть"]), ("N", ["удаление"])]),
                                          ("aufräumen", [("V", ["убрать"])]), (phrase, [("V", senses)])])
                out_of_ru = direction("RU", [("очистка", [("N", ["defäkation", "stuhlgang"])])], target="DE")
                leaders.lead_reversed(out_of_ru, _aligned([(w, "очистка", n, _MANY) for w, n in cleaning]), german)
                self.assertEqual(out_of_ru.entries.entries["очистка"].parts["N"][0], first)

    def test_a_first_translation_learnt_from_the_links_alone_holds_no_place(self):
        # with: a word the German text kept in English, which the forward
        # dictionary learnt as выравнивание from the same noisy links; a
        # learnt word the bilingual lists know is the language's own
        for learnt, known, first in ((True, False, "ausrichtung"), (False, False, "with"), (True, True, "with")):
            with self.subTest(learnt=learnt, known=known):
                german = direction("DE", [("ausrichtung", [("N", ["ориентация"])]),
                                          ("ausrichten", [("V", ["выровнять"])])])
                german.entries.add("with", "N", "выравнивание")
                if learnt:
                    learned_senses.add_learned(german, [("with", "N", "выравнивание", 5)])
                if known:
                    german.english_of = {"with": {"alignment"}}
                out_of_ru = direction("RU", [("выравнивание", [("N", ["with"])])], target="DE")
                links = [("ausrichten", 17), ("ausrichtung", 15), ("with", 5)]
                leaders.lead_reversed(out_of_ru, _aligned([(w, "выравнивание", n, _MANY) for w, n in links]), german)
                self.assertEqual(out_of_ru.entries.entries["выравнивание"].parts["N"][0], first)

    def test_a_german_verb_bound_to_sicher_leads_no_verb(self):
        # stellen Sie sicher is убедиться; stellen alone is no word of it,
        # though the first translation is one the links taught
        german = direction("DE", [("stellen", [("V", ["ставить"])])])
        learned_senses.add_learned(german, [("vergewissern", "V", "убедиться", 5)])
        pairs = [(["stellen", "sie", "sicher"], ["убедиться"], [(0, 0)])] * 30
        aligned = word_alignment.Aligned([s for s, _, _ in pairs], [r for _, r, _ in pairs], [l for _, _, l in pairs])
        aligned.packages = [(_MANY[k % len(_MANY)],) for k in range(len(pairs))]
        out_of_ru = direction("RU", [("убедиться", [("V", ["vergewissern"])])], target="DE")
        leaders.lead_reversed(out_of_ru, aligned, german)
        self.assertEqual(out_of_ru.entries.entries["убедиться"].parts["V"], ["vergewissern"])

    def test_a_compound_linked_whole_lends_its_links_to_the_modifier_the_split_alignment_links(self):
        # Umgebungsvariablen: переменная среды; the modifier says среда.
        german = direction("DE", [("umgebung", [("N", ["окружение"])]),
                                  ("umgebungsvariablen", [("N", ["переменные окружения"])]),
                                  ("papierkorb", [("N", ["мусорная корзина"])]), ("papier", [("N", ["бумага"])])])
        source, russian, links, parts = [], [], [], []
        for _ in range(9):
            source.append(["umgebungsvariablen"])
            russian.append(["переменная", "среда"])
            links.append([(0, 0), (0, 1)])
            parts.append([("umgebung", 0, 1)])
        for _ in range(4):
            source.append(["umgebung"])
            russian.append(["среда"])
            links.append([(0, 0)])
            parts.append([])
        # the modifier of Papierkorb is linked to no word of корзина's pairs
        for _ in range(12):
            source.append(["papierkorb"])
            russian.append(["корзина"])
            links.append([(0, 0)])
            parts.append([])
        aligned = word_alignment.Aligned(source, russian, links)
        aligned.part_links = parts
        aligned.packages = [(_MANY[k % len(_MANY)],) for k in range(len(source))]
        out_of_ru = direction("RU", [("среда", [("N", ["mittwoch", "milieu"])]), ("корзина", [("N", ["korb"])])],
                              target="DE")
        leaders.lead_reversed(out_of_ru, aligned, german)
        self.assertEqual(out_of_ru.entries.entries["среда"].parts["N"][0], "umgebung")
        self.assertEqual(out_of_ru.entries.entries["корзина"].parts["N"][0], "papierkorb")

    def test_a_pronouns_adjective_takes_the_determiner_the_core_renders_its_kin_by(self):
        # данный is rendered this, as the core renders этот; French would set
        # ce after its noun as an adjective, and keeps its own word.
        for target, determiner, first, after in (("EN", "this", "given", "this"), ("FR", "ce", "donné", "donné")):
            with self.subTest(target=target):
                forward = direction(target, [(determiner, [("A", ["этот"])]), (first, [("A", ["данный"])])])
                forward.core_words = {determiner: {"A"}}
                out_of_ru = direction("RU", [("данный", [("A", [first])]), ("этот", [("A", [determiner])])],
                                      target=target)
                out_of_ru.core_words = {"этот": {"A"}}
                links = [(determiner, "данный", 40, _MANY), (first, "данный", 3, _MANY)]
                leaders.lead_reversed(out_of_ru, _aligned(links), forward)
                self.assertEqual(out_of_ru.entries.entries["данный"].parts["A"][0], after)
        # a content word keeps its own: sein is the possessive of the core,
        # but no word невозможный could take
        german = direction("DE", [("sein", [("A", ["его"]), ("V", ["быть"])]), ("unmöglich", [("A", ["невозможный"])])])
        german.core_words = {"sein": {"A", "V"}}
        out_of_ru = direction("RU", [("невозможный", [("A", ["unmöglich"])]), ("его", [("A", ["sein"])])],
                              target="DE")
        out_of_ru.core_words = {"его": {"A"}}
        leaders.lead_reversed(out_of_ru, _aligned([("sein", "невозможный", 40, _MANY)]), german)
        self.assertEqual(out_of_ru.entries.entries["невозможный"].parts["A"], ["unmöglich"])


class AspectPartnerSenseTest(unittest.TestCase):
    def test_a_verb_whose_first_sense_is_unused_takes_its_partners_attested_one(self):
        german = direction("DE", [("markieren", [("V", ["выделить"])]), ("abscheiden", [("V", ["выделять"])]),
                                  ("auswählen", [("V", ["выбрать"])])])
        own = [("markieren", "выделять", 3, _MANY)]
        cases = [
            # (links, whether выделять holds markieren already, its verbs after)
            (own + [("markieren", "выделить", 30, _MANY)], False, ["markieren", "abscheiden"]),
            (own + [("markieren", "выделить", 30, _MANY)], True, ["markieren", "abscheiden"]),
            # the verb's own links never give the word: a verb of the same
            # letters is no evidence (начинять is no начинать)
            ([("markieren", "выделить", 30, _MANY)], False, ["abscheiden"]),
            # its own first is attested as one of the pair's renderings
            (own + [("markieren", "выделить", 30, _MANY), ("abscheiden", "выделять", 4, _MANY)], False,
             ["abscheiden"]),
            # one package's word, or too few links to tell
            ([("markieren", "выделять", 3, ["gimp"]), ("markieren", "выделить", 30, ["gimp"])], False, ["abscheiden"]),
            (own + [("markieren", "выделить", 5, _MANY)], False, ["abscheiden"]),
            # the corpus uses another word than the partner's first
            ([("auswählen", "выделять", 3, _MANY), ("auswählen", "выделить", 30, _MANY)], False, ["abscheiden"]),
        ]
        for links, holds, after in cases:
            with self.subTest(links=links, holds=holds):
                held = ["markieren"] if holds else []
                out_of_ru = direction("RU", [("выделять", [("V", ["abscheiden"] + held)]),
                                             ("выделить", [("V", ["markieren", "auswählen"])])], target="DE")
                changed = leaders.partners_agree(out_of_ru, _aligned(links), german)
                self.assertEqual(out_of_ru.entries.entries["выделять"].parts["V"], after)
                self.assertEqual(out_of_ru.entries.entries["выделить"].parts["V"], ["markieren", "auswählen"])
                self.assertEqual(changed, int(after[0] == "markieren"))
        self.assertEqual(leaders.partners_agree(out_of_ru, None, german), 0)


class ModifierAdjectiveTest(unittest.TestCase):
    @staticmethod
    def _run(language, rows, entries, packages=_MANY):
        d = direction(language, entries)
        aligned = word_alignment.Aligned([s for s, _, _ in rows], [r for _, r, _ in rows], [l for *_, l in rows])
        aligned.packages = [(packages[k % len(packages)],) for k in range(len(rows))]
        aligned.readings = {w: [ru_readings.Reading(w, c)] for w, c in (
            ("дочерний", "A"), ("процесс", "N"), ("окно", "N"), ("ребёнок", "N"), ("потомок", "N"),
            ("учётный", "A"), ("запись", "N"), ("имя", "N"), ("ключевой", "A"), ("ключ", "N"), ("файл", "N"))}
        return d, forward_leaders.modifier_adjectives(d, aligned)

    def test_a_noun_rendered_by_an_adjective_before_other_nouns_takes_it_as_its_adjective(self):
        nouns = [("child", [("N", ["ребёнок", "потомок"])]), ("process", [("N", ["процесс"])]),
                 ("window", [("N", ["окно"])]), ("account", [("N", ["счёт"])]), ("name", [("N", ["имя"])])]
        modifier = [(["child", "process"], ["дочерний", "процесс"], [(0, 0), (1, 1)])] * 4
        modifier += [(["child", "window"], ["дочерний", "окно"], [(0, 0), (1, 1)])] * 3
        alone = [(["child"], ["потомок"], [(0, 0)])] * 4
        cases = [
            # (rows, packages, whether child or account takes its adjective)
            (modifier + alone, _MANY, True),
            (modifier[:4] + alone, _MANY, False),  # four links: too few
            (modifier + alone, _MANY[:2], False),  # two packages
            # the genitive more often: окно ребёнка
            (modifier + [(["child", "window"], ["окно", "ребёнок"], [(1, 0), (0, 1)])] * 12 + alone, _MANY, False),
            (modifier, _MANY, False),  # never seen alone
            # account is учётная запись alone too: the adjective is its own
            # rendering's, and account name is имя учётной записи
            ([(["account", "name"], ["учётный", "имя"], [(0, 0), (1, 1)])] * 7
             + [(["account"], ["учётный", "запись"], [(0, 0)])] * 5, _MANY, False),
        ]
        for rows, packages, given in cases:
            with self.subTest(rows=len(rows), packages=packages):
                d, n = self._run("EN", rows, nouns, packages)
                parts = d.entries.entries
                self.assertEqual(n, int(given))
                self.assertEqual(parts["child"].parts.get("A"), ["дочерний"] if given else None)
                self.assertEqual(parts["child"].parts["N"], ["ребёнок", "потомок"])
                self.assertNotIn("A", parts["account"].parts)
                self.assertNotIn("A", parts["process"].parts)  # the head noun

    def test_french_modifies_a_noun_after_it_and_keeps_its_plural(self):
        nouns = [("clé", [("N", ["ключ"])]), ("fichier", [("N", ["файл"])])]
        rows = [(["fichier", "clé"], ["ключевой", "файл"], [(1, 0), (0, 1)])] * 6
        rows += [(["clé"], ["ключ"], [(0, 0)])] * 3
        d, n = self._run("FR", rows, nouns)
        entries = d.entries.entries
        self.assertEqual((n, entries["clé"].parts.get("A")), (1, ["ключевой"]))
        self.assertNotIn("A", entries["fichier"].parts)
        # clés spells the adjective's plural too, and would get no entry
        self.assertEqual(entries["clés"].base, "clé")
        # The reversal reads the word's own senses alone.
        forward_leaders.restore_order(d, "modifiers")
        self.assertEqual(entries["clé"].parts, {"N": ["ключ"]})
        # German writes the modifier into its compound.
        d, n = self._run("DE", rows, nouns)
        self.assertEqual(n, 0)


class ForwardLeaderTest(unittest.TestCase):
    def test_a_noun_the_corpus_renders_otherwise_takes_the_leader(self):
        german = direction("DE", [("abbildung", [("N", ["изображение"])]), ("ebene", [("N", ["уровень"])]),
                                  ("eingabegerät", [("N", ["устройство ввода"])]), ("legen", [("V", ["класть"])]),
                                  ("zeitzone", [("N", ["пояс"])])])
        pairs = ([("abbildung", "abbildung", "рисунок")] * 12 + [("ebenen", "ebene", "слой")] * 12
                 + [("eingabegerät", "eingabegerät", "ввод")] * 12 + [("legen", "legen", "положить")] * 12)
        aligned = word_alignment.Aligned([[s] for _, s, _ in pairs], [[r] for *_, r in pairs], [[(0, 0)]] * len(pairs),
                                    forms=[[f] for f, *_ in pairs])
        aligned.packages = [(p,) for p in _MANY * 20][:len(pairs)]
        aligned.readings = {w: [ru_readings.Reading(w, c)] for w, c in (("рисунок", "N"), ("слой", "N"), ("ввод", "N"),
                                                                      ("положить", "V"))}
        self.assertEqual(forward_leaders.lead_forward(german, aligned), 3)
        parts = {w: e.parts for w, e in german.entries.entries.items()}
        self.assertEqual(parts["abbildung"], {"N": ["рисунок", "изображение"]})
        self.assertEqual(parts["ebene"], {"N": ["слой", "уровень"]})
        self.assertEqual(parts["eingabegerät"], {"N": ["устройство ввода"]})  # a word of its own phrase
        self.assertEqual(parts["legen"], {"V": ["положить", "класть"]})  # класть has no link
        # The lemmatiser reads nodes as nod: node's links are not nod's.
        english = direction("EN", [("nod", [("N", ["кивок"])])])
        aligned = word_alignment.Aligned([["nod"]] * 12, [["узел"]] * 12, [[(0, 0)]] * 12, forms=[["nodes"]] * 12)
        aligned.packages = [(p,) for p in _MANY * 3][:12]
        aligned.readings = {"узел": [ru_readings.Reading("узел", "N")]}
        self.assertEqual(forward_leaders.lead_forward(english, aligned), 0)
        aligned.forms = [["nods"]] * 12
        self.assertEqual(forward_leaders.lead_forward(english, aligned), 1)
        # A term's links (Zeitzone in Zeitzone wählen ... часовой пояс) stay
        # the term's: one company word in every pair.
        pairs = [(["zeitzone"], ["часовой", "пояс"])] * 12
        aligned = word_alignment.Aligned([s for s, _ in pairs], [r for _, r in pairs], [[(0, 0)]] * 12)
        aligned.packages = [(p,) for p in _MANY * 3][:12]
        aligned.readings = {"часовой": [ru_readings.Reading("часовой", "N")]}
        self.assertEqual(forward_leaders.lead_forward(german, aligned), 0)


    def test_a_compound_s_modifier_orders_its_senses_but_takes_no_new_one_from_its_compounds(self):
        # Druck and Stich stand only inside compounds no entry holds
        # (Druckauftrag, Stichwortsuche): there Druck is печать, a sense it
        # has, and Stich takes the compound's метка, which alone it is not.
        german = direction("DE", [("druck", [("N", ["нажим", "печать"])]), ("stich", [("N", ["укол"])])])
        pairs = [(["druckauftrag"], ["задание", "печать"]), (["stichwortsuche"], ["метка", "поиск"])] * 12
        aligned = word_alignment.Aligned([s for s, _ in pairs], [r for _, r in pairs], [[(0, 0)]] * 24)
        aligned.part_links = [[("druck", 0, 1)], [("stich", 0, 0)]] * 12
        aligned.packages = [(p,) for p in _MANY * 5][:24]
        aligned.readings = {w: [ru_readings.Reading(w, "N")] for w in ("задание", "печать", "метка", "поиск")}
        self.assertEqual(forward_leaders.lead_forward(german, aligned), 0)
        self.assertEqual(german.entries.entries["stich"].parts["N"], ["укол"])
        self.assertEqual(link_evidence.votes(german, aligned)["druck"], {("N", "печать"): 12})
        messages.rank_by_messages(german, [], aligned)
        self.assertEqual(german.entries.entries["druck"].parts["N"], ["печать", "нажим"])
        # Without the parts' links Druck has none at all.
        aligned.part_links = None
        self.assertNotIn("druck", link_evidence.votes(german, aligned))

    def test_short_of_a_clear_lead_the_leader_beats_only_an_unused_first_sense(self):
        # kind: вид 14, тип 8 is no clear lead, but сорт, which the corpus
        # never uses, is worse than either.
        cases = [
            # (first sense, its links, the links of вид and тип, first sense after)
            ("сорт", 0, 14, 8, "вид"),
            ("сорт", 2, 14, 8, "сорт"),  # attested: one in ten of the leader's links
            ("сорт", 0, 10, 10, "сорт"),  # a tie leads with nothing
            ("сорт", 0, 20, 8, "вид"),  # a clear lead, as before
            # A first sense that opens with a preposition reads as one (durant:
            # в течение); its links go to the words beside it.
            ("в течение", 0, 20, 8, "в течение"),
        ]
        for first, own, vid, tip, after in cases:
            with self.subTest(first=first, own=own, vid=vid, tip=tip):
                english = direction("EN", [("kind", [("N", [first, "разновидность"])])])
                counts = [("вид", vid), ("тип", tip), (first, own)]
                russian = [[r] for r, n in counts for _ in range(n)]
                aligned = word_alignment.Aligned([["kind"]] * len(russian), russian, [[(0, 0)]] * len(russian))
                aligned.packages = [(p,) for p in _MANY * 10][:len(russian)]
                aligned.readings = {r: [ru_readings.Reading(r, "N")] for r, _ in counts if " " not in r}
                forward_leaders.lead_forward(english, aligned)
                self.assertEqual(english.entries.entries["kind"].parts["N"][0], after)
        # A first sense written in another form is attested by its word's
        # links (welche: какая, linked as какой).
        german = direction("DE", [("welche", [("A", ["какая"])])])
        counts = [("который", 14), ("какой", 12)]
        russian = [[r] for r, n in counts for _ in range(n)]
        aligned = word_alignment.Aligned([["welche"]] * len(russian), russian, [[(0, 0)]] * len(russian))
        aligned.packages = [(p,) for p in _MANY * 10][:len(russian)]
        aligned.readings = {r: [ru_readings.Reading(r, "A")] for r, _ in counts}
        self.assertEqual(forward_leaders.lead_forward(german, aligned), 0)

    def test_french_links_count_after_an_elided_word_and_past_the_words_phrases(self):
        # Paramètres d'impression: the links come through d'impression; the
        # phrase gestion des ressources humaines (управление людскими
        # ресурсами) does not own gestion's links where the corpus says
        # gestion alone, but mise à jour owns mise's.
        french = direction("FR", [("impression", [("N", ["впечатление"])]), ("gestion", [("N", ["администрация"])]),
                                  ("gestion des ressources humaines", [("N", ["управление людскими ресурсами"])]),
                                  ("mise", [("N", ["ставка"])]), ("mise à jour", [("N", ["обновление"])])])
        rows = ([(["paramètre", "impression"], ["параметр", "печать"], ["paramètres", "d'impression"])] * 6
                + [(["aperçu", "impression"], ["просмотр", "печать"], ["aperçu", "d'impression"])] * 6
                + [(["gestion", "disque"], ["управление", "диск"], ["gestion", "disques"])] * 6
                + [(["gestion", "fenêtre"], ["управление", "окно"], ["gestion", "fenêtres"])] * 6
                + [(["mise", "jour"], ["обновление", "обновление"], ["mise", "jour"])] * 12)
        aligned = word_alignment.Aligned([s for s, _, _ in rows], [r for _, r, _ in rows], [[(1, 1)]] * 12 + [[(0, 0)]] * 24,
                                    forms=[f for *_, f in rows])
        aligned.packages = [(p,) for p in _MANY * 10][:len(rows)]
        aligned.readings = {w: [ru_readings.Reading(w, "N")] for w in ("печать", "управление", "обновление")}
        self.assertEqual(forward_leaders.lead_forward(french, aligned), 2)
        parts = {w: e.parts["N"][0] for w, e in french.entries.entries.items()}
        self.assertEqual((parts["impression"], parts["gestion"], parts["mise"]), ("печать", "управление", "ставка"))


    def test_a_verbs_noun_reading_takes_the_noun_its_links_lead_with(self):
        # Fehler beim Laden: загрузка, not магазин; the links to the verb
        # (загрузить) share its stem and are the verb's. A noun reading the
        # interface lexicon gives keeps it; a verb with no noun reading gets
        # none.
        cases = [
            # (entry, lexicon senses, the noun reading's first after)
            ([("V", ["загрузить"]), ("N", ["магазин", "ставня"])], set(), "загрузка"),
            ([("V", ["загрузить"]), ("N", ["магазин", "ставня"])], {("laden", "N", "магазин")}, "магазин"),
            ([("V", ["загрузить"])], set(), None),
        ]
        for parts, lexicon, after in cases:
            with self.subTest(lexicon=lexicon, parts=parts):
                german = direction("DE", [("laden", parts)])
                german.lexicon_words = {"laden"}
                german.lexicon_senses = lexicon
                pairs = [("загрузить", "V", 30), ("загрузка", "N", 20), ("зарядка", "N", 2)]
                russian = [[r] for r, _, n in pairs for _ in range(n)]
                aligned = word_alignment.Aligned([["laden"]] * len(russian), russian, [[(0, 0)]] * len(russian))
                aligned.packages = [(p,) for p in _MANY * 20][:len(russian)]
                aligned.readings = {r: [ru_readings.Reading(r, c)] for r, c, _ in pairs}
                forward_leaders.lead_forward(german, aligned)
                entry = german.entries.entries["laden"]
                self.assertEqual(entry.parts.get("N", [None])[0], after)
                self.assertEqual(entry.parts["V"], ["загрузить"])

    def test_a_verb_whose_first_sense_the_corpus_never_says_takes_its_clear_leader(self):
        # transform: преобразовать (with its partner преобразовывать), where
        # the entry says превращать; the noun of the verb (преобразование)
        # tops the links and is the leader's own word.
        base = [("превращать", "V", 0), ("преобразовать", "V", 14), ("преобразовывать", "V", 3),
                ("преобразование", "N", 40), ("трансформировать", "V", 5)]
        cases = [
            # (name, entry's verb senses, links [(Russian, class, times)], verb senses after)
            ("leader inserted", ["превращать", "изменять"], base,
             ["преобразовать", "превращать", "изменять"]),
            ("a sense held goes first", ["превращать", "преобразовать"], base,
             ["преобразовать", "превращать"]),
            # keep: держать 27 against сохранять 99 is the corpus's word too.
            ("first attested", ["держать"], [("держать", "V", 27), ("сохранять", "V", 99)], ["держать"]),
            # protect: защитить is защищать's partner, the tense's choice.
            ("aspect partner", ["защищать"], [("защищать", "V", 25), ("защитить", "V", 53)], ["защищать"]),
            ("aspect partner, first unused", ["защищать"], [("защитить", "V", 53)], ["защищать"]),
            ("aspect partner by its suffix", ["прерывать"], [("прервать", "V", 53)], ["прерывать"]),
            ("aspect partner by its stem", ["отвечать"], [("ответить", "V", 53)], ["отвечать"]),
            # rendre visible: сделать видимым says the construction
            ("a support verb", ["возвратить"], [("сделать", "V", 31), ("делать", "V", 18)], ["возвратить"]),
            # Please enter: Введите; the links to ввести are the other verb's.
            ("another word tops", ["нравиться"], [("пожалуйста", "D", 50), ("ввести", "V", 30)], ["нравиться"]),
            # Short of a clear lead, the leader beats only a first sense the
            # corpus all but never says.
            ("no clear lead, first unused", ["превращать"],
             [("преобразовать", "V", 14), ("трансформировать", "V", 10)], ["преобразовать", "превращать"]),
            ("no clear lead, first said", ["превращать"],
             [("преобразовать", "V", 14), ("трансформировать", "V", 10), ("превращать", "V", 2)], ["превращать"]),
            ("too few links", ["превращать"], [("преобразовать", "V", 7)], ["превращать"]),
            # eject: изгонять, never said; извлечь 9 times
            ("fewer links against a first sense never said", ["превращать"], [("преобразовать", "V", 9)],
             ["преобразовать", "превращать"]),
            ("too few links against a first sense said", ["превращать"],
             [("преобразовать", "V", 9), ("превращать", "V", 1)], ["превращать"]),
        ]
        for name, senses, links, after in cases:
            with self.subTest(name):
                english = direction("EN", [("transform", [("V", list(senses))])])
                russian = [[r] for r, _, n in links for _ in range(n)]
                aligned = word_alignment.Aligned([["transform"]] * len(russian), russian, [[(0, 0)]] * len(russian))
                aligned.packages = [(p,) for p in _MANY * 40][:len(russian)]
                aligned.readings = {r: [ru_readings.Reading(r, c)] for r, c, _ in links}
                forward_leaders.lead_forward(english, aligned)
                self.assertEqual(english.entries.entries["transform"].parts["V"], after)
                # Written, the entry gives the pivots and the reversal its
                # own order back.
                forward_leaders.restore_order(english, "verbs")
                self.assertEqual(english.entries.entries["transform"].parts["V"], senses)

    def test_a_noun_that_is_a_verb_too_is_led_by_its_noun_links_alone(self):
        # Run: the verb's links (запустить) outnumber the noun's (запуск),
        # which still lead the noun's senses over a first one never said.
        links = [("запустить", "V", 77), ("запуск", "N", 43), ("выполнение", "N", 5)]
        english = direction("EN", [("run", [("N", ["показ", "бег"]), ("V", ["бежать"])])])
        russian = [[r] for r, _, n in links for _ in range(n)]
        aligned = word_alignment.Aligned([["run"]] * len(russian), russian, [[(0, 0)]] * len(russian))
        aligned.packages = [(p,) for p in _MANY * 40][:len(russian)]
        aligned.readings = {r: [ru_readings.Reading(r, c)] for r, c, _ in links}
        forward_leaders.lead_forward(english, aligned)
        self.assertEqual(english.entries.entries["run"].parts["N"][:2], ["запуск", "показ"])

    def test_a_french_present_participle_held_as_a_noun_lends_the_verb_its_links(self):
        # représentant is a representative to the dictionary; the corpus's
        # représentant (представляющий) is the verb's, whose entry says играть.
        cases = [
            # (links of the verb's own forms, of the participle, verb senses after)
            ([("представить", 6)], [("представлять", 24), ("представитель", 9)], ["представлять", "играть"]),
            ([("представить", 6)], [("представитель", 30)], ["играть"]),  # the noun's links are its own
            ([("представить", 6)], [], ["играть"]),  # too few alone
        ]
        for verb_links, participle_links, after in cases:
            with self.subTest(participle=participle_links):
                french = direction("FR", [("représenter", [("V", ["играть"])]),
                                          ("représentant", [("N", ["представитель"])])])
                rows = [("représenter", r) for r, n in verb_links for _ in range(n)]
                rows += [("représentant", r) for r, n in participle_links for _ in range(n)]
                aligned = word_alignment.Aligned([[s] for s, _ in rows], [[r] for _, r in rows], [[(0, 0)]] * len(rows))
                aligned.packages = [(p,) for p in _MANY * 40][:len(rows)]
                aligned.readings = {r: [ru_readings.Reading(r, "N" if r == "представитель" else "V")]
                                    for r in ("представить", "представлять", "представитель")}
                forward_leaders.lead_forward(french, aligned)
                self.assertEqual(french.entries.entries["représenter"].parts["V"][:2], after)
                self.assertEqual(french.entries.entries["représentant"].parts["N"][0], "представитель")

    def test_an_english_noun_entry_reads_first_as_the_verb_the_corpus_says(self):
        # flip: Отразить по горизонтали; отражение names the verb's act.
        said = [("отразить", "V", 35), ("отражение", "N", 17), ("шаблон", "N", 4), ("зеркало", "N", 3)]
        cases = [
            # (name, language, links, classes after, verb senses after)
            ("verb said most", "EN", said, ["V", "N"], ["отразить", "щёлкать"]),
            ("nouns said half as often", "EN", said + [("переплёт", "N", 11)], ["N", "V"], ["щёлкать"]),
            ("German and French tell the classes by their letters", "DE", said, ["N", "V"], ["щёлкать"]),
        ]
        for name, language, links, classes, verbs in cases:
            with self.subTest(name):
                d = direction(language, [("flip", [("N", ["щелчок"]), ("V", ["щёлкать"])])])
                russian = [[r] for r, _, n in links for _ in range(n)]
                aligned = word_alignment.Aligned([["flip"]] * len(russian), russian, [[(0, 0)]] * len(russian))
                aligned.packages = [(p,) for p in _MANY * 40][:len(russian)]
                aligned.readings = {r: [ru_readings.Reading(r, c)] for r, c, _ in links}
                forward_leaders.lead_forward(d, aligned)
                self.assertEqual(d.entries.entries["flip"].classes(), classes)
                self.assertEqual(d.entries.entries["flip"].parts["V"], verbs)

    def test_a_verb_keeps_its_sense_against_a_leader_of_one_trade_a_particle_or_a_construction(self):
        links = [("преобразовать", "V", 14)]

        def lead(packages=_MANY, particle=None, grammar=None, lexicon=False, object_linked=False):
            english = direction("EN", [("transform", [("V", ["превращать"])])])
            if grammar:
                english.entries.entries["transform"].grammar["V"] = grammar
            if lexicon:
                english.lexicon_words = {"transform"}
            # (a conjunction is a function word of the core, no company as such)
            english.core_words = {"that": frozenset("C")}
            source = [["transform"] + ([particle] if particle else [])] * 14
            if object_linked:
                aligned = word_alignment.Aligned(source, [["преобразовать", "окно"]] * 14, [[(0, 0), (1, 1)]] * 14)
            else:
                aligned = word_alignment.Aligned(source, [["преобразовать"]] * 14, [[(0, 0)]] * 14)
            aligned.packages = [(p,) for p in packages * 14][:14]
            aligned.readings = {"преобразовать": [ru_readings.Reading("преобразовать", "V")],
                                "окно": [ru_readings.Reading("окно", "N")]}
            forward_leaders.lead_forward(english, aligned)
            return english.entries.entries["transform"].parts["V"][0]

        self.assertEqual(lead(), "преобразовать")
        self.assertEqual(lead(packages=["gimp", "gimp-help"]), "превращать")
        # turn ... on: включить is the phrasal verb's; mettre à jour:
        # обновить is the phrase's
        self.assertEqual(lead(particle="on"), "превращать")
        self.assertEqual(lead(particle="jour"), "превращать")
        # Maximize window: развернуть окно; the window, linked to окно, is
        # the verb's object, no word of a phrase
        self.assertEqual(lead(particle="window", object_linked=True), "преобразовать")
        # Note that ...: заметить, что is the construction's
        self.assertEqual(lead(particle="that"), "превращать")
        self.assertEqual(lead(grammar="&вВ2"), "превращать")
        self.assertEqual(lead(lexicon=True), "превращать")


class ClassLeadTest(unittest.TestCase):
    def test_an_adjective_or_adverb_reading_changes_places_on_strong_evidence(self):
        cases = [
            # (language, entry, pairs, times, the class read first after)
            ("FR", ("miniature", [("A", ["миниатюрный"]), ("N", ["миниатюра"])]),
             ("Afficher la miniature", "Показать миниатюру"), 12, "N"),
            ("FR", ("miniature", [("A", ["миниатюрный"]), ("N", ["миниатюра"])]),
             ("Afficher la miniature", "Показать миниатюру"), 6, "A"),  # too little
            ("DE", ("wirklich", [("A", ["действительный"]), ("D", ["действительно"])]),
             ("Wirklich löschen?", "Действительно удалить?"), 12, "D"),
            # English reads the class from the context: the source's order stays.
            ("EN", ("original", [("N", ["оригинал"]), ("A", ["исходный"])]),
             ("Restore the original file", "Восстановить исходный файл"), 12, "N"),
        ]
        for language, entry, pair, times, after in cases:
            with self.subTest(language=language, times=times):
                d = direction(language, [entry])
                messages.rank_by_messages(d, [pair] * times)
                self.assertEqual(d.entries.entries[entry[0]].classes()[0], after)


class FarPivotTest(unittest.TestCase):
    def test_a_word_reached_only_by_far_senses_keeps_the_best_one(self):
        # подобрать is auswählen's seventh sense: far, so choisir would wait
        # for a nearer pivot; with none, it is still the best word there is.
        # заболеть, far beyond any usual sense of nehmen, stays untranslated.
        german = direction("DE", [("auswählen", [("V", ["выбрать", "выделить", "выбирать", "избирать", "избрать",
                                                        "подбирать", "подобрать"])]),
                                  ("nehmen", [("V", ["брать"] * 1 + [f"взять{k}" for k in range(20)] + ["заболеть"])])])
        french = direction("FR", [("choisir", [("V", ["выбирать"])]), ("sélectionner", [("V", ["выделять"])]),
                                  ("prendre", [("V", ["брать"])])])
        french.german_of = {"choisir": {"auswählen"}, "sélectionner": {"auswählen"}, "prendre": {"nehmen"}}
        ru_de = direction("RU", [("подобрать", [("V", ["auswählen"])]), ("заболеть", [("V", ["nehmen"])])],
                          target="DE")
        ru_fr = direction("RU", [], target="FR")
        counts = {"choisir": 9, "sélectionner": 3}
        self.assertEqual(pivot.fill_through_german(ru_fr, ru_de, french, counts, {}, german), 1)
        self.assertEqual({w: e.parts for w, e in ru_fr.entries.entries.items()}, {"подобрать": {"V": ["choisir"]}})
        # A near pivot's words stand, two of them.
        ru_de = direction("RU", [("выбрать", [("V", ["auswählen"])])], target="DE")
        ru_fr = direction("RU", [], target="FR")
        pivot.fill_through_german(ru_fr, ru_de, french, counts, {}, german)
        self.assertEqual(ru_fr.entries.entries["выбрать"].parts, {"V": ["choisir", "sélectionner"]})



class LinkedVerbRuleTest(unittest.TestCase):
    """A context's sense out of Russian may be a verb the corpus links that
    the reversed entry lacks."""

    def forward(self):
        return direction("DE", [("setzen", [("V", ["сажать"])]), ("hängen", [("V", ["висеть"])]),
                                ("geben", [("V", ["дать"])]), ("festplatte", [("N", ["жёсткий диск"])]),
                                ("wert", [("N", ["значение"])])])

    def rules(self, pairs, forward):
        out_of_ru = direction("RU", [("установить", [("V", ["installieren", "festlegen"])]),
                                     ("ввести", [("V", ["eingeben"])]), ("зависеть", [("V", ["abhängen"])]),
                                     ("диск", [("N", ["laufwerk", "scheibe"])])], target="DE")
        source = [s.split() for s, _, _ in pairs]
        russian = [r.split() for _, r, _ in pairs]
        aligned = word_alignment.Aligned(source, russian, [links for _, _, links in pairs])
        return [r.readable() for r in selection.learn_reversed(out_of_ru, aligned, forward)]

    def test_a_linked_verb_the_entry_lacks_is_a_contexts_sense(self):
        pairs = [("setzen wert", "установить значение", [(0, 0), (1, 1)])] * 4
        self.assertEqual(self.rules(pairs, self.forward()),
                         ["установить `значение` => setzen (4 of 4; first sense installieren)"])
        # without the forward dictionary the entry's own senses alone count
        self.assertEqual(self.rules(pairs, None), [])
        # three links make an entry's own sense a context's, not a word it lacks
        self.assertEqual(self.rules(pairs[:3], self.forward()), [])

    def test_pieces_of_a_phrase_or_a_split_verb_and_compounds_make_no_rule(self):
        cases = [
            # geben and its particle both linked to ввести (geben Sie ... ein)
            [("geben ein passwort", "ввести пароль", [(0, 0), (1, 0), (2, 1)])],
            # hängen is abhängen split (hängt von ... ab)
            [("hängen von", "зависеть от", [(0, 0)])],
            # a noun's compound holds its neighbour (жёсткий диск: Festplatte),
            # whether the aligner leaves the neighbour out or links it too
            [("festplatte", "жесткий диск", [(0, 1)])],
            [("festplatte", "жесткий диск", [(0, 0), (0, 1)])],
        ]
        for pairs in cases:
            with self.subTest(pairs=pairs):
                self.assertEqual(self.rules(pairs * 5, self.forward()), [])

    def test_a_linked_noun_the_entry_lacks_is_a_contexts_sense_beside_its_own_word(self):
        forward = self.forward()
        forward.entries.entries.update(direction("DE", [("anzahl", [("N", ["количество"])]),
                                                        ("datei", [("N", ["файл"])])]).entries.entries)
        out_of_ru = direction("RU", [("число", [("N", ["zahl", "datum"])])], target="DE")

        def rules(pairs):
            aligned = word_alignment.Aligned([s.split() for s, _, _ in pairs], [r.split() for _, r, _ in pairs],
                                        [links for _, _, links in pairs])
            return [r.readable() for r in selection.learn_reversed(out_of_ru, aligned, forward)]

        pairs = [("anzahl der datei", "число файл", [(0, 0), (2, 1)])] * 4
        self.assertEqual(rules(pairs), ["число `файл` => anzahl (4 of 4; first sense zahl)"])
        # a word the entry lacks needs a fourth link
        self.assertEqual(rules(pairs[:3]), [])
        # split evidence makes no rule
        self.assertEqual(rules(pairs + [("zahl datei", "число файл", [(0, 0), (1, 1)])] * 2), [])


class LinkedPivotTest(unittest.TestCase):
    def test_a_word_no_list_reaches_takes_the_word_the_pairs_link_to_it_alone(self):
        # The French-English list lacks extract; the pairs link extraire to
        # извлечь. faire défiler is one rendering of прокрутить in two words,
        # and récupérer has too few links of its own.
        french = direction("FR", [("extraire", [("V", ["раздевать"])]), ("faire", [("V", ["делать"])]),
                                  ("défiler", [("V", ["проходить"])]), ("récupérer", [("V", ["найти"])]),
                                  ("archive", [("N", ["архив"])])])
        ru_en = direction("RU", [("извлечь", [("V", ["extract"])]), ("прокрутить", [("V", ["scroll"])]),
                                 ("вернуть", [("V", ["recover"])])], target="EN")
        pairs = ([(["extraire", "archive"], ["извлечь", "архив"], [(0, 0), (1, 1)])] * 6
                 + [(["faire", "défiler"], ["прокрутить"], [(0, 0), (1, 0)])] * 6
                 + [(["récupérer"], ["вернуть"], [(0, 0)])] * 4)
        aligned = word_alignment.Aligned([s for s, _, _ in pairs], [r for _, r, _ in pairs], [l for _, _, l in pairs])
        ru_fr = direction("RU", [], target="FR")
        links = link_evidence.links_by_russian(aligned, "FR")
        self.assertEqual(pivot.fill_through_english(ru_fr, ru_en, french, {}, links, None, aligned), 1)
        self.assertEqual({w: e.parts for w, e in ru_fr.entries.entries.items()}, {"извлечь": {"V": ["extraire"]}})
        self.assertEqual(ru_fr.pivot, {"извлечь": {"V"}})
        # without the pairs nothing reaches it
        ru_fr = direction("RU", [], target="FR")
        self.assertEqual(pivot.fill_through_english(ru_fr, ru_en, french, {}, links), 0)

    def test_a_word_the_pairs_attest_goes_before_a_pivot_word_they_do_not(self):
        # выводить is deduce to the English entry (déduire); the French
        # pairs say afficher, in many packages and with most of its links.
        french = direction("FR", [("afficher", [("V", ["показать"])]), ("déduire", [("V", ["заключать"])]),
                                  ("imprimer", [("V", ["печатать"])])])
        french.english_of = {"déduire": {"deduce"}}
        ru_en = direction("RU", [("выводить", [("V", ["deduce"])])], target="EN")
        cases = [
            ([("afficher", 12, _MANY)], ["afficher", "déduire"]),
            # one program's word
            ([("afficher", 12, ["gimp"])], ["déduire"]),
            # a minority of the links alone
            ([("afficher", 12, _MANY), ("imprimer", 14, _MANY)], ["imprimer", "déduire"]),
            ([("afficher", 12, _MANY), ("imprimer", 14, ["gimp"])], ["déduire"]),
        ]
        for links, after in cases:
            with self.subTest(links=links):
                aligned = _aligned([(w, "выводить", n, spread) for w, n, spread in links])
                ru_fr = direction("RU", [], target="FR")
                pivot.fill_through_english(ru_fr, ru_en, french, {}, link_evidence.links_by_russian(aligned, "FR"), None,
                                           aligned)
                self.assertEqual(ru_fr.entries.entries["выводить"].parts["V"], after)

    def test_a_linked_verb_is_not_shared_with_the_verb_without_its_prefix(self):
        # souvenir is помнить's already: given to запомнить too it would make
        # the two one verb's aspects.
        french = direction("FR", [("souvenir", [("V", ["помнить"])]), ("mémoriser", [("V", ["запоминать"])])])
        ru_en = direction("RU", [("запомнить", [("V", ["remember"])])], target="EN")
        pairs = ([(["souvenir"], ["запомнить"], [(0, 0)])] * 8 + [(["mémoriser"], ["запомнить"], [(0, 0)])] * 6)
        aligned = word_alignment.Aligned([s for s, _, _ in pairs], [r for _, r, _ in pairs], [l for _, _, l in pairs])
        for held, after in (([("помнить", [("V", ["souvenir"])])], ["mémoriser"]), ([], ["souvenir", "mémoriser"])):
            with self.subTest(held=held):
                ru_fr = direction("RU", held, target="FR")
                pivot.fill_through_english(ru_fr, ru_en, french, {}, link_evidence.links_by_russian(aligned, "FR"), None,
                                           aligned)
                self.assertEqual(ru_fr.entries.entries["запомнить"].parts["V"], after)


if __name__ == "__main__":
    unittest.main()


class OwnWordsTest(unittest.TestCase):
    """A link counts for the sense word the entry holds when the morphology
    read the linked form as another word."""

    def test_a_link_stands_for_the_entrys_word_its_form_reads_as(self):
        reading = ru_readings.Reading
        cases = [
            # (entry, linked lemma, form, readings of the form, the word it counts for)
            # a superlative the morphology takes for its positive
            ([("A", ["лучший", "больший"])], "хороший", "лучшее", [reading("хороший", "A")], "лучший"),
            # another reading of the form is a sense
            ([("N", ["политика", "курс"])], "политик", "политики",
             [reading("политик", "N"), reading("политика", "N")], "политика"),
            # the perfective partner of a verb sense
            ([("V", ["отрицать", "отказывать"])], "отказать", "отказать", [reading("отказать", "V")],
             "отказывать"),
            # two senses share the form: the earlier one, however it was lemmatised
            ([("A", ["основной", "основный"])], "основный", "основные",
             [reading("основный", "A"), reading("основной", "A")], "основной"),
            # the form is a sense of its own
            ([("N", ["ничего", "ничто"])], "ничто", "ничего", [reading("ничто", "N")], "ничего"),
            # a pronoun's reading is no sense's
            ([("M", ["что-нибудь", "ничто"])], "ничего", "ничего", [reading("ничто", "M")], "ничего"),
            # the first word of a sense of several is no reading of a word of its letters
            ([("A", ["действительный", "фактически существующий"])], "фактический", "фактически",
             [reading("фактический", "A")], "фактический"),
            # nor is a word of another stem that begins alike
            ([("N", ["право", "справедливость"])], "справа", "справа", [reading("справа", "N")], "справа"),
            # a sense of its own, whatever its partner
            ([("V", ["писать", "написать", "записывать"])], "написать", "написать", [reading("написать", "V")],
             "написать"),
            # записать is записывать's partner and писать with a prefix: neither's
            ([("V", ["писать", "написать", "записывать"])], "записать", "записать", [reading("записать", "V")],
             "записать"),
            # a verb with a prefix the entry lacks is a word of its own
            ([("V", ["метить", "ставить знак"])], "пометить", "пометить", [reading("пометить", "V")], "пометить"),
            # but the plain verb counts for no verb it makes with a prefix
            ([("V", ["приходить", "выпадать"])], "падать", "падать", [reading("падать", "V")], "падать"),
            # nor for a sense of several words
            ([("V", ["класть", "привести в порядок"])], "вести", "вести", [reading("вести", "V")], "вести"),
            # and no other word of the verb's letters counts
            ([("V", ["писать"])], "писатель", "писатель", [reading("писатель", "N")], "писатель"),
        ]
        for parts, lemma, form, readings, word in cases:
            with self.subTest(form=form, parts=parts):
                english = direction("EN", [("word", parts)])
                own = link_evidence.OwnWords(english.entries.entries, {form: readings})
                self.assertEqual(own("word", lemma, form), word)

    def fixture(self):
        english = direction("EN", [("best", [("A", ["лучший", "больший"])]),
                                   ("deny", [("V", ["отрицать", "отказывать"])])])
        # лучший, лучшего: read as хороший; отказать is отказывать's partner
        pairs = [("best", "хороший", "лучший")] * 12 + [("best", "хороший", "лучшего")] * 6 + \
            [("deny", "отказать", "отказать")] * 8 + [("deny", "отрицать", "отрицать")] * 1
        aligned = word_alignment.Aligned([[s] for s, _, _ in pairs], [[r] for _, r, _ in pairs], [[(0, 0)]] * len(pairs),
                                    russian_forms=[[f] for *_, f in pairs])
        aligned.packages = [(p,) for p in _MANY * 10][:len(pairs)]
        aligned.readings = {"лучший": [ru_readings.Reading("хороший", "A")],
                            "лучшего": [ru_readings.Reading("хороший", "A")],
                            "хороший": [ru_readings.Reading("хороший", "A")],
                            "отказать": [ru_readings.Reading("отказать", "V")],
                            "отрицать": [ru_readings.Reading("отрицать", "V")]}
        return english, aligned

    def test_such_links_rank_the_senses_and_lead_no_other_word_in(self):
        english, aligned = self.fixture()
        self.assertEqual(forward_leaders.lead_forward(english, aligned), 0)  # no хороший before лучший
        messages.rank_by_messages(english, [], aligned)
        self.assertEqual(english.entries.entries["best"].parts["A"], ["лучший", "больший"])
        self.assertEqual(english.entries.entries["deny"].parts["V"], ["отказывать", "отрицать"])
        # the reversal's evidence stays the links as they stand
        self.assertEqual(english.votes["deny"], collections.Counter({("V", "отрицать"): 2}))
        # as the lemmas stand, хороший is best's clear leader
        aligned.readings = {w: [ru_readings.Reading(w, "A")] for w in ("хороший", "лучший", "лучшего")}
        aligned.russian_forms = aligned.russian
        self.assertEqual(forward_leaders.lead_forward(english, aligned), 1)
        self.assertEqual(english.entries.entries["best"].parts["A"][0], "хороший")

    def test_kin_words_of_the_first_sense_keep_it_first(self):
        # The corpus says специфичный, not the entry's специфический: that
        # attests the first sense against a leader the entry lacks.
        french = direction("FR", [("spécifique", [("A", ["специфический", "характерный"])])])
        cases = [
            # (links to специфичный, the first sense after)
            (5, "специфический"),
            (0, "определенный"),
        ]
        for kin, first in cases:
            with self.subTest(kin=kin):
                french = direction("FR", [("spécifique", [("A", ["специфический", "характерный"])])])
                pairs = [("определенный", 14), ("специальный", 3), ("специфичный", kin)]
                russian = [[r] for r, n in pairs for _ in range(n)]
                aligned = word_alignment.Aligned([["spécifique"]] * len(russian), russian, [[(0, 0)]] * len(russian))
                aligned.packages = [(p,) for p in _MANY * 10][:len(russian)]
                aligned.readings = {r: [ru_readings.Reading(r, "A")] for r, _ in pairs}
                forward_leaders.lead_forward(french, aligned)
                self.assertEqual(french.entries.entries["spécifique"].parts["A"][0], first)


class ForwardRuleTest(unittest.TestCase):
    def rules(self, entries, pairs, fixed=frozenset(), fixed_verbs=frozenset(), core=None):
        english = direction("EN", entries)
        english.core_words = core or {}
        source = [s.split() for s, _ in pairs]
        russian = [r.split() for _, r in pairs]
        aligned = word_alignment.Aligned(source, russian, [[(0, 0)]] * len(pairs))
        aligned.packages = [(p,) for p in _MANY * 20][:len(pairs)]
        return [r.readable() for r in selection.learn(english, aligned, fixed, fixed_verbs)]

    def test_a_sense_the_tense_would_choose_makes_no_rule(self):
        # опубликовывать is опубликовать's partner, публиковать with a prefix
        entries = [("publish", [("V", ["публиковать", "опубликовывать"])]),
                   ("key", [("N", ["клавиша", "ключ"])])]
        pairs = [("publish by", "опубликовывать кем")] * 4 + [("key file", "ключ файл")] * 4
        self.assertEqual(self.rules(entries, pairs), ["key `file` => ключ (4 of 4; first sense клавиша)"])

    def test_an_interface_verb_keeps_its_senses_in_every_context(self):
        # klicken Sie: щёлкните is the lexicon's; its nouns still take rules.
        entries = [("klicken", [("V", ["щёлкнуть", "нажать"])]), ("key", [("N", ["клавиша", "ключ"])]),
                   ("klicken sie", [("D", ["щёлкните"])])]
        pairs = [("klicken auf", "нажать на")] * 4 + [("key file", "ключ файл")] * 4
        self.assertEqual(self.rules(entries, pairs, fixed_verbs={"klicken", "key"}, core={"sie": {"M"}}),
                         ["key `file` => ключ (4 of 4; first sense клавиша)"])
        # without the construction it takes rules as any verb does
        self.assertEqual(len(self.rules(entries, pairs, fixed_verbs={"klicken", "key"})), 2)

    def test_a_word_carries_only_so_many_contexts_after_it(self):
        contexts = [f"context{chr(ord('a') + k)}" for k in range(selection._VARIANTS + 3)]
        pairs = [(f"key {c}", "ключ") for c in contexts for _ in range(3)]
        found = self.rules([("key", [("N", ["клавиша", "ключ"])])], pairs)
        self.assertEqual(len(found), selection._VARIANTS)

    def test_a_verb_whose_grammar_names_its_preposition_keeps_its_own_verb(self):
        english = direction("EN", [("go", [("V", ["идти", "перейти"])]), ("keep", [("V", ["держать", "сохранять"])]),
                                   ("top", [("N", ["верх"])])])
        english.entries.entries["go"].grammar["V"] = "&вВ2"
        english.entries.entries["top"].grammar["N"] = "&в"
        rules = [selection.Rule("go", "to", "V", "перейти", 9, 9, "идти"),
                 selection.Rule("keep", "the", "V", "сохранять", 9, 9, "держать"),
                 selection.Rule("top", "of", "N", "вершина", 9, 9, "верх")]
        kept = selection.apart_from_constructions(rules, english.entries.entries)
        self.assertEqual([r.head for r in kept], ["keep", "top"])


def _lexicon_direction(language, head, parts, lexicon):
    """A direction whose `head` is an interface lexicon word with the senses
    `lexicon` ({(class, sense)}) of its `parts`."""
    d = direction(language, [(head, parts)])
    d.lexicon_words = {head}
    d.lexicon_senses = {(head, cls, sense) for cls, sense in lexicon}
    return d


def _spread(counts, packages):
    """An aligned one-word corpus for `counts` [(source, Russian, class,
    times, packages it spreads over)], the Russian words read as `class`."""
    source, russian, names = [], [], []
    for word, ru, _, times, spread in counts:
        for k in range(times):
            source.append([word])
            russian.append([ru])
            names.append((packages[k % spread],))
    aligned = word_alignment.Aligned(source, russian, [[(0, 0)]] * len(source))
    aligned.packages = names
    aligned.readings = {ru: [ru_readings.Reading(ru, cls)] for _, ru, cls, *_ in counts}
    return aligned


class LexiconLeaderTest(unittest.TestCase):
    def test_the_lexicons_sense_the_corpus_leads_with_goes_first(self):
        packages = [f"package{k}" for k in range(60)]
        cases = [
            # (lexicon senses in order, links [(sense, times, packages)], first after)
            (["том", "громкость"], [("громкость", 30, 6), ("том", 12, 3)], "громкость"),
            # Short of half as many links again, the lexicon's order stands.
            (["том", "громкость"], [("громкость", 16, 6), ("том", 12, 3)], "том"),
            # One trade's word (ключ in the encryption packages) outnumbers
            # the field's in links, not in the packages that use it.
            (["клавиша", "ключ"], [("ключ", 30, 3), ("клавиша", 12, 6)], "клавиша"),
            # Too few links, however clear the lead.
            (["том", "громкость"], [("громкость", 8, 6)], "том"),
            # A first sense the corpus never uses is another text's sense
            # (child: ребёнок), and the corpus no judge of it.
            (["ребёнок", "потомок"], [("потомок", 11, 5)], "ребёнок"),
            # Two words the field uses widely (setting: параметр, настройка):
            # the lexicon's choice stands.
            (["параметр", "настройка"], [("настройка", 60, 50), ("параметр", 20, 20)], "параметр"),
        ]
        for senses, links, after in cases:
            with self.subTest(senses=senses, links=links):
                english = _lexicon_direction("EN", "volume", [("N", senses + ["книга"])],
                                             {("N", s) for s in senses})
                aligned = _spread([("volume", ru, "N", n, spread) for ru, n, spread in links], packages)
                forward_leaders.lead_lexicon(english, aligned)
                self.assertEqual(english.entries.entries["volume"].parts["N"][0], after)

    def test_a_sense_the_lexicon_left_out_does_not_lead(self):
        # paragraph: the sources' параграф is linked more than the lexicon's
        # абзац: the lexicon's choice stands.
        english = _lexicon_direction("EN", "paragraph", [("N", ["абзац", "параграф"])], {("N", "абзац")})
        aligned = _spread([("paragraph", "параграф", "N", 18, 6), ("paragraph", "абзац", "N", 7, 6)], _MANY + ["vlc"])
        self.assertEqual(forward_leaders.lead_lexicon(english, aligned), 0)

    def test_the_lexicons_order_comes_back_once_written(self):
        english = _lexicon_direction("EN", "space", [("N", ["пространство", "пробел"])],
                                     {("N", "пространство"), ("N", "пробел")})
        aligned = _spread([("space", "пробел", "N", 40, 6), ("space", "пространство", "N", 12, 6)], _MANY + ["vlc"])
        self.assertEqual(forward_leaders.lead_lexicon(english, aligned), 1)
        self.assertEqual(english.entries.entries["space"].parts["N"], ["пробел", "пространство"])
        # The pivots (Lagerraum through space) and the reversal take the
        # lexicon's order.
        forward_leaders.restore_order(english, "lexicon")
        self.assertEqual(english.entries.entries["space"].parts["N"], ["пространство", "пробел"])

    def test_verbs_adjectives_and_terms_keep_the_lexicons_order(self):
        packages = _MANY + ["vlc"]
        english = _lexicon_direction("EN", "click", [("V", ["щёлкнуть", "нажать"])],
                                     {("V", "щёлкнуть"), ("V", "нажать")})
        aligned = _spread([("click", "нажать", "V", 40, 6), ("click", "щелкнуть", "V", 12, 6)], packages)
        self.assertEqual(forward_leaders.lead_lexicon(english, aligned), 0)
        french = _lexicon_direction("FR", "ses", [("A", ["свой", "его"])], {("A", "свой"), ("A", "его")})
        aligned = _spread([("ses", "его", "A", 40, 6)], packages)
        self.assertEqual(forward_leaders.lead_lexicon(french, aligned), 0)
        # The links of a sense said within one term (громкость звука) are
        # the term's.
        english = _lexicon_direction("EN", "volume", [("N", ["том", "громкость"])], {("N", "том"), ("N", "громкость")})
        rows = [(["volume"], ["громкость", "микрофон"])] * 30 + [(["volume"], ["том"])] * 12
        aligned = word_alignment.Aligned([s for s, _ in rows], [r for _, r in rows], [[(0, 0)]] * len(rows))
        aligned.packages = [(p,) for p in packages * 10][:len(rows)]
        aligned.readings = {w: [ru_readings.Reading(w, "N")] for w in ("громкость", "микрофон", "том")}
        self.assertEqual(forward_leaders.lead_lexicon(english, aligned), 0)


class AgainVerbTest(unittest.TestCase):
    def test_a_verb_of_doing_again_takes_its_base_verbs_sense_with_pere(self):
        def corpus(rows):
            """[(source lemma, Russian lemma, class, times)], linked."""
            source, russian, readings = [], [], {}
            for word, lemma, cls, times in rows:
                source += [[word]] * times
                russian += [[lemma]] * times
                readings[lemma] = [ru_readings.Reading(lemma, cls)]
            return word_alignment.Aligned(source, russian, [[(0, 0)]] * len(source), readings=readings)

        relaunched = [("relancer", "перезапустить", "V", 3)]
        cases = [
            # (entry, its base verb, links, first after)
            (("relancer", ["возбуждать", "стимулировать"]), ("lancer", ["запустить", "бросать"]), relaunched,
             "перезапустить"),
            # through the aspect partner of the base verb's sense
            (("rouvrir", ["вновь открывать"]), ("ouvrir", ["открывать"]), [("rouvrir", "переоткрыть", "V", 4)],
             "переоткрыть"),
            # linked twice only
            (("relancer", ["возбуждать"]), ("lancer", ["запустить"]), [("relancer", "перезапустить", "V", 2)], "возбуждать"),
            # the entry's first sense is linked as often
            (("relancer", ["возбуждать"]), ("lancer", ["запустить"]),
             relaunched + [("relancer", "возбуждать", "V", 3)], "возбуждать"),
            # a Russian verb the corpus never reads as one
            (("relancer", ["возбуждать"]), ("lancer", ["запустить"]), [("relancer", "перезапустить", "N", 5)],
             "возбуждать"),
        ]
        for (head, senses), (base, base_senses), rows, after in cases:
            with self.subTest(head=head, rows=rows):
                d = direction("FR", [(head, [("V", senses)]), (base, [("V", base_senses)])])
                leaders.again_verbs(d, corpus(rows))
                self.assertEqual(d.entries.entries[head].parts["V"][0], after)
                forward_leaders.restore_order(d, "verbs")
                self.assertEqual(d.entries.entries[head].parts["V"], senses)


class AgainParticleVerbTest(unittest.TestCase):
    def test_a_russian_verb_of_doing_again_takes_neu_and_its_base_verbs_word(self):
        german = direction("DE", [("laden", [("V", ["загрузить", "заряжать"])]),
                                  ("starten", [("V", ["запустить"])]),
                                  ("aktualisieren", [("V", ["обновить"])]),
                                  ("zeichnen", [("V", ["рисовать"])])])
        reload = [("neu", 32, _MANY), ("laden", 27, _MANY), ("starten", 9, _MANY)]
        cases = [
            # (Russian verb, its entry, links, first after)
            ("перезагрузить", ["starten", "umladen"], reload, "neuladen"),
            # the joined verb the entry holds goes first
            ("перезапустить", ["starten", "neustarten"], [("neu", 32, _MANY), ("starten", 36, _MANY)], "neustarten"),
            # the aspect partner of the base verb's sense (загружать)
            ("перезагружать", ["booten"], [("neu", 6, _MANY), ("laden", 9, _MANY)], "neuladen"),
            # neu far behind the verb
            ("перезагрузить", ["starten"], [("neu", 6, _MANY), ("laden", 27, _MANY)], "starten"),
            # neu in two packages only
            ("перезагрузить", ["starten"], [("neu", 30, ["gimp", "kde"]), ("laden", 27, _MANY)], "starten"),
            # no пере-: обновить says again with its own letters
            ("обновить", ["aktualisieren"], [("neu", 38, _MANY), ("aktualisieren", 30, _MANY)], "aktualisieren"),
            # no linked verb renders the base (рисовать is not загрузить)
            ("перезагрузить", ["starten"], [("neu", 30, _MANY), ("zeichnen", 27, _MANY)], "starten"),
        ]
        for word, senses, links, first in cases:
            with self.subTest(word=word, links=links):
                out_of_ru = direction("RU", [(word, [("V", list(senses))])], target="DE")
                changed = leaders.again_particle_verbs(
                    out_of_ru, _aligned([(w, word, n, spread) for w, n, spread in links]), german)
                self.assertEqual(out_of_ru.entries.entries[word].parts["V"][0], first)
                self.assertEqual(changed, int(first != senses[0]))

    def test_french_has_no_such_particle(self):
        french = direction("FR", [("charger", [("V", ["загрузить"])])])
        out_of_ru = direction("RU", [("перезагрузить", [("V", ["recharger"])])], target="FR")
        links = [("neu", "перезагрузить", 32, _MANY), ("charger", "перезагрузить", 27, _MANY)]
        self.assertEqual(leaders.again_particle_verbs(out_of_ru, _aligned(links), french), 0)
        self.assertEqual(out_of_ru.entries.entries["перезагрузить"].parts["V"], ["recharger"])


class ReflexivePassiveTest(unittest.TestCase):
    def test_a_reflexive_verb_takes_its_verbs_word_where_the_corpus_says_it(self):
        german = direction("DE", [("löschen", [("V", ["удалить", "удалять"])]),
                                  ("abziehen", [("V", ["вычитать"])])])
        removed = [("löschen", 4, _MANY)]
        cases = [
            # (reflexive verb's entry, links, first after)
            (["abziehen", "scheiden"], removed, "löschen"),
            # Die Dateien werden gelöscht: the participle counts for its verb
            (["abziehen"], [("gelöscht", 4, _MANY)], "löschen"),
            # the word it holds goes first
            (["abziehen", "löschen"], removed, "löschen"),
            # twice only
            (["abziehen"], [("löschen", 2, _MANY)], "abziehen"),
            # its own first translation is attested as well
            (["abziehen"], removed + [("abziehen", 1, _MANY)], "abziehen"),
            # links of two packages
            (["abziehen"], [("löschen", 6, ["gimp", "kde"])], "abziehen"),
        ]
        for senses, links, first in cases:
            with self.subTest(senses=senses, links=links):
                out_of_ru = direction("RU", [("удаляться", [("V", list(senses))]), ("удалять", [("V", ["löschen"])])],
                                      target="DE")
                changed = leaders.reflexive_passives(
                    out_of_ru, _aligned([(w, "удаляться", n, spread) for w, n, spread in links]), german)
                self.assertEqual(out_of_ru.entries.entries["удаляться"].parts["V"][0], first)
                self.assertEqual(changed, int(first != senses[0]))
                self.assertEqual(out_of_ru.entries.entries["удалять"].parts["V"], ["löschen"])

    def test_only_a_reflexive_with_its_verb_in_the_dictionary_changes(self):
        english = direction("EN", [("apply", [("V", ["применять"])])])
        links = _aligned([("apply", "применяться", 20, _MANY), ("apply", "пользоваться", 20, _MANY)])
        # no применять entry; пользоваться's letters without -ся are no verb of its
        out_of_ru = direction("RU", [("применяться", [("V", ["obtain"])]), ("пользоваться", [("V", ["use"])]),
                                     ("пользовать", [("N", ["usage"])])], target="EN")
        self.assertEqual(leaders.reflexive_passives(out_of_ru, links, english), 0)
        out_of_ru.entries.add("применять", "V", "apply")
        self.assertEqual(leaders.reflexive_passives(out_of_ru, links, english), 1)
        self.assertEqual(out_of_ru.entries.entries["применяться"].parts["V"], ["apply", "obtain"])
        self.assertEqual(leaders.reflexive_passives(out_of_ru, None, english), 0)


class ParticipleLeaderTest(unittest.TestCase):
    def test_participle_forms_give_their_adjective(self):
        cases = [("загруженных", "загруженный"), ("загружены", "загруженный"), ("загружен", "загруженный"),
                 ("загружено", "загруженный"), ("сжата", "сжатый"), ("сжатые", "сжатый"),
                 ("отозванная", "отозванный"), ("загружающих", "загружающий"), ("окно", None), ("был", None)]
        for form, adjective in cases:
            with self.subTest(form=form):
                self.assertEqual(forward_leaders.participle_adjective(form), adjective)

    def _corpus(self, head, lemma, rows):
        """Pairs of the source word `head` (read as `lemma`) linked to each
        Russian form of `rows` [(form, its lemma, class, times)]."""
        source, russian, forms, russian_forms, readings = [], [], [], [], {}
        for form, ru, cls, times in rows:
            for _ in range(times):
                source.append([lemma])
                forms.append([head])
                russian.append([ru])
                russian_forms.append([form])
            readings.setdefault(form, []).append(ru_readings.Reading(ru, cls))
        aligned = word_alignment.Aligned(source, russian, [[(0, 0)]] * len(source), forms=forms,
                                    russian_forms=russian_forms, readings=readings)
        aligned.packages = [(p,) for p in _MANY * 20][:len(source)]
        return aligned

    def test_a_participle_whose_senses_are_another_words_takes_its_verbs(self):
        def corpus(rows):
            """Pairs of a source word linked to a Russian form: [(source
            word, Russian form, its lemma, class, times)]."""
            source, russian, russian_forms, readings = [], [], [], {}
            for word, form, lemma, cls, times in rows:
                for _ in range(times):
                    source.append([word])
                    russian.append([lemma])
                    russian_forms.append([form])
                readings.setdefault(form, []).append(ru_readings.Reading(lemma, cls))
            return word_alignment.Aligned(source, russian, [[(0, 0)]] * len(source), russian_forms=russian_forms,
                                     readings=readings)

        said = [("Verzerrung", "искажено", "исказить", "E", 2), ("Verzerrung", "искаженные", "исказить", "E", 1),
                ("verzerren", "исказить", "исказить", "V", 3), ("déformer", "исказить", "исказить", "V", 3)]
        cases = [
            # (language, participle, its senses, verb, its senses, corpus, first after)
            ("DE", "verzerrt", ["пристрастный"], "verzerren", ["искажать"], said, "искаженный"),
            ("FR", "déformé", ["уродливый"], "déformer", ["искажать"], said, "искаженный"),
            # the participle the text says most, present or past; no active one
            ("FR", "recommandé", ["зарегистрированный"], "recommander", ["рекомендовать"],
             [("conseil", "рекомендуемые", "рекомендовать", "E", 4), ("conseil", "рекомендовано", "рекомендовать", "E", 3),
              ("conseil", "рекомендующий", "рекомендовать", "E", 9),
              ("recommander", "рекомендовать", "рекомендовать", "V", 3)], "рекомендуемый"),
            # said twice only
            ("DE", "verzerrt", ["пристрастный"], "verzerren", ["искажать"], said[:1] + said[2:], "пристрастный"),
            # the corpus links the verb to its first sense twice only
            ("DE", "verzerrt", ["пристрастный"], "verzerren", ["искажать"],
             said[:2] + [("verzerren", "исказить", "исказить", "V", 2)], "пристрастный"),
            # the corpus links its own first sense
            ("DE", "verzerrt", ["пристрастный"], "verzerren", ["искажать"],
             said + [("verzerrt", "пристрастный", "пристрастный", "A", 2)], "пристрастный"),
            # a sense already a word of its verb's (сохранённый, сохранить)
            ("DE", "gespeichert", ["запасной", "сохранённый"], "speichern", ["сохранить"],
             [("Speicher", "сохранено", "сохранить", "E", 5), ("speichern", "сохранить", "сохранить", "V", 5)],
             "запасной"),
        ]
        for language, head, senses, verb, verb_senses, rows, after in cases:
            with self.subTest(head=head, rows=len(rows)):
                d = direction(language, [(head, [("A", senses)]), (verb, [("V", verb_senses)])])
                forward_leaders.participles_follow_verbs(d, corpus(rows))
                self.assertEqual(d.entries.entries[head].parts["A"][0], after)
                forward_leaders.restore_order(d, "participles")
                self.assertEqual(d.entries.entries[head].parts["A"], senses)

    def test_an_idioms_adjective_yields_to_the_participle_the_corpus_says(self):
        loaded = [("загружен", "загрузить", "E", 8), ("загружены", "загрузить", "E", 6),
                  ("загрузить", "загрузить", "V", 20)]
        cases = [
            # (language, head, its lemma, first senses, links, first after)
            ("EN", "loaded", "loaded", ["пьяный", "веский"], loaded, "загруженный"),
            # The lemmatiser reads geladen as laden: the form's links count.
            ("DE", "geladen", "laden", ["сдерживаемый"], loaded, "загруженный"),
            # The infinitive's links (не удалось загрузить) are the verb's
            # uses: they make no participle's lead.
            ("EN", "loaded", "loaded", ["пьяный"], [("загружен", "загрузить", "E", 8),
                                                   ("загрузить", "загрузить", "V", 30)], "пьяный"),
            # A first sense the corpus attests keeps its place.
            ("EN", "loaded", "loaded", ["пьяный"], loaded + [("пьяный", "пьяный", "A", 4)], "пьяный"),
            # An adjective of its own competes: no clear lead.
            ("EN", "loaded", "loaded", ["пьяный"], loaded + [("полный", "полный", "A", 10)], "пьяный"),
        ]
        for language, head, lemma, senses, rows, after in cases:
            with self.subTest(head=head, senses=senses, rows=rows):
                d = direction(language, [(head, [("A", senses)])])
                forward_leaders.lead_participles(d, self._corpus(head, lemma, rows))
                self.assertEqual(d.entries.entries[head].parts["A"][0], after)
                # The next language's pivots take the entry as it was.
                forward_leaders.restore_order(d, "participles")
                self.assertEqual(d.entries.entries[head].parts["A"], senses)
        # An interface lexicon word keeps its senses.
        d = direction("EN", [("loaded", [("A", ["пьяный"])])])
        d.lexicon_words = {"loaded"}
        self.assertEqual(forward_leaders.lead_participles(d, self._corpus("loaded", "loaded", loaded)), 0)
