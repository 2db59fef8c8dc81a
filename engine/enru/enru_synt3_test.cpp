// Table 3 of the English first analysis over grouped sentences. The tests
// build one group per word (the head stands for itself), which is what the
// rules see of a sentence whose groups are single words.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "common/cp_literal.h"
#include "common/grammar_names.h"
#include "engine/enru/testing/enru_fixture.h"

using namespace zq::literals;
using namespace zq::enru;
using zq::testing::EnRuParserOn;
using zq::testing::kCls;
using namespace zq::names;

namespace {

// "I used to go": the past habit, "used" a verb of its own and "to" the
// infinitive particle.
TEST(EnRuSynt3, UsedToAndAVerb) {
  EnRuParserOn p;
  p.Sentence({{'R', "I"}, {kCls<"З">, "used"}, {'?', "to"}, {'V', "go"}});
  p.W(4).agr[kAgrAspect] = 1;
  p.Table3();
  EXPECT_EQ(p.ClassString(), "*RVbV*");
  EXPECT_EQ(static_cast<unsigned char>(p.W(2).feat), "с"_c1251);
  EXPECT_EQ(p.W(2).agr[kAgrAspect], 1);
  EXPECT_EQ(p.W(4).agr[kAgrAspect], 0);
}

// "I am used to it": "привык к", the dative after "к".
TEST(EnRuSynt3, UsedToAndAnObject) {
  EnRuParserOn p;
  p.Sentence({{'R', "I"}, {kCls<"З">, "used"}, {'?', "to"}, {'M', "it"}});
  p.Table3();
  EXPECT_EQ(p.ClassString(), "*RVPM*");
  const in_word& used = p.W(2);
  EXPECT_EQ(static_cast<unsigned char>(used.feat), "ю"_c1251);
  EXPECT_EQ(used.agr[kAgrTense], 1);
  EXPECT_EQ(used.agr[kAgrAspect], 1);
  EXPECT_TRUE(Has(&used, src::kIntransitive));
  const in_word& to = p.W(3);
  EXPECT_EQ(p.Tran(3), "к"_w1251);
  EXPECT_EQ(to.entry_cls, 'P');
  EXPECT_EQ(to.mark, 'w');
  EXPECT_EQ(to.agr[kAgrCase], 4);
}

// Without a subject that can have a habit, "used to" stays as it is; with
// one but a "used" that is no participle, "used" is read as the adverb
// ("раньше") and "to" goes.
TEST(EnRuSynt3, UsedToWithoutAParticiple) {
  EnRuParserOn p;
  p.Sentence({{'R', "I"}, {'E', "used"}, {'?', "to"}, {'Z', "work"}});
  p.Table3(EnRuParserOn::Row3(2));
  EXPECT_EQ(p.ClassString(), "*RDV*");
  EXPECT_EQ(p.W(3).agr[kAgrPerson], 3);
  EXPECT_EQ(p.W(3).agr[kAgrTense], 1);
  EXPECT_TRUE(Has(&p.W(3), src::kNotPerfective));

  EnRuParserOn q;
  q.Sentence({{'A', "old"}, {'E', "used"}, {'?', "to"}, {'Z', "work"}});
  q.Table3(EnRuParserOn::Row3(2));
  EXPECT_EQ(q.ClassString(), "*AE?Z*");
}

// A statement with a comma list: the list's comma and "and" join.
TEST(EnRuSynt3, StatementWithACommaList) {
  EnRuParserOn p;
  p.Sentence({{'R', "he"}, {'V', "likes"}, {'N', "cats"}, {',', ","}, {'N', "dogs"}, {'C', "and"}, {'N', "birds"}});
  p.sentence_mark = '.';
  p.Table3();
  EXPECT_EQ(p.ClassString(), "*RVN&N&N*");
  EXPECT_EQ(p.AnalysisResult(), -1);
}

// Without final punctuation a line is a heading: its -ed forms are
// participles, its verb-or-noun and -ing words nouns.
TEST(EnRuSynt3, HeadingWithoutFinalPunctuation) {
  for (short mark : {short{10}, short{32}}) {
    EnRuParserOn p;
    p.Sentence({{'N', "files"}, {'E', "opened"}, {'P', "by"}, {'N', "users"}});
    p.sentence_mark = mark;
    p.Table3();
    EXPECT_EQ(p.ClassString(), "*NePN*") << mark;
  }
  EnRuParserOn g;
  g.Sentence({{'G', "reading"}, {'N', "books"}});
  g.sentence_mark = 10;
  Set(&g.W(1), src::kAdjectiveReading);
  g.Table3(EnRuParserOn::Row3(14));
  EXPECT_EQ(g.ClassString(), "*NN*");
  EXPECT_FALSE(Has(&g.W(1), src::kAdjectiveReading));
  EXPECT_TRUE(Has(&g.W(1), sem::kAction));

  // With its stop or colon, a sentence that is an -ing form and its object
  // alone still names what is under way (Reading books.: Чтение книг.);
  // one with a verb of its own keeps the -ing form for that verb.
  for (short mark : {short{'.'}, short{':'}}) {
    EnRuParserOn q;
    q.Sentence({{'G', "reading"}, {'N', "books"}});
    q.sentence_mark = mark;
    q.Table3(EnRuParserOn::Row3(14));
    EXPECT_EQ(q.ClassString(), "*NN*") << mark;
  }
  EnRuParserOn v;
  v.Sentence({{'G', "reading"}, {'N', "books"}, {'V', "helps"}});
  v.sentence_mark = '.';
  v.Table3(EnRuParserOn::Row3(14));
  EXPECT_EQ(v.ClassString(), "*GNV*") << "a sentence with a verb of its own keeps its -ing form";
}

// A sentence of two groups ends the analysis at once, ungrouped: as an
// adjective phrase without transfer, or as a noun or verb phrase with it.
TEST(EnRuSynt3, TwoGroupSentenceEndsTheAnalysis) {
  struct Case {
    const char* what;
    const char* tran;
    unsigned char number;
    bool e55;
    bool e18;
    const char* classes;
    short result;
  } cases[] = {
      {"an adjective reading", "Aоткрытый;Vоткрывать"_w1251, 0, false, false, "*AN*", 0},
      {"a plural first word", "Aоткрытый;Vоткрывать"_w1251, 1, false, false, "*NN*", 1},
      {"a second word that blocks the adjective", "Aоткрытый"_w1251, 0, true, false, "*NN*", 1},
      {"no adjective, a verb reading", "Vоткрывать"_w1251, 0, false, true, "*VN*", 1},
  };
  for (const Case& c : cases) {
    EnRuParserOn p;
    p.Sentence({{'Z', "open", c.tran}, {'N', "files"}});
    p.W(1).agr[kAgrNumber] = c.number;
    if (c.e55) Set(&p.W(2), src::kFlagSmallA);
    if (c.e18) Set(&p.W(1), src::kTransitive);
    p.sentence_mark = '.';
    p.Table3(EnRuParserOn::Row3(140));
    EXPECT_EQ(p.AnalysisResult(), c.result) << c.what;
    p.RebuildSentence();
    EXPECT_EQ(p.ClassString(), c.classes) << c.what;
  }
}

// Rules whose action settles one word per sentence: the second match of
// the rule further right is left as it is.
TEST(EnRuSynt3, OneChangePerSentence) {
  EnRuParserOn p;
  p.Sentence({{'N', "cat"}, {'Z', "runs"}, {';', ";"}, {'N', "dog"}, {'Z', "walks"}});
  p.W(1).head = &p.W(1);
  p.W(4).head = &p.W(4);
  p.Table3(EnRuParserOn::Row3(114));
  EXPECT_EQ(p.ClassString(), "*NN;NZ*") << "same number: a noun compound; the second is not tried";

  EnRuParserOn q;
  q.Sentence({{kCls<"Й">, "Smith"}, {'Z', "works"}});
  q.W(2).agr[kAgrNumber] = 1;
  q.Table3(EnRuParserOn::Row3(115));
  EXPECT_EQ(q.ClassString(), "*ЙV*"_w1251);
}

// An inserted comma shifts the groups after it; the scan goes on after the
// match as it was.
TEST(EnRuSynt3, InsertedCommaShiftsTheRest) {
  EnRuParserOn p;
  p.Sentence({{'N', "it"}, {')', ")"}, {'V', "works"}, {')', ")"}, {'U', "him"}});
  p.Table3(EnRuParserOn::Row3(96));
  EXPECT_EQ(p.ClassString(), "*N)гV)гU*"_w1251);
  EXPECT_EQ(p.Tran(3), ",");
  EXPECT_EQ(p.W(3).state, zq::kStateFixed);
}

// The branches of the actions with several, each on its rule alone.
TEST(EnRuSynt3, ActionBranches) {
  struct Case {
    const char* what;
    int rule;
    const char* tran;  // of the word at position 2
    unsigned char number;
    const char* expected;
  } cases[] = {
      {"a verb-or-noun read by its translation: adjective", 82, "Aтакой;Nтакое"_w1251, 0, "*AC*"},
      {"a verb-or-noun read by its translation: noun first", 82, "Nтакое;Aтакой"_w1251, 0, "*NC*"},
      {"a plural verb-or-noun is a noun", 82, "Aтакой"_w1251, 1, "*NC*"},
      {"no class in the translation: a noun", 82, "такой"_w1251, 0, "*NC*"},
  };
  for (const Case& c : cases) {
    EnRuParserOn p;
    p.Sentence({{'Z', "such", c.tran}, {',', ","}, {'E', "used"}});
    p.W(1).agr[kAgrNumber] = c.number;
    p.Table3(EnRuParserOn::Row3(c.rule));
    EXPECT_EQ(p.ClassString().substr(0, 2), std::string(c.expected).substr(0, 2)) << c.what;
  }
}

}  // namespace
