"""The aspect partners the grammar tool finds where the bilingual
dictionaries pair a verb with none or with the wrong one: the pairs no
ending tells apart, reflexive verbs, and the endings that change a root."""

import os
import subprocess
import tempfile
import unittest


def grammar_tool():
    tool, morph = os.environ.get("KETREL_RUGRAM"), os.environ.get("ZQ_RU_MORPH_DIR")
    if not tool or not morph or not os.path.exists(tool) or not os.path.isdir(morph):
        return None, None
    return tool, morph


class AspectPairTest(unittest.TestCase):
    def setUp(self):
        self.tool, self.morph = grammar_tool()
        if self.tool is None:
            self.skipTest("no grammar tool or morphology data")

    def partners(self, words, corpus):
        with tempfile.TemporaryDirectory() as tmp:
            text = os.path.join(tmp, "train.ru")
            with open(text, "w", encoding="utf-8") as f:
                f.write(corpus * 3)
            run = subprocess.run([self.tool, "--corpus", text, self.morph], input=words.encode("cp1251"),
                                 capture_output=True, check=True)
        return {l.split("*")[0]: l.split("]")[1] for l in run.stdout.decode("cp1251").split("\r\n") if "[" in l}

    def test_partners(self):
        words = ("дать\tV\tотдать,продать\nдавать\tV\tиздавать\nвзять\tV\tвзимать\nбрать\tV\tзабрать\n"
                 "сказать\tV\tвысказать\nговорить\tV\tзаговорить\nпрочесть\tV\nчитать\tV\tпрочитать\n"
                 "найти\tV\nнаходиться\tV\nподключиться\tV\nнажать\tV\tжать,нажимать\n"
                 "ограничить\tV\nзакончить\tV\nспросить\tV\tпросить\nразвернуть\tV\n")
        corpus = ("Даёт результат. Возьмите файл. Берёт файл. Скажите имя. Говорит правду. Прочитайте текст. "
                  "Читает текст. Найдите файл. Находит файл. Находить ошибки. Файл находится в папке. "
                  "Подключитесь к сети. Подключается к сети. Подключаться к сети. "
                  "Нажмите кнопку. Нажимает кнопку. Нажимать кнопку. Жать руку. "
                  "Ограничьте доступ. Ограничивает доступ. Ограничивать доступ. "
                  "Закончите работу. Заканчивает работу. Заканчивать работу. "
                  "Спросите пароль. Спрашивает пароль. Спрашивать пароль. Спрашивают пароль. Просит помощи. "
                  "Разверните окно. Разворачивает окно. Разворачивать окно.\n")
        got = self.partners(words, corpus)
        cases = {
            # a stem of one letter, and a pair of two roots
            "дать": "давать",
            "давать": "дать",
            # ... which the table gives before a dictionary's candidate
            "взять": "брать",
            "брать": "взять",
            # an imperfective whose own prefixed perfective is the common
            # one keeps it
            "сказать": "говорить",
            "прочесть": "читать",
            "читать": "прочитать",
            # the going verbs
            "найти": "находить",
            # a reflexive whose stem's partner means otherwise
            "находиться": "",
            # a reflexive pairs as its stem does
            "подключиться": "подключаться",
            # a root vowel or consonant that changes
            "нажать": "нажимать",
            "ограничить": "ограничивать",
            "закончить": "заканчивать",
            "развернуть": "разворачивать",
            # a perfective that is a prefix on a verb of another sense
            # takes the imperfective of its own stem the corpus uses more
            "спросить": "спрашивать",
        }
        for verb, partner in cases.items():
            with self.subTest(verb=verb):
                self.assertEqual(got.get(verb), partner)


if __name__ == "__main__":
    unittest.main()
