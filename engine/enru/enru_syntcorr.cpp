// English to Russian: the correction pass of questions. It runs over the
// phrase groups between the second and third tables of the first analysis,
// only for a sentence that ends with '?', and brings question order back to
// statement order: the auxiliary goes after the subject or is dropped, and
// its person, number and tense go to the main verb, so that the later
// tables and the transfer see a statement.

#include "common/cp_literal.h"
#include "common/que.h"
#include "engine/enru/enru_parser.h"
#include "engine/rules/case_actions.h"
#include "engine/enru/enru_syntcorr_tables.h"
#include "engine/rules/parser_base.h"

using namespace zq::enru;

short CEnRuParser::SyntCorr() {
  rebuild = 0;
  RunRuleTable(zq::enru::kSyntCorrRows, {},
               [this](const RuleRow& row, RuleMatch& m) { return SyntCorrCase(row, m); });
  return rebuild;
}

bool CEnRuParser::SyntCorrCase(const RuleRow& row, RuleMatch& m) {
  const int s = m.start;
  const int e = m.end;
  in_word* ws = WordAt(s);
  in_word* we = WordAt(e);
  switch (row.action) {
    // rules 4 "X<K>NE", 5 "Y<K>NE"
    case 1:  // the auxiliary and the subject change places
      Exchange(s, e - 1);
      RebuildSentence();
      return true;
    // rule 3 "XNP[ZV]"
    case 2:  // subject and preposition go before the auxiliary
      MoveBefore(s, s + 1, 2);
      return true;
    // rule 6 "X[RSN]d*"
    case 3:
      Exchange(s, s + 1);
      RebuildSentence();
      return true;
    // rule 7 "X`there`"
    case 4:  // "is there": the auxiliary stays, "there" goes
      SetClass(ws, 'x');
      if (ws != nullptr) ws->agr[kAgrFlags] |= kFlQuestion;
      SetClass(After(ws), ' ');
      RebuildSentence();
      return true;
    // rule 1 "в<K>[RN]<D>[YV]"
    case 8:
      SetClass(ws, ' ');
      TakeGb(we, ws, kAgrTense);
      TakeGb(we, ws, kAgrPerson);
      RebuildSentence();
      return true;
    // rule 8 "X<K>E" -> " $V"
    case 9: {
      TakeGb(we, ws, kAgrNumber);
      TakeGb(we, ws, kAgrPerson);
      in_word* after = WordAt(e + 1);
      bool ends = Has(we, src::kReflexiveOnly) || IsAny(after, "C,)BJsP");
      if (we != nullptr && !Has(we, src::kNonReflexiveOnly) && !Has(we, src::kShortForm) && ends) {
        we->agr[kAgrFlags] |= kFlReflexive;
        TakeGb(we, ws, kAgrTense);
      } else if (we != nullptr) {
        Clear(we, src::kFlagSmallS);
        we->agr[kAgrAspect] = we->agr[kAgrPassive] = we->agr[kAgrShort] = 1;
        if (GbSet(ws, kAgrTense)) we->mark2 = 'X';
      }
      return false;
    }
    // rules 2 "x<K>[NR][ZV]", 9 "x[VZ]", 10 "x<HZ>V"
    case 10:
      // The auxiliary's number, tense and person go to the main verb.
      for (zq::Agr k : {kAgrNumber, kAgrTense, kAgrPerson}) TakeGb(we, ws, k);
      if (Is(ws, 'x') && we != nullptr) {
        we->mark2 = 'F';
        we->agr[kAgrFlags] |= kFlCompound;
      }
      SetClass(ws, ' ');
      // The auxiliary is gone from the sentence: the view is stale until
      // the rebuild after this rule.
      rebuild = 1;
      if (Is(we, 'Z')) SetClass(we, 'V');
      return true;
    // rule 11 "YE" -> " V"
    case 11:
      SetGb(we, kAgrTense, 1);
      SetGb(we, kAgrAspect, 1);
      ApplyReplacement(words, cls_string, static_cast<short>(s), word_count, row.pattern, row.replacement);
      m.stop = true;
      return true;
    // rule 12 "*`can`NXE"
    case 14: {  // "can you ... done": the participle goes after the subject
      in_word* aux = WordAt(e - 1);
      SetClass(we, 'V');
      SetGb(we, kAgrTense, 0);
      SetGb(we, kAgrAspect, 1);
      SetClass(aux, ' ');
      in_word* can = WordAt(s + 1);
      SetGb(can, kAgrShort, 1);
      if (can != nullptr) can->agr[kAgrFlags] |= kFlQuestion;
      MoveBefore(s + 2, e - 1, 2);
      return true;
    }
    default:
      return false;
  }
}
