#include "data/align/word_aligner.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

namespace zq::align {

void Side::Add(const std::vector<std::uint32_t>& sentence) {
  for (std::uint32_t w : sentence) {
    words.push_back(w);
    vocabulary = std::max(vocabulary, w + 1);
  }
  starts.push_back(static_cast<std::uint32_t>(words.size()));
}

std::uint32_t TranslationTable::Index(std::uint32_t e, std::uint32_t f) const {
  const auto begin = columns_.begin() + row_starts_[e], end = columns_.begin() + row_starts_[e + 1];
  const auto at = std::lower_bound(begin, end, f);
  return at != end && *at == f ? static_cast<std::uint32_t>(at - columns_.begin()) : UINT32_MAX;
}

float TranslationTable::Get(std::uint32_t e, std::uint32_t f) const {
  if (e + 1 >= row_starts_.size()) return 0.0f;
  const std::uint32_t k = Index(e, f);
  return k == UINT32_MAX ? 0.0f : probs_[k];
}

namespace {

// Sorts a row and drops its repeats.
void Compact(std::vector<std::uint32_t>& row) {
  std::sort(row.begin(), row.end());
  row.erase(std::unique(row.begin(), row.end()), row.end());
}

// Runs work(first, last) over [0, n) in `threads` slices at once.
template <typename Work>
void Parallel(std::size_t n, int threads, Work work) {
  threads = std::max(1, threads);
  std::vector<std::thread> pool;
  for (int t = 0; t < threads; ++t) {
    const std::size_t first = n * t / threads, last = n * (t + 1) / threads;
    pool.emplace_back([&work, first, last, t] { work(first, last, t); });
  }
  for (std::thread& th : pool) th.join();
}

}  // namespace

TranslationTable Model1::Train(const Side& source, const Side& target, int iterations, int threads) {
  const std::uint32_t empty = source.vocabulary;  // the empty word's row
  const std::size_t sentences = std::min(source.Sentences(), target.Sentences());

  // The rows: every target word each source word meets. A row is compacted
  // whenever it doubles, so frequent words do not hold a copy per meeting.
  std::vector<std::vector<std::uint32_t>> rows(empty + 1);
  std::vector<std::size_t> compacted(empty + 1, 0);
  for (std::size_t k = 0; k < sentences; ++k) {
    const std::uint32_t* f = &target.words[target.starts[k]];
    const std::uint32_t flen = target.starts[k + 1] - target.starts[k];
    auto meet = [&](std::uint32_t e) {
      std::vector<std::uint32_t>& row = rows[e];
      row.insert(row.end(), f, f + flen);
      if (row.size() > 2 * compacted[e] + 64) {
        Compact(row);
        compacted[e] = row.size();
      }
    };
    for (std::uint32_t i = source.starts[k]; i < source.starts[k + 1]; ++i) meet(source.words[i]);
    meet(empty);
  }
  TranslationTable table;
  table.row_starts_.assign(1, 0);
  for (std::uint32_t e = 0; e <= empty; ++e) {
    Compact(rows[e]);
    table.columns_.insert(table.columns_.end(), rows[e].begin(), rows[e].end());
    table.row_starts_.push_back(static_cast<std::uint32_t>(table.columns_.size()));
    std::vector<std::uint32_t>().swap(rows[e]);
  }
  const std::size_t pairs = table.columns_.size();
  table.probs_.assign(pairs, 0.0f);
  for (std::uint32_t e = 0; e <= empty; ++e) {
    const std::uint32_t n = table.row_starts_[e + 1] - table.row_starts_[e];
    for (std::uint32_t k = table.row_starts_[e]; k < table.row_starts_[e + 1]; ++k) table.probs_[k] = 1.0f / n;
  }

  // The table index of every (source position, target position) of every
  // sentence pair, looked up once: the source words of a sentence in order,
  // the empty word last, each with the sentence's target words.
  std::vector<std::uint64_t> link_starts(sentences + 1, 0);
  for (std::size_t k = 0; k < sentences; ++k) {
    const std::uint64_t elen = source.starts[k + 1] - source.starts[k] + 1;
    link_starts[k + 1] = link_starts[k] + elen * (target.starts[k + 1] - target.starts[k]);
  }
  std::vector<std::uint32_t> links(link_starts[sentences]);
  Parallel(sentences, threads, [&](std::size_t first, std::size_t last, int) {
    for (std::size_t k = first; k < last; ++k) {
      std::uint64_t at = link_starts[k];
      for (std::uint32_t i = source.starts[k]; i <= source.starts[k + 1]; ++i) {
        const std::uint32_t e = i < source.starts[k + 1] ? source.words[i] : empty;
        for (std::uint32_t j = target.starts[k]; j < target.starts[k + 1]; ++j)
          links[at++] = table.Index(e, target.words[j]);
      }
    }
  });

  // The expected counts are summed in fixed point: integer sums are exact
  // whatever order the threads add in, so the table (and the dictionaries
  // ranked by it) is the same for one thread or many. A share is at most 1,
  // so a count stays below 2^(63 - kCountBits) target words.
  constexpr int kCountBits = 30;
  constexpr double kCountScale = static_cast<double>(std::uint64_t{1} << kCountBits);
  std::vector<std::uint64_t> fixed(pairs);
  for (int round = 0; round < iterations; ++round) {
    // Expectation: each target word's probability mass shared among the
    // source words (and the empty word) of its sentence.
    std::fill(fixed.begin(), fixed.end(), 0);
    Parallel(sentences, threads, [&](std::size_t first, std::size_t last, int) {
      std::vector<float> total;
      for (std::size_t k = first; k < last; ++k) {
        const std::uint32_t elen = source.starts[k + 1] - source.starts[k] + 1;
        const std::uint32_t flen = target.starts[k + 1] - target.starts[k];
        const std::uint32_t* link = &links[link_starts[k]];
        total.assign(flen, 0.0f);
        for (std::uint32_t i = 0; i < elen; ++i)
          for (std::uint32_t j = 0; j < flen; ++j) total[j] += table.probs_[link[i * flen + j]];
        for (std::uint32_t i = 0; i < elen; ++i)
          for (std::uint32_t j = 0; j < flen; ++j) {
            const std::uint32_t x = link[i * flen + j];
            if (total[j] <= 0.0f) continue;
            const auto share = static_cast<std::uint64_t>(std::llround(table.probs_[x] / total[j] * kCountScale));
            std::atomic_ref<std::uint64_t>(fixed[x]).fetch_add(share, std::memory_order_relaxed);
          }
      }
    });
    // Maximisation: each row's counts made into probabilities.
    table.counts_.resize(pairs);
    for (std::size_t x = 0; x < pairs; ++x) table.counts_[x] = static_cast<float>(fixed[x] / kCountScale);
    for (std::uint32_t e = 0; e <= empty; ++e) {
      std::uint64_t sum = 0;
      for (std::uint32_t k = table.row_starts_[e]; k < table.row_starts_[e + 1]; ++k) sum += fixed[k];
      if (sum == 0) continue;
      for (std::uint32_t k = table.row_starts_[e]; k < table.row_starts_[e + 1]; ++k)
        table.probs_[k] = static_cast<float>(static_cast<double>(fixed[k]) / static_cast<double>(sum));
    }
  }
  return table;
}

std::vector<Link> AlignSentence(const Side& source, const Side& target, std::size_t k,
                                const TranslationTable& forward, const TranslationTable& backward, float floor) {
  std::vector<Link> out;
  const std::uint32_t elen = source.starts[k + 1] - source.starts[k];
  const std::uint32_t flen = target.starts[k + 1] - target.starts[k];
  if (elen == 0 || flen == 0) return out;
  for (std::uint32_t i = 0; i < elen && i <= UINT16_MAX; ++i) {
    const std::uint32_t e = source.words[source.starts[k] + i];
    float best = floor;
    int at = -1;
    for (std::uint32_t j = 0; j < flen && j <= UINT16_MAX; ++j) {
      const std::uint32_t f = target.words[target.starts[k] + j];
      // The relative places weigh in only a little: enough to choose between
      // two equal words of a sentence, not to override the lexicon.
      const double place = std::fabs(static_cast<double>(i) / elen - static_cast<double>(j) / flen);
      const float score =
          static_cast<float>(std::sqrt(static_cast<double>(forward.Get(e, f)) * backward.Get(f, e)) * std::exp(-place));
      if (score > best) {
        best = score;
        at = static_cast<int>(j);
      }
    }
    if (at >= 0) out.push_back({static_cast<std::uint16_t>(i), static_cast<std::uint16_t>(at)});
  }
  return out;
}

}  // namespace zq::align
