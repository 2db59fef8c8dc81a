// The cost of one paragraph through the automation layer: TranslatePara on
// a 20-word English paragraph in process (Translator), and the same call
// over D-Bus to ketrel-translatord; and the service's start-up, from its
// start to the answer of its first translation.
//
// The D-Bus benchmarks need a session bus where the service can run: run
// the program under dbus-run-session with the test bus configuration of the
// build, which starts the service from the build tree, and name the service
// program for the start-up benchmark:
//
//   export KETREL_TRANSLATORD=build-rel/automation/dbus/ketrel-translatord
//   dbus-run-session --config-file=build-rel/automation/dbus/test-bus.conf -- build-rel/bench/automation_bench
//
// Without a bus they skip and say why. The base dictionaries come from
// ZQ_BASE_DICTIONARIES_DIR, else from the build folder.

#include <benchmark/benchmark.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include <sdbus-c++/sdbus-c++.h>

#include "automation/translator.h"
#include "bench/base_bench.h"
#include "platform/message_sink.h"

namespace {

// 20 words.
const char16_t kParagraph[] =
    u"The old man reads a long letter in the garden, and the children play with a small dog near the house.";
const char kParagraphUtf8[] =
    "The old man reads a long letter in the garden, and the children play with a small dog near the house.";

using Run = sdbus::Struct<int32_t, int32_t, int32_t, int32_t, int32_t, int32_t>;
using Tuning = sdbus::Struct<uint16_t, uint16_t, int16_t, int16_t, int16_t, int32_t, int16_t>;

bool HaveBus(benchmark::State& state) {
  if (std::getenv("DBUS_SESSION_BUS_ADDRESS") != nullptr) return true;
  state.SkipWithError("no session bus: run under dbus-run-session with the build's test-bus.conf");
  return false;
}

// From starting the service program to the answer of its first paragraph:
// the engine's start with its dictionaries included.
void BM_ServiceStartUp(benchmark::State& state) {
  if (!HaveBus(state)) return;
  const char* program = std::getenv("KETREL_TRANSLATORD");
  if (program == nullptr) {
    state.SkipWithError("KETREL_TRANSLATORD names no service program");
    return;
  }
  try {
    auto connection = sdbus::createSessionBusConnection();
    auto daemon = sdbus::createProxy(*connection, "org.freedesktop.DBus", "/org/freedesktop/DBus");
    auto owned = [&] {
      bool has = false;
      daemon->callMethod("NameHasOwner").onInterface("org.freedesktop.DBus").withArguments(
          std::string("org.ketrel.Translator")).storeResultsTo(has);
      return has;
    };
    auto waitFor = [&](bool want) {
      for (int i = 0; i < 20000 && owned() != want; ++i) std::this_thread::sleep_for(std::chrono::microseconds(200));
    };
    // The service must not run yet: this benchmark starts it itself.
    if (owned()) {
      state.SkipWithError("the service runs already: measure its start-up on a fresh bus");
      return;
    }
    for (auto _ : state) {
      pid_t child = fork();
      if (child == 0) {
        execl(program, program, static_cast<char*>(nullptr));
        _exit(127);
      }
      waitFor(true);
      auto factory = sdbus::createProxy(*connection, "org.ketrel.Translator", "/org/ketrel/Translator");
      std::string out;
      factory->callMethod("Translate").onInterface("org.ketrel.TranslatorFactory")
          .withArguments(std::string("ENRU"), std::string(kParagraphUtf8)).storeResultsTo(out);
      state.PauseTiming();
      kill(child, SIGTERM);
      waitpid(child, nullptr, 0);
      waitFor(false);
      state.ResumeTiming();
    }
  } catch (const sdbus::Error& e) {
    state.SkipWithError(e.what());
  }
}
BENCHMARK(BM_ServiceStartUp)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_TranslateParaInProcess(benchmark::State& state) {
  const std::string base = zq::test_support::BaseDictionariesFolder();
  if (zq_bench::BaseDictionariesMissing(state, base)) return;
  if (zq_bench::EngineScratch(state, base, "automation").empty()) return;
  platform::ScriptedMessageSink sink;
  platform::ScopedMessageSink scoped(&sink);
  std::unique_ptr<ketrel::Translator> t = ketrel::Translator::Create();
  if (!t) {
    state.SkipWithError("the engine cannot start");
    return;
  }
  t->BeginTranslate(nullptr, ketrel::F_C_ANSI);
  std::u16string out;
  std::vector<TEXTFORMAT_C> runs;
  for (auto _ : state) {
    if (t->TranslatePara(&out, kParagraph, &runs, nullptr, 0, 0, 1251, 1251) != ketrel::Status::kOk) {
      state.SkipWithError("the paragraph was not translated");
      break;
    }
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["calls_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                     benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TranslateParaInProcess)->Unit(benchmark::kMicrosecond)->UseRealTime();


void BM_TranslateParaOverDbus(benchmark::State& state) {
  if (!HaveBus(state)) return;
  try {
    auto connection = sdbus::createSessionBusConnection();
    auto factory = sdbus::createProxy(*connection, "org.ketrel.Translator", "/org/ketrel/Translator");
    sdbus::ObjectPath path;
    factory->callMethod("Create").onInterface("org.ketrel.TranslatorFactory").storeResultsTo(path);
    auto t = sdbus::createProxy(*connection, "org.ketrel.Translator", path);
    std::vector<Tuning> tune = {Tuning(uint16_t{1033}, uint16_t{1049}, int16_t{-1}, int16_t{0}, int16_t{0}, 0,
                                       int16_t{1033})};
    t->callMethod("BeginTranslate").onInterface("org.ketrel.Translator").withArguments(tune, int16_t{1});
    std::string out;
    std::vector<Run> runs;
    for (auto _ : state) {
      t->callMethod("TranslatePara")
          .onInterface("org.ketrel.Translator")
          .withArguments(std::string(kParagraphUtf8), std::vector<Run>{}, int16_t{0}, int32_t{1251}, int32_t{1251})
          .storeResultsTo(out, runs);
      benchmark::DoNotOptimize(out.data());
    }
    state.counters["calls_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                       benchmark::Counter::kIsRate);
  } catch (const sdbus::Error& e) {
    state.SkipWithError(e.what());
  }
}
BENCHMARK(BM_TranslateParaOverDbus)->Unit(benchmark::kMicrosecond)->UseRealTime();


}  // namespace
