#pragma once

// The Russian noun of a quality made from its adjective, shared by the
// English (-ity) and French (-ité) finders that read such a noun through
// the entry of its adjective.

#include <cstddef>
#include <string_view>

namespace zq::lookup {

// The Russian noun of the quality an adjective's nominative names
// (функциональный: функциональность, мягкий: мягкость), into `out`
// (`cap` bytes); false when `adj` is no single word of such an ending.
bool RussianQualityOf(std::string_view adj, char* out, std::size_t cap);

}  // namespace zq::lookup
