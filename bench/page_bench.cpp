// The page translator over pages of about 40 KB, 500 KB and 1 MB: reading
// a page (gumbo and our tree), writing it back (our serialiser), the
// control's own work (walk, passes, ranges, write-back) with a translator
// that only capitalises, and the whole translation into Russian with the
// engine. Its time should grow with the page, not faster.
//
// The pages are made from the markup fixtures the structure check fetches
// into the build folder (Debian's FAQ and Debian Reference in English):
// the 40 KB page is the FAQ's chapter on packages, the larger ones the
// Reference's chapters one after another, cut between two sections once
// the size is reached. KETREL_PAGE_FIXTURES names another folder holding
// usr/share/...; KETREL_PAGE_DUMP names a folder to write the pages into
// (to translate them with ketrel-page too).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>

#include "automation/translator.h"
#include "controls/dom/dom.h"
#include "controls/pagectl/page_control.h"
#include "controls/pagectl/testing/stub_translator.h"
#include "platform/host_loop.h"

namespace {

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::filesystem::path Fixtures() {
  const char* env = std::getenv("KETREL_PAGE_FIXTURES");
  return env != nullptr && *env != '\0' ? std::filesystem::path(env) : std::filesystem::path(ZQ_PAGE_FIXTURES);
}

// The Reference's chapters in English, one after another, cut before a
// section once `size` bytes are reached.
std::string ReferencePages(std::size_t size) {
  const std::filesystem::path dir = Fixtures() / "usr/share/debian-reference";
  static const char* const kChapters[] = {"ch01", "ch02", "ch03", "ch04", "ch05", "ch06", "ch07",
                                          "ch08", "ch09", "ch10", "ch11", "ch12", "apa"};
  std::string page;
  for (const char* chapter : kChapters) {
    const std::string html = ReadFile(dir / (std::string(chapter) + ".en.html"));
    const std::size_t open = html.find("<body");
    const std::size_t from = html.find('>', open);
    const std::size_t to = html.rfind("</body>");
    if (open == std::string::npos || from == std::string::npos || to == std::string::npos) return {};
    if (page.empty()) page = html.substr(0, from + 1);
    std::string body = html.substr(from + 1, to - from - 1);
    if (page.size() + body.size() >= size) {
      // Cut before the first section that would pass the size.
      std::size_t cut = 0;
      for (std::size_t at = body.find("<div class=\"section\">"); at != std::string::npos;
           at = body.find("<div class=\"section\">", at + 1)) {
        if (page.size() + at >= size) {
          cut = at;
          break;
        }
      }
      if (cut > 0) body.resize(cut);
      page += body;
      break;
    }
    page += body;
  }
  return page + "</body></html>\n";
}

// The page of about `kb` KB; empty when its fixtures are missing.
const std::string& Page(int kb) {
  static std::map<int, std::string> pages;
  auto it = pages.find(kb);
  if (it != pages.end()) return it->second;
  std::string page = kb <= 40 ? ReadFile(Fixtures() / "usr/share/doc/debian/FAQ/pkg-basics.en.html")
                              : ReferencePages(static_cast<std::size_t>(kb) * 1024);
  if (const char* dump = std::getenv("KETREL_PAGE_DUMP"); dump != nullptr && *dump != '\0' && !page.empty())
    std::ofstream(std::filesystem::path(dump) / ("page-" + std::to_string(kb) + "k.html"), std::ios::binary) << page;
  return pages.emplace(kb, std::move(page)).first->second;
}

bool Missing(benchmark::State& state, const std::string& page) {
  if (!page.empty()) return false;
  state.SkipWithError("no fixtures: run the structure check (ctest -R page_structure) or set KETREL_PAGE_FIXTURES");
  return true;
}

void TranslateWith(ketrel::ITranslator& t, benchmark::State& state, const std::string& page) {
  platform::HostLoop loop;
  ketrel::pagectl::PageControl control(loop);
  int runs = 0;
  int own = 0;
  for (auto _ : state) {
    std::unique_ptr<dom::Document> doc = dom::Document::Parse(page);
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
  state.counters["page_kb"] = static_cast<double>(page.size()) / 1024.0;
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * page.size()));
}

void BM_ParsePage(benchmark::State& state) {
  const std::string& page = Page(static_cast<int>(state.range(0)));
  if (Missing(state, page)) return;
  for (auto _ : state) benchmark::DoNotOptimize(dom::Document::Parse(page));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * page.size()));
}
BENCHMARK(BM_ParsePage)->Arg(40)->Arg(500)->Arg(1024)->Unit(benchmark::kMillisecond);

void BM_WritePage(benchmark::State& state) {
  const std::string& page = Page(static_cast<int>(state.range(0)));
  if (Missing(state, page)) return;
  std::unique_ptr<dom::Document> doc = dom::Document::Parse(page);
  for (auto _ : state) benchmark::DoNotOptimize(doc->Html());
}
BENCHMARK(BM_WritePage)->Arg(40)->Arg(500)->Arg(1024)->Unit(benchmark::kMillisecond);

void BM_TranslatePageStub(benchmark::State& state) {
  const std::string& page = Page(static_cast<int>(state.range(0)));
  if (Missing(state, page)) return;
  ketrel::pagectl::test_support::StubTranslator t;
  TranslateWith(t, state, page);
}
BENCHMARK(BM_TranslatePageStub)->Arg(40)->Arg(500)->Arg(1024)->Unit(benchmark::kMillisecond);

void BM_TranslatePageEngine(benchmark::State& state) {
  const std::string& page = Page(static_cast<int>(state.range(0)));
  if (Missing(state, page)) return;
  // The dictionaries ZQLIB names, else those of the build folder.
  setenv("ZQLIB", ZQ_BASE_DICTIONARIES, 0);
  if (!std::filesystem::exists(std::string(std::getenv("ZQLIB")) + "/baseenru.dic")) {
    state.SkipWithError("base dictionaries not built: run data/build-dictionaries.sh <build>/data/base");
    return;
  }
  static std::unique_ptr<ketrel::Translator> t = ketrel::Translator::Create();
  if (t == nullptr) {
    state.SkipWithError("the engine could not be started");
    return;
  }
  ketrel::TUNING tune{1033, 1049, -1, 0, 0, 0, 0, 0, 0};
  t->SetTuning(&tune);
  t->BeginTranslate(nullptr, ketrel::F_C_HTML);
  TranslateWith(*t, state, page);
  t->EndTranslate();
}
BENCHMARK(BM_TranslatePageEngine)->Arg(40)->Arg(500)->Arg(1024)->Unit(benchmark::kMillisecond);

}  // namespace
