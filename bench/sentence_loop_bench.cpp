// The sentence loop without a dictionary: lines gathered into sentences,
// each lexed into its word queue and written back, over 1 MB of English.
// Reports words per second and heap allocations per word once warm: blocks
// of the library heap (records of the word queue, label tables, used-word
// lists) and operator new, counted only over the timed runs that follow a
// whole warm-up run over the same text.

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "bench/base_bench.h"
#include "common/misc_heap.h"
#include "engine/core/engine.h"
#include "engine/pipeline/pipeline.h"

using zq_bench::g_news;

namespace {

class SilentEngine : public CEngine {
 public:
  SilentEngine() : CEngine("bench", "/opt/ketrel/ketrel.exe", "") {}
  void WriteSourceLine(const char* text) override { written += std::char_traits<char>::length(text); }
  void WriteTargetLine(const char* text) override { written += std::char_traits<char>::length(text); }
  std::size_t written = 0;
};

// About 1 MB of English prose in lines of ordinary length.
std::vector<std::string> MakeText() {
  const char* sentences[] = {
      "The quick brown fox jumps over the lazy dog, and the dog does not care. ",
      "In 1998 the committee met twice; its report ran to 214 pages. ",
      "\"Where are you going?\" she asked, looking at the old map of the city. ",
      "Mr. Smith and Dr. Brown arrived at 10.30 a.m. with their well-known friends. ",
      "Nothing in the file (not even the index) was written after the last update! ",
  };
  std::vector<std::string> lines;
  std::size_t total = 0;
  std::string line;
  for (int i = 0; total < (1u << 20); ++i) {
    line += sentences[i % 5];
    if (line.size() > 60) {
      line += "\n";
      total += line.size();
      lines.push_back(line);
      line.clear();
    }
  }
  return lines;
}

void BM_SentenceLoop(benchmark::State& state) {
  namespace fs = std::filesystem;
  const fs::path setUp = fs::absolute(zq::test_support::BaseDictionariesFolder());
  std::error_code ec;
  for (const char* needed : {"ru-morph", "prefde.pre"})
    if (!fs::exists(setUp / needed, ec)) {
      state.SkipWithError(("data folder not set up (" + (setUp / needed).string() +
                           " missing): run data/build-dictionaries.sh <build>/data/base")
                              .c_str());
      return;
    }
  // The scratch folder is the engine's dictionary folder too: it holds
  // the morphology and the prefix list and no dictionary.
  const std::string dir = zq_bench::EngineScratch(state, "", "sentence-loop");
  if (dir.empty()) return;
  setenv("ZQLIB", dir.c_str(), 1);
  fs::create_directory_symlink(setUp / "ru-morph", fs::path(dir) / "ru-morph", ec);
  fs::create_symlink(setUp / "prefde.pre", fs::path(dir) / "prefde.pre", ec);
  SilentEngine e;
  // The passes run over each sentence as in a translation, finding nothing.
  e.SetPasses(std::make_unique<zq::Pipeline>());
  if (e.OpenOperation(0, zq::kTranslationOperation, 0, 0, 1033, 1049, nullptr, 0, 1, nullptr, 1, nullptr, 0) ==
      zq::kNoHandle) {
    state.SkipWithError("operation not opened");
    fs::remove_all(dir, ec);
    return;
  }
  e.GetOperation()->PostEdit = 0;
  std::vector<std::string> lines = MakeText();
  std::size_t bytes = 0;
  for (const auto& l : lines) bytes += l.size();
  std::string work;
  work.reserve(8192);

  auto run = [&] {
    for (const std::string& l : lines) {
      work.assign(l);
      short mode = 0;
      for (;;) {
        e.TranslateLine(work.data(), static_cast<int>(work.size()), mode);
        if (e.get_edit_stat() == 0) break;
        mode = 2;
      }
    }
  };
  run();  // warm
  long words = 0, news = 0, heap = 0;
  for (auto _ : state) {
    long w0 = e.GetOperation()->num_words;
    long n0 = g_news.load();
    long h0 = zq_misc_heap_allocations();
    run();
    words += e.GetOperation()->num_words - w0;
    news += g_news.load() - n0;
    heap += zq_misc_heap_allocations() - h0;
  }
  state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
  state.counters["words_per_s"] = benchmark::Counter(static_cast<double>(words), benchmark::Counter::kIsRate);
  state.counters["new_per_word"] = words ? static_cast<double>(news) / words : 0;
  state.counters["heap_per_word"] = words ? static_cast<double>(heap) / words : 0;
  state.counters["heap_total"] = static_cast<double>(heap);
  state.counters["new_total"] = static_cast<double>(news);
  e.CloseOperation();
  fs::remove_all(dir, ec);
}
BENCHMARK(BM_SentenceLoop)->Unit(benchmark::kMillisecond);

}  // namespace
