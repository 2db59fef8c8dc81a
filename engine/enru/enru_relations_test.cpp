#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/grammar_names.h"
#include "engine/enru/enru_parser.h"
#include "engine/groups/group_tables.h"
#include "engine/groups/testing/relation_checks.h"
#include "engine/rules/testing/parser_fixture.h"

using namespace zq::literals;

namespace {

using Parser = zq::testing::ParserOn<CEnRuParser>;
using namespace zq::names;

TEST(EnRuRelations, TablesHoldTheirRows) {
  EXPECT_EQ(std::size(zq::groups::kEnRuRelations1), 120u);
  EXPECT_EQ(std::size(zq::groups::kEnRuRelations2), 2u);
}

// A noun subject: the verb takes its number and person and is marked
// settled; a second run leaves it as it is.
TEST(EnRuRelations, VerbAgreesWithItsSubject) { zq::testing::ExpectVerbAgreesWithItsSubject<Parser>("dogs", "run"); }

// A noun that already has a case is no subject: the verb is only marked.
TEST(EnRuRelations, ANounWithACaseLeavesTheVerbAlone) {
  Parser p;
  p.Sentence({{'N', "dogs"}, {'V', "run"}});
  p.words[1]->entry_cls = 'N';
  p.words[1]->agr[zq::kAgrCase] = 2;
  p.words[1]->agr[zq::kAgrNumber] = 1;
  p.SetRelations();
  EXPECT_EQ(p.words[2]->agr[zq::kAgrNumber], 0);
  EXPECT_EQ(p.words[2]->mark, 1);
}

// A negating pronoun ("nobody") opens a negated group: the verb after it
// gets "не " in front, once.
TEST(EnRuRelations, NegatedVerbGetsNe) {
  Parser p;
  p.Sentence({{'S', "nobody"}, {'V', "came"}});
  in_word* pronoun = p.words[1];
  in_word* verb = p.words[2];
  Set(pronoun, src::kNegation);
  pronoun->agr[zq::kAgrNumber] = 0;
  p.SetRelations();
  EXPECT_STREQ(verb->prefix_tran, "не "_w1251);
  EXPECT_EQ(verb->agr[zq::kAgrPerson], 3);
  verb->mark = 0;
  p.SetRelations();
  EXPECT_STREQ(verb->prefix_tran, "не "_w1251);

  // Without the negation bit nothing goes in front.
  Parser q;
  q.Sentence({{'S', "somebody"}, {'V', "came"}});
  q.SetRelations();
  EXPECT_STREQ(q.words[2]->prefix_tran, "");
}

// The object of a verb that governs the accusative: an animate masculine
// noun takes the genitive; a singular feminine one, one of the accusative
// paradigm and an inanimate one keep the accusative.
TEST(EnRuRelations, AnimateObjectTakesTheGenitive) {
  struct Case {
    bool animate;
    unsigned char gender, number;
    unsigned paradigm;
    unsigned char expected;
  };
  const Case cases[] = {
      {true, 1, 0, 0xFFFF, 2}, {true, 1, 1, 0xFFFF, 2}, {true, 2, 1, 0xFFFF, 2},
      {true, 2, 0, 0xFFFF, 8}, {true, 1, 0, 173, 8},    {false, 1, 0, 0xFFFF, 8},
  };
  for (const Case& c : cases) {
    Parser p;
    p.Sentence({{'V', "saw"}, {'N', "brother"}});
    in_word* verb = p.words[1];
    in_word* object = p.words[2];
    verb->agr[zq::kAgrCase] = 8;
    if (c.animate) Set(object, ru::kAnimate);
    object->agr[zq::kAgrGender] = c.gender;
    object->agr[zq::kAgrNumber] = c.number;
    object->paradigm = c.paradigm;
    p.SetRelations();
    EXPECT_EQ(object->agr[zq::kAgrCase], c.expected)
        << "animate " << c.animate << " gender " << int(c.gender) << " number " << int(c.number);
  }
}

// The object's case comes from the verb; the instrumental of a verb that
// asks for it.
TEST(EnRuRelations, ObjectTakesTheCaseTheVerbGoverns) {
  Parser p;
  p.Sentence({{'V', "helped"}, {'N', "friend"}});
  p.words[1]->agr[zq::kAgrCase] = 4;
  Set(p.words[2], ru::kAnimate);
  p.SetRelations();
  EXPECT_EQ(p.words[2]->agr[zq::kAgrCase], 4);

  Parser q;
  q.Sentence({{'V', "became"}, {'N', "teacher"}});
  q.words[1]->agr[zq::kAgrCase] = 8;
  Set(q.words[1], src::kFlagX);
  q.SetRelations();
  EXPECT_EQ(q.words[2]->agr[zq::kAgrCase], 16);
}

// The second table, on the sentence grouped again word by word, moves a
// verb in front of the noun after a conjunction that asks for it.
TEST(EnRuRelations, SecondTableMovesTheVerb) {
  Parser p;
  p.Sentence({{'J', "where"}, {'N', "dogs"}, {'V', "run"}});
  Set(p.words[1], src::kQualitative);
  p.SetRelations();
  EXPECT_EQ(p.QueueTexts(), "<s> where run dogs </s>");

  Parser q;
  q.Sentence({{'J', "where"}, {'N', "dogs"}, {'V', "run"}});
  q.SetRelations();
  EXPECT_EQ(q.QueueTexts(), "<s> where dogs run </s>");
}

// Grouped for the rules, the sentence comes back word for word, and a
// noun group's agreement has run on it.
TEST(EnRuRelations, SentenceIsUngroupedAndGroupsAgree) {
  Parser p;
  p.Sentence({{'T', "the"}, {'A', "big"}, {'N', "dog"}, {'V', "runs"}});
  in_word* adjective = p.words[2];
  in_word* noun = p.words[3];
  noun->entry_cls = 'N';
  noun->agr[zq::kAgrGender] = 2;
  noun->agr[zq::kAgrPerson] = 3;
  p.SetRelations();
  EXPECT_EQ(p.QueueTexts(), "<s> the big dog runs </s>");
  for (in_word* w = first_word(p.Queue()); w != nullptr; w = next_word(w)) {
    EXPECT_EQ(w->grp_first, nullptr);
    EXPECT_EQ(w->grp_cls, 0);
  }
  EXPECT_EQ(adjective->agr[zq::kAgrGender], 2);
  EXPECT_EQ(p.words[1]->cls, 'T');
  EXPECT_EQ(p.words[4]->agr[zq::kAgrGender], 2);
}

TEST(EnRuRelations, SentencesWithNothingToRelateOrTooLongPassUnchanged) {
  Parser empty;
  empty.Sentence({});
  empty.SetRelations();
  EXPECT_EQ(empty.QueueTexts(), "<s> </s>");

  Parser p;
  p.Classes(std::string(kParserArraySize, 'N').c_str());
  std::string before = p.QueueTexts();
  p.SetRelations();
  EXPECT_EQ(p.QueueTexts(), before);
  for (in_word* w = first_word(p.Queue()); w != nullptr; w = next_word(w)) EXPECT_EQ(w->grp_first, nullptr);
}

}  // namespace

// A pronoun that closes the clause after its verb is the direct object and
// takes the verb's case (Save it: сохраните его); after a verb of speaking
// or helping it is the person addressed (Tell him: скажите ему); with a noun
// after it, it is the first of two objects (Send him the file: ему файл).
TEST(EnRuRelations, ObjectPronounCaseAfterItsVerb) {
  struct Case {
    const char* verb;
    const char* tran;
    bool nounAfter;
    unsigned char pronounCase;
  };
  const Case cases[] = {
      {"save", "сохранить"_w1251, false, zq::kCaseBitAccusative},
      {"tell", "сказать"_w1251, false, zq::kCaseBitDative},
      {"help", "помочь"_w1251, false, zq::kCaseBitDative},
      {"send", "отправить"_w1251, true, zq::kCaseBitDative},
  };
  for (const Case& c : cases) {
    Parser p;
    if (c.nounAfter)
      p.Sentence({{'V', c.verb, c.tran}, {'M', "him"}, {'N', "file", "файл"_w1251}});
    else
      p.Sentence({{'V', c.verb, c.tran}, {'M', "him"}});
    in_word* verb = p.words[1];
    in_word* pronoun = p.words[2];
    verb->entry_cls = 'V';
    pronoun->entry_cls = 'M';
    verb->agr[zq::kAgrCase] = zq::kCaseBitAccusative;
    p.SetRelations();
    EXPECT_EQ(pronoun->agr[zq::kAgrCase], c.pronounCase) << c.verb;
    if (c.nounAfter) {
      EXPECT_EQ(p.words[3]->agr[zq::kAgrCase], zq::kCaseBitAccusative) << c.verb;
    }
    EXPECT_EQ(p.words[p.word_count - 1]->agr[zq::kAgrCase], 0) << "the sentence's end takes no case";
  }
}

namespace {

// The parser with the passes after the relations opened up.
class AfterRelations : public zq::testing::ParserOn<CEnRuParser> {
 public:
  using CEnRuParser::OnSurfaces;
  using CEnRuParser::SetOffSubordinateClauses;
};

}  // namespace

// в before a surface is на, whatever stands between (on the desktop: на
// рабочем столе, a thing of two words); before another thing, and another
// preposition before a surface, stay as they are.
TEST(EnRuRelations, SurfacesTakeNa) {
  struct Case {
    const char* preposition;
    const char* thing;
    bool adjective;
    const char* expected;
  };
  const Case cases[] = {
      {"в"_w1251, "диск"_w1251, false, "на"_w1251},
      {"в"_w1251, "рабочий стол"_w1251, true, "на"_w1251},
      {"в"_w1251, "папка"_w1251, false, "в"_w1251},
      {"в"_w1251, "диски"_w1251, false, "в"_w1251},
      {"к"_w1251, "диск"_w1251, false, "к"_w1251},
  };
  for (const Case& c : cases) {
    AfterRelations p;
    if (c.adjective)
      p.Sentence({{'P', "to", c.preposition}, {'A', "new", "новый"_w1251}, {'N', "desk", c.thing}});
    else
      p.Sentence({{'P', "to", c.preposition}, {'N', "disk", c.thing}});
    p.OnSurfaces();
    EXPECT_STREQ(p.words[1]->tran, c.expected) << p.words[p.word_count - 2]->text << " " << c.adjective;
  }
}

// A conjunction of a clause inside the line gets its comma; not after
// "and", "or" or "but", nor a conjunction that opens no clause, nor one
// whose word before it ends in a comma already.
TEST(EnRuRelations, SubordinateClauseIsSetOffByAComma) {
  struct Case {
    const char* before;
    const char* conjunction;
    const char* expected;
  };
  const Case cases[] = {
      {"icon", "когда"_w1251, ", когда"_w1251},
      {"icon", "потому что"_w1251, ", потому что"_w1251},
      {"icon", "после того как"_w1251, ", после того как"_w1251},
      {"and", "когда"_w1251, "когда"_w1251},
      {"BUT", "если"_w1251, "если"_w1251},
      {"icon", "и"_w1251, "и"_w1251},
      {"icon", "потому"_w1251, "потому"_w1251},
  };
  for (const Case& c : cases) {
    AfterRelations p;
    p.Sentence({{'V', "show", "показать"_w1251},
                {'N', c.before, "значок"_w1251},
                {'C', "when", c.conjunction},
                {'N', "file", "файл"_w1251},
                {'V', "opens", "открывается"_w1251}});
    p.words[3]->entry_cls = 'C';
    p.SetOffSubordinateClauses();
    EXPECT_STREQ(p.words[3]->tran, c.expected) << c.before;
  }
}
