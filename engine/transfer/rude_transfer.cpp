// Russian to German transfer: the passes around the lexical choice.
//
// Before it, three tables over the words, the phrase groups and the words
// again put empty article words ('T', whose grammar bits 14 and 15 of word 5
// tell the German generator a definite or an indefinite article) before
// nouns, insert "von" for an agent or a genitive, the copula "sein" where
// Russian writes none, the auxiliaries "haben", "sein" and "werden" before
// past participles and future forms, and the infinitive particle. After it,
// one table over the phrase groups gives verbs the person and number of
// their subjects, marks the prepositions that a verb's entry governs and
// puts groups into German order; a table over the words writes "Es" in
// front of a verb that opens a sentence without a subject and settles the
// article words before adjectives. There is no pairing of link letters in
// this direction.
//
// Three German texts are our own choice where the rules leave them open:
// the indefinite article that goes before an object after a dative ("ein",
// which the generator writes as it stands), and the infinitive particle,
// "zu", as a word of its own and, followed by a blank, as the text in front
// of a dative infinitive.

#include "common/cp_literal.h"
#include "common/misc_text.h"
#include "engine/parser/parser_base.h"
#include "engine/parser/fromru_actions.h"
#include "engine/parser/rude_rufr_bits.h"
#include "engine/parser/rude_rufr_tables.h"

using namespace zq::literals;
using namespace zq::fromru;
using namespace zq::rudefr;

namespace {

constexpr unsigned char kBlank = ' ';
constexpr unsigned char kZhe = "ж"_c1251;
constexpr unsigned char kCyrA = "А"_c1251;
constexpr const char* kIndefiniteArticle = "ein";
constexpr const char* kInfinitiveParticle = "zu";
constexpr const char* kInfinitivePreText = "zu ";

// The subject written in front of a verb that Russian says without one.
const char* DroppedSubject(unsigned char person, unsigned char number) {
  const bool plural = number == 1;
  switch (person) {
    case 1: return plural ? "Wir " : "Ich ";
    case 2: return plural ? "Ihr " : "Du ";
    default: return plural ? "Sie " : "Es ";
  }
}

}  // namespace

short CRuDeParser::PreTransfer() {
  if (queue == nullptr || cls_string == nullptr) return 1;
  RebuildSentence();
  static const RuleRowIndex kIndex1(zq::rude::kPreTran1Rows);
  RunRuleTable(zq::rude::kPreTran1Rows, {.index = &kIndex1},
               [this](const RuleRow& row, RuleMatch& m) { return RuDePreCase(1, row, m); });
  if (rebuild) RebuildSentence();
  if (sentence_mark == '?') {
    rebuild = SyntCorr();
    if (rebuild) RebuildSentence();
    TraceStage("question correction");
  }
  static const RuleRowIndex kIndex2(zq::rude::kPreTran2Rows);
  static const RuleRowIndex kIndex3(zq::rude::kPreTran3Rows);
  return RuGroupThenWordTables(zq::rude::kPreTran2Rows, kIndex2, zq::rude::kPreTran3Rows, kIndex3,
                               [this](int table, const RuleRow& row, RuleMatch& m) { return RuDePreCase(table, row, m); });
}

bool CRuDeParser::RuDePreCase(int table, const RuleRow& row, RuleMatch& m) {
  const short s = m.start;
  const short e = m.end;
  in_word* S = RuWordAt(s);
  in_word* E = RuWordAt(e);
  in_word* S1 = RuWordAt(s + 1);
  in_word* E1 = RuWordAt(e - 1);
  if (S == nullptr || E == nullptr) return true;
  // An empty article word before pos with bit 14 (definite) or 15 of
  // grammar word 5.
  auto article = [this](int pos, int bit) {
    if (in_word* t = RuInsert(pos, 'T', "")) SetR(t, 5, bit);
  };
  switch (table * 100 + row.action) {
    case 109:
      if (R(E, 5, 14)) article(e, 14);
      return true;
    case 110:
      if (R6Low(S) == kZhe && zq::enru::S(E, 28)) SetTranMarker(S, '1');
      if (!R(E, 1, 25)) article(s + 1, 14);
      return true;
    case 115:
      if (!R(E, 5, 13) && !R(E, 5, 11)) SetGb(E, 0, 1);
      return true;
    case 118:
      TakeR(E, S1, 6, 12);
      TakeR(E, S1, 6, 13);
      if (R(E, 6, 12)) SetGb(E, 1, 1);
      if (R(E, 6, 13)) SetGb(E, 1, 2);
      return false;
    case 124:
      SetGb(E, 2, Gb(S, 2));
      SetGb(E, 0, Gb(S, 0));
      return false;
    case 127:
      if (Gb(E, 4) & 0x10) {
        SettleBoth(E, 0);
        RuInsert(s + 1, 'P', "von");
      }
      return true;
    case 128:
      RuInsert(s + 1, 'P', "von");
      return true;
    case 130:
      if (Gb(E, 4) & 2) {
        if (R(S, 6, 14)) SetTranMarker(S, 'g');
        SettleBoth(E, 0);
        if (Is(S, 'N') && R(S, 4, 3) && R(E, 5, 5)) {
          RuPrependPreText(S, TranslationOf(E));
          SetClass(E, kBlank);
          S->mark = 'N';
          RebuildSentence();
        } else if (in_word* p = RuInsert(s + 1, 'P', "")) {
          SetR(p, 5, 14);
          p->agr[4] = 2;
          p->agr[3] = 1;
        }
      }
      return true;
    case 131:
      SetR(E, 1, 24);
      SetR(E, 5, 14);
      return true;
    case 136:
      if (Gb(E, 4) == 0) {
        TakeR(E, S, 1, 24);
        TakeR(E, S, 1, 25);
        TakeR(E, S, 5, 14);
        SetClass(RuWordAt(RuFirstOfClass(s + 1, e, 'C')), '&');
      }
      return true;

    case 201:
      RuExchange(e - 2, e - 1);
      RebuildSentence();
      return true;
    case 206: {
      const short k = RuFirstOfClass(s + 1, e, 'N');
      SetR(RuWordAt(k + 1), 5, 31);
      RuInsert(k + 1, 'X', "sein");
      return true;
    }
    case 208:
      return true;
    case 210:
      RuInsert(s + 2, ',', ",");
      return true;
    case 215:
      if (in_word* x = RuInsert(e, 'X', "sein")) {
        x->agr[2] = Gb(S, 2);
        x->agr[0] = Gb(S, 0);
      }
      return true;
    case 218:
      RuMove(s, s + 1, 2);
      return true;
    case 220:
      RuCommasToConjunctions(s + 1, e);
      return true;

    case 301:
      if (!R(S, 5, 4) && (Gb(E, 4) & 4) && (Gb(E, 4) & 2)) {
        SetGb(E, 4, 2);
      } else if (Gb(S, 8) == 0 && (Gb(E1, 4) & 4) && ((Gb(E, 4) & 8) || Gb(E, 4) == 0 || Gb(E, 0) == 2)) {
        if (Gb(E1, 0) == 0 && Mark(E1) != '=') SetGb(E1, 3, 2);
        const bool indefinite = Gb(E, 0) == 0 && !R(E, 5, 13) && !R(E, 1, 25);
        RuInsert(e, 'T', indefinite ? kIndefiniteArticle : "");
      } else if (!(Gb(E1, 4) & 4) || (Gb(E1, 4) & 8)) {
        if (!(Gb(E, 4) & 2)) RuInsert(e, 't', "");
      } else {
        if (Gb(E, 4) == 0 || (Gb(E, 4) & 8)) SetGb(E, 4, 8);
        RuInsert(e - 1, 'p', kInfinitiveParticle);
      }
      return true;
    case 302:
      if (Gb(E1, 0) == 0 && !R(E1, 1, 25)) article(e - 1, R(E1, 5, 14) ? 14 : 15);
      return true;
    case 303:
      if (Gb(E1, 0) == 0 && !R(E1, 1, 25)) article(s + 1, R(E, 5, 14) ? 14 : 15);
      return true;
    case 319:
      if (R(E, 6, 10) && zq::enru::S(E, 18)) {
        E->agr[0] = S->agr[0];
        E->agr[2] = S->agr[2];
        E->agr[5] = S->agr[5];
        if (E->agr[5] == 2) SetTranslation(E, "ihr");
      }
      return true;
    case 330:
      if (Gb(S, 3) != 0 && Gb(S, 1) == 1) {
        SetClass(S, 'E');
        if (in_word* y = RuInsert(e, 'Y', "haben")) {
          y->agr[2] = S->agr[2];
          y->agr[0] = S->agr[0];
        }
      }
      return true;
    case 331: {
      SetClass(S, 'E');
      S->agr[8] = 1;
      const bool sein = S->agr[3] == 0 || S->agr[1] != 0;
      if (in_word* x = RuInsert(s, sein ? 'X' : 'x', sein ? "sein" : "werden")) {
        if (S->agr[3] == 0) x->agr[1] = S->agr[1];
        x->agr[2] = S->agr[2];
        x->agr[0] = S->agr[0];
        // The participle now stands one further on; the scan goes on after it.
        m.resume = static_cast<short>(s + 1);
      }
      if (S->agr[3] != 0) S->agr[9] = 1;
      return true;
    }
    case 338:
      if (Gb(E, 0) == 2 && (Gb(E, 4) & 2)) {
        E->agr[0] = 1;
        ClearR(E, 1, 3);
        ClearR(E, 1, 4);
        E->agr[4] = 0;
      }
      return true;
    case 339:
      if (Is(S, 'P') && Gb(S, 3) != 0) return true;
      if (sentence_mark != 10 && (R(E, 5, 14) || R(E, 5, 15))) {
        if (in_word* t = RuInsert(e, 'T', "")) {
          TakeR(t, E, 5, 14);
          TakeR(t, E, 5, 15);
        }
      }
      return true;
    case 340:
      if (Is(S, 'P') && Gb(S, 3) != 0) return true;
      if (sentence_mark != 10 && !R(E, 1, 25)) article(s + 1, R(E, 5, 15) ? 15 : 14);
      return true;
    case 342:
      if (zq::enru::S(E, 15)) article(s + 1, 14);
      return true;
    case 350:
      if (zq::enru::S(E, 5)) SetTranMarker(S, 'p');
      return true;
    case 351:
      if (R(S, 1, 7)) SetTranMarker(S, kCyrA);
      return true;
    default:
      return false;
  }
}

short CRuDeParser::PostTransfer() {
  if (queue == nullptr || cls_string == nullptr) return 0;
  static const RuleRowIndex kIndex1(zq::rude::kPostTran1Rows);
  if (!RuPhraseThenWordTables(
          zq::rude::kPostTran1Rows, kIndex1, zq::rude::kPostTran2Rows,
          [this](int table, const RuleRow& row, RuleMatch& m) { return RuDePostCase(table, row, m); }))
    return rebuild;
  LowerDisplacedFirst();
  return rebuild;
}

bool CRuDeParser::RuDePostCase(int table, const RuleRow& row, RuleMatch& m) {
  const short s = m.start;
  const short e = m.end;
  in_word* S = RuWordAt(s);
  in_word* E = RuWordAt(e);
  in_word* S1 = RuWordAt(s + 1);
  in_word* E1 = RuWordAt(e - 1);
  if (S == nullptr || E == nullptr) return true;
  switch (table * 100 + row.action) {
    case 101: {
      in_word* x = RuInsert(e, 'X', "sein");
      if (x == nullptr) return true;
      x->agr[2] = 3;
      if (S->head != nullptr) x->agr[0] = S->head->agr[0];
      // The dash stood before the new word.
      SetClass(RuWordAt(e - 1), kBlank);
      return true;
    }
    case 104: {
      if (Is(E1, 'P') && Mark(E1) == 'P') return true;
      const unsigned char letter = R6Low(S);
      if (!MarkIs(E, 'w') && Marker(E) == 0 && R6Low(E) == letter && letter >= 0xE0 && letter <= 0xEE) {
        E->mark = 'P';
        const unsigned n = R6Field19(S);
        if (n == 9) {
          SetTranMarker(S, '9');
        } else {
          const auto digit = static_cast<unsigned char>(n >= 10 ? '0' + n / 10 : '0' + n);
          SetTranMarker(E, digit);
          SetTranMarker(S, digit);
        }
      }
      return true;
    }
    case 105:
      if (S->head != nullptr && Is(S->head, 'N')) {
        E->agr[2] = 3;
        E->agr[0] = S->head->agr[0];
      }
      return true;
    case 106:
      E->agr[2] = 3;
      E->agr[0] = 1;
      return true;
    case 107:
      if (S1 != nullptr && S1->head != nullptr && Is(S1->head, 'N') && E->agr[2] == 0) {
        E->agr[2] = 3;
        E->agr[0] = S1->head->agr[0];
      }
      return true;
    case 110:
      if (Gb(E, 4) & 4) RuSetPreText(E, kInfinitivePreText);
      return true;
    case 112:
      if (E1 != nullptr && BeforeFirstParen(E1) == 'i') {
        SetTranMarker(E1, 'i');
        RuExchange(s + 1, e);
        RebuildSentence();
      }
      return true;
    case 113:
      RuExchange(s, e);
      RebuildSentence();
      return true;
    case 114:
    case 126:
      RuExchange(s + 1, e - 1);
      RebuildSentence();
      return true;
    case 116:
      RuMove(s, s + 1, 2);
      return true;
    case 120:
      SetClass(S1, 'M');
      RuMove(s + 1, e - 1, 2);
      return true;
    case 121:
      SetClass(S1, 'M');
      RuMove(s + 1, e, 1);
      return true;
    case 122:
      SetClass(S1, 'M');
      SetClass(S, kBlank);
      RuMove(s + 1, e - 2, 3);
      return true;
    case 123:
      RuMove(s + 1, e - 1, 1);
      return true;
    case 124:
      RuMove(s, e, 1);
      return true;
    case 125:
      RuMove(s, s + 1, e - s - 1);
      return true;
    case 131:
      if (Gb(E, 0) == 0 && Gb(E, 2) == 0 && !R(E, 1, 12) && S1 != nullptr) {
        char copy[kTranBufSize];
        strncpy0(copy, TranslationOf(S1), kTranBufMax);
        RuInsert(e, 'B', copy);
      }
      return true;
    case 135:
      if (R(S, 4, 15)) {
        RuExchange(s + 1, e);
        RebuildSentence();
      }
      return true;
    case 140:
      SetS(E1, 3);
      RuExchange(s + 1, e - 1);
      RebuildSentence();
      return true;
    case 141:
      SetS(E1, 2);
      SetGb(RuWordAt(e - 2), 4, 0);
      return true;

    case 201:
      E->agr[2] = S->agr[2];
      E->agr[0] = S->agr[0];
      return true;
    case 202:
      if (Is(S, 'P') && Gb(S, 3) == 1 && R(S, 5, 14)) return true;
      if (R(E1, 6, 13)) {
        if (in_word* t = RuInsert(s + 1, 'T', "")) SetR(t, 5, 14);
      }
      return true;
    case 210:
    case 211:
      return true;
    case 223:
      // A verb that opens the sentence with no subject: "Es" for the third
      // person singular, and the pronoun that Russian leaves out for the
      // others ("Читаю" is "Ich lese", not "Es lese"; "Говорят", "Sie sagen").
      if (Gb(E, 2) != 0) RuSetPreText(E, DroppedSubject(Gb(E, 2), Gb(E, 0)));
      return true;
    case 238:
      RuExchange(s, e);
      RebuildSentence();
      return true;
    case 239:
      RuExchange(s, s + 1);
      RebuildSentence();
      return true;
    case 245:
      if (R(S, 4, 21)) {
        SetClass(E1, kBlank);
        RebuildSentence();
      }
      return true;
    case 250:
      if (R(E, 6, 13) && R(S, 5, 15)) {
        ClearR(S, 5, 15);
        SetR(S, 5, 14);
      } else if (R(S, 6, 10) || R(S, 5, 15)) {
        SetR(E, 6, 10);
        ClearR(E, 5, 14);
      } else if (R(S, 5, 14)) {
        ClearR(E, 5, 15);
        SetR(E, 5, 14);
      }
      return true;
    default:
      return false;
  }
}
