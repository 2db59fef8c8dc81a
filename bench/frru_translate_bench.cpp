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

#include <filesystem>
#include <string>
#include <vector>

#include "bench/translate_bench_common.h"

namespace {

namespace fs = std::filesystem;

constexpr unsigned short kFrench = 1036, kRussian = 1049;
constexpr const char* kCatalogues = "/usr/share/locale/fr/LC_MESSAGES";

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

void BM_TranslateFrenchRussian(benchmark::State& state) {
  const std::string folder = zq::test_support::BaseDictionariesFolder();
  if (zq_bench::BaseDictionariesMissing(state, folder)) return;
  if (!fs::exists(fs::path(folder) / "basefrru.dic")) {
    state.SkipWithError("no French dictionary (basefrru.dic) in the base dictionaries");
    return;
  }
  long words = 0;
  const std::string text = zq_bench::RepeatToWordCount(zq_bench::PlainCatalogueMessages(kCatalogues, ToAnsi), words);
  if (text.empty()) {
    state.SkipWithError("no French messages in /usr/share/locale/fr/LC_MESSAGES");
    return;
  }
  zq_bench::TranslateText(state, text, words, kFrench, kRussian, "frru-translate-bench");
}
// CPU time: the rate is words per CPU-second of this thread.
BENCHMARK(BM_TranslateFrenchRussian)->Unit(benchmark::kMillisecond);

}  // namespace
