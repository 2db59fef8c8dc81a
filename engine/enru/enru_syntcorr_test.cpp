// The correction pass of English questions over grouped sentences (one
// group per word here): question order back to statement order, the
// auxiliary's bytes on the main verb.

#include <gtest/gtest.h>

#include "common/cp_literal.h"
#include "common/grammar_names.h"
#include "engine/enru/testing/enru_fixture.h"

using namespace zq::literals;
using namespace zq::enru;
using zq::testing::EnRuParserOn;
using namespace zq::names;

namespace {

// "Did you like it?": "did" goes, its past tense and person go to "like".
TEST(EnRuSyntCorr, DoQuestion) {
  EnRuParserOn p;
  p.Sentence({{'x', "did"}, {'R', "you"}, {'V', "like"}, {'M', "it"}});
  p.W(1).agr[kAgrTense] = 1;
  p.W(1).agr[kAgrPerson] = 2;
  p.sentence_mark = '?';
  EXPECT_EQ(p.SyntCorr(), 0) << "the pass rebuilt after the rule";
  EXPECT_EQ(p.ClassString(), "*RVM*");
  const in_word& like = p.W(2);
  EXPECT_EQ(like.agr[kAgrTense], 1);
  EXPECT_EQ(like.agr[kAgrPerson], 2);
  EXPECT_EQ(like.mark2, 'F');
  EXPECT_EQ(like.agr[kAgrFlags] & 8, 8);
  EXPECT_EQ(p.QueueTexts(), "<s> you like it </s>");
}

// "Has the dog eaten?": subject and auxiliary change places, then the
// auxiliary folds into the participle.
TEST(EnRuSyntCorr, PerfectQuestion) {
  EnRuParserOn p;
  p.Sentence({{'X', "has"}, {'N', "dog"}, {'E', "eaten"}});
  p.W(1).agr[kAgrPerson] = 3;
  p.W(1).agr[kAgrTense] = 1;
  Set(&p.W(3), src::kReflexiveOnly);
  p.SyntCorr();
  EXPECT_EQ(p.ClassString(), "*NV*");
  const in_word& eaten = p.W(2);
  EXPECT_STREQ(eaten.text, "eaten");
  EXPECT_EQ(eaten.agr[kAgrPerson], 3);
  EXPECT_EQ(eaten.agr[kAgrTense], 1) << "an active form takes the auxiliary's tense";
  EXPECT_EQ(eaten.agr[kAgrFlags] & 1, 1);
  EXPECT_EQ(eaten.mark2, 0);
}

// The participle that does not end its clause is the analytic passive.
TEST(EnRuSyntCorr, ParticipleInsideTheClause) {
  EnRuParserOn p;
  p.Sentence({{'X', "was"}, {'N', "it"}, {'E', "built"}, {'N', "here"}});
  p.W(1).agr[kAgrTense] = 1;
  Set(&p.W(3), src::kFlagSmallS);
  p.SyntCorr();
  EXPECT_EQ(p.ClassString(), "*NVN*");
  const in_word& built = p.W(2);
  EXPECT_FALSE(Has(&built, src::kFlagSmallS));
  EXPECT_EQ(built.agr[kAgrAspect], 1);
  EXPECT_EQ(built.agr[kAgrPassive], 1);
  EXPECT_EQ(built.agr[kAgrShort], 1);
  EXPECT_EQ(built.mark2, 'X');
}

// "Is there a cat?": "there" goes, the auxiliary stays as 'x'.
TEST(EnRuSyntCorr, IsThere) {
  EnRuParserOn p;
  p.Sentence({{'X', "is"}, {'D', "there"}, {'N', "cat"}});
  p.SyntCorr();
  EXPECT_EQ(p.ClassString(), "*xN*");
  EXPECT_EQ(p.W(1).agr[kAgrFlags] & 0x10, 0x10);
}

// The replacement of rule 11 runs from its start over the rest of the
// sentence, once: a second match is left alone.
TEST(EnRuSyntCorr, RuleElevenOnce) {
  EnRuParserOn p;
  p.Classes("YEYE");
  p.SyntCorr();
  EXPECT_EQ(p.ClassString(), "*VYE*");
  EXPECT_EQ(p.W(1).agr[kAgrTense], 1);
  EXPECT_EQ(p.W(1).agr[kAgrAspect], 1);
  EXPECT_EQ(p.W(3).agr[kAgrTense], 0);
}

// "Can you have done it?": the participle and its auxiliary go after the
// subject; the auxiliary, blank, leaves with the reload.
TEST(EnRuSyntCorr, CanYouHaveDone) {
  EnRuParserOn p;
  p.Sentence({{'X', "can"}, {'N', "you"}, {'X', "have"}, {'E', "done"}});
  p.W(4).agr[kAgrTense] = 1;
  p.RunRuleTable(EnRuParserOn::RowCorr(12), {},
                 [&p](const RuleRow& r, RuleMatch& m) { return p.SyntCorrCase(r, m); });
  EXPECT_EQ(p.ClassString(), "*XVN*");
  EXPECT_EQ(p.QueueTexts(), "<s> can done you </s>");
  EXPECT_EQ(p.W(2).agr[kAgrTense], 0);
  EXPECT_EQ(p.W(2).agr[kAgrAspect], 1);
  EXPECT_EQ(p.W(1).agr[kAgrShort], 1);
  EXPECT_EQ(p.W(1).agr[kAgrFlags] & 0x10, 0x10);
}

// A question that no rule matches: nothing changes, no rebuild is asked for.
TEST(EnRuSyntCorr, NothingToCorrect) {
  EnRuParserOn p;
  p.Sentence({{'D', "why"}, {'N', "not"}});
  EXPECT_EQ(p.SyntCorr(), 0);
  EXPECT_EQ(p.ClassString(), "*DN*");
  EXPECT_EQ(p.rebuild, 0);
}

}  // namespace
