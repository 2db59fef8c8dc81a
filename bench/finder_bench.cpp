// The English finder over 100,000 words of English running text (the
// licence texts the system ships, repeated) against the base English to
// Russian dictionary with its block cache on: both lookup passes of every
// sentence, as a translation runs them. Reports words per second, the
// share of words that the dictionaries explain, and heap allocations per
// word once warm (blocks of the library heap and operator new, counted
// only over the timed runs that follow a whole warm-up run).
//
// The base dictionaries come from ZQ_BASE_DICTIONARIES_DIR, else from the
// build folder where run-tests.sh builds them; without them the benchmark
// skips and says why.

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "bench/base_bench.h"
#include "common/word_queue.h"
#include "dictionary/dic.h"
#include "dictionary/dic_sys.h"
#include "engine/core/engine.h"
#include "engine/lookup/finder_base.h"
#include "engine/pipeline/pipeline.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kWords = 100000;
// Sentences longer than this are cut: the lexer cuts long ones too.
constexpr std::size_t kMaxSentence = 40;

// The words of the English texts on the machine, in sentences: runs of
// letters (an apostrophe inside a word kept), a sentence ending at '.',
// '!' or '?'. Repeated up to kWords words.
std::vector<std::vector<std::string>> MakeText() {
  std::vector<std::vector<std::string>> sentences;
  std::vector<std::string> sentence;
  std::size_t total = 0;
  const std::vector<fs::path> files = zq_bench::LicenceFiles();
  std::vector<std::vector<std::string>> once;
  for (const fs::path& file : files) {
    std::ifstream in(file, std::ios::binary);
    std::string word;
    char c;
    auto flush = [&] {
      if (!word.empty()) sentence.push_back(word);
      word.clear();
      if (sentence.size() >= kMaxSentence) {
        once.push_back(sentence);
        sentence.clear();
      }
    };
    while (in.get(c)) {
      const auto u = static_cast<unsigned char>(c);
      if (std::isalpha(u) || (c == '\'' && !word.empty())) {
        word += c;
        continue;
      }
      flush();
      if ((c == '.' || c == '!' || c == '?') && !sentence.empty()) {
        once.push_back(sentence);
        sentence.clear();
      }
    }
    flush();
  }
  if (!sentence.empty()) once.push_back(sentence);
  if (once.empty()) return sentences;
  for (std::size_t i = 0; total < kWords; i = (i + 1) % once.size()) {
    std::vector<std::string> s = once[i];
    if (total + s.size() > kWords) s.resize(kWords - total);
    total += s.size();
    sentences.push_back(std::move(s));
  }
  return sentences;
}

void BM_EnglishFinder(benchmark::State& state) {
  const std::string folder = zq::test_support::BaseDictionariesFolder();
  if (zq_bench::BaseDictionariesMissing(state, folder)) return;
  const std::vector<std::vector<std::string>> text = MakeText();
  if (text.empty()) {
    state.SkipWithError("no English text in /usr/share/common-licenses");
    return;
  }
  const std::string scratch = zq_bench::EngineScratch(state, folder, "finder-bench");
  if (scratch.empty()) return;
  CEngine e("bench", "", "");
  e.SetPasses(std::make_unique<zq::Pipeline>());
  if (e.OpenOperation(0, zq::kTranslationOperation, 0, 0, 1033, 1049, nullptr, 0, 1, nullptr, 1, nullptr, 0) ==
      zq::kNoHandle) {
    state.SkipWithError("operation not opened");
    return;
  }
  if (e.GetPrefixList() != nullptr) e.GetPrefixList()->Load(e.get_pre_file(), e.get_dics_path());
  e.GetOperation()->SaveUnknown = 0;
  e.GetOperation()->PostEdit = 0;
  // The block cache on for every dictionary of the direction's chain,
  // filled whole.
  auto* sys = static_cast<CDicSys*>(e.GetDicSys());
  const short size = DicQueGetSize(sys, kDicChainDirection);
  for (short i = 0; i < size; ++i) {
    CDic* dic = DicQueFirst(sys, kDicChainDirection, i);
    if (dic != nullptr) dic = DicSetMode(sys, dic, 2);
    if (dic != nullptr) LoadAllOffsets(dic);
  }
  CFinder* finder = zq::Pipeline::Of(&e)->Engine<CEnRuEngine>();
  if (finder == nullptr) {
    state.SkipWithError("no English finder");
    return;
  }
  QUE q{};
  long found = 0, words = 0;
  auto run = [&] {
    for (const auto& s : text) {
      enque_dlm(&q, '*', '*');
      short pos = 0;
      for (const std::string& t : s) {
        in_word* w = enque_word(&q, '?', t.c_str());
        if (w == nullptr) continue;
        w->pos = pos;
        pos = static_cast<short>(pos + w->len + 1);
      }
      enque_dlm(&q, '*', '*');
      finder->FindWords(0, &q);
      finder->FindWordsw(0, &q);
      for (in_word* w = first_word(&q); w != nullptr; w = next_word(w)) {
        if (w->kind != zq::kWordKind) continue;
        ++words;
        if (w->state >= zq::kStateFound) ++found;
      }
      clrtrans(&q);
    }
  };
  run();  // warm: the caches fill, the record pool grows
  const double share = words != 0 ? static_cast<double>(found) / static_cast<double>(words) : 0;
  zq_bench::TimePerWord(state, static_cast<long>(kWords), run);
  state.counters["found_share"] = share;
  state.counters["dictionaries"] = size;
  e.CloseOperation();
  std::error_code ec;
  fs::remove_all(scratch, ec);
}
BENCHMARK(BM_EnglishFinder)->Unit(benchmark::kMillisecond);

}  // namespace
