#pragma once

// A read-only view of a double-array word automaton with a guide (the
// layout of the dawgdic library): a little-endian 32-bit unit count, the
// units, a 32-bit guide count and two guide bytes per unit (first child
// label, next sibling label). Keys are byte strings; a unit that has a leaf
// carries a value. The view checks every index against the mapping, so a
// short or corrupt file gives missing keys and never a read outside it.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "kernel/kernel_api.h"

namespace zq::kern {

static_assert(std::endian::native == std::endian::little, "the data files are little-endian");

class ZQKERN_API Dawg {
 public:
  static constexpr std::uint32_t kRoot = 0;
  static constexpr std::uint32_t kMissing = 0xFFFFFFFFu;
  // The longest key a walk over the guide follows; longer paths count as a
  // corrupt file (a cycle would otherwise never end).
  static constexpr std::size_t kMaxKey = 96;

  // Takes the bytes of a whole file; false (with the reason) when its
  // header does not describe a layout that fits in it.
  bool Attach(const unsigned char* data, std::size_t size, std::string& error);
  bool empty() const { return unit_count_ == 0; }

  // The unit reached from `index` by the byte `label`, or kMissing.
  std::uint32_t Follow(unsigned char label, std::uint32_t index) const {
    if (index >= unit_count_) return kMissing;
    std::uint32_t next = index ^ Offset(Unit(index)) ^ label;
    if (next >= unit_count_ || Label(Unit(next)) != label) return kMissing;
    return next;
  }
  std::uint32_t Follow(const unsigned char* key, std::size_t len, std::uint32_t index) const {
    for (std::size_t i = 0; i < len && index != kMissing; ++i) index = Follow(key[i], index);
    return index;
  }
  bool HasValue(std::uint32_t index) const { return index < unit_count_ && (Unit(index) & kHasLeafBit) != 0; }
  // The value of a unit that has one, or kMissing.
  std::uint32_t Value(std::uint32_t index) const {
    if (!HasValue(index)) return kMissing;
    std::uint32_t leaf = index ^ Offset(Unit(index));
    if (leaf >= unit_count_) return kMissing;
    return Unit(leaf) & ~kIsLeafBit;
  }
  unsigned char Child(std::uint32_t index) const {
    return index < guide_count_ ? guide_[std::size_t{index} * 2] : 0;
  }
  unsigned char Sibling(std::uint32_t index) const {
    return index < guide_count_ ? guide_[std::size_t{index} * 2 + 1] : 0;
  }

 private:
  static constexpr std::uint32_t kHasLeafBit = 1u << 8;
  static constexpr std::uint32_t kExtensionBit = 1u << 9;
  static constexpr std::uint32_t kIsLeafBit = 1u << 31;

  std::uint32_t Unit(std::uint32_t index) const {
    std::uint32_t u;
    std::memcpy(&u, units_ + std::size_t{index} * 4, 4);
    return u;
  }
  static std::uint32_t Offset(std::uint32_t base) { return (base >> 10) << ((base & kExtensionBit) >> 6); }
  static std::uint32_t Label(std::uint32_t base) { return base & (kIsLeafBit | 0xFF); }

  const unsigned char* units_ = nullptr;
  std::uint32_t unit_count_ = 0;
  const unsigned char* guide_ = nullptr;
  std::uint32_t guide_count_ = 0;
};

// Walks every key below a unit in byte order, through the guide: the
// completions of a prefix. Keeps no heap memory.
class ZQKERN_API DawgCompleter {
 public:
  DawgCompleter(const Dawg& dawg, std::uint32_t start);
  // The next completion; false at the end (or on a corrupt path).
  bool Next();
  // The bytes after the start unit of the current completion.
  const unsigned char* key() const { return key_; }
  std::size_t length() const { return depth_ > 0 ? depth_ - 1 : 0; }

 private:
  bool FindTerminal(std::uint32_t index);
  bool Push(unsigned char label, std::uint32_t index);

  const Dawg& dawg_;
  std::uint32_t stack_[Dawg::kMaxKey + 1];
  unsigned char key_[Dawg::kMaxKey + 1];
  std::size_t depth_ = 0;  // entries on the stack
  bool started_ = false;
};

}  // namespace zq::kern
