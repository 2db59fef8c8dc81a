// The kernel's reader of its JSON tables over any bytes: it must stay inside
// the text, end, and hand out only strings that the text can hold, at a
// depth it allows.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "kernel/json_strings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::size_t strings = 0, bytes = 0;
  bool ok = zq::kern::ReadJsonStrings(data, size, [&](std::size_t depth, std::size_t index, std::string_view s) {
    if (depth == 0 || depth > zq::kern::kMaxJsonDepth || index > size) std::abort();
    ++strings;
    bytes += s.size();
    // Every string takes its two quotes; each byte decoded takes one byte or more.
    if (2 * strings + bytes > size) std::abort();
    return true;
  });
  if (ok && size < 2) std::abort();
  return 0;
}
