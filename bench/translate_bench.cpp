// The whole English to Russian translation of about 100,000 words of
// English running text (the licence texts the system ships, repeated and
// cut at a line end once the count is reached), as the command-line program
// runs it: through the engine facade, from a Windows-1251 file into a
// file, on the base dictionaries; and the same of the English side of the
// training messages that set-up pairs into the data folder. The Russian to
// English translation the same way, of about 100,000 words of Russian: the
// Russian messages of the system's gettext catalogues (skipped when there
// are none), and that text into German and into French. Reports words per second of CPU time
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

#include <iconv.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/translate_bench_common.h"

namespace {

namespace fs = std::filesystem;

constexpr unsigned short kEnglish = 1033, kRussian = 1049, kGerman = 1031, kFrench = 1036;

// The licence texts line by line, repeated until the word count is reached.
std::string MakeText(long& words) { return zq_bench::RepeatToWordCount(zq_bench::LicenceLines(), words); }

// The lines of a UTF-8 text in Windows-1251; a line with a character the
// code page lacks is left out.
std::vector<std::string> Cp1251Lines(const std::string& utf8) {
  std::vector<std::string> lines;
  iconv_t cd = iconv_open("CP1251", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return lines;
  std::size_t start = 0;
  while (start < utf8.size()) {
    std::size_t end = utf8.find('\n', start);
    if (end == std::string::npos) end = utf8.size();
    std::string in = utf8.substr(start, end - start), out(in.size() + 1, '\0');
    start = end + 1;
    char* inp = in.data();
    char* outp = out.data();
    std::size_t inLeft = in.size(), outLeft = out.size();
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (in.empty() || iconv(cd, &inp, &inLeft, &outp, &outLeft) == static_cast<std::size_t>(-1)) continue;
    out.resize(out.size() - outLeft);
    lines.push_back(out);
  }
  iconv_close(cd);
  return lines;
}

// The translations (msgstr) of a compiled gettext catalogue, in its order;
// none when the file is no catalogue.
std::vector<std::string> CatalogueTranslations(const fs::path& file) {
  const std::string data = zq_bench::ReadWholeFile(file);
  std::vector<std::string> out;
  auto word = [&](std::size_t at) -> std::uint32_t {
    std::uint32_t v = 0;
    if (at + 4 <= data.size()) std::memcpy(&v, data.data() + at, 4);
    return v;
  };
  if (data.size() < 28 || word(0) != 0x950412DEu) return out;
  const std::uint32_t count = word(8), strings = word(16);
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::size_t length = word(strings + 8 * std::size_t{i}), offset = word(strings + 8 * std::size_t{i} + 4);
    if (length == 0 || offset + length > data.size()) continue;
    // The first of a plural message's forms.
    out.push_back(data.substr(offset, strnlen(data.data() + offset, length)));
  }
  return out;
}

// The Russian messages of the installed catalogues line by line, repeated
// until the word count is reached, in Windows-1251.
std::string MakeRussianText(long& words) {
  std::vector<std::string> lines;
  for (const fs::path& file : zq_bench::CatalogueFiles("/usr/share/locale/ru/LC_MESSAGES"))
    for (const std::string& message : CatalogueTranslations(file))
      for (std::string& line : Cp1251Lines(message))
        if (zq_bench::CountWords(line) > 0) lines.push_back(std::move(line));
  return zq_bench::RepeatToWordCount(lines, words);
}

void BM_TranslateEnglishRussian(benchmark::State& state) {
  if (zq_bench::BaseDictionariesMissing(state, zq::test_support::BaseDictionariesFolder())) return;
  long words = 0;
  const std::string text = MakeText(words);
  if (text.empty()) {
    state.SkipWithError("no English text in /usr/share/common-licenses");
    return;
  }
  zq_bench::TranslateText(state, text, words, kEnglish, kRussian, "translate-bench");
}

void BM_TranslateRussianEnglish(benchmark::State& state) {
  if (zq_bench::BaseDictionariesMissing(state, zq::test_support::BaseDictionariesFolder())) return;
  long words = 0;
  const std::string text = MakeRussianText(words);
  if (text.empty()) {
    state.SkipWithError("no Russian messages in /usr/share/locale/ru/LC_MESSAGES");
    return;
  }
  zq_bench::TranslateText(state, text, words, kRussian, kEnglish, "translate-bench-ru");
}
// The English side of the training messages that set-up pairs into the
// data folder (messages/train-enru.en, one message a line), repeated and cut
// at a line end once the word count is reached; bytes above ASCII become
// blanks, as in the licence texts.
std::string MakeMessagesText(long& words) {
  std::ifstream in(fs::path(zq::test_support::BaseDictionariesFolder()) / "messages" / "train-enru.en",
                   std::ios::binary);
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) {
    for (char& c : line)
      if (static_cast<unsigned char>(c) > 0x7F) c = ' ';
    if (zq_bench::CountWords(line) > 0) lines.push_back(line);
  }
  return zq_bench::RepeatToWordCount(lines, words);
}

void BM_TranslateEnglishMessages(benchmark::State& state) {
  if (zq_bench::BaseDictionariesMissing(state, zq::test_support::BaseDictionariesFolder())) return;
  long words = 0;
  const std::string text = MakeMessagesText(words);
  if (text.empty()) {
    state.SkipWithError("no training messages in the data folder (messages/train-enru.en)");
    return;
  }
  zq_bench::TranslateText(state, text, words, kEnglish, kRussian, "translate-bench-messages");
}

// Russian into German and into French, on the same Russian text.
void TranslateRussianInto(benchmark::State& state, unsigned short target, const char* name) {
  if (zq_bench::BaseDictionariesMissing(state, zq::test_support::BaseDictionariesFolder())) return;
  long words = 0;
  const std::string text = MakeRussianText(words);
  if (text.empty()) {
    state.SkipWithError("no Russian messages in /usr/share/locale/ru/LC_MESSAGES");
    return;
  }
  zq_bench::TranslateText(state, text, words, kRussian, target, name);
}
void BM_TranslateRussianGerman(benchmark::State& state) { TranslateRussianInto(state, kGerman, "translate-bench-rude"); }
void BM_TranslateRussianFrench(benchmark::State& state) { TranslateRussianInto(state, kFrench, "translate-bench-rufr"); }

// CPU time: the rate is words per CPU-second of this thread.
BENCHMARK(BM_TranslateEnglishRussian)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TranslateEnglishMessages)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TranslateRussianEnglish)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TranslateRussianGerman)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TranslateRussianFrench)->Unit(benchmark::kMillisecond);

}  // namespace
