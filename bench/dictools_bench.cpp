// Building dictionaries from text with the dictionary maintenance engine:
// 100,000 entries of a text dictionary compiled into a dictionary, with the
// input already sorted (one pass) and shuffled (sorted in memory), plain and
// front-coded. Each benchmark reports entries per second (items_per_second).
//
// Measure in a release build:
//   cmake -S . -B build-rel -DCMAKE_BUILD_TYPE=Release -DZQ_BENCH=ON -DZQ_TESTS=OFF
//   cmake --build build-rel -j2 --target dictools_bench && build-rel/bench/dictools_bench

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "common/cp_literal.h"
#include "engine/dictools/qrx.h"
#include "platform/message_sink.h"
#include "platform/test_temp_dir.h"

namespace {

using namespace zq::literals;

constexpr int kEntries = 100000;

const char* const kTranslations[] = {"кот"_w1251,   "собака"_w1251, "дом"_w1251,    "слово"_w1251,
                                     "перевод"_w1251, "книга"_w1251, "город"_w1251, "вода"_w1251};

// Answers every message at once with the default for its type, so a build never stops to wait for
// a reply.
class QuietSink : public platform::MessageSink {
 public:
  int Show(const platform::Message& m) override { return platform::DefaultAnswer(m.type); }
};

// The text dictionaries, written once: sorted and shuffled.
struct Corpus {
  platform::test_support::TempDir dir;
  std::string sorted, shuffled;
  Corpus() {
    // The fixed seed makes every run build from the same headwords.
    std::mt19937_64 rng(0x9E3779B97F4A7C15ull);
    // The set drops repeated words and keeps the rest in byte order, so the loop ends with exactly
    // kEntries different headwords, the number Build checks for. Adding '*' keeps that order,
    // because '*' sorts below the letters: "ab*N" still comes before "abc*N".
    std::set<std::string> heads;
    while (static_cast<int>(heads.size()) < kEntries) {
      std::string w;
      const int n = 3 + static_cast<int>(rng() % 10);
      for (int i = 0; i < n; ++i) w += static_cast<char>('a' + rng() % 26);
      heads.insert(w);
    }
    std::vector<std::string> lines;
    int k = 0;
    for (const std::string& h : heads) lines.push_back(h + "*N" + kTranslations[k++ % 8]);
    sorted = dir / "sorted.txt";
    shuffled = dir / "shuffled.txt";
    Write(sorted, lines);
    // Shuffled only after the sorted file is written, so both files hold the same lines and differ
    // in order alone.
    std::shuffle(lines.begin(), lines.end(), rng);
    Write(shuffled, lines);
  }
  static void Write(const std::string& path, const std::vector<std::string>& lines) {
    // Binary mode keeps the "\r\n" endings as written on any platform.
    std::ofstream out(path, std::ios::binary);
    for (const std::string& l : lines) out << l << "\r\n";
  }
};

// The files are made on the first call, before any timed loop, and their folder lasts until the
// program exits.
Corpus& TheCorpus() {
  static Corpus corpus;
  return corpus;
}

void Build(benchmark::State& state, bool shuffled, bool frontCoded) {
  Corpus& c = TheCorpus();
  static QuietSink sink;
  // Declared before the engine, so it is destroyed after it and the quiet sink still stands while
  // the engine is torn down.
  platform::ScopedMessageSink scoped(&sink);
  setenv("ZQLIB", c.dir.path().c_str(), 1);
  setenv("ZQTMP", c.dir.path().c_str(), 1);
  setenv("XDG_CONFIG_HOME", c.dir.path().c_str(), 1);
  auto engine = std::make_unique<CQRX>("bench", "/opt/ketrel/ketrel.exe", "");
  if (engine->OpenOperation(0, 1, 0, 0, 1033, 1049, nullptr, 0, 1, nullptr, 1, nullptr, 0) != 1) {
    state.SkipWithError("the dictionary engine did not open");
    return;
  }
  const std::string dic = c.dir / "benchenru.dic";
  for (auto _ : state) {
    // Settings are reset and applied anew for each build, within the timed loop.
    engine->SetDefaults();
    engine->set_quiet_mode(1);
    engine->GetOperation()->filemode = 'N';
    engine->set_sort(shuffled ? 1 : 0);
    if (frontCoded) {
      engine->set_format(0x21b);
      engine->set_header_flags(1);
    }
    // RunFile takes writable character pointers, so each build gets its own copies of the paths.
    std::string in = shuffled ? c.shuffled : c.sorted, out = dic;
    engine->RunFile('C', in.data(), out.data());
    // A build that lost entries would look fast, so a wrong count ends the run as an error; the
    // break still reaches CloseOperation.
    if (engine->get_error_code() != 0 || engine->get_entry_count() != kEntries) {
      state.SkipWithError("the dictionary was not built");
      break;
    }
  }
  engine->CloseOperation();
  // Ten builds count as 1,000,000 entries.
  state.SetItemsProcessed(state.iterations() * kEntries);
}

void BM_CreateFromSortedText(benchmark::State& state) { Build(state, false, false); }
void BM_CreateFromShuffledText(benchmark::State& state) { Build(state, true, false); }
void BM_CreateFrontCodedFromSortedText(benchmark::State& state) { Build(state, false, true); }

BENCHMARK(BM_CreateFromSortedText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CreateFromShuffledText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CreateFrontCodedFromSortedText)->Unit(benchmark::kMillisecond);

}  // namespace
