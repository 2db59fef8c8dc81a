#pragma once

// Little-endian numbers in the byte images of stored records (the attribute
// cache, the operation record of project files, dictionary files), read and
// written byte by byte whatever the byte order of the machine.

#include <cstddef>
#include <cstdint>

namespace zq {

// The unsigned number of `width` bytes (1 to 8) at p.
constexpr std::uint64_t GetLittleEndian(const unsigned char* p, std::size_t width) {
  std::uint64_t v = 0;
  for (std::size_t i = 0; i < width; ++i) v |= static_cast<std::uint64_t>(p[i]) << (8 * i);
  return v;
}

// Writes the low `width` bytes (1 to 8) of v at p.
constexpr void PutLittleEndian(unsigned char* p, std::uint64_t v, std::size_t width) {
  for (std::size_t i = 0; i < width; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}

// A number of type T kept as sizeof(T) little-endian bytes: a field of a
// record that is stored byte for byte in a file. It has the file's byte
// order and no alignment, so a record made of such fields has no padding and
// the same bytes on every machine; it reads and assigns like a T.
template <typename T>
struct LittleEndianField {
  unsigned char bytes[sizeof(T)];

  constexpr operator T() const { return static_cast<T>(GetLittleEndian(bytes, sizeof(T))); }
  constexpr LittleEndianField& operator=(T v) {
    PutLittleEndian(bytes, static_cast<std::uint64_t>(v), sizeof(T));
    return *this;
  }
};

}  // namespace zq
