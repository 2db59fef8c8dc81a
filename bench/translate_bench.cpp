// The whole English to Russian translation of about 100,000 words of
// English running text (the licence texts the system ships, repeated and
// cut at a line end once the count is reached), as the command-line program
// runs it: through the engine facade, from a Windows-1251 file into a
// file, on the base dictionaries. Reports words per second of CPU time
// (words counted as runs of non-blank bytes, as wc -w does) and the heap
// blocks per word once warm (blocks of the library heap and operator new,
// counted only over the timed runs that follow a whole warm-up run).
//
// Peak resident memory is the program's: run it under /usr/bin/time -v (or
// the command-line program on the same text) to see it.
//
// The base dictionaries come from ZQ_BASE_DICTIONARIES_DIR, else from the
// build folder where run-tests.sh builds them; without them the benchmark
// skips and says why. ZQ_TRANSLATE_BENCH_OUT names a file that receives the
// translation of the warm-up run, to compare it with another build's.

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <string>
#include <vector>

#include "bench/base_bench.h"
#include "engine/core/engine.h"
#include "engine/core/engine_facade.h"

namespace {

namespace fs = std::filesystem;

constexpr long kWords = 100000;
constexpr unsigned short kEnglish = 1033, kRussian = 1049;
constexpr short kAnsi = 1;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// The words of one line, as wc -w counts them.
long CountWords(const std::string& line) {
  long n = 0;
  bool inWord = false;
  for (char c : line) {
    const bool blank = IsBlank(c);
    if (!blank && !inWord) ++n;
    inWord = !blank;
  }
  return n;
}

// The licence texts line by line, repeated until kWords words are reached.
// Bytes above ASCII (a few names and quotes) become blanks: the input is
// read as Windows-1251 and UTF-8 sequences would make no letters of it.
std::string MakeText(long& words) {
  const std::vector<fs::path> files = zq_bench::LicenceFiles();
  std::vector<std::string> lines;
  for (const fs::path& file : files) {
    std::ifstream in(file, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
      for (char& c : line)
        if (static_cast<unsigned char>(c) > 0x7F) c = ' ';
      lines.push_back(line);
    }
  }
  std::string text;
  words = 0;
  if (lines.empty()) return text;
  for (std::size_t i = 0; words < kWords; i = (i + 1) % lines.size()) {
    words += CountWords(lines[i]);
    text += lines[i];
    text += '\n';
  }
  return text;
}

void BM_TranslateEnglishRussian(benchmark::State& state) {
  const std::string folder = zq::test_support::BaseDictionariesFolder();
  if (zq_bench::BaseDictionariesMissing(state, folder)) return;
  long words = 0;
  const std::string text = MakeText(words);
  if (text.empty()) {
    state.SkipWithError("no English text in /usr/share/common-licenses");
    return;
  }
  const std::string scratch = zq_bench::EngineScratch(state, folder, "translate-bench");
  if (scratch.empty()) return;
  const std::string inPath = std::string(scratch) + "/in.txt";
  const std::string outPath = std::string(scratch) + "/out.txt";
  {
    std::ofstream in(inPath, std::ios::binary);
    in << text;
  }

  CZARoriza zq("bench");
  const std::string programFolder = std::string(scratch) + "/";
  zq.InitInstance(programFolder.c_str(), "");
  const unsigned short h =
      zq.ZqOpenOperation(0, zq::kTranslationOperation, 0, 0, kEnglish, kRussian, nullptr, 0, kAnsi, nullptr, kAnsi, nullptr, 0);
  if (h == kZqNoOperation) {
    state.SkipWithError("operation not opened");
    fs::remove_all(scratch);
    return;
  }
  // Quiet, as the command-line program runs with -Q: no question stops it.
  char quiet[] = "-Q";
  zq.ParseOptions(h, quiet);
  zq.set_write_out(h, 1);
  bool failed = false;
  auto run = [&] {
    // An output file that exists would be asked about first.
    std::error_code ignored;
    fs::remove(outPath, ignored);
    std::string inName = inPath, outName = outPath;
    short r = zq.RunFile(h, 0, inName.data(), outName.data());
    for (int guard = 0; r > 0 && guard < 10000000; ++guard) r = zq.ZqDoOperation(h);
    if (r != 0 || !fs::exists(outPath)) {
      std::fprintf(stderr, "translate_bench: run ended with %d\n", r);
      failed = true;
    }
  };
  run();  // warm: the block caches fill, the record pools grow
  if (const char* keep = std::getenv("ZQ_TRANSLATE_BENCH_OUT"); !failed && keep != nullptr && *keep != '\0')
    fs::copy_file(outPath, keep, fs::copy_options::overwrite_existing);
  zq_bench::TimePerWord(state, words, run);
  zq.ZqCloseOperation(h);
  std::error_code ec;
  fs::remove_all(scratch, ec);
  if (failed) {
    state.SkipWithError("a translation run failed");
    return;
  }
  state.counters["words"] = static_cast<double>(words);
}
// CPU time: the rate is words per CPU-second of this thread.
BENCHMARK(BM_TranslateEnglishRussian)->Unit(benchmark::kMillisecond);

}  // namespace
