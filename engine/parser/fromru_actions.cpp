// The analysis machinery of the three directions out of Russian: the
// editing helpers of their cases, the hand-coded cases of the first
// analysis that Russian to English, German and French share, the correction
// of questions and the link pass.
//
// The Russian finder leaves a Russian word with its own grammar in `gram`,
// and in the grammar bytes the number (0 singular, 1 plural, 2 either), the
// person, the set of cases the form may stand in (1 nominative, 2 genitive,
// 4 dative, 8 accusative, 0x10 instrumental, 0x20 prepositional) and the
// gender. Most of table 1 narrows those sets by agreement (an adjective and
// its noun, a preposition and its object) and settles the class letters
// that the lookup left open; the rest marks words for the target: an "of"
// before a genitive attribute, "to" before an infinitive or a dative
// object, "by" before an instrumental agent, "have" for "у меня есть", and
// empty article places ('T') that the generator fills.
//
// The target words are the direction's own (FromRuText): the German and
// French parsers give "haben", "avoir" and so on, and call these cases for
// every action number that their tables share with Russian to English.
//
// Names in the cases: s is the word where the rule matched (position sp),
// e the last matched word (ep), s1 the word after s, e1 the word before e.
// A name is null outside the sentence.

#include "engine/parser/fromru_actions.h"

#include <cstring>

#include "common/char_class.h"
#include "common/cp_literal.h"
#include "common/misc_text.h"
#include "common/que.h"
#include "common/word_queue.h"
#include "engine/core/subject_labels.h"
#include "engine/lookup/class_letters.h"
#include "engine/parser/parser_base.h"
#include "engine/parser/ruen_tables.h"

using namespace zq::fromru;
using namespace zq::literals;

namespace zq::fromru {

bool MarksAdjective(const char* tran) {
  if (std::strstr(tran, "A.") != nullptr) return true;
  const char* a = std::strrchr(tran, 'A');
  if (a == nullptr || !(tran[0] >= 'a' && tran[0] <= 'z')) return false;
  return a == tran || a[-1] != 'W';
}

bool OpensWithLabel(const char* tran) {
  for (int k = 0; k < 8 && tran[k] != '\0' && tran[k] != ';'; ++k)
    if (tran[k] == ')') return true;
  return false;
}

char BeforeFirstParen(const in_word* w) {
  const char* t = TranOf(w);
  const char* p = std::strchr(t, ')');
  return p != nullptr && p > t ? p[-1] : '\0';
}

}  // namespace zq::fromru

namespace {

constexpr unsigned char kDeleted = zq::cls::kDeleted;
constexpr unsigned char kName = zq::cls::kUnknownCapital;  // Й
constexpr unsigned char kShortForm = "З"_c1251;             // a short form or predicative

// Whether the word's source text holds one of the characters.
bool TextHolds(const in_word* w, const char* chars) {
  if (w == nullptr) return false;
  const std::size_t n = TextLength(w);
  for (std::size_t i = 0; i < n; ++i)
    if (std::strchr(chars, w->text[i]) != nullptr) return true;
  return false;
}

// The case set of w narrowed to the genitive when it may be one, and an
// either number then read as plural.
void NarrowToGenitive(in_word* w, bool onlyWhenMore) {
  if (w == nullptr || (w->agr[4] & 2) == 0) return;
  if (onlyWhenMore && w->agr[4] == 2) return;
  w->agr[4] = 2;
  SettleBoth(w, 1);
}

}  // namespace

const char* CFromRuParser::FromRuText(FromRuWord word) const {
  switch (word) {
    case FromRuWord::kHave: return "have";
    case FromRuWord::kInfinitive: return "to";
    case FromRuWord::kOf: return "of";
    case FromRuWord::kTo: return "to";
    case FromRuWord::kBy: return "by";
    case FromRuWord::kBe: return "be";
  }
  return "";
}

short CFromRuParser::RuFirstOfClass(int from, int end, unsigned char c) const {
  for (int k = from; k < end && k < word_count; ++k)
    if (static_cast<unsigned char>(cls_string[k]) == c) return static_cast<short>(k);
  return static_cast<short>(end);
}

// The words of the sentence: the entries of the queue and, while the
// sentence is grouped, the members of each group.
int CFromRuParser::RuSentenceWords() const {
  int n = 0;
  for (const in_word* w = queue != nullptr ? first_word(queue) : nullptr; w != nullptr; w = next_word(w)) {
    ++n;
    for (const in_word* m = w->grp_first; m != nullptr; m = m == w->grp_last ? nullptr : next_word(m)) ++n;
  }
  return n;
}

// Inserting reloads the view, and the reload releases the words that carry
// the blank class: a case reads and writes its words before it inserts, and
// after it only the new word.
in_word* CFromRuParser::RuInsert(int pos, unsigned char cls, const char* text) {
  // The view shows at most kParserMaxWords words: a word more would push the
  // closing bound out of it, so a full sentence takes no further word. While
  // the sentence is grouped the view counts groups, so the words are counted.
  if (word_count >= kParserMaxWords || RuSentenceWords() >= kParserMaxWords) return nullptr;
  if (pos <= 0 || RuWordAt(pos - 1) == nullptr || RuWordAt(pos) == nullptr) return nullptr;
  in_word* w = enque_word(nullptr, static_cast<char>(cls), text);
  if (w == nullptr) return nullptr;
  w->state = zq::kStateFixed;
  word_count = InsertWordBefore(queue, words, cls_string, w, static_cast<short>(pos));
  return w;
}

void CFromRuParser::RuMove(int before, int from, int n) {
  word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(before), static_cast<short>(from),
                             static_cast<short>(n));
}

void CFromRuParser::RuExchange(int i, int j) {
  if (i <= 0 || j <= 0 || i >= word_count || j >= word_count) return;
  ExchangeWords(words, cls_string, static_cast<short>(i), static_cast<short>(j));
}

void CFromRuParser::RuExchangeBlocks(int i, int j, int n) {
  word_count = ExchangeWordBlocks(queue, words, cls_string, static_cast<short>(i), static_cast<short>(j),
                                  static_cast<short>(n));
}

void CFromRuParser::RuSetPreText(in_word* w, const char* text) {
  if (w != nullptr) strncpy0(w->prefix_tran, text, sizeof w->prefix_tran - 1);
}

void CFromRuParser::RuPrependPreText(in_word* w, const char* text) {
  if (w != nullptr) insfst(w->prefix_tran, sizeof w->prefix_tran, text);
}

void CFromRuParser::RuSetTranslation(in_word* w, const char* text) {
  if (w != nullptr) SetTranslation(w, text);
}

void CFromRuParser::RuCommasToConjunctions(int from, int to) {
  for (int k = from; k < to && k < word_count && !Is(RuWordAt(k), '*'); ++k) {
    if (Is(RuWordAt(k), ',')) {
      SetClass(RuWordAt(k), '&');
      RebuildSentence();
    }
  }
}

bool CFromRuParser::FromRuSynt1Case(const RuleRow& row, RuleMatch& m) {
  const short sp = m.start;
  const short ep = m.end;
  in_word* s = RuWordAt(sp);
  in_word* e = RuWordAt(ep);
  in_word* e1 = RuWordAt(ep - 1);
  in_word* s1 = RuWordAt(sp + 1);
  if (s == nullptr || e == nullptr) return true;
  auto stay = [&] { m.resume = sp; };
  auto skipOne = [&] { m.resume = static_cast<short>(sp + 1); };
  auto replace = [&] { ApplyReplacement(words, cls_string, sp, ep, row.pattern, row.replacement); };

  switch (row.action) {
    case 2:
      SetClass(e1, 'N');
      RebuildSentence();
      // A sentence of that one word: nothing for the transfer to do.
      if (Is(e, '*')) RuEndAnalysis(m, 0);
      return true;

    case 3:
      if (MarkIs(s, 'w') && MarkIs(e, 'w') && GbZero(s, 2) && GbSet(e, 2)) {
        TakeGb(s, e, 1);
        TakeGb(s, e, 2);
        TakeGb(s, e, 0);
      }
      return true;

    case 4:
      if (R(e, 5, 8) && GbZero(e, 0) && S(e, 4)) {
        SetClass(s, 'h');
        RebuildSentence();
      }
      return true;

    case 5: {
      const auto n = static_cast<short>(TextLength(s));
      if (TextHolds(s, ".-/") || (n > 1 && isflex(s->text, static_cast<short>(n - 1), "199") != 0)) {
        SetClass(s, 'h');
        RebuildSentence();
        skipOne();
      }
      return true;
    }

    case 6:
      RuEndAnalysis(m, 0);
      return true;

    case 7:
      SetClass(e, 'e');
      SetGb(e, 8, 1);
      replace();
      return true;

    case 8:
      if (GbIs(s, 8, 2) && GbIs(s, 5, 1)) {
        SetGb(s, 0, 1);
        SetGb(s, 4, 0);
      }
      SetClass(s, 'N');
      RebuildSentence();
      stay();
      return true;

    case 9:
      if (EntryIs(s, 'v')) SetGb(s, 2, 3);
      if (s->paradigm == 2) {
        if (GbIs(s, 3, 1)) {
          SetClass(s, 'E');
          SetGb(s, 8, 1);
          SetGb(s, 9, 1);
        } else {
          SetClass(s, 'V');
          if (!GbIs(s, 2, 3)) SetGb(s, 0, 1);
          SetGb(s, 2, 3);
        }
      } else {
        SetClass(s, 'V');
      }
      RebuildSentence();
      skipOne();
      return true;

    case 10:
      if ((R(s, 4, 28) || R(s, 4, 29)) && GbZero(e, 2) && GbZero(e, 0)) {
        SetClass(s, 'V');
        SetTranMarker(s, 'b');
        RebuildSentence();
      }
      return true;

    case 11:
      if (R(s, 4, 0) && GbEqual(s, e, 0) && GbHas(e, 4, 0x10)) {
        SetClass(s, 'V');
        RebuildSentence();
      }
      return true;

    case 12:
      if (R(s, 6, 12) || R(s, 6, 13)) {
        SetClass(s, kDeleted);
        TakeR(e, s, 6, 12);
        TakeR(e, s, 6, 13);
        RebuildSentence();
      }
      return true;

    case 13:
      if (!R(s, 6, 12) && !R(s, 6, 13)) replace();
      else stay();
      return true;

    case 14:
      if (GbEqual(e1, e, 4)) {
        SetClass(e1, 'A');
        SetR(e1, 1, 24);
      } else {
        SetClass(e1, 'N');
      }
      RebuildSentence();
      return true;

    case 15:
      if (GbHas(e, 4, 2) && !GbHas(s, 4, 2)) {
        SetClass(s, 'N');
        SetGb(s, 0, 0);
        SetClass(e, 'A');
        RuExchange(sp, ep);
        RebuildSentence();
      } else if (GbZero(e, 0)) {
        SetClass(s, 'N');
        SetGb(s, 0, 0);
        RebuildSentence();
      }
      return true;

    case 16:
      if (GbSet(s, 0) && GbHas(s, 4, 2) && GbHas(e, 4, 2)) {
        SetClass(e, 'N');
        SetGb(e, 0, 0);
        SetClass(s, 'A');
      }
      return true;

    case 17:
      SetClass(e, 'A');
      RuExchange(sp, ep);
      RebuildSentence();
      return true;

    case 18:
      RuExchange(sp + 1, ep - 1);
      RebuildSentence();
      return true;

    case 19:
      if (R(e, 4, 24) || R(e, 5, 13)) {
        SetClass(s1, kDeleted);
        SetClass(e, 'A');
        SetGb(e, 0, 0);
        RuExchange(sp, ep);
        RebuildSentence();
      }
      return true;

    case 22:
      SetGb(e, 3, 1);
      replace();
      return true;

    case 23:
      if (R(e1, 4, 25)) {
        SetClass(e1, 'N');
        RebuildSentence();
      }
      return true;

    case 24:
      if (GbIs(e, 4, 2) && R(e, 4, 24) && R(s, 4, 3)) {
        SetClass(e, 'A');
        TakeGb(e, s, 4);
        RuExchange(sp, ep);
        RebuildSentence();
      } else {
        stay();
      }
      return true;

    case 25:
      if (R(s, 4, 0) && (R(e, 5, 31) || GbSet(e, 9))) {
        SetClass(s, 'X');
        RebuildSentence();
      }
      return true;

    case 26:
      if (R(e, 4, 0)) {
        SetClass(e, 'X');
        RebuildSentence();
      }
      return true;

    case 28:
      if (R(s, 6, 12) || R(s, 6, 13)) {
        SetClass(e, 'A');
        RebuildSentence();
      }
      return true;

    case 30:
      RuInsert(ep, ';', ",");
      return true;

    case 33:
      AgreeNounWithAdjective(s, e);
      if (Is(s, 'A') && R(s, 6, 11)) {
        // The adjective folds into its noun: unlinked, not released.
        s->cls = static_cast<char>(kDeleted);
        s->grp_cls = static_cast<char>(kDeleted);
        RebuildSentence();
        enque1(&e->before, s);
      } else if (R(s, 1, 24)) {
        SetR(e, 1, 24);
        SetR(e, 5, 14);
      }
      return true;

    case 34:
      e->agr[4] = static_cast<unsigned char>(e->agr[4] & ~0x20u);
      return true;

    case 35:
      if (GbZero(e1, 0) && GbIs(e, 0, 2) && GbIs(e, 4, 2) && GbHas(e1, 4, 2)) SetGb(e, 0, 0);
      if (GbEqual(e1, e, 0) && GbShare(e1, e, 4)) {
        SetEntry(e1, static_cast<unsigned char>(e1->cls));
        SetClass(e1, 'A');
        RebuildSentence();
      }
      return true;

    case 36:
      if (GbHas(s, 4, 2) && GbHas(e, 4, 2) && GbIs(e, 0, 2)) SetGb(e, 0, 0);
      e->agr[4] = static_cast<unsigned char>(e->agr[4] & s->agr[4]);
      if (S(e, 4)) SetTranMarker(s, 't');
      return true;

    case 37:
      SetTranMarker(s, 'a');
      return true;

    case 38:
      SetTranMarker(s, 't');
      return true;

    case 39:
      if (S(s, 25) && S(s, 4)) {
        SetClass(s, 'P');
        RebuildSentence();
      }
      return true;

    case 40: {
      const bool settled = R(s, 1, 22) || R(s, 4, 19) || R(s, 1, 28);
      if (settled) {
        SetClass(s, 'V');
        if (R(s, 1, 11)) SetGb(s, 8, 1);
        RebuildSentence();
        return true;
      }
      const char* lemma = s->lemma != nullptr ? s->lemma : "";
      const auto n = static_cast<short>(std::strlen(lemma));
      if (isflex(lemma, n, "ся"_w1251) != 0) {
        SetClass(s, 'V');
        if (R(s, 1, 11)) SetGb(s, 8, 1);
        SetR(s, 1, 22);
        RebuildSentence();
      } else if (BeforeFirstParen(s) == 'r') {
        SetTranMarker(s, 'r');
        SetR(s, 1, 22);
        SetClass(s, 'V');
        RebuildSentence();
        skipOne();
      } else {
        SetClass(s, kShortForm);
        skipOne();
      }
      return true;
    }

    case 42:
      if (GbSet(e, 9) && GbSet(e, 8)) {
        SetClass(e, kShortForm);
        SetGb(e, 3, 0);
        SetGb(e, 2, 3);
        RebuildSentence();
      }
      return true;

    case 45:
      if (GbZero(e, 0) && GbZero(e, 2) && !GbHas(e, 6, 4)) RuInsert(ep, 'B', FromRuText(FromRuWord::kInfinitive));
      return true;

    case 46:
      if (R(e, 4, 0) && GbEqual(s, e, 0)) {
        SetClass(s, 'V');
        RebuildSentence();
      }
      return true;

    case 49:
      SetGb(s, 4, 2);
      if (GbEqual(s1, e1, 5) && GbEqual(s, e1, 4)) RuMove(sp + 1, ep - 1);
      return true;

    case 50:
      RuExchange(sp + 1, ep);
      RebuildSentence();
      return true;

    case 51:
      RuSetTranslation(e, FromRuText(FromRuWord::kHave));
      TakePersonNumber(e, s1);
      replace();
      return true;

    case 52:
      SetClass(s, kDeleted);
      SetClass(s1, 'R');
      if (Is(e, 'x')) {
        RuInsert(ep + 1, 'Y', FromRuText(FromRuWord::kHave));
      } else {
        SetClass(e, 'Y');
        RebuildSentence();
      }
      return true;

    case 53:
      SetClass(s, kDeleted);
      SetClass(s1, 'R');
      if (Is(e, 'O')) RuInsert(ep, 'Y', FromRuText(FromRuWord::kHave));
      return true;

    case 54:
      TakePersonNumber(e, s);
      return true;

    case 56:
      if (!R(s, 5, 4) || !GbShare(s, e, 4)) {
        SetClass(s1, 'O');
        RebuildSentence();
      } else {
        SetClass(s1, 'M');
        RuInsert(sp + 2, 'p', FromRuText(FromRuWord::kInfinitive));
      }
      return true;

    case 58:
      if (!MarkIs(s, 'w')) replace();
      return true;

    case 59:
      if (GbIs(e, 0, 2) && GbIs(e, 4, 2)) {
        SetGb(e, 0, 1);
        ClearR(e, 1, 3);
        ClearR(e, 1, 4);
        e->agr[4] = static_cast<unsigned char>(e->agr[4] & ~2u);
      }
      return true;

    case 60:
      TakePersonNumber(e, e1);
      SetClass(e1, kDeleted);
      RebuildSentence();
      return true;

    case 61:
      NarrowToGenitive(e, true);
      return true;

    case 62:
      NarrowToGenitive(e, false);
      return true;

    case 63:
      if (GbSet(s, 4)) TakeGb(e, s, 4);
      return true;

    case 64: {
      const bool agrees = GbSet(e, 0) && GbEqual(s, e, 4);
      SetGb(s, 0, agrees ? 1 : 0);
      if (agrees) {
        SetEntry(s, static_cast<unsigned char>(s->cls));
        SetClass(s, 'A');
        RebuildSentence();
      }
      return true;
    }

    case 66:
      SetClass(s, kDeleted);
      SetClass(s1, 'P');
      RebuildSentence();
      return true;

    case 70:
      if (isruansiupper(TextAt(s, 0)) != 0) {
        SetClass(s, '#');
        SetLookupState(s, 0);
        RebuildSentence();
      }
      return true;

    case 74:
      if (_isalpha(TextAt(s, 0)) != 0 && TextLength(s) > 2) {
        SetClass(s, kName);
        SetLookupState(s, 0);
        RebuildSentence();
      }
      stay();
      return true;

    case 75:
      if (R(s, 5, 8) && GbZero(s, 0) && isruansiupper(TextAt(s, 0)) != 0) {
        SetClass(s, kName);
        RebuildSentence();
      } else {
        if (!R(s, 4, 24) && !T(s, 4, 15) && MarksAdjective(s->tran_buf)) SetR(s, 4, 24);
        if (R(s, 5, 9) || R(s, 5, 13) || S(s, 0)) SetR(s, 1, 25);
      }
      stay();
      return true;

    case 80:
      if (GbHas(e, 4, 2) && !S(s, 1) && !R(s, 4, 3) && !R(s, 4, 5)) {
        if (GbIs(e, 0, 2)) {
          SetGb(e, 0, 0);
          ClearR(e, 1, 4);
        }
        if (in_word* of = RuInsert(sp + 1, 'P', FromRuText(FromRuWord::kOf))) SetGb(of, 3, 1);
      }
      return true;

    case 81:
      if (!R(s, 5, 9) && GbHas(e, 4, 4 | 0x10)) {
        RuInsert(sp + 1, 'p', FromRuText(GbHas(e, 4, 4) ? FromRuWord::kTo : FromRuWord::kBy));
      } else {
        stay();
      }
      return true;

    case 89:
      RuMove(sp, ep - 1);
      return true;

    case 90:
      if (GbIs(s, 0, 2)) TakeGb(s, e, 0);
      if (GbEqual(s, e, 0)) {
        if (!GbEqual(s, e, 4) && e->agr[4] < s->agr[4]) s->agr[4] = static_cast<unsigned char>(s->agr[4] & e->agr[4]);
        if (GbEqual(s, e, 4)) RuMove(sp + 1, ep);
      }
      return true;

    case 100:
      if (sentence_mark != 10 && (R(e, 5, 14) || R(e, 5, 15))) {
        const bool definite = R(e, 5, 14), indefinite = R(e, 5, 15);
        if (in_word* t = RuInsert(ep, 'T', "")) {
          if (definite) SetR(t, 5, 14);
          if (indefinite) SetR(t, 5, 15);
        }
      }
      return true;

    case 101:
      if ((!R(e, 4, 5) || R(s, 4, 5)) && sentence_mark != 10 && !R(e, 1, 25) && !S(e, 0)) {
        if (in_word* t = RuInsert(sp + 1, 'T', "")) SetR(t, 5, Is(s, 'X') ? 15 : 14);
      }
      return true;

    case 124:
      if (R(s, 1, 7) && engine != nullptr) addlab(engine, 1, "anim", 0, 0);
      stay();
      return true;

    case 125: {
      const char* tran = TranOf(s);
      const auto first = static_cast<unsigned char>(tran[0]);
      if ((first != 0 && !(first >= 'A' && first <= 'Z')) || (Is(s, 'D') && S(s, 14))) {
        if (OpensWithLabel(tran) && s->tran != nullptr) TakeLabels(engine, s->tran, s);
      }
      stay();
      return true;
    }

    default:
      return false;
  }
}

bool CFromRuParser::FromRuSynt3Case(const RuleRow& row, RuleMatch& m) {
  const short sp = m.start;
  const short ep = m.end;
  in_word* e1 = RuWordAt(ep - 1);
  if (RuWordAt(sp) == nullptr || RuWordAt(ep) == nullptr) return true;

  switch (row.action) {
    case 1: {
      // * V P... U D... N *: the object block before V, then U before V.
      short k = RuFirstOfClass(sp + 1, ep, 'U');
      if (ep - k - 1 > 0) RuMove(sp + 1, k + 1, ep - k - 1);
      k = RuFirstOfClass(sp + 1, ep, 'U');
      const short j = RuFirstOfClass(sp + 1, ep, 'V');
      if (k < ep && j < ep) RuMove(j, k);
      return true;
    }
    case 3:
      RuExchange(ep - 2, ep - 1);
      RebuildSentence();
      return true;
    case 4:
      if (GbSet(e1, 9) && GbSet(e1, 8)) {
        SetClass(e1, kShortForm);
        SetGb(e1, 2, 3);
        RebuildSentence();
      }
      return true;
    case 10:
      if (R(e1, 1, 22) || R(e1, 4, 19) || R(e1, 1, 28)) {
        RuExchange(sp, ep);
        RebuildSentence();
      }
      return true;
    case 11:
      if (GbSet(e1, 0) || Is(e1, 'E')) {
        RuExchange(sp, ep);
        RebuildSentence();
      }
      return true;
    case 12:
      RuMove(sp + 1, ep);
      return true;
    case 46:
      RuInsert(sp + 2, ';', ",");
      return true;
    default:
      return false;
  }
}

short CFromRuParser::FromRuSyntCorr() {
  rebuild = 0;
  static const RuleRowIndex kIndex(zq::ruen::kSyntCorrRows);
  RunRuleTable(zq::ruen::kSyntCorrRows, RuleScan{.start = 1, .throughLast = false, .index = &kIndex},
               [this](const RuleRow& r, RuleMatch& m) { return FromRuSyntCorrCase(r, m); });
  if (rebuild) RebuildSentence();
  return rebuild;
}

bool CFromRuParser::FromRuSyntCorrCase(const RuleRow& row, RuleMatch& m) {
  const short sp = m.start;
  const short ep = m.end;
  in_word* s = RuWordAt(sp);
  in_word* e = RuWordAt(ep);
  in_word* s1 = RuWordAt(sp + 1);
  if (s == nullptr || e == nullptr) return true;

  switch (row.action) {
    case 1:
      TakeGb(e, s, 0);
      TakeGb(e, s, 1);
      TakeGb(e, s, 2);
      if (GbSet(s, 1)) SetGb(e, 3, 1);
      if (Is(RuWordAt(sp - 1), 'Z')) SetClass(RuWordAt(sp - 1), 'N');
      ApplyReplacement(words, cls_string, sp, static_cast<short>(word_count - 1), row.pattern, row.replacement);
      m.stop = true;
      return true;
    case 8:
      // The auxiliary (with a particle after it) goes before the verb.
      RuMove(ep, sp, Is(s1, 'K') ? 2 : 1);
      RebuildSentence();
      m.stop = true;
      return true;
    case 11:
      if (GbZero(s1, 1) && GbSet(s1, 2)) {
        SetClass(s1, kDeleted);
        for (int k = sp + 2; k < ep; ++k) {
          in_word* w = RuWordAt(k);
          if (Is(w, '*')) break;
          if (Is(w, 'Z')) SetClass(w, 'N');
        }
      }
      RebuildSentence();
      m.stop = true;
      return true;
    default:
      return false;
  }
}

void CFromRuParser::FromRuPairLinks() {
  auto letterIs = [&](int pos, unsigned char small) {
    const in_word* w = RuWordAt(pos);
    return w != nullptr && w->tran_mark == small;
  };
  auto take = [](in_word* w, in_word* partner) {
    SetS(w, 26);
    SetS(partner, 26);
    w->tran_mark2 = partner->tran_mark2;
  };
  for (int k = 1; k < word_count - 1; ++k) {
    in_word* w = words[k];
    if (w == nullptr || w->tran_mark < 'A' || w->tran_mark > 'Z') continue;
    const auto c = static_cast<unsigned char>(w->tran_mark - 'A' + 'a');
    int j = k - 1;
    int n = k + 1;
    while (j >= 1 && n < word_count && !letterIs(j, c) && !letterIs(n, c)) {
      --j;
      ++n;
    }
    if (j >= 1 && n < word_count) take(w, letterIs(j, c) ? words[j] : words[n]);
    if (j < 1) {
      for (int q = n; q < word_count; ++q)
        if (letterIs(q, c)) {
          take(w, words[q]);
          break;
        }
    } else {
      for (int q = j; q >= 1; --q)
        if (letterIs(q, c)) {
          take(w, words[q]);
          break;
        }
    }
  }
}
