// The French to Russian sentence relations: a smaller first table whose
// subject rules give the verb only its gender, object cases read from the
// French verb's own grammar, the copula and the auxiliaries of the compound
// tenses, and a second table that puts a verb in front of its subject
// pronoun where its grammar asks for it.

#include "engine/groups/group_tables.h"
#include "engine/groups/into_ru_actions.h"
#include "engine/groups/relation_step.h"

using namespace zq::groups;

namespace {

using Step = CParser::RelationStep;

// The case that a French verb names for its indirect object: its source
// grammar's, else its Russian grammar's, else fallback.
unsigned char IndirectCase(const in_word* a, unsigned char fallback) {
  return CaseOr(CaseField(a->src_gram.w[2], 0), GovernedBy(a, fallback));
}

void FirstTable(Step& s, int action) {
  in_word* A = s.a;
  in_word* B = s.b;
  if (A == nullptr || B == nullptr) return;
  switch (action) {
    case 1: {  // the verb takes its subject's gender; person and number come with its form
      if (B->mark == 1) break;
      in_word* S = A->cls != 'S' && Cls(A->head) == 'N' ? A->head : A;
      if (S->entry_cls != 0 && S->agr[kCase] == 0) B->agr[kGender] = Gf(B, 1, 1) ? 2 : S->agr[kGender];
      B->mark = 1;
      break;
    }
    case 2: {  // the object case of a verb
      Negate(A, B);
      in_word* T = KeyAny(B);
      if (Sem(A, kSemA)) {
        T->agr[kCase] = CaseOr(CaseField(A->src_gram.w[4], 8), A->agr[kCase]);
      } else if (Gf(A, 5, 1)) {
        T->agr[kCase] = CaseField(A->src_gram.w[2], 0);
      } else if (A->agr[kFlagV] == 0 && (!Reflexive(A) || Gr(A, 1, 8)) && B->old_cls != 'Q') {
        ObjectCase(T, A);
      }
      break;
    }
    case 3:  // a preposition of direction after a verb
      if (B->agr[kTense] == 0 && B->mark == 0 && Sem(B, kSemD) && Gf(B, 4, 28) &&
          (B->agr[kCase] == kAccusative || B->agr[kCase] == kPrepositional)) {
        B->agr[kCase] = Gr(A, 1, 30) ? kPrepositional : kAccusative;
        if (Sem(A, kSemD)) B->feat = 'D';
      }
      break;
    case 4: {  // an adjective complement
      in_word* T = AMember(B);
      if (T == nullptr) break;
      if (unsigned char c = CaseField(A->src_gram.w[4], 8); c != 0)
        T->agr[kCase] = c;
      else
        T->agr[kCase] = Gf(A, 1, 8) && (A->agr[kFlagV] == 1 || Reflexive(A)) ? kInstrumental : A->agr[kCase];
      if (Sem(A, kSemA))
        TakeNumberGender(T, A);
      else if (in_word* before = s.G(s.end - 1); Cls(before) == 'M')
        TakeNumberGender(T, before);
      break;
    }
    case 5: {  // a predicate after the verb to be
      in_word* T = PredicateWord(B);
      if (A->agr[kPerson] == 0) {
        T->agr[kCase] = kInstrumental;
        TakeNumberGender(T, A);
        break;
      }
      if (A->agr[kTense] != 0)
        T->agr[kCase] = kInstrumental;
      else
        Step::EmptyTranslation(A);  // the present copula is not written in Russian
      TakeNumberGender(T, A);
      if (Gr(T, 6, 8) && T->agr[kGender] != 0) T->agr[kFlagH] = 1;
      break;
    }
    case 7: {  // the object of an auxiliary
      if (Gf(A, 1, 24)) break;
      in_word* T = Key(B);
      if (A->cls == 'X' && A->agr[kPerson] == 0) {
        T->agr[kCase] = kInstrumental;
      } else if (A->cls == 'x' && A->entry_cls != 'Y' && A->agr[kTense] == 2) {
        T->agr[kCase] = kInstrumental;
      } else if (In(Cls(A), "xX") && A->agr[kTense] != 0) {
        T->agr[kCase] = 0;
        TakeNumberGender(A, T);
        A->agr[kPerson] = 3;
      }
      if (Negate(A, B) && A->cls == 'x') T->agr[kCase] = kGenitive;
      break;
    }
    case 8:  // a verb after a modal takes its number and gender
      TakeNumberGender(B, A);
      if (B->agr[kFlagH] == 1 && B->mark2 == 0) B->mark2 = 'X';
      if (B->mark2 == 0) B->agr[kTense] = 0;
      break;
    case 16:  // the participle group after "LVN" is skipped
      s.i = static_cast<short>(s.i + 1);
      break;
    case 18:
      if (A->grp_cls == 'R') break;
      A->agr[kNum] = B->agr[kNum];
      B->agr[kPerson] = 3;
      B->agr[kGender] = A->agr[kGender];
      break;
    case 20:
      TakeNumberGender(B, A);
      break;
    case 28: {  // the object of the verb to have
      in_word* T = Key(B);
      T->agr[kCase] = A->agr[kCase];
      if (Gr(T, 1, 7) && A->agr[kCase] == kAccusative) AnimateObject(T);
      break;
    }
    case 34:  // a subject pronoun: the gender, and the person of "je" and "tu"
      B->agr[kGender] = A->agr[kGender];
      if (!Gf(A, 2, 7) && A->agr[kNum] == 0 && (A->agr[kPerson] == 1 || A->agr[kPerson] == 2)) {
        B->agr[kPerson] = A->agr[kPerson];
        B->mark = 1;
      }
      break;
    case 45:
      if (A->mark != 1) ParticipleObject(A, B);
      break;
    case 50:  // the object pronoun of a verb
      if (Gf(B, 2, 7)) break;
      if (B->entry_cls == 'O' && B->agr[kGender] == 0) B->agr[kGender] = A->agr[kGender];
      Negate(A, B);
      B->agr[kCase] = IndirectCase(A, Gf(A, 5, 4) ? kDative : A->agr[kCase]);
      break;
    case 53: {
      if (Gf(A, 5, 4) || A->agr[kFlagV] != 0 || Reflexive(A)) break;
      if (in_word* H = s.G(s.end - 1); H != nullptr && !Gf(H, 2, 7)) H->agr[kCase] = IndirectCase(A, kDative);
      Key(B)->agr[kCase] = A->agr[kCase];
      s.i = s.end;
      break;
    }
    case 81:
      if (in_word* H = s.G(s.end - 1); H != nullptr && Gf(H, 4, 28)) B->agr[kCase] = kDative;
      break;
    default:
      IntoRuAction(s, action, IntoRu::kFrench);
      break;
  }
}

void SecondTable(Step& s, int action) {
  // A verb whose grammar asks for it goes in front of its subject pronoun,
  // unless its form is marked.
  if (action == 3 && s.a != nullptr && s.b != nullptr && s.b->mark2 == 0 && Gf(s.a, 5, 6)) s.MoveBefore(s.i, s.end);
}

}  // namespace

void CFrRuParser::SetRelations() {
  RunRelations(kFrRuRelations1, FirstTable, false, kFrRuRelations2, SecondTable, RelationSecond::kSameGroups);
}
