// The analysis's reading of verbs: which word of a command, a message or a
// clause is its verb (a word that is a verb or a noun by its entry), and
// the tense, voice and negation its auxiliaries give it (will, has not,
// was deleted by, never).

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

void CEnRuParser::ReadVerbReadings() {
  using namespace zq::literals;
  bool changed = false;
  ReadPlease();
  ReadRelativePronouns();
  ReadNumberRanges();
  ReadUnits();
  ReadTimeEvery();
  ReadDirections();
  ReadPlacePrepositions();
  ReadSettingHeading();
  ReadActsToBeDone();
  const auto makeVerb = [&](short pos) {
    SetWordClass(pos, "V");
    changed = true;
  };

  // * [T] A* N  Z  followed by the end, a preposition, an adverb, an
  // article or "to": the subject, then its verb in the third person. A
  // clause joined by a conjunction starts the same way when its subject
  // has an article (Click the button and the page opens).
  for (short start = 1; start < word_count; ++start) {
    if (start > 1 && !(cls_string[start - 1] == 'C' && cls_string[start] == 'T')) continue;
    short k = start;
    // This or that before a noun opens its subject as an article does
    // (This command opens the file: Эта команда открывает файл).
    const bool demonstrative = k + 1 < word_count && cls_string[k] == 'S' &&
                               WordInList(words[k], EnList::demonstrative_singular);
    // These and those open a plural subject the same way.
    const bool plural = k + 1 < word_count && std::strchr("SO", cls_string[k]) != nullptr &&
                        WordInList(words[k], EnList::demonstrative_plural);
    if (plural) {
      const short noun = static_cast<short>(k + 1);
      const short verb = static_cast<short>(k + 2);
      // These tools work with layers: Эти инструменты работают со слоями,
      // the base form after the plural its verb, a preposition or an
      // article after it.
      if (verb + 1 < word_count && static_cast<unsigned char>(cls_string[noun]) == zq::cls::kNoun &&
          IsSForm(words[noun]) && !IsSForm(words[verb]) && std::strchr("NZ", cls_string[verb]) != nullptr &&
          MayBeVerb(words[verb]) && std::strchr("PT", cls_string[verb + 1]) != nullptr) {
        makeVerb(verb);
        words[verb]->agr[zq::kAgrNumber] = 1;
        words[verb]->agr[zq::kAgrPerson] = 3;
        words[noun]->agr[zq::kAgrNumber] = 1;
      }
      continue;
    }
    const bool article = k < word_count && cls_string[k] == 'T';
    if (k < word_count && (article || demonstrative)) ++k;
    // ... and the word after it is its noun, not a command (This filter
    // applies: Этот фильтр применяет, not Это фильтрует). After an article
    // so is a word that reads first as a verb, when an -s form follows it
    // that closes the clause or has a place, a time or an object after it
    // (The train leaves at eight: Поезд уходит в восемь, not Разрешения
    // поезда).
    const bool articleSubject = article && k + 2 < word_count && std::strchr("*PDT,", cls_string[k + 2]) != nullptr;
    if ((demonstrative || articleSubject) && k + 1 < word_count && cls_string[k] == 'V' &&
        HasNounReading(words[k]->tran) && !IsSForm(words[k]) && IsSForm(words[k + 1]) &&
        (cls_string[k + 1] == 'V' || MayBeVerb(words[k + 1]))) {
      SetWordClass(k, "N");
      words[k]->entry_cls = 'N';
      words[k]->agr[zq::kAgrNumber] = 0;
      changed = true;
      // The noun is the subject for the rest of this pass too: the -s form
      // after it is its verb, not the object of a verb.
      if (!demonstrative) cls_string[k] = static_cast<char>(zq::cls::kNoun);
    }
    while (k < word_count && cls_string[k] == 'A') ++k;
    if (k + 2 < word_count && static_cast<unsigned char>(cls_string[k]) == zq::cls::kNoun) {
      const in_word* subject = words[k];
      // An adverb or two may stand between (This feature only works).
      short verb = static_cast<short>(k + 1);
      while (verb + 2 < word_count && verb < k + 3 && cls_string[verb] == 'D') ++verb;
      in_word* w = words[verb];
      // A label (no article, no stop) names a thing: Printer profiles,
      // Image layers are nouns, not a subject and its verb.
      const bool label = start == 1 && cls_string[1] != 'T' && cls_string[verb + 1] == '*' &&
                         (sentence_mark == 0 || sentence_mark == '\n' || sentence_mark == ' ');
      // The subject is one singular noun, as the -s form of its verb asks.
      // So is a clause that tells when or why (This feature only works
      // when used on layers).
      const bool nextClause = cls_string[verb + 1] == 'C' && verb + 2 < word_count &&
                              (cls_string[verb + 2] == 'T' || IsSubordinating(words[verb + 1]));
      // An object pronoun after it too (This option helps you).
      const bool objectPronoun = cls_string[verb + 1] == 'R' && IsObjectPronoun(words[verb + 1]);
      const bool determiner = cls_string[verb + 1] == 'A' && IsQuantifier(words[verb + 1]);
      if (!label && subject->entry_cls == 'N' && subject->agr[zq::kAgrNumber] == 0 && IsSForm(w) && MayBeVerb(w) &&
          (std::strchr("*PDTB,", cls_string[verb + 1]) != nullptr || nextClause || objectPronoun || determiner)) {
        makeVerb(verb);
        w->agr[zq::kAgrNumber] = 0;
        w->agr[zq::kAgrPerson] = 3;
        if (start > 1) CommaBeforeClause(start - 1);
      } else if (start > 1 && w->cls == 'V' && subject->entry_cls == 'N' &&
                 std::strchr("*PDTB,", cls_string[verb + 1]) != nullptr) {
        CommaBeforeClause(start - 1);
      }
    }
  }

  // A subject pronoun of the third person singular before an -s form: its
  // verb (It opens the file: Оно открывает файл; Everything works: Всё
  // работает), not an adjective or a plural noun. A last word that may be
  // an adverb is the verb's (It works fine).
  for (short k = 1; k + 2 < word_count; ++k) {
    const in_word* subject = words[k];
    const auto own = static_cast<unsigned char>(cls_string[k]);
    if (k > 1 && std::strchr("C,", cls_string[k - 1]) == nullptr) continue;
    const bool personal = (own == 'R' || own == zq::cls::kPronounS) &&
                          WordInList(subject, EnList::singular_subject_pronoun);
    // "That" opening the line is the pronoun, whatever the lookup took it
    // for (That works: Это работает).
    const bool pointing = k == 1 && WordInList(subject, EnList::pronoun_that);
    if (!personal && !pointing && !IsIndefinitePronoun(subject)) continue;
    // An adverb or two may stand between (It still works).
    const short first = k;
    while (k + 3 < word_count && k < first + 2 && cls_string[k + 1] == 'D') ++k;
    in_word* w = words[k + 1];
    // Russian negates the verb of ничто and никто as well (Nobody knows:
    // Никто не знает).
    const bool negative = WordInList(subject, EnList::negative_pronoun);
    const auto negate = [&](in_word* verb) {
      if (negative && std::strncmp(verb->prefix_tran, "не "_w1251, 3) != 0) PrependPreText(verb, "не "_w1251);
    };
    if (cls_string[k + 1] == 'V') {
      negate(w);
      continue;
    }
    const bool adverbLast = k + 3 < word_count && std::strchr("*,", cls_string[k + 3]) != nullptr &&
                            HasAdverbReading(words[k + 2]->tran);
    if (!IsSForm(w) || !MayBeVerb(w) || (std::strchr("*PDTBRM,", cls_string[k + 2]) == nullptr && !adverbLast))
      continue;
    makeVerb(static_cast<short>(k + 1));
    w->agr[zq::kAgrNumber] = 0;
    w->agr[zq::kAgrPerson] = 3;
    if (pointing && !personal) {
      SetTranslation(words[first], "это"_w1251);
      SetWordClass(first, "R");
      words[first]->entry_cls = 'R';
      words[first]->agr[zq::kAgrNumber] = 0;
      SetGb(words[first], zq::kAgrPerson, 3);
    }
    if (w->agr[zq::kAgrCase] == 0 && std::strchr("TRM", cls_string[k + 2]) != nullptr)
      w->agr[zq::kAgrCase] = zq::kCaseBitAccusative;
    if (std::strchr("*PDTBRM,", cls_string[k + 2]) == nullptr && adverbLast) SetWordClass(static_cast<short>(k + 2), "D");
    negate(w);
  }

  // This or that before a word both noun and verb that closes the clause
  // names the thing (Use this filter: Используйте этот фильтр, not это
  // фильтруется).
  for (short i = 2; i + 1 < word_count; ++i) {
    if (cls_string[i - 1] != 'S' || !WordInList(words[i - 1], EnList::demonstrative_singular)) continue;
    if (cls_string[i] != 'V' || IsSForm(words[i]) || !HasNounReading(words[i]->tran)) continue;
    if (std::strchr("*,P", cls_string[i + 1]) == nullptr) continue;
    if (i < 3 || std::strchr("VU", cls_string[i - 2]) == nullptr) continue;
    SetWordClass(i, "N");
    words[i]->entry_cls = 'N';
    words[i]->agr[zq::kAgrNumber] = 0;
    changed = true;
  }

  // After an article an -s form with a noun reading is the plural noun:
  // an article opens no verb (Save the changes: изменения), nor does a
  // preposition other than "to" (Number of copies: Число копий).
  for (short i = 2; i < word_count; ++i) {
    in_word* w = words[i];
    const auto entry = static_cast<unsigned char>(w->entry_cls);
    // So does an adjective (Recent searches: Недавние поиски).
    // So does a verb, when nothing but the line's end, a preposition or a
    // conjunction follows: the -s form is its object (Click to make
    // changes: внести изменения; The policy prevents changes).
    const bool objectOfVerb = cls_string[i - 1] == 'V' && i + 1 < word_count &&
                              std::strchr("*,PC", cls_string[i + 1]) != nullptr;
    // A phrase that ends in "of" (number of: количество) is a preposition's
    // phrase too (Number of copies: Количество копий).
    const in_word* before = words[i - 1];
    const std::size_t beforeLen = std::strlen(before->text);
    const bool endsInOf = before->mark == 'w' && beforeLen > 3 && strcasecmp(before->text + beforeLen - 3, " of") == 0;
    const bool opens = cls_string[i - 1] == 'T' ||
                       (cls_string[i - 1] == 'P' && !WordInList(words[i - 1], EnList::preposition_to)) || endsInOf ||
                       (cls_string[i - 1] == 'A' && !IsDeterminer(words[i - 1])) || objectOfVerb;
    if (!opens || (entry != zq::cls::kVerb3rdNounPl && entry != zq::cls::kVerb3rd)) continue;
    if (static_cast<unsigned char>(cls_string[i]) == zq::cls::kNoun || !HasNounReading(w->tran)) continue;
    SetWordClass(i, "N");
    w->agr[zq::kAgrNumber] = 1;
    w->agr[zq::kAgrPerson] = 0;
    changed = true;
  }

  // An adjective before an article, a possessive or an object pronoun is no adjective: at
  // the start (a command), after a modal or not, after "to" or "and".
  for (short i = 1; i + 1 < word_count; ++i) {
    const auto next = static_cast<unsigned char>(cls_string[i + 1]);
    // "it" is read as a subject pronoun until the relations: before it the
    // word is a verb all the same (Open it.).
    const bool objectIt = next == 'R' && WordInList(words[i + 1], EnList::pronoun_it);
    // A possessive or a quantity opens the object as an article does (Open
    // your files, Open many windows, Select two lines).
    const bool determiner = (next == 'A' && IsPossessive(words[i + 1])) || next == 'I' || next == 'S';
    // A name found nowhere that ends the line or goes on to a preposition
    // is the object of a command (Open Firefox: Откройте Firefox), not
    // the noun an adjective describes; a noun after the name is the head
    // (New Firefox window).
    short afterName = static_cast<short>(i + 1);
    const auto isName = [&](short k) {
      const auto c = static_cast<unsigned char>(cls_string[k]);
      return c == zq::cls::kUnknownCapital || (c == '?' && zq::enru::UpperAt(words[k], 0));
    };
    while (afterName < word_count && isName(afterName)) ++afterName;
    const bool namedObject = i == 1 && afterName > i + 1 && afterName < word_count &&
                             std::strchr("*P,", cls_string[afterName]) != nullptr;
    const auto before = static_cast<unsigned char>(cls_string[i - 1]);
    // "to" and a word that may be a verb, and nothing after it: the verb
    // with its object left out (Select a file to open).
    const bool toAtEnd = before == 'P' && WordInList(words[i - 1], EnList::preposition_to) && next == '*';
    // A singular noun with a verb reading stands where an adjective would:
    // nothing opens a noun phrase with a noun followed by its article
    // (Display the list: Покажите список; List the files).
    const bool bareNoun = static_cast<unsigned char>(cls_string[i]) == zq::cls::kNoun && words[i]->entry_cls == 'N' &&
                          !IsSForm(words[i]) && !toAtEnd;
    // English puts an adjective before a noun that modifies a noun, never
    // after it: a line's first noun with adjectives and their noun after
    // it is a command (Display hidden files: Показать скрытые файлы, not
    // the display of hidden files).
    short afterAdjectives = static_cast<short>(i + 1);
    while (afterAdjectives < word_count && std::strchr("AE", cls_string[afterAdjectives]) != nullptr &&
           !IsPossessive(words[afterAdjectives]))
      ++afterAdjectives;
    const bool describedObject = i == 1 && bareNoun && afterAdjectives > i + 1 && afterAdjectives < word_count &&
                                 static_cast<unsigned char>(cls_string[afterAdjectives]) == zq::cls::kNoun;
    // Nor does a noun modify a phrase that opens by counting its things: a
    // line's first noun before one is the command (View all files:
    // Просмотреть все файлы, not the files of a view).
    const bool countedObject = i == 1 && bareNoun && static_cast<unsigned char>(next) == zq::cls::kNoun &&
                               words[i + 1]->mark == 'w' && OpensWithCounting(words[i + 1]->text);
    // A line's first noun before a plural noun and a place for it is the
    // command acting on those things (Display icons in the toolbar:
    // Показать значки на панели инструментов); without the place the two
    // nouns are one name (Display settings: Параметры дисплея).
    const bool placedPlural = i == 1 && bareNoun && static_cast<unsigned char>(next) == zq::cls::kNoun &&
                              words[i + 1]->entry_cls == 'n' && i + 2 < word_count && cls_string[i + 2] == 'P' &&
                              WordInList(words[i + 2], EnList::placed_things_preposition);
    // An -s form opening a sentence before its object tells what the thing
    // described does (Displays the current date: Показывает текущую дату).
    const bool describes = i == 1 && IsSForm(words[i]) && !toAtEnd &&
                           std::strchr("nzv", words[i]->entry_cls) != nullptr && words[i]->entry_cls != '\0';
    // After a modal, or a modal and its not, the word is its verb whatever
    // follows (could not open temporary file: не удалось открыть).
    const bool afterModal = i >= 2 && (cls_string[i - 1] == 'U' ||
                                       (cls_string[i - 1] == 'K' && cls_string[i - 2] == 'U'));
    // A label that opens with a word both adjective and verb and goes on
    // to where or with what it acts is the command (Open in browser:
    // Открыть в браузере); a state would need a verb of its own after it.
    bool placedCommand = false;
    if (i == 1 && next == 'P' && cls_string[i] == 'A') {
      placedCommand = WordInList(words[i + 1], EnList::command_place_preposition);
      for (short k = static_cast<short>(i + 2); k < word_count && placedCommand; ++k)
        placedCommand = std::strchr("VXUEY", cls_string[k]) == nullptr;
    }
    if ((cls_string[i] != 'A' && !bareNoun && !describes && !afterModal) ||
        !(next == 'T' || next == 'M' || objectIt || determiner || toAtEnd || afterModal || namedObject ||
          describedObject || countedObject || placedCommand || placedPlural) ||
        !MayBeVerb(words[i]))
      continue;
    // A question puts the subject between the modal and its verb (Can you
    // open the window?).
    const bool askedSubject = before == 'R' && i >= 2 && std::strchr("UX", cls_string[i - 2]) != nullptr;
    // A personal subject opening its clause is followed by its verb: no
    // adjective stands between it and an object (When you open the file:
    // Когда вы откроете файл, not вы открытый файл).
    const bool personalSubject =
        before == 'R' && (i == 2 || std::strchr("C,", cls_string[i - 2]) != nullptr) &&
        WordInList(words[i - 1], EnList::personal_subject);
    if (std::strchr("*UKPC,", before) == nullptr && !askedSubject && !personalSubject) continue;
    if (before == 'P' && !WordInList(words[i - 1], EnList::preposition_to)) continue;
    makeVerb(i);
    if (describes) {
      words[i]->agr[zq::kAgrNumber] = 0;
      words[i]->agr[zq::kAgrPerson] = 3;
    }
    // The entry was read as an adjective, so the verb's object case was
    // never set; an object follows, and English verbs take it directly.
    if (words[i]->agr[zq::kAgrCase] == 0) words[i]->agr[zq::kAgrCase] = zq::kCaseBitAccusative;
    if (objectIt) SetWordClass(static_cast<short>(i + 1), "M");
    // "to" before a verb is the particle of its infinitive, as the finder
    // reads it before a word it knows only as a verb: no preposition's
    // "к" is left to write, and a purpose clause may still make it чтобы.
    if (before == 'P') {
      in_word* to = words[i - 1];
      SetWordClass(static_cast<short>(i - 1), "B");
      to->entry_cls = 'B';
      SetTranslation(to, "");
    }
  }
  if (changed) RebuildSentence();
}

// A verb whose past participle is its base form (set, reset, put, cut,
// read) after a form of be, or alone with "not" on a line, is that
// participle (The value is not set: Значение не задано; Not set: Не
// задано), not the infinitive the lookup gave it.
void CEnRuParser::ReadBareParticiples() {
  using namespace zq::literals;
  bool changed = false;
  for (short k = 1; k + 1 < word_count; ++k) {
    if (cls_string[k] != 'V' || words[k]->entry_cls != 'V') continue;
    if (!WordInList(words[k], EnList::bare_participle_verb)) continue;
    short at = static_cast<short>(k - 1);
    while (at > 0 &&
           (cls_string[at] == 'D' || (cls_string[at] == 'K' && WordInList(words[at], EnList::negation_not))))
      --at;
    const auto before = static_cast<unsigned char>(cls_string[at]);
    const bool afterBe = before == 'X' || before == "ъ"_c1251 || before == "ш"_c1251;
    // Alone on the line, after "not" at most.
    const bool lone = at == 0 && k + 2 == word_count && k > 1;
    if (!afterBe && !lone) continue;
    // An object right after it makes it the verb of its own clause.
    if (std::strchr("TNAMR", cls_string[k + 1]) != nullptr) continue;
    in_word* w = words[k];
    SetWordClass(k, "E");
    w->entry_cls = 'E';
    w->agr[zq::kAgrTense] = w->agr[zq::kAgrAspect] = w->agr[zq::kAgrPassive] = 1;
    w->agr[zq::kAgrCase] = zq::kCaseBitAccusative;
    changed = true;
  }
  if (changed) RebuildSentence();
}

void CEnRuParser::ReadModalPassive() {
  using namespace zq::literals;
  for (int m = 1; m + 3 < word_count && m + 3 < kParserArraySize; ++m) {
    in_word* modal = words[m];
    if (modal == nullptr) continue;
    // "cannot" is one word; "could not" and "can not" are two.
    const bool past = WordInList(modal, EnList::modal_could);
    const bool joined = WordInList(modal, EnList::modal_cannot);
    if (!past && !joined && !WordInList(modal, EnList::modal_can)) continue;
    const int not_at = joined ? -1 : m + 1;
    const int be_at = joined ? m + 1 : m + 2;
    if (not_at > 0 && !WordInList(words[not_at], EnList::negation_not)) continue;
    // A message without a subject (Could not open the file) says the same
    // failure of one act: Не удалось открыть файл, not a neuter "could".
    // A label and a colon before it leave it without one too (Error: could
    // not create directory: Ошибка: не удалось создать каталог).
    const bool opens = m == 1 || (words[m - 1] != nullptr && words[m - 1]->cls == ':');
    if (opens && be_at < word_count && !WordInList(words[be_at], EnList::infinitive_be)) {
      in_word* verb = words[be_at];
      if (verb == nullptr || verb->cls != 'V') continue;
      SetTranslation(modal, past ? "не удалось"_w1251 : "не удаётся"_w1251);
      if (not_at > 0) zq::enru::SetClass(words[not_at], zq::cls::kDeleted);
      verb->agr[zq::kAgrPerson] = 0;
      verb->agr[zq::kAgrNumber] = 0;
      verb->agr[zq::kAgrTense] = 0;
      zq::SetGb(verb, zq::kAgrAspect, 1);
      verb->agr[zq::kAgrFlags] |= zq::kFlActDone;  // не удалось прочитать
      RebuildSentence();
      return;
    }
    if (be_at + 2 >= word_count || !WordInList(words[be_at], EnList::infinitive_be)) continue;
    in_word* participle = words[be_at + 1];
    const in_word* end = words[be_at + 2];
    if (participle == nullptr || end == nullptr || participle->tran == nullptr) continue;
    if (participle->entry_cls != 'E' && participle->cls != 'E') continue;
    if (end->cls != '*' && end->cls != ',' && end->cls != 'P') continue;
    int start = m;
    while (start > 1 && words[start - 1] != nullptr && words[start - 1]->cls != ',' && words[start - 1]->cls != '*')
      --start;
    SetTranslation(modal, past ? "не удалось"_w1251 : "не удаётся"_w1251);
    zq::enru::SetClass(modal, 'D');
    if (not_at > 0) zq::enru::SetClass(words[not_at], zq::cls::kDeleted);
    zq::enru::SetClass(words[be_at], zq::cls::kDeleted);
    zq::enru::SetClass(participle, 'V');
    participle->agr[zq::kAgrPerson] = 0;
    participle->agr[zq::kAgrNumber] = 0;
    participle->agr[zq::kAgrTense] = 0;
    participle->agr[zq::kAgrPassive] = 0;
    participle->agr[zq::kAgrShort] = 0;
    zq::SetGb(participle, zq::kAgrAspect, 1);
    participle->agr[zq::kAgrFlags] |= zq::kFlActDone;
    RebuildSentence();
    // The passive's subject is what the reader failed to do something to:
    // subject, modal, verb becomes modal, verb, object.
    if (start < m) {
      MoveBefore(static_cast<short>(start), static_cast<short>(m), 2);
      RebuildSentence();
    }
    return;
  }
}

// A status message is a noun phrase and the -ed form of a transitive verb
// with no object after it (Files copied to the folder. Changes saved to
// disk): English leaves out "are", Russian says what was done with the
// short passive (Файлы скопированы в папку), not a past the files did.
// "occurred" after the noun phrase that opens the line is its verb (An
// error occurred while writing to disc), not a participle describing the
// noun (ошибка, происшедшая при записи): the line reports the event.
void CEnRuParser::ReadOccurredVerb() {
  short k = 1;
  if (cls_string[k] == 'T') ++k;
  while (k < word_count && (cls_string[k] == 'A' || cls_string[k] == zq::cls::kNoun)) ++k;
  if (k < 2 || k + 1 >= word_count || cls_string[k - 1] != zq::cls::kNoun || cls_string[k] != 'E') return;
  if (!WordInList(words[k], EnList::happened_participle) || std::strchr("*PC,", cls_string[k + 1]) == nullptr) return;
  in_word* verb = words[k];
  SetWordClass(k, "V");
  verb->agr[zq::kAgrPassive] = 0;
  verb->agr[zq::kAgrTense] = verb->agr[zq::kAgrAspect] = 1;
  verb->agr[zq::kAgrPerson] = 3;
  verb->agr[zq::kAgrNumber] = words[k - 1]->agr[zq::kAgrNumber];
  RebuildSentence();
}

// An -s form with a noun reading that opens the line, or follows its
// determiner, before "will", a modal or a form of be or have is the
// plural subject (Changes will be lost: Изменения будут потеряны; Your
// changes will be lost; Updates are available), not a verb whose
// subject is missing.
void CEnRuParser::ReadSFormSubjects() {
  using namespace zq::literals;
  bool changed = false;
  for (short k = 1; k + 1 < word_count; ++k) {
    in_word* w = words[k];
    if (w == nullptr || (cls_string[k] != 'V' && cls_string[k] != 'Z') || w->entry_cls != 'v') continue;
    if (!IsSForm(w) || !HasNounReading(w->tran)) continue;
    const auto before = static_cast<unsigned char>(cls_string[k - 1]);
    if (std::strchr("*TAO,C", before) == nullptr) continue;
    // Its auxiliary next, or after a phrase that tells which (Changes to
    // the file will be lost).
    bool auxiliary = std::strchr("xUXY", cls_string[k + 1]) != nullptr;
    if (!auxiliary && cls_string[k + 1] == 'P') {
      for (short j = static_cast<short>(k + 2); j < word_count && !auxiliary; ++j) {
        if (std::strchr("xUXY", cls_string[j]) != nullptr) auxiliary = true;
        else if (std::strchr("TNAO#Й"_w1251, cls_string[j]) == nullptr) break;
      }
    }
    if (!auxiliary) continue;
    SetWordClass(k, "N");
    w->agr[zq::kAgrNumber] = 1;
    w->agr[zq::kAgrPerson] = 3;
    changed = true;
  }
  if (changed) RebuildSentence();
}

// A phrasal verb whose first word is its past participle as well as its
// base form (run out of, set up, shut down) is found as the base form; right
// after a form of "have" it can only be the participle of a perfect (The
// printer has run out of paper: исчерпал, not the future исчерпает). It
// takes the grammar the lookup gives a participle it tells by its ending
// (has filled in), from which the tables build the perfect.
void CEnRuParser::ReadPerfectPhrasalVerbs() {
  bool changed = false;
  for (short k = 1; k + 1 < word_count; ++k) {
    in_word* w = words[k + 1];
    if (cls_string[k] != 'Y' || cls_string[k + 1] != 'V' || w->entry_cls != 'V' || w->mark != 'w') continue;
    if (std::strchr(w->text, ' ') == nullptr) continue;
    SetWordClass(static_cast<short>(k + 1), "E");
    w->entry_cls = 'E';
    w->agr[zq::kAgrTense] = 1;
    w->agr[zq::kAgrAspect] = 1;
    w->agr[zq::kAgrPassive] = 1;
    changed = true;
  }
  if (changed) RebuildSentence();
}

// "have" denied (does not have, has no, do not have) says the subject
// lacks a thing: не иметь and the genitive of negation (The file has no
// name: Файл не имеет имени; You do not have permission: Вы не имеете
// разрешения), where the possessive "у вас есть" and a bare "нет" beside
// it would not join (У вас иметь разрешение, Файл нет имеет имя).
void CEnRuParser::ReadHaveNot() {
  using namespace zq::literals;
  bool changed = false;
  for (short k = 2; k + 2 < word_count; ++k) {
    in_word* have = words[k];
    if (cls_string[k] != 'Y' || !WordInList(have, EnList::have_present)) continue;
    const bool no = cls_string[k + 1] == 'K' && WordInList(words[k + 1], EnList::determiner_no);
    const bool doNot = k >= 3 && cls_string[k - 1] == 'K' && WordInList(words[k - 1], EnList::negation_not) &&
                       static_cast<unsigned char>(cls_string[k - 2]) == "в"_c1251;
    if (!no && !doNot) continue;
    const short object = static_cast<short>(k + (no ? 2 : 1));
    if (std::strchr("NAT#", cls_string[object]) == nullptr) continue;
    // The subject: a pronoun or a noun before the verb.
    short subject = static_cast<short>(k - (doNot ? 3 : 1));
    if (subject < 1 || std::strchr("RN", cls_string[subject]) == nullptr) continue;
    const in_word* who = words[subject];
    SetWordClass(k, "V");
    have->entry_cls = 'V';
    SetTranslation(have, "иметь"_w1251);
    std::snprintf(have->prefix_tran, sizeof have->prefix_tran, "%s", "не "_w1251);
    have->agr[zq::kAgrTense] = 0;
    have->agr[zq::kAgrPerson] = who->agr[zq::kAgrPerson] != 0 ? who->agr[zq::kAgrPerson] : 3;
    have->agr[zq::kAgrNumber] = who->agr[zq::kAgrNumber];
    have->agr[zq::kAgrCase] = zq::kCaseBitGenitive;
    words[object]->agr[zq::kAgrCase] = zq::kCaseBitGenitive;
    if (no) zq::enru::SetClass(words[k + 1], zq::cls::kDeleted);
    if (doNot) {
      zq::enru::SetClass(words[k - 1], zq::cls::kDeleted);
      zq::enru::SetClass(words[k - 2], zq::cls::kDeleted);
    }
    changed = true;
  }
  if (changed) RebuildSentence();
}

void CEnRuParser::ReadStatusPassive() {
  using namespace zq::literals;
  if (sentence_mark == '?') return;
  if (ReadLoneStatus()) return;
  short k = 1;
  // A list's bullet before the line (* Any purpose disabled by policy).
  if (word_count > 4 && (cls_string[1] == '*' || cls_string[1] == '-') && words[1]->kind != zq::kWordKind) k = 2;
  // "No file selected": the file is not selected (Файл не выбран).
  in_word* no = WordInList(words[k], EnList::determiner_no) ? words[k] : nullptr;
  if (no != nullptr) ++k;
  // A status line names its thing bare (Files copied); after an article
  // the -ed form is the past of a story (The children played).
  if (cls_string[k] == 'T') return;
  if (WordInList(words[k], EnList::possessive) ||
      WordInList(words[k], EnList::status_determiner))
    return;
  // A name before the nouns qualifies them as an adjective does (TLS Web
  // Server purpose disabled).
  // So does a participle before them (Forged request detected: Обнаружен
  // поддельный запрос).
  while (k < word_count && (cls_string[k] == 'A' || cls_string[k] == '#' ||
                            static_cast<unsigned char>(cls_string[k]) == zq::cls::kUnknownCapital ||
                            (cls_string[k] == 'E' && k + 1 < word_count && std::strchr("ANn", cls_string[k + 1]) != nullptr)))
    ++k;
  const short noun = k;
  while (k < word_count && (cls_string[k] == zq::cls::kNoun || cls_string[k] == 'n')) ++k;
  // A plural noun that the lookup read as a verb's -s form (Changes saved).
  const bool sForm = cls_string[k] == 'Z' || (cls_string[k] == 'V' && words[k]->entry_cls == 'v');
  if (k + 1 < word_count && sForm && cls_string[k + 1] == 'E') {
    SetWordClass(k, "N");
    words[k]->agr[zq::kAgrNumber] = 1;
    ++k;
  }
  if (k == noun || k + 1 >= word_count) return;
  // "No modules were found", "No account has been found": after "no" the
  // auxiliary adds nothing the negated short passive does not say
  // (Модули не найдены).
  in_word* auxiliary[2] = {nullptr, nullptr};
  if (no != nullptr && cls_string[k] == 'X' && cls_string[k + 1] == 'E') {
    auxiliary[0] = words[k++];
  } else if (no != nullptr && cls_string[k] == 'Y' && static_cast<unsigned char>(cls_string[k + 1]) == "ъ"_c1251 &&
             k + 2 < word_count && cls_string[k + 2] == 'E') {
    auxiliary[0] = words[k++];
    auxiliary[1] = words[k++];
  }
  const bool negated = no != nullptr || (cls_string[k] == 'K' && WordInList(words[k], EnList::negation_not));
  if (no == nullptr && cls_string[k] == 'K' && WordInList(words[k], EnList::negation_not)) ++k;
  // An adverb may say how (File successfully sent).
  while (k + 1 < word_count && cls_string[k] == 'D') ++k;
  if (k + 1 >= word_count || cls_string[k] != 'E') return;
  const short participle = k;
  in_word* ed = words[participle];
  // A transitive verb's form; an -ed form with an entry of its own (no
  // lemma of another headword) and an adjective reading (selected, used)
  // is one the lexicon gives as its verb's participle.
  if (ed == nullptr) return;
  if (!zq::Has(ed, zq::src::kTransitive) && !(ed->lemma == nullptr && HasAdjectiveReading(ed->tran))) return;
  // No object and no verb of the sentence's own after it.
  const char after = cls_string[participle + 1];
  if (after != '*' && after != 'P' && after != 'D' && after != ',') return;
  // A clause after a comma goes its own way (No valid destination found,
  // upload not possible).
  for (short j = static_cast<short>(participle + 1); j < word_count && cls_string[j] != ',' && cls_string[j] != ';';
       ++j)
    if (std::strchr("VXYUEKR", cls_string[j]) != nullptr) return;
  const in_word* subject = words[noun];
  for (short j = noun; j < participle; ++j)
    if (cls_string[j] == zq::cls::kNoun || cls_string[j] == 'n') subject = words[j];
  SetWordClass(participle, "З"_w1251);
  ed->agr[zq::kAgrAspect] = 1;
  ed->agr[zq::kAgrPassive] = 1;
  ed->agr[zq::kAgrShort] = 1;
  ed->agr[zq::kAgrTense] = 1;
  // Reported as done: the perfective's participle, also where the sense
  // is imperfective (скопирован, not копируется); what is not done is a
  // state that the sense's own aspect tells (не поддерживается).
  if (!negated) ed->agr[zq::kAgrFlags] |= zq::kFlActDone;
  ed->agr[zq::kAgrNumber] = subject->agr[zq::kAgrNumber];
  ed->agr[zq::kAgrPerson] = 3;
  for (in_word* a : auxiliary) {
    if (a == nullptr) continue;
    SetTranslation(a, "");
    zq::enru::SetClass(a, zq::cls::kDeleted);
  }
  if (no != nullptr) {
    SetTranslation(no, "");
    zq::enru::SetClass(no, zq::cls::kDeleted);
    std::snprintf(ed->prefix_tran, sizeof ed->prefix_tran, "%s", "не "_w1251);
  }
  RebuildSentence();
}

// A line that is an -ed form alone, with adverbs at most, reports what was
// done without naming the thing: the neuter short passive (Saved.:
// Сохранено.; Successfully installed: Успешно установлено), not an
// adjective standing for a noun (сохранённое).
bool CEnRuParser::ReadLoneStatus() {
  using namespace zq::literals;
  short participle = 0;
  bool negated = false;
  for (short k = 1; k + 1 < word_count; ++k) {
    if (cls_string[k] == 'D') continue;
    // Not saved: Не сохранено.
    if (cls_string[k] == 'K' && participle == 0 && WordInList(words[k], EnList::negation_not)) {
      negated = true;
      continue;
    }
    // What follows a preposition says where, by whom or how (Sorted by
    // name: Отсортировано по имени; Disconnected from server); a verb
    // after it makes the line a sentence of its own.
    if (participle != 0 && cls_string[k] == 'P' && k == participle + 1) {
      for (short j = static_cast<short>(k + 1); j + 1 < word_count; ++j)
        if (std::strchr("VXYUEKRGZxв", cls_string[j]) != nullptr) return false;
      break;
    }
    if (cls_string[k] != 'E' || participle != 0) return false;
    participle = k;
  }
  if (participle == 0 || cls_string[word_count - 1] != '*') return false;
  in_word* ed = words[participle];
  if (ed == nullptr || ed->entry_cls != 'E' || Has(ed, zq::src::kIntransitive)) return false;
  SetWordClass(participle, "З"_w1251);
  ed->agr[zq::kAgrAspect] = 1;
  ed->agr[zq::kAgrPassive] = 1;
  ed->agr[zq::kAgrShort] = 1;
  ed->agr[zq::kAgrTense] = 1;
  ed->agr[zq::kAgrNumber] = 0;
  ed->agr[zq::kAgrPerson] = 3;
  // Reported as done, as after a subject: the perfective's participle,
  // also of an imperfective sense (Completed: Завершено, not Завершается);
  // what is not done is a state (Not supported: Не поддерживается).
  if (!negated) ed->agr[zq::kAgrFlags] |= zq::kFlActDone;
  lone_status = ed;
  RebuildSentence();
  return true;
}

// "by" after a passive participle names who did it: Russian says it with
// the instrumental alone (The file was deleted by the user: Файл был удалён
// пользователем); its adverb readings (близко, мимо) would otherwise speak
// of a place.
void CEnRuParser::ReadAgentBy() {
  using namespace zq::literals;
  for (short k = 1; k + 1 < word_count; ++k) {
    in_word* by = words[k];
    if (by == nullptr || cls_string[k] != 'P' || !WordInList(by, EnList::preposition_by)) continue;
    const in_word* participle = words[k - 1];
    if (participle == nullptr) continue;
    // Sorting, grouping or filtering by a property goes by it: по with the
    // dative (Sort by name: Сортировать по имени; Files sorted by date).
    // An article after "by" names a doer more often than a property (selected
    // by the user), save after a verb that only arranges.
    // A noun whose translation says по itself (by default: по умолчанию)
    // takes nothing more.
    const in_word* after = words[k + 1];
    // "by" and a number says by how much a thing changes: на with the
    // accusative (Rotate by 90 degrees: Повернуть на 90 градусов; moved by
    // 10 pixels: перемещён на 10 пикселей).
    if (cls_string[k + 1] == 'H') {
      SetTranslation(by, "на"_w1251);
      by->agr[zq::kAgrCase] = zq::kCaseBitAccusative;
      continue;
    }
    const bool saysPo = after != nullptr && after->tran != nullptr && std::strncmp(after->tran, "по "_w1251, 3) == 0;
    if (OrdersByProperty(participle, cls_string[k + 1] != 'T')) {
      SetTranslation(by, saysPo ? "" : "по"_w1251);
      by->agr[zq::kAgrCase] = zq::kCaseBitDative;
      // Opening the line, it is the command (Group by type: Группировать).
      if (k == 2 && cls_string[1] == zq::cls::kNoun && MayBeVerb(words[1]) && !IsSForm(words[1])) {
        SetWordClass(1, "V");
        // Read as a noun, it was given no object case: a verb without one
        // would turn reflexive (сгруппироваться).
        if (words[1]->agr[zq::kAgrCase] == 0) words[1]->agr[zq::kAgrCase] = zq::kCaseBitAccusative;
        RebuildSentence();
      }
      continue;
    }
    if (participle->cls != 'E' && participle->entry_cls != 'E') {
      // Away from a passive, "by" before a bare noun names the means or the
      // measure: по (compare by checksum, send by email), not близко.
      // A noun whose translation says по itself (by default: по
      // умолчанию) takes nothing more; step by step is no measure.
      const auto next = static_cast<unsigned char>(cls_string[k + 1]);
      const in_word* noun = words[k + 1];
      if ((next == zq::cls::kNoun || next == zq::cls::kNounPlural) &&
          strcasecmp(noun->text, participle->text) != 0) {
        SetTranslation(by, saysPo ? "" : "по"_w1251);
        by->agr[zq::kAgrCase] = zq::kCaseBitDative;
      }
      continue;
    }
    // Only a passive: a form of be (or "been") stands before the
    // participle, or the participle follows its noun (files created by
    // the user), or it reports on its own (Interrupted by user: Прервано
    // пользователем).
    short at = static_cast<short>(k - 2);
    while (at > 0 && cls_string[at] == 'D') --at;
    const auto before = static_cast<unsigned char>(cls_string[at]);
    // So does a participle that opens a phrase of its own after a comma or
    // "as" (The file, created by the program,; as detected by a sensor).
    if (before != 'X' && before != "ъ"_c1251 && before != zq::cls::kNoun && before != 'n' && before != ',' &&
        !WordInList(words[at], EnList::conjunction_as) && participle != lone_status)
      continue;
    SetTranslation(by, "");
  }
}

// Russian denies the verb after никогда as well (Never copy the files:
// Никогда не копируйте файлы; It never works: Оно никогда не работает),
// and a word after never that may be a verb is one.
void CEnRuParser::ReadNever() {
  if (!(sentence_words.MayHold("never"))) return;
  using namespace zq::literals;
  bool changed = false;
  for (short k = 1; k + 1 < word_count; ++k) {
    if (!WordInList(words[k], EnList::adverb_never) || cls_string[k] != 'D') continue;
    in_word* verb = words[k + 1];
    // A past or a participle after never is denied as well (I never
    // used it: Я никогда не использовал его; was never saved:
    // никогда не был сохранён).
    if (cls_string[k + 1] == 'E') {
      if (std::strncmp(verb->prefix_tran, "не "_w1251, 3) != 0) PrependPreText(verb, "не "_w1251);
      continue;
    }
    if (cls_string[k + 1] != 'V') {
      if (!MayBeVerb(verb) || std::strchr("*,.", cls_string[k + 1]) != nullptr) continue;
      SetWordClass(static_cast<short>(k + 1), "V");
      changed = true;
    }
    if (std::strncmp(verb->prefix_tran, "не "_w1251, 3) != 0) PrependPreText(verb, "не "_w1251);
  }
  if (changed) RebuildSentence();
}

// never, always, usually and their kin between a subject and its present
// verb tell a habit, which Russian says with the imperfective (Most users
// never change this setting: Большинство пользователей никогда не меняют
// этот параметр; I always check the logs: Я всегда проверяю журналы),
// where the perfective's present would promise one act to come (не
// изменят, проверю). After will or a modal the tense is the modal's and
// stays out, as does a command, whose line opens with the adverb.
void CEnRuParser::ReadHabitVerbs() {
  for (short k = 2; k + 1 < word_count; ++k) {
    if (cls_string[k] != 'D' || cls_string[k + 1] != 'V') continue;
    if (!WordInList(words[k], EnList::habit_adverb) || std::strchr("NnRSO", cls_string[k - 1]) == nullptr) continue;
    zq::Set(words[k + 1], zq::src::kNotPerfective);
  }
}

// Two verbs joined by "and" or "or" opening a line are two commands on one
// object (Open and edit the file: Откройте и отредактируйте файл; Show or
// hide toolbar): the first is a verb however else its entry reads it
// (open: открытый), as the second is.
void CEnRuParser::ReadTwoCommands() {
  if (word_count < 5) return;
  in_word* first = words[1];
  if (!WordInList(words[2], EnList::and_or)) return;
  if (cls_string[1] == 'V' || !MayBeVerb(first) || IsSForm(first)) return;
  in_word* second = words[3];
  const bool verb = cls_string[3] == 'V' || MayBeVerb(second);
  // A participle after it describes the noun (Open and closed files).
  const std::size_t n = strnlen(second->text, kWordTextMax);
  const bool participle = n > 3 && strcasecmp(second->text + n - 2, "ed") == 0;
  if (!verb || participle || IsSForm(second) || std::strchr("TANO", cls_string[4]) == nullptr) return;
  SetWordClass(1, "V");
  if (first->agr[zq::kAgrCase] == 0) first->agr[zq::kAgrCase] = zq::kCaseBitAccusative;
  if (cls_string[3] != 'V') SetWordClass(3, "V");
  RebuildSentence();
}

// A word that is a verb or a noun (display, copy, record) is the verb
// where what follows can only be its object: after to and before the,
// all, this or a possessive (Click the icon to display all brushes:
// Щёлкните значок, чтобы показать все кисти, not во все кисти дисплея);
// after always, never or automatically opening a label (Always display
// completed tasks: Всегда показывать завершённые задачи, not Всегда
// дисплей); opening a label before a dictionary's adjective and noun
// (Display hidden files: Показать скрытые файлы, not Дисплей скрытых
// файлов). Before a bare noun it may head a compound (Display settings:
// Параметры дисплея) and is left alone.
void CEnRuParser::ReadVerbBeforeObject() {
  using namespace zq::literals;
  const auto isDeterminer = [](const in_word* w) {
    return WordInList(w, EnList::possessive) || WordInList(w, EnList::label_determiner);
  };
  // A determiner alone or opening a dictionary's phrase (all messages).
  const auto determiner = [&](const in_word* w) {
    if (isDeterminer(w)) return true;
    if (w->mark != 'w') return false;
    const char* blank = std::strchr(w->text, ' ');
    if (blank == nullptr) return false;
    const std::string_view first(w->text, static_cast<std::size_t>(blank - w->text));
    return zq::InList(first, EnList::possessive) || zq::InList(first, EnList::label_determiner);
  };
  // The dictionary's adjective and noun: a Russian adjective opens its
  // translation (скрытый файл, выбранный элемент).
  const auto adjectiveAndNoun = [](const in_word* w) {
    if (w->mark != 'w' || w->tran == nullptr) return false;
    const char* space = std::strchr(w->tran, ' ');
    if (space == nullptr || space - w->tran < 3) return false;
    const auto end = std::string_view(w->tran, static_cast<std::size_t>(space - w->tran)).substr(
        static_cast<std::size_t>(space - w->tran) - 2);
    return end == "ый"_v1251 || end == "ий"_v1251 || end == "ой"_v1251;
  };
  const bool label = sentence_mark == 0 || sentence_mark == '\n' || sentence_mark == ' ';
  bool changed = false;
  // A label's always or never sets what the program does each time, the
  // imperfective infinitive (Always show hidden files: Всегда показывать
  // скрытые файлы, not показать).
  if (label && word_count > 3 && cls_string[1] == 'D' && cls_string[2] == 'V' &&
      WordInList(words[1], EnList::label_adverb) &&
      !WordInList(words[1], EnList::label_adverb_of_scope))
    zq::Set(words[2], zq::src::kNotPerfective);
  for (short k = 1; k + 1 < word_count; ++k) {
    in_word* w = words[k];
    const auto cls = static_cast<unsigned char>(cls_string[k]);
    if (w == nullptr || w->kind != zq::kWordKind || (cls != 'N' && cls != 'Z')) continue;
    if (!HasVerbReading(w->tran) || IsSForm(w)) continue;
    const in_word* next = words[k + 1];
    if (next == nullptr || next->kind != zq::kWordKind) continue;
    const auto after = static_cast<unsigned char>(cls_string[k + 1]);
    const bool afterTo = k >= 2 && WordInList(words[k - 1], EnList::preposition_to) &&
                         std::strchr("PB", cls_string[k - 1]) != nullptr &&
                         (after == 'T' || determiner(next));
    const bool afterAdverb = k == 2 && label && cls_string[1] == 'D' &&
                             WordInList(words[1], EnList::label_adverb) &&
                             (std::strchr("TAEnN", after) != nullptr || determiner(next));
    // In a title every word is capitalised and a name's parts read the same
    // way (Subject Public Key), so only sentence case tells.
    const bool labelStart = k == 1 && next->caps == 0 && std::strchr("Nn", after) != nullptr && adjectiveAndNoun(next) &&
                            (k + 2 == word_count - 1 || cls_string[k + 2] == 'P');
    if (!afterTo && !afterAdverb && !labelStart) continue;
    if (afterAdverb && !WordInList(words[1], EnList::label_adverb_of_scope))
      zq::Set(w, zq::src::kNotPerfective);
    if (afterTo) {
      // The infinitive's to has no word of its own; a purpose's чтобы comes later.
      SetWordClass(static_cast<short>(k - 1), "B");
      words[k - 1]->entry_cls = 'B';
      SetTranslation(words[k - 1], "");
      words[k - 1]->var_count = 0;
    }
    SetWordClass(k, "V");
    w->entry_cls = 'V';
    if (w->agr[zq::kAgrCase] == 0) w->agr[zq::kAgrCase] = zq::kCaseBitAccusative;
    changed = true;
  }
  if (changed) RebuildSentence();
}

// After will (will not, won't) a word that may be a verb is the verb of
// the future where nothing that could be its noun's follows (The program
// will run in the background: Программа будет работать в фоне, was
// запуском; The file will open in a new window: Файл откроется в новом
// окне, was открыт).
void CEnRuParser::ReadFutureVerb() {
  bool changed = false;
  for (short k = 2; k + 1 < word_count; ++k) {
    if (cls_string[k] != 'x' || !WordInList(words[k], EnList::future_auxiliary)) continue;
    short v = static_cast<short>(k + 1);
    while (v + 1 < word_count && v <= k + 2 && std::strchr("KD", cls_string[v]) != nullptr) ++v;
    in_word* w = words[v];
    const auto cls = static_cast<unsigned char>(cls_string[v]);
    if (w == nullptr || w->kind != zq::kWordKind || w->mark == 'w' || std::strchr("NZA", cls) == nullptr) continue;
    if (!HasVerbReading(w->tran) || IsSForm(w)) continue;
    // What comes after: the end, a preposition, an adverb, an article or
    // a conjunction, or the verb's own object after an article.
    const auto after = static_cast<unsigned char>(cls_string[v + 1]);
    if (std::strchr("*PDTC,.;", after) == nullptr && after != 'B') continue;
    SetWordClass(v, "V");
    w->entry_cls = 'V';
    changed = true;
  }
  if (changed) RebuildSentence();
}

// run, said of a program, a process, a script or a service that no object
// follows, is that it works (The program runs on Windows: Программа
// работает в Windows, was бежит; The program will run in the background:
// будет работать в фоне). A living thing runs (The dog runs in the park:
// Собака бежит в парке); a command runs its object (запустить).
void CEnRuParser::ReadRunningProgram() {
  using namespace zq::literals;
  const auto isRunner = [](const in_word* subject) {
    return WordInList(subject, EnList::running_thing);
  };
  bool changed = false;
  // is running with nothing after it: the program works now (The program
  // is running: Программа работает, not запущенная).
  for (short k = 3; k < word_count; ++k) {
    in_word* running = words[k];
    if (!WordInList(running, EnList::verb_running) || std::strchr("AG", cls_string[k]) == nullptr) continue;
    in_word* be = words[k - 1];
    const bool plural = WordInList(be, EnList::plural_present_of_be);
    if (cls_string[k - 1] != 'X' || !WordInList(be, EnList::present_of_be)) continue;
    const auto after = k + 1 < word_count ? static_cast<unsigned char>(cls_string[k + 1]) : '*';
    if (std::strchr("*PD,;", after) == nullptr || !isRunner(words[k - 2])) continue;
    SetTranslation(be, "");
    zq::enru::SetClass(be, zq::cls::kDeleted);
    SetWordClass(k, "V");
    running->entry_cls = 'V';
    SetTranslation(running, "работать"_w1251);
    running->var_count = 0;
    running->agr[zq::kAgrNumber] = plural ? 1 : 0;
    running->agr[zq::kAgrPerson] = 3;
    running->agr[zq::kAgrTense] = 0;
    changed = true;
  }
  if (changed) RebuildSentence();
  for (short k = 2; k < word_count; ++k) {
    in_word* run = words[k];
    if (cls_string[k] != 'V' || !WordInList(run, EnList::verb_run)) continue;
    // Nothing it runs after it.
    const auto after = k + 1 < word_count ? static_cast<unsigned char>(cls_string[k + 1]) : '*';
    if (std::strchr("TANnO#?RS", after) != nullptr) continue;
    // Its subject before it, over will, can, not and an adverb or two.
    short s = static_cast<short>(k - 1);
    while (s > 1 && s >= k - 3 && std::strchr("xUKDX", cls_string[s]) != nullptr) --s;
    if (!isRunner(words[s])) continue;
    SetTranslation(run, "работать"_w1251);
    run->var_count = 0;
    changed = true;
  }
  if (changed) RebuildSentence();
}

// no before the subject of a passive in a clause of the sentence says the
// act was not done to any such thing: Russian negates the passive and drops
// no (The value 0 means that no limit is set: Значение 0 означает, что
// предел не задан, was что нет предел задан; If no file is selected: Если
// файл не выбран), as a status line opening with No does.
void CEnRuParser::ReadNoBeforePassive() {
  using namespace zq::literals;
  bool changed = false;
  for (short k = 2; k + 2 < word_count; ++k) {
    in_word* no = words[k];
    if (cls_string[k] != 'K' || !WordInList(no, EnList::determiner_no)) continue;
    short j = static_cast<short>(k + 1);
    while (j < word_count && (cls_string[j] == 'A' || cls_string[j] == '#')) ++j;
    const short noun = j;
    while (j < word_count && (cls_string[j] == zq::cls::kNoun || cls_string[j] == 'n')) ++j;
    if (j == noun || j + 1 >= word_count || static_cast<unsigned char>(cls_string[j]) != "З"_c1251) continue;
    in_word* ed = words[j];
    if (ed->prefix_tran[0] != '\0') continue;
    SetTranslation(no, "");
    zq::enru::SetClass(no, zq::cls::kDeleted);
    std::snprintf(ed->prefix_tran, sizeof ed->prefix_tran, "%s", "не "_w1251);
    // Not done is a state: the sense's own aspect, not the act done.
    ed->agr[zq::kAgrFlags] = static_cast<unsigned char>(ed->agr[zq::kAgrFlags] & ~zq::kFlActDone);
    changed = true;
  }
  if (changed) RebuildSentence();
}

// "un" before a verb undoes the act, which не before the Russian verb
// does not say (Непроверьте поле for Uncheck the box): an interface's
// undoing verbs have Russian of their own. Where it names what is undone
// (снять флажок, отменить выделение), the object goes into the genitive
// (Unselect all items: Отмените выделение всех элементов), and the box a
// check mark stands in is the флажок itself.
void CEnRuParser::ReadUndoingVerbs() {
  using namespace zq::literals;
  bool changed = false;
  for (short k = 1; k + 1 < word_count; ++k) {
    in_word* w = words[k];
    if (w == nullptr || strcasecmp(w->prefix, "un") != 0 || std::strchr("VAN", cls_string[k]) == nullptr) continue;
    const zq::WordLists::Item* found = zq::ListMatch(std::string_view(w->text), EnList::undoing_verb);
    if (found == nullptr) continue;
    w->prefix_tran[0] = '\0';
    SetListTranslation(w, EnList::undoing_verb, *found);
    SetWordClass(k, "V");
    changed = true;
    // A verb and the noun it acts on (снять флажок) takes what is undone
    // as the noun's genitive.
    if (found->value.find(' ') != std::string_view::npos) w->agr[zq::kAgrCase] = zq::kCaseBitGenitive;
    // "Uncheck the box": the box is what снять флажок names already.
    short object = static_cast<short>(k + 1);
    if (object < word_count && cls_string[object] == 'T') ++object;
    if (object + 1 < word_count && std::strchr("*.,", cls_string[object + 1]) != nullptr &&
        zq::InList(w, EnList::box_undoing_verb)) {
      if (zq::InList(words[object], EnList::check_box)) {
        for (short j = object; j > k; --j) DeleteWord(words[j]);
      }
    }
  }
  if (changed) RebuildSentence();
}

// check said of an option or a box of a dialog marks it, it does not
// test it: отметить (If this option is checked: Если этот параметр
// отмечен; Check this box: Отметьте это поле), where its first sense
// проверить stood. The option is its subject or its object, a few words
// away at most.
void CEnRuParser::ReadCheckedOption() {
  if (!(sentence_words.MayHoldAny({"check", "checked", "checks"}))) return;
  using namespace zq::literals;
  const auto marked = [](const in_word* w) { return zq::InList(w, EnList::checkable_thing); };
  for (short k = 1; k < word_count; ++k) {
    in_word* check = words[k];
    if (!WordInList(check, EnList::verb_check)) continue;
    if (check->tran == nullptr || std::strstr(check->tran, "отметить"_w1251) == nullptr) continue;
    bool near = false;
    constexpr short kReach = 3;
    for (short j = static_cast<short>(k - kReach); j <= k + kReach && !near; ++j)
      if (j != k && j >= 1 && j < word_count && cls_string[j] == 'N' && marked(words[j])) near = true;
    if (!near) continue;
    SetTranslation(check, "отметить"_w1251);
    check->var_count = 0;
  }
  // A thing checked for faults is tested for them: на and the accusative
  // (Check the disk for errors: Проверьте диск на ошибки), not для.
  bool changed = false;
  for (short k = 1; k + 3 < word_count; ++k) {
    const in_word* check = words[k];
    if (cls_string[k] != 'V' || !WordInList(check, EnList::verb_check_present)) continue;
    // A box that is marked is no thing tested.
    if (check->tran != nullptr && std::strncmp(check->tran, "отметить"_w1251, std::strlen("отметить"_w1251)) == 0) continue;
    short f = static_cast<short>(k + 1);
    while (f < word_count && std::strchr("TAON", cls_string[f]) != nullptr) ++f;
    // The object first: check for updates says something else.
    if (f == k + 1 || f + 1 >= word_count || cls_string[f - 1] != 'N') continue;
    in_word* forWord = words[f];
    if (cls_string[f] != 'P' || !WordInList(forWord, EnList::preposition_for)) continue;
    SetTranslation(forWord, "на"_w1251);
    forWord->agr[zq::kAgrCase] = zq::kCaseBitAccusative;
    forWord->var_count = 0;
    zq::Put(forWord, zq::src::kPrepositionLetter, 0);
    changed = true;
  }
  if (changed) RebuildSentence();
}

// Some verbs reach their object through a preposition in Russian where
// English names it directly or through one of its own: one contacts a
// person with связаться с (Contact your administrator: Свяжитесь с вашим
// администратором, not Свяжитесь ваш администратор), and in an interface
// one goes to a page or a tab by перейти к (Go to the next page:
// Перейдите к следующей странице, not Идите на). The preposition rides
// with the verb or stands as a word of its own.
void CEnRuParser::ReadGovernedObject() {
  using namespace zq::literals;
  struct Governed {
    const char* verb;     // the English verb, base form
    const char* through;  // the English preposition before the object, or null
    const char* russian;      // the Russian verb (and the preposition it carries)
    const char* preposition;  // a Russian preposition standing on its own, or null
    unsigned char case_bit;
    bool command_only;        // only as a command to the reader
  };
  static const Governed kGoverned[] = {
      {"contact", nullptr, "связаться"_w1251, "с"_w1251, zq::kCaseBitInstrumental, false},
      // One who goes to school or to the theatre still идёт в.
      {"go", "to", "перейти к"_w1251, nullptr, zq::kCaseBitDative, true},
      {"navigate", "to", "перейти к"_w1251, nullptr, zq::kCaseBitDative, false},
  };
  bool changed = false;
  for (short k = 1; k + 2 < word_count; ++k) {
    if (std::strchr("VZ", cls_string[k]) == nullptr) continue;
    in_word* verb = words[k];
    const Governed* found = nullptr;
    for (const Governed& g : kGoverned)
      if (strcasecmp(verb->text, g.verb) == 0) found = &g;
    if (found == nullptr) continue;
    if (found->command_only && k > 1 && !WordInList(words[k - 1], EnList::word_please) && cls_string[k - 1] != ',')
      continue;
    short object = static_cast<short>(k + 1);
    if (found->through != nullptr) {
      if (IsWord(words[object], found->through) == 0 || std::strchr("PB", cls_string[object]) == nullptr) continue;
      ++object;
    }
    if (object >= word_count || std::strchr("TAONnHEM", cls_string[object]) == nullptr) continue;
    SetWordClass(k, "V");
    changed = true;
    if (found->through != nullptr) {
      // The English preposition gives way to the Russian one the verb
      // carries, and its case then governs the object.
      zq::enru::SetClass(words[k + 1], zq::cls::kDeleted);
      SetTranslation(verb, found->russian);
      verb->agr[zq::kAgrCase] = found->case_bit;
      continue;
    }
    // A reflexive verb takes no object case of its own: the preposition
    // stands as a word, and the object takes its case as after any other.
    SetTranslation(verb, found->russian);
    verb->agr[zq::kAgrCase] = 0;
    in_word* p = InsertNewWord(k + 1, 'P', found->preposition, 'P');
    if (p == nullptr) continue;
    SetTranslation(p, found->preposition);
    p->agr[zq::kAgrCase] = found->case_bit;
    RebuildSentence();
  }
  if (changed) RebuildSentence();
}
