// Table 1 of the English to Russian first analysis: the hand-coded cases.
//
// Names in the cases: s is the word where the rule matched, e the last
// matched word; s1 the word after s, e1 and e2 the words one and two before
// e, before the word in front of s. A name is null when
// the place lies outside the sentence (enru_actions.h). A case that changes
// a class rebuilds at the end of the branch that changed it, unless the
// class string follows through a move, exchange or insertion that reloads
// the word array.

#include <cstring>

#include "common/cp_literal.h"
#include "common/misc.h"
#include "engine/core/subject_labels.h"
#include "engine/enru/enru_parser.h"
#include "engine/lookup/class_letters.h"
#include "engine/rules/case_actions.h"
#include "engine/rules/parser_base.h"

using namespace zq::enru;
using namespace zq::literals;

namespace {

constexpr unsigned char kCapital = zq::cls::kUnknownCapital;  // Й: a capitalised word found nowhere
constexpr unsigned char kDeleted = zq::cls::kDeleted;
constexpr unsigned char kFixed = zq::kStateFixed;

// Letters that name the part of a translation, and grammar letters.
constexpr unsigned char kCyrTe = "Т"_c1251;       // Cyrillic
constexpr unsigned char kCyrBe = "б"_c1251;
constexpr unsigned char kCyrGe = "г"_c1251;
constexpr unsigned char kCyrDe = "Д"_c1251;
constexpr unsigned char kCyrEl = "Л"_c1251;
constexpr unsigned char kCyrEf = "Ф"_c1251;
constexpr unsigned char kLetterDe = "д"_c1251;
constexpr unsigned char kLetterGe = "г"_c1251;
constexpr unsigned char kLetterIe = "е"_c1251;  // Cyrillic
constexpr unsigned char kLetterI = "и"_c1251;

// Whether tran_buf marks an adjective reading: "A.", or an 'A' whose last
// occurrence follows no 'W' in a text that begins with no ASCII letter.
bool MarksAdjective(const char* tran) {
  if (std::strstr(tran, "A.") != nullptr) return true;
  const char* a = std::strrchr(tran, 'A');
  if (a == nullptr || _isalpha(static_cast<unsigned char>(tran[0]))) return false;
  return a == tran || a[-1] != 'W';
}

// The same for a noun: "n." or "N.", or the first 'N' (else the first 'n').
bool MarksNoun(const char* tran) {
  if (std::strstr(tran, "n.") != nullptr || std::strstr(tran, "N.") != nullptr) return true;
  const char* n = std::strchr(tran, 'N');
  if (n == nullptr) n = std::strchr(tran, 'n');
  if (n == nullptr || _isalpha(static_cast<unsigned char>(tran[0]))) return false;
  return n == tran || n[-1] != 'W';
}

// A capitalised word found nowhere, looked up no further, with the person
// byte of a name.
void MarkUnknownCapital(in_word* w) {
  SetClass(w, kCapital);
  SetLookupState(w, 0);
  SetGb(w, kAgrPerson, 3);
}

// A preposition before an -ing form (actions 82 and 98): when the entry's
// grammar names the letter that makes a purpose clause ('д' for 82, 'г' for
// 98, which also asks for a preposition), the infinitive particle and a
// verb; else an -ing form that can be a noun becomes one, with the semantic
// marks of its preposition. True when a class changed.
bool PrepositionBeforeIng(in_word* s, in_word* e, bool forAction82) {
  const unsigned char letter = src::PrepositionLetter(s);
  const unsigned char verbLetter = forAction82 ? kLetterDe : kLetterGe;
  if ((forAction82 || Is(s, 'P')) && letter == verbLetter && !Has(e, src::kNounReading)) {
    SetClass(s, 'B');
    SetClass(e, 'V');
    return true;
  }
  if (!Has(e, src::kNounReading)) return false;
  SetClass(e, 'N');
  const bool named = letter == verbLetter || letter == kLetterIe;
  if (forAction82) {
    Set(e, sem::kAction);
    if (named) Set(e, sem::kWhole);
  } else if (named) {
    Set(e, sem::kAction);
  }
  return true;
}

}  // namespace

bool CEnRuParser::SyntTable1Case(const RuleRow& row, RuleMatch& m) {
  const short sp = m.start;
  const short ep = m.end;
  in_word* s = WordAt(sp);
  in_word* e = WordAt(ep);
  in_word* s1 = WordAt(sp + 1);
  in_word* e1 = WordAt(ep - 1);
  in_word* e2 = WordAt(ep - 2);
  in_word* before = WordAt(sp - 1);
  if (s == nullptr || e == nullptr) return true;
  const bool question = sentence_mark == '?';
  // "goes on at s+1" and "goes on at s+2".
  auto goOnAt = [&](int offset) { m.resume = static_cast<short>(sp + offset - 1); };

  switch (row.action) {
    // rule 121 "PщE"
    case 1:
      SetClass(s, 'B');
      SetTranslation(s, "");
      SetClass(e1, kDeleted);
      SetClass(e, 'V');
      SetGb(e, kAgrAspect, 0);
      SetGb(e, kAgrTense, 0);
      SetGb(e, kAgrPassive, 0);
      RebuildSentence();
      return true;

    // rule 28 "[EGZNФ]~[w]"
    case 2: {
      // The set-up of a word that may be a noun, an -ing or -ed form.
      goOnAt(1);
      if (Is(s, 'Z') && GbIs(s, kAgrPerson, 3)) SetGb(s, kAgrNumber, 1);
      if (Is(s, 'G') && (Has(s, sem::kAction) || Has(s, sem::kWhole))) Set(s, src::kVerbNotGerund);
      if (Is(e, '{')) {
        Clear(s, sem::kName);
        Clear(s, src::kProperNoun);
      }
      if (s->entry_cls == 0) {
        if (UpperAt(s, 0)) SetClass(s, kCapital);
        SetEntry(s, '?');
        RebuildSentence();
      } else if (UpperAt(s, 0) && GbZero(s, kAgrNumber) && !Has(s, sem::kTime) && Has(s, src::kFlagZ) &&
                 (Has(s, sem::kName) || Has(s, src::kProperNoun))) {
        SetClass(s, kCapital);
        if (Is(e, '#') || Is(e, '?')) SetClass(e, kCapital);
        RebuildSentence();
      } else {
        if (MarkIs(e, '#')) {
          SetClass(s, 'N');
          SetClass(e, 'w');
          RebuildSentence();
        }
        if (GbZero(s, kAgrNumber) && MarksAdjective(s->tran_buf)) Set(s, src::kAdjectiveReading);
        if (MarksNoun(s->tran_buf)) Set(s, src::kNounReading);
      }
      return true;
    }

    // rule 8 "d[GE]"
    case 3:
      if (Has(s, src::kFlagV) && Has(s, src::kFlagAfter)) {
        SetClass(s, 'D');
        RebuildSentence();
      }
      return true;

    // rules 201 "[TO]d~[-E]", 202 "dN", 203 "[PV]d[ZG]"
    case 4: {
      in_word* k = WordAt(FirstOfClass(sp, ep, 'd'));
      bool noun = Has(k, sem::kTime) && Has(k, sem::kCharacteristic) && Has(k, src::kNounReading) &&
                  (Has(e, sem::kTime) || EntryIs(e, 'I') || Is(e, 'h'));
      SetClass(k, noun ? 'N' : 'A');
      Clear(k, sem::kTime);
      RebuildSentence();
      return true;
    }

    // rule 204 "[пd]<GO>[NA?#I]"
    case 5:
      if (Has(s, src::kFlagBefore) || Has(s, src::kPast)) {
        SetClass(s, 'A');
        RebuildSentence();
      }
      return true;

    // rule 205 "[,VE]N"
    case 6:
      if (Has(e, src::kAdverbReading) && Has(e, sem::kTime) && Has(e, sem::kFlag1)) {
        SetClass(e, 'D');
        RebuildSentence();
      }
      return true;

    // rule 206 "NAN"
    case 7:
      if (Has(e1, sem::kTime) && MarkIs(e, 'w') && Has(e, src::kAdverbReading) && Has(e, sem::kTime)) {
        SetClass(e1, 'D');
        SetClass(e, kDeleted);
        RebuildSentence();
      }
      return true;

    // rules 207 "*PNG", 319 "[CX]N[,C]A", 320 "~*PN[,C]A"
    case 8: {
      goOnAt(1);
      in_word* k = WordAt(FirstOfClass(sp, ep, 'N'));
      if (!Has(k, src::kFlagSmallW) && !EntryIs(k, 'G') &&
          (Has(k, src::kAdjectiveReading) || Has(k, sem::kFlagSmallA))) {
        SetClass(k, 'A');
        RebuildSentence();
      }
      return true;
    }

    // rule 86 "HZ"
    case 9:
      if (GbSet(e, kAgrNumber)) {
        SetClass(e, 'N');
        RebuildSentence();
      }
      return true;

    // rule 119 "T[adA]<$>,T[adA]"
    case 10:
      if (Has(s, src::kFlagSmallF) && Has(e1, src::kFlagSmallF) && Has(s1, src::kComparative) &&
          Has(e, src::kComparative)) {
        SetClass(s, 'J');
        SetClass(s1, 'D');
        SetClass(e1, 'j');
        SetClass(e, 'D');
        RebuildSentence();
      }
      return true;

    // rule 47 "*Zu*"
    case 11:
      if (Has(e1, src::kNounReading)) {
        SetClass(e1, 'N');
        SetClass(s1, 'V');
        RebuildSentence();
      }
      return true;

    // rule 49 "X<KD>d"
    case 12:
      if (Has(e, src::kFlagL)) {
        SetClass(e, 'A');
        RebuildSentence();
      }
      return true;

    // rule 141 "`back`" -> "д"
    case 13:
      // Only a verb-or-noun takes the replacement.
      return !Is(s, 'Z');

    // rule 226 "[TPAOщ]<dDEIHwх>Z"
    case 14:
      SetClass(e, !Has(e, src::kFlagNotT) && Has(e, src::kNounReading) ? 'N' : 'A');
      RebuildSentence();
      return true;

    // rule 243 "`speak`<dD>A"
    case 15:
      if (Has(e, sem::kGeography) && Has(e, sem::kCharacteristic) && Has(e, src::kAdverbReading)) {
        SetClass(e, 'D');
        RebuildSentence();
      }
      return true;

    // rule 244 "`speak`<dD>N"
    case 16:
    // rule 245 "`speak`<AHI>N"
    case 17:
      // "speak" with a language: an adverb as it is, else "на" before it.
      if (Has(e, sem::kGeography) && Has(e, sem::kCharacteristic)) {
        if (Has(e, src::kAdverbReading)) {
          SetClass(e, 'D');
        } else if (in_word* na = NewRuleWord('P', "на"_w1251)) {
          SetGb(na, kAgrCase, kCaseBitPrepositional);
          InsertBefore(na, row.action == 16 ? ep : static_cast<short>(sp + 1));
        }
      }
      return true;

    // rule 246 "N-`speaking`"
    case 18:
      // "English-speaking": the two exchanged and "на" put between them.
      if (Has(s, sem::kGeography) && Has(s, sem::kLanguage)) {
        SetClass(e, 'N');
        SetTranMarker(e, '1');
        SetTranMarker(s, '1');
        SetClass(s1, kDeleted);
        Exchange(sp, ep);
        if (Has(s, src::kAdverbReading)) {
          SetClass(s, 'D');
        } else if (in_word* na = NewRuleWord('P', "на"_w1251)) {
          SetGb(na, kAgrCase, kCaseBitPrepositional);
          InsertBefore(na, static_cast<short>(sp + 1));
        }
      }
      return true;

    // rule 165 "[*;]ZPT"
    case 19:
      if (GbZero(s1, kAgrNumber) && e1 != nullptr && !Is(e1, 'w') && GbZero(e1, kAgrAspect)) {
        SetClass(e1, kDeleted);
        SetClass(s1, 'V');
        RebuildSentence();
      }
      return true;

    // rule 247 ",[xXYUв]<K>R*"
    case 20:
      // A tag question: ", isn't it?".
      if (question) {
        SetClass(s, ';');
        SetClass(e2, kDeleted);
        SetClass(s1, kDeleted);
        SetClass(e1, 'f');
        if (e1 != nullptr) SetTranslation(e1, "не правда ли"_w1251);
        RebuildSentence();
      }
      return true;

    // rule 248 "[VX]<dDK>[NZ]"
    case 21:
      if (Is(s, 'V') && !Has(s, src::kFlagX)) return true;
      if (GbZero(e, kAgrNumber) && Has(e, sem::kFlagSmallA)) {
        SetClass(e, 'A');
        RebuildSentence();
      }
      return true;

    // rule 229 "N-`like`"
    case 22:
      // "N-like": "наподобие N".
      SetMark(s, 'f');
      SetGb(s, kAgrCase, kCaseBitGenitive);
      PrependPreText(s, "наподобие "_w1251);
      SetClass(s1, kDeleted);
      SetClass(e, kDeleted);
      RebuildSentence();
      return true;

    // rule 228 "`half`<T>N"
    case 23:
      // "half N": "пол" in front of the noun.
      SetGb(e, kAgrShort, 1);
      SetGb(e, kAgrCase, kCaseBitGenitive);
      PrependPreText(e, "пол"_w1251);
      SetClass(s, kDeleted);
      if (Is(e1, 'T')) SetClass(e1, kDeleted);
      RebuildSentence();
      return true;

    // rule 230 "N-`free`"
    case 24:
      // "N-free": "free from N".
      SetClass(e, 'A');
      SetGb(s, kAgrAspect, 1);
      SetMark(s, 'f');
      SetGb(s, kAgrCase, kCaseBitGenitive);
      PrependPreText(s, "от "_w1251);
      SetClass(next_word(s), kDeleted);
      MoveBefore(sp, ep, 1);
      return true;

    // rule 237 "~[xUBЙRM]Z[P*J]"
    case 25:
      if (Has(e1, src::kTransitive)) {
        SetClass(e1, 'N');
        RebuildSentence();
      }
      return true;

    // rule 345 "S<dDх>Z"
    case 26:
      if (s->agr[kAgrNumber] == e->agr[kAgrNumber]) {
        SetClass(s, 'O');
        SetClass(e, 'N');
        RebuildSentence();
      }
      return true;

    // rules 98 "Ф<H>Z", 103 "[шщ]Z", 104 "[TO]<dAЧ>Z", 131 "VQZ", 152 "*Z<CZ>*", 318 "[,XP]Z[,C]A", ... (8 rules)
    case 27: {
      in_word* k = WordAt(FirstOfClass(sp, ep, 'Z'));
      SetClass(k, Has(k, src::kNounReading) ? 'N' : 'A');
      RebuildSentence();
      return true;
    }

    // rule 101 "TNТ"
    case 28:
      if (Has(e1, src::kAdjectiveReading) || Has(e1, sem::kFlagSmallA)) {
        SetClass(e1, 'A');
        SetClass(e, kDeleted);
        SetClass(s, kDeleted);
        RebuildSentence();
      }
      return true;

    // rule 195 "A,<CaD>[ANZG][,CJR*]"
    case 29:
      goOnAt(2);
      SetClass(s1, '&');
      SetClass(e1, 'A');
      RebuildSentence();
      return true;

    // rule 249 "[AOT]x"
    case 30:
      if (Has(e, src::kNounReading)) {
        SetClass(e, 'N');
        RebuildSentence();
      }
      return true;

    // rule 251 "a<Й>[NG]"
    case 31:
      if ((Has(s, src::kSuperlative) || Has(s, src::kComparative)) && Is(e, 'G')) {
        Take(e, s, src::kComparative);
        Take(e, s, src::kSuperlative);
        SetMark(e, 'a');
        SetClass(e, 'A');
        Set(e, src::kAdjectiveReading);
        SetClass(s, kDeleted);
      } else if (Has(s, src::kSuperlative) && GbZero(e, kAgrNumber) && Has(e, src::kAdjectiveReading)) {
        Set(e, src::kSuperlative);
        SetMark(e, 'a');
        SetClass(e, 'A');
        SetClass(s, kDeleted);
      } else if ((Has(s, src::kComparative) || Has(s, src::kSuperlative) || Has(s, src::kFlagBefore)) &&
                 (GbSet(e, kAgrNumber) || Has(e, src::kCollectiveNoun))) {
        SetClass(s, 'i');
      }
      RebuildSentence();
      return true;

    // rule 321 "A[,C]<KD>[ZN][;)}JPB*]"
    case 32:
      if (Has(e1, src::kAdjectiveReading) && GbZero(e1, kAgrNumber)) {
        SetClass(e1, 'A');
        RebuildSentence();
      }
      return true;

    // rules 252 "[C,-]NBN", 253 "N[/-]N"
    case 33: {
      goOnAt(2);
      in_word* k = WordAt(FirstOfClass(sp, ep, 'N'));
      if (Has(k, sem::kLanguage) && Has(e, sem::kLanguage)) {
        SetClass(k, 'a');
        PrependPreText(e, "-");
        SetClass(e1, kDeleted);
        SetTranMarker(e, '1');
        RebuildSentence();
      }
      return true;
    }

    // rule 254 "N[C,/]N"
    case 34:
      return IntoRuSynt1Case(row, m);

    // rule 255 "NB<TA>N"
    case 35:
      goOnAt(2);
      if (Has(s, sem::kLanguage) && Has(e, sem::kLanguage) && Has(e, sem::kGeography)) {
        SetTranMarker(s, '1');
        SetTranMarker(e, '1');
        SetClass(s1, 'P');
        RebuildSentence();
      }
      return true;

    // rule 256 "NCN[AN]"
    case 36:
      if (Has(s, sem::kGeography) && Has(e1, sem::kGeography)) {
        SetClass(e1, 'A');
        SetClass(s, 'A');
        SetClass(s1, '&');
        RebuildSentence();
      }
      return true;

    // rule 9 "[PT]`march`"
    case 37:
      // "March" after an article or preposition: the month, else a name.
      goOnAt(2);
      if (UpperAt(e, 0) && Has(e, sem::kTime)) {
        if (Is(s, 'T')) {
          SetClass(e, 'A');
        } else {
          SetClass(e, 'N');
          SetTranMarker(e, kCyrTe);
        }
        RebuildSentence();
      }
      return true;

    // rule 156 "Q"
    case 38:
      goOnAt(2);
      if (Has(s, src::kFlagT)) {
        SetClass(s, kCyrEl);
        RebuildSentence();
      } else if (!question && Has(s, sem::kFlag2)) {
        SetClass(s, 'J');
        RebuildSentence();
      }
      return true;

    // rule 153 "~[f*]QT"
    case 39: {
      in_word* k = WordAt(FirstOfClass(sp, ep, 'Q'));
      SetClass(k, question || !Has(k, sem::kFlag2) ? 'L' : 'J');
      RebuildSentence();
      return true;
    }

    // rules 315 "GN", 316 "[HI]A"
    case 40:
      if (Has(e, sem::kTime) || EntryIs(e, 'I')) {
        SetClass(s, 'A');
        RebuildSentence();
      }
      return true;

    // rule 166 "G[TOS]G[ZN]"
    case 41:
      SetClass(e1, Has(e1, src::kAdjectiveReading) ? 'A' : 'N');
      SetClass(e, 'N');
      RebuildSentence();
      return true;

    // rule 231 "[NZЙ]-E"
    case 42:
      if (Is(s, 'Z')) SetClass(s, 'N');
      SetClass(e1, kDeleted);
      MoveBefore(sp, ep, 1);
      return true;

    // rule 140 "Ч,"
    case 43:
      SetClass(s, 'd');
      Set(s, src::kFlagBefore);
      RebuildSentence();
      return true;

    // rules 161 "ACN", 162 "*PNG"
    case 44:
      if (GbZero(e, kAgrNumber) && (Has(e, src::kAdjectiveReading) || Has(e, sem::kFlagSmallA))) {
        SetClass(e, 'A');
        SetClass(e1, '&');
        RebuildSentence();
      }
      return true;

    // rule 232 "[H?#D]-[IAEG]"
    case 45:
      SetClass(e, 'A');
      Absorb(e, e1, s);
      return true;

    // rule 233 "[H?#]-[ZN]"
    case 46: {
      in_word* after = WordAt(ep + 1);
      SetClass(e, TranHolds(e, 'A') && (Is(after, 'N') || Is(after, 'Z')) ? 'A' : 'N');
      Absorb(e, e1, s);
      return true;
    }

    // rule 234 "H"
    case 47: {
      // Times, ranges and years written in digits.
      goOnAt(2);
      const char* t = s->text;
      if (std::strpbrk(t, ":-/") != nullptr || (TextLength(s) == 4 && std::strncmp(t, "19", 2) == 0)) {
        SetClass(s, 'h');
        RebuildSentence();
      }
      return true;
    }

    // rule 352 "#[ZNA]"
    case 48:
      Absorb(e, s);
      return true;

    // rule 11 "#"
    case 49: {
      goOnAt(1);
      if (MarkIs(s, 'w')) return true;
      std::size_t n = TextLength(s);
      unsigned char last = TextAt(s, n == 0 ? 0 : n - 1);
      if (DigitAt(s, 0) && (_islower(last) || last == '.')) {
        Set(s, sem::kCharacteristic);
      } else if (UpperFrom(s, 0)) {
        SetClass(s, kCapital);
        RebuildSentence();
      }
      return true;
    }

    // rule 236 "H"[ZNA]"
    case 50:
      if (Is(e, 'Z')) SetClass(e, 'N');
      Absorb(e, e1, s);
      return true;

    // rule 129 "H%[ZNA]"
    case 51:
      Absorb(e, e1, s);
      return true;

    // rule 262 "Ф[GГZ]"
    case 52:
      SetClass(e, !EntryIs(s, 'N') && !TranHolds(e, 'N') ? kCapital : 'N');
      SetEntry(e, 'N');
      RebuildSentence();
      return true;

    // rule 258 "[AN]'"
    case 53:
      // A possessive 's.
      if (GbSet(s, kAgrNumber)) {
        SetClass(s, kCyrEf);
        if (EntryIs(s, 'n')) SetEntry(s, 'N');
        SetMark(s, '\'');
        SetClass(e, kDeleted);
        RebuildSentence();
      }
      return true;

    // rules 266 "R<Dd>[spPBJ(=:;*]", 267 "[PB]R"
    case 54: {
      if (MarkIs(s, 'w')) return true;
      in_word* k = WordAt(FirstOfClass(sp, ep, 'R'));
      if (GbIs(k, kAgrPerson, 1)) {
        SetClass(k, '#');
        SetLookupState(k, 0);
        RebuildSentence();
      } else if (Has(k, src::kNoInfinitive)) {
        SetClass(k, 'M');
        RebuildSentence();
      }
      return true;
    }

    // rule 269 "П<A?>[NZG]"
    case 55:
      SetClass(e, 'N');
      SetClass(s, 'w');
      MoveBefore(sp, static_cast<short>(sp + 1), static_cast<short>(ep - sp));
      return true;

    // rule 334 "Y`no`"
    case 57:
    // rule 114 "PЫ"
    case 110:
      SetClass(e, 'D');
      Exchange(sp, ep);
      RebuildSentence();
      return true;

    // rule 340 "`a`I"
    case 58:
      if (Has(e, src::kSubjunctive)) {
        SetClass(e, 'N');
        SetEntry(e, 'N');
      } else {
        SetClass(e, 'A');
      }
      RebuildSentence();
      return true;

    // rules 277 "`us`", 278 "`is`"
    case 59:
      goOnAt(2);
      if (s->mark == 0 && UpperAt(s, 0) && sp >= 2 && LowerAt(before, 0)) {
        MarkUnknownCapital(s);
        RebuildSentence();
      }
      return true;

    // rules 279 "[NZV]/#" -> "#", 280 "`a`[-:,Cj)]" -> "#"
    case 60:
      if (MarkIs(s, 'w')) return true;
      SetLookupState(s, 0);
      return false;

    // rules 281 "х`a`у" -> "@#", 285 "(`i`)" -> "{#}", 286 "(`us`)" -> "{Й}"
    case 61:
      SetLookupState(e1, 0);
      return false;

    // rules 257 "T[PB]" -> "@#", 259 "ФV" -> "@#", 260 "[T/]`a`" -> ".#"
    case 62:
      SetLookupState(e, 0);
      SetMark(e, '=');
      return false;

    // rule 264 "Ф<AD>[NЙ]"
    case 63:
      goOnAt(1);
      if (EntryIs(s, '?') && EntryIs(e, '?')) {
        SetClass(s, kCapital);
      } else if (!Has(s, src::kAdjectiveReading) || Has(s, sem::kSingularity)) {
        SetClass(s, 'N');
      } else {
        SetClass(s, 'A');
        SetFormCode(s, 'A');
      }
      RebuildSentence();
      return true;

    // rule 75 ",x"
    case 64:
      if (question) {
        SetClass(s, ';');
        RebuildSentence();
      }
      return true;

    // rules 288 "Й[,С-][NZ]", 289 "[NZ][,С-]Й"
    case 65: {
      goOnAt(1);
      const short kp = Is(s, kCapital) ? ep : sp;
      in_word* k = WordAt(kp);
      in_word* beforeK = WordAt(kp - 1);
      if (UpperAt(k, 0) && beforeK != nullptr && !Is(beforeK, 'T') && !Has(k, src::kFlagSmallW) &&
          !Has(k, sem::kTime)) {
        SetClass(k, kCapital);
        if ((EntryIs(s, '?') && !Has(e, src::kProperNoun)) || Has(e, sem::kName)) SetLookupState(e, 0);
        RebuildSentence();
      }
      return true;
    }

    // rule 217 "N[ANZФ]"
    case 66:
      goOnAt(2);
      if (Has(s, src::kFlagSmallW) && UpperAt(e, 0)) {
        SetClass(s, kCapital);
        SetClass(e, kCapital);
        RebuildSentence();
      }
      return true;

    // rules 122 "[NVAGZ]Й", 123 "[NVAGZ]Й"
    case 67:
      if (Has(e, src::kFlagY) && UpperAt(s, 0)) {
        SetClass(s, kCapital);
        Set(s, src::kFlagY);
        RebuildSentence();
      }
      return true;

    // rule 13 "[NVA]~[хуw]"
    case 68: {
      // A name that the subject of the text (computing) makes likely.
      goOnAt(1);
      bool shaped = (Has(s, sem::kObject) && Has(s, sem::kFlag1) && UpperAt(s, 1)) ||
                    (Has(s, sem::kObject) && Has(s, sem::kFlag2) && UpperAt(s, 0));
      if (shaped && (NoteLabel("инф"_w1251, 0) || NoteLabel("инф"_w1251, 1))) {
        MarkUnknownCapital(s);
        RebuildSentence();
      }
      return true;
    }

    // rule 124 "V~w"
    case 69:
      goOnAt(1);
      if (UpperAt(s, 1) && Has(s, sem::kName) && GbZero(s, kAgrNumber)) {
        MarkUnknownCapital(s);
        RebuildSentence();
      }
      return true;

    // rule 287 "BZ<D>[AOTNЙ]"
    case 70:
      if (GbZero(s1, kAgrNumber)) {
        SetClass(s1, 'V');
      } else {
        SetClass(s1, 'N');
        SetClass(s, 'P');
      }
      RebuildSentence();
      return true;

    // rule 284 "й~[]<-#Й>й"
    case 71:
      SetClass(s1, kCapital);
      SetLookupState(s1, 0);
      SetClass(s, '{');
      SetGb(s, kAgrAspect, 1);
      SetClass(e, '}');
      RebuildSentence();
      return true;

    // rule 292 "NЙ"
    case 72:
      if (Has(s, src::kFlagSmallW)) {
        SetClass(s, kCapital);
        RebuildSentence();
      }
      return true;

    // rule 126 "V<#>[VXв]"
    case 73: {
      goOnAt(1);
      // A line's first word is capitalised as the line's: a verb there
      // before an -s form that may be a plural noun is a command and its
      // object (Apply changes: Применить изменения), not a name and its
      // verb.
      const std::size_t n = strnlen(e->text, sizeof e->text);
      const bool commandObject = sp == 1 && n > 2 && (e->text[n - 1] == 's' || e->text[n - 1] == 'S') &&
                                 MarksNoun(e->tran_buf) && s->lemma == nullptr && Is(e, 'V');
      if (commandObject) return true;
      if (UpperAt(s, 0) && LowerAt(e, 0) && GbZero(s, kAgrNumber)) {
        MarkUnknownCapital(s);
        RebuildSentence();
      }
      return true;
    }

    // rule 163 "`no`"
    case 74:
      goOnAt(1);
      if (sp >= 2 && UpperAt(s, 0) && LowerAt(s, 1)) {
        SetClass(s, '#');
        SetLookupState(s, 0);
        if (Is(before, 'Z')) SetClass(before, 'N');
        RebuildSentence();
      }
      return true;

    // rule 189 "NCG~[TMO]"
    case 75:
      goOnAt(2);
      SetClass(e1, 'N');
      if (EntryIs(s, 'G')) SetClass(s1, '&');
      RebuildSentence();
      return true;

    // rule 125 "[NZ]H,Й"
    case 76:
      if (UpperAt(s, 0)) {
        SetClass(s, kCapital);
        SetEntry(s, '?');
        SetClass(s1, 'w');
        RebuildSentence();
      }
      return true;

    // rule 33 "ZAB"
    case 77:
      if (Has(e1, src::kGovernsInfinitive)) {
        SetClass(s, 'N');
        RebuildSentence();
      }
      return true;

    // rule 144 "x<DdKk>Z"
    case 79:
      SetClass(e, MarkIs(s, 'w') && Has(s, src::kFlagT) ? 'N' : 'V');
      RebuildSentence();
      return true;

    // rule 177 "V<$>PG"
    case 80:
      if (Has(s, src::kGerund) && src::PrepositionLetter(s) == kLetterDe && src::PrepositionLetter(e1) == kLetterDe) {
        SetTranMarker(s, kCyrBe);
        SetClass(e1, 'b');
        SetClass(e, 'V');
        RebuildSentence();
      }
      return true;

    // rules 181 "`find`мG" -> "V V", 183 "`just`[euEъ]" -> "D"
    case 81:
      SetTranMarker(s, kCyrGe);
      return false;

    // rule 178 "PG"
    case 82:
    // rule 188 "[PTIs]G"
    case 98:
      if (PrepositionBeforeIng(s, e, row.action == 82)) RebuildSentence();
      return true;

    // rule 179 "PDG"
    case 83:
      SetClass(s, 'B');
      SetClass(e, 'V');
      RebuildSentence();
      return true;

    // rule 270 "П"
    case 84:
      return IntoRuSynt1Case(row, m);

    // rule 180 "V<$>Pшb"
    case 85:
      if (Has(s, src::kGerund) && src::PrepositionLetter(s) == kLetterDe) {
        SetTranMarker(s, kCyrBe);
        SetClass(e1, kDeleted);
        SetClass(e2, kDeleted);
        RebuildSentence();
      }
      return true;

    // rule 10 "?"
    case 86:
      // An unknown word: a capital in it makes it a name.
      goOnAt(1);
      SetLookupState(s, 0);
      if (UpperAt(s, 0) || UpperAt(s, 1)) {
        SetClass(s, kCapital);
        SetEntry(s, '?');
        RebuildSentence();
      } else if (UpperFrom(s, 2)) {
        SetClass(s, kCapital);
        RebuildSentence();
      }
      return true;

    // rule 29 "н"
    case 87:
      goOnAt(1);
      if (sp >= 2 && UpperAt(s, 0)) {
        SetClass(s, 'N');
        RebuildSentence();
      }
      return true;

    // rule 353 "N[NZA]"
    case 88:
      goOnAt(1);
      if (Has(s, sem::kName) && UpperAt(s, 0) && !Has(s, src::kFlagZ) && Has(e, src::kFlagSmallW)) {
        SetClass(s, kCapital);
        SetEntry(s, kCapital);
        RebuildSentence();
      } else if (Has(s, src::kProperNoun) && UpperAt(s, 0) && UpperAt(e, 0)) {
        SetClass(s, kCapital);
        SetClass(e, kCapital);
        SetEntry(s, kCapital);
        SetLookupState(e, 0);
        Set(s, src::kProperNoun);
        RebuildSentence();
      }
      return true;

    // rule 30 "GN"
    case 89:
      if (Has(e, sem::kTime)) {
        SetClass(s, 'A');
        RebuildSentence();
      }
      return true;

    // rule 96 "N(#)"
    case 91:
      // "N(s)": a plural ending in brackets.
      if (e1 != nullptr && zq::AsciiEqualNoCase(e1->text, "s") && GbZero(s, kAgrNumber)) {
        SetClass(e1, '=');
        SetLookupState(e1, kFixed);
      } else {
        SetClass(e1, kCapital);
      }
      SetClass(s1, '{');
      SetClass(e, '}');
      RebuildSentence();
      return true;

    // rule 361 "}[,C]{"
    case 92:
      goOnAt(2);
      SetClass(s1, '&');
      RebuildSentence();
      return true;

    // rule 187 "TG[AN]"
    case 94:
      SetClass(s1, Has(s1, src::kVerbNotGerund) ? 'N' : 'A');
      RebuildSentence();
      return true;

    // rule 97 "y"
    case 95:
      if (Has(s, src::kFlagSmallS)) {
        SetClass(s, 'v');
        RebuildSentence();
      }
      return true;

    // rule 48 "BYE[*PJ]"
    case 96:
      SetClass(s1, kDeleted);
      SetClass(e1, 'V');
      SetGb(e1, kAgrAspect, 1);
      SetGb(e1, kAgrTense, 0);
      RebuildSentence();
      return true;

    // rule 171 "[AN]`of`<D>[Gщ]"
    case 97:
      if ((Has(s, src::kGerund) || Has(s, src::kGovernsInfinitive)) && !Has(s, src::kNotGerund)) {
        SetClass(e, 'V');
        SetClass(s1, 'b');
        Set(s, sem::kCondition);
        RebuildSentence();
      }
      return true;

    // rules 208 "*TZCV", 209 "T<A>V", 210 "N/V", 211 "*EV", 212 "*V[^xXY]"
    case 99: {
      in_word* k = WordAt(FirstOfClass(sp, ep, 'V'));
      if (UpperAt(k, 0)) {
        SetClass(k, kCapital);
        SetLookupState(k, 0);
        RebuildSentence();
      }
      return true;
    }

    // rule 213 "t"
    case 100:
      if (UpperAt(s, 1)) {
        SetClass(s, kCapital);
        RebuildSentence();
      }
      return true;

    // rule 215 "tCt" -> "@&"
    case 101:
      SetGb(e, kAgrNumber, 1);
      SetGb(s, kAgrNumber, 1);
      return false;

    // rule 216 "t~[]"
    case 102:
      goOnAt(1);
      if (GbSet(s, kAgrGender) && UpperAt(e, 0) && LowerAt(e, 1)) {
        SetClass(e, kCapital);
        if (!Has(e, src::kProperNoun)) SetLookupState(e, 0);
        RebuildSentence();
      }
      return true;

    // rule 151 "Е"
    case 103:
      goOnAt(1);
      if (UpperAt(s, 0) && Has(s, sem::kName) && sp >= 2) {
        SetClass(s, kCapital);
        Set(s, src::kProperNoun);
        SetLookupState(s, 0);
      } else {
        SetClass(s, 'E');
      }
      RebuildSentence();
      return true;

    // rule 20 "TA*"
    case 104:
      // An article before an adjective at the end: an empty article word.
      if (!Has(e1, src::kNounReading)) {
        if (in_word* t = NewRuleWord(kCyrTe, "")) {
          SetGb(t, kAgrGender, 1);
          InsertBefore(t, ep);
        }
      } else {
        SetClass(e1, 'N');
        RebuildSentence();
      }
      return true;

    // rules 298 "[(*;]`general`[)*]", 299 "*`direction``for`"
    case 105:
      SetTranMarker(next_word(s), kCyrDe);
      return true;

    // rule 41 "TT"
    case 106:
      SetClass(Has(s, src::kFlagSmallN) ? e : s, kDeleted);
      RebuildSentence();
      return true;

    // rule 19 "TZ[,C]Z"
    case 107:
      if (LowerAt(s, 0) && UpperAt(s1, 0) && UpperAt(e, 0)) {
        SetClass(s1, 'N');
        SetClass(e1, '&');
        SetClass(e, 'N');
        RebuildSentence();
      }
      return true;

    // rule 112 "c[dANZ]TNЫ"
    case 108:
    // rule 113 "c[dANZ]Ы"
    case 109:
      // "such a", "so ... a": the adjective and its degree word moved.
      SetClass(s, kDeleted);
      SetGb(e, kAgrTense, 0);
      SetMark(e, 'w');
      SetClass(row.action == 108 ? s1 : e1, 'A');
      SetClass(e2, kDeleted);
      MoveBefore(static_cast<short>(sp + 1), ep, 1);
      return true;

    // rule 53 "XSE"
    case 111:
      if (Has(e1, src::kAdverbReading)) {
        SetClass(e1, 'D');
        RebuildSentence();
      }
      return true;

    // rule 42 "[*х]XRG"
    case 112:
      Exchange(static_cast<short>(sp + 1), static_cast<short>(ep - 1));
      return true;

    // rule 170 "ZN"
    case 113:
      if (Has(s, sem::kCharacteristic) && Has(s, src::kFlagX)) {
        Clear(e1, src::kAdjectiveReading);
        Clear(s, src::kFlagX);
        Clear(s, sem::kCharacteristic);
      }
      return true;

    // rule 94 "TД"
    case 114:
      SetClass(e, Has(s, src::kFlagSmallF) ? 'A' : 'N');
      RebuildSentence();
      return true;

    // rule 58 "x<KDd>Y<dDK>E"
    case 116: {
      if (!Has(s, src::kSubjunctive)) SetClass(s, kDeleted);
      SetClass(WordAt(FirstOfClass(sp, ep, 'Y')), 'D');
      SetClass(e, 'V');
      SetFormCode(e, 'F');
      SetGb(e, kAgrShort, 1);
      SetGb(e, kAgrPassive, 1);
      Set(e, src::kPassive);
      Set(e, src::kPerfective);
      RebuildSentence();
      return true;
    }

    // rules 59 "X<KDd>ш<dDK>E" -> " $ $V", 62 "KXkDE" -> "@ DV"
    case 117:
      SetGb(e, kAgrFlags, static_cast<unsigned char>(e->agr[kAgrFlags] | kFlReflexive));
      TakeGb(e, s, kAgrNumber);
      TakeGb(e, s, kAgrTense);
      TakeGb(e, s, kAgrPerson);
      return false;

    // rule 60 "X<KkdDх>G"
    case 118:
      if (!Has(s, sem::kSubject)) {
        SetClass(s, kDeleted);
        SetClass(e, 'V');
        TakeGb(e, s, kAgrNumber);
        TakeGb(e, s, kAgrTense);
        TakeGb(e, s, kAgrPerson);
        Set(e, src::kNotPerfective);
        RebuildSentence();
      } else {
        SetClass(e, 'V');
        SetGb(e, kAgrAspect, 1);
        if (in_word* b = NewRuleWord('b', "в том, чтобы"_w1251)) InsertBefore(b, ep);
      }
      return true;

    // rule 61 "Y<CKkdD,х>[Eue]"
    case 119:
      SetClass(s, kDeleted);
      if (before == nullptr || !Is(before, 'B')) {
        SetClass(e, 'V');
        TakeGb(e, s, kAgrPerson);
        TakeGb(e, s, kAgrNumber);
        if (!Has(e, src::kNotPerfective)) {
          SetGb(e, kAgrAspect, 1);
          Set(e, src::kPerfectiveOnly);
        }
        SetGb(e, kAgrTense, 1);
        SetEntry(e, 'E');
      } else {
        SetClass(before, kDeleted);
        SetClass(e, 'e');
      }
      SetGb(e, kAgrPassive, 0);
      RebuildSentence();
      return true;

    // rule 55 "в<KdDNху>[ZV]"
    case 120:
      if (GbZero(e, kAgrNumber)) {
        TakeGb(e, s, kAgrTense);
        TakeGb(e, s, kAgrPerson);
      }
      SetClass(s, kDeleted);
      if (Is(e, 'P')) SetGb(e, kAgrCase, kCaseBitAccusative);
      SetClass(e, 'V');
      if (GbSet(e, kAgrPerson)) SetMark(e, 'p');
      RebuildSentence();
      return true;

    // rule 50 "[KD][EV]"
    case 121:
      if (MarkIs(s, 'w') && MarkIs(e, 'w') && (GbSet(s, kAgrPerson) || GbSet(s, kAgrTense))) {
        TakeGb(e, s, kAgrTense);
        TakeGb(e, s, kAgrPerson);
      }
      return true;

    // rule 52 "DA"
    case 122:
      if (MarkIs(s, 'w') && MarkIs(e, 'w')) Absorb(e, s);
      return true;

    // rule 21 "[*,]<dDK>ZR"
    case 123:
      if (Has(e, src::kFlagSmallN) && GbZero(e1, kAgrPerson)) {
        SetClass(e, 'M');
        SetClass(e1, 'V');
        RebuildSentence();
      }
      return true;

    // rule 363 "[ONЙ]"
    case 124:
      // Subject labels that later sentences weigh.
      goOnAt(1);
      if (Has(s, src::kAnimate))
        addlab(engine, 1, "anim", 0, 0);
      else if (Has(s, sem::kTime))
        addlab(engine, 1, "time", 0, 0);
      return true;

    // rule 12 "[ZVEGNAЙD]"
    case 125:
      return IntoRuSynt1Case(row, m);

    // rules 168 "~[*T][AN]Й", 169 "~[T*][AN]Й"
    case 128:
      if ((EntryIs(e, '?') || e->entry_cls == 0) && UpperAt(e1, 0) && GbZero(e1, kAgrNumber)) {
        SetClass(e1, kCapital);
        SetEntry(e1, '?');
        RebuildSentence();
      }
      return true;

    // rule 51 "Nw"
    case 129:
      return IntoRuSynt1Case(row, m);

    // rule 362 "XP"
    case 130:
      if (src::PrepositionLetter(e) == kLetterI) {
        SetClass(e, 'D');
        RebuildSentence();
      }
      return true;

    // rule 167 "~TeЙ"
    case 131:
      if (EntryIs(e, '?') && UpperAt(e1, 1)) {
        SetClass(e1, kCapital);
        SetEntry(e1, '?');
        RebuildSentence();
      }
      return true;

    // rule 63 "V<RSM>B[*:]"
    case 133:
      if (Has(s, src::kGovernsInfinitive)) {
        SetTranMarker(s, kCyrBe);
        SetClass(e1, 'b');
        RebuildSentence();
      }
      return true;

    // rule 250 "Pa"
    case 134:
      if (Has(e, src::kSuperlative)) {
        SetClass(e, 'i');
        RebuildSentence();
      }
      return true;

    // rule 54 "Bвв"
    case 135:
      if (in_word* comma = NewRuleWord('j', ",")) InsertBefore(comma, ep);
      return true;

    // rule 26 "~[TP]NH-H"
    case 136:
      // "No. 5-7" and the like: the number range moved next to its noun.
      if (Has(s1, src::kProperNoun) && Has(s1, sem::kTime) && GbZero(s1, kAgrNumber) && TextLength(e) < 3) {
        Set(e, sem::kTime);
        Set(e2, sem::kTime);
        MoveBefore(static_cast<short>(sp + 1), static_cast<short>(ep - 2), 3);
      }
      return true;

    // rule 27 "~[TP]NH"
    case 137:
      if (Has(s1, src::kProperNoun) && Has(s1, sem::kTime) && GbZero(s1, kAgrNumber) && TextLength(e) < 3) {
        Set(e, sem::kTime);
        Exchange(static_cast<short>(sp + 1), ep);
      } else {
        if (!UpperAt(s1, 0)) {
          SetClass(e, '#');
          Set(e, sem::kNumber);
        } else {
          SetClass(s1, kCapital);
          SetClass(e, kCapital);
        }
        RebuildSentence();
      }
      return true;

    // rule 25 "P<T>HN"
    case 138:
      if (Has(e, src::kProperNoun) && Has(e, sem::kTime)) {
        SetClass(s, 'T');
        SetTranslation(s, "");
        RebuildSentence();
      }
      return true;

    // rule 116 "cdc"
    case 139:
      SetClass(s, 'D');
      SetTranMarker(s, '1');
      SetClass(e1, 'D');
      SetClass(e, 'D');
      RebuildSentence();
      return true;

    // rule 313 "C<A>N<NP>,T"
    case 140:
      SetClass(WordAt(FirstOfClass(sp, ep, ',')), ';');
      RebuildSentence();
      return true;

    // rule 18 "Z[sT]"
    case 142:
      if (Has(s, src::kThatClause) || Has(s, src::kPurposeClause)) {
        SetClass(s, 'V');
        if (Is(e, 's')) SetClass(e, 'J');
        RebuildSentence();
      }
      return true;

    // rule 186 "JG"
    case 143:
      if (Has(s, src::kFlagSmallF)) {
        SetClass(e, 'N');
        RebuildSentence();
      }
      return true;

    // rule 227 "NCNG*"
    case 144:
      Clear(s, src::kAdjectiveReading);
      Clear(e2, src::kAdjectiveReading);
      SetClass(s1, '&');
      SetClass(e1, 'N');
      RebuildSentence();
      return true;

    default:
      return false;
  }
}
