// The set phrasings of program messages and help texts: fixed phrases,
// veuillez and s'il vous plaît, Voulez-vous vraiment, il faut and vous
// pouvez, Impossible de, the terse negated message (Fichier introuvable,
// Aucun fichier trouvé), states in progress (en cours), what is missing or
// required.

#include <algorithm>
#include <cstring>
#include <string_view>

#include "common/char_class.h"
#include "common/cp_literal.h"
#include "common/misc_text.h"
#include "common/word_queue.h"
#include "engine/fromru/fromru_actions.h"
#include "engine/fromru/rude_rufr_bits.h"
#include "engine/lookup/class_letters.h"
#include "engine/rufr/rufr_parser.h"
#include "engine/rufr/rufr_transfer_words.h"
#include "engine/rules/parser_base.h"

using namespace zq::literals;
using namespace zq::fromru;
using namespace zq::rudefr;
using namespace zq::rufr;

void CRuFrParser::FixedPhrases() {
  // The set phrases whose words say nothing French word by word (ещё раз:
  // encore une fois, кроме того: de plus) are entries of the lexicon
  // (data/core/rufr.txt) that the lookup combines. Here are the ones whose
  // French depends on what stands around them, or whose first word the
  // lookup cannot begin a combination with.
  // всё ещё and всё равно, whose first word the lookup files under весь,
  // where no combination of its own begins.
  static constexpr struct {
    const char* words[3];
    const char* french;
  } kPhrases[] = {
      {{"всё"_w1251, "ещё"_w1251, nullptr}, "toujours"},
      {{"все"_w1251, "еще"_w1251, nullptr}, "toujours"},
      {{"всё"_w1251, "равно"_w1251, nullptr}, "quand même"_w1252},
      {{"все"_w1251, "равно"_w1251, nullptr}, "quand même"_w1252},
      // A genitive after необходимости complements the noun before the
      // phrase, which the analysis reads while необходимости is still a
      // noun of its own (Création si nécessaire de répertoires initiaux).
      {{"при"_w1251, "необходимости"_w1251, nullptr}, "si nécessaire"_w1252},
      {{"в"_w1251, "случае"_w1251, "необходимости"_w1251}, "si nécessaire"_w1252},
      // The directions of a layout, which the lookup does not know in this
      // case (Отступ по вертикали: Espacement vertical, Décalage
      // verticalement).
      {{"по"_w1251, "вертикали"_w1251, nullptr}, "verticalement"},
      {{"по"_w1251, "горизонтали"_w1251, nullptr}, "horizontalement"},
  };
  bool changed = false;
  // пока right before не says not yet (Функция пока не поддерживается: La
  // fonction n'est pas encore prise en charge); after a comma it opens a
  // clause of time (Подождите, пока не ...) and keeps its sense.
  for (int k = 1; k + 1 < word_count; ++k)
    if (TextIs(words[k], "пока"_w1251) && TextIs(words[k + 1], "не"_w1251) && words[k - 1]->cls != ',' &&
        words[k - 1]->cls != 'C' && words[k - 1]->cls != '&') {
      SetClass(words[k], 'D');
      SetEntry(words[k], 'D');
      RuSetTranslation(words[k], "encore");
      words[k]->state = zq::kStateFixed;
      changed = true;
    }
  // для того, чтобы before an infinitive is afin de (Для того, чтобы
  // сохранить файл: Afin d'enregistrer le fichier, was Pour le togo, pour).
  for (int k = 1; k + 3 < word_count; ++k) {
    if (!TextIs(words[k], "для"_w1251) || !TextIs(words[k + 1], "того"_w1251)) continue;
    const int so = words[k + 2]->cls == ',' ? k + 3 : k + 2;
    if (so + 1 >= word_count || !TextIs(words[so], "чтобы"_w1251)) continue;
    const in_word* verb = words[so + 1];
    if (verb->cls != 'V' || Gb(verb, kAgrPerson) != 0 || GbSet(verb, kAgrTense)) continue;
    SetClass(words[k], 'D');
    SetEntry(words[k], 'D');
    RuSetTranslation(words[k], "afin");
    words[k]->state = zq::kStateFixed;
    for (int j = k + 1; j < so; ++j) SetClass(words[j], kDeleted);
    RuSetTranslation(words[so], "de");
    words[so]->state = zq::kStateFixed;
    changed = true;
    k = so;
  }
  for (int k = 1; k + 1 < word_count; ++k) {
    // Most words open no phrase: their first letter settles it.
    const auto first = static_cast<char>(toruansilower(static_cast<unsigned char>(words[k]->text[0])));
    for (const auto& p : kPhrases) {
      if (p.words[0][0] != first || !TextIs(words[k], p.words[0])) continue;
      int end = k + 1, n = 1;
      for (; n < 3 && p.words[n] != nullptr; ++n, ++end) {
        // A word the analysis put in (the de of a genitive) has no text.
        while (end < word_count && words[end]->text[0] == '\0') ++end;
        if (end >= word_count || !TextIs(words[end], p.words[n])) break;
      }
      if (n < 3 && p.words[n] != nullptr) continue;
      SetClass(words[k], 'D');
      SetEntry(words[k], 'D');
      RuSetTranslation(words[k], p.french);
      words[k]->state = zq::kStateFixed;
      for (int j = k + 1; j < end; ++j) SetClass(words[j], kDeleted);
      changed = true;
      // After a noun a direction qualifies it as its adjective does
      // (Отступ по вертикали: Espacement vertical; Расстояние по
      // горизонтали: La distance horizontale).
      // A verb's object keeps the adverb (Отразите слой по горизонтали:
      // Retournez le calque horizontalement).
      bool verbBefore = false;
      for (int j = 1; j < k && !verbBefore; ++j) verbBefore = words[j]->cls == 'V';
      if (!verbBefore && words[k - 1]->cls == 'N' && std::string_view(p.french).ends_with("ement")) {
        const bool vertical = std::strcmp(p.words[1], "вертикали"_w1251) == 0;
        SetClass(words[k], 'A');
        SetEntry(words[k], 'A');
        RuSetTranslation(words[k], vertical ? "vertical" : "horizontal");
        words[k]->state = zq::kStateFound;
        release_word_block(words[k]->lemma);
        words[k]->lemma = word_block_dup(vertical ? "вертикальный"_w1251 : "горизонтальный"_w1251);
      }
      k = end - 1;
      break;
    }
  }
  if (changed) RebuildSentence();
  // A condition that opens the sentence (при необходимости: si nécessaire)
  // is set apart from the rest of it (Si nécessaire, modifiez les
  // paramètres).
  if (word_count > 3 && words[1]->cls == 'D' && std::strncmp(TranslationOf(words[1]), "si ", 3) == 0 &&
      words[2]->cls != ',' && words[2]->cls != '*' && words[2]->cls != 0) {
    RuInsert(2, ';', ",");
    RebuildSentence();
  }
}

void CRuFrParser::ReadOnly() {
  // только для чтения and только чтение say what a thing may only be used
  // for, one term in French: Lecture seule opening a label (was Seulement
  // pour la lecture), en lecture seule after what it describes (Файл только
  // для чтения: Fichier en lecture seule; Открыть только для чтения: Ouvrir
  // en lecture seule).
  for (int k = 1; k + 1 < word_count; ++k) {
    in_word* only = words[k];
    if (only == nullptr || only->cls != 'D' || !TextIs(only, "только"_w1251)) continue;
    in_word* next = words[k + 1];
    const bool forReading = k + 2 < word_count && next->cls == 'P' && TextIs(next, "для"_w1251) &&
                            words[k + 2]->cls == 'N' && TextIs(words[k + 2], "чтения"_w1251);
    const bool reading = next->cls == 'N' && TextIs(next, "чтение"_w1251);
    if (!forReading && !reading) continue;
    const int last = forReading ? k + 2 : k + 1;
    RuSetTranslation(only, k == 1 ? "lecture seule" : "en lecture seule");
    SetClass(only, 'D');
    only->state = zq::kStateFixed;
    for (int j = k + 1; j <= last; ++j) SetClass(words[j], kDeleted);
    RebuildSentence();
  }
}

void CRuFrParser::PleaseDo() {
  // Пожалуйста, перезапустите компьютер: French messages ask with veuillez
  // and the infinitive, no comma between (Veuillez redémarrer
  // l'ordinateur), and so do the commands joined to the first (Veuillez
  // connecter ou activer la tablette).
  int k = 1;
  while (k < word_count - 1 && !(words[k]->cls == 'D' && TextIs(words[k], "пожалуйста"_w1251))) ++k;
  if (k >= word_count - 1) return;
  int v = k + 1;
  if (v < word_count - 1 && words[v]->cls == ',') ++v;
  const int verb = v < word_count - 1 && words[v]->cls == 'K' && TextIs(words[v], "не"_w1251) ? v + 1 : v;
  if ((k > 1 && words[k - 1]->cls != ',') || verb >= word_count - 1 || words[verb]->cls != 'V' ||
      !GbHas(words[verb], kAgrFlags, kFlImperative)) {
    // Elsewhere (Закройте, пожалуйста, окно) it is the polite formula.
    RuSetTranslation(words[k], "s'il vous plaît"_w1252);
    words[k]->state = zq::kStateFixed;
    return;
  }
  if (words[k + 1]->cls == ',') SetClass(words[k + 1], kDeleted);
  RuSetTranslation(words[k], "veuillez");
  words[k]->state = zq::kStateFixed;
  for (; v < word_count - 1; ++v) {
    in_word* w = words[v];
    if (w->cls == 'V' && GbHas(w, kAgrFlags, kFlImperative)) {
      SetGb(w, kAgrFlags, static_cast<unsigned char>(Gb(w, kAgrFlags) & ~kFlImperative));
      SetGb(w, kAgrPerson, 0);
      SetGb(w, kAgrNumber, 0);
    } else if (w->cls == '*' || w->cls == ';' || w->cls == ':' || (w->cls == 'C' && !TextIs(w, "и"_w1251) && !TextIs(w, "или"_w1251))) {
      break;
    }
  }
  RebuildSentence();
}

void CRuFrParser::SureToWant() {
  // A question whether the reader wants an action is said as French
  // messages ask it: Вы уверены, что хотите удалить файл?, Вы действительно
  // хотите ...?, Хотите ...? and Действительно удалить ...? are Voulez-vous
  // (vraiment) supprimer le fichier ?
  // Вы уверены? alone is Êtes-vous sûr ?, not the passive of уверить
  // (garantir).
  for (int k = 1; k + 1 < word_count; ++k) {
    in_word* w = words[k];
    if ((w->cls != 'E' && w->cls != 'A') ||
        !(TextIs(w, "уверен"_w1251) || TextIs(w, "уверена"_w1251) || TextIs(w, "уверены"_w1251)))
      continue;
    if (sentence_mark == '?' && word_count == 4 + (words[1]->cls == 'X' || words[2]->cls == 'X' ? 1 : 0) &&
        (TextIs(words[1], "вы"_w1251) || TextIs(words[1], "ты"_w1251))) {
      const bool polite = TextIs(words[1], "вы"_w1251);
      for (int j = 1; j < word_count - 1; ++j)
        if (words[j] != w) SetClass(words[j], kDeleted);
      SetClass(w, 'D');
      RuSetTranslation(w, polite ? "êtes-vous sûr"_w1252 : "es-tu sûr"_w1252);
      w->state = zq::kStateFixed;
      RebuildSentence();
      return;
    }
  }
  if (sentence_mark != '?' || word_count < 4) return;
  // The analysis may have given an infinitive after это that pronoun's
  // person: its ending tells it.
  auto infinitive = [](const in_word* w) {
    const std::string_view text(w->text);
    return w->cls == 'V' && !GbHas(w, kAgrFlags, kFlImperative) &&
           (Gb(w, kAgrPerson) == 0 || text.ends_with("ть"_w1251) || text.ends_with("ти"_w1251) ||
            text.ends_with("чь"_w1251));
  };
  int k = 1;
  bool plural = true;
  // The empty subject the analysis gave a verb that opens the sentence.
  if (words[k]->cls == 'R' && words[k]->text[0] == '\0') ++k;
  if (TextIs(words[k], "вы"_w1251) || TextIs(words[k], "ты"_w1251)) {
    plural = TextIs(words[k], "вы"_w1251);
    ++k;
  }
  bool really = false;
  // The copula the analysis put before a short form has no text.
  const int sure = words[k]->cls == 'X' && words[k]->text[0] == '\0' ? k + 1 : k;
  if (k > 1 && (TextIs(words[sure], "уверены"_w1251) || TextIs(words[sure], "уверен"_w1251) ||
                TextIs(words[sure], "уверена"_w1251))) {
    k = sure + 1;
    if (words[k]->cls == ',') ++k;
    if (!TextIs(words[k], "что"_w1251)) return;
    ++k;
    really = true;
  } else if (TextIs(words[k], "действительно"_w1251) || TextIs(words[k], "точно"_w1251)) {
    ++k;
    really = true;
  }
  in_word* want = words[k];
  const bool wants = TextIs(want, plural ? "хотите"_w1251 : "хочешь"_w1251);
  // Действительно удалить файлы? asks without the verb of wanting.
  if (!wants && !(really && k == 2 && infinitive(want))) return;
  if (k + 2 >= word_count) return;
  // это before the infinitive is its object: faire cela.
  if (wants && TextIs(words[k + 1], "это"_w1251) && infinitive(words[k + 2])) {
    SetGb(words[k + 2], kAgrPerson, 0);
    SetGb(words[k + 2], kAgrNumber, 0);
    RuSetTranslation(words[k + 1], "cela");
    words[k + 1]->state = zq::kStateFixed;
    RuMove(k + 3, k + 1, 1);
    RebuildSentence();
  }
  if (wants && !infinitive(words[k + 1])) return;
  const char* asked = plural ? (really ? "voulez-vous vraiment" : "voulez-vous")
                             : (really ? "veux-tu vraiment" : "veux-tu");
  if (wants) {
    for (int j = 1; j < k; ++j) SetClass(words[j], kDeleted);
    SetClass(want, 'D');
    RuSetTranslation(want, asked);
    want->state = zq::kStateFixed;
  } else {
    in_word* adverb = words[1];
    SetClass(adverb, 'D');
    RuSetTranslation(adverb, asked);
    adverb->state = zq::kStateFixed;
  }
  RebuildSentence();
}

void CRuFrParser::WorthDoing() {
  // A word that says an action is worth doing, needed or possible takes
  // its infinitive after an impersonal il: стоит is no price there (Стоит
  // попробовать: Il vaut la peine d'essayer), нужно, надо, необходимо are
  // il faut (Нужно сохранить файл: Il faut enregistrer le fichier); можно
  // tells the reader what they can do, as help texts say it (Файл можно
  // удалить: Vous pouvez supprimer le fichier, not Il est possible de).
  // Negated, the first two are il ne faut pas. For the
  // person in the dative they are devoir, стоит in its conditional (Вам
  // стоит перезапустить компьютер: Vous devriez redémarrer l'ordinateur;
  // Вам нужно сохранить файл: Vous devez enregistrer le fichier), and
  // можно pouvoir.
  enum Kind { kWorth, kMust, kMay, kNone };
  struct Said {
    const char* yes;
    const char* no;  // null: the negation stays the analysis'
    bool de;         // de before the infinitive
  };
  static constexpr Said kImpersonal[] = {
      {"il vaut la peine", "il ne faut pas", true},
      {"il faut", "il ne faut pas", false},
      {"vous pouvez", nullptr, false}};
  struct Forms {
    const char* yes;
    const char* no;
  };
  static constexpr struct {
    const char* russian;
    Forms said[3];
  } kPersons[] = {
      {"мне"_w1251, {{"je devrais", "je ne devrais pas"}, {"je dois", "je ne dois pas"}, {"je peux", "je ne peux pas"}}},
      {"тебе"_w1251, {{"tu devrais", "tu ne devrais pas"}, {"tu dois", "tu ne dois pas"}, {"tu peux", "tu ne peux pas"}}},
      {"ему"_w1251, {{"il devrait", "il ne devrait pas"}, {"il doit", "il ne doit pas"}, {"il peut", "il ne peut pas"}}},
      {"ей"_w1251,
       {{"elle devrait", "elle ne devrait pas"}, {"elle doit", "elle ne doit pas"}, {"elle peut", "elle ne peut pas"}}},
      {"нам"_w1251,
       {{"nous devrions", "nous ne devrions pas"}, {"nous devons", "nous ne devons pas"}, {"nous pouvons", "nous ne pouvons pas"}}},
      {"вам"_w1251,
       {{"vous devriez", "vous ne devriez pas"}, {"vous devez", "vous ne devez pas"}, {"vous pouvez", "vous ne pouvez pas"}}},
      {"им"_w1251,
       {{"ils devraient", "ils ne devraient pas"}, {"ils doivent", "ils ne doivent pas"}, {"ils peuvent", "ils ne peuvent pas"}}}};
  for (int k = 1; k + 1 < word_count; ++k) {
    in_word* v = words[k];
    const in_word* inf = words[k + 1];
    // стоит, стоят before a place is стоять: the thing is there (Красный
    // дом стоит на улице: La maison rouge est dans la rue).
    if (v->cls == 'V' && (LemmaIs(v, "стоить"_w1251) || LemmaIs(v, "стоять"_w1251)) && Gb(v, kAgrTense) == 0 &&
        inf->cls == 'P' &&
        (TextIs(inf, "на"_w1251) || TextIs(inf, "в"_w1251) || TextIs(inf, "во"_w1251) || TextIs(inf, "у"_w1251) ||
         TextIs(inf, "под"_w1251) || TextIs(inf, "за"_w1251) || TextIs(inf, "перед"_w1251) ||
         TextIs(inf, "возле"_w1251) || TextIs(inf, "около"_w1251))) {
      SetClass(v, 'X');
      RuSetTranslation(v, kEtre);
      // на улице: in the street, dans la rue.
      int n = k + 2;
      while (n < word_count - 1 && words[n]->cls != 0 && std::strchr("TAO", words[n]->cls) != nullptr) ++n;
      if (TextIs(inf, "на"_w1251) && words[n]->cls == 'N' && LemmaIs(words[n], "улица"_w1251))
        RuSetTranslation(words[k + 1], "dans");
      continue;
    }
    auto infinitive = [](const in_word* w) {
      return w->cls == 'V' && Gb(w, kAgrPerson) == 0 && !GbHas(w, kAgrFlags, kFlImperative);
    };
    // The infinitive and its object may come first (Перемещать контур можно
    // с помощью клавиши Alt): the predicate goes before them, where French
    // says it (Il est possible de déplacer le contour à l'aide de la touche
    // Alt).
    if (!infinitive(inf) && (v->cls == 'A' || v->cls == 'D') &&
        (TextIs(v, "нужно"_w1251) || TextIs(v, "надо"_w1251) || TextIs(v, "необходимо"_w1251) ||
         TextIs(v, "можно"_w1251))) {
      int f = k - 1;
      while (f > 1 && words[f]->cls != 0 && std::strchr("TAONPD", words[f]->cls) != nullptr) --f;
      if (f >= 1 && f < k - 1 && infinitive(words[f]) && std::strchr("*,;:", words[f - 1]->cls) != nullptr) {
        RuMove(f, k, 1);
        RebuildSentence();
        k = f - 1;
      }
      continue;
    }
    if (!infinitive(inf)) continue;
    Kind kind = kNone;
    if (v->cls == 'V' && LemmaIs(v, "стоить"_w1251) && Gb(v, kAgrPerson) == 3 && Gb(v, kAgrNumber) == 0 &&
        Gb(v, kAgrTense) == 0)
      kind = kWorth;
    else if ((v->cls == 'A' || v->cls == 'D') &&
             (TextIs(v, "нужно"_w1251) || TextIs(v, "надо"_w1251) || TextIs(v, "необходимо"_w1251)))
      kind = kMust;
    else if ((v->cls == 'A' || v->cls == 'D') && TextIs(v, "можно"_w1251))
      kind = kMay;
    if (kind == kNone) continue;
    int first = k;
    const bool negated = words[first - 1]->cls == 'K' && TextIs(words[first - 1], "не"_w1251);
    if (negated) --first;
    const auto* person = std::find_if(std::begin(kPersons), std::end(kPersons),
                                      [&](const auto& p) { return TextIs(words[first - 1], p.russian); });
    const Said said = person != std::end(kPersons) ? Said{person->said[kind].yes, person->said[kind].no, false}
                                                   : kImpersonal[kind];
    if (negated && said.no == nullptr) continue;
    if (person != std::end(kPersons)) {
      --first;
    } else if (words[first - 1]->cls == 'R' && words[first - 1]->text[0] == '\0') {
      // The empty subject the analysis gave the verb.
      --first;
    }
    const bool de = said.de && !negated && person == std::end(kPersons);
    for (int j = first; j < k; ++j) SetClass(words[j], kDeleted);
    SetClass(v, 'D');
    RuSetTranslation(v, negated ? said.no : said.yes);
    v->state = zq::kStateFixed;
    // The infinitive's object pronoun before the predicate (его стоит
    // удалить) goes behind the infinitive, whence it takes its place before
    // it (il vaut la peine de le supprimer).
    const in_word* before = words[first - 1];
    const bool object = before->cls != 0 && std::strchr("NAMRO", before->cls) != nullptr &&
                        (TextIs(before, "его"_w1251) || TextIs(before, "её"_w1251) || TextIs(before, "ее"_w1251) ||
                         TextIs(before, "их"_w1251));
    // So does a noun group that opens the clause: it is the infinitive's
    // object (Файл стоит удалить: Il vaut la peine de supprimer le fichier).
    int group = first - 1;
    bool noun = false;
    while (group > 0 && words[group]->cls != 0 && std::strchr("TAON", words[group]->cls) != nullptr) {
      const in_word* w = words[group];
      noun = noun || (w->cls == 'N' && (Gb(w, kAgrCase) == 0 || GbHas(w, kAgrCase, kCaseBitAccusative)));
      --group;
    }
    const int moved = object ? 1 : noun && std::strchr("*,;:", words[group]->cls) != nullptr ? first - 1 - group : 0;
    if (de) RuInsert(k + 1, 'P', "de");
    if (moved > 0) RuMove(de ? k + 3 : k + 2, first - moved, moved);
    RebuildSentence();
  }
}

void CRuFrParser::ImpossibleTo() {
  // A message that something could not be done, Не удалось открыть файл,
  // is Impossible d'ouvrir le fichier, not a past of réussir.
  // So is one that opens a clause after a heading's colon (Ошибка: не
  // удалось установить скин: Erreur: impossible d'installer le skin).
  if (word_count < 5) return;
  for (int start = 1; start + 3 < word_count; ++start) {
    if (start > 1 && words[start - 1]->cls != ':') continue;
    in_word* neg = words[start];
    if (neg == nullptr || neg->cls != 'K' ||
        (std::strcmp(neg->text, "не"_w1251) != 0 && std::strcmp(neg->text, "Не"_w1251) != 0))
      continue;
    int k = start + 1;
    while (k < word_count && words[k] != nullptr && (words[k]->cls == 'X' || words[k]->cls == 'Y')) ++k;
    // The present не удаётся says the same of what cannot be done now.
    if (k + 1 >= word_count || (std::strcmp(words[k]->text, "удалось"_w1251) != 0 &&
                                std::strcmp(words[k]->text, "удаётся"_w1251) != 0 &&
                                std::strcmp(words[k]->text, "удается"_w1251) != 0))
      continue;
    // réussir put its à before the infinitive: it goes with réussir.
    const bool marker = words[k + 1]->cls == 'B' && k + 2 < word_count;
    in_word* v = words[marker ? k + 2 : k + 1];
    if (v == nullptr || v->cls != 'V' || Gb(v, kAgrPerson) != 0 || GbHas(v, kAgrFlags, kFlImperative)) continue;
    for (int j = start; j < k; ++j) SetClass(words[j], kDeleted);
    if (marker) SetClass(words[k + 1], kDeleted);
    SetClass(words[k], 'D');
    RuSetTranslation(words[k], "impossible");
    RuInsert(k + 1, 'P', "de");
    RebuildSentence();
    return;
  }
  // With the one who tried before it, удалось is that one could do it:
  // pouvoir, which takes its infinitive bare (Программе не удалось открыть
  // файл: Le programme n'a pas pu ouvrir le fichier, not n'a pas réussi
  // ouvrir).
  for (int k = 1; k + 1 < word_count; ++k) {
    if (words[k]->cls != 'E' || !TextIs(words[k], "удалось"_w1251) || words[k + 1]->cls != 'V' ||
        Gb(words[k + 1], kAgrPerson) != 0 || GbHas(words[k + 1], kAgrFlags, kFlImperative))
      continue;
    RuSetTranslation(words[k], "pouvoir");
    // The auxiliary takes the person of a pronoun in the dative, which
    // French makes the subject (Нам не удалось: Nous n'avons pas pu).
    int y = k - 1;
    while (y > 0 && words[y]->cls == 'K') --y;
    if (y < 1 || words[y]->cls != 'Y') continue;
    int r = y - 1;
    while (r > 0 && words[r]->cls == 'K') --r;
    if (r >= 1 && words[r]->entry_cls == 'R' && Gb(words[r], kAgrPerson) != 0) {
      SetGb(words[y], kAgrPerson, Gb(words[r], kAgrPerson));
      SetGb(words[y], kAgrNumber, Gb(words[r], kAgrNumber));
    }
  }
}

const in_word* CRuFrParser::SubjectWithArticle(int neg) const {
  // Back over the subject's group: its articles, adjectives, nouns, the de
  // of their genitives and the names in it (Le fichier %s, le fichier
  // « a.txt »).
  auto inGroup = [this](int j) {
    const in_word* w = words[j];
    if (w == nullptr || w->cls == 0) return false;
    const auto c = static_cast<unsigned char>(w->cls);
    if (std::strchr("TtAON%#", c) != nullptr || c == "Й"_c1251 || c == "х"_c1251 || c == "у"_c1251 || KindName(w))
      return true;
    // Past a complement with its preposition as well (Файл с образцом даты
    // не найден: the bare Fichier is the subject, not l'exemple).
    return c == 'P' || (c == '&' && (TextIs(w, "и"_w1251) || TextIs(w, "или"_w1251)));
  };
  // Past the adverbs before не (Файл пока не сохранён).
  int last = neg - 1;
  while (last > 0 && words[last]->cls == 'D' && !KindName(words[last])) --last;
  int g = last;
  while (g > 0 && inGroup(g)) --g;
  // The subject is the first noun no preposition governs; its own
  // article or determiner stands among the words right before it.
  for (int j = g + 1; j <= last; ++j) {
    if (words[j]->cls != 'N') continue;
    int open = j - 1;
    bool article = false;
    for (; open > g && words[open]->cls != 0 && std::strchr("TtAO", words[open]->cls) != nullptr; --open) {
      // A determiner stands for the article (Ces fichiers sont
      // introuvables); the one put after a dash goes with it (Erreur —
      // fichier introuvable).
      const bool afterDash = words[open - 1]->cls == '^' && words[open]->cls == 'T' && !Has(words[open], ru::kDefinite);
      if ((words[open]->cls != 'A' || IsPossessiveOrDemonstrative(words[open])) && !afterDash) article = true;
    }
    if (open > g && words[open]->cls == 'P') continue;
    return article ? words[j] : nullptr;
  }
  return nullptr;
}

void CRuFrParser::TerseNegation() {
  // Only the terse message leaves не right before its participle (Файл не
  // найден): French says "non" there, or the adjective of the negated verb
  // where one is the usual word (Fichier introuvable).
  static constexpr struct {
    const char* verb;
    const char* adjective;
  } kNegatedAdjectives[] = {{"trouver", "introuvable"}};
  bool changed = false;
  for (int k = 1; k + 1 < word_count; ++k) {
    in_word* neg = words[k];
    in_word* part = words[k + 1];
    if (neg->cls != 'K' || !TextIs(neg, "не"_w1251) || part->cls != 'E') continue;
    char verb[kTranBufSize];
    strncpy0(verb, TranslationOf(part), kTranBufMax);
    verb[std::strcspn(verb, ";/[0123456789")] = '\0';
    // A subject that kept its article makes a sentence, not a terse
    // message, and the sentence keeps its copula (Файл конфигурации не
    // найден в каталоге: Le fichier de configuration est introuvable dans
    // le répertoire; Le fichier %s n'est pas supprimé), where the bare
    // participle would read as the subject's attribute.
    if (const in_word* subject = SubjectWithArticle(k); subject != nullptr && GbSet(part, kAgrShort)) {
      bool adjective = false;
      for (const auto& row : kNegatedAdjectives) {
        if (std::strcmp(verb, row.verb) != 0) continue;
        SetClass(neg, kDeleted);
        SetClass(part, 'A');
        RuSetTranslation(part, row.adjective);
        adjective = true;
        break;
      }
      // Two subjects joined by и or или make the plural (L'imprimante ou
      // la tâche ne sont pas détectées).
      int at = 1;
      while (at < k && words[at] != subject) ++at;
      bool joined = false;
      for (int c = at + 1; c + 1 < k && !joined; ++c)
        joined = words[c]->cls == '&' && (TextIs(words[c], "и"_w1251) || TextIs(words[c], "или"_w1251)) &&
                 (words[c + 1]->cls == 'N' || words[c + 1]->cls == 'T');
      const unsigned char number = Gb(subject, kAgrNumber) == 1 || joined ? 1 : 0;
      if (in_word* x = RuInsert(k + 1, 'X', kEtre)) {
        SetGb(x, kAgrPerson, 3);
        SetGb(x, kAgrNumber, number);
      }
      RebuildSentence();
      if (!adjective) ++k;
      continue;
    }
    // Not yet done (Пока не реализовано): Pas encore implémenté, the
    // participle itself rather than its adjective.
    if (k > 1 && words[k - 1]->cls == 'D' &&
        (TextIs(words[k - 1], "пока"_w1251) || TextIs(words[k - 1], "ещё"_w1251) || TextIs(words[k - 1], "еще"_w1251))) {
      RuSetTranslation(neg, "pas encore");
      neg->state = zq::kStateFixed;
      SetClass(words[k - 1], kDeleted);
      changed = true;
      continue;
    }
    RuSetTranslation(neg, "non");
    for (const auto& row : kNegatedAdjectives) {
      if (std::strcmp(verb, row.verb) != 0) continue;
      SetClass(neg, kDeleted);
      SetClass(part, 'A');
      RuSetTranslation(part, row.adjective);
      break;
    }
    changed = true;
    // A message that opens with the negated participle names its subject
    // after it (Не указано имя пользователя): French names it first, bare,
    // as the terse message does (Nom d'utilisateur non spécifié). So does
    // the message after a heading's colon (Ошибка: не найдена запись
    // службы: Erreur: enregistrement du service introuvable).
    int opens = k - 1;
    if (opens > 0 && words[opens]->cls == 'T' && words[opens]->text[0] == '\0') --opens;
    if (k != 1 && !(opens >= 2 && words[opens]->cls == ':')) continue;
    int end = k + 2;
    bool noun = false;
    for (; end < word_count - 1 && words[end]->cls != 0 && std::strchr("TAONP", words[end]->cls) != nullptr; ++end)
      if (words[end]->cls == 'N') noun = true;
    if (!noun || end != word_count - 1 || end - (k + 2) < 1) continue;
    if (words[k + 2]->cls == 'T') {
      Clear(words[k + 2], ru::kDefinite);
      Clear(words[k + 2], ru::kIndefinite);
    }
    // The participle agrees with the French noun it now follows (Adresse
    // non spécifiée, where адрес is masculine).
    for (int n = k + 2; n < end; ++n) {
      if (words[n]->cls != 'N') continue;
      char first[kTranBufSize];
      FirstTranslation(words[n], first);
      unsigned char g = FrenchGenderByDictionary(dic_sys, first, false);
      if (g == 0) g = FrenchGenderByEnding(first);
      if (g != 0 && part->cls == 'E') part->agr[kAgrGender] = g;
      if (part->cls == 'E' && words[n]->agr[kAgrNumber] == 1) part->agr[kAgrNumber] = 1;
      break;
    }
    RuMove(k, k + 2, end - (k + 2));
    RebuildSentence();
    changed = false;
    break;
  }
  if (changed) RebuildSentence();
}

void CRuFrParser::NoneDoneFirst() {
  // The message may open with the negated participle, the things after it
  // in the plural or its genitive (Не найдено файлов для импорта, Не
  // выбраны файлы): Aucun fichier trouvé pour l'importation.
  int s = 1;
  if (word_count > 4 && words[1]->cls == 'N' && words[2]->cls == ':' && words[1]->lemma != nullptr &&
      OneOfWords(words[1]->lemma, kMessageNouns))
    s = 3;
  if (s + 2 >= word_count) return;
  in_word* neg = words[s];
  in_word* part = words[s + 1];
  if (neg->cls != 'K' || !TextIs(neg, "не"_w1251) || part->cls != 'E' || part->entry_cls != 'V' ||
      !GbSet(part, kAgrPassive))
    return;
  int j = s + 2;
  in_word* article = words[j]->cls == 'T' || words[j]->cls == 't' ? words[j++] : nullptr;
  const int opening = j;
  while (j < word_count && words[j]->cls == 'A' && !IsPossessiveOrDemonstrative(words[j]) && !IsAll(words[j])) ++j;
  if (j >= word_count || words[j]->cls != 'N') return;
  in_word* noun = words[j];
  if (Gb(noun, kAgrNumber) != 1 || noun->state < zq::kStateFound || Has(noun, ru::kProperNoun) ||
      (noun->lemma != nullptr && TextIs(noun, noun->lemma)))
    return;
  const int nounAt = j;
  for (int a = opening; a <= nounAt; ++a) SetGb(words[a], kAgrNumber, 0);
  Clear(noun, ru::kPlural);
  Set(noun, ru::kNoArticle);
  SetGb(part, kAgrNumber, 0);
  // The participle after the noun and the adjectives French puts after it.
  RuMove(nounAt + 1, s + 1, 1);
  if (article != nullptr) SetClass(article, kDeleted);
  SetClass(neg, 'O');
  SetEntry(neg, 'A');
  RuSetTranslation(neg, "aucun");
  neg->state = zq::kStateFixed;
  RebuildSentence();
}

void CRuFrParser::NoneDone() {
  // A message that says things were not found or not done names them in
  // the plural (Файлы не найдены, Устройства не обнаружены): French says
  // that none was, the noun and the participle in the singular (Aucun
  // fichier trouvé, Aucun appareil détecté), after a heading's colon as
  // well (Erreur: aucun fichier trouvé).
  if (word_count < 4) return;
  NoneDoneFirst();
  const int k = word_count - 3;
  in_word* neg = words[k];
  in_word* part = words[k + 1];
  if (neg == nullptr || part == nullptr || neg->cls != 'K' || !TextIs(neg, "не"_w1251) || part->cls != 'E' ||
      part->entry_cls != 'V' || !GbSet(part, kAgrPassive))
    return;
  int s = 1;
  if (words[1]->cls == 'N' && words[2]->cls == ':' && words[1]->lemma != nullptr &&
      OneOfWords(words[1]->lemma, kMessageNouns))
    s = 3;
  // The article the analysis gave the noun, its adjectives, the noun and
  // its complements in the genitive: nothing else stands before не.
  int j = s;
  in_word* article = words[j]->cls == 'T' || words[j]->cls == 't' ? words[j++] : nullptr;
  const int opening = j;
  while (j < k && words[j]->cls == 'A') ++j;
  if (j >= k || words[j]->cls != 'N') return;
  in_word* noun = words[j];
  const int nounAt = j;
  for (int a = opening; a < nounAt; ++a) {
    const in_word* w = words[a];
    // Some, all, these: a determiner says which, and the things are there.
    static constexpr const char* kWhich[] = {"некоторый"_w1251, "многий"_w1251,    "другой"_w1251, "остальной"_w1251,
                                             "следующий"_w1251, "несколько"_w1251, "оба"_w1251,    nullptr};
    if (IsPossessiveOrDemonstrative(w) || IsAll(w) || (w->lemma != nullptr && OneOfWords(w->lemma, kWhich)))
      return;
  }
  for (++j; j < k; ++j) {
    const in_word* w = words[j];
    if (w->cls == 0 || (std::strchr("TAN", w->cls) == nullptr && !KindName(w))) {
      if (w->cls != 'P' || w->text[0] != '\0' || std::strcmp(TranslationOf(w), "de") != 0) return;
    }
  }
  // A noun that has only the plural (данные) names one mass, not things.
  if (Gb(noun, kAgrNumber) != 1 || noun->state < zq::kStateFound || Has(noun, ru::kProperNoun) ||
      (noun->lemma != nullptr && TextIs(noun, noun->lemma)))
    return;
  if (article != nullptr) SetClass(article, kDeleted);
  SetClass(neg, kDeleted);
  for (int a = opening; a <= nounAt; ++a) SetGb(words[a], kAgrNumber, 0);
  Clear(noun, ru::kPlural);
  Set(noun, ru::kNoArticle);
  SetGb(part, kAgrNumber, 0);
  if (in_word* none = RuInsert(opening, 'O', "aucun")) {
    SetEntry(none, 'A');
    none->state = zq::kStateFixed;
  }
  RebuildSentence();
}

void CRuFrParser::NoneOf() {
  // A line that opens with нет and a noun in the genitive says there is no
  // such thing: aucun, with the noun in the singular (Нет подключенного
  // устройства: Aucun périphérique connecté; Нет новых сообщений: Aucun
  // nouveau message).
  if (word_count < 4) return;
  // A place may come first (В папке нет файлов): French names it after
  // the thing (Aucun fichier dans le dossier).
  int x = 1;
  if (words[1]->cls == 'P') {
    x = 2;
    while (x < word_count && words[x]->cls != 0 && std::strchr("TAN", words[x]->cls) != nullptr) ++x;
    if (x == 2 || words[x - 1]->cls != 'N') return;
  }
  in_word* neg = words[x];
  if (neg == nullptr || neg->cls != 'K' || !TextIs(neg, "нет"_w1251)) return;
  int k = x + 1;
  in_word* noun = nullptr;
  for (; k < word_count && words[k] != nullptr && words[k]->cls != 0 && std::strchr("AEN", words[k]->cls) != nullptr;
       ++k) {
    if (words[k]->cls != 'N') continue;
    noun = words[k];
    ++k;
    break;
  }
  if (noun == nullptr || noun->state < zq::kStateFound || !GbHas(noun, kAgrCase, kCaseBitGenitive) ||
      Has(noun, ru::kProperNoun))
    return;
  // The noun group runs to the end of the line, a complement in the
  // genitive at most.
  for (; k < word_count; ++k) {
    const in_word* w = words[k];
    if (w == nullptr || w->cls == '*') break;
    if (w->cls == 0 || std::strchr("AENP", w->cls) == nullptr) return;
  }
  const int end = k;
  for (int j = x + 1; words[j] != noun; ++j) {
    SetGb(words[j], kAgrNumber, 0);
    // A participle before the noun is its attribute, and goes after it as
    // an adjective does (Aucun périphérique connecté).
    if (words[j]->cls == 'E') {
      SetClass(words[j], 'A');
      SetEntry(words[j], 'E');
    }
  }
  SetGb(noun, kAgrNumber, 0);
  // The lone données reads as the one piece that is missing: Aucune donnée.
  if (std::strcmp(TranslationOf(noun), "données"_w1252) == 0) RuSetTranslation(noun, "donnée"_w1252);
  Clear(noun, ru::kPlural);
  Set(noun, ru::kNoArticle);
  SetClass(neg, 'O');
  SetEntry(neg, 'A');
  RuSetTranslation(neg, "aucun");
  if (x > 1) RuMove(end, 1, x - 1);
  RebuildSentence();
}

void CRuFrParser::HaveNone() {
  // у вас нет прав: the owner is the subject of avoir, negated, and what it
  // lacks follows de (Vous n'avez pas de droits), where the analysis left
  // нет as the answer non.
  for (int k = 2; k + 2 < word_count; ++k) {
    in_word* none = words[k];
    in_word* owner = words[k - 1];
    in_word* thing = words[k + 1];
    if (none->cls != 'K' || !TextIs(none, "нет"_w1251) || owner->cls != 'R' || owner->text[0] == '\0' ||
        (k > 2 && std::strchr("*,:;", words[k - 2]->cls) == nullptr) || thing->cls != 'N' ||
        !GbHas(thing, kAgrCase, kCaseBitGenitive))
      continue;
    SetClass(none, 'Y');
    RuSetTranslation(none, "avoir");
    none->state = zq::kStateFixed;
    TakePersonNumber(none, owner);
    Set(none, ru::kNegation);
    Set(thing, ru::kNoArticle);
    if (in_word* de = RuInsert(k + 1, 'P', "de")) SetGb(de, kAgrAspect, 1);
    if (in_word* ne = RuInsert(k, 'K', "ne")) ne->state = zq::kStateFixed;
    RebuildSentence();
    k += 2;
  }
}

void CRuFrParser::GoingOn() {
  // Идёт загрузка: an act that is going on is in progress, which French
  // says after the act's noun (Chargement en cours, Gravure du disque en
  // cours). The analysis may have put the noun first already.
  auto act = [](const in_word* w) {
    if (w->cls != 'N' || (Gb(w, kAgrCase) != 0 && !GbHas(w, kAgrCase, kCaseBitNominative))) return false;
    const char* own = w->lemma != nullptr && w->lemma[0] != '\0' ? w->lemma : w->text;
    const std::string_view ru(own);
    if (ru.ends_with("ние"_w1251) || ru.ends_with("ка"_w1251) || ru.ends_with("пись"_w1251) ||
        ru.ends_with("иск"_w1251))
      return true;
    char first[kTranBufSize];
    FirstTranslation(w, first);
    return ActionNoun(w, first);
  };
  // Выполняется, производится name an act the same way, and only an act
  // follows them (Выполняется передача: Transfert en cours).
  auto performed = [](const in_word* w) {
    return TextIs(w, "выполняется"_w1251) || TextIs(w, "производится"_w1251) ||
           TextIs(w, "осуществляется"_w1251);
  };
  for (int k = 1; k + 1 < word_count; ++k) {
    in_word* goes = words[k];
    const bool going = goes->cls == 'V' && (TextIs(goes, "идёт"_w1251) || TextIs(goes, "идет"_w1251));
    // Only before its act: a thing before it is being carried out (Команда
    // выполняется: La commande est en cours d'exécution).
    const bool done =
        k == 1 && (goes->cls == 'V' || static_cast<unsigned char>(goes->cls) == "З"_c1251) && performed(goes);
    if (!going && !done) continue;
    int from = 1, to = k;  // the noun group: before the verb, or after it
    if (k == 1) {
      from = 2;
      to = 2;
      while (to < word_count && words[to]->cls != 0 && std::strchr("TANP", words[to]->cls) != nullptr) ++to;
    }
    if (to >= word_count || std::strchr("*,;:", words[k == 1 ? to : k + 1]->cls) == nullptr) return;
    in_word* head = nullptr;
    for (int j = from; j < to; ++j) {
      if (words[j]->cls == 0 || std::strchr("TANP", words[j]->cls) == nullptr) return;
      if (head == nullptr && words[j]->cls == 'N') head = words[j];
    }
    if (head == nullptr || (!done && !act(head))) return;
    // A state of the program named as a label: bare (Copie des fichiers en
    // cours, patientez).
    Set(head, ru::kNoArticle);
    SetClass(goes, 'D');
    RuSetTranslation(goes, "en cours");
    goes->state = zq::kStateFixed;
    if (k == 1) RuMove(to, 1, 1);
    RebuildSentence();
    return;
  }
}

void CRuFrParser::MissingThing() {
  // A label of a thing and отсутствует (the analysis has put the subject
  // first: Отсутствует профиль) is the message French writes with
  // manquant after its noun: Profil manquant; Отсутствуют значения,
  // Valeurs manquantes.
  if (sentence_mark != kLabelMark || word_count < 4) return;
  const int last = word_count - 2;
  in_word* verb = words[last];
  if (verb == nullptr || verb->cls != 'V' || !LemmaIs(verb, "отсутствовать"_w1251) || Gb(verb, kAgrTense) != 0 ||
      words[1]->cls != 'N' || (Gb(words[1], kAgrCase) != 0 && !GbHas(words[1], kAgrCase, kCaseBitNominative)))
    return;
  // The noun, its adjectives and its complement in the genitive (Nom de
  // fichier manquant).
  for (int k = 2; k < last; ++k) {
    const in_word* w = words[k];
    if (w == nullptr || w->cls == 0 || std::strchr("ANP", w->cls) == nullptr ||
        (w->cls == 'P' && std::strcmp(TranslationOf(w), "de") != 0))
      return;
  }
  SetClass(verb, 'A');
  SetEntry(verb, 'E');
  RuSetTranslation(verb, "manquant");
  RebuildSentence();
}

void CRuFrParser::RequiredThing() {
  // требуется with a thing for its subject (the analysis has put it first)
  // says the thing is required: Требуется аутентификация, Authentification
  // requise; Для этого требуется перезагрузка., Pour cela le redémarrage
  // est requis. Before an infinitive it stays il faut.
  bool changed = false;
  for (int k = 2; k < word_count; ++k) {
    in_word* verb = words[k];
    if (verb == nullptr || verb->cls != 'V' || !LemmaIs(verb, "требоваться"_w1251) || Gb(verb, kAgrTense) != 0 ||
        Gb(verb, kAgrPerson) != 3)
      continue;
    const in_word* next = words[k + 1];
    if (next != nullptr && next->cls == 'V') continue;
    // Back over the subject's complement in the genitive (Требуются права
    // администратора: Droits d'administrateur requis).
    int at = k - 1;
    while (at > 2 && words[at]->cls == 'N' && words[at - 1]->cls == 'P' &&
           std::strcmp(TranslationOf(words[at - 1]), "de") == 0 && words[at - 1]->text[0] == '\0')
      at -= 2;
    const in_word* subject = words[at];
    if (subject == nullptr || subject->cls != 'N' ||
        (Gb(subject, kAgrCase) != 0 && !GbHas(subject, kAgrCase, kCaseBitNominative)))
      continue;
    SetClass(verb, 'E');
    SetEntry(verb, 'A');
    RuSetTranslation(verb, "requis");
    SetGb(verb, kAgrShort, 1);
    if (in_word* x = RuInsert(k, 'X', kEtre)) {
      SetGb(x, kAgrPerson, 3);
      SetGb(x, kAgrNumber, Gb(verb, kAgrNumber));
    }
    RebuildSentence();
    changed = true;
    ++k;
  }
  (void)changed;
}

void CRuFrParser::PluralInformation() {
  // информация is les informations: as the subject it makes its verb and
  // participle plural too, past a complement of its own (Les informations
  // du fichier ne peuvent pas être chargées, sont indisponibles).
  for (int k = 1; k < word_count; ++k) {
    if (words[k]->cls != 'N' || Gb(words[k], kAgrNumber) == 0) continue;
    char first[kTranBufSize];
    FirstTranslation(words[k], first);
    if (std::strcmp(first, "information") != 0) continue;
    if (Gb(words[k], kAgrCase) != 0 && !GbHas(words[k], kAgrCase, kCaseBitNominative)) continue;
    int j = k + 1;
    while (j < word_count && words[j]->cls != 0 && std::strchr("PNATO", words[j]->cls) != nullptr &&
           !(words[j]->cls == 'N' && (Gb(words[j], kAgrCase) == 0 || GbHas(words[j], kAgrCase, kCaseBitNominative))))
      ++j;
    for (; j < word_count && words[j]->cls != 0 && std::strchr("KDVUXEA", words[j]->cls) != nullptr; ++j) {
      in_word* p = words[j];
      if (p->cls == 'A' && !GbSet(p, kAgrShort)) break;
      if (p->cls == 'K' || p->cls == 'D' || Gb(p, kAgrPerson) == 1 || Gb(p, kAgrPerson) == 2) continue;
      if (Gb(p, kAgrNumber) == 0) SetGb(p, kAgrNumber, 1);
    }
  }
}
