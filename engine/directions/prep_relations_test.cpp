#include <gtest/gtest.h>

#include <string>

#include "common/grammar_names.h"
#include "engine/deru/deru_parser.h"
#include "engine/enru/enru_parser.h"
#include "engine/frru/frru_parser.h"
#include "engine/groups/group_tables.h"
#include "engine/rules/testing/parser_fixture.h"

using namespace zq::literals;

namespace {

using zq::testing::ParserOn;
using En = ParserOn<CEnRuParser>;
using De = ParserOn<CDeRuParser>;
using Fr = ParserOn<CFrRuParser>;
using namespace zq::names;

TEST(PrepRelations, TablesHoldTheirRows) {
  EXPECT_EQ(std::size(zq::groups::kEnRuPrepA), 42u);
  EXPECT_EQ(std::size(zq::groups::kEnRuPrepB), 3u);
  EXPECT_EQ(std::size(zq::groups::kFrRuPrep), 10u);
}

TEST(PrepRelations, EnglishReordersNounRuns) {
  struct Case {
    const char* classes;
    const char* expected;
  };
  const Case cases[] = {
      // Four nouns: the last governs, so the run is read backwards.
      {"NNNN", "<s> w4 w3 w2 w1 </s>"},
      // Noun, adjective, noun, conjunction, noun: the adjective and what
      // follows go in front of the first noun, and nothing more is tried.
      {"NAN&NV", "<s> w2 w3 w4 w5 w1 w6 </s>"},
      // Two nouns: the head noun first.
      {"NNV", "<s> w2 w1 w3 </s>"},
      // A noun, a title in quotes and the element the title names: the
      // element and its title first, the noun after them (process
      // “Memory” column: столбец «Память» процесса); a title of two words
      // moves whole.
      {"NхNуNV"_w1251, "<s> w5 w2 w3 w4 w1 w6 </s>"},
      {"NхNNуNV"_w1251, "<s> w6 w2 w3 w4 w5 w1 w7 </s>"},
      // Two titles with a preposition between (the “Colors” submenu of
      // the “Image” menu): the first keeps its place, only the last
      // element goes before its own title.
      {"NхNуPхNуN"_w1251, "<s> w1 w2 w3 w4 w5 w9 w6 w7 w8 </s>"},
  };
  for (const Case& c : cases) {
    En p;
    p.Classes(c.classes);
    p.PrepRelations();
    EXPECT_EQ(p.QueueTexts(), c.expected) << c.classes;
    EXPECT_EQ(p.ViewTexts(), c.expected) << c.classes;
  }
}

TEST(PrepRelations, EnglishHyphenatedCompoundMovesAsOneUnit) {
  En p;
  p.Classes("NN-N");
  p.PrepRelations();
  // "w2-w4" is one unit, moved in front of the noun that qualifies it.
  EXPECT_EQ(p.QueueTexts(), "<s> w2 w3 w4 w1 </s>");
  for (in_word* w = first_word(p.Queue()); w != nullptr; w = next_word(w)) EXPECT_EQ(w->grp_first, nullptr);
}

TEST(PrepRelations, EnglishUnknownCapitalTakesItsEntryClass) {
  En p;
  p.Classes("ЙVЙ"_w1251);
  p.words[1]->state = zq::kStateFound;
  p.words[1]->entry_cls = 'N';
  p.words[3]->state = zq::kStateFound;
  p.PrepRelations();
  EXPECT_EQ(p.words[1]->cls, 'N');
  EXPECT_EQ(static_cast<unsigned char>(p.words[3]->cls), zq::cls::kUnknownCapital);
}

TEST(PrepRelations, EnglishItBeforeAnImpersonalVerbLosesItsTranslation) {
  En p;
  p.Sentence({{'R', "it", "оно"_w1251}, {'D', "often", "часто"_w1251}, {'V', "rains", "идёт дождь"_w1251},
              {'J', "and"}, {'R', "it", "оно"_w1251}, {'V', "pours"}});
  Set(p.words[3], ru::kSubjectIt);
  Set(p.words[6], ru::kSubjectIt);
  p.PrepRelations();
  EXPECT_STREQ(p.words[1]->tran, "");
  EXPECT_STREQ(p.words[5]->tran, "оно"_w1251);
}

TEST(PrepRelations, GermanDropsTheArticleAfterAGenitiveAndSettlesCapitals) {
  De p;
  p.Classes("NTNЙ"_w1251);
  p.words[1]->entry_cls = 'G';
  p.words[4]->state = zq::kStateFound;
  p.words[4]->entry_cls = 'N';
  p.PrepRelations();
  EXPECT_EQ(p.QueueTexts(), "<s> w1 w3 w4 </s>");
  in_word* capital = p.words[3];
  EXPECT_EQ(capital->cls, 'N');
  EXPECT_EQ(static_cast<unsigned char>(capital->entry_cls), zq::cls::kUnknownCapital);
}

TEST(PrepRelations, FrenchImpersonalIlAndPrepositionCase) {
  Fr p;
  p.Sentence({{'R', "Il", "он"_w1251}, {'V', "pleut"}, {'P', "avec"}, {'M', "lui"}});
  Set(p.words[2], ru::kSubjectIt);
  p.words[3]->agr[zq::kAgrCase] = 16;
  p.PrepRelations();
  EXPECT_STREQ(p.words[1]->tran, "");
  EXPECT_EQ(p.words[1]->cls, '_');
  EXPECT_EQ(p.words[4]->agr[zq::kAgrCase], 16);

  // The second case set wins when the preposition has one.
  Fr q;
  q.Sentence({{'P', "chez"}, {'M', "lui"}, {'V', "dort"}});
  q.words[1]->agr[zq::kAgrCase] = 2;
  q.words[1]->agr[zq::kAgrCase2] = 4;
  q.PrepRelations();
  EXPECT_EQ(q.words[2]->agr[zq::kAgrCase], 4);
}

}  // namespace
