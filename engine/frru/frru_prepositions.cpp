// Prepositions: the Russian preposition and case each French one takes from
// the words it joins (à: к, в, на or the dative; de: the genitive, от, из;
// sur: на, по, о; par, dans, avec, vers), and the object a verb governs.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string_view>

#include "common/char_class.h"
#include "common/cp_literal.h"
#include "common/misc.h"
#include "common/misc_text.h"
#include "common/source_bits.h"
#include "common/word_bits.h"
#include "common/word_queue.h"
#include "engine/core/word_lists.h"
#include "engine/frru/frru_actions.h"
#include "engine/frru/frru_analysis.h"
#include "engine/frru/frru_parser.h"
#include "engine/frru/frru_tables.h"
#include "engine/lookup/class_letters.h"
#include "engine/rules/parser_base.h"

using namespace zq::frru;
using namespace zq::literals;

namespace {

// A French plural (-s, -x) whose first Russian sense is a plural (-ы, -и).
bool ReadsAsRussianPlural(const in_word* w) {
  const std::size_t n = TextLength(w);
  if (n < 3 || (w->text[n - 1] != 's' && w->text[n - 1] != 'x') || w->tran == nullptr) return false;
  const char* t = w->tran;
  const char* end = std::strchr(t, ';');
  const std::size_t m = end != nullptr ? static_cast<std::size_t>(end - t) : std::strlen(t);
  if (m < 3 || std::memchr(t, ' ', m) != nullptr) return false;
  const unsigned char last = static_cast<unsigned char>(t[m - 1]);
  return last == "ы"_c1251 || last == "и"_c1251;
}

}  // namespace

// The same range with a note in brackets after each end (L'alignement, de 0
// (haut) à 1 (bas): от 0 (вверху) до 1 (внизу)).
void CFrRuParser::FrReadNotedRange() {
  for (int i = 1; i + 5 < word_count && i + 5 < kParserArraySize; ++i) {
    in_word* from = words[i];
    if (from == nullptr || from->cls != 'P' || !TextIs(from, "de") || words[i + 1] == nullptr ||
        words[i + 1]->cls != 'H' || words[i + 2] == nullptr || std::strchr("({", words[i + 2]->cls) == nullptr)
      continue;
    int close = i + 3;
    while (close < word_count && close < i + 7 && words[close] != nullptr && std::strchr(")}", words[close]->cls) == nullptr)
      ++close;
    if (close + 2 >= word_count || close + 2 >= kParserArraySize || words[close] == nullptr ||
        std::strchr(")}", words[close]->cls) == nullptr)
      continue;
    in_word* to = words[close + 1];
    if (to == nullptr || to->cls != 'P' || !TextIs(to, "à"_w1252) || words[close + 2] == nullptr ||
        words[close + 2]->cls != 'H')
      continue;
    SetTranslation(from, "от"_w1251);
    SetTranslation(to, "до"_w1251);
    from->agr[zq::kAgrCase] = to->agr[zq::kAgrCase] = kCaseBitGenitive;
    from->mark = to->mark = 'w';
    i = close + 2;
  }
}

// à and the governed prepositions, obtenir, seul after its noun, sous,
// quitter, trier par, and the plurals the lexicon files as headwords.
bool CFrRuParser::FrReadGovernedWordsAt(WordWalk& at) {
  int& i = at.i;
  in_word*& w = at.w;
  bool& changed = at.changed;
  if (FrReadPrepositionA(i)) {
    changed = true;
    return true;
  }
  if (FrReadGovernedPreposition(i)) {
    changed = true;
    return true;
  }
  // A program obtains what it asked for: получать, not добиваться, which
  // strives for it (Impossible d'obtenir la liste: Не удалось получить
  // список).
  if (w->cls == 'V' && InList(w, FrList::obtenir_stems) &&
      std::string_view(TranOf(w)).starts_with("добиваться"_v1251)) {
    SetTranslation(w, "получать"_w1251);
    w->agr[zq::kAgrCase] = kCaseBitAccusative;
    changed = true;
    return true;
  }
  // "seul" after its noun restricts it, as "seulement" does at the end of
  // a label: Icônes seules: Только значки; Images seulement: Только
  // изображения.
  const bool seul = InList(w, FrList::seul);
  // (A label's last word is left to FrFrontOnly, which finds the whole
  // phrase it limits.)
  const bool seulement = TextIs(w, "seulement") && i + 1 < word_count && words[i + 1] != nullptr &&
                         std::strchr(":;,)", words[i + 1]->cls) != nullptr;
  if ((seul || seulement) && words[i - 1] != nullptr && words[i - 1]->cls == 'N' && words[i - 1]->mark != 'w' &&
      i + 1 < word_count &&
      words[i + 1] != nullptr && words[i + 1]->cls != 'N') {
    SetTranslation(w, "только"_w1251);
    SetClass(w, 'D');
    SetEntry(w, 'D');
    ExchangeWords(words, cls_string, static_cast<short>(i - 1), static_cast<short>(i));
    changed = true;
    return true;
  }
  // "sous" with nothing after it names how a thing is saved: Enregistrer
  // sous : Сохранить как, not под.
  if (TextIs(w, "sous") && (i + 1 >= word_count || words[i + 1] == nullptr ||
                            std::strchr("*:.;,", words[i + 1]->cls) != nullptr ||
                            std::strncmp(words[i + 1]->text, "…"_w1252, 1) == 0)) {
    SetTranslation(w, "как"_w1251);
    SetClass(w, 'D');
    SetEntry(w, 'D');
    changed = true;
    return true;
  }
  // Leaving a program with its name after: quitter l'application is
  // закрыть приложение, not выйти приложение (Si vous quittez FileZilla:
  // Если вы закроете FileZilla).
  if (w->cls == 'V' && zq::AsciiEqualNoCase(w->text, "quitt", 5) && std::string_view(TranOf(w)).starts_with("выйти"_v1251) &&
      i + 1 < word_count && words[i + 1] != nullptr &&
      (words[i + 1]->cls == 'T' || words[i + 1]->cls == 'N' || words[i + 1]->cls == '#' ||
       static_cast<unsigned char>(words[i + 1]->cls) == kCapital || InList(words[i + 1], FrList::tous))) {
    SetTranslation(w, "закрыть"_w1251);
    w->agr[zq::kAgrCase] = kCaseBitAccusative;
    changed = true;
    return true;
  }
  // Sorting and grouping go by a key: Trier par nom: Сортировать по
  // имени, not именем (the agent of a passive).
  if (TextIs(w, "par") && i + 1 < word_count && words[i + 1] != nullptr && words[i - 1] != nullptr) {
    static constexpr const char* kKeyed[] = {"tri", "class", "group", "regroup", "ordonn", "filtr", "sort"};
    // The key may follow the sorted things (Filtrer les fichiers par nom:
    // Фильтровать файлы по имени): the verb before them counts too.
    int v = i - 1;
    while (v > 1 && words[v] != nullptr && std::strchr("TANO#", words[v]->cls) != nullptr) --v;
    bool keyed = false;
    for (const char* k : kKeyed)
      keyed = keyed || zq::AsciiEqualNoCase(words[i - 1]->text, k, std::strlen(k)) ||
              (v < i - 1 && words[v] != nullptr && words[v]->cls == 'V' &&
               zq::AsciiEqualNoCase(words[v]->text, k, std::strlen(k)));
    if (keyed && (words[i + 1]->cls == 'N' || words[i + 1]->cls == 'T')) {
      SetTranslation(w, "по"_w1251);
      SetClass(w, 'P');
      SetEntry(w, 'P');
      w->agr[zq::kAgrCase] = kCaseBitDative;
      w->mark = 'w';  // settled: the group agreement keeps it
      changed = true;
      return true;
    }
  }
  // The lexicon files some plurals as headwords of their own with the
  // Russian plural (éléments: элементы) but no number: without it the
  // noun declines as the singular (Nombre d'éléments: Количество
  // элемента).
  if (w->cls == 'N' && w->agr[zq::kAgrNumber] == 0 && w->mark != 'w' && ReadsAsRussianPlural(w)) {
    w->agr[zq::kAgrNumber] = 1;
    changed = true;
  }
  return false;
}

// "sur" after a noun of what is told or known is what it is about, о and
// the prepositional (Informations sur le fichier: Информация о файле,
// Détails sur l'erreur: Подробности об ошибке, En savoir plus sur les
// options: Подробнее о параметрах), not на, where a thing lies.
void CFrRuParser::FrReadAboutSur() {
  static constexpr const char* kTold[] = {
      "information", "détail"_w1252, "renseignement", "question", "statistique", "rapport", "commentaire",
      "remarque", "article", "documentation", "conseil", "astuce", "explication", "précision"_w1252,
      "résumé"_w1252, "avis", "opinion"};
  for (int i = 2; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* w = words[i];
    if (w == nullptr || w->cls != 'P' || w->mark == 'w' || !TextIs(w, "sur") || words[i + 1] == nullptr ||
        words[i + 1]->cls == 0 || std::strchr("TNA#", words[i + 1]->cls) == nullptr)
      continue;
    int k = i - 1;
    while (k > 1 && words[k] != nullptr && words[k]->cls == 'A') --k;
    const in_word* head = words[k];
    if (head == nullptr) continue;
    // "en savoir plus", looked up whole (подробнее), or in its words, and
    bool told = (TextIs(head, "plus") && k > 1 && words[k - 1] != nullptr && TextIs(words[k - 1], "savoir")) ||
                (head->cls == 'D' && (std::string_view(TranOf(head)).starts_with("подробн"_v1251) ||
                                      // so is "pour plus de détails" (для получения дополнительной информации).
                                      std::string_view(TranOf(head)).ends_with("информации"_v1251)));
    if (head->cls == 'N')
      for (const char* stem : kTold)
        told = told || (MayMatchFirst(static_cast<unsigned char>(head->text[0]), static_cast<unsigned char>(stem[0])) &&
                        zq::AsciiEqualNoCase(head->text, stem, std::strlen(stem)));
    if (!told) continue;
    SetTranslation(w, "о"_w1251);
    w->agr[zq::kAgrCase] = kCaseBitPrepositional;
    w->mark = 'w';  // settled: the group agreement keeps it
  }
}

// "sur" after a verb or noun whose Russian aims at its object is на and
// the accusative (La valeur influe sur la taille: Значение влияет на
// размер, un pointeur sur un entier: указатель на целое, répondre sur le
// message: ответить на сообщение), not the prepositional of where a thing
// lies.
void CFrRuParser::FrReadSurOnto() {
  static constexpr std::string_view kAiming[] = {
      "влия"_v1251,  "повлия"_v1251,  "указыв"_v1251,  "указать"_v1251,  "ответ"_v1251,  "отвеч"_v1251,
      "действовать"_v1251, "воздейств"_v1251, "реагир"_v1251, "отреагир"_v1251, "ссыла"_v1251, "сослат"_v1251,
      "полага"_v1251, "положиться"_v1251, "опира"_v1251, "опереться"_v1251};
  // The nouns among them: an action on a file is над it, not на.
  static constexpr std::string_view kAimingNouns[] = {"влияни"_v1251, "указател"_v1251};
  for (int i = 2; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* w = words[i];
    if (w == nullptr || w->cls != 'P' || w->mark == 'w' || !TextIs(w, "sur") || words[i + 1] == nullptr ||
        words[i + 1]->cls == 0 || std::strchr("TNA#", words[i + 1]->cls) == nullptr)
      continue;
    int k = i - 1;
    while (k > 1 && words[k] != nullptr && (words[k]->cls == 'D' || words[k]->cls == 'K')) --k;
    const in_word* head = words[k];
    if (head == nullptr || head->cls == 0 || std::strchr("VEN", head->cls) == nullptr) continue;
    const std::string_view tran(TranOf(head));
    bool aiming = false;
    if (head->cls == 'N')
      for (std::string_view stem : kAimingNouns) aiming = aiming || tran.starts_with(stem);
    else
      for (std::string_view stem : kAiming) aiming = aiming || tran.starts_with(stem);
    if (!aiming) continue;
    SetTranslation(w, "на"_w1251);
    w->agr[zq::kAgrCase] = kCaseBitAccusative;
    w->mark = 'w';  // settled: the group agreement keeps it
  }
}

// "par" and a bare unit of time after what is counted is a rate, в and the
// accusative (Images par seconde: Изображения в секунду, deux fois par jour:
// два раза в день), not the instrumental of the agent.
void CFrRuParser::FrReadRatePar() {
  static constexpr const char* kUnits[] = {"seconde", "minute", "heure", "jour", "semaine", "mois", "an", "année"_w1252};
  for (int i = 2; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* w = words[i];
    const in_word* unit = words[i + 1];
    const in_word* before = words[i - 1];
    if (w == nullptr || w->cls != 'P' || w->mark == 'w' || !TextIs(w, "par") || unit == nullptr ||
        unit->cls != 'N' || before == nullptr || before->cls == 0 || std::strchr("N#", before->cls) == nullptr)
      continue;
    bool time = false;
    for (const char* u : kUnits) time = time || TextIs(unit, u);
    if (!time) continue;
    SetTranslation(w, "в"_w1251);
    w->agr[zq::kAgrCase] = kCaseBitAccusative;
    w->mark = 'w';  // settled: the group agreement keeps it
  }
}

// Verbs whose Russian takes what "de" gives them with от or из: зависеть
// and отличаться от (dépend de la base: зависит от базы), защищать от,
// отказаться от, удалить из (Enlever de la liste: Удалить из списка); and
// выйти takes the place one leaves with из (quitter daisy-player: выйти из
// daisy-player). A range of two numbers "entre N et M" is от N до M
// (Choisissez un nombre entre 1 et 9: от 1 до 9). True when one changed.
bool CFrRuParser::FrGovernFromVerb() {
  static constexpr struct {
    std::string_view stem;  // the start of the Russian verb
    const char* preposition;
  } kVerbs[] = {{"завис"_v1251, "от"_w1251},  {"отлича"_v1251, "от"_w1251}, {"отличить"_v1251, "от"_w1251},
                {"защищ"_v1251, "от"_w1251},  {"защит"_v1251, "от"_w1251},  {"избав"_v1251, "от"_w1251},
                {"отказ"_v1251, "от"_w1251},  {"удал"_v1251, "из"_w1251},   {"убрать"_v1251, "из"_w1251},
                {"убира"_v1251, "из"_w1251},  {"исключ"_v1251, "из"_w1251}, {"извле"_v1251, "из"_w1251}};
  bool changed = false;
  for (int i = 1; i + 2 < word_count && i + 2 < kParserArraySize; ++i) {
    in_word* w = words[i];
    in_word* next = words[i + 1];
    if (w == nullptr || next == nullptr || words[i + 2] == nullptr) continue;
    // entre N et M: от N до M.
    // Where a value stays or lies keeps между (restera entre 0 et 180:
    // будет оставаться между 0 и 180).
    const std::string_view lies(TranOf(words[i - 1]));
    const bool stays = words[i - 1] != nullptr && (words[i - 1]->cls == 'X' || lies.starts_with("остава"_v1251) ||
                                                   lies.starts_with("остаться"_v1251) || lies.starts_with("наход"_v1251));
    if (!stays && w->cls == 'P' && w->mark != 'w' && TextIs(w, "entre") && i + 3 < word_count && words[i + 3] != nullptr &&
        std::strchr("#H", next->cls) != nullptr && TextIs(words[i + 2], "et") &&
        std::strchr("#H", words[i + 3]->cls) != nullptr) {
      in_word* et = words[i + 2];
      SetTranslation(w, "от"_w1251);
      w->agr[zq::kAgrCase] = kCaseBitGenitive;
      w->mark = 'w';
      SetClass(et, 'P');
      SetEntry(et, 'P');
      SetTranslation(et, "до"_w1251);
      et->agr[zq::kAgrCase] = kCaseBitGenitive;
      et->mark = 'w';
      changed = true;
      continue;
    }
    if (w->cls != 'V' && w->cls != 'E' && w->cls != 'G') continue;
    const std::string_view tran(TranOf(w));
    if (tran.empty()) continue;
    // выйти and the place left, with nothing between.
    if ((tran.starts_with("выйти"_v1251) || tran.starts_with("выход"_v1251)) && next->cls != 0 &&
        std::strchr("TN?", next->cls) != nullptr) {
      if (in_word* from = FrInsert(i + 1, 'P', "из"_w1251)) {
        SetEntry(from, 'P');
        from->agr[zq::kAgrCase] = kCaseBitGenitive;
        from->mark = 'w';
        ++i;
        changed = true;
      }
      continue;
    }
    // The "de" right after the verb, past a negation's pas.
    int k = i + 1;
    if (words[k]->cls == 'K' && k + 2 < word_count) ++k;
    in_word* de = words[k];
    if (de == nullptr || de->cls != 'P' || de->mark == 'w' ||
        !InList(de, FrList::de_any) || words[k + 1] == nullptr ||
        std::strchr("TNA?#", words[k + 1]->cls) == nullptr)
      continue;
    // A thing is taken off a surface с it (supprimés du disque: удалённые
    // с диска).
    int h = k + 1;
    while (h < word_count && h < k + 4 && words[h] != nullptr && (words[h]->cls == 'T' || words[h]->cls == 'A')) ++h;
    const bool surface = h < word_count && InList(words[h], FrList::surface_stems);
    for (const auto& v : kVerbs)
      if (tran.starts_with(v.stem)) {
        const bool out = std::strcmp(v.preposition, "из"_w1251) == 0;
        SetTranslation(de, surface && out ? "с"_w1251 : v.preposition);
        de->agr[zq::kAgrCase] = kCaseBitGenitive;
        de->mark = 'w';  // settled: the group agreement keeps it
        changed = true;
        // The object after the place (supprimer de la liste le fichier:
        // удалить из списка файл) is the verb's, not the place's genitive:
        // a silent preposition gives it the accusative.
        int o = h + 1;
        while (o < word_count && o < h + 3 && words[o] != nullptr && words[o]->cls == 'A') ++o;
        if (out && h < word_count && words[h] != nullptr && words[h]->cls == 'N' && o + 1 < word_count &&
            words[o] != nullptr && words[o]->cls == 'T' && words[o + 1] != nullptr &&
            std::strchr("NA", words[o + 1]->cls) != nullptr)
          if (in_word* object = FrInsert(o, 'P', "")) {
            SetEntry(object, 'P');
            object->agr[zq::kAgrCase] = kCaseBitAccusative;
            object->mark = 'w';
          }
        break;
      }
  }
  return changed;
}

// An "à" that no reading took before an infinitive says what the thing is
// for or what is to be done with it, which Russian says without к (Nombre
// de décimales à afficher: not к отображать); an empty preposition keeps
// the words in their place.
void CFrRuParser::FrSilenceAToInfinitive() {
  for (int i = 2; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* w = words[i];
    if (w == nullptr || w->cls != 'P' || w->mark == 'w' || !TextIs(w, "à"_w1252)) continue;
    int k = i + 1;
    if (TextIs(words[k], "ne") && k + 2 < word_count && TextIs(words[k + 1], "pas")) k += 2;
    if (!IsInfinitive(words[k])) continue;
    SetTranslation(w, "");
    w->mark = 'w';
  }
}

// By how much a verb of change changes a thing is на and the accusative
// (Augmenter la taille de 10 pixels: Увеличить размер на 10 пикселей,
// décalé de ce nombre de pixels: смещённый на это количество пикселей;
// Faire pivoter l'image de 90 degrés: Повернуть изображение на 90
// градусов), as is what one divides or multiplies by (Diviser par deux:
// Разделить на два); what differs from a thing differs от it (différent
// de zéro: отличный от нуля). A count with no unit after it may be the
// object's own (la taille de 2 fichiers) and keeps the genitive.
void CFrRuParser::FrReadChangeBy() {
  for (int i = 2; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* w = words[i];
    in_word* next = words[i + 1];
    in_word* before = words[i - 1];
    if (w == nullptr || next == nullptr || before == nullptr || w->cls != 'P' || w->mark == 'w') continue;
    const bool de = InList(w, FrList::de_any);
    const bool par = TextIs(w, "par");
    if (!de && !par) continue;
    const auto settle = [w](const char* preposition, unsigned char case_bit) {
      SetTranslation(w, preposition);
      w->agr[zq::kAgrCase] = case_bit;
      w->mark = 'w';  // settled: the group agreement keeps it
    };
    if (de && before->cls == 'A' &&
        ((StemIs(before, "différent"_v1252) && TextLength(before) <= 11) ||
         (StemIs(before, "distinct") && TextLength(before) <= 10))) {
      SetTranslation(before, "отличный"_w1251);
      settle("от"_w1251, kCaseBitGenitive);
      continue;
    }
    // The verb, past its object and an adverb (décalé horizontalement de).
    int k = i - 1;
    while (k > 1 && k > i - 6 && words[k] != nullptr && words[k]->cls != 0 &&
           std::strchr("TNAD#H", words[k]->cls) != nullptr)
      --k;
    in_word* verb = words[k];
    if (verb == nullptr || std::strchr("VEGg", verb->cls) == nullptr) continue;
    if (par) {
      if (next->cls == 0 || std::strchr("NT#HMAI", next->cls) == nullptr) continue;
      if (InList(verb, FrList::divide_stems)) {
        if (StemIs(verb, "multipli") && !std::string_view(TranOf(verb)).starts_with("умнож"_v1251))
          SetTranslation(verb, "умножать;умножить"_w1251);
        settle("на"_w1251, kCaseBitAccusative);
      }
      continue;
    }
    if (!InList(verb, FrList::change_stems))
      continue;
    // How much: a number and its unit, or this number of them.
    bool amount = false;
    if ((next->cls == '#' || next->cls == 'H') && i + 2 < word_count && words[i + 2] != nullptr) {
      const in_word* unit = words[i + 2];
      amount = unit->cls == '%' || TextIs(unit, "%") ||
               InList(unit, FrList::unit_stems);
    } else if (InList(next, FrList::ce_cette_stems) && TextLength(next) <= 5 && i + 2 < word_count && words[i + 2] != nullptr) {
      amount = InList(words[i + 2], FrList::amount_stems);
    }
    if (amount) settle("на"_w1251, kCaseBitAccusative);
  }
}

// A few nouns take what follows "de" with another preposition than the
// genitive: a request for an act на and the accusative (Demande de
// confirmation: Запрос на подтверждение, la requête de suppression: запрос
// на удаление), rights on a thing as well (les permissions des fichiers:
// права на файлы), while a person's rights stay his (les droits de
// l'administrateur: права администратора); information is о what it tells
// of (les informations de l'image: информация об изображении). True when
// one took it.
bool CFrRuParser::FrGovernNaAfterNoun() {
  bool changed = false;
  for (int i = 1; i + 2 < word_count && i + 2 < kParserArraySize; ++i) {
    const in_word* head = words[i];
    in_word* de = words[i + 1];
    if (head == nullptr || de == nullptr || head->cls != 'N' || head->mark == 'w' || words[i + 2] == nullptr)
      continue;
    const std::string_view tran(TranOf(head));
    const bool request = tran.starts_with("запрос"_v1251);
    const bool rights = tran.starts_with("прав"_v1251) && InList(head, FrList::rights_stems);
    const bool about = InList(head, FrList::information_stems);
    if (!request && !rights && !about) continue;
    const bool plain = de->cls == 'P' && de->mark != 'w' && InList(de, FrList::de_du);
    const bool article = de->cls == 'T' && InList(de, FrList::du_des);
    if (!plain && !article) continue;
    int h = i + 2;
    while (h < word_count && h < i + 4 && words[h] != nullptr && (words[h]->cls == 'T' || words[h]->cls == 'A')) ++h;
    const in_word* what = h < word_count ? words[h] : nullptr;
    if (what == nullptr || what->cls != 'N') continue;
    const std::string_view text(what->text, TextLength(what));
    if (request && !(text.ends_with("tion") || text.ends_with("ment") || text.ends_with("sion") ||
                     text.ends_with("ture") || text.ends_with("age")))
      continue;
    if (rights && !InList(what, FrList::owned_thing_stems))
      continue;
    // Credentials are a thing of their own (informations d'identification).
    if (about && InList(what, FrList::identification_stems)) continue;
    const char* preposition = about ? "о"_w1251 : "на"_w1251;
    const unsigned char case_bit = about ? kCaseBitPrepositional : kCaseBitAccusative;
    if (plain) {
      SetTranslation(de, preposition);
      de->agr[zq::kAgrCase] = case_bit;
      de->mark = 'w';  // settled: the group agreement keeps it
      changed = true;
    } else if (in_word* on = FrInsert(i + 1, 'P', preposition)) {
      // The article holds "de": the preposition goes before it.
      SetEntry(on, 'P');
      on->agr[zq::kAgrCase] = case_bit;
      on->mark = 'w';
      ++i;
      changed = true;
    }
  }
  return changed;
}

// Управление and обмен govern what they manage or exchange in the
// instrumental, as their verbs do (Gestion de l'alimentation: Управление
// питанием, Échange de données: Обмен данными), not in the genitive that
// "de" gives other nouns. True when one took it.
bool CFrRuParser::FrGovernInstrumental() {
  bool changed = false;
  for (int i = 1; i + 2 < word_count && i + 2 < kParserArraySize; ++i) {
    const in_word* head = words[i];
    in_word* de = words[i + 1];
    if (head == nullptr || de == nullptr || head->cls != 'N' || head->mark == 'w' || words[i + 2] == nullptr)
      continue;
    const std::string_view tran(TranOf(head));
    if (!tran.starts_with("управлени"_v1251) && !tran.starts_with("обмен"_v1251)) continue;
    if (de->cls == 'P' && de->mark != 'w' && InList(de, FrList::de_du) &&
        std::strchr("TNA", words[i + 2]->cls) != nullptr) {
      SetTranslation(de, "");
      de->agr[zq::kAgrCase] = kCaseBitInstrumental;
      de->mark = 'w';  // settled: the group agreement keeps it
      changed = true;
    } else if (de->cls == 'T' && InList(de, FrList::du_des) && words[i + 2]->cls == 'N') {
      // The article holds "de": a silent preposition governs the noun.
      if (in_word* with = FrInsert(i + 1, 'P', "")) {
        SetEntry(with, 'P');
        with->agr[zq::kAgrCase] = kCaseBitInstrumental;
        with->mark = 'w';
        ++i;
        changed = true;
      }
    }
  }
  return changed;
}

// Russian verbs whose object is not in the accusative the French verb's
// entry gives them: управлять and делиться take what they manage or share
// in the instrumental (Gérer les comptes: Управлять учётными записями),
// подчиняться and соответствовать whom they obey or fit in the dative
// (Obéir aux règles: Подчиняться правилам), and связаться a person with с
// (Contactez l'administrateur: Свяжитесь с администратором). An "à" right
// after such a verb is the French way of the same object and goes silent.
bool CFrRuParser::FrGovernVerbObject() {
  struct Government {
    std::string_view stem;  // the start of the Russian verb
    unsigned char case_bit;
    const char* preposition;  // put before a direct object, or nullptr
    bool reflexive = false;   // only the reflexive verb (se limiter à: ограничиваться)
  };
  static constexpr Government kVerbs[] = {
      {"управля"_v1251, kCaseBitInstrumental, nullptr}, {"управиться"_v1251, kCaseBitInstrumental, nullptr},
      {"поделиться"_v1251, kCaseBitInstrumental, nullptr}, {"делиться"_v1251, kCaseBitInstrumental, nullptr},
      {"ограничиваться"_v1251, kCaseBitInstrumental, nullptr}, {"ограничиться"_v1251, kCaseBitInstrumental, nullptr},
      {"ограничивать"_v1251, kCaseBitInstrumental, nullptr, true},
      {"подчиня"_v1251, kCaseBitDative, nullptr}, {"подчиниться"_v1251, kCaseBitDative, nullptr},
      {"повиноваться"_v1251, kCaseBitDative, nullptr}, {"соответствовать"_v1251, kCaseBitDative, nullptr},
      {"связаться"_v1251, kCaseBitInstrumental, "с"_w1251}, {"связываться"_v1251, kCaseBitInstrumental, "с"_w1251},
  };
  bool changed = false;
  for (int i = 1; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* verb = words[i];
    if (verb == nullptr || verb->cls != 'V') continue;
    // changer de and a bare noun names the thing that takes the place of
    // the one before: the plain object (Changer de mode: Изменить режим,
    // not режима).
    if (zq::AsciiEqualNoCase(verb->text, "chang", 5) && i + 2 < word_count && words[i + 2] != nullptr &&
        words[i + 1]->cls == 'P' && words[i + 1]->mark != 'w' &&
        InList(words[i + 1], FrList::de) && words[i + 2]->cls == 'N') {
      SetTranslation(words[i + 1], "");
      words[i + 1]->agr[zq::kAgrCase] = kCaseBitAccusative;
      words[i + 1]->mark = 'w';
      changed = true;
      continue;
    }
    // Fitting to a measure is по and the dative (Ajuster à la largeur:
    // Подогнать по ширине), not к.
    // The object may stand between (Ajuster l'image à la taille).
    if (InList(verb, FrList::fit_stems)) {
      int k = i + 1;
      while (k < i + 4 && k + 1 < word_count && words[k] != nullptr && std::strchr("TNA", words[k]->cls) != nullptr) ++k;
      in_word* to = k + 1 < word_count ? words[k] : nullptr;
      const in_word* measure = to != nullptr ? words[k + 1] : nullptr;
      if (measure != nullptr && measure->cls == 'T' && k + 2 < word_count) measure = words[k + 2];
      if (to != nullptr && measure != nullptr && to->cls == 'P' && to->mark != 'w' &&
          InList(to, FrList::a_au_only) && measure->cls == 'N' &&
          InList(measure, FrList::measure_stems)) {
        SetTranslation(to, "по"_w1251);
        to->agr[zq::kAgrCase] = kCaseBitDative;
        to->mark = 'w';
        changed = true;
        continue;
      }
    }
    // répondre à: on what one answers, на and the accusative (Répondez à
    // la question: Ответьте на вопрос); a demand it meets takes the dative
    // with nothing before it (répond aux exigences: отвечает требованиям).
    // A negation's pas may stand between (ne répond pas aux requêtes).
    const int to = i + 2 < word_count && words[i + 1]->cls == 'K' ? i + 2 : i + 1;
    if (zq::AsciiEqualNoCase(verb->text, "répond"_w1252, 6) && to + 1 < word_count && words[to] != nullptr &&
        words[to]->cls == 'P' && words[to]->mark != 'w' &&
        InList(words[to], FrList::a_joined)) {
      const in_word* what = words[to + 1];
      if (what != nullptr && (what->cls == 'T' || what->cls == 'A') && to + 2 < word_count) what = words[to + 2];
      if (what != nullptr && what->cls == 'N') {
        const bool demand = InList(what, FrList::demand_stems) ||
                            zq::AsciiEqualNoCase(what->text, "critère"_w1252, 6) ||
                            zq::AsciiEqualNoCase(what->text, "attente", 7);
        SetTranslation(words[to], demand ? "" : "на"_w1251);
        words[to]->agr[zq::kAgrCase] = demand ? kCaseBitDative : kCaseBitAccusative;
        words[to]->mark = 'w';
        changed = true;
        continue;
      }
    }
    const std::string_view tran(TranOf(verb));
    if (tran.empty()) continue;
    const Government* found = nullptr;
    for (const Government& g : kVerbs)
      if (g.stem[0] == tran[0] && tran.starts_with(g.stem) &&
          (!g.reflexive || (verb->agr[zq::kAgrFlags] & zq::kFlReflexive) != 0)) {
        found = &g;
        break;
      }
    if (found == nullptr) continue;
    in_word* next = words[i + 1];
    if (next == nullptr) continue;
    if (next->cls == 'P' && next->mark != 'w' && InList(next, FrList::a_joined) &&
        i + 2 < word_count && words[i + 2] != nullptr && std::strchr("TNAMR", words[i + 2]->cls) != nullptr) {
      SetTranslation(next, found->preposition != nullptr ? found->preposition : "");
      next->agr[zq::kAgrCase] = found->case_bit;
      next->mark = 'w';  // settled: the group agreement keeps it
      changed = true;
      continue;
    }
    if (std::strchr("TNAR", next->cls) == nullptr) continue;
    // A verb in -ся has no object for the relations to give a case to
    // (Поделиться файлом): a silent preposition governs it instead.
    const std::string_view first = tran.substr(0, tran.find(';'));
    const bool own_object = found->preposition == nullptr && !first.ends_with("ся"_v1251);
    if (own_object) {
      changed = changed || verb->agr[zq::kAgrCase] != found->case_bit;
      verb->agr[zq::kAgrCase] = found->case_bit;
    } else if (in_word* with = FrInsert(i + 1, 'P', found->preposition != nullptr ? found->preposition : "")) {
      SetEntry(with, 'P');
      with->agr[zq::kAgrCase] = found->case_bit;
      with->mark = 'w';
      ++i;
      changed = true;
    }
  }
  return changed;
}

// faire partie de says what a thing belongs to, входить в and the
// accusative (Ce fichier fait partie du projet: Этот файл входит в проект),
// in whichever form of faire; "fait" alone reads as the participle
// сделанный and "partie" as a part of it.
void CFrRuParser::FrReadBelongsTo() {
  struct Form {
    const char* text;
    unsigned char person;  // 0: the infinitive
    unsigned char number;
  };
  static constexpr Form kForms[] = {{"fait", 3, 0},  {"font", 3, 1}, {"faites", 2, 1},
                                    {"faisons", 1, 1}, {"faire", 0, 0}};
  for (int i = 1; i + 3 < word_count && i + 3 < kParserArraySize; ++i) {
    in_word* verb = words[i];
    in_word* part = words[i + 1];
    in_word* of = words[i + 2];
    if (verb == nullptr || part == nullptr || of == nullptr || words[i + 3] == nullptr || verb->text[0] != 'f' ||
        !TextIs(part, "partie") || (of->cls != 'P' && !(of->cls == 'T' && TextIs(of, "des"))) ||
        !InList(of, FrList::de_any))
      continue;
    const Form* found = nullptr;
    for (const Form& f : kForms)
      if (TextIs(verb, f.text)) found = &f;
    if (found == nullptr) continue;
    SetClass(verb, 'V');
    SetEntry(verb, 'V');
    SetTranslation(verb, "входить"_w1251);
    if (found->person != 0) {
      verb->agr[zq::kAgrPerson] = found->person;
      verb->agr[zq::kAgrNumber] = found->number;
      verb->agr[zq::kAgrTense] = 0;
    }
    verb->agr[zq::kAgrCase] = kCaseBitAccusative;
    SetClass(part, kDeleted);
    // "des" the groups read as the article holds "de": в goes before it.
    if (of->cls == 'T') {
      of = FrInsert(i + 2, 'P', "в"_w1251);
      if (of == nullptr) continue;
      SetEntry(of, 'P');
    }
    SetTranslation(of, "в"_w1251);
    of->agr[zq::kAgrCase] = kCaseBitAccusative;
    of->mark = 'w';  // settled: the group agreement keeps it
  }
  // être composé de, être constitué de, which the groups join into one
  // passive verb, say what a thing is made of: состоять из (Le paquet est
  // composé de trois fichiers: Пакет состоит из трёх файлов).
  for (int i = 2; i + 2 < word_count && i + 2 < kParserArraySize; ++i) {
    in_word* be = words[i - 1];
    in_word* verb = words[i];
    in_word* of = words[i + 1];
    const bool one = TextIs(be, "est");
    if (be == nullptr || verb == nullptr || of == nullptr || words[i + 2] == nullptr || !(one || TextIs(be, "sont")) ||
        !InList(verb, FrList::made_of_stems) ||
        !InList(of, FrList::de_any))
      continue;
    if (of->cls == 'T') {
      of = FrInsert(i + 1, 'P', "из"_w1251);
      if (of == nullptr) continue;
      SetEntry(of, 'P');
    } else if (of->cls != 'P') {
      continue;
    }
    SetClass(be, kDeleted);
    SetClass(verb, 'V');
    SetEntry(verb, 'V');
    SetTranslation(verb, "состоять"_w1251);
    verb->agr[zq::kAgrPerson] = 3;
    verb->agr[zq::kAgrNumber] = one ? 0 : 1;
    verb->agr[zq::kAgrTense] = 0;
    verb->agr[zq::kAgrFlags] &= static_cast<unsigned char>(~zq::kFlReflexive);
    SetTranslation(of, "из"_w1251);
    of->agr[zq::kAgrCase] = kCaseBitGenitive;
    of->mark = 'w';
  }
}

// The partitive article before the object of a verb that puts, takes up
// or makes a quantity of something (Insérer du texte, Réserver de l'espace,
// Ce programme utilise de la mémoire) says "some", which Russian leaves
// unsaid: the noun is the plain object (Вставить текст, Зарезервировать
// место), not the genitive of "de" (Вставить текста). Verbs that take
// "de" of origin or of a change (supprimer du dossier, changer de mode)
// are not among them; a negation keeps the genitive. True when an article
// went.
bool CFrRuParser::FrReadPartitiveObject() {
  static constexpr const char* kStems[] = {
      "insér"_w1252, "ajout",  "saisi",  "surlign", "sélectionn"_w1252, "tap",     "écri"_w1252, "entrer", "entrez",
      "réserv"_w1252, "libér"_w1252, "allou", "utilis", "consomm", "ménag"_w1252, "laiss", "fourni",
      "offr",   "contien", "conten", "nécessit"_w1252, "requi", "génér"_w1252, "produi", "coll",
      "affich", "mett",    "met"};
  bool changed = false;
  for (int i = 1; i + 2 < word_count && i + 2 < kParserArraySize; ++i) {
    const in_word* verb = words[i];
    in_word* de = words[i + 1];
    if (verb == nullptr || de == nullptr || verb->cls != 'V' || de->cls != 'P' || words[i + 2] == nullptr) continue;
    // du, or de and the article of a singular (de la, de l').
    const bool du = TextIs(de, "du");
    const bool article = InList(de, FrList::de) && words[i + 2]->cls == 'T' &&
                         InList(words[i + 2], FrList::la_le_elided);
    if (!du && !article) continue;
    const int n = article ? i + 3 : i + 2;
    if (n >= word_count || words[n] == nullptr || words[n]->cls != 'N') continue;
    bool puts = false;
    for (const char* stem : kStems)
      puts = puts || (MayMatchFirst(static_cast<unsigned char>(verb->text[0]), static_cast<unsigned char>(stem[0])) &&
                      zq::AsciiEqualNoCase(verb->text, stem, std::strlen(stem)));
    if (!puts) continue;
    // "met" is only mettre's own forms (met, mets, mettre), not métrique.
    if (zq::AsciiEqualNoCase(verb->text, "met", 3) && !zq::AsciiEqualNoCase(verb->text, "mett", 4) &&
        TextLength(verb) > 4)
      continue;
    bool negated = false;
    for (int k = i - 1; k > 0 && k >= i - 3 && words[k] != nullptr; --k)
      negated = negated || InList(words[k], FrList::ne);
    if (negated) continue;
    SetClass(de, kDeleted);
    if (article) SetClass(words[i + 2], kDeleted);
    changed = true;
  }
  return changed;
}

// "N1 des N2" whose N2 an adjective with its adverb describes (La liste
// des fichiers actuellement ouverts): the adverb, put before the adjective,
// parts the article's genitive from N2, which would then stay in the
// nominative (Список сейчас открытые файлы). A silent preposition of the
// genitive before the article holds it (Список сейчас открытых файлов), as
// "de" does where it stands apart (la liste de fichiers actuellement
// ouverts). True when one went in.
bool CFrRuParser::FrKeepGenitiveOverAdverb() {
  bool changed = false;
  for (int i = 1; i + 4 < word_count && i + 5 < kParserArraySize; ++i) {
    const in_word* head = words[i];
    // N1 may have its own adjective (Âge maximal des fichiers ...).
    const int t = words[i + 1] != nullptr && words[i + 1]->cls == 'A' ? i + 2 : i + 1;
    if (t + 3 >= word_count) continue;
    const in_word* article = words[t];
    const in_word* noun = words[t + 1];
    const in_word* adverb = words[t + 2];
    const in_word* adjective = words[t + 3];
    if (head == nullptr || article == nullptr || noun == nullptr || adverb == nullptr || adjective == nullptr ||
        head->cls != 'N' || article->cls != 'T' || !InList(article, FrList::du_des) ||
        noun->cls != 'N' || (adverb->cls != 'D' && adverb->cls != 'a') ||
        (adjective->cls != 'A' && adjective->cls != 'E'))
      continue;
    if (in_word* of = FrInsert(t, 'P', "")) {
      SetEntry(of, 'P');
      of->agr[zq::kAgrCase] = kCaseBitGenitive;
      of->mark = 'w';
      i = t + 1;
      changed = true;
    }
  }
  return changed;
}

// "sous forme" and an adjective is the shape a thing takes, в and the
// prepositional (Afficher sous forme compacte: Показывать в компактной
// форме), not под, which is beneath; "sous forme de" is в виде already.
void CFrRuParser::FrReadInForm() {
  for (int i = 1; i + 2 < word_count && i + 2 < kParserArraySize; ++i) {
    in_word* w = words[i];
    if (w == nullptr || w->cls != 'P' || w->mark == 'w' || !TextIs(w, "sous") || !TextIs(words[i + 1], "forme") ||
        words[i + 2] == nullptr || words[i + 2]->cls != 'A')
      continue;
    SetTranslation(w, "в"_w1251);
    w->agr[zq::kAgrCase] = kCaseBitPrepositional;
    w->mark = 'w';  // settled: the group agreement keeps it
  }
}

// "à" where Russian says no к: after the verbs and adjectives that take
// the dative alone (correspond à la valeur: соответствует значению, égal à
// 10: равно 10), before an act that something happens at (Erreur à
// l'exportation: Ошибка при экспорте, au démarrage: при запуске), and
// between two nouns where the second says what the first is for or made
// of (la boîte à outils: панель инструментов, the genitive). True when it
// read the "à" at i.
// "à" before a place on the screen or in the machine: Russian says на or в
// of it, not к, and the accusative after a verb that sends or puts
// something there (Envoyer au bureau: Отправить на рабочий стол; Ajoute un
// onglet à la barre latérale: на боковую панель), the prepositional
// otherwise (Afficher l'aide à l'écran: на экране). Going or connecting to
// it, and access to it, keep к (Passer à l'onglet, Connexion au serveur).
bool CFrRuParser::ReadPlaceAfterA(int i, int b, int v, const in_word* noun) {
  if (noun == nullptr || noun->cls != 'N') return false;
  struct Place {
    std::string_view noun;
    const char* preposition;
  };
  static constexpr Place kPlaces[] = {
      {"экран"_v1251, "на"_w1251},         {"рабочий стол"_v1251, "на"_w1251}, {"панель"_v1251, "на"_w1251},
      {"вкладка"_v1251, "на"_w1251},       {"страница"_v1251, "на"_w1251},     {"сайт"_v1251, "на"_w1251},
      {"диск"_v1251, "на"_w1251},          {"устройство"_v1251, "на"_w1251},   {"компьютер"_v1251, "на"_w1251},
      {"клавиатура"_v1251, "на"_w1251},    {"носитель"_v1251, "на"_w1251},     {"мобильный"_v1251, "на"_w1251},
      {"буфер обмена"_v1251, "в"_w1251},   {"папка"_v1251, "в"_w1251},         {"каталог"_v1251, "в"_w1251},
      {"список"_v1251, "в"_w1251},         {"окно"_v1251, "в"_w1251},          {"меню"_v1251, "в"_w1251},
      {"корзина"_v1251, "в"_w1251},        {"очередь"_v1251, "в"_w1251},       {"архив"_v1251, "в"_w1251},
      {"журнал"_v1251, "в"_w1251},         {"начало"_v1251, "в"_w1251},        {"конец"_v1251, "в"_w1251},
      {"таблица"_v1251, "в"_w1251},        {"документ"_v1251, "в"_w1251},      {"проект"_v1251, "в"_w1251},
  };
  std::string_view tran = TranOf(noun);
  // Past the subject labels that may lead the translation (WNбуфер обмена).
  while (!tran.empty() && tran.front() >= 'A' && tran.front() <= 'Z') tran.remove_prefix(1);
  tran = tran.substr(0, tran.find_first_of(";/"));
  const char* preposition = nullptr;
  for (const Place& p : kPlaces)
    if (tran == p.noun) preposition = p.preposition;
  if (preposition == nullptr) return false;
  const in_word* before = words[b];
  // An adjective governs its à (spécifique à des sites, relatif à l'écran).
  if (before->cls == 'A') return false;
  static constexpr const char* kToward[] = {"connect", "connexion", "lier", "reli", "lien", "accè"_w1252,
                                            "accéd"_w1252, "pass", "aller", "allez", "va", "reven",
                                            "retour", "conn", "abonn", "droit"};
  for (const char* t : kToward)
    if (zq::AsciiEqualNoCase(before->text, t, std::strlen(t))) return false;
  static constexpr const char* kPutting[] = {"envoi", "envoy", "copi", "coll", "dépla"_w1252, "gliss", "export",
                                             "sauvegard", "enregistr", "install", "plac", "mett", "mis", "épingl"_w1252,
                                             "ajout", "transf", "dépos"_w1252, "téléchar"_w1252, "écri"_w1252, "ancr"};
  // The verb of the clause, past its object and the object's own phrases.
  const in_word* verb = nullptr;
  for (int k = std::min(v, i - 1); k > 0 && k > i - 10 && words[k] != nullptr; --k) {
    const in_word* x = words[k];
    if (std::strchr("*,;:(", x->cls) != nullptr) break;
    if (x->cls == 'V' || x->cls == 'E' || x->cls == 'G' || x->cls == 'g') {
      verb = x;
      break;
    }
  }
  bool putting = false;
  if (verb != nullptr)
    for (const char* t : kPutting) putting = putting || zq::AsciiEqualNoCase(verb->text, t, std::strlen(t));
  in_word* w = words[i];
  SetTranslation(w, preposition);
  w->agr[zq::kAgrCase] = putting ? kCaseBitAccusative : kCaseBitPrepositional;
  w->mark = 'w';
  return true;
}

// Whether a verb of sending or passing stands a few words before i, past
// its object (Envoyer le document à l'impression).
bool CFrRuParser::SentToPrint(int i) const {
  for (int k = i - 1; k > 0 && k >= i - 5 && words[k] != nullptr; --k) {
    if (std::strchr("*,;:(", words[k]->cls) != nullptr) break;
    if (InList(words[k], FrList::send_pass_stems)) return true;
  }
  return false;
}

// "à" whose Russian the governing word or the kind of noun after it
// decides, where к would say "towards": a verb of giving gives to whom it
// gives in the bare dative (Donner une valeur à ce paramètre: Дать
// значение этому параметру; la mémoire allouée à l'élément: выделенная
// элементу); a spot is reached в or на (Placer au centre: Поместить в
// центр; des poignées à chaque extrémité: на каждом конце); a speed or a
// resolution is what a thing goes with (à la vitesse normale: с
// нормальной скоростью); a moment is в (au moment de l'appel: в момент
// вызова); a value something is set to is в (Régler le port à 0:
// Установить порт в 0); an adjective of purpose says для (spécifique au
// matériel: специфичный для оборудования). True when it read the "à" at i.
bool CFrRuParser::FrReadGovernedA(int i, int b, int v) {
  in_word* w = words[i];
  in_word* before = words[b];
  // The noun the preposition leads to, past its determiners and adjectives
  // (à chaque extrémité, à votre nouvelle adresse, à un autre endroit).
  int h = i + 1;
  while (h < word_count && h < i + 4 && words[h] != nullptr && (words[h]->cls == 'T' || words[h]->cls == 'A')) ++h;
  in_word* head = h < word_count ? words[h] : nullptr;
  if (before == nullptr || head == nullptr) return false;
  const auto settle = [w](const char* preposition, unsigned char case_bit) {
    SetTranslation(w, preposition);
    w->agr[zq::kAgrCase] = case_bit;
    w->mark = 'w';
    return true;
  };
  // Thanks go to whom they thank, in the dative (Remerciements aux
  // traducteurs: Благодарности переводчикам).
  if (before->cls == 'N' && InList(before, FrList::thanks_stems)) return settle("", kCaseBitDative);
  // What a thing looks like it looks на (Ce message ressemble au spam:
  // похоже на спам); what it is lined up with, по (alignée aux éléments:
  // выровнена по элементам).
  if (std::strchr("VEAG", before->cls) != nullptr && StemIn(before, {"ressembl"}))
    return settle("на"_w1251, kCaseBitAccusative);
  if (std::strchr("VEAG", before->cls) != nullptr && StemIn(before, {"align"}))
    return settle("по"_w1251, kCaseBitDative);
  // The moment a program does something at, after any word (configurer le
  // DMV au démarrage: при запуске; avoir au démarrage; mises en
  // surbrillance au survol du pointeur: при наведении указателя; Fait
  // pivoter les pages à l'impression: при печати). What is sent to print
  // goes на it.
  if (head->cls == 'N' && h == i + 1 + (words[i + 1]->cls == 'T' ? 1 : 0) &&
      (!TextIs(w, "à"_w1252) || words[i + 1]->cls == 'T') &&
      InList(head, FrList::program_moment_stems) &&
      !(before->cls == 'N' && InList(before, FrList::moment_noun_stems)) &&
      !(StemIs(head, "impression") && SentToPrint(i)))
    return settle("при"_w1251, kCaseBitPrepositional);
  // With two fingers: the bare instrumental (Glissement à deux doigts:
  // Проведение двумя пальцами).
  if (std::strchr("IMH#", words[i + 1]->cls) != nullptr && i + 2 < word_count && StemIs(words[i + 2], "doigt"))
    return settle("", kCaseBitInstrumental);
  // Unlike and in keeping with: в отличие от, в соответствии с.
  if (StemIs(words[i - 1], "contrairement") || StemIs(words[i - 1], "Contrairement")) {
    SetTranslation(words[i - 1], "в отличие"_w1251);
    return settle("от"_w1251, kCaseBitGenitive);
  }
  if (StemIs(words[i - 1], "conformément"_v1252) || StemIs(words[i - 1], "Conformément"_v1252)) {
    SetTranslation(words[i - 1], "в соответствии"_w1251);
    return settle("с"_w1251, kCaseBitInstrumental);
  }
  // Adjectives of what a thing is for or whom it concerns: для.
  if (std::strchr("AE", before->cls) != nullptr &&
      InList(before, FrList::purpose_adjective_stems))
    return settle("для"_w1251, kCaseBitGenitive);
  // Used together with: совместно с.
  if (StemIs(words[i - 1], "conjointement")) return settle("с"_w1251, kCaseBitInstrumental);
  // The call of a function names it in the genitive (l'appel à
  // connect(2): вызов connect(2)); a connection is made с (Connexion au
  // serveur proxy: Соединение с прокси-сервером).
  if (before->cls == 'N') {
    const std::string_view noun(TranOf(before));
    if (noun.starts_with("вызов"_v1251)) return settle("", kCaseBitGenitive);
    if (noun.starts_with("соединени"_v1251)) return settle("с"_w1251, kCaseBitInstrumental);
    // Trust is given to whom one trusts (faire confiance à: доверие).
    if (noun.starts_with("довери"_v1251)) return settle("", kCaseBitDative);
  }
  // The verb of the clause, past its object and the object's own phrases.
  in_word* verb = nullptr;
  for (int k = std::min(v, i - 1); k > 0 && k > i - 10 && words[k] != nullptr; --k) {
    in_word* x = words[k];
    if (std::strchr("*,;:(", x->cls) != nullptr) break;
    if (x->cls == 'V' || x->cls == 'E' || x->cls == 'G' || x->cls == 'g') {
      verb = x;
      break;
    }
  }
  // A value something is set to: установить в (Régler le port à 0:
  // Установить порт в 0; défini à vrai: установлен в true).
  const bool value = head == words[i + 1] &&
                     (head->cls == '#' || head->cls == 'H' || InList(head, FrList::value_stems));
  if (value && verb != nullptr && InList(verb, FrList::set_stems)) {
    if (!std::string_view(TranOf(verb)).starts_with("устан"_v1251)) SetTranslation(verb, "устанавливать;установить"_w1251);
    return settle("в"_w1251, kCaseBitAccusative);
  }
  if (head->cls != 'N') return false;
  // A moment: в and the accusative (au moment de: в момент).
  if (InList(head, FrList::moment_stems) && TextLength(head) <= 8) {
    SetTranslation(head, "момент"_w1251);
    return settle("в"_w1251, kCaseBitAccusative);
  }
  // What one draws with: the bare instrumental (Dessin au crayon: Рисунок
  // карандашом; Dessinez au pinceau: Нарисуйте кистью).
  if (h == i + 1 && !TextIs(w, "à"_w1252) && InList(head, FrList::drawing_tool_stems) &&
      TextLength(head) <= 10 && !(before->cls == 'N' && InList(before, FrList::access_tool_stems)))
    return settle("", kCaseBitInstrumental);
  // What a thing goes with at a speed, a rate or a resolution.
  if (InList(head, FrList::rate_stems))
    return settle("с"_w1251, kCaseBitInstrumental);
  // Cropping or scaling to a size is по it (rognée à la taille de
  // l'image: обрезано по размеру изображения).
  if (verb != nullptr && InList(head, FrList::size_stems) &&
      InList(verb, FrList::crop_stems))
    return settle("по"_w1251, kCaseBitDative);
  const bool putting =
      verb != nullptr && InList(verb, FrList::put_stems);
  // A spot: в the centre, the middle, a place; на an end or an edge; the
  // accusative where something is put there, the prepositional where it is.
  const bool inside = InList(head, FrList::spot_stems);
  const bool onto = InList(head, FrList::edge_stems) || (StemIs(head, "niveau") && TextLength(head) <= 7);
  // A bare noun after à names a kind (Brosse à bords durs: кисть с
  // жёсткими краями), not a spot.
  const bool determined = h > i + 1 || !TextIs(w, "à"_w1252);
  // Going to a level is на it too, in the accusative (Passer au niveau
  // suivant: Перейти на следующий уровень; au niveau du système: на уровне).
  const bool going = verb != nullptr && InList(verb, FrList::going_stems);
  if ((inside || onto) && determined)
    return settle(inside ? "в"_w1251 : "на"_w1251, putting || going ? kCaseBitAccusative : kCaseBitPrepositional);
  if (verb == nullptr) return false;
  // Leading to what follows keeps к (donner accès à: дать доступ к).
  if (before->cls == 'N' && InList(before, FrList::leading_stems))
    return false;
  const bool sending = InList(verb, FrList::sending_stems);
  // Mail goes на an address (envoyée à votre adresse: отправлен на ваш адрес).
  // So do a job to the printer and data to a server (envoyé à
  // l'imprimante: отправлен на принтер).
  if (sending && InList(head, FrList::mail_target_stems))
    return settle("на"_w1251, kCaseBitAccusative);
  // Whom a thing is given, sent or assigned to: the bare dative; an act
  // is rather when it happens (montrer ceci au démarrage: при запуске).
  const std::string_view act(head->text, TextLength(head));
  const bool isAct = act.ends_with("ation") || act.ends_with("ement") || act.ends_with("age") ||
                     act.ends_with("xion") || act.ends_with("ture");
  if (!isAct && (sending || InList(verb, FrList::giving_stems))) {
    // affecter à is assigning, not affecting (les couleurs affectées aux
    // lignes: цвета, назначенные линиям).
    if (StemIs(verb, "affect")) SetTranslation(verb, "назначать;назначить"_w1251);
    return settle("", kCaseBitDative);
  }
  // Each time an act happens: при (un enregistrement à chaque démarrage:
  // запись при каждом запуске).
  if (isAct && StemIs(words[i + 1], "chaque"))
    return settle("при"_w1251, kCaseBitPrepositional);
  return false;
}

// avec, sur and en where Russian takes another preposition than the one
// the lexicon gives them: a key, a button or the mouse something is done
// with is с помощью (avec la touche Tab: с помощью клавиши Tab), a click
// the bare instrumental (Avec un clic droit: Щелчком правой кнопкой); a
// click on something is по (le clic droit sur la barre: щелчок по панели),
// as is browsing or lining up (naviguer sur le Web: по интернету, alignés
// sur la ligne: выровненные по линии); one works с an image (travailler
// sur une image: работать с изображением) and points на it, in the
// accusative (pointant sur des ressources: указывающие на ресурсы); a
// measure is по (en largeur: по ширине). True when it read the word at i.
bool CFrRuParser::FrReadGovernedPreposition(int i) {
  in_word* w = words[i];
  if (i + 1 >= word_count || words[i + 1] == nullptr) return false;
  const auto settle = [w](const char* preposition, unsigned char case_bit) {
    SetTranslation(w, preposition);
    w->agr[zq::kAgrCase] = case_bit;
    w->mark = 'w';
    return true;
  };
  // The means a thing is done by: en utilisant and its object is с помощью
  // (Mettre en forme en utilisant str(): Форматировать с помощью str(); en
  // utilisant l'appel bind(2): с помощью вызова bind(2)).
  if (w->cls == 'P' && TextIs(w, "en") && i + 2 < word_count && words[i + 2] != nullptr &&
      TextIs(words[i + 1], "utilisant") && std::strchr("GgE", words[i + 1]->cls) != nullptr &&
      std::strchr("TNA?#", words[i + 2]->cls) != nullptr) {
    in_word* means = words[i + 1];
    SetClass(w, kDeleted);
    SetClass(means, 'P');
    SetEntry(means, 'P');
    SetTranslation(means, "с помощью"_w1251);
    means->agr[zq::kAgrCase] = kCaseBitGenitive;
    means->mark = 'w';
    return true;
  }
  if (w->cls != 'P' || w->mark == 'w') return false;
  const bool with = StemIs(w, "avec") && TextLength(w) == 4;
  const bool on = StemIs(w, "sur") && TextLength(w) == 3;
  const bool in = StemIs(w, "en") && TextLength(w) == 2;
  const bool by = StemIs(w, "par") && TextLength(w) == 3;
  // What runs or holds on a system is в it (non prises en charge sous
  // Linux: не поддерживаемые в Linux).
  if (StemIs(w, "sous") && TextLength(w) == 4 &&
      InList(words[i + 1], FrList::system_stems))
    return settle("в"_w1251, kCaseBitPrepositional);
  if (!with && !on && !in && !by) return false;
  int h = i + 1;
  while (h < word_count && h < i + 4 && words[h] != nullptr && (words[h]->cls == 'T' || words[h]->cls == 'A')) ++h;
  const in_word* head = h < word_count ? words[h] : nullptr;
  const in_word* before = words[i - 1];
  if (head == nullptr || before == nullptr) return false;
  // A call of a function is what a thing is done with or by (avec
  // chown(2): с помощью chown(2); lue par getsockopt(2): прочитан с помощью
  // getsockopt(2)).
  const bool call = h + 2 < word_count && words[h + 1] != nullptr && words[h + 2] != nullptr &&
                    std::strchr("({", words[h + 1]->cls) != nullptr &&
                    (words[h + 2]->cls == '#' || words[h + 2]->cls == 'H' || std::strchr(")}", words[h + 2]->cls) != nullptr);
  if ((with || by) && call) return settle("с помощью"_w1251, kCaseBitGenitive);
  if (by) return false;
  if (in) {
    if (h == i + 1 && InList(head, FrList::length_stems) && TextLength(head) <= 9)
      return settle("по"_w1251, kCaseBitDative);
    return false;
  }
  if (with) {
    // At the head of the sentence the click keeps a word before it that
    // takes the capital (С помощью щелчка).
    if (head->cls == 'N' && InList(head, FrList::click_stems) && TextLength(head) <= 12)
      return i == 1 ? settle("с помощью"_w1251, kCaseBitGenitive) : settle("", kCaseBitInstrumental);
    // Only what something is done with: a list with its files keeps с. The
    // verb may stand before its object (changer de calendrier avec la touche).
    // A click with a button has its own reading (un clic avec le bouton du
    // milieu: щелчок средней кнопкой; Cliquez avec le bouton droit:
    // Щёлкните правой кнопкой).
    if (InList(before, FrList::click_any_stems)) return false;
    bool act = before->cls == 'D';
    for (int k = i - 1; k > 0 && k >= i - 5 && !act && words[k] != nullptr; --k) {
      const in_word* x = words[k];
      if (std::strchr("*,;:(", x->cls) != nullptr) break;
      act = std::strchr("VEGg", x->cls) != nullptr;
    }
    if (act && head->cls == 'N' &&
        InList(head, FrList::input_device_stems))
      return settle("с помощью"_w1251, kCaseBitGenitive);
    // A tool or a command at the head of its clause is what the clause's
    // act is done with (Avec cette commande, vous pouvez coller: С помощью
    // этой команды; Puis, avec la pipette, sélectionnez: с помощью пипетки).
    const bool opens = i == 1 || std::strchr(",(:;", before->cls) != nullptr ||
                       (i == 2 && words[1] != nullptr && words[1]->cls == 'D');
    if (opens && head->cls == 'N' &&
        InList(head, FrList::tool_stems))
      return settle("с помощью"_w1251, kCaseBitGenitive);
    return false;
  }
  // sur after a click, a few words back past its adjectives (le clic
  // droit sur, un double-clic sur).
  for (int k = i - 1; k > 0 && k >= i - 3 && words[k] != nullptr; --k) {
    const in_word* x = words[k];
    if (x->cls == 'N' && InList(x, FrList::click_stems) && TextLength(x) <= 12)
      return settle("по"_w1251, kCaseBitDative);
    if (x->cls != 'A' && x->cls != 'N' && x->cls != 'D') break;
  }
  // A side is с it (sur le côté droit: с правой стороны; sur les quatre
  // côtés: с четырёх сторон).
  // Where something is put on a side it goes на it (placée sur le côté).
  int side = i + 1;
  while (side < word_count && side < i + 4 && words[side] != nullptr && words[side]->cls != 0 &&
         std::strchr("TAMHI#", words[side]->cls) != nullptr)
    ++side;
  if (side < word_count && words[side] != nullptr && words[side]->cls == 'N' && StemIs(words[side], "côté"_v1252) &&
      TextLength(words[side]) <= 6 && std::strchr("VEGg", before->cls) == nullptr)
    return settle("с"_w1251, kCaseBitGenitive);
  if (std::strchr("VEGg", before->cls) == nullptr) return false;
  if (StemIn(before, {"travaill"})) return settle("с"_w1251, kCaseBitInstrumental);
  if (InList(before, FrList::navigate_align_stems)) return settle("по"_w1251, kCaseBitDative);
  if (StemIn(before, {"point"})) return settle("на"_w1251, kCaseBitAccusative);
  return false;
}

// "dans" before a place Russian is on, not in: the toolbox, a page, a
// screen, a site, a disk, a server or a device (dans la boîte à outils: на
// панели инструментов; dans la page: на странице; Copier dans le disque:
// Скопировать на диск). The case "dans" was given stays: the place where a
// thing is, or where it is put to. True when it read the word at i.
bool CFrRuParser::FrReadDansOnto(int i) {
  in_word* w = words[i];
  if (w->cls != 'P' || w->mark == 'w' || !TextIs(w, "dans")) return false;
  int h = i + 1;
  while (h < word_count && h < i + 4 && words[h] != nullptr && (words[h]->cls == 'T' || words[h]->cls == 'A')) ++h;
  const in_word* head = h < word_count ? words[h] : nullptr;
  if (head == nullptr || head->cls != 'N') return false;
  std::string_view tran = TranOf(head);
  // Past the subject labels that may lead the translation.
  while (!tran.empty() && tran.front() >= 'A' && tran.front() <= 'Z') tran.remove_prefix(1);
  tran = tran.substr(0, tran.find_first_of(";/"));
  // A panel is на only as the toolbox or a toolbar (на панели
  // инструментов); a side panel or the menu bar holds things в.
  const bool tools = tran.ends_with(" инструментов"_v1251) ||
                     (h + 2 < word_count && words[h + 2] != nullptr && TextIs(words[h + 2], "outils"));
  tran = tran.substr(0, tran.find(' '));
  if (tran.empty()) return false;
  // A title's capital (Панель инструментов) is the same word.
  unsigned char first = static_cast<unsigned char>(tran.front());
  if (first >= 0xC0 && first <= 0xDF) first = static_cast<unsigned char>(first + 0x20);
  static constexpr std::string_view kOnto[] = {
      "панель"_v1251, "страница"_v1251, "экран"_v1251, "сайт"_v1251,
      "веб-сайт"_v1251, "диск"_v1251,   "сервер"_v1251,    "устройство"_v1251, "компьютер"_v1251,
      "носитель"_v1251, "клавиатура"_v1251, "холст"_v1251};
  bool onto = false;
  for (std::string_view o : kOnto) onto = onto || (static_cast<unsigned char>(o.front()) == first && o.substr(1) == tran.substr(1));
  if (first == "п"_c1251 && tran.substr(1) == "анель"_v1251) onto = tools;
  // рабочий стол: the desktop.
  if (!onto && (first == "р"_c1251) && tran.substr(1) == "абочий"_v1251) onto = true;
  if (!onto) return false;
  SetTranslation(w, "на"_w1251);
  w->mark = 'w';  // settled: the group agreement keeps it
  return true;
}

// "à" before lequel takes its Russian from the noun the clause describes:
// a time is в and the accusative (la date à laquelle le fichier a été
// modifié: дата, в которую файл изменён; le moment auquel: момент, в
// который), a speed or a rate с and the instrumental (la vitesse à
// laquelle: скорость, с которой); any other keeps к.
void CFrRuParser::ReadRelativeA(in_word* to, in_word* noun) {
  if (to == nullptr || noun == nullptr || to->mark == 'w') return;
  const std::size_t n = TextLength(noun);
  if (InList(noun, FrList::time_point_stems) && n <= 8) {
    SetTranslation(to, "в"_w1251);
    to->agr[zq::kAgrCase] = kCaseBitAccusative;
    to->mark = 'w';
    // The point in time, not time at large.
    if (InList(noun, FrList::moment_stems) && std::string_view(TranOf(noun)).starts_with("время"_v1251))
      SetTranslation(noun, "момент"_w1251);
  } else if (InList(noun, FrList::speed_stems) && n <= 10) {
    SetTranslation(to, "с"_w1251);
    to->agr[zq::kAgrCase] = kCaseBitInstrumental;
    to->mark = 'w';
  }
}

bool CFrRuParser::FrReadPrepositionA(int i) {
  in_word* w = words[i];
  // A phrase the lexicon found whole (à l'aide de: с помощью) stays.
  if (w->cls != 'P' || w->mark == 'w' ||
      !InList(w, FrList::a_joined_capital) ||
      i + 1 >= word_count)
    return false;
  // The word the preposition follows, past the negation's "pas".
  int b = i - 1;
  while (b > 1 && words[b] != nullptr && (words[b]->cls == 'K' || words[b]->cls == 'D')) --b;
  const in_word* before = words[b];
  const bool article = words[i + 1] != nullptr && words[i + 1]->cls == 'T';
  const in_word* noun = article && i + 2 < word_count ? words[i + 2] : words[i + 1];
  if (before == nullptr || noun == nullptr) return false;
  static constexpr const char* kDativeHeads[] = {"correspond", "appartien", "appartenir", "appartenai", "égal"_w1252,
                                                 "égaux"_w1252, "convien", "convenir", "identique"};
  bool dative = false;
  for (const char* h : kDativeHeads)
    dative = dative || zq::AsciiEqualNoCase(before->text, h, std::strlen(h));
  if (dative && (before->cls == 'V' || before->cls == 'A' || before->cls == 'E')) {
    SetTranslation(w, "");
    w->agr[zq::kAgrCase] = kCaseBitDative;
    w->mark = 'w';  // settled as a looked-up phrase's: the group agreement keeps it
    return true;
  }
  // What a thing is tied to it is tied с, in the instrumental (l'URI liée
  // au bouton: URI, связанный с кнопкой; les fichiers associés au projet:
  // файлы, связанные с проектом), not к.
  static constexpr const char* kWithHeads[] = {"lié"_w1252, "associé"_w1252};
  bool with = false;
  for (const char* h : kWithHeads) {
    const std::size_t n = std::strlen(h);
    const std::size_t size = std::strlen(before->text);
    with = with || (zq::AsciiEqualNoCase(before->text, h, n) && size <= n + 2);
  }
  if (with && std::strchr("VAEe", before->cls) != nullptr) {
    SetTranslation(w, "с"_w1251);
    w->agr[zq::kAgrCase] = kCaseBitInstrumental;
    w->mark = 'w';
    return true;
  }
  int v = i - 1;
  while (v > 0 && v > i - 6 && words[v] != nullptr && std::strchr("NTA#", words[v]->cls) != nullptr) --v;
  if (ReadPlaceAfterA(i, b, v, noun)) return true;
  if (FrReadGovernedA(i, b, v)) return true;
  // What is added goes into a list, a project or a dictionary: в and the
  // accusative, as interface text says it (Ajouter le fichier à la liste:
  // Добавить файл в список, not к списку).
  if (v > 0 && words[v] != nullptr && (words[v]->cls == 'V' || words[v]->cls == 'E') &&
      std::string_view(TranOf(words[v])).starts_with("добав"_v1251) && noun->cls == 'N') {
    SetTranslation(w, "в"_w1251);
    w->agr[zq::kAgrCase] = kCaseBitAccusative;
    w->mark = 'w';
    return true;
  }
  // After a verb, the moments at which a program does something: Afficher
  // au démarrage: Показывать при запуске (not к запуску), Enregistrer à la
  // fermeture: Сохранить при закрытии.
  static constexpr std::string_view kMoments[] = {
      "démarrage"_v1252, "redémarrage"_v1252, "lancement", "fermeture", "ouverture", "déconnexion"_v1252,
      "arrêt"_v1252, "chargement"};
  // A verb's object pronoun may stand between (montrer ceci au démarrage).
  const bool afterVerb = before->cls == 'V' || before->cls == 'E' ||
                         ((before->cls == 'R' || before->cls == 'S') && b > 1 && words[b - 1] != nullptr &&
                          words[b - 1]->cls == 'V');
  if (noun->cls == 'N' && afterVerb && (article || !TextIs(w, "à"_w1252))) {
    const std::string_view text(noun->text, TextLength(noun));
    for (std::string_view m : kMoments)
      if (zq::AsciiEqualNoCase(text.data(), m.data(), m.size()) && text.size() == m.size()) {
        SetTranslation(w, "при"_w1251);
        w->agr[zq::kAgrCase] = kCaseBitPrepositional;
        w->mark = 'w';
        return true;
      }
  }
  if (noun->cls != 'N' || before->cls == 'V') return false;
  const std::string_view text(noun->text, TextLength(noun));
  const bool act = (text.ends_with("ation") || text.ends_with("ement") || text.ends_with("rage") ||
                    text.ends_with("xion") || text.ends_with("ture")) &&
                   text != "élément"_w1252 && text != "structure" && text != "nature";
  // Nouns that lead to what follows à keep к (l'accès à la connexion:
  // доступ к соединению).
  static constexpr const char* kLeading[] = {"accès"_w1252, "droit", "droits", "ajout", "retour", "passage", "lien",
                                             "liens", "réponse"_w1252, "référence"_w1252, "abonnement", "suite",
                                             "aide", "invitation", "préparation"_w1252};
  bool leading = false;
  for (const char* l : kLeading) leading = leading || TextIs(before, l);
  if (act && !leading && (before->cls == 'N' || before->cls == '*' || before->cls == ',')) {
    SetTranslation(w, "при"_w1251);
    w->agr[zq::kAgrCase] = kCaseBitPrepositional;
    w->mark = 'w';
    return true;
  }
  if (!article && TextIs(w, "à"_w1252) && before->cls == 'N' && !TextIs(noun, "distance") && !TextIs(noun, "jour") &&
      !TextIs(noun, "partir") && !TextIs(noun, "gauche") && !TextIs(noun, "droite")) {
    SetTranslation(w, "");
    w->agr[zq::kAgrCase] = kCaseBitGenitive;
    w->mark = 'w';
    return true;
  }
  return false;
}

bool CFrRuParser::FrReadWay(int i) {
  struct Way {
    const char* first;
    const char* article;  // "": none
    const char* side;
    const char* russian;
  };
  static const Way kWays[] = {
      {"vers", "la", "droite", "вправо"_w1251}, {"vers", "la", "gauche", "влево"_w1251},
      {"vers", "le", "haut", "вверх"_w1251},    {"vers", "le", "bas", "вниз"_w1251},
      {"à"_w1252, "", "droite", "справа"_w1251}, {"à"_w1252, "", "gauche", "слева"_w1251},
      {"en", "", "haut", "вверху"_w1251},       {"en", "", "bas", "внизу"_w1251},
  };
  in_word* w = words[i];
  // After a verb of moving, en haut and en bas say where to (Déplacer en
  // bas: Переместить вниз), elsewhere where it stands (внизу).
  const auto afterMoving = [this, i]() {
    static constexpr std::string_view kStems[] = {"déplac"_v1252, "défil"_v1252, "gliss", "mont", "descend",
                                                  "remont"};
    for (int k = i - 1, seen = 0; k >= 1 && seen < 4 && words[k] != nullptr; --k, ++seen) {
      const in_word* v = words[k];
      if (v->cls == 'V') {
        for (std::string_view stem : kStems)
          if (zq::AsciiEqualNoCase(v->text, stem.data(), stem.size())) return true;
        return false;
      }
      if (std::strchr("TNAR", v->cls) == nullptr) return false;
    }
    return false;
  };
  // A verb looked up with its vers (déplacer vers: переместить в) leaves
  // the side to say the way: Déplacer vers le bas: Переместить вниз, not в
  // низкий.
  if (w->cls == 'V' && w->mark == 'w' && i + 2 < word_count) {
    const std::string_view tran = TranOf(w);
    const std::size_t space = tran.rfind(' ');
    const std::string_view tail = space == std::string_view::npos ? std::string_view() : tran.substr(space + 1);
    if (tail == "в"_v1251 || tail == "к"_v1251) {
      for (const Way& way : kWays) {
        if (std::strcmp(way.first, "vers") != 0 || !TextIs(words[i + 1], way.article) || !TextIs(words[i + 2], way.side))
          continue;
        SetTranslation(w, tran.data(), space);
        SetTranslation(words[i + 1], way.russian);
        SetClass(words[i + 1], 'D');
        SetEntry(words[i + 1], 'D');
        SetClass(words[i + 2], kDeleted);
        return true;
      }
    }
  }
  // en bas looked up whole (внизу) after a verb of moving, and not before
  // the de of the place it is at the bottom of.
  if (w->cls == 'D' && w->mark == 'w' && TextIs(w, "en") && afterMoving() &&
      !(i + 1 < word_count && IsPrepositionDe(words[i + 1]))) {
    const std::string_view tran = TranOf(w);
    if (tran == "внизу"_v1251 || tran == "вверху"_v1251) {
      SetTranslation(w, tran == "внизу"_v1251 ? "вниз"_w1251 : "вверх"_w1251);
      return true;
    }
  }
  for (const Way& way : kWays) {
    const bool article = way.article[0] != '\0';
    const int sideAt = article ? i + 2 : i + 1;
    if (sideAt >= word_count || !TextIs(w, way.first) || (article && !TextIs(words[i + 1], way.article)) ||
        !TextIs(words[sideAt], way.side))
      continue;
    const bool where = TextIs(w, "en") && afterMoving();
    SetTranslation(w, !where ? way.russian : TextIs(words[sideAt], "haut") ? "вверх"_w1251 : "вниз"_w1251);
    SetClass(w, 'D');
    SetEntry(w, 'D');
    for (int k = i + 1; k <= sideAt; ++k) SetClass(words[k], kDeleted);
    return true;
  }
  return false;
}

// A participle after the object of a verb that moves or puts it, and a
// place of going (dans, vers, sur) after the participle: the place is where
// the thing goes, not where it was chosen, as a command says it (Copiez les
// fichiers sélectionnés dans le dossier: Скопируйте выбранные файлы в
// папку). A participle that moves the thing itself keeps its place (les
// fichiers copiés dans le dossier), and so does one whose verb has a place
// of its own further on (Déplacez les fichiers enregistrés dans le dossier
// vers la corbeille).
bool CFrRuParser::PlaceGoesToTheVerb(int k) const {
  const int end = word_count < kParserArraySize ? word_count : kParserArraySize;
  const auto at = [this, end](int j) -> const in_word* { return j > 0 && j < end ? words[j] : nullptr; };
  const auto is = [&at](int j, const char* classes) {
    const in_word* x = at(j);
    return x != nullptr && x->cls != 0 && std::strchr(classes, x->cls) != nullptr;
  };
  const auto moves = [](const in_word* x) {
    return InList(x, FrList::put_stems) || InList(x, FrList::moving_stems);
  };
  // A word already joined to the participle (non before lus) may still
  // stand between it and its noun.
  int n = k - 1;
  while (at(n) != nullptr && at(n)->cls == static_cast<char>(zq::cls::kDeleted)) --n;
  if (!is(k, "E") || !is(n, "N") || !is(k + 1, "P") || !InList(at(k + 1), FrList::goal_preposition) ||
      moves(at(k)))
    return false;
  int v = n;
  while (is(v, "NTA")) --v;
  if (!is(v, "V") || !moves(at(v))) return false;
  for (int j = k + 2; j < end && !is(j, "*,;:VXYUC"); ++j)
    if (is(j, "P") && InList(at(j), FrList::goal_preposition)) return false;
  return true;
}
