// Costs of the foundation operations that run once per word or per byte of
// every sentence: string copies, map lookups, code-page conversion.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "common/codepage.h"
#include "common/cp_literal.h"
#include "common/sc_map.h"
#include "common/sc_string.h"
#include "common/str_lex.h"

using namespace zq::literals;

static void BM_StringCopy(benchmark::State& state) {
  SCString word("translation");
  for (auto _ : state) {
    SCString copy(word);
    benchmark::DoNotOptimize(copy.GetLength());
  }
}
BENCHMARK(BM_StringCopy);

// A lookup should cost the same for a thousand keys as for a hundred
// thousand, whether the table was sized for them (second argument 1) or
// grew as they came (0).
static void BM_MapLookup(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  SCMapStringToOb map;
  if (state.range(1) != 0) map.InitHashTable(static_cast<unsigned>(n + n / 4) | 1);
  std::vector<std::string> keys;
  keys.reserve(n);
  for (int i = 0; i < n; ++i) keys.push_back("word" + std::to_string(i * 7919));
  for (const std::string& k : keys) map.SetAt(k.c_str(), nullptr);
  size_t i = 0;
  for (auto _ : state) {
    SCObject* value;
    benchmark::DoNotOptimize(map.Lookup(keys[i].c_str(), value));
    if (++i == keys.size()) i = 0;
  }
}
BENCHMARK(BM_MapLookup)->Args({1000, 1})->Args({100000, 1})->Args({1000, 0})->Args({100000, 0});

static void BM_AnsiToOem(benchmark::State& state) {
  std::string text;
  while (text.size() < 4096) text += "Съешь же ещё этих мягких французских булок, да выпей чаю. "_w1251;
  std::string out(text.size() + 1, '\0');
  for (auto _ : state) benchmark::DoNotOptimize(strruansitooem(text.c_str(), out.data()));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_AnsiToOem);

// Splitting a client's text into lines should cost the same per byte for a
// large text as for a small one.
static void BM_SplitLines(benchmark::State& state) {
  std::string text;
  while (text.size() < static_cast<std::size_t>(state.range(0))) text += "A line of a client's text.\r\n";
  const SCString whole(text.c_str());
  for (auto _ : state) {
    CStrLine lines;
    for (SCString line = lines.GetFirst(whole); !lines.EndOfBuffer(); line = lines.GetNext())
      benchmark::DoNotOptimize(line.GetLength());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_SplitLines)->Arg(4096)->Arg(65536);
