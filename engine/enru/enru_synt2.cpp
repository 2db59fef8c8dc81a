// English to Russian first analysis, table 2: the actions over the words.
// They settle verb forms and auxiliaries (the tense, person, number and
// form bytes and the verb form letter that the generator reads),
// participles and gerunds, subordinate clauses, the prepositions and cases
// that an entry governs, and words that stay untranslated.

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
constexpr char kComma[] = ",";

// The preposition number that an entry governing a case keeps in E6.
unsigned PrepositionNumber(const in_word* w) { return Get(w, src::kPrepositionNumber); }

// Any of the cases that an entry names (E1 bits 16 to 21).
bool NamesACase(const in_word* w) { return Get(w, src::kCases) != 0; }

}  // namespace

bool CEnRuParser::SyntTable2Case(const RuleRow& row, RuleMatch& m) {
  const int s = m.start;
  const int e = m.end;
  in_word* ws = WordAt(s);
  in_word* we = WordAt(e);
  in_word* s1 = WordAt(s + 1);
  in_word* s2 = WordAt(s + 2);
  in_word* e1 = WordAt(e - 1);
  in_word* e2 = WordAt(e - 2);
  in_word* before = WordAt(s - 1);
  // A class written here reaches the class string through the rebuild at
  // the end of the case; the rows that ask for none write with SetClass.
  ClassChanges set;
  switch (row.action) {
    // rule 1 "Yd<K>[ZV]"
    case 1:
      if (GbSet(ws, kAgrTense) && Has(s1, src::kFlagAfter) && Has(s1, src::kFlagBefore)) {
        set(ws, ' ');
        set(s1, 'v');
        Set(s1, src::kFlagSmallS);
        Put(s1, src::kGovernedCases, kCaseBitDative);
        if (Is(we, 'Z')) set(we, 'V');
      }
      break;
    // rule 2 "f<Kw>[ZVs]"
    case 2:
      if (Has(ws, src::kFlagSmallS)) {
        set(ws, 'v');
        Put(ws, src::kGovernedCases, kCaseBitDative);
        if (Is(we, 'Z')) set(we, 'V');
        Set(we, src::kTransitive);
      }
      break;
    // rule 3 "[VE]PO[Gщ]"
    case 3:
      if ((Has(ws, src::kPurposeClause) || Has(ws, src::kThatClause)) &&
          (Has(s1, src::kPurposeClause) || Has(s1, src::kThatClause))) {
        set(s1, 's');
        s1->entry_cls = 's';
        set(e1, 'R');
        set(we, Is(we, "щ"_c1251) ? 'Y' : 'V');
      }
      break;
    // rule 4 "[NVEG]~<PV>`of`"
    case 4:  // "of" after a word that governs a preposition and its case
      if (src::PrepositionLetter(ws) == "е"_c1251 && !MarkIs(we, 'w') && !Has(ws, sem::kTime)) {
        SetGb(we, kAgrAspect, 0);
        Set(we, src::kCaseNotByRole);
        Set(ws, src::kTransitive);
        if (Has(ws, src::kTakesGenitive)) {
          ws->feat = static_cast<char>("Р"_c1251);
          we->mark = 'P';
          if (PrepositionNumber(ws) == 3) SetTranslation(we, "из"_w1251);
        } else if (Has(ws, src::kTakesPrepositional)) {
          ws->feat = static_cast<char>("П"_c1251);
          we->agr[kAgrCase] = kCaseBitPrepositional;
          we->mark = 'P';
          if (PrepositionNumber(ws) == 1) SetTranslation(we, "о"_w1251);
        }
      }
      break;
    // rule 5 "`get`E"
    case 5:
      set(ws, ' ');
      set(we, 'V');
      we->agr[kAgrTense] = we->agr[kAgrPassive] = we->agr[kAgrAspect] = 0;
      TakeGb(we, ws, kAgrPerson);
      break;
    // rule 27 "S[AOSGHI]"
    case 6:
      set(ws, Has(ws, sem::kNumber) && IsAny(we, "HI") ? 'P' : 'O');
      Set(ws, src::kTransitive);
      break;
    // rule 8 "i<AN>Z" -> "@$N"
    case 7:
      return !GbSet(we, kAgrNumber);
    // rule 111 "NN"
    case 8:
      if (s >= 2 && before != nullptr && !Is(before, "х"_c1251) && UpperAt(ws, 0) && LowerAt(we, 0) &&
          !Has(ws, sem::kGeography) && !Has(ws, sem::kLanguage) && !Has(ws, sem::kCharacteristic) &&
          !Has(ws, src::kProperNoun))
        Clear(ws, src::kAdjectiveReading);
      if (GbZero(ws, kAgrNumber) && (Has(ws, sem::kFlagSmallA) || Has(ws, src::kAdjectiveReading))) set(ws, 'A');
      m.resume = static_cast<short>(s);
      break;
    // rule 112 "~BZN"
    case 9:
      if (GbZero(e1, kAgrNumber) && Has(e1, sem::kFlagSmallA)) set(e1, 'A');
      break;
    // rule 149 "`it`ш<KdD>E" -> "  $V"
    case 10:
      we->agr[kAgrFlags] |= kFlReflexive;
      we->agr[kAgrTense] = 0;
      we->agr[kAgrPerson] = 3;
      we->mark = 'J';
      return false;
    // rule 150 "R<dkKD>[Ee]"
    case 11:
      // The class is set before any test of it could tell an -ed form:
      // tense and aspect become 1 on every match.
      set(we, 'V');
      we->agr[kAgrPassive] = 0;
      we->agr[kAgrTense] = we->agr[kAgrAspect] = 1;
      break;
    // rules 67 "`let`<TAOЙ?#NZ>e" -> "V$V", 152 "B[ue]" -> "@V"
    case 12:
      we->agr[kAgrTense] = we->agr[kAgrPassive] = 0;
      return false;
    // rule 35 "[*)]Z[?#],"
    case 13:
      if (Has(s1, src::kFlagH)) set(s1, 'V');
      break;
    // rule 154 "`a`NZ"
    case 14:
      if (Is(ws, 'T') && GbSet(e1, kAgrNumber) && GbZero(we, kAgrNumber)) set(we, 'N');
      break;
    // rule 129 "*Zh"
    case 15:
      set(e1, 'N');
      if (Has(e1, sem::kTime)) e1->feat = static_cast<char>("Т"_c1251);
      break;
    // rules 87 "[PTf]<AdD?#>E", 88 "[TPAgG]<ху>E~[PJ:;*]", 89 "[(/V*J]<TDdKk,>E<AG>[CN?#Zх]", 90 "[,&]A<NЙ>,EN"
    case 16:
      set(FindFirst(s + 1, e, "E"), 'A');
      break;
    // rules 31 "[XY]<TAO>NZs", 32 "[*XY]<TAO>NCZ"
    case 17:
      set(WordAt(FirstOfClass(s, e, 'Z')), 'N');
      break;
    // rules 155 "[xв]<KdD>[ue]", 156 "[bB][eu]", 157 "U<KAdD?х>[ue]", 158 "V<TPAON#w>Ce", 159 "[,jC]<KDх>e[TAOM]"
    case 18: {
      in_word* k = WordAt(LastOf(s, e, "eu"));
      set(k, 'V');
      SetGb(k, kAgrTense, 0);
      break;
    }
    // rule 64 "`let`[RM]C[MR]<K>[VZ]"
    case 19: {  // "let X and Y do": the imperative of the first person
      set(FindFirst(s + 1, e, "M"), 'R');
      set(ws, 'f');
      set(we, 'V');
      we->agr[kAgrTense] = 2;
      we->agr[kAgrAspect] = 1;
      set(s2, '&');
      break;
    }
    // rules 179 "RX<KkdD?ху>[Eъ]", 180 "Rx<KkdD?ху>E"
    case 20:
      if (MarkIs(s1, '\'')) set(s1, 'Y');
      break;
    // rule 188 "xYъG" -> "   V"
    case 21:
      if (Has(ws, src::kFlagL) && Is(before, 'N') && !Is(we, 'G')) {
        set(ws, 'U');
        break;
      }
      we->mark2 = 'F';
      we->agr[kAgrPerson] = 3;
      if (!Has(we, src::kNotPerfective)) {
        we->agr[kAgrAspect] = we->agr[kAgrShort] = we->agr[kAgrPassive] = 1;
      } else {
        we->agr[kAgrTense] = 0;
        we->agr[kAgrFlags] |= kFlReflexive | kFlCompound;
      }
      return false;
    // rules 15 "x<dDK>`like`b" -> " $V", 16 "x,<$>,`like`b" -> " @$,V"
    case 22:
      if (Has(ws, src::kSubjunctive) && e1 != nullptr) {
        e1->feat = static_cast<char>("х"_c1251);
        e1->agr[kAgrTense] = 1;
        e1->agr[kAgrFlags] |= kFlConditional;
        Set(e1, src::kGovernsInfinitive);
        Set(e1, src::kFlagSmallO);
        Set(e1, src::kPurposeClause);
      }
      return false;
    // rule 165 "[:;*]<D,>[eu]"
    case 23:
      if (GbZero(we, kAgrPassive)) {
        set(we, 'V');
        we->agr[kAgrTense] = 0;
      }
      break;
    // rule 190 "x<KD>YъE" -> " $  V"
    case 24:
      we->mark2 = 'X';
      we->agr[kAgrAspect] = we->agr[kAgrShort] = we->agr[kAgrPassive] = 1;
      we->agr[kAgrFlags] |= kFlConditional;
      return false;
    // rule 189 "YъG" -> "  V"
    case 25:
      we->agr[kAgrTense] = 1;
      Set(we, src::kNotPerfective);
      return false;
    // rule 191 "Y<aKdDS?ху>ъ<D>E"
    case 26: {  // "has been done", "had been done": the passive
      set(WordAt(FirstOfClass(s + 1, e, "ъ"_c1251)), ' ');
      set(ws, ' ');
      if (before == nullptr || !Is(before, 'B') || Has(before, src::kFlagX)) {
        if (!Has(we, src::kFlagSmallS) || Is(After(we), 'P')) {
          set(we, kZe);
          we->agr[kAgrAspect] = 1;
          TakeGb(we, ws, kAgrPerson);
          if (!Has(we, src::kNoPassive)) {
            we->mark2 = 'X';
            we->agr[kAgrShort] = we->agr[kAgrPassive] = 1;
            Set(we, src::kPassive);
            Set(we, src::kPerfective);
          } else {
            we->agr[kAgrTense] = 1;
            we->agr[kAgrFlags] |= kFlReflexive;
            we->agr[kAgrPassive] = 0;
          }
        } else {
          set(we, 'v');
          we->agr[kAgrAspect] = we->agr[kAgrTense] = we->agr[kAgrNumber] = 1;
          we->agr[kAgrPerson] = 3;
        }
      } else {
        set(before, ' ');
        set(we, 'e');
      }
      break;
    }
    // rule 134 "вKY" -> " DУ"
    case 27:
      TakeGb(we, ws, kAgrTense);
      TakeGb(we, ws, kAgrPerson);
      return false;
    // rule 181 "VB"
    case 28:
      Set(we, src::kFlagX);
      break;
    // rule 193 "вK`be`E" -> " K V"
    case 29:
      we->agr[kAgrFlags] |= kFlReflexive | kFlImperative;
      we->agr[kAgrTense] = 0;
      return false;
    // rule 178 "[SR]X<KD>[dA]"
    case 30:
      if ((Has(ws, src::kFlagSmallN) || EntryIs(ws, 's')) &&
          (Has(we, src::kAdverbReading) || Has(we, src::kThatClause) || Has(we, src::kPurposeClause))) {
        SetTranslation(ws, "");
        ws->agr[kAgrGender] = 0;
        set(we, 'D');
        Set(s1, src::kGovernsInfinitive);
        if (GbZero(s1, kAgrTense)) SetTranslation(s1, "");
        if (Is(WordAt(e + 1), 'B')) set(WordAt(e + 1), 'b');
      }
      break;
    // rule 114 "[*,C]шE" -> ". A"
    case 31:
      we->agr[kAgrAspect] = 1;
      return false;
    // rule 168 "e"
    case 32:
      set(ws, 'E');
      ws->entry_cls = 'e';
      ws->agr[kAgrTense] = 1;
      m.resume = static_cast<short>(s + 1);
      break;
    // rule 77 "[GZ]<->`of`"
    case 33:
      if (!Has(ws, src::kNotNoun) && Has(ws, src::kNounReading)) set(ws, 'N');
      break;
    // rule 78 "[*PT;]NHN"
    case 34:
      if (Has(s1, src::kAdjectiveReading)) set(s1, 'A');
      m.resume = static_cast<short>(s + 1);
      break;
    // rules 183 "U<aKdD,х>[ZV]" -> "@$V", 184 "U,<$>,[ZV]" -> "@@$,V"
    case 35:
      ws->agr[kAgrPerson] = 3;
      we->agr[kAgrAspect] = 1;
      return false;
    // rule 12 "[RLKkQsx]<Dd>`like`" -> ".$V"
    case 37:
      we->agr[kAgrCase] = kCaseBitAccusative;
      return false;
    // rule 113 "X<KD>Z"
    case 38:
      if (Has(we, src::kAdverbReading)) {
        set(we, 'd');
      } else if (char letter = FirstInTran(we, "AN"); letter != '\0') {
        set(we, static_cast<unsigned char>(letter));
      }
      break;
    // rules 17 "*s<dDх>Z", 136 "*[?#]ZN;"
    case 40: {
      in_word* k = WordAt(FirstOfClass(s + 1, e, 'Z'));
      if (GbZero(k, kAgrNumber))
        set(k, Has(k, src::kAdjectiveReading) ? 'A' : 'N');
      else
        set(k, 'V');
      RebuildSentence();
      m.stop = true;
      break;
    }
    // rule 66 "*s[TRi]"
    case 42:
      SetClass(s1, 'S');
      if (s1 != nullptr) s1->feat = static_cast<char>("и"_c1251);
      InsertNewWord(e, 's', ", что"_w1251, 's');
      break;
    // rules 160 "~De[UVXYxГв]", 161 "*e*", 162 "e`without`", 163 "[TPOAd]<w>e", 164 "B[ZV]e"
    case 43: {
      in_word* k = WordAt(FirstOfClass(s, e, 'e'));
      if (Has(k, src::kNounReading) && !MarkIs(k, 'w')) SetClass(k, 'N');
      set.changed = true;
      break;
    }
    // rule 46 "kOP"
    case 44:
      if (MarkIs(we, 'w')) we->agr[kAgrAspect] = 1;
      break;
    // rule 166 "D<K>[eZu]"
    case 45:
      if (Has(ws, src::kGovernsInfinitive) && GbZero(we, kAgrPassive)) {
        set(we, 'V');
        we->agr[kAgrTense] = 0;
      }
      break;
    // rule 196 "[TAO]<D>G[ZN]"
    case 46: {
      char letter = FirstInTran(e1, "AN");
      set(e1, letter != '\0' ? static_cast<unsigned char>(letter) : 'A');
      if (Is(we, 'Z') && GbZero(we, kAgrNumber)) set(we, 'N');
      break;
    }
    // rule 197 "([Ee])"
    case 47:
      set(s1, TranHolds(s1, 'N') || std::strstr(TranOf(s1), "n.") != nullptr ? 'N' : 'A');
      break;
    // rules 185 "Г<aKdD?ху>BXE" -> "@$b V", 186 "Г<aKdD?ху>XE" -> "@$ V"
    case 48:
      if (!Has(we, src::kNonReflexiveOnly)) {
        we->agr[kAgrFlags] |= kFlReflexive;
        we->agr[kAgrTense] = 0;
      } else {
        we->agr[kAgrAspect] = we->agr[kAgrPassive] = we->agr[kAgrShort] = 1;
      }
      return false;
    // rule 204 "O[TRBVXYвJj:;*]"
    case 49:
    // rule 205 "VO<AOIH>N<w>*"
    case 50: {
      in_word* k = WordAt(FirstOfClass(s, e, 'O'));
      if ((row.action == 49 || Has(ws, src::kDativeObject)) && Has(k, src::kAnimate) && Has(k, src::kFeminine))
        set(k, 'M');
      break;
    }
    // rule 102 "[VEGZf]<dDBOKw>[Gщш]"
    case 51:  // a verb governing a gerund or infinitive
      if (GbZero(ws, kAgrPassive) && GbZero(ws, kAgrFlags) && Has(ws, src::kGerund)) {
        if (IsAny(ws, "ZE")) set(ws, 'V');
        if (Is(e1, 'O'))
          set(e1, 'M');
        else if (Is(e1, 'B'))
          set(e1, 'b');
        if (Has(ws, src::kFlagSmallS)) {
          set(ws, 'v');
          ws->agr[kAgrPerson] = 3;
        }
        ws->feat = static_cast<char>("г"_c1251);
        if (ws->agr[kAgrTense] == 1) ws->agr[kAgrAspect] = 1;
        if (Is(we, "щ"_c1251))
          set(we, 'Y');
        else if (Is(we, "ш"_c1251))
          set(we, 'X');
        else
          set(we, 'V');
      }
      break;
    // rules 138 "Y<K>R<D>[YEeu]", 140 "x<K>R<D>[XVZeuв]", 141 "X<K>R<D>G"
    case 53: {  // question order: the auxiliary and its subject change places
      if (Is(ws, 'x') && Has(ws, src::kFlagSmallL)) break;
      if (Is(ws, 'x')) {
        SetClass(ws, ' ');
        we->agr[kAgrTense] = 2;
        we->agr[kAgrAspect] = 1;
      }
      if (before != nullptr && !Is(before, 'Q')) {
        we->agr[kAgrFlags] |= kFlQuestion;
        Set(we, src::kFlagSmallW);
      }
      int k = LastOf(s + 1, e - 1, "R");
      Exchange(s, k >= 0 ? k : s);
      set.changed = true;
      break;
    }
    // rules 103 "Yv", 143 "[QJ]вR<D>[VZ]"
    case 54:
      if (GbZero(s1, kAgrTense)) {
        SetClass(s2, 'm');
        SetClass(s1, ' ');
        set.changed = true;
      } else {
        sentence_mark = '?';
      }
      we->agr[kAgrAspect] = 1;
      Set(we, src::kTransitive);
      break;
    // rule 230 "NNN"
    case 55:
      if (UpperAt(ws, 0) && UpperAt(e1, 0) && UpperAt(we, 0) && LowerAt(ws, 1) &&
          (Has(ws, sem::kName) || Has(e1, sem::kName) || Has(we, sem::kName)) && GbZero(e1, kAgrNumber)) {
        set(ws, "Й"_c1251);
        ws->agr[kAgrPerson] = 3;
      }
      m.resume = static_cast<short>(s);
      break;
    // rule 139 "U<K>R<KD>[XVZeuв]"
    case 56: {
      ws->agr[kAgrFlags] |= kFlQuestion;
      Set(ws, src::kQuestion);
      Set(we, src::kTransitive);
      int k = FirstOfClass(s + 1, e, 'R');
      Set(WordAt(k), src::kQuestion);
      Exchange(s, k);
      set.changed = true;
      break;
    }
    // rule 107 "J~<C,>з"
    case 58:
      SetClass(we, 'j');
      InsertNewWord(e, ',', kComma);
      break;
    // rule 245 "NpTТ"
    case 59:
      set(we, 'N');
      SetTranslation(we, TranOf(ws));
      break;
    // rule 6 "*[NЙ]<K>E*"
    case 60:
      if (in_word* aux = InsertNewWord(e - 1, 'X', "")) aux->agr[kAgrPerson] = 3;
      Set(e1, src::kPerfective);
      Clear(e1, src::kNotPerfective);
      break;
    // rule 170 "`badly`[XVAE]"
    case 61:
      ws->feat = '1';
      break;
    // rule 171 "~KD[ANZEeuV]"
    case 62:  // an adverb of degree folded into the word it qualifies
      if (e1 != nullptr && !EntryIs(e1, 'A') && !Has(e1, src::kAdjectiveReading) && !Has(e1, sem::kCharacteristic) &&
          e1->feat == 0 && !NamesACase(e1)) {
        if (char* d = std::strchr(e1->tran != nullptr ? e1->tran : e1->tran_buf, 'D')) e1->tran = d + 1;
        CutTranslation(e1);
        Absorb(we, e1);
      }
      break;
    // rule 172 "PCP"
    case 63:
      if (!EntryIs(ws, 'B')) {
        CutTranslation(e1);
        CutTranslation(ws);
        Absorb(we, e1, ws);
      }
      break;
    // rule 249 "[Ti]<AO>NC<AO>N"
    case 65: {
      set(FindFirst(s + 1, e - 1, ",C"), '&');
      set.changed = true;
      break;
    }
    // rule 18 "ONZ~N"
    case 66:
      if (GbSet(s1, kAgrNumber) && GbZero(e1, kAgrNumber)) set(e1, 'V');
      break;
    // rule 246 "[,*]ТU"
    case 67:
      set(s1, ' ');
      we->agr[kAgrShort] = 1;
      break;
    // rule 85 "p<KdD#?>G"
    case 68:
      if (!Has(ws, src::kGerund) && !Has(we, src::kThatClause)) {
        set(we, 'N');
      } else {
        set(ws, 'J');
        set(we, 'V');
        we->agr[kAgrAspect] = 1;
        Set(we, src::kTransitive);
      }
      break;
    // rule 135 "[NZ]А"
    case 69:
      SetClass(we, 'A');
      if (Is(ws, 'Z')) SetClass(ws, 'N');
      Exchange(s, e);
      set.changed = true;
      break;
    // rule 210 "U<DK>XEB[VXY]" -> "l$ D "
    case 71:
      return !Has(e2, src::kFlagSmallL);
    // rule 211 "X<dDK>EB[VXY]" -> " $ls"
    case 72:
      if ((GbZero(ws, kAgrTense) && GbZero(ws, kAgrPerson) && GbZero(ws, kAgrNumber)) || !Has(s1, src::kFlagSmallL))
        return true;
      if (ws->agr[kAgrTense] == 1 && e2 != nullptr) e2->feat = static_cast<char>("п"_c1251);
      we->agr[kAgrTense] = 2;
      we->agr[kAgrAspect] = 1;
      TakeGb(we, ws, kAgrPerson);
      TakeGb(we, ws, kAgrNumber);
      if (Has(s1, src::kPurposeClause) && e1 != nullptr) {
        SetTranslation(e1, ", чтобы"_w1251);
        we->agr[kAgrTense] = 1;
      }
      return false;
    // rule 199 "~BZ{"
    case 73:
      set(e1, GbZero(e1, kAgrNumber) && GbIs(we, kAgrAspect, 1) ? 'V' : 'N');
      break;
    // rule 247 "PNZZ"
    case 74:
      if (GbZero(s1, kAgrNumber) && Has(s1, src::kAdjectiveReading)) {
        set(s1, 'A');
        set(e1, 'N');
      }
      break;
    // rule 126 "*[#?]ZN[*jJ]"
    case 76:
      if (s2 != nullptr) set(s2, s2->agr[kAgrNumber] == 0 ? 'N' : 'V');
      break;
    // rule 133 "вKв"
    case 77:
      TakeGb(we, ws, kAgrTense);
      TakeGb(we, ws, kAgrPerson);
      set(ws, ' ');
      set(we, 'V');
      break;
    // rule 146 "Ry"
    case 78:
      set(ws, Has(we, src::kReflexive) ? 'm' : 'r');
      break;
    // rule 36 "*V[ZNG]*"
    case 79:
      // A bare "verb noun" line ("Open file", "Select files") is a command
      // of an interface, a label to translate like any instruction: taking
      // its verb for an untranslated name and stopping the transfer left
      // "Файлы Select". The noun keeps its reading.
      if (sentence_mark == 10 || sentence_mark == 32) {
        if (!Is(e1, 'V')) SetClass(e1, 'N');
        RebuildSentence();
      }
      break;
    // rule 207 "Q[UxXYVE]"
    case 80:
      if (Has(ws, sem::kFlag1)) {
        set(ws, 'L');
        if (ws->agr[kAgrPerson] != 0) ws->agr[kAgrAspect] = 1;
      }
      break;
    // rule 92 "*EP"
    case 84:
    // rule 94 "[*K,]щE"
    case 85: {
      in_word* k = WordAt(FirstOfClass(s + 1, e, 'E'));
      set(k, row.action == 84 ? 'e' : 'g');
      SetGb(k, kAgrAspect, 1);
      SetGb(k, kAgrPassive, 1);
      if (row.action == 84)
        k->feat = static_cast<char>("Д"_c1251);
      else
        set(After(ws), ' ');
      break;
    }
    // rule 93 "[EVZ]<K>щE"
    case 86:
      if (Has(ws, src::kThatClause) && Has(ws, src::kFlagH)) {
        if (Is(ws, 'Z')) set(ws, 'V');
        set(e1, ' ');
        set(we, 'V');
      }
      break;
    // rules 54 "P<TA>[ZN]VZT", 55 "PVH", 56 "XP[NZ]V"
    case 87: {
      in_word* k = WordAt(FirstOfClass(s, e, 'V'));
      set(k, '#');
      k->state = zq::kStateNew;
      k->mark = '=';
      break;
    }
    // rule 208 "[Vu]B[XYV]"
    case 89:
      if (Has(ws, src::kGovernsInfinitive)) {
        set(ws, 'V');
        ws->feat = static_cast<char>("б"_c1251);
        set(e1, 'b');
      }
      break;
    // rules 209 "uP", 213 "uP"
    case 90:
      set(ws, Has(ws, src::kNounReading) ? 'N' : 'V');
      break;
    // rules 37 "G/", 38 "-<N>G", 39 "[/х]G", 40 "*GCG<N>[*;:]", 71 "T<?#&>GN"
    case 91:
      // The opening bound at s is where the run starts, not where it stops.
      for (int k = s; k <= e; ++k) {
        in_word* w = WordAt(k);
        if (w == nullptr || (k > s && Is(w, '*'))) break;
        if (Is(w, 'G')) set(w, 'N');
      }
      break;
    // rule 214 "*Z[,C]V"
    case 92:
      if (s1 != nullptr && s1->agr[kAgrPerson] == we->agr[kAgrPerson]) set(s1, 'V');
      break;
    // rule 86 "T[?#]E[UX]"
    case 94:
      Exchange(s + 1, e - 1);
      break;
    // rule 212 "X<aCKkdDчI?(,ху)>[Eu]"
    case 96: {  // an auxiliary and a participle: the analytic verb form
      if (Is(before, 'B') && !Has(before, src::kFlagX)) break;
      TakeGb(we, ws, kAgrNumber);
      TakeGb(we, ws, kAgrPerson);
      const bool none = ws->agr[kAgrTense] == 0 && ws->agr[kAgrPerson] == 0 && ws->agr[kAgrNumber] == 0;
      // "be" with no tense of its own before a preposition or the end reads
      // as a process (to be used in: использоваться в). After "will" or a
      // modal it is the passive of one act, whatever follows (will be
      // deleted in the folder: будет удалён в папке); the generator makes
      // it reflexive where the Russian verb has no perfective.
      const bool closes = IsAny(WordAt(e + 1), ";)JsBP") && ws->agr[kAgrTense] == 0 && !IsAny(before, "xU");
      if (!Has(we, src::kNonReflexiveOnly) && !Has(we, src::kShortForm) && !Has(we, src::kPerfective) &&
          (Has(we, src::kReflexiveOnly) || Has(we, src::kNotPerfective) || Has(we, src::kAdverbReading) ||
           Is(before, 'b') || closes)) {
        we->agr[kAgrFlags] |= kFlReflexive;
        we->agr[kAgrTense] = none ? 1 : ws->agr[kAgrTense];
        we->agr[kAgrAspect] = we->agr[kAgrPassive] = 0;
      } else {
        we->agr[kAgrAspect] = we->agr[kAgrPassive] = we->agr[kAgrShort] = 1;
        if (ws->agr[kAgrTense] != 0 || none) {
          we->mark2 = 'X';
          if (none) we->agr[kAgrFlags] |= kFlCompound;
        }
      }
      set(ws, ' ');
      if (Has(we, src::kFlagSmallS) && Has(we, src::kFlagNotT)) {
        set(we, "И"_c1251);
      } else {
        set(we, kZe);
        if (Has(we, src::kPast)) we->feat = static_cast<char>("П"_c1251);
      }
      break;
    }
    // rule 118 ",з" -> "@C"
    case 97:
      return Is(we, 'j');
    // rule 220 "З`with`"
    case 98:
      SetTranslation(we, "");
      break;
    // rule 221 "`it`<U>З"
    case 99:
      SetTranslation(ws, "");
      we->mark = 1;
      break;
    // rule 222 "`if`R`were`[RM]"
    case 101:  // "if I were you": "на месте"
      if (s1 == nullptr || e1 == nullptr) break;
      set(ws, ' ');
      set(s1, 'f');
      Set(s1, src::kSubjunctive);
      SetTranslation(s1, "на"_w1251);
      s1->agr[kAgrCase] = kCaseBitPrepositional;
      set(e1, 'N');
      e1->agr[kAgrNumber] = 0;
      set(we, 'O');
      Exchange(e - 1, e);
      break;
    // rule 244 "Df"
    case 107:
      if (Has(ws, src::kQuestion) && Has(we, src::kFlagSmallN) && Has(we, src::kFlagT)) {
        set(ws, ' ');
        Set(we, src::kQuestion);
      }
      break;
    // rule 226 "DЗ"
    case 108:
      if (EntryIs(ws, 'E')) {
        we->mark2 = 0;
        set(we, 'V');
      }
      break;
    // rule 227 "DX"
    case 109:
      if (EntryIs(ws, 'E')) SetTranslation(we, "");
      break;
    // rule 228 "*BZ[VЗ]"
    case 110:
      if (GbSet(we, kAgrPerson)) {
        set(s1, ' ');
        set(s2, 'N');
      }
      break;
    // rule 229 "Z<D>V"
    case 111:
      if (!Has(ws, src::kNoInfinitive) || GbSet(we, kAgrPerson)) set(ws, 'N');
      break;
    // rule 206 "[SO]T"
    case 114:
      if (!EntryIs(ws, 's') && GbSet(ws, kAgrNumber)) {
        set(ws, 'O');
        set(we, ' ');
      }
      break;
    // rule 239 "DG[*-]" -> "@F"
    case 121:
      if (e1 != nullptr) e1->feat = static_cast<char>("и"_c1251);
      return false;
    // rule 238 "GE[*;]"
    case 122:
      if (Has(e1, src::kAdverbReading)) set(e1, 'D');
      break;
    // rule 232 "[*N]<dDKkw>щъ[eE]"
    case 125:
      set(we, 'e');
      Set(we, src::kIntransitive);
      set(e1, ' ');
      set(e2, ' ');
      break;
    // rule 233 "N<dDKkw>ш[eE]"
    case 126:
      set(we, 'F');
      Set(we, src::kPassive);
      Set(we, src::kGerund);
      set(e1, ' ');
      break;
    default:
      return false;
  }
  if (set.changed) RebuildSentence();
  return true;
}
