#include "engine/lookup/morph_table.h"

#include <gtest/gtest.h>

#include <string>

#include "common/char_class.h"
#include "common/cp_literal.h"

namespace zq::morph {
namespace {

using namespace zq::literals;

constexpr EndingRecord kTable[] = {
    {"ab b", "X1", nullptr, 1},
    {"cab", "Y", "Z2", 2},
    {"b", "W", nullptr, 3},
};

TEST(MorphTable, FirstRecordThenBlankOrderWins) {
  EndingMatch m;
  // "ab" of the first record beats "cab" of the second.
  ASSERT_TRUE(MatchEnding(kTable, "xcab", 4, 0, m));
  EXPECT_EQ(m.record, &kTable[0]);
  EXPECT_EQ(std::string(m.ending, m.length), "ab");
  // Only "b" fits "xb".
  ASSERT_TRUE(MatchEnding(kTable, "xb", 2, 0, m));
  EXPECT_EQ(m.record, &kTable[0]);
  EXPECT_EQ(m.length, 1u);
  EXPECT_FALSE(MatchEnding(kTable, "xc", 2, 0, m));
  // Only the first `len` characters count.
  ASSERT_TRUE(MatchEnding(kTable, "xbc", 2, 0, m));
  EXPECT_EQ(m.length, 1u);
}

TEST(MorphTable, MinimumStemIsKept) {
  EndingMatch m;
  ASSERT_TRUE(MatchEnding(kTable, "ab", 2, 0, m));
  EXPECT_EQ(m.length, 2u);
  // With a letter of stem required, "ab" cannot take the whole word.
  ASSERT_TRUE(MatchEnding(kTable, "ab", 2, 1, m));
  EXPECT_EQ(m.length, 1u);
  EXPECT_FALSE(MatchEnding(kTable, "b", 1, 1, m));
  EXPECT_FALSE(MatchEnding(kTable, "", 0, 0, m));
}

TEST(MorphTable, RestEqualityIsWhole) {
  const char* de = GetDeVowel();
  struct Case {
    const char* rest;
    const char* pattern;
    bool equal;
  } cases[] = {
      {"en", "en", true},   {"", "", true},        {"en", "", false},
      {"", "en", false},    {"ens", "en", false},  {"e", "en", false},
      {"xn", "?n", true},   {"an", "&n", true},    {"tn", "&n", false},
      {"än"_w1252, "an", true},  // a vowel matches its umlaut
      {"ün"_w1252, "an", false}, // but not another vowel
      {"ß"_w1252, "ss", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FlexRestEquals(c.rest, c.pattern, de, "DERU"), c.equal)
        << c.rest << " / " << c.pattern;
  // Without a vowel set '&' is an ordinary letter and no accents fold.
  EXPECT_TRUE(FlexRestEquals("&", "&", nullptr, "DERU"));
  EXPECT_FALSE(FlexRestEquals("än"_w1252, "an", nullptr, "DERU"));
}

TEST(MorphTable, BaseListByCondition) {
  static constexpr const char* kA[] = {"a"};
  static constexpr const char* kB[] = {"b"};
  static constexpr const char* kC[] = {"c"};
  static constexpr BaseEndingList lists[] = {
      {"xy", BaseCond::kReflexive, 1, kA},
      {"x", BaseCond::kSecondary, 3, kB},
      {"xz", BaseCond::kAlways, 0, kC},
  };
  BaseListState s;
  EXPECT_EQ(SelectBaseList(lists, 'x', s), &lists[2]);
  s.secondary = 3;
  EXPECT_EQ(SelectBaseList(lists, 'x', s), &lists[1]);
  s.reflexive = 1;
  EXPECT_EQ(SelectBaseList(lists, 'x', s), &lists[0]);
  EXPECT_EQ(SelectBaseList(lists, 'y', s), &lists[0]);
  s.reflexive = 2;
  EXPECT_EQ(SelectBaseList(lists, 'y', s), nullptr);
  EXPECT_EQ(SelectBaseList(lists, 'q', s), nullptr);
  EXPECT_STREQ(FindBaseEnding(lists[2], "c", nullptr, "DERU"), "c");
  EXPECT_EQ(FindBaseEnding(lists[2], "cc", nullptr, "DERU"), nullptr);
}

TEST(MorphTable, BaseEndingOfTheRestsLength) {
  // Items shorter and longer than the rest come before the one that equals
  // it, so a search that stops at the first item of the right length, or
  // that matches only a beginning of the rest, gives the wrong item.
  static constexpr const char* kItems[] = {"", "e", "enen", "?n", "an", "en", "&&&"};
  static constexpr BaseEndingList list{"x", BaseCond::kAlways, 0, kItems};
  const char* de = GetDeVowel();
  struct Case {
    const char* rest;
    const char* found;  // null: no item
  } cases[] = {
      {"", ""},          {"e", "e"},           {"en", "?n"},      {"än"_w1252, "?n"},
      {"ae", nullptr},   {"aei", "&&&"},       {"enen", "enen"},  {"enene", nullptr},
      {"ene", nullptr},  {"eee", "&&&"},
  };
  for (const Case& c : cases) {
    const char* item = FindBaseEnding(list, c.rest, de, "DERU");
    if (c.found == nullptr) {
      EXPECT_EQ(item, nullptr) << c.rest;
    } else {
      ASSERT_NE(item, nullptr) << c.rest;
      EXPECT_STREQ(item, c.found) << c.rest;
    }
  }
  static constexpr const char* kPlain[] = {"ab", "an"};
  static constexpr BaseEndingList plain{"x", BaseCond::kAlways, 0, kPlain};
  EXPECT_STREQ(FindBaseEnding(plain, "an", nullptr, "DERU"), "an");
  EXPECT_EQ(FindBaseEnding(plain, "än"_w1252, nullptr, "DERU"), nullptr);
}

TEST(MorphTable, Difference) {
  char out[32];
  EXPECT_STREQ(FlexDiff(out, sizeof out, "bigger", "big"), "*ger");
  EXPECT_STREQ(FlexDiff(out, sizeof out, "дома"_w1251, "дом"_w1251), "*а"_w1251);
  EXPECT_STREQ(FlexDiff(out, sizeof out, "иду"_w1251, "идти"_w1251), "ти*у"_w1251);
  EXPECT_STREQ(FlexDiff(out, sizeof out, "same", "same"), "*");
  EXPECT_STREQ(FlexDiff(out, sizeof out, "", ""), "*");
  // A difference too long for the buffer is cut.
  char small[5];
  EXPECT_STREQ(FlexDiff(small, sizeof small, "abcdef", "xyz"), "xyz*");
}

TEST(MorphTable, WordList) {
  EXPECT_TRUE(InWordList("ть*в", "ть*в ет*в"));
  EXPECT_TRUE(InWordList("ет*в", "ть*в ет*в"));
  EXPECT_FALSE(InWordList("т*в", "ть*в ет*в"));
  EXPECT_FALSE(InWordList("", "a "));
  EXPECT_FALSE(InWordList("ab", "a"));
}

}  // namespace
}  // namespace zq::morph
