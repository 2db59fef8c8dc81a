// The analysis's messages and labels of an interface: a failure reported
// (Failed to, Error loading, There was an error, Missing), a question put
// to the reader (Are you sure, Would you like), an instruction (Please,
// Click to, Check this box to) and a label that names a command (Open
// script, Mount point, Save and close, Undo typing).

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string_view>

#include "common/cp_literal.h"
#include "common/misc.h"
#include "common/word_queue.h"
#include "engine/core/engine.h"
#include "engine/enru/enru_parser.h"
#include "engine/enru/enru_synt_readings.h"
#include "engine/lookup/class_letters.h"
#include "engine/rules/case_actions.h"
#include "engine/rules/parser_base.h"

using namespace enru_synt;
using zq::EnList;
using zq::enru::WordInList;

// A heading that opens with "Setting" and what is set names the act of
// setting it up (Setting permissions: Настройка разрешений), not one
// setting, the параметр of a settings list.
void CEnRuParser::ReadSettingHeading() {
  using namespace zq::literals;
  if (word_count < 4 || std::strchr("GN", cls_string[1]) == nullptr || std::strcmp(words[1]->text, "Setting") != 0) return;
  if (std::strchr("NT", cls_string[2]) == nullptr) return;
  for (short k = 2; k < word_count; ++k)
    if (std::strchr("VXUЗ"_w1251, cls_string[k]) != nullptr) return;
  SetTranslation(words[1], "настройка"_w1251);
  RebuildSentence();
}

// "Please" asks, it does not please: at the start of an instruction it is
// пожалуйста with its comma, and the verb after it is the command; after a
// comma at the end it is пожалуйста alone.
void CEnRuParser::ReadPlease() {
  if (!(sentence_words.MayHold("please"))) return;
  using namespace zq::literals;
  bool changed = false;
  for (short k = 1; k + 1 < word_count; ++k) {
    in_word* please = words[k];
    if (please == nullptr || !WordInList(please, EnList::word_please)) continue;
    in_word* next = words[k + 1];
    const auto before = static_cast<unsigned char>(cls_string[k - 1]);
    const auto after = static_cast<unsigned char>(cls_string[k + 1]);
    // "do not" before the verb leaves its "not" next to please (Please do
    // not close the window).
    const bool doNot = after == 'K' || after == "в"_c1251;
    // After a comma it opens the request that follows a condition or a
    // report (If the problem persists, please contact ...; Error, please
    // try again), not the verb "please".
    if ((before == '*' || before == ',') && (after == 'V' || doNot || MayBeVerb(next))) {
      SetWordClass(k, "D");
      please->entry_cls = 'D';
      SetTranslation(please, "пожалуйста,"_w1251);
      // A request is told to the reader even on a line without a stop
      // (Please wait...: Пожалуйста, подождите...), never a label's name of
      // an action.
      if (sentence_mark == 0 || sentence_mark == '\n' || sentence_mark == ' ') sentence_mark = '.';
      if (after != 'V' && !doNot) {
        SetWordClass(static_cast<short>(k + 1), "V");
        if (next->agr[zq::kAgrCase] == 0) next->agr[zq::kAgrCase] = zq::kCaseBitAccusative;
      }
      changed = true;
    } else if (before == ',' && after == '*') {
      SetWordClass(k, "D");
      please->entry_cls = 'D';
      SetTranslation(please, "пожалуйста"_w1251);
      changed = true;
    } else if (before == '*' && (after == ',' || after == 'j') && k + 2 < word_count &&
               (cls_string[k + 2] == 'V' || MayBeVerb(words[k + 2]))) {
      // Its own comma after it (Please, choose the file): the request all
      // the same, the comma kept.
      SetWordClass(k, "D");
      please->entry_cls = 'D';
      please->var_count = 0;
      SetTranslation(please, "пожалуйста"_w1251);
      if (sentence_mark == 0 || sentence_mark == '\n' || sentence_mark == ' ') sentence_mark = '.';
      if (cls_string[k + 2] != 'V') {
        SetWordClass(static_cast<short>(k + 2), "V");
        if (words[k + 2]->agr[zq::kAgrCase] == 0) words[k + 2]->agr[zq::kAgrCase] = zq::kCaseBitAccusative;
      }
      changed = true;
    }
  }
  if (changed) RebuildSentence();
}

// A message that opens with "Failed to" or "Unable to" reports one act that
// did not come off, as "Could not" does: Не удалось открыть файл, Не
// удаётся подключиться, where word by word the failure would read as an
// adjective (Неудачный открыть).
void CEnRuParser::ReadFailedTo() {
  using namespace zq::literals;
  const auto Failed = [this](const in_word* w) { return IsWord(w, "failed") != 0 || (w != nullptr && w == unable_past); };
  if (word_count < 5) return;
  // A subject noun before it (The program failed to open the file) is the
  // one the act did not come off for: Программе не удалось открыть файл.
  short at = 1;
  if (cls_string[at] == 'T') ++at;
  while (at < word_count && cls_string[at] == 'A') ++at;
  in_word* subject = nullptr;
  in_word* pronoun = nullptr;
  // A name the dictionaries lack is such a subject too (GStreamer failed
  // to initialize: GStreamer не удалось инициализироваться).
  const auto own = static_cast<unsigned char>(cls_string[at]);
  const bool named = (own == zq::cls::kUnknownCapital || own == zq::cls::kUnknown) && at == 1 &&
                     std::isupper(static_cast<unsigned char>(words[at]->text[0]));
  if (at + 3 < word_count && (at > 1 || named) && (own == 'N' || named) && Failed(words[at + 1])) {
    subject = words[at];
    ++at;
  } else if (word_count > 5 && cls_string[1] == 'R' && Failed(words[2])) {
    // A pronoun subject: it is the one the act did not come off for (Ему
    // не удалось), and "it" of a thing goes (It failed to start: Не удалось
    // запуститься).
    pronoun = words[1];
    at = 2;
  } else if (word_count > 6 && cls_string[2] == ':' && (Failed(words[3]) || IsWord(words[3], "unable") != 0)) {
    // A label and its colon leave the message after them without a
    // subject (Error: failed to open the file: Ошибка: не удалось открыть
    // файл).
    at = 3;
  } else {
    at = 1;
  }
  in_word* head = words[at];
  in_word* to = words[at + 1];
  in_word* verb = words[at + 2];
  if (head == nullptr || to == nullptr || verb == nullptr || !WordInList(to, EnList::preposition_to)) return;
  const bool failed = Failed(head);
  if (!failed && IsWord(head, "unable") == 0) return;
  // The verb: its own reading, or one the lookup offers beside a noun or
  // an adjective (open, print).
  // After "Failed to" any word with a verb reading is that verb, even one
  // that reads first as a noun (Failed to resolve the name).
  if (verb->cls != 'V' && (verb->tran == nullptr || !HasVerbReading(verb->tran) || (verb->entry_cls == 'N' && !failed)))
    return;
  SetTranslation(head, failed ? "не удалось"_w1251 : "не удаётся"_w1251);
  zq::enru::SetClass(head, 'U');
  // With an object of its own the verb's subject is the one the act failed
  // for (Программе не удалось открыть файл); without one the subject is
  // what could not be acted on (The file failed to open: Файл не удалось
  // открыть).
  bool subjectAhead = false;
  if (subject != nullptr) {
    subject->agr[zq::kAgrCase] = zq::kCaseBitDative;
    const short after = static_cast<short>(at + 3);
    subjectAhead = after < word_count && std::strchr("TNAMn#", cls_string[after]) != nullptr;
  }
  if (pronoun != nullptr) {
    const char* dative = DativeOfPronoun(pronoun);
    if (dative != nullptr) {
      SetTranslation(pronoun, dative);
      zq::enru::SetClass(pronoun, 'D');
    } else {
      zq::enru::SetClass(pronoun, zq::cls::kDeleted);
    }
  }
  zq::enru::SetClass(to, zq::cls::kDeleted);
  zq::enru::SetClass(verb, 'V');
  verb->agr[zq::kAgrPerson] = 0;
  verb->agr[zq::kAgrNumber] = 0;
  verb->agr[zq::kAgrTense] = 0;
  zq::SetGb(verb, zq::kAgrAspect, 1);
  // One act, even where the perfective only adds a prefix (напечатать).
  verb->agr[zq::kAgrFlags] |= zq::kFlActDone;
  RebuildSentence();
  // The relations read a noun phrase before the verb as its subject, in
  // the nominative: a preposition that Russian does not write, with the
  // dative, keeps the dative of the one the act failed for.
  if (subjectAhead) {
    if (in_word* p = InsertNewWord(1, 'P', ""); p != nullptr) {
      p->entry_cls = 'P';
      p->agr[zq::kAgrCase] = zq::kCaseBitDative;
      RebuildSentence();
    }
  }
}

// "Not allowed to" opening a message says the act is forbidden: не
// разрешено and the infinitive (Not allowed to set owner: Не разрешено
// задать владельца), where word by word an adjective stood before it
// (Не разрешённое задать); "You are not allowed to" forbids it to the
// reader, in the dative (Вам не разрешено сохранить конфигурацию).
void CEnRuParser::ReadNotAllowedTo() {
  using namespace zq::literals;
  if (word_count < 6) return;
  short at = 1;
  in_word* pronoun = nullptr;
  if (word_count > 7 && cls_string[1] == 'R' && WordInList(words[2], EnList::present_of_be)) {
    pronoun = words[1];
    at = 3;
  }
  in_word* allowed = words[at + 1];
  in_word* verb = words[at + 3];
  if (!WordInList(words[at], EnList::negation_not) || IsWord(allowed, "allowed") == 0 ||
      !WordInList(words[at + 2], EnList::preposition_to))
    return;
  const char* dative = pronoun != nullptr ? DativeOfPronoun(pronoun) : nullptr;
  if (pronoun != nullptr && dative == nullptr) return;
  if (verb->cls != 'V' && (verb->tran == nullptr || !HasVerbReading(verb->tran) || IsSForm(verb))) return;
  SetTranslation(allowed, "не разрешено"_w1251);
  zq::enru::SetClass(allowed, 'U');
  allowed->entry_cls = 'U';
  allowed->var_count = 0;
  for (short i = 1; i < at + 1; ++i)
    if (words[i] != pronoun) zq::enru::SetClass(words[i], zq::cls::kDeleted);
  zq::enru::SetClass(words[at + 2], zq::cls::kDeleted);
  if (pronoun != nullptr) {
    SetTranslation(pronoun, dative);
    zq::enru::SetClass(pronoun, 'D');
  }
  zq::enru::SetClass(verb, 'V');
  verb->agr[zq::kAgrPerson] = 0;
  verb->agr[zq::kAgrNumber] = 0;
  verb->agr[zq::kAgrTense] = 0;
  RebuildSentence();
}

// A message that is a noun phrase and "failed" (Connection failed, The
// download failed.) reports the failure of the thing: Сбой соединения, the
// thing in the genitive after сбой; word by word it would read as an
// adjective (Соединение неудачное) or a past with no verb of its own.
void CEnRuParser::ReadFailedLabel() {
  using namespace zq::literals;
  const short last = static_cast<short>(word_count - 2);
  // "Failed" alone, or before a colon or a bracket that says why, is the
  // failure itself (Failed: network error: Ошибка: ошибка сети), not a
  // past with no subject.
  if (last >= 1 && IsWord(words[1], "failed") != 0 && (last == 1 || std::strchr(":(", cls_string[2]) != nullptr)) {
    SetWordClass(1, "N");
    words[1]->entry_cls = 'N';
    SetTranslation(words[1], "ошибка"_w1251);
    RebuildSentence();
    return;
  }
  if (last < 2 || IsWord(words[last], "failed") == 0) return;
  // A command's verb before it names its act as a noun does (Update
  // failed: Сбой обновления).
  if (last == 2 && cls_string[1] == 'V' && HasNounReading(words[1]->tran)) {
    SetWordClass(1, "N");
    words[1]->entry_cls = 'N';
    RebuildSentence();
  }
  const auto before = static_cast<unsigned char>(cls_string[last - 1]);
  if (before != zq::cls::kNoun && before != 'n') return;
  for (short k = 1; k < last; ++k)
    if (std::strchr("TANn#?", cls_string[k]) == nullptr &&
        static_cast<unsigned char>(cls_string[k]) != zq::cls::kUnknownCapital)
      return;
  in_word* failed = words[last];
  SetWordClass(last, "N");
  failed->entry_cls = 'N';
  SetTranslation(failed, "сбой"_w1251);
  MoveBefore(1, last, 1);
  RebuildSentence();
  // "of" that Russian does not write: the thing in the genitive.
  if (in_word* of = InsertNewWord(2, 'P', ""); of != nullptr) {
    of->entry_cls = 'P';
    of->agr[zq::kAgrCase] = zq::kCaseBitGenitive;
    RebuildSentence();
  }
}

// A label of the dictionary (Don't save: Не сохранять) after a subject
// is that subject's verb denied (If you don't save the file: Если вы не
// сохраните файл), not a noun: its verb takes the subject's person, and
// after "if" or "when" the one act to come (the perfective).
void CEnRuParser::ReadDeniedLabelVerb() {
  using namespace zq::literals;
  bool changed = false;
  for (short k = 2; k + 1 < word_count; ++k) {
    in_word* w = words[k];
    if (w == nullptr || w->mark != 'w' || cls_string[k] != zq::cls::kNoun || w->tran == nullptr) continue;
    if (strncasecmp(w->text, "don't ", 6) != 0 && strncasecmp(w->text, "doesn't ", 8) != 0) continue;
    const char* t = w->tran;
    if (t[0] == 'W' && t[1] != '\0') t += 2;
    if (std::strncmp(t, "не "_w1251, 3) != 0 || std::strchr(t + 3, ' ') != nullptr || std::strchr(t + 3, ';') != nullptr)
      continue;
    const in_word* who = words[k - 1];
    if (cls_string[k - 1] != 'R' && cls_string[k - 1] != zq::cls::kNoun) continue;
    char verb[kTranBufSize];
    std::snprintf(verb, sizeof verb, "%s", t + 3);
    bool condition = false;
    for (short j = static_cast<short>(k - 2); j >= 1 && !condition; --j)
      condition = WordInList(words[j], EnList::if_when);
    SetWordClass(k, "V");
    w->entry_cls = 'V';
    w->mark = 0;
    SetTranslation(w, verb);
    std::snprintf(w->prefix_tran, sizeof w->prefix_tran, "%s", "не "_w1251);
    w->agr[zq::kAgrTense] = 0;
    w->agr[zq::kAgrPerson] = who->agr[zq::kAgrPerson] != 0 ? who->agr[zq::kAgrPerson] : 3;
    w->agr[zq::kAgrNumber] = who->agr[zq::kAgrNumber];
    w->agr[zq::kAgrCase] = zq::kCaseBitAccusative;
    if (condition) w->agr[zq::kAgrFlags] |= zq::kFlActDone;
    changed = true;
  }
  if (changed) RebuildSentence();
}

// "Are you sure (that) you want to ...?" asks the reader to confirm: Вы
// уверены, что хотите ...? The question is the clause after it; "sure"
// alone would read as верный and the inverted "are you" as a question
// of its own (Вы верны вы захотеть).
void CEnRuParser::ReadAreYouSure() {
  using namespace zq::literals;
  if (word_count < 5) return;
  in_word* are = words[1];
  in_word* you = words[2];
  in_word* sure = words[3];
  if (are == nullptr || you == nullptr || sure == nullptr) return;
  if (IsWord(are, "are") == 0 || IsWord(you, "you") == 0 || IsWord(sure, "sure") == 0) return;
  in_word* next = words[4];
  const bool that = next != nullptr && IsWord(next, "that") != 0;
  const bool clause = that || (next != nullptr && next->cls == 'R');
  if (!clause && next != nullptr && next->cls != '*') return;
  SetTranslation(sure, clause ? "уверены, что"_w1251 : "уверены"_w1251);
  zq::enru::SetClass(sure, 'D');
  zq::enru::SetClass(are, zq::cls::kDeleted);
  if (that) zq::enru::SetClass(next, zq::cls::kDeleted);
  // The reader is already named: Вы уверены, что хотите удалить файл?, not
  // a second вы.
  in_word* second = that ? words[5] : next;
  if (clause && second != nullptr && IsWord(second, "you") != 0) {
    const short verbAt = static_cast<short>(that ? 6 : 5);
    if (verbAt < word_count && cls_string[verbAt] == 'V') {
      zq::enru::SetClass(second, zq::cls::kDeleted);
      SetGb(words[verbAt], zq::kAgrPerson, 2);
      words[verbAt]->agr[zq::kAgrNumber] = 1;
    }
  }
  RebuildSentence();
}

// "There was an error" reports that a failure happened: Russian says
// Произошла ошибка, Возникла проблема, with the verb first and no "there"
// (There was an error while exporting the key: Произошла ошибка при
// экспорте ключа), where word by word Здесь было ошибкой stood.
void CEnRuParser::ReadThereWasError() {
  using namespace zq::literals;
  for (short k = 1; k + 3 < word_count; ++k) {
    if (!WordInList(words[k], EnList::word_there)) continue;
    const auto before = static_cast<unsigned char>(cls_string[k - 1]);
    if (before != zq::cls::kBound && before != ',' && before != 'C' && before != 'j') continue;
    if (!WordInList(words[k + 1], EnList::past_of_be)) continue;
    short n = static_cast<short>(k + 2);
    if (WordInList(words[n], EnList::indefinite_article_or_some)) ++n;
    if (n >= word_count) continue;
    const zq::WordLists::Item* found = zq::enru::WordMatch(words[n], EnList::failure_happened);
    if (found == nullptr) continue;
    // An -ing form right after it names the act during which it happened:
    // при and the act (There was an error getting information: Произошла
    // ошибка при получении информации), as after while.
    if (in_word* act = WordAt(n + 1); act != nullptr && cls_string[n + 1] == 'N') {
      const std::size_t len = strnlen(act->text, kWordTextMax);
      if (len > 5 && strcasecmp(act->text + len - 3, "ing") == 0) {
        if (in_word* at = InsertNewWord(n + 1, 'P', "при"_w1251, 'P'); at != nullptr) {
          at->agr[zq::kAgrCase] = zq::kCaseBitPrepositional;
          act->agr[zq::kAgrCase] = zq::kCaseBitPrepositional;
          act->entry_cls = 'G';
          RebuildSentence();
        }
      }
    }
    // The verb rides in front of the noun, so that the noun's phrase
    // keeps its order (Произошла ошибка получения информации).
    char happened[kPrefixTranSize];
    std::snprintf(happened, sizeof happened, "%.*s ", static_cast<int>(found->value.size()), found->value.data());
    PrependPreText(words[n], happened);
    for (short i = k; i < n; ++i) zq::enru::SetClass(words[i], zq::cls::kDeleted);
    if (cls_string[n] != 'N') SetWordClass(n, "N");
    RebuildSentence();
    return;
  }
}

// Interface labels opened by "open" name the command far more often than
// a thing that is open (Open script: Открыть сценарий, Open...: Открыть...,
// Open URL: Открыть URL); a thing open has a verb to say so (Open files
// are listed).
void CEnRuParser::ReadOpenLabel() {
  if (word_count < 3 || IsWord(words[1], "open") == 0 || cls_string[1] != 'A' || !MayBeVerb(words[1])) return;
  for (short k = 2; k < word_count; ++k)
    if (std::strchr("VXUY", cls_string[k]) != nullptr) return;
  SetWordClass(1, "V");
  if (words[1]->agr[zq::kAgrCase] == 0) words[1]->agr[zq::kAgrCase] = zq::kCaseBitAccusative;
  RebuildSentence();
}

// A label of two words, an act and what belongs to it, names one thing:
// the second word is the head and the act follows in the genitive (Mount
// Options: Параметры монтирования, Sort Order: Порядок сортировки, Search
// depth: Глубина поиска), where the verb's reading made a command of it
// (Смонтировать параметры). A mode, an order or a depth is nothing a
// command acts on; options and settings are, for the verbs that change or
// keep them (Reset Settings, Save Options), so those stay commands. A
// folder or a place is an object of most verbs (Open Folder): only the
// acts that put or take files there name it (Download folder: Папка
// загрузки).
void CEnRuParser::ReadActLabel() {
  if (word_count != 4 || cls_string[3] != '*' || words[1]->kind != zq::kWordKind || words[2]->kind != zq::kWordKind)
    return;
  in_word* act = words[1];
  const in_word* head = words[2];
  if (act->entry_cls != 'V' || static_cast<unsigned char>(cls_string[2]) != zq::cls::kNoun) return;
  const bool property = WordInList(head, EnList::label_property_noun);
  const bool setting = WordInList(head, EnList::label_settings_noun);
  const bool place = WordInList(head, EnList::label_place_noun);
  if (!property && !setting && !place) return;
  // A verb that changes or keeps a value is a command whatever it acts on
  // (Change mode: Изменить режим, Reset Settings: Сбросить параметры);
  // options and settings are made, opened and managed too.
  if (WordInList(act, EnList::value_changing_verb)) return;
  if (setting && WordInList(act, EnList::settings_managing_verb)) return;
  if (place && !WordInList(act, EnList::place_filling_verb)) return;
  char noun[kTranBufSize];
  if (!RegularActionReading(act->tran, noun)) return;
  SetTranslation(act, noun);
  SetWordClass(1, "N");
  // As an -ing form's: the generation makes a verb's sense its act's noun;
  // marked as its head's modifier, it is not read as acting on the head.
  act->entry_cls = 'G';
  act->compound = zq::kCompoundGenitive;
  act->agr[zq::kAgrNumber] = 0;
  RebuildSentence();
}

// A verb that opens a title in quotes names a command of the interface,
// the infinitive as a menu writes it (The “Configure Grid” dialog:
// Диалоговое окно “Настроить Сетку”), not a verb the sentence's subject
// governs (“Настроит Сетку”). An empty "to" before it says so.
void CEnRuParser::ReadQuotedCommand() {
  using namespace zq::literals;
  bool changed = false;
  for (short k = 2; k + 1 < word_count; ++k) {
    if (static_cast<unsigned char>(cls_string[k - 1]) != "х"_c1251) continue;
    in_word* verb = words[k];
    // A word both adjective and verb alone in the quotes names the command
    // too (Choose "Open": Выберите "Открыть").
    const bool alone = cls_string[k] == 'A' && MayBeVerb(verb) && static_cast<unsigned char>(cls_string[k + 1]) == "у"_c1251;
    if (alone) {
      SetWordClass(k, "V");
      verb->entry_cls = 'V';
    } else if (cls_string[k] != 'V' || verb->entry_cls != 'V' || IsSForm(verb)) {
      continue;
    }
    verb->agr[zq::kAgrPerson] = 0;
    verb->agr[zq::kAgrNumber] = 0;
    verb->agr[zq::kAgrTense] = 0;
    if (in_word* particle = InsertNewWord(k, 'b', ""); particle != nullptr) {
      particle->entry_cls = 'b';
      // Glued to the quote as the verb was, so no blank opens the title.
      particle->subkind = verb->subkind;
      verb->subkind = words[k - 1]->subkind;
    }
    changed = true;
    ++k;
  }
  if (changed) RebuildSentence();
}

// A message that something is missing says it is not there: Отсутствует
// and the thing (Missing file name: Отсутствует имя файла; The file is
// missing: Файл отсутствует), not the sense of people lost (без вести
// пропавшие) the word has first. Sorry opening a message apologises
// (Sorry, ...: Извините, ...), where word by word it is the adjective.
void CEnRuParser::ReadMissingAndSorry() {
  using namespace zq::literals;
  bool changed = false;
  if (word_count > 2 && IsWord(words[1], "sorry") != 0 && std::strchr(",!*", cls_string[2]) != nullptr) {
    SetWordClass(1, "D");
    words[1]->entry_cls = 'D';
    SetTranslation(words[1], "извините"_w1251);
    changed = true;
  }
  for (short k = 1; k < word_count; ++k) {
    in_word* missing = words[k];
    if (IsWord(missing, "missing") == 0) continue;
    const auto next = static_cast<unsigned char>(cls_string[k + 1 < word_count ? k + 1 : k]);
    if (k == 1 && next != 'C' && next != ',') {
      // The thing named after it is the subject: the verb takes its number.
      bool plural = false;
      for (short j = 2; j < word_count && std::strchr("TAON", cls_string[j]) != nullptr; ++j)
        if (cls_string[j] == 'N') plural = words[j]->agr[zq::kAgrNumber] == 1 || IsSForm(words[j]);
      SetWordClass(1, "D");
      missing->entry_cls = 'D';
      SetTranslation(missing, plural ? "отсутствуют"_w1251 : "отсутствует"_w1251);
      changed = true;
    } else if (k > 1 && cls_string[k - 1] == 'X' && std::strchr("*,.C", next) != nullptr) {
      // is missing: the verb of being not there, in the tense of be.
      in_word* be = words[k - 1];
      if (!WordInList(be, EnList::finite_be))
        continue;
      SetWordClass(k, "V");
      missing->entry_cls = 'V';
      SetTranslation(missing, "отсутствовать"_w1251);
      for (const int a : {zq::kAgrNumber, zq::kAgrPerson, zq::kAgrTense}) missing->agr[a] = be->agr[a];
      missing->agr[zq::kAgrCase] = 0;
      zq::enru::SetClass(be, zq::cls::kDeleted);
      changed = true;
    }
  }
  if (changed) RebuildSentence();
}

// Would you like to save the changes? offers, it is no condition: Russian
// asks what the reader wants (Хотите сохранить изменения?), where бы of
// the conditional opened the line (Бы вы хотите). The offer names no
// reader, as Russian dialogs put it; the pronoun stays for the verb to
// agree with.
void CEnRuParser::ReadWouldYouLike() {
  if (word_count < 6 || IsWord(words[1], "would") == 0 || IsWord(words[2], "you") == 0 ||
      IsWord(words[3], "like") == 0 || !WordInList(words[4], EnList::preposition_to))
    return;
  zq::enru::SetClass(words[1], zq::cls::kDeleted);
  SetTranslation(words[2], "");
  RebuildSentence();
}

// "Click to add a date", "Click here to close the window": a click takes
// no infinitive of its own, so what follows "to" is the aim of the click
// (Щёлкните, чтобы добавить дату), not a second command.
void CEnRuParser::ReadClickTo() {
  using namespace zq::literals;
  if (word_count < 5) return;
  // "is required to change", "is needed to open": what the thing is needed
  // for (Требуется аутентификация, чтобы изменить данные). So after any
  // passive that asks no infinitive of its own (You must be authenticated
  // to upload a file: Вы должны быть аутентифицированы, чтобы отправить
  // файл; The program must be restarted to apply the changes).
  const auto takesInfinitive = [](const in_word* w) { return WordInList(w, EnList::infinitive_taking_word); };
  for (short k = 2; k + 2 < word_count; ++k) {
    const bool needed = cls_string[k] == 'E' && WordInList(words[k], EnList::needed_participle);
    short be = static_cast<short>(k - 1);
    if (be > 1 && cls_string[be] == 'D') --be;
    const bool passive = (static_cast<unsigned char>(cls_string[k]) == "З"_c1251 ||
                          (cls_string[k] == 'E' && cls_string[be] == 'X')) &&
                         !takesInfinitive(words[k]);
    if (!needed && !passive) continue;
    in_word* aim = words[k + 1];
    in_word* aimVerb = words[k + 2];
    if (!WordInList(aim, EnList::preposition_to) || aim->cls != 'B' || aimVerb == nullptr || aimVerb->cls != 'V')
      continue;
    SetTranslation(aim, ", чтобы"_w1251);
    aimVerb->agr[zq::kAgrFlags] |= zq::kFlActDone;
  }
  in_word* click = words[1];
  if (click == nullptr || !WordInList(click, EnList::click_verb)) return;
  short to = 2;
  if (IsWord(words[to], "here") != 0) ++to;
  // A key or a chord pressed stands between (Press Enter to continue,
  // Press Ctrl + C to copy).
  const bool pressing = IsWord(click, "press") != 0;
  while (pressing && to + 2 < word_count && to < 8 && !WordInList(words[to], EnList::preposition_to) &&
         (static_cast<unsigned char>(cls_string[to]) == zq::cls::kUnknownCapital || cls_string[to] == '+' ||
          (words[to]->kind == zq::kWordKind && std::isupper(static_cast<unsigned char>(words[to]->text[0])))))
    ++to;
  if (to + 1 >= word_count || !WordInList(words[to], EnList::preposition_to)) return;
  in_word* verb = words[to + 1];
  if (verb == nullptr || (verb->cls != 'V' && !(pressing && MayBeVerb(verb)))) return;
  if (words[to]->cls != 'B') {
    if (!pressing || to == 2) return;
    SetWordClass(to, "B");
    words[to]->entry_cls = 'B';
    if (verb->cls != 'V') {
      SetWordClass(static_cast<short>(to + 1), "V");
      if (verb->agr[zq::kAgrCase] == 0) verb->agr[zq::kAgrCase] = zq::kCaseBitAccusative;
    }
    RebuildSentence();
  }
  SetTranslation(words[to], ", чтобы"_w1251);
  verb->agr[zq::kAgrFlags] |= zq::kFlActDone;
}

// "Check this box to ...": the box a check mark goes in is a флажок one
// sets (Установите этот флажок), not a поле one marks, and what follows
// "to" is the aim of checking it (чтобы показать журналы), even where the
// verb has a noun's spelling (to display journals: к журналам дисплея).
void CEnRuParser::ReadCheckBoxTo() {
  using namespace zq::literals;
  if (word_count < 4 || !WordInList(words[1], EnList::tick_verb) || cls_string[1] != 'V') return;
  short box = 2;
  if (WordInList(words[box], EnList::this_or_the)) ++box;
  if (box + 1 >= word_count || !WordInList(words[box], EnList::box_word)) return;
  SetTranslation(words[1], "установить"_w1251);
  words[1]->var_count = 0;
  SetTranslation(words[box], "флажок"_w1251);
  words[box]->var_count = 0;
  const short to = static_cast<short>(box + 1);
  if (to + 1 >= word_count || !WordInList(words[to], EnList::preposition_to)) return;
  in_word* verb = words[to + 1];
  if (verb->kind != zq::kWordKind || (cls_string[to + 1] != 'V' && !MayBeVerb(verb)) || IsSForm(verb)) return;
  SetWordClass(to, "B");
  words[to]->entry_cls = 'B';
  words[to]->var_count = 0;
  SetTranslation(words[to], ", чтобы"_w1251);
  if (cls_string[to + 1] != 'V') {
    SetWordClass(static_cast<short>(to + 1), "V");
    if (verb->agr[zq::kAgrCase] == 0) verb->agr[zq::kAgrCase] = zq::kCaseBitAccusative;
  }
  verb->agr[zq::kAgrPerson] = 0;
  verb->agr[zq::kAgrNumber] = 0;
  verb->agr[zq::kAgrTense] = 0;
  verb->agr[zq::kAgrFlags] |= zq::kFlActDone;
  RebuildSentence();
}

// "on" or "off" closing a clause after a form of be tells the state of a
// switch, an option or a mode: Russian says it was switched on or off, the
// short passive (the limit is off: предел отключён; The sound is on: Звук
// включён), not a preposition left without its noun (предел от).
void CEnRuParser::ReadSwitchState() {
  if (!(sentence_words.MayHoldAny({"on", "off"}))) return;
  using namespace zq::literals;
  bool changed = false;
  for (short k = 2; k < word_count; ++k) {
    in_word* state = words[k];
    const bool on = WordInList(state, EnList::switched_on);
    if (!on && !WordInList(state, EnList::switched_off)) continue;
    if (!WordInList(words[k - 1], EnList::form_of_be) || cls_string[k - 1] != 'X') continue;
    // Nothing after it in its clause: the end of the line or a comma.
    if (k + 1 < word_count && std::strchr(",;", cls_string[k + 1]) == nullptr &&
        static_cast<unsigned char>(cls_string[k + 1]) != zq::cls::kBound)
      continue;
    SetWordClass(k, "E");
    state->entry_cls = 'E';
    SetTranslation(state, on ? "включить"_w1251 : "отключить"_w1251);
    changed = true;
  }
  if (changed) RebuildSentence();
}

// A message that names a failure and then an -ing form names the action
// that failed (Error loading file, Problem saving the document): Russian
// makes it the noun of the failure's genitive (Ошибка загрузки файла),
// where the -ing form after a noun would be read as a participle or an
// adverbial one (Ошибка загрузив файл). An -ing form with no noun reading
// is left as it is.
void CEnRuParser::ReadErrorDoing() {
  using namespace zq::literals;
  bool changed = false;
  for (short k = 1; k + 2 < word_count; ++k) {
    // The part-of-speech model may have read the -ing form as the
    // adjective it also is (saving: спасительный).
    const bool ing = cls_string[k + 1] == 'G' || (cls_string[k + 1] == 'A' && words[k + 1]->entry_cls == 'G');
    if (cls_string[k] != 'N' || !ing) continue;
    const bool failure = zq::InList(words[k], zq::EnList::failure_noun);
    char noun[kTranBufSize];
    if (!failure || !ActionReading(words[k + 1]->tran, noun)) continue;
    SetTranslation(words[k + 1], noun);
    SetWordClass(static_cast<short>(k + 1), "N");
    changed = true;
    // An -s form right after it is its object, a plural noun (Error
    // saving changes: Ошибка сохранения изменений), not a verb.
    in_word* object = words[k + 2];
    if (std::strchr("VN", cls_string[k + 2]) != nullptr && IsSForm(object) && HasNounReading(object->tran)) {
      SetWordClass(static_cast<short>(k + 2), "N");
      object->agr[zq::kAgrNumber] = 1;
      object->agr[zq::kAgrPerson] = 0;
    }
  }
  // "while" or "when" before an -ing form names when something happens:
  // при and the action's noun (Error while reading the file: Ошибка при
  // чтении файла; when writing: при записи), where word by word "пока" or
  // "когда" would stand before a noun.
  for (short k = 1; k + 2 < word_count; ++k) {
    if (!WordInList(words[k], EnList::while_when)) continue;
    const bool ing = cls_string[k + 1] == 'G' || (cls_string[k + 1] == 'A' && words[k + 1]->entry_cls == 'G');
    // The dictionary may know the -ing form with its object as one noun
    // phrase (deleting files: удаление файлов), or the -ing form as a noun
    // of its own (processing: обработка): it is the act already.
    const in_word* next = words[k + 1];
    const std::size_t len = std::strlen(next->text);
    const bool ingNoun = cls_string[k + 1] == zq::cls::kNoun && next->entry_cls == zq::cls::kNoun && len > 5 &&
                         strcasecmp(next->text + len - 3, "ing") == 0;
    if (!ing && (ingNoun || IsActPhrase(words[k + 1]))) {
      in_word* when = words[k];
      SetWordClass(k, "P");
      when->entry_cls = 'P';
      SetTranslation(when, "при"_w1251);
      when->agr[zq::kAgrCase] = zq::kCaseBitPrepositional;
      words[k + 1]->agr[zq::kAgrCase] = zq::kCaseBitPrepositional;
      // As the act an -ing form names, it heads the noun phrase after it,
      // its object in the genitive (while opening the device: при
      // открытии устройства), not a word describing it.
      if (ingNoun) words[k + 1]->entry_cls = 'G';
      changed = true;
      continue;
    }
    char noun[kTranBufSize];
    if (!ing || !ActionReading(words[k + 1]->tran, noun)) continue;
    in_word* when = words[k];
    SetWordClass(k, "P");
    when->entry_cls = 'P';
    SetTranslation(when, "при"_w1251);
    when->agr[zq::kAgrCase] = zq::kCaseBitPrepositional;
    SetTranslation(words[k + 1], noun);
    SetWordClass(static_cast<short>(k + 1), "N");
    changed = true;
  }
  if (changed) RebuildSentence();
}

// "Undo" or "Redo" before a command's name in an edit menu acts on that
// command, which Russian names by its act's noun, the object after it in
// the genitive (Undo Create Link: Отменить создание ссылки, Redo Delete:
// Повторить удаление), not a second verb with a subject (Undo создаст
// ссылку). An article or a plural after it is the object itself (Undo the
// last change, Undo changes).
void CEnRuParser::ReadUndoCommand() {
  if (word_count < 4 || !WordInList(words[1], EnList::undo_redo)) return;
  in_word* command = words[2];
  if (command->kind != zq::kWordKind || IsSForm(command) || std::strchr("VNAZ", cls_string[2]) == nullptr) return;
  if (command->mark == 'w') {
    // A phrase of a verb and its object: as its -ing form is read (Undo
    // creating link), the act's noun heading the object's genitive.
    if (command->entry_cls != 'V') return;
    SetWordClass(2, "G");
    command->entry_cls = 'G';
  } else {
    const char* verb = VerbSenses(command);
    char noun[kTranBufSize];
    if (verb == nullptr || !RegularActionReading(verb, noun)) return;
    SetTranslation(command, noun);
    SetWordClass(2, "N");
    command->entry_cls = 'G';
  }
  command->agr[zq::kAgrNumber] = 0;
  command->agr[zq::kAgrCase] = zq::kCaseBitAccusative;
  SetWordClass(1, "V");
  words[1]->entry_cls = 'V';
  words[1]->agr[zq::kAgrCase] = zq::kCaseBitAccusative;
  RebuildSentence();
}

// A label of two acts joined by "and" (Save and close, Apply and exit)
// names two commands: the second is a verb as the first is, not a noun
// (Сохранить и закрыть, not Сохранить и конец).
void CEnRuParser::ReadTwoActsLabel() {
  if (word_count != 5 || cls_string[1] != 'V' || words[1]->entry_cls != 'V' || std::strchr("&C", cls_string[2]) == nullptr ||
      !IsWord(words[2], "and") || cls_string[3] != 'N' || words[3]->entry_cls != 'V')
    return;
  SetWordClass(3, "V");
  words[3]->entry_cls = 'V';
  RebuildSentence();
}
