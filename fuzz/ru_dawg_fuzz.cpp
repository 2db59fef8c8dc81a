// The kernel's reader of word automata over any bytes: attaching, following
// keys and walking completions through the guide must stay inside the data
// and end, whatever the file holds.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "common/cp_literal.h"
#include "kernel/dawg.h"

using namespace zq::literals;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zq::kern::Dawg dawg;
  std::string error;
  if (!dawg.Attach(data, size, error)) return 0;
  static const char* const kKeys[] = {"кот"_w1251, "ёж"_w1251, "еж"_w1251, "а"_w1251, ""};
  for (const char* key : kKeys) {
    std::string k(key);
    std::uint32_t index = dawg.Follow(reinterpret_cast<const unsigned char*>(k.data()), k.size(), 0);
    (void)dawg.Value(index);
    index = dawg.Follow(0x01, index);
    zq::kern::DawgCompleter c(dawg, index);
    for (int i = 0; i < 2000 && c.Next(); ++i)
      if (c.length() > zq::kern::Dawg::kMaxKey) std::abort();
  }
  zq::kern::DawgCompleter all(dawg, zq::kern::Dawg::kRoot);
  for (int i = 0; i < 2000 && all.Next(); ++i)
    if (all.length() > zq::kern::Dawg::kMaxKey) std::abort();
  return 0;
}
