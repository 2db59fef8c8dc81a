// The analysis's clauses: what opens a clause and how it joins the
// sentence (a relative which or that, if ... then, whether, there is, it is
// necessary to, either ... or, to and a verb of purpose), and the clause's
// pieces Russian says otherwise (is a kind of, as, if possible).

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

// Things named "to be" done (Containers to be restarted, Select the files
// to be merged) are what the act is for: для and the act's noun in the
// genitive (Контейнеры для перезапуска), where word by word a "к" and
// быть with the participle would stand. Only where the act closes the
// phrase or a preposition goes on from it; an object or a complement after
// it (to be considered a long press) is left as it is.
void CEnRuParser::ReadActsToBeDone() {
  using namespace zq::literals;
  bool changed = false;
  for (short k = 1; k + 4 < word_count; ++k) {
    if (static_cast<unsigned char>(cls_string[k]) != zq::cls::kNoun) continue;
    in_word* to = words[k + 1];
    in_word* be = words[k + 2];
    in_word* done = words[k + 3];
    if (cls_string[k + 1] != 'P' || IsWord(to, "to") == 0 || IsWord(be, "be") == 0) continue;
    if (cls_string[k + 3] != 'E' || done->entry_cls != 'E') continue;
    if (std::strchr("*:;,CP", cls_string[k + 4]) == nullptr) continue;
    char noun[kTranBufSize];
    if (!RegularActionReading(done->tran, noun)) continue;
    SetTranslation(to, "для"_w1251);
    to->agr[zq::kAgrCase] = zq::kCaseBitGenitive;
    zq::enru::SetClass(be, zq::cls::kDeleted);
    SetTranslation(done, noun);
    SetWordClass(static_cast<short>(k + 3), "N");
    // As an -ing form's: the generation makes a verb's sense its act's noun.
    done->entry_cls = 'G';
    done->agr[zq::kAgrCase] = zq::kCaseBitGenitive;
    done->agr[zq::kAgrNumber] = 0;
    changed = true;
    k = static_cast<short>(k + 4);
  }
  if (changed) RebuildSentence();
}

// "that" or "which" right after a noun and before the subject or the verb
// of a clause opens a relative clause: который, which the relations give
// the noun's gender and number and the case its own clause asks for (The
// file that you opened: Файл, который вы открыли).
void CEnRuParser::ReadRelativePronouns() {
  if (!(sentence_words.MayHoldAny({"that", "which"}))) return;
  using namespace zq::literals;
  if (sentence_mark == '?') return;
  bool changed = false;
  short commaAt = -1;
  for (short k = 2; k + 1 < word_count; ++k) {
    in_word* rel = words[k];
    if (rel == nullptr || (IsWord(rel, "that") == 0 && IsWord(rel, "which") == 0)) continue;
    // An adjective right after an article stands for its noun there (A
    // boolean that determines: Логическое значение, которое определяет).
    const bool adjectiveHead = cls_string[k - 1] == 'A' && k >= 3 && cls_string[k - 2] == 'T';
    // An -s form after a preposition is its plural noun, not a verb (for
    // blocks that fill the bar: для блоков, которые заполняют).
    if (cls_string[k - 1] == 'V' && k >= 3 && cls_string[k - 2] == 'P' && IsWord(words[k - 2], "to") == 0 &&
        IsSForm(words[k - 1]) && HasNounReading(words[k - 1]->tran) &&
        (cls_string[k + 1] == 'V' || MayBeVerb(words[k + 1]))) {
      char noun[kTranBufSize];
      if (NounReading(words[k - 1]->tran, noun)) {
        SetTranslation(words[k - 1], noun);
        SetWordClass(static_cast<short>(k - 1), "N");
        words[k - 1]->entry_cls = 'n';
        words[k - 1]->agr[zq::kAgrNumber] = 1;
        words[k - 1]->agr[zq::kAgrPerson] = 0;
        cls_string[k - 1] = static_cast<char>(zq::cls::kNoun);
        changed = true;
      }
    }
    if (static_cast<unsigned char>(cls_string[k - 1]) != zq::cls::kNoun && !adjectiveHead) continue;
    auto after = static_cast<unsigned char>(cls_string[k + 1]);
    // An auxiliary, a modal or "not" opens the clause's verb as well (that
    // was deleted: который был удалён; that will be copied; that can be
    // read), an adverb before its verb too (that usually opens); a
    // verb's -s form the lookup left open is that verb (that needs).
    short first = static_cast<short>(k + 1);
    if (after == 'D' && first + 1 < word_count) after = static_cast<unsigned char>(cls_string[++first]);
    const bool auxiliary = std::strchr("XxYUK", after) != nullptr || after == "в"_c1251;
    const bool sForm = (after == 'Z' || ((after == zq::cls::kNoun || after == 'A') && MayBeVerb(words[first]) &&
                                         first + 1 < word_count && std::strchr("TNAMP*", cls_string[first + 1]) != nullptr)) &&
                       IsSForm(words[first]);
    // After a plural noun the clause's verb has no -s: a word that may be
    // a verb before an article or a possessive is that verb (blocks that
    // fill the bar: блоков, которые заполняют полосу).
    const in_word* antecedent = words[k - 1];
    const bool pluralHead = IsSForm(antecedent) || antecedent->agr[zq::kAgrNumber] == 1;
    const bool baseForm = !sForm && pluralHead && (after == zq::cls::kNoun || after == 'A') &&
                          MayBeVerb(words[first]) && !IsSForm(words[first]) && first + 1 < word_count &&
                          (cls_string[first + 1] == 'T' ||
                           (cls_string[first + 1] == 'A' && IsPossessive(words[first + 1])));
    if (baseForm) {
      SetWordClass(first, "V");
      after = 'V';
    }
    if (first > k + 1 && !auxiliary && after != 'V' && !sForm) continue;
    if (after != 'R' && after != 'T' && after != 'V' && !auxiliary && !sForm) continue;
    if (sForm) SetWordClass(first, "V");
    SetWordClass(k, "L");
    rel->entry_cls = 'L';
    SetTranslation(rel, ", который"_w1251);
    changed = true;
    // Its subject pronoun makes an -ed form after it the clause's past
    // verb, not a participle (that you selected: который вы выбрали).
    const short verb = static_cast<short>(k + 2);
    if (after == 'R' && verb < word_count && cls_string[verb] == 'E') {
      in_word* v = words[verb];
      SetWordClass(verb, "V");
      v->agr[zq::kAgrPassive] = 0;
      v->agr[zq::kAgrTense] = 1;
      v->agr[zq::kAgrAspect] = 1;
    }
    // A clause whose own verb follows the pronoun (that contains the file,
    // that are open) ends where the main verb comes; Russian closes it with
    // a comma there (Папка, которая содержит файл, пуста).
    if ((after == 'V' || auxiliary || sForm) && commaAt < 0) {
      short j = static_cast<short>(first + 1);
      // Past the clause's own chain of auxiliaries (that can be used).
      if (auxiliary)
        while (j < word_count && (std::strchr("XxYUKDbB", cls_string[j]) != nullptr ||
                                  static_cast<unsigned char>(cls_string[j]) == "ъ"_c1251))
          ++j;
      for (; j < word_count; ++j) {
        const char c = cls_string[j];
        if (c == 'X' || c == 'U') {
          if (std::strchr("NAE", cls_string[j - 1]) != nullptr) commaAt = j;
          break;
        }
        if (c == '\0' || std::strchr("TNAOD#PE", c) == nullptr) break;
      }
    }
  }
  if (changed) RebuildSentence();
  if (commaAt > 0 && InsertNewWord(commaAt, ',', ",") != nullptr) RebuildSentence();
}

// "as" after a word tells what a thing is taken or known for: как (known
// as Latin-8, Save the file as text, as you can see), not the relative
// pronoun который its entry gives first, which only "such" or "the same"
// before it may ask for.
void CEnRuParser::ReadAsHow() {
  using namespace zq::literals;
  bool changed = false;
  for (short k = 2; k + 1 < word_count; ++k) {
    in_word* as = words[k];
    if (as == nullptr || cls_string[k] != 'M' || IsWord(as, "as") == 0) continue;
    if (IsWord(words[k - 1], "such") != 0 || IsWord(words[k - 1], "same") != 0) continue;
    SetWordClass(k, "C");
    as->entry_cls = 'C';
    SetTranslation(as, "как"_w1251);
    changed = true;
  }
  if (changed) RebuildSentence();
}

// "There is" and "there are" at the head of a clause say that something
// exists: есть, not здесь (Есть ошибка). A negation after them ("there is
// no", "there is not enough") is left to the tables.
void CEnRuParser::ReadThereIs() {
  if (!(sentence_words.MayHold("there"))) return;
  using namespace zq::literals;
  // "There is no file", "There were no errors": what is missing goes in
  // the genitive after нет (не было, не будет), with nothing for "there"
  // and the verb (Нет файла), where word by word it stayed the subject of
  // a "here" (Здесь нет файл).
  for (short k = 1; k + 3 < word_count; ++k) {
    if (IsWord(words[k], "there") == 0) continue;
    const unsigned char before = static_cast<unsigned char>(cls_string[k - 1]);
    if (before != zq::cls::kBound && before != ',' && before != 'C') continue;
    short no = static_cast<short>(k + 2);
    const char* denial = nullptr;
    if (IsWord(words[k + 1], "is") != 0 || IsWord(words[k + 1], "are") != 0) {
      denial = "нет"_w1251;
    } else if (IsWord(words[k + 1], "was") != 0 || IsWord(words[k + 1], "were") != 0) {
      denial = "не было"_w1251;
    } else if (IsWord(words[k + 1], "will") != 0 && IsWord(words[k + 2], "be") != 0) {
      denial = "не будет"_w1251;
      ++no;
    }
    if (denial == nullptr || no + 1 >= word_count || IsWord(words[no], "no") == 0) continue;
    // A word after "no" that reads first as a verb is the noun it can be
    // (There will be no updates: Не будет обновлений).
    const bool verbNoun = std::strchr("Vv", cls_string[no + 1]) != nullptr && words[no + 1]->tran != nullptr &&
                          HasNounReading(words[no + 1]->tran);
    if (std::strchr("TANnMO#", cls_string[no + 1]) == nullptr && !verbNoun) continue;
    if (verbNoun) {
      in_word* noun = words[no + 1];
      // Its -s is then the plural's.
      if (static_cast<unsigned char>(noun->entry_cls) == zq::cls::kVerb3rd ||
          static_cast<unsigned char>(noun->entry_cls) == zq::cls::kVerb3rdNounPl)
        noun->agr[zq::kAgrNumber] = 1;
      SetWordClass(static_cast<short>(no + 1), "N");
      noun->entry_cls = 'N';
    }
    for (short i = k; i < no; ++i) zq::enru::SetClass(words[i], zq::cls::kDeleted);
    in_word* const negation = words[no];
    zq::enru::SetClass(negation, 'D');
    negation->entry_cls = 'D';
    SetTranslation(negation, denial);
    RebuildSentence();
    short at = 1;
    while (at < word_count && words[at] != negation) ++at;
    if (at + 1 >= word_count) return;
    if (in_word* p = InsertNewWord(at + 1, 'P', ""); p != nullptr) {
      p->entry_cls = 'P';
      p->agr[zq::kAgrCase] = zq::kCaseBitGenitive;
      RebuildSentence();
    }
    return;
  }
  for (short k = 1; k + 2 < word_count; ++k) {
    in_word* there = words[k];
    if (there == nullptr || IsWord(there, "there") == 0) continue;
    const unsigned char before = static_cast<unsigned char>(cls_string[k - 1]);
    if (before != zq::cls::kBound && before != ',' && before != 'C') continue;
    in_word* be = words[k + 1];
    const in_word* after = words[k + 2];
    if (be == nullptr || after == nullptr || (IsWord(be, "is") == 0 && IsWord(be, "are") == 0)) continue;
    if (after->cls == 'K' || after->cls == '*' || after->cls == ',') continue;
    SetTranslation(there, "есть"_w1251);
  }
}

// "It is necessary to restart": the "it" stands for the infinitive after
// the adjective, and Russian says it with the adjective's neuter alone
// (Необходимо перезапустить), where a kept pronoun reads as a thing that
// is needed (Оно необходимо перезапустить).
void CEnRuParser::ReadImpersonalIt() {
  using namespace zq::literals;
  bool changed = false;
  for (short k = 1; k + 4 < word_count; ++k) {
    if (IsWord(words[k], "it") == 0) continue;
    const auto before = static_cast<unsigned char>(cls_string[k - 1]);
    if (before != zq::cls::kBound && before != ',' && before != 'C') continue;
    in_word* be = words[k + 1];
    if (IsWord(be, "is") == 0 && IsWord(be, "was") == 0) continue;
    short at = static_cast<short>(k + 2);
    const bool negated = IsWord(words[at], "not") != 0;
    if (negated) ++at;
    if (at + 2 >= word_count || cls_string[at] != 'A' || IsWord(words[at + 1], "to") == 0) continue;
    const in_word* verb = words[at + 2];
    if (cls_string[at + 2] != 'V' && !MayBeVerb(verb)) continue;
    zq::enru::SetClass(words[k], zq::cls::kDeleted);
    // Russian writes the denied possibility as one word: невозможно.
    if (negated && IsWord(words[at], "possible") != 0) {
      zq::enru::SetClass(words[at - 1], zq::cls::kDeleted);
      SetTranslation(words[at], "невозможный"_w1251);
    }
    changed = true;
  }
  if (changed) RebuildSentence();
}

// "If ..., then ...": the "then" that opens the main clause after a
// condition is то (Если ..., то ...), not the затем of a sequence.
void CEnRuParser::ReadIfThen() {
  using namespace zq::literals;
  if (word_count < 6 || cls_string[1] != 'C' || IsWord(words[1], "if") == 0) return;
  for (short k = 3; k + 1 < word_count; ++k) {
    if (cls_string[k - 1] != ',' || IsWord(words[k], "then") == 0) continue;
    in_word* then = words[k];
    SetTranslation(then, "то"_w1251);
    // Settled here: the entry's context variants (then the: тогда) are
    // not asked again.
    then->var_count = 0;
    // A conjunction, no adverb: the noun after it is the subject of its
    // own clause, not an object of the verb before the comma (то программа
    // останавливается).
    SetWordClass(k, "C");
    then->entry_cls = 'C';
    RebuildSentence();
    return;
  }
}

// A sentence opened by "to" and a verb, whose main clause comes after a
// comma, says first what the reader wants done: чтобы and the infinitive
// (To save the file, press Ctrl+S: Чтобы сохранить файл, нажмите Ctrl+S;
// To protect your data, this extension is not allowed: Чтобы защитить ...),
// where a bare infinitive read as a second command (Сохранить файл,
// нажмите) or to as к. A line closed by a colon introduces the steps that
// reach the aim the same way (To make a background:). With neither, the
// line is the aim alone (To enable the test.: Включить тест.).
void CEnRuParser::ReadOpeningPurpose() {
  using namespace zq::literals;
  if (word_count < 4 || IsWord(words[1], "to") == 0) return;
  in_word* verb = words[2];
  // do is read first as the helper of a question or a denial.
  const bool doing = IsWord(verb, "do") != 0;
  if (verb->kind != zq::kWordKind || (cls_string[2] != 'V' && !MayBeVerb(verb) && !doing)) return;
  bool clause = sentence_mark == ':';
  for (short k = 3; k + 1 < word_count && !clause; ++k)
    clause = cls_string[k] == ',' && words[k + 1]->kind == zq::kWordKind;
  if (!clause) return;
  in_word* to = words[1];
  SetWordClass(1, "B");
  to->entry_cls = 'B';
  to->var_count = 0;
  SetTranslation(to, "чтобы"_w1251);
  if (doing) {
    verb->var_count = 0;
    verb->entry_cls = 'V';
    SetTranslation(verb, "сделать"_w1251);
  }
  if (cls_string[2] != 'V') {
    SetWordClass(2, "V");
    if (verb->agr[zq::kAgrCase] == 0) verb->agr[zq::kAgrCase] = zq::kCaseBitAccusative;
  }
  verb->agr[zq::kAgrPerson] = 0;
  verb->agr[zq::kAgrNumber] = 0;
  verb->agr[zq::kAgrTense] = 0;
  RebuildSentence();
}

// A setting's description that asks whether its thing is somewhere or is
// something has no verb Russian leaves out before ли: it asks находится ли
// for a place (Whether the label is in single line mode: Находится ли
// метка в режиме одной строки, was Ли метка в …) and является ли for what
// it is (Whether the window is a dialog: Является ли окно диалоговым
// окном). A state after is keeps its adjective (Активна ли).
void CEnRuParser::ReadWhetherBe() {
  using namespace zq::literals;
  if (word_count < 6 || IsWord(words[1], "whether") == 0) return;
  short k = 2;
  if (cls_string[k] == 'T' || cls_string[k] == 'S') ++k;
  while (k < word_count && cls_string[k] == 'A') ++k;
  const short first = k;
  while (k < word_count && (cls_string[k] == zq::cls::kNoun || cls_string[k] == 'n')) ++k;
  if (k == first || k + 2 >= word_count) return;
  in_word* be = words[k];
  const bool plural = IsWord(be, "are") != 0;
  if (cls_string[k] != 'X' || (IsWord(be, "is") == 0 && !plural)) return;
  const auto after = static_cast<unsigned char>(cls_string[k + 1]);
  const bool place = after == 'P' && IsWord(words[k + 1], "to") == 0 && IsWord(words[k + 1], "of") == 0;
  // What it is: the rules give the instrumental; the verb opens the
  // question (Является ли виджет виджетом фокуса, was Ли виджет …).
  if (after == 'T') {
    SetTranslation(words[1], plural ? "являются ли"_w1251 : "является ли"_w1251);
    words[1]->var_count = 0;
    return;
  }
  if (!place) return;
  SetWordClass(k, "V");
  be->entry_cls = 'V';
  SetTranslation(be, "находиться"_w1251);
  be->var_count = 0;
  be->agr[zq::kAgrNumber] = plural ? 1 : 0;
  be->agr[zq::kAgrPerson] = 3;
  be->agr[zq::kAgrTense] = 0;
  RebuildSentence();
}

// A noun subject, is and a noun with a or an says what kind of thing the
// subject is: Russian needs a verb there, является and the instrumental
// (The file is a text file: Файл является текстовым файлом, was Файл
// текстовым файлом), where the bare instrumental leaves the sentence
// without one.
void CEnRuParser::ReadIsAKind() {
  using namespace zq::literals;
  bool changed = false;
  for (short k = 2; k + 2 < word_count; ++k) {
    in_word* be = words[k];
    if (cls_string[k] != 'X' || IsWord(be, "is") == 0) continue;
    if (cls_string[k - 1] != zq::cls::kNoun || cls_string[k + 1] != 'T') continue;
    if (IsWord(words[k + 1], "a") == 0 && IsWord(words[k + 1], "an") == 0) continue;
    // Only a subject that opens the sentence: after if or when the main
    // clause's command would be read as another clause's verb.
    short s = static_cast<short>(k - 1);
    while (s > 1 && (cls_string[s - 1] == 'A' || cls_string[s - 1] == zq::cls::kNoun)) --s;
    if (s > 1 && !(s == 2 && cls_string[1] == 'T')) continue;
    short noun = static_cast<short>(k + 2);
    while (noun < word_count && cls_string[noun] == 'A') ++noun;
    if (noun >= word_count || cls_string[noun] != zq::cls::kNoun) continue;
    if (std::strchr("*P,;", cls_string[noun + 1]) == nullptr) continue;
    SetWordClass(k, "V");
    be->entry_cls = 'V';
    SetTranslation(be, "являться"_w1251);
    be->var_count = 0;
    be->agr[zq::kAgrNumber] = 0;
    be->agr[zq::kAgrPerson] = 3;
    be->agr[zq::kAgrTense] = 0;
    changed = true;
  }
  if (changed) RebuildSentence();
}

// "that" between a verb and an article, a pronoun or "no" cannot point at
// a thing (no one says "that the file"): it opens what the verb says,
// means or shows, Russian что after a comma (This means that the file is
// locked: Это означает, что файл заблокирован; The value 0 means that no
// limit is set), not the demonstrative тот.
//
// After a verb that says, shows or keeps in mind (Note, Remember, means,
// ensure) that opens what it says before a bare noun too (Remember that
// layers can be larger: Помните, что слои могут быть больше, not Помните
// те слои); such a verb opening the line is the command (Note that files
// are deleted: Обратите внимание… , not Заметка).
void CEnRuParser::ReadThatClause() {
  if (!(sentence_words.MayHold("that"))) return;
  using namespace zq::literals;
  bool changed = false;
  for (short k = 2; k + 1 < word_count; ++k) {
    in_word* that = words[k];
    if (IsWord(that, "that") == 0 || cls_string[k] != 'A') continue;
    const bool comma = cls_string[k - 1] == ';' || cls_string[k - 1] == ',';
    const short v = static_cast<short>(comma ? k - 2 : k - 1);
    if (v < 1) continue;
    const bool saying = zq::enru::WordInList(words[v], zq::EnList::saying_verb);
    const bool command = saying && v == 1 && !comma && std::strchr("NZV", cls_string[v]) != nullptr &&
                         HasVerbReading(words[v]->tran);
    if (cls_string[v] != 'V' && !command) continue;
    const bool bareNoun = saying && std::strchr("NnAOS", cls_string[k + 1]) != nullptr;
    if (std::strchr("TKR", cls_string[k + 1]) == nullptr && !bareNoun) continue;
    if (command && cls_string[v] != 'V') {
      SetWordClass(v, "V");
      words[v]->entry_cls = 'V';
    }
    // Note that: the reader is asked to mind it, обратить внимание.
    if (command && IsWord(words[v], "note") != 0) {
      SetTranslation(words[v], "обратить внимание"_w1251);
      words[v]->var_count = 0;
    }
    SetWordClass(k, "C");
    that->entry_cls = 'C';
    SetTranslation(that, comma ? "что"_w1251 : ", что"_w1251);
    changed = true;
  }
  if (changed) RebuildSentence();
}

// A setting's description that opens with "Whether to ..." asks whether
// the program should do a thing: Russian asks it with the infinitive and
// ли after it (Whether to use the system font: Использовать ли системный
// шрифт), the imperfective, as a setting names a habit of the program
// (Показывать ли номера строк). "or not" adds nothing Russian says.
void CEnRuParser::ReadWhetherTo() {

  if (word_count < 5 || IsWord(words[1], "whether") == 0) return;
  short to = 2;
  if (IsWord(words[2], "or") != 0 && IsWord(words[3], "not") != 0) to = 4;
  const short verb = static_cast<short>(to + 1);
  if (verb + 1 >= word_count || IsWord(words[to], "to") == 0 || cls_string[to] != 'B' || cls_string[verb] != 'V')
    return;
  zq::Set(words[verb], zq::src::kNotPerfective);
  // ли follows the verb: "whether" goes after it, "or not" goes.
  MoveBefore(static_cast<short>(verb + 1), 1, 1);
  RebuildSentence();
  if (to == 4) {
    DeleteWord(words[1]);
    DeleteWord(words[1]);
  }
}

// "either ... or" offers a choice that "или" alone says in Russian (Select
// either a file or a folder: Выберите файл или папку); either read as the
// pronoun (любой) there agrees with nothing (любому файл). Either with no
// "or" after it in its clause keeps its own sense (on either side).
void CEnRuParser::ReadEitherOr() {
  bool changed = false;
  for (short k = 1; k + 2 < word_count; ++k) {
    if (IsWord(words[k], "either") == 0) continue;
    bool choice = false;
    for (short j = static_cast<short>(k + 2); j < word_count && !choice; ++j) {
      if (std::strchr(";:*", cls_string[j]) != nullptr) break;
      choice = IsWord(words[j], "or") != 0;
    }
    if (!choice) continue;
    DeleteWord(words[k]);
    changed = true;
  }
  if (changed) RebuildSentence();
}

// "if" or "when" and a lone adjective or participle say under what state
// something holds, with no subject: Russian says it with the neuter short
// form (if possible: если возможно, if empty: если пусто, if checked: если
// отмечено), or with при and the noun of the need (if necessary, when
// needed: при необходимости), where word by word the adjective would
// agree with nothing (если возможный).
void CEnRuParser::ReadIfPossible() {
  using namespace zq::literals;
  struct State {
    const char* english;
    const char* russian;
  };
  static const State kStates[] = {
      {"possible", "возможно"_w1251},   {"applicable", "применимо"_w1251}, {"available", "доступно"_w1251},
      {"empty", "пусто"_w1251},         {"enabled", "включено"_w1251},     {"disabled", "отключено"_w1251},
      {"checked", "отмечено"_w1251},    {"selected", "выбрано"_w1251},     {"specified", "указано"_w1251},
      {"set", "задано"_w1251},          {"supported", "поддерживается"_w1251},
  };
  bool changed = false;
  for (short k = 1; k + 2 < word_count; ++k) {
    in_word* conj = words[k];
    if (IsWord(conj, "if") == 0 && IsWord(conj, "when") == 0) continue;
    if (std::strchr("*,.;:)", cls_string[k + 2]) == nullptr) continue;
    in_word* state = words[k + 1];
    const bool need = zq::InList(state, zq::EnList::needed_state);
    const char* russian = nullptr;
    for (const State& st : kStates)
      if (strcasecmp(state->text, st.english) == 0) russian = st.russian;
    if (!need && russian == nullptr) continue;
    if (need) {
      SetTranslation(conj, "при"_w1251);
      russian = "необходимости"_w1251;
    } else if (k > 1 && std::strchr(",(", cls_string[k - 1]) == nullptr) {
      // Russian sets a clause of condition or time off by a comma.
      SetTranslation(conj, IsWord(conj, "if") != 0 ? ", если"_w1251 : ", когда"_w1251);
    } else {
      SetTranslation(conj, IsWord(conj, "if") != 0 ? "если"_w1251 : "когда"_w1251);
    }
    SetWordClass(k, "D");
    conj->entry_cls = 'D';
    SetWordClass(static_cast<short>(k + 1), "D");
    state->entry_cls = 'D';
    SetTranslation(state, russian);
    changed = true;
  }
  if (changed) RebuildSentence();
}

// A noun and "to" with a verb that closes the line names what the thing
// is for: для and the act's noun (Select a file to open: Выберите файл для
// открытия; Name of theme to load: Имя темы для загрузки), where word by
// word нужно or чтобы would stand with an infinitive that has no object.
void CEnRuParser::ReadPurposeTo() {
  using namespace zq::literals;
  bool changed = false;
  for (short k = 2; k + 2 < word_count; ++k) {
    in_word* to = words[k];
    in_word* act = words[k + 1];
    if (cls_string[k] != 'B' || IsWord(to, "to") == 0 || cls_string[k + 1] != 'V') continue;
    if (static_cast<unsigned char>(cls_string[k - 1]) != zq::cls::kNoun || IsIndefinitePronoun(words[k - 1])) continue;
    if (std::strchr("*:;,)", cls_string[k + 2]) == nullptr) continue;
    // What a click or a key press is for is a clause of aim (Click the
    // button to start: Щёлкните кнопку, чтобы начать).
    if (IsWord(words[1], "click") != 0 || IsWord(words[1], "double-click") != 0 || IsWord(words[1], "press") != 0 ||
        IsWord(words[1], "tap") != 0)
      continue;
    // The verb's own senses, where the entry is another word's (open:
    // открытый ... Vоткрыть).
    const char* verb = VerbSenses(act);
    char noun[kTranBufSize];
    if (verb == nullptr || !RegularActionReading(verb, noun)) continue;
    SetTranslation(to, "для"_w1251);
    SetWordClass(k, "P");
    to->entry_cls = 'P';
    to->agr[zq::kAgrCase] = zq::kCaseBitGenitive;
    // для is no "to" a verb before may govern (Enter the passphrase to
    // unlock: для разблокировки, not в разблокировку).
    zq::Put(to, zq::src::kPrepositionLetter, 0);
    SetTranslation(act, noun);
    SetWordClass(static_cast<short>(k + 1), "N");
    // As an -ing form's: the generation makes a verb's sense its act's noun.
    act->entry_cls = 'G';
    act->agr[zq::kAgrCase] = zq::kCaseBitGenitive;
    act->agr[zq::kAgrNumber] = 0;
    changed = true;
  }
  if (changed) RebuildSentence();
}

// "If set to true" describes a setting by the value it is given: Russian
// says that the value is set (Если установлено значение true), the
// value kept as the program writes it, where word by word the verb took a
// subject of its own and to became к (Если установите к верному).
void CEnRuParser::ReadIfSetToValue() {
  using namespace zq::literals;
  if (word_count < 6) return;
  if (IsWord(words[1], "if") == 0 || IsWord(words[2], "set") == 0 || IsWord(words[3], "to") == 0) return;
  in_word* value = words[4];
  const bool literal = IsWord(value, "true") != 0 || IsWord(value, "false") != 0;
  if (!literal && cls_string[4] != 'H') return;
  if (std::strchr("*,", cls_string[5]) == nullptr && cls_string[5] != 'j') return;
  in_word* set = words[2];
  SetWordClass(2, "D");
  set->entry_cls = 'D';
  set->var_count = 0;
  SetTranslation(set, "установлено значение"_w1251);
  zq::enru::SetClass(words[3], zq::cls::kDeleted);
  if (literal) {
    // A name kept as written, as an unknown word is.
    SetWordClass(4, "#");
    value->entry_cls = '#';
    value->var_count = 0;
    SetTranslation(value, value->text);
  }
  RebuildSentence();
}
