#pragma once

// What the language finders share: the direction code their morphologies
// compare accents by, a conversion run apart from the text it reads, and
// the Russian noun of quality the English and French finders make of an
// adjective's translation.

#include <cstring>
#include <string_view>

#include "common/cp_literal.h"
#include "common/misc.h"
#include "engine/core/engine.h"
#include "engine/lookup/finder_base.h"

namespace finder_detail {

using namespace zq::literals;

// The direction code of the open operation for the accent-blind
// comparisons of a morphology ("DERU"), or `fallback`.
inline const char* DirectionCode(const tag_OperationMessage* settings, const char* fallback) {
  return settings != nullptr && std::strlen(settings->Language) == 4 ? settings->Language : fallback;
}

// Runs a conversion that writes a longer text than it reads (German ß as
// ss) from a copy when the finder converts in place.
template <class Convert>
short ConvertApart(const char* src, char* dst, Convert convert) {
  if (dst == nullptr) return 0;
  if (src == nullptr) {
    dst[0] = '\0';
    return 0;
  }
  if (src != dst) return convert(src);
  char copy[kFinderWorkSize];
  strncpy0(copy, src, kFinderWorkSize - 1);
  return convert(copy);
}

// The Russian noun of the quality an adjective's nominative names
// (функциональный: функциональность, мягкий: мягкость), into `out`
// (`cap` bytes); false when `adj` is no single word of such an ending.
inline bool RussianQualityOf(std::string_view adj, char* out, std::size_t cap) {
  for (const char c : adj)
    if (static_cast<unsigned char>(c) < 0xC0) return false;
  if (adj.size() < 5 || adj.ends_with("ский"_w1251) || adj.ends_with("цкий"_w1251)) return false;
  if (!(adj.ends_with("ый"_w1251) || adj.ends_with("ой"_w1251) || adj.ends_with("кий"_w1251) ||
        adj.ends_with("гий"_w1251) || adj.ends_with("хий"_w1251)))
    return false;
  const std::string_view stem = adj.substr(0, adj.size() - 2);
  const std::string_view tail("ость"_w1251);
  if (stem.size() + tail.size() + 1 > cap) return false;
  std::memcpy(out, stem.data(), stem.size());
  std::memcpy(out + stem.size(), tail.data(), tail.size());
  out[stem.size() + tail.size()] = '\0';
  return true;
}

}  // namespace finder_detail
