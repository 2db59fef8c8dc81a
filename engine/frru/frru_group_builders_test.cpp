// The French to Russian phrase-group builders: the groups they make of
// sentences of class letters, the invariants every builder keeps (heads in
// order, every word back after ungrouping) on random sentences, and the
// word that GroupPhrases drops.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/frru/frru_parser.h"
#include "engine/lookup/class_letters.h"
#include "engine/rules/testing/parser_fixture.h"

using namespace zq::literals;

namespace {

using Parser = zq::testing::ParserOn<CFrRuParser>;
constexpr char kCap = static_cast<char>(zq::cls::kUnknownCapital);

std::string Order(Parser& p) {
  std::string out;
  for (in_word* w = first_word(p.Queue()); w != nullptr; w = next_word(w)) out += w->cls;
  return out;
}

TEST(FrRuGroupWords, UnknownCapitalsAfterAConjunctionMakeOneGroup) {
  Parser p;
  p.Classes(std::string{'N', '&', kCap, kCap, 'V'}.c_str());
  const short n = p.GroupWords(p.Queue(), p.groups, p.group_string);
  ASSERT_EQ(n, 4);
  EXPECT_EQ(std::string(p.group_string), (std::string{'*', kCap, 'V', '*'}));
}

TEST(FrRuGroupWords, ApostropheJoinsANounGroupAndCapitalAloneIsNotNominal) {
  Parser p;
  p.Classes("N'NV");
  EXPECT_EQ(p.GroupWords(p.Queue(), p.groups, p.group_string), 4);
  EXPECT_EQ(std::string(p.group_string), "*NV*");

  // Into Russian an unknown capital after a noun joins its group; here it
  // opens one of its own.
  Parser q;
  q.Classes(std::string{'N', kCap}.c_str());
  EXPECT_EQ(q.GroupWords(q.Queue(), q.groups, q.group_string), 4);
}

TEST(FrRuGroupWords, CommaAfterTheFirstGroupJoinsUnlessAVerbFormFollows) {
  Parser p;
  p.Classes("N,ZV");
  p.GroupWords(p.Queue(), p.groups, p.group_string);
  EXPECT_EQ(std::string(p.group_string), "*WV*");
  p.Ungroup();
  EXPECT_EQ(Order(p), "*N&NV*");

  Parser q;
  q.Classes("N,EV");
  q.GroupWords(q.Queue(), q.groups, q.group_string);
  EXPECT_EQ(std::string(q.group_string), "*N,EV*");

  // A comma kept inside a clause by the word before it.
  Parser r;
  r.Classes("N,ZV");
  r.words[1]->mark = '=';
  r.GroupWords(r.Queue(), r.groups, r.group_string);
  EXPECT_EQ(std::string(r.group_string), "*N,ZV*");
}

TEST(FrRuGroupPhrases, CoordinatedNounsMarkTheGroup) {
  Parser p;
  p.Classes("N&NV");
  EXPECT_EQ(p.GroupPhrases(p.Queue(), p.groups, p.group_string), 4);
  EXPECT_EQ(std::string(p.group_string), "*WV*");
  EXPECT_EQ(p.groups[1]->agr[zq::kAgrFlags], 1);
}

TEST(FrRuGroupPhrases, PrepositionOfAVariantBeforeAnSWordIsDroppedAndReleased) {
  Parser p;
  p.Classes("VNPsN");
  p.words[3]->mark = 'w';
  p.words[3]->agr[zq::kAgrAspect] = 1;
  p.GroupPhrases(p.Queue(), p.groups, p.group_string);
  p.Ungroup();
  // The sanitizer build sees the dropped word released, not lost.
  EXPECT_EQ(Order(p), "*VNsN*");
  EXPECT_EQ(p.word_count, 6);
}

TEST(FrRuGroupBuilders, EveryWordComesBackInOrder) {
  std::mt19937 rng(37);
  const std::string letters = std::string("TNAOIH#?SRrPi$-/&%QathDKCVEeGgXYwcM,()\"'{}") + kCap;
  for (int round = 0; round < 300; ++round) {
    std::string classes;
    const int n = 1 + static_cast<int>(rng() % 12);
    for (int i = 0; i < n; ++i) classes += letters[rng() % letters.size()];
    for (int b = 0; b < 2; ++b) {
      Parser p;
      p.Classes(classes.c_str());
      std::vector<in_word*> before;
      for (in_word* w = first_word(p.Queue()); w != nullptr; w = next_word(w)) before.push_back(w);
      const short count = b == 0 ? p.GroupWords(p.Queue(), p.groups, p.group_string)
                                 : p.GroupPhrases(p.Queue(), p.groups, p.group_string);
      ASSERT_GE(count, 2) << classes;
      EXPECT_EQ(p.groups[0], before.front());
      EXPECT_EQ(p.groups[count - 1], before.back());
      EXPECT_EQ(p.groups[count], nullptr);
      for (int i = 0; i < count; ++i) EXPECT_EQ(p.group_string[i], p.groups[i]->cls) << classes;
      p.Ungroup();
      std::vector<in_word*> after;
      for (in_word* w = first_word(p.Queue()); w != nullptr; w = next_word(w)) after.push_back(w);
      // GroupPhrases may drop a variant's preposition; nothing else goes.
      if (b == 0) {
        EXPECT_EQ(after, before) << classes;
      } else {
        std::size_t k = 0;
        for (in_word* w : after) {
          while (k < before.size() && before[k] != w) ++k;
          ASSERT_LT(k, before.size()) << "out of order: " << classes;
        }
      }
    }
  }
}

}  // namespace
