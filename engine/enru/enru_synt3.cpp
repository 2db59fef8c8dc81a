// English to Russian first analysis, table 3: the actions over the phrase
// groups. Every position here is a group head whose class is the group's;
// a head's `old_cls` is the class its first word had before grouping.

#include <cstring>

#include "common/char_class.h"
#include "common/cp_literal.h"
#include "engine/enru/enru_parser.h"
#include "engine/rules/case_actions.h"
#include "engine/rules/parser_base.h"

using namespace zq::enru;
using namespace zq::literals;

namespace {

constexpr unsigned char kZe = "З"_c1251;  // a past participle read as a verb form
constexpr unsigned char kGe = "г"_c1251;  // an inserted comma or dash
constexpr char kComma[] = ",";
constexpr char kDash[] = "-";

bool IsLineEndOrBlank(short mark) { return mark == 10 || mark == 32; }

}  // namespace

// An -ing form opening a sentence that has no verb of its own names what
// is under way, with its stop or colon too (Reading changelogs.: Чтение
// журналов изменений.; Checking MD5 sum for the file: Проверка суммы
// MD5 ...): the noun of the action, not the adverbial participle (Читая).
bool CEnRuParser::IngHeading(const RuleRow& row, int s) {
  if (sentence_mark == '?' || std::strcmp(row.pattern, "*[GZ]") != 0 || s != 0) return false;
  if (!Is(WordAt(1), 'G')) return false;
  for (short k = 2; k < word_count; ++k)
    if (std::strchr("VXYUxEZ", cls_string[k]) != nullptr || static_cast<unsigned char>(cls_string[k]) == kZe)
      return false;
  return true;
}

bool CEnRuParser::SyntTable3Case(const RuleRow& row, RuleMatch& m) {
  const int s = m.start;
  const int e = m.end;
  in_word* ws = WordAt(s);
  in_word* we = WordAt(e);
  in_word* s1 = WordAt(s + 1);
  in_word* e1 = WordAt(e - 1);
  // A class written here reaches the class string through the rebuild at
  // the end of the case; the insertions and moves reload the view
  // themselves and ask for none.
  ClassChanges set;
  switch (row.action) {
    // rule 58 "*JGNX"
    case 1:
      if (Has(After(ws), src::kCaseNotByRole)) {
        SetClass(After(ws), ' ');
        InsertNewWord(e, 'j', kComma);
      }
      break;
    // rules 59 "sPZNU", 104 "[NЙ]V[ЙN][VЗ]", 105 "J~<,;sjJQ>R[VUx]", 107 "NЛN", 108 "NSx"
    case 2:
      InsertNewWord(e - 1, ';', kComma);
      break;
    // rule 109 "*P<NPF>[VUЗXYx]"
    case 3:
      InsertNewWord(FirstOfClass(s + 1, e, 'N'), ';', kComma);
      break;
    // rule 112 "AR"
    case 4:
      set(WordAt(FirstOfClass(s + 1, e, ',')), 'j');
      break;
    // rule 1 "[RN#]<K>`used``to`M"
    case 5:    // "used to" + infinitive: the past habit
    // rule 2 "[RN#]<K>`used``to`[GVZE]"
    case 6: {  // "used to" + a verb form
      in_word* used = WordAt(e - 2);
      bool subject = MarkIs(ws, '=') || Is(ws, 'R') || (ws != nullptr && Has(ws->head, src::kAnimate)) ||
                     (row.action == 6 && ws != nullptr && Has(ws->head, sem::kTime));
      if (!subject) break;
      if (row.action == 5) {
        if (!Is(used, kZe) || e1 == nullptr) break;
        set(used, 'V');
        SetGb(used, kAgrFlags, 0);
        SetGb(used, kAgrTense, 1);
        SetGb(used, kAgrAspect, 1);
        used->feat = static_cast<char>("ю"_c1251);
        Set(used, src::kIntransitive);
        set(e1, 'P');
        e1->entry_cls = 'P';
        e1->mark = 'w';
        SetTranslation(e1, "к"_w1251);
        SetGb(e1, kAgrCase, kCaseBitDative);
        break;
      }
      SetGb(we, kAgrAspect, 0);
      if (Is(used, kZe)) {
        set(used, 'V');
        used->feat = static_cast<char>("с"_c1251);
        SetGb(used, kAgrAspect, 1);
        set(e1, 'b');
      } else {
        set(used, 'D');
        set(e1, ' ');
        set(we, 'V');
        SetGb(we, kAgrPerson, 3);
        SetGb(we, kAgrTense, 1);
        Set(we, src::kNotPerfective);
      }
      break;
    }
    // rule 80 ",Z,E,"
    case 7:
      set(s1, TranHolds(s1, 'A') ? 'A' : 'N');
      break;
    // rules 30 "*N,GW,V", 31 "g<#?NЙM>[,C]<D>G", 32 "[*C,;]V[NZ]<P,>G[NP]", 33 "VW,GM"
    case 8:
    // rules 34 "V[NZ]<P>GN", 35 "*NGN*", 36 "[;*]<P,>NGP", 37 "XN<P,>G"
    case 9:
    // rule 41 "V[NЙ],G"
    case 15: {
      in_word* k = FindFirst(s, e, "G");
      if (k == nullptr) break;
      bool gerund = row.action == 8 || (row.action == 15 && s1 != nullptr && Has(s1->head, sem::kPlace));
      set(k, gerund ? 'g' : 'F');
      break;
    }
    // rule 81 "*Ss[RN]VZN"
    case 10:
      if (GbSet(e1, kAgrNumber)) set(e1, 'V');
      break;
    // rule 48 "V<NPIЙ>Z"
    case 11:
      if (Has(ws, src::kNoInfinitive) && Has(ws, src::kFlagY) && GbZero(we, kAgrNumber))
        set(we, 'V');
      else
        set(we, Has(we, src::kNounReading) ? 'N' : 'A');
      break;
    // rule 49 "Y<NPIЙ>CE"
    case 12:
      set(we, 'V');
      SetGb(we, kAgrAspect, 1);
      break;
    // rules 82 "[*-]Z[,C]E", 83 "Z<,>&"
    case 13: {
      in_word* k = WordAt(FirstOfClass(s, e, 'Z'));
      char letter = FirstInTran(k, "AN");
      set(k, letter == '\0' || GbSet(k, kAgrNumber) ? 'N' : letter);
      break;
    }
    // rules 84 "s<N>Z<K>[UVЗX]", 85 "X<N>Zs"
    case 14:
      set(WordAt(FirstOfClass(s, e, 'Z')), 'N');
      break;
    // rules 42 "VN<P>CG", 43 "V<NZP>[,C]G", 44 "[NP]<P>CG<NP>*", 45 "*<D>GN<P>V", 46 "*<D>GP<,>:", 47 ",N[,C]G"
    case 16: {
      in_word* k = FindFirst(s, e, "G");
      if (Has(k, src::kNounReading)) set(k, 'N');
      break;
    }
    // rule 40 "V[NP]<P>Г"
    case 18:
      if (Has(we, src::kPast)) set(we, 'E');
      break;
    // rule 113 "V[NЙ][,C]Z"
    case 19:
      if (ws != nullptr && we != nullptr && ws->agr[kAgrNumber] == we->agr[kAgrNumber]) set(we, 'V');
      break;
    // rule 114 "[*;ч]N<EPk>Z"
    case 20: {
      const in_word* head = s1 != nullptr ? s1->head : nullptr;
      if (Is(head, 'N')) {
        in_word* k = WordAt(FirstOfClass(s + 1, e, 'Z'));
        if (k != nullptr) set(k, head->agr[kAgrNumber] == k->agr[kAgrNumber] ? 'N' : 'V');
      }
      m.stop = true;
      break;
    }
    // rule 124 "[(*]Z[NZ]<NP>[C&]"
    case 21:
      if (GbZero(s1, kAgrNumber) && GbIs(WordAt(s + 2), kAgrNumber, 0)) set(s1, 'V');
      break;
    // rule 125 "[(*,C]SZ"
    case 22:
      if (s1 != nullptr && we != nullptr && (s1->agr[kAgrNumber] == 0) != (we->agr[kAgrNumber] == 0)) set(we, 'V');
      break;
    // rule 115 "*Й<Pk>Z"
    case 23: {
      in_word* k = WordAt(FirstOfClass(s, e, 'Z'));
      set(k, GbZero(k, kAgrNumber) ? 'N' : 'V');
      m.stop = true;
      break;
    }
    // rule 116 "LEN"
    case 24:
      if (OldClsIs(we, 'T') || OldClsIs(we, 'O')) {
        set(e1, 'V');
        if (EntryIs(e1, 'e')) SetGb(e1, kAgrAspect, 1);
      }
      break;
    // rule 6 "[VEG]<N>[дф]"
    case 26:
      if (Has(ws, src::kFlagDot)) {
        set(we, ' ');
        ws->feat = static_cast<char>("о"_c1251);
      }
      break;
    // rule 127 "RXI" -> "@v"
    case 28:
      if (s1 != nullptr) {
        if (s1->agr[kAgrTense] == 0) SetTranslation(s1, "");
        s1->agr[kAgrNumber] = 0;
        Set(s1, src::kFlagSmallS);
        Put(s1, src::kGovernedCases, kCaseBitDative);
        s1->agr[kAgrCase] = kCaseBitDative;
      }
      return false;
    // rule 130 "VR~[X&]"
    case 29:
      if (!Has(ws, src::kPurposeClause) && !Has(ws, src::kThatClause)) {
        if (Has(e1, src::kFlagSmallN))
          SetClass(e1, 'S');
        else if (GbSet(e1, kAgrNumber) && GbIs(e1, kAgrPerson, 2))
          SetClass(e1, 'M');
        set.changed = true;
      }
      break;
    // rule 131 "RUXA"
    case 30:
      if (Has(After(ws), src::kAdverbReading)) {
        set(After(ws), 'D');
        if (e1 != nullptr) SetTranslation(e1, "");
      }
      break;
    // rules 132 "UY[uE]", 133 "UXG"
    case 31:
      if (Has(ws, src::kAdverbReading)) {
        set(ws, 'D');
        SetGb(ws, kAgrPerson, 3);
      }
      break;
    // rule 135 "[EV]<s>[RMN#][VXYZ]"
    case 33:
      if ((Has(ws, src::kPurposeClause) || Has(ws, src::kThatClause)) && Has(ws, src::kFlagSmallO)) {
        SetClass(ws, 'V');
        if (Is(we, 'Z')) SetClass(we, 'V');
        if (Is(e1, 'M')) SetClass(e1, 'R');
        if (Is(s1, 's')) {
          set.changed = true;
        } else {
          InsertNewWord(s + 1, 's', ", что"_w1251, 's');
        }
      }
      break;
    // rules 136 "E[RMN#][VXY]", 137 "E[RMN#]Z<NP>*"
    case 34:
      if (Has(ws, src::kDativeObject) && Has(ws, src::kNoInfinitive)) {
        ws->feat = static_cast<char>("б"_c1251);
        SetGb(ws, kAgrAspect, 1);
        if (Is(WordAt(s + 2), 'Z')) set(WordAt(s + 2), 'V');
      }
      break;
    // rule 138 "*NE<M>V"
    case 35: {
      in_word* k = WordAt(FirstOfClass(s + 1, e, 'E'));
      if (Has(k, src::kGovernsInfinitive)) {
        set(k, 'V');
        SetGb(k, kAgrPassive, 0);
      }
      break;
    }
    // rule 60 "J<хD>G"
    case 36:
      if (Has(ws, src::kCaseNotByRole)) {
        if (!Has(we, src::kNounReading)) {
          set(ws, ' ');
          set(we, 'g');
        } else {
          set(ws, 'P');
          set(we, 'N');
          Set(we, sem::kAction);
        }
        if (Is(WordAt(e + 1), 'Z')) set(WordAt(e + 1), 'N');
      }
      break;
    // rule 106 "JN[VЗ]<MNP>D<K>V"
    case 39: {
      in_word* k = WordAt(FirstOfClass(s + 1, e, 'D'));
      if (Has(k, src::kFlagX) && GbZero(we, kAgrPassive) && GbZero(we, kAgrPerson)) set(k, 'j');
      break;
    }
    // rule 152 "R<N>[PJ=:;*]"
    case 40:
      if (!MarkIs(ws, 'w')) set(ws, Has(ws, src::kFlagSmallN) ? 'S' : 'M');
      break;
    // rule 153 "*NVP"
    case 41:
      if (Has(e1, src::kFlagSmallN) && Has(e1, src::kFlagSmallS)) MoveBefore(s + 1, e - 1, 1);
      break;
    // rule 66 "[::*]<P,D>[NHIЙ]<PED,>BXE<DEP>[*CJBp]"
    case 43:
    // rule 67 "*<P,D>NBXA<DP>[*CJB]"
    case 44: {
      int k = FirstOfClass(s, e, 'X');
      if (!Is(WordAt(k), 'X')) break;
      set(WordAt(k - 1), 'U');
      if (row.action == 44) break;
      set(WordAt(k), ' ');
      if (in_word* verb = WordAt(k + 1)) {
        set(verb, 'V');
        verb->agr[kAgrAspect] = verb->agr[kAgrPassive] = verb->agr[kAgrShort] = 1;
        verb->mark2 = 'X';
        verb->agr[kAgrFlags] |= kFlCompound;
        Set(verb, src::kTransitive);
      }
      break;
    }
    // rule 0 "fNRxV"
    case 46:
      if (Has(ws, src::kSubjunctive)) {
        set(e1, ' ');
        SetGb(we, kAgrTense, 1);
        SetGb(we, kAgrAspect, 1);
        Set(we, src::kSubjunctive);
      }
      break;
    // rule 117 "*EP[*_]"
    case 47:
      SetGb(s1, kAgrShort, 1);
      Set(s1, src::kShortForm);
      break;
    // rule 95 "вX"
    case 48:
      InsertNewWord(s + 1, kGe, kDash);
      break;
    // rule 92 "^<$>^[xX]" -> ",$,"
    case 50:
      if (e1 != nullptr) e1->subkind = '=';
      ws->subkind = '=';
      return false;
    // rules 98 "[PV][VYxXU]", 99 "s[NR]V<N>[VYXUE]", 100 "sVN[VYXUE]"
    case 51:
      if (GbSet(ws, kAgrPerson) || GbSet(ws, kAgrTense) || GbSet(we, kAgrPerson) || GbSet(we, kAgrTense))
        InsertNewWord(e, kGe, nullptr);
      break;
    // rules 96 ")<KD>[ЗXYxUV]", 97 "[ЗVГ]<D>[ЗXYxU]"
    case 52:
      InsertNewWord(s + 1, kGe, kComma);
      break;
    // rules 101 "*<G>P<Z>,[NW]", 102 "P,[NW]"
    case 54:
      if (OldClsIs(we, 'T') || OldClsIs(we, 'O')) set(e1, ';');
      break;
    // rule 103 "З<p>[PN]CN[xXUV]"
    case 55:
      if (OldClsIs(e1, 'T') || OldClsIs(e1, 'O')) set(WordAt(e - 2), ';');
      break;
    // rules 8 "*P,<DK>V", 9 "*GN<P>,[ЙN]E", 10 "V[NH],[ЙN]x", 11 "JR<KD>V~<;:>,<DK>V", ... (6 rules)
    case 56:
      set(FindFirst(s, e, ","), ';');
      break;
    // rule 126 "S<dD>[SN]" -> "O"
    case 59:
      return OldClsIs(we, 'T');
    // rule 118 "*N<P>E"
    case 63:
      if (IsLineEndOrBlank(sentence_mark)) {
        SetClass(FindFirst(1, e, "E"), 'e');
        set.changed = true;
      }
      break;
    // rule 24 "VN<EP>[C]Z"
    case 69: {
      in_word* k = WordAt(FirstOfClass(s + 1, e, 'Z'));
      if (k != nullptr && ws->agr[kAgrPerson] == k->agr[kAgrPerson]) set(k, 'V');
      break;
    }
    // rules 119 "V<D>[NW]<P>E", 120 "XapNE", 121 "*[NЙ],E", 122 "E<PЙNc>З"
    case 70:
      set(WordAt(FirstOfClass(s, e, 'E')), 'e');
      break;
    // rule 140 "*Z<C>[ZNG]*"
    case 71: {
      // A two-group sentence ends the analysis: as an adjective phrase
      // without transfer, or as a noun or verb phrase with it.
      set(e1, 'N');
      in_word* first = After(ws);
      bool adjective = TranHolds(s1, 'A') && GbZero(s1, kAgrNumber) && e1 != nullptr && !Has(e1, src::kFlagSmallA);
      if (adjective)
        SetClass(first, 'A');
      else
        SetClass(first, Has(first, src::kTransitive) ? 'V' : 'N');
      RebuildSentence();
      Ungroup();
      // The passes after the analysis read the word array: it must hold
      // the words the ungrouping gave back to the queue.
      RebuildSentence();
      EndAnalysis(m, adjective ? 0 : 1);
      return true;
    }
    // rule 123 "VN<P>CNE"
    case 72:
      if (!Is(ws, 'E')) {
        set(we, 'e');
        set(WordAt(FirstOfClass(s + 1, e, 'C')), '&');
      }
      break;
    // rules 13 "*NEP*", 14 "*[GZ]", 15 "*<N#?PW>Z<ZE>*"
    case 73:
      // With its stop the line may be a story (The user failed in the
      // test.), but an -ed form with no object, its doer after
      // "by", describes the noun before it (The data provided by the user.:
      // Данные, предоставленные пользователем.).
      if (!IsLineEndOrBlank(sentence_mark) && std::strcmp(row.pattern, "*NEP*") == 0 && s1 != nullptr &&
          IsWord(WordAt(s + 3), "by") != 0) {
        in_word* ed = WordAt(s + 2);
        if (ed != nullptr && !Has(ed, src::kIntransitive)) {
          SetClass(ed, 'e');
          // What was done to it: the perfective's past participle
          // (предоставленные, not предоставляемые).
          SetGb(ed, kAgrAspect, 1);
          set.changed = true;
        }
        break;
      }
      if (IsLineEndOrBlank(sentence_mark) || IngHeading(row, s)) {
        for (int k = 1; k <= e; ++k) {
          in_word* w = WordAt(k);
          if (w == nullptr || Is(w, '*')) break;
          if (Is(w, 'G')) {
            SetClass(w, 'N');
            if (k == 1) {
              Clear(w, src::kAdjectiveReading);
              Set(w, sem::kAction);
            }
          } else if (Is(w, 'Z')) {
            SetClass(w, 'N');
          } else if (Is(w, 'E')) {
            SetClass(w, 'e');
          }
        }
        set.changed = true;
      }
      break;
    // rule 16 "*BVZN*"
    case 74: {
      int k = FirstOfClass(s + 1, e, 'Z');
      in_word* wk = WordAt(k);
      if (GbSet(wk, kAgrNumber)) {
        SetClass(wk, 'V');
        wk->agr[kAgrPerson] = 0;
        SetClass(After(ws), 'b');
        InsertNewWord(k, 'b', kDash);
      }
      break;
    }
    // rule 17 "*GZN*"
    case 75:
    // rules 7 "*P,<DK>Z<D>[RSDЙN#]<PD>*", 18 "*<P,>ZS"
    case 76: {
      in_word* k = WordAt(FirstOfClass(s + 1, e, 'Z'));
      if (k != nullptr && (k->agr[kAgrNumber] != 0) == (row.action == 75)) set(k, 'V');
      break;
    }
    // rule 141 "*ZCZ~<V>[CJ*]"
    case 77: {
      int k = FirstOfClass(s + 1, e, 'Z');
      in_word* two = WordAt(k + 2);
      if (GbIs(WordAt(k), kAgrNumber, 0) && GbZero(two, kAgrNumber)) {
        set(WordAt(k), 'V');
        set(two, 'V');
      }
      break;
    }
    // rule 26 "pLЙZ"
    case 78:
      if (GbSet(we, kAgrNumber)) set(we, 'V');
      break;
    default:
      return false;
  }
  if (set.changed) RebuildSentence();
  return true;
}
