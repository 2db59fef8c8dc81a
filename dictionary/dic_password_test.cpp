/*
 * Checks the password field by writing it with DicPwSet, then reading it back with DicPwGet and
 * matching it with DicPwCmp. The cases cover short, full and overlong passwords, each non-zero
 * byte at each position, and empty or null arguments.
 */
#include "dictionary/dic_password.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// A password as the zero-padded 8-byte field that DicPwCmp compares with.
std::string Field(const std::string& password) {
  std::string field = password.substr(0, 8);
  field.resize(8, '\0');
  return field;
}

TEST(DicPassword, RoundTripsEveryByteAndPadsWithZero) {
  std::string everyByte;
  for (int c = 1; c < 256; ++c) everyByte += static_cast<char>(c);
  const std::string passwords[] = {"secret", "12345678", "x", "longerthan8", everyByte.substr(0, 8),
                                   everyByte.substr(247, 8)};  // bytes 248-255 could wrap to zero
  for (const std::string& password : passwords) {
    SCOPED_TRACE(password);
    char field[8];
    DicPwSet(field, password.c_str());
    EXPECT_NE(std::string(field, 8), Field(password));  // not stored as it is
    const std::size_t used = std::min<std::size_t>(password.size(), 8);
    for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(field[i] == '\0', i >= used) << i;
    char out[9] = {};
    EXPECT_EQ(DicPwGet(field, out), out);
    EXPECT_EQ(std::string(out, 8), Field(password));
    EXPECT_EQ(DicPwCmp(field, Field(password).c_str()), 1);
    // Field cuts to 8 bytes, so the added z vanishes for "12345678" and still matches, while
    // "secret" becomes "secretz" and differs at index 6.
    EXPECT_EQ(DicPwCmp(field, Field(password + "z").c_str()), password.size() >= 8 ? 1 : 0);
    EXPECT_EQ(DicPwCmp(field, Field("other").c_str()), 0);
  }
}

TEST(DicPassword, EveryByteAtEveryPositionStaysNonZero) {
  for (int position = 0; position < 8; ++position) {
    for (int c = 1; c < 256; ++c) {
      // DicPwSet stops at the first zero, so filler must precede the tested byte.
      std::string password(static_cast<std::size_t>(position), 'a');
      password += static_cast<char>(c);
      char field[8];
      DicPwSet(field, password.c_str());
      // Byte 143 at position 7 moves by 113: (142 + 113) % 255 + 1 = 1, where a plain sum of 256
      // would wrap to zero.
      ASSERT_NE(field[position], '\0') << position << " " << c;
      char out[8];
      DicPwGet(field, out);
      ASSERT_EQ(static_cast<unsigned char>(out[position]), c) << position;
    }
  }
}

TEST(DicPassword, EmptyAndMissing) {
  char field[8];
  std::memset(field, 'q', sizeof field);
  DicPwSet(field, "");
  EXPECT_EQ(std::string(field, 8), std::string(8, '\0'));
  EXPECT_EQ(DicPwCmp(field, Field("").c_str()), 1);

  // The refill shows that a null password returns before the field is cleared.
  std::memset(field, 'q', sizeof field);
  DicPwSet(field, nullptr);
  DicPwSet(nullptr, "x");
  EXPECT_EQ(std::string(field, 8), std::string(8, 'q'));
  char out[8];
  EXPECT_EQ(DicPwGet(nullptr, out), nullptr);
  EXPECT_EQ(DicPwGet(field, nullptr), nullptr);
  EXPECT_EQ(DicPwCmp(nullptr, out), 0);
  EXPECT_EQ(DicPwCmp(field, nullptr), 0);
}

}  // namespace
