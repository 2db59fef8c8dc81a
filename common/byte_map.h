#pragma once

// A table that maps every byte to a byte: the form in which the library's
// case maps, code-page converters and keyboard and look-alike repairs are
// built at compile time, and the loop that applies one to a text.

#include <array>

namespace zq {

// The byte that each of the 256 bytes becomes.
using ByteMap = std::array<unsigned char, 256>;

// Every byte to itself: where every table starts.
constexpr ByteMap IdentityByteMap() {
  ByteMap map{};
  for (int c = 0; c < 256; ++c) map[c] = static_cast<unsigned char>(c);
  return map;
}

// Maps every byte of source up to its NUL into target (which may be
// source) and writes a NUL there; returns the position of that NUL. A null
// source counts as empty; a null target gives null.
inline char* MapText(const char* source, char* target, const ByteMap& map) {
  if (target == nullptr) return nullptr;
  if (source != nullptr)
    for (; *source != '\0'; ++source, ++target) *target = static_cast<char>(map[static_cast<unsigned char>(*source)]);
  *target = '\0';
  return target;
}

}  // namespace zq
