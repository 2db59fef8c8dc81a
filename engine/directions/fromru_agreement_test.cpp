// Agreement inside German and French groups out of Russian, on groups made
// by hand as the group builders leave them.

#include <gtest/gtest.h>

#include <vector>

#include "common/grammar_names.h"
#include "engine/groups/group_frame.h"
#include "engine/groups/group_tables.h"
#include "engine/groups/testing/group_fixture.h"
#include "engine/rude/rude_parser.h"
#include "engine/rufr/rufr_parser.h"
#include "engine/rules/testing/parser_fixture.h"

using namespace zq::literals;

namespace {

using zq::testing::ParserOn;
using zq::testing::TestWord;

template <class Base>
using Group = zq::testing::HandMadeGroup<Base>;
using DeGroup = Group<CRuDeParser>;
using FrGroup = Group<CRuFrParser>;
using namespace zq::names;

void Set(in_word* w, unsigned char number, unsigned char gender, unsigned char cases) {
  w->agr[zq::kAgrNumber] = number;
  w->agr[zq::kAgrGender] = gender;
  w->agr[zq::kAgrCase] = cases;
}

TEST(FromRuAgreement, TablesHoldTheirRows) {
  EXPECT_EQ(std::size(zq::groups::kRuDeAgreementA), 4u);
  EXPECT_EQ(std::size(zq::groups::kRuDeAgreementB), 1u);
  EXPECT_EQ(std::size(zq::groups::kRuFrAgreementA), 3u);
}

// Article, adjective and noun: German takes number, gender and case from the
// noun, French number and gender only.
TEST(FromRuAgreement, ArticleAndAdjectiveTakeTheNounsAgreement) {
  DeGroup de;
  de.Make('N', {'T', "", "der"}, {{'A', "", "gut"}, {'N', "", "Mann"}});
  Set(de.head, 0, 0, 0);
  Set(de.members[0], 0, 0, 0);
  Set(de.members[1], 1, 2, 4);
  de.Agree();
  for (in_word* w : {de.head, de.members[0]}) {
    EXPECT_EQ(w->agr[zq::kAgrNumber], 1);
    EXPECT_EQ(w->agr[zq::kAgrGender], 2);
    EXPECT_EQ(w->agr[zq::kAgrCase], 4);
  }
  EXPECT_EQ(de.head->cls, 'N');
  EXPECT_EQ(de.head->old_cls, 'T');

  FrGroup fr;
  fr.Make('N', {'T', "", "le"}, {{'N', "", "maison"}});
  Set(fr.head, 0, 0, 8);
  Set(fr.members[0], 1, 2, 2);
  fr.Agree();
  EXPECT_EQ(fr.head->agr[zq::kAgrNumber], 1);
  EXPECT_EQ(fr.head->agr[zq::kAgrGender], 2);
  EXPECT_EQ(fr.head->agr[zq::kAgrCase], 8);  // French leaves the case
}

// A French adjective after its noun takes the noun's number and gender.
TEST(FromRuAgreement, FrenchAdjectiveAfterItsNoun) {
  FrGroup fr;
  fr.Make('N', {'N', "", "maison"}, {{'A', "", "blanc"}});
  Set(fr.head, 1, 2, 0);
  Set(fr.members[0], 0, 1, 0);
  fr.Agree();
  EXPECT_EQ(fr.members[0]->agr[zq::kAgrNumber], 1);
  EXPECT_EQ(fr.members[0]->agr[zq::kAgrGender], 2);
}

// A preposition of the dative and the accusative takes the dative before a
// word in the prepositional or the dative, the accusative's set otherwise;
// the governed case goes to the noun.
TEST(FromRuAgreement, GermanPrepositionOfTwoCases) {
  struct Case {
    unsigned char nounCase, prep, noun;
  };
  const Case cases[] = {{32, 4, 4}, {4, 4, 4}, {8, 12, 12}, {2, 12, 12}};
  for (const Case& c : cases) {
    DeGroup de;
    de.Make('P', {'P', "", "in"}, {{'N', "", "Haus"}});
    de.head->agr[zq::kAgrCase] = 4 | 8;
    de.members[0]->agr[zq::kAgrCase] = c.nounCase;
    de.Agree();
    EXPECT_EQ(de.head->agr[zq::kAgrCase], c.prep) << int(c.nounCase);
    EXPECT_EQ(de.members[0]->agr[zq::kAgrCase], c.noun) << int(c.nounCase);
  }
}

// A genitive article that heads a definite group takes its noun's number
// and gender.
TEST(FromRuAgreement, GermanGenitiveArticleTakesNumberAndGender) {
  DeGroup de;
  de.Make('P', {'P', "", "des"}, {{'N', "", "Frau"}});
  de.head->agr[zq::kAgrCase] = 2;
  de.head->agr[zq::kAgrAspect] = 1;
  Set(de.head, ru::kDefinite);
  Set(de.members[0], 1, 2, 1);
  de.Agree();
  EXPECT_EQ(de.head->agr[zq::kAgrNumber], 1);
  EXPECT_EQ(de.head->agr[zq::kAgrGender], 2);
  EXPECT_EQ(de.members[0]->agr[zq::kAgrCase], 2);
}

// An adjective group: the following adjectives and determiners agree with
// the first in German; French has no rules for such groups.
TEST(FromRuAgreement, AdjectiveGroups) {
  DeGroup de;
  de.Make('A', {'A', "", "sehr"}, {{'A', "", "gut"}});
  Set(de.head, 1, 1, 8);
  de.Agree();
  EXPECT_EQ(de.members[0]->agr[zq::kAgrNumber], 1);
  EXPECT_EQ(de.members[0]->agr[zq::kAgrGender], 1);
  EXPECT_EQ(de.members[0]->agr[zq::kAgrCase], 8);
  EXPECT_EQ(de.head->cls, 'A');

  FrGroup fr;
  fr.Make('A', {'A', "", "tres"}, {{'A', "", "bon"}});
  Set(fr.head, 1, 2, 0);
  fr.Agree();
  EXPECT_EQ(fr.members[0]->agr[zq::kAgrNumber], 0);
  EXPECT_EQ(fr.members[0]->agr[zq::kAgrGender], 0);
}

// Groups of other letters and groups without members are left alone.
TEST(FromRuAgreement, GroupsWithoutRulesAreLeftAlone) {
  DeGroup de;
  de.Make('D', {'D', "", "schnell"}, {{'N', "", "Haus"}});
  Set(de.members[0], 1, 2, 4);
  de.Agree();
  EXPECT_EQ(de.head->agr[zq::kAgrNumber], 0);
  EXPECT_EQ(de.head->cls, 'D');

  FrGroup alone;
  alone.Make('N', {'N', "", "maison"}, {});
  alone.Agree();
  EXPECT_EQ(alone.head->cls, 'N');
}

}  // namespace
