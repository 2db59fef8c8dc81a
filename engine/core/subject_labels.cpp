#include "engine/core/subject_labels.h"

namespace zq {

std::uint32_t LabelMask(unsigned number) {
  if (number == 1) return 1;
  if (number >= 2 && number < static_cast<unsigned>(kMaxLabels)) return std::uint32_t{1} << number;
  if (number == static_cast<unsigned>(kMaxLabels)) return 2;
  return 0;
}

}  // namespace zq

int compare_counts(const void* a, const void* b) {
  // Compared rather than subtracted: counts above INT_MAX apart would wrap.
  std::uint32_t x = static_cast<const zq::LabelRecord*>(a)->occurrences;
  std::uint32_t y = static_cast<const zq::LabelRecord*>(b)->occurrences;
  return (y > x) - (y < x);
}
