// The German to Russian sentence relations: the English actions with the
// German tests of a few (a subject group relabelled '#', a pronoun taken as
// masculine, the verb forms that keep their own person, the object case of
// a reflexive verb, a preposition's second case), and the second table on
// the groups that the first one left.

#include "engine/groups/group_tables.h"
#include "engine/groups/into_ru_actions.h"
#include "engine/groups/relation_step.h"

using namespace zq::groups;

namespace {

using Step = CParser::RelationStep;

void FirstTable(Step& s, int action) {
  in_word* A = s.a;
  in_word* B = s.b;
  if (A == nullptr || B == nullptr) return;
  switch (action) {
    case 3:  // the case of a preposition after a verb
      if (B->mark != 0) break;
      if ((B->agr[kCase] & kAccusative) != 0 && (Gf(A, 1, 30) || Gr(A, 1, 30) || Gr(A, 4, 18)) &&
          (GfKind(B) == 0xE6 || GfKind(B) == 0xE1)) {
        B->agr[kCase] = kPrepositional;
      } else if (B->agr[kCase] == kPrepositional && Sem(B, kSemD) && (GfKind(B) == 0xE0 || GfKind(B) == 0xE1)) {
        if (!Gr(A, 1, 30)) B->agr[kCase] = kAccusative;
        if (Sem(A, kSemD)) B->feat = 'D';
      }
      break;
    case 5: {  // a predicate after a copula
      in_word* T = PredicateWord(B);
      if (A->agr[kPerson] == 0 || Gf(A, 4, 0)) {
        T->agr[kCase] = kInstrumental;
        TakeNumberGender(T, A);
        break;
      }
      if (A->agr[kTense] != 0) T->agr[kCase] = kInstrumental;
      TakeNumberGender(T, A);
      if (Gr(T, 6, 8)) T->agr[kFlagH] = 1;
      break;
    }
    case 18:  // a subject and its verb: the number from a finite verb form
      if (A->grp_cls == 'R') break;
      if (!Gr(A, 1, 3) && B->agr[kPerson] != 0 &&
          ((B->cls == 'V' && B->agr[kTense] == 0) || Gf(B, 1, 11) || B->cls == 'X')) {
        A->agr[kNum] = B->agr[kNum];
      } else {
        B->agr[kNum] = A->agr[kNum];
        B->agr[kPerson] = 3;
      }
      B->agr[kGender] = A->agr[kGender];
      break;
    case 50:
      if (Gf(B, 2, 7) && B->agr[kCase] == kAccusative) break;
      Negate(A, B);
      B->agr[kCase] = GovernedBy(A, kDative);
      break;
    case 81:  // an unknown capitalised word before a verb, and "XAM": left as they are
      break;
    default:
      IntoRuAction(s, action, IntoRu::kGerman);
      break;
  }
}

void SecondTable(Step& s, int action) {
  // Actions 3 and 4 (a pronoun before its verb) change nothing here.
  if (action == 1) VerbBeforeComplement(s);
}

}  // namespace

void CDeRuParser::SetRelations() {
  RunRelations(kDeRuRelations1, FirstTable, true, kDeRuRelations2, SecondTable, RelationSecond::kSameGroups);
}
