#pragma once

// The one key byte with which the library scrambles stored text by
// exclusive or (strings, cached words). Every writer and reader of such
// data uses it, so it never changes. 0x98 is undefined in Windows-1251 and
// rare in Windows-1252 text, so few bytes scramble to a NUL.

#include <cstddef>

namespace zq {

inline constexpr unsigned char kScrambleKey = 0x98;

// Scrambles or restores n bytes in place: the same operation both ways.
inline void ScrambleBytes(char* p, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) p[i] = static_cast<char>(static_cast<unsigned char>(p[i]) ^ kScrambleKey);
}

}  // namespace zq
