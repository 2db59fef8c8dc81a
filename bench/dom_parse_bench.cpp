// Reading pages of one shape that costs a parser more than its size: one
// element with a great many attributes (0.5, 1 and 2 MB), the same
// attributes spread over the <html> tags that the parser merges into one
// element, and, for comparison, a page of as many small elements. The time
// should grow with the page, not faster: a page past the limit of
// attributes per element is refused before the parser sees it, and pages
// of elements with as many attributes as the limit lets them have are
// read in time that grows with their size.
//
// Each run reports whether the page was read or refused (the counter
// "refused").

#include <benchmark/benchmark.h>

#include <string>

#include "controls/dom/dom.h"

namespace {

// <div a0="v" a1="v" ...> up to `size` bytes.
std::string OneElement(std::size_t size) {
  std::string page = "<!DOCTYPE html><html><body><div";
  for (std::size_t i = 0; page.size() < size; ++i) page += " a" + std::to_string(i) + "=\"v\"";
  page += ">text</div></body></html>";
  return page;
}

// Elements of as many attributes as an element may have, up to `size`
// bytes: the worst shape of this kind that is still read.
std::string ElementsAtTheLimit(std::size_t size) {
  std::string page = "<!DOCTYPE html><html><body>";
  while (page.size() < size) {
    page += "<div";
    for (int i = 0; i < dom::kMaxAttributes; ++i) page += " a" + std::to_string(i) + "=\"v\"";
    page += ">text</div>";
  }
  return page + "</body></html>";
}

// <html a0="v" ...> tags of 100 attributes each, which the parser merges
// into the one <html> element.
std::string MergedHtml(std::size_t size) {
  std::string page = "<!DOCTYPE html>";
  for (std::size_t i = 0; page.size() < size;) {
    page += "<html";
    for (int k = 0; k < 100; ++k, ++i) page += " a" + std::to_string(i) + "=\"v\"";
    page += ">";
  }
  return page + "<body>text</body>";
}

// As many bytes of elements with three attributes each.
std::string ManyElements(std::size_t size) {
  std::string page = "<!DOCTYPE html><html><body>";
  while (page.size() < size) page += "<span a=\"v\" b=\"v\" c=\"v\">w</span>";
  return page + "</body></html>";
}

void Run(benchmark::State& state, const std::string& page) {
  dom::ParseRefusal why = dom::ParseRefusal::kNone;
  for (auto _ : state) {
    auto doc = dom::Document::Parse(page, &why);
    benchmark::DoNotOptimize(doc);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(page.size()));
  state.counters["refused"] = why != dom::ParseRefusal::kNone ? 1 : 0;
}

void BM_OneElement(benchmark::State& state) { Run(state, OneElement(static_cast<std::size_t>(state.range(0)) << 10)); }
void BM_ElementsAtTheLimit(benchmark::State& state) {
  Run(state, ElementsAtTheLimit(static_cast<std::size_t>(state.range(0)) << 10));
}
void BM_MergedHtml(benchmark::State& state) { Run(state, MergedHtml(static_cast<std::size_t>(state.range(0)) << 10)); }
void BM_ManyElements(benchmark::State& state) { Run(state, ManyElements(static_cast<std::size_t>(state.range(0)) << 10)); }

}  // namespace

BENCHMARK(BM_OneElement)->Arg(512)->Arg(1024)->Arg(2048)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ElementsAtTheLimit)->Arg(512)->Arg(1024)->Arg(2048)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MergedHtml)->Arg(512)->Arg(1024)->Arg(2048)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ManyElements)->Arg(512)->Arg(1024)->Arg(2048)->Unit(benchmark::kMillisecond);
