"""The converter's steps that learn from translated messages and that fill
German and French through English: sense ranking, glossary entries, pivot
entries and inflected forms, on small fixtures."""

import os
import tempfile
import unittest

from dicconv import __main__ as cli
from dicconv import bilingual, corpus_pairs, lemmas, messages, reversal, ru_readings, sources, word_alignment
from dicconv import coverage as dic_coverage


def direction(source, entries, target="RU"):
    d = bilingual.Direction(source, target)
    for head, parts in entries:
        for cls, translations in parts:
            for t in translations:
                d.entries.add(head, cls, t)
    return d


class RankingTest(unittest.TestCase):
    def test_senses_the_messages_use_move_up(self):
        d = direction("EN", [("file", [("N", ["напильник", "пилочка", "файл"]), ("V", ["пилить"])])])
        pairs = [("Open file", "Открыть файл"), ("Save the file", "Сохранить файлы"), ("File", "Файл")]
        self.assertEqual(messages.rank_by_messages(d, pairs), 1)
        self.assertEqual(d.entries.entries["file"].parts["N"][0], "файл")

    def test_one_vote_moves_nothing_and_forms_count_only_when_close(self):
        # открытый shares only five of its letters with открыть: no vote.
        d = direction("EN", [("open", [("A", ["открытый"]), ("V", ["открывать", "открыть"])])])
        pairs = [("Open", "Открыть")]
        messages.rank_by_messages(d, pairs)
        self.assertEqual(list(d.entries.entries["open"].parts), ["A", "V"])
        self.assertEqual(d.entries.entries["open"].parts["V"], ["открывать", "открыть"])

    def test_with_the_morphology_only_a_form_of_the_sense_votes(self):
        # стол begins столбец, a word of its own; веры is a form of вера
        # that the shared beginning alone does not reach (три of its four
        # letters), and so is доверенного лица of доверенное лицо.
        readings = {form: ru_readings.parse_readings(text) for form, text in (
            ("столбец", "столбец N ms N"), ("таблицы", "таблица N fs G"), ("веры", "вера N fs G"),
            ("доверенного", "доверенный A ms G"), ("лица", "лицо N ns G"),
            ("доверенное", "доверенный A ns N"), ("выбранные", "выбрать E p N"), ("выбрать", "выбрать V - -"))}
        d = direction("EN", [("table", [("N", ["стол", "таблица"])]), ("faith", [("N", ["вера", "доверие"])]),
                             ("proxy", [("N", ["доверенное лицо"])]),
                             ("selected", [("A", ["избранный", "выбранный"]), ("V", ["выбрать"])])])
        pairs = [("Table column", "Столбец таблицы"), ("Faith", "Веры"), ("Proxy", "Доверенного лица"),
                 # the morphology reads a participle as its verb: its letters still say the adjective
                 ("Selected", "Выбранные")] * 3
        cases = [
            (None, {"table": {("N", "стол"): 3}, "selected": {("A", "выбранный"): 3}}),
            (readings, {"table": {("N", "таблица"): 3}, "faith": {("N", "вера"): 3},
                        "proxy": {("N", "доверенное лицо"): 3}, "selected": {("A", "выбранный"): 3}}),
        ]
        for given, want in cases:
            with self.subTest(readings=given is not None):
                votes = messages.votes_of(d, pairs, fixed=frozenset(), readings=given)
                self.assertEqual({h: dict(c) for h, c in votes.items()}, want)

    def test_short_and_derived_words_do_not_vote(self):
        # миг begins мигающий, and всё folds to все: neither is a vote.
        d = direction("EN", [("blink", [("V", ["мигать"]), ("N", ["миг"])]), ("all", [("A", ["весь", "всё"])])])
        messages.rank_by_messages(d, [("Cursor blink", "Мигание курсора"), ("All files", "Все файлы")] * 4)
        self.assertEqual(list(d.entries.entries["blink"].parts), ["V", "N"])
        self.assertEqual(d.entries.entries["all"].parts["A"], ["весь", "всё"])

    def test_a_verb_that_wins_clearly_goes_before_the_noun(self):
        d = direction("EN", [("click", [("N", ["щелчок"]), ("V", ["щёлкнуть"])])])
        pairs = [("Click here", "Щёлкнуть здесь")] * 3
        messages.rank_by_messages(d, pairs)
        self.assertEqual(d.entries.entries["click"].classes()[0], "V")

    def test_a_first_sense_holds_against_a_noun_leader_at_a_third_and_a_verb_leader_at_a_quarter(self):
        cases = [
            # (entry, pairs of the leader, pairs of the first sense, first after)
            (("marge", [("N", ["поле", "отступ"])]), ("Marge", "Отступ"), ("Marge de page", "Поле страницы"), 7, 2,
             "отступ"),
            (("marge", [("N", ["поле", "отступ"])]), ("Marge", "Отступ"), ("Marge de page", "Поле страницы"), 7, 3,
             "поле"),
            (("sûr", [("A", ["уверенный", "безопасный"])]), ("Mode sûr", "Безопасный режим"),
             ("Êtes-vous sûr", "Вы уверенный"), 7, 2, "безопасный"),
            # a verb's votes part between its aspects and constructions
            (("garder", [("V", ["держать", "сохранить"])]), ("Garder", "Сохранить"), ("Garder", "Держать"), 7, 2,
             "держать"),
        ]
        for (head, parts), leading, first, n, m, want in cases:
            with self.subTest(head=head, first_votes=m):
                d = direction("FR", [(head, parts)])
                messages.rank_by_messages(d, [leading] * n + [first] * m)
                self.assertEqual(d.entries.entries[head].parts[parts[0][0]][0], want)

    def test_lexicon_entries_keep_their_order(self):
        d = bilingual.Direction("EN", "RU")
        d.add_lexicon([("tab", [("N", ["вкладка", "табуляция"])], {})])
        messages.rank_by_messages(d, [("Tab", "Табуляция")] * 5)
        self.assertEqual(d.entries.entries["tab"].parts["N"], ["вкладка", "табуляция"])


class GlossaryTest(unittest.TestCase):
    def test_repeated_short_messages_become_entries(self):
        pairs = [("Toolbar", "Панель инструментов")] * 2 + [("Cursor", "Курсор")] * 2 + [
            ("Cursor", "Указатель"),
            ("Tabs", "Вкладки"),  # a plural is no dictionary form
            ("Tabs", "Вкладки"),
            ("Go to", "Перейти к"),  # a function word's own entry translates it
            ("Go to", "Перейти к"),
            ("Once", "Однажды"),  # met once only
        ]
        lemmas_ = {"панель", "курсор", "перейти", "однажды"}
        got = messages.glossary(pairs, "EN", lemmas_, {"to"})
        self.assertEqual(got, [("cursor", "N", "курсор"), ("toolbar", "N", "панель инструментов")])

    def test_a_one_word_translation_takes_the_class_the_morphology_gives_it(self):
        pairs = [("Contents", "Содержимое"), ("Policy", "Политика"), ("Successfully", "Успешно"),
                 ("Current", "Текущий"), ("Details", "Подробности"), ("News", "Новости")] * 2
        readings = {form: ru_readings.parse_readings(text) for form, text in (
            ("содержимое", "содержимый A ns N,содержимое N ns N,содержимый E ns N"),
            ("успешно", "успешно D - -,успешный A ns -"),
            ("текущий", "текущий A ms N,течь E ms N"),
            # A form of a noun alone is no dictionary form.
            ("подробности", "подробность N fs G,подробность N fs D,подробность N fp N,подробность N fp A"))}
        lemmas_ = {"содержимое", "политика", "успешно", "текущий", "подробности", "новости"}
        got = messages.glossary(pairs, "EN", lemmas_, readings=readings)
        # политика and новости, which the morphology was not asked about,
        # keep the class their ending tells (-ости is no infinitive's -ти).
        self.assertEqual(got, [("contents", "N", "содержимое"), ("current", "A", "текущий"),
                               ("news", "N", "новости"),
                               ("policy", "N", "политика"), ("successfully", "D", "успешно")])

    def test_glossary_goes_after_the_dictionary_senses(self):
        d = direction("EN", [("cursor", [("N", ["бегунок"])])])
        self.assertEqual(messages.add_glossary(d, [("cursor", "N", "курсор"), ("wizard", "N", "мастер")]), 2)
        self.assertEqual(d.entries.entries["cursor"].parts["N"], ["бегунок", "курсор"])
        self.assertEqual(d.entries.entries["wizard"].parts["N"], ["мастер"])

    def test_training_files_are_read_by_direction(self):
        with tempfile.TemporaryDirectory() as tmp:
            with open(os.path.join(tmp, "train-deru.de"), "w", encoding="utf-8") as f:
                f.write("Datei öffnen\n")
            with open(os.path.join(tmp, "train-deru.ru"), "w", encoding="utf-8") as f:
                f.write("Открыть файл\n")
            self.assertEqual(corpus_pairs.read_pairs(tmp, "DE"), [("Datei öffnen", "Открыть файл")])
            self.assertEqual(corpus_pairs.read_pairs(tmp, "FR"), [])


DING = "\n".join(
    [
        "# comment",
        "Computerdatei {f}; Datei {f} [comp.] | Computerdateien {pl}; Dateien {pl} :: computer file; file | "
        "computer files; files",
        "etw. anklicken {vt}; auf etw. klicken {vi} [comp.] | anklickend | angeklickt :: to click on sth.; "
        "to click sth. | clicking on | clicked on",
        "Kind {n} | Kinder {pl} :: child | children",
        "Kleine {f} | Kleinen {pl} :: little girl | little girls",
        "Seite {f} | Seiten {pl} :: page | pages",
        "speichern {vt} | speichernd | gespeichert :: to save | saving | saved",
        "spielen {vi} | spielend | spielt :: to play | playing | plays",
    ]
)


class KeptNameTest(unittest.TestCase):
    def test_words_the_russian_text_keeps_as_written_are_names(self):
        pairs = ([("Start the GNOME desktop", "Запустить рабочий стол GNOME")] * 5
                 + [("Open it in Python", "Открыть в Python")] * 5
                 + [("Press Shift to select", "Нажмите Shift для выделения")] * 5
                 + [("Shift the layer", "Сдвинуть слой")] * 2 + [("Use the shift key", "Клавиша сдвига")] * 2
                 + [("Uses SSL", "Использует SSL")] * 4 + [("Uses SSL", "Использует шифрование")]
                 + [("Der Drucker ist bereit", "Принтер Drucker готов")] * 5
                 + [("GIMP is open", "GIMP открыт")] * 5)
        packages = [(f"p{k % 4}",) for k in range(len(pairs))]
        cases = [
            # (language, package list, names): Shift is a word too, SSL is
            # kept four times of five; a first word counts when it is in
            # capitals; a word with its first capital alone (Python, a
            # German noun) may be a common word.
            ("EN", packages, {"gnome": (5, 5), "gimp": (5, 5)}),
            ("DE", packages, {"gnome": (5, 5), "gimp": (5, 5)}),
            ("EN", [("one",)] * len(pairs), {}),
            ("EN", None, {"gnome": (5, 5), "gimp": (5, 5)}),
        ]
        for language, names, expected in cases:
            with self.subTest(language=language, packages=names is not None and len(set(names))):
                self.assertEqual(messages.names_kept_as_written(pairs, language, names), expected)
        self.assertEqual(messages.names_kept_as_written(pairs[:5] * 2, "EN", None), {"gnome": (10, 10)})


class NameEntryTest(unittest.TestCase):
    """Words the Russian text keeps unchanged become entries of their own."""

    PAIRS = ([("Open Firefox", "Открыть Firefox")] * 4 + [("firefox --new-window", "firefox --new-window")] * 2
             + [("Insert the USB stick", "Вставьте флешку USB")] * 6
             + [("Watch with inotify", "Следить с помощью inotify")] * 6
             + [("Press Enter", "Нажмите Enter")] * 6
             + [("Run Python", "Запустить Python")] * 3 + [("Run Python", "Запустить Питон")] * 3
             + [("Save file.txt", "Сохранить file.txt")] * 6
             + [("MyPaint is open", "MyPaint открыт")] * 5
             + [("The GNOME desktop", "Рабочий стол GNOME")] * 6
             + [("Hold Alt", "Удерживайте alt")] * 3 + [("Hold Alt", "Удерживайте Alt")] * 3
             + [("RGBA colour", "Цвет RGBA")] * 3
             + [("xpad note", "Заметка xpad")] * 3)
    KNOWN = {"open", "insert", "the", "stick", "watch", "with", "press", "enter", "run", "save", "is",
             "desktop", "gnome", "hold", "tab", "colour", "note"}
    NAMES = {"firefox": "Firefox", "usb": "USB", "inotify": "inotify", "mypaint": "MyPaint", "alt": "Alt"}

    def test_words_kept_unchanged_become_names_unless_the_dictionary_holds_them(self):
        packages = [(f"p{k % 3}",) for k in range(len(self.PAIRS))]
        # inotify and MyPaint from one program alone.
        alone = [("one",) if "inotify" in s or "MyPaint" in s else (f"p{k % 3}",) for k, (s, _) in enumerate(self.PAIRS)]
        cases = [
            # (package list, words weighed elsewhere, names): Enter and GNOME
            # are dictionary words; Python is kept half the time; file.txt
            # is a file name; Alt is kept in small letters too; RGBA and
            # xpad, in three messages, have too few.
            (packages, set(), self.NAMES),
            # A dictionary word whose evidence was weighed elsewhere takes
            # the spelling the Russian text keeps.
            (packages, {"gnome"}, {**self.NAMES, "gnome": "GNOME"}),
            # A token written as a name needs no more than four messages of
            # one program (MyPaint); a word in small letters needs those of
            # two (inotify).
            (alone, set(), {w: n for w, n in self.NAMES.items() if w != "inotify"}),
            ([(f"p{k % 2}",) for k in range(len(self.PAIRS))], set(), self.NAMES),
            ([("one",)] * len(self.PAIRS), set(), {"usb": "USB", "mypaint": "MyPaint"}),
            (None, set(), self.NAMES),
        ]
        for names, always, expected in cases:
            with self.subTest(packages=names is not None and len(set(names)), always=always):
                self.assertEqual(messages.names_to_keep(self.PAIRS, "EN", names, self.KNOWN, always), expected)
        # German text keeps English code words (delete, mount) its dictionary
        # lacks: a word in small letters needs six messages of three programs.
        german = ([("Befehl mount", "Команда mount")] * 5 + [("Befehl delete", "Команда delete")] * 5
                  + [("Mit inotify", "С inotify")] * 6)
        self.assertEqual(messages.names_to_keep(german, "DE", [(f"p{k % 2}",) for k in range(len(german))]), {})
        self.assertEqual(messages.names_to_keep(german, "DE", [(f"p{k % 3}",) for k in range(len(german))]),
                         {"inotify": "inotify"})

    def test_abbreviations_kept_or_rendered_in_most_uses_become_entries(self):
        # Kept in eight uses written UNIX and six written Unix, of sixteen.
        pairs = ([("A UNIX socket", "Сокет UNIX")] * 8 + [("A Unix socket", "Сокет Unix")] * 6
                 + [("A Unix socket", "Локальный сокет")] * 2
                 + [("Open the URL", "Открыть URL")] * 5 + [("Open the URL", "Открыть адрес")] * 3
                 + [("Copy URLs", "Копировать URL")] * 4
                 + [("High CPU load", "Высокая нагрузка на ЦП")] * 8 + [("Show CPUs", "Показать ЦП")] * 2
                 + [("CPU usage", "Загрузка процессора")] * 2
                 # Kept in six uses of ten: translators disagree.
                 + [("FTP server", "Сервер FTP")] * 6 + [("FTP server", "Сервер передачи файлов")] * 4
                 # Mostly written in small letters: an ordinary word.
                 + [("Raw data", "Сырые данные")] * 9 + [("RAW files", "Файлы RAW")] * 8
                 + [("the OK button", "кнопка OK")] * 9
                 + [("API docs", "Документация API")] * 8
                 # A unit's Russian abbreviation has its capital inside.
                 + [("Gain in dB", "Усиление в дБ")] * 8)
        packages = [(f"p{k % 3}",) for k in range(len(pairs))]
        cases = [
            # (language, package list, dictionary, entries): ok is a
            # dictionary word; URLs counts as URL, kept in nine uses of
            # twelve; CPU is rendered ЦП in ten of twelve.
            ("EN", packages, {"ok"}, {"url": "URL", "cpu": "ЦП", "api": "API", "db": "дБ", "unix": "UNIX"}),
            ("EN", packages, set(), {"url": "URL", "cpu": "ЦП", "api": "API", "db": "дБ", "ok": "OK",
                                     "unix": "UNIX"}),
            # In German URLs is no plural of URL, kept in five uses of eight.
            ("DE", packages, {"ok"}, {"cpu": "ЦП", "api": "API", "db": "дБ", "unix": "UNIX"}),
            # From two packages only: nothing.
            ("EN", [(f"p{k % 2}",) for k in range(len(pairs))], {"ok"}, {}),
            ("EN", None, {"ok"}, {"url": "URL", "cpu": "ЦП", "api": "API", "db": "дБ", "unix": "UNIX"}),
        ]
        for language, names, known, expected in cases:
            with self.subTest(language=language, packages=names is not None and len(set(names)), known=known):
                self.assertEqual(messages.abbreviations(pairs, language, names, known), expected)
        # Below the least evidence (seven uses of API): nothing.
        self.assertEqual(messages.abbreviations(pairs[-15:-8], "EN", None), {})

    def test_another_directions_names_pass_unless_the_dictionary_or_the_pairs_go_against_them(self):
        names = {"firefox": "Firefox", "usb": "USB", "dom": "DOM", "debian": "Debian", "mate": "MATE"}
        pairs = ([("Firefox öffnen", "Открыть Firefox")] * 2 + [("USB-Stick einstecken", "Вставить флешку")]
                 + [("Mate trinken", "Пить мате")] * 3 + [("Das Mate-Paket", "Пакет MATE")])
        # dom is a German word; the drink Mate is translated (Mate-Paket is
        # another token); USB inside a compound says nothing; Debian is not
        # in the pairs at all.
        self.assertEqual(messages.names_borrowed(names, pairs, {"dom", "öffnen"}),
                         {"debian": "Debian", "firefox": "Firefox", "usb": "USB"})
        # An abbreviation rendered by a Russian one passes where the pairs
        # render it alike.
        # A clear majority of the pairs is enough: the other corpus vouches
        # for the name.
        names = {"gimp": "GIMP", "gegl": "GEGL"}
        pairs = ([("GIMP starten", "Запустить GIMP")] * 3 + [("GIMP starten", "Запустить редактор")]
                 + [("GEGL-Filter", "Фильтр GEGL"), ("GEGL nutzen", "Использовать GEGL"),
                    ("GEGL nutzen", "Использовать библиотеку")])
        self.assertEqual(messages.names_borrowed(names, pairs), {"gimp": "GIMP"})
        rendered = {"db": "дБ", "tv": "ТВ"}
        pairs = [("Pegel in dB", "Уровень в дБ"), ("TV-Karte", "ТВ-тюнер"), ("TV schauen", "Смотреть TV")]
        self.assertEqual(messages.names_borrowed(rendered, pairs), {"db": "дБ"})

    def test_an_abbreviation_takes_the_english_dictionarys_word_where_the_pairs_render_it_so(self):
        english = direction("EN", [("id", [("N", ["идентификатор"])]), ("ok", [("A", ["хорошо"])]),
                                   ("pc", [("N", ["персональный компьютер"])])]).entries.entries
        pairs = ([("ID de l'utilisateur", "Идентификатор пользователя")] * 8
                 + [("ID du processus", "ID процесса")] * 4 + [("ID du groupe", "Номер группы")] * 2
                 + [("Bouton OK", "Кнопка OK")] * 9 + [("Un PC portable", "Портативный компьютер")] * 9)
        packages = [(f"p{k % 3}",) for k in range(len(pairs))]
        # ID is rendered so eight times and kept four of fourteen; OK is
        # only kept; a phrase is no word to borrow.
        self.assertEqual(messages.abbreviations_through(english, pairs, packages), {"id": "идентификатор"})
        # Not where the dictionary has the word, nor where translators mostly
        # say another word, nor from fewer packages.
        self.assertEqual(messages.abbreviations_through(english, pairs, packages, {"id"}), {})
        more = pairs + [("ID", "Номер")] * 6
        self.assertEqual(messages.abbreviations_through(english, more, [(f"p{k % 3}",) for k in range(len(more))]), {})
        self.assertEqual(messages.abbreviations_through(english, pairs, [("p",)] * len(pairs)), {})

    def test_a_translation_that_only_spells_the_word_in_cyrillic_is_no_sense(self):
        cases = [("linux", "Линукс", True), ("debian", "Дебиан", True), ("uri", "Ури", True),
                 # A sense of its own, a spelling the letters do not give, a phrase.
                 ("gnome", "гном", False), ("windows", "Виндоус", False), ("file", "файл", False),
                 ("linux", "ОС Линукс", False), ("linux", "", False)]
        for word, translation, expected in cases:
            with self.subTest(word=word, translation=translation):
                self.assertEqual(messages.spelt_in_cyrillic(word, translation), expected)
        d = direction("DE", [("linux", [("N", ["Линукс"])]), ("zwerg", [("N", ["гном"])]),
                             ("debian", [("N", ["Дебиан", "дистрибутив"])])])
        self.assertEqual(messages.spelt_only(d), {"linux"})

    def test_german_key_names_the_dictionary_lacks_take_the_labels_on_the_keys(self):
        cases = [
            # (language, dictionary, names): Einfg is Insert on the cap
            # Russian text names; a dictionary word keeps its senses; English
            # and French key names are words of their own (enter, fin).
            ("DE", set(), {"enter": "Enter", "esc": "Esc", "einfg": "Insert"}),
            ("DE", {"esc"}, {"enter": "Enter", "einfg": "Insert"}),
            ("EN", set(), {}),
            ("FR", set(), {}),
        ]
        for language, known, expected in cases:
            with self.subTest(language=language, known=known):
                self.assertEqual(messages.key_labels(language, known), expected)
        lines = cli.name_lines(messages.key_labels("DE"), "DE", "RU")
        self.assertIn(b"einfg*NInsert", lines)

    def test_name_lines_are_nouns_whose_translation_is_the_word(self):
        lines = cli.name_lines({"usb": "USB", "firefox": "Firefox"}, "EN", "RU")
        self.assertEqual(lines, [b"firefox*NFirefox", b"usb*NUSB"])
        self.assertEqual(cli.name_lines({"gnome": "GNOME"}, "DE", "RU"), [b"gnome*NGNOME"])


class PivotTest(unittest.TestCase):
    def test_an_english_phrase_without_an_entry_lends_its_head_s_senses(self):
        english = direction("EN", [("date", [("N", ["дата"])]), ("departure", [("N", ["отъезд"])]),
                                   ("notice", [("N", ["уведомление"])]), ("absence", [("N", ["отсутствие"])]),
                                   ("file", [("N", ["файл"])]), ("click", [("V", ["щёлкнуть"])]),
                                   ("table of contents", [("N", ["оглавление"])])]).entries.entries
        cases = [
            ("departure date", "N", ["дата"]),
            # The head before its complement, not the complement's noun.
            ("date of departure", "N", ["дата"]),
            ("notice of absence", "N", ["уведомление"]),
            ("computer file", "N", ["файл"]),
            ("click on", "V", ["щёлкнуть"]),
            # A phrase of its own keeps its entry.
            ("table of contents", "N", ["оглавление"]),
        ]
        for phrase, cls, want in cases:
            with self.subTest(phrase=phrase):
                self.assertEqual(lemmas._pivot_senses(english, phrase, cls), want)

    def test_german_words_take_the_english_senses_after_direct_ones(self):
        english = direction("EN", [("file", [("N", ["файл"])]), ("click", [("V", ["щёлкнуть"]), ("N", ["щелчок"])]),
                                   ("child", [("N", ["ребёнок"])]),
                                   ("girl", [("N", ["девочка"])]), ("save", [("V", ["сохранить"])]), ("page", [("N", ["страница"])])])
        german = direction("DE", [("datei", [("N", ["досье"])]), ("klein", [("A", ["маленький"])]),
                                  ("spielen", [("V", ["играть"])])])
        with tempfile.TemporaryDirectory() as tmp:
            path = os.path.join(tmp, "de-en")
            with open(path, "w", encoding="utf-8") as f:
                f.write(DING + "\n")
            pivots, forms = lemmas.german_coverage(german, path, english.entries.entries)
            entries = german.entries.entries
            # The direct entry keeps its sense; a new word takes the English one.
            self.assertEqual(entries["datei"].parts["N"], ["досье"])
            self.assertEqual(entries["anklicken"].parts["V"], ["щёлкнуть"])
            self.assertEqual(entries["klicken"].parts["V"], ["щёлкнуть"])
            # "computer file" has no entry: a noun phrase takes its last word.
            self.assertEqual(entries["computerdatei"].parts["N"][0], "файл")
            self.assertEqual(german.pivot["klicken"], {"V"})
            # die Kleine would hide the adjective's form kleine.
            self.assertNotIn("kleine", entries)
            # A participle leads to its verb; a third person in the column does not.
            self.assertEqual(entries["gespeichert"].base, "speichern")
            self.assertNotIn("spielt", entries)
            # A plural leads to its noun unless it spells an adjective's form.
            self.assertEqual(entries["seiten"].base, "seite")
            self.assertNotIn("kleinen", entries)
            # Dateien is left to the ending rules, which keep its number,
            # and so is Kinder; its dative plural Kindern leads to Kind.
            self.assertNotIn("dateien", entries)
            self.assertNotIn("kinder", entries)
            self.assertEqual(entries["kindern"].base, "kind")
            self.assertEqual(forms, 3)
            self.assertGreaterEqual(pivots, 3)
            out = os.path.join(tmp, "basederu.pivot")
            lemmas.write_pivot_list(german, out)
            with open(out, encoding="utf-8") as f:
                self.assertIn("klicken\tV\n", f.read())


def reversed_lines(d, **kwargs):
    """{Russian headword: {class: translations}} of the reversed dictionary."""
    out = reversal.reverse(d, [], **kwargs)
    return {head: dict(entry.parts) for head, entry in out.entries.entries.items()}


class ReverseRankingTest(unittest.TestCase):
    """The out-of-Russian dictionaries keep the direct dictionary's common
    words first whatever the into-Russian steps added."""

    def test_a_pivot_part_leaves_the_direct_parts_of_its_headword(self):
        english = direction("EN", [("well", [("D", ["хорошо"])]), ("vision", [("N", ["зрение"])])])
        german = direction("DE", [("gut", [("A", ["хороший"])]), ("sehen", [("V", ["видеть"])])])
        lemmas.add_pivot(german, [("gut", "D", None, "well"), ("sehen", "N", None, "vision")], english.entries.entries, "t")
        self.assertEqual(german.pivot, {"gut": {"D"}, "sehen": {"N"}})
        back = reversed_lines(german)
        self.assertEqual(back["хороший"], {"A": ["gut"]})
        self.assertEqual(back["видеть"], {"V": ["sehen"]})
        # The senses that came through English are no translations of their own.
        self.assertNotIn("хорошо", back)
        self.assertNotIn("зрение", back)

    def test_messages_lift_a_sense_for_the_reversal_but_demote_none(self):
        d = direction("EN", [("clue", [("N", ["ключ"])]), ("key", [("N", ["ключ", "клавиша"])]),
                             ("roofer", [("N", ["кровельщик", "письмо"])]), ("letter", [("N", ["буква", "письмо"])])])
        messages.rank_by_messages(d, [("Press a key", "Нажмите клавишу"), ("New letter", "Новое письмо")] * 3)
        self.assertEqual(d.entries.entries["key"].parts["N"], ["клавиша", "ключ"])
        self.assertEqual(d.entries.entries["letter"].parts["N"], ["письмо", "буква"])
        back = reversed_lines(d)
        # ключ is still key's first sense in the dictionary: the first of
        # the two in source order stays first, as before the messages.
        self.assertEqual(back["ключ"]["N"], ["clue", "key"])
        self.assertEqual(reversed_lines(d, counts={"key": {"N": 30}, "clue": {"N": 2}})["ключ"]["N"], ["key", "clue"])
        # The messages say letter is письмо: it goes before roofer.
        self.assertEqual(back["письмо"]["N"], ["letter", "roofer"])

    def test_words_the_messages_translate_so_go_first_at_one_rank(self):
        def built(times):
            d = direction("EN", [("press", [("N", ["печать", "пресса"])]), ("print", [("N", ["печать", "отпечаток"])]),
                                 ("key", [("N", ["клавиша", "ключ"])])])
            d.lexicon_words.add("key")
            messages.rank_by_messages(d, [("Print the page", "Печать страницы"), ("Key file", "Файл ключа")] * times)
            return d, reversed_lines(d, counts={"press": {"N": 50}, "print": {"N": 10}})
        d, back = built(3)
        self.assertEqual(back["печать"]["N"], ["print", "press"])
        # The interface lexicon's words are counted too, though the messages
        # leave their order alone.
        self.assertEqual(d.votes["key"][("N", "ключ")], 3)
        self.assertEqual(d.entries.entries["key"].parts["N"], ["клавиша", "ключ"])
        # Two messages are chance: the commoner word stays first.
        self.assertEqual(built(2)[1]["печать"]["N"], ["press", "print"])

    def test_a_glossary_sense_goes_after_the_dictionary_words(self):
        d = direction("FR", [("livre", [("N", ["фунт", "книга"])])])
        messages.add_glossary(d, [("classeur", "N", "книга"), ("livre", "N", "том")])
        back = reversed_lines(d)
        self.assertEqual(back["книга"]["N"], ["livre", "classeur"])
        self.assertEqual(back["том"]["N"], ["livre"])

    def test_a_sense_only_the_lexicon_gives_needs_the_english_word_to_go_first(self):
        d = bilingual.Direction("FR", "RU")
        d.add_lexicon([("classeur", [("N", ["книга"])], {}), ("installer", [("V", ["установить"])], {}),
                       ("mot", [("N", ["пароль"])], {})])
        d.add_article("f", "établir", [("V", ["установить"])], {}, None)
        d.add_article("f", "livre", [("N", ["книга"])], {}, None)
        d.add_article("f", "devise", [("N", ["пароль"])], {}, None)
        d.add_article("f", "mot", [("N", ["слово", "пароль"])], {}, None)
        lemmas.add_english_words(d, [("installer", "install"), ("Classeur", "binder"), ("livre", "book")])
        first = {("установить", "V"): "install", ("книга", "N"): "book"}
        back = reversed_lines(d, english_first=first)
        self.assertEqual(back["установить"]["V"], ["installer", "établir"])
        self.assertEqual(back["книга"]["N"], ["livre", "classeur"])
        # A lexicon word whose source agrees keeps the lexicon's rank (the
        # article put пароль second) and goes before the other words.
        self.assertEqual(back["пароль"]["N"], ["mot", "devise"])
        # Without the English word the lexicon's own sense waits.
        self.assertEqual(reversed_lines(d)["установить"]["V"], ["établir", "installer"])
        self.assertEqual(reversal.first_translations(reversal.reverse(d, [], english_first=first))[("книга", "N")],
                         "livre")


class EnglishLexiconReversalTest(unittest.TestCase):
    def test_an_english_lexicon_sense_the_messages_attest_goes_first(self):
        # The old dictionary knows no файл for file; the interface lexicon
        # does, and the messages use it: the reversal's файл is file.
        def built(times):
            d = bilingual.Direction("EN", "RU")
            d.add_lexicon([("file", [("N", ["файл"])], {})])
            d.add_article("m", "file cabinet", [("N", ["файл"])], {}, None)
            messages.rank_by_messages(d, [("Open file", "Открыть файл")] * times)
            return reversed_lines(d)["файл"]["N"]
        self.assertEqual(built(3), ["file", "file cabinet"])
        # Without the messages' word the lexicon's own sense still waits.
        self.assertEqual(built(0), ["file cabinet", "file"])


class AttestedLexiconSenseTest(unittest.TestCase):
    def test_the_messages_keep_a_lexicon_sense_first_unless_a_source_word_agrees(self):
        d = bilingual.Direction("FR", "RU")
        d.add_lexicon([("enregistrer", [("V", ["сохранить"])], {}), ("classeur", [("N", ["книга"])], {})])
        d.add_article("f", "sauvegarder", [("V", ["сохранить"])], {}, None)
        d.add_article("f", "livre", [("N", ["книга"])], {}, None)
        lemmas.add_english_words(d, [("sauvegarder", "back up"), ("livre", "book")])
        messages.rank_by_messages(d, [("Enregistrer le fichier", "Сохранить файл"),
                                      ("Nouveau classeur", "Новая книга")] * 3)
        first = {("сохранить", "V"): "save", ("книга", "N"): "book"}
        back = reversed_lines(d, english_first=first)
        self.assertEqual(back["сохранить"]["V"], ["enregistrer", "sauvegarder"])
        # livre translates book, the English word of книга: the
        # spreadsheet's classeur waits however often the messages use it.
        self.assertEqual(back["книга"]["N"], ["livre", "classeur"])


class EnglishSpellingTest(unittest.TestCase):
    def test_american_spellings_take_the_british_entry(self):
        d = direction("EN", [("analyse", [("V", ["анализировать"])]), ("behaviour", [("N", ["поведение"])]),
                             ("centre", [("N", ["центр"])]), ("colour", [("N", ["цвет"])]), ("color", [("N", ["окраска"])]),
                             ("hour", [("N", ["час"])]), ("dialogue", [("N", ["диалог"])]),
                             ("advertise", [("V", ["рекламировать"])]), ("organisation", [("N", ["организация"])]),
                             ("rogue", [("N", ["жулик"])])])
        self.assertEqual(lemmas.english_spellings(d), 5)
        entries = d.entries.entries
        self.assertEqual(entries["analyze"].parts, {"V": ["анализировать"]})
        self.assertEqual(entries["dialog"].parts, {"N": ["диалог"]})
        for word in ("behavior", "center", "organization"):
            self.assertIn(word, entries)
        # An entry of its own stays; short words and the -ise words that are
        # no -ize verbs get no other spelling.
        self.assertEqual(entries["color"].parts, {"N": ["окраска"]})
        for word in ("hor", "advertize", "rog"):
            self.assertNotIn(word, entries)


class FrenchFeminineTest(unittest.TestCase):
    def test_feminine_adjectives_take_the_masculine_reading(self):
        d = direction("FR", [("récursif", [("A", ["рекурсивный"])]), ("dangereux", [("A", ["опасный"])]),
                             ("active", [("N", ["актив"])]), ("actif", [("A", ["активный"])]),
                             ("chef", [("N", ["начальник"])]),
                             ("protecteur", [("A", ["защитный"]), ("N", ["покровитель"])])])
        lemmas.french_feminines(d)
        entries = d.entries.entries
        self.assertEqual(entries["récursive"].parts, {"A": ["рекурсивный"]})
        self.assertEqual(entries["protectrices"].parts, {"A": ["защитный"]})
        self.assertEqual(entries["dangereuses"].parts, {"A": ["опасный"]})
        self.assertEqual(entries["actives"].parts, {"A": ["активный"]})
        # A headword of its own keeps its entry; a noun gets no forms.
        self.assertEqual(entries["active"].parts, {"N": ["актив"]})
        self.assertNotIn("cheve", entries)


class GermanFormsTest(unittest.TestCase):
    def test_participles_of_the_ding_column(self):
        for form, expected in (("gespeichert", True), ("abgespeichert", True), ("wiedergegeben", True),
                               ("zurückgesetzt", True), ("überschrieben", True), ("bearbeitet", True),
                               ("einkompiliert", True), ("spielt", False), ("sieht", False)):
            with self.subTest(form=form):
                self.assertEqual(lemmas.is_participle(form), expected)

    def test_declined_adjectives_in_t_and_participles(self):
        d = direction("DE", [("alt", [("A", ["старый"])]), ("alten", [("V", ["стареть"])]),
                             ("klein", [("A", ["маленький"])]), ("arbeit", [("N", ["работа"])]),
                             ("lesen", [("V", ["читать"])])])
        d.entries.add_inflected("gelesen", "E", "lesen")
        lemmas.german_t_adjectives(d)
        entries = d.entries.entries
        self.assertEqual(entries["alte"].parts, {"A": ["старый"]})
        self.assertEqual(entries["altes"].parts, {"A": ["старый"]})
        # A headword of its own keeps its reading; other words get no forms.
        self.assertEqual(entries["alten"].parts, {"V": ["стареть"]})
        self.assertNotIn("kleine", entries)
        self.assertNotIn("arbeite", entries)
        self.assertEqual(entries["gelesenen"].base, "lesen")
        self.assertEqual(list(entries["gelesenen"].parts), ["E"])

    def test_declined_adjectives_rank_their_senses_by_their_own_evidence(self):
        d = direction("DE", [("recht", [("A", ["подходящий", "правый"])]), ("leicht", [("A", ["лёгкий", "простой"])])])
        lemmas.german_t_adjectives(d)
        # Each form is linked too rarely alone (правой, правая: the plain
        # test takes neither for правый); together they move правый up.
        pairs = [("rechte maustaste", "правая кнопка"), ("rechten maustaste", "правой кнопкой"),
                 ("rechter rand", "правый край"), ("recht", "подходящий"), ("leichte aufgabe", "лёгкая задача")]
        lemma_of = {"правая": "правый", "правой": "правый", "кнопкой": "кнопка", "лёгкая": "лёгкий"}
        forms = [s.split() for s, _ in pairs]
        russian = [[lemma_of.get(w, w) for w in r.split()] for _, r in pairs]
        aligned = word_alignment.Aligned(forms, russian, [[(i, i) for i in range(len(f))] for f in forms], forms)
        self.assertEqual(messages.rank_declined(d, pairs), 0)
        self.assertEqual(messages.rank_declined(d, pairs, aligned), len(lemmas._DE_DECLINED))
        entries = d.entries.entries
        self.assertEqual(entries["rechten"].parts, {"A": ["правый", "подходящий"]})
        self.assertEqual(entries["rechtes"].parts, {"A": ["правый", "подходящий"]})
        # The adjective itself keeps its order, and so do the forms the
        # pairs hold the first sense for.
        self.assertEqual(entries["recht"].parts, {"A": ["подходящий", "правый"]})
        self.assertEqual(entries["leichte"].parts, {"A": ["лёгкий", "простой"]})

    def test_entries_a_later_step_made_or_extended_are_ranked_too(self):
        d = direction("DE", [("datei", [("N", ["файл"])]), ("grund", [("N", ["участок земли", "почва"])])])
        counts = messages.sense_counts(d)
        # A pivot step gives a new entry and new senses to an old one.
        for t in ("плохо управлять", "управлять"):
            d.entries.add("verwalten", "V", t)
        d.entries.add("grund", "N", "причина")
        self.assertEqual(messages.grown_since(d, counts), {"verwalten", "grund"})
        pairs = [("Dateien verwalten", "Управлять файлами")] * 2 + [("Aus diesem Grund", "По этой причине")] * 2
        aligned = word_alignment.Aligned([["verwalten"], ["grund"]], [["управлять"], ["причина"]], [[(0, 0)], [(0, 0)]])
        self.assertEqual(messages.rank_words(d, pairs, aligned, messages.grown_since(d, counts)), 2)
        self.assertEqual(d.entries.entries["verwalten"].parts["V"][0], "управлять")
        self.assertEqual(d.entries.entries["grund"].parts["N"][0], "причина")
        # Only the entries given are touched.
        d.entries.add("datei", "N", "досье")
        self.assertEqual(messages.rank_words(d, [("Datei", "Досье")] * 3, None, {"verwalten"}), 0)
        self.assertEqual(d.entries.entries["datei"].parts["N"][0], "файл")

    def test_plurals_in_n_of_nouns_in_e(self):
        d = direction("DE", [("abtastrate", [("N", ["частота"])]), ("kleine", [("N", ["малышка"])]),
                             ("klein", [("A", ["маленький"])]), ("schläfe", [("N", ["висок"])]),
                             ("schlafen", [("V", ["спать"])]), ("ebene", [("N", ["слой", "уровень"])]),
                             ("eben", [("A", ["плоский"]), ("D", ["сейчас"])])])
        # The messages write Ebenen with its capital inside a sentence,
        # kleinen without one; a capital that opens a message tells nothing.
        pairs = [("Alle Ebenen anzeigen", "Показать все слои"), ("Neue Ebenen", "Новые слои"),
                 ("Die kleinen Dateien", "Маленькие файлы"), ("Kleinen Text", "Мелкий текст"),
                 ("Die ebenen Flächen", "Плоские поверхности")]
        self.assertEqual(lemmas.german_e_plurals(d, pairs), 2)
        entries = d.entries.entries
        self.assertEqual(entries["abtastraten"].base, "abtastrate")
        self.assertEqual(entries["ebenen"].classes(), ["n", "A"])
        self.assertEqual(entries["ebenen"].parts["n"], ["слой", "уровень"])
        self.assertEqual(entries["ebenen"].parts["A"], ["плоский"])
        # kleinen is a form of klein, Schläfen folds to schlafen.
        self.assertNotIn("kleinen", entries)
        self.assertNotIn("schläfen", entries)
        # Without the messages no form of an adjective becomes a noun's.
        d = direction("DE", [("ebene", [("N", ["слой"])]), ("eben", [("A", ["плоский"])])])
        self.assertEqual(lemmas.german_e_plurals(d), 0)

    def test_a_noun_the_messages_write_with_its_capital_goes_before_its_verb(self):
        d = direction("DE", [("knoten", [("V", ["завязывать"])]), ("rauschen", [("V", ["шуршать"])]),
                             ("speichern", [("V", ["сохранить"]), ("N", ["сохранение"])]),
                             ("treffen", [("V", ["встретить"]), ("N", ["встреча"])]),
                             ("kanten", [("V", ["клянчить"]), ("N", ["корка"])]), ("kante", [("N", ["край"])]),
                             ("zahlen", [("V", ["платить"]), ("N", ["измерение"])]),
                             ("quellen", [("V", ["просачиваться"])]), ("quelle", [("N", ["источник"])]),
                             ("streifen", [("V", ["касаться"]), ("N", ["полоса", "полоска"])]),
                             ("streife", [("N", ["дозор"])]),
                             ("scharfen", [("V", ["заострять"])]), ("scharfe", [("N", ["определение"])]),
                             ("ecken", [("V", ["загибать"]), ("N", ["угольник"])]), ("ecke", [("N", ["уголок"])]),
                             ("rausch", [("N", ["опьянение"])])])
        # The capitalised noun's part came late, after the verb's.
        for head, noun in (("knoten", "узел"), ("rauschen", "шум")):
            d.entries.add(head, "N", noun, late=True)
        d.entries.add("zahl", "N", "число", "F")
        pairs = ([("Wählen Sie einen Knoten", "Выберите узел"), ("Das Rauschen entfernen", "Удалить шум"),
                  ("Alle Kanten glätten", "Сгладить все края"), ("Nur Zahlen eingeben", "Вводите только числа"),
                  ("Neue Quellen suchen", "Искать новые источники"),
                  ("Horizontale Streifen", "Горизонтальные полосы"),
                  ("Bild Scharfen", "Резкость изображения"), ("Bild Scharfen", "Резкость изображения"),
                  ("Alle Ecken abrunden", "Скруглить все углы"),
                  ("Bild Scharfen", "Резкость изображения"), ("Bild Scharfen", "Определение изображения"),
                  ("Datei Speichern", "Сохранить файл")] * 5 +
                 [("Wo Sie speichern", "Где вы сохраните"), ("Zum Treffen", "На встречу")] * 3 +
                 # A capital that opens a message tells nothing; one use in
                 # four without the capital is allowed.
                 [("Treffen heute", "Встреча сегодня")] * 2 + [("Knoten knoten", "Завязывать узлы")])
        self.assertEqual(lemmas.german_nouns_first(d, pairs), 6)
        entries = d.entries.entries
        cases = [("knoten", ["N", "V"], "узел"), ("rauschen", ["N", "V"], "шум"),
                 # said without its capital too often, or too seldom with it
                 ("speichern", ["V", "N"], "сохранить"), ("treffen", ["V", "N"], "встретить"),
                 # the plurals of Kante, of the feminine Zahl and of Quelle
                 # read as those nouns, before the verb, in place of its own
                 # noun
                 ("kanten", ["n", "V"], "край"), ("zahlen", ["n", "V"], "число"),
                 ("quellen", ["n", "V"], "источник"),
                 # Streife's plural in letters, but the text says the
                 # masculine Streifen's полосы
                 ("streifen", ["N", "V"], "полоса"),
                 # Schärfe's sense said in one use of its plural in four:
                 # the filter, no plural
                 ("scharfen", ["V"], "заострять"),
                 # the text says neither its noun nor Ecke's
                 ("ecken", ["V", "N"], "загибать")]
        for head, classes, first in cases:
            with self.subTest(head=head):
                self.assertEqual(entries[head].classes(), classes)
                self.assertEqual(entries[head].parts[classes[0]][0], first)
        # The plural keeps its noun's gender for the finder.
        self.assertEqual(entries["zahlen"].grammar.get("n"), "F")
        self.assertIn("zahlen", d.forms)

    def test_compounds_reach_a_head_of_three_or_four_letters(self):
        d = direction("DE", [("text", [("N", ["текст"])]), ("spur", [("N", ["дорожка"])]),
                             ("datei", [("N", ["файл"])]), ("typ", [("N", ["тип"])])])
        self.assertEqual(lemmas.german_compounds(d, ["Textspur", "Dateityp", "Spurtext", "Dateitypen", "Texttypen"]), 4)
        self.assertEqual(d.entries.entries["textspur"].parts["N"], ["дорожка"])
        self.assertEqual(d.entries.entries["dateityp"].parts["N"], ["тип"])
        # A plural in the list gives the compound of its stem, which the
        # ending rules reach; a compound already there gives nothing more.
        self.assertEqual(d.entries.entries["texttyp"].parts["N"], ["тип"])
        self.assertNotIn("texttypen", d.entries.entries)
        self.assertNotIn("dateitypen", d.entries.entries)

    def test_a_compound_takes_the_stored_plural_of_its_head(self):
        # Feld|er is no ending rule's plural: Textfelder and Textfeldern
        # would be unknown without forms of their own.
        d = direction("DE", [("text", [("N", ["текст"])]), ("feld", [("N", ["поле"])]),
                             ("datei", [("N", ["файл"])]), ("name", [("N", ["имя"])])])
        self.assertEqual(lemmas.german_compounds(d, ["Textfeld", "Dateiname", "Dateinamen"],
                                                 {"feld": "felder", "name": "namen"}), 2)
        cases = [("textfelder", "textfeld"), ("textfeldern", "textfeld"), ("dateinamen", "dateiname"),
                 ("dateinamenn", None), ("feldern", None)]
        for form, base in cases:
            with self.subTest(form=form):
                entry = d.entries.entries.get(form)
                self.assertEqual(entry.base if entry else None, base)

    def test_a_compound_only_an_english_phrase_s_last_word_gave_takes_its_german_head(self):
        # print job has no entry: job gave Druckauftrag задание;Иов, which
        # the lookup cannot tell from a translation and so drops Druck.
        # Steuerelement's corpus word stays; Balken's балка is no sense of
        # bar; über is no modifier the lookup renders; a whole English word
        # (clipboard) is a translation, and a word that splits into no known
        # parts keeps what the phrase gave.
        english = direction("EN", [("job", [("N", ["задание", "Иов"])]), ("element", [("N", ["элемент"])]),
                                   ("bar", [("N", ["полоса", "бар"])]), ("fade", [("N", ["наплыв"])]),
                                   ("clipboard", [("N", ["буфер обмена"])]), ("board", [("N", ["доска"])])])
        d = direction("DE", [("druck", [("N", ["печать"])]), ("auftrag", [("N", ["задание", "заказ"])]),
                             ("steuer", [("N", ["налог"])]), ("element", [("N", ["элемент", "стихия"])]),
                             ("fortschritt", [("N", ["прогресс"])]), ("balken", [("N", ["балка", "полоса"])]),
                             ("über", [("P", ["над"])]), ("blendung", [("N", ["ослепление"])]),
                             ("zwischen", [("P", ["между"])]), ("ablage", [("N", ["архив"])])])
        items = [("Druckauftrag", "N", "M", "print job"), ("Steuerelement", "N", "N", "control element"),
                 ("Fortschrittsbalken", "N", "M", "progress bar"), ("Überblendung", "N", "F", "cross fade"),
                 ("Zwischenablage", "N", "F", "clipboard"), ("Schwarzbrett", "N", "N", "notice board")]
        self.assertEqual(lemmas.add_pivot(d, items, english.entries.entries, "t"), 6)
        d.entries.entries["steuerelement"].parts["N"].insert(0, "элемент управления")
        self.assertEqual(lemmas.pivot_compounds_to_heads(d, {"steuerelement"}), 1)
        entries = d.entries.entries
        expected = {"druckauftrag": ["задание", "заказ"], "steuerelement": ["элемент управления", "элемент"],
                    "fortschrittsbalken": ["полоса", "бар"], "überblendung": ["наплыв"],
                    "zwischenablage": ["буфер обмена"], "schwarzbrett": ["доска"]}
        self.assertEqual({w: entries[w].parts["N"] for w in expected}, expected)
        self.assertEqual(entries["druckauftrag"].grammar["N"], "M")
        self.assertEqual(d.compounds, {"druckauftrag"})
        # Another item that an English word translates whole is the word's own.
        d.head_only_pivots["zwischenablage"] = {"архив"}
        lemmas.add_pivot(d, [("Zwischenablage", "N", "F", "clipboard")], english.entries.entries, "t")
        self.assertNotIn("zwischenablage", d.head_only_pivots)

    def test_a_form_of_a_known_word_is_no_compound(self):
        # Abbild|ern would take the senses of Ern (hall); Abbildern is the
        # dative plural of Abbild.
        d = direction("DE", [("abbild", [("N", ["изображение"])]), ("ern", [("N", ["зал"])]),
                             ("bild", [("N", ["картина"])]), ("ab", [("D", ["от"])])])
        self.assertEqual(lemmas.german_compounds(d, ["Abbildern", "Abbildes"]), 0)
        self.assertNotIn("abbildern", d.entries.entries)


class InterfaceLexiconTest(unittest.TestCase):
    """The hand-written interface lexicons read as the passes expect: known
    class letters, no Latin letter inside a translation (it would open a
    new part), no headword twice."""

    # The word classes, and the inflected-form classes an English form may
    # take (h a simple past alone, as saw for see; G an -ing form), and #,
    # a name that stays as it is written (GIMP).
    CLASSES = set("NVADEPUXYvnRMCKQOTIShG#")

    def test_lexicons(self):
        here = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "core")
        names = sorted(n for n in os.listdir(here) if n.endswith("-interface.txt"))
        self.assertEqual(names, ["deru-interface.txt", "enru-interface.txt", "frru-interface.txt"])
        for name in names:
            source = name[:2].upper()
            entries = bilingual.read_core(os.path.join(here, name), source, "RU")
            heads = [head for head, _, _ in entries]
            with self.subTest(lexicon=name):
                self.assertGreater(len(entries), 200)
                self.assertEqual(len(heads), len(set(heads)), [h for h in heads if heads.count(h) > 1])
                for head, parts, _ in entries:
                    for cls, translations in parts:
                        self.assertIn(cls, self.CLASSES, head)
                        self.assertTrue(translations or cls == "#", head)
                        for t in translations:
                            self.assertNotRegex(t, "[A-Za-z]", head)

    def test_lexicon_readings_go_first_and_sources_follow(self):
        d = bilingual.Direction("EN", "RU")
        d.add_core([("the", [("T", [])], {})])
        d.add_lexicon([("file", [("N", ["файл"])], {}), ("toolbar", [("N", ["панель инструментов"])], {}),
                       ("the", [("N", ["тот"])], {})])
        d.add_article("mueller7", "file", [("N", ["напильник"]), ("V", ["пилить"])], {}, None)
        entry = d.entries.entries["file"]
        self.assertEqual(entry.parts, {"N": ["файл", "напильник"], "V": ["пилить"]})
        # A noun phrase led by its head is a word combination; a function
        # word keeps its core reading.
        self.assertEqual(d.entries.entries["toolbar"].parts["N"], ["WNпанель инструментов"])
        self.assertEqual(list(d.entries.entries["the"].parts), ["T"])


class GuessedFunctionWordTest(unittest.TestCase):
    def test_core_word_keeps_its_reading_against_a_guessed_article(self):
        d = bilingual.Direction("FR", "RU")
        d.add_core([("de", [("P", [])], {"P": "Р"})])
        head, parts, grammar, reason = sources.parse_freedict("de\nиз\nот\n", "RU")
        self.assertTrue(grammar.get(sources.GUESSED))
        d.add_article("freedict-fra-rus", head, parts, grammar, reason)
        self.assertEqual(list(d.entries.entries["de"].parts), ["P"])
        # An article that names its part of speech still adds its reading.
        head, parts, grammar, reason = sources.parse_freedict("de <n>\nдэ\n", "RU")
        d.add_article("freedict-fra-rus", head, parts, grammar, reason)
        self.assertEqual(list(d.entries.entries["de"].parts), ["P", "N"])


class FrenchPluralTest(unittest.TestCase):
    def test_plurals_in_x_lead_to_their_singular(self):
        d = direction("FR", [("réseau", [("N", ["сеть"])]), ("local", [("A", ["локальный"])]),
                             ("canal", [("N", ["канал"])]), ("canaux", [("N", ["каналы"])]), ("pas", [("N", ["шаг"])])])
        self.assertEqual(lemmas.french_plurals(d), 2)
        entries = d.entries.entries
        self.assertEqual(entries["réseaux"].base, "réseau")
        self.assertEqual(entries["locaux"].parts["A"], ["локальный"])
        self.assertEqual(entries["canaux"].parts["N"], ["каналы"])  # its own entry stands


class PivotCoverageTest(unittest.TestCase):
    def test_words_found_only_through_pivot_entries_are_counted(self):
        words = [("datei", 3), ("dateien", 1), ("klicken", 2), ("xyz", 1)]
        entries = {"datei", "klicken"}
        lemma_of = lambda w: [w[:-2]] if w.endswith("en") else []  # noqa: E731
        self.assertEqual(dic_coverage.pivot_only(words, entries, lemma_of, "DE", {"klicken"}), 1)
        self.assertEqual(dic_coverage.pivot_only(words, entries, lemma_of, "DE", {"datei"}), 2)
        with tempfile.TemporaryDirectory() as tmp:
            path = os.path.join(tmp, "basederu.pivot")
            with open(path, "w", encoding="utf-8") as f:
                f.write("klicken\tV\nschaltfläche\tN\n")
            self.assertEqual(dic_coverage.pivot_headwords(path, "DE"), {"klicken", "schaltflache"})


class MuellerLossesTest(unittest.TestCase):
    """Articles the Mueller reader used to reject or cut short keep the
    translation they hold."""

    def test_senses_kept(self):
        cases = [
            # a part of speech written without its underscore
            ("however\n   [x]\n   1. _adv. как бы ни\n   2. sj однако, тем не менее\n",
             [("D", ["как бы ни"]), ("C", ["однако", "тем не менее"])]),
            # a use label without its underscore before the first sense
            ("afraid\n   [x] _a. predic, испуганный; to be afraid of smth. бояться чего-л.\n",
             [("A", ["испуганный"])]),
            # a note in parentheses that holds a ';' of its own
            ("aspire\n   [x] _v. стремиться, домогаться (to, after, at; тж. с _inf.)\n",
             [("V", ["стремиться", "домогаться"])]),
            ("alms\n   [x] _n. (_pl. без измен.; обыкн. употр. как sing) милостыня\n", [("N", ["милостыня"])]),
        ]
        for article, parts in cases:
            with self.subTest(article=article.split("\n")[0]):
                head, got, _, reason = sources.parse_mueller(article)
                self.assertIsNone(reason)
                self.assertEqual(got, parts)

    def test_examples_alone_still_give_nothing(self):
        article = "aleak\n   [x] _a. _predic. the vessel is aleak судно имеет течь\n"
        self.assertEqual(sources.parse_mueller(article)[3], "no translation left without examples and notes")


if __name__ == "__main__":
    unittest.main()
