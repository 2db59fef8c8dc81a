// Where ketrel -j cuts a text, over any bytes (the first byte the number of
// threads, the second the smallest piece): no cut for one thread; the cuts
// in order, each inside the text at the start of a line with text that
// follows an empty line, and each piece before a cut at least its share of
// what was left (a part for twice the threads) and the smallest piece.

#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "cli/parallel_run.h"

namespace {

// Whether the line that ends just before `at` (at the '\n' at at - 1) is
// empty: nothing, or a lone '\r', since the line end before it.
bool AfterEmptyLine(std::string_view text, std::size_t at) {
  if (at < 2 || text[at - 1] != '\n') return false;
  std::size_t before = at - 2;
  if (text[before] == '\r') {
    if (before == 0) return false;
    --before;
  }
  return text[before] == '\n';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::size_t threads = data[0] % 17;
  const std::size_t minBytes = data[1];
  const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);
  const std::vector<std::size_t> cuts = ketrel::ParagraphCuts(text, threads, minBytes);
  if (threads < 2 && !cuts.empty()) std::abort();
  std::size_t last = 0;
  for (std::size_t cut : cuts) {
    if (cut <= last || cut >= text.size()) std::abort();
    const std::size_t share = (text.size() - last) / (2 * threads);
    if (cut - last < minBytes || cut - last < share) std::abort();
    if (!AfterEmptyLine(text, cut)) std::abort();
    // The empty lines stay with the piece ahead.
    if (text[cut] == '\n' || (text[cut] == '\r' && cut + 1 < text.size() && text[cut + 1] == '\n')) std::abort();
    last = cut;
  }
  return 0;
}
