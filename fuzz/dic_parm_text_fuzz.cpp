// The parameter text of the dictionary lists comes from project files and
// command lines. Any text must read without fault, and what it reads as must
// be written back so that reading it again gives the same list.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/sc_string.h"
#include "dictionary/dic_array.h"
#include "dictionary/dic_sys.h"

namespace {

std::vector<std::string> Items(const SCObArray& list) {
  std::vector<std::string> out;
  for (int i = 0; i < list.GetSize(); ++i) {
    const auto* desc = static_cast<const CDicArray*>(list[i]);
    out.push_back(std::string(desc->m_path) + '\0' + std::to_string(desc->m_mode));
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);  // cut at a NUL, as a C text is
  CDicSys* sys = DicSysOpen(0, "ENRU", "/nowhere/");
  if (sys == nullptr) return 0;
  const short last = DicArrayAddPath(sys, -1, "ENRU", text.c_str());
  const std::vector<std::string> first = Items(sys->m_lists[kDicListENRU]);
  if (last != static_cast<short>(first.size()) - 1) std::abort();

  SCString written;
  DicArrayParmStr(sys, written);
  const std::string line(written);
  const std::string head = "\n-CENRU ";
  if (first.empty() != line.empty()) std::abort();
  if (!line.empty()) {
    if (line.compare(0, head.size(), head) != 0) std::abort();
    DicArrayAddPath(sys, -1, "ENRU", line.c_str() + head.size());
    if (Items(sys->m_lists[kDicListENRU]) != first) std::abort();
  }
  DicArrayFree(sys);
  DicSysClose(sys);
  return 0;
}
