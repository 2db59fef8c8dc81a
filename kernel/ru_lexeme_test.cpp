#include "kernel/ru_lexeme.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/cp_literal.h"
#include "kernel/test_data.h"

namespace zq::kern {
namespace {

using namespace zq::literals;

class RuLexemeCacheTest : public test_support::SharedRuDictTest {};

// Every field a caller of FindLexeme reads, the stem buffer whole.
void ExpectSameLexeme(const RuLexeme& a, const RuLexeme& b, const std::string& what) {
  EXPECT_EQ(a.para, b.para) << what;
  EXPECT_EQ(a.form, b.form) << what;
  EXPECT_EQ(a.stem_len, b.stem_len) << what;
  EXPECT_EQ(std::memcmp(a.stem, b.stem, sizeof a.stem), 0) << what;
  EXPECT_EQ(a.guessed, b.guessed) << what;
  EXPECT_EQ(a.e_for_yo, b.e_for_yo) << what;
  EXPECT_EQ(a.caps, b.caps) << what;
  EXPECT_EQ(a.graft, b.graft) << what;
  EXPECT_EQ(a.head_len, b.head_len) << what;
  EXPECT_EQ(a.model_cut, b.model_cut) << what;
  EXPECT_EQ(a.model_len, b.model_len) << what;
}

struct Ask {
  std::string_view word;
  GmSet family;
  int hint;
  GmSet prefer;
  bool guess;
};

TEST_F(RuLexemeCacheTest, AnswersAsTheDictionaryWalkDoes) {
  // Known words of each family, homonyms, ё written е, a form that is no
  // lemma, guessed words with and without guessing, a hint that fits and
  // one that does not, a word that fits no family asked, the empty word
  // and one longer than the dictionary takes.
  std::string too_long(kMaxWord + 3, "а"_c1251);
  const Ask asks[] = {
      {"стол"_v1251, kFamNoun, -1, GmSet{kmasc}, true},
      {"стол"_v1251, kFamAdj, -1, GmSet{kADJF}, true},
      {"стали"_v1251, kFamNoun, -1, GmSet{kfemn}, true},
      {"стали"_v1251, kFamVerb, -1, GmSet{kINFN}, true},
      {"ребенок"_v1251, kFamNoun, -1, GmSet(), false},
      {"елка"_v1251, kFamNoun, -1, GmSet(), true},
      {"котов"_v1251, kFamNoun, -1, GmSet(), false},
      {"красивый"_v1251, kFamAdj, -1, GmSet{kADJF}, true},
      {"писать"_v1251, kFamVerb, -1, GmSet{kINFN}, true},
      {"использовать"_v1251, kFamVerb, -1, GmSet{kINFN}, true},
      {"он"_v1251, kFamPron, -1, GmSet(), false},
      {"куздра"_v1251, kFamNoun, -1, GmSet(), true},
      {"куздра"_v1251, kFamNoun, -1, GmSet(), false},
      {"бокрёнок"_v1251, kFamNoun, -1, GmSet(), true},
      {"глокая"_v1251, kFamAdj, -1, GmSet{kADJF}, true},
      {"кгщзх"_v1251, kFamNoun, -1, GmSet(), true},
      {"и"_v1251, kFamNoun, -1, GmSet(), true},
      {"", kFamNoun, -1, GmSet(), true},
      {too_long, kFamNoun, -1, GmSet(), true},
  };
  std::vector<Ask> all(std::begin(asks), std::end(asks));
  // The paradigm of стол as a hint, for стол and for a word it does not hold.
  RuLexeme table;
  ASSERT_TRUE(FindLexeme(*dict_, "стол"_v1251, kFamNoun, -1, GmSet(), false, table));
  all.push_back({"стол"_v1251, kFamNoun, table.para, GmSet(), false});
  all.push_back({"бокал"_v1251, kFamNoun, table.para, GmSet(), false});
  all.push_back({"зыбр"_v1251, kFamNoun, table.para, GmSet(), false});

  RuLexemeCache cache;
  // Twice over: the first round fills the cache, the second answers from it.
  for (int round = 0; round < 2; ++round) {
    for (const Ask& a : all) {
      std::string what = std::string(a.word.substr(0, 20)) + " round " + std::to_string(round);
      RuLexeme walked, cached;
      bool w = FindLexeme(*dict_, a.word, a.family, a.hint, a.prefer, a.guess, walked);
      // What the lexeme held before must not leak into the answer.
      cached.para = cached.form = 0x5A5A;
      std::memset(cached.stem, 'x', sizeof cached.stem);
      cached.stem_len = 7;
      cached.guessed = cached.e_for_yo = cached.graft = true;
      cached.caps = 2;
      cached.head_len = cached.model_cut = cached.model_len = 3;
      bool c = cache.Find(*dict_, a.word, a.family, a.hint, a.prefer, a.guess, cached);
      EXPECT_EQ(w, c) << what;
      ExpectSameLexeme(walked, cached, what);
    }
  }
  // Known words were found, and the keys that differ only in a flag or a
  // set were kept apart.
  RuLexeme lex;
  EXPECT_TRUE(cache.Find(*dict_, "куздра"_v1251, kFamNoun, -1, GmSet(), true, lex));
  EXPECT_TRUE(lex.guessed);
  EXPECT_FALSE(cache.Find(*dict_, "куздра"_v1251, kFamNoun, -1, GmSet(), false, lex));
  EXPECT_TRUE(cache.Find(*dict_, "елка"_v1251, kFamNoun, -1, GmSet(), true, lex));
  EXPECT_TRUE(lex.e_for_yo);
  EXPECT_GT(cache.size(), 0u);
  EXPECT_LE(cache.size(), all.size());
}

TEST_F(RuLexemeCacheTest, HoldsNoMoreThanItsCapacityAndStaysRight) {
  // Three times as many distinct words as it holds: made-up nouns that the
  // guesser inflects like their endings.
  static constexpr std::string_view kLetters[] = {"б"_v1251, "в"_v1251, "г"_v1251, "д"_v1251,
                                                  "з"_v1251, "к"_v1251, "л"_v1251, "м"_v1251,
                                                  "н"_v1251, "п"_v1251, "р"_v1251, "с"_v1251,
                                                  "т"_v1251, "ф"_v1251, "х"_v1251, "ш"_v1251};
  RuLexemeCache cache;
  std::vector<std::string> words;
  for (std::size_t i = 0; words.size() < 3 * RuLexemeCache::capacity(); ++i) {
    std::string w = "за"_w1251;
    for (std::size_t k = i; k > 0 || w.size() < 5; k /= 16) w += kLetters[k % 16];
    words.push_back(w + "ка"_w1251);
  }
  for (const std::string& w : words) {
    RuLexeme lex;
    cache.Find(*dict_, w, kFamNoun, -1, GmSet(), true, lex);
    ASSERT_LE(cache.size(), RuLexemeCache::capacity());
  }
  EXPECT_GT(cache.size(), RuLexemeCache::capacity() / 2);
  // The first words were pushed out long ago; asked again, they still get
  // the dictionary's answer, and so does one still held.
  for (const std::string& w : {words.front(), words[1], words.back()}) {
    RuLexeme walked, cached;
    bool a = FindLexeme(*dict_, w, kFamNoun, -1, GmSet(), true, walked);
    bool b = cache.Find(*dict_, w, kFamNoun, -1, GmSet(), true, cached);
    EXPECT_EQ(a, b);
    ExpectSameLexeme(walked, cached, w);
  }
  cache.Clear();
  EXPECT_EQ(cache.size(), 0u);
}

}  // namespace
}  // namespace zq::kern
