#pragma once

// One match of a sentence-relation rule over the phrase groups, and the
// terms in which the actions name their targets: A the group at the start
// of the match, B the group at its end, G(k) any group, the key words of a
// group, its members, the case, number, gender and person bytes that the
// generators read, and the negation put in front of a verb.

#include <cstdint>
#include <cstring>

#include "common/cp_literal.h"
#include "common/graminfo.h"
#include "common/misc.h"
#include "engine/groups/group_frame.h"

namespace zq::groups {

// The paradigm of nouns whose animate accusative is not the genitive.
inline constexpr int kAccusativeParadigm = 173;

inline bool Reflexive(const in_word* w) { return (w->agr[kAgrFlags] & kFlReflexive) != 0; }
inline unsigned char CaseOr(unsigned char c, unsigned char fallback) { return c != 0 ? c : fallback; }

// key(X): X's key word when it is a noun, else X. keyany(X): X's key word
// whenever it is set. keyNW(X): the key word when it is a noun or a
// combination.
inline in_word* Key(in_word* x) { return x != nullptr && Cls(x->head) == 'N' ? x->head : x; }
inline in_word* KeyAny(in_word* x) { return x != nullptr && x->head != nullptr ? x->head : x; }
inline in_word* KeyNW(in_word* x) { return x != nullptr && In(Cls(x->head), "NW") ? x->head : x; }
// member(X, L): X when it opened its group as L, else its first member of
// class L. amember(X): for an adjective group that an adjective did not
// open, its first adjective member; else X. lastN(X): its last noun member.
in_word* Member(in_word* x, unsigned char letter);
in_word* AMember(in_word* x);
in_word* LastN(in_word* x);
inline in_word* LastMember(in_word* x) { return x != nullptr ? x->grp_last : nullptr; }

// "X takes Y's number and gender", and the person too.
inline void TakeNumberGender(in_word* x, const in_word* y) {
  if (x == nullptr || y == nullptr) return;
  x->agr[kAgrNumber] = y->agr[kAgrNumber];
  x->agr[kAgrGender] = y->agr[kAgrGender];
}
inline void TakePersonNumberGender(in_word* x, const in_word* y) {
  if (x == nullptr || y == nullptr) return;
  x->agr[kAgrPerson] = y->agr[kAgrPerson];
  TakeNumberGender(x, y);
}

// Puts text in front of what the output writes before w, within the
// field; false when it does not fit.
bool PutInFront(in_word* w, const char* text);
// Negate x by y: when y is a negated group ('k') and nothing stands in
// front of x yet, "не " goes there. True when it was put.
bool Negate(in_word* x, const in_word* y);
// The animate object rule: an animate noun object takes the genitive,
// except a singular feminine one and the nouns of the accusative paradigm.
void AnimateObject(in_word* t);
// The object t of a verb a: the verb's case, the animate object rule for
// an accusative.
void ObjectCase(in_word* t, const in_word* a);
// The second governed cases of the verb's Russian grammar, or fallback
// when it names none.
inline unsigned char GovernedBy(const in_word* a, unsigned char fallback) {
  return CaseOr(static_cast<unsigned char>(Get(a, ru::kSecondGovernedCases)), fallback);
}
// The word of a predicate group after a copula: an adjective key word of a
// group that an adjective did not open, else the head.
inline in_word* PredicateWord(in_word* b) {
  return b->head != nullptr && b->old_cls != 'A' && Cls(b->head) == 'A' ? b->head : b;
}
// A comma that opens b's translation after a non-empty a (or a marked
// one) goes, with the blank after it.
void DropLeadingComma(const in_word* a, in_word* b);
// The noun of a participle group b after a: the instrumental for a
// participle of class 'ш', else a's second case, animate objects in the
// genitive.
void ParticipleObject(const in_word* a, in_word* b);
inline void SetCase(in_word* w, unsigned char cases) {
  if (w != nullptr) w->agr[kAgrCase] = cases;
}
// Whether a translation (never null) is empty or starts with c.
inline const char* TextOf(const in_word* w) { return w != nullptr && w->tran != nullptr ? w->tran : ""; }
// The word's source text is `text`, ASCII case ignored.
bool SourceIs(const in_word* w, const char* text);

// The three directions into Russian share the English actions; where the
// German or French one parts from them, the action asks which it runs for.
enum class IntoRu { kEnglish, kGerman, kFrench };

}  // namespace zq::groups

struct CParser::RelationStep {
  CParser& parser;
  QUE* queue;      // the sentence queue
  in_word** g;     // the group array
  char* classes;   // the group string
  short n;         // the group count
  short i = 0;     // the position; an action may move it
  short end = 0;   // the last matched position
  in_word* a = nullptr;  // the head at i when the rule matched
  in_word* b = nullptr;  // the head at end

  // The head at position k; null outside the groups.
  in_word* G(int k) const { return k >= 0 && k < n ? g[k] : nullptr; }
  // GroupAgreement on the group of head.
  void Agree(in_word* head) {
    if (head == nullptr) return;
    QUE members = zq::groups::MembersOf(head);
    parser.GroupAgreement(&members, head);
    zq::groups::SetMembers(head, members);
  }
  void Exchange(int x, int y) {
    parser.ExchangeWords(g, classes, static_cast<short>(x), static_cast<short>(y));
  }
  // Moves the group at from in front of the group at before; the array and
  // the group string follow the queue, the count stays.
  void MoveBefore(int before, int from) {
    parser.MoveWordBlock(queue, g, classes, static_cast<short>(before), static_cast<short>(from), 1);
  }
  static void EmptyTranslation(in_word* w) {
    if (w != nullptr) CParser::SetTranslation(w, "");
  }
  static void SetText(in_word* w, const char* text) {
    if (w != nullptr) CParser::SetTranslation(w, text);
  }
  static void AppendText(in_word* w, const char* text) {
    if (w != nullptr) CParser::AppendTranslation(w, text);
  }
};
