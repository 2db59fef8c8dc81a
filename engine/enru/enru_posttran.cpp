// English to Russian post-transfer: the last changes before generation.
// The word table settles auxiliaries and modal words, writes fixed words
// and moves a few words into Russian order; the group table (in
// enru_posttran2.cpp) works on the phrase groups; the closing steps turn
// the pending g letters into G and pair the words that carry link letters.

#include <strings.h>

#include <cstring>
#include <iterator>
#include <string_view>

#include "common/char_class.h"
#include "common/cp_literal.h"
#include "common/word_queue.h"
#include "common/misc.h"
#include "engine/enru/enru_parser.h"
#include "engine/rules/case_actions.h"
#include "engine/rules/parser_base.h"
#include "engine/transfer/enru_transfer_actions.h"

using namespace zq::literals;
using namespace zq::xfer;
using zq::kAgrAspect;
using zq::kAgrCase;
using zq::kAgrFlags;
using zq::kAgrNumber;
using zq::kAgrPerson;
using zq::kAgrShort;
using zq::kAgrTense;

namespace {

#define ZQ_RULE ZQ_RULE_ROW
constexpr RuleRow kPostTranWords[] = {
#include "engine/enru/tables/enru_posttran1.inc"
};
#undef ZQ_RULE
static_assert(std::size(kPostTranWords) == 30);

using zq::cls::kDeleted;
// The particle put before a negated word.
constexpr const char* kNot = "не "_w1251;

// Whether the 8-bit text ends with the Russian reflexive ending (-ся, -сь).
bool EndsReflexive(std::string_view t) {
  return t.ends_with(std::string_view("ся"_w1251)) || t.ends_with(std::string_view("сь"_w1251));
}

// The non-reflexive partner of a verb's first sense among its further
// senses (подключиться;подключить: подключить), or empty: the senses run to
// the first class letter of another part.
std::string_view TransitivePartner(const char* senses) {
  const auto senseEnd = [](const char* p) {
    while (*p != '\0' && *p != ';' && !(*p >= 'A' && *p <= 'Z')) ++p;
    return p;
  };
  const char* end = senseEnd(senses);
  const std::string_view first(senses, static_cast<std::size_t>(end - senses));
  if (first.size() < 4 || !EndsReflexive(first)) return {};
  const std::string_view stem = first.substr(0, first.size() - 2);
  for (const char* p = end; *p == ';';) {
    const char* start = p + 1;
    p = senseEnd(start);
    if (std::string_view(start, static_cast<std::size_t>(p - start)) == stem) return {start, stem.size()};
  }
  return {};
}

}  // namespace

short CEnRuParser::PostTransfer() {
  if (queue == nullptr || cls_string == nullptr) return 0;
  RebuildSentence();
  // "to" after the object of the clause's verb begins a purpose (Click the
  // button to save the file: , чтобы сохранить); read as a preposition, it
  // is the word table's "to" + verb that writes ", чтобы". A noun that
  // takes an infinitive of its own (the ability to save) keeps it.
  for (short k = 3; k + 1 < word_count; ++k) {
    in_word* to = words[k];
    const in_word* object = words[k - 1];
    if (!IsCls(to, 'B') || to->entry_cls != 'B' || !IsCls(words[k + 1], 'V') || !IsWord(to, "to")) continue;
    if (!(IsCls(object, 'N') || IsCls(object, 'R')) || Has(object, src::kGovernsInfinitive)) continue;
    for (short j = 1; j + 1 < k; ++j) {
      if (IsCls(words[j], 'V')) {
        SetCls(to, 'P');
        RebuildSentence();
        break;
      }
    }
  }
  static const RuleRowIndex& kIndex = zq::rules::CompiledRowIndex<kPostTranWords>();
  RunRuleTable(kPostTranWords, {.index = &kIndex},
               [this](const RuleRow& row, RuleMatch& m) { return PostTransferWordCase(row, m); });

  if (rebuild) RebuildSentence();
  word_count = GroupWords(queue, words, cls_string);
  RunPostTransferGroupTable();
  UngroupQue(queue);
  RebuildSentence();

  // A g letter is a G whose settling the tables had left open; a sentence
  // without its closing bound has its last word checked as well.
  for (short k = 1; k < word_count; ++k)
    if (IsCls(words[k], 'g')) SetCls(words[k], 'G');
  RebuildSentence();

  PairLinkLetters();
  TakeTransitiveSenses();
  MarkActsDone();
  MarkForbiddenActs();
  ReadPrefixedWords();
  // Нечего asks for the act in general, the imperfective (Нечего делать,
  // Нечего сохранять), where "to" would have made it one act done.
  for (short k = 1; k + 1 < word_count; ++k) {
    if (IsWord(words[k], "nothing") == 0 || std::strcmp(TranslationOf(words[k]), "нечего"_w1251) != 0) continue;
    for (short v = static_cast<short>(k + 1); v < word_count && v <= k + 2; ++v)
      if (cls_string[v] == 'V') {
        words[v]->agr[zq::kAgrAspect] = 0;
        Set(words[v], src::kNotPerfective);
      }
  }
  // A property asked with whether and should tells how the thing behaves
  // whenever it may, not one act: its infinitive is imperfective (Whether
  // the item should fill the available space: Должен ли элемент заполнять
  // доступное пространство, not заполнить).
  if (word_count > 4 && IsWord(words[1], "whether") != 0) {
    for (short k = 2; k + 1 < word_count; ++k) {
      if (IsWord(words[k], "should") == 0) continue;
      for (short v = static_cast<short>(k + 1); v < word_count && v <= k + 2; ++v)
        if (cls_string[v] == 'V') {
          // A passive keeps its participle (should be drawn: быть нарисованы).
          if (IsWord(words[v], "be") != 0 || words[v]->entry_cls == 'E' || words[v]->agr[zq::kAgrPassive] != 0) break;
          words[v]->agr[zq::kAgrAspect] = 0;
          Set(words[v], src::kNotPerfective);
          break;
        }
      break;
    }
  }
  // To follow instructions or rules is to keep to them all along, no one
  // act: the command and the infinitive are imperfective (Следуйте
  // инструкциям, должны следовать правилам), not Последуйте.
  for (short k = 1; k < word_count; ++k) {
    in_word* w = words[k];
    if (!IsCls(w, 'V') || IsWord(w, "follow") == 0 || w->agr[zq::kAgrTense] != 0) continue;
    w->agr[zq::kAgrAspect] = 0;
    Set(w, src::kNotPerfective);
  }
  return rebuild;
}

// By default opening a sentence is an adverbial Russian sets off with no
// comma (By default, the file is saved: По умолчанию файл сохраняется).
// The comma goes once the forms are made: up to then it keeps the passes
// from reading по умолчанию with the noun after it.
void CEnRuParser::ReadOpeningDefault() {
  if (word_count < 6 || IsWord(words[1], "by") == 0 || IsWord(words[2], "default") == 0) return;
  if (!IsCls(words[3], ',') && !IsCls(words[3], ';')) return;
  SetCls(words[3], kDeleted);
  RebuildSentence();
}

// A word the dictionaries know only without its prefix carries the prefix's
// translation in front of it. "re" before a verb, a participle or an
// adjective repeats the act (re-enable: повторно включить, reused: повторно
// использованный), where пере would name another act (переключить); before
// a noun it joins it (reassignment: переназначение). "non-" and "un-" with
// their hyphen join the word as не does (non-empty: непустой).
void CEnRuParser::ReadPrefixedWords() {
  const char* pere = "пере"_w1251;
  const char* ne = "не"_w1251;
  for (short k = 1; k < word_count; ++k) {
    in_word* w = words[k];
    char* pt = w->prefix_tran;
    const char* source = w->prefix;
    if (pt[0] == '\0' || source[0] == '\0') continue;
    const std::size_t n = std::strlen(pt);
    const char last = pt[n - 1];
    const auto cls = static_cast<unsigned char>(w->cls);
    const char* tran = zq::enru::TranOf(w);
    // The translation may still hold its other senses: its first counts.
    bool oneWord = tran[0] != '\0';
    for (const char* p = tran; *p != '\0' && *p != ';' && !(*p >= 'A' && *p <= 'Z'); ++p)
      if (*p == ' ') oneWord = false;
    if (strncasecmp(source, "re", 2) == 0 && n == 5 && std::strncmp(pt, pere, 4) == 0 && (last == ' ' || last == '-')) {
      if (cls == zq::cls::kNoun) {
        if (oneWord) pt[4] = '\0';
      } else if (std::strchr("VEA", static_cast<char>(cls)) != nullptr) {
        strncpy0(pt, "повторно "_w1251, sizeof w->prefix_tran - 1);
      }
    } else if (n == 3 && std::strncmp(pt, ne, 2) == 0 && last == '-' && (cls == zq::cls::kNoun || cls == 'A') &&
               oneWord) {
      pt[2] = '\0';
    }
  }
}

// A verb whose entry gives its reflexive sense first and the same verb
// without -ся after it (connect: подключиться;подключить) takes the
// transitive one before its direct object: Connect the printer is
// Подключите принтер, where Connect to the server keeps Подключитесь. The
// object opens with an article, a determiner, a numeral, an object pronoun
// or a noun; adjectives count only with their noun after them (The screen
// turns black is no object). A verb joined by a hyphen is part of a word
// (auto-connect error messages), whose next word is no object of its own.
void CEnRuParser::TakeTransitiveSenses() {
  for (short k = 1; k + 1 < word_count; ++k) {
    in_word* w = words[k];
    if (!IsCls(w, 'V') || (w->entry_cls != 'V' && w->entry_cls != 'v') || w->agr[kAgrPassive] != 0) continue;
    if (cls_string[k - 1] == '-') continue;
    short o = static_cast<short>(k + 1);
    while (o + 1 < word_count && cls_string[o] == 'A') ++o;
    const char c = cls_string[o];
    if (c == '\0' || std::strchr(o == k + 1 ? "TOMNIQ" : "N", c) == nullptr) continue;
    const char* tran = TranslationOf(w);
    if (static_cast<unsigned char>(tran[0]) < 0x80) continue;
    const std::string_view partner = TransitivePartner(tran);
    if (!partner.empty()) SetTranslation(w, partner.data(), partner.size());
  }
}

// An English simple past the analysis made perfective tells of one act done
// (The user opened the file: открыл); the generator takes the perfective
// partner for it, where a bare past alone would keep the imperfective that
// the dictionaries give first.
void CEnRuParser::MarkActsDone() {
  for (short k = 1; k < word_count; ++k) {
    in_word* w = words[k];
    if (!IsCls(w, 'V') || w->agr[kAgrTense] != 1 || w->agr[kAgrAspect] != 1) continue;
    if (w->agr[kAgrPassive] != 0 || Has(w, src::kPassive) || w->mark2 != 0) continue;
    w->agr[kAgrFlags] |= zq::kFlActDone;
  }
}

// "must not close", "should not delete": what must not be done is no one
// act to reach but a way of acting to keep from, so the infinitive after
// не должен takes the imperfective (не должны закрывать), as a prohibition
// does (Не закрывайте). The analysis has made it perfective after the modal.
void CEnRuParser::MarkForbiddenActs() {
  for (short k = 1; k + 2 < word_count; ++k) {
    in_word* modal = words[k];
    if (!IsCls(modal, 'U') || modal->tran == nullptr || std::strncmp(modal->tran, "должен"_w1251, 6) != 0)
      continue;
    if (!IsCls(words[k + 1], 'K') || !IsCls(words[k + 2], 'V')) continue;
    in_word* verb = words[k + 2];
    verb->agr[kAgrAspect] = 0;
    Set(verb, src::kNotPerfective);
  }
  // A label that forbids (Do not show this message again) is said with
  // the imperfective infinitive as well: Не показывать, not Не показать.
  for (short k = 1; k + 1 < word_count && k <= 2; ++k) {
    if (!IsCls(words[k], 'K') || !IsCls(words[k + 1], 'V') || (k == 2 && !IsCls(words[1], 'D'))) continue;
    in_word* verb = words[k + 1];
    if (verb->agr[kAgrPerson] != 0 || verb->agr[kAgrTense] != 0 || verb->mark2 != 0) continue;
    verb->agr[kAgrAspect] = 0;
    Set(verb, src::kNotPerfective);
  }
}

void CEnRuParser::PairLinkLetters() {
  const WordView v{words, word_count};
  auto partner = [&](int pos, unsigned char small) {
    in_word* w = v.At(pos);
    return w != nullptr && w->tran_mark == small;
  };
  auto take = [](in_word* from, in_word* to) {
    Set(from, sem::kSenseCode);
    Set(to, sem::kSenseCode);
    to->tran_mark2 = from->tran_mark2;
  };
  for (short k = 1; k < word_count - 1; ++k) {
    in_word* w = words[k];
    if (!_isupper(w->tran_mark)) continue;
    const unsigned char small = __tolower(w->tran_mark);
    int d = 1;
    for (;; ++d) {
      if (k - d < 1 || k + d >= word_count) break;
      if (partner(k - d, small)) {
        take(words[k - d], w);
        break;
      }
      if (partner(k + d, small)) {
        take(words[k + d], w);
        break;
      }
    }
    // A partner on the left, however far, has the last word.
    if (k - d >= 1) {
      for (int j = k - d; j >= 1; --j)
        if (partner(j, small)) {
          take(words[j], w);
          break;
        }
    } else {
      for (int j = k + d; j < word_count; ++j)
        if (partner(j, small)) {
          take(words[j], w);
          break;
        }
    }
  }
}

bool CEnRuParser::PostTransferWordCase(const RuleRow& row, RuleMatch& m) {
  const short s = m.start;
  const short e = m.end;
  const WordView v{words, word_count};
  in_word* S = v.At(s);
  in_word* E = v.At(e);
  if (S == nullptr || E == nullptr) return true;
  in_word* S1 = v.At(s + 1);
  in_word* E1 = v.At(e - 1);

  switch (row.action) {
    // rule 1 "AA"
    case 5:
      if (Has(S, sem::kLanguage) && Has(E, sem::kLanguage)) {
        SetCls(S, 'a');
        RebuildSentence();
      }
      return true;
    // rule 6 "XdBV" -> " DU"
    case 6:
      // The replacement only for a finite auxiliary with a translation.
      return !((Gb(S, kAgrPerson) != 0 || Gb(S, kAgrNumber) != 0) && S1 != nullptr && !Has(S1, src::kPurposeClause) &&
               !Has(S1, src::kThatClause) && HasTranslation(S));
    // rule 5 "X<K>B"
    case 7:
      if (Has(S, sem::kSubject)) {
        SetCls(E, 'b');
        SetTranslation(E, "в том, чтобы"_w1251);
        RebuildSentence();
      }
      return true;
    // rule 2 "[JD]Б"
    case 11:
      if (Has(S, src::kQualitative) || Has(S, src::kNoTranslation)) {
        E->agr[kAgrFlags] |= kFlQuestion;
        if (Has(S, src::kNoTranslation)) SetTranslation(S, "");
        RebuildSentence();
      }
      return true;
    // rule 3 "DB[YV]"
    case 12:
      if (Has(S, src::kFlagL) && !Has(S, src::kGovernsInfinitive)) {
        SetCls(S, 'J');
        SetCls(E1, 'b');
        E->agr[kAgrFlags] |= kFlQuestion;
        RebuildSentence();
      }
      return true;
    // rule 4 "[ЙN]BV*"
    case 13:
      if (E1 == nullptr || S1 == nullptr) return true;
      // A "to" the analysis read as the aim (Press Enter to continue:
      // Нажмите Enter, чтобы продолжить) says no need.
      if ((E1->agr[kAgrFlags] & zq::kFlActDone) != 0) return true;
      if (!Has(E1, src::kNounReading)) {
        SetCls(S1, 'L');
        Set(E1, src::kTransitive);
        if (in_word* must = InsertNewWord(s + 2, 'U', "нужно"_w1251); must != nullptr) Set(must, src::kFlagSmallN);
      } else {
        SetCls(E1, 'N');
        SetCls(S1, 'P');
        S1->feat = static_cast<char>("е"_c1251);
      }
      RebuildSentence();
      return true;
    // rule 9 "PV"
    case 14:
      if (EntryCls(S) == 'B') {
        if (EntryCls(E) == 'Z')
          SetCls(E, 'N');
        else {
          SetTranslation(S, ", чтобы"_w1251);
          // An aim is one act to reach (чтобы прочитать текст), even
          // where the perfective only adds a prefix to the verb.
          if (IsCls(E, 'V')) E->agr[kAgrFlags] |= zq::kFlActDone;
        }
        SetCls(S, S->entry_cls);
        RebuildSentence();
      }
      return true;
    // rule 10 "AbV"
    case 15:
      E->agr[kAgrAspect] = 1;
      return true;
    // rule 11 "Vх<TAO>NX<$>у"
    case 16:
      if (S1 != nullptr) S1->agr[kAgrAspect] = 1;
      E->agr[kAgrAspect] = 1;
      return true;
    // rule 0 "U<KD>V"
    case 19:
      if (Has(S, src::kAdverbReading) && Has(E, src::kPerfectiveOnly)) {
        SetCls(S, 'D');
        RebuildSentence();
      }
      return true;
    // rule 23 "x<KD>X"
    case 21:
      if (Has(S, src::kFlagL) && Has(S, src::kFlagSmallL)) {
        SetCls(S, 'U');
        RebuildSentence();
      }
      return true;
    // rule 24 "XN*"
    case 22:
      if (Has(E1, src::kAdjectiveReading)) {
        SetCls(E1, 'A');
        if (Gb(S, kAgrTense) == 0) {
          SetTranslation(S, "-");
          S->state = zq::kStateFixed;
        }
        RebuildSentence();
      }
      return true;
    // rule 12 "[AdD]s"
    case 24:
      if (Has(S, src::kPurposeClause)) E->feat = static_cast<char>("й"_c1251);
      return true;
    // rule 13 "Б<dD>O"
    case 25:
      if (Has(E, src::kNegation) && Has(S, src::kFlagT)) {
        SetCls(S, 'f');
        S->agr[kAgrCase] = kCaseBitGenitive;
        RebuildSentence();
      }
      return true;
    // rule 14 "Г<dD>O"
    case 26:
      if (Has(E, src::kNegation)) PrependPreText(S, kNot);
      return true;
    // rule 17 "[P*]N&NN*"
    case 30:
      if (Gb(E1, kAgrNumber) != 0) {
        E1->mark = '%';
        word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(s + 1), static_cast<short>(e - 1), 1);
      }
      return true;
    // rule 18 "~NNH[AN]N~[AN]"
    case 31:
      if (S1 != nullptr) S1->mark = '%';
      word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(s + 1), static_cast<short>(e - 2), 2);
      return true;
    // rule 19 "VP<wP>,D,"
    case 32:
      word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(s + 1), static_cast<short>(e - 2), 3);
      return true;
    // rule 20 "X<dDK>`present`"
    case 34:
      SetCls(S, kDeleted);
      SetCls(E, 'V');
      E->agr[kAgrNumber] = S->agr[kAgrNumber];
      E->agr[kAgrTense] = S->agr[kAgrTense];
      E->agr[kAgrPerson] = S->agr[kAgrPerson];
      Clear(E, src::kDativeObject);
      RebuildSentence();
      return true;
    // rule 21 "[NA]-[N?]N"
    case 36:
      E->mark = '%';
      if (IsCls(S, 'A')) SetCls(S1, kDeleted);
      word_count = MoveWordBlock(queue, words, cls_string, s, e, 1);
      return true;
    // rule 15 "V<bV>D"
    case 38:
      if (Has(E, src::kPerfectiveAfter))
        S->agr[kAgrAspect] = 1;
      else if (Has(E, src::kNotPerfective))
        S->agr[kAgrAspect] = 0;
      return true;
    // rule 16 "D<R>V"
    case 39:
      if (Has(S, src::kPerfectiveAfter)) {
        E->agr[kAgrAspect] = 1;
      } else if (Has(S, src::kNotPerfective)) {
        E->agr[kAgrAspect] = 0;
        Set(E, src::kNotPerfective);
      } else if (Get(S, src::kCases) == kCaseBitPrepositional && E->agr[kAgrTense] == 0) {
        E->agr[kAgrTense] = 1;
      }
      return true;
    // rule 22 "NNT<AO>N"
    case 41:
      if (Has(S, sem::kFlagSmallD) && S1 != nullptr) {
        S1->agr[kAgrCase] = kCaseBitDative;
        E->agr[kAgrCase] = kCaseBitGenitive;
        S1->agr[kAgrShort] = 1;
        E->agr[kAgrShort] = 1;
      }
      return true;
    // rule 26 "x<KkDd,>V"
    case 45:
      if (Has(S, src::kFlagL) && !Has(S, src::kFlagSmallL) && IsCls(S1, 'K')) {
        SetCls(S, 'V');
        S->agr[kAgrTense] = 1;
        Clear(S, src::kFlagL);
        Clear(S, src::kSubjunctive);
      } else if (Has(S, src::kFlagL)) {
        SetCls(S, 'U');
      } else {
        SetCls(S, kDeleted);
        E->agr[kAgrPerson] = 3;
        in_word* after = v.After(e);
        if (E->mark2 != 0 || EntryCls(E) == 'E' || EntryCls(E) == 'G' || ClsIn(after, "C,")) {
          E->mark2 = 'F';
          E->agr[kAgrFlags] |= kFlCompound;
        }
        E->agr[kAgrTense] = 2;
      }
      RebuildSentence();
      return true;
    // rules 27 "Q[RSЙN]V<$>П", 28 "Q[RSЙN]<AON&>VП"
    case 46:
      SetCls(E, 'P');
      SetCls(S, 'O');
      word_count = MoveWordBlock(queue, words, cls_string, s, e, 1);
      m.resume = s;
      return true;
    default:
      return false;
  }
}
