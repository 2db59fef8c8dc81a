// Table 2 of the English first analysis over short sentences: the verb
// forms, participles, gerunds and clauses it settles, and its actions'
// branches one row at a time. The character that ended a sentence is no
// word of it: the sentences close with the bound, their end is
// `sentence_mark`.

#include <gtest/gtest.h>

#include <cstring>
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

// "I have read the book.": the auxiliary folds into the participle, which
// takes its person and becomes the analytic form 'З'.
TEST(EnRuSynt2, PerfectStatement) {
  EnRuParserOn p;
  p.Sentence({{'R', "I"}, {'X', "have"}, {'E', "read"}, {'T', "the"}, {'N', "book"}});
  p.W(2).agr[kAgrPerson] = 1;
  p.Table2();
  EXPECT_EQ(p.ClassString(), "*RЗTN*"_w1251);
  EXPECT_EQ(p.ViewTexts(), "<s> I read the book </s>");
  const in_word& read = p.W(2);
  EXPECT_EQ(read.agr[kAgrPerson], 1);
  EXPECT_EQ(read.agr[kAgrAspect], 1);
  EXPECT_EQ(read.agr[kAgrPassive], 1);
  EXPECT_EQ(read.agr[kAgrShort], 1);
  EXPECT_EQ(read.mark2, 0) << "no form letter when the auxiliary has a person but no tense";
}

// "It has been done.": "has" and "been" go, the participle is the passive.
TEST(EnRuSynt2, Passive) {
  EnRuParserOn p;
  p.Sentence({{'R', "it"}, {'Y', "has"}, {kCls<"ъ">, "been"}, {'E', "done"}});
  p.W(2).agr[kAgrPerson] = 3;
  p.Table2();
  EXPECT_EQ(p.ClassString(), "*RЗ*"_w1251);
  const in_word& done = p.W(2);
  EXPECT_STREQ(done.text, "done");
  EXPECT_EQ(done.mark2, 'X');
  EXPECT_EQ(done.agr[kAgrPerson], 3);
  EXPECT_EQ(done.agr[kAgrAspect], 1);
  EXPECT_EQ(done.agr[kAgrPassive], 1);
  EXPECT_EQ(done.agr[kAgrShort], 1);
  EXPECT_TRUE(Has(&done, src::kPassive) && Has(&done, src::kPerfective));
}

// "He enjoys reading.": a verb that takes a gerund makes it an infinitive.
TEST(EnRuSynt2, Gerund) {
  EnRuParserOn p;
  p.Sentence({{'R', "he"}, {'Z', "enjoys"}, {'G', "reading"}});
  Set(&p.W(2), src::kGerund);
  p.Table2();
  EXPECT_EQ(p.ClassString(), "*RVV*");
  EXPECT_EQ(static_cast<unsigned char>(p.W(2).feat), "г"_c1251);
}

// "With apples, pears and plums.": the list comma joins like "and" (the
// rule's gap, closed with '>', runs over the rest of the list).
TEST(EnRuSynt2, CommaList) {
  EnRuParserOn p;
  p.Sentence({{'P', "with"}, {'N', "apples"}, {',', ","}, {'N', "pears"}, {'C', "and"}, {'N', "plums"}});
  p.Table2();
  EXPECT_EQ(p.ClassString(), "*PN&NCN*");
}

// A line of a verb and a noun without final punctuation ("Open file",
// "Select files") is a command of an interface: its noun keeps its reading,
// the verb stays a verb and the analysis goes on to the transfer.
TEST(EnRuSynt2, VerbAndNounWithoutPunctuation) {
  for (short mark : {short{10}, short{32}, short{'.'}}) {
    EnRuParserOn p;
    p.Sentence({{'V', "Open"}, {'Z', "file"}});
    p.sentence_mark = mark;
    p.Table2();
    EXPECT_EQ(p.ClassString(), mark == '.' ? "*VZ*" : "*VN*") << mark;
    EXPECT_EQ(p.AnalysisResult(), -1) << mark;
    EXPECT_EQ(p.W(1).state, 0) << mark;
  }
}

// A "does he ...?" turned question: an auxiliary before a third-person
// verb with a tense marks the sentence a question (the correction pass then
// runs); without a tense the verb goes and the next word is 'm'.
TEST(EnRuSynt2, AuxiliaryBeforeAThirdPersonVerb) {
  EnRuParserOn p;
  p.Classes("YvN");
  p.sentence_mark = '.';
  p.W(2).agr[kAgrTense] = 1;
  p.Table2(EnRuParserOn::Row2(103));
  EXPECT_EQ(p.sentence_mark, '?');
  EXPECT_EQ(p.ClassString(), "*YvN*");
  EXPECT_EQ(p.W(2).agr[kAgrAspect], 1);
  EXPECT_TRUE(Has(&p.W(2), src::kTransitive));

  EnRuParserOn q;
  q.Classes("YvN");
  q.sentence_mark = '.';
  q.Table2(EnRuParserOn::Row2(103));
  EXPECT_EQ(q.sentence_mark, '.');
  EXPECT_EQ(q.ClassString(), "*Ym*");
}

// The branches of the actions with many small ones, each on its rule alone.
struct RowCase {
  const char* what;
  int rule;
  const char* classes;  // Windows-1251; the words are named w1, w2, ...
  void (*setup)(EnRuParserOn&);
  const char* expected;  // the class string after the rule
  void (*check)(EnRuParserOn&);
};

void NoSetup(EnRuParserOn&) {}
void NoCheck(EnRuParserOn&) {}

const RowCase kRowCases[] = {
    {"an auxiliary after an infinitive particle stays", 212, "BXE", NoSetup, "*BXE*", NoCheck},
    {"a participle before a preposition: the active past", 212, "XEP", NoSetup, "*ЗP*"_w1251,
     [](EnRuParserOn& p) {
       EXPECT_EQ(p.W(1).agr[kAgrTense], 1) << "no bytes on the auxiliary: the past";
       EXPECT_EQ(p.W(1).agr[kAgrFlags] & 1, 1);
       EXPECT_EQ(p.W(1).mark2, 0);
     }},
    {"after \"will\" a participle before a preposition is the passive", 212, "xXEP", NoSetup, "*xЗP*"_w1251,
     [](EnRuParserOn& p) {
       EXPECT_EQ(p.W(2).agr[kAgrPassive], 1);
       EXPECT_EQ(p.W(2).agr[kAgrShort], 1);
       EXPECT_EQ(p.W(2).agr[kAgrFlags] & 1, 0) << "not the reflexive";
     }},
    {"after a modal a participle before a preposition is the passive", 212, "UXEP", NoSetup, "*UЗP*"_w1251,
     [](EnRuParserOn& p) {
       EXPECT_EQ(p.W(2).agr[kAgrPassive], 1);
       EXPECT_EQ(p.W(2).agr[kAgrFlags] & 1, 0);
     }},
    {"a participle before a noun after \"had\": the analytic form", 212, "XEN",
     [](EnRuParserOn& p) { p.W(1).agr[kAgrTense] = 1; }, "*ЗN*"_w1251,
     [](EnRuParserOn& p) {
       EXPECT_EQ(p.W(1).mark2, 'X');
       EXPECT_EQ(p.W(1).agr[kAgrPassive], 1);
       EXPECT_EQ(p.W(1).agr[kAgrFlags] & 8, 0) << "bit 3 only when the auxiliary has no bytes";
     }},
    {"a reflexive participle of the 'И' kind", 212, "XEN",
     [](EnRuParserOn& p) {
       Set(&p.W(2), src::kFlagSmallS);
       Set(&p.W(2), src::kFlagNotT);
     },
     "*ИN*"_w1251, NoCheck},
    {"a participle that governs the prepositional", 212, "XEN", [](EnRuParserOn& p) { Set(&p.W(2), src::kPast); },
     "*ЗN*"_w1251, [](EnRuParserOn& p) { EXPECT_EQ(static_cast<unsigned char>(p.W(1).feat), "П"_c1251); }},
    {"\"of\" governed with the genitive and \"из\"", 4, "ND?",
     [](EnRuParserOn& p) {
       std::strcpy(p.W(3).text, "of");
       p.W(1).src_gram.w[6] = "е"_c1251 | (1u << 14) | (3u << 19);
     },
     "*ND?*",
     [](EnRuParserOn& p) {
       EXPECT_EQ(static_cast<unsigned char>(p.W(1).feat), "Р"_c1251);
       EXPECT_EQ(p.W(3).mark, 'P');
       EXPECT_EQ(p.Tran(3), "из"_w1251);
       EXPECT_TRUE(Has(&p.W(3), src::kCaseNotByRole) && Has(&p.W(1), src::kTransitive));
     }},
    {"\"of\" governed with the prepositional and \"о\"", 4, "VD?",
     [](EnRuParserOn& p) {
       std::strcpy(p.W(3).text, "of");
       p.W(1).src_gram.w[6] = "е"_c1251 | (1u << 18) | (1u << 19);
     },
     "*VD?*",
     [](EnRuParserOn& p) {
       EXPECT_EQ(static_cast<unsigned char>(p.W(1).feat), "П"_c1251);
       EXPECT_EQ(p.W(3).agr[kAgrCase], 32);
       EXPECT_EQ(p.Tran(3), "о"_w1251);
     }},
    {"\"of\" after a word of time is left alone", 4, "ND?",
     [](EnRuParserOn& p) {
       std::strcpy(p.W(3).text, "of");
       p.W(1).src_gram.w[6] = "е"_c1251 | (1u << 14) | (3u << 19);
       Set(&p.W(1), sem::kTime);
     },
     "*ND?*", [](EnRuParserOn& p) { EXPECT_EQ(p.W(1).feat, 0); }},
    {"\"has been\" after an infinitive particle: the participle", 191, "BYъE"_w1251, NoSetup, "*e*",
     [](EnRuParserOn& p) { EXPECT_EQ(p.ViewTexts(), "<s> w4 </s>"); }},
    {"\"has been\" before a verb that takes a preposition", 191, "YъE"_w1251,
     [](EnRuParserOn& p) { Set(&p.W(3), src::kFlagSmallS); }, "*v*",
     [](EnRuParserOn& p) {
       EXPECT_EQ(p.W(1).agr[kAgrNumber], 1);
       EXPECT_EQ(p.W(1).agr[kAgrPerson], 3);
     }},
    // The class is set before the test that would look at it, so every
    // match gives the past and the perfective.
    {"a subject pronoun and an -ed form", 150, "RE", NoSetup, "*RV*",
     [](EnRuParserOn& p) {
       EXPECT_EQ(p.W(2).agr[kAgrTense], 1);
       EXPECT_EQ(p.W(2).agr[kAgrAspect], 1);
     }},
    {"-ing forms joined by \"and\" at the start are nouns", 40, "GCG", NoSetup, "*NCN*", NoCheck},
};

TEST(EnRuSynt2, ActionBranches) {
  for (const RowCase& c : kRowCases) {
    EnRuParserOn p;
    p.Classes(c.classes);
    c.setup(p);
    p.Table2(EnRuParserOn::Row2(c.rule));
    EXPECT_EQ(p.ClassString(), c.expected) << c.what;
    c.check(p);
  }
}

// A degree adverb folds into the adjective: its translation, freed of the
// part-of-speech letters, goes with the adjective's word.
TEST(EnRuSynt2, DegreeAdverbFoldsIntoItsWord) {
  EnRuParserOn p;
  p.Sentence({{'R', "it"}, {'D', "very", "Dочень;весьма"_w1251}, {'A', "good", "хороший"_w1251}});
  p.Table2(EnRuParserOn::Row2(171));
  EXPECT_EQ(p.ClassString(), "*RA*");
  in_word& good = p.W(2);
  in_word* very = first_word(&good.before);
  ASSERT_NE(very, nullptr);
  EXPECT_STREQ(very->text, "very");
  EXPECT_STREQ(very->tran, "очень"_w1251);
  EXPECT_EQ(p.QueueTexts(), "<s> it good </s>");
}

}  // namespace
