// The whole German to Russian translation of about 100,000 words of German
// text, as the command-line program runs it: through the engine facade,
// from a Windows-1252 file into a file, on the base dictionaries, the same
// way translate_bench.cpp measures English. The text is the German
// messages of the gettext catalogues the system ships (one message a line,
// those with format directives or markup left out), repeated and cut at a
// line end once the count is reached. Reports words per second of CPU time
// (words counted as runs of non-blank bytes, as wc -w does) and the heap
// blocks per word once warm.
//
// The base dictionaries come from ZQ_BASE_DICTIONARIES_DIR, else from the
// build folder where run-tests.sh builds them; without them, or without
// German catalogues, the benchmark skips and says why.

#include <filesystem>
#include <string>
#include <vector>

#include "bench/translate_bench_common.h"

namespace {

namespace fs = std::filesystem;

constexpr unsigned short kGerman = 1031, kRussian = 1049;
constexpr const char* kCatalogues = "/usr/share/locale/de/LC_MESSAGES";

// UTF-8 into Windows-1252 for the Latin-1 letters German uses; anything
// else becomes a blank.
std::string ToAnsi(const std::string& utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    if (b < 0x80) {
      out += static_cast<char>(b);
    } else if ((b == 0xC2 || b == 0xC3) && i + 1 < utf8.size()) {
      const auto c = static_cast<unsigned char>(utf8[++i]);
      out += static_cast<char>(((b & 0x03) << 6) | (c & 0x3F));
    } else {
      out += ' ';
      while (i + 1 < utf8.size() && (static_cast<unsigned char>(utf8[i + 1]) & 0xC0) == 0x80) ++i;
    }
  }
  return out;
}

void BM_TranslateGermanRussian(benchmark::State& state) {
  const std::string folder = zq::test_support::BaseDictionariesFolder();
  if (zq_bench::BaseDictionariesMissing(state, folder)) return;
  if (!fs::exists(fs::path(folder) / "basederu.dic")) {
    state.SkipWithError("no German dictionary (basederu.dic) in the base dictionaries");
    return;
  }
  long words = 0;
  const std::string text = zq_bench::RepeatToWordCount(zq_bench::PlainCatalogueMessages(kCatalogues, ToAnsi), words);
  if (text.empty()) {
    state.SkipWithError("no German messages in /usr/share/locale/de/LC_MESSAGES");
    return;
  }
  zq_bench::TranslateText(state, text, words, kGerman, kRussian, "deru-translate-bench");
}
BENCHMARK(BM_TranslateGermanRussian)->Unit(benchmark::kMillisecond);

// The same text through the command-line program, one process a run.
void BM_TranslateGermanRussianProcess(benchmark::State& state) {
  const std::string folder = zq::test_support::BaseDictionariesFolder();
  if (zq_bench::BaseDictionariesMissing(state, folder)) return;
  long words = 0;
  const std::string text = zq_bench::RepeatToWordCount(zq_bench::PlainCatalogueMessages(kCatalogues, ToAnsi), words);
  if (text.empty()) {
    state.SkipWithError("no German messages in /usr/share/locale/de/LC_MESSAGES");
    return;
  }
  zq_bench::TranslateProgram(state, ZQ_KETREL_PROGRAM, text, words, "de", "ru", "deru-process-bench");
}
BENCHMARK(BM_TranslateGermanRussianProcess)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
