// The word aligner on small corpora whose answer is known: the classic case
// where only co-occurrence across sentences tells which word translates
// which, a frequent word beside every content word, the links of a
// sentence, and a table that does not depend on the number of threads.

#include "data/align/word_aligner.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using zq::align::Side;

struct Corpus {
  std::map<std::string, std::uint32_t> source_ids, target_ids;
  Side source, target;

  static std::vector<std::uint32_t> Ids(const std::string& text, std::map<std::string, std::uint32_t>& ids) {
    std::vector<std::uint32_t> out;
    std::istringstream in(text);
    for (std::string w; in >> w;) out.push_back(ids.emplace(w, static_cast<std::uint32_t>(ids.size())).first->second);
    return out;
  }
  void Add(const std::string& s, const std::string& t) {
    source.Add(Ids(s, source_ids));
    target.Add(Ids(t, target_ids));
  }
  void Close() {
    source.vocabulary = static_cast<std::uint32_t>(source_ids.size());
    target.vocabulary = static_cast<std::uint32_t>(target_ids.size());
  }
  // The target word that t(f|e) ranks first for a source word.
  std::string Best(const zq::align::TranslationTable& table, const std::string& e) const {
    std::string best;
    float p = -1;
    for (const auto& [f, id] : target_ids)
      if (table.Get(source_ids.at(e), id) > p) {
        p = table.Get(source_ids.at(e), id);
        best = f;
      }
    return best;
  }
};

// The dictionaries are ranked by this table, and they are built with as
// many threads as the machine has cores: the table must come out bit for bit
// the same for any count. Many short pairs of overlapping words give each
// pair's expected count hundreds of unequal shares, whose float sum would
// change with the order the threads add them in.
TEST(WordAlignerTest, TableIsTheSameForAnyNumberOfThreads) {
  Corpus c;
  std::uint32_t seed = 12345;
  auto next = [&seed](std::uint32_t n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % n;
  };
  for (int k = 0; k < 600; ++k) {
    std::string s, t;
    const std::uint32_t words = 2 + next(9);
    for (std::uint32_t i = 0; i < words; ++i) {
      const std::uint32_t w = next(40);
      s += " s" + std::to_string(w);
      // Mostly the word's own translation, now and then another word.
      t += " t" + std::to_string(next(4) == 0 ? next(40) : w);
      if (next(3) == 0) t += " t" + std::to_string(next(40));
    }
    c.Add(s, t);
  }
  c.Close();
  struct Row {
    std::uint32_t e, f, p, count;  // the floats' bits
    bool operator==(const Row&) const = default;
  };
  auto rows = [&c](int threads) {
    std::vector<Row> out;
    zq::align::Model1::Train(c.source, c.target, 5, threads).ForEach([&out](std::uint32_t e, std::uint32_t f, float p, float n) {
      Row r{e, f, 0, 0};
      std::memcpy(&r.p, &p, sizeof p);
      std::memcpy(&r.count, &n, sizeof n);
      out.push_back(r);
    });
    return out;
  };
  const std::vector<Row> one = rows(1);
  ASSERT_GT(one.size(), 400u);
  for (int threads : {3, 8}) EXPECT_TRUE(rows(threads) == one) << threads << " threads";
}

TEST(WordAlignerTest, CoOccurrenceAcrossSentencesSettlesEachWord) {
  Corpus c;
  c.Add("das haus", "the house");
  c.Add("das buch", "the book");
  c.Add("ein buch", "a book");
  c.Add("ein haus", "a house");
  c.Close();
  const auto t = zq::align::Model1::Train(c.source, c.target, 10, 2);
  EXPECT_EQ(c.Best(t, "das"), "the");
  EXPECT_EQ(c.Best(t, "ein"), "a");
  EXPECT_EQ(c.Best(t, "haus"), "house");
  EXPECT_EQ(c.Best(t, "buch"), "book");
  EXPECT_GT(t.Get(c.source_ids["haus"], c.target_ids["house"]), 0.5f);
}

// "file" stands beside every noun: one direction alone would give it to
// "файл" and "окно" alike, both directions together settle it.
TEST(WordAlignerTest, LinksJoinEachWordToItsTranslationOnly) {
  Corpus c;
  const char* pairs[][2] = {{"open file", "открыть файл"}, {"close file", "закрыть файл"},
                            {"open window", "открыть окно"}, {"close window", "закрыть окно"},
                            {"save file", "сохранить файл"}, {"file", "файл"}};
  for (const auto& p : pairs) c.Add(p[0], p[1]);
  c.Close();
  const auto forward = zq::align::Model1::Train(c.source, c.target, 10, 3);
  const auto backward = zq::align::Model1::Train(c.target, c.source, 10, 1);
  const auto links = zq::align::AlignSentence(c.source, c.target, 1, forward, backward, 0.05f);
  ASSERT_EQ(links.size(), 2u);
  EXPECT_EQ(links[0].source, 0);  // close: закрыть
  EXPECT_EQ(links[0].target, 0);
  EXPECT_EQ(links[1].source, 1);  // file: файл
  EXPECT_EQ(links[1].target, 1);
  EXPECT_EQ(c.Best(forward, "save"), "сохранить");
}

// An empty sentence on either side and a word that never meets another
// leave nothing to divide: no link, no crash.
TEST(WordAlignerTest, EmptySentencesGiveNoLinks) {
  Corpus c;
  c.Add("", "слово");
  c.Add("word", "");
  c.Add("word", "слово");
  c.Close();
  const auto forward = zq::align::Model1::Train(c.source, c.target, 3, 4);
  const auto backward = zq::align::Model1::Train(c.target, c.source, 3, 4);
  EXPECT_TRUE(zq::align::AlignSentence(c.source, c.target, 0, forward, backward, 0.01f).empty());
  EXPECT_TRUE(zq::align::AlignSentence(c.source, c.target, 1, forward, backward, 0.01f).empty());
  EXPECT_EQ(zq::align::AlignSentence(c.source, c.target, 2, forward, backward, 0.01f).size(), 1u);
}

}  // namespace
