// The whole French to Russian translation of about 100,000 words of French
// text, as the command-line program runs it: through the engine facade,
// from a Windows-1252 file into a file, on the base dictionaries, the same
// way translate_bench.cpp measures English. The text is the French messages
// of the gettext catalogues the system ships (one message a line, those
// with format directives or markup left out), repeated and cut at a line
// end once the count is reached. Reports words per second of CPU time
// (words counted as runs of non-blank bytes, as wc -w does) and the heap
// blocks per word once warm.
//
// The base dictionaries come from ZQ_BASE_DICTIONARIES_DIR, else from the
// build folder where run-tests.sh builds them; without them, or without
// French catalogues, the benchmark skips and says why.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench/base_bench.h"
#include "engine/core/engine.h"
#include "engine/core/engine_facade.h"

namespace {

namespace fs = std::filesystem;

constexpr long kWords = 100000;
constexpr unsigned short kFrench = 1036, kRussian = 1049;
constexpr short kAnsi = 1;
constexpr const char* kCatalogues = "/usr/share/locale/fr/LC_MESSAGES";

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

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

std::uint32_t Read32(const std::string& data, std::size_t at, bool swap) {
  if (at + 4 > data.size()) return 0;
  std::uint32_t v;
  std::memcpy(&v, data.data() + at, 4);
  return swap ? __builtin_bswap32(v) : v;
}

// UTF-8 into Windows-1252 for the letters French uses (the Latin-1 range,
// œ and Œ, the typographic apostrophe as a user types it); anything else
// becomes a blank.
std::string ToAnsi(const std::string& utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    const auto next = [&](std::size_t k) { return i + k < utf8.size() ? static_cast<unsigned char>(utf8[i + k]) : 0; };
    if (b < 0x80) {
      out += static_cast<char>(b);
    } else if ((b == 0xC2 || b == 0xC3) && next(1) != 0) {
      out += static_cast<char>(((b & 0x03) << 6) | (next(1) & 0x3F));
      ++i;
    } else if (b == 0xC5 && (next(1) == 0x93 || next(1) == 0x92)) {
      out += static_cast<char>(next(1) == 0x93 ? 0x9C : 0x8C);
      ++i;
    } else if (b == 0xE2 && next(1) == 0x80 && next(2) == 0x99) {
      out += '\'';
      i += 2;
    } else {
      out += ' ';
      while (i + 1 < utf8.size() && (static_cast<unsigned char>(utf8[i + 1]) & 0xC0) == 0x80) ++i;
    }
  }
  return out;
}

// A message that reads as plain text: no format directive, markup or
// control character.
bool Plain(const std::string& s) {
  if (CountWords(s) < 2) return false;
  for (char c : s)
    if (c == '%' || c == '<' || c == '&' || c == '\\' || c == '{' || c == '_' || static_cast<unsigned char>(c) < 0x20)
      return false;
  return true;
}

// The translated messages of the French catalogues, in name order.
std::vector<std::string> FrenchMessages() {
  std::vector<fs::path> files;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(kCatalogues, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".mo") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  std::vector<std::string> lines;
  for (const fs::path& file : files) {
    std::ifstream in(file, std::ios::binary);
    const std::string data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::uint32_t magic = Read32(data, 0, false);
    if (magic != 0x950412DEu && magic != 0xDE120495u) continue;
    const bool swap = magic == 0xDE120495u;
    const std::uint32_t count = Read32(data, 8, swap), strs = Read32(data, 16, swap);
    for (std::uint32_t i = 1; i < count; ++i) {
      const std::uint32_t length = Read32(data, strs + 8 * i, swap), offset = Read32(data, strs + 8 * i + 4, swap);
      if (static_cast<std::size_t>(offset) + length > data.size()) break;
      std::string text = data.substr(offset, length);
      if (text.find('\0') != std::string::npos) continue;  // plural forms
      if (text.find('\n') != std::string::npos || !Plain(text)) continue;
      lines.push_back(ToAnsi(text));
    }
  }
  return lines;
}

std::string MakeText(long& words) {
  const std::vector<std::string> lines = FrenchMessages();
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

void BM_TranslateFrenchRussian(benchmark::State& state) {
  const std::string folder = zq::test_support::BaseDictionariesFolder();
  if (zq_bench::BaseDictionariesMissing(state, folder)) return;
  if (!fs::exists(fs::path(folder) / "basefrru.dic")) {
    state.SkipWithError("no French dictionary (basefrru.dic) in the base dictionaries");
    return;
  }
  long words = 0;
  const std::string text = MakeText(words);
  if (text.empty()) {
    state.SkipWithError("no French messages in /usr/share/locale/fr/LC_MESSAGES");
    return;
  }
  const std::string scratch = zq_bench::EngineScratch(state, folder, "frru-translate-bench");
  if (scratch.empty()) return;
  const std::string inPath = scratch + "/in.txt";
  const std::string outPath = scratch + "/out.txt";
  {
    std::ofstream in(inPath, std::ios::binary);
    in << text;
  }

  CZARoriza zq("bench");
  const std::string programFolder = scratch + "/";
  zq.InitInstance(programFolder.c_str(), "");
  const unsigned short h =
      zq.ZqOpenOperation(0, zq::kTranslationOperation, 0, 0, kFrench, kRussian, nullptr, 0, kAnsi, nullptr, kAnsi, nullptr, 0);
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
    std::error_code ignored;
    fs::remove(outPath, ignored);
    std::string inName = inPath, outName = outPath;
    short r = zq.RunFile(h, 0, inName.data(), outName.data());
    for (int guard = 0; r > 0 && guard < 10000000; ++guard) r = zq.ZqDoOperation(h);
    if (r != 0 || !fs::exists(outPath)) {
      std::fprintf(stderr, "frru_translate_bench: run ended with %d\n", r);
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
BENCHMARK(BM_TranslateFrenchRussian)->Unit(benchmark::kMillisecond);

}  // namespace
