// Russian to French transfer: the passes around the lexical choice.
//
// Before it, a table over the words inserts the prepositions that Russian
// says with a case ("de" before an infinitive or a genitive, "par" before
// an agent), settles the article bits of nouns and marks the prepositions
// that an entry governs; a table over the phrase groups inserts the copula
// "être" where Russian writes none and "de" or "à" before an infinitive
// that a verb governs; a last table over the words inserts the auxiliaries
// "avoir" and "être" before participles and future forms and the empty
// article words ('T', whose bits 14 and 15 of grammar word 5 tell the
// generator a definite or an indefinite article).
//
// After it, a table over the phrase groups writes "être" for a dash between
// two nouns and marks governed prepositions; a table over the words gives
// verbs the person and number of their pronouns, inserts the "à" or "de"
// that a verb governs and an empty subject pronoun ('R') before a verb that
// opens the sentence; the last table, over the noun groups, puts an
// adjective after its noun.
//
// Two texts are our own choice where the rules leave them open: the
// preposition before an object in the dative after a verb with an
// infinitive ("à", as the dative is in French), and the possessive that a
// reflexive possessive of a feminine owner becomes ("son", which the
// generator agrees with its noun; French possessives do not follow the
// owner's gender).

#include <cstring>

#include "common/cp_literal.h"

#include "common/misc_text.h"
#include "engine/lookup/class_letters.h"
#include "engine/parser/fromru_actions.h"
#include "engine/parser/parser_base.h"
#include "engine/parser/rude_rufr_bits.h"
#include "engine/parser/rude_rufr_tables.h"

using namespace zq::literals;
using namespace zq::fromru;
using namespace zq::rudefr;

namespace {

constexpr unsigned char kDeleted = zq::cls::kDeleted;
constexpr unsigned char kZhe = "ж"_c1251;
constexpr unsigned char kCyrA = "А"_c1251;
constexpr unsigned char kCyrEm = "М"_c1251;
constexpr unsigned char kCyrPe = "П"_c1251;
constexpr unsigned char kI = "и"_c1251;
constexpr unsigned char kG = "г"_c1251;
constexpr unsigned char kZ = "з"_c1251;
const char* const kEtre = "être"_w1252;
const char* const kA = "à"_w1252;
constexpr const char* kDativePreposition = "à"_w1252;
constexpr const char* kOwnPossessive = "son";

// The first decimal digit of n as a character.
unsigned char FirstDigit(unsigned n) { return static_cast<unsigned char>('0' + (n >= 10 ? n / 10 : n)); }

}  // namespace

void CRuFrParser::RuFrMarkPreposition(in_word* s, in_word* e, unsigned char from, unsigned char to) {
  if (s == nullptr || e == nullptr || MarkIs(e, 'w') || Marker(e) != 0) return;
  const unsigned char letter = R6Low(s);
  if (R6Low(e) != letter || letter < from || letter > to) return;
  SetMark(e, 'P');
  const unsigned n = R6Field19(s);
  if (n == 9) {
    SetTranMarker(s, '9');
  } else {
    SetTranMarker(s, FirstDigit(n));
    SetTranMarker(e, FirstDigit(n));
  }
}

short CRuFrParser::PreTransfer() {
  if (queue == nullptr || cls_string == nullptr) return 1;
  RebuildSentence();
  static const RuleRowIndex kIndex1(zq::rufr::kPreTran1Rows);
  RunRuleTable(zq::rufr::kPreTran1Rows, {.index = &kIndex1},
               [this](const RuleRow& row, RuleMatch& m) { return RuFrPreCase(1, row, m); });
  static const RuleRowIndex kIndex2(zq::rufr::kPreTran2Rows);
  static const RuleRowIndex kIndex3(zq::rufr::kPreTran3Rows);
  return RuGroupThenWordTables(zq::rufr::kPreTran2Rows, kIndex2, zq::rufr::kPreTran3Rows, kIndex3,
                               [this](int table, const RuleRow& row, RuleMatch& m) { return RuFrPreCase(table, row, m); });
}

bool CRuFrParser::RuFrPreCase(int table, const RuleRow& row, RuleMatch& m) {
  const short s = m.start;
  const short e = m.end;
  in_word* S1 = RuWordAt(s);
  in_word* E = RuWordAt(e);
  in_word* E1 = RuWordAt(e - 1);
  if (S1 == nullptr || E == nullptr) return true;
  in_word* Sw = S1;
  auto article = [this](int pos, int bit) {
    if (in_word* t = RuInsert(pos, 'T', "")) SetR(t, 5, bit);
    return pos;
  };
  switch (table * 100 + row.action) {
    case 102:
      if (R(Sw, 4, 28) && GbZero(E, 0) && GbZero(E, 2) && !R(E, 1, 12)) {
        SetClass(Sw, kCyrA);
        SetTranMarker(Sw, 'b');
        Sw->paradigm = 0xFFFF;
        RuInsert(e, 'B', "de");
      }
      return true;
    case 104: {
      const short k = RuFirstOfClass(s + 1, e, 'N');
      if (!R(Sw, 5, 4)) return true;
      if (GbShare(Sw, RuWordAt(k), 4)) {
        RuInsert(k + 1, 't', "");
      } else if (GbShare(Sw, E, 4)) {
        RuInsert(k + 1, 'p', kDativePreposition);
      }
      return true;
    }
    case 107:
      for (int k = s + 1; k < e && k < word_count && !Is(RuWordAt(k), '*'); ++k) {
        in_word* w = RuWordAt(k);
        if ((Gb(w, 0) == 0) == (Gb(Sw, 0) == 0) && (Gb(w, 4) == Gb(Sw, 4) || GbShare(w, Sw, 4))) {
          RuInsert(k, 't', "");
          break;
        }
      }
      return true;
    case 108:
    case 112:
      if (GbShare(Sw, E, 4)) {
        SetClass(Sw, 'P');
        RebuildSentence();
      }
      return true;
    case 113:
      if (MarkIs(Sw, 'w') && MarkIs(E, 'w')) {
        SetClass(Sw, 'P');
        RebuildSentence();
      }
      return true;
    case 115:
      if (!R(E, 5, 13) && !R(E, 5, 11)) SetGb(E, 0, 1);
      return true;
    case 120:
      if (MarkIs(Sw, 'w') && MarkIs(E, 'w')) {
        SetGb(Sw, 3, 2);
      } else if (!MarkIs(E, 'w') && Marker(E) == 0 && R6Low(Sw) == R6Low(E) && R6Low(Sw) >= 0xE0 && R6Low(Sw) <= 0xF4) {
        SetMark(E, 'P');
        const unsigned n = R6Field19(Sw);
        if (n == 9) {
          SetTranMarker(Sw, '9');
        } else {
          SetTranMarker(Sw, FirstDigit(n));
          SetTranMarker(E, FirstDigit(n));
          SetGb(Sw, 3, 2);
        }
      }
      return true;
    case 127:
      if (GbHas(E, 4, 0x10)) {
        SettleBoth(E, 0);
        RuInsert(s + 1, 'P', "par");
      }
      return true;
    case 129:
      if (!R(E, 5, 15) && !R(E, 1, 25)) {
        SetR(E, 1, 24);
        SetR(E, 5, 14);
      }
      return true;
    case 131:
      SetR(E, 1, 24);
      SetR(E, 5, 14);
      return true;
    case 135: {
      const short mpos = RuFirstOfClass(s + 1, e, 'N');
      in_word* M = RuWordAt(mpos);
      if (M == nullptr || !(GbEqual(E, M, 4) || GbShare(E, Sw, 4))) return true;
      if (!R(M, 1, 24) && R(Sw, 1, 24)) {
        SetR(M, 1, 24);
        TakeR(M, Sw, 5, 14);
      }
      const short k = RuFirstOfClass(s + 2, e, 'C');
      TakeR(E, M, 1, 24);
      TakeR(E, M, 1, 25);
      TakeR(E, M, 5, 14);
      SetClass(RuWordAt(k), '&');
      if (GbIs(E, 0, 2) && GbHas(E, 4, 2)) SetGb(E, 0, 0);
      const char* tran = TranOf(Sw);
      if (MarkIs(Sw, 'w') && isflex(tran, static_cast<short>(std::strlen(tran)), " de") != 0) SetGb(Sw, 8, 100);
      if (Gb(Sw, 8) == 100) {
        if (in_word* de = RuInsert(k + 1, 'P', "de")) {
          SetGb(de, 3, 1);
          SetGb(de, 8, 100);
        }
      }
      return true;
    }
    case 136:
      if (Gb(E, 4) == 0) {
        const short k = RuFirstOfClass(s + 1, e, 'C');
        TakeR(E, Sw, 1, 24);
        TakeR(E, Sw, 1, 25);
        TakeR(E, Sw, 5, 14);
        SetClass(RuWordAt(k), '&');
      }
      return true;

    case 201:
      RuExchange(e - 2, e - 1);
      RebuildSentence();
      return true;
    case 205: {
      in_word* k = RuWordAt(RuFirstOfClass(s + 1, e, 'A'));
      if (R(k, 4, 27)) SetTranMarker(k, 'a');
      RuInsert(s + 1, 'X', kEtre);
      return true;
    }
    case 206: {
      const short kp = RuFirstOfClass(s + 1, e, 'A');
      in_word* k = RuWordAt(kp);
      if (k == nullptr || EntryIs(k, kCyrPe) || MarkIs(k, 'w')) return true;
      in_word* n = RuWordAt(RuFirstOfClass(s + 1, e, 'N'));
      if (n != nullptr && n->head != nullptr && Is(n->head, 'N') && n->head->agr[0] == k->agr[0] && Is(k, 'A')) {
        if (in_word* x = RuInsert(kp, 'X', kEtre)) SetGb(x, 2, 3);
      }
      return true;
    }
    case 208:
      if (R(Sw, 4, 28) && GbZero(E, 0) && GbZero(E, 2)) {
        SetTranMarker(Sw, 'b');
        RuInsert(e, 'B', R(Sw, 5, 7) ? kA : "de");
      }
      return true;
    case 209:
      if (GbZero(E, 0) && GbZero(E, 2) && !GbHas(E, 6, 4)) RuInsert(e, 'B', "de");
      return true;
    case 215:
      if (in_word* x = RuInsert(e, 'X', kEtre)) TakePersonNumber(x, Sw);
      return true;
    case 218:
      RuMove(s, s + 1, 2);
      return true;
    case 220:
      RuCommasToConjunctions(s + 1, e);
      return true;

    case 302:
      if (GbZero(E1, 0) && !R(E1, 1, 25)) article(e - 1, R(E1, 5, 14) ? 14 : 15);
      return true;
    case 303:
      if (GbZero(E1, 0) && !R(E1, 1, 25)) article(s + 1, R(E, 5, 14) ? 14 : 15);
      return true;
    case 310:
      if (R6Low(E1) == kZhe && S(Sw, 14) && GbIs(E, 4, 0x20)) SetTranMarker(E1, 'd');
      return true;
    case 319:
      if (R(E, 6, 10) && S(E, 18)) {
        E->agr[0] = Sw->agr[0];
        E->agr[2] = Sw->agr[2];
        E->agr[5] = Sw->agr[5];
        if (E->agr[5] == 2) RuSetTranslation(E, kOwnPossessive);
      }
      return true;
    case 320:
      if (GbSet(Sw, 0) && R(Sw, 4, 0)) {
        if (in_word* t = RuInsert(e, 'T', "")) {
          SetR(t, 5, 14);
          SetGb(t, 3, 1);
        }
      }
      return true;
    case 330:
      if (Gb(Sw, 3) != 0 && Gb(Sw, 1) == 1) {
        SetClass(Sw, 'E');
        if (in_word* y = RuInsert(s, 'Y', "avoir")) TakePersonNumber(y, Sw);
        m.resume = static_cast<short>(s + 1);
      } else if (Gb(Sw, 1) == 0 && Gb(Sw, 3) == 1 && Gb(Sw, 2) != 0) {
        SetGb(Sw, 1, 2);
      }
      return true;
    case 331: {
      SetClass(Sw, 'E');
      const bool plain = Sw->agr[3] == 0 || Sw->agr[1] != 0;
      if (in_word* x = RuInsert(s, plain ? 'X' : 'x', kEtre)) {
        TakePersonNumber(x, Sw);
        if (Sw->agr[3] == 0) x->agr[1] = Sw->agr[1];
        m.resume = static_cast<short>(s + 1);
      }
      if (Sw->agr[3] != 0) Sw->agr[9] = 1;
      return true;
    }
    case 338:
      if (GbIs(E, 0, 2) && GbHas(E, 4, 2)) {
        SetGb(E, 0, 1);
        ClearR(E, 1, 3);
        ClearR(E, 1, 4);
        SetGb(E, 4, 0);
      }
      return true;
    case 339:
      if (Is(Sw, 'P') && Gb(Sw, 3) != 0) return true;
      if (sentence_mark != 10 && (R(E, 5, 14) || R(E, 5, 15))) {
        if (in_word* t = RuInsert(e, 'T', "")) {
          TakeR(t, E, 5, 14);
          TakeR(t, E, 5, 15);
        }
      }
      return true;
    case 340:
      if (sentence_mark != 10 && !R(E, 1, 25)) article(s + 1, R(E, 5, 15) ? 15 : 14);
      return true;
    case 341: {
      const short kp = RuFirstOfClass(s + 1, e, 'P');
      if (GbIs(RuWordAt(kp), 3, 1) && !R(RuWordAt(kp - 1), 1, 25)) article(s + 1, 14);
      return true;
    }
    case 342:
      if (!R(E, 1, 25) && R(E, 5, 8) && (S(E, 15) || S(E, 24))) article(s + 1, 14);
      return true;
    case 345: {
      const auto other = static_cast<unsigned char>(Sw->src_gram.w[6] & 0xFFu);
      if (S(E, 4) && S(Sw, 4) && !MarkIs(Sw, 'w')) {
        SetTranMarker(Sw, 't');
        SetGb(Sw, 1, 1);
      } else if (S(E, 7) && S(Sw, 7)) {
        SetTranMarker(Sw, '1');
      } else if (((other == kI || other == kG) && (S(E, 13) || S(E, 25))) || (other == kZ && S(E, 13))) {
        SetTranMarker(Sw, kCyrEm);
      }
      return true;
    }
    case 350:
      if (S(E, 5)) SetTranMarker(Sw, 'p');
      return true;
    case 353:
      if (R(Sw, 2, 7)) SetTranMarker(Sw, 'v');
      return true;
    case 360:
      SetR(Sw, 5, 14);
      return true;
    case 410:
      RuExchange(s, e);
      RebuildSentence();
      return true;
    default:
      return false;
  }
}

short CRuFrParser::PostTransfer() {
  if (queue == nullptr || cls_string == nullptr) return 0;
  static const RuleRowIndex kIndex1(zq::rufr::kPostTran1Rows);
  if (!RuPhraseThenWordTables(
          zq::rufr::kPostTran1Rows, kIndex1, zq::rufr::kPostTran2Rows,
          [this](int table, const RuleRow& row, RuleMatch& m) { return RuFrPostCase(table, row, m); }))
    return rebuild;
  TraceStage("post-transfer words");
  RebuildSentence();
  word_count = GroupNouns(queue, words, cls_string);
  if (word_count > 0)
    RuRunWordTable(zq::rufr::kPostTran3Rows,
                   [this](const RuleRow& row, RuleMatch& m) { return RuFrPostCase(3, row, m); });
  Ungroup();
  RebuildSentence();
  LowerDisplacedFirst();
  return rebuild;
}

bool CRuFrParser::RuFrPostCase(int table, const RuleRow& row, RuleMatch& m) {
  const short s = m.start;
  const short e = m.end;
  in_word* Sw = RuWordAt(s);
  in_word* E = RuWordAt(e);
  in_word* E1 = RuWordAt(e - 1);
  if (Sw == nullptr || E == nullptr) return true;
  switch (table * 100 + row.action) {
    case 101: {
      if (Sw->entry_cls == 0) return true;
      in_word* x = RuInsert(e, 'X', kEtre);
      if (x == nullptr) return true;  // the dash stays
      x->agr[2] = 3;
      if (Sw->head != nullptr) x->agr[0] = Sw->head->agr[0];
      SetClass(RuWordAt(e - 1), kDeleted);
      return true;
    }
    case 104:
      if (Is(E1, 'P') && Mark(E1) == 'P') return true;
      RuFrMarkPreposition(Sw, E, 0xE0, 0xEE);
      return true;
    case 140:
      SetS(E, 2);
      return true;

    case 201:
      TakePersonNumber(E, Sw);
      return true;
    case 204:
      RuFrMarkPreposition(Sw, E, 0xE0, 0xF4);
      return true;
    case 206:
      if (R(Sw, 6, 15) && GbHas(E, 4, 4) && R6Field19(Sw) == 1) {
        SetTranMarker(Sw, 'a');
        if (in_word* p = RuInsert(s + 1, 'P', kA)) SetGb(p, 8, 'a');
      } else if (R(Sw, 6, 17) && GbHas(E, 4, 0x10) && R6Field19(Sw) == 1) {
        SetTranMarker(Sw, 'i');
        if (in_word* p = RuInsert(s + 1, 'P', "de")) SetGb(p, 8, 'd');
      }
      return true;
    case 214:
      RuExchange(s + 1, e - 1);
      RebuildSentence();
      return true;
    case 217:
      RuExchange(e - 1, e);
      RebuildSentence();
      return true;
    case 223:
      if (GbSet(E, 2) && GbZero(E, 6)) {
        if (in_word* r = RuInsert(s + 1, 'R', "")) TakePersonNumber(r, E);
      }
      return true;
    case 225:
      if (GbSet(E, 2)) SetR(E, 4, 7);
      return true;

    case 305:
      if (!R(Sw, 5, 29)) RuMove(s, e, 1);
      return true;
    default:
      return false;
  }
}
