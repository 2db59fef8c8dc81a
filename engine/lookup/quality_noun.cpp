// The Russian noun of a quality made from its adjective (see the header).

#include "engine/lookup/quality_noun.h"

#include <cstring>

#include "common/cp_literal.h"

namespace zq::lookup {

using namespace zq::literals;

bool RussianQualityOf(std::string_view adj, char* out, std::size_t cap) {
  // Windows-1251 puts А to я at 0xC0 and up, so blanks, hyphens and also ё (0xB8) are refused.
  for (const char c : adj)
    if (static_cast<unsigned char>(c) < 0xC0) return false;
  // Both endings are refused here because the кий test below would accept them.
  if (adj.size() < 5 || adj.ends_with("ский"_w1251) || adj.ends_with("цкий"_w1251)) return false;
  if (!(adj.ends_with("ый"_w1251) || adj.ends_with("ой"_w1251) || adj.ends_with("кий"_w1251) ||
        adj.ends_with("гий"_w1251) || adj.ends_with("хий"_w1251)))
    return false;
  // Drops two bytes: мягкий leaves мягк, which becomes мягкость.
  const std::string_view stem = adj.substr(0, adj.size() - 2);
  const std::string_view tail("ость"_w1251);
  // The 1 is for the terminator; a refusal leaves `out` untouched.
  if (stem.size() + tail.size() + 1 > cap) return false;
  std::memcpy(out, stem.data(), stem.size());
  std::memcpy(out + stem.size(), tail.data(), tail.size());
  out[stem.size() + tail.size()] = '\0';
  return true;
}

}  // namespace zq::lookup
