// The sense of a word chosen by the words around it where the lexical
// choice cannot see them: установить installs or sets by its object,
// работать works or functions by its subject, время is the hour beside a
// date.

#include <algorithm>
#include <cstring>
#include <string_view>

#include "common/cp_literal.h"
#include "engine/fromru/fromru_actions.h"
#include "engine/lookup/class_letters.h"
#include "engine/rufr/rufr_parser.h"
#include "engine/rufr/rufr_transfer_words.h"
#include "engine/rules/parser_base.h"

using namespace zq::literals;
using namespace zq::fromru;
using namespace zq::rufr;

void CRuFrParser::VerbSensesByObject() {
  // установить is installer only for what one installs (Установить
  // программу: Installer le programme); a value, a name, a mode or a limit
  // is set (Установить корневой каталог: Définir le répertoire racine, was
  // Installer) and a connection made (Установить соединение: Établir la
  // connexion).
  static constexpr const char* kInstalled[] = {
      "программа"_w1251, "пакет"_w1251, "приложение"_w1251, "драйвер"_w1251, "обновление"_w1251,
      "расширение"_w1251, "модуль"_w1251, "плагин"_w1251, "дополнение"_w1251, "компонент"_w1251, "компонента"_w1251,
      "система"_w1251, "сертификат"_w1251, "игра"_w1251, "тема"_w1251, "библиотека"_w1251,
      "версия"_w1251, "установщик"_w1251, "софт"_w1251, "ядро"_w1251, "сервер"_w1251, "клиент"_w1251,
      "утилита"_w1251, "зависимость"_w1251, "патч"_w1251, "прошивка"_w1251, "словарь"_w1251, nullptr};
  static constexpr const char* kMade[] = {"соединение"_w1251, "связь"_w1251, "подключение"_w1251,
                                          "сеанс"_w1251, nullptr};
  auto oneOf = [](const in_word* w, const char* const* list) {
    for (; *list != nullptr; ++list)
      if (LemmaIs(w, *list)) return true;
    return false;
  };
  bool changed = false;
  for (int k = 1; k < word_count; ++k) {
    in_word* verb = words[k];
    if (verb == nullptr || verb->state < zq::kStateFound) continue;
    char first[kTranBufSize];
    FirstTranslation(verb, first);
    // So is the act's noun with what it sets for its complement
    // (Установка свойств пользователя: Définition des propriétés, was
    // Installation), where alone it stays (Установка завершена).
    if (verb->cls == 'N' && LemmaIs(verb, "установка"_w1251) && std::strcmp(first, "installation") == 0 &&
        k + 2 < word_count && words[k + 1]->cls == 'P' && words[k + 1]->text[0] == '\0' &&
        std::strcmp(TranslationOf(words[k + 1]), "de") == 0) {
      int n = k + 2;
      while (n < word_count && words[n]->cls != 0 && std::strchr("TAOD", words[n]->cls) != nullptr) ++n;
      if (n < word_count && words[n]->cls == 'N' && !oneOf(words[n], kInstalled) &&
          !Has(words[n], ru::kProperNoun)) {
        RuSetTranslation(verb, "définition"_w1252);
        changed = true;
      }
      continue;
    }
    // поддержка of a format, a device or a feature is its prise en charge
    // (Поддержка JPEG: Prise en charge JPEG, was Support JPEG; Поддержка
    // сжатия: Prise en charge de la compression); alone it stays support.
    if (verb->cls == 'N' && LemmaIs(verb, "поддержка"_w1251) && std::strcmp(first, "support") == 0 &&
        k + 1 < word_count &&
        ((words[k + 1]->cls == 'P' && words[k + 1]->text[0] == '\0' && std::strcmp(TranslationOf(words[k + 1]), "de") == 0) ||
         static_cast<unsigned char>(words[k + 1]->cls) == "Й"_c1251 || words[k + 1]->cls == '#')) {
      RuSetTranslation(verb, "prise en charge");
      changed = true;
      continue;
    }
    // настройки, the settings of a program, are its paramètres; one
    // настройка is the act of setting (Réglage de la luminosité).
    if (verb->cls == 'N' && LemmaIs(verb, "настройка"_w1251) &&
        (Gb(verb, kAgrNumber) == 1 ||
         (Gb(verb, kAgrNumber) == 2 &&
          (GbHas(verb, kAgrCase, kCaseBitNominative) || GbHas(verb, kAgrCase, kCaseBitAccusative)) &&
          !(words[k - 1]->cls == 'P' && words[k - 1]->text[0] == '\0'))) &&
        std::strncmp(first, "réglage"_w1252, 7) == 0) {
      RuSetTranslation(verb, "paramètres"_w1252);
      changed = true;
      continue;
    }
    // недостаточно is not enough, which the dictionary leaves as assez
    // (Недостаточно памяти: Pas assez de mémoire, was Assez de mémoire).
    if (verb->cls == 'D' && TextIs(verb, "недостаточно"_w1251) && std::strcmp(first, "assez") == 0) {
      RuSetTranslation(verb, "pas assez");
      changed = true;
      continue;
    }
    // получение is the réception of mail and files only; of data, a list
    // or sizes it is their récupération (Получение списка файлов:
    // Récupération de la liste des fichiers, was Réception).
    if (verb->cls == 'N' && LemmaIs(verb, "получение"_w1251) && std::strcmp(first, "réception"_w1252) == 0) {
      static constexpr const char* kReceived[] = {"почта"_w1251, "письмо"_w1251, "файл"_w1251, "сигнал"_w1251,
                                                  "звонок"_w1251, "вызов"_w1251, "посылка"_w1251, nullptr};
      int n = k + 1;
      if (n < word_count && words[n]->cls == 'P' && words[n]->text[0] == '\0') ++n;
      while (n < word_count && words[n]->cls != 0 && std::strchr("TAOD", words[n]->cls) != nullptr) ++n;
      if (!(n < word_count && words[n]->cls == 'N' && oneOf(words[n], kReceived))) {
        RuSetTranslation(verb, "récupération"_w1252);
        changed = true;
      }
      continue;
    }
    // обновить alone or of what is shown refreshes it (Обновить вид:
    // Actualiser l'affichage); of anything else it brings it up to date
    // (Обновить подписки: Mettre à jour les abonnements, was Actualiser).
    if (verb->cls == 'V' && (LemmaIs(verb, "обновить"_w1251) || LemmaIs(verb, "обновлять"_w1251)) &&
        std::strcmp(first, "actualiser") == 0) {
      static constexpr const char* kShown[] = {"вид"_w1251,   "список"_w1251, "страница"_w1251, "экран"_w1251,
                                               "окно"_w1251,  "дисплей"_w1251, "отображение"_w1251,
                                               "представление"_w1251, nullptr};
      int n = k + 1;
      while (n < word_count && words[n]->cls != 0 && std::strchr("TAOD", words[n]->cls) != nullptr) ++n;
      if (n < word_count && words[n]->cls == 'N' && !oneOf(words[n], kShown)) {
        RuSetTranslation(verb, "mettre à jour"_w1252);
        changed = true;
      }
      continue;
    }
    // найти opening a command line is the search (Найти: Rechercher, was
    // Trouver; Найти файл: Rechercher le fichier); what could not be found
    // keeps trouver (Не удалось найти файл: Impossible de trouver).
    if (verb->cls == 'V' && k == 1 && LemmaIs(verb, "найти"_w1251) && std::strcmp(first, "trouver") == 0 &&
        CommandLike(static_cast<short>(k))) {
      RuSetTranslation(verb, "rechercher");
      changed = true;
      continue;
    }
    // A disc, its image or a CD is burnt (Записать диск: Graver le disque,
    // was Enregistrer; Записать образ на диск: Graver l'image sur le disque).
    if (verb->cls == 'V' && (LemmaIs(verb, "записать"_w1251) || LemmaIs(verb, "записывать"_w1251)) &&
        std::strcmp(first, "enregistrer") == 0) {
      static constexpr const char* kDiscs[] = {"диск"_w1251, "образ"_w1251, "болванка"_w1251, "CD", "DVD", nullptr};
      int n = k + 1;
      while (n < word_count && words[n]->cls != 0 && std::strchr("TAOD", words[n]->cls) != nullptr) ++n;
      bool disc = n < word_count && words[n]->cls == 'N' && oneOf(words[n], kDiscs);
      for (int j = k + 1; !disc && j < word_count; ++j) disc = TextIs(words[j], "CD") || TextIs(words[j], "DVD");
      if (disc) {
        RuSetTranslation(verb, "graver");
        changed = true;
      }
      continue;
    }
    // очистить empties a container (Vider la corbeille, la liste, la file)
    // and clears anything else (Очистить журнал: Effacer le journal, was
    // Vider; Очистить: Effacer).
    if (verb->cls == 'V' && (LemmaIs(verb, "очистить"_w1251) || LemmaIs(verb, "очищать"_w1251)) &&
        std::strcmp(first, "vider") == 0) {
      static constexpr const char* kContainers[] = {"корзина"_w1251, "список"_w1251, "очередь"_w1251,
                                                    "буфер"_w1251,   "папка"_w1251,  "каталог"_w1251,
                                                    "проект"_w1251,  "ящик"_w1251,   nullptr};
      int n = k + 1;
      while (n < word_count && words[n]->cls != 0 && std::strchr("TAOD", words[n]->cls) != nullptr) ++n;
      if (!(n < word_count && words[n]->cls == 'N' && oneOf(words[n], kContainers))) {
        RuSetTranslation(verb, "effacer");
        changed = true;
      }
      continue;
    }
    if (verb->cls != 'V' || !(LemmaIs(verb, "установить"_w1251) || LemmaIs(verb, "устанавливать"_w1251)) ||
        std::strcmp(first, "installer") != 0)
      continue;
    // The object: the first noun after the verb and its adjectives and
    // article (a noun only read in the text's order; no object at all is a
    // thing installed, Установить?).
    int n = k + 1;
    while (n < word_count && words[n]->cls != 0 && std::strchr("TAOD", words[n]->cls) != nullptr) ++n;
    if (n >= word_count || words[n]->cls != 'N') continue;
    if (oneOf(words[n], kInstalled) || Has(words[n], ru::kProperNoun)) continue;
    RuSetTranslation(verb, oneOf(words[n], kMade) ? "établir"_w1252 : "définir"_w1252);
    changed = true;
  }
  if (changed) RebuildSentence();
}

void CRuFrParser::ThingsThatWork() {
  // A program, a server or a device that работает functions: Le programme
  // ne fonctionne pas, where a person travaille. The dictionaries do not
  // mark every person living, so the things are listed.
  for (int k = 2; k < word_count; ++k) {
    in_word* verb = words[k];
    if ((verb->cls != 'V' && verb->cls != 'G') || !LemmaIs(verb, "работать"_w1251)) continue;
    static constexpr const char* kThings[] = {
        "программа"_w1251, "приложение"_w1251, "сервер"_w1251,    "устройство"_w1251, "компьютер"_w1251,
        "система"_w1251,   "функция"_w1251,    "сеть"_w1251,      "принтер"_w1251,    "модуль"_w1251,
        "плагин"_w1251,    "служба"_w1251,     "сервис"_w1251,    "драйвер"_w1251,    "процесс"_w1251,
        "скрипт"_w1251,    "команда"_w1251,    "кнопка"_w1251,    "клавиатура"_w1251, "мышь"_w1251,
        "звук"_w1251,      "микрофон"_w1251,   "камера"_w1251,    "экземпляр"_w1251,  "соединение"_w1251,
        "подключение"_w1251, "интернет"_w1251, "расширение"_w1251, "браузер"_w1251,   "редактор"_w1251,
        "фильтр"_w1251,    "сценарий"_w1251,   "утилита"_w1251,   "демон"_w1251,      "компонент"_w1251,
        "эффект"_w1251,    "игра"_w1251,       "ссылка"_w1251,    "поиск"_w1251,      "клиент"_w1251,
        nullptr};
    int n = k - 1;
    while (n > 0 && words[n]->cls != 0 && std::strchr("KDST", words[n]->cls) != nullptr) --n;
    const in_word* subject = words[n];
    if (subject->cls != 'N' || subject->lemma == nullptr || !OneOfWords(subject->lemma, kThings)) continue;
    RuSetTranslation(verb, "fonctionner");
  }
}

void CRuFrParser::HourBesideDate() {
  // время beside дата is the hour of a clock (Date et heure, Définir la
  // date et l'heure), not temps, which is the one of a duration.
  for (int k = 1; k + 1 < word_count; ++k) {
    in_word* time = words[k];
    if (time->cls != 'N' || !LemmaIs(time, "время"_w1251)) continue;
    bool date = false;
    for (int j = std::max(1, k - 3); j < std::min(word_count - 1, k + 4) && !date; ++j)
      date = j != k && words[j]->cls == 'N' && LemmaIs(words[j], "дата"_w1251);
    if (!date) continue;
    RuSetTranslation(time, "heure");
    time->agr[kAgrGender] = 2;
  }
}

void CRuFrParser::PeopleWork() {
  RebuildSentence();
  for (int k = 2; k < word_count - 1; ++k) {
    in_word* verb = words[k];
    if (verb == nullptr || verb->cls != 'V' || !LemmaIs(verb, "работать"_w1251)) continue;
    // The corpus of program texts learnt работать as fonctionner (Функция
    // не работает: La fonction ne fonctionne pas); a person works (je
    // travaille), and so does he or she in a city or an office (Он
    // работает в Москве: Il travaille à Moscou).
    int s = k - 1;
    while (s > 0 && words[s]->cls != 0 && std::strchr("KD", words[s]->cls) != nullptr) --s;
    const in_word* subject = words[s];
    if (subject->cls != 'R' || std::strncmp(TranslationOf(verb), "fonctionner", 11) != 0) continue;
    const bool speaker = TextIs(subject, "я"_w1251) || TextIs(subject, "ты"_w1251) || TextIs(subject, "мы"_w1251) ||
                         TextIs(subject, "вы"_w1251);
    bool workplace = false;
    if (k + 2 < word_count && words[k + 1]->cls == 'P' &&
        (TextIs(words[k + 1], "в"_w1251) || TextIs(words[k + 1], "на"_w1251))) {
      int n = k + 2;
      while (n < word_count - 1 && words[n]->cls != 'N' && words[n]->cls != 0 && std::strchr("TAO", words[n]->cls) != nullptr)
        ++n;
      const in_word* place = words[n];
      static constexpr const char* kWorkplaces[] = {"город"_w1251,  "офис"_w1251,    "школа"_w1251,
                                                    "компания"_w1251, "фирма"_w1251, "банк"_w1251,
                                                    "магазин"_w1251, "деревня"_w1251, "университет"_w1251,
                                                    "больница"_w1251, "завод"_w1251};
      workplace = place->cls == 'N' && PlaceOf(TranslationOf(place)) != nullptr;
      for (const char* lemma : kWorkplaces) workplace = workplace || (place->cls == 'N' && LemmaIs(place, lemma));
    }
    if (speaker || workplace) RuSetTranslation(verb, "travailler");
  }
}
