#include "dictionary/dic_password.h"

#include <array>
#include <cstring>

namespace {

using zq::kDicPasswordSize;

// The shift of each position. Every file that is to be read again depends
// on these values: they never change.
constexpr std::array<unsigned, kDicPasswordSize> kShift = {0x17, 0x4B, 0x29, 0x63, 0x0D, 0x55, 0x3A, 0x71};

// Shifting runs round the 255 non-zero byte values, so a password byte
// never becomes the zero that ends the password, and zero stays zero.
unsigned char Shift(unsigned char byte, unsigned amount) {
  return static_cast<unsigned char>((byte - 1u + amount) % 255u + 1u);
}
unsigned char Unshift(unsigned char byte, unsigned amount) {
  return static_cast<unsigned char>((byte - 1u + 255u - amount % 255u) % 255u + 1u);
}

}  // namespace

void DicPwSet(char* field, const char* password) {
  if (field == nullptr || password == nullptr) return;
  std::memset(field, 0, kDicPasswordSize);
  for (std::size_t i = 0; i < kDicPasswordSize && password[i] != '\0'; ++i)
    field[i] = static_cast<char>(Shift(static_cast<unsigned char>(password[i]), kShift[i]));
}

char* DicPwGet(const char* field, char* out) {
  if (field == nullptr || out == nullptr) return nullptr;
  std::memcpy(out, field, kDicPasswordSize);
  for (std::size_t i = 0; i < kDicPasswordSize && out[i] != '\0'; ++i)
    out[i] = static_cast<char>(Unshift(static_cast<unsigned char>(out[i]), kShift[i]));
  return out;
}

short DicPwCmp(const char* field, const char* candidate) {
  if (field == nullptr || candidate == nullptr) return 0;
  char plain[kDicPasswordSize];
  DicPwGet(field, plain);
  return std::memcmp(plain, candidate, kDicPasswordSize) == 0 ? 1 : 0;
}
