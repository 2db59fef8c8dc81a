// The sentence relation pass into Russian: the frame that runs a
// direction's rule tables over the phrase groups, and the terms its
// actions share.

#include <cstring>

#include "common/char_class.h"
#include "common/grammar_names.h"
#include "common/misc.h"
#include "engine/groups/relation_step.h"

using namespace zq::literals;
using namespace zq::names;

namespace zq::groups {

// The head is tested by old_cls because its cls holds the group letter. A head with cls 'N' but
// old_cls 'A' is thus passed over for its first 'N' member.
in_word* Member(in_word* x, unsigned char letter) {
  if (x == nullptr) return nullptr;
  if (static_cast<unsigned char>(x->old_cls) == letter) return x;
  for (in_word* m = x->grp_first; m != nullptr; m = next_word(m))
    if (Cls(m) == letter) return m;
  return nullptr;
}

// Null comes back for a null x, or for an 'A' group that has neither an adjective opener nor an
// adjective member.
in_word* AMember(in_word* x) {
  if (x == nullptr || x->cls != 'A' || x->old_cls == 'A') return x;
  for (in_word* m = x->grp_first; m != nullptr; m = next_word(m))
    if (m->cls == 'A') return m;
  return nullptr;
}

// The head itself is not looked at, so a noun head without noun members gives null.
in_word* LastN(in_word* x) {
  in_word* found = nullptr;
  if (x == nullptr) return nullptr;
  for (in_word* m = x->grp_first; m != nullptr; m = next_word(m))
    if (m->cls == 'N') found = m;
  return found;
}

bool PutInFront(in_word* w, const char* text) {
  return w != nullptr && insfst(w->prefix_tran, sizeof w->prefix_tran, text) != nullptr;
}

// The test for an empty prefix keeps a second call from writing "не " twice; other text already in
// front blocks the negation too.
bool Negate(in_word* x, const in_word* y) {
  if (x == nullptr || y == nullptr || y->grp_cls != 'k' || x->prefix_tran[0] != '\0') return false;
  return PutInFront(x, "не "_w1251);
}

void AnimateObject(in_word* t) {
  if (t == nullptr) return;
  // An inanimate noun keeps the accusative as well. For an animate one with gender 2 outside the
  // special paradigm, number 0 gives the accusative and number 1 the genitive.
  bool keepsAccusative = !Has(t, ru::kAnimate) || (t->agr[kAgrNumber] == 0 && t->agr[kAgrGender] == 2) ||
                         GetParaNum(t->paradigm) == kAccusativeParadigm;
  t->agr[kAgrCase] = keepsAccusative ? kCaseBitAccusative : kCaseBitGenitive;
}

// The whole case byte is compared, so an accusative bit combined with other bits is copied as it
// stands.
void ObjectCase(in_word* t, const in_word* a) {
  if (t == nullptr || a == nullptr) return;
  if (a->agr[kAgrCase] == kCaseBitAccusative)
    AnimateObject(t);
  else
    t->agr[kAgrCase] = a->agr[kAgrCase];
}

// ", x" becomes "x" and a lone "," becomes empty. The caller must pass a non-null a, whose aspect
// is read when its text is empty.
void DropLeadingComma(const in_word* a, in_word* b) {
  const char* t = TextOf(b);
  if (t[0] == ',' && (TextOf(a)[0] != '\0' || a->agr[kAgrAspect] == 1))
    CParser::RelationStep::SetText(b, t + (t[1] != '\0' ? 2 : 1));
}

void ParticipleObject(const in_word* a, in_word* b) {
  in_word* t = Member(b, 'N');
  if (t == nullptr) return;
  t->agr[kAgrCase] = static_cast<unsigned char>(a->entry_cls) == "ш"_c1251 ? kCaseBitInstrumental : a->agr[kAgrCase2];
  if (Has(t, ru::kAnimate) && a->agr[kAgrCase2] == kCaseBitAccusative) AnimateObject(t);
}

bool SourceIs(const in_word* w, const char* text) {
  if (w == nullptr) return false;
  std::size_t k = 0;
  for (; text[k] != '\0'; ++k)
    if (w->text[k] == '\0' || __tolower(w->text[k]) != __tolower(text[k])) return false;
  // The word must end where text ends: "then" does not match "the".
  return w->text[k] == '\0';
}

}  // namespace zq::groups

// Runs the first table position by position over phrase groups, with agreement after each
// position, then the second table either over fresh word groups or over the same groups.
void CToRuParser::RunRelations(std::span<const RuleRow> first, RelationCases firstCases, bool rebuildFirst,
                               std::span<const RuleRow> second, RelationCases secondCases, RelationSecond how) {
  // A sentence too long to group is left as it is, by every step.
  if (queue == nullptr || !zq::groups::FitsGroupArrays(queue)) return;
  if (rebuildFirst) RebuildSentence();
  PrepRelations();
  // The same capacity as the builders', so no grouping can overrun it.
  in_word* local[kParserArraySize];
  RelationStep s{*this, queue, local, group_string, GroupPhrases(queue, local, group_string)};
  // Grouping has already changed the queue, so this exit must ungroup as well.
  if (s.n < 3) {
    Ungroup();
    return;
  }
  // A rule tried at position i; its action may move the position (s.i)
  // and change the classes.
  RowStarts firstStarts(first), secondStarts(second);
  // Looks for a match of row r at i and runs its action with a and b set to the heads at both
  // ends. The starts are synced afterwards because the action may have changed the classes they
  // were computed from.
  auto tryRule = [&](short i, std::span<const RuleRow> rows, std::size_t r, RowStarts& starts, RelationCases cases) {
    const RuleRow& row = rows[r];
    if (!starts.May(r, i)) return;
    short e = MatchRow(local, group_string, i, s.n, starts, r);
    if (e == 0) return;
    s.i = i;
    s.end = e;
    s.a = local[i];
    s.b = local[e];
    cases(s, row.action);
    starts.Sync(group_string, s.n);
  };
  for (s.i = 0; s.i < s.n - 1; ++s.i) {
    firstStarts.Sync(group_string, s.n);
    // Rows go on from r + 1 at wherever the action left s.i. If row 4 moves the position from 2 to
    // 3, rows 5 and up are tried at 3, and the outer loop then goes to 4.
    for (std::size_t r = firstStarts.NextAt(s.i, 0); r < first.size(); r = firstStarts.NextAt(s.i, r + 1)) {
      if (first[r].pattern == nullptr || s.i >= s.n - 1) break;
      tryRule(s.i, first, r, firstStarts, firstCases);
    }
    // Agreement runs even where no rule matched, on the group the position ended at.
    if (s.i < s.n) s.Agree(local[s.i]);
  }
  if (!second.empty() && how == RelationSecond::kRegrouped) {
    // The phrase groups must be dissolved before the words are grouped anew into the same arrays.
    Ungroup();
    s.n = GroupWords(queue, local, group_string);
    // Here the rule is the outer loop: a row is tried at all positions before the next row gets
    // its turn.
    for (std::size_t r = 0; r < second.size(); ++r) {
      if (second[r].pattern == nullptr) break;
      secondStarts.Sync(group_string, s.n);
      if (!secondStarts.Any(r)) continue;
      for (short i = 0; i < s.n - 1; ++i) tryRule(i, second, r, secondStarts, secondCases);
    }
  } else if (!second.empty()) {
    // The loop keeps its own i, so an action that moves s.i does not move this pass.
    for (short i = 0; i < s.n - 1; ++i) {
      secondStarts.Sync(group_string, s.n);
      for (std::size_t r = secondStarts.NextAt(i, 0); r < second.size(); r = secondStarts.NextAt(i, r + 1)) {
        if (second[r].pattern == nullptr) break;
        tryRule(i, second, r, secondStarts, secondCases);
      }
    }
  }
  Ungroup();
}
