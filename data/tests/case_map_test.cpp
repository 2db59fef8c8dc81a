// The converter lower-cases headwords in Python; the dictionary writer and
// the finders lower-case them with the case maps of common/. Both sides are
// checked against one table (data/tests/testdata/case-maps.txt, which the
// converter's tests compare with its own mapping), so they agree byte for
// byte: Windows-1251 with the Russian map and ё folded to е, Windows-1252
// with the Latin one.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "common/char_class.h"
#include "common/codepage.h"

namespace {

std::string Hex(unsigned char (*lower)(unsigned char)) {
  std::string out;
  char buf[3];
  for (int b = 0; b < 256; ++b) {
    std::snprintf(buf, sizeof buf, "%02x", lower(static_cast<unsigned char>(b)));
    out += buf;
  }
  return out;
}

unsigned char RussianHeadwordLower(unsigned char ch) {
  char text[2] = {static_cast<char>(toruansilower(ch)), '\0'};
  zq_codr_ee(text);
  return static_cast<unsigned char>(text[0]);
}

TEST(CaseMapTest, ConverterAndLibraryLowerCaseAlike) {
  std::ifstream table(std::string(ZQ_SOURCE_DIR) + "/data/tests/testdata/case-maps.txt");
  std::string russian, latin;
  ASSERT_TRUE(std::getline(table, russian) && std::getline(table, latin));
  EXPECT_EQ(Hex(RussianHeadwordLower), russian.substr(russian.find(' ') + 1));
  EXPECT_EQ(Hex(toansilower), latin.substr(latin.find(' ') + 1));
}

}  // namespace
