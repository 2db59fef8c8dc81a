#include <gtest/gtest.h>

#include <string>

#include "common/grammar_names.h"
#include "engine/frru/frru_parser.h"
#include "engine/groups/group_tables.h"
#include "engine/groups/testing/relation_checks.h"
#include "engine/rules/testing/parser_fixture.h"

using namespace zq::literals;

namespace {

using Parser = zq::testing::ParserOn<CFrRuParser>;
using namespace zq::names;

TEST(FrRuRelations, TablesHoldTheirRows) {
  EXPECT_EQ(std::size(zq::groups::kFrRuRelations1), 45u);
  EXPECT_EQ(std::size(zq::groups::kFrRuRelations2), 1u);
}

// A noun subject gives the verb its gender only (feminine too when the
// verb's grammar says so) and settles it; the verb keeps the number and
// person of its own form.
TEST(FrRuRelations, SubjectGivesTheVerbItsGenderOnly) {
  struct Case {
    unsigned char nounGender;
    bool feminineVerb;
    unsigned char expected;
  };
  for (const Case& c : {Case{1, false, 1}, Case{2, false, 2}, Case{1, true, 2}}) {
    Parser p;
    p.Sentence({{'N', "femmes"}, {'V', "arrivent"}});
    in_word* noun = p.words[1];
    in_word* verb = p.words[2];
    noun->entry_cls = 'N';
    noun->agr[zq::kAgrNumber] = 1;
    noun->agr[zq::kAgrPerson] = 3;
    noun->agr[zq::kAgrGender] = c.nounGender;
    if (c.feminineVerb) Set(verb, src::kFeminine);
    p.SetRelations();
    EXPECT_EQ(verb->agr[zq::kAgrGender], c.expected);
    EXPECT_EQ(verb->mark, 1);
    EXPECT_EQ(verb->agr[zq::kAgrNumber], 0);
    EXPECT_EQ(verb->agr[zq::kAgrPerson], 0);
    // Settled: a second run leaves it alone.
    noun->agr[zq::kAgrGender] = 3;
    p.SetRelations();
    EXPECT_EQ(verb->agr[zq::kAgrGender], c.expected);
  }
}

// A subject pronoun: "je" and "tu" give the verb their person; "il" only
// its gender.
TEST(FrRuRelations, FirstAndSecondPersonPronounsGiveTheirPerson) {
  struct Case {
    const char* pronoun;
    unsigned char person, number, expectedPerson;
  };
  for (const Case& c : {Case{"je", 1, 0, 1}, Case{"tu", 2, 0, 2}, Case{"il", 3, 0, 0}, Case{"nous", 1, 1, 0}}) {
    Parser p;
    p.Sentence({{'R', c.pronoun}, {'V', "vient"}});
    in_word* pronoun = p.words[1];
    in_word* verb = p.words[2];
    pronoun->agr[zq::kAgrPerson] = c.person;
    pronoun->agr[zq::kAgrNumber] = c.number;
    pronoun->agr[zq::kAgrGender] = 2;
    p.SetRelations();
    EXPECT_EQ(verb->agr[zq::kAgrPerson], c.expectedPerson) << c.pronoun;
    EXPECT_EQ(verb->agr[zq::kAgrGender], 2) << c.pronoun;
    EXPECT_EQ(verb->mark == 1, c.expectedPerson != 0) << c.pronoun;
  }
}

// The object of a verb: the governed case with the animate genitive; a
// verb marked with sem A names the object's case in its own grammar.
TEST(FrRuRelations, ObjectCaseFromTheVerb) {
  struct Case {
    unsigned char verbCase;
    bool animate, semA;
    unsigned char expected;
  };
  for (const Case& c : {Case{8, false, false, 8}, Case{8, true, false, 2}, Case{4, true, false, 4},
                        Case{8, true, true, 16}}) {
    Parser p;
    p.Sentence({{'V', "voit"}, {'N', "frere"}});
    in_word* verb = p.words[1];
    in_word* object = p.words[2];
    verb->agr[zq::kAgrCase] = c.verbCase;
    if (c.semA) {
      verb->sem.w |= 1u;
      verb->src_gram.w[4] |= 16u << 8;
    }
    if (c.animate) Set(object, ru::kAnimate);
    object->agr[zq::kAgrGender] = 1;
    object->paradigm = 0xFFFF;
    p.SetRelations();
    EXPECT_EQ(object->agr[zq::kAgrCase], c.expected)
        << "case " << int(c.verbCase) << " animate " << c.animate << " semA " << c.semA;
  }
}

// "(il ne) voit aucun chien": the negated object group puts "не " in front
// of the verb, once.
TEST(FrRuRelations, NegatedObjectNegatesTheVerb) {
  Parser p;
  p.Sentence({{'V', "voit"}, {'O', "aucun"}, {'N', "chien"}});
  in_word* verb = p.words[1];
  Set(p.words[2], src::kNegation);
  verb->agr[zq::kAgrCase] = 8;
  p.SetRelations();
  EXPECT_STREQ(verb->prefix_tran, "не "_w1251);
  p.SetRelations();
  EXPECT_STREQ(verb->prefix_tran, "не "_w1251);
  EXPECT_EQ(p.QueueTexts(), "<s> voit aucun chien </s>");
}

// "il est malade": the present copula is not written in Russian and the
// adjective takes its gender; in the past it stays, and the adjective goes
// to the instrumental.
TEST(FrRuRelations, PredicateAfterTheCopula) {
  for (unsigned char tense : {0, 1}) {
    Parser p;
    p.Sentence({{'X', "est", "есть"_w1251}, {'A', "malade", "больной"_w1251}});
    in_word* copula = p.words[1];
    in_word* adjective = p.words[2];
    copula->agr[zq::kAgrPerson] = 3;
    copula->agr[zq::kAgrTense] = tense;
    copula->agr[zq::kAgrGender] = 2;
    p.SetRelations();
    EXPECT_EQ(p.Tran(1), tense == 0 ? "" : "есть"_w1251);
    EXPECT_EQ(adjective->agr[zq::kAgrCase], tense == 0 ? 0 : 16);
    EXPECT_EQ(adjective->agr[zq::kAgrGender], 2);
  }
}

// A predicate adjective that is a participle in all but its entry (fermé,
// introuvable: не найденный) or names a quality (Файл пуст) is written
// short; a relative adjective, which has no short form, stays long.
TEST(FrRuRelations, ParticipialOrQualitativePredicateIsShort) {
  struct Case {
    const char* french;
    const char* russian;
    bool qualitative;
    bool isShort;
  } cases[] = {
      {"fermé"_w1252, "закрытый"_w1251, false, true},
      {"ouvertes", "открытый"_w1251, false, true},
      {"introuvable", "не найденный"_w1251, false, true},
      {"vide", "пустой"_w1251, true, true},
      {"vides", "пустой"_w1251, true, true},
      {"valide", "допустимый"_w1251, false, false},
      {"ancien", "старинный"_w1251, false, false},
  };
  for (const Case& c : cases) {
    Parser p;
    p.Sentence({{'X', "est", ""}, {'A', c.french, c.russian}});
    p.words[1]->agr[zq::kAgrPerson] = 3;
    p.words[2]->entry_cls = 'A';
    if (c.qualitative) Set(p.words[2], ru::kQualitative);
    p.SetRelations();
    EXPECT_EQ(Has(p.words[2], ru::kShortForm), c.isShort) << c.french;
  }
}

// The second table puts a verb in front of its subject pronoun when the
// pronoun's grammar asks for it, members and all; a verb with a form
// marker stays where it is.
TEST(FrRuRelations, SecondTableMovesTheVerbBeforeThePronoun) {
  struct Case {
    bool asks;
    char formMarker;
    const char* expected;
  };
  for (const Case& c : {Case{true, 0, "<s> vient ici il </s>"}, Case{false, 0, "<s> il vient ici </s>"},
                        Case{true, 'F', "<s> il vient ici </s>"}}) {
    Parser p;
    p.Sentence({{'R', "il"}, {'V', "vient"}, {'D', "ici"}});
    if (c.asks) Set(p.words[1], src::kFlagSmallS);
    p.words[2]->mark2 = c.formMarker;
    p.SetRelations();
    EXPECT_EQ(p.QueueTexts(), c.expected);
    for (in_word* w = first_word(p.Queue()); w != nullptr; w = next_word(w)) EXPECT_EQ(w->grp_first, nullptr);
  }
}

TEST(FrRuRelations, SentencesWithNothingToRelateOrTooLongPassUnchanged) {
  zq::testing::ExpectNothingToRelateOrTooLongPassesUnchanged<Parser>(
      [](in_word* w) { w->agr[zq::kAgrGender] = 2; },
      [](const in_word* verb) { return verb->agr[zq::kAgrGender] == 2 && verb->mark == 1; });
}

}  // namespace
