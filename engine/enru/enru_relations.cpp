// The English to Russian sentence relations: subject and verb agreement,
// the cases that verbs and prepositions govern (the genitive of animate
// objects among them), agreement of adjective and participle groups, the
// negation in front of a negated verb, and a few exchanges of groups.

#include <strings.h>

#include <cctype>
#include <cstdio>
#include <cstring>

#include "common/kept_name.h"
#include "common/russian_bits.h"
#include "common/source_bits.h"
#include "engine/core/word_lists.h"
#include "engine/enru/enru_parser.h"
#include "engine/enru/russian_government.h"
#include "engine/groups/group_tables.h"
#include "engine/intoru/into_ru_actions.h"
#include "engine/groups/relation_step.h"
#include "engine/lookup/class_letters.h"

using namespace zq::literals;
using namespace zq::groups;
using zq::enru::WordInList;

namespace {

using Step = CParser::RelationStep;

constexpr unsigned char kCap = zq::cls::kUnknownCapital;

// A German subject that settles the verb before the usual test: a group
// relabelled '#' (third person, masculine when its last word has no
// gender), or a noun group that opened as a determiner and was marked 'w'
// with the singular bit (third person singular). True when it did.
bool GermanSubjectGroup(in_word* A, in_word* B) {
  if (A->cls == '#' && A->old_cls != '#') {
    if (in_word* last = LastMember(A); last != nullptr && last->agr[kAgrGender] == 0) B->agr[kAgrGender] = 1;
    B->agr[kAgrPerson] = 3;
    B->mark = 1;
    return true;
  }
  return false;
}

// A German third-person pronoun without gender and number before a verb
// with a translation that is no auxiliary: it is taken as masculine.
bool GermanPronounDefaultsToMasculine(in_word* A, const in_word* B) {
  if (A->cls != 'R' || A->agr[kAgrPerson] != 3 || A->agr[kAgrGender] != 0 || A->agr[kAgrNumber] != 0) return false;
  if (TextOf(B)[0] == '\0' || In(Cls(B), "xXU") || B->agr[kAgrPassive] != 0 || B->agr[kAgrFlags] != 0) return false;
  A->agr[kAgrGender] = 1;
  A->mark = 'g';
  return true;
}

// Verbs whose lone pronoun object is the person spoken to or helped, in
// the dative ("Tell him.": скажите ему; "Save it.": сохраните его).
bool AddresseeVerb(const in_word* v) { return zq::InList(std::string_view(TextOf(v)), zq::RuList::addressee_verb); }

// A group led by сколько or много (How many files, many files) counts its
// things as one amount: its verb is neuter singular (Сколько файлов выбрано?).
bool CountedAsAmount(const in_word* head) {
  if (head->entry_cls != 'I' || head->tran == nullptr) return false;
  return zq::InList(std::string_view(head->tran), zq::RuList::amount_word);
}

}  // namespace

namespace zq::groups {

void IntoRuAction(Step& s, int action, IntoRu dir) {
  in_word* A = s.a;
  in_word* B = s.b;
  if (A == nullptr || B == nullptr) return;
  const bool german = dir == IntoRu::kGerman;
  switch (action) {
    // en 17 "R<C;,>N<,D>[UVXYx]", 18 "[#NRS]<lDKkEFGPM,гC>[UVXYx]", 19 "N[PF]г<D>[UVXYx]", ... (21 rules)
    case 1: {  // the verb agrees with its subject
      if (B->mark == 1) break;
      in_word* S = nullptr;
      if (german) {
        if (GermanSubjectGroup(A, B)) break;
        S = GermanPronounDefaultsToMasculine(A, B) ? A : In(Cls(A->head), "NS") ? A->head : A;
      } else if (A->cls == 'S' && A->old_cls == 'S') {
        B->agr[kAgrNumber] = A->agr[kAgrNumber];
        B->agr[kAgrPerson] = 3;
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
          S->cls == '#' && U->cls == '#' && (U->entry_cls == 0 || U->entry_cls == '?' || zq::IsKeptName(U)) && U->agr[kAgrCase] == 0) {
        B->agr[kAgrPerson] = 3;
        B->agr[kAgrNumber] = U->agr[kAgrNumber];
        B->agr[kAgrGender] = U->agr[kAgrGender] != 0 ? U->agr[kAgrGender] : 1;
        B->mark = 1;
        Negate(B, A);
        break;
      }
      if (S->entry_cls == 0 || S->agr[kAgrCase] != 0) {
        B->mark = 1;
        break;
      }
      B->agr[kAgrGender] = Has(B, src::kFeminine) ? 2 : Has(S, src::kComparative) ? 0 : S->agr[kAgrGender];
      if (german && S->cls == 'N' && A->old_cls == 'O' && A->mark == 'w' && Has(A, src::kSingular)) {
        B->agr[kAgrNumber] = 0;
        B->agr[kAgrPerson] = 3;
        B->mark = 1;
        break;
      }
      Negate(B, A);
      if (S->cls != 'R' && B->cls == 'X' && B->agr[kAgrPerson] != 0) break;
      if (S->cls != 'R' && B->cls == 'V' && B->agr[kAgrPerson] != 0 && B->mark2 != 'F' &&
          (B->agr[kAgrTense] == 0 || (german && Has(B, src::kPassive)))) {
        B->mark = 1;
        break;
      }
      B->agr[kAgrNumber] = S->agr[kAgrNumber];
      B->agr[kAgrPerson] = S->agr[kAgrPerson];
      B->mark = 1;
      break;
    }
    // en 40 "V<,pPD"'>[NW]", 41 "V[ЙN]cN"; de 40 "V<,pPD"'>[NW]"
    case 2: {  // the object case of a verb
      if (B->entry_cls == 'Q' && Has(B, src::kFlagT)) break;
      Negate(A, B);
      in_word* T = KeyAny(B);
      if (Has(A, src::kFlagX) || Has(A, ru::kFlagX))
        T->agr[kAgrCase] = kCaseBitInstrumental;
      else if (Has(A, src::kFlagSmallC))
        T->agr[kAgrCase] = Get(A, src::kGovernedCases);
      else if (!(german ? Reflexive(A) : Has(A, src::kPassive)) && B->old_cls != 'Q')
        ObjectCase(T, A);
      break;
    }
    // en 42 "V<NI>P", 81 "[GEF]P", 82 "[GEF]PP"
    case 3:  // the case of a preposition after a verb
      if (B->mark != 0 || B->feat != 0) break;
      if (src::PrepositionLetter(B) == 0xE6 || src::PrepositionLetter(B) == 0xE1) {
        B->agr[kAgrCase] =
            !Has(A, ru::kStaticVerb) && !Has(A, ru::kIntransitive) ? kCaseBitAccusative : kCaseBitPrepositional;
      } else if (B->agr[kAgrCase] == kCaseBitPrepositional && Has(B, sem::kDirection) &&
                 src::PrepositionLetter(B) == 0xE0) {
        if (!Has(A, ru::kStaticVerb)) B->agr[kAgrCase] = kCaseBitAccusative;
        if (Has(A, sem::kDirection)) B->feat = 'D';
      }
      break;
    // en 76 "V<D>[AE]", 77 "V,[PD],[AE]"; de 76 "V<D>[AE]", 77 "V,[PD],[AE]"
    case 4: {
      in_word* T = AMember(B);
      if (T == nullptr) break;
      if (unsigned char c = Get(A, src::kSecondGovernedCases); c != 0) T->agr[kAgrCase] = c;
      if (A->cls != 'V' && Has(A, src::kFlagY)) {
        TakeNumberGender(T, A);
        T->agr[kAgrCase] = kCaseBitInstrumental;
      }
      if (Has(A, src::kFlagX) || Has(A, ru::kFlagX)) {
        TakeNumberGender(T, A);
        T->agr[kAgrCase] = kCaseBitInstrumental;
      } else {
        T->agr[kAgrCase] = Has(A, src::kTransitive) && (A->agr[kAgrPassive] == 1 || Reflexive(A)) ? kCaseBitInstrumental
                                                                                                  : A->agr[kAgrCase];
      }
      break;
    }
    // en 33 "[xX]<KDkp>[EA]"
    case 5: {  // a predicate after the verb to be
      in_word* T = PredicateWord(B);
      if (A->agr[kAgrTense] != 0 || Has(A, src::kFlagX) || Has(A, src::kFlagSmallN))
        T->agr[kAgrCase] = kCaseBitInstrumental;
      if (!Has(A, src::kFlagSmallN) && A->agr[kAgrTense] == 0 && (A->agr[kAgrPerson] != 0 || A->agr[kAgrNumber] != 0)) {
        if (!Has(B, sem::kNumber)) {
          Step::EmptyTranslation(A);
        } else {
          Step::SetText(A, "-");
          Clear(B, sem::kNumber);
        }
      }
      TakeNumberGender(T, A);
      if (((Has(T, ru::kQualitative) && !Has(T, ru::kFullFormOnly)) || Has(T, src::kShortForm) ||
           T->entry_cls == 'E') &&
          !Has(T, ru::kFlagX) && !Has(T, ru::kFullFormOnly))
        Set(T, ru::kShortForm);
      break;
    }
    // en 78 "R,E", 79 "VJE", 80 "Vp[AF]"; de 78 "R,E", 79 "VJE", 80 "Vp[AF]"
    case 6:
      B->agr[kAgrGender] = Cls(s.G(s.i + 1)) == 'p' ? 0 : A->agr[kAgrGender];
      B->agr[kAgrNumber] = A->agr[kAgrNumber];
      break;
    // en 70 "[xX]<KD>[NW]"; de 69 "[xX]<D>[NW]"
    case 7: {  // the object of an auxiliary
      if (Has(A, src::kFlagT)) break;
      in_word* T = Key(B);
      if (A->cls == 'x' && A->agr[kAgrTense] != 0 && Has(A, src::kFlagSmallN)) {
        T->agr[kAgrCase] = kCaseBitGenitive;
      } else if (A->cls == 'X') {
        // The German copula needs no person for the instrumental; the
        // English one neither person nor number.
        if ((A->agr[kAgrPerson] == 0 && (german || A->agr[kAgrNumber] == 0)) || A->agr[kAgrTense] != 0 ||
            Has(A, src::kFlagX))
          T->agr[kAgrCase] = kCaseBitInstrumental;
      } else if (A->cls == 'x' && A->agr[kAgrTense] == 2 && !Has(A, src::kFlagSmallS)) {
        T->agr[kAgrCase] = kCaseBitInstrumental;
      } else if (A->cls == 'x') {
        T->agr[kAgrCase] = 0;
        TakeNumberGender(A, T);
      }
      if (Negate(A, B) && A->cls == 'x') T->agr[kAgrCase] = kCaseBitGenitive;
      break;
    }
    // en 84 "V<b>[VX]", 85 "U<DK,P>[XV]", 86 "U<D>V<p>A[,C]<CD>V", 102 "L<$>,CL"; de 84 "V<b>[VX]", ... (8 rules)
    case 8:
      TakeNumberGender(B, A);
      if (B->entry_cls == 'E' && B->agr[kAgrShort] == 1 && B->mark2 == 0) B->mark2 = 'X';
      if (B->mark2 == 0)
        B->agr[kAgrTense] = 0;
      else
        B->agr[kAgrFlags] |= kFlCompound;
      break;
    // en 43 "v[NW]"; de 42 "v[NW]"; fr 12 "v[NW]"
    case 9:
      if (Cls(B->head) == 'N') B->head->agr[kAgrCase] = kCaseBitAccusative;
      break;
    // en 32 "Nv"; de 33 "Nv"; fr 6 "Nv"
    case 10:
      KeyAny(A)->agr[kAgrCase] = Get(B, src::kGovernedCases);
      break;
    // en 16 "t<Й#?,>[UVXY]"; de 16 "t<Й#?,>[UVXY]"
    case 11:
      s.Agree(A);
      TakeNumberGender(B, A);
      B->agr[kAgrPerson] = 3;
      break;
    // en 1 "J[VUXY]", 2 "JE", 3 "JE<D>C[EA]", 4 "J<#NCS>QVP[VUXY]"; de 1 "J[VUXY]", 2 "JE", ... (8 rules)
    case 12:
      if (A->agr[kAgrAspect] == 1)
        PutInFront(B, "не "_w1251);
      else if (A->agr[kAgrAspect] != 0)
        PutInFront(B, "ни "_w1251);
      B->agr[kAgrGender] = 0;
      break;
    // en 94 "~[NP][XYV],<CKD>[XYV]"; de 94 "~[NP][XYV],<CKD>[XYV]"
    case 13:
      TakePersonNumberGender(B, s.G(s.i + 1));
      break;
    // en 93 "[XYV]~<LJjUBbг;>[,C]<CKD>[XYV]"; de 93 "[XYV]~<LJjUBbг>[,C]<CKD>[XYV]"
    case 14:
      if ((B->agr[kAgrFlags] & kFlImperative) != 0) break;
      if ((A->agr[kAgrFlags] & kFlImperative) != 0) {
        B->agr[kAgrFlags] |= kFlImperative;
        if (!german) {
          B->agr[kAgrNumber] = A->agr[kAgrNumber];
          // The second of two commands is a command too (Откройте файл и
          // сохраните его), a label's second verb an infinitive.
          B->agr[kAgrPerson] = A->agr[kAgrPerson];
        }
      } else if (!(A->entry_cls == 'E' && A->agr[kAgrPassive] == 1 && B->cls == 'V' && B->agr[kAgrTense] == 0)) {
        if (B->agr[kAgrPerson] == 0 && A->agr[kAgrShort] == 0 && A->mark2 == 0) B->agr[kAgrPerson] = A->agr[kAgrPerson];
        TakeNumberGender(B, A);
        if (A->mark2 != 0 && !Has(B, src::kReflexiveOnly)) B->agr[kAgrPassive] = B->agr[kAgrShort] = 1;
      }
      break;
    // en 54 "pLN<P>V"; de 53 "pLN<P>V"; fr 19 "pLN<P>V"
    case 15:
      if (zq::InList(A, EnList::preposition_to) && A->mark == 0)
        A->agr[kAgrCase] = !Has(B, ru::kStaticVerb) ? kCaseBitAccusative : kCaseBitPrepositional;
      break;
    // en 57 "NPL"; de 56 "NPL"
    case 16: {
      in_word* H = Key(s.G(s.end - 1));
      if (H == nullptr) break;
      if (Has(H, ru::kSingular)) {
        B->agr[kAgrNumber] = 0;
        Set(B, ru::kSingular);
      } else {
        B->agr[kAgrNumber] = H->agr[kAgrNumber];
      }
      B->agr[kAgrGender] = H->agr[kAgrGender];
      B->agr[kAgrCase] = 0;
      s.Agree(A);
      s.Agree(s.G(s.i + 1));
      B->mark = 1;
      s.i = s.end;
      break;
    }
    // en 65 "~pL<}>[RN]<PU>[VXY]"; de 64 "~pL<}>[RN]<PU>[VXY]"
    case 17:
      if (in_word* X = s.G(s.i + 1); X != nullptr && X->grp_cls != 'l')
        X->agr[kAgrCase] = B->agr[kAgrCase] != 0 ? B->agr[kAgrCase] : kCaseBitAccusative;
      break;
    // en 66 "L<PlKD>[VXYU]"
    case 18:
      if (A->grp_cls == 'R') break;
      TakeNumberGender(B, A);
      B->agr[kAgrPerson] = 3;
      break;
    // en 64 "XAL", 67 "LV[AN]<P>[UVXY]"; de 63 "XAL", 66 "LV[AN]<P>[UVXY]"
    case 19:
      TakeNumberGender(B, A);
      B->agr[kAgrPerson] = 3;
      break;
    // en 87 "V<#ЙW>[,C][VU]", 88 "Vs<D>[VY]", 89 "V<$>,C<DK>[UY]"; de 87 "V<#ЙW>[,C][VU]", ... (6 rules)
    case 21:
      if (B->grp_cls == 'R') break;
      if ((A->agr[kAgrFlags] & kFlCompound) == 0 && B->agr[kAgrPerson] == 0) B->agr[kAgrPerson] = A->agr[kAgrPerson];
      TakeNumberGender(B, A);
      break;
    // en 55 "N<pPE,X>L[RN]"; de 54 "N<pPE,X>L~[KDUVxXY]"; fr 20 "N<pPE,X>L~[KDUVxXY]"
    case 22: {
      in_word* S = A->grp_cls == 'w' || Cls(A->head) != 'N' ? LastMember(A) : A->head;
      in_word* H = s.G(s.end - 1);
      if (S == nullptr || H == nullptr) break;
      H->agr[kAgrPerson] = 3;
      TakeNumberGender(H, S);
      break;
    }
    // en 5 "ry", 95 "YN[C,]V", 96 "X<AP>C<D>V", 97 "Ux"; de 5 "ry", 95 "YN[C,]V", 96 "X<AP>C<D>V", 97 "Ux"; fr 1 "ry"
    case 23:
    // en 90 "U<$>,C<DK>U", 91 "U~<,CJj;:>[,C]<DK>U", 92 "X<DK>AC<KD>[UV]", 98 "Y[NW],CY", ... (10 rules)
    case 24:
      TakePersonNumberGender(B, A);
      if (action == 24) B->grp_cls = 'R';
      break;
    // en 44 "[yXYU]<NIA>P", 45 "[XY]PP"; de 43 "[yXYU]<NIA>P", 44 "[XY]PP"; fr 13 "[XY]PP"
    case 25:
      if (B->agr[kAgrCase] != kCaseBitGenitive && B->agr[kAgrCase] != kCaseBitDative && B->mark == 0 &&
          zq::InList(B, EnList::preposition_of_place)) {
        B->agr[kAgrCase] = kCaseBitPrepositional;
        B->agr[kAgrAspect] = 1;
      }
      break;
    // en 61 "pL"; de 60 "pL"; fr 24 "pL"
    case 26:
      // The German and French passes copy the case whatever it is.
      if (dir != IntoRu::kEnglish || (!Has(A, sem::kFlag1) && A->agr[kAgrCase] != 0))
        B->agr[kAgrCase] = A->agr[kAgrCase];
      DropLeadingComma(A, B);
      break;
    // en 69 "[Гf]<D>[NW]"; de 68 "[Гf]<D>[NW]"; fr 28 "[Гf]<D>[NW]"
    case 27: {
      in_word* T = Key(B);
      if (A->old_cls == 'f' || A->old_cls == 'y')
        T->agr[kAgrCase] = A->agr[kAgrCase];
      else
        A->agr[kAgrGender] = T->agr[kAgrGender];
      A->agr[kAgrNumber] = T->agr[kAgrNumber];
      break;
    }
    // en 71 "Y[NW]"; de 70 "Y[NW]"
    case 28: {
      Negate(A, B);
      in_word* T = Key(B);
      if (!Has(T, ru::kAnimate))
        T->agr[kAgrCase] = A->agr[kAgrCase];
      else
        AnimateObject(T);
      break;
    }
    // en 72 "[VYf]<D>[IH]"; de 71 "[VYf]<D>[IH]"; fr 31 "[VYf]<D>[IH]"
    case 29: {
      if (A->agr[kAgrPassive] != 0 || A->agr[kAgrCase] == 0) break;
      in_word* T = B;
      if (B->cls != B->old_cls) {
        in_word* m = B->grp_first;
        while (m != nullptr && m->cls != B->cls) m = next_word(m);
        if (m != nullptr) T = m;
      }
      T->agr[kAgrCase] = A->agr[kAgrCase];
      break;
    }
    // en 29 "[IiHW]~<;:>г[UVY]", 30 "~V[IiHW]<kDAEFP>[UV]"; de 29 "[IHW]<$>г[UVY]", ... (5 rules)
    case 30: {
      if (B->grp_cls == 'q') break;
      in_word* X = s.G(s.i + 1);
      if (X != nullptr && X->grp_cls == 'R') {
        B->agr[kAgrPerson] = 1;
        B->agr[kAgrNumber] = 1;
        break;
      }
      if (!(B->cls == 'V' && B->agr[kAgrPerson] != 0 && B->agr[kAgrTense] == 0)) {
        B->agr[kAgrPerson] = 3;
        B->agr[kAgrNumber] = 1;
        if (dir == IntoRu::kEnglish && X != nullptr && CountedAsAmount(X)) {
          B->agr[kAgrNumber] = 0;
          B->agr[kAgrGender] = 0;  // neuter
        }
      }
      B->agr[kAgrFlags] &= static_cast<unsigned char>(~kFlImperative);
      Negate(B, X);
      B->mark = 1;
      break;
    }
    // en 51 "[IHWi]<,CD>[AEF]", 52 "[IHW],<AP>,[AEF]"; de 27 "i[UXVY]", 50 "[IHW]<,CD>[AEF]", ... (7 rules)
    case 31: {
      if (B->agr[kAgrNumber] != 0) break;
      s.Agree(A);
      if (in_word* S = Member(A, 'N'); S != nullptr) {
        B->agr[kAgrCase] = S->agr[kAgrCase];
        B->agr[kAgrNumber] = 1;
      }
      if (dir != IntoRu::kFrench) s.i = static_cast<short>(s.end - 1);
      break;
    }
    // en 53 "[IHW]<pP,>L"; de 52 "[IHW]<pP,>L"; fr 18 "[IHW]<pP,>L"
    case 33:
      B->agr[kAgrNumber] = 1;
      B->agr[kAgrCase] = 0;
      break;
    // en 34 "=V[NW]"; de 34 "=V[NW]"
    case 35: {
      in_word* X = s.G(s.i + 1);
      if (X == nullptr) break;
      X->agr[kAgrPerson] = 3;
      if (B->cls == 'W')
        X->agr[kAgrNumber] = 1;
      else
        TakeNumberGender(X, Key(B));
      s.i = s.end;
      break;
    }
    // en 47 "P<Dk>[EAF]", 48 "PEPE", 49 "[NP]<P>[,C]<C>[AEF]", 50 "[NPЙ]<,CDp>[AEF]", ... (10 rules)
    case 37: {  // a participle or predicate adjective after its subject
      const bool french = dir == IntoRu::kFrench;
      if (B->agr[kAgrPerson] != 0 || (!french && B->agr[kAgrNumber] != 0) || B->agr[kAgrShort] != 0) break;
      if (!french && Cls(A) == kCap) {
        B->agr[kAgrCase] = A->agr[kAgrCase];
        B->agr[kAgrGender] = A->agr[kAgrGender];
        B->agr[kAgrPerson] = 3;
        break;
      }
      s.Agree(A);
      if (A->cls == 'P' && A->agr[kAgrFlags] != 0) {
        B->agr[kAgrNumber] = 1;
        in_word* last = LastMember(A);
        B->agr[kAgrCase] = Cls(last) == 'N' ? last->agr[kAgrCase] : A->agr[kAgrCase];
        break;
      }
      in_word* S = nullptr;
      if (A->grp_cls == 'w' || Cls(A->head) != 'N')
        S = LastN(A);
      else
        S = !french && A->head->entry_cls == 'G' ? LastMember(A) : A->head;
      if (S != nullptr) {
        if (!(B->cls == 'A' && B->agr[kAgrCase] != 0)) B->agr[kAgrCase] = S->agr[kAgrCase];
        TakeNumberGender(B, S);
        B->agr[kAgrPerson] = 3;
      }
      // Only the English pass goes on from the group before the adjective.
      if (dir == IntoRu::kEnglish) s.i = static_cast<short>(s.end - 1);
      break;
    }
    // en 46 "V<,D>[NW]<FENP>C<D>[NW][P*]"; de 45 "V<,D>[NW]<FENP>C<D>[NW][P*]"
    case 38: {
      ObjectCase(KeyNW(s.G(s.end - 1)), A);
      break;
    }
    // en 99 "y<$>C[YV]"; de 99 "y<$>C[YV]"
    case 39:
      if (Cls(s.G(s.i - 1)) == 's') break;
      if (B->old_cls == 'Y') {
        Step::SetText(B, "имеется"_w1251);
      } else {
        B->agr[kAgrPerson] = A->agr[kAgrPerson];
        B->agr[kAgrNumber] = A->agr[kAgrNumber];
        B->mark = 1;
      }
      break;
    // en 73 "N<UDK>[XYV]<bBV>[ANW]<E>P"; de 73 "N<UDK>[XYV]<bBV>[ANW]<E>P"
    case 40:
      if (B->grp_cls == 'O' && B->grp_last != nullptr) B->grp_last->agr[kAgrGender] = Key(A)->agr[kAgrGender];
      break;
    // en 74 "N<U>V[IN]S"; de 74 "N<U>V[IN]S"
    case 41:
      B->agr[kAgrGender] = Key(A)->agr[kAgrGender];
      break;
    // en 75 "X<D>[SO]"; de 75 "X<D>[SO]"; fr 33 "X<D>[SO]"
    case 42: {
      bool throughKey = B->cls != B->old_cls && B->head != nullptr;
      if (A->agr[kAgrTense] != 0 || A->agr[kAgrPerson] == 0) {
        B->agr[kAgrCase] = kCaseBitInstrumental;
        if (throughKey) B->head->agr[kAgrCase] = kCaseBitInstrumental;
      }
      TakeNumberGender(B, A);
      if (throughKey) TakeNumberGender(B->head, A);
      break;
    }
    // en 6 "[EFG]<NM>A"; de 6 "[EFG]<NM>A"
    case 43: {
      in_word* T = Member(B, 'A');
      if (T == nullptr) break;
      T->agr[kAgrCase] = kCaseBitInstrumental;
      T->agr[kAgrNumber] = A->agr[kAgrNumber];
      if (in_word* before = s.G(s.end - 1); Cls(before) == 'M') TakeNumberGender(T, before);
      break;
    }
    // en 101 "~p[FEA]<D>[,&C]<DC,K>[FEA]"; de 101 "~p[FEA]<PD>[,&C]<DC,K>[FEA]"
    case 44: {
      in_word* X = s.G(s.i + 1);
      if (X == nullptr) break;
      X->agr[kAgrPerson] = 3;
      B->agr[kAgrPerson] = 3;
      TakeNumberGender(B, X);
      B->agr[kAgrCase] = X->agr[kAgrCase];
      break;
    }
    // en 7 "[EFG][NW]"; de 7 "[EFG][NW]"
    case 45:
      Negate(A, B);
      ParticipleObject(A, B);
      break;
    // en 103 "*QXN"; de 103 "*QXN"
    case 46:
      TakeNumberGender(s.G(s.i + 1), Key(B));
      Step::EmptyTranslation(s.G(s.end - 1));
      s.i = s.end;
      break;
    // en 83 "E<D>=N", 104 "QN"; de 83 "E<D>=N", 104 "QN"
    case 47:
      TakeNumberGender(A, Key(B));
      A->agr[kAgrCase] = 0;
      break;
    // en 35 "V[NM]A"; de 35 "V[NM]A"
    case 49:
      if (!Has(A, src::kFlagY)) break;
      if (in_word* T = AMember(B); T != nullptr) {
        TakeNumberGender(T, Key(s.G(s.end - 1)));
        T->agr[kAgrCase] = kCaseBitInstrumental;
      }
      s.i = s.end;
      break;
    // en 108 "[YVGEF]<ху"'D>M~[()*sЙNHIW]"
    case 50: {
      in_word* H = s.G(s.end - 1);
      if (H == nullptr || (Has(H, src::kFlagSmallN) && H->agr[kAgrCase] == kCaseBitAccusative)) break;
      if (H->entry_cls == 'O' && H->agr[kAgrGender] == 0) H->agr[kAgrGender] = A->agr[kAgrGender];
      Negate(A, H);
      H->agr[kAgrCase] = A->agr[kAgrCase];
      break;
    }
    // en 36 "V[N?#][NWH#?Й]"; de 36 "V[N?#][NWH#?Й]"; fr 7 "V[N?#][NWH#?]"
    case 51:
    // en 37 "VNPN"; de 37 "VNPN"; fr 8 "VNPN"
    case 57: {  // a verb with two objects: the indirect one, then the direct one
      if (!Has(A, src::kDativeObject) || A->agr[kAgrPassive] != 0 || Reflexive(A)) break;
      // The French verb, like the one of action 57, names both cases in its
      // source grammar; the English verb of action 51 its Russian one.
      const bool fromSource = action == 57 || dir == IntoRu::kFrench;
      in_word* H = Key(s.G(s.i + 1));
      if (Cls(H) == 'N') {
        H->agr[kAgrCase] =
            fromSource ? CaseOr(Get(A, src::kGovernedCases), kCaseBitDative) : GovernedBy(A, kCaseBitDative);
        s.Agree(s.G(s.i + 1));
        if (action == 57) s.Agree(s.G(s.end - 1));
      }
      KeyNW(B)->agr[kAgrCase] =
          fromSource ? CaseOr(Get(A, src::kSecondGovernedCases), kCaseBitAccusative) : A->agr[kAgrCase];
      s.i = s.end;
      break;
    }
    // en 111 "PM"; de 111 "PM"
    case 52:
      if (B->mark == 1) break;
      // A German preposition may carry a second case of its own.
      B->agr[kAgrCase] = german && A->agr[kAgrCase2] != 0 ? A->agr[kAgrCase2] : A->agr[kAgrCase];
      if (zq::InList(std::string_view(TextOf(A)), RuList::preposition_o) &&
          static_cast<unsigned char>(TextOf(B)[0]) == "э"_c1251)
        Step::AppendText(A, "б"_w1251);
      if (A->agr[kAgrAspect] == 0 && !Has(A, src::kPassive)) B->agr[kAgrAspect] = 1;
      break;
    // en 107 "[VGEF]<ху"'D>M[()*sЙNHIW]"; de 107 "[VGEF]<"'D>M[sЙNHIW]"
    case 53:
      if (Has(A, src::kDativeObject) || A->agr[kAgrPassive] != 0 || Reflexive(A)) break;
      // With no second object after it ("Save it."), the pronoun is the
      // direct object itself, unless the verb speaks to it.
      if (In(Cls(B), "*)")) {
        in_word* M = s.G(s.end - 1);
        if (AddresseeVerb(A))
          SetCase(M, kCaseBitDative);
        else
          ObjectCase(Key(M), A);
        s.i = s.end;
        break;
      }
      SetCase(s.G(s.end - 1), GovernedBy(A, kCaseBitDative));
      Key(B)->agr[kAgrCase] = A->agr[kAgrCase];
      s.i = s.end;
      break;
    // en 39 "[VGEF]<"'D>M[bQV]"; de 39 "[VGEF]<"'D>[MN][bV]"
    case 54: {
      if (A->agr[kAgrPassive] != 0 || Reflexive(A)) break;
      in_word* H = Key(s.G(s.i + 1));
      if (In(Cls(H), "NM")) {
        if (!german)
          H->agr[kAgrCase] = GovernedBy(A, A->agr[kAgrCase]);
        else if (unsigned char c = GovernedBy(A, 0); c != 0)
          H->agr[kAgrCase] = c;
        s.Agree(s.G(s.i + 1));
      }
      s.i = static_cast<short>(s.i + 1);
      break;
    }
    // en 38 "[VGEF]<D>NP"; de 38 "[VGEF]<D>NP"; fr 9 "[VGEF]<D>NP"
    case 55: {
      if (!(Has(A, src::kDativeObject) || Has(A, ru::kDativeObject)) || A->agr[kAgrPassive] != 0 || Reflexive(A) ||
          !Has(B, src::kCaseNotByRole))
        break;
      in_word* H = s.G(s.end - 1);
      unsigned char c = Get(A, src::kGovernedCases);
      SetCase(H, c != 0 ? c : A->agr[kAgrCase]);
      s.Agree(H);
      s.i = s.end;
      break;
    }
    // en 56 "N[(|]<$>[)|]L"; de 55 "N[(|]<$>[)|]L"
    case 58: {
      in_word* S = KeyAny(A);
      if (A->grp_cls == 'w' && Has(S, src::kFlagX)) {
        in_word* w = next_word(S);
        while (w != nullptr && w->cls != 'N') w = next_word(w);
        S = w;
      }
      if (S == nullptr) break;
      TakeNumberGender(B, S);
      B->agr[kAgrCase] = 0;
      break;
    }
    // en 115 "ГN"; de 115 "ГN"; fr 43 "ГN"
    case 59:
      TakeNumberGender(A, Key(B));
      break;
    // en 116 "NГ"; de 116 "NГ"; fr 44 "NГ"
    case 60:
      Key(A)->agr[kAgrCase] = kCaseBitDative;
      break;
    // en 117 "Б<D>N"; de 117 "Б<D>N"; fr 45 "Б<D>N"
    case 61: {
      in_word* T = Key(B);
      if (A->agr[kAgrCase] == 0) {
        TakeNumberGender(A, T);
      } else {
        T->agr[kAgrCase] = A->agr[kAgrCase];
        A->agr[kAgrNumber] = 0;
      }
      break;
    }
    // en 118 "VPS"; de 118 "VPS"
    case 62:
      TakeNumberGender(B, A);
      if (in_word* before = s.G(s.end - 1)) B->agr[kAgrCase] = before->agr[kAgrCase];
      break;
    // en 113 "[NP]<м>pN"; de 113 "[NP]<м>pN"
    case 63: {
      in_word* S = Key(A);
      KeyAny(B)->agr[kAgrCase] = S->entry_cls == 'G' || Has(S, src::kFlagX) ? kCaseBitGenitive : S->agr[kAgrCase];
      break;
    }
    // en 105 "~RQ<VP>[UVXY]", 106 "~RQV<P>[UVXY]"; de 105 "~RQ<VP>[UVXY]", 106 "~RQV<P>[UVXY]"
    case 64:
      if (A->cls == '*') break;
      B->agr[kAgrGender] = 1;
      B->agr[kAgrPerson] = 3;
      break;
    // en 63 "pQ"; de 62 "pQ"
    case 65:
      B->agr[kAgrCase] = A->agr[kAgrCase];
      break;
    // en 58 "N<Pp,>L", 59 "P<p,>L", 60 "[NP],~<,>,L"; de 57 "N<Pp,>L", 58 "P<p,>L", 59 "[NP],~<,>,L", ... (9 rules)
    case 66: {
      if (B->mark == 1 || (dir == IntoRu::kFrench && B->agr[kAgrCase] == kCaseBitGenitive)) break;
      if (dir != IntoRu::kEnglish && A->agr[kAgrFlags] != 0) {  // a coordinated subject
        B->agr[kAgrNumber] = 1;
        B->agr[kAgrCase] = 0;
        B->mark = 1;
        break;
      }
      in_word* S = Key(A);
      if (S->feat == 'p') S = LastN(A);
      if (S == nullptr) break;
      TakeNumberGender(B, S);
      // French "que" is its clause's object (la page que vous avez créée:
      // страницу, которую вы создали); the analysis gave it the accusative.
      B->agr[kAgrCase] = dir == IntoRu::kFrench && B->agr[kAgrCase] == kCaseBitAccusative ? kCaseBitAccusative : 0;
      B->mark = 1;
      break;
    }
    // en 15 "N<,>SL"; de 15 "N<,>SL"
    case 67: {
      in_word* S = Key(A);
      in_word* H = s.G(s.end - 1);
      if (H == nullptr) break;
      H->agr[kAgrGender] = S->agr[kAgrGender];
      B->agr[kAgrGender] = H->agr[kAgrGender];
      if (H->agr[kAgrNumber] == 0) {
        H->agr[kAgrNumber] = S->agr[kAgrNumber];
        B->agr[kAgrNumber] = H->agr[kAgrNumber];
      } else {
        B->agr[kAgrNumber] = 1;
      }
      break;
    }
    // en 11 "N<U>[XYV]~<;>[;,C]<C>[SA]", 13 "NJRV[SAM]", 14 "N([SA]", ... (6 rules)
    case 68:
      if (Has(B, src::kFlagSmallN)) {
        s.i = s.end;
      } else {
        in_word* S = In(Cls(A->head), "NA") ? A->head : A;
        in_word* T = B->head != nullptr && B->cls != B->old_cls ? B->head : B;
        TakeNumberGender(T, S);
      }
      break;
    // en 12 "N<U>[XYV][SM]~[bBV]"; de 12 "N<U>[XYV][SM]~[bBV]"
    case 69: {
      in_word* S = Key(A);
      in_word* H = s.G(s.end - 1);
      in_word* before = s.G(s.end - 2);
      if (H == nullptr || H->entry_cls == 'R') break;
      in_word* T = H->head != nullptr && H->cls != H->old_cls ? H->head : H;
      TakeNumberGender(T, S);
      if (before != nullptr) T->agr[kAgrCase] = before->agr[kAgrCase];
      break;
    }
    // en 31 "[IW,][XYx]"; de 32 "[IW,][XYx]"
    case 70:
      if (B->agr[kAgrPerson] != 0) break;
      B->agr[kAgrPerson] = 3;
      B->agr[kAgrNumber] = 1;
      break;
    // en 112 "P(<NP>)N", 114 "PM,<C>N"; de 112 "P(<NP>)N", 114 "PM,<C>N"
    case 71:
      KeyAny(B)->agr[kAgrCase] = A->agr[kAgrCase];
      break;
    // en 68 "LГ"; de 67 "LГ"
    case 72:
      A->agr[kAgrCase] = kCaseBitDative;
      break;
    // en 62 "S[LE]"; de 61 "S[LE]"
    case 74:
      TakeNumberGender(B, A);
      break;
    // en 8 "L`it`[UV]"; de 8 "L`it`[UV]"
    case 75:
      if (in_word* H = s.G(s.end - 1); H != nullptr && H->agr[kAgrGender] == 0) {
        H->agr[kAgrGender] = 1;
        H->mark = 'g';
      }
      break;
    // en 9 "N<UD>[XYV]<$>[;jsJL]`it`"; de 9 "N<UD>[XYV]<$>[;jsJL]`it`"
    case 76:
      B->agr[kAgrGender] = Key(A)->agr[kAgrGender];
      B->mark = 'g';
      break;
    // en 10 "BVNJ`it`"; de 10 "BVNJ`it`"
    case 77:
      if (in_word* K = Key(s.G(s.end - 2)); K != nullptr) B->agr[kAgrGender] = K->agr[kAgrGender];
      B->mark = 'g';
      break;
    // en 119 "*U"
    case 79:
      if (in_word* T = Member(B, 'U'); T != nullptr) T->agr[kAgrPerson] = 3;
      break;
    // en 110 "[PN]M[NHIW]"; de 110 "[PN]M[NHIW]"; fr 42 "[PN]M[NHIW]"
    case 80:
      s.Agree(A);
      SetCase(s.G(s.end - 1), kCaseBitDative);
      Key(B)->agr[kAgrCase] = kCaseBitGenitive;
      s.i = s.end;
      break;
    // en 28 "Й[UXVY]"
    case 81:
      B->agr[kAgrPerson] = 3;
      B->agr[kAgrGender] = A->agr[kAgrGender] != 0 ? A->agr[kAgrGender] : 1;
      Negate(B, A);
      break;
    // en 109 "XAM"
    case 82:
      if (in_word* X = s.G(s.i + 1); X != nullptr && X->mark == 'w' && A->agr[kAgrTense] == 0)
        Step::EmptyTranslation(A);
      B->agr[kAgrCase] = kCaseBitDative;
      break;
    default:
      break;
  }
}

void VerbBeforeComplement(Step& s) {
  if (s.a != nullptr && (Has(s.a, src::kQualitative) || Has(s.a, src::kNoTranslation))) s.Exchange(s.i + 1, s.end);
}

}  // namespace zq::groups

namespace {

void FirstTable(Step& s, int action) { IntoRuAction(s, action, IntoRu::kEnglish); }

void SecondTable(Step& s, int action) {
  in_word* A = s.a;
  if (A == nullptr) return;
  switch (action) {
    // rule 1 "J[NR#?][UVXY]"
    case 1:
      VerbBeforeComplement(s);
      break;
    // rule 2 "RU<KD>[VXY]"
    case 2:
      if (in_word* X = s.G(s.i + 1); X != nullptr && Has(A, src::kQuestion) && Has(X, src::kQuestion))
        s.Exchange(s.i, s.i + 1);
      break;
    default:
      break;
  }
}

}  // namespace

void CEnRuParser::SetRelations() {
  RunRelations(kEnRuRelations1, FirstTable, true, kEnRuRelations2, SecondTable, RelationSecond::kRegrouped);
  RebuildSentence();
  GovernRussianObjects();
  AskWhether();
  OnSurfaces();
  ReportOccurrence();
  SetOffSubordinateClauses();
  AgreeAfterRelativeClause();
  ItAfterClause();
  SayDefaultAfterNoun();
  SayOneOf();
  // What was done, with no thing named, is said in the neuter (Сохранено).
  if (lone_status != nullptr) lone_status->agr[kAgrGender] = 0;
  lone_status = nullptr;
}

// "default" before the noun it qualifies names what the program takes when
// the user has chosen nothing: Russian says it after the noun, по умолчанию
// (the default printer: принтер по умолчанию; default values: значения по
// умолчанию), where the adjective стандартный would call it ordinary. The
// phrase closes the whole group, after the genitives the noun has taken
// (a default keyboard shortcut: комбинация клавиш клавиатуры по умолчанию),
// not between the noun and them.
void CEnRuParser::SayDefaultAfterNoun() {
  using namespace zq::literals;
  const char* byDefault = " по умолчанию"_w1251;
  bool changed = false;
  for (short k = 1; k + 2 < word_count; ++k) {
    if (!WordInList(words[k], zq::EnList::default_adjective) || (cls_string[k] != 'A' && cls_string[k] != 'N'))
      continue;
    if (cls_string[k + 1] != 'N') continue;
    short last = static_cast<short>(k + 1);
    while (last + 1 < word_count &&
           (cls_string[last + 1] == 'w' ||
            (cls_string[last + 1] == 'N' && words[last + 1]->agr[kAgrCase] == zq::kCaseBitGenitive)))
      ++last;
    in_word* end = words[last];
    const char* tran = TranslationOf(end);
    const std::size_t len = std::strlen(tran);
    if (len == 0 || len + std::strlen(byDefault) >= kTranBufSize || std::strstr(tran, "умолчани"_w1251) != nullptr)
      continue;
    char out[kTranBufSize];
    std::memcpy(out, tran, len);
    std::strcpy(out + len, byDefault);
    SetTranslation(end, out);
    DeleteWord(words[k]);
    changed = true;
  }
  if (changed) RebuildSentence();
}

// "one of the things" picks one out of them: из and the genitive plural,
// "one" in the gender of the things and in the case its place in the clause
// asks (Select one of the files: Выберите один из файлов; one of the
// folders: одна из папок), where the bare genitive would read одно файлов.
void CEnRuParser::SayOneOf() {
  using namespace zq::literals;
  for (short k = 1; k + 2 < word_count; ++k) {
    in_word* one = words[k];
    // The tables may have taken it for the pronoun (the one that ...).
    const bool numeral = cls_string[k] == 'Q' || (cls_string[k] == 'L' && one->entry_cls == 'Q');
    if (!WordInList(one, zq::EnList::numeral_one) || !numeral ||
        !WordInList(words[k + 1], zq::EnList::governing_of))
      continue;
    short n = static_cast<short>(k + 2);
    while (n < word_count && std::strchr("TOA", cls_string[n]) != nullptr) ++n;
    if (n >= word_count || cls_string[n] != 'N' || words[n]->agr[kAgrNumber] != 1) continue;
    SetTranslation(words[k + 1], "из"_w1251);
    words[k + 1]->agr[kAgrCase] = zq::kCaseBitGenitive;
    if (cls_string[k] == 'L') {
      one->cls = 'Q';
      RebuildSentence();
    }
    one->agr[kAgrGender] = words[n]->agr[kAgrGender];
    // The verb or preposition just before governs it; anywhere else it is
    // the subject.
    const in_word* before = words[k - 1];
    const bool governs = std::strchr("VPp", cls_string[k - 1]) != nullptr && before->agr[kAgrCase] != 0;
    one->agr[kAgrCase] = governs ? before->agr[kAgrCase] : zq::kCaseBitNominative;
    // Of people, the masculine object takes the genitive's form (Select
    // one of the users: Выберите одного из пользователей).
    const bool animate = Has(words[n], zq::ru::kAnimate) || Has(words[n], zq::src::kAnimate);
    if (one->agr[kAgrCase] == zq::kCaseBitAccusative && one->agr[kAgrGender] == 1 && animate)
      one->agr[kAgrCase] = zq::kCaseBitGenitive;
  }
}

// The program that opens the file is small: the rules give the predicate
// the gender of the noun nearest before it, which here closes the clause
// (файл, мал); the subject's own is the one который took (Программа,
// которая открывает файл, мала).
void CEnRuParser::AgreeAfterRelativeClause() {
  using namespace zq::literals;
  // The subject opens the line: articles, possessives and adjectives, then
  // its noun and the relative word.
  short rel = 1;
  while (rel < word_count && std::strchr("TAO", cls_string[rel]) != nullptr) ++rel;
  if (rel >= word_count || cls_string[rel] != 'N' || rel + 1 >= word_count || cls_string[rel + 1] != 'L') return;
  const in_word* which = words[++rel];
  for (short k = rel + 2; k + 1 < word_count; ++k) {
    const auto c = static_cast<unsigned char>(cls_string[k]);
    if (c == 'L' || c == '*') return;
    if (c != ','  && c != "г"_c1251) continue;
    // The predicate: a form of be or a verb, then what it says (not, an
    // adverb, a short adjective or a participle).
    short p = static_cast<short>(k + 1);
    if (std::strchr("XVU", cls_string[p]) == nullptr) return;
    for (; p < word_count && std::strchr("XVUDAE", cls_string[p]) != nullptr; ++p) {
      in_word* w = words[p];
      if (cls_string[p] == 'D') continue;
      w->agr[kAgrGender] = which->agr[kAgrGender];
      w->agr[kAgrNumber] = which->agr[kAgrNumber];
    }
    return;
  }
}

// If you don't save the file, it will be lost: "it" is the file, which
// Russian names by its gender (он будет потерян), not the neuter the
// pronoun has alone (оно будет потеряно).
void CEnRuParser::ItAfterClause() {
  using namespace zq::literals;
  if (word_count < 6 || !WordInList(words[1], zq::EnList::clause_opener_before_it)) return;
  for (short i = 3; i + 1 < word_count; ++i) {
    in_word* it = words[i];
    const auto before = static_cast<unsigned char>(cls_string[i - 1]);
    if (cls_string[i] != 'R' || !WordInList(it, zq::EnList::pronoun_it) ||
        (before != ',' && before != ';' && before != "г"_c1251))
      continue;
    // it is necessary to ..., it is said that ...: the "it" English puts
    // before a clause moved to the end stands for nothing before it.
    // The rules may have joined the words after it into groups: the
    // sentence's own chain still has them all.
    int steps = 0;
    for (const in_word* j = next_word(it); j != nullptr && steps < 6; j = next_word(j), ++steps)
      if (WordInList(j, zq::EnList::extraposed_clause_mark)) return;
    const in_word* thing = nullptr;
    for (short k = static_cast<short>(i - 2); k > 1 && thing == nullptr; --k)
      if (cls_string[k] == 'N' && words[k]->mark != 'w' && !Has(words[k], zq::src::kAnimate)) thing = words[k];
    if (thing == nullptr || TextOf(thing)[0] == '\0') return;
    const unsigned char gender = thing->agr[kAgrGender];
    const unsigned char number = thing->agr[kAgrNumber];
    if (number == 0 && gender == 0) return;
    SetTranslation(it, number != 0 ? "они"_w1251 : gender == 2 ? "она"_w1251 : "он"_w1251);
    it->agr[kAgrGender] = gender;
    it->agr[kAgrNumber] = number;
    for (short p = static_cast<short>(i + 1); p < word_count && std::strchr("XVUDAEY", cls_string[p]) != nullptr; ++p) {
      if (cls_string[p] == 'D') continue;
      words[p]->agr[kAgrGender] = gender;
      words[p]->agr[kAgrNumber] = number;
    }
    return;
  }
}

namespace {

using zq::enru::RussianGovernment;

const RussianGovernment* GovernmentOf(const in_word* verb) {
  if (verb == nullptr || verb->tran == nullptr) return nullptr;
  return zq::enru::RussianGovernmentOf(std::string_view(verb->tran));
}

// A determiner or possessive: what follows it is a noun phrase of its own.
bool DeterminerWord(const in_word* w) {
  return zq::InList(w, zq::EnList::possessive) || zq::InList(w, zq::EnList::group_determiner);
}

// A noun group that a determiner opens, or a name: an initial capital
// on a word not all in capitals (Exit Audacity, not quit CHAR).
bool DeterminedGroup(in_word* const* words, const char* cls, short from, short noun) {
  if (std::strchr("TO", cls[from]) != nullptr || (cls[from] == 'A' && DeterminerWord(words[from]))) return true;
  const char* text = words[noun]->text;
  if (from != noun || !std::isupper(static_cast<unsigned char>(text[0]))) return false;
  for (const char* c = text + 1; *c != '\0'; ++c)
    if (std::islower(static_cast<unsigned char>(*c))) return true;
  return false;
}

// "or not" closing a question of whether, which Russian leaves unsaid.
bool OrNot(const in_word* o, const in_word* n) {
  return WordInList(o, zq::EnList::alternative_or) && WordInList(n, zq::EnList::negation_not);
}

bool ComplementPreposition(const RussianGovernment& g, const in_word* p) { return g.Complement(p->text); }

}  // namespace

void CEnRuParser::GovernRussianObjects() {
  for (short k = 1; k + 1 < word_count; ++k) {
    const char c = cls_string[k];
    // A verb, a participle describing its noun (F) or the adverbial one (G).
    if (c != 'V' && c != 'F' && c != 'G') continue;
    in_word* verb = words[k];
    const RussianGovernment* g = GovernmentOf(verb);
    // A participle's object the rules left without a case would come out
    // in the nominative (содержащий строка): it is the accusative object
    // its verb takes.
    const bool participle = c == 'F' || c == 'G';
    short at = static_cast<short>(k + 1);
    in_word* preposition = nullptr;
    if (g != nullptr && cls_string[at] == 'P' && ComplementPreposition(*g, words[at])) {
      preposition = words[at];
      ++at;
    }
    // The object group: its articles, determiners and adjectives up to
    // its noun, or a pronoun: alone in the bare case (управлять ими), or
    // after the English preposition, whose Russian one declines it (зависит
    // от него); one Russian adds a preposition to would keep the form
    // without н (на их).
    short noun = at;
    while (noun < word_count && std::strchr("TAOQIE", cls_string[noun]) != nullptr) ++noun;
    if (noun >= word_count) continue;
    const bool pronoun = at == noun && g != nullptr &&
                         ((cls_string[noun] == 'M' && (g->Preposition() == nullptr || preposition != nullptr)) ||
                          (preposition != nullptr && cls_string[noun] == 'R'));
    if (cls_string[noun] != 'N' && !pronoun) continue;
    in_word* head = words[noun];
    const unsigned char was = head->agr[kAgrCase];
    if (preposition == nullptr) {
      // Inside a noun phrase an -ing word may describe the noun after it
      // (Maximum trailing silence, Any remaining difference): a caseless
      // noun is its object only after a determiner, or where the
      // participle stands outside a phrase (without changing pitch).
      const auto before = static_cast<unsigned char>(cls_string[k - 1]);
      const bool outside = std::strchr("NAOTQIEM#", static_cast<char>(before)) == nullptr && before != kCap;
      const bool determined = std::strchr("TO", cls_string[at]) != nullptr ||
                              (cls_string[at] == 'A' && DeterminerWord(words[at]));
      // A verb of the table takes the group right after it as its object
      // even where no rule gave one (получить доступ, which the dictionary
      // marks no transitive).
      const bool object = was == kCaseBitAccusative || (was == kCaseBitGenitive && g != nullptr) ||
                          (was == 0 && g != nullptr && c == 'V') ||
                          (was == 0 && participle && Has(verb, src::kTransitive) &&
                           (g != nullptr || outside || determined));
      if (!object || (g == nullptr && !(participle && was == 0))) continue;
    }
    unsigned char cases = g != nullptr ? g->cases : kCaseBitAccusative;
    // A count keeps the accusative it governs its noun from (требует два
    // канала), where the genitive would agree the count instead (двух
    // канала).
    bool counted = false;
    for (short j = at; j < noun; ++j) counted = counted || cls_string[j] == 'I' || cls_string[j] == 'Q';
    if (g != nullptr && g->determinedOnly && preposition == nullptr && !DeterminedGroup(words, cls_string, at, noun))
      continue;
    if (counted && g != nullptr && cases == kCaseBitGenitive && preposition == nullptr && g->Preposition() == nullptr)
      continue;
    if (cases == kCaseBitAccusative) {
      AnimateObject(head);
      cases = head->agr[kAgrCase];
    }
    for (short j = at; j <= noun; ++j) words[j]->agr[kAgrCase] = cases;
    // Objects joined by and/or share the case (управлять пресетами и
    // параметрами); a preposition stands once, before the first.
    for (short j = static_cast<short>(noun + 1); j + 1 < word_count && (cls_string[j] == 'C' || cls_string[j] == '&') &&
                                                 zq::InList(words[j], zq::EnList::and_or);) {
      short next = static_cast<short>(j + 1);
      while (next < word_count && std::strchr("TAOQIE", cls_string[next]) != nullptr) ++next;
      if (next >= word_count || cls_string[next] != 'N' || words[next]->agr[kAgrCase] != was) break;
      for (short m = static_cast<short>(j + 1); m <= next; ++m) words[m]->agr[kAgrCase] = cases;
      j = static_cast<short>(next + 1);
    }
    if (g == nullptr) continue;
    if (preposition != nullptr) {
      SetTranslation(preposition, g->Preposition() != nullptr ? g->Preposition() : "");
      preposition->agr[kAgrCase] = cases;
    } else if (g->Preposition() != nullptr) {
      if (in_word* p = InsertNewWord(at, 'P', g->Preposition(), 'P'); p != nullptr) {
        p->agr[kAgrCase] = cases;
        RebuildSentence();
        k = static_cast<short>(noun + 1);
      }
    }
  }
}

// "Whether" before a clause asks whether it holds: Russian opens the
// question with its verb and ли after it (Whether this tag affects the
// font size: Влияет ли эта метка на размер шрифта), where ли cannot open
// a line. A closing "or not" adds nothing Russian says. The verb moves
// once the relations have made it agree with its subject and kept an
// infinitive after a modal: moved before them, it would stand where the
// rules read neither.
//
// After a verb that it completes (Sets whether the menu is shown,
// determines whether the menu grabs the focus) the question is asked
// the same way, set off by a comma: определяет, захватывает ли меню
// фокус (was определяет ли меню захватывает фокус). The verb must
// stand before "whether" in the text: the verb of "Whether to ..." has
// been put before it already.
void CEnRuParser::AskWhether() {
  if (word_count < 5) return;
  short at = WordInList(words[1], zq::EnList::whether) ? 1 : 0;
  for (short k = 2; at == 0 && k + 2 < word_count; ++k)
    if (WordInList(words[k], zq::EnList::whether) && cls_string[k - 1] == 'V' &&
        words[k - 1]->pos < words[k]->pos)
      at = k;
  if (at == 0) return;
  const short last = static_cast<short>(word_count - 2);
  if (last > at + 2 && OrNot(words[last - 1], words[last])) {
    DeleteWord(words[last]);
    DeleteWord(words[last - 1]);
  }
  if (OrNot(words[at + 1], words[at + 2])) {
    DeleteWord(words[at + 2]);
    DeleteWord(words[at + 1]);
  }
  short verb = 0;
  for (short k = static_cast<short>(at + 1); k < word_count && verb == 0; ++k) {
    const char c = cls_string[k];
    if (c == ',' || c == '*' || c == 'C') return;
    if (c == 'V' || c == 'U' || c == 'Y') verb = k;
    // The present of be says nothing in Russian: what it says of the
    // subject asks the question (Whether the widget is visible: Видим ли
    // виджет, not Ли виджет видим).
    if (c == 'X' && k + 1 < word_count && std::strchr("AE", cls_string[k + 1]) != nullptr &&
        WordInList(words[k], zq::EnList::present_of_be))
      verb = static_cast<short>(k + 1);
  }
  // A subject stands between: "whether" and its verb side by side are
  // no clause of the kind.
  if (verb <= at + 1) return;
  // A verb of more than one word (будет приклеиваться, был сохранён,
  // увеличивается до крайности) takes ли after its first, which a moved
  // word cannot give: it stays.
  const in_word* v = words[verb];
  if (v->mark2 != 0 || (v->tran != nullptr && std::strchr(v->tran, ' ') != nullptr)) return;
  MoveBefore(at, verb, 1);
  if (at > 1) InsertNewWord(at, ',', ",");
  RebuildSentence();
}

// Russian puts things on a disk, a screen, a server, a page or a panel (на
// диск, на экране), where English says "to" or "in" and the verb's
// government gives в: the noun, not the verb, chooses the preposition.
void CEnRuParser::OnSurfaces() {
  for (short k = 1; k + 1 < word_count; ++k) {
    in_word* p = words[k];
    if (p == nullptr || p->cls != 'P' || p->tran == nullptr) continue;
    const zq::WordLists::Item* onto = zq::ListMatch(std::string_view(p->tran), zq::RuList::surface_preposition);
    if (onto == nullptr) continue;
    short n = static_cast<short>(k + 1);
    while (n < word_count && std::strchr("AOT", cls_string[n]) != nullptr) ++n;
    if (n >= word_count || words[n]->cls != 'N' || words[n]->tran == nullptr) continue;
    if (zq::InList(std::string_view(words[n]->tran), zq::RuList::surface_noun))
      SetListTranslation(p, zq::RuList::surface_preposition, *onto);
  }
}

// A line that only reports that something happened puts the verb first
// in Russian (An unknown error occurred: Произошла неизвестная ошибка);
// the subject first would stress it as the answer to "what happened".
void CEnRuParser::ReportOccurrence() {
  // The verb ends the line, or a clause or phrase of when or where follows
  // it (An error occurred while saving: Произошла ошибка при сохранении).
  short last = 0;
  for (short k = 2; k + 1 < word_count && last == 0; ++k) {
    if (cls_string[k] == 'V') last = k;
    else if (std::strchr("NAOT", cls_string[k]) == nullptr) return;
  }
  if (last < 2 || std::strchr("*PC;,", cls_string[last + 1]) == nullptr) return;
  const bool happened = zq::InList(words[last], zq::EnList::happening_verb);
  // With its article the subject is a noun phrase the analysis read
  // whole, as it is before a clause; a bare "Error occurred" may be a
  // label it read otherwise.
  if (!happened || (cls_string[1] != 'T' && cls_string[last + 1] == '*')) return;
  bool noun = false;
  for (short k = 1; k < last; ++k) {
    if (std::strchr("NAOTE", cls_string[k]) == nullptr) return;
    noun = noun || cls_string[k] == 'N';
  }
  if (!noun) return;
  MoveBefore(1, last, 1);
  RebuildSentence();
}

// Russian always sets a subordinate clause off by a comma, which English
// leaves out (Show the icon when the file is open: Показать значок, когда
// файл открыт). Only a conjunction the rules gave no comma of its own gets
// one, and not after "and"/"or", where the comma would split the pair. A
// focusing word before it (even if, only when) opens the clause with it:
// the comma goes before даже or только.
void CEnRuParser::SetOffSubordinateClauses() {
  for (short k = 2; k + 2 < word_count; ++k) {
    in_word* conj = words[k];
    if (conj == nullptr || conj->tran == nullptr || (cls_string[k] != ';' && conj->entry_cls != 'C')) continue;
    if (!zq::InList(std::string_view(conj->tran), zq::RuList::subordinate_conjunction)) continue;
    short at = k;
    if (zq::InList(words[k - 1], zq::EnList::focus_adverb)) at = static_cast<short>(k - 1);
    if (at < 2 || std::strchr(",;:(&*-", cls_string[at - 1]) != nullptr) continue;
    in_word* before = words[at - 1];
    if (WordInList(before, zq::EnList::pair_conjunction)) continue;
    const char* last = TranslationOf(before);
    const std::size_t n = std::strlen(last);
    if (n > 0 && std::strchr(",:;(", last[n - 1]) != nullptr) continue;
    in_word* opener = words[at];
    char text[kTranBufSize];
    std::snprintf(text, sizeof text, ", %s", TranslationOf(opener));
    SetTranslation(opener, text);
  }
}

// A verb of several words asks with its first (Был ли файл удалён, Будет
// ли окно закрыто), but the passive's auxiliary only exists once the
// forms are made, in front of the participle: there it moves to the front
// of the question, and "whether" (ли) follows it, where ли could not open
// the line.
void CEnRuParser::FixEuphony() {
  using namespace zq::literals;
  CToRuParser::FixEuphony();
  ReadOpeningDefault();
  if (word_count < 4) return;
  // "whether" opening the line or completing a verb (I do not know whether
  // the file was deleted: не знаю, был ли файл удалён).
  short at = WordInList(words[1], zq::EnList::whether) ? 1 : 0;
  for (short k = 2; at == 0 && k + 2 < word_count; ++k)
    if (WordInList(words[k], zq::EnList::whether) && cls_string[k - 1] == 'V' &&
        words[k - 1]->pos < words[k]->pos)
      at = k;
  if (at == 0 || words[at]->tran == nullptr ||
      !zq::InList(std::string_view(words[at]->tran), zq::RuList::question_particle))
    return;
  const std::string_view particle = zq::ListFirst(zq::RuList::question_particle).text;
  for (short k = static_cast<short>(at + 1); k < word_count; ++k) {
    const char c = cls_string[k];
    if (c == ',' || c == '*' || c == 'C') return;
    in_word* verb = words[k];
    const std::size_t n = strnlen(verb->prefix_tran, kPrefixTranSize);
    // The auxiliary is the prefix's first word, a blank after it.
    const char* blank = static_cast<const char*>(std::memchr(verb->prefix_tran, ' ', n));
    if (blank != nullptr &&
        zq::InList(verb->prefix_tran, static_cast<std::size_t>(blank - verb->prefix_tran),
                   zq::RuList::question_auxiliary)) {
      const std::size_t a = static_cast<std::size_t>(blank - verb->prefix_tran) + 1;
      char question[kTranBufSize];
      std::snprintf(question, sizeof question, "%s%.*s%.*s", at > 1 ? ", " : "", static_cast<int>(a),
                    verb->prefix_tran, static_cast<int>(particle.size()), particle.data());
      SetTranslation(words[at], question);
      std::memmove(verb->prefix_tran, verb->prefix_tran + a, n - a);
      verb->prefix_tran[n - a] = '\0';
      return;
    }
    if (c == 'V' || c == 'U' || c == 'Y') return;
  }
}
