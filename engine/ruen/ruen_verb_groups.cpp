// Russian to English transfer: the verb group. "be" before a state, a
// short form or an adverb of degree, the negation that a negative word
// takes, sure that, in order to, worth doing, could not, when doing, a -ся
// verb read as a passive, and the terse status labels of messages.

#include <cstring>
#include <iterator>
#include <utility>

#include "common/char_class.h"
#include "common/cp_literal.h"
#include "common/misc_text.h"
#include "engine/lookup/class_letters.h"
#include "engine/fromru/fromru_actions.h"
#include "engine/ruen/ruen_parser.h"
#include "engine/ruen/ruen_transfer_words.h"
#include "engine/rules/parser_base.h"

using namespace zq::fromru;
using namespace zq::literals;
using namespace ruen_transfer;

void CRuEnParser::NegativeWordTakesTheNegation() {
  // Only a negative word that opens its clause, as a subject or an adverb
  // of time or place, carries the negation in English; an object before
  // the verb (Я ничего не вижу) keeps the verb's "not".
  bool changed = false;
  for (int k = 1; k + 2 < word_count; ++k) {
    const in_word* opener = words[k];
    in_word* neg = words[k + 1];
    if (k > 1 && std::strchr(",;:C", words[k - 1]->cls) == nullptr) continue;
    if (neg->cls != 'K' || !LemmaIs(neg, "не"_w1251)) continue;
    if (LemmaInList(opener, zq::RuList::negative_opener)) {
      SetClass(neg, kDeleted);
      changed = true;
    }
  }
  if (changed) RebuildSentence();
}

void CRuEnParser::DegreeBeforeShortForm() {
  bool changed = false;
  for (int k = 3; k + 1 < word_count; ++k) {
    in_word* a = words[k];
    const auto before = static_cast<unsigned char>(cls_string[k - 2]);
    const auto after = static_cast<unsigned char>(cls_string[k + 1]);
    if ((before != 'N' && before != 'R') || !IsDegreeWord(words[k - 1]) ||
        (after != '*' && after != ',' && after != ';'))
      continue;
    // велик has the noun велик (a bicycle) beside it; after a degree word
    // it is the short adjective.
    const bool big = a->cls == 'N' && (LemmaIs(a, "велик"_w1251) || LemmaIs(a, "великий"_w1251));
    // A full adjective there is the predicate too (Файл слишком большой).
    if (!big && a->cls != 'A') continue;
    if (big) {
      SetEntry(a, 'A');
      RuSetTranslation(a, "large");
    }
    SetClass(a, "З"_c1251);
    changed = true;
  }
  if (changed) RebuildSentence();
}

void CRuEnParser::BeBeforeDegree() {
  bool changed = false;
  for (int k = 3; k + 1 < word_count; ++k) {
    in_word* be = words[k];
    if (be->cls != 'X' || be->text[0] != '\0' || std::strcmp(TranOf(be), "be") != 0 || !IsDegreeWord(words[k - 1]) ||
        (words[k - 2]->cls != 'N' && words[k - 2]->cls != 'R'))
      continue;
    RuMove(k - 1, k);
    changed = true;
  }
  if (changed) RebuildSentence();
}

void CRuEnParser::StatesWithBe() {
  // The English verb and the word for its state after "is".
  static constexpr struct {
    const char* verb;
    const char* state;
  } kStates[] = {{"open", "open"},       {"close", "closed"},         {"lock", "locked"},
                 {"unlock", "unlocked"}, {"connect", "connected"},   {"disconnect", "disconnected"},
                 {"enable", "enabled"},  {"disable", "disabled"},     {"hide", "hidden"}};
  bool changed = false;
  for (int k = 1; k + 1 < word_count; ++k) {
    in_word* have = words[k];
    in_word* part = words[k + 1];
    if (have->cls != 'Y' || std::strcmp(TranOf(have), "have") != 0 || part->cls != 'E' ||
        std::strncmp(part->prefix_tran, "been ", 5) != 0)
      continue;
    // The verb as chosen: up to its first mark of grammar or other sense.
    char verb[kTranBufSize];
    strncpy0(verb, TranOf(part), kTranBufMax);
    verb[std::strcspn(verb, ";/[0123456789")] = '\0';
    for (const auto& st : kStates) {
      if (std::strcmp(verb, st.verb) != 0) continue;
      SetClass(have, 'X');
      RuSetTranslation(have, "be");
      RuSetPreText(part, "");
      SetClass(part, 'A');
      // A participle of the verb's entry would take the -ing of an
      // adjective made from a verb (disableding).
      SetEntry(part, 'A');
      RuSetTranslation(part, st.state);
      changed = true;
      break;
    }
  }
  if (changed) RebuildSentence();
}

void CRuEnParser::SureThat() {
  for (int k = 1; k + 1 < word_count; ++k) {
    in_word* sure = words[k];
    if ((sure->cls != 'E' && sure->cls != 'A') ||
        (!LemmaIs(sure, "уверить"_w1251) && !LemmaIs(sure, "уверенный"_w1251)))
      continue;
    RuSetTranslation(sure, "sure");
    SetClass(sure, 'A');
    SetEntry(sure, 'A');
    // Вы уверены, что хотите ...: the that-clause of the same person
    // names it again, where Russian drops it (Are you sure you want ...).
    if (k + 4 >= word_count || words[k + 1]->cls != ',' || words[k + 2]->cls != 'C' ||
        !LemmaIs(words[k + 2], "что"_w1251))
      return;
    in_word* v = words[k + 3];
    if (v->cls != 'V' || Gb(v, kAgrPerson) != 2) return;
    SetClass(words[k + 1], kDeleted);
    SetClass(words[k + 2], kDeleted);
    RuPrependPreText(v, "you ");
    RebuildSentence();
    return;
  }
}

void CRuEnParser::PurposeWithTo() {
  bool changed = false;
  for (int k = 1; k + 2 < word_count; ++k) {
    in_word* so = words[k];
    if (so->cls != 'C' || !LemmaIs(so, "чтобы"_w1251) || std::strncmp(TranOf(so), "in order to", 11) != 0 ||
        words[k + 1]->cls != 'V' || !GbZero(words[k + 1], kAgrPerson))
      continue;
    RuSetTranslation(so, "to");
    // English sets no comma before the purpose that closes a sentence.
    if (k > 1 && words[k - 1]->cls == ',') {
      SetClass(words[k - 1], kDeleted);
      changed = true;
    }
  }
  if (changed) RebuildSentence();
}

void CRuEnParser::ManageAsCommand() {
  if (word_count < 5 || words[1]->cls != 'N' || !LemmaIs(words[1], "управление"_w1251)) return;
  in_word* by = words[2];
  if ((by->cls != 'p' && by->cls != 'P') || by->text[0] != '\0' || std::strcmp(TranOf(by), "by") != 0) return;
  int j = 3;
  while (j + 1 < word_count && (words[j]->cls == 'A' || words[j]->cls == 'O')) ++j;
  if (words[j]->cls != 'N' || !GbHas(words[j], kAgrCase, kCaseBitInstrumental)) return;
  RuSetTranslation(words[1], "manage");
  SetClass(by, kDeleted);
  // The genitive after the object belongs to it (учётными записями
  // пользователей: user accounts); the rules that give a genitive its "of"
  // saw the instrumental as the head's and passed this one by.
  int g = j + 1;
  if (g + 1 < word_count && (words[g]->cls == 'T' || words[g]->cls == 't') && words[g]->text[0] == '\0') ++g;
  if (g + 1 < word_count && words[g]->cls == 'N' && GbHas(words[g], kAgrCase, kCaseBitGenitive) &&
      words[g]->prefix_tran[0] == '\0') {
    SetGb(words[g], kAgrCase, kCaseBitGenitive);
    if (in_word* of = RuInsert(j + 1, 'P', FromRuText(FromRuWord::kOf))) SetGb(of, kAgrAspect, 1);
  }
  RebuildSentence();
}

void CRuEnParser::WorthDoing() {
  // стоит before a place is where something stands (Он стоит у окна);
  // before a price it costs, which the dictionary's first sense says.
  bool changed = false;
  for (int k = 1; k + 2 < word_count; ++k) {
    in_word* w = words[k];
    in_word* p = words[k + 1];
    if (w->cls != 'V' || !LemmaIs(w, "стоить"_w1251) || p->cls != 'P') continue;
    if (LemmaInList(p, zq::RuList::place_preposition)) {
      RuSetTranslation(w, "stand");
      changed = true;
    }
  }
  if (changed) RebuildSentence();
  if (word_count < 5) return;
  // Не стоит удалять файл: the advice not to (You should not delete the
  // file); the negation has already taken its do.
  int k = 1;
  bool negated = false;
  if (word_count > 6 && words[1]->cls == 'X' && std::strcmp(TranslationOf(words[1]), "do") == 0 &&
      words[2]->cls == 'K' && LemmaIs(words[2], "не"_w1251)) {
    k = 3;
    negated = true;
  }
  in_word* w = words[k];
  if (k + 2 >= word_count || w->cls != 'V' || !LemmaIs(w, "стоить"_w1251) || Gb(w, kAgrTense) != 0 ||
      words[k + 1]->cls != 'B' ||
      words[k + 2]->cls != 'V' || Gb(words[k + 2], kAgrPerson) != 0)
    return;
  // Стоит сохранить файл: advice to the reader, You should save the file;
  // should has no forms to make.
  SetTranslation(w, negated ? "should not" : "should");
  for (int a : {kAgrNumber, kAgrTense, kAgrPerson}) w->agr[a] = 0;
  RuSetPreText(w, "you ");
  SetClass(words[k + 1], zq::cls::kDeleted);
  if (negated) {
    SetClass(words[1], zq::cls::kDeleted);
    SetClass(words[2], zq::cls::kDeleted);
  }
  RebuildSentence();
}

void CRuEnParser::CouldNotDo() {
  bool changed = false;
  for (int k = 1; k + 2 < word_count; ++k) {
    in_word* aux = words[k];
    in_word* no = words[k + 1];
    in_word* v = words[k + 2];
    if (aux == nullptr || aux->cls != 'X' || std::strcmp(TranslationOf(aux), "do") != 0 || no == nullptr ||
        no->cls != 'K' || v == nullptr || v->cls != 'V')
      continue;
    const bool past = Gb(aux, kAgrTense) == 1;
    const bool succeed = LemmaIs(v, "удаться"_w1251) || (!past && LemmaIs(v, "удаваться"_w1251));
    if (!succeed && !LemmaIs(v, "мочь"_w1251)) continue;
    if (Gb(aux, kAgrTense) > 1) continue;
    // The modal has no forms of its own to make: written as it stands
    // (could not, cannot).
    SetTranslation(aux, past ? "could" : "cannot");
    if (!past) SetClass(no, zq::cls::kDeleted);
    for (int a : {kAgrNumber, kAgrTense, kAgrPerson}) aux->agr[a] = 0;
    SetClass(v, zq::cls::kDeleted);
    if (k + 3 < word_count && words[k + 3]->cls == 'B') SetClass(words[k + 3], zq::cls::kDeleted);
    changed = true;
  }
  // может, мог before an infinitive: the modal as it stands (He can open
  // the file), not "is able to".
  for (int k = 1; k + 2 < word_count; ++k) {
    in_word* v = words[k];
    if ((v->cls != 'V' && v->cls != 'U') || !LemmaIs(v, "мочь"_w1251) || Gb(v, kAgrPerson) == 0 ||
        Gb(v, kAgrTense) > 1 ||
        words[k + 1]->cls != 'B' || words[k + 2]->cls != 'V' || Gb(words[k + 2], kAgrPerson) != 0 ||
        words[k - 1]->cls == 'K')
      continue;
    SetClass(v, 'X');
    SetTranslation(v, Gb(v, kAgrTense) == 1 ? "could" : "can");
    for (int a : {kAgrNumber, kAgrTense, kAgrPerson}) v->agr[a] = 0;
    SetClass(words[k + 1], zq::cls::kDeleted);
    changed = true;
  }
  // нельзя before an infinitive that opens the sentence says what cannot
  // be done, not that it is impossible.
  if (word_count > 3 && words[1]->cls == 'D' && LemmaIs(words[1], "нельзя"_w1251) && words[2]->cls == 'V' &&
      Gb(words[2], kAgrPerson) == 0) {
    SetTranslation(words[1], "cannot");
    changed = true;
  }
  // Этот файл нельзя открыть: the thing named before нельзя is what cannot
  // be done to (This file cannot be opened).
  for (int k = 2; k + 3 < word_count; ++k) {
    in_word* v = words[k + 2];
    if (words[k]->cls != 'D' || !LemmaIs(words[k], "нельзя"_w1251) || words[k - 1]->cls != 'N' ||
        words[k + 1]->cls != 'B' || v->cls != 'V' || Gb(v, kAgrPerson) != 0 || v->entry_cls != 'V' ||
        std::strchr("*,;:", words[k + 3]->cls) == nullptr)
      continue;
    SetTranslation(words[k], "cannot be");
    SetClass(words[k + 1], zq::cls::kDeleted);
    SetClass(v, 'E');
    for (int a : {kAgrNumber, kAgrTense, kAgrPerson}) v->agr[a] = 0;
    SetGb(v, kAgrPassive, 1);
    SetGb(v, kAgrShort, 1);
    changed = true;
  }
  // Невозможно открыть файл: the message of an action that failed, as
  // English software writes it most often.
  if (word_count > 4 && (words[1]->cls == 'D' || words[1]->cls == 'A') &&
      (LemmaIs(words[1], "невозможно"_w1251) || LemmaIs(words[1], "невозможный"_w1251)) && words[2]->cls == 'B' &&
      words[3]->cls == 'V' && Gb(words[3], kAgrPerson) == 0) {
    SetClass(words[1], 'D');
    SetTranslation(words[1], "could not");
    SetClass(words[2], zq::cls::kDeleted);
    changed = true;
  }
  if (changed) RebuildSentence();
}

void CRuEnParser::WhenDoing() {
  bool changed = false;
  for (int k = 1; k + 2 < word_count; ++k) {
    in_word* at = words[k];
    // для before the noun of an action is its purpose: for doing it (Папка
    // для сохранения файлов: Folder for saving files).
    const bool purpose = at->cls == 'P' && LemmaIs(at, "для"_w1251);
    if (at->cls != 'P' || (!LemmaIs(at, "при"_w1251) && !purpose)) continue;
    int j = k + 1;
    in_word* place = nullptr;
    if ((words[j]->cls == 'T' || words[j]->cls == 't') && words[j]->text[0] == '\0' && TranOf(words[j])[0] == '\0')
      place = words[j++];
    if (j + 1 >= word_count) continue;
    in_word* act = words[j];
    if (act->cls != 'N' || !GbZero(act, kAgrNumber)) continue;
    // The sense the lexical choice would take: up to its first mark.
    char first[kTranBufSize];
    strncpy0(first, TranOf(act), kTranBufMax);
    first[std::strcspn(first, ";/[0123456789")] = '\0';
    const char* blank = std::strchr(first, ' ');
    const std::size_t word = blank != nullptr ? static_cast<std::size_t>(blank - first) : std::strlen(first);
    // The commonest actions of help text, whose nouns the dictionaries
    // give as the name of the thing done (нажатие: click, запуск: startup).
    static constexpr struct {
      const char* noun;
      const char* doing;
    } kDoing[] = {
        {"запуск"_w1251, "starting"},       {"выбор"_w1251, "selecting"},       {"нажатие"_w1251, "clicking"},
        {"использование"_w1251, "using"},   {"работа"_w1251, "working"},        {"создание"_w1251, "creating"},
        {"получение"_w1251, "receiving"},   {"открытие"_w1251, "opening"},      {"печать"_w1251, "printing"},
        {"отправка"_w1251, "sending"},      {"загрузка"_w1251, "loading"},      {"изменение"_w1251, "changing"},
        {"чтение"_w1251, "reading"},        {"подключение"_w1251, "connecting"}, {"щелчок"_w1251, "clicking"},
        {"попытка"_w1251, "trying"},        {"выполнение"_w1251, "running"},    {"проверка"_w1251, "checking"},
        {"выход"_w1251, "exiting"},         {"удаление"_w1251, "deleting"},     {"экспорт"_w1251, "exporting"},
        {"импорт"_w1251, "importing"},      {"сравнение"_w1251, "comparing"},   {"поиск"_w1251, "searching"},
        {"перемещение"_w1251, "moving"},    {"обработка"_w1251, "processing"},  {"запись"_w1251, "writing"},
        {"вызов"_w1251, "calling"},         {"ввод"_w1251, "entering"},         {"добавление"_w1251, "adding"},
        {"закрытие"_w1251, "closing"},      {"сохранение"_w1251, "saving"},     {"копирование"_w1251, "copying"},
        {"установка"_w1251, "installing"},  {"обновление"_w1251, "updating"},   {"переименование"_w1251, "renaming"},
        {"рисование"_w1251, "drawing"},     {"редактирование"_w1251, "editing"}, {"отключение"_w1251, "disabling"},
        {"включение"_w1251, "enabling"},    {"анализ"_w1251, "parsing"},        {"разбор"_w1251, "parsing"},
        {"инициализация"_w1251, "initializing"}, {"распаковка"_w1251, "unpacking"}, {"создании"_w1251, "creating"},
    };
    const char* doing = nullptr;
    for (const auto& d : kDoing)
      if (LemmaIs(act, d.noun)) doing = d.doing;
    // A phrase entry (удалении файлов: deleting files) keeps its own words.
    if (doing == nullptr || blank != nullptr) {
      if (word < 5 || std::strncmp(first + word - 3, "ing", 3) != 0) continue;
      doing = first;
    }
    RuSetTranslation(act, doing);
    if (place != nullptr) SetClass(place, kDeleted);
    const in_word* before = words[k - 1];
    if (purpose)
      RuSetTranslation(at, "for");
    else if (before->cls == 'N' && (LemmaIs(before, "ошибка"_w1251) || LemmaIs(before, "сбой"_w1251)))
      SetClass(at, kDeleted);
    else
      RuSetTranslation(at, "when");
    in_word* of = words[j + 1];
    // нажатие на кнопку: the click is on the thing clicked.
    const bool click = LemmaIs(act, "нажатие"_w1251) || LemmaIs(act, "щелчок"_w1251);
    if (click && of->cls == 'P' && (LemmaIs(of, "на"_w1251) || LemmaIs(of, "по"_w1251))) {
      SetClass(of, kDeleted);
      in_word* t = words[j + 2];
      if (j + 3 < word_count && (t->cls == 'T' || t->cls == 't') && t->text[0] == '\0') Set(t, ru::kDefinite);
    } else if (of->cls == 'P' && of->text[0] == '\0' && std::strcmp(TranOf(of), FromRuText(FromRuWord::kOf)) == 0) {
      SetClass(of, kDeleted);
      in_word* t = words[j + 2];
      if (j + 3 < word_count && (t->cls == 'T' || t->cls == 't') && t->text[0] == '\0') {
        Set(t, ru::kDefinite);
      } else if (j + 3 < word_count && t->cls == 'N' && GbHas(t, kAgrCase, kCaseBitGenitive)) {
        // A genitive in -а, -я, -ы, -и is a singular one (программы, not
        // the plural its nominative reading gave): the object it names is
        // a definite one.
        const std::size_t n = std::strlen(t->text);
        const auto last = static_cast<unsigned char>(n > 0 ? t->text[n - 1] : '\0');
        if (n > 1 && (last == "а"_c1251 || last == "я"_c1251 || last == "ы"_c1251 || last == "и"_c1251)) {
          SetGb(t, kAgrNumber, 0);
          Clear(t, ru::kPlural);
          if (in_word* the = RuInsert(j + 2, 'T', "")) Set(the, ru::kDefinite);
        } else if (std::strncmp(TranOf(t), "data", 4) == 0 && (TranOf(t)[4] == '\0' || TranOf(t)[4] == ';')) {
          // данных: English data takes no plural ending.
          SetGb(t, kAgrNumber, 0);
          Clear(t, ru::kPlural);
        }
      }
    }
    changed = true;
  }
  if (changed) RebuildSentence();
}

void CRuEnParser::ReflexiveAsPassive() {
  // Verbs of documentation whose -ся says what is done to a thing (Формат
  // используется: The format is used); the dictionaries give their -ся
  // entries the senses of the intransitive verb (удаляться: retire), so
  // the English verb is named here.
  static constexpr struct {
    const char* reflexive;
    const char* verb;
  } kPassives[] = {
      {"использоваться"_w1251, "use"},      {"сохраняться"_w1251, "save"},      {"удаляться"_w1251, "delete"},
      {"создаваться"_w1251, "create"},      {"отображаться"_w1251, "display"},  {"показываться"_w1251, "show"},
      {"загружаться"_w1251, "load"},        {"поддерживаться"_w1251, "support"}, {"требоваться"_w1251, "require"},
      {"применяться"_w1251, "apply"},       {"обрабатываться"_w1251, "process"}, {"копироваться"_w1251, "copy"},
      {"записываться"_w1251, "write"},      {"задаваться"_w1251, "set"},         {"игнорироваться"_w1251, "ignore"},
      {"добавляться"_w1251, "add"},         {"заменяться"_w1251, "replace"},     {"проверяться"_w1251, "check"},
      {"пропускаться"_w1251, "skip"},       {"рекомендоваться"_w1251, "recommend"}, {"указываться"_w1251, "specify"},
      {"отправляться"_w1251, "send"},       {"устанавливаться"_w1251, "install"}, {"вызываться"_w1251, "call"},
      {"выполняться"_w1251, "perform"},     {"передаваться"_w1251, "transfer"},  {"генерироваться"_w1251, "generate"},
      {"определяться"_w1251, "determine"},  {"допускаться"_w1251, "allow"},      {"разрешаться"_w1251, "allow"},
      {"шифроваться"_w1251, "encrypt"},     {"экспортироваться"_w1251, "export"}, {"импортироваться"_w1251, "import"},
      {"храниться"_w1251, "store"},         {"назначаться"_w1251, "assign"},     {"настраиваться"_w1251, "configure"},
      {"запрашиваться"_w1251, "request"},   {"считываться"_w1251, "read"},       {"перезаписываться"_w1251, "overwrite"},
      {"выводиться"_w1251, "display"},      {"включаться"_w1251, "enable"},      {"отключаться"_w1251, "disable"},
  };
  // And those whose -ся is what a thing does by itself (Окно открывается:
  // The window opens), where the dictionaries give a person's senses
  // (greet, retire).
  static constexpr struct {
    const char* reflexive;
    const char* verb;
  } kByItself[] = {
      {"открываться"_w1251, "open"},      {"открыться"_w1251, "open"},     {"закрываться"_w1251, "close"},
      {"закрыться"_w1251, "close"},       {"запускаться"_w1251, "start"},  {"запуститься"_w1251, "start"},
      {"останавливаться"_w1251, "stop"},  {"остановиться"_w1251, "stop"},  {"завершаться"_w1251, "finish"},
      {"завершиться"_w1251, "finish"},
  };
  for (int k = 1; k + 1 < word_count; ++k) {
    in_word* v = words[k];
    if (v->cls != 'V' || Gb(v, kAgrPerson) == 0 || GbHas(v, kAgrFlags, kFlImperative)) continue;
    for (const auto& p : kByItself)
      if (LemmaIs(v, p.reflexive)) RuSetTranslation(v, p.verb);
  }
  bool changed = false;
  for (int k = 2; k + 1 < word_count; ++k) {
    in_word* v = words[k];
    if (v->cls != 'V' || Gb(v, kAgrPerson) != 3 || Gb(v, kAgrTense) > 1 || GbHas(v, kAgrFlags, kFlImperative))
      continue;
    const char* verb = nullptr;
    for (const auto& p : kPassives)
      if (LemmaIs(v, p.reflexive)) verb = p.verb;
    if (verb == nullptr) continue;
    // The thing done to is the subject in front of the verb; a person
    // (a pronoun) does it to themselves.
    int b = k - 1;
    while (b > 0 && (words[b]->cls == 'K' || words[b]->cls == 'D')) --b;
    // A quoted name after the noun is the noun's (Метод «rsync»
    // используется).
    if (static_cast<unsigned char>(words[b]->cls) == "у"_c1251) {
      int open = b - 1;
      while (open > 1 && static_cast<unsigned char>(words[open]->cls) != "х"_c1251) --open;
      if (static_cast<unsigned char>(words[open]->cls) == "х"_c1251) b = open - 1;
    }
    // A name in Latin letters is a thing too (Crypt не поддерживается).
    const auto subject = static_cast<unsigned char>(words[b]->cls);
    if (subject != 'N' && subject != zq::cls::kUnknownCapital && subject != zq::cls::kUnknown) continue;
    const unsigned char tense = Gb(v, kAgrTense), number = Gb(v, kAgrNumber);
    in_word* be = RuInsert(k, 'X', "be");
    if (be == nullptr) continue;
    SetGb(be, kAgrTense, tense);
    SetGb(be, kAgrPerson, 3);
    SetGb(be, kAgrNumber, number);
    SetClass(v, 'E');
    RuSetTranslation(v, verb);
    for (int a : {kAgrNumber, kAgrTense, kAgrPerson}) v->agr[a] = 0;
    SetGb(v, kAgrPassive, 1);
    SetGb(v, kAgrShort, 1);
    changed = true;
    ++k;
  }
  if (changed) RebuildSentence();
}

void CRuEnParser::TerseStatusLabel() {
  // A line without a final stop is a label or a status field.
  if (sentence_mark != 10 || word_count < 5) return;
  int be = 0;
  for (int k = 1; k + 1 < word_count; ++k) {
    const in_word* w = words[k];
    if (w->cls == 'X' && w->text[0] == '\0' && std::strcmp(TranOf(w), "be") == 0 && GbZero(w, kAgrTense)) {
      if (be != 0) return;
      be = k;
    } else if (std::strchr("VxYUBXE", w->cls) != nullptr && k != word_count - 2) {
      return;  // a verb of its own
    }
  }
  if (be < 2 || words[be - 1]->cls != 'N') return;
  int k = be + 1;
  while (k + 1 < word_count && (words[k]->cls == 'K' || words[k]->cls == 'D')) ++k;
  // The state closes the line: a participle or an adjective.
  if (k != word_count - 2 || (words[k]->cls != 'E' && words[k]->cls != 'A')) return;
  SetClass(words[be], kDeleted);
  RebuildSentence();
}
