// The page-copy scan and splice over any bytes: offsets lie inside the
// page and in order, the splice keeps the page's bytes before the body, and
// a copy's name is never a path.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "controls/pagectl/page_copy.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view page(reinterpret_cast<const char*>(data), size);
  using namespace ketrel::pagectl;
  PageTags t = ScanPageTags(page);
  for (long o : {t.htmlOpen, t.htmlClose, t.headOpen, t.headClose, t.bodyOpen, t.bodyClose})
    if (o < -1 || o >= static_cast<long>(size)) std::abort();
  if (t.bodyClose >= 0 && t.bodyClose < t.bodyOpen) std::abort();
  std::string out = SplicePageBody(page, "<B>");
  if (t.bodyOpen >= 0 && out.compare(0, static_cast<std::size_t>(t.bodyOpen), page.substr(0, static_cast<std::size_t>(t.bodyOpen))) != 0)
    std::abort();
  if (auto name = PageCopyName(page)) {
    if (name->empty() || *name == "." || *name == ".." || name->find_first_of("/\\") != std::string::npos) std::abort();
  }
  return 0;
}
