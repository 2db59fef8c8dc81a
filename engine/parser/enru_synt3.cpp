// English to Russian first analysis, table 3: the actions over the phrase
// groups. Every position here is a group head whose class is the group's;
// a head's `old_cls` is the class its first word had before grouping.

#include <cstring>

#include "common/char_class.h"
#include "common/cp_literal.h"
#include "engine/parser/enru_actions.h"
#include "engine/parser/parser_base.h"

using namespace zq::enru;
using namespace zq::literals;

namespace {

constexpr unsigned char kZe = "З"_c1251;  // a past participle read as a verb form
constexpr unsigned char kGe = "г"_c1251;  // an inserted comma or dash
constexpr char kComma[] = ",";
constexpr char kDash[] = "-";

bool IsLineEndOrBlank(short mark) { return mark == 10 || mark == 32; }

}  // namespace

// Runs the action of one matched row of table 3. True means the case has dealt with the match
// itself, even where its tests failed and nothing changed. False lets the row's replacement be
// applied, so an action without a case here falls back to it.
bool CEnRuParser::SyntTable3Case(const RuleRow& row, RuleMatch& m) {
  const int s = m.start;
  const int e = m.end;
  // These words are looked up once, before any edit. An insertion shifts the positions behind it,
  // so each case that inserts or moves does so as its last edit, while s and e still fit the view.
  in_word* ws = WordAt(s);
  in_word* we = WordAt(e);
  in_word* s1 = WordAt(s + 1);
  in_word* e1 = WordAt(e - 1);
  // A class written here reaches the class string through the rebuild at
  // the end of the case; the insertions and moves reload the view
  // themselves and ask for none.
  ClassChanges set;
  switch (row.action) {
    case 1:
      if (Has(After(ws), src::kCaseNotByRole)) {
        // SetClass goes before the insertion because the reload inside InsertNewWord is what
        // carries the blank class into the class string.
        SetClass(After(ws), ' ');
        InsertNewWord(e, 'j', kComma);
      }
      break;
    case 2:
      InsertNewWord(e - 1, ';', kComma);
      break;
    case 3:
      InsertNewWord(FirstOfClass(s + 1, e, 'N'), ';', kComma);
      break;
    case 4:
      set(WordAt(FirstOfClass(s + 1, e, ',')), 'j');
      break;
    case 5:    // "used to" + infinitive: the past habit
    case 6: {  // "used to" + a verb form
      in_word* used = WordAt(e - 2);
      bool subject = MarkIs(ws, '=') || Is(ws, 'R') || (ws != nullptr && Has(ws->head, src::kAnimate)) ||
                     (row.action == 6 && ws != nullptr && Has(ws->head, sem::kTime));
      // Without a fitting subject group nothing is edited, and the match still counts as handled,
      // so the replacement is not applied either. Action 6 also accepts a head that carries the
      // time sense, action 5 does not.
      if (!subject) break;
      if (row.action == 5) {
        // Action 5 keeps "used" as the verb and turns the word before e into a preposition with
        // the translation "к", so the last group becomes its object.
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
        SetGb(e1, kAgrCase, 4);
        break;
      }
      // Action 6 has two outcomes. If "used" has the class З it becomes the verb itself. Otherwise
      // it drops to 'D', the word after it is blanked, and the last group takes over as the verb.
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
    case 7:
      set(s1, TranHolds(s1, 'A') ? 'A' : 'N');
      break;
    case 8:
    case 9:
    // One body serves three rows: 8 always gives 'g', 9 always gives 'F', and 15 gives 'g' only
    // when the head of the group after s has the place sense, otherwise 'F'.
    case 15: {
      in_word* k = FindFirst(s, e, "G");
      if (k == nullptr) break;
      bool gerund = row.action == 8 || (row.action == 15 && s1 != nullptr && Has(s1->head, sem::kPlace));
      set(k, gerund ? 'g' : 'F');
      break;
    }
    case 10:
      if (GbSet(e1, kAgrNumber)) set(e1, 'V');
      break;
    case 11:
      if (Has(ws, src::kNoInfinitive) && Has(ws, src::kFlagY) && GbZero(we, kAgrNumber))
        set(we, 'V');
      else
        set(we, Has(we, src::kNounReading) ? 'N' : 'A');
      break;
    case 12:
      set(we, 'V');
      SetGb(we, kAgrAspect, 1);
      break;
    case 13: {
      in_word* k = WordAt(FirstOfClass(s, e, 'Z'));
      // The translation offers 'A' or 'N', but a set number overrules it. With 'A' found and no
      // number the word becomes 'A'; with 'A' found and a number it becomes 'N', as it does when
      // neither letter is found.
      char letter = FirstInTran(k, "AN");
      set(k, letter == '\0' || GbSet(k, kAgrNumber) ? 'N' : letter);
      break;
    }
    case 14:
      set(WordAt(FirstOfClass(s, e, 'Z')), 'N');
      break;
    case 16: {
      in_word* k = FindFirst(s, e, "G");
      if (Has(k, src::kNounReading)) set(k, 'N');
      break;
    }
    case 18:
      if (Has(we, src::kPast)) set(we, 'E');
      break;
    case 19:
      if (ws != nullptr && we != nullptr && ws->agr[kAgrNumber] == we->agr[kAgrNumber]) set(we, 'V');
      break;
    case 20: {
      const in_word* head = s1 != nullptr ? s1->head : nullptr;
      if (Is(head, 'N')) {
        in_word* k = WordAt(FirstOfClass(s + 1, e, 'Z'));
        // Equal numbers keep the word a noun beside the noun before it, different ones make it the
        // verb: 0 and 0 give 'N', 0 and 1 give 'V'.
        if (k != nullptr) set(k, head->agr[kAgrNumber] == k->agr[kAgrNumber] ? 'N' : 'V');
      }
      // The stop is requested even when the head was no noun and no class was changed.
      m.stop = true;
      break;
    }
    case 21:
      if (GbZero(s1, kAgrNumber) && GbIs(WordAt(s + 2), kAgrNumber, 0)) set(s1, 'V');
      break;
    case 22:
      // True when exactly one of the two numbers is zero. 0 and 1 make the last group a verb,
      // while 1 and 2 leave it alone although they differ.
      if (s1 != nullptr && we != nullptr && (s1->agr[kAgrNumber] == 0) != (we->agr[kAgrNumber] == 0)) set(we, 'V');
      break;
    case 23: {
      in_word* k = WordAt(FirstOfClass(s, e, 'Z'));
      set(k, GbZero(k, kAgrNumber) ? 'N' : 'V');
      m.stop = true;
      break;
    }
    case 24:
      // The group's own class no longer shows what it opened with, so the test reads the class its
      // first word had before grouping.
      if (OldClsIs(we, 'T') || OldClsIs(we, 'O')) {
        set(e1, 'V');
        if (EntryIs(e1, 'e')) SetGb(e1, kAgrAspect, 1);
      }
      break;
    case 26:
      if (Has(ws, src::kFlagDot)) {
        set(we, ' ');
        ws->feat = static_cast<char>("о"_c1251);
      }
      break;
    case 28:
      if (s1 != nullptr) {
        // The translation is dropped only when the tense is zero; the dative marking below is
        // applied either way.
        if (s1->agr[kAgrTense] == 0) SetTranslation(s1, "");
        s1->agr[kAgrNumber] = 0;
        Set(s1, src::kFlagSmallS);
        Put(s1, src::kGovernedCases, kCaseBitDative);
        s1->agr[kAgrCase] = kCaseBitDative;
      }
      // The edits above only prepare the word. No class letter was changed, so no rebuild is
      // needed, and the replacement still follows.
      return false;
    case 29:
      if (!Has(ws, src::kPurposeClause) && !Has(ws, src::kThatClause)) {
        if (Has(e1, src::kFlagSmallN))
          SetClass(e1, 'S');
        else if (GbSet(e1, kAgrNumber) && GbIs(e1, kAgrPerson, 2))
          SetClass(e1, 'M');
        // SetClass does not record a change the way set does, so the rebuild is requested by hand.
        set.changed = true;
      }
      break;
    case 30:
      if (Has(After(ws), src::kAdverbReading)) {
        set(After(ws), 'D');
        if (e1 != nullptr) SetTranslation(e1, "");
      }
      break;
    case 31:
      if (Has(ws, src::kAdverbReading)) {
        set(ws, 'D');
        SetGb(ws, kAgrPerson, 3);
      }
      break;
    case 33:
      if ((Has(ws, src::kPurposeClause) || Has(ws, src::kThatClause)) && Has(ws, src::kFlagSmallO)) {
        SetClass(ws, 'V');
        if (Is(we, 'Z')) SetClass(we, 'V');
        if (Is(e1, 'M')) SetClass(e1, 'R');
        // If an 's' already follows, only a rebuild is needed. Otherwise the inserted ", что"
        // reloads the view and brings the class changes above with it.
        if (Is(s1, 's')) {
          set.changed = true;
        } else {
          InsertNewWord(s + 1, 's', ", что"_w1251, 's');
        }
      }
      break;
    case 34:
      if (Has(ws, src::kDativeObject) && Has(ws, src::kNoInfinitive)) {
        ws->feat = static_cast<char>("б"_c1251);
        SetGb(ws, kAgrAspect, 1);
        if (Is(WordAt(s + 2), 'Z')) set(WordAt(s + 2), 'V');
      }
      break;
    case 35: {
      in_word* k = WordAt(FirstOfClass(s + 1, e, 'E'));
      if (Has(k, src::kGovernsInfinitive)) {
        set(k, 'V');
        SetGb(k, kAgrPassive, 0);
      }
      break;
    }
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
        // This reaches one position past the match: with the ending settled, an open 'Z' right
        // behind it is read as a noun.
        if (Is(WordAt(e + 1), 'Z')) set(WordAt(e + 1), 'N');
      }
      break;
    case 39: {
      in_word* k = WordAt(FirstOfClass(s + 1, e, 'D'));
      if (Has(k, src::kFlagX) && GbZero(we, kAgrPassive) && GbZero(we, kAgrPerson)) set(k, 'j');
      break;
    }
    case 40:
      if (!MarkIs(ws, 'w')) set(ws, Has(ws, src::kFlagSmallN) ? 'S' : 'M');
      break;
    case 41:
      if (Has(e1, src::kFlagSmallN) && Has(e1, src::kFlagSmallS)) MoveBefore(s + 1, e - 1, 1);
      break;
    case 43:
    case 44: {
      int k = FirstOfClass(s, e, 'X');
      // The position is used only if it really holds an 'X', since the edits below touch its
      // neighbours on both sides.
      if (!Is(WordAt(k), 'X')) break;
      set(WordAt(k - 1), 'U');
      // Both actions mark the word before the 'X'. Only 43 goes on to blank the 'X' and build the
      // verb from the word behind it.
      if (row.action == 44) break;
      set(WordAt(k), ' ');
      if (in_word* verb = WordAt(k + 1)) {
        set(verb, 'V');
        verb->agr[kAgrAspect] = verb->agr[kAgrPassive] = verb->agr[kAgrShort] = 1;
        verb->mark2 = 'X';
        // The bit is added to the flags, the others stay as they were.
        verb->agr[kAgrFlags] |= 8;
        Set(verb, src::kTransitive);
      }
      break;
    }
    case 46:
      if (Has(ws, src::kSubjunctive)) {
        set(e1, ' ');
        SetGb(we, kAgrTense, 1);
        SetGb(we, kAgrAspect, 1);
        // The word before e is blanked and the subjunctive mark of the first group is repeated on
        // the last one, which now carries the verb form.
        Set(we, src::kSubjunctive);
      }
      break;
    case 47:
      SetGb(s1, kAgrShort, 1);
      Set(s1, src::kShortForm);
      break;
    case 48:
      InsertNewWord(s + 1, kGe, kDash);
      break;
    case 50:
      if (e1 != nullptr) e1->subkind = '=';
      ws->subkind = '=';
      return false;
    case 51:
      if (GbSet(ws, kAgrPerson) || GbSet(ws, kAgrTense) || GbSet(we, kAgrPerson) || GbSet(we, kAgrTense))
        InsertNewWord(e, kGe, nullptr);
      break;
    case 52:
      InsertNewWord(s + 1, kGe, kComma);
      break;
    case 54:
      if (OldClsIs(we, 'T') || OldClsIs(we, 'O')) set(e1, ';');
      break;
    case 55:
      if (OldClsIs(e1, 'T') || OldClsIs(e1, 'O')) set(WordAt(e - 2), ';');
      break;
    case 56:
      set(FindFirst(s, e, ","), ';');
      break;
    case 59:
      // A last group that opened with a 'T' word blocks the replacement; with any other opening
      // the replacement applies.
      return OldClsIs(we, 'T');
    case 63:
      if (IsLineEndOrBlank(sentence_mark)) {
        // The search starts at position 1, not at s, so the 'E' it changes may stand before the
        // match.
        SetClass(FindFirst(1, e, "E"), 'e');
        set.changed = true;
      }
      break;
    case 69: {
      in_word* k = WordAt(FirstOfClass(s + 1, e, 'Z'));
      if (k != nullptr && ws->agr[kAgrPerson] == k->agr[kAgrPerson]) set(k, 'V');
      break;
    }
    case 70:
      set(WordAt(FirstOfClass(s, e, 'E')), 'e');
      break;
    case 71: {
      // A two-group sentence ends the analysis: as an adjective phrase
      // without transfer, or as a noun or verb phrase with it.
      set(e1, 'N');
      in_word* first = After(ws);
      // The adjective reading needs all of this: an 'A' in the translation, no number, and a
      // following word without the blocking flag. If one fails, the first group becomes a verb
      // when transitive, else a noun.
      bool adjective = TranHolds(s1, 'A') && GbZero(s1, kAgrNumber) && e1 != nullptr && !Has(e1, src::kFlagSmallA);
      if (adjective)
        SetClass(first, 'A');
      else
        SetClass(first, Has(first, src::kTransitive) ? 'V' : 'N');
      // The new classes go into the class string while the groups still stand, before they are
      // dissolved.
      RebuildSentence();
      Ungroup();
      // The passes after the analysis read the word array: it must hold
      // the words the ungrouping gave back to the queue.
      RebuildSentence();
      EndAnalysis(m, adjective ? 0 : 1);
      return true;
    }
    case 72:
      if (!Is(ws, 'E')) {
        set(we, 'e');
        set(WordAt(FirstOfClass(s + 1, e, 'C')), '&');
      }
      break;
    case 73:
      if (IsLineEndOrBlank(sentence_mark)) {
        // The walk covers the sentence from its first group up to e, not just the match, and ends
        // early at a '*' or a missing word. The branches exclude each other, so a 'G' turned into
        // 'N' is not changed again.
        for (int k = 1; k <= e; ++k) {
          in_word* w = WordAt(k);
          if (w == nullptr || Is(w, '*')) break;
          if (Is(w, 'G')) {
            SetClass(w, 'N');
            if (k == 1) {
              // Only a 'G' that opens the sentence is treated as the name of an action and loses
              // its adjective reading.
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
    case 74: {
      int k = FirstOfClass(s + 1, e, 'Z');
      in_word* wk = WordAt(k);
      if (GbSet(wk, kAgrNumber)) {
        SetClass(wk, 'V');
        wk->agr[kAgrPerson] = 0;
        SetClass(After(ws), 'b');
        // The dash goes in last: the insertion shifts k, and its reload also publishes the two
        // classes set above.
        InsertNewWord(k, 'b', kDash);
      }
      break;
    }
    case 75:
    case 76: {
      in_word* k = WordAt(FirstOfClass(s + 1, e, 'Z'));
      // The comparison makes the actions mirror images: 75 wants a nonzero number, 76 a zero one.
      // A number of 1 gives the verb under 75 and changes nothing under 76.
      if (k != nullptr && (k->agr[kAgrNumber] != 0) == (row.action == 75)) set(k, 'V');
      break;
    }
    case 77: {
      int k = FirstOfClass(s + 1, e, 'Z');
      in_word* two = WordAt(k + 2);
      // Both words must lack a number before either is changed, so the pair becomes verbs together
      // or not at all.
      if (GbIs(WordAt(k), kAgrNumber, 0) && GbZero(two, kAgrNumber)) {
        set(WordAt(k), 'V');
        set(two, 'V');
      }
      break;
    }
    case 78:
      if (GbSet(we, kAgrNumber)) set(we, 'V');
      break;
    default:
      return false;
  }
  // One rebuild covers all the classes a case has set. Cases that insert or move skip it unless
  // they also set the flag, because the view is already reloaded.
  if (set.changed) RebuildSentence();
  return true;
}
