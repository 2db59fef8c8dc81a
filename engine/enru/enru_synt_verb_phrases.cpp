// The analysis's verb phrases: a verb and the infinitive or -ing form it
// takes (need to, have to, will be able to, would like to, is about to,
// used to, try using), which Russian says with a modal, a verb of its own
// or the infinitive.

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

// "is about to" and a verb tells what someone is going to do next:
// собираться and the infinitive (You are about to delete the file: Вы
// собираетесь удалить файл), not о and the infinitive.
void CEnRuParser::ReadAboutTo() {
  if (!(sentence_words.MayHold("about"))) return;
  using namespace zq::literals;
  bool changed = false;
  for (short k = 2; k + 3 < word_count; ++k) {
    in_word* be = words[k];
    const bool you = IsWord(words[k - 1], "you") != 0;
    const bool plural = IsWord(be, "are") != 0 || IsWord(be, "were") != 0;
    if (!plural && IsWord(be, "is") == 0 && IsWord(be, "was") == 0) continue;
    if (IsWord(words[k + 1], "about") == 0 || IsWord(words[k + 2], "to") == 0) continue;
    in_word* verb = words[k + 3];
    if (verb->cls != 'V' && (verb->tran == nullptr || !HasVerbReading(verb->tran) || IsSForm(verb))) continue;
    // A passive after it (about to be deleted) is no intent of the subject.
    if (IsWord(verb, "be") != 0) continue;
    // The subject is the word before, a pronoun or a noun.
    if (std::strchr("RN", cls_string[k - 1]) == nullptr) continue;
    const bool past = IsWord(be, "was") != 0 || IsWord(be, "were") != 0;
    const char* going = past ? (plural ? "собирались"_w1251 : "собирался"_w1251)
                             : (you ? "собираетесь"_w1251 : plural ? "собираются"_w1251 : "собирается"_w1251);
    in_word* about = words[k + 1];
    SetTranslation(about, going);
    zq::enru::SetClass(about, 'U');
    about->entry_cls = 'U';
    about->var_count = 0;
    zq::enru::SetClass(be, zq::cls::kDeleted);
    zq::enru::SetClass(words[k + 2], zq::cls::kDeleted);
    zq::enru::SetClass(verb, 'V');
    verb->agr[zq::kAgrPerson] = 0;
    verb->agr[zq::kAgrNumber] = 0;
    verb->agr[zq::kAgrTense] = 0;
    changed = true;
    k = static_cast<short>(k + 3);
  }
  if (changed) RebuildSentence();
}

// "need to" before a verb says what must be done: after its subject the
// modal должен (You need to restart the computer: Вы должны перезапустить
// компьютер), opening a line нужно (Need to enter a name: Нужно ввести
// имя); нуждаться takes no infinitive. A negated need (need not, don't
// need to) is no duty and is left as it is.
void CEnRuParser::ReadNeedTo() {
  if (!(sentence_words.MayHoldAny({"need", "needs"}))) return;
  using namespace zq::literals;
  for (short k = 1; k + 2 < word_count; ++k) {
    in_word* need = words[k];
    if (IsWord(need, "need") == 0 && IsWord(need, "needs") == 0) continue;
    in_word* to = words[k + 1];
    in_word* verb = words[k + 2];
    if (IsWord(to, "to") == 0 || (cls_string[k + 2] != 'V' && !MayBeVerb(verb))) continue;
    // "You will need to" (You'll need to) is the same need to come: Вам
    // нужно будет выбрать, not a future of нуждаться.
    const bool future = k > 2 && IsWord(words[k - 1], "will") != 0;
    const short subjectAt = static_cast<short>(future ? k - 2 : k - 1);
    const auto before = static_cast<unsigned char>(cls_string[subjectAt]);
    if (k > 1 && (before == 'K' || before == "в"_c1251)) continue;
    const bool opensLine = k == 1;
    if (!opensLine && before != 'R' && before != 'N' && before != 'n' && before != "Й"_c1251) continue;
    const char* dative = future && before == 'R' ? DativeOfPronoun(words[subjectAt]) : nullptr;
    if (future && before == 'R' && dative == nullptr) continue;
    const bool impersonal = opensLine || dative != nullptr;
    // A modal, so that the verb after it stays the infinitive.
    SetWordClass(k, "U");
    need->entry_cls = 'U';
    need->var_count = 0;
    // The grammar of the verb need (its object, its senses) is no modal's.
    need->src_gram = GRAMINFO{};
    need->sem = SEMANTICS{};
    SetTranslation(need, dative != nullptr ? "нужно будет"_w1251 : impersonal ? "нужно"_w1251 : "должен"_w1251);
    if (future) zq::enru::SetClass(words[k - 1], zq::cls::kDeleted);
    if (dative != nullptr) {
      SetTranslation(words[subjectAt], dative);
      zq::enru::SetClass(words[subjectAt], 'D');
      words[subjectAt]->entry_cls = 'D';
      words[subjectAt]->agr[zq::kAgrPerson] = 0;
      words[subjectAt]->agr[zq::kAgrNumber] = 0;
      // No subject is left for the verb: it stays the infinitive.
      verb->agr[zq::kAgrPerson] = 0;
      verb->agr[zq::kAgrNumber] = 0;
      verb->agr[zq::kAgrTense] = 0;
    }
    zq::enru::SetClass(to, zq::cls::kDeleted);
    if (cls_string[k + 2] != 'V') SetWordClass(static_cast<short>(k + 2), "V");
    RebuildSentence();
    return;
  }
}

// "allows you to change", "helps the user to find": the one let or helped
// is in the dative and the act is the infinitive after it (позволяет вам
// изменить, помогает пользователю найти), where word by word the object
// came in the accusative with a purpose (позволяет вас, чтобы изменить).
void CEnRuParser::ReadAllowTo() {
  using namespace zq::literals;
  for (short k = 1; k + 3 < word_count; ++k) {
    // A past form after its subject too (The administrator allowed the
    // user to log in); after "is" it is the passive's.
    const bool past = cls_string[k] == 'E' && k > 1 && std::strchr("NnR", cls_string[k - 1]) != nullptr;
    if (cls_string[k] != 'V' && static_cast<unsigned char>(cls_string[k]) != zq::cls::kVerb3rd && !past) continue;
    const bool letting = zq::enru::WordInList(words[k], zq::EnList::allowing_verb);
    // let takes the bare verb (This option lets you choose a color:
    // позволяет вам выбрать); opening a line it asks or proposes (Let me
    // know, Let us begin), which no dative says.
    const bool let = !letting && k > 1 && IsWord(words[k], "let") != 0;
    if (!letting && !let) continue;
    // The object: a pronoun, or a noun with its article and adjectives.
    short object = static_cast<short>(k + 1);
    if (cls_string[object] != 'R') {
      while (object < word_count && std::strchr("TOAM", cls_string[object]) != nullptr) ++object;
      if (object >= word_count || std::strchr("Nn", cls_string[object]) == nullptr) continue;
    }
    const short to = let ? object : static_cast<short>(object + 1);
    if (to + 1 >= word_count || (!let && IsWord(words[to], "to") == 0)) continue;
    if (cls_string[to + 1] != 'V' && !MayBeVerb(words[to + 1])) continue;
    in_word* const toWord = let ? nullptr : words[to];
    in_word* const verb = words[to + 1];
    // The thing that makes an act possible позволяет it; разрешать is a
    // permission given.
    if (IsWord(words[k], "allow") != 0 || let) SetTranslation(words[k], "позволять"_w1251);
    if (toWord != nullptr) {
      SetWordClass(to, "b");
      toWord->entry_cls = 'b';
      SetTranslation(toWord, "");
    }
    if (cls_string[to + 1] != 'V') SetWordClass(static_cast<short>(to + 1), "V");
    verb->agr[zq::kAgrPerson] = 0;
    verb->agr[zq::kAgrNumber] = 0;
    verb->agr[zq::kAgrTense] = 0;
    RebuildSentence();
    if (in_word* p = InsertNewWord(k + 1, 'P', ""); p != nullptr) {
      p->entry_cls = 'P';
      p->agr[zq::kAgrCase] = zq::kCaseBitDative;
      RebuildSentence();
    }
    return;
  }
}

// "does not exist any more", "is not available anymore", "is not
// supported yet": Russian puts больше (ещё) before the не of its clause
// (больше не существует, ещё не поддерживается), where word by word it
// closed the clause (не существует любое больше).
void CEnRuParser::ReadNotAnyMore() {
  if (!(sentence_words.MayHold("not") && sentence_words.MayHoldAny({"anymore", "more", "yet"}))) return;
  using namespace zq::literals;
  for (short k = 3; k < word_count; ++k) {
    // The word (or two) closing the clause.
    short first = k;
    const char* adverb = nullptr;
    if (IsWord(words[k], "anymore") != 0) {
      adverb = "больше"_w1251;
    } else if (IsWord(words[k], "more") != 0 && IsWord(words[k - 1], "any") != 0) {
      adverb = "больше"_w1251;
      first = static_cast<short>(k - 1);
    } else if (IsWord(words[k], "yet") != 0) {
      adverb = "ещё"_w1251;
    }
    if (adverb == nullptr || k + 1 >= word_count || std::strchr("*,;:", cls_string[k + 1]) == nullptr) continue;
    // Its "not", in the same clause.
    short denial = static_cast<short>(first - 1);
    while (denial > 0 && std::strchr("*,;:C", cls_string[denial]) == nullptr && IsWord(words[denial], "not") == 0)
      --denial;
    if (denial <= 0 || IsWord(words[denial], "not") == 0) continue;
    for (short i = first; i <= k; ++i) zq::enru::SetClass(words[i], zq::cls::kDeleted);
    RebuildSentence();
    if (in_word* d = InsertNewWord(denial, 'D', adverb, 'D'); d != nullptr) RebuildSentence();
    return;
  }
}

// "will be able to": the ability to come is смочь in its present, which
// says the future (Вы сможете изменить это позже; Вы не сможете удалить
// файл), not будете мочь, which Russian does not say.
// "We are unable to connect" says what "we cannot connect" says, and
// Russian has no adjective for it (Мы невозможны подключиться): the form
// of be becomes the modal with its tense, "unable" its negation, and the
// verb follows the modal bare (Мы не можем подключиться; SSL was unable to
// extract the key: SSL не удалось извлечь ключ, as "could not" gives).
void CEnRuParser::ReadUnableTo() {
  using namespace zq::literals;
  bool changed = false;
  for (short k = 2; k + 2 < word_count; ++k) {
    if (IsWord(words[k], "unable") == 0 || IsWord(words[k + 1], "to") == 0) continue;
    in_word* be = words[k - 1];
    const bool past = IsWord(be, "was") != 0 || IsWord(be, "were") != 0;
    if (!past && IsWord(be, "is") == 0 && IsWord(be, "are") == 0 && IsWord(be, "am") == 0) continue;
    if (past) {
      // The failure of one act: the reading of "failed to" takes it.
      zq::enru::SetClass(be, zq::cls::kDeleted);
      unable_past = words[k];
      changed = true;
      continue;
    }
    SetTranslation(be, "мочь"_w1251);
    SetWordClass(static_cast<short>(k - 1), "U");
    be->entry_cls = 'U';
    be->agr[zq::kAgrTense] = past ? 1 : 0;
    SetTranslation(words[k], "не"_w1251);
    SetWordClass(k, "K");
    words[k]->entry_cls = 'K';
    zq::enru::SetClass(words[k + 1], zq::cls::kDeleted);
    changed = true;
  }
  if (changed) RebuildSentence();
}

// A "was unable to" that no failure reading took (its subject too long
// for one) is the past of the negated modal: Узел SSL не мог получить ответ.
void CEnRuParser::ReadUnableLeft() {
  using namespace zq::literals;
  if (unable_past == nullptr) return;
  for (short k = 1; k + 2 < word_count; ++k) {
    if (words[k] != unable_past || IsWord(words[k + 1], "to") == 0) continue;
    SetTranslation(words[k], "мочь"_w1251);
    SetWordClass(k, "U");
    words[k]->entry_cls = 'U';
    words[k]->agr[zq::kAgrTense] = 1;
    SetTranslation(words[k + 1], "не"_w1251);
    SetWordClass(static_cast<short>(k + 1), "K");
    words[k + 1]->entry_cls = 'K';
    RebuildSentence();
    break;
  }
  unable_past = nullptr;
}

void CEnRuParser::ReadWillBeAble() {
  if (!(sentence_words.MayHold("be able to") && sentence_words.MayHold("will"))) return;
  using namespace zq::literals;
  bool changed = false;
  for (short k = 2; k < word_count; ++k) {
    if (IsWord(words[k], "be able to") == 0) continue;
    short will = static_cast<short>(k - 1);
    if (IsWord(words[will], "not") != 0 && will > 1) --will;
    if (IsWord(words[will], "will") == 0) continue;
    zq::enru::SetClass(words[will], zq::cls::kDeleted);
    SetTranslation(words[k], "смочь"_w1251);
    // A modal, as can is: the word after it is its verb (play, start).
    SetWordClass(k, "U");
    words[k]->entry_cls = 'U';
    changed = true;
  }
  if (changed) RebuildSentence();
}

// A verb of trying, beginning, going on or stopping before an -ing form
// takes the act as its infinitive in Russian (Try using a shorter name:
// Попробуйте использовать более короткое имя; Stop using the old version:
// Прекратите использовать старую версию), where the -ing form came out as
// a gerund (Попробуйте используя). Beginning, going on and stopping ask
// for the act as a process, the imperfective.
void CEnRuParser::ReadVerbAndIng() {
  using namespace zq::literals;
  struct Governing {
    const char* verb;
    const char* russian;  // null: the verb's own sense stands
    bool process;
  };
  static constexpr Governing kVerbs[] = {{"try", nullptr, false},        {"stop", "прекратить"_w1251, true},
                {"start", "начать"_w1251, true}, {"begin", "начать"_w1251, true},
                {"keep", "продолжать"_w1251, true}, {"continue", "продолжить"_w1251, true},
                {"finish", "закончить"_w1251, true}};
  bool changed = false;
  for (short k = 1; k + 1 < word_count; ++k) {
    in_word* verb = words[k];
    in_word* act = words[k + 1];
    if (std::strchr("VZ", cls_string[k]) == nullptr || act->entry_cls != 'G' || act->mark == 'w') continue;
    if (std::strchr("GNA", cls_string[k + 1]) == nullptr) continue;
    // With no object the -ing form names the act as a thing, which the
    // noun says well (Stop Loading: Остановить загрузку, Continue reading:
    // Продолжить чтение).
    if (k + 2 >= word_count || std::strchr("TAMNnRSOI", cls_string[k + 2]) == nullptr) continue;
    const Governing* found = nullptr;
    for (const Governing& v : kVerbs)
      if (IsWord(verb, v.verb) != 0) found = &v;
    if (found == nullptr) continue;
    if (found->russian != nullptr) {
      SetTranslation(verb, found->russian);
      verb->var_count = 0;
    }
    SetWordClass(static_cast<short>(k + 1), "V");
    act->entry_cls = 'V';
    act->agr[zq::kAgrPerson] = 0;
    act->agr[zq::kAgrNumber] = 0;
    act->agr[zq::kAgrTense] = 0;
    if (act->agr[zq::kAgrCase] == 0) act->agr[zq::kAgrCase] = zq::kCaseBitAccusative;
    if (found->process) {
      act->agr[zq::kAgrAspect] = 0;
      zq::Set(act, zq::src::kNotPerfective);
    }
    if (in_word* particle = InsertNewWord(k + 1, 'b', ""); particle != nullptr) particle->entry_cls = 'b';
    changed = true;
    ++k;
  }
  if (changed) RebuildSentence();
}

// Run names starting what it runs, a program, a script, a search (Run
// the program: Запустите программу, Run Software: Запустить программу), or
// opening a label the command to do so (Run as a Program, Run in
// background), not бежать or the noun показ. Where it has no object in
// mid-line (The dog runs in the park) it keeps its own senses.
void CEnRuParser::ReadRunCommand() {
  if (!(sentence_words.MayHoldAny({"run", "runs"}))) return;
  using namespace zq::literals;
  bool changed = false;
  for (short k = 1; k + 1 < word_count; ++k) {
    in_word* run = words[k];
    if (IsWord(run, "run") == 0 && IsWord(run, "runs") == 0) continue;
    if (!HasVerbReading(run->tran)) continue;
    const in_word* next = words[k + 1];
    const auto after = static_cast<unsigned char>(cls_string[k + 1]);
    // A label's verb-or-noun after it is what it runs (Run search on
    // server: Запустить поиск на сервере).
    const bool nounAfter = k == 1 && after == 'V' && HasNounReading(next->tran) && k + 2 < word_count &&
                           std::strchr("TAO", cls_string[k + 2]) == nullptr;
    const bool object = std::strchr("TANnO#?", after) != nullptr || after == "х"_c1251 || nounAfter;
    const bool label = k == 1 && (object || after == '*' || IsWord(next, "as") != 0 || IsWord(next, "in") != 0 ||
                                  IsWord(next, "on") != 0);
    // After to or a modal the base form is the verb (You can run the script).
    const bool verb = k > 1 && object && IsWord(run, "run") != 0 &&
                      (cls_string[k - 1] == 'U' || cls_string[k - 1] == 'B' || IsWord(words[k - 1], "to") != 0);
    if (!label && !verb) continue;
    SetWordClass(k, "V");
    if (nounAfter) SetWordClass(static_cast<short>(k + 1), "N");
    SetTranslation(run, "запустить;запускать"_w1251);
    if (object && run->agr[zq::kAgrCase] == 0) run->agr[zq::kAgrCase] = zq::kCaseBitAccusative;
    changed = true;
  }
  if (changed) RebuildSentence();
}

// Nothing to undo: Нечего отменить, not Ничто отменить: Russian says there
// is nothing to do with нечего and the infinitive, no subject and no "to".
void CEnRuParser::ReadNothingTo() {
  if (!(sentence_words.MayHold("nothing") && sentence_words.MayHold("to"))) return;
  using namespace zq::literals;
  for (short k = 1; k + 2 < word_count; ++k) {
    if (IsWord(words[k], "nothing") == 0 || IsWord(words[k + 1], "to") == 0) continue;
    // There is nothing to save: the same, there and is say nothing more.
    const bool thereIs = k > 2 && IsWord(words[k - 2], "there") != 0 &&
                         (IsWord(words[k - 1], "is") != 0 || IsWord(words[k - 1], "was") != 0);
    const short opens = thereIs ? static_cast<short>(k - 2) : k;
    if (opens > 1 && std::strchr("C,", cls_string[opens - 1]) == nullptr) continue;
    in_word* verb = words[k + 2];
    const bool doing = IsWord(verb, "do") != 0;
    if (cls_string[k + 2] != 'V' && !MayBeVerb(verb) && !doing) continue;
    if (thereIs) {
      zq::enru::SetClass(words[k - 2], zq::cls::kDeleted);
      zq::enru::SetClass(words[k - 1], zq::cls::kDeleted);
    }
    // "do" is no verb of the lookup's (it is the auxiliary): its infinitive
    // is written as it stands.
    if (doing) {
      SetWordClass(static_cast<short>(k + 2), "D");
      verb->entry_cls = 'D';
      SetTranslation(verb, "делать"_w1251);
    }
    // What there is nothing to act on is the verb's object, left unsaid:
    // the verb is no reflexive (Нечего сжечь, not жечься).
    if (verb->agr[zq::kAgrCase] == 0) verb->agr[zq::kAgrCase] = zq::kCaseBitAccusative;
    SetWordClass(k, "D");
    words[k]->entry_cls = 'D';
    SetTranslation(words[k], "нечего"_w1251);
    SetWordClass(static_cast<short>(k + 1), "B");
    words[k + 1]->entry_cls = 'B';
    SetTranslation(words[k + 1], "");
    if (!doing) SetWordClass(static_cast<short>(k + 2), "V");
    RebuildSentence();
    return;
  }
}

// Used to store the list: what a thing serves for, the act named after для
// (Используется для хранения списка; Model column used to retrieve the
// text: Колонка модели для получения текста); the
// dictionary's "used to" of habit (привыкший) needs a person before it.
void CEnRuParser::ReadUsedTo() {
  if (!(sentence_words.MayHold("used to"))) return;
  using namespace zq::literals;
  for (short k = 1; k + 1 < word_count; ++k) {
    in_word* used = words[k];
    if (strcasecmp(used->text, "used to") != 0) continue;
    const bool opens = k == 1;
    const bool afterThing = k > 1 && cls_string[k - 1] == 'N' && !Has(words[k - 1], zq::src::kAnimate);
    // A thing "is used to" do something, or "can/will be used to": the
    // passive of use, not привыкший (The key is used to sign the file:
    // Ключ используется для подписи файла; can be used to add: может
    // использоваться для добавления).
    const char* passive = nullptr;
    short be = -1;
    short will = -1;
    if (k > 2) {
      const in_word* b = words[k - 1];
      if (IsWord(b, "is") != 0) passive = "используется для"_w1251;
      else if (IsWord(b, "are") != 0) passive = "используются для"_w1251;
      else if (IsWord(b, "be") != 0 && cls_string[k - 2] == 'U')
        passive = "использоваться для"_w1251;
      if (passive != nullptr) be = static_cast<short>(k - 1);
      // The future's will goes with be, as будет does (будет
      // использоваться для записи экрана).
      if (IsWord(b, "be") != 0 && IsWord(words[k - 2], "will") != 0) {
        const bool many = words[k - 3]->agr[zq::kAgrNumber] == 1;
        passive = many ? "будут использоваться для"_w1251 : "будет использоваться для"_w1251;
        will = static_cast<short>(k - 2);
        be = static_cast<short>(k - 1);
      }
    }
    in_word* act = words[k + 1];
    // After the passive a word with a verb reading is that verb (used to
    // record the screen).
    if (cls_string[k + 1] != 'V' && (passive == nullptr || !MayBeVerb(act) || IsSForm(act))) continue;
    if (!opens && !afterThing && passive == nullptr) continue;
    if (passive != nullptr) {
      SetWordClass(k, "P");
      used->entry_cls = 'P';
      used->mark = 'P';
      used->var_count = 0;
      SetTranslation(used, passive);
      used->agr[zq::kAgrCase] = zq::kCaseBitGenitive;
      // The act's own noun, not a noun of the same spelling (sign: знак).
      char noun[kTranBufSize];
      if (const char* verb = VerbSenses(act); verb != nullptr && RegularActionReading(verb, noun))
        SetTranslation(act, noun);
      SetWordClass(static_cast<short>(k + 1), "N");
      act->entry_cls = 'G';
      act->agr[zq::kAgrCase] = zq::kCaseBitGenitive;
      zq::enru::SetClass(words[be], zq::cls::kDeleted);
      if (will >= 0) zq::enru::SetClass(words[will], zq::cls::kDeleted);
      RebuildSentence();
      return;
    }
    // The whole says для, which governs the act's genitive as a
    // preposition does.
    SetWordClass(k, "P");
    used->entry_cls = 'P';
    used->mark = 'P';
    // After its noun the aim alone says it and needs no agreement (Колонка
    // модели для получения текста).
    SetTranslation(used, opens ? "используется для"_w1251 : "для"_w1251);
    used->agr[zq::kAgrCase] = zq::kCaseBitGenitive;
    SetWordClass(static_cast<short>(k + 1), "N");
    act->entry_cls = 'G';
    act->agr[zq::kAgrCase] = zq::kCaseBitGenitive;
    RebuildSentence();
    return;
  }
}

// "you would like to" (you'd like to) after its subject is a polite wish:
// Russian says it with хотеть in the present (the folder you'd like to
// use: папку, которую вы хотите использовать; If you would like to save
// it: Если вы хотите сохранить), not with бы and the adjective like
// (похожи).
void CEnRuParser::ReadWouldLikeTo() {
  using namespace zq::literals;
  bool changed = false;
  for (short k = 2; k + 2 < word_count; ++k) {
    if (IsWord(words[k], "would") == 0 || IsWord(words[k + 1], "like") == 0 || IsWord(words[k + 2], "to") == 0)
      continue;
    if (std::strchr("RN", cls_string[k - 1]) == nullptr) continue;
    in_word* like = words[k + 1];
    DeleteWord(words[k]);
    SetWordClass(k, "V");
    like->entry_cls = 'V';
    SetTranslation(like, "хотеть"_w1251);
    changed = true;
  }
  if (changed) RebuildSentence();
}

// You have to enter a name: the dictionary's phrase "have to" comes as a
// noun (должен) that nothing makes agree, and the verb after it as the
// subject's own (Вы должен введёт); it says what "must" says and takes its
// place (Вы должны ввести имя).
void CEnRuParser::ReadHaveTo() {
  if (!(sentence_words.MayHoldAny({"has", "have", "have to", "has to"}))) return;
  using namespace zq::literals;
  bool changed = false;
  for (short k = 2; k + 1 < word_count; ++k) {
    in_word* have = words[k];
    // The dictionary may leave "has" and "to" two words (has to be done).
    const bool apart = (IsWord(have, "has") != 0 || IsWord(have, "have") != 0) && k + 2 < word_count &&
                       IsWord(words[k + 1], "to") != 0;
    if (strcasecmp(have->text, "have to") != 0 && strcasecmp(have->text, "has to") != 0 && !apart) continue;
    if (std::strchr("RN", cls_string[k - 1]) == nullptr) continue;
    // "be" after it makes the passive that must makes (должен быть сохранён).
    const short v = static_cast<short>(apart ? k + 2 : k + 1);
    if (cls_string[v] != 'V' && cls_string[v] != 'X' && !MayBeVerb(words[v])) continue;
    if (apart) {
      const bool has = IsWord(have, "has") != 0;
      DeleteWord(words[k + 1]);
      std::snprintf(have->text, sizeof have->text, "%s", has ? "has to" : "have to");
    }
    SetWordClass(k, "U");
    have->entry_cls = 'U';
    have->mark = 0;
    SetTranslation(have, "должен"_w1251);
    if (cls_string[k + 1] != 'V' && cls_string[k + 1] != 'X') SetWordClass(static_cast<short>(k + 1), "V");
    changed = true;
  }
  if (changed) RebuildSentence();
}

// "make sure" asks the reader to check a thing: убедиться, and что before
// the clause that says what (Make sure the file exists: Убедитесь, что
// файл существует), where word by word it would make something certain
// (Сделайте уверенный файл). "make sure to" before a verb reminds the
// reader to do it (Не забудьте сохранить).
void CEnRuParser::ReadMakeSure() {
  if (!(sentence_words.MayHold("make") && sentence_words.MayHold("sure"))) return;
  using namespace zq::literals;
  for (short k = 1; k + 1 < word_count; ++k) {
    if (IsWord(words[k], "make") == 0 || IsWord(words[k + 1], "sure") == 0) continue;
    if (std::strchr("VA", cls_string[k]) == nullptr) continue;
    const short after = static_cast<short>(k + 2);
    in_word* make = words[k];
    if (after < word_count && IsWord(words[after], "to") != 0) {
      // "make sure to save": a reminder (Не забудьте сохранить).
      if (after + 1 >= word_count || cls_string[after + 1] != 'V') continue;
      SetWordClass(k, "V");
      SetTranslation(make, "не забыть"_w1251);
      make->agr[zq::kAgrCase] = 0;
      DeleteWord(words[k + 1]);
      return;
    }
    SetWordClass(k, "V");
    SetTranslation(make, "убедиться"_w1251);
    make->agr[zq::kAgrCase] = 0;
    in_word* sure = words[k + 1];
    const bool clause = after < word_count && std::strchr("*.,", cls_string[after]) == nullptr;
    if (!clause) {
      DeleteWord(sure);
      return;
    }
    SetWordClass(static_cast<short>(k + 1), "C");
    sure->entry_cls = 'C';
    SetTranslation(sure, ", что"_w1251);
    if (IsWord(words[after], "that") != 0) DeleteWord(words[after]);
    RebuildSentence();
    return;
  }
}
