// The sense of a word chosen by the words around it where the lexical
// choice cannot see them: установить installs or sets by its object,
// работать works or functions by its subject, время is the hour beside a
// date.

#include <algorithm>
#include <cstring>
#include <string_view>

#include "common/cp_literal.h"
#include "engine/core/word_lists.h"
#include "engine/fromru/fromru_actions.h"
#include "engine/fromru/source_lists.h"
#include "engine/lookup/class_letters.h"
#include "engine/rufr/rufr_parser.h"
#include "engine/rufr/rufr_transfer_words.h"
#include "engine/rules/parser_base.h"

using namespace zq::literals;
using namespace zq::fromru;
using namespace zq::rufr;

namespace {

using zq::FrList;
using zq::RuList;

// The first noun from `n` on, past the article, adjectives, determiners and
// adverbs before it: a verb's object in the text's order.
int NounFrom(in_word* const* words, int count, int n) {
  while (n < count && words[n]->cls != 0 && std::strchr("TAOD", words[n]->cls) != nullptr) ++n;
  return n;
}

}  // namespace

void CRuFrParser::VerbSensesByObject() {
  // Where the dictionary's first sense of a word is right for some objects
  // only, the object chooses: установить is installer only for what one
  // installs (Установить программу: Installer le programme); a value, a
  // name, a mode or a limit is set (Установить корневой каталог: Définir
  // le répertoire racine, was Installer) and a connection made (Установить
  // соединение: Établir la connexion). Each rule names the Russian words it
  // applies to and the list that maps the dictionary's sense to the chosen
  // one.
  bool changed = false;
  auto choose = [&](in_word* w, const char* first, FrList senses) {
    if (const zq::WordLists::Item* sense = zq::ListMatch(first, senses)) {
      SetListTranslation(w, senses, *sense);
      changed = true;
    }
  };
  auto deAfter = [this](int k) {
    const in_word* p = words[k];
    return p->cls == 'P' && p->text[0] == '\0' && std::strcmp(TranslationOf(p), FromRuText(FromRuWord::kOf)) == 0;
  };
  for (int k = 1; k < word_count; ++k) {
    in_word* verb = words[k];
    if (verb == nullptr || verb->state < zq::kStateFound || (verb->cls != 'N' && verb->cls != 'V' && verb->cls != 'D'))
      continue;
    char first[kTranBufSize];
    // So is the act's noun with what it sets for its complement
    // (Установка свойств пользователя: Définition des propriétés, was
    // Installation), where alone it stays (Установка завершена).
    if (verb->cls == 'N' && LemmaIn(verb, RuList::install_noun)) {
      FirstTranslation(verb, first);
      if (!zq::InList(std::string_view(first), FrList::setting_act_sense) || k + 2 >= word_count || !deAfter(k + 1))
        continue;
      const int n = NounFrom(words, word_count, k + 2);
      if (n < word_count && words[n]->cls == 'N' && !LemmaIn(words[n], RuList::installed_thing) &&
          !Has(words[n], ru::kProperNoun))
        choose(verb, first, FrList::setting_act_sense);
      continue;
    }
    // поддержка of a format, a device or a feature is its prise en charge
    // (Поддержка JPEG: Prise en charge JPEG, was Support JPEG; Поддержка
    // сжатия: Prise en charge de la compression); alone it stays support.
    if (verb->cls == 'N' && LemmaIn(verb, RuList::support_noun)) {
      if (k + 1 < word_count &&
          (deAfter(k + 1) || static_cast<unsigned char>(words[k + 1]->cls) == zq::cls::kUnknownCapital ||
           words[k + 1]->cls == '#')) {
        FirstTranslation(verb, first);
        choose(verb, first, FrList::supporting_sense);
      }
      continue;
    }
    // настройки, the settings of a program, are its paramètres; one
    // настройка is the act of setting (Réglage de la luminosité).
    if (verb->cls == 'N' && LemmaIn(verb, RuList::settings_noun)) {
      if (Gb(verb, kAgrNumber) == 1 ||
          (Gb(verb, kAgrNumber) == 2 &&
           (GbHas(verb, kAgrCase, kCaseBitNominative) || GbHas(verb, kAgrCase, kCaseBitAccusative)) &&
           !(words[k - 1]->cls == 'P' && words[k - 1]->text[0] == '\0'))) {
        FirstTranslation(verb, first);
        choose(verb, first, FrList::settings_sense);
      }
      continue;
    }
    // недостаточно is not enough, which the dictionary leaves as assez
    // (Недостаточно памяти: Pas assez de mémoire, was Assez de mémoire).
    if (verb->cls == 'D' && TextIn(verb, RuList::not_enough)) {
      FirstTranslation(verb, first);
      choose(verb, first, FrList::not_enough_sense);
      continue;
    }
    // получение is the réception of mail and files only; of data, a list
    // or sizes it is their récupération (Получение списка файлов:
    // Récupération de la liste des fichiers, was Réception).
    if (verb->cls == 'N' && LemmaIn(verb, RuList::receiving_noun)) {
      FirstTranslation(verb, first);
      if (!zq::InList(std::string_view(first), FrList::retrieving_sense)) continue;
      int n = k + 1;
      if (n < word_count && words[n]->cls == 'P' && words[n]->text[0] == '\0') ++n;
      n = NounFrom(words, word_count, n);
      if (!(n < word_count && words[n]->cls == 'N' && LemmaIn(words[n], RuList::received_thing)))
        choose(verb, first, FrList::retrieving_sense);
      continue;
    }
    if (verb->cls != 'V') continue;
    // обновить alone or of what is shown refreshes it (Обновить вид:
    // Actualiser l'affichage); of anything else it brings it up to date
    // (Обновить подписки: Mettre à jour les abonnements, was Actualiser).
    if (LemmaIn(verb, RuList::update_verb)) {
      FirstTranslation(verb, first);
      if (!zq::InList(std::string_view(first), FrList::updating_sense)) continue;
      const int n = NounFrom(words, word_count, k + 1);
      if (n < word_count && words[n]->cls == 'N' && !LemmaIn(words[n], RuList::shown_thing))
        choose(verb, first, FrList::updating_sense);
      continue;
    }
    // найти opening a command line is the search (Найти: Rechercher, was
    // Trouver; Найти файл: Rechercher le fichier); what could not be found
    // keeps trouver (Не удалось найти файл: Impossible de trouver).
    if (k == 1 && LemmaIn(verb, RuList::find_verb)) {
      FirstTranslation(verb, first);
      if (zq::InList(std::string_view(first), FrList::searching_sense) && CommandLike(static_cast<short>(k)))
        choose(verb, first, FrList::searching_sense);
      continue;
    }
    // A disc, its image or a CD is burnt (Записать диск: Graver le disque,
    // was Enregistrer; Записать образ на диск: Graver l'image sur le disque).
    if (LemmaIn(verb, RuList::record_verb)) {
      FirstTranslation(verb, first);
      if (!zq::InList(std::string_view(first), FrList::burning_sense)) continue;
      const int n = NounFrom(words, word_count, k + 1);
      bool disc = n < word_count && words[n]->cls == 'N' && LemmaIn(words[n], RuList::disc_thing);
      for (int j = k + 1; !disc && j < word_count; ++j) disc = TextIn(words[j], RuList::disc_name);
      if (disc) choose(verb, first, FrList::burning_sense);
      continue;
    }
    // очистить empties a container (Vider la corbeille, la liste, la file)
    // and clears anything else (Очистить журнал: Effacer le journal, was
    // Vider; Очистить: Effacer).
    if (LemmaIn(verb, RuList::clear_verb)) {
      FirstTranslation(verb, first);
      if (!zq::InList(std::string_view(first), FrList::clearing_sense)) continue;
      const int n = NounFrom(words, word_count, k + 1);
      if (!(n < word_count && words[n]->cls == 'N' && LemmaIn(words[n], RuList::emptied_container)))
        choose(verb, first, FrList::clearing_sense);
      continue;
    }
    if (!LemmaIn(verb, RuList::install_verb)) continue;
    FirstTranslation(verb, first);
    if (!zq::InList(std::string_view(first), FrList::setting_sense)) continue;
    // The object: the first noun after the verb and its adjectives and
    // article (a noun only read in the text's order; no object at all is a
    // thing installed, Установить?).
    const int n = NounFrom(words, word_count, k + 1);
    if (n >= word_count || words[n]->cls != 'N') continue;
    if (LemmaIn(words[n], RuList::installed_thing) || Has(words[n], ru::kProperNoun)) continue;
    choose(verb, first, LemmaIn(words[n], RuList::connection_thing) ? FrList::connecting_sense : FrList::setting_sense);
  }
  if (changed) RebuildSentence();
}

void CRuFrParser::ThingsThatWork() {
  // A program, a server or a device that работает functions: Le programme
  // ne fonctionne pas, where a person travaille. The dictionaries do not
  // mark every person living, so the things are listed.
  for (int k = 2; k < word_count; ++k) {
    in_word* verb = words[k];
    if ((verb->cls != 'V' && verb->cls != 'G') || !LemmaIn(verb, RuList::work_verb)) continue;
    int n = k - 1;
    while (n > 0 && words[n]->cls != 0 && std::strchr("KDST", words[n]->cls) != nullptr) --n;
    const in_word* subject = words[n];
    if (subject->cls != 'N' || subject->lemma == nullptr ||
        !zq::InList(std::string_view(subject->lemma), RuList::working_thing))
      continue;
    SetListTranslation(verb, FrList::functioning_sense, zq::ListFirst(FrList::functioning_sense));
  }
}

void CRuFrParser::HourBesideDate() {
  // время beside дата is the hour of a clock (Date et heure, Définir la
  // date et l'heure), not temps, which is the one of a duration.
  for (int k = 1; k + 1 < word_count; ++k) {
    in_word* time = words[k];
    if (time->cls != 'N' || !LemmaIn(time, RuList::time_noun)) continue;
    bool date = false;
    for (int j = std::max(1, k - 3); j < std::min(word_count - 1, k + 4) && !date; ++j)
      date = j != k && words[j]->cls == 'N' && LemmaIn(words[j], RuList::date_noun);
    if (!date) continue;
    SetListTranslation(time, FrList::clock_time_sense, zq::ListFirst(FrList::clock_time_sense));
    time->agr[kAgrGender] = 2;
  }
}

void CRuFrParser::PeopleWork() {
  RebuildSentence();
  for (int k = 2; k < word_count - 1; ++k) {
    in_word* verb = words[k];
    if (verb == nullptr || verb->cls != 'V' || !LemmaIn(verb, RuList::work_verb)) continue;
    // The corpus of program texts learnt работать as fonctionner (Функция
    // не работает: La fonction ne fonctionne pas); a person works (je
    // travaille), and so does he or she in a city or an office (Он
    // работает в Москве: Il travaille à Moscou).
    int s = k - 1;
    while (s > 0 && words[s]->cls != 0 && std::strchr("KD", words[s]->cls) != nullptr) --s;
    const in_word* subject = words[s];
    const zq::WordLists::Item* sense = zq::ListMatch(TranslationOf(verb), FrList::working_sense);
    if (subject->cls != 'R' || sense == nullptr) continue;
    const bool speaker = TextIn(subject, RuList::speaker_pronoun);
    bool workplace = false;
    if (k + 2 < word_count && words[k + 1]->cls == 'P' && TextIn(words[k + 1], RuList::workplace_preposition)) {
      int n = k + 2;
      while (n < word_count - 1 && words[n]->cls != 'N' && words[n]->cls != 0 && std::strchr("TAO", words[n]->cls) != nullptr)
        ++n;
      const in_word* place = words[n];
      workplace = place->cls == 'N' && (PlaceOf(TranslationOf(place)) != nullptr || LemmaIn(place, RuList::workplace));
    }
    if (speaker || workplace) SetListTranslation(verb, FrList::working_sense, *sense);
  }
}
