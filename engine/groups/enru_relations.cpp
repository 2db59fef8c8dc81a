// The English to Russian sentence relations: subject and verb agreement,
// the cases that verbs and prepositions govern (the genitive of animate
// objects among them), agreement of adjective and participle groups, the
// negation in front of a negated verb, and a few exchanges of groups.

#include <cstring>

#include "engine/groups/group_tables.h"
#include "engine/groups/into_ru_actions.h"
#include "engine/groups/relation_step.h"
#include "engine/lookup/class_letters.h"

using namespace zq::literals;
using namespace zq::groups;

namespace {

using Step = CParser::RelationStep;

// Changes grammar fields, and at times text, on matched groups of an English sentence so that its
// words take the right Russian forms. SetRelations pairs each rule table with an action function;
// a match arrives as a step whose a and b are the two groups concerned, while i and end bound the
// match. The first table's actions go to IntoRuAction, which German and French can share through
// its direction argument, and the second table's actions exchange groups. State passes between
// actions through the groups themselves: a verb with mark 1 is settled, and several actions leave
// it alone. Some actions also move s.i forward past groups they have dealt with.
constexpr unsigned char kCap = zq::cls::kUnknownCapital;

// A German subject that settles the verb before the usual test: a group
// relabelled '#' (third person, masculine when its last word has no
// gender), or a noun group that opened as a determiner and was marked 'w'
// with the singular bit (third person singular). True when it did.
bool GermanSubjectGroup(in_word* A, in_word* B) {
  // Comparing with old_cls limits this to groups that became '#' by relabelling; one that was '#'
  // from the start goes on to the usual test.
  if (A->cls == '#' && A->old_cls != '#') {
    // Gender 1 is written only when the last word has gender 0. If that word has a gender, B keeps
    // whatever gender it already had.
    if (in_word* last = LastMember(A); last != nullptr && last->agr[kGender] == 0) B->agr[kGender] = 1;
    B->agr[kPerson] = 3;
    B->mark = 1;
    return true;
  }
  return false;
}

// A German third-person pronoun without gender and number before a verb
// with a translation that is no auxiliary: it is taken as masculine.
bool GermanPronounDefaultsToMasculine(in_word* A, const in_word* B) {
  if (A->cls != 'R' || A->agr[kPerson] != 3 || A->agr[kGender] != 0 || A->agr[kNum] != 0) return false;
  // A verb with an empty translation, an auxiliary class, or either flag set leaves the pronoun
  // undecided, so nothing is written to A.
  if (TextOf(B)[0] == '\0' || In(Cls(B), "xXU") || B->agr[kFlagV] != 0 || B->agr[kFlags] != 0) return false;
  // The gender goes on the pronoun, not the verb: the caller then uses A as the subject, and the
  // ordinary copy in case 1 carries it to B.
  A->agr[kGender] = 1;
  A->mark = 'g';
  return true;
}

}  // namespace

namespace zq::groups {

// Runs one numbered action on the step. The French table handles some numbers itself (1, 2, 5 and
// 7 among them) and passes the rest here, so a change to case 37 or 66 reaches French while a
// change to case 1 does not. A case that needs a group besides A and B fetches it by position with
// s.G, which must happen before s.i is moved.
void IntoRuAction(Step& s, int action, IntoRu dir) {
  in_word* A = s.a;
  in_word* B = s.b;
  if (A == nullptr || B == nullptr) return;
  const bool german = dir == IntoRu::kGerman;
  switch (action) {
    case 1: {  // the verb agrees with its subject
      // Mark 1 means an earlier action has fixed the verb, for example case 30 with its third
      // person plural; agreeing again would overwrite that form.
      if (B->mark == 1) break;
      in_word* S = nullptr;
      if (german) {
        if (GermanSubjectGroup(A, B)) break;
        // The pronoun test comes first because it also writes to A. If it fails, a noun head
        // stands for the group, and otherwise the group itself does.
        S = GermanPronounDefaultsToMasculine(A, B) ? A : In(Cls(A->head), "NS") ? A->head : A;
      } else if (A->cls == 'S' && A->old_cls == 'S') {
        // Gender is not copied here: the verb gets number and third person, and its gender field
        // stays as it was.
        B->agr[kNum] = A->agr[kNum];
        B->agr[kPerson] = 3;
        B->mark = 1;
        Negate(B, A);
        break;
      } else {
        S = Key(A);
      }
      // A subject no dictionary knows ("The foobarbaz was created") is a
      // third-person noun all the same, as an unknown capitalised one is:
      // left without person, the verb would come out as an infinitive.
      if (in_word* U = S->grp_last != nullptr ? S->grp_last : S;
          S->cls == '#' && U->cls == '#' && (U->entry_cls == 0 || U->entry_cls == '?') && U->agr[kCase] == 0) {
        B->agr[kPerson] = 3;
        B->agr[kNum] = U->agr[kNum];
        B->agr[kGender] = U->agr[kGender] != 0 ? U->agr[kGender] : 1;
        B->mark = 1;
        Negate(B, A);
        break;
      }
      // A subject without a dictionary class, or one already in an oblique case, cannot lend its
      // form. The verb is still marked, so that a later match does not try again.
      if (S->entry_cls == 0 || S->agr[kCase] != 0) {
        B->mark = 1;
        break;
      }
      // This is set before the exits below, so a verb that keeps its own person and number still
      // gets a gender. The grammar of the verb comes first (2), then that of the subject (0), then
      // the subject's own gender.
      B->agr[kGender] = Gf(B, 1, 1) ? 2 : Gf(S, 6, 12) ? 0 : S->agr[kGender];
      if (german && S->cls == 'N' && A->old_cls == 'O' && A->mark == 'w' && Gf(A, 1, 3)) {
        B->agr[kNum] = 0;
        B->agr[kPerson] = 3;
        B->mark = 1;
        break;
      }
      Negate(B, A);
      // An auxiliary that already has a person keeps it unless the subject is a pronoun. Unlike
      // the next exit, this one leaves mark unset, so another rule can still settle the verb.
      if (S->cls != 'R' && B->cls == 'X' && B->agr[kPerson] != 0) break;
      // A verb with a person of its own and no tense keeps its person and number, and is marked.
      // With a pronoun subject the test fails and both fields are copied from the pronoun below.
      if (S->cls != 'R' && B->cls == 'V' && B->agr[kPerson] != 0 && B->mark2 != 'F' &&
          (B->agr[kTense] == 0 || (german && Gf(B, 1, 11)))) {
        B->mark = 1;
        break;
      }
      B->agr[kNum] = S->agr[kNum];
      B->agr[kPerson] = S->agr[kPerson];
      B->mark = 1;
      break;
    }
    // The order of the tests is the priority: instrumental government first, then the case named
    // in the source grammar, then the ordinary object case. A reflexive verb, or an object that
    // was of class 'Q', matches none of them unless an earlier test held, and the object keeps its
    // case.
    case 2: {  // the object case of a verb
      if (B->entry_cls == 'Q' && Gf(B, 1, 24)) break;
      Negate(A, B);
      in_word* T = KeyAny(B);
      if (Gf(A, 4, 0) || Gr(A, 4, 0))
        T->agr[kCase] = kInstrumental;
      else if (Gf(A, 5, 1))
        T->agr[kCase] = CaseField(A->src_gram.w[2], 0);
      else if (!(german ? Reflexive(A) : Gf(A, 1, 11)) && B->old_cls != 'Q')
        ObjectCase(T, A);
      break;
    }
    // A preposition with a mark or a feat is already decided and stays. For kinds 0xE6 and 0xE1
    // the case is accusative, as after motion, unless the verb's grammar asks for the
    // prepositional; kind 0xE0 is reconsidered only if it is prepositional now.
    case 3:  // the case of a preposition after a verb
      if (B->mark != 0 || B->feat != 0) break;
      if (GfKind(B) == 0xE6 || GfKind(B) == 0xE1) {
        B->agr[kCase] = !Gr(A, 1, 30) && !Gr(A, 4, 18) ? kAccusative : kPrepositional;
      } else if (B->agr[kCase] == kPrepositional && Sem(B, kSemD) && GfKind(B) == 0xE0) {
        if (!Gr(A, 1, 30)) B->agr[kCase] = kAccusative;
        // Setting feat also closes the guard at the top of this case, so a second match cannot
        // change the preposition again. GovernCase tests for the same 'D' when it writes "к".
        if (Sem(A, kSemD)) B->feat = 'D';
      }
      break;
    case 4: {
      in_word* T = AMember(B);
      if (T == nullptr) break;
      if (unsigned char c = CaseField(A->src_gram.w[4], 8); c != 0) T->agr[kCase] = c;
      if (A->cls != 'V' && Gf(A, 4, 1)) {
        TakeNumberGender(T, A);
        T->agr[kCase] = kInstrumental;
      }
      if (Gf(A, 4, 0) || Gr(A, 4, 0)) {
        TakeNumberGender(T, A);
        T->agr[kCase] = kInstrumental;
      } else {
        T->agr[kCase] =
            Gf(A, 1, 8) && (A->agr[kFlagV] == 1 || Reflexive(A)) ? kInstrumental : A->agr[kCase];
      }
      break;
    }
    case 5: {  // a predicate after the verb to be
      in_word* T = PredicateWord(B);
      // A form with tense 0 and person 3 that has neither grammar bit skips this line: the
      // predicate keeps its case and the copula loses its text below. A form with a tense keeps
      // its text and puts the predicate in the instrumental.
      if (A->agr[kTense] != 0 || Gf(A, 4, 0) || Gf(A, 2, 7)) T->agr[kCase] = kInstrumental;
      if (!Gf(A, 2, 7) && A->agr[kTense] == 0 && (A->agr[kPerson] != 0 || A->agr[kNum] != 0)) {
        if (!Sem(B, kSemN)) {
          Step::EmptyTranslation(A);
        } else {
          // The dash stands in for the unwritten present copula. The bit is cleared once used, so
          // a later match on the same B empties its verb instead of writing another dash.
          Step::SetText(A, "-");
          B->sem.w &= ~(1u << kSemN);
        }
      }
      TakeNumberGender(T, A);
      if (((Gr(T, 6, 8) && !Gr(T, 5, 24)) || Gf(T, 5, 31) || T->entry_cls == 'E') && !Gr(T, 4, 0) && !Gr(T, 5, 24))
        T->gram.w[5] |= 1u << 31;
      break;
    }
    case 6:
      B->agr[kGender] = Cls(s.G(s.i + 1)) == 'p' ? 0 : A->agr[kGender];
      B->agr[kNum] = A->agr[kNum];
      break;
    // The branches exclude one another, so their order decides. In the last one agreement runs
    // backwards: the auxiliary takes number and gender from its object, which goes to case 0 as
    // the grammatical subject of the Russian sentence.
    case 7: {  // the object of an auxiliary
      if (Gf(A, 1, 24)) break;
      in_word* T = Key(B);
      if (A->cls == 'x' && A->agr[kTense] != 0 && Gf(A, 2, 7)) {
        T->agr[kCase] = kGenitive;
      } else if (A->cls == 'X') {
        // The German copula needs no person for the instrumental; the
        // English one neither person nor number.
        if ((A->agr[kPerson] == 0 && (german || A->agr[kNum] == 0)) || A->agr[kTense] != 0 || Gf(A, 4, 0))
          T->agr[kCase] = kInstrumental;
      } else if (A->cls == 'x' && A->agr[kTense] == 2 && !Gf(A, 5, 6)) {
        T->agr[kCase] = kInstrumental;
      } else if (A->cls == 'x') {
        T->agr[kCase] = 0;
        TakeNumberGender(A, T);
      }
      // Negate stands first in the condition because it must run for other classes of A too; with
      // the operands swapped it would be skipped unless A is 'x'. The genitive replaces whatever
      // case the branches above chose.
      if (Negate(A, B) && A->cls == 'x') T->agr[kCase] = kGenitive;
      break;
    }
    case 8:
      TakeNumberGender(B, A);
      // This must come before the test of mark2: the 'X' sends the verb to the flag branch, where
      // its tense survives. Bit 8 set there later stops case 21 from handing the verb's person on.
      if (B->entry_cls == 'E' && B->agr[kFlagH] == 1 && B->mark2 == 0) B->mark2 = 'X';
      if (B->mark2 == 0)
        B->agr[kTense] = 0;
      else
        B->agr[kFlags] |= 8;
      break;
    case 9:
      if (Cls(B->head) == 'N') B->head->agr[kCase] = kAccusative;
      break;
    case 10:
      KeyAny(A)->agr[kCase] = CaseField(B->src_gram.w[2], 0);
      break;
    case 11:
      // Agreement inside A runs before the copy, so that B receives any number or gender it
      // changes.
      s.Agree(A);
      TakeNumberGender(B, A);
      B->agr[kPerson] = 3;
      break;
    // Aspect 1 on the negation gives "не ", any other value but 0 gives "ни ", and 0 adds nothing.
    // The trailing space belongs to the text, since the particle is joined to the front of B.
    case 12:
      if (A->agr[kAspect] == 1)
        PutInFront(B, "не "_w1251);
      else if (A->agr[kAspect] != 0)
        PutInFront(B, "ни "_w1251);
      B->agr[kGender] = 0;
      break;
    case 13:
      TakePersonNumberGender(B, s.G(s.i + 1));
      break;
    // Passes a verb's form to the next verb. Bit 4 travels along the chain: a B that has it is
    // left alone, and an A that has it hands over the bit instead of its person. Otherwise B takes
    // the person only if its own is 0, so a 3 in A fills a 0 in B but never replaces a 1.
    case 14:
      if ((B->agr[kFlags] & 4) != 0) break;
      if ((A->agr[kFlags] & 4) != 0) {
        B->agr[kFlags] |= 4;
        if (!german) B->agr[kNum] = A->agr[kNum];
      } else if (!(A->entry_cls == 'E' && A->agr[kFlagV] == 1 && B->cls == 'V' && B->agr[kTense] == 0)) {
        if (B->agr[kPerson] == 0 && A->agr[kFlagH] == 0 && A->mark2 == 0) B->agr[kPerson] = A->agr[kPerson];
        TakeNumberGender(B, A);
        if (A->mark2 != 0 && !Gf(B, 1, 28)) B->agr[kFlagV] = B->agr[kFlagH] = 1;
      }
      break;
    case 15:
      if (SourceIs(A, "to") && A->mark == 0) A->agr[kCase] = !Gr(B, 1, 30) ? kAccusative : kPrepositional;
      break;
    case 16: {
      in_word* H = Key(s.G(s.end - 1));
      if (H == nullptr) break;
      // When this bit is set, B becomes singular and gets the same bit in its own grammar, so the
      // property goes with it instead of being lost with the noun's number.
      if (Gr(H, 1, 3)) {
        B->agr[kNum] = 0;
        B->gram.w[1] |= 1u << 3;
      } else {
        B->agr[kNum] = H->agr[kNum];
      }
      B->agr[kGender] = H->agr[kGender];
      B->agr[kCase] = 0;
      s.Agree(A);
      s.Agree(s.G(s.i + 1));
      B->mark = 1;
      // The move comes last because s.G(s.i + 1) above still needs the old position.
      s.i = s.end;
      break;
    }
    case 17:
      if (in_word* X = s.G(s.i + 1); X != nullptr && X->grp_cls != 'l')
        X->agr[kCase] = B->agr[kCase] != 0 ? B->agr[kCase] : kAccusative;
      break;
    case 18:
      if (A->grp_cls == 'R') break;
      TakeNumberGender(B, A);
      B->agr[kPerson] = 3;
      break;
    case 19:
      TakeNumberGender(B, A);
      B->agr[kPerson] = 3;
      break;
    case 21:
      if (B->grp_cls == 'R') break;
      if ((A->agr[kFlags] & 8) == 0 && B->agr[kPerson] == 0) B->agr[kPerson] = A->agr[kPerson];
      TakeNumberGender(B, A);
      break;
    case 22: {
      in_word* S = A->grp_cls == 'w' || Cls(A->head) != 'N' ? LastMember(A) : A->head;
      in_word* H = s.G(s.end - 1);
      if (S == nullptr || H == nullptr) break;
      H->agr[kPerson] = 3;
      TakeNumberGender(H, S);
      break;
    }
    case 23:
    case 24:
      TakePersonNumberGender(B, A);
      // The 'R' makes case 18 pass over this group as its A and case 21 as its B, so those two
      // neither spread nor overwrite the form just copied.
      if (action == 24) B->grp_cls = 'R';
      break;
    case 25:
      if (B->agr[kCase] != kGenitive && B->agr[kCase] != kDative && B->mark == 0 &&
          (SourceIs(B, "to") || SourceIs(B, "in") || SourceIs(B, "on"))) {
        B->agr[kCase] = kPrepositional;
        B->agr[kAspect] = 1;
      }
      break;
    case 26:
      // The German and French passes copy the case whatever it is.
      if (dir != IntoRu::kEnglish || (!Sem(A, kSem1) && A->agr[kCase] != 0)) B->agr[kCase] = A->agr[kCase];
      DropLeadingComma(A, B);
      break;
    // Fields flow both ways. A group that was 'f' or 'y' gives its case to the noun, any other
    // takes the noun's gender, and in both cases A takes the noun's number.
    case 27: {
      in_word* T = Key(B);
      if (A->old_cls == 'f' || A->old_cls == 'y')
        T->agr[kCase] = A->agr[kCase];
      else
        A->agr[kGender] = T->agr[kGender];
      A->agr[kNum] = T->agr[kNum];
      break;
    }
    case 28: {
      Negate(A, B);
      in_word* T = Key(B);
      if (!Gr(T, 1, 7))
        T->agr[kCase] = A->agr[kCase];
      else
        AnimateObject(T);
      break;
    }
    case 29: {
      if (A->agr[kFlagV] != 0 || A->agr[kCase] == 0) break;
      in_word* T = B;
      // A relabelled group bears the class of one of its members, so the case goes to the first
      // member with that class. If none is found, the group itself takes it.
      if (B->cls != B->old_cls) {
        in_word* m = B->grp_first;
        while (m != nullptr && m->cls != B->cls) m = next_word(m);
        if (m != nullptr) T = m;
      }
      T->agr[kCase] = A->agr[kCase];
      break;
    }
    case 30: {
      if (B->grp_cls == 'q') break;
      in_word* X = s.G(s.i + 1);
      // First person plural before an 'R' group. The exit skips mark, so case 1 may still agree
      // this verb with a subject; the third person plural below is marked and stays.
      if (X != nullptr && X->grp_cls == 'R') {
        B->agr[kPerson] = 1;
        B->agr[kNum] = 1;
        break;
      }
      if (!(B->cls == 'V' && B->agr[kPerson] != 0 && B->agr[kTense] == 0)) {
        B->agr[kPerson] = 3;
        B->agr[kNum] = 1;
      }
      // Without bit 4, case 14 can treat this verb as an ordinary one and hand its person, number
      // and gender to the verb after it.
      B->agr[kFlags] &= static_cast<unsigned char>(~4u);
      Negate(B, X);
      B->mark = 1;
      break;
    }
    case 31: {
      if (B->agr[kNum] != 0) break;
      s.Agree(A);
      if (in_word* S = Member(A, 'N'); S != nullptr) {
        B->agr[kCase] = S->agr[kCase];
        // The plural set here also makes the test at the top fail to pass on a second match, so
        // the group is changed once.
        B->agr[kNum] = 1;
      }
      if (dir != IntoRu::kFrench) s.i = static_cast<short>(s.end - 1);
      break;
    }
    case 33:
      B->agr[kNum] = 1;
      B->agr[kCase] = 0;
      break;
    case 35: {
      in_word* X = s.G(s.i + 1);
      if (X == nullptr) break;
      X->agr[kPerson] = 3;
      if (B->cls == 'W')
        X->agr[kNum] = 1;
      else
        TakeNumberGender(X, Key(B));
      s.i = s.end;
      break;
    }
    case 37: {  // a participle or predicate adjective after its subject
      const bool french = dir == IntoRu::kFrench;
      // A word with a person or the flag is already settled. French lets a number through, since
      // there the participle may already carry one.
      if (B->agr[kPerson] != 0 || (!french && B->agr[kNum] != 0) || B->agr[kFlagH] != 0) break;
      if (!french && Cls(A) == kCap) {
        B->agr[kCase] = A->agr[kCase];
        B->agr[kGender] = A->agr[kGender];
        B->agr[kPerson] = 3;
        break;
      }
      s.Agree(A);
      // Flags on a 'P' group stand for several subjects, so the predicate is plural. Its case
      // comes from the last member if that is a noun, otherwise from the group.
      if (A->cls == 'P' && A->agr[kFlags] != 0) {
        B->agr[kNum] = 1;
        in_word* last = LastMember(A);
        B->agr[kCase] = Cls(last) == 'N' ? last->agr[kCase] : A->agr[kCase];
        break;
      }
      in_word* S = nullptr;
      if (A->grp_cls == 'w' || Cls(A->head) != 'N')
        S = LastN(A);
      else
        S = !french && A->head->entry_cls == 'G' ? LastMember(A) : A->head;
      if (S != nullptr) {
        // An adjective that already has a case keeps it, and takes only number, gender and person
        // from the subject.
        if (!(B->cls == 'A' && B->agr[kCase] != 0)) B->agr[kCase] = S->agr[kCase];
        TakeNumberGender(B, S);
        B->agr[kPerson] = 3;
      }
      // Only the English pass goes on from the group before the adjective.
      if (dir == IntoRu::kEnglish) s.i = static_cast<short>(s.end - 1);
      break;
    }
    case 38: {
      ObjectCase(KeyNW(s.G(s.end - 1)), A);
      break;
    }
    case 39:
      if (Cls(s.G(s.i - 1)) == 's') break;
      if (B->old_cls == 'Y') {
        // "имеется" is a finished form, so this branch copies no person or number and leaves mark
        // alone.
        Step::SetText(B, "имеется"_w1251);
      } else {
        B->agr[kPerson] = A->agr[kPerson];
        B->agr[kNum] = A->agr[kNum];
        B->mark = 1;
      }
      break;
    case 40:
      if (B->grp_cls == 'O' && B->grp_last != nullptr) B->grp_last->agr[kGender] = Key(A)->agr[kGender];
      break;
    case 41:
      B->agr[kGender] = Key(A)->agr[kGender];
      break;
    case 42: {
      // When the group has been relabelled and has a head, the fields are written to both, so that
      // group and head do not disagree.
      bool throughKey = B->cls != B->old_cls && B->head != nullptr;
      if (A->agr[kTense] != 0 || A->agr[kPerson] == 0) {
        B->agr[kCase] = kInstrumental;
        if (throughKey) B->head->agr[kCase] = kInstrumental;
      }
      TakeNumberGender(B, A);
      if (throughKey) TakeNumberGender(B->head, A);
      break;
    }
    case 43: {
      in_word* T = Member(B, 'A');
      if (T == nullptr) break;
      T->agr[kCase] = kInstrumental;
      T->agr[kNum] = A->agr[kNum];
      // This comes after the number taken from A and replaces it: an 'M' group just before the end
      // of the match decides both number and gender.
      if (in_word* before = s.G(s.end - 1); Cls(before) == 'M') TakeNumberGender(T, before);
      break;
    }
    case 44: {
      in_word* X = s.G(s.i + 1);
      if (X == nullptr) break;
      X->agr[kPerson] = 3;
      B->agr[kPerson] = 3;
      TakeNumberGender(B, X);
      B->agr[kCase] = X->agr[kCase];
      break;
    }
    case 45:
      Negate(A, B);
      ParticipleObject(A, B);
      break;
    case 46:
      TakeNumberGender(s.G(s.i + 1), Key(B));
      Step::EmptyTranslation(s.G(s.end - 1));
      s.i = s.end;
      break;
    case 47:
      TakeNumberGender(A, Key(B));
      A->agr[kCase] = 0;
      break;
    case 49:
      if (!Gf(A, 4, 1)) break;
      if (in_word* T = AMember(B); T != nullptr) {
        TakeNumberGender(T, Key(s.G(s.end - 1)));
        T->agr[kCase] = kInstrumental;
      }
      s.i = s.end;
      break;
    case 50: {
      in_word* H = s.G(s.end - 1);
      if (H == nullptr || (Gf(H, 2, 7) && H->agr[kCase] == kAccusative)) break;
      if (H->entry_cls == 'O' && H->agr[kGender] == 0) H->agr[kGender] = A->agr[kGender];
      Negate(A, H);
      H->agr[kCase] = A->agr[kCase];
      break;
    }
    case 51:
    case 57: {  // a verb with two objects: the indirect one, then the direct one
      // Case 53 has the opposite test on the first of these bits, so a verb is handled by one of
      // the two and not by both.
      if (!Gf(A, 5, 4) || A->agr[kFlagV] != 0 || Reflexive(A)) break;
      // The French verb, like the one of action 57, names both cases in its
      // source grammar; the English verb of action 51 its Russian one.
      const bool fromSource = action == 57 || dir == IntoRu::kFrench;
      in_word* H = Key(s.G(s.i + 1));
      if (Cls(H) == 'N') {
        // If the grammar names no case, the indirect object becomes dative. The case is set before
        // Agree so that the words around the noun can follow it.
        H->agr[kCase] = fromSource ? CaseOr(CaseField(A->src_gram.w[2], 0), kDative) : GovernedBy(A, kDative);
        s.Agree(s.G(s.i + 1));
        if (action == 57) s.Agree(s.G(s.end - 1));
      }
      KeyNW(B)->agr[kCase] = fromSource ? CaseOr(CaseField(A->src_gram.w[4], 8), kAccusative) : A->agr[kCase];
      s.i = s.end;
      break;
    }
    case 52:
      if (B->mark == 1) break;
      // A German preposition may carry a second case of its own.
      B->agr[kCase] = german && A->agr[kCase2] != 0 ? A->agr[kCase2] : A->agr[kCase];
      // "о" before "этом" becomes "об этом". The whole text must be "о", so a second match finds
      // "об" and adds nothing. The cast matters because "э" is 0xFD in Windows-1251 and would be
      // negative in a signed char.
      if (std::strcmp(TextOf(A), "о"_w1251) == 0 && static_cast<unsigned char>(TextOf(B)[0]) == "э"_c1251)
        Step::AppendText(A, "б"_w1251);
      if (A->agr[kAspect] == 0 && !Gf(A, 1, 11)) B->agr[kAspect] = 1;
      break;
    case 53:
      if (Gf(A, 5, 4) || A->agr[kFlagV] != 0 || Reflexive(A)) break;
      SetCase(s.G(s.end - 1), GovernedBy(A, kDative));
      Key(B)->agr[kCase] = A->agr[kCase];
      s.i = s.end;
      break;
    case 54: {
      if (A->agr[kFlagV] != 0 || Reflexive(A)) break;
      in_word* H = Key(s.G(s.i + 1));
      if (In(Cls(H), "NM")) {
        // English and French fall back on the verb's own case. German asks with a fallback of 0
        // and writes only a case the grammar really names, so the noun otherwise keeps the one it
        // has.
        if (!german)
          H->agr[kCase] = GovernedBy(A, A->agr[kCase]);
        else if (unsigned char c = GovernedBy(A, 0); c != 0)
          H->agr[kCase] = c;
        s.Agree(s.G(s.i + 1));
      }
      s.i = static_cast<short>(s.i + 1);
      break;
    }
    case 55: {
      if (!(Gf(A, 5, 4) || Gr(A, 5, 4)) || A->agr[kFlagV] != 0 || Reflexive(A) || !Gf(B, 4, 27)) break;
      in_word* H = s.G(s.end - 1);
      unsigned char c = CaseField(A->src_gram.w[2], 0);
      SetCase(H, c != 0 ? c : A->agr[kCase]);
      s.Agree(H);
      s.i = s.end;
      break;
    }
    case 58: {
      in_word* S = KeyAny(A);
      // Here the key word is passed over for the next noun in the group. If there is none, S ends
      // as null and B is left unchanged.
      if (A->grp_cls == 'w' && Gf(S, 4, 0)) {
        in_word* w = next_word(S);
        while (w != nullptr && w->cls != 'N') w = next_word(w);
        S = w;
      }
      if (S == nullptr) break;
      TakeNumberGender(B, S);
      B->agr[kCase] = 0;
      break;
    }
    case 59:
      TakeNumberGender(A, Key(B));
      break;
    case 60:
      Key(A)->agr[kCase] = kDative;
      break;
    // Without a case, A follows the noun in number and gender. With one, it governs instead: the
    // noun takes that case and A is made singular.
    case 61: {
      in_word* T = Key(B);
      if (A->agr[kCase] == 0) {
        TakeNumberGender(A, T);
      } else {
        T->agr[kCase] = A->agr[kCase];
        A->agr[kNum] = 0;
      }
      break;
    }
    case 62:
      TakeNumberGender(B, A);
      if (in_word* before = s.G(s.end - 1)) B->agr[kCase] = before->agr[kCase];
      break;
    case 63: {
      in_word* S = Key(A);
      KeyAny(B)->agr[kCase] = S->entry_cls == 'G' || Gf(S, 4, 0) ? kGenitive : S->agr[kCase];
      break;
    }
    case 64:
      if (A->cls == '*') break;
      B->agr[kGender] = 1;
      B->agr[kPerson] = 3;
      break;
    case 65:
      B->agr[kCase] = A->agr[kCase];
      break;
    case 66: {
      // French keeps a B that is already genitive; for the others only mark 1 stops the action.
      if (B->mark == 1 || (dir == IntoRu::kFrench && B->agr[kCase] == kGenitive)) break;
      if (dir != IntoRu::kEnglish && A->agr[kFlags] != 0) {  // a coordinated subject
        B->agr[kNum] = 1;
        B->agr[kCase] = 0;
        B->mark = 1;
        break;
      }
      in_word* S = Key(A);
      if (S->feat == 'p') S = LastN(A);
      if (S == nullptr) break;
      TakeNumberGender(B, S);
      B->agr[kCase] = 0;
      B->mark = 1;
      break;
    }
    case 67: {
      in_word* S = Key(A);
      in_word* H = s.G(s.end - 1);
      if (H == nullptr) break;
      H->agr[kGender] = S->agr[kGender];
      B->agr[kGender] = H->agr[kGender];
      // With H at number 0 and the subject at 1, both H and B become 1. With H already at 1, the
      // subject's number is ignored and B is plural.
      if (H->agr[kNum] == 0) {
        H->agr[kNum] = S->agr[kNum];
        B->agr[kNum] = H->agr[kNum];
      } else {
        B->agr[kNum] = 1;
      }
      break;
    }
    case 68:
      if (Gf(B, 2, 7)) {
        s.i = s.end;
      } else {
        in_word* S = In(Cls(A->head), "NA") ? A->head : A;
        in_word* T = B->head != nullptr && B->cls != B->old_cls ? B->head : B;
        TakeNumberGender(T, S);
      }
      break;
    case 69: {
      in_word* S = Key(A);
      in_word* H = s.G(s.end - 1);
      // The match ends in two groups that matter here: the last one takes number and gender from
      // A, but its case from the group just before it.
      in_word* before = s.G(s.end - 2);
      if (H == nullptr || H->entry_cls == 'R') break;
      in_word* T = H->head != nullptr && H->cls != H->old_cls ? H->head : H;
      TakeNumberGender(T, S);
      if (before != nullptr) T->agr[kCase] = before->agr[kCase];
      break;
    }
    case 70:
      if (B->agr[kPerson] != 0) break;
      B->agr[kPerson] = 3;
      B->agr[kNum] = 1;
      break;
    case 71:
      KeyAny(B)->agr[kCase] = A->agr[kCase];
      break;
    case 72:
      A->agr[kCase] = kDative;
      break;
    case 74:
      TakeNumberGender(B, A);
      break;
    case 75:
      if (in_word* H = s.G(s.end - 1); H != nullptr && H->agr[kGender] == 0) {
        H->agr[kGender] = 1;
        H->mark = 'g';
      }
      break;
    case 76:
      B->agr[kGender] = Key(A)->agr[kGender];
      B->mark = 'g';
      break;
    case 77:
      if (in_word* K = Key(s.G(s.end - 2)); K != nullptr) B->agr[kGender] = K->agr[kGender];
      B->mark = 'g';
      break;
    case 79:
      if (in_word* T = Member(B, 'U'); T != nullptr) T->agr[kPerson] = 3;
      break;
    case 80:
      s.Agree(A);
      SetCase(s.G(s.end - 1), kDative);
      Key(B)->agr[kCase] = kGenitive;
      s.i = s.end;
      break;
    case 81:
      B->agr[kPerson] = 3;
      B->agr[kGender] = A->agr[kGender] != 0 ? A->agr[kGender] : 1;
      Negate(B, A);
      break;
    case 82:
      if (in_word* X = s.G(s.i + 1); X != nullptr && X->mark == 'w' && A->agr[kTense] == 0)
        Step::EmptyTranslation(A);
      B->agr[kCase] = kDative;
      break;
    default:
      break;
  }
}

// Acts only if the first group's grammar has one of the two bits, and exchanges the second group
// of the match with the one at its end. It tests s.a itself, so another table can call it
// directly.
void VerbBeforeComplement(Step& s) {
  if (s.a != nullptr && (Gf(s.a, 6, 8) || Gf(s.a, 1, 23))) s.Exchange(s.i + 1, s.end);
}

}  // namespace zq::groups

namespace {

void FirstTable(Step& s, int action) { IntoRuAction(s, action, IntoRu::kEnglish); }

void SecondTable(Step& s, int action) {
  in_word* A = s.a;
  if (A == nullptr) return;
  switch (action) {
    case 1:
      VerbBeforeComplement(s);
      break;
    case 2:
      // Both neighbours must have the bit; if only one has it, the source order stays.
      if (in_word* X = s.G(s.i + 1); X != nullptr && Gf(A, 4, 16) && Gf(X, 4, 16)) s.Exchange(s.i, s.i + 1);
      break;
    default:
      break;
  }
}

}  // namespace

void CEnRuParser::SetRelations() {
  // Action numbers belong to their table: 1 is verb agreement in the first and an exchange in the
  // second. Each table must therefore stay paired with its own function.
  RunRelations(kEnRuRelations1, FirstTable, true, kEnRuRelations2, SecondTable, RelationSecond::kRegrouped);
}
