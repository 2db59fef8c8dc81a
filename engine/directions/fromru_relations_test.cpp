#include <gtest/gtest.h>

#include <string>

#include "common/grammar_names.h"
#include "engine/groups/group_tables.h"
#include "engine/rude/rude_parser.h"
#include "engine/ruen/ruen_parser.h"
#include "engine/rufr/rufr_parser.h"
#include "engine/rules/testing/parser_fixture.h"

using namespace zq::literals;

namespace {

using zq::testing::ParserOn;
using RuEn = ParserOn<CRuEnParser>;
using RuDe = ParserOn<CRuDeParser>;
using RuFr = ParserOn<CRuFrParser>;
using namespace zq::names;

TEST(FromRuRelations, TablesHoldTheirRows) {
  EXPECT_EQ(std::size(zq::groups::kRuEnRelations), 7u);
  EXPECT_EQ(std::size(zq::groups::kRuDeRelations1), 5u);
  EXPECT_EQ(std::size(zq::groups::kRuDeRelations2), 2u);
  EXPECT_EQ(std::size(zq::groups::kRuFrRelations1), 6u);
  EXPECT_EQ(std::size(zq::groups::kRuFrRelations2), 1u);
}

TEST(FromRuRelations, EnglishExchangesGroupsByTheirLetters) {
  struct Case {
    const char* classes;
    const char* expected;
  };
  const Case cases[] = {
      {"VДМ"_w1251, "<s> w1 w3 w2 </s>"},  // Д before the Cyrillic М
      {"VДN"_w1251, "<s> w1 w3 w2 </s>"},
      {"VПM"_w1251, "<s> w1 w3 w2 </s>"},  // П before the Latin M
      {"VДM"_w1251, "<s> w1 w2 w3 </s>"},  // a Latin M after Д stays
      // The adverb has a group of its own only after a noun: after B
      // alone it would join B's group.
      {"NBDVN", "<s> w1 w2 w4 w3 w5 </s>"},
  };
  for (const Case& c : cases) {
    RuEn p;
    p.Classes(c.classes);
    p.SetRelations();
    EXPECT_EQ(p.QueueTexts(), c.expected) << c.classes;
  }
}

TEST(FromRuRelations, EnglishDropsAParticleBeforeTheEnd) {
  RuEn p;
  p.Sentence({{'N', "он", "he"}, {static_cast<char>("Ч"_c1251), "же", "same"}});
  p.SetRelations();
  EXPECT_STREQ(p.words[1]->tran, "he");
  EXPECT_STREQ(p.words[2]->tran, "");
}

TEST(FromRuRelations, GermanObjectCaseAndSeparablePrefix) {
  RuDe p;
  p.Sentence({{'V', "звонит", "ruft"}, {'N', "другу", "Freund"}});
  in_word* verb = p.words[1];
  verb->agr[zq::kAgrCase] = 4;
  verb->tran_mark = 'z';
  std::strcpy(verb->prefix_tran, "an");
  p.SetRelations();
  EXPECT_EQ(p.words[2]->agr[zq::kAgrCase], 4);
  p.RebuildSentence();
  ASSERT_EQ(p.word_count, 5);
  EXPECT_EQ(static_cast<unsigned char>(p.words[3]->cls), "п"_c1251);
  EXPECT_STREQ(p.words[3]->tran, "an");
  EXPECT_EQ(p.words[3]->state, zq::kStateFixed);
  EXPECT_STREQ(verb->prefix_tran, "");

  // An object with the semantic flag S keeps its own case.
  RuDe q;
  q.Sentence({{'V', "звонит", "ruft"}, {'N', "другу", "Freund"}});
  q.words[1]->agr[zq::kAgrCase] = 4;
  q.words[2]->agr[zq::kAgrCase] = 8;
  Set(q.words[2], sem::kSubject);
  q.SetRelations();
  EXPECT_EQ(q.words[2]->agr[zq::kAgrCase], 8);
}

TEST(FromRuRelations, FrenchElisionArticleAndQuestion) {
  struct Case {
    const char* pronoun;
    const char* verb;
    const char* pronounAfter;
    const char* verbPrefix;
  };
  const Case cases[] = {
      {"tu", "manges", "tu", "Est-ce que "},
      {"il", "mange", "il", "Est-ce qu'"},
      {"elle", "aime", "elle", "Est-ce qu'"},
      {"je", "aime", "Est-ce que", "J'"},
  };
  for (const Case& c : cases) {
    RuFr p;
    p.Sentence({{'R', "я", c.pronoun}, {'Y', "люблю", c.verb}});
    p.sentence_mark = '?';
    p.SetRelations();
    EXPECT_STREQ(p.words[1]->tran, c.pronounAfter) << c.pronoun;
    const char* prefixHolder = std::string(c.pronoun) == "je" ? p.words[2]->prefix_tran : p.words[1]->prefix_tran;
    EXPECT_STREQ(prefixHolder, c.verbPrefix) << c.pronoun;
  }
  // Not a question: no "Est-ce".
  RuFr q;
  q.Sentence({{'R', "он", "il"}, {'V', "ест", "mange"}});
  q.sentence_mark = '.';
  q.SetRelations();
  EXPECT_STREQ(q.words[1]->prefix_tran, "");

  // The indefinite article by number and gender, in front of what is there.
  struct Article {
    unsigned char number, gender;
    const char* expected;
  };
  for (const Article& a : {Article{0, 1, "un d'"}, Article{0, 2, "une d'"}, Article{1, 2, "des d'"}}) {
    RuFr r;
    // after это: a bare noun after a person is a trade (Il est enseignant)
    r.Sentence({{'R', "это"_w1251, "ce"}, {'X', "есть", "est"}, {'N', "дом", "maison"}});
    in_word* noun = r.words[3];
    noun->old_cls = 'N';
    noun->agr[zq::kAgrNumber] = a.number;
    noun->agr[zq::kAgrGender] = a.gender;
    std::strcpy(noun->prefix_tran, "d'");
    r.SetRelations();
    EXPECT_STREQ(noun->prefix_tran, a.expected);
  }
}

}  // namespace
