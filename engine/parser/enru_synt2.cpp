// English to Russian first analysis, table 2: the actions over the words.
// They settle verb forms and auxiliaries (the tense, person, number and
// form bytes and the verb form letter that the generator reads),
// participles and gerunds, subordinate clauses, the prepositions and cases
// that an entry governs, and words that stay untranslated.

#include <cstring>

#include "common/char_class.h"
#include "common/cp_literal.h"
#include "engine/parser/enru_actions.h"
#include "engine/parser/parser_base.h"

using namespace zq::enru;
using namespace zq::literals;

namespace {

constexpr unsigned char kZe = "З"_c1251;  // a past participle read as a verb form
constexpr char kComma[] = ",";

// The preposition number that an entry governing a case keeps in E6.
unsigned PrepositionNumber(const in_word* w) { return (w->src_gram.w[6] >> 19) & 0x1Fu; }

// Any of the cases that an entry names (E1 bits 16 to 21).
bool NamesACase(const in_word* w) { return (w->src_gram.w[1] & (0x3Fu << 16)) != 0; }

}  // namespace

// The match runs from m.start to m.end, both included, and row.action picks the case. A case that
// breaks goes through the tail, which rebuilds the sentence if `set` recorded a change and returns
// true. A case that returns by itself skips that rebuild, so it must not have written a class
// through `set`; such cases touch only grammar bytes, marks, features and translations.
bool CEnRuParser::SyntTable2Case(const RuleRow& row, RuleMatch& m) {
  const int s = m.start;
  const int e = m.end;
  in_word* ws = WordAt(s);
  in_word* we = WordAt(e);
  // Neighbours are counted from both ends of the match, so names can share one record. With s = 4
  // and e = 5, s1 is the same word as we, e1 the same as ws, and e2 the same as before; an edit
  // through one name then shows through the other.
  in_word* s1 = WordAt(s + 1);
  in_word* s2 = WordAt(s + 2);
  in_word* e1 = WordAt(e - 1);
  in_word* e2 = WordAt(e - 2);
  in_word* before = WordAt(s - 1);
  // A class written here reaches the class string through the rebuild at
  // the end of the case; the rows that ask for none write with SetClass.
  ClassChanges set;
  switch (row.action) {
    case 1:
      if (GbSet(ws, kAgrTense) && E(s1, 5, 30) && E(s1, 5, 29)) {
        set(ws, ' ');
        set(s1, 'v');
        SetE(s1, 5, 6);
        // The whole six-bit form kind is replaced, not or-ed in: low bits 0x2B become 0x04, and
        // the bits above them stay.
        SetE2Low6(s1, 4);
        if (Is(we, 'Z')) set(we, 'V');
      }
      break;
    case 2:
      if (E(ws, 5, 6)) {
        set(ws, 'v');
        SetE2Low6(ws, 4);
        if (Is(we, 'Z')) set(we, 'V');
        SetE(we, 1, 8);
      }
      break;
    case 3:
      if ((E(ws, 5, 2) || E(ws, 5, 3)) && (E(s1, 5, 2) || E(s1, 5, 3))) {
        set(s1, 's');
        // The entry class is written along with the class because other cases test it: case 30
        // accepts a first word whose entry class is 's', and case 114 leaves such a word alone.
        s1->entry_cls = 's';
        set(e1, 'R');
        set(we, Is(we, "щ"_c1251) ? 'Y' : 'V');
      }
      break;
    case 4:  // "of" after a word that governs a preposition and its case
      if (E6Letter(ws) == "е"_c1251 && !MarkIs(we, 'w') && !S(ws, 4)) {
        SetGb(we, kAgrAspect, 0);
        SetE(we, 4, 27);
        SetE(ws, 1, 8);
        // Bit 14 is tested before bit 18, so an entry with both takes the first branch. With
        // neither, only the aspect byte and the two marks above are written, and the translation
        // stays.
        if (E(ws, 6, 14)) {
          ws->feat = static_cast<char>("Р"_c1251);
          we->mark = 'P';
          // The number sits in bits 19 to 23 of grammar word 6: 0x180000 shifted right by 19 gives
          // 3, which selects this preposition. Any other number leaves the translation as it was,
          // though feature and mark are set.
          if (PrepositionNumber(ws) == 3) SetTranslation(we, "из"_w1251);
        } else if (E(ws, 6, 18)) {
          ws->feat = static_cast<char>("П"_c1251);
          we->agr[kAgrCase] = 32;
          we->mark = 'P';
          if (PrepositionNumber(ws) == 1) SetTranslation(we, "о"_w1251);
        }
      }
      break;
    case 5:
      set(ws, ' ');
      set(we, 'V');
      we->agr[kAgrTense] = we->agr[kAgrPassive] = we->agr[kAgrAspect] = 0;
      TakeGb(we, ws, kAgrPerson);
      break;
    case 6:
      set(ws, S(ws, 25) && IsAny(we, "HI") ? 'P' : 'O');
      SetE(ws, 1, 8);
      break;
    case 7:
      // Changes nothing; only the result counts: false when the last word has a number byte that
      // is set.
      return !GbSet(we, kAgrNumber);
    case 8:
      // This clearing must come before the next test, since E4.24 is one of the two ways to 'A'
      // there. A capitalised word before a lower-case one then becomes an adjective only through
      // S.16. With s at least 2, the first word after the opening bound is left out, as its
      // capital says nothing.
      if (s >= 2 && before != nullptr && !Is(before, "х"_c1251) && UpperAt(ws, 0) && LowerAt(we, 0) &&
          !S(ws, 15) && !S(ws, 24) && !S(ws, 14) && !E(ws, 5, 8))
        ClearE(ws, 4, 24);
      if (GbZero(ws, kAgrNumber) && (S(ws, 16) || E(ws, 4, 24))) set(ws, 'A');
      m.resume = static_cast<short>(s);
      break;
    case 9:
      if (GbZero(e1, kAgrNumber) && S(e1, 16)) set(e1, 'A');
      break;
    case 10:
      we->agr[kAgrFlags] |= 1;
      we->agr[kAgrTense] = 0;
      we->agr[kAgrPerson] = 3;
      we->mark = 'J';
      return false;
    case 11:
      // The class is set before any test of it could tell an -ed form:
      // tense and aspect become 1 on every match.
      set(we, 'V');
      we->agr[kAgrPassive] = 0;
      we->agr[kAgrTense] = we->agr[kAgrAspect] = 1;
      break;
    case 12:
      we->agr[kAgrTense] = we->agr[kAgrPassive] = 0;
      return false;
    case 13:
      if (E(s1, 4, 30)) set(s1, 'V');
      break;
    case 14:
      if (Is(ws, 'T') && GbSet(e1, kAgrNumber) && GbZero(we, kAgrNumber)) set(we, 'N');
      break;
    case 15:
      set(e1, 'N');
      if (S(e1, 4)) e1->feat = static_cast<char>("Т"_c1251);
      break;
    // FindFirst looks from s + 1 up to but not including e, so neither end of the match can be the
    // word that is changed.
    case 16:
      set(FindFirst(s + 1, e, "E"), 'A');
      break;
    case 17:
      set(WordAt(FirstOfClass(s, e, 'Z')), 'N');
      break;
    case 18: {
      // LastOf walks down from e to s, both included, so of two such words the later one becomes
      // the verb.
      in_word* k = WordAt(LastOf(s, e, "eu"));
      set(k, 'V');
      SetGb(k, kAgrTense, 0);
      break;
    }
    case 19: {  // "let X and Y do": the imperative of the first person
      set(FindFirst(s + 1, e, "M"), 'R');
      set(ws, 'f');
      set(we, 'V');
      we->agr[kAgrTense] = 2;
      we->agr[kAgrAspect] = 1;
      set(s2, '&');
      break;
    }
    case 20:
      if (MarkIs(s1, '\'')) set(s1, 'Y');
      break;
    case 21:
      // Two ways out: the 'U' reading breaks, so that the class string is rebuilt, while the
      // reading below writes only bytes and marks and returns false.
      if (E(ws, 4, 31) && Is(before, 'N') && !Is(we, 'G')) {
        set(ws, 'U');
        break;
      }
      we->mark2 = 'F';
      we->agr[kAgrPerson] = 3;
      if (!E(we, 4, 17)) {
        we->agr[kAgrAspect] = we->agr[kAgrShort] = we->agr[kAgrPassive] = 1;
      } else {
        we->agr[kAgrTense] = 0;
        // Or-ing keeps flags set by earlier actions: 0x02 becomes 0x0B.
        we->agr[kAgrFlags] |= 1 | 8;
      }
      return false;
    case 22:
      if (E(ws, 1, 15) && e1 != nullptr) {
        e1->feat = static_cast<char>("х"_c1251);
        e1->agr[kAgrTense] = 1;
        e1->agr[kAgrFlags] |= 2;
        SetE(e1, 4, 28);
        SetE(e1, 4, 21);
        SetE(e1, 5, 2);
      }
      return false;
    case 23:
      if (GbZero(we, kAgrPassive)) {
        set(we, 'V');
        we->agr[kAgrTense] = 0;
      }
      break;
    case 24:
      we->mark2 = 'X';
      we->agr[kAgrAspect] = we->agr[kAgrShort] = we->agr[kAgrPassive] = 1;
      we->agr[kAgrFlags] |= 2;
      return false;
    case 25:
      we->agr[kAgrTense] = 1;
      SetE(we, 4, 17);
      return false;
    case 26: {  // "has been done", "had been done": the passive
      set(WordAt(FirstOfClass(s + 1, e, "ъ"_c1251)), ' ');
      set(ws, ' ');
      // The compound form is built unless a 'B' without E4.0 stands before the match. In that case
      // the 'B' is blanked instead and the last word becomes 'e'.
      if (before == nullptr || !Is(before, 'B') || E(before, 4, 0)) {
        // A word with E5.6 is taken as a participle only when a 'P' follows it in the queue;
        // otherwise the else branch makes it a 'v' with person 3.
        if (!E(we, 5, 6) || Is(After(we), 'P')) {
          set(we, kZe);
          we->agr[kAgrAspect] = 1;
          TakeGb(we, ws, kAgrPerson);
          // E4.19 separates the two readings of the participle: without it the passive and short
          // bytes are set, with it the word gets tense 1 and its passive byte is cleared.
          if (!E(we, 4, 19)) {
            we->mark2 = 'X';
            we->agr[kAgrShort] = we->agr[kAgrPassive] = 1;
            SetE(we, 1, 11);
            SetE(we, 1, 9);
          } else {
            we->agr[kAgrTense] = 1;
            we->agr[kAgrFlags] |= 1;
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
    case 27:
      TakeGb(we, ws, kAgrTense);
      TakeGb(we, ws, kAgrPerson);
      return false;
    case 28:
      // Cases 26 and 96 look for this bit on a 'B' standing before their match: with it they go on
      // to build the verb form, without it they do not.
      SetE(we, 4, 0);
      break;
    case 29:
      we->agr[kAgrFlags] |= 1 | 4;
      we->agr[kAgrTense] = 0;
      return false;
    case 30:
      if ((E(ws, 2, 7) || EntryIs(ws, 's')) && (E(we, 4, 26) || E(we, 5, 3) || E(we, 5, 2))) {
        SetTranslation(ws, "");
        ws->agr[kAgrGender] = 0;
        set(we, 'D');
        SetE(s1, 4, 28);
        // The second word loses its translation only when its tense byte is 0; a word that carries
        // a tense is still translated.
        if (GbZero(s1, kAgrTense)) SetTranslation(s1, "");
        // The letter matters to case 96, where a 'b' before the match speaks for the active form,
        // while a 'B' without E4.0 stops the action.
        if (Is(WordAt(e + 1), 'B')) set(WordAt(e + 1), 'b');
      }
      break;
    case 31:
      we->agr[kAgrAspect] = 1;
      return false;
    case 32:
      set(ws, 'E');
      // Entry classes are compared as exact bytes, so this 'e' does not pass the tests for 'E' in
      // cases 108 and 109.
      ws->entry_cls = 'e';
      ws->agr[kAgrTense] = 1;
      m.resume = static_cast<short>(s + 1);
      break;
    case 33:
      if (!E(ws, 4, 14) && E(ws, 4, 25)) set(ws, 'N');
      break;
    case 34:
      if (E(s1, 4, 24)) set(s1, 'A');
      m.resume = static_cast<short>(s + 1);
      break;
    case 35:
      ws->agr[kAgrPerson] = 3;
      we->agr[kAgrAspect] = 1;
      return false;
    case 37:
      we->agr[kAgrCase] = 8;
      return false;
    case 38:
      // E4.26 wins over the translation marks. After that the mark that comes first in the
      // translation decides: N before A gives 'N'. With neither, the class stays.
      if (E(we, 4, 26)) {
        set(we, 'd');
      } else if (char letter = FirstInTran(we, "AN"); letter != '\0') {
        set(we, static_cast<unsigned char>(letter));
      }
      break;
    case 40: {
      in_word* k = WordAt(FirstOfClass(s + 1, e, 'Z'));
      if (GbZero(k, kAgrNumber))
        set(k, E(k, 4, 24) ? 'A' : 'N');
      else
        set(k, 'V');
      RebuildSentence();
      m.stop = true;
      break;
    }
    case 42:
      SetClass(s1, 'S');
      if (s1 != nullptr) s1->feat = static_cast<char>("и"_c1251);
      InsertNewWord(e, 's', ", что"_w1251, 's');
      break;
    case 43: {
      in_word* k = WordAt(FirstOfClass(s, e, 'e'));
      if (E(k, 4, 25) && !MarkIs(k, 'w')) SetClass(k, 'N');
      // SetClass does not record a change in `set`, so the flag is raised by hand to get the
      // rebuild.
      set.changed = true;
      break;
    }
    case 44:
      if (MarkIs(we, 'w')) we->agr[kAgrAspect] = 1;
      break;
    case 45:
      if (E(ws, 4, 28) && GbZero(we, kAgrPassive)) {
        set(we, 'V');
        we->agr[kAgrTense] = 0;
      }
      break;
    case 46: {
      // Unlike case 38, a translation with neither mark still changes the class, to 'A'.
      char letter = FirstInTran(e1, "AN");
      set(e1, letter != '\0' ? static_cast<unsigned char>(letter) : 'A');
      if (Is(we, 'Z') && GbZero(we, kAgrNumber)) set(we, 'N');
      break;
    }
    // Here an N anywhere in the translation is enough, even after an A; the order of the marks
    // does not count as it does with FirstInTran.
    case 47:
      set(s1, TranHolds(s1, 'N') || std::strstr(TranOf(s1), "n.") != nullptr ? 'N' : 'A');
      break;
    case 48:
      if (!E(we, 1, 29)) {
        we->agr[kAgrFlags] |= 1;
        we->agr[kAgrTense] = 0;
      } else {
        we->agr[kAgrAspect] = we->agr[kAgrPassive] = we->agr[kAgrShort] = 1;
      }
      return false;
    case 49:
    case 50: {
      in_word* k = WordAt(FirstOfClass(s, e, 'O'));
      // Action 49 needs only the two marks on the 'O' itself; action 50 also asks for E5.4 on the
      // first word.
      if ((row.action == 49 || E(ws, 5, 4)) && E(k, 1, 7) && E(k, 1, 1)) set(k, 'M');
      break;
    }
    case 51:  // a verb governing a gerund or infinitive
      // All three conditions guard the whole action: a word that already has a passive or flags
      // byte set, or lacks E4.5, leaves the match untouched. Case 126 is one place that sets E4.5.
      if (GbZero(ws, kAgrPassive) && GbZero(ws, kAgrFlags) && E(ws, 4, 5)) {
        if (IsAny(ws, "ZE")) set(ws, 'V');
        if (Is(e1, 'O'))
          set(e1, 'M');
        else if (Is(e1, 'B'))
          set(e1, 'b');
        if (E(ws, 5, 6)) {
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
    case 53: {  // question order: the auxiliary and its subject change places
      if (Is(ws, 'x') && E(ws, 4, 23)) break;
      if (Is(ws, 'x')) {
        SetClass(ws, ' ');
        we->agr[kAgrTense] = 2;
        we->agr[kAgrAspect] = 1;
      }
      if (before != nullptr && !Is(before, 'Q')) {
        we->agr[kAgrFlags] |= 0x10;
        SetE(we, 4, 15);
      }
      // The last 'R' strictly inside the match is taken: with s = 2, e = 6 and an 'R' at 3 and at
      // 5, positions 2 and 5 change places. Without one, LastOf gives -1 and s is exchanged with
      // itself, so the order stays.
      int k = LastOf(s + 1, e - 1, "R");
      Exchange(s, k >= 0 ? k : s);
      set.changed = true;
      break;
    }
    case 54:
      if (GbZero(s1, kAgrTense)) {
        SetClass(s2, 'm');
        SetClass(s1, ' ');
        set.changed = true;
      } else {
        // With a tense on the second word no class changes; the sentence is marked as a question
        // instead. The aspect byte and E1.8 below are written either way.
        sentence_mark = '?';
      }
      we->agr[kAgrAspect] = 1;
      SetE(we, 1, 8);
      break;
    case 55:
      // The second letter of the first word must be lower-case, so "New" can pass but "USA"
      // cannot. One S.9 among the three words is enough.
      if (UpperAt(ws, 0) && UpperAt(e1, 0) && UpperAt(we, 0) && LowerAt(ws, 1) &&
          (S(ws, 9) || S(e1, 9) || S(we, 9)) && GbZero(e1, kAgrNumber)) {
        set(ws, "Й"_c1251);
        ws->agr[kAgrPerson] = 3;
      }
      m.resume = static_cast<short>(s);
      break;
    case 56: {
      ws->agr[kAgrFlags] |= 0x10;
      SetE(ws, 4, 16);
      SetE(we, 1, 8);
      int k = FirstOfClass(s + 1, e, 'R');
      SetE(WordAt(k), 4, 16);
      Exchange(s, k);
      set.changed = true;
      break;
    }
    case 58:
      SetClass(we, 'j');
      // The new word goes in before position e, and InsertNewWord passes the class string to the
      // insertion and stores the new word count, so no rebuild is asked for here.
      InsertNewWord(e, ',', kComma);
      break;
    case 59:
      set(we, 'N');
      SetTranslation(we, TranOf(ws));
      break;
    case 60:
      // The insertion gives null when the place lies outside the sentence, hence the test. The
      // edits below go through e1, which still points at the same word although the inserted one
      // now stands at e - 1.
      if (in_word* aux = InsertNewWord(e - 1, 'X', "")) aux->agr[kAgrPerson] = 3;
      // E1.9 keeps case 96 from choosing its active branch for this word, and clearing E4.17
      // removes one of the grounds for that branch.
      SetE(e1, 1, 9);
      ClearE(e1, 4, 17);
      break;
    case 61:
      ws->feat = '1';
      break;
    case 62:  // an adverb of degree folded into the word it qualifies
      if (e1 != nullptr && !EntryIs(e1, 'A') && !E(e1, 4, 24) && !S(e1, 14) && e1->feat == 0 && !NamesACase(e1)) {
        // The translation is moved to start just after its first 'D' mark: "AxDy" becomes "y".
        // Without a 'D' it stays whole, and CutTranslation then works on whichever text is left.
        if (char* d = std::strchr(e1->tran != nullptr ? e1->tran : e1->tran_buf, 'D')) e1->tran = d + 1;
        CutTranslation(e1);
        Absorb(we, e1);
      }
      break;
    case 63:
      if (!EntryIs(ws, 'B')) {
        CutTranslation(e1);
        CutTranslation(ws);
        Absorb(we, e1, ws);
      }
      break;
    case 65: {
      set(FindFirst(s + 1, e - 1, ",C"), '&');
      // Raised even when no comma or 'C' was found, so this action always ends in a rebuild.
      set.changed = true;
      break;
    }
    case 66:
      if (GbSet(s1, kAgrNumber) && GbZero(e1, kAgrNumber)) set(e1, 'V');
      break;
    case 67:
      set(s1, ' ');
      we->agr[kAgrShort] = 1;
      break;
    case 68:
      if (!E(ws, 4, 5) && !E(we, 5, 3)) {
        set(we, 'N');
      } else {
        set(ws, 'J');
        set(we, 'V');
        we->agr[kAgrAspect] = 1;
        SetE(we, 1, 8);
      }
      break;
    case 69:
      SetClass(we, 'A');
      if (Is(ws, 'Z')) SetClass(ws, 'N');
      // The exchange comes after the classes are written, so the new 'A' ends up at s, in front of
      // the word it followed.
      Exchange(s, e);
      set.changed = true;
      break;
    case 71:
      return !E(e2, 4, 23);
    case 72:
      // Nothing has been edited at this point, so returning true directly skips no needed rebuild.
      if ((GbZero(ws, kAgrTense) && GbZero(ws, kAgrPerson) && GbZero(ws, kAgrNumber)) || !E(s1, 4, 23))
        return true;
      if (ws->agr[kAgrTense] == 1 && e2 != nullptr) e2->feat = static_cast<char>("п"_c1251);
      we->agr[kAgrTense] = 2;
      we->agr[kAgrAspect] = 1;
      TakeGb(we, ws, kAgrPerson);
      TakeGb(we, ws, kAgrNumber);
      if (E(s1, 5, 2) && e1 != nullptr) {
        SetTranslation(e1, ", чтобы"_w1251);
        // Overrides the tense 2 written above; the order matters, since the other words with tense
        // 2 keep it only when this branch is not taken.
        we->agr[kAgrTense] = 1;
      }
      return false;
    case 73:
      set(e1, GbZero(e1, kAgrNumber) && GbIs(we, kAgrAspect, 1) ? 'V' : 'N');
      break;
    case 74:
      if (GbZero(s1, kAgrNumber) && E(s1, 4, 24)) {
        set(s1, 'A');
        set(e1, 'N');
      }
      break;
    case 76:
      if (s2 != nullptr) set(s2, s2->agr[kAgrNumber] == 0 ? 'N' : 'V');
      break;
    case 77:
      TakeGb(we, ws, kAgrTense);
      TakeGb(we, ws, kAgrPerson);
      set(ws, ' ');
      set(we, 'V');
      break;
    case 78:
      set(ws, E(we, 1, 22) ? 'm' : 'r');
      break;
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
    case 80:
      if (S(ws, 20)) {
        set(ws, 'L');
        if (ws->agr[kAgrPerson] != 0) ws->agr[kAgrAspect] = 1;
      }
      break;
    case 84:
    case 85: {
      in_word* k = WordAt(FirstOfClass(s + 1, e, 'E'));
      set(k, row.action == 84 ? 'e' : 'g');
      SetGb(k, kAgrAspect, 1);
      SetGb(k, kAgrPassive, 1);
      // The two actions differ from here: 84 puts a feature on the word found, 85 blanks the word
      // that follows ws in the queue.
      if (row.action == 84)
        k->feat = static_cast<char>("Д"_c1251);
      else
        set(After(ws), ' ');
      break;
    }
    case 86:
      if (E(ws, 5, 3) && E(ws, 4, 30)) {
        if (Is(ws, 'Z')) set(ws, 'V');
        set(e1, ' ');
        set(we, 'V');
      }
      break;
    case 87: {
      in_word* k = WordAt(FirstOfClass(s, e, 'V'));
      set(k, '#');
      k->state = zq::kStateNew;
      k->mark = '=';
      break;
    }
    case 89:
      if (E(ws, 4, 28)) {
        set(ws, 'V');
        ws->feat = static_cast<char>("б"_c1251);
        set(e1, 'b');
      }
      break;
    case 90:
      set(ws, E(ws, 4, 25) ? 'N' : 'V');
      break;
    case 91:
      // The opening bound at s is where the run starts, not where it stops.
      for (int k = s; k <= e; ++k) {
        in_word* w = WordAt(k);
        if (w == nullptr || (k > s && Is(w, '*'))) break;
        if (Is(w, 'G')) set(w, 'N');
      }
      break;
    case 92:
      if (s1 != nullptr && s1->agr[kAgrPerson] == we->agr[kAgrPerson]) set(s1, 'V');
      break;
    case 94:
      Exchange(s + 1, e - 1);
      break;
    case 96: {  // an auxiliary and a participle: the analytic verb form
      if (Is(before, 'B') && !E(before, 4, 0)) break;
      TakeGb(we, ws, kAgrNumber);
      TakeGb(we, ws, kAgrPerson);
      // True when the auxiliary carries no tense, person or number at all. Person 3 with tense 0
      // is therefore not `none`, and the two cases get different tenses and marks below.
      const bool none = ws->agr[kAgrTense] == 0 && ws->agr[kAgrPerson] == 0 && ws->agr[kAgrNumber] == 0;
      const bool closes = IsAny(WordAt(e + 1), ";)JsBP") && ws->agr[kAgrTense] == 0;
      // The active form needs all three blocking bits clear and at least one ground from the
      // second line. A single blocking bit, such as E1.9, sends the word to the passive branch
      // whatever else holds.
      if (!E(we, 1, 29) && !E(we, 5, 31) && !E(we, 1, 9) &&
          (E(we, 1, 28) || E(we, 4, 17) || E(we, 4, 26) || Is(before, 'b') || closes)) {
        we->agr[kAgrFlags] |= 1;
        // A wholly unmarked auxiliary gives tense 1; otherwise its own value is taken, so tense 0
        // with person 3 stays 0.
        we->agr[kAgrTense] = none ? 1 : ws->agr[kAgrTense];
        we->agr[kAgrAspect] = we->agr[kAgrPassive] = 0;
      } else {
        we->agr[kAgrAspect] = we->agr[kAgrPassive] = we->agr[kAgrShort] = 1;
        // An auxiliary with tense 0 but a person or number gets neither mark2 nor flag 8; one with
        // a tense gets mark2 alone.
        if (ws->agr[kAgrTense] != 0 || none) {
          we->mark2 = 'X';
          if (none) we->agr[kAgrFlags] |= 8;
        }
      }
      set(ws, ' ');
      if (E(we, 5, 6) && E(we, 1, 25)) {
        set(we, "И"_c1251);
      } else {
        set(we, kZe);
        if (E(we, 1, 10)) we->feat = static_cast<char>("П"_c1251);
      }
      break;
    }
    case 97:
      // A test with no edit: true only when the last word has class 'j'.
      return Is(we, 'j');
    case 98:
      SetTranslation(we, "");
      break;
    case 99:
      SetTranslation(ws, "");
      we->mark = 1;
      break;
    case 101:  // "if I were you": "на месте"
      if (s1 == nullptr || e1 == nullptr) break;
      set(ws, ' ');
      set(s1, 'f');
      SetE(s1, 1, 15);
      SetTranslation(s1, "на"_w1251);
      s1->agr[kAgrCase] = 32;
      set(e1, 'N');
      e1->agr[kAgrNumber] = 0;
      set(we, 'O');
      // Done last, after every edit: the pronoun moves to e - 1 and the noun to e, so the pronoun
      // stands directly before the noun.
      Exchange(e - 1, e);
      break;
    case 107:
      if (E(ws, 4, 16) && E(we, 2, 7) && E(we, 1, 24)) {
        set(ws, ' ');
        // The first word is blanked, so its E4.16 mark is handed on to the last word.
        SetE(we, 4, 16);
      }
      break;
    case 108:
      if (EntryIs(ws, 'E')) {
        we->mark2 = 0;
        set(we, 'V');
      }
      break;
    case 109:
      if (EntryIs(ws, 'E')) SetTranslation(we, "");
      break;
    case 110:
      if (GbSet(we, kAgrPerson)) {
        set(s1, ' ');
        set(s2, 'N');
      }
      break;
    case 111:
      if (!E(ws, 4, 29) || GbSet(we, kAgrPerson)) set(ws, 'N');
      break;
    case 114:
      if (!EntryIs(ws, 's') && GbSet(ws, kAgrNumber)) {
        set(ws, 'O');
        set(we, ' ');
      }
      break;
    case 121:
      if (e1 != nullptr) e1->feat = static_cast<char>("и"_c1251);
      return false;
    case 122:
      if (E(e1, 4, 26)) set(e1, 'D');
      break;
    case 125:
      set(we, 'e');
      SetE(we, 4, 18);
      set(e1, ' ');
      set(e2, ' ');
      break;
    case 126:
      set(we, 'F');
      SetE(we, 1, 11);
      SetE(we, 4, 5);
      set(e1, ' ');
      break;
    default:
      // An action number without a case changes nothing and reports false.
      return false;
  }
  // One rebuild after all class writes keeps s and e valid while the case is still working with
  // positions.
  if (set.changed) RebuildSentence();
  return true;
}
