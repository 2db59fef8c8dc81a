// The first analysis of Russian for German and French: the cases of their
// own and the shared cases with their target words, each through the rule
// loop on a small sentence, and whole runs of SyntAnalys where a case ends
// it.

#include <gtest/gtest.h>

#include <string>

#include "common/cp_literal.h"
#include "common/grammar_names.h"
#include "engine/directions/testing/rudefr_fixture.h"

using namespace zq::literals;
using namespace zq::fromru;
using zq::testing::kRuCls;
using zq::testing::RowOf;
using zq::testing::RuDeParserOn;
using zq::testing::RuFrParserOn;
using namespace zq::names;

namespace {

const auto& kDe1 = zq::rude::kSynt1Rows;
const auto& kDe2 = zq::rude::kSynt2Rows;
const auto& kDe3 = zq::rude::kSynt3Rows;
const auto& kFr1 = zq::rufr::kSynt1Rows;
const auto& kFr3 = zq::rufr::kSynt3Rows;

// The second person plural with no вы before it in its clause is a
// command; with вы, or in a question, it keeps its person.
TEST(RuDeFrAnalysis, SecondPersonPluralWithoutItsPronounIsACommand) {
  struct Case {
    std::initializer_list<zq::testing::TestWord> words;
    int verb;
    short mark;
    bool command;
  };
  const Case cases[] = {
      {{{'V', "Сохраните"_w1251}, {'N', "файл"_w1251}}, 1, '.', true},
      {{{'R', "Вы"_w1251}, {'V', "сохраните"_w1251}, {'N', "файл"_w1251}}, 2, '.', false},
      {{{'V', "Сохраните"_w1251}, {'N', "файл"_w1251}}, 1, '?', false},
      // вы of another clause says nothing of this one.
      {{{'R', "вы"_w1251}, {'V', "хотите"_w1251}, {',', ","}, {'V', "сохраните"_w1251}, {'N', "файл"_w1251}}, 4, '.', true},
      // The past and the other persons are no commands.
      {{{'V', "сохранили"_w1251}, {'N', "файл"_w1251}}, 1, '.', false},
  };
  for (const Case& c : cases) {
    RuDeParserOn de;
    de.Sentence(c.words);
    for (int k = 1; k <= static_cast<int>(c.words.size()); ++k) {
      if (de.W(k).cls == 'R') {
        de.W(k).agr[zq::kAgrPerson] = 2;
        de.W(k).agr[zq::kAgrNumber] = 1;
      }
    }
    in_word& v = de.W(c.verb);
    v.agr[zq::kAgrNumber] = 1;
    v.agr[zq::kAgrPerson] = 2;
    if (c.verb == 1 && std::string(v.text) == "сохранили"_w1251) v.agr[zq::kAgrTense] = 1;
    de.sentence_mark = c.mark;
    de.SettleInstructionVerbs();
    SCOPED_TRACE(v.text);
    EXPECT_EQ(GbHas(&v, zq::kAgrFlags, zq::kFlImperative), c.command);
    EXPECT_EQ(Has(&v, ru::kImperative), c.command);
    EXPECT_EQ(v.agr[zq::kAgrPerson], c.command ? 0 : 2);
  }
}

// A command of a separable verb: the particle goes to the end of its
// clause, before the next clause's conjunction; a verb that only looks
// separable stays whole.
TEST(RuDeFrAnalysis, SeparableCommandSendsItsParticleToTheClauseEnd) {
  RuDeParserOn de;
  de.Sentence({{'V', "Введите"_w1251, "eingeben;hineinführen"_w1252},
               {'T', ""},
               {'N', "пароль"_w1251, "Passwort"},
               {'C', "и"_w1251, "und"},
               {'V', "ответьте"_w1251, "antworten"}});
  for (int k : {1, 5}) {
    de.W(k).agr[zq::kAgrNumber] = 1;
    de.W(k).agr[zq::kAgrFlags] = zq::kFlImperative;
  }
  de.SplitSeparableCommands();
  ASSERT_EQ(de.ClassString(), "*VTNDCV*");
  EXPECT_STREQ(de.W(1).tran, "geben");
  EXPECT_STREQ(de.W(4).tran, "ein");
  EXPECT_STREQ(de.W(6).tran, "antworten");
}

// "у меня есть": the verb becomes the possessive auxiliary of the
// direction and takes the person of the owner.
TEST(RuDeFrAnalysis, PossessiveTakesTheDirectionsHave) {
  RuDeParserOn de;
  de.Sentence({{'P', "у"_w1251}, {'M', "меня"_w1251}, {'?', "есть"_w1251}, {'N', "книга"_w1251}});
  de.W(2).agr[zq::kAgrPerson] = 1;
  de.Synt(1, RowOf(kDe1, 70));
  ASSERT_EQ(de.ClassString(), "*RYN*");
  EXPECT_STREQ(de.W(2).tran, "haben");
  EXPECT_EQ(de.W(2).agr[zq::kAgrPerson], 1);

  RuFrParserOn fr;
  fr.Sentence({{'P', "у"_w1251}, {'M', "меня"_w1251}, {'?', "есть"_w1251}, {'N', "книга"_w1251}});
  fr.W(2).agr[zq::kAgrPerson] = 1;
  fr.Synt(1, RowOf(kFr1, 61));
  ASSERT_EQ(fr.ClassString(), "*RYN*");
  EXPECT_STREQ(fr.W(2).tran, "avoir");

  // "у меня была книга": the past of быть takes "haben" with the person
  // of the owner.
  RuDeParserOn past;
  past.Sentence({{'P', "у"_w1251}, {'M', "меня"_w1251}, {'V', "быть"_w1251}});
  past.W(2).agr[zq::kAgrPerson] = 1;
  past.W(3).lemma = nullptr;
  past.Synt(1, RowOf(kDe1, 71));
  EXPECT_EQ(past.ClassString(), "*RY*");
  EXPECT_EQ(past.W(2).agr[zq::kAgrPerson], 1);
}

TEST(RuDeAnalysis, NumbersAroundANounEndTheAnalysis) {
  RuDeParserOn p;
  p.Sentence({{'H', "5"}, {'N', "раз"_w1251}, {'H', "6"}});
  EXPECT_EQ(p.SyntAnalys(), 0);
  RuFrParserOn q;
  q.Sentence({{'H', "5"}, {'N', "раз"_w1251}, {'H', "6"}});
  EXPECT_EQ(q.SyntAnalys(), 0);
  // A sentence of an ordinary noun and verb runs to its end.
  RuDeParserOn r;
  r.Sentence({{'N', "мальчик"_w1251}, {'V', "читает"_w1251}});
  EXPECT_EQ(r.SyntAnalys(), 1);
}

TEST(RuDeAnalysis, GenitiveAdjectiveFoldsIntoTheTextBeforeItsNoun) {
  RuDeParserOn p;
  p.Sentence({{'A', "мамин"_w1251, "Mutters"}, {'N', "дом"_w1251, "Haus"}});
  Set(&p.W(1), ru::kRelative);
  p.Synt(1, RowOf(kDe1, 54));
  ASSERT_EQ(p.ClassString(), "*N*");
  EXPECT_STREQ(p.W(1).prefix_tran, "Mutters");
  EXPECT_EQ(p.W(1).mark, 'A');
  // A noun that has its own adjective text keeps the adjective.
  RuDeParserOn q;
  q.Sentence({{'A', "мамин"_w1251, "Mutters"}, {'N', "дом"_w1251, "Haus"}});
  Set(&q.W(1), ru::kRelative);
  Set(&q.W(2), ru::kCollectiveNoun);
  q.Synt(1, RowOf(kDe1, 54));
  EXPECT_EQ(q.ClassString(), "*AN*");
}

TEST(RuDeAnalysis, PronounAdjectiveSkipsItsNoun) {
  // a -> A unless a pronoun adjective; then the scan passes the next word.
  RuDeParserOn p;
  p.Sentence({{'a', "этот"_w1251}, {'a', "тот"_w1251}});
  Set(&p.W(1), ru::kComparative);
  p.Synt(1, RowOf(kDe1, 19));
  EXPECT_EQ(p.ClassString(), "*aa*");
  RuDeParserOn q;
  q.Sentence({{'a', "новый"_w1251}, {'a', "старый"_w1251}});
  q.Synt(1, RowOf(kDe1, 19));
  EXPECT_EQ(q.ClassString(), "*AA*");
}

TEST(RuDeAnalysis, NameAfterItsNounTakesDer) {
  RuDeParserOn p;
  p.Sentence({{'N', "улица"_w1251}, {kRuCls<"Й">, "Ленина"_w1251}});
  p.W(2).entry_cls = kRuCls<"Й">;
  p.Synt(2, RowOf(kDe2, 6));
  ASSERT_EQ(p.ClassString(), std::string("*NP") + kRuCls<"Й"> + "*");
  EXPECT_STREQ(p.W(2).tran, "der");
  EXPECT_EQ(p.W(3).agr[zq::kAgrCase], 2);
  // A noun of the kind that writes the name in front: the name moves into
  // its text.
  RuDeParserOn q;
  q.Sentence({{'N', "река"_w1251}, {kRuCls<"Й">, "Волга"_w1251}});
  q.W(2).entry_cls = kRuCls<"Й">;
  std::strcpy(q.W(2).text, "Wolga");
  Set(&q.W(1), ru::kFlagSmallW);
  q.Synt(2, RowOf(kDe2, 6));
  EXPECT_EQ(q.ClassString(), "*N*");
  EXPECT_STREQ(q.W(1).prefix_tran, "Wolga");
}

TEST(RuDeAnalysis, ImpersonalMan) {
  RuDeParserOn p;
  p.Sentence({{kRuCls<"Б">, "говорят"_w1251}});
  p.Synt(3, RowOf(kDe3, 1));
  ASSERT_EQ(p.ClassString(), "*RU*");
  EXPECT_STREQ(p.W(1).tran, "man");
  EXPECT_EQ(p.W(2).agr[zq::kAgrPerson], 3);
}

TEST(RuDeAnalysis, VerbGroupAfterItsObject) {
  RuDeParserOn p;
  p.Sentence({{'V', "v"}, {'P', "p"}, {'U', "u"}, {'N', "n"}});
  p.Synt(3, RowOf(kDe3, 0));
  EXPECT_EQ(p.ViewTexts(), "<s> n u v p </s>");
}

TEST(RuFrAnalysis, DeBeforeAGenitiveAttribute) {
  RuFrParserOn p;
  p.Sentence({{'N', "дом"_w1251}, {'N', "отца"_w1251}});
  p.W(2).agr[zq::kAgrCase] = 2;
  p.W(2).agr[zq::kAgrNumber] = 2;
  p.Synt(1, RowOf(kFr1, 77));
  ASSERT_EQ(p.ClassString(), "*NPN*");
  EXPECT_STREQ(p.W(2).tran, "de");
  EXPECT_EQ(p.W(2).agr[zq::kAgrAspect], 1);
  EXPECT_EQ(p.W(3).agr[zq::kAgrNumber], 0);
  // After a member of a combination, before the genitive.
  RuFrParserOn q;
  q.Sentence({{'N', "часть"_w1251}, {'A', "речи"_w1251}, {'N', "слова"_w1251}});
  q.W(2).mark = 'w';
  q.W(3).agr[zq::kAgrCase] = 2;
  q.Synt(1, RowOf(kFr1, 76));
  EXPECT_EQ(q.ClassString(), "*NAPN*");
}

TEST(RuFrAnalysis, PronounAdjectiveFoldsIntoItsNoun) {
  RuFrParserOn p;
  p.Sentence({{'a', "этот"_w1251, "ce"}, {'A', "дом"_w1251}});
  Set(&p.W(1), ru::kSuperlative);
  std::strcpy(p.W(2).prefix_tran, "x");
  p.Synt(1, RowOf(kFr1, 19));
  ASSERT_EQ(p.ClassString(), "*A*");
  EXPECT_STREQ(p.W(1).prefix_tran, "ce x");
  EXPECT_TRUE(Has(&p.W(1), ru::kSuperlative));
  EXPECT_TRUE(Has(&p.W(1), ru::kDefinite));
}

TEST(RuFrAnalysis, MembersOfACombinationAgree) {
  RuFrParserOn p;
  p.Sentence({{'N', "n1"}, {'A', "a1"}});
  p.W(1).mark = 'w';
  p.W(2).mark = 'w';
  p.W(2).agr[zq::kAgrNumber] = 1;
  p.W(2).sem.w = 1u << 24;
  p.W(2).gram.w[6] = "в"_c1251;
  p.Synt(1, RowOf(kFr1, 0));
  EXPECT_EQ(p.W(1).agr[zq::kAgrNumber], 1);
  EXPECT_EQ(p.W(1).sem.w, 1u << 24);
  EXPECT_EQ(p.W(1).gram.w[6] & 0xFFu, "в"_c1251);
}

TEST(RuFrAnalysis, GroupsIntoFrenchOrder) {
  // * V P U D N * becomes * D N U V P *.
  RuFrParserOn p;
  p.Sentence({{'V', "v"}, {'P', "p"}, {'U', "u"}, {'D', "d"}, {'N', "n"}});
  p.Synt(3, RowOf(kFr3, 6));
  EXPECT_EQ(p.ViewTexts(), "<s> d n u v p </s>");
  // A comma between a predicate and its adverb clause goes.
  RuFrParserOn c;
  c.Sentence({{',', ","}, {'D', "d"}, {',', ","}});
  c.RunRuleTable(zq::rufr::kSynt2Rows, {});
  c.RebuildSentence();
  EXPECT_EQ(c.ClassString(), "*D*");
}

}  // namespace
