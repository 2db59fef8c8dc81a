// English to Russian pre-transfer, the last table, over single words again
// after the groups are dissolved: it settles noun phrases and prepositional
// phrases (which English preposition becomes which Russian preposition and
// case), which nouns before nouns become adjectives, where "свой" stands,
// how "both ... and" reads, where an empty placeholder of class T goes, and
// the case markers the generator will use.

#include <iterator>

#include "common/char_class.h"
#include "common/cp_literal.h"
#include "engine/core/engine.h"
#include "engine/enru/enru_parser.h"
#include "engine/rules/parser_base.h"
#include "engine/enru/enru_pretran_shared.h"
#include "engine/transfer/enru_transfer_actions.h"

using namespace zq::literals;
using namespace zq::xfer;

namespace {

#define ZQ_RULE ZQ_RULE_ROW
constexpr RuleRow kFinalRules[] = {
#include "engine/enru/tables/enru_pretran3.inc"
};
#undef ZQ_RULE
static_assert(std::size(kFinalRules) == 115);

// The Russian case and prepositions that a governing word's `&` case
// selects.
struct PrepositionRow {
  src::Bit flag;               // the case the governing word names after `&`
  unsigned char marker;        // the case letter for the governing word
  unsigned char caseSet;       // the case as a bit of the case set
  const char* prepositions[5]; // by preposition number 1 to 5; empty: none
};

#define ZQ_PREPOSITION(flag, marker, caseSet, p1, p2, p3, p4, p5) \
  PrepositionRow{                                                 \
      flag,                                                       \
      static_cast<unsigned char>(zq::W1251<marker>[0]),           \
      caseSet,                                                    \
      {zq::W1251<p1>.data(), zq::W1251<p2>.data(), zq::W1251<p3>.data(), zq::W1251<p4>.data(), zq::W1251<p5>.data()}},
constexpr PrepositionRow kPrepositions[] = {
#include "engine/enru/enru_prepositions.inc"
};
#undef ZQ_PREPOSITION
static_assert(std::size(kPrepositions) == 5);

// The preposition number the governing word gives after its letter.
int PrepositionNumber(const in_word* w) { return static_cast<int>(Get(w, src::kPrepositionNumber)); }

}  // namespace

void CEnRuParser::PreTransferFinal() {
  static const RuleRowIndex& kIndex = zq::rules::CompiledRowIndex<kFinalRules>();
  RunRuleTable(kFinalRules, {.index = &kIndex}, [this](const RuleRow& row, RuleMatch& m) { return PreTransferFinalCase(row, m); });
}

void CEnRuParser::ChoosePreposition(short s, short e) {
  in_word* ws = words[s];
  in_word* we = words[e];
  if (we->mark == 'w') return;
  const unsigned char governed = src::PrepositionLetter(ws);
  const unsigned char a = "а"_c1251;
  const unsigned char k = "к"_c1251;
  if ((EntryCls(we) == 'B' && governed == a) ||
      (governed == src::PrepositionLetter(we) && governed > a && governed < k)) {
    if (IsCls(ws, 'd')) ws->cls = cls_string[s] = 'A';
    for (const PrepositionRow& row : kPrepositions) {
      if (!Has(ws, row.flag)) continue;
      ws->feat = static_cast<char>(row.marker);
      we->agr[zq::kAgrCase] = row.caseSet;
      we->mark = 'P';
      const int number = PrepositionNumber(ws);
      SetTranslation(we, number >= 1 && number <= 5 ? row.prepositions[number - 1] : "");
      break;
    }
  }
  if (IsCls(ws, 'N') && we->mark == 'P' && !Has(we, src::kCaseNotByRole)) we->agr[zq::kAgrAspect] = 1;
}

bool CEnRuParser::PreTransferFinalCase(const RuleRow& row, RuleMatch& m) {
  const WordView v{words, word_count};
  const short s = m.start;
  const short e = m.end;
  in_word* ws = v.At(s);
  in_word* we = v.At(e);
  auto rebuildNow = [this] { RebuildSentence(); };
  // A noun of the stretch (the first from s to e-1, else w(e)) that stands
  // before another noun reads as an adjective when cond holds for it; the
  // scan goes on at s+1 so that a run of such nouns goes one by one.
  auto nounAsAdjective = [&](auto cond) {
    const int nPos = v.FirstOfClass(s, e - 1, 'N', e);
    in_word* n = v.At(nPos);
    if (n->agr[zq::kAgrNumber] == 0 && cond(n, nPos)) {
      SetCls(n, 'A');
      rebuildNow();
    }
    m.resume = s;
  };
  auto nounFeature = [](const in_word* n) { return Has(n, src::kAdjectiveReading) || Has(n, sem::kFlagSmallA); };
  switch (row.action) {
    // rule 35 "B<KdD>V"
    case 1:
      we->agr[zq::kAgrAspect] = 1;
      return true;
    // rule 34 "[ANf]<KkdD>B"
    case 2:
      if (Has(ws, src::kGovernsInfinitive)) {
        SetCls(we, 'b');
        ws->feat = static_cast<char>("б"_c1251);
        rebuildNow();
      }
      return true;
    // rule 0 "N`of`Й"
    case 3:
      if (Has(ws, src::kFlagSmallW) && Has(we, src::kFlagNotT) && Has(we, src::kProperNoun) &&
          Has(we, sem::kGeography)) {
        SetCls(v.At(e - 1), 'w');
        SetCls(we, 'w');
        ws->feat = '1';
        rebuildNow();
      }
      m.resume = static_cast<short>(s + 1);
      return true;
    // rule 36 "T<dDA>[Й#?N]AN"
    case 4:
      if (FirstChar(ws) == 'a' && we->agr[zq::kAgrNumber] != 0) InsertNewWord(static_cast<short>(e - 1), 'T', "");
      return true;
    // rules 37 "[EV]<TdDAO>N<Hh#>N[P*]", 38 "VTN[#Й]"
    case 5: {
      if (!Has(ws, src::kDativeObject) || ws->agr[zq::kAgrPassive] != 0) return true;
      // A bare singular noun right after the verb is the second's modifier,
      // as English writes its compounds (Show week numbers: Показать
      // номера недель, not показать неделе числа), unless it names someone;
      // a plural or a determined noun is the one given (Give users access,
      // Give the program access).
      const short first = v.FirstOfClass(s + 1, e - 1, 'N', e);
      const in_word* recipient = v.At(first);
      if (recipient == nullptr) return true;
      bool determined = false;
      for (short k = static_cast<short>(s + 1); k < first; ++k)
        determined = determined || std::strchr("TOd", v.At(k)->cls) != nullptr;
      const bool someone = Has(recipient, src::kAnimate) || Has(recipient, zq::ru::kAnimate);
      if (recipient->agr[zq::kAgrNumber] == 0 && !determined && !someone) return true;
      InsertNewWord(static_cast<short>(first + 1), 'T', "");
      return true;
    }
    // rule 48 "V<T>NA"
    case 7:
      if (Has(ws, src::kFlagY)) {
        Set(we, src::kGovernsInfinitive);
        we->agr[zq::kAgrCase] = kCaseBitInstrumental;
        Clear(v.At(e - 1), src::kAdjectiveReading);
      }
      return true;
    // rule 49 "N`number`"
    case 9:
      if (in_word* n = v.At(s + 1); n->mark != 'w') n->feat = static_cast<char>("Н"_c1251);
      return true;
    // rules 53 "`both`~<RXYUVB>`and`" -> "`Dкак`$`&так и`", ... (3 rules)
    case 10:
      // "both ... and" only where the "and" is free.
      return IsCls(we, ';') || we->mark != 0;
    // rule 50 "[*j,:;("]<D>`see`"
    case 12:
      Set(we, src::kPurposeClause);
      we->feat = static_cast<char>("г"_c1251);
      rebuildNow();
      return true;
    // rule 51 "[RSN]X`on`*" -> ". V"
    case 13: {
      in_word* verb = v.At(e - 1);
      if (verb->mark == 'w') return true;
      verb->agr[zq::kAgrAspect] = verb->agr[zq::kAgrTense] = verb->agr[zq::kAgrShort] = verb->agr[zq::kAgrPassive] =
          1;
      return false;
    }
    // rule 112 "ON"
    case 14:
      if (Has(ws, src::kPossessive) && Has(we, sem::kFlagSmallD) && engine != nullptr) {
        addlab(engine, 1, "fem", 0, 0);
        addlab(engine, 0, "fem", 0, 0);
      }
      return true;
    // rule 113 "R"
    case 15:
      if (ws->agr[zq::kAgrPerson] == 1 && ws->agr[zq::kAgrNumber] == 0 && NoteLabel("fem", 0) == 1)
        ws->agr[zq::kAgrGender] = 2;
      m.resume = static_cast<short>(s + 1);
      return true;
    // rule 15 "[VY]<D>QR<DK>V"
    case 18:
      if (IndirectQuestionWord(v, s, e, 'M')) rebuildNow();
      return true;
    // rule 14 "R~<f>O"
    case 19:
      if (EntryCls(we) != 'R' && Has(we, src::kAnimate) && ws->agr[zq::kAgrPerson] == we->agr[zq::kAgrPerson] &&
          ws->agr[zq::kAgrNumber] == we->agr[zq::kAgrNumber] && !Has(ws, src::kFlagSmallN))
        SetTranslation(we, "свой"_w1251);
      return true;
    // rule 19 "[PB][RMS]~[PV]"
    case 20: {
      in_word* obj = v.At(e - 1);
      if (EntryCls(ws) == 'B') {
        SetCls(ws, 'P');
        ws->agr[zq::kAgrCase2] = kCaseBitDative;
        ws->agr[zq::kAgrCase] = kCaseBitDative;
        SetTranslation(ws, "");
        rebuildNow();
      }
      if (src::PrepositionLetter(ws) != 0 && Has(obj, src::kFlagNotSmallF)) {
        obj->feat = static_cast<char>(src::PrepositionLetter(ws));
        SetTranslation(ws, "");
      }
      SetCls(obj, 'M');
      return true;
    }
    // rule 52 "VAP"
    case 21:
      if (Has(v.At(e - 1), src::kFlagV)) {
        SetCls(v.At(e - 1), 'D');
        rebuildNow();
      }
      return true;
    // rules 63 "[Ad]<Dw>P", 64 "N<w>P"
    case 24:
      ChoosePreposition(s, e);
      return true;
    // rule 65 "[A#]DN"
    case 26:
      if (Has(v.At(e - 1), src::kFlagT)) {
        SetCls(v.At(e - 1), 'A');
        rebuildNow();
      }
      return true;
    // rule 102 "[dDK][GEF]"
    case 27:
      we->mark = 'K';
      return true;
    // rule 44 "[#N]<w>e[xfXYUVC*()у]" -> "@$W"
    case 28:
      if (!Has(v.At(e - 1), src::kGerund)) return false;
      Clear(v.At(e - 1), src::kGerund);
      return true;
    // rule 46 "W"
    case 29:
      // A word without an entry has no earlier class to go back to.
      if (ws->entry_cls != 0) {
        SetCls(ws, EntryCls(ws));
        rebuildNow();
      }
      return true;
    // rules 61 "~VVP[г,*]", 62 "N<w>P<K>[UVxXY*]"
    case 30:
      if (in_word* p = v.At(v.FirstOfClass(s + 1, e - 1, 'P', e)); IsCls(p, 'P')) {
        SetCls(p, 'p');
        p->agr[zq::kAgrAspect] = 1;
        rebuildNow();
      }
      return true;
    // rule 39 "dN"
    case 31:
      if (Has(ws, src::kNounReading)) {
        SetCls(ws, 'N');
      } else if (Has(ws, src::kFlagBefore)) {
        SetCls(ws, 'A');
      }
      rebuildNow();
      return true;
    // rule 2 "TN[*]"
    case 32:
      if (Has(ws, src::kFlagSmallF) && Has(v.At(e - 1), src::kAdverbReading)) {
        SetCls(ws, ' ');
        SetCls(v.At(e - 1), 'D');
        rebuildNow();
      }
      return true;
    // rule 45 "[VTOdDC,&P*х]<ANw#?>W"
    case 34:
      if (e > s + 1) {
        SetCls(we, 'A');
        if (EntryCls(we) == 'E' || EntryCls(we) == 'e') we->agr[zq::kAgrAspect] = we->agr[zq::kAgrPassive] = 1;
        word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(s + 1), e, 1);
      }
      return true;
    // rule 41 "[*T]NA[&C]AP"
    case 35:
      if (we->mark != 'w')
        word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(s + 1), static_cast<short>(e - 3), 3);
      return true;
    // rule 40 "N<w>шA"
    case 37:
      we->mark = '%';
      SetCls(v.At(e - 1), ' ');
      word_count = MoveWordBlock(queue, words, cls_string, s, e, 1);
      return true;
    // rule 66 "PH"
    case 39:
      if (Has(ws, src::kPast) && Has(ws, sem::kTime)) ws->feat = static_cast<char>("Т"_c1251);
      return true;
    // rule 67 "P[IHh$]"
    case 40: {
      const unsigned char g = src::PrepositionLetter(ws);
      if (g == "и"_c1251 || g == "ф"_c1251) {
        ws->feat = static_cast<char>("М"_c1251);
        Set(ws, src::kTransitive);
      } else if (g == "д"_c1251) {
        ws->feat = static_cast<char>("Т"_c1251);
      }
      return true;
    }
    // rule 69 "PЙ"
    case 41:
      if (Has(ws, sem::kGeography) && Has(we, sem::kGeography)) ws->feat = '1';
      return true;
    // rule 72 "`by`[HI]~[AN]"
    case 43:
      ws->feat = static_cast<char>("Т"_c1251);
      return true;
    // rule 68 "PN"
    case 44:
      if (Has(we, src::kProperNoun) && Has(we, sem::kTime) && Has(we, sem::kFlag1))
        ws->agr[zq::kAgrCase] = kCaseBitAccusative;
      return true;
    // rule 70 "P<{}TAOdDIHi-/w()>[N#]"
    case 45: {
      const unsigned char g = src::PrepositionLetter(ws);
      if (Has(ws, sem::kTime) && Has(we, sem::kTime) && ws->mark != 'w') {
        if (!(g == "ж"_c1251 && Has(we, sem::kFlag2))) ws->feat = static_cast<char>("Т"_c1251);
      } else if (Has(ws, sem::kCondition) && Has(we, sem::kCondition)) {
        ws->feat = '1';
      } else if (((g == "и"_c1251 || g == "г"_c1251) && (Has(we, sem::kMeasure) || Has(we, sem::kNumber))) ||
                 (g == "з"_c1251 && Has(we, sem::kMeasure))) {
        ws->feat = static_cast<char>("М"_c1251);
      }
      return true;
    }
    // rule 71 "`middle`N"
    case 46:
      if (Has(we, sem::kTime) || EntryCls(we) == 'I') {
        Set(ws, sem::kTime);
        ws->mark = '%';
      }
      return true;
    // rule 73 "`by`<TAOHI>N"
    case 47:
      if ((EntryCls(we) == 'I' || Has(we, sem::kTime)) && ws->mark != 'w') ws->feat = static_cast<char>("Т"_c1251);
      return true;
    // rule 74 "`over`<TAdDIHOi>N"
    case 48:
      if (Has(we, sem::kTime) || EntryCls(we) == 'I') SetTranslation(ws, "");
      return true;
    // rule 75 "P<A>N"
    case 50:
      if (Has(ws, sem::kDirection) && Has(we, sem::kLanguage)) {
        ws->feat = static_cast<char>("Я"_c1251);
      } else if (EntryCls(ws) == 'B' && Has(we, sem::kLanguage)) {
        ws->agr[zq::kAgrCase] = kCaseBitAccusative;
        ws->mark = 'l';
        ws->agr[zq::kAgrAspect] = 1;
      }
      return true;
    // rule 79 "NA~[PBb]"
    case 51:
      nounAsAdjective([&](const in_word* n, int) {
        return Has(n, src::kAdjectiveReading) && !Has(v.At(e - 1), src::kGovernsInfinitive);
      });
      return true;
    // rules 78 "N&NN", 82 "NIN", 83 "N&[OA]~N", 84 "N&DA", 85 "A&N&", 87 "[xyXYVgPT*]<DO>N[C&]A", 88 "A&N[;)}JP*]"
    case 52:
      nounAsAdjective([&](const in_word* n, int) { return nounFeature(n); });
      return true;
    // rules 80 "N<Й-w>N", 81 "[PTA]<w>N[?A]"
    case 53:
      nounAsAdjective([&](const in_word* n, int) {
        return EntryCls(n) != 'G' && !Has(we, sem::kAction) && !Has(we, sem::kCondition) && nounFeature(n);
      });
      return true;
    // rules 93 "P[ia]N" -> "@A", 94 "aN" -> "i"
    case 54: {
      // The rules' replacements never apply: the case decides alone.
      in_word* mid = v.At(e - 1);
      if ((Has(mid, src::kComparative) || Has(mid, src::kSuperlative) || Has(mid, src::kFlagBefore)) &&
          (we->agr[zq::kAgrNumber] != 0 || Has(we, src::kCollectiveNoun))) {
        SetCls(mid, ClsIn(ws, "PN") ? 'A' : 'i');
        rebuildNow();
      }
      return true;
    }
    // rules 104 "A<AO>N", 109 "Q<OA>N"
    case 55:
      if (Has(ws, sem::kNumber) && we->agr[zq::kAgrNumber] != 0) {
        SetCls(ws, 'i');
        rebuildNow();
      } else if (IsCls(ws, 'Q') && Has(ws, src::kFlagSmallF)) {
        SetCls(ws, 'O');
        rebuildNow();
      }
      return true;
    // rule 110 "JJ"
    case 56:
      if (Has(we, src::kAdverbReading)) {
        SetCls(we, 'D');
        rebuildNow();
      }
      return true;
    // rule 89 "TN&AN"
    case 57:
      nounAsAdjective([&](const in_word* n, int) { return Has(n, src::kAdjectiveReading) || EntryCls(n) == 'G'; });
      return true;
    // rule 90 "&N&AN"
    case 58:
      // No word after the noun is no conjunction after it.
      nounAsAdjective(
          [&](const in_word* n, int nPos) { return Has(n, src::kAdjectiveReading) && EntryCls(v.After(nPos)) == 'C'; });
      m.resume = static_cast<short>(s + 1);
      return true;
    // rule 105 "Pi" -> "@A"
    case 61:
      return !Has(we, src::kFlagT);
    // rule 106 "TA&AN"
    case 62:
      if (we->agr[zq::kAgrNumber] != 0) {
        for (int k = s; k <= e - 1 && !IsCls(v.At(k), zq::cls::kBound); ++k) {
          in_word* w = v.At(k);
          if (IsCls(w, 'A')) Set(w, src::kSingular);
          if (IsCls(w, '&') && EntryCls(w) == 'C' && FirstChar(w) == 'o') we->agr[zq::kAgrNumber] = 0;
        }
      }
      return true;
    // rule 107 "Q~<R>V"
    case 64:
      Set(we, src::kTransitive);
      return true;
    // rule 108 "[PV]"
    case 65:
      if (Has(ws, src::kFlagNotSmallF)) ws->mark = 0;
      return true;
    // rule 95 "`most`AN" -> "a"
    case 66:
      return we->agr[zq::kAgrNumber] != 0;
    // rule 111 "T<AO>N"
    case 71:
      if (Has(ws, src::kFlagSmallF) && Has(we, sem::kFlagSmallD) && Has(we, sem::kSubject)) we->feat = 's';
      return true;
    // rule 114 "[AN]"
    case 72:
      if (Has(ws, sem::kFlagSmallD) && Has(ws, sem::kFlagAt) && NoteLabel("anim", 1) == 1)
        ws->feat = static_cast<char>("А"_c1251);
      return true;
    // rule 77 "NN"
    case 75:
      if (s > 1 && !IsCls(v.At(s - 1), "х"_c1251) && _isupper(FirstChar(ws)) && _islower(FirstChar(we)) &&
          !Has(ws, sem::kCharacteristic) && !Has(ws, sem::kGeography) && !Has(ws, sem::kLanguage) &&
          !Has(ws, src::kProperNoun))
        Clear(ws, src::kAdjectiveReading);
      if (Has(we, src::kFlagSmallI) && Has(we, sem::kFlag1)) we->feat = static_cast<char>("и"_c1251);
      return true;
    default:
      return false;
  }
}
