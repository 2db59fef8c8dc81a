// The correction of a French question, run by the pre-transfer over the
// phrase groups of a sentence that ended with '?': an inverted auxiliary
// ("A-t-il mangé", "Est-il venu") goes back behind its subject, an
// auxiliary merges into its participle (the participle takes the number,
// person and verb-form bytes and the auxiliary is deleted), and the two
// analytic verb forms are told apart by what follows the participle.
// Rules 0, 7 and 8 act at their first match only.

#include "common/word_queue.h"
#include "engine/frru/frru_parser.h"
#include "engine/lookup/class_letters.h"
#include "engine/frru/frru_actions.h"
#include "engine/frru/frru_tables.h"
#include "engine/rules/parser_base.h"

using namespace zq::frru;
using namespace zq::literals;

namespace {
constexpr unsigned char kDeleted = zq::cls::kDeleted;
}  // namespace

short CFrRuParser::SyntCorr() {
  rebuild = 0;
  if (queue == nullptr || cls_string == nullptr) return 0;
  static const RuleRowIndex& kIndex = zq::rules::CompiledRowIndex<kSyntCorrRows>();
  RunRuleTable(kSyntCorrRows, {.start = 0, .throughLast = false, .index = &kIndex},
               [this](const RuleRow& r, RuleMatch& m) { return FrSyntCorrCase(r, m); });
  return rebuild;
}

bool CFrRuParser::FrSyntCorrCase(const RuleRow& row, RuleMatch& m) {
  const short sp = m.start;
  const short ep = m.end;
  in_word* s = FrAt(sp);
  in_word* e = FrAt(ep);
  in_word* s1 = FrAt(sp + 1);
  in_word* e1 = FrAt(ep - 1);
  if (s == nullptr || e == nullptr) return true;

  switch (row.action) {
    // rules 2 "X<K>NE", 3 "Y<K>NE"
    case 1:
      return IntoRuSyntCorrCase(row, m);
    // rule 1 "XNP[ZV]"
    case 2:
      return IntoRuSyntCorrCase(row, m);
    // rule 4 "X[RSN]d*"
    case 3:
      return IntoRuSyntCorrCase(row, m);
    // rule 5 "X`there`"
    case 4:
      SetClass(s, 'x');
      OrGb(s, kAgrFlags, kFlQuestion);
      SetClass(After(s), kDeleted);
      RebuildSentence();
      return true;
    // rule 6 "X<K>E" -> " $V"
    case 9: {
      TakeGb(e, s, kAgrNumber);
      TakeGb(e, s, kAgrPerson);
      in_word* after = FrAt(ep + 1);
      bool formA = true;
      if (Has(e, src::kNonReflexiveOnly) || Has(e, src::kShortForm) || after == nullptr)
        formA = true;
      else if (Has(e, src::kReflexiveOnly) || ClsIn(after, "C,)BJsP"))
        formA = false;
      if (formA) {
        Clear(e, src::kFlagSmallS);
        SetGb(e, kAgrAspect, 1);
        SetGb(e, kAgrPassive, 1);
        SetGb(e, kAgrShort, 1);
        if (GbSet(s, kAgrTense)) SetFormCode(e, 'X');
      } else {
        OrGb(e, kAgrFlags, kFlReflexive);
        TakeGb(e, s, kAgrTense);
      }
      return false;
    }
    // rules 0 "[xв]<K>N[ZV]" -> " ", 7 "X[VZ]" -> " V"
    case 10:
    // rule 8 "YE" -> " V"
    case 11:
      if (row.action == 10) {
        TakeGb(e, s, kAgrNumber);
        TakeGb(e, s, kAgrTense);
        TakeGb(e, s, kAgrPerson);
        if (Is(s, 'x')) SetFormCode(e, 'F');
      } else {
        SetGb(e, kAgrTense, 1);
        SetGb(e, kAgrAspect, 1);
      }
      // The replacement holds no gap, so only its first elements act; the
      // matcher's end plays no part.
      ApplyReplacement(words, cls_string, sp, word_count, row.pattern, row.replacement);
      m.stop = true;
      return true;
    // rule 9 "*`can`NXE"
    case 14:
      SetClass(e, 'V');
      SetGb(e, kAgrTense, 0);
      SetGb(e, kAgrAspect, 1);
      SetClass(e1, kDeleted);
      SetGb(s1, kAgrShort, 1);
      OrGb(s1, kAgrFlags, kFlQuestion);
      word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(sp + 2), static_cast<short>(ep - 1), 2);
      // The blanked auxiliary leaves the view at the rule's end.
      rebuild = 1;
      return true;
    default:
      return false;
  }
}
