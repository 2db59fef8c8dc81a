// The rules of Russian to German that test their words against the named
// lists: a lemma is compared in small letters, whatever the case of the
// word it comes from, and a map's translation is written as the list
// gives it.

#include <gtest/gtest.h>

#include <string>

#include "common/cp_literal.h"
#include "engine/core/word_lists.h"
#include "engine/fromru/ru_lemma_lists.h"
#include "engine/rude/testing/rude_fixture.h"

namespace {

using namespace zq::literals;
using zq::testing::RuDeParserOn;

TEST(RuLemmaLists, ALemmaIsFoundWhateverTheCaseOfItsWord) {
  struct Case {
    const char* text;
    bool found;
  } cases[] = {
      {"где"_w1251, true},   {"Где"_w1251, true}, {"ГДЕ"_w1251, true},
      {"гдето"_w1251, false}, {"гд"_w1251, false}, {"", false},
  };
  for (const Case& c : cases) {
    RuDeParserOn p;
    p.Sentence({{'D', c.text}});
    EXPECT_EQ(zq::fromru::LemmaInList(&p.W(1), zq::RuList::question_word), c.found) << c.text;
  }
  EXPECT_FALSE(zq::fromru::LemmaInList(nullptr, zq::RuList::question_word));
}

TEST(RuLemmaLists, TheLemmaTheDictionariesGaveIsTestedNotTheForm) {
  RuDeParserOn p;
  p.Sentence({{'V', "произошло"_w1251}});
  EXPECT_FALSE(zq::fromru::LemmaInList(&p.W(1), zq::RuList::happening_verb));
  std::string lemma = "Произойти"_w1251;
  p.W(1).lemma = lemma.data();
  EXPECT_TRUE(zq::fromru::LemmaInList(&p.W(1), zq::RuList::happening_verb));
  // A lemma of two words is an item of its own.
  std::string two = "не хватать"_w1251;
  p.W(1).lemma = two.data();
  EXPECT_TRUE(zq::fromru::LemmaInList(&p.W(1), zq::RuList::happening_verb));
  p.W(1).lemma = nullptr;
}

TEST(RuDeUnitSymbols, AUnitAfterItsNumberIsWrittenAsTheGermanSymbol) {
  struct Case {
    const char* unit;
    const char* written;  // empty: left as the lookup read it
  } cases[] = {
      {"МБ"_w1251, "MB"},   {"мб"_w1251, "MB"},  {"кГц"_w1251, "kHz"},
      {"см."_w1251, "cm."}, {"мкс"_w1251, "µs"_w1252}, {"мбит"_w1251, ""},
  };
  for (const Case& c : cases) {
    RuDeParserOn p;
    p.Sentence({{'H', "5"}, {'N', c.unit}, {'N', "файл"_w1251}});
    p.UnitSymbols();
    SCOPED_TRACE(c.unit);
    if (c.written[0] == '\0') {
      EXPECT_EQ(p.W(2).cls, 'N');
      continue;
    }
    EXPECT_EQ(p.W(2).cls, '#');
    ASSERT_NE(p.W(2).tran, nullptr);
    EXPECT_STREQ(p.W(2).tran, c.written);
  }
}

}  // namespace
