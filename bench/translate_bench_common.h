#pragma once

// What the whole-translation benchmarks share: words counted as wc -w
// counts them, a text made of lines repeated up to a word count, the
// translations of a folder of compiled gettext catalogues, and the run of
// one text through the engine facade as the command-line program runs it.
// Includes bench/base_bench.h, so it too goes into exactly one source file
// of a program.

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "bench/base_bench.h"
#include "engine/core/engine.h"
#include "engine/facade/engine_facade.h"

namespace zq_bench {

constexpr long kTranslateWords = 100000;

inline bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// The words of one line, as wc -w counts them.
inline long CountWords(const std::string& line) {
  long n = 0;
  bool inWord = false;
  for (char c : line) {
    const bool blank = IsBlank(c);
    if (!blank && !inWord) ++n;
    inWord = !blank;
  }
  return n;
}

// `lines` one a line, repeated and cut at a line end once `target` words
// are reached; `words` gets the count. Empty when there are no lines.
inline std::string RepeatToWordCount(const std::vector<std::string>& lines, long& words,
                                     long target = kTranslateWords) {
  std::string text;
  words = 0;
  if (lines.empty()) return text;
  for (std::size_t i = 0; words < target; i = (i + 1) % lines.size()) {
    words += CountWords(lines[i]);
    text += lines[i];
    text += '\n';
  }
  return text;
}

// The licence texts the system ships, line by line. Bytes above ASCII (a
// few names and quotes) become blanks: the input is read as Windows-1251
// and UTF-8 sequences would make no letters of it.
inline std::vector<std::string> LicenceLines() {
  std::vector<std::string> lines;
  for (const std::filesystem::path& file : LicenceFiles()) {
    std::ifstream in(file, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
      for (char& c : line)
        if (static_cast<unsigned char>(c) > 0x7F) c = ' ';
      lines.push_back(line);
    }
  }
  return lines;
}

// The compiled gettext catalogues (*.mo) of `folder`, in name order.
inline std::vector<std::filesystem::path> CatalogueFiles(const char* folder) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".mo") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

inline std::string ReadWholeFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A scratch folder for the engine (see EngineScratch) that holds `text` as
// in.txt; empty, the benchmark skipped, when none could be made.
inline std::string TextInScratch(benchmark::State& state, const std::string& text, const char* name) {
  const std::string scratch = EngineScratch(state, zq::test_support::BaseDictionariesFolder(), name);
  if (scratch.empty()) return scratch;
  std::ofstream in(scratch + "/in.txt", std::ios::binary);
  in << text;
  return scratch;
}

// Translates `text` (`words` words) from `source` into `target` as the
// command-line program does, timing the runs that follow a warm-up run.
// ZQ_TRANSLATE_BENCH_OUT names a file that receives the translation of the
// warm-up run.
inline void TranslateText(benchmark::State& state, const std::string& text, long words, unsigned short source,
                          unsigned short target, const char* name) {
  namespace fs = std::filesystem;
  constexpr short kAnsi = 1;
  const std::string scratch = TextInScratch(state, text, name);
  if (scratch.empty()) return;
  const std::string inPath = scratch + "/in.txt";
  const std::string outPath = scratch + "/out.txt";

  CZARoriza zq("bench");
  const std::string programFolder = scratch + "/";
  zq.InitInstance(programFolder.c_str(), "");
  const unsigned short h =
      zq.ZqOpenOperation(0, zq::kTranslationOperation, 0, 0, source, target, nullptr, 0, kAnsi, nullptr, kAnsi, nullptr, 0);
  if (h == kZqNoOperation) {
    state.SkipWithError("operation not opened");
    std::error_code ec;
    fs::remove_all(scratch, ec);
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
      std::fprintf(stderr, "%s: run ended with %d\n", name, r);
      failed = true;
    }
  };
  run();  // warm: the block caches fill, the record pools grow
  if (const char* keep = std::getenv("ZQ_TRANSLATE_BENCH_OUT"); !failed && keep != nullptr && *keep != '\0')
    fs::copy_file(outPath, keep, fs::copy_options::overwrite_existing);
  TimePerWord(state, words, run);
  zq.ZqCloseOperation(h);
  std::error_code ec;
  fs::remove_all(scratch, ec);
  if (failed) {
    state.SkipWithError("a translation run failed");
    return;
  }
  state.counters["words"] = static_cast<double>(words);
}

// Translates `text` (`words` words) from `from` into `to` (the program's
// language names) by running the command-line program `program` once per
// iteration, as a user would: the whole process, its start-up and its first
// touch of the dictionaries included. Each iteration's time is the child's
// CPU time (user and system); reports words per CPU-second and the largest
// resident set of the runs.
inline void TranslateProgram(benchmark::State& state, const char* program, const std::string& text, long words,
                             const char* from, const char* to, const char* name) {
  namespace fs = std::filesystem;
  if (!fs::exists(program)) {
    state.SkipWithError((std::string("no command-line program at ") + program).c_str());
    return;
  }
  const std::string scratch = TextInScratch(state, text, name);
  if (scratch.empty()) return;
  const std::string inPath = scratch + "/in.txt";
  const std::string outPath = scratch + "/out.txt";
  // One thread: the figure is the CPU a word costs, which the threads of
  // -j would raise by opening an operation each.
  std::string args[] = {program, "-j", "1", "--from", from, "--to", to, "-Q", "-FI:ansi", "-FO:ansi", inPath, outPath};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  long timedWords = 0, peakKib = 0;
  double cpu = 0;
  bool failed = false;
  for (auto _ : state) {
    std::error_code ignored;
    fs::remove(outPath, ignored);
    pid_t child = 0;
    if (posix_spawn(&child, program, nullptr, nullptr, argv.data(), environ) != 0) {
      failed = true;
      break;
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      failed = true;
      break;
    }
    const double seconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    state.SetIterationTime(seconds);
    cpu += seconds;
    timedWords += words;
    peakKib = std::max(peakKib, static_cast<long>(usage.ru_maxrss));
  }
  std::error_code ec;
  fs::remove_all(scratch, ec);
  if (failed) {
    state.SkipWithError("the command-line program failed");
    return;
  }
  state.counters["words_per_cpu_s"] = cpu > 0 ? static_cast<double>(timedWords) / cpu : 0;
  state.counters["max_rss_mib"] = static_cast<double>(peakKib) / 1024.0;
  state.counters["words"] = static_cast<double>(words);
}

// The plain messages of the catalogues in `folder` for the German and
// French benchmarks: single-line translations of two words or more with no
// format directive, markup or control character, plural forms left out,
// each put into Windows-1252 by `toAnsi`.
template <class ToAnsi>
std::vector<std::string> PlainCatalogueMessages(const char* folder, ToAnsi toAnsi) {
  auto plain = [](const std::string& s) {
    if (CountWords(s) < 2) return false;
    for (char c : s)
      if (c == '%' || c == '<' || c == '&' || c == '\\' || c == '{' || c == '_' || static_cast<unsigned char>(c) < 0x20)
        return false;
    return true;
  };
  std::vector<std::string> lines;
  for (const std::filesystem::path& file : CatalogueFiles(folder)) {
    const std::string data = ReadWholeFile(file);
    auto read32 = [&](std::size_t at, bool swap) -> std::uint32_t {
      if (at + 4 > data.size()) return 0;
      std::uint32_t v;
      std::memcpy(&v, data.data() + at, 4);
      return swap ? __builtin_bswap32(v) : v;
    };
    const std::uint32_t magic = read32(0, false);
    if (magic != 0x950412DEu && magic != 0xDE120495u) continue;
    const bool swap = magic == 0xDE120495u;
    const std::uint32_t count = read32(8, swap), strs = read32(16, swap);
    for (std::uint32_t i = 1; i < count; ++i) {
      const std::uint32_t length = read32(strs + 8 * i, swap), offset = read32(strs + 8 * i + 4, swap);
      if (static_cast<std::size_t>(offset) + length > data.size()) break;
      std::string text = data.substr(offset, length);
      if (text.find('\0') != std::string::npos) continue;  // plural forms
      if (text.find('\n') != std::string::npos || !plain(text)) continue;
      lines.push_back(toAnsi(text));
    }
  }
  return lines;
}

}  // namespace zq_bench
