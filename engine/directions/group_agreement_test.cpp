#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/grammar_names.h"
#include "engine/deru/deru_parser.h"
#include "engine/enru/enru_parser.h"
#include "engine/frru/frru_parser.h"
#include "engine/groups/group_frame.h"
#include "engine/groups/group_tables.h"
#include "engine/groups/testing/group_fixture.h"
#include "engine/rules/testing/parser_fixture.h"

using namespace zq::literals;

namespace {

using zq::testing::ParserOn;
using zq::testing::TestWord;

template <class Base>
using Group = zq::testing::HandMadeGroup<Base>;
using EnGroup = Group<CEnRuParser>;
using DeGroup = Group<CDeRuParser>;
using FrGroup = Group<CFrRuParser>;
using namespace zq::names;

TEST(GroupAgreement, TablesHoldTheirRows) {
  EXPECT_EQ(std::size(zq::groups::kEnRuAgreementA), 36u);
  EXPECT_EQ(std::size(zq::groups::kEnRuAgreementB), 2u);
  EXPECT_EQ(std::size(zq::groups::kDeRuAgreementA), 33u);
  EXPECT_EQ(std::size(zq::groups::kDeRuAgreementB), 2u);
}

TEST(GroupAgreement, AHeadWithoutMembersOrTableIsLeftAlone) {
  EnGroup g;
  g.Make('N', {'N', "dog"}, {});
  g.Agree();
  EXPECT_EQ(g.head->cls, 'N');
  EXPECT_EQ(g.head->old_cls, 'N');

  EnGroup v;
  v.Make('E', {'E', "went"}, {{'N', "home"}});
  v.members[0]->agr[zq::kAgrCase] = 4;
  v.Agree();
  EXPECT_EQ(v.head->cls, 'E');
  EXPECT_EQ(v.members[0]->agr[zq::kAgrCase], 4);
}

// An adjective takes the gender, number and case of its noun, for every
// gender and number, in both directions.
TEST(GroupAgreement, AdjectiveAgreesWithItsNoun) {
  struct Case {
    unsigned char gender, number, cases;
  };
  const Case cases[] = {{1, 0, 1}, {2, 0, 8}, {0, 0, 2}, {1, 1, 16}, {2, 1, 32}, {0, 1, 4}};
  for (const Case& c : cases) {
    EnGroup en;
    en.Make('N', {'A', "big"}, {{'N', "dog"}});
    in_word* noun = en.members[0];
    noun->agr[zq::kAgrGender] = c.gender;
    noun->agr[zq::kAgrNumber] = c.number;
    noun->agr[zq::kAgrCase] = c.cases;
    en.head->agr[zq::kAgrPerson] = 0;
    noun->agr[zq::kAgrPerson] = 3;
    en.Agree();
    EXPECT_EQ(en.head->agr[zq::kAgrGender], c.gender);
    EXPECT_EQ(en.head->agr[zq::kAgrNumber], c.number);
    EXPECT_EQ(en.head->agr[zq::kAgrCase], c.cases);
    EXPECT_EQ(en.head->cls, 'N');
    EXPECT_EQ(en.head->old_cls, 'A');
  }
}

// Preposition government: the case goes to the noun, and "в" becomes "на"
// before a noun of place; "from" becomes "с" or "из".
TEST(GroupAgreement, PrepositionGovernsItsNoun) {
  struct Case {
    const char* prep;
    const char* tran;
    unsigned char governed;
    bool place;
    const char* expected;
  };
  const Case cases[] = {
      {"in", "в"_w1251, 32, false, "в"_w1251},
      {"in", "в"_w1251, 32, true, "на"_w1251},
      {"from", "из"_w1251, 2, true, "с"_w1251},
      {"from", "из"_w1251, 2, false, "из"_w1251},
      {"FROM", "из"_w1251, 2, true, "с"_w1251},
  };
  for (const Case& c : cases) {
    EnGroup g;
    g.Make('P', {'P', c.prep, c.tran}, {{'N', "house"}});
    g.head->agr[zq::kAgrCase] = c.governed;
    if (c.place) Set(g.members[0], ru::kPrepositionNa);
    g.Agree();
    EXPECT_STREQ(g.head->tran, c.expected) << c.prep;
    EXPECT_EQ(g.members[0]->agr[zq::kAgrCase], c.governed);
  }
  // German: the place bit sits elsewhere.
  DeGroup de;
  de.Make('P', {'P', "in", "в"_w1251}, {{'N', "Haus"}});
  de.head->agr[zq::kAgrCase] = 8;
  Set(de.members[0], ru::kGovernsInfinitive);
  de.Agree();
  EXPECT_STREQ(de.head->tran, "на"_w1251);
}

TEST(GroupAgreement, ToBeforeAnAnimateNounBecomesTheDative) {
  for (char role : {'\0', 'D'}) {
    EnGroup g;
    g.Make('P', {'P', "to", "в"_w1251}, {{'N', "friend"}});
    g.head->agr[zq::kAgrCase] = 8;
    g.head->feat = role;
    Set(g.head, src::kCaseNotByRole);  // the role does not settle the case
    g.head->src_gram.w[6] = 0xE0;
    Set(g.members[0], ru::kAnimate);  // animate
    g.head->agr[zq::kAgrCase] = 16;  // neither accusative nor prepositional
    g.Agree();
    EXPECT_EQ(g.head->agr[zq::kAgrCase], 4);
    EXPECT_EQ(g.members[0]->agr[zq::kAgrCase], 4);
    EXPECT_STREQ(g.head->tran, role == 'D' ? "к"_w1251 : "");
  }
}

// An ordinal in digits gets the ending of the word it agrees with, once,
// and never past the end of its text.
TEST(GroupAgreement, OrdinalGetsItsEndingOnce) {
  struct Case {
    unsigned char gender, number, cases;
    const char* ending;
  };
  const Case cases[] = {{1, 0, 2, "-го"_w1251}, {1, 0, 1, "-й"_w1251}, {2, 0, 8, "-ю"_w1251},
                        {2, 0, 0, "-я"_w1251},  {2, 0, 4, "-й"_w1251}, {0, 0, 1, "-е"_w1251},
                        {1, 1, 1, "-е"_w1251}};
  for (const Case& c : cases) {
    EnGroup g;
    g.Make('O', {'O', "21"}, {{'A', "big"}});
    g.head->mark = 'h';
    in_word* adj = g.members[0];
    adj->agr[zq::kAgrGender] = c.gender;
    adj->agr[zq::kAgrNumber] = c.number;
    adj->agr[zq::kAgrCase] = c.cases;
    g.Agree();
    EXPECT_EQ(std::string(g.head->text), std::string("21") + c.ending);
    EXPECT_EQ(g.head->entry_cls, 'h');
    g.Agree();
    EXPECT_EQ(std::string(g.head->text), std::string("21") + c.ending);
  }
  EnGroup full;
  std::string digits(kWordTextMax - 1, '1');
  full.Make('O', {'O', digits.c_str()}, {{'A', "big"}});
  full.head->mark = 'h';
  full.members[0]->agr[zq::kAgrGender] = 2;
  full.members[0]->agr[zq::kAgrCase] = 8;
  full.Agree();
  EXPECT_EQ(std::string(full.head->text), digits);
  EXPECT_EQ(full.head->text[kWordTextMax], '\0');
}

TEST(GroupAgreement, SomeBeforeAMassNounBecomesNemnogo) {
  EnGroup g;
  g.Make('N', {'O', "some", "некоторый"_w1251}, {{'N', "water"}, {'n', "cups"}});
  Set(g.members[0], ru::kCollectiveNoun);
  g.Agree();
  EXPECT_STREQ(g.head->tran, "немного"_w1251);
  EXPECT_EQ(g.head->old_cls, 'i');
  EXPECT_EQ(g.members[0]->agr[zq::kAgrCase], 2);
  // The members still take part after the head left: 'n' becomes 'N'.
  EXPECT_EQ(g.members[1]->cls, 'N');
}

TEST(GroupAgreement, AOneWordRuleNeverActsOnTheHead) {
  EnGroup g;
  g.Make('N', {'n', "dogs"}, {{'n', "cats"}});
  g.Agree();
  EXPECT_EQ(g.members[0]->cls, 'N');
  EXPECT_EQ(g.head->old_cls, 'n');
  EXPECT_EQ(g.head->cls, 'N');
}

TEST(GroupAgreement, NumeralTakesTheGenderOfItsNounAndGovernsItsCase) {
  for (unsigned char gender : {0, 1, 2}) {
    EnGroup g;
    g.Make('N', {'I', "two"}, {{'N', "dog"}});
    g.head->agr[zq::kAgrNumber] = 0;
    g.members[0]->agr[zq::kAgrGender] = gender;
    g.Agree();
    EXPECT_EQ(g.head->agr[zq::kAgrGender], gender);
    EXPECT_EQ(g.members[0]->agr[zq::kAgrCase], 2);
  }
}

// French: the tables, an adjective before or after its noun, and the
// Russian preposition and case that a French one gives its noun.
TEST(FrenchGroupAgreement, TablesHoldTheirRows) {
  EXPECT_EQ(std::size(zq::groups::kFrRuAgreementA), 35u);
  EXPECT_EQ(std::size(zq::groups::kFrRuAgreementB), 2u);
}

TEST(FrenchGroupAgreement, AdjectiveAgreesWithItsNounOnEitherSide) {
  for (bool before : {true, false}) {
    FrGroup g;
    if (before)
      g.Make('N', {'A', "petit"}, {{'N', "chien"}});
    else
      g.Make('N', {'N', "chien"}, {{'A', "noir"}});
    in_word* noun = before ? g.members[0] : g.head;
    in_word* adjective = before ? g.head : g.members[0];
    g.head->head = noun;
    noun->agr[zq::kAgrGender] = 2;
    noun->agr[zq::kAgrNumber] = 1;
    noun->agr[zq::kAgrCase] = 16;
    g.Agree();
    EXPECT_EQ(adjective->agr[zq::kAgrGender], 2) << before;
    EXPECT_EQ(adjective->agr[zq::kAgrNumber], 1) << before;
    EXPECT_EQ(adjective->agr[zq::kAgrCase], 16) << before;
    EXPECT_EQ(g.head->cls, 'N');
  }
}

// "dans" becomes "на" before a place and "в" otherwise, and gives its noun
// its case; "à" before an animate noun gives the dative, with "к" only for
// a direction.
TEST(FrenchGroupAgreement, PrepositionGovernsItsNoun) {
  struct Case {
    const char* preposition;
    const char* translation;
    unsigned char governed;
    bool place, animate;
    char role;
    const char* russian;
    unsigned char nounCase;
  };
  const Case cases[] = {
      {"dans", "в"_w1251, 32, false, false, 0, "в"_w1251, 32},
      {"dans", "в"_w1251, 32, true, false, 0, "на"_w1251, 32},
      {"dans", "в"_w1251, 8, true, false, 0, "на"_w1251, 8},
      {"à"_w1252, "в"_w1251, 8, false, true, 0, "", 4},
      {"à"_w1252, "в"_w1251, 8, false, true, 'D', "к"_w1251, 4},
      // Not "à": an animate object of an accusative preposition takes the genitive.
      {"pour", "для"_w1251, 8, false, true, 0, "для"_w1251, 2},
      {"avec", "с"_w1251, 16, false, false, 0, "с"_w1251, 16},
  };
  for (const Case& c : cases) {
    FrGroup g;
    g.Make('P', {'P', c.preposition, c.translation}, {{'N', "maison"}});
    in_word* noun = g.members[0];
    g.head->agr[zq::kAgrCase] = c.governed;
    g.head->feat = c.role;
    if (c.place) Set(noun, ru::kGovernsInfinitive);
    if (c.animate) Set(noun, ru::kAnimate);
    g.Agree();
    EXPECT_EQ(noun->agr[zq::kAgrCase], c.nounCase) << c.preposition << " " << int(c.governed);
    EXPECT_STREQ(g.head->tran, c.russian) << c.preposition << " " << int(c.governed);
  }
}

// A number before "ans": the genitive plural "лет" without a paradigm.
TEST(FrenchGroupAgreement, YearsAfterANumber) {
  FrGroup g;
  g.Make('N', {'I', "5"}, {{'N', "ans", "год"_w1251}});
  in_word* years = g.members[0];
  g.head->agr[zq::kAgrNumber] = 1;
  years->paradigm = 12;
  g.Agree();
  EXPECT_EQ(std::string(years->tran), "лет"_w1251);
  EXPECT_EQ(years->paradigm, kNoParadigm);
  EXPECT_EQ(years->agr[zq::kAgrCase], 2);
  EXPECT_EQ(years->agr[zq::kAgrNumber], 0);
}

// An ordinal in digits takes its ending once, however often its rules
// match.
TEST(FrenchGroupAgreement, OrdinalEndingIsAppendedOnce) {
  FrGroup g;
  g.Make('O', {'O', "5"}, {{'A', "grand"}});
  g.head->mark = 'h';
  g.members[0]->agr[zq::kAgrGender] = 2;
  g.Agree();
  g.Agree();
  EXPECT_STREQ(g.head->text, "5-я"_w1251);
  EXPECT_EQ(g.head->agr[zq::kAgrGender], 2);
}

}  // namespace
