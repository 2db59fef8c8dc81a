// Phrases of program text that the lexicon reads word by word and Russian
// says in a way of its own (par défaut: по умолчанию, en cours: выполняется,
// à droite: справа, de base: основной), read where they stand in the
// sentence, with the classes and cases the words then take.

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

// en ligne, le même N, à droite and à gauche, en cours de, N de base, N de
// gauche, de deux façons, and a capital Y alone.
bool CFrRuParser::FrReadSetPhrasesAt(WordWalk& at) {
  int& i = at.i;
  in_word*& w = at.w;
  bool& changed = at.changed;
  // Being online: в сети, not в строке, which is a line of text and stays
  // before its number and in "en ligne de commande".
  if (TextIs(w, "en") && i + 1 < word_count && TextIs(words[i + 1], "ligne") && words[i + 1]->mark != 'w') {
    const in_word* after = i + 2 < word_count ? words[i + 2] : nullptr;
    const bool line = after != nullptr && (InList(after, FrList::de) || after->cls == 'H' ||
                                           after->cls == '#');
    if (!line) {
      SetTranslation(w, "в сети"_w1251);
      SetClass(w, 'D');
      SetEntry(w, 'D');
      SetClass(words[i + 1], kDeleted);
      changed = true;
      ++i;
      return true;
    }
  }
  // "le même N" is тот же N, whose тот declines with the noun (avec le
  // même nom: с тем же именем, not с тот же именем): the particle goes
  // in front of the noun, out of the declined word.
  if (InList(w, FrList::meme) && w->cls == 'A' && words[i - 1] != nullptr &&
      (words[i - 1]->cls == 'T' || InList(words[i - 1], FrList::article_joined_all)) &&
      i + 1 < word_count && words[i + 1] != nullptr && words[i + 1]->cls == 'N' &&
      std::string_view(TranOf(w)).starts_with("тот же"_v1251)) {
    SetTranslation(w, "тот"_w1251);
    FrPrependPreText(words[i + 1], "же "_w1251);
    changed = true;
    return true;
  }
  // "à droite" and "à gauche", looked up whole as направо and налево:
  // where something is after a noun or alone (Uniquement à droite:
  // Только справа), how a text is aligned after aligner (по правому
  // краю), and the way after any other verb (Déplacer à gauche:
  // Переместить влево).
  if (w->mark == 'w' && TextIs(w, "à"_w1252) && w->tran != nullptr) {
    const std::string_view t(TranOf(w));
    const bool right = t == "направо"_v1251;
    if (right || t == "налево"_v1251) {
      const in_word* before = words[i - 1];
      const bool verb = (before != nullptr && (before->cls == 'V' || before->cls == 'E' || before->cls == 'v')) ||
                        MovesBefore(i);
      const bool align = before != nullptr && InList(before, FrList::align_stems);
      if (align)
        SetTranslation(w, right ? "по правому краю"_w1251 : "по левому краю"_w1251);
      else if (verb)
        SetTranslation(w, right ? "вправо"_w1251 : "влево"_w1251);
      else
        SetTranslation(w, right ? "справа"_w1251 : "слева"_w1251);
      changed = true;
      return true;
    }
  }
  // "en cours de" an act: в процессе, not в классе (Le fichier est en
  // cours d'utilisation: Файл в процессе использования).
  if (TextIs(w, "cours") && w->cls == 'N' && TextIs(words[i - 1], "en") && i + 1 < word_count &&
      InList(words[i + 1], FrList::de_any)) {
    SetTranslation(w, "процесс"_w1251);
    w->agr[zq::kAgrNumber] = 0;
    changed = true;
    return true;
  }
  // "N de base" is the basic N (Options de base: Основные параметры, not
  // Параметры базы); "base de données" and the like stay nouns.
  if (TextIs(w, "de") && words[i - 1] != nullptr && words[i - 1]->cls == 'N' && words[i - 1]->mark != 'w' &&
      i + 1 < word_count && TextIs(words[i + 1], "base") && words[i + 1]->mark != 'w') {
    const in_word* after = i + 2 < word_count ? words[i + 2] : nullptr;
    if (after == nullptr || std::strchr("*.:;,)PVXCA", after->cls) != nullptr) {
      in_word* base = words[i + 1];
      SetClass(w, kDeleted);
      SetTranslation(base, "основной"_w1251);
      SetClass(base, 'A');
      SetEntry(base, 'A');
      std::memset(base->agr, 0, sizeof base->agr);
      changed = true;
      return true;
    }
  }
  // "N de gauche", "N de droite": the left or right N (Section de gauche:
  // Левая секция, not Секция левого).
  if (TextIs(w, "de") && words[i - 1] != nullptr && words[i - 1]->cls == 'N' && i + 1 < word_count &&
      InList(words[i + 1], FrList::side) &&
      (words[i + 1]->cls == 'A' || words[i + 1]->cls == 'N')) {
    const in_word* after = i + 2 < word_count ? words[i + 2] : nullptr;
    if (after == nullptr || std::strchr("*.:;,)P", after->cls) != nullptr) {
      SetClass(w, kDeleted);
      if (words[i + 1]->cls == 'N') {
        SetTranslation(words[i + 1], TextIs(words[i + 1], "gauche") ? "левый"_w1251 : "правый"_w1251);
        SetClass(words[i + 1], 'A');
        SetEntry(words[i + 1], 'A');
        std::memset(words[i + 1]->agr, 0, sizeof words[i + 1]->agr);
      }
      changed = true;
      return true;
    }
  }
  // "de deux façons", "de plusieurs manières": how, the instrumental
  // (двумя способами, not двух способов).
  if (TextIs(w, "de") && w->cls == 'P' && i + 2 < word_count && words[i + 1] != nullptr) {
    int k = i + 1;
    while (k < word_count && k < i + 3 && words[k] != nullptr && words[k]->cls != 'N') ++k;
    // Ways of doing something (d'autres façons d'utiliser) are named,
    // not followed.
    int t = k + 1;
    while (t < word_count && words[t] != nullptr && words[t]->cls == 'A') ++t;
    const in_word* then = t < word_count ? words[t] : nullptr;
    const bool named = then != nullptr && InList(then, FrList::de_pour);
    if (k < word_count && !named &&
        InList(words[k], FrList::ways)) {
      SetTranslation(w, "");
      w->agr[zq::kAgrCase] = kCaseBitInstrumental;
      w->mark = 'w';  // settled: the group agreement keeps it
      changed = true;
      return true;
    }
  }
  // A capital Y standing alone is the letter of a coordinate or an axis
  // (X, Y, Angle), not the pronoun там.
  if (std::strcmp(w->text, "Y") == 0) {
    const in_word* after = i + 1 < word_count ? words[i + 1] : nullptr;
    // At the start "Y a-t-il" is the pronoun's.
    const bool alone = after == nullptr || std::strchr("*.,:;)", after->cls) != nullptr;
    if (alone || (i > 1 && after->cls != 'V' && !TextIs(after, "a"))) {
      SetTranslation(w, "Y");
      SetClass(w, '#');
      SetEntry(w, '#');
      changed = true;
      return true;
    }
  }
  return false;
}

// mise en, figure, autoriser, définitivement, the failed act that opens a
// message, pour plus d'informations.
bool CFrRuParser::FrReadNounPhrasesAt(WordWalk& at) {
  int& i = at.i;
  in_word*& w = at.w;
  bool& changed = at.changed;
  // "mise en/au/à" names an act of putting something into a state, which
  // Russian names with a noun of its own (Mise en veille: Переход в ждущий
  // режим, not Кол в ждущем режиме).
  if (TextIs(w, "mise") && w->cls == 'N' && i + 2 < word_count) {
    struct Act {
      const char* link;
      const char* what;
      const char* russian;
    };
    static const Act kActs[] = {
        {"en", "veille", "переход в ждущий режим"_w1251}, {"en", "forme", "форматирование"_w1251},
        {"en", "cache", "кэширование"_w1251},            {"en", "évidence"_w1252, "выделение"_w1251},
        {"en", "pause", "приостановка"_w1251},           {"en", "service", "ввод в эксплуатацию"_w1251},
        {"au", "point", "настройка"_w1251},              {"en", "place", "размещение"_w1251},
        {"en", "œuvre"_w1252, "реализация"_w1251},       {"en", "relief", "подсветка"_w1251},
    };
    bool read = false;
    for (const Act& act : kActs) {
      if (!TextIs(words[i + 1], act.link) || !TextIs(words[i + 2], act.what)) continue;
      SetTranslation(w, act.russian);
      SetClass(words[i + 1], kDeleted);
      SetClass(words[i + 2], kDeleted);
      read = true;
      break;
    }
    // "mise à l'échelle": масштабирование.
    if (!read && i + 3 < word_count && TextIs(words[i + 1], "à"_w1252) && words[i + 2]->cls == 'T' &&
        TextIs(words[i + 3], "échelle"_w1252)) {
      SetTranslation(w, "масштабирование"_w1251);
      for (int k = i + 1; k <= i + 3; ++k) SetClass(words[k], kDeleted);
      read = true;
    }
    if (read) {
      changed = true;
      return true;
    }
  }
  // A figure of a manual is a рисунок, not an образ: Figure 9.4.
  if (TextIs(w, "figure") && i + 1 < word_count && words[i + 1] != nullptr && words[i + 1]->cls == 'H') {
    SetTranslation(w, "рисунок"_w1251);
    changed = true;
    return true;
  }
  // A program allows; it does not authorise a person: autoriser is
  // разрешить (Autoriser les cookies: Разрешить куки).
  if (w->cls == 'V' && zq::AsciiEqualNoCase(w->text, "autoris", 7) &&
      std::string_view(TranOf(w)).starts_with("авторизовать"_v1251)) {
    SetTranslation(w, "разрешать"_w1251);
    changed = true;
    return true;
  }
  // "définitivement" of what is lost or deleted is for good, not in the
  // end: безвозвратно (seront définitivement perdues: будут безвозвратно
  // потеряны), not в заключение.
  if (TextIs(w, "définitivement"_w1252) && w->cls == 'D') {
    SetTranslation(w, "безвозвратно"_w1251);
    changed = true;
    return true;
  }
  if (i == 1 && FrReadFailedAct(i)) {
    changed = true;
    return true;
  }
  // "pour plus d'informations" (de détails) is the set phrase для
  // получения дополнительной информации, not для больше информации.
  if (TextIs(w, "pour") && i + 3 < word_count && TextIs(words[i + 1], "plus") &&
      InList(words[i + 2], FrList::de) &&
      InList(words[i + 3], FrList::information)) {
    SetTranslation(w, "для получения дополнительной информации"_w1251);
    SetClass(w, 'D');
    SetEntry(w, 'D');
    for (int k = i + 1; k <= i + 3; ++k) SetClass(words[k], kDeleted);
    changed = true;
    i += 3;
    return true;
  }
  return false;
}

// a click's target, non before an adjective, par défaut and lors de, the
// verbs of descriptions (Affiche, Ferme), faire before a verb of moving,
// mettre à jour, dans after a verb of moving, dans la vue.
bool CFrRuParser::FrReadActsAt(WordWalk& at) {
  int& i = at.i;
  in_word*& w = at.w;
  in_word*& next = at.next;
  in_word*& after = at.after;
  bool& changed = at.changed;
  if (TextIs(w, "sur")) ReadClickTarget(words[i - 1], w);
  // "non" before an adjective or a participle is Russian's prefix не-
  // (non lus: непрочитанные, non valide: недопустимый), not the particle
  // нет, which would stand apart in front of the noun.
  if (TextIs(w, "non") && (next->entry_cls == 'A' || next->entry_cls == 'E') &&
      static_cast<unsigned char>(next->text[0]) >= 'a') {
    FrPrependPreText(next, "не"_w1251);
    SetClass(w, kDeleted);
    changed = true;
    return true;
  }
  // Two phrases of program text that the lexicon reads word by word:
  // "par défaut" (по умолчанию, not умолчанием) and "lors de" (при and the
  // prepositional: Ошибка при открытии файла, not для открытия).
  if (TextIs(w, "par") && TextIs(next, "défaut"_w1252)) {
    SetTranslation(w, "по умолчанию"_w1251);
    SetClass(w, 'D');
    SetEntry(w, 'D');
    SetClass(next, kDeleted);
    changed = true;
    return true;
  }
  // A description that opens with two acts on one object, the first of
  // them "Affiche" read as the poster (Affiche ou masque la barre
  // d'outils: Отображает или скрывает панель инструментов, was Афиша или
  // маска): both are the verbs, and masque or cache after ou or et is
  // hiding, not the mask or the cache, ferme closing, not the farm.
  if (i == 1 && w->cls == 'N' && TextIs(w, "affiche") && InList(next, FrList::and_or) &&
      after != nullptr && i + 3 < word_count && words[i + 3] != nullptr &&
      (words[i + 3]->cls == 'T' || IsPrepositionDe(words[i + 3])) &&
      ((after->cls == 'N' && InList(after, FrList::hide_or_close)) ||
       (after->cls == 'V' && after->agr[zq::kAgrPerson] == 3))) {
    for (in_word* act : {w, after}) {
      if (act == w)
        SetTranslation(act, "отображать"_w1251);
      else if (act->cls == 'N')
        SetTranslation(act, TextIs(act, "ferme") ? "закрывать"_w1251 : "скрывать"_w1251);
      SetClass(act, 'V');
      SetEntry(act, 'V');
      std::memset(act->agr, 0, sizeof act->agr);
      act->agr[zq::kAgrPerson] = 3;
      act->agr[zq::kAgrCase] = kCaseBitAccusative;
      Set(act, src::kTransitive);
    }
    if (IsPrepositionDe(words[i + 3])) SetClass(words[i + 3], 'T');
    changed = true;
    return true;
  }
  // A description that opens with "Affiche" or "Ferme" before what it
  // acts on tells what the command does (Affiche des informations:
  // Отображает информацию): the poster and the farm have no place there.
  if (i == 1 && w->cls == 'N' && isansiupper(static_cast<unsigned char>(w->text[0])) != 0 &&
      (next->cls == 'T' || IsPrepositionDe(next))) {
    const char* act = TextIs(w, "affiche") ? "отображать"_w1251 : TextIs(w, "ferme") ? "закрывать"_w1251 : nullptr;
    if (act != nullptr) {
      SetTranslation(w, act);
      SetClass(w, 'V');
      SetEntry(w, 'V');
      std::memset(w->agr, 0, sizeof w->agr);
      w->agr[zq::kAgrPerson] = 3;
      w->agr[zq::kAgrCase] = kCaseBitAccusative;
      // "des" and "de" before the object are its article, not of.
      if (IsPrepositionDe(next)) SetClass(next, 'T');
      changed = true;
      return true;
    }
  }
  // faire before a verb of moving something on the screen does that act
  // to it: Faites glisser les photos: Перетащите фотографии, Fait pivoter
  // l'image: Повернуть изображение (not Сделайте перетащить).
  if (IsInfinitive(next) && (zq::AsciiEqualNoCase(w->text, "fai", 3) || TextIs(w, "font") ||
                             zq::AsciiEqualNoCase(w->text, "fer", 3))) {
    static constexpr struct {
      const char* verb;
      const char* act;
    } kMoved[] = {{"glisser", "перетащить"_w1251},   {"pivoter", "повернуть"_w1251},
                  {"défiler"_w1252, "прокрутить"_w1251}, {"basculer", "переключить"_w1251},
                  {"apparaître"_w1252, "показать"_w1251}, {"disparaître"_w1252, "скрыть"_w1251}};
    const char* act = nullptr;
    for (const auto& m : kMoved)
      if (TextIs(next, m.verb)) act = m.act;
    // Any other act that takes an object is done by whoever faire's
    // subject is, in faire's form (Fait correspondre le périphérique:
    // Соответствует устройству; pour faire varier le centre: чтобы
    // варьировать центр), not делать and an infinitive.
    const bool objectAfter = after != nullptr && after->cls != 0 && std::strchr("TNAR#", after->cls) != nullptr;
    // "fait" read as the participle opening a label or after its subject
    // is the third person (Ce bouton fait varier la taille: Эта кнопка
    // варьирует размер).
    const bool opensLabel = w->cls == 'A' && TextIs(w, "fait") &&
                            (i == 1 || (words[i - 1] != nullptr && std::strchr("NR", words[i - 1]->cls) != nullptr));
    const bool general = act == nullptr && objectAfter && next->mark != 'w' && w->mark != 'w' &&
                         (w->cls == 'V' || opensLabel);
    if (general && opensLabel) {
      next->agr[zq::kAgrPerson] = 3;
      next->agr[zq::kAgrNumber] = 0;
      SetClass(w, kDeleted);
      changed = true;
      ++i;
      return true;
    }
    if (general) act = TranOf(next);
    if (act != nullptr) {
      SetTranslation(next, act);
      // The finite faire gives the act its person and mood; "Fait" that
      // opens a label, read as the participle, leaves the infinitive.
      // A command asks for the one act (Перетащите, not Тащите).
      const bool finite = w->cls == 'V' && w->agr[zq::kAgrPerson] != 0;
      if (finite) std::memcpy(next->agr, w->agr, sizeof next->agr);
      if ((finite && w->agr[zq::kAgrPerson] == 2) || (!finite && i == 1)) MarkOneAct(next);
      // Faites without a subject is the command, which the infinitive's
      // ending no longer shows (Faites pivoter: Поверните, not Повернёте).
      if (finite && w->agr[zq::kAgrPerson] == 2 && TextIs(w, "faites") &&
          (i == 1 || std::strchr("*,(:;", words[i - 1]->cls) != nullptr))
        next->agr[zq::kAgrFlags] |= zq::kFlImperative;
      // en faisant glisser: the gerund of the act (перетащив).
      if (w->cls == 'G') {
        std::memcpy(next->agr, w->agr, sizeof next->agr);
        SetClass(next, 'G');
        SetEntry(next, 'G');
      }
      SetClass(w, kDeleted);
      changed = true;
      ++i;
      return true;
    }
  }
  // A form of mettre before "à jour" is обновить, as the infinitive's
  // phrase says (Mettez à jour le système: Обновите систему; Les paquets
  // ont été mis à jour: Пакеты обновлены), not поставить and актуальный.
  if ((w->cls == 'V' || w->cls == 'E') && InList(w, FrList::mettre_stems) &&
      TextIs(next, "à"_w1252)) {
    const bool whole = next->mark == 'w' && next->entry_cls == 'A' && next->tran != nullptr &&
                       std::string_view(TranOf(next)).starts_with("актуальн"_v1251);
    const bool apart = TextIs(after, "jour");
    if (whole || apart) {
      SetTranslation(w, "обновить"_w1251);
      SetClass(next, kDeleted);
      if (apart) SetClass(after, kDeleted);
      changed = true;
      i += apart ? 2 : 1;
      return true;
    }
  }
  // "dans" after a verb that moves or puts its object somewhere is where
  // to, the accusative: Déplacer le fichier dans le dossier: Переместить
  // файл в папку (not в папке). Saving keeps the place (сохранить в
  // папке).
  const bool onto = TextIs(w, "sur") && w->cls == 'P';
  if ((TextIs(w, "dans") || onto) && w->cls == 'P') {
    static constexpr std::string_view kPutting[] = {
        "перемест"_v1251, "перетащ"_v1251, "перетаск"_v1251, "копир"_v1251, "скопир"_v1251, "вставить"_v1251,
        "вставлять"_v1251, "помест"_v1251, "помещать"_v1251, "добав"_v1251, "извлечь"_v1251, "извлекать"_v1251,
        "распаков"_v1251, "экспорт"_v1251, "импорт"_v1251, "отправ"_v1251, "послать"_v1251};
    int k = i - 1;
    while (k > 0 && k > i - 6 && words[k] != nullptr && std::strchr("NTARD#", words[k]->cls) != nullptr) --k;
    // Past a participle that leaves the place to the verb before its noun.
    if (k == i - 1 && PlaceGoesToTheVerb(k))
      for (--k; k > 0 && words[k] != nullptr && words[k]->cls != 0 &&
                (std::strchr("NTA", words[k]->cls) != nullptr || words[k]->cls == kDeleted);)
        --k;
    const in_word* verb = k > 0 ? words[k] : nullptr;
    bool putting = false;
    // Onto a place only what is put or moved goes (Placez votre doigt sur
    // le lecteur: Поместите палец на считыватель).
    static constexpr std::string_view kPuttingOnto[] = {"помест"_v1251, "помещ"_v1251, "полож"_v1251,
                                                        "перетащ"_v1251, "перемест"_v1251};
    if (verb != nullptr && (verb->cls == 'V' || verb->cls == 'E')) {
      if (onto)
        for (std::string_view p : kPuttingOnto) putting = putting || std::string_view(TranOf(verb)).starts_with(p);
      else
        for (std::string_view p : kPutting) putting = putting || std::string_view(TranOf(verb)).starts_with(p);
    }
    // A format is what the thing is written in: в этом формате.
    int n = i + 1;
    while (n < word_count && n < i + 3 && words[n] != nullptr && (words[n]->cls == 'T' || words[n]->cls == 'A')) ++n;
    if (n < word_count && words[n] != nullptr && zq::AsciiEqualNoCase(words[n]->text, "format", 6)) putting = false;
    if (putting && w->agr[zq::kAgrCase] != kCaseBitAccusative) {
      w->agr[zq::kAgrCase] = kCaseBitAccusative;
      changed = true;
    }
  }
  if (FrReadDansOnto(i)) changed = true;
  // A view of a program that something is shown in is представление: в
  // виде would say "in the form of" (dans la vue Fichiers: в
  // представлении Файлы, dans la vue actuelle: в текущем представлении).
  if (TextIs(w, "dans")) {
    int k = i + 1;
    while (k < word_count && k < i + 3 && words[k] != nullptr && (words[k]->cls == 'T' || words[k]->cls == 'A'))
      ++k;
    // After its determiner "vue" is the noun, not the participle of voir.
    if (k > i + 1 && k < word_count && TextIs(words[k], "vue")) {
      SetTranslation(words[k], "представление"_w1251);
      SetClass(words[k], 'N');
      SetEntry(words[k], 'N');
      changed = true;
    }
  }
  return false;
}

// être en cours, en cours after a noun.
bool CFrRuParser::FrReadGoingOnAt(WordWalk& at) {
  int& i = at.i;
  in_word*& w = at.w;
  in_word*& next = at.next;
  bool& changed = at.changed;
  // "être en cours": the act is going on, выполняется (Le téléchargement
  // est en cours: Загрузка выполняется; Une opération est déjà en cours:
  // Операция уже выполняется), where word by word it would be в классе.
  if (TextIs(w, "en") && TextIs(next, "cours") &&
      !(i + 2 < word_count && InList(words[i + 2], FrList::de))) {
    int k = i - 1;
    while (k > 1 && InList(words[k], FrList::time_adverb))
      --k;
    in_word* copula = words[k];
    const bool isCopula = copula != nullptr && copula->cls == 'X' && copula->agr[zq::kAgrPerson] == 3 &&
                          copula->agr[zq::kAgrTense] == 0;
    // A message of a noun with "déjà en cours" says the same without its
    // copula (Génération de clé déjà en cours: Генерация ключа уже
    // выполняется).
    const bool message = !isCopula && k < i - 1 && words[1] != nullptr && words[1]->cls == 'N';
    if (isCopula || message) {
      const bool plural = (isCopula ? copula : words[1])->agr[zq::kAgrNumber] == 1;
      if (isCopula) SetClass(copula, kDeleted);
      // Still going on: всё ещё, not всегда.
      for (int a = k + 1; a < i; ++a)
        if (TextIs(words[a], "toujours")) {
          SetTranslation(words[a], "всё ещё"_w1251);
          SetClass(words[a], 'D');
          SetEntry(words[a], 'D');
        }
      SetClass(w, 'V');
      SetEntry(w, 'V');
      SetTranslation(w, "выполняться"_w1251);
      std::memset(w->agr, 0, sizeof w->agr);
      w->agr[zq::kAgrPerson] = 3;
      w->agr[zq::kAgrNumber] = plural ? 1 : 0;
      SetClass(next, kDeleted);
      changed = true;
      // A whether clause left to this verb asks with it (Indique si la
      // transition est actuellement en cours: выполняется ли переход).
      int si = k - 1;
      while (si > 2 && words[si] != nullptr &&
             (std::strchr("TANRD", words[si]->cls) != nullptr || IsPrepositionDe(words[si])))
        --si;
      if (isCopula && si > 1 && si < k - 1 && TextIs(words[si], "si") && words[si]->cls == 'C' &&
          FrReadWhetherClause(si) && i + 1 < word_count && TextIs(words[i + 1], "ли"_w1251))
        ++i;
      ++i;
      return true;
    }
  }
  // "en cours" after a noun: the current one where an article points to it
  // (le répertoire en cours: текущий каталог); in a message of a noun
  // alone, the process going on, which Russian says by the noun itself
  // (Envoi en cours: Отправка...). "en cours de" is left to the lexicon.
  if (TextIs(w, "en") && TextIs(next, "cours") && words[i - 1] != nullptr && words[i - 1]->cls == 'N' &&
      !(i + 2 < word_count && words[i + 2] != nullptr &&
        InList(words[i + 2], FrList::de))) {
    const in_word* before = i >= 2 ? words[i - 2] : nullptr;
    const bool pointed = before != nullptr && (before->cls == 'T' || before->cls == 'A' || InList(before, FrList::article_joined_all));
    // A message that opens with a bare noun and ends with "en cours" is
    // the process going on: Suppression du paquet en cours: Удаление пакета.
    const in_word* end = i + 2 < word_count ? words[i + 2] : nullptr;
    const bool status = words[1] != nullptr && words[1]->cls == 'N' &&
                        (end == nullptr || std::strchr("*.,:;!?)", end->cls) != nullptr || end->cls == '\0');
    if (pointed && !status) {
      SetTranslation(w, "текущий"_w1251);
      SetClass(w, 'A');
      SetEntry(w, 'A');
      w->agr[zq::kAgrNumber] = words[i - 1]->agr[zq::kAgrNumber];
      w->agr[zq::kAgrGender] = 0;
    } else {
      SetClass(w, kDeleted);
    }
    SetClass(next, kDeleted);
    changed = true;
    return true;
  }
  return false;
}

// vers le haut, vers a place, supérieur à, de nouveau, plus tard, two nouns
// that share an adjective, a participle before the verb, a key pressed.
bool CFrRuParser::FrReadDirectionsAt(WordWalk& at) {
  int& i = at.i;
  in_word*& w = at.w;
  in_word*& next = at.next;
  in_word*& after = at.after;
  bool& changed = at.changed;
  // "vers le haut", "vers le bas": вверх, вниз; "plus tard": позже.
  if ((TextIs(w, "vers") && TextIs(next, "le") && InList(after, FrList::up_down)) ||
      (TextIs(w, "plus") && TextIs(next, "tard"))) {
    const bool later = TextIs(w, "plus");
    SetTranslation(w, later ? "позже"_w1251 : TextIs(after, "haut") ? "вверх"_w1251 : "вниз"_w1251);
    SetClass(w, 'D');
    SetEntry(w, 'D');
    SetClass(next, kDeleted);
    if (!later) SetClass(after, kDeleted);
    changed = true;
    i += later ? 1 : 2;
    return true;
  }
  // vers before a place: after a verb that moves or sends something there
  // it is в with the accusative (Déplacer le fichier vers la corbeille:
  // Переместить файл в корзину); else the way to it, к with the dative
  // (le chemin vers le dossier: путь к папке).
  if (TextIs(w, "vers") && w->cls == 'P' && (next->cls == 'T' || next->cls == 'N' || next->cls == 'A')) {
    bool moves = false;
    for (int k = i - 1; k > 0 && k >= i - 5 && !moves; --k) {
      const in_word* v = words[k];
      if (v == nullptr || std::strchr("*.,;:", v->cls) != nullptr) break;
      moves = (v->cls == 'V' || v->cls == 'D' || v->cls == 'E') &&
              InList(v, FrList::moving_stems);
    }
    // A server, a disk or a screen is reached on: на сервер.
    const in_word* place = next;
    for (int k = i + 1; k < word_count && k <= i + 3 && place != nullptr && place->cls != 'N'; ++k) place = words[k];
    const bool onto = moves && place != nullptr && place->cls == 'N' &&
                      InList(place, FrList::surface_place_stems);
    SetTranslation(w, onto ? "на"_w1251 : moves ? "в"_w1251 : "к"_w1251);
    SetEntry(w, 'P');
    // What leads to a place is a shortcut, not a key combination.
    int r = i - 1;
    while (r > 1 && r > i - 3 && words[r] != nullptr && (words[r]->cls == 'A' || words[r]->cls == 'E')) --r;
    if (!moves && InList(words[r], FrList::raccourci))
      SetTranslation(words[r], "ярлык"_w1251);
    w->agr[zq::kAgrCase] = moves ? kCaseBitAccusative : kCaseBitDative;
    changed = true;
    return true;
  }
  // "supérieur à", "inférieur à" compare: больше, меньше and the
  // genitive (doit être supérieure à 0: должна быть больше 0).
  if ((w->cls == 'A' || w->cls == 'N') &&
      InList(next, FrList::a_joined)) {
    std::string_view text(w->text, TextLength(w));
    const bool more = text.starts_with("supérieur"_w1252);
    if (more || text.starts_with("inférieur"_w1252)) {
      SetTranslation(w, more ? "больше"_w1251 : "меньше"_w1251);
      SetClass(w, 'D');
      SetEntry(w, 'D');
      SetTranslation(next, "");
      SetClass(next, 'P');
      next->agr[zq::kAgrCase] = kCaseBitGenitive;
      changed = true;
      ++i;
      return true;
    }
  }
  // "de nouveau" before a noun is de and the adjective (Pas de nouveau
  // message: Нет нового сообщения), not снова, which the lexicon read.
  if (TextIs(w, "de") && w->mark == 'w' && w->tran != nullptr && std::strncmp(w->tran, "снова"_w1251, 5) == 0 &&
      next->cls == 'N') {
    if (in_word* de = FrInsert(i, 'P', "")) {
      SetEntry(de, 'P');
      de->agr[zq::kAgrCase] = kCaseBitGenitive;
      ++i;
    }
    SetTranslation(w, "новый"_w1251);
    SetClass(w, 'A');
    SetEntry(w, 'A');
    w->mark = 0;
    std::memset(w->agr, 0, sizeof w->agr);
    changed = true;
    return true;
  }
  // "plus tard", looked up whole as спустя: позже.
  if (TextIs(w, "plus") && w->mark == 'w' && w->tran != nullptr && std::strncmp(w->tran, "спустя"_w1251, 6) == 0) {
    SetTranslation(w, "позже"_w1251);
    changed = true;
    return true;
  }
  // Two nouns under one article share the adjective after the second (les
  // fichiers et dossiers cachés: скрытые файлы и папки); before the first
  // it says so in Russian, where after the second it would only be hers.
  if (InList(w, FrList::and_or) && i >= 3 && words[i - 1]->cls == 'N' && words[i - 2] != nullptr &&
      words[i - 2]->cls == 'T' && next != nullptr && next->cls == 'N' && after != nullptr &&
      (after->cls == 'A' || after->cls == 'E') && TextLength(after) > 2 &&
      (after->text[TextLength(after) - 1] == 's' || after->text[TextLength(after) - 1] == 'x') &&
      (i + 3 >= word_count || words[i + 3] == nullptr || std::strchr("NAEP", words[i + 3]->cls) == nullptr)) {
    if (after->cls == 'E') SetClass(after, 'A');
    word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(i - 1), static_cast<short>(i + 2), 1);
    changed = true;
    i += 2;
    return true;
  }
  // A participle between its noun and the clause's finite verb or modal
  // only describes the noun (Les fichiers cachés doivent être affichés:
  // Скрытые файлы должны…), as before a copula or a negation.
  if (w->cls == 'E' && words[i - 1] != nullptr && words[i - 1]->cls == 'N' && next != nullptr &&
      (next->cls == 'U' || next->cls == 'V') && next->agr[zq::kAgrPerson] != 0 && !IsInfinitive(next)) {
    SetClass(w, 'A');
    changed = true;
    return true;
  }
  // A key or a button is pressed: нажать, not the lexicon's first sense
  // of hurry (lorsqu'un bouton est pressé: когда кнопка нажата).
  if (FrReadPressed(i)) {
    changed = true;
    return true;
  }
  if (FrReadSupported(i)) {
    changed = true;
    return true;
  }
  return false;
}

// Vrai (TRUE) si, concernant, son as a noun, Ce before être, a negated past,
// même si.
bool CFrRuParser::FrReadValuesAt(WordWalk& at) {
  int& i = at.i;
  in_word*& w = at.w;
  in_word*& next = at.next;
  bool& changed = at.changed;
  // "Vrai (TRUE) si …" heading a value's description names the value and
  // when it holds: Истина (TRUE), если …, not the adjective верный.
  if (i == 1 && (w->text[0] == 'V' || w->text[0] == 'F') && InList(w, FrList::true_false)) {
    int at = i + 1;
    if (next->cls == '(' && i + 3 < word_count && words[i + 3] != nullptr && words[i + 3]->cls == ')') at = i + 4;
    in_word* si = at < word_count ? words[at] : nullptr;
    if (TextIs(si, "si")) {
      SetTranslation(w, TextIs(w, "Vrai") ? "истина"_w1251 : "ложь"_w1251);
      SetClass(w, 'D');
      SetEntry(w, 'D');
      SetTranslation(si, ", если"_w1251);
      SetClass(si, 'C');
      SetEntry(si, 'C');
      changed = true;
      i = at;
      return true;
    }
  }
  if (i == 1 && TextIs(w, "si") && next->cls != ',') {
    SetTranslation(w, "если"_w1251);
    SetClass(w, 'C');
    SetEntry(w, 'C');
    const in_word* comma = i + 2 < word_count ? words[i + 2] : nullptr;
    // The value's name may follow in brackets: Si vrai (TRUE), ...
    if (comma != nullptr && comma->cls == '(' && i + 5 < word_count && words[i + 4] != nullptr &&
        words[i + 4]->cls == ')')
      comma = words[i + 5];
    // A setting's description says what its value switches on: Если
    // установлено, as translators write it, not the logician's истинно.
    if (comma != nullptr && comma->cls == ',' && InList(next, FrList::true_false)) {
      SetTranslation(next, TextIs(next, "vrai") ? "установлено"_w1251 : "не установлено"_w1251);
      SetClass(next, 'D');
      SetEntry(next, 'D');
    }
    // "Si coché," "Si défini,": the setting's state, the neuter short
    // participle with no subject (Если отмечено, Если задано).
    if (comma != nullptr && comma->cls == ',') {
      static constexpr struct {
        const char* french;
        const char* russian;
      } kStates[] = {{"coché"_w1252, "отмечено"_w1251},     {"cochée"_w1252, "отмечено"_w1251},
                     {"défini"_w1252, "задано"_w1251},      {"définie"_w1252, "задано"_w1251},
                     {"activé"_w1252, "включено"_w1251},    {"activée"_w1252, "включено"_w1251},
                     {"désactivé"_w1252, "отключено"_w1251}, {"sélectionné"_w1252, "выбрано"_w1251},
                     {"sélectionnée"_w1252, "выбрано"_w1251}, {"vide", "пусто"_w1251},
                     {"spécifié"_w1252, "указано"_w1251},   {"indiqué"_w1252, "указано"_w1251}};
      for (const auto& state : kStates)
        if (TextIs(next, state.french)) {
          SetTranslation(next, state.russian);
          SetClass(next, 'D');
          SetEntry(next, 'D');
        }
    }
    changed = true;
    return true;
  }
  // Two prepositions the lexicon files under other words: "concernant"
  // (the participle of concerner: о, not кругом) and "grâce à"
  // (благодаря and the dative; grâce au keeps no article in Russian).
  if (TextIs(w, "concernant") && (next->cls == 'T' || next->cls == 'N' || next->cls == 'A')) {
    SetTranslation(w, "о"_w1251);
    SetClass(w, 'P');
    SetEntry(w, 'P');
    w->agr[zq::kAgrCase] = kCaseBitPrepositional;
    changed = true;
    return true;
  }
  if (TextIs(w, "grâce"_w1252) &&
      InList(next, FrList::a_joined_unaccented)) {
    SetTranslation(w, "благодаря"_w1251);
    SetClass(w, 'P');
    SetEntry(w, 'P');
    w->agr[zq::kAgrCase] = kCaseBitDative;
    SetClass(next, kDeleted);
    changed = true;
    ++i;
    return true;
  }
  // "son" after an article is the noun (Préférences du son: Параметры
  // звука), not the possessive its own article would never take.
  if (TextIs(w, "son") && InList(words[i - 1], FrList::determiner_of_son)) {
    SetTranslation(w, "звук"_w1251);
    SetClass(w, 'N');
    SetEntry(w, 'N');
    w->agr[zq::kAgrGender] = 1;
    changed = true;
    return true;
  }
  // "Ce" before être is the pronoun это (Ce n'est pas un dossier: Это не
  // папка), not the determiner этот.
  if (TextIs(w, "ce") && (next->cls == 'X' || (InList(next, FrList::ne) &&
                                               i + 2 < word_count && words[i + 2]->cls == 'X'))) {
    SetTranslation(w, "это"_w1251);
    SetClass(w, 'N');
    SetEntry(w, 'N');
    w->agr[zq::kAgrNumber] = 0;
    w->agr[zq::kAgrGender] = 0;
    changed = true;
    return true;
  }
  // "n'a pas supprimé", "n'a pas été enregistré": the negation of a past
  // goes on its participle (не удалил, не сохранён), so that auxiliary
  // and participle meet as in the plain past.
  if (InList(w, FrList::ne) && i + 3 < word_count && IsAvoirAuxiliary(next) &&
      InList(words[i + 2], FrList::pas_jamais)) {
    const bool passive = TextIs(words[i + 3], "été"_w1252);
    in_word* participle = passive ? (i + 4 < word_count ? words[i + 4] : nullptr) : words[i + 3];
    const bool fits = participle != nullptr && !TextIs(participle, "pu") &&
                      (participle->cls == 'E' || (passive && (participle->cls == 'V' || participle->cls == 'A')));
    if (fits) {
      const in_word* pas = words[i + 2];
      const bool yet = pas->tran != nullptr && std::strncmp(pas->tran, "ещё не"_w1251, 6) == 0;  // pas encore
      FrPrependPreText(participle, TextIs(pas, "jamais") ? "никогда не "_w1251 : yet ? "ещё не "_w1251 : "не "_w1251);
      SetClass(w, kDeleted);
      SetClass(words[i + 2], kDeleted);
      changed = true;
      // réussir à has its own reading still to come.
      i += passive ? 4 : TextIs(participle, "réussi"_w1252) ? 2 : 3;
      return true;
    }
  }
  // "même si": даже если, not тот же если.
  if (TextIs(w, "même"_w1252) && TextIs(next, "si")) {
    SetTranslation(w, "даже"_w1251);
    SetClass(w, 'D');
    SetEntry(w, 'D');
    changed = true;
    return true;
  }
  return false;
}

// Phrases of time and manner that the lexicon reads word by word: "à la
// fois" is одновременно, not к разу; "à tout moment" в любое время, not ко
// всему времени. "quelques" counts as несколько does (несколько минут, not
// незначительные числа минут), and "d'ici" before a span of time says when
// something will be: через несколько минут, not здесь. True when it
// rewrote the words at i.
bool CFrRuParser::FrReadTimePhrase(int i) {
  in_word* w = words[i];
  in_word* next = i + 1 < word_count ? words[i + 1] : nullptr;
  in_word* after = i + 2 < word_count ? words[i + 2] : nullptr;
  struct Phrase {
    const char* first;
    const char* second;
    const char* third;
    const char* russian;
  };
  static constexpr Phrase kPhrases[] = {
      {"pour", "ce", "faire", "для этого"_w1251},
      {"à"_w1252, "la", "fois", "одновременно"_w1251},
      {"à"_w1252, "tout", "moment", "в любое время"_w1251},
      {"à"_w1252, "tout", "instant", "в любой момент"_w1251},
      {"à"_w1252, "chaque", "fois", "каждый раз"_w1251},
  };
  // "pour cela": для этого, cela in the genitive the preposition asks for.
  if (TextIs(w, "pour") && InList(next, FrList::cela)) {
    SetTranslation(w, "для этого"_w1251);
    SetClass(w, 'D');
    SetEntry(w, 'D');
    std::memset(w->agr, 0, sizeof w->agr);
    SetClass(next, kDeleted);
    return true;
  }
  // The lower-case fold knows no accented capital: À opens a label.
  const bool capital = TextIs(w, "À"_w1252);
  for (const Phrase& p : kPhrases) {
    if (!(TextIs(w, p.first) || capital) || !TextIs(next, p.second) || !TextIs(after, p.third)) continue;
    SetTranslation(w, p.russian);
    SetClass(w, 'D');
    SetEntry(w, 'D');
    std::memset(w->agr, 0, sizeof w->agr);
    SetClass(next, kDeleted);
    SetClass(after, kDeleted);
    return true;
  }
  if (InList(w, FrList::some) && next != nullptr &&
      (next->cls == 'N' || next->cls == 'A')) {
    SetTranslation(w, "несколько"_w1251);
    SetClass(w, 'N');
    SetEntry(w, 'N');
    w->agr[zq::kAgrNumber] = 0;
    // A counted "secondes" is time, not the ordinal the lexicon files
    // first (несколько секунд, not второй несколько).
    if (TextIs(next, "secondes") && next->cls == 'A') {
      SetTranslation(next, "секунда"_w1251);
      SetClass(next, 'N');
      SetEntry(next, 'N');
      next->agr[zq::kAgrNumber] = 1;
      next->agr[zq::kAgrGender] = 2;
    }
    return true;
  }
  // "d'ici", written as de and ici: через and the accusative before a
  // count of time units (d'ici quelques minutes, d'ici 5 jours).
  if (InList(w, FrList::de) && TextIs(next, "ici") && after != nullptr &&
      (InList(after, FrList::some) || after->cls == 'H' || InList(after, FrList::un))) {
    SetTranslation(w, "через"_w1251);
    SetClass(w, 'P');
    SetEntry(w, 'P');
    w->agr[zq::kAgrCase] = kCaseBitAccusative;
    SetClass(next, kDeleted);
    return true;
  }
  return false;
}
