/*
 * Keeps the held lines in one zero-filled block, a fixed stride per slot; Allocate makes it, and
 * Reset and Store then rewrite the slots in place.
 */
#include "engine/core/line_slots.h"

#include <algorithm>
#include <cstring>

#include "common/misc_heap.h"

namespace zq {

int ClampHoldLines(int setting) { return std::clamp(setting, kMinHoldLines, kMaxHoldLines); }

int ClampHoldLineSize(int setting) { return std::clamp(setting, kMinHoldLineSize, kMaxHoldLineSize); }

bool LinePool::Allocate() {
  Release();
  slots_ = static_cast<LineSlot*>(zq_misc_calloc(kMaxHoldLines + 1, static_cast<int>(sizeof(LineSlot))));
  pool_ = static_cast<char*>(zq_misc_calloc(kMaxHoldLines * kMaxHoldLineSize + 1, 1));
  if (slots_ == nullptr || pool_ == nullptr) {
    Release();
    return false;
  }
  // Set before Reset, which then leaves the texts alone, as calloc has zeroed them.
  untouched_ = true;
  Reset();
  return true;
}

void LinePool::Release() {
  zq_misc_free(slots_);
  zq_misc_free(pool_);
  slots_ = nullptr;
  pool_ = nullptr;
}

void LinePool::Reset() {
  if (slots_ == nullptr) return;
  for (int i = 0; i < kMaxHoldLines; ++i) {
    slots_[i] = {0, 0, pool_ + static_cast<std::size_t>(i) * kMaxHoldLineSize};
    if (!untouched_) slots_[i].text[0] = '\0';
  }
  slots_[kMaxHoldLines] = {};
}

// i must be below kMaxHoldLines, whose slot has no text to write to.
std::size_t LinePool::Store(int i, const char* text, std::size_t length, int lineSize) {
  untouched_ = false;
  LineSlot& slot = slots_[i];
  // A lineSize of 10 is clamped to 82, so 81 bytes are kept; at most 8192 and the terminator fill
  // the stride.
  std::size_t n = std::min(length, static_cast<std::size_t>(ClampHoldLineSize(lineSize) - 1));
  if (text != slot.text) std::memmove(slot.text, text, n);
  slot.text[n] = '\0';
  slot.length = static_cast<unsigned short>(n);
  return n;
}

}  // namespace zq
