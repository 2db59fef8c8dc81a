/*
 * Checks the word tests against hand-written expectations: a table of texts for the two word-begin
 * tests, and a sweep over all 256 byte values for the two that take a character.
 */
#include "dictionary/dic_word_char.h"

#include <gtest/gtest.h>

#include <string>

#include "common/cp_literal.h"

namespace {

using namespace zq::literals;

TEST(DicWordChar, WordBeginsByLanguage) {
  struct Case {
    std::string text;
    short en, ru;
  };
  // The byte of é is й in Windows-1251.
  const Case cases[] = {
      {"a", 1, 0},       {"Z", 1, 0},       {"7", 1, 1},       {"œ"_w1252, 1, 0}, {"é"_w1252, 1, 1},
      {"я"_w1251, 0, 1}, {"Ё"_w1251, 0, 1}, {"ё"_w1251, 0, 1}, {"-", 0, 0},       {"*", 0, 0},
      {"", 0, 0},        {" ", 0, 0},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // c_str() of the empty text points at its terminating NUL, so that case covers the end of a
    // string.
    EXPECT_EQ(zq_dict_is_valid_en_word_begin(c.text.c_str()), c.en);
    EXPECT_EQ(zq_dict_is_valid_ru_word_begin(c.text.c_str()), c.ru);
  }
  EXPECT_EQ(zq_dict_is_valid_en_word_begin(nullptr), 0);
  EXPECT_EQ(zq_dict_is_valid_ru_word_begin(nullptr), 0);
}

TEST(DicWordChar, DigitsAndHeadwordPunctuation) {
  const std::string accepted = " \"#$%&'()+,-./:;<=>@[]~0123456789";
  int count = 0;
  for (int c = 0; c < 256; ++c) {
    const char ch = static_cast<char>(c);
    const bool expected = accepted.find(ch) != std::string::npos && c != 0;
    SCOPED_TRACE(c);
    EXPECT_EQ(zq_dict_is_valid_char(ch), expected ? 1 : 0);
    EXPECT_EQ(zq_dict_is_valid_char1(ch), (c >= '0' && c <= '9') ? 1 : 0);
    count += zq_dict_is_valid_char(ch);
  }
  // The count guards against one change made alike to the accepted string above and the table
  // under test, which the comparisons alone would pass.
  EXPECT_EQ(count, 33);  // the blank, 22 punctuation characters, 10 digits
  for (char refused : {'*', '\\', '{', '!', '?', '_', 'a', 'Z'}) EXPECT_EQ(zq_dict_is_valid_char(refused), 0);
  EXPECT_EQ(zq_dict_is_valid_char("а"_c1251), 0);
}

}  // namespace
