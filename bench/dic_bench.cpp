// Dictionary look-ups: exact and prefix searches on a generated dictionary
// of 100,000 entries, plain and front-coded, read from the file or from the
// block cache, one dictionary alone (DicFind) and through a chain
// (DicQueFind), against a sorted in-memory array of the same headwords.
// Each benchmark reports look-ups per second (items_per_second); DicOpen
// the opens (and closes) of the same dictionaries.
//
// Measure in a release build:
//   cmake -S . -B build-rel -DCMAKE_BUILD_TYPE=Release -DZQ_BENCH=ON -DZQ_TESTS=OFF
//   cmake --build build-rel -j3 --target dic_bench && build-rel/bench/dic_bench

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "common/cp_literal.h"
#include "dictionary/dic.h"
#include "dictionary/dic_sys.h"
#include "dictionary/testing/dic_fixture.h"
#include "platform/test_temp_dir.h"

namespace {

using namespace zq::literals;

constexpr int kEntries = 100000;
constexpr int kLookups = 4096;  // distinct words cycled through by each benchmark

// Translations for the generated entries (Windows-1251).
const char* const kTranslations[] = {"кот"_w1251,   "собака"_w1251, "дом"_w1251,    "слово"_w1251,
                                     "перевод"_w1251, "книга"_w1251, "город"_w1251, "вода"_w1251};

// The generated dictionaries and the words looked up, made once.
struct Corpus {
  platform::test_support::TempDir dir;
  std::vector<std::string> headwords;  // sorted as the dictionary
  std::vector<std::string> exact;      // headwords to look up, in random order
  std::vector<std::string> prefixes;   // their first three letters
  std::string plain;
  std::string frontCoded;

  Corpus() {
    // Headwords of 3 to 12 lower-case letters from a fixed generator, so
    // every run measures the same dictionary.
    std::uint64_t seed = 0x9E3779B97F4A7C15ull;
    auto next = [&seed] {
      seed ^= seed << 13;
      seed ^= seed >> 7;
      seed ^= seed << 17;
      return seed;
    };
    std::vector<std::string> words;
    words.reserve(kEntries * 11 / 10);
    while (static_cast<int>(words.size()) < kEntries * 11 / 10) {
      std::string w(3 + next() % 10, 'a');
      for (char& c : w) c = static_cast<char>('a' + next() % 26);
      words.push_back(std::move(w));
    }
    // Entry texts sort with the '*' after the headword, so "ab*" comes
    // before "abc*".
    std::sort(words.begin(), words.end(), [](const std::string& a, const std::string& b) { return a + '*' < b + '*'; });
    words.erase(std::unique(words.begin(), words.end()), words.end());
    words.resize(kEntries);
    headwords = words;

    std::vector<std::string> entries;
    entries.reserve(words.size());
    for (std::size_t i = 0; i < words.size(); ++i) entries.push_back(words[i] + "*N" + kTranslations[i % 8]);

    zq::test_support::DicFixtureOptions options;
    options.language = "ENRU";
    options.depth = 3;
    plain = zq::test_support::WriteDicFixture(dir / "plain.dic", entries, options).path;
    options.frontCoded = true;
    const zq::test_support::DicFixture front = zq::test_support::WriteDicFixture(dir / "front.dic", entries, options);
    frontCoded = front.frontCoded ? front.path : std::string();

    for (int i = 0; i < kLookups; ++i) {
      const std::string& w = words[next() % words.size()];
      exact.push_back(w);
      prefixes.push_back(w.substr(0, 3));
    }
  }
};

Corpus& GetCorpus() {
  static Corpus corpus;
  return corpus;
}

// Open modes measured.
enum class Source { kFile, kCacheOnDemand, kCachePreloaded };

short OpenMode(Source source) {
  switch (source) {
    case Source::kFile:
      return 0;
    case Source::kCacheOnDemand:
      return 4;
    case Source::kCachePreloaded:
      return 2;
  }
  return 0;
}

const std::vector<std::string>& Words(short searchMode) {
  return searchMode == 0 ? GetCorpus().exact : GetCorpus().prefixes;
}

// Stops the benchmark when a word that is in the dictionary is not found:
// a fast wrong answer measures nothing.
bool CheckHit(benchmark::State& state, const char* text, const std::string& word) {
  if (text != nullptr && std::string_view(text).starts_with(word)) return true;
  state.SkipWithError(("not found: " + word).c_str());
  return false;
}

void BM_DicFind(benchmark::State& state, bool front, Source source, short searchMode) {
  const std::string& path = front ? GetCorpus().frontCoded : GetCorpus().plain;
  if (path.empty()) {
    state.SkipWithError("the dictionary could not be written");
    return;
  }
  CDic* dic = DicOpen(path.c_str(), OpenMode(source));
  if (dic == nullptr) {
    state.SkipWithError("the dictionary does not open");
    return;
  }
  if (source == Source::kCachePreloaded) LoadAllOffsets(dic);
  const std::vector<std::string>& words = Words(searchMode);
  for (const std::string& w : words)
    if (!CheckHit(state, DicFind(dic, w.c_str(), searchMode, 2), w)) break;
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(DicFind(dic, words[i].c_str(), searchMode, 2));
    if (++i == words.size()) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
  DicClose(dic);
}

// The engine's way: a chain searched in priority order after the chain is
// set to its first dictionary for each word. `others` dictionaries that
// hold none of the words stand before the one that has them, as the user's
// dictionaries stand before the base ones.
void BM_DicQueFind(benchmark::State& state, bool front, Source source, short searchMode, int others) {
  Corpus& corpus = GetCorpus();
  const std::string& path = front ? corpus.frontCoded : corpus.plain;
  if (path.empty()) {
    state.SkipWithError("the dictionary could not be written");
    return;
  }
  CDicSys* sys = DicSysOpen(1, "ENRU", (corpus.dir.path() + "/").c_str());
  for (int n = 0; n < others; ++n) {
    const std::string user = corpus.dir / ("user" + std::to_string(n) + ".dic");
    zq::test_support::DicFixtureOptions options;
    options.depth = 3;
    zq::test_support::WriteDicFixture(user, {"zzzzzzzzzzzzzz*Nнет"_w1251}, options);
    DicQueLoad(sys, -1, user.c_str(), OpenMode(source));
  }
  CDic* dic = DicQueLoad(sys, -1, path.c_str(), OpenMode(source));
  if (dic == nullptr || DicQueGetSize(sys, 1) != others + 1) {
    state.SkipWithError("the chain does not load");
    DicSysClose(sys);
    return;
  }
  if (source == Source::kCachePreloaded)
    for (int n = 0; n <= others; ++n) LoadAllOffsets(DicQueFirst(sys, 1, static_cast<short>(n)));
  const std::vector<std::string>& words = Words(searchMode);
  for (const std::string& w : words) {
    DicSetCurrent(sys, 1, 0);
    if (!CheckHit(state, DicQueFind(sys, 1, w.c_str(), searchMode, 2), w)) break;
  }
  std::size_t i = 0;
  for (auto _ : state) {
    DicSetCurrent(sys, 1, 0);
    benchmark::DoNotOptimize(DicQueFind(sys, 1, words[i].c_str(), searchMode, 2));
    if (++i == words.size()) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
  DicSysClose(sys);
}

// The baseline: binary search of the same headwords in a sorted array.
void BM_SortedArray(benchmark::State& state, short searchMode) {
  Corpus& corpus = GetCorpus();
  std::vector<std::string_view> keys(corpus.headwords.begin(), corpus.headwords.end());
  std::sort(keys.begin(), keys.end());
  const std::vector<std::string>& words = Words(searchMode);
  std::size_t i = 0;
  for (auto _ : state) {
    const std::string_view w = words[i];
    auto it = std::lower_bound(keys.begin(), keys.end(), w);
    const bool hit = it != keys.end() && (searchMode == 0 ? *it == w : it->starts_with(w));
    benchmark::DoNotOptimize(hit);
    if (++i == words.size()) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
}

// Opening a dictionary of 100,000 entries (depth-3 index) and closing it
// again: the checks of the open (the header's sum, every index cell, the
// end marker) are paid here, once per dictionary and operation.
void BM_DicOpen(benchmark::State& state, bool front) {
  const std::string& path = front ? GetCorpus().frontCoded : GetCorpus().plain;
  if (path.empty()) {
    state.SkipWithError("the dictionary could not be written");
    return;
  }
  for (auto _ : state) {
    CDic* dic = DicOpen(path.c_str(), 0);
    if (dic == nullptr) {
      state.SkipWithError("the dictionary does not open");
      return;
    }
    DicClose(dic);
  }
  state.SetItemsProcessed(state.iterations());
}

const char* SourceName(Source source) {
  switch (source) {
    case Source::kFile:
      return "file";
    case Source::kCacheOnDemand:
      return "cache4";
    case Source::kCachePreloaded:
      return "cache2";
  }
  return "";
}

int Register() {
  benchmark::RegisterBenchmark("DicOpen/plain", BM_DicOpen, false);
  benchmark::RegisterBenchmark("DicOpen/front", BM_DicOpen, true);
  for (short searchMode : {0, 1}) {
    const std::string search = searchMode == 0 ? "exact" : "prefix";
    benchmark::RegisterBenchmark(("SortedArray/" + search).c_str(), BM_SortedArray, searchMode);
    for (bool front : {false, true}) {
      const std::string coding = front ? "front" : "plain";
      for (Source source : {Source::kFile, Source::kCacheOnDemand, Source::kCachePreloaded}) {
        const std::string tail = "/" + coding + "/" + SourceName(source) + "/" + search;
        benchmark::RegisterBenchmark(("DicFind" + tail).c_str(), BM_DicFind, front, source, searchMode);
        benchmark::RegisterBenchmark(("DicQueFind" + tail).c_str(), BM_DicQueFind, front, source, searchMode, 0);
        if (source == Source::kCacheOnDemand)
          benchmark::RegisterBenchmark(("DicQueFind3" + tail).c_str(), BM_DicQueFind, front, source, searchMode, 2);
      }
    }
  }
  return 0;
}

const int registered = Register();

}  // namespace
