// English to Russian pre-transfer: after the first analysis, the sentence is
// reshaped for Russian in three rule tables: over the words (this file),
// over the phrase groups (enru_pretran_groups.cpp) and over the words again
// (enru_pretran_final.cpp). The tables change classes, set agreement and
// government bytes and case markers, write fixed Russian words, insert
// commas, "что" and empty placeholder words, and move words about.
//
// The first table marks commas inside clauses, settles -ing and -ed forms,
// turns modal constructions into "должен" and inserts clause commas.

#include <iterator>

#include "common/cp_literal.h"
#include "common/word_queue.h"
#include "engine/enru/enru_parser.h"
#include "engine/rules/parser_base.h"
#include "engine/transfer/enru_transfer_actions.h"

using namespace zq::literals;
using namespace zq::xfer;

namespace {

#define ZQ_RULE ZQ_RULE_ROW
constexpr RuleRow kWordRules[] = {
#include "engine/enru/tables/enru_pretran1.inc"
};
#undef ZQ_RULE
static_assert(std::size(kWordRules) == 88);

// A comma that the later actions treat as inside a clause.
constexpr char kInnerComma = '=';

}  // namespace

short CEnRuParser::PreTransfer() {
  RebuildSentence();
  DropArticlesAfterAnd();
  PreTransferWords();
  if (rebuild) RebuildSentence();
  word_count = GroupWords(queue, words, cls_string);
  PreTransferGroups();
  if (rebuild) RebuildSentence();
  Ungroup();
  RebuildSentence();
  PreTransferFinal();
  if (rebuild) RebuildSentence();
  return 1;
}

// "the folder and the page": the second article parts the second noun
// from the group of the first, which then takes the case alone (Откройте
// папку и страница). Russian writes no article, so it goes, unless the
// noun after it goes on to a verb of its own ("and the page opens"), where
// the article opens a clause.
void CEnRuParser::DropArticlesAfterAnd() {
  for (short i = 1; i + 2 < word_count; ++i) {
    if (cls_string[i] != '&' || cls_string[i + 1] != 'T' || cls_string[i - 1] != 'N') continue;
    short k = i + 2;
    while (k < word_count && (cls_string[k] == 'A' || cls_string[k] == 'O')) ++k;
    if (k + 1 >= word_count || cls_string[k] != 'N') continue;
    const unsigned char after = static_cast<unsigned char>(cls_string[k + 1]);
    if (after != zq::cls::kBound && after != ',' && after != '&' && after != 'C' && after != 'P') continue;
    DeleteWord(words[i + 1]);  // the array closes up behind it
  }
}

void CEnRuParser::PreTransferWords() {
  static const RuleRowIndex& kIndex = zq::rules::CompiledRowIndex<kWordRules>();
  RunRuleTable(kWordRules, {.index = &kIndex}, [this](const RuleRow& row, RuleMatch& m) { return PreTransferWordCase(row, m); });
}

bool CEnRuParser::PreTransferWordCase(const RuleRow& row, RuleMatch& m) {
  const WordView v{words, word_count};
  const short s = m.start;
  const short e = m.end;
  in_word* ws = v.At(s);
  in_word* we = v.At(e);
  switch (row.action) {
    // rule 0 ",N,[TP]"
    case 1:
      if (Has(NextInQueue(ws), src::kProperNoun) && Has(NextInQueue(ws), sem::kGeography)) {
        ws->subkind = kInnerComma;
        v.At(e - 1)->subkind = kInnerComma;
      }
      return true;
    // rules 17 "[^:TOPp]<DAE>G", 58 "[^TOp]<DAE>G", 60 "OG", 61 "G[,C]<CA>N"
    case 2: {
      const int k = v.FirstOfClass(s, e - 1, 'G', e);
      // No word after it is no sentence end either: the form stays.
      const in_word* after = v.After(k);
      if (after != nullptr && Cls(after) != zq::cls::kBound) {
        SetCls(v.At(k), !Has(v.At(k), src::kNounReading) || Has(v.At(k), src::kNotNoun) ? 'A' : 'N');
        RebuildSentence();
      }
      return true;
    }
    // rule 57 "VG" -> "@N"
    case 3:
      // A verb that governs an -ing form keeps it.
      return IsCls(ws, 'V') && (Has(ws, src::kIntransitive) || Has(ws, src::kGovernsInfinitive));
    // rule 1 "~[ ],D,"
    case 4:
      if (in_word* next = NextInQueue(ws)) next->subkind = kInnerComma;
      we->subkind = kInnerComma;
      return true;
    // rule 59 "GJ" -> "N"
    case 5:
      return EntryCls(we) == 's';
    // rule 19 ";<T>N&NZ"
    case 6:
      if (we->agr[zq::kAgrPerson] != 0) {
        SetCls(we, 'N');
        RebuildSentence();
      }
      return true;
    // rule 2 "E"
    case 7:
      if (Marker(ws) == 'n') {
        SetCls(ws, 'e');
        RebuildSentence();
      }
      m.resume = s + 1;
      return true;
    // rule 21 "B<х>Z"
    case 8:
      if (we->agr[zq::kAgrNumber] == 0) {
        SetCls(we, 'V');
      } else {
        SetCls(we, 'N');
        SetCls(ws, 'P');
      }
      RebuildSentence();
      return true;
    // rule 6 "[YУ]B"
    case 9:
      SetCls(ws, 'U');
      SetTranslation(ws, "должен"_w1251);
      SetCls(we, ' ');
      RebuildSentence();
      return true;
    // rule 39 "VS<w>[P*]"
    case 10: {
      in_word* k = v.At(v.FirstOfClass(s + 1, e - 1, 'S', e));
      if (Has(k, src::kAdjectiveReading)) {
        SetCls(k, 'M');
        RebuildSentence();
      }
      return true;
    }
    // rule 40 "TNA[PJB*]"
    case 11:
      Clear(v.At(s + 1), src::kAdjectiveReading);
      return true;
    // rule 27 "[NZ]AB[VXY]"
    case 15:
      if (Has(v.At(s + 1), src::kFlagL)) {
        SetCls(v.At(s + 1), 'l');
        SetCls(v.At(e - 1), 's');
        RebuildSentence();
      }
      return true;
    // rule 7 "X<$>[,;C]<C>SX"
    case 16:
      if (Has(ws, sem::kSubject)) Set(we, sem::kSubject);
      return true;
    // rule 26 "X<dDK>[AdD]B[VXY]"
    case 18: {
      in_word* aux = v.At(e - 2);
      if (Has(aux, src::kFlagL) && Has(aux, src::kGovernsInfinitive)) {
        SetCls(aux, 'D');
        SetCls(v.At(e - 1), ' ');
        SetCls(ws, ' ');
        we->agr[zq::kAgrTense] = 2;
        we->agr[zq::kAgrAspect] = 1;
        we->agr[zq::kAgrPerson] = ws->agr[zq::kAgrPerson] != 0 ? ws->agr[zq::kAgrPerson] : 3;
        we->agr[zq::kAgrNumber] = ws->agr[zq::kAgrNumber];
        RebuildSentence();
      }
      return true;
    }
    // rule 28 "*OAN*"
    case 20:
      if (Has(v.At(s + 1), src::kNegation)) {
        SetCls(v.At(s + 1), 'f');
        RebuildSentence();
      }
      return true;
    // rule 32 "[*;]YM[Eu]"
    case 26:
      if (in_word* subject = v.At(s + 1); subject->agr[zq::kAgrPerson] == 0) {
        SetCls(subject, ' ');
        we->agr[zq::kAgrTense] = 0;
        SetCls(we, 'V');
        we->entry_cls = 'E';
        Set(we, src::kImperative);
        ExchangeWords(words, cls_string, static_cast<short>(s + 2), e);
        RebuildSentence();
      }
      return true;
    // rule 62 "RXщ"
    case 28:
      SetCls(ws, 'r');
      SetCls(v.At(e - 1), 'x');
      SetCls(we, ' ');
      RebuildSentence();
      return true;
    // rules 45 "c<dD>E", 46 "J<dDK>E<D>[V,CPpBd*]"
    case 33: {
      in_word* k = v.At(v.FirstOfClass(s + 1, e - 1, 'E', e));
      if (!Has(k, src::kNotPerfective)) {
        k->agr[zq::kAgrAspect] = k->agr[zq::kAgrPassive] = k->agr[zq::kAgrShort] = 1;
        Set(k, src::kShortForm);
        SetCls(k, 'e');
      } else {
        SetCls(k, 'V');
        k->agr[zq::kAgrFlags] = zq::kFlReflexive;
        k->agr[zq::kAgrPerson] = 3;
      }
      Set(k, src::kFlagSmallN);
      RebuildSentence();
      return true;
    }
    // rule 47 "J<dD>E<D>[,C]AP"
    case 34: {
      in_word* ed = v.At(e - 1);
      ed->agr[zq::kAgrShort] = 1;
      Set(ed, src::kShortForm);
      return true;
    }
    // rules 50 ",E<dD>c", 51 "^<D>E[JQP]"
    case 35:
      SetCls(v.At(v.FirstOfClass(s, e - 1, 'E', e)), 'e');
      RebuildSentence();
      return true;
    // rule 48 "e<D>CE"
    case 36:
      SetCls(we, 'e');
      we->agr[zq::kAgrShort] = ws->agr[zq::kAgrShort];
      if (Has(ws, src::kShortForm))
        Set(we, src::kShortForm);
      else
        Clear(we, src::kShortForm);
      RebuildSentence();
      return true;
    // rules 8 "xY<K>U" -> "  ", 9 "[xY]<K>U" -> " ", 10 "[Ux]YE" -> "  V"
    case 37:
      if (Has(ws, src::kSubjunctive)) we->agr[zq::kAgrFlags] |= zq::kFlConditional;
      return false;
    // rule 64 "NG[TO]"
    case 38:
      if (Has(ws, src::kAbstractNoun) && Has(ws, sem::kSubject)) {
        SetCls(v.At(e - 1), 'g');
        RebuildSentence();
      }
      return true;
    // rule 65 "V<w>G"
    case 39:
      if (Has(ws, src::kIntransitive)) {
        SetCls(we, 'g');
        RebuildSentence();
      }
      return true;
    // rule 63 "[yYV]NG"
    case 43: {
      const in_word* before = v.At(e - 1);
      if ((Has(before, src::kAbstractNoun) && Has(before, src::kNotGerund)) || Has(before, src::kNounReading)) {
        SetCls(we, 'g');
        RebuildSentence();
      }
      return true;
    }
    // rule 67 "NG<dD>P"
    case 45:
      if (in_word* next = v.At(s + 1); src::PrepositionLetter(next) == "в"_c1251) {
        SetCls(next, 'F');
        Set(next, src::kPassive);
        RebuildSentence();
      }
      return true;
    // rule 11 "xXB"
    case 47: {
      in_word* next = v.At(s + 1);
      SetCls(ws, ' ');
      if (!Has(next, sem::kSubject)) {
        SetCls(next, 'U');
        SetTranslation(next, "должен"_w1251);
        SetCls(we, ' ');
        if (Has(ws, src::kSubjunctive)) next->agr[zq::kAgrFlags] |= zq::kFlConditional;
      } else {
        next->agr[zq::kAgrTense] = 2;
      }
      RebuildSentence();
      return true;
    }
    // rule 52 "V<AO>NN[XxUV]"
    case 62:
      InsertNewWord(static_cast<short>(e - 1), ';', ",");
      return true;
    default:
      return false;
  }
}
