/*
 * Checks the conversion of UTF-8 literals into Windows-1251 and Windows-1252 bytes, and the tables
 * in platform that it rests on. The tables are compared with iconv in one direction and inverted
 * in the other, and the literals are then compared with known bytes. The static_assert lines also
 * prove that a conversion is usable in a constant expression; if one fails, this test does not
 * build.
 */
#include "common/cp_literal.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/char_codes.h"
#include "common/iconv_oracle.h"

namespace {

using namespace zq::literals;

// What glibc makes of one byte of a code page, as a Unicode character; 0 for
// a byte it rejects.
char32_t IconvToUnicode(const char* codePage, unsigned char byte) {
  const zq_test::CodePage& page = zq_test::CodePage::Get(codePage);
  EXPECT_TRUE(page.Valid()) << codePage;
  return page.ToUnicode(byte).value_or(0);
}

std::vector<int> Bytes(const char* text) {
  std::vector<int> out;
  // Without the cast, bytes from 0x80 up would be negative where char is signed and would not
  // match the expected values.
  for (; *text; ++text) out.push_back(static_cast<unsigned char>(*text));
  return out;
}

TEST(CodePageTables, AgreeWithIconvOnEveryByte) {
  for (int byte = 0; byte < 256; ++byte) {
    SCOPED_TRACE(byte);
    EXPECT_EQ(platform::CodePageToUnicode(byte, 1251), IconvToUnicode("WINDOWS-1251", byte));
    EXPECT_EQ(platform::CodePageToUnicode(byte, 1252), IconvToUnicode("WINDOWS-1252", byte));
  }
}

TEST(CodePageTables, UnicodeToCodePageInvertsEveryDefinedByte) {
  for (int byte = 0; byte < 256; ++byte) {
    for (int cp : {1251, 1252}) {
      char32_t ch = platform::CodePageToUnicode(byte, cp);
      // Zero stands both for an undefined byte and for the NUL character, so it is accepted for
      // byte 0 alone; other zeros have no inverse to test.
      if (ch != 0 || byte == 0) {
        EXPECT_EQ(platform::UnicodeToCodePage(ch, cp), byte) << cp << " " << byte;
      }
    }
  }
  // A character that the page lacks gives -1, which the literals turn into a build error.
  EXPECT_EQ(platform::UnicodeToCodePage(U'ä', 1251), -1);
  EXPECT_EQ(platform::UnicodeToCodePage(U'я', 1252), -1);
}

TEST(CpLiteral, ConvertsTextAtCompileTime) {
  static_assert("Сообщение"_v1251.size() == 9);
  static_assert(static_cast<unsigned char>("Сообщение"_v1251[0]) == 0xD1);
  EXPECT_EQ(Bytes("Ёж я"_w1251), (std::vector<int>{0xA8, 0xE6, ' ', 0xFF}));
  EXPECT_EQ(Bytes("Grüße œ"_w1252), (std::vector<int>{'G', 'r', 0xFC, 0xDF, 'e', ' ', 0x9C}));
  EXPECT_EQ(Bytes("«»"_w1251), (std::vector<int>{0xAB, 0xBB}));
  // Three letters and the NUL: size() counts the terminator here, whereas the _v1251 view above
  // leaves it out.
  EXPECT_EQ(zq::W1251<"абв">.size(), 4u);
  EXPECT_EQ(zq::W1251<"абв">[3], '\0');
}

TEST(CpLiteral, TakesU8LiteralsLikePlainOnes) {
  // The rule tables write u8 literals; both spellings give the same bytes.
  static_assert(zq::W1251<u8"TДТ"> == zq::W1251<"TДТ">);
  EXPECT_EQ(Bytes(zq::W1251<u8"TДТ\\">.data()), (std::vector<int>{'T', 0xC4, 0xD2, '\\'}));
  EXPECT_EQ(Bytes(zq::W1252<u8"ä">.data()), (std::vector<int>{0xE4}));
  EXPECT_EQ(zq::W1251<u8"">.size(), 1u);
}

TEST(CpLiteral, CyrillicListGuardCatchesLatinLookAlikes) {
  static_assert(zq::AllCyrillic(zq::W1251<"абвгдеяАЯ">));
  static_assert(!zq::AllCyrillic(zq::W1251<"аоe">));  // a Latin e among Cyrillic letters
  static_assert(!zq::AllCyrillic(zq::W1251<"ёж">));    // ё lies below the letter range
  // An empty list passes, since there is no letter to reject.
  static_assert(zq::AllCyrillic(zq::W1251<"">));
}

TEST(CpLiteral, SingleBytes) {
  static_assert("я"_c1251 == 0xFF);
  static_assert(zq::cp1251(U'Ё') == 0xA8);
  static_assert(zq::cp1252(U'ß') == 0xDF);
  static_assert("x"_c1252 == 'x');
  EXPECT_EQ(zq::kCaseLetters[1], 0xD0);
}

TEST(CpLiteral, EveryCyrillicLetterMatchesIconv) {
  // The whole alphabet, written as text, against glibc's reading of the bytes.
  constexpr std::string_view upper = "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯЁ"_v1251;
  // ё stands last in both lists because its code does not follow on from the other 32, in the code
  // page or in Unicode.
  constexpr std::string_view lower = "абвгдежзийклмнопрстуфхцчшщъыьэюяё"_v1251;
  // The loop and the two checks after it index up to 32, so both lists must have 33 letters.
  ASSERT_EQ(upper.size(), 33u);
  ASSERT_EQ(lower.size(), 33u);
  for (size_t i = 0; i < 32; ++i) {
    // А to Я are consecutive in Unicode, so the letter at position i is А plus i.
    EXPECT_EQ(IconvToUnicode("WINDOWS-1251", upper[i]), U'А' + i);
    EXPECT_EQ(IconvToUnicode("WINDOWS-1251", lower[i]), U'а' + i);
  }
  EXPECT_EQ(IconvToUnicode("WINDOWS-1251", upper[32]), U'Ё');
  EXPECT_EQ(IconvToUnicode("WINDOWS-1251", lower[32]), U'ё');
}

}  // namespace
