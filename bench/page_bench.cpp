// The page translator over one saved page: reading it (gumbo and our tree),
// writing it back (our serialiser), the control's own work (walk, passes,
// ranges, write-back) with a translator that only capitalises, and the
// whole translation with the engine. The page is the largest of Debian's
// German FAQ pages that the structure check fetches into the build folder
// (or the file KETREL_PAGE_FIXTURE names).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "automation/translator.h"
#include "controls/dom/dom.h"
#include "controls/pagectl/page_control.h"
#include "controls/pagectl/testing/stub_translator.h"
#include "platform/host_loop.h"

namespace {

const std::string& Page() {
  static const std::string page = [] {
    const char* env = std::getenv("KETREL_PAGE_FIXTURE");
    std::ifstream in(env != nullptr && *env != '\0' ? env : ZQ_PAGE_FIXTURE, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }();
  return page;
}

bool Missing(benchmark::State& state) {
  if (!Page().empty()) return false;
  state.SkipWithError("no page: run the structure check (ctest -R page_structure) or set KETREL_PAGE_FIXTURE");
  return true;
}

void TranslateWith(ketrel::ITranslator& t, benchmark::State& state) {
  platform::HostLoop loop;
  ketrel::pagectl::PageControl control(loop);
  int runs = 0;
  int own = 0;
  for (auto _ : state) {
    std::unique_ptr<dom::Document> doc = dom::Document::Parse(Page());
    bool stopped = false;
    control.OnStop = [&] { stopped = true; };
    control.TranslateFrame(&t, doc.get(), nullptr);
    while (!stopped && loop.Pump() > 0) {
    }
    benchmark::DoNotOptimize(doc->Html());
    runs = control.report().runsSent;
    own = control.report().runsOwnWords;
  }
  state.counters["inline_runs"] = runs;
  state.counters["own_words"] = own;
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Page().size()));
}

void BM_ParsePage(benchmark::State& state) {
  if (Missing(state)) return;
  for (auto _ : state) benchmark::DoNotOptimize(dom::Document::Parse(Page()));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Page().size()));
}
BENCHMARK(BM_ParsePage)->Unit(benchmark::kMillisecond);

void BM_WritePage(benchmark::State& state) {
  if (Missing(state)) return;
  std::unique_ptr<dom::Document> doc = dom::Document::Parse(Page());
  for (auto _ : state) benchmark::DoNotOptimize(doc->Html());
}
BENCHMARK(BM_WritePage)->Unit(benchmark::kMillisecond);

void BM_TranslatePageStub(benchmark::State& state) {
  if (Missing(state)) return;
  ketrel::pagectl::test_support::StubTranslator t;
  TranslateWith(t, state);
}
BENCHMARK(BM_TranslatePageStub)->Unit(benchmark::kMillisecond);

void BM_TranslatePageEngine(benchmark::State& state) {
  if (Missing(state)) return;
  // The dictionaries ZQLIB names, else those of the build folder.
  setenv("ZQLIB", ZQ_BASE_DICTIONARIES, 0);
  if (!std::filesystem::exists(std::string(std::getenv("ZQLIB")) + "/basederu.dic")) {
    state.SkipWithError("base dictionaries not built: run data/build-dictionaries.sh <build>/data/base");
    return;
  }
  std::unique_ptr<ketrel::Translator> t = ketrel::Translator::Create();
  if (t == nullptr) {
    state.SkipWithError("the engine could not be started");
    return;
  }
  ketrel::TUNING tune{1031, 1049, -1, 0, 0, 0, 0, 0, 0};
  t->SetTuning(&tune);
  t->BeginTranslate(nullptr, ketrel::F_C_HTML);
  TranslateWith(*t, state);
  t->EndTranslate();
}
BENCHMARK(BM_TranslatePageEngine)->Unit(benchmark::kMillisecond);

}  // namespace
