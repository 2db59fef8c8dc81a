// One large English text, about 1,000,000 words of running text (the
// licence texts the system ships, repeated and cut at a line end), into
// Russian by the command-line program on one thread and on several
// (ketrel -j N): the wall time of the whole process, start-up included,
// and its words per wall-clock second. The text keeps the licences' empty
// lines, so the program can cut it into paragraphs.
//
// The base dictionaries come from ZQ_BASE_DICTIONARIES_DIR, else from the
// build folder where run-tests.sh builds them; without them, or without the
// program, the benchmark skips and says why. The figures mean something on
// a release build only.

#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/translate_bench_common.h"

namespace {

namespace fs = std::filesystem;

constexpr long kWords = 1000000;

const std::string& Text(long& words) {
  static long count = 0;
  static const std::string text = zq_bench::RepeatToWordCount(zq_bench::LicenceLines(), count, kWords);
  words = count;
  return text;
}

void BM_MillionWordsOnThreads(benchmark::State& state) {
  const char* program = ZQ_KETREL_PROGRAM;
  if (!fs::exists(program)) {
    state.SkipWithError((std::string("no command-line program at ") + program).c_str());
    return;
  }
  long words = 0;
  const std::string& text = Text(words);
  if (text.empty()) {
    state.SkipWithError("no licence texts to translate");
    return;
  }
  const std::string scratch = zq_bench::TextInScratch(state, text, "parallel");
  if (scratch.empty()) return;
  const std::string inPath = scratch + "/in.txt", outPath = scratch + "/out.txt";
  const std::string jobs = std::to_string(state.range(0));
  std::string args[] = {program, "-j", jobs, "--from", "en", "--to", "ru", "-Q", "-FI:ansi", "-FO:ansi", inPath,
                        outPath};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  bool failed = false;
  double wall = 0;
  long runs = 0;
  for (auto _ : state) {
    std::error_code ignored;
    fs::remove(outPath, ignored);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    int status = 0;
    if (posix_spawn(&child, program, nullptr, nullptr, argv.data(), environ) != 0 ||
        waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      failed = true;
      break;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    wall += seconds;
    ++runs;
  }
  std::error_code ec;
  fs::remove_all(scratch, ec);
  if (failed) {
    state.SkipWithError("the command-line program failed");
    return;
  }
  state.counters["words"] = static_cast<double>(words);
  state.counters["words_per_wall_s"] = wall > 0 ? static_cast<double>(words) * static_cast<double>(runs) / wall : 0;
}

}  // namespace

BENCHMARK(BM_MillionWordsOnThreads)->Arg(1)->Arg(8)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
