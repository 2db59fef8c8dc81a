#include <gtest/gtest.h>

#include <string>

#include "common/grammar_names.h"
#include "engine/deru/deru_parser.h"
#include "engine/enru/enru_parser.h"
#include "engine/groups/group_tables.h"
#include "engine/groups/testing/relation_checks.h"
#include "engine/rules/testing/parser_fixture.h"

using namespace zq::literals;

namespace {

using Parser = zq::testing::ParserOn<CDeRuParser>;
using EnglishParser = zq::testing::ParserOn<CEnRuParser>;
using namespace zq::names;

constexpr char kCap = static_cast<char>(zq::cls::kUnknownCapital);

TEST(DeRuRelations, TablesHoldTheirRows) {
  EXPECT_EQ(std::size(zq::groups::kDeRuRelations1), 120u);
  EXPECT_EQ(std::size(zq::groups::kDeRuRelations2), 3u);
}

// A noun subject gives the verb its number and person, once (a finite
// form: a base form after a bare noun is a command, below).
TEST(DeRuRelations, VerbAgreesWithItsSubject) { zq::testing::ExpectVerbAgreesWithItsSubject<Parser>("Hunde", "bellt"); }

// A base-form verb last after noun groups and no subject that could make it
// finite is an infinitive command ("Datei löschen", "Alle Dateien
// auswählen"): the noun is its object, the verb goes to the front and takes
// no person. A plural with a definite article stays the subject ("Die
// Kinder spielen"), and a singular noun never makes a base form finite.
TEST(DeRuRelations, BaseFormAfterBareNounIsACommand) {
  struct Case {
    const char* what;
    bool article;
    unsigned char number;
    bool command;
  };
  for (const Case& c : {Case{"singular noun", false, 0, true}, Case{"bare plural", false, 1, true},
                        Case{"singular with article", true, 0, true}, Case{"plural with article", true, 1, false}}) {
    Parser p;
    if (c.article)
      p.Sentence({{'T', "die"}, {'N', "Dateien"}, {'V', "entfernen", "удалить"_w1251}});
    else
      p.Sentence({{'N', "Dateien"}, {'V', "entfernen", "удалить"_w1251}});
    in_word* noun = p.words[c.article ? 2 : 1];
    in_word* verb = p.words[c.article ? 3 : 2];
    noun->entry_cls = 'N';
    noun->agr[zq::kAgrNumber] = c.number;
    noun->agr[zq::kAgrPerson] = 3;
    verb->agr[zq::kAgrCase] = 8;
    p.SetRelations();
    EXPECT_EQ(verb->agr[zq::kAgrPerson], c.command ? 0 : 3) << c.what;
    EXPECT_EQ(verb->mark, 1) << c.what;
    if (c.command) {
      EXPECT_EQ(noun->agr[zq::kAgrCase], 8) << c.what;
      EXPECT_EQ(p.QueueTexts().rfind("<s> entfernen ", 0), 0u) << c.what << ": " << p.QueueTexts();
    } else {
      EXPECT_EQ(p.QueueTexts(), "<s> die Dateien entfernen </s>") << c.what;
    }
  }
  // A second base-form verb after a conjunction is a command's verb too.
  Parser q;
  q.Sentence({{'N', "Mitte"}, {'V', "isolieren"}, {'C', "und"}, {'V', "invertieren"}});
  q.words[1]->entry_cls = 'N';
  q.words[1]->agr[zq::kAgrPerson] = 3;
  q.SetRelations();
  EXPECT_EQ(q.QueueTexts(), "<s> isolieren Mitte und invertieren </s>");
  EXPECT_EQ(q.words[4]->agr[zq::kAgrPerson], 0);
}

// A finite present verb that already has its person keeps its own number;
// a form whose grammar carries bit 11 of word 1 does too, in any tense.
TEST(DeRuRelations, AFiniteVerbFormKeepsItsOwnNumber) {
  struct Case {
    unsigned char tense;
    bool ownForm;
    unsigned char expected;
  };
  for (const Case& c : {Case{0, false, 0}, Case{1, false, 1}, Case{1, true, 0}}) {
    Parser p;
    p.Sentence({{'N', "Hunde"}, {'V', "lief"}});
    in_word* noun = p.words[1];
    in_word* verb = p.words[2];
    noun->entry_cls = 'N';
    noun->agr[zq::kAgrNumber] = 1;
    noun->agr[zq::kAgrPerson] = 3;
    verb->agr[zq::kAgrPerson] = 3;
    verb->agr[zq::kAgrTense] = c.tense;
    if (c.ownForm) Set(verb, src::kPassive);
    p.SetRelations();
    EXPECT_EQ(verb->agr[zq::kAgrNumber], c.expected) << "tense " << int(c.tense) << " own " << c.ownForm;
    EXPECT_EQ(verb->mark, 1);
  }
}

// "er" without gender or number before a verb with a translation is taken
// as masculine and marked as a default gender; before an auxiliary it is
// left as it is.
TEST(DeRuRelations, PronounSubjectDefaultsToMasculine) {
  Parser p;
  p.Sentence({{'R', "er", "он"_w1251}, {'V', "kommt", "приходит"_w1251}});
  in_word* pronoun = p.words[1];
  in_word* verb = p.words[2];
  pronoun->entry_cls = 'R';
  pronoun->agr[zq::kAgrPerson] = 3;
  p.SetRelations();
  EXPECT_EQ(pronoun->agr[zq::kAgrGender], 1);
  EXPECT_EQ(pronoun->mark, 'g');
  EXPECT_EQ(verb->agr[zq::kAgrGender], 1);
  EXPECT_EQ(verb->agr[zq::kAgrPerson], 3);

  Parser q;
  q.Sentence({{'R', "er", "он"_w1251}, {'X', "ist", "есть"_w1251}});
  q.words[1]->entry_cls = 'R';
  q.words[1]->agr[zq::kAgrPerson] = 3;
  q.SetRelations();
  EXPECT_EQ(q.words[1]->agr[zq::kAgrGender], 0);
  EXPECT_NE(q.words[1]->mark, 'g');
}

// "kein Hund kommt": the negated noun group puts "не " in front of the verb.
TEST(DeRuRelations, NegatedSubjectNegatesTheVerb) {
  Parser p;
  p.Sentence({{'O', "kein"}, {'N', "Hund"}, {'V', "kommt"}});
  Set(p.words[1], src::kNegation);
  p.words[2]->entry_cls = 'N';
  p.words[2]->agr[zq::kAgrPerson] = 3;
  in_word* verb = p.words[3];
  p.SetRelations();
  EXPECT_STREQ(verb->prefix_tran, "не "_w1251);
  EXPECT_EQ(p.QueueTexts(), "<s> kein Hund kommt </s>");

  Parser q;
  q.Sentence({{'O', "ein"}, {'N', "Hund"}, {'V', "kommt"}});
  q.words[2]->entry_cls = 'N';
  q.SetRelations();
  EXPECT_STREQ(q.words[3]->prefix_tran, "");
}

// The object of a verb: the governed case, the genitive for an animate
// masculine accusative; a reflexive verb leaves its object's case alone,
// where the English pass would set it.
TEST(DeRuRelations, ObjectCaseFromTheVerb) {
  struct Case {
    unsigned char verbCase;
    bool animate, reflexive;
    unsigned char expected;
  };
  const Case cases[] = {
      {4, false, false, 4}, {8, false, false, 8}, {8, true, false, 2}, {8, true, true, 0}, {4, false, true, 0},
  };
  for (const Case& c : cases) {
    Parser p;
    p.Sentence({{'V', "sah"}, {'N', "Bruder"}});
    in_word* verb = p.words[1];
    in_word* object = p.words[2];
    verb->agr[zq::kAgrCase] = c.verbCase;
    if (c.reflexive) verb->agr[zq::kAgrFlags] = 1;
    if (c.animate) Set(object, ru::kAnimate);
    object->agr[zq::kAgrGender] = 1;
    object->paradigm = 0xFFFF;
    p.SetRelations();
    EXPECT_EQ(object->agr[zq::kAgrCase], c.expected)
        << "case " << int(c.verbCase) << " animate " << c.animate << " reflexive " << c.reflexive;
  }
}

// An unknown capitalised word before a verb: the English pass makes the
// verb third person masculine, the German one leaves it alone.
TEST(DeRuRelations, UnknownNameBeforeAVerbChangesNothing) {
  EnglishParser e;
  e.Sentence({{kCap, "Kowalski"}, {'V', "kommt"}});
  e.SetRelations();
  EXPECT_EQ(e.words[2]->agr[zq::kAgrPerson], 3);

  Parser p;
  p.Sentence({{kCap, "Kowalski"}, {'V', "kommt"}});
  p.SetRelations();
  EXPECT_EQ(p.words[2]->agr[zq::kAgrPerson], 0);
  EXPECT_EQ(p.words[2]->agr[zq::kAgrGender], 0);
}

// The second table runs on the phrase groups the first one used: a verb
// whose conjunction asks for it comes before the whole subject group
// (grouped word by word, "wo der Hund" would not match at all).
TEST(DeRuRelations, SecondTableMovesTheVerbOnTheSameGroups) {
  Parser p;
  p.Sentence({{'J', "wo"}, {'T', "der"}, {'N', "Hund"}, {'V', "lauft"}});
  Set(p.words[1], src::kQualitative);
  p.SetRelations();
  EXPECT_EQ(p.QueueTexts(), "<s> wo lauft der Hund </s>");
  for (in_word* w = first_word(p.Queue()); w != nullptr; w = next_word(w)) EXPECT_EQ(w->grp_first, nullptr);

  Parser q;
  q.Sentence({{'J', "wo"}, {'T', "der"}, {'N', "Hund"}, {'V', "lauft"}});
  q.SetRelations();
  EXPECT_EQ(q.QueueTexts(), "<s> wo der Hund lauft </s>");
}

// A predicate after the copula: the instrumental in the past, the
// copula's number and gender, the short form for an adjective that has
// one; the copula itself keeps its translation.
TEST(DeRuRelations, PredicateAfterTheCopula) {
  Parser p;
  p.Sentence({{'X', "war", "был"_w1251}, {'A', "krank", "больной"_w1251}});
  in_word* copula = p.words[1];
  in_word* adjective = p.words[2];
  copula->agr[zq::kAgrPerson] = 3;
  copula->agr[zq::kAgrTense] = 1;
  copula->agr[zq::kAgrGender] = 2;
  Set(adjective, ru::kQualitative);
  p.SetRelations();
  EXPECT_EQ(adjective->agr[zq::kAgrCase], 16);
  EXPECT_EQ(adjective->agr[zq::kAgrGender], 2);
  EXPECT_EQ(adjective->agr[zq::kAgrShort], 1);
  EXPECT_EQ(p.Tran(1), "был"_w1251);
}

// A noun group after a noun takes the genitive where its article can only
// be the genitive there (den Namen des Ordners, der Datei, der Dateien):
// der before a masculine singular and die leave it alone. The
// verb then agrees with the first noun, not with its attribute.
TEST(DeRuRelations, GenitiveArticleMakesANounsAttribute) {
  struct Case {
    const char* article;
    bool feminine;
    unsigned char number;
    bool genitive;
  };
  for (const Case& c : {Case{"des", false, 0, true}, Case{"der", true, 0, true}, Case{"der", false, 1, true},
                        Case{"der", false, 0, false}, Case{"die", true, 0, false}}) {
    Parser p;
    p.Sentence({{'T', "den"}, {'N', "Namen"}, {'T', c.article}, {'N', "Datei"}});
    in_word* noun = p.words[2];
    in_word* attribute = p.words[4];
    for (in_word* n : {noun, attribute}) {
      n->entry_cls = 'N';
      n->agr[zq::kAgrPerson] = 3;
      n->paradigm = 0xFFFF;
    }
    attribute->agr[zq::kAgrNumber] = c.number;
    if (c.feminine) Set(attribute, src::kFeminine);
    p.SetRelations();
    EXPECT_EQ(attribute->agr[zq::kAgrCase] == zq::kCaseBitGenitive, c.genitive)
        << c.article << " feminine " << c.feminine << " number " << int(c.number);
  }

  // Der Name der Datei ist lang: the copula agrees with Name.
  Parser v;
  v.Sentence({{'T', "der"}, {'N', "Name"}, {'T', "der"}, {'N', "Datei"}, {'V', "wurde"}});
  in_word* name = v.words[2];
  in_word* datei = v.words[4];
  in_word* verb = v.words[5];
  for (in_word* n : {name, datei}) {
    n->entry_cls = 'N';
    n->agr[zq::kAgrPerson] = 3;
    n->paradigm = 0xFFFF;
  }
  name->agr[zq::kAgrGender] = 1;
  datei->agr[zq::kAgrGender] = 2;
  Set(datei, src::kFeminine);
  v.SetRelations();
  EXPECT_EQ(datei->agr[zq::kAgrCase], zq::kCaseBitGenitive);
  EXPECT_EQ(verb->agr[zq::kAgrPerson], 3);
  EXPECT_EQ(verb->agr[zq::kAgrGender], 1);
}

TEST(DeRuRelations, SentencesWithNothingToRelateOrTooLongPassUnchanged) {
  zq::testing::ExpectNothingToRelateOrTooLongPassesUnchanged<Parser>(
      [](in_word* w) { w->agr[zq::kAgrPerson] = 3; }, [](const in_word* verb) { return verb->mark == 1; });
}

}  // namespace
