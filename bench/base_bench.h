#pragma once

// What the benchmarks on the base dictionaries share: where the
// dictionaries are, the English texts they run over, a scratch folder for
// the engine's own files, and the per-word counters of the timed runs.
// Includes the counting operator new, so it too goes into exactly one
// source file of a program.

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "bench/counting_new.h"
#include "common/misc_heap.h"
#include "engine/core/testing/base_folder.h"

namespace zq_bench {

// Skips the benchmark, saying why, when the base dictionaries are not built.
inline bool BaseDictionariesMissing(benchmark::State& state, const std::string& folder) {
  if (std::filesystem::exists(std::filesystem::path(folder) / "baseenru.dic")) return false;
  state.SkipWithError(
      ("base dictionaries not built (" + folder + "/baseenru.dic missing): run data/build-dictionaries.sh <build>/data/base")
          .c_str());
  return true;
}

// The licence texts the system ships, in name order.
inline std::vector<std::filesystem::path> LicenceFiles() {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/usr/share/common-licenses", ec))
    if (entry.is_regular_file()) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

// A new temporary folder that the engine takes for its temporary, program
// and configuration files, the dictionaries read from `folder`; empty, the
// benchmark skipped, when none could be made.
inline std::string EngineScratch(benchmark::State& state, const std::string& folder, const char* name) {
  std::string scratch = "/tmp/ketrel-" + std::string(name) + "-XXXXXX";
  if (mkdtemp(scratch.data()) == nullptr) {
    state.SkipWithError("no temporary folder");
    return {};
  }
  setenv("ZQLIB", folder.c_str(), 1);
  setenv("ZQTMP", scratch.c_str(), 1);
  setenv("ZQBIN", scratch.c_str(), 1);
  setenv("XDG_CONFIG_HOME", scratch.c_str(), 1);
  return scratch;
}

// The timed runs, each over `words` words: words per second and the heap
// blocks per word (of the library heap and of operator new).
template <class Run>
void TimePerWord(benchmark::State& state, long words, Run run) {
  long timedWords = 0, news = 0, heap = 0;
  for (auto _ : state) {
    const long n0 = g_news.load();
    const long h0 = zq_misc_heap_allocations();
    run();
    timedWords += words;
    news += g_news.load() - n0;
    heap += zq_misc_heap_allocations() - h0;
  }
  state.counters["words_per_s"] = benchmark::Counter(static_cast<double>(timedWords), benchmark::Counter::kIsRate);
  state.counters["heap_per_word"] = timedWords ? static_cast<double>(heap) / static_cast<double>(timedWords) : 0;
  state.counters["new_per_word"] = timedWords ? static_cast<double>(news) / static_cast<double>(timedWords) : 0;
}

}  // namespace zq_bench
