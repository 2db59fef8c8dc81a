// Word alignment of a parallel corpus by IBM Model 1, trained both ways.
//
// Each side of the corpus is a list of sentences of word ids (lemmas the
// caller numbered). Model 1 learns t(f|e), the probability that word e is
// translated by word f, by expectation maximisation over every pair of words
// that meet in a sentence pair, with an empty word on the generating side
// that absorbs the words no real word explains (articles, endings written as
// words). Training it from the source side and again from the target side
// gives two tables; a word pair that both find likely is a translation, one
// that only one direction likes is usually a frequent word standing beside
// it. Links of each sentence pair join a source word to the target word with
// the highest product of the two probabilities, slightly preferring words at
// the same relative place, when that product clears a floor.
//
// The tables are sparse rows (one per generating word, its co-occurring words
// sorted), built once; each iteration then runs over flat arrays, split over
// threads that add into one table of fixed-point counts.

#ifndef ZQ_DATA_ALIGN_WORD_ALIGNER_H
#define ZQ_DATA_ALIGN_WORD_ALIGNER_H

#include <cstdint>
#include <vector>

namespace zq::align {

// One side of a corpus: the word ids of every sentence, one after another.
struct Side {
  std::vector<std::uint32_t> words;
  std::vector<std::uint32_t> starts{0};  // sentence k is words[starts[k], starts[k+1])
  std::uint32_t vocabulary = 0;           // ids are below this

  std::size_t Sentences() const { return starts.size() - 1; }
  void Add(const std::vector<std::uint32_t>& sentence);
};

// t(f|e) for the pairs that co-occur, rows by e; e == vocabulary stands for
// the empty word.
class TranslationTable {
 public:
  // The probability of f given e; 0 for a pair that never met.
  float Get(std::uint32_t e, std::uint32_t f) const;
  // Calls visit(e, f, probability, expected count) for every pair.
  template <typename Visit>
  void ForEach(Visit visit) const {
    for (std::uint32_t e = 0; e + 1 < row_starts_.size(); ++e)
      for (std::uint32_t k = row_starts_[e]; k < row_starts_[e + 1]; ++k) visit(e, columns_[k], probs_[k], counts_[k]);
  }

 private:
  friend class Model1;
  std::vector<std::uint32_t> row_starts_;  // row e is [row_starts_[e], row_starts_[e+1])
  std::vector<std::uint32_t> columns_;     // f, sorted within a row
  std::vector<float> probs_;
  std::vector<float> counts_;  // expected count of the last iteration
  std::uint32_t Index(std::uint32_t e, std::uint32_t f) const;
};

// Trains t(f|e) of target words f given source words e (plus the empty word).
class Model1 {
 public:
  static TranslationTable Train(const Side& source, const Side& target, int iterations, int threads);
};

// A link of a sentence pair: source word position and target word position
// (within their sentences).
struct Link {
  std::uint16_t source, target;
};

// The links of sentence k: each source word to its best target word when the
// product of both directions' probabilities reaches `floor`.
std::vector<Link> AlignSentence(const Side& source, const Side& target, std::size_t k,
                                const TranslationTable& forward, const TranslationTable& backward, float floor);

}  // namespace zq::align

#endif  // ZQ_DATA_ALIGN_WORD_ALIGNER_H
