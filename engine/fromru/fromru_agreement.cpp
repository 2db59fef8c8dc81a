// Agreement inside one phrase group out of Russian, German and French: the
// article, determiner and adjective of a noun group take the noun's number,
// gender (and, in German, case), and a German preposition passes its case
// on to the group it governs, the dative where it governs both the dative
// and the accusative and the Russian word was in the prepositional or the
// dative. The relation pass calls it for the group where its scan stands.
//
// The rules match over the head (at 0, under its own class for the time of
// the call) and its members, every rule tried at every position, as the
// agreement into Russian does; table A serves noun, verb and other groups,
// table B adjective and determiner groups.

#include <span>

#include "engine/groups/group_tables.h"
#include "engine/groups/relation_step.h"

using namespace zq::groups;

namespace {

using Cases = void (*)(in_word* w1, in_word* w2, int action);

constexpr auto kTableALetters = zq::W1251<u8"#?BHILMNPQSUVWbt">;

void NumberGenderFrom(in_word* to, const in_word* from) {
  to->agr[kAgrNumber] = from->agr[kAgrNumber];
  to->agr[kAgrGender] = from->agr[kAgrGender];
}

void GermanCases(in_word* w1, in_word* w2, int action) {
  switch (action) {
    // A 1 "P<TOA>N"
    case 1:  // a preposition and the group it governs
      if ((w1->agr[kAgrCase] & kCaseBitDative) != 0 && (w1->agr[kAgrCase] & kCaseBitAccusative) != 0 &&
          (w2->agr[kAgrCase] & (kCaseBitPrepositional | kCaseBitDative)) != 0)
        w1->agr[kAgrCase] = kCaseBitDative;
      w2->agr[kAgrCase] = w1->agr[kAgrCase];
      if (w1->agr[kAgrCase] == kCaseBitGenitive && Has(w1, ru::kDefinite) && w1->agr[kAgrAspect] == 1)
        NumberGenderFrom(w1, w2);
      break;
    // A 2 "[TOA]<A>N"
    case 4:
      NumberGenderFrom(w1, w2);
      w1->agr[kAgrCase] = w2->agr[kAgrCase];
      break;
    // A 3 "[TOA]<&KD->[OA]"; B 1 "A<&KD->[OA]"
    case 6:
      NumberGenderFrom(w2, w1);
      w2->agr[kAgrCase] = w1->agr[kAgrCase];
      break;
    default:
      break;
  }
}

void FrenchCases(in_word* w1, in_word* w2, int action) {
  if (action == 4)
    NumberGenderFrom(w1, w2);
  else if (action == 6)
    NumberGenderFrom(w2, w1);
}

// The frame: the word list of the group with the head at 0, every rule of
// the head's table scanned over it, the head's group letter given back at
// the end. `wordCount` and `rebuild` are the parser's, restored afterwards
// because the list is a view of the call's own.
short RunFromRuAgreement(CParser& parser, QUE* members, in_word* head, std::span<const RuleRow> tableA,
                         std::span<const RuleRow> tableB, Cases cases, short& wordCount, short& rebuild) {
  if (members == nullptr || head == nullptr || que_empty(members)) return 1;
  const unsigned char g = Cls(head);
  std::span<const RuleRow> table;
  if (In(g, kTableALetters.data()))
    table = tableA;
  else if (g == 'A' || g == 'O')
    table = tableB;
  else
    return 1;
  const short savedCount = wordCount;
  const short savedRebuild = rebuild;
  in_word* list[kParserArraySize];
  char classes[kParserClassSize];
  if (head->old_cls != 0) head->cls = head->old_cls;
  list[0] = head;
  classes[0] = head->cls;
  const short count = static_cast<short>(parser.RebuildWordArray(members, list + 1, classes + 1) + 1);
  for (const RuleRow& row : table) {
    if (row.pattern == nullptr) break;
    for (short i = 0; i < count; ++i) {
      const short e = parser.MatchRow(list, classes, i, count, row);
      if (e == 0 || e >= count) continue;
      cases(list[i], list[e], row.action);
    }
  }
  head->old_cls = head->cls;
  head->cls = static_cast<char>(g);
  wordCount = savedCount;
  rebuild = savedRebuild;
  return 1;
}

}  // namespace

short CFromRuParser::RuDeGroupAgreement(QUE* members, in_word* head) {
  return RunFromRuAgreement(*this, members, head, kRuDeAgreementA, kRuDeAgreementB, GermanCases, word_count,
                            rebuild);
}

short CFromRuParser::RuFrGroupAgreement(QUE* members, in_word* head) {
  return RunFromRuAgreement(*this, members, head, kRuFrAgreementA, {}, FrenchCases, word_count, rebuild);
}
